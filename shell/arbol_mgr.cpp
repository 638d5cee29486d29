/*
 * Builds a tree view from a flat run of entries by remembering the last item and climbing from it
 * to the next entry's parent. A refused entry leaves that position on the parent it would have
 * had, so its descendants attach there. The static queries read back the roles stored on the
 * items.
 */
#include "shell/arbol_mgr.h"

#include "shell/forma_consulta.h"

#include <QTreeWidget>

namespace cardo {

ArbolMgr::ArbolMgr(QTreeWidget *arbol, std::function<bool(int)> consulta)
    : m_arbol(arbol)
    , m_consulta(std::move(consulta))
{}

QTreeWidgetItem *ArbolMgr::padrePara(int nivel) const
{
    if (nivel <= 0) {
        return nullptr;
    }
    QTreeWidgetItem *item = m_ultimo;
    // Compares stored levels, not real depth, since refused folders leave gaps: after items at
    // levels 0, 1 and 2, an entry of level 1 climbs to the level 0 item.
    while (item && item->data(0, kRolNivel).toInt() >= nivel) {
        item = item->parent();
    }
    return item;
}

bool ArbolMgr::nodoNivel(int nivel, const NodoInfo &nodo, int numero)
{
    QTreeWidgetItem *padre = padrePara(nivel);
    bool agrega = false;
    if (nodo.esForma) {
        agrega = (m_configura && padre) ||
                 (m_consulta && m_consulta(getFormaConsultaInfo(nodo.tipoForma).indexDerechos));
    } else {
        agrega = m_configura || numero == -1 || (m_consulta && m_consulta(nodo.indexDerechos));
    }
    if (!agrega) {
        m_ultimo = padre;
        return false;
    }
    auto *item = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(m_arbol);
    item->setText(0, nodo.caption);
    item->setData(0, kRolNodo, numero);
    item->setData(0, kRolEstado, nodo.esForma ? nodo.tipoForma : nodo.indexDerechos);
    item->setData(0, kRolImagen, nodo.esForma ? 2 : 0);
    item->setData(0, kRolNivel, nivel);
    m_ultimo = item;
    // Setting -1 after the match keeps a later duplicate of the node from taking the selection.
    if (m_numDefault != -1 && numero == m_numDefault && numero != 0) {
        m_arbol->setCurrentItem(item);
        m_numDefault = -1;
    }
    return true;
}

bool ArbolMgr::esCarpeta(const QTreeWidgetItem *item)
{
    return item && item->data(0, kRolImagen).toInt() == 0;
}

bool ArbolMgr::getFormaNodo(const QTreeWidgetItem *item, int &forma)
{
    if (!item || esCarpeta(item)) {
        return false;
    }
    forma = item->data(0, kRolEstado).toInt();
    return true;
}

} // namespace cardo
