#include "recursos/widgets/arbol_organigrama.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QApplication>
#include <QBrush>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace cardo {

namespace {

// The names of the positions of one filling of the tree, one after another in one text; each node
// keeps where its own starts and its length. The nodes share it: it is read once, in the order of
// the rows, and a node neither takes nor gives back a string of its own. The tree's items live in
// the GUI thread, so its count of users is a plain one.
class NombresArbol final
{
public:
    static NombresArbol *de(const QString &nombre)
    {
        auto *nombres = new NombresArbol;
        nombres->m_texto = nombre;
        return nombres;
    }

    // The names of the positions in their order; inicio gets where each one starts.
    static NombresArbol *de(const std::vector<const NodoPlaza *> &plazas, std::vector<int> &inicio)
    {
        auto *nombres = new NombresArbol;
        qsizetype largo = 0;
        for (const NodoPlaza *p : plazas) {
            largo += p->nombre.size();
        }
        nombres->m_texto.reserve(largo);
        inicio.clear();
        inicio.reserve(plazas.size());
        for (const NodoPlaza *p : plazas) {
            inicio.push_back(int(nombres->m_texto.size()));
            nombres->m_texto.append(p->nombre);
        }
        return nombres;
    }

    QStringView nombre(int desde, int largo) const { return QStringView(m_texto).sliced(desde, largo); }

    void toma() { ++m_usos; }

    static void suelta(NombresArbol *nombres)
    {
        if (--nombres->m_usos == 0) {
            delete nombres;
        }
    }

private:
    NombresArbol() = default;

    QString m_texto;
    int m_usos = 1;
};

const QString kAoSeparador = QStringLiteral(" = ");
const QString kAoHuerfana = QString::fromUtf8("Reporta a la plaza %1, que no está en el organigrama");

int aoEntero(const Field *f)
{
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
}

// A position's node keeps its folio, holder, orphan mark and the place of its name in the shared
// names as members and answers its text, its holder's role, the red of a vacancy and the orphan's
// note from them: a node costs the tree no stored values (each would be a list, a variant and a
// string of its own per node).
class AoNodo final : public QTreeWidgetItem
{
public:
    static constexpr int kTipo = QTreeWidgetItem::UserType + 1;

    AoNodo(const NodoPlaza &plaza, bool esHuerfana, NombresArbol *deNombres, int nombreDesde)
        : QTreeWidgetItem(kTipo)
        , folio(plaza.folio)
        , reporta(plaza.reporta)
        , titular(plaza.titular)
        , desde(nombreDesde)
        , largo(int(plaza.nombre.size()))
        , huerfana(esHuerfana)
        , nombres(deNombres)
    {
        nombres->toma();
    }
    AoNodo(const AoNodo &) = delete;
    AoNodo &operator=(const AoNodo &) = delete;
    ~AoNodo() override { NombresArbol::suelta(nombres); }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole: {
                const QStringView nombre = nombres->nombre(desde, largo);
                QString texto = QString::number(folio);
                texto.reserve(texto.size() + kAoSeparador.size() + nombre.size());
                texto.append(kAoSeparador);
                texto.append(nombre);
                return texto;
            }
            case ArbolOrganigrama::kRolTitular:
                return titular;
            case ArbolOrganigrama::kRolHuerfana:
                return huerfana ? QVariant(true) : QVariant();
            case Qt::ToolTipRole:
                if (huerfana) {
                    return kAoHuerfana.arg(reporta);
                }
                break;
            case Qt::ForegroundRole:
                // A vacant position shows in red.
                if (titular <= 0) {
                    static const QBrush rojo(Qt::red);
                    return rojo;
                }
                break;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void cambia(int nuevoFolio, const QString &nuevoNombre, int nuevoTitular)
    {
        folio = nuevoFolio;
        NombresArbol::suelta(nombres);
        nombres = NombresArbol::de(nuevoNombre);
        desde = 0;
        largo = int(nuevoNombre.size());
        titular = nuevoTitular;
        emitDataChanged();
    }

    void quitaHuerfana()
    {
        if (huerfana) {
            huerfana = false;
            emitDataChanged();
        }
    }

