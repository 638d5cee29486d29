/*
 * Runs the access-rights editor behind its window, keeping three trees in step with the rights
 * stores of the system data module. muestra builds the trees from the server's catalogues and then
 * ticks them from the stored rights; copia ticks one tab again from another group's rights; guarda
 * writes the ticks back store by store through descargar. Screens and additional-data groups share
 * one tree, so the additional part is handled as a range of its nodes. Much of the work depends on
 * which tree the data module has selected: a scope guard sets it and puts the screens tree back
 * afterwards, also when an exception leaves the block.
 */
#include "sistema/editor_accesos.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "sistema/dm_sistema.h"

#include <QHash>
#include <QSet>

#include <climits>
#include <vector>

namespace cardo {

namespace {

// A field the data set lacks reads as empty text, so a server answer without one of the optional
// columns does not stop the building of a tree.
QString editorTexto(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr ? f->asString() : QString();
}

// A missing field and a null one both read as 0, so callers cannot tell either from a stored 0.
int editorEntero(ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

// The current tree of the data module while a block runs, back to the screens tree afterwards.
class ArbolEnCurso final
{
public:
    ArbolEnCurso(DmSistema &sistema, ArbolDerechos arbol)
        : m_sistema(sistema)
    {
        m_sistema.setArbolSeleccionado(arbol);
    }
    // The destructor goes back to adCardo, not to the tree that was selected before. Nesting
    // therefore works only inside a guard that itself selected adCardo, as copia does; inside one
    // for another tree, the rest of the outer block would run with the wrong selection.
    ~ArbolEnCurso() { m_sistema.setArbolSeleccionado(ArbolDerechos::adCardo); }
    ArbolEnCurso(const ArbolEnCurso &) = delete;
    ArbolEnCurso &operator=(const ArbolEnCurso &) = delete;

private:
    DmSistema &m_sistema;
};

} // namespace

EditorAccesos::EditorAccesos(DmSistema &sistema, std::function<bool()> usaPlazas)
    : m_sistema(sistema)
    , m_usaPlazas(std::move(usaPlazas))
{}

ArbolAccesos &EditorAccesos::arbolDe(ArbolDerechos arbol)
{
    // Two stores map to m_pantallas, so code that receives a tree from here must still carry the
    // store value to know which of its nodes are meant.
    switch (arbol) {
    case ArbolDerechos::adClasifi:
        return m_clasificaciones;
    case ArbolDerechos::adEntidades:
        return m_entidades;
    case ArbolDerechos::adCardo:
    case ArbolDerechos::adAdicionales:
        break;
    }
    return m_pantallas;
}

// The order matters: the nodes must exist before conectaArboles can tick them. m_conectado is
// raised while building if additional groups were read, which saves conectaArboles a second read
// of the same data. It is lowered at the end so that a later call to conectaArboles reads the
// stores again.
void EditorAccesos::muestra()
{
    m_sistema.setArbolSeleccionado(ArbolDerechos::adCardo);
    construyeArbol();
    conectaArboles();
    m_sistema.setArbolSeleccionado(ArbolDerechos::adCardo);
    m_conectado = false;
}

// Joins the company's additional-data groups with the LLAVE that the current group has for them.
// With no groups the result is empty, the accesses are not read and m_conectado keeps its value.
std::vector<GrupoAdicionalAcceso> EditorAccesos::leeGruposAdicionales()
{
    std::vector<GrupoAdicionalAcceso> grupos;
    m_sistema.conectaGrupoAdAdmin(m_sistema.getEmpresaAccesos());
    VelaLookupDataSet &adic = m_sistema.datos().cdsGruposAdic();
    if (!adic.isActive() || adic.isEmpty()) {
        return grupos;
    }
    m_sistema.conectaAccesosAdicionales();
    VelaClientDataSet &accesos = m_sistema.cdsAdicionalesAccesos();
    // Key of each additional group by its GX_CODIGO, taken from the rows of the current group
    // alone. If a code came twice, the later row would win. The texts are compared as they come,
    // without trimming.
    QHash<QString, int> llaves;
    const int grupo = editorEntero(m_sistema.cdsGrupos(), "GR_CODIGO");
    if (accesos.isActive()) {
        for (accesos.first(); !accesos.eof(); accesos.next()) {
            if (editorEntero(accesos, "GR_CODIGO") == grupo) {
                llaves.insert(editorTexto(accesos, "GX_CODIGO"), editorEntero(accesos, "LLAVE"));
            }
        }
    }
    for (adic.first(); !adic.eof(); adic.next()) {
        const QString codigo = editorTexto(adic, "GX_CODIGO");
        // A group without an access row gets key 0. With keys {A: 15} and the groups A and B, A is
        // added with 15 and B with 0, so B still appears in the tree.
        grupos.push_back({codigo, editorTexto(adic, "GX_TITULO"), editorEntero(adic, "GX_POSICIO"),
                          llaves.value(codigo, 0)});
    }
    adic.first();
    m_conectado = true;
    return grupos;
}

// Rebuilds the three trees without ticking them; conectaArboles does that afterwards. The
// additional groups are read first because they become part of the screens tree.
void EditorAccesos::construyeArbol()
{
    // An empty m_usaPlazas counts as false; calling an empty std::function would throw.
    const bool plazas = m_usaPlazas && m_usaPlazas();
    construyeArbolPantallas(m_pantallas, plazas, leeGruposAdicionales());
    const OleVariant registro = m_sistema.getEmpresaAccesos();
    const APIClienteReporteadorDD &dd = APIClienteReporteadorDD::getSingleton();
    {
        const ArbolEnCurso curso(m_sistema, ArbolDerechos::adClasifi);
        ClientDataSet lista;
        lista.setData(dd.getListaClasifi(registro).toByteArray());
        std::vector<ClasificacionAcceso> clasificaciones;
        for (lista.first(); !lista.eof(); lista.next()) {
            clasificaciones.push_back({editorEntero(lista, "RC_CODIGO"), editorTexto(lista, "RC_NOMBRE")});
        }
        construyeArbolClasificaciones(m_clasificaciones, clasificaciones);
    }
    const ArbolEnCurso curso(m_sistema, ArbolDerechos::adEntidades);
    ClientDataSet modulos;
    modulos.setData(dd.getModulos(registro).toByteArray());
    // The module names serve twice: by code, to label each entity with its module, and as a set of
    // titles handed to the tree builder. An entity whose module code is not in the list gets an
    // empty module name.
    QHash<int, QString> nombres;
    QSet<QString> titulos;
    for (modulos.first(); !modulos.eof(); modulos.next()) {
        const QString nombre = editorTexto(modulos, "MO_NOMBRE");
        nombres.insert(editorEntero(modulos, "MO_CODIGO"), nombre);
        titulos.insert(nombre);
    }
    ClientDataSet lista;
    lista.setData(dd.entidadesPorModulo(registro).toByteArray());
    std::vector<EntidadAcceso> entidades;
    for (lista.first(); !lista.eof(); lista.next()) {
        const int modulo = editorEntero(lista, "MO_CODIGO");
        entidades.push_back({modulo, nombres.value(modulo), editorEntero(lista, "EN_CODIGO"),
                             editorTexto(lista, "EN_TITULO"), editorTexto(lista, "EN_TABLA")});
    }
    construyeArbolEntidades(m_entidades, entidades, titulos);
}

// Ticks just the additional-data stretch of the screens tree, with a lookup of its own. Both
// callers run it after loading the screens' rights, so that the answers for this stretch are the
// last ones applied.
void EditorAccesos::cargaAdicionales()
{
    if (!m_pantallas.hayAdicionales()) {
        return;
    }
    m_pantallas.cargaDerechos([this](int numero) { return m_sistema.buscaDerechoAdicionales(numero); },
                              m_pantallas.adicionalesDesde(), m_pantallas.adicionalesHasta());
}

void EditorAccesos::conectaArboles()
{
    m_sistema.setArbolSeleccionado(ArbolDerechos::adCardo);
    m_sistema.conectaAccesos(m_grupo, m_compania);
    m_pantallas.cargaDerechos([this](int numero) { return m_sistema.buscaDerecho(numero); });
    if (m_pantallas.hayAdicionales()) {
        // The two stores are already open when leeGruposAdicionales has read them in the same
        // muestra, or when copia has just filled the additional rights.
        if (!m_conectado) {
            m_sistema.conectaAccesosAdicionales();
            m_sistema.conectaGrupoAdAdmin(m_sistema.getEmpresaAccesos());
        }
        cargaAdicionales();
    }
    {
        const ArbolEnCurso curso(m_sistema, ArbolDerechos::adClasifi);
        m_sistema.conectaAccesos(m_grupo, m_compania);
        m_clasificaciones.cargaDerechos(
            [this](int numero) { return m_sistema.buscaDerechoClasificaciones(numero); });
    }
    const ArbolEnCurso curso(m_sistema, ArbolDerechos::adEntidades);
    m_entidades.cargaDerechos([this](int numero) { return m_sistema.buscaDerechoEntidades(numero); });
    // The modules are brought up to date after their entities have received their rights; copia
    // keeps the same order.
    m_entidades.actualizaModulos();
}

// The ticks come from the buscaDerechoCopiado lookups, which answer for the group and company last
// given to copyAccesos. That call must therefore come before the load, with the right tree
// selected. The tabs not asked for keep their ticks.
void EditorAccesos::copia(ArbolDerechos arbol, int grupo, const QString &empresa)
{
    switch (arbol) {
    case ArbolDerechos::adCardo:
    case ArbolDerechos::adAdicionales: {
        m_grupoCopiado = grupo;
        m_empresaCopiado = empresa;
        const ArbolEnCurso curso(m_sistema, ArbolDerechos::adCardo);
        m_sistema.copyAccesos(grupo, empresa);
        m_pantallas.cargaDerechos([this](int numero) { return m_sistema.buscaDerechoCopiado(numero); });
        if (m_pantallas.hayAdicionales()) {
            // copyAccesos runs a second time for the same group, now with the additional store
            // selected. This guard nests inside the adCardo one, so its end leaves the selection
            // that the outer block expects.
            const ArbolEnCurso adicionales(m_sistema, ArbolDerechos::adAdicionales);
            m_sistema.copyAccesos(m_grupoCopiado, m_empresaCopiado);
            m_sistema.copiaDerechosAdicionales();
            m_conectado = true;
            cargaAdicionales();
        }
        return;
    }
    case ArbolDerechos::adClasifi: {
        const ArbolEnCurso curso(m_sistema, ArbolDerechos::adClasifi);
        m_sistema.copyAccesos(grupo, empresa);
        m_clasificaciones.cargaDerechos(
            [this](int numero) { return m_sistema.buscaDerechoCopiadoClasificaciones(numero); });
        return;
    }
    case ArbolDerechos::adEntidades: {
        const ArbolEnCurso curso(m_sistema, ArbolDerechos::adEntidades);
        m_sistema.copyAccesos(grupo, empresa);
        m_entidades.cargaDerechos(
            [this](int numero) { return m_sistema.buscaDerechoCopiadoEntidades(numero); });
        m_entidades.actualizaModulos();
        return;
    }
    }
}

// Sets to 0 the rights stored under numbers that no node of the screens tree carries, so a screen
// gone from the catalogue does not keep its right. With a limit of 800, a row numbered 120 with
// mask 7 and no node becomes 0, while a row numbered 801 is left alone.
void EditorAccesos::limpiaDerechos()
{
    // Only the numbers up to the highest element's are cleared: a flag for each says whether an
    // element of the tree carries it.
    constexpr int kMaximo = 800;
    // One place more than the limit, so that the number 800 itself is a valid index.
    std::vector<bool> enArbol(kMaximo + 1, false);
    for (int i = 0; i < m_pantallas.size(); ++i) {
        const int n = m_pantallas.nodo(i).numero;
        if (n > ArbolAccesos::numeroMinimo(ArbolDerechos::adCardo) && n <= kMaximo) {
            enArbol[std::size_t(n)] = true;
        }
    }
    VelaClientDataSet &ds = m_sistema.cdsAccesosBase();
    Field *numero = ds.findField(QStringLiteral("AX_NUMERO"));
    Field *mascara = ds.findField(QStringLiteral("AX_DERECHO"));
    if (numero == nullptr || mascara == nullptr) {
        return;
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        const int n = numero->asInteger();
        // The test n >= 0 comes before the index, because a negative number would read outside the
        // vector; such a row counts as not being in the tree. Rows already at 0 are not edited,
        // which keeps them out of the changes to send.
        if (mascara->asInteger() > 0 && n <= kMaximo && !(n >= 0 && enArbol[std::size_t(n)])) {
            ds.edit();
            mascara->setAsInteger(0);
            ds.post();
        }
    }
}

namespace {

// A node of a rights tree as its audit entry names it: its path and words straight from the tree.
class EscritorNodo final : public EscritorBitacora
{
public:
    EscritorNodo(const ArbolAccesos &arbol, int i)
        : m_arbol(arbol)
        , m_i(i)
    {}

