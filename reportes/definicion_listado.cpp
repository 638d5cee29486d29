/*
 * Turns the item rows of a report into typed lists, edits those lists, writes them back as rows
 * and prepares them for a run. Loading and saving mirror each other: the save puts a group's row
 * ahead of its header and footer rows, and the load relies on that to attach them. A negative
 * calculado marks a formula item throughout, which is what lets such an item pass any change of
 * main entity. For a run, the output settings are checked first-failure-first, and the groups may
 * be rewritten into levels. That rewriting can grow the group list, so it has to precede
 * enlazaGrupos(), whose result points into the lists.
 */
#include "reportes/definicion_listado.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QFileInfo>

#include <algorithm>

namespace cardo {

namespace {

// avisos() compares the first group's title with this exact text and also quotes it in its
// warning, so a change here alters both the test and the message.
const QString &dlGrupoEmpresa()
{
    static const QString texto = QStringLiteral("Grupo Nivel Empresa");
    return texto;
}

// Writes the columns that every item row has and leaves the row in insert state.
void dlItemMaster(ClientDataSet &ds, int reporte, TipoCampoReporte tipo, int posicion, int subPosicion,
                  const CampoMaster &item)
{
    // The row stays open so that callers can add or overwrite columns for their own kind of item;
    // each of them must end with post().
    ds.append();
    ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(reporte);
    ds.field(QStringLiteral("CR_TIPO")).setAsInteger(int(tipo));
    ds.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion);
    ds.field(QStringLiteral("CR_SUBPOS")).setAsInteger(subPosicion);
    ds.field(QStringLiteral("CR_TABLA")).setAsInteger(item.entidad);
    // The cut to 30 characters affects the row only: the item in memory keeps its full title until
    // the report is loaded again.
    ds.field(QStringLiteral("CR_TITULO")).setAsString(item.titulo.left(DefinicionListado::kMaxTitulo));
    ds.field(QStringLiteral("CR_FORMULA")).setAsString(item.formula);
    ds.field(QStringLiteral("CR_TFIELD")).setAsInteger(int(item.tipoCampo));
}

// Fills the columns that only fields and header or footer items use in this sense. It needs the
// row that dlItemMaster() left open and does not post it.
void dlOpcionesCampo(ClientDataSet &ds, const CampoListado &campo)
{
    ds.field(QStringLiteral("CR_REQUIER")).setAsString(campo.requiere);
    ds.field(QStringLiteral("CR_CALC")).setAsInteger(campo.calculado);
    ds.field(QStringLiteral("CR_MASCARA")).setAsString(campo.mascara);
    ds.field(QStringLiteral("CR_ANCHO")).setAsInteger(campo.ancho);
    ds.field(QStringLiteral("CR_OPER")).setAsInteger(int(campo.operacion));
}

void dlGrabaCampo(ClientDataSet &ds, int reporte, TipoCampoReporte tipo, int posicion, int subPosicion,
                  const CampoListado &campo)
{
    dlItemMaster(ds, reporte, tipo, posicion, subPosicion, campo);
    dlOpcionesCampo(ds, campo);
    ds.post();
}

// Filters reuse the columns of fields with other meanings: CR_CALC holds the kind of range,
// CR_ANCHO the active choice, CR_OPER the filter's number and CR_DESCRIP the active value as text.
// A reader must therefore know CR_TIPO before it interprets them.
void dlGrabaFiltro(ClientDataSet &ds, int reporte, int posicion, const FiltroOpciones &f)
{
    dlItemMaster(ds, reporte, TipoCampoReporte::crFiltro, posicion, -1, f);
    ds.field(QStringLiteral("CR_CALC")).setAsInteger(int(f.tipoRango));
    ds.field(QStringLiteral("CR_ANCHO")).setAsInteger(int(f.tipoRangoActivo));
    ds.field(QStringLiteral("CR_DESCRIP")).setAsString(QString::number(int(f.valorActivo)));
    ds.field(QStringLiteral("CR_OPER")).setAsInteger(f.numero);
    // Where the value goes depends on the kind of range. CR_REQUIER alone may carry an initial
    // value, a position or a list, and a date range uses CR_COLOR instead.
    switch (f.tipoRango) {
    case TipoRango::rNinguno:
        ds.field(QStringLiteral("CR_REQUIER")).setAsString(f.rangoInicial);
        break;
    case TipoRango::rFechas:
        ds.field(QStringLiteral("CR_COLOR")).setAsInteger(int(f.rangoFechas));
        break;
    case TipoRango::rBool:
        ds.field(QStringLiteral("CR_REQUIER")).setAsString(QString::number(f.posicion));
        break;
    case TipoRango::rRangoEntidad:
    case TipoRango::rRangoListas:
        // Only the active choice is stored: a range takes two columns, a list one, and with
        // another choice neither column is written here.
        if (f.tipoRangoActivo == TipoRangoActivo::raRango) {
            ds.field(QStringLiteral("CR_REQUIER")).setAsString(f.rangoInicial);
            ds.field(QStringLiteral("CR_MASCARA")).setAsString(f.rangoFinal);
        } else if (f.tipoRangoActivo == TipoRangoActivo::raLista) {
            ds.field(QStringLiteral("CR_REQUIER")).setAsString(f.lista);
        }
        break;
    }
    ds.post();
}

// Builds one fixed-width line. For example, "Orden", 0 and "Nombre" give "Orden # 0 : Nombre", 18
// characters, followed by 22 spaces; the final true cuts longer lines instead of letting them run
// over.
QString dlLineaIncompatible(const char *clase, int indice, const QString &titulo)
{
    return (QString::fromLatin1(clase) + QStringLiteral(" # ") + QString::number(indice) +
            QStringLiteral(" : ") + titulo)
        .leftJustified(40, QLatin1Char(' '), true);
}

// The item function yields the CampoMaster part of an element, so one loop serves lists of
// different types. Callers spell out T because a plain function pointer cannot deduce it through
// std::function. The printed index counts from 0.
template <typename T>
void dlListaIncompatibles(QStringList &lineas, const char *clase, const std::vector<T> &lista, int entidad,
                          const EntidadValida &valida,
                          const std::function<const CampoMaster &(const T &)> &item)
{
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const CampoMaster &c = item(lista[i]);
        if (!itemCompatible(entidad, c, valida)) {
            lineas.append(dlLineaIncompatible(clase, int(i), c.titulo));
        }
    }
}