    int folio;
    int reporta;
    int titular;
    int desde;
    int largo;
    bool huerfana;
    NombresArbol *nombres;
};

// Made whole before it goes under its parent: each change of a node in the tree is told to the
// view.
QTreeWidgetItem *aoCreaNodo(const NodoPlaza &plaza, QTreeWidgetItem *padre, bool huerfana,
                            NombresArbol *nombres, int nombreDesde)
{
    auto *nodo = new AoNodo(plaza, huerfana, nombres, nombreDesde);
    padre->addChild(nodo);
    return nodo;
}

AoNodo *aoNodo(QTreeWidgetItem *nodo)
{
    return nodo != nullptr && nodo->type() == AoNodo::kTipo ? static_cast<AoNodo *>(nodo) : nullptr;
}

const AoNodo *aoNodo(const QTreeWidgetItem *nodo)
{
    return nodo != nullptr && nodo->type() == AoNodo::kTipo ? static_cast<const AoNodo *>(nodo) : nullptr;
}

bool aoPorFolio(const QTreeWidgetItem *a, const QTreeWidgetItem *b)
{
    return ArbolOrganigrama::folioNodo(a) < ArbolOrganigrama::folioNodo(b);
}

} // namespace

ArbolOrganigrama::ArbolOrganigrama(QTreeWidget &arbol)
    : m_arbol(arbol)
{}

std::vector<NodoPlaza> ArbolOrganigrama::plazasDe(ClientDataSet &plazas)
{
    std::vector<NodoPlaza> nodos;
    nodos.reserve(std::size_t(plazas.recordCount()));
    const Field *folio = plazas.findField(QStringLiteral("PL_FOLIO"));
    const Field *nombre = plazas.findField(QStringLiteral("PL_NOMBRE"));
    const Field *reporta = plazas.findField(QStringLiteral("PL_REPORTA"));
    const Field *titular = plazas.findField(QStringLiteral("CB_CODIGO"));
    for (plazas.first(); !plazas.eof(); plazas.next()) {
        nodos.push_back({.folio = aoEntero(folio),
                         .reporta = aoEntero(reporta),
                         .titular = aoEntero(titular),
                         .nombre = nombre != nullptr ? nombre->asString() : QString()});
    }
    return nodos;
}

void ArbolOrganigrama::recuerdaNodo(int folio, QTreeWidgetItem *nodo)
{
    const auto it =
        std::lower_bound(m_nodos.begin(), m_nodos.end(), folio,
                         [](const std::pair<int, QTreeWidgetItem *> &e, int f) { return e.first < f; });
    m_nodos.insert(it, {folio, nodo});
}

void ArbolOrganigrama::actualizaNodo(QTreeWidgetItem *nodo, int folio, const QString &nombre, int titular)
{
    if (AoNodo *n = aoNodo(nodo)) {
        n->cambia(folio, nombre, titular);
        return;
    }
    nodo->setText(0, QString::number(folio) + kAoSeparador + nombre);
    nodo->setData(0, kRolTitular, titular);
    nodo->setData(0, Qt::ForegroundRole, titular <= 0 ? QVariant(QBrush(Qt::red)) : QVariant());
}

