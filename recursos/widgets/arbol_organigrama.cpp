#include "recursos/widgets/arbol_organigrama.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QApplication>
#include <QBrush>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>

namespace cardo {

namespace {

const QString kAoSeparador = QStringLiteral(" = ");
const QString kAoHuerfana = QString::fromUtf8("Reporta a la plaza %1, que no está en el organigrama");

int aoEntero(const Field *f)
{
    return f != nullptr && !f->isNull() ? f->asInteger() : 0;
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

QTreeWidgetItem *ArbolOrganigrama::creaNodo(const NodoPlaza &plaza, QTreeWidgetItem *padre, bool huerfana)
{
    // Made whole before it goes under its parent: each value set on a node in the tree is told to
    // the view.
    auto *nodo = new QTreeWidgetItem;
    actualizaNodo(nodo, plaza.folio, plaza.nombre, plaza.titular);
    if (huerfana) {
        nodo->setData(0, kRolHuerfana, true);
        nodo->setToolTip(0, kAoHuerfana.arg(plaza.reporta));
    }
    m_nodos.insert(plaza.folio, nodo);
    padre->addChild(nodo);
    return nodo;
}

void ArbolOrganigrama::actualizaNodo(QTreeWidgetItem *nodo, int folio, const QString &nombre, int titular)
{
    nodo->setText(0, QString::number(folio) + kAoSeparador + nombre);
    nodo->setData(0, kRolTitular, titular);
    // A vacant position shows in red.
    if (titular <= 0) {
        nodo->setForeground(0, QBrush(Qt::red));
    } else if (nodo->data(0, Qt::ForegroundRole).isValid()) {
        nodo->setData(0, Qt::ForegroundRole, QVariant());
    }
}

void ArbolOrganigrama::agregaRama(const QHash<int, std::vector<const NodoPlaza *>> &hijos,
                                  QTreeWidgetItem *nodo, int folio, QSet<int> &puestas)
{
    std::vector<std::pair<QTreeWidgetItem *, int>> pendientes{{nodo, folio}};
    while (!pendientes.empty()) {
        const auto [padre, folioPadre] = pendientes.back();
        pendientes.pop_back();
        const auto it = hijos.constFind(folioPadre);
        if (it == hijos.cend()) {
            continue;
        }
        for (const NodoPlaza *hijo : *it) {
            if (puestas.contains(hijo->folio)) {
                continue;
            }
            puestas.insert(hijo->folio);
            pendientes.emplace_back(creaNodo(*hijo, padre, false), hijo->folio);
        }
    }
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
    m_nodos.reserve(qsizetype(plazas.size()));

    std::vector<const NodoPlaza *> orden;
    orden.reserve(plazas.size());
    QHash<int, const NodoPlaza *> porFolio;
    porFolio.reserve(qsizetype(plazas.size()));
    bool enOrden = true;
    for (const NodoPlaza &p : plazas) {
        if (p.folio > 0 && !porFolio.contains(p.folio)) {
            enOrden = enOrden && (orden.empty() || orden.back()->folio < p.folio);
            porFolio.insert(p.folio, &p);
            orden.push_back(&p);
        }
    }
    if (!enOrden) {
        std::sort(orden.begin(), orden.end(),
                  [](const NodoPlaza *a, const NodoPlaza *b) { return a->folio < b->folio; });
    }
    // Each parent's children in folio order, so that the branches need no sorting.
    QHash<int, std::vector<const NodoPlaza *>> hijos;
    hijos.reserve(qsizetype(orden.size()));
    for (const NodoPlaza *p : orden) {
        hijos[p->reporta].push_back(p);
    }
    QSet<int> puestas;
    puestas.reserve(qsizetype(orden.size()));
    agregaRama(hijos, nodoRaiz, 0, puestas);
    // What the root does not reach: the top of each loose branch (a parent that does not exist, or
    // the first position of a loop) goes under the root with its branch.
    bool huerfanas = false;
    for (const NodoPlaza *p : orden) {
        if (puestas.contains(p->folio)) {
            continue;
        }
        const NodoPlaza *cima = p;
        QSet<int> camino{p->folio};
        for (auto padre = porFolio.constFind(cima->reporta);
             padre != porFolio.cend() && !puestas.contains(padre.key());
             padre = porFolio.constFind(cima->reporta)) {
            if (camino.contains(padre.key())) {
                // A loop: its lowest folio heads it.
                cima = p;
                break;
            }
            camino.insert(padre.key());
            cima = *padre;
        }
        puestas.insert(cima->folio);
        agregaRama(hijos, creaNodo(*cima, nodoRaiz, true), cima->folio, puestas);
        huerfanas = true;
    }
    if (huerfanas) {
        ordenaHijos(nodoRaiz);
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
        if (p.folio > 0 && !m_nodos.contains(p.folio)) {
            creaNodo(p, nodo, false);
        }
    }
    ordenaHijos(nodo);
    nodo->setExpanded(true);
}

void ArbolOrganigrama::olvidaRama(QTreeWidgetItem *nodo)
{
    std::vector<QTreeWidgetItem *> pendientes{nodo};
    while (!pendientes.empty()) {
        QTreeWidgetItem *n = pendientes.back();
        pendientes.pop_back();
        m_nodos.remove(folioNodo(n));
        for (int i = 0; i < n->childCount(); ++i) {
            pendientes.push_back(n->child(i));
        }
    }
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
    nodo->setData(0, kRolHuerfana, QVariant());
    nodo->setToolTip(0, QString());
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
    return nodo != nullptr ? nodo->data(0, kRolTitular).toInt() : 0;
}

QTreeWidgetItem *ArbolOrganigrama::buscaNodo(int folio) const
{
    return m_nodos.value(folio, nullptr);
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
    for (auto it = m_nodos.cbegin(); it != m_nodos.cend(); ++it) {
        if (titularNodo(*it) == empleado && empleado > 0) {
            m_arbol.setCurrentItem(*it);
            m_arbol.scrollToItem(*it);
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