// Uses the same test as dlListaIncompatibles(), so what was listed is what goes. The remaining
// elements keep their relative order, which matters because a save takes positions from it.
template <typename T>
void dlQuita(std::vector<T> &lista, int entidad, const EntidadValida &valida,
             const std::function<const CampoMaster &(const T &)> &item)
{
    lista.erase(std::remove_if(lista.begin(), lista.end(),
                               [&](const T &x) { return !itemCompatible(entidad, item(x), valida); }),
                lista.end());
}

// For types that derive from CampoMaster: returns a reference to the element itself, so nothing is
// copied or sliced.
template <typename T> const CampoMaster &dlMismo(const T &x)
{
    return x;
}

// A GrupoListado is not an item itself, so the test is made on the group item it owns; its header
// and footer items have no say.
const CampoMaster &dlDelGrupo(const GrupoListado &g)
{
    return g.grupo;
}

} // namespace

// The switch has no default, so a compiler can warn about a new page without a title; a value
// outside the enumeration gives an empty text.
QString tituloPagina(PaginaEditor pagina)
{
    switch (pagina) {
    case PaginaEditor::peGenerales:
        return QStringLiteral("Generales");
    case PaginaEditor::peCampos:
        return QStringLiteral("Lista de Campos");
    case PaginaEditor::peOrden:
        return QStringLiteral("Orden");
    case PaginaEditor::peGrupos:
        return QStringLiteral("Grupos");
    case PaginaEditor::peFiltros:
        return QStringLiteral("Filtros");
    case PaginaEditor::peFiltrosEspeciales:
        return QStringLiteral("Filtros Especiales");
    case PaginaEditor::peParametros:
        return QString::fromUtf8("Parámetros");
    case PaginaEditor::peImpresora:
        return QStringLiteral("Impresora");
    case PaginaEditor::peSuscripciones:
        return QStringLiteral("Suscripciones");
    }
    return {};
}

namespace {

// Reads a page number typed as text: " 7 " gives 7, while a blank or non-numeric text gives siNo.
int dlPagina(const QString &texto, int siNo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : siNo;
}

} // namespace