void ArbolOrganigrama::llena(const std::vector<NodoPlaza> &plazas, const QString &raiz, int folio)
{
    m_arbol.setUpdatesEnabled(false);
    m_arbol.clear();
    m_nodos.clear();
    // The chart is built under a root outside the tree, which takes it whole at the end: the view
    // hears of one new row, not of each position and each of its values.
    auto *nodoRaiz = new QTreeWidgetItem;
    nodoRaiz->setText(0, raiz);
    nodoRaiz->setData(0, kRolTitular, 0);

    // The positions with a folio in folio order, the first row of each folio; the server sends them
    // in that order, so the sort is for other callers.
    std::vector<const NodoPlaza *> orden;
    orden.reserve(plazas.size());
    bool enOrden = true;
    for (const NodoPlaza &p : plazas) {
        if (p.folio > 0) {
            enOrden = enOrden && (orden.empty() || orden.back()->folio < p.folio);
            orden.push_back(&p);
        }
    }
    if (!enOrden) {
        std::stable_sort(orden.begin(), orden.end(),
                         [](const NodoPlaza *a, const NodoPlaza *b) { return a->folio < b->folio; });
        orden.erase(std::unique(orden.begin(), orden.end(),
                                [](const NodoPlaza *a, const NodoPlaza *b) { return a->folio == b->folio; }),
                    orden.end());
    }
    const int n = int(orden.size());
    // Each position's parent by its place in that order (n: the root; -1: a parent that does not
    // exist), through a table by folio when the folios are dense, else a search of the order.
    const int kRaiz = n;
    std::vector<int> padre(std::size_t(n), -1);
    {
        const int mayor = n > 0 ? orden.back()->folio : 0;
        std::vector<int> porFolio;
        if (n > 0 && mayor <= 4 * n + 64) {
            porFolio.assign(std::size_t(mayor) + 1, -1);
            for (int i = 0; i < n; ++i) {
                porFolio[std::size_t(orden[std::size_t(i)]->folio)] = i;
            }
        }
        const auto lugar = [&](int f) {
            if (!porFolio.empty()) {
                return f > 0 && f <= mayor ? porFolio[std::size_t(f)] : -1;
            }
            const auto it = std::lower_bound(orden.begin(), orden.end(), f,
                                             [](const NodoPlaza *p, int valor) { return p->folio < valor; });
            return it != orden.end() && (*it)->folio == f ? int(it - orden.begin()) : -1;
        };
        for (int i = 0; i < n; ++i) {
            const int reporta = orden[std::size_t(i)]->reporta;
            padre[std::size_t(i)] = reporta == 0 ? kRaiz : lugar(reporta);
        }
    }
    // Each parent's children in folio order, as one list cut by parent (n + 1 parents with the
    // root), so that the branches need no sorting.
    std::vector<int> inicio(std::size_t(n) + 2, 0);
    for (const int p : padre) {
        if (p >= 0) {
            ++inicio[std::size_t(p) + 1];
        }
    }
    for (std::size_t i = 1; i < inicio.size(); ++i) {
        inicio[i] += inicio[i - 1];
    }
    std::vector<int> hijos(std::size_t(inicio.back()));
    {
        std::vector<int> siguiente(inicio.begin(), inicio.end() - 1);
        for (int i = 0; i < n; ++i) {
            if (const int p = padre[std::size_t(i)]; p >= 0) {
                hijos[std::size_t(siguiente[std::size_t(p)]++)] = i;
            }
        }
    }
    // The names in folio order, read in the order of the rows; each node keeps where its own starts.
    std::vector<int> desde;
    const std::unique_ptr<NombresArbol, void (*)(NombresArbol *)> lista(NombresArbol::de(orden, desde),
                                                                        &NombresArbol::suelta);
    NombresArbol *const nombres = lista.get();
    std::vector<char> puesta(std::size_t(n), 0);
    std::vector<QTreeWidgetItem *> nodoDe(std::size_t(n), nullptr);
    std::vector<std::pair<QTreeWidgetItem *, int>> pendientes;
    const auto agregaRama = [&](QTreeWidgetItem *nodo, int lugar) {
        pendientes.emplace_back(nodo, lugar);
        while (!pendientes.empty()) {
            const auto [arriba, de] = pendientes.back();
            pendientes.pop_back();
            for (int k = inicio[std::size_t(de)]; k < inicio[std::size_t(de) + 1]; ++k) {
                const int hijo = hijos[std::size_t(k)];
                if (puesta[std::size_t(hijo)] != 0) {
                    continue;
                }
                puesta[std::size_t(hijo)] = 1;
                nodoDe[std::size_t(hijo)] =
                    aoCreaNodo(*orden[std::size_t(hijo)], arriba, false, nombres, desde[std::size_t(hijo)]);
                pendientes.emplace_back(nodoDe[std::size_t(hijo)], hijo);
            }
        }
    };
    agregaRama(nodoRaiz, kRaiz);
    // What the root does not reach: the top of each loose branch (a parent that does not exist, or
    // the first position of a loop) goes under the root with its branch.
    bool huerfanas = false;
    std::vector<int> visto(std::size_t(n), -1);
    for (int i = 0; i < n; ++i) {
        if (puesta[std::size_t(i)] != 0) {
            continue;
        }
        int cima = i;
        visto[std::size_t(i)] = i;
        for (int p = padre[std::size_t(cima)]; p >= 0 && p != kRaiz && puesta[std::size_t(p)] == 0;
             p = padre[std::size_t(cima)]) {
            if (visto[std::size_t(p)] == i) {
                // A loop: its lowest folio heads it.
                cima = i;
                break;
            }
            visto[std::size_t(p)] = i;
            cima = p;
        }
        puesta[std::size_t(cima)] = 1;
        nodoDe[std::size_t(cima)] =
            aoCreaNodo(*orden[std::size_t(cima)], nodoRaiz, true, nombres, desde[std::size_t(cima)]);
        agregaRama(nodoDe[std::size_t(cima)], cima);
        huerfanas = true;
    }
    if (huerfanas) {
        ordenaHijos(nodoRaiz);
    }
    // Every position got its node, as the root's branch or an orphan's; they are kept in folio order.
    m_nodos.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        m_nodos.emplace_back(orden[std::size_t(i)]->folio, nodoDe[std::size_t(i)]);
    }
    m_arbol.addTopLevelItem(nodoRaiz);
    nodoRaiz->setExpanded(true);
    m_arbol.setUpdatesEnabled(true);
    if (folio == 0 || !seleccionaPlaza(folio)) {
        m_arbol.setCurrentItem(nodoRaiz);
    }
}

