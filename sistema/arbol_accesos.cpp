/*
 * Keeps a tree of access rights as a flat list in tree order and converts between ticks, 16-bit
 * masks and the words for a mask. The builder functions at the end empty the tree and append
 * elements and rights in sequence; the last element added, m_elemento, decides where the next one
 * hangs. A mask depends on the node's kind and its children's bits, which construyeFormas derives
 * from captions, numbers and places and keeps in m_formas until the tree changes. Stored masks
 * become ticks through cargaDerechos, cambiaNodo spreads a change through subtree and ancestors,
 * and derechoNodo reads the mask back.
 */
#include "sistema/arbol_accesos.h"

#include "foundation/error.h"
#include "foundation/catalogo_derechos.h"
#include "sistema/dm_sistema.h"

#include <algorithm>
#include <climits>

namespace cardo {

ArbolAccesos::ArbolAccesos(ArbolDerechos arbol)
    : m_arbol(arbol)
{}

// The store (m_arbol) and the module headings stay as they were; the nodes, the insertion point
// and the additional-data range go. With m_elemento at -1, the next element must be at level 0.
void ArbolAccesos::limpia()
{
    m_nodos.clear();
    m_elemento = -1;
    m_adicionalesDesde = -1;
    m_adicionalesHasta = -1;
    m_formas.clear();
}

int ArbolAccesos::agrega(int padre, int nivel, int numero, const QString &caption, bool elemento)
{
    const int indice = size();
    // forma() notices a stale cache by its size alone, so a change of the tree empties it
    // explicitly.
    m_formas.clear();
    NodoAcceso nodo;
    nodo.caption = caption;
    nodo.numero = numero;
    nodo.nivel = nivel;
    nodo.padre = padre;
    nodo.fin = indice + 1;
    nodo.elemento = elemento;
    m_nodos.push_back(std::move(nodo));
    // Every node is appended in tree order: it closes the subtrees of its ancestors.
    for (int p = padre; p >= 0; p = m_nodos[std::size_t(p)].padre) {
        m_nodos[std::size_t(p)].fin = indice + 1;
    }
    if (padre >= 0) {
        // The reference to the parent is taken after push_back, which may have moved the nodes.
        m_nodos[std::size_t(padre)].hijos.push_back(indice);
    }
    return indice;
}

// The level is compared with the last element's: equal makes a sibling, one deeper a child,
// shallower a return to an ancestor's level. After elements at levels 0, 1 and 2, an element at
// level 1 becomes a child of the level 0 node, while one at level 4 raises the error. The checks
// come before agrega, so a rejected element leaves the tree unchanged.
int ArbolAccesos::agregaElemento(int nivel, int numero, const QString &caption)
{
    const auto error = [&](const char *texto) {
        return Error(QString::fromUtf8(texto).arg(numero).arg(caption).arg(nivel));
    };
    int padre = -1;
    if (nivel != 0) {
        if (m_elemento < 0) {
            throw error("No Hay Nodo Padre Al Cual Agregar El Elemento %1 = \"%2\" En El Nivel %3");
        }
        const NodoAcceso &ultimo = nodo(m_elemento);
        if (nivel == ultimo.nivel) {
            padre = ultimo.padre;
        } else if (nivel < ultimo.nivel) {
            // Climbs to the ancestor at the requested level; the new element becomes its sibling,
            // so the parent is that ancestor's own parent.
            int ancestro = ultimo.padre;
            while (ancestro >= 0 && nodo(ancestro).nivel != nivel) {
                ancestro = nodo(ancestro).padre;
            }
            if (ancestro < 0) {
                throw error("El Elemento %1 = \"%2\" En El Nivel %3 Se Sale De Estructura");
            }
            padre = nodo(ancestro).padre;
        } else if (nivel == ultimo.nivel + 1) {
            padre = m_elemento;
        } else {
            throw error("El Elemento %1 = \"%2\" En El Nivel %3 No Tiene Un Padre En El Nivel Anterior");
        }
    }
    m_elemento = agrega(padre, nivel, numero, caption, true);
    return m_elemento;
}

// m_elemento does not move here, so rights added in a row become siblings under the same element.
// The number is the store's exclusive lower bound, which makes esDerechoGuardado and cargaDerechos
// pass over the right itself.
int ArbolAccesos::agregaDerecho(const QString &caption)
{
    if (m_elemento < 0) {
        throw Error(QStringLiteral("No Hay Nodo Padre Al Cual Agregar El Derecho \"%1\"").arg(caption));
    }
    return agrega(m_elemento, nodo(m_elemento).nivel + 1, numeroMinimo(m_arbol), caption, false);
}

std::vector<int> ArbolAccesos::raices() const
{
    std::vector<int> lista;
    // fin is the index just past a root's subtree, which is where the next root stands, so the
    // loop skips the descendants.
    for (int i = 0; i < size(); i = nodo(i).fin) {
        lista.push_back(i);
    }
    return lista;
}

int ArbolAccesos::buscaNumero(int numero) const
{
    for (int i = 0; i < size(); ++i) {
        if (nodo(i).numero == numero) {
            return i;
        }
    }
    return -1;
}

// Descends one level per caption, comparing exactly, case included. Among siblings with the same
// caption the first one decides where the search goes on. An empty path finds nothing.
int ArbolAccesos::buscaRuta(const QStringList &ruta) const
{
    if (ruta.isEmpty()) {
        return -1;
    }
    std::vector<int> nivel = raices();
    int encontrado = -1;
    for (const QString &caption : ruta) {
        encontrado = -1;
        for (const int i : nivel) {
            if (nodo(i).caption == caption) {
                encontrado = i;
                break;
            }
        }
        if (encontrado < 0) {
            return -1;
        }
        nivel = nodo(encontrado).hijos;
    }
    return encontrado;
}

ArbolDerechos ArbolAccesos::reglasDe(int i) const
{
    // Before a range is set both ends are -1, so no index falls inside and the whole tree follows
    // m_arbol.
    return i >= m_adicionalesDesde && i < m_adicionalesHasta ? ArbolDerechos::adAdicionales : m_arbol;
}

// The bound is exclusive: a code of 0 is a valid element in the classification and entity trees,
// while the other two stores start at 1.
int ArbolAccesos::numeroMinimo(ArbolDerechos arbol)
{
    return arbol == ArbolDerechos::adClasifi || arbol == ArbolDerechos::adEntidades ? -1 : 0;
}

int ArbolAccesos::numeroMaximo(ArbolDerechos arbol)
{
    // Groups are numbered from DmSistema::kBaseAdicionales up, inside the screens tree; this upper
    // bound keeps 9999 and above out of the screens' own store.
    return arbol == ArbolDerechos::adCardo ? 9999 : INT_MAX;
}

// Looks at the number alone, not at the additional-data range. With adAdicionales as the store, a
// screen numbered 5 also passes (above 0, below INT_MAX), so the caller has to keep to that range
// itself.
bool ArbolAccesos::esDerechoGuardado(int i, ArbolDerechos actual) const
{
    const int numero = nodo(i).numero;
    return numero > numeroMinimo(actual) && numero < numeroMaximo(actual);
}

// The caption comes apart from the node so that a parent's caption can be tested under the rules
// of its child.
bool ArbolAccesos::esTitulo(int i, const QString &caption) const
{
    switch (reglasDe(i)) {
    case ArbolDerechos::adCardo:
        return esTituloPantallas(caption);
    case ArbolDerechos::adEntidades:
        return caption == u"< Sin Módulo >" || m_titulosModulos.contains(caption);
    case ArbolDerechos::adClasifi:
    case ArbolDerechos::adAdicionales:
        break;
    }
    return false;
}

TipoNodoAcceso ArbolAccesos::tipoNodo(int i) const
{
    return forma(i).tipo;
}

// Fills the whole cache in one pass. It must work from the nodes and not through forma(): the
// cache already has its full size here, so forma() would hand back entries not yet worked out.
void ArbolAccesos::construyeFormas() const
{
    // In tree order a parent comes before its children, so its kind and its ancestors' length
    // are known when its children's are worked out.
    m_formas.assign(m_nodos.size(), FormaNodo{});
    for (int p = 0; p < size(); ++p) {
        FormaNodo &f = m_formas[std::size_t(p)];
        const NodoAcceso &n = nodo(p);
        f.tipo = calculaTipoNodo(p);
        for (std::size_t k = 0; k < n.hijos.size(); ++k) {
            FormaNodo &hijo = m_formas[std::size_t(n.hijos[k])];
            // The bit belongs to the child but depends on the parent's kind, so the parent writes
            // it.
            hijo.bit = bitEnLugar(p, k, f.tipo);
            // The extra character is the dash: below a root "Datos", of 5 letters, a child's
            // caption starts at offset 6.
            hijo.ancestros = f.ancestros + n.caption.size() + 1;
        }
        f.primeroEsTitulo = !n.hijos.empty() && esTitulo(n.hijos.front(), nodo(n.hijos.front()).caption);
        // Every child's caption and its comma, or "Ningún Derecho".
        qsizetype largo = 16;
        for (const int hijo : n.hijos) {
            largo += nodo(hijo).caption.size() + 1;
        }
        f.largoTexto = largo;
    }
}

// The order of the tests matters. A heading, or a node right under one, is a flag even if it has
// grandchildren; next, a node whose first child has children is a grouping; then the number
// decides. Only the first child is looked at to recognise a grouping. In the entities tree the
// headings and the entities below them all come out as flags.
TipoNodoAcceso ArbolAccesos::calculaTipoNodo(int i) const
{
    const NodoAcceso &n = nodo(i);
    const ArbolDerechos reglas = reglasDe(i);
    const bool posicional = reglas == ArbolDerechos::adCardo && esNumeroPosicional(n.numero);
    if ((n.padre >= 0 && esTitulo(i, nodo(n.padre).caption)) || esTitulo(i, n.caption)) {
        return posicional ? TipoNodoAcceso::BanderaPosicional : TipoNodoAcceso::Bandera;
    }
    if (!n.hijos.empty() && !nodo(n.hijos.front()).hijos.empty()) {
        return TipoNodoAcceso::Agrupador;
    }
    const bool bandera = (reglas == ArbolDerechos::adCardo || reglas == ArbolDerechos::adAdicionales) &&
                         esNumeroBandera(n.numero);
    if (bandera) {
        return posicional ? TipoNodoAcceso::BanderaPosicional : TipoNodoAcceso::Bandera;
    }
    return TipoNodoAcceso::Bit;
}

// A direct child has its bit in the cache. For another node, a flag by position has no place to
// give and answers 0; the other kinds go by the caption.
int ArbolAccesos::bitDeHijo(int i, int hijo) const
{
    if (hijo >= 0 && hijo < size() && nodo(hijo).padre == i) {
        return forma(hijo).bit;
    }
    return tipoNodo(i) == TipoNodoAcceso::BanderaPosicional ? 0 : bitDeCaption(i, hijo);
}

int ArbolAccesos::bitDeCaption(int i, int hijo) const
{
    switch (reglasDe(i)) {
    case ArbolDerechos::adCardo:
        return bitDeCaptionPantallas(nodo(hijo).caption);
    case ArbolDerechos::adClasifi:
    case ArbolDerechos::adAdicionales:
        return bitEstandar(nodo(hijo).caption);
    case ArbolDerechos::adEntidades:
        break;
    }
    // Entities have no rights by caption, so the answer is bit 0.
    return 0;
}

int ArbolAccesos::bitEnLugar(int i, std::size_t k, TipoNodoAcceso tipo) const
{
    return tipo == TipoNodoAcceso::BanderaPosicional ? int(k) : bitDeCaption(i, nodo(i).hijos[k]);
}

namespace {

// A bit of a 16-bit mask is set when its value, as a signed 16-bit number, is above 0.
bool arbolBitPrendido(qint16 mascara, int bit)
{
    // With mask 5, bits 0 and 2 are set and bit 1 is not. Bit 15 gives -32768, which is not above
    // 0, so it reads as not set.
    return bit >= 0 && bit < 16 && qint16(quint16(mascara) & quint16(1u << bit)) > 0;
}

} // namespace

// Grouping and flag nodes answer with their own tick. The other kinds ignore it and combine their
// ticked children: bits 0 and 3 give 1 + 8 = 9. Two children with the same bit count once, because
// the bits are joined with OR.
qint16 ArbolAccesos::derechoNodo(int i) const
{
    const NodoAcceso &n = nodo(i);
    switch (tipoNodo(i)) {
    case TipoNodoAcceso::Agrupador:
    case TipoNodoAcceso::Bandera:
        return n.prendido ? qint16(1) : qint16(0);
    case TipoNodoAcceso::Bit:
    case TipoNodoAcceso::BanderaPosicional:
        break;
    }
    quint16 mascara = 0;
    for (const int hijo : n.hijos) {
        if (!nodo(hijo).prendido) {
            continue;
        }
        const int bit = forma(hijo).bit;
        if (bit >= 0 && bit < 16) {
            mascara |= quint16(1u << bit);
        }
    }
    return qint16(mascara);
}

// The counterpart of derechoNodo. A flag or grouping changes its own tick and leaves its children
// alone, and a mask of 0 or less unticks it. The other kinds overwrite the ticks of all their
// children, and mask bits that no child stands for are dropped. Ancestors are not touched.
void ArbolAccesos::fijaDerechoNodo(int i, qint16 mascara)
{
    NodoAcceso &n = nodo(i);
    switch (tipoNodo(i)) {
    case TipoNodoAcceso::Agrupador:
    case TipoNodoAcceso::Bandera:
        n.prendido = mascara >= 1;
        return;
    case TipoNodoAcceso::Bit:
    case TipoNodoAcceso::BanderaPosicional:
        break;
    }
    bool alguno = false;
    for (const int hijo : n.hijos) {
        const bool prendido = arbolBitPrendido(mascara, forma(hijo).bit);
        nodo(hijo).prendido = prendido;
        alguno = alguno || prendido;
    }
    // The node's own tick follows from its children: on when at least one of them is granted.
    nodo(i).prendido = alguno;
}

QString ArbolAccesos::textoDerecho(int i, qint16 mascara) const
{
    QString texto;
    agregaTextoDerecho(texto, i, mascara);
    return texto;
}

void ArbolAccesos::agregaTextoDerecho(QString &destino, int i, qint16 mascara) const
{
    // Room for the longest words taken at once, then cut to the words written.
    const qsizetype inicio = destino.size();
    destino.resize(inicio + largoMaximoTexto(i));
    // The pointer is taken after the growth, since resize may move the text.
    char16_t *base = reinterpret_cast<char16_t *>(destino.data());
    destino.resize(escribeTextoDerecho(base + inicio, i, mascara) - base);
}

namespace {

char16_t *arbolEscribe(char16_t *p, QStringView texto)
{
    // No terminating null is written; the returned end is where the next piece goes.
    std::copy_n(texto.utf16(), texto.size(), p);
    return p + texto.size();
}

} // namespace

// Having written nothing yet (p still at inicio) serves twice: it suppresses the first comma, and
// at the end it calls for "Ningún Derecho".
char16_t *ArbolAccesos::escribeTextoDerecho(char16_t *p, int i, qint16 mascara) const
{
    const NodoAcceso &n = nodo(i);
    char16_t *const inicio = p;
    // The captions of the granted children, a comma between them.
    const auto agregaCaption = [&](const QString &caption) {
        if (p != inicio) {
            *p++ = u',';
        }
        p = arbolEscribe(p, caption);
    };
    const FormaNodo &f = forma(i);
    switch (f.tipo) {
    case TipoNodoAcceso::Agrupador:
        *p++ = mascara > 0 ? u'S' : u'N';
        break;
    case TipoNodoAcceso::Bit:
        for (const int hijo : n.hijos) {
            if (arbolBitPrendido(mascara, forma(hijo).bit)) {
                agregaCaption(nodo(hijo).caption);
            }
        }
        break;
    case TipoNodoAcceso::Bandera:
    case TipoNodoAcceso::BanderaPosicional:
        // For flags the child's place is the bit, whatever its caption: mask 5 over three children
        // names the first and the third. A flag without children, or whose first child is a
        // heading, is written as "S" or "N" from bit 0.
        if (!n.hijos.empty() && !f.primeroEsTitulo) {
            for (std::size_t k = 0; k < n.hijos.size(); ++k) {
                if (arbolBitPrendido(mascara, int(k))) {
                    agregaCaption(nodo(n.hijos[k]).caption);
                }
            }
        } else {
            *p++ = arbolBitPrendido(mascara, 0) ? u'S' : u'N';
        }
        break;
    }
    if (p == inicio) {
        p = arbolEscribe(p, u"Ningún Derecho");
    }
    return p;
}

char16_t *ArbolAccesos::escribeRuta(char16_t *p, int i) const
{
    // Each caption goes where the length of its ancestors' part puts it, from the node up.
    const qsizetype largo = largoAncestros(i) + nodo(i).caption.size();
    arbolEscribe(p + largoAncestros(i), nodo(i).caption);
    // The dash lands on the last character of the ancestor's part, just before the next caption
    // begins. The caller must provide room for largoAncestros(i) plus the node's caption.
    for (int a = nodo(i).padre; a >= 0; a = nodo(a).padre) {
        *arbolEscribe(p + largoAncestros(a), nodo(a).caption) = u'-';
    }
    return p + largo;
}

// Only kinds whose mask comes from their children have a legend, and standard captions are left
// out. Bits are shown counting from 1, so a special right on bit 3 appears as "4=" and its
// caption.
QString ArbolAccesos::leyenda(int i) const
{
    const TipoNodoAcceso tipo = tipoNodo(i);
    if (tipo != TipoNodoAcceso::Bit && tipo != TipoNodoAcceso::BanderaPosicional) {
        return {};
    }
    QStringList lineas;
    for (const int hijo : nodo(i).hijos) {
        if (!esCaptionEstandar(nodo(hijo).caption)) {
            lineas.append(QStringLiteral("%1=%2").arg(bitDeHijo(i, hijo) + 1).arg(nodo(hijo).caption));
        }
    }
    return lineas.join(QStringLiteral("\r\n"));
}

QStringList ArbolAccesos::ruta(int i) const
{
    // Filled from the node up, in a list sized once to the node's depth.
    qsizetype profundidad = 0;
    for (int p = i; p >= 0; p = nodo(p).padre) {
        ++profundidad;
    }
    QStringList captions(profundidad);
    for (int p = i; p >= 0; p = nodo(p).padre) {
        // The index goes down before it is used, so the node itself fills the last place and the
        // root ends at 0.
        captions[--profundidad] = nodo(p).caption;
    }
    return captions;
}

// The limits are clamped to the tree, so a range beyond its end is harmless. Rights and module
// headings carry the lower bound as their number and are skipped: rights get their ticks from
// their element's mask, and headings need actualizaModulos afterwards.
void ArbolAccesos::cargaDerechos(const std::function<qint16(int numero)> &busca, int desde, int hasta)
{
    const int fin = hasta < 0 ? size() : std::min(hasta, size());
    for (int i = std::max(desde, 0); i < fin; ++i) {
        if (nodo(i).numero > numeroMinimo(reglasDe(i))) {
            fijaDerechoNodo(i, busca(nodo(i).numero));
        }
    }
}

// An index outside the tree is ignored. The new state comes from the node's own tick, not from its
// children's, and is copied over the whole subtree, i up to fin.
void ArbolAccesos::cambiaNodo(int i)
{
    if (i < 0 || i >= size()) {
        return;
    }
    const bool prendido = !nodo(i).prendido;
    for (int d = i; d < nodo(i).fin; ++d) {
        nodo(d).prendido = prendido;
    }
    for (int p = nodo(i).padre; p >= 0; p = nodo(p).padre) {
        if (prendido) {
            nodo(p).prendido = true;
            continue;
        }
        bool alguno = false;
        for (const int hijo : nodo(p).hijos) {
            alguno = alguno || nodo(hijo).prendido;
        }
        // An ancestor that still has a ticked child keeps its tick, so nothing above it needs to
        // change and the climb ends.
        if (alguno) {
            break;
        }
        nodo(p).prendido = false;
    }
}

void ArbolAccesos::fijaEstadoArbol(bool prendido)
{
    for (NodoAcceso &n : m_nodos) {
        n.prendido = prendido;
    }
}

// Looks at the whole subtree and not just at direct children. A root with nothing ticked below it,
// or with no descendants, ends unticked.
void ArbolAccesos::actualizaModulos()
{
    for (const int raiz : raices()) {
        bool alguno = false;
        for (int d = raiz + 1; d < nodo(raiz).fin; ++d) {
            alguno = alguno || nodo(d).prendido;
        }
        nodo(raiz).prendido = alguno;
    }
}

// Hangs "Adicionales" at level 2, so the last element added must be at level 1 or deeper, or
// agregaElemento throws. Without groups neither the element nor the range is set.
void agregaAdicionales(ArbolAccesos &arbol, std::vector<GrupoAdicionalAcceso> grupos)
{
    if (grupos.empty()) {
        return;
    }
    // Groups with the same position keep the order in which they came.
    std::stable_sort(
        grupos.begin(), grupos.end(),
        [](const GrupoAdicionalAcceso &a, const GrupoAdicionalAcceso &b) { return a.posicion < b.posicion; });
    const int elemento = arbol.agregaElemento(2, 8, QStringLiteral("Adicionales"));
    for (const GrupoAdicionalAcceso &g : grupos) {
        const int nodo = arbol.agregaElemento(3, DmSistema::kBaseAdicionales + g.llave, g.titulo);
        // clave plays no part in the cached kinds, bits or lengths, so it can be written through
        // nodo() without emptying m_formas.
        arbol.nodo(nodo).clave = g.codigo;
        arbol.agregaConsultar();
        arbol.agregaModificar();
        arbol.agregaImprimir();
    }
    // The range starts after the "Adicionales" element, which itself keeps the rules of the
    // screens; it is set last because its end is the tree's size once the groups are in.
    arbol.setRangoAdicionales(elemento + 1, arbol.size());
}

// The catalogue's order is the tree's order, since each row is placed relative to the element
// added before it. Rows marked for the other kind of company are skipped, and the additional-data
// row is a placeholder that the groups replace.
void construyeArbolPantallas(ArbolAccesos &arbol, bool usaPlazas,
                             const std::vector<GrupoAdicionalAcceso> &grupos)
{
    arbol.limpia();
    for (const FilaCatalogoDerechos &fila : catalogoDerechos()) {
        if ((fila.plazas == PlazasDerecho::ConPlazas && !usaPlazas) ||
            (fila.plazas == PlazasDerecho::SinPlazas && usaPlazas)) {
            continue;
        }
        if (fila.adicionales) {
            agregaAdicionales(arbol, grupos);
            continue;
        }
        arbol.agregaElemento(fila.nivel, fila.numero, QString::fromUtf8(fila.caption));
        const QString derechos = QString::fromUtf8(fila.derechos);
        if (fila.especiales) {
            // Empty pieces are dropped, because an empty right would take a place and shift the
            // bits of a flag by position.
            for (const QString &caption : derechos.split(u'|', Qt::SkipEmptyParts)) {
                arbol.agregaDerecho(caption);
            }
            continue;
        }
        // Rights are added in the order of the letters: "CM" gives Consultar and then Modificar.
        // Other letters add nothing.
        for (const QChar letra : derechos) {
            switch (letra.unicode()) {
            case u'C':
                arbol.agregaConsultar();
                break;
            case u'A':
                arbol.agregaAgregar();
                break;
            case u'B':
                arbol.agregaBorrar();
                break;
            case u'M':
                arbol.agregaModificar();
                break;
            case u'I':
                arbol.agregaImprimir();
                break;
            default:
                break;
            }
        }
    }
}

// Each classification is a root with the five standard rights, so the tree has no groupings. The
// tree must have been created for adClasifi, as the store is fixed by the constructor.
void construyeArbolClasificaciones(ArbolAccesos &arbol,
                                   const std::vector<ClasificacionAcceso> &clasificaciones)
{
    arbol.limpia();
    for (const ClasificacionAcceso &c : clasificaciones) {
        arbol.agregaElemento(0, c.codigo, c.nombre);
        arbol.agregaConsultar();
        arbol.agregaAgregar();
        arbol.agregaBorrar();
        arbol.agregaModificar();
        arbol.agregaImprimir();
    }
}

// The entities must come grouped by module: one that returns after another gets a second heading
// with the same name.
void construyeArbolEntidades(ArbolAccesos &arbol, const std::vector<EntidadAcceso> &entidades,
                             QSet<QString> modulos)
{
    arbol.limpia();
    QSet<QString> titulos = std::move(modulos);
    bool primero = true;
    int modulo = 0;
    for (const EntidadAcceso &e : entidades) {
        // The first entity needs its own flag, because module 0 equals the initial value of modulo
        // and would otherwise get no heading.
        if (primero || e.modulo != modulo) {
            const QString nombre =
                e.nombreModulo.isEmpty() ? QStringLiteral("< Sin Módulo >") : e.nombreModulo;
            arbol.agregaElemento(0, -1, nombre);
            titulos.insert(nombre);
            modulo = e.modulo;
            primero = false;
        }
        arbol.agregaElemento(1, e.codigo, QStringLiteral("%1  ( %2 )").arg(e.titulo, e.tabla));
    }
    // Replaces the headings left from an earlier build, even when there are no entities, and
    // empties the cache, since the nodes' kinds depend on these names.
    arbol.setTitulosModulos(std::move(titulos));
}

} // namespace cardo