// Fills the print data while checking and throws at the first failure, so a caller gets either
// complete data or one message. The order of the checks decides which message appears when several
// things are wrong.
DatosImpresion verificaSalidaListado(const DefinicionListado &definicion, const SalidaListado &salida,
                                     bool hayImpresoras, bool aArchivo)
{
    DatosImpresion datos;
    datos.tipo = salida.formato;
    if (salida.formato == TipoFormato::tfImpresora && !hayImpresoras) {
        throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_PRINTER"),
                            QStringLiteral("La Computadora No tiene Impresoras Instaladas"));
    }
    datos.impresora = salida.impresora;
    // Zero or negative copies become one.
    datos.copias = std::max(1, salida.copias);
    // Blank page limits mean the whole listing, expressed as pages 1 to 9999.
    datos.pagInicial = dlPagina(salida.paginaInicial, 1);
    datos.pagFinal = dlPagina(salida.paginaFinal, 9999);
    datos.archivo = salida.plantilla;
    datos.excelOpciones = {
        .col = salida.columna, .row = salida.renglon, .hoja = salida.hoja, .refrescar = salida.refrescar};
    // Only the first character counts, so ";;" is passed on as ";".
    datos.setSeparador(salida.separador.left(1));
    // A delimited file without a separator would run its fields together.
    if (datos.separador.trimmed().isEmpty() &&
        (salida.formato == TipoFormato::tfASCIIDel || salida.formato == TipoFormato::tfCSV ||
         salida.formato == TipoFormato::tfMailMerge)) {
        datos.setSeparador(QStringLiteral(","));
    }
    // For the excluded format this whole block is skipped: the path is not checked and exportacion
    // keeps its default.
    if (aArchivo && salida.formato != TipoFormato::tfMailMergeXLS) {
        // Both slash styles are unified so that one search finds the end of the folder.
        // "C:\salida\a.txt" becomes "C:/salida/a.txt", where the last slash is at 9 and the folder
        // is "C:/salida".
        const QString archivo =
            QString(salida.archivo).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
        const int barra = int(archivo.lastIndexOf(QLatin1Char('/')));
        if (barra >= 0) {
            const QString carpeta = archivo.left(barra);
            // An empty folder part means that the only slash is the leading one, as in "/a.txt",
            // and there is no folder name to look up.
            if (!carpeta.isEmpty() && !QFileInfo(carpeta).isDir()) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QStringLiteral("El Directorio No Existe"));
            }
            // Catches a path that ends in its folder, such as "salida/".
            if (archivo.mid(barra + 1).trimmed().isEmpty()) {
                throw ErrorEnPagina(PaginaEditor::peImpresora, QStringLiteral("RE_ARCHIVO"),
                                    QString::fromUtf8("No se especificó un nombre de archivo"));
            }
        }
        datos.exportacion = archivo;
    }
    if (definicion.campos.empty()) {
        throw ErrorEnPagina(PaginaEditor::peCampos, QStringLiteral("LbCampos"),
                            QString::fromUtf8("No se agregó ninguna Columna"));
    }
    if (salida.soloTotales && !definicion.hayTotales()) {
        throw ErrorEnPagina(PaginaEditor::peCampos, QStringLiteral("LbCampos"),
                            QString::fromUtf8("Ningun campo tiene criterio de totalización"));
    }
    for (std::size_t i = 0; i < definicion.parametros.size(); ++i) {
        const QString titulo = definicion.parametros[i].titulo.trimmed();
        // The placeholder counts as no title, just like blanks. The message numbers parameters
        // from 1 although the list starts at 0.
        if (titulo.isEmpty() || titulo == QLatin1String("< TITULO VACIO >")) {
            throw ErrorEnPagina(PaginaEditor::peParametros, QStringLiteral("ETituloParametro"),
                                QString::fromUtf8("El Parámetro #%1 no tiene título").arg(i + 1));
        }
    }
    return datos;
}

// A formula or an item of the main table fits without asking. Of the rest, only items with
// calculado 0 are put to valida; a positive value is refused. For main entity 5, an item of entity
// 7 with calculado 0 depends on valida(5, 7). An empty function counts as no, because calling it
// would throw.
bool itemCompatible(int entidad, const CampoMaster &item, const EntidadValida &valida)
{
    if (item.calculado < 0 || item.entidad == entidad) {
        return true;
    }
    return item.calculado == 0 && valida && valida(entidad, item.entidad);
}