    qsizetype largoAncestros() const override { return m_arbol.largoAncestros(m_i); }
    qsizetype largoRuta() const override { return largoAncestros() + m_arbol.nodo(m_i).caption.size(); }
    char16_t *escribeRuta(char16_t *p) const override { return m_arbol.escribeRuta(p, m_i); }
    // The mask is ignored on purpose of size: the answer is the node's longest possible text, so
    // room reserved with it is enough for whichever mask escribeTexto writes.
    qsizetype largoTexto(qint16) const override { return m_arbol.largoMaximoTexto(m_i); }
    char16_t *escribeTexto(char16_t *p, qint16 mascara) const override
    {
        return m_arbol.escribeTextoDerecho(p, m_i, mascara);
    }

private:
    const ArbolAccesos &m_arbol;
    int m_i;
};

} // namespace

// Writes one store from the nodes in the range desde up to, but not including, hasta; a negative
// hasta means the end of the tree. It throws when the server rejects changes, and the guard still
// puts the screens tree back.
void EditorAccesos::descargar(ArbolDerechos arbol, int desde, int hasta)
{
    const ArbolEnCurso curso(m_sistema, arbol);
    ArbolAccesos &a = arbolDe(arbol);
    // Done for adCardo alone, so the step for the additional groups, which walks the same tree,
    // does not repeat it.
    if (arbol == ArbolDerechos::adCardo && m_sistema.cdsAccesosBase().isActive()) {
        limpiaDerechos();
    }
    const int fin = hasta < 0 ? a.size() : hasta;
    if (arbol == ArbolDerechos::adCardo) {
        // The screens' rights in one pass, the new rows appended together.
        std::vector<EscritorNodo> escritores;
        // The reserve is required, not just faster: derechos keeps pointers to the elements of
        // escritores, and a reallocation would leave them dangling. The range is the upper bound
        // of what the loop can add, and both vectors live until grabaDerechos returns.
        escritores.reserve(std::size_t(std::max(fin - desde, 0)));
        std::vector<DmBaseSistema::DerechoPorGrabar> derechos;
        derechos.reserve(escritores.capacity());
        for (int i = std::max(desde, 0); i < fin; ++i) {
            // The store is passed with the index because the screens tree holds nodes of two
            // stores, and the adCardo step walks all of them.
            if (a.esDerechoGuardado(i, arbol)) {
                escritores.emplace_back(a, i);
                derechos.push_back({a.nodo(i).numero, a.derechoNodo(i), &escritores.back()});
            }
        }
        m_sistema.grabaDerechos(derechos);
    } else {
        for (int i = std::max(desde, 0); i < fin; ++i) {
            if (a.esDerechoGuardado(i, arbol)) {
                m_sistema.grabaDerecho(a.nodo(i).numero, a.derechoNodo(i), EscritorNodo(a, i),
                                       a.nodo(i).clave);
            }
        }
    }
    VelaClientDataSet *ds = m_sistema.getcdsAccesos();
    ds->postData();
    // The count is taken before enviar, since sending can change it. With nothing pending,
    // huboErrores is not consulted.
    const bool cambios = ds->changeCount() > 0;
    ds->enviar();
    if (cambios && ds->huboErrores()) {
        throw Error(QStringLiteral("El servidor rechazó algunos derechos"));
    }
}

// The names, their order and the condition for "Adicionales" repeat the steps of guarda; a change
// in one needs the same change in the other.
QStringList EditorAccesos::nombresArboles() const
{
    QStringList nombres{QStringLiteral("Cardo")};
    if (m_pantallas.hayAdicionales()) {
        nombres.append(QStringLiteral("Adicionales"));
    }
    nombres.append(QStringLiteral("Clasificaciones"));
    nombres.append(QStringLiteral("Entidades"));
    return nombres;
}

void EditorAccesos::guarda()
{
    struct Paso
    {
        QString nombre;
        ArbolDerechos arbol;
        int desde;
        int hasta;
    };
    // The range 0 to -1 covers a whole tree. The additional step limits itself to its own stretch
    // of the screens tree.
    std::vector<Paso> pasos{{QStringLiteral("Cardo"), ArbolDerechos::adCardo, 0, -1}};
    if (m_pantallas.hayAdicionales()) {
        pasos.push_back({QStringLiteral("Adicionales"), ArbolDerechos::adAdicionales,
                         m_pantallas.adicionalesDesde(), m_pantallas.adicionalesHasta()});
    }
    pasos.push_back({QStringLiteral("Clasificaciones"), ArbolDerechos::adClasifi, 0, -1});
    pasos.push_back({QStringLiteral("Entidades"), ArbolDerechos::adEntidades, 0, -1});
    QStringList grabados;
    // The companies list shows whether the group holds rights in each company: read once, after
    // the last store, or after the stores saved before one failed.
    m_sistema.difiereRefrescoEmpresas();
    for (std::size_t k = 0; k < pasos.size(); ++k) {
        try {
            descargar(pasos[k].arbol, pasos[k].desde, pasos[k].hasta);
        } catch (const std::exception &e) {
            // The deferred refresh has to be ended on this path too. Its own exception is
            // swallowed here, because otherwise it would replace the error that lists what was
            // saved.
            try {
                m_sistema.terminaRefrescoEmpresas();
            } catch (const std::exception &) {
                // The store's failure is the one to report.
            }
            QStringList pendientes;
            // Starts at k, so the failed store counts as not saved. If the third of four steps
            // fails, the message gives "Cardo, Adicionales" as saved and "Clasificaciones,
            // Entidades" as pending.
            for (std::size_t j = k; j < pasos.size(); ++j) {
                pendientes.append(pasos[j].nombre);
            }
            const auto *error = dynamic_cast<const Error *>(&e);
            const QString causa = error != nullptr ? error->message() : QString::fromUtf8(e.what());
            // The three texts go in a single arg call, so a percent sign with a digit inside the
            // server's message is not taken for another placeholder.
            throw Error(QStringLiteral("No se grabaron todos los derechos de acceso: %1\n\n"
                                       "Grabados: %2\nSin grabar: %3\n\n"
                                       "Los derechos sin grabar siguen marcados; puede intentar de nuevo.")
                            .arg(causa, grabados.isEmpty() ? QStringLiteral("ninguno") : grabados.join(u", "),
                                 pendientes.join(u", ")));
        }
        grabados.append(pasos[k].nombre);
    }
    m_sistema.terminaRefrescoEmpresas();
}

// Fills a newly created data set with one row per node and leaves it on the first row. The current
// ticks are printed, whether saved or not.
void EditorAccesos::llenaImpresion(ArbolDerechos arbol, bool todos)
{
    m_sistema.datasetDerechosCrear();
    ClientDataSet &ds = m_sistema.cdsDerechos();
    ArbolAccesos &a = arbolDe(arbol);
    // Asks the tree for its own kind instead of using the parameter: for adAdicionales the tree is
    // the screens one, so the minimum is that of adCardo.
    const int minimo = ArbolAccesos::numeroMinimo(a.arbol());
    Field &pos = ds.field(QStringLiteral("RI_POS"));
    Field &nivel = ds.field(QStringLiteral("RI_NIVEL"));
    Field &nombre = ds.field(QStringLiteral("RI_NOMBRE"));
    Field &comenta = ds.field(QStringLiteral("RI_COMENTA"));
    std::vector<Field *> bits;
    for (int bit = 0; bit < 16; ++bit) {
        bits.push_back(&ds.field(QStringLiteral("RI_ITEM_%1").arg(bit, 2, 10, QLatin1Char('0'))));
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a.nodo(i).numero <= minimo) {
            continue;
        }
        const qint16 mascara = a.derechoNodo(i);
        if (!todos && mascara <= 0) {
            continue;
        }
        ds.append();
        // The position is the index in the tree, so skipped nodes leave gaps but the order is
        // kept.
        pos.setAsInteger(i);
        nivel.setAsInteger(a.nodo(i).nivel);
        nombre.setAsString(a.ruta(i).join(u'-').left(255));
        comenta.setAsString(a.leyenda(i).left(255));
        for (int bit = 0; bit < 16; ++bit) {
            // Each bit of the mask has its own column, from RI_ITEM_00 to RI_ITEM_15. Mask 5 gives
            // "S" in 00 and 02 and "N" in the rest.
            const bool prendido = (quint16(mascara) & quint16(1u << bit)) != 0;
            bits[std::size_t(bit)]->setAsString(prendido ? QStringLiteral("S") : QStringLiteral("N"));
        }
        ds.post();
    }
    ds.first();
}

void EditorAccesos::cierra()
{
    m_sistema.datos().cdsGruposAdic().close();
}

} // namespace cardo
