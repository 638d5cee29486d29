#pragma once

#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

// One catalogue node as the builders add it: a folder (with its rights entry) or a node that
// opens a screen (with its screen number).
struct NodoInfo final
{
    QString caption;
    bool esForma = false;
    int tipoForma = 0;     // the screen number, for a screen node
    int indexDerechos = 0; // for a folder
};

// Adds nodes to one tree view under the access rights, one build at a time. Each entry names its
// level (0: top of the tree); its parent is the nearest node above it at a lower level, so the
// entries below a refused folder move up to that folder's nearest added ancestor.
class ArbolMgr final
{
public:
    // The node's roles in the tree items.
    static constexpr int kRolNodo = 0x0100;   // node number (-1: not from the catalogue)
    static constexpr int kRolEstado = 0x0101; // screen number of a screen node, rights of a folder
    static constexpr int kRolImagen = 0x0102; // 0 folder, 2 screen node
    static constexpr int kRolNivel = 0x0103;  // level given when added

    // consulta: whether the user has the consult right on a rights entry.
    ArbolMgr(QTreeWidget *arbol, std::function<bool(int)> consulta);

    // Configuration mode: every folder, and every screen node that has a parent, is added.
    bool configuracion() const { return m_configura; }
    void setConfiguracion(bool value) { m_configura = value; }
    // The node number selected when it is added (once per build).
    int numDefault() const { return m_numDefault; }
    void setNumDefault(int value) { m_numDefault = value; }

    // True when the entry was added.
    bool nodoNivel(int nivel, const NodoInfo &nodo, int numero);

    QTreeWidget *arbol() const { return m_arbol; }

    static bool esCarpeta(const QTreeWidgetItem *item);
    // The screen number of a screen node; false for a folder or no node.
    static bool getFormaNodo(const QTreeWidgetItem *item, int &forma);

private:
    QTreeWidgetItem *padrePara(int nivel) const;

    QTreeWidget *m_arbol;
    std::function<bool(int)> m_consulta;
    QTreeWidgetItem *m_ultimo = nullptr;
    bool m_configura = false;
    int m_numDefault = 0;
};

} // namespace cardo