void DefinicionListado::carga(ClientDataSet &ds)
{
    // Everything is read into a separate object that replaces this one only at the end. An
    // exception halfway therefore discards the new lists and leaves the current ones whole.
    DefinicionListado nueva;
    {
        for (ds.first(); !ds.eof(); ds.next()) {
            const int tipo = ds.field(QStringLiteral("CR_TIPO")).asInteger();
            switch (TipoCampoReporte(tipo)) {
            case TipoCampoReporte::crCampo: {
                CampoListado c;
                c.getDatosDataSet(ds);
                nueva.campos.push_back(std::move(c));
                break;
            }
            case TipoCampoReporte::crGrupo: {
                GrupoListado g;
                g.grupo.getDatosDataSet(ds);
                nueva.grupos.push_back(std::move(g));
                break;
            }
            // The stored type number is clamped to 0 through tgBlob before the cast, so a stray
            // number in the row cannot become a value outside the enumeration.
            case TipoCampoReporte::crOrden: {
                OrdenOpciones o;
                o.getDatosDataSet(ds);
                // The order's type is kept as it came, though no run reads it.
                o.tipoCampo = TipoGlobal(std::clamp(ds.field(QStringLiteral("CR_TFIELD")).asInteger(), 0,
                                                    int(TipoGlobal::tgBlob)));
                nueva.ordenes.push_back(std::move(o));
                break;
            }
            case TipoCampoReporte::crEncabezado:
            case TipoCampoReporte::crPie: {
                CampoListado c;
                c.getDatosDataSet(ds);
                const int grupo = ds.field(QStringLiteral("CR_POSICIO")).asInteger();
                const bool encabezado = tipo == int(TipoCampoReporte::crEncabezado);
                // CR_POSICIO is an index into the groups read so far, in reading order. With two
                // groups read, 0 and 1 find a group, while 2 or -1 sends the item to sinGrupo with
                // its numbers kept.
                if (grupo >= 0 && grupo < int(nueva.grupos.size())) {
                    GrupoListado &g = nueva.grupos[std::size_t(grupo)];
                    (encabezado ? g.encabezado : g.pie).push_back(std::move(c));
                } else {
                    nueva.sinGrupo.push_back(
                        {.tipo = TipoCampoReporte(tipo),
                         .grupo = grupo,
                         .subPosicion = ds.field(QStringLiteral("CR_SUBPOS")).asInteger(),
                         .item = std::move(c)});
                }
                break;
            }
            case TipoCampoReporte::crFiltro:
                nueva.filtros.push_back(creaFiltroDeDataSet(ds));
                break;
            case TipoCampoReporte::crParametro: {
                CampoMaster p;
                p.getDatosDataSet(ds);
                // Parameters carry no type of their own: whatever the row says is replaced here,
                // and agregaItems() does the same when writing.
                p.tipoCampo = TipoGlobal::tgAutomatico;
                nueva.parametros.push_back(std::move(p));
                break;
            }
            default:
                // The item reader names the report and the row of an unknown kind.
                creaCampoPorTipo(ds);
                break;
            }
        }
    }
    *this = std::move(nueva);
}

void DefinicionListado::graba(ClientDataSet &ds, int reporte) const
{
    ds.emptyDataSet();
    agregaItems(ds, reporte);
}