void ArbolOrganigrama::ordenaHijos(QTreeWidgetItem *nodo)
{
    QList<QTreeWidgetItem *> hijos = nodo->takeChildren();
    std::stable_sort(hijos.begin(), hijos.end(), aoPorFolio);
    nodo->addChildren(hijos);
}

void ArbolOrganigrama::agregaNuevas(const std::vector<NodoPlaza> &plazas, QTreeWidgetItem *nodo)
{
    if (nodo == nullptr) {
        return;
    }
    for (const NodoPlaza &p : plazas) {
        if (p.folio > 0 && buscaNodo(p.folio) == nullptr) {
            NombresArbol *nombre = NombresArbol::de(p.nombre);
            recuerdaNodo(p.folio, aoCreaNodo(p, nodo, false, nombre, 0));
            NombresArbol::suelta(nombre);
        }
    }
    ordenaHijos(nodo);
    nodo->setExpanded(true);
}

void ArbolOrganigrama::olvidaRama(QTreeWidgetItem *nodo)
{
    std::vector<const QTreeWidgetItem *> rama;
    std::vector<QTreeWidgetItem *> pendientes{nodo};
    while (!pendientes.empty()) {
        QTreeWidgetItem *n = pendientes.back();
        pendientes.pop_back();
        rama.push_back(n);
        for (int i = 0; i < n->childCount(); ++i) {
            pendientes.push_back(n->child(i));
        }
    }
    std::sort(rama.begin(), rama.end());
    std::erase_if(m_nodos, [&](const std::pair<int, QTreeWidgetItem *> &e) {
        return std::binary_search(rama.begin(), rama.end(), e.second);
    });
}

void ArbolOrganigrama::borraNodo(QTreeWidgetItem *nodo)
{
    QTreeWidgetItem *padre = nodo != nullptr ? nodo->parent() : nullptr;
    if (padre == nullptr) {
        return;
    }
    const int i = padre->indexOfChild(nodo);
    QTreeWidgetItem *siguiente = i + 1 < padre->childCount() ? padre->child(i + 1)
                                 : i > 0                     ? padre->child(i - 1)
                                                             : padre;
    olvidaRama(nodo);
    delete padre->takeChild(i);
    m_arbol.setCurrentItem(siguiente);
}

void ArbolOrganigrama::mueveNodo(QTreeWidgetItem *nodo, QTreeWidgetItem *destino)
{
    if (nodo == nullptr || destino == nullptr || nodo->parent() == nullptr || estaEnRama(destino, nodo)) {
        return;
    }
    const bool seleccionado = m_arbol.currentItem() == nodo;
    QTreeWidgetItem *padre = nodo->parent();
    padre->takeChild(padre->indexOfChild(nodo));
    if (AoNodo *n = aoNodo(nodo)) {
        n->quitaHuerfana();
    }
    destino->addChild(nodo);
    ordenaHijos(destino);
    destino->setExpanded(true);
    if (seleccionado) {
        m_arbol.setCurrentItem(nodo);
    }
}

QTreeWidgetItem *ArbolOrganigrama::raiz() const
{
    return m_arbol.topLevelItemCount() > 0 ? m_arbol.topLevelItem(0) : nullptr;
}

int ArbolOrganigrama::folioSeleccionado() const
{
    const QTreeWidgetItem *nodo = m_arbol.currentItem();
    return nodo != nullptr ? folioNodo(nodo) : 0;
}

int ArbolOrganigrama::folioNodo(const QTreeWidgetItem *nodo)
{
    if (nodo == nullptr) {
        return 0;
    }
    if (const AoNodo *n = aoNodo(nodo)) {
        return n->folio;
    }
    const QString texto = nodo->text(0);
    const qsizetype fin = texto.indexOf(kAoSeparador);
    if (fin < 0) {
        return 0;
    }
    bool ok = false;
    const int folio = texto.left(fin).toInt(&ok);
    return ok ? folio : 0;
}