// Positions are the current indexes in the lists, so moving or deleting an item renumbers its list
// at the next save. Rows without a place inside a group get subposition -1.
void DefinicionListado::agregaItems(ClientDataSet &ds, int reporte) const
{
    for (std::size_t i = 0; i < filtros.size(); ++i) {
        dlGrabaFiltro(ds, reporte, int(i), filtros[i]);
    }
    for (std::size_t i = 0; i < ordenes.size(); ++i) {
        const OrdenOpciones &o = ordenes[i];
        dlItemMaster(ds, reporte, TipoCampoReporte::crOrden, int(i), -1, o);
        // An order keeps its calculado in CR_COLOR because CR_CALC is taken by the direction of
        // the sort.
        ds.field(QStringLiteral("CR_COLOR")).setAsInteger(o.calculado);
        ds.field(QStringLiteral("CR_CALC")).setAsInteger(o.direccionOrden);
        ds.post();
    }
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        // Works on a copy because the method is const; only the written row gets the automatic
        // type.
        CampoMaster p = parametros[i];
        p.tipoCampo = TipoGlobal::tgAutomatico;
        dlItemMaster(ds, reporte, TipoCampoReporte::crParametro, int(i), -1, p);
        ds.post();
    }
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        const GrupoListado &g = grupos[i];
        dlItemMaster(ds, reporte, TipoCampoReporte::crGrupo, int(i), -1, g.grupo);
        // The group's switches go into columns that mean something else for fields. CR_TFIELD was
        // already filled by dlItemMaster() and is overwritten here, so these lines must stay after
        // that call. CR_ALINEA takes calculado because CR_CALC holds the page break.
        ds.field(QStringLiteral("CR_CALC")).setAsInteger(g.grupo.saltoPagina ? 1 : 0);
        ds.field(QStringLiteral("CR_OPER")).setAsInteger(g.grupo.totalizar ? 1 : 0);
        ds.field(QStringLiteral("CR_TFIELD")).setAsInteger(g.grupo.encabezado ? 1 : 0);
        ds.field(QStringLiteral("CR_SHOW")).setAsInteger(g.grupo.pieGrupo ? 1 : 0);
        ds.field(QStringLiteral("CR_ANCHO")).setAsInteger(g.grupo.master ? 1 : 0);
        ds.field(QStringLiteral("CR_ALINEA")).setAsInteger(g.grupo.calculado);
        ds.post();
        // CR_POSICIO names the group and CR_SUBPOS the place within it: the third footer item of
        // group 1 is written with 1 and 2.
        for (std::size_t j = 0; j < g.encabezado.size(); ++j) {
            dlGrabaCampo(ds, reporte, TipoCampoReporte::crEncabezado, int(i), int(j), g.encabezado[j]);
        }
        for (std::size_t j = 0; j < g.pie.size(); ++j) {
            dlGrabaCampo(ds, reporte, TipoCampoReporte::crPie, int(i), int(j), g.pie[j]);
        }
    }
    // These rows keep the numbers they were loaded with and follow all the groups. If the report
    // has since gained a group with that number, the next load attaches the item to it.
    for (const ItemSinGrupo &s : sinGrupo) {
        dlGrabaCampo(ds, reporte, s.tipo, s.grupo, s.subPosicion, s.item);
    }
    for (std::size_t i = 0; i < campos.size(); ++i) {
        dlGrabaCampo(ds, reporte, TipoCampoReporte::crCampo, int(i), -1, campos[i]);
    }
}

QStringList DefinicionListado::avisos() const
{
    QStringList lineas;
    // The empty test must come first, since front() on an empty vector is undefined.
    if (grupos.empty() || grupos.front().grupo.titulo != dlGrupoEmpresa()) {
        lineas.append(QStringLiteral("El Reporte no Tiene \"%1\"").arg(dlGrupoEmpresa()));
    }
    for (const ItemSinGrupo &s : sinGrupo) {
        lineas.append(QString::fromUtf8("El %1 \"%2\" es del grupo #%3, que el reporte no tiene; se conserva "
                                        "sin grupo")
                          .arg(s.tipo == TipoCampoReporte::crEncabezado ? QStringLiteral("encabezado")
                                                                        : QString::fromUtf8("pie"),
                               s.item.titulo)
                          .arg(s.grupo));
    }
    return lineas;
}

// The number in the title is the new length of the list: with two parameters present, the third is
// titled "Parámetro3".
bool DefinicionListado::agregaParametro()
{
    if (!puedeAgregarParametro()) {
        return false;
    }
    CampoMaster p;
    p.tipoCampo = TipoGlobal::tgAutomatico;
    p.titulo = QString::fromUtf8("Parámetro") + QString::number(parametros.size() + 1);
    parametros.push_back(std::move(p));
    return true;
}

void DefinicionListado::agregaFormulaOrden()
{
    OrdenOpciones o;
    o.entidad = 101;
    o.titulo = QString::fromUtf8("Título");
    // With -1, itemCompatible() accepts the order before it looks at entidad, so the entity set
    // above never makes it incompatible.
    o.calculado = -1;
    ordenes.push_back(std::move(o));
}

CampoListado campoFormulaNuevo()
{
    CampoListado c;
    c.entidad = 101;
    c.titulo = QString::fromUtf8("Título");
    c.ancho = 10;
    c.tipoCampo = TipoGlobal::tgAutomatico;
    c.calculado = -1;
    return c;
}

// The dictionary's default total is clamped to the range of the enumeration before the cast.
// Without operacion, the field keeps whatever operation asignaDiccionCampo() and the type's
// defaults leave.
CampoListado campoDeDiccion(const DiccionRecord &campo, bool operacion)
{
    CampoListado c;
    asignaDiccionCampo(campo, c);
    c.mascara = campo.mascara;
    c.ancho = campo.ancho;
    if (operacion) {
        c.operacion = TipoOperacionCampo(std::clamp(campo.oper, 0, int(TipoOperacionCampo::ocRepite)));
    }
    return c;
}

void DefinicionListado::agregaFormulaCampo()
{
    CampoListado c = campoFormulaNuevo();
    // Any operation other than none satisfies hayTotales(), so a listing with just this field can
    // already run with totals only.
    c.operacion = TipoOperacionCampo::ocAutomatico;
    campos.push_back(std::move(c));
}

// The header and footer are switched on, but their item lists start empty.
void DefinicionListado::agregaFormulaGrupo()
{
    GrupoListado g;
    g.grupo.entidad = 101;
    g.grupo.titulo = QString::fromUtf8("Título");
    g.grupo.tipoCampo = TipoGlobal::tgAutomatico;
    g.grupo.calculado = -1;
    g.grupo.encabezado = true;
    g.grupo.pieGrupo = true;
    g.grupo.totalizar = true;
    grupos.push_back(std::move(g));
}

// Returns the row that moves into the freed place, or the new last row. With four groups, deleting
// 1 returns 1 and deleting 3 returns 2. Row 0 always remains after a deletion, so -1 can only mean
// refusal.
int DefinicionListado::borraGrupo(int fila)
{
    if (fila <= 0 || fila >= int(grupos.size())) {
        return -1;
    }
    grupos.erase(grupos.begin() + fila);
    return std::min(fila, int(grupos.size()) - 1);
}

int DefinicionListado::agregaRenglonNuevo(int despuesDe)
{
    CampoListado c;
    inicializaRenglonNuevo(c);
    // An index past the end is limited to appending. With three fields, 1 gives 2, 9 gives 3 and
    // -1 gives 0.
    const int indice = despuesDe < 0 ? 0 : std::min(despuesDe + 1, int(campos.size()));
    campos.insert(campos.begin() + indice, std::move(c));
    return indice;
}

// Orders, filters, fields and groups are tested, the same lists that quitaIncompatibles() trims.
// Parameters, the items inside groups and those without a group are not looked at.
QStringList DefinicionListado::listaIncompatibles(int entidad, const EntidadValida &valida) const
{
    QStringList lineas;
    dlListaIncompatibles<OrdenOpciones>(lineas, "Orden", ordenes, entidad, valida, &dlMismo<OrdenOpciones>);
    dlListaIncompatibles<FiltroOpciones>(lineas, "Filtro", filtros, entidad, valida,
                                         &dlMismo<FiltroOpciones>);
    dlListaIncompatibles<CampoListado>(lineas, "Campo", campos, entidad, valida, &dlMismo<CampoListado>);
    // The company-level group is no table's and always stays.
    for (std::size_t i = 1; i < grupos.size(); ++i) {
        if (!itemCompatible(entidad, grupos[i].grupo, valida)) {
            lineas.append(dlLineaIncompatible("Grupo", int(i), grupos[i].grupo.titulo));
        }
    }
    return lineas;
}

void DefinicionListado::quitaIncompatibles(int entidad, const EntidadValida &valida)
{
    dlQuita<OrdenOpciones>(ordenes, entidad, valida, &dlMismo<OrdenOpciones>);
    dlQuita<FiltroOpciones>(filtros, entidad, valida, &dlMismo<FiltroOpciones>);
    dlQuita<CampoListado>(campos, entidad, valida, &dlMismo<CampoListado>);
    if (!grupos.empty()) {
        // The first group is taken out while the others are filtered and then put back in front,
        // so it survives whatever its entity is. A group that is removed takes its header and
        // footer items with it.
        GrupoListado empresa = std::move(grupos.front());
        grupos.erase(grupos.begin());
        dlQuita<GrupoListado>(grupos, entidad, valida, &dlDelGrupo);
        grupos.insert(grupos.begin(), std::move(empresa));
    }
}

bool DefinicionListado::hayTotales() const
{
    return std::any_of(campos.begin(), campos.end(),
                       [](const CampoListado &c) { return c.operacion != TipoOperacionCampo::ocNinguno; });
}