int ArbolOrganigrama::titularNodo(const QTreeWidgetItem *nodo)
{
    if (const AoNodo *n = aoNodo(nodo)) {
        return n->titular;
    }
    return nodo != nullptr ? nodo->data(0, kRolTitular).toInt() : 0;
}

QTreeWidgetItem *ArbolOrganigrama::buscaNodo(int folio) const
{
    const auto it =
        std::lower_bound(m_nodos.begin(), m_nodos.end(), folio,
                         [](const std::pair<int, QTreeWidgetItem *> &e, int f) { return e.first < f; });
    return it != m_nodos.end() && it->first == folio ? it->second : nullptr;
}

bool ArbolOrganigrama::seleccionaPlaza(int folio)
{
    if (raiz() == nullptr) {
        return false;
    }
    if (folioSeleccionado() == folio && m_arbol.currentItem() != nullptr) {
        return true;
    }
    QTreeWidgetItem *nodo = folio == 0 ? raiz() : buscaNodo(folio);
    if (nodo == nullptr) {
        return false;
    }
    m_arbol.setCurrentItem(nodo);
    m_arbol.scrollToItem(nodo);
    return true;
}

bool ArbolOrganigrama::seleccionaEmpleado(int empleado)
{
    for (const auto &[folio, nodo] : m_nodos) {
        if (titularNodo(nodo) == empleado && empleado > 0) {
            m_arbol.setCurrentItem(nodo);
            m_arbol.scrollToItem(nodo);
            return true;
        }
    }
    return false;
}

ArbolOrganigrama::Cuenta ArbolOrganigrama::cuentaPlazas(const QTreeWidgetItem *nodo)
{
    Cuenta cuenta;
    if (nodo == nullptr) {
        return cuenta;
    }
    std::vector<const QTreeWidgetItem *> pendientes;
    for (int i = 0; i < nodo->childCount(); ++i) {
        pendientes.push_back(nodo->child(i));
    }
    while (!pendientes.empty()) {
        const QTreeWidgetItem *n = pendientes.back();
        pendientes.pop_back();
        ++cuenta.plazas;
        ++(titularNodo(n) >= 1 ? cuenta.ocupadas : cuenta.vacantes);
        for (int i = 0; i < n->childCount(); ++i) {
            pendientes.push_back(n->child(i));
        }
    }
    return cuenta;
}

bool ArbolOrganigrama::tieneTitularSubordinado(const QTreeWidgetItem *nodo)
{
    return nodo != nullptr && (titularNodo(nodo) >= 1 || cuentaPlazas(nodo).ocupadas > 0);
}

QString ArbolOrganigrama::listaFoliosRama(const QTreeWidgetItem *nodo)
{
    // Children before their parent, so that a server deleting in the given order never meets a
    // plaza that still has plazas reporting to it.
    QStringList folios;
    std::vector<std::pair<const QTreeWidgetItem *, bool>> pendientes;
    if (nodo != nullptr) {
        pendientes.emplace_back(nodo, false);
    }
    while (!pendientes.empty()) {
        auto &[n, hijosPuestos] = pendientes.back();
        if (!hijosPuestos) {
            hijosPuestos = true;
            const QTreeWidgetItem *padre = n;
            for (int i = padre->childCount() - 1; i >= 0; --i) {
                pendientes.emplace_back(padre->child(i), false);
            }
            continue;
        }
        if (const int folio = folioNodo(n); folio > 0) {
            folios.append(QString::number(folio));
        }
        pendientes.pop_back();
    }
    return folios.join(QLatin1Char(','));
}

bool ArbolOrganigrama::estaEnRama(const QTreeWidgetItem *nodo, const QTreeWidgetItem *rama)
{
    for (const QTreeWidgetItem *n = nodo; n != nullptr; n = n->parent()) {
        if (n == rama) {
            return true;
        }
    }
    return false;
}

void ArbolOrganigrama::expande(bool compactar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (compactar) {
        m_arbol.collapseAll();
        if (QTreeWidgetItem *r = raiz()) {
            r->setExpanded(true);
            m_arbol.setCurrentItem(r);
        }
    } else {
        m_arbol.expandAll();
    }
    QApplication::restoreOverrideCursor();
}

} // namespace cardo