bool DefinicionListado::haySobreTotales() const
{
    return std::any_of(campos.begin(), campos.end(), [](const CampoListado &c) {
        return c.operacion == TipoOperacionCampo::ocSobreTotales;
    });
}

namespace {

// Builds a formula item that prints a level's title: level 2 gives "TITULO(2)". It carries the
// empty-title placeholder, which callers clear when they want a truly blank title.
CampoListado dlTituloNivel(int nivel)
{
    CampoListado c;
    c.formula = QStringLiteral("TITULO(%1)").arg(nivel);
    c.titulo = QStringLiteral("< TITULO VACIO >");
    c.calculado = -1;
    c.ancho = 100;
    c.tipoCampo = TipoGlobal::tgTexto;
    c.tipoImp = TipoGlobal::tgTexto;
    return c;
}

// Header item 0 prints the level's title and item 1, when there is one, nothing.
void dlReemplazaEncabezado(GrupoListado &g, int nivel)
{
    if (g.encabezado.empty()) {
        return;
    }
    // The old item is lost here, so whatever is needed from it must be read before this call.
    // Header items from index 2 on are left alone.
    g.encabezado[0] = dlTituloNivel(nivel);
    if (g.encabezado.size() > 1) {
        CampoListado vacio;
        vacio.calculado = -1;
        vacio.tipoCampo = TipoGlobal::tgTexto;
        vacio.tipoImp = TipoGlobal::tgTexto;
        g.encabezado[1] = vacio;
    }
}

} // namespace

// Must run once per copy: a second pass would take the rewritten formulas and headers for the
// report's own. Take the company, a dictionary group A and a group by CB_CODIGO, not totals only.
// Two levels are made, the first with A's formula and the second empty, and no employee group is
// added because one group was skipped. With two dictionary groups instead, both become levels and
// an employee group follows.
std::vector<DefinicionListado::NivelListado> DefinicionListado::convierteGruposNivel(int entidad,
                                                                                     bool soloTotales)
{
    std::vector<NivelListado> niveles;
    if (grupos.empty()) {
        return niveles;
    }
    grupos[0].grupo.totalizar = false;
    // In this case no employee group will be added below, so the company group itself gets the
    // header item for TITULO(1).
    if (soloTotales && grupos.size() == 1) {
        CampoListado titulo = dlTituloNivel(1);
        titulo.titulo.clear();
        grupos[0].encabezado.push_back(titulo);
    }
    // Groups beyond the fifth after the company's are left untouched.
    const int ultimo = std::min(int(grupos.size()) - 1, kMaxNiveles);
    // Sized in advance so that a skipped group leaves an empty entry and entry i - 1 keeps
    // matching column TA_NIVELi.
    niveles.resize(std::size_t(std::max(0, ultimo)));
    int cuenta = ultimo;
    bool saltado = false;
    for (int i = 1; i <= ultimo; ++i) {
        GrupoListado &g = grupos[std::size_t(i)];
        g.grupo.totalizar = false;
        // A level is a dictionary group that is not by employee or by CO_NUMERO. The search is for
        // a substring, so a formula with a table prefix before the name is excluded too.
        const bool nivel = g.grupo.calculado == 0 && !g.grupo.formula.contains(QLatin1String("CB_CODIGO")) &&
                           !g.grupo.formula.contains(QLatin1String("CO_NUMERO"));
        if (!nivel) {
            saltado = true;
            --cuenta;
            dlReemplazaEncabezado(g, i);
            continue;
        }
        NivelListado &n = niveles[std::size_t(i - 1)];
        // The formula, title and description field are copied before the lines below overwrite the
        // formula and the first two header items.
        n.formula = g.grupo.formula;
        if (!g.encabezado.empty()) {
            n.titulo = g.encabezado[0].titulo;
        }
        if (g.encabezado.size() > 1) {
            n.campoDescripcion = g.encabezado[1].nombreCampo();
        }
        g.grupo.formula = QStringLiteral("TMPLISTA.TA_NIVEL%1").arg(i);
        g.grupo.nombreColumna.clear();
        dlReemplazaEncabezado(g, i);
    }
    // Added only after the loop, because push_back may move the vector and leave the loop's
    // reference to a group dangling.
    if (!soloTotales && (grupos.size() == 1 || !saltado)) {
        GrupoListado empleado;
        empleado.grupo.formula = QStringLiteral("CB_CODIGO");
        empleado.grupo.entidad = entidad;
        empleado.grupo.tabla = QStringLiteral("TMPLISTA");
        empleado.grupo.encabezado = true;
        // No group was skipped when this point is reached, so cuenta still equals ultimo: three
        // levels give TITULO(4), and the company group alone gives TITULO(1).
        CampoListado titulo = dlTituloNivel(cuenta + 1);
        titulo.titulo.clear();
        empleado.encabezado.push_back(titulo);
        grupos.push_back(std::move(empleado));
    }
    return niveles;
}

std::vector<GrupoOpciones *> DefinicionListado::enlazaGrupos()
{
    std::vector<GrupoOpciones *> lista;
    for (GrupoListado &g : grupos) {
        // Clearing first makes repeated calls harmless; otherwise the items would be listed twice.
        g.grupo.listaEncabezado.clear();
        g.grupo.listaPie.clear();
        for (CampoListado &c : g.encabezado) {
            g.grupo.listaEncabezado.append(&c);
        }
        for (CampoListado &c : g.pie) {
            g.grupo.listaPie.append(&c);
        }
        // The address belongs to this object's vector, so a copy of the definition needs its own
        // call.
        lista.push_back(&g.grupo);
    }
    return lista;
}

// The pointers follow the order of the fields and do not own them; adding or removing a field
// calls for a new list.
QList<CampoOpciones *> DefinicionListado::listaCampos()
{
    QList<CampoOpciones *> lista;
    for (CampoListado &c : campos) {
        lista.append(&c);
    }
    return lista;
}

// Takes the first text between « and » and looks for an item whose formula equals it. If the
// quoted text is SUM(X), an item with "@SUM(X)" matches as well as one with "SUM(X)".
std::optional<ErrorEnPagina> errorEnPaginaDeFormula(const DefinicionListado &definicion,
                                                    const QString &mensaje)
{
    const qsizetype abre = mensaje.indexOf(QChar(0x00AB));
    // The closing mark is searched only after an opening one, so one test below covers both a
    // missing start and a missing end.
    const qsizetype cierra = abre < 0 ? -1 : mensaje.indexOf(QChar(0x00BB), abre + 1);
    if (cierra < 0) {
        return std::nullopt;
    }
    const QString citada = mensaje.mid(abre + 1, cierra - abre - 1).trimmed();
    // An empty quotation would match the first item whose formula is blank and point the user to
    // the wrong row.
    if (citada.isEmpty()) {
        return std::nullopt;
    }
    // Apart from blanks at the ends and the leading "@", the comparison is exact and
    // case-sensitive.
    const auto es = [&citada](const CampoMaster &item) {
        const QString f = item.formula.trimmed();
        return f == citada || (f.startsWith(u'@') && f.mid(1).trimmed() == citada);
    };
    // A generic lambda, because the lists hold different item types. It returns the first match,
    // so of two items with the same formula the earlier one is shown.
    const auto busca = [&es](const auto &lista) {
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (es(lista[i])) {
                return int(i);
            }
        }
        return -1;
    };
    if (const int i = busca(definicion.campos); i >= 0) {
        return ErrorEnPagina(PaginaEditor::peCampos, QStringLiteral("LbCampos"), mensaje, i);
    }
    for (std::size_t i = 0; i < definicion.grupos.size(); ++i) {
        const GrupoListado &g = definicion.grupos[i];
        // A match in a header or footer item still reports the group's row, since LbGroups lists
        // groups and not their items.
        if (es(g.grupo) || busca(g.encabezado) >= 0 || busca(g.pie) >= 0) {
            return ErrorEnPagina(PaginaEditor::peGrupos, QStringLiteral("LbGrupos"), mensaje, int(i));
        }
    }
    if (const int i = busca(definicion.ordenes); i >= 0) {
        return ErrorEnPagina(PaginaEditor::peOrden, QStringLiteral("LbOrden"), mensaje, i);
    }
    if (const int i = busca(definicion.filtros); i >= 0) {
        return ErrorEnPagina(PaginaEditor::peFiltros, QStringLiteral("LbFiltros"), mensaje, i);
    }
    if (const int i = busca(definicion.parametros); i >= 0) {
        return ErrorEnPagina(PaginaEditor::peParametros, QStringLiteral("LbParametros"), mensaje, i);
    }
    return std::nullopt;
}

} // namespace cardo
