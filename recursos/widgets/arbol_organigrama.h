#pragma once

#include <QString>

#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace cardo {

class ClientDataSet;

// One position as the org chart tree shows it.
struct NodoPlaza final
{
    int folio = 0;
    int reporta = 0;
    int titular = 0;
    QString nombre;
};

// The org chart's operations over its tree: the root is the company, every other node a position
// with the text "<folio> = <name>" and its holder's number as data; a position's node keeps its
// folio and holder itself, and its name in a text of names shared by the nodes of one filling, and
// answers its text from them (the root's folio is 0). Children are kept in folio order.
//
// The tree is built from one list of each parent's children, one pass over the positions in folio
// order. A position whose reporting line reaches no position of the root (its parent does not
// exist, or the line loops) hangs under the root as an orphan, so that it can be seen and mended.
// Nodes are found by folio through a list in folio order kept with the tree.
class ArbolOrganigrama final
{
public:
    static constexpr int kRolTitular = Qt::UserRole;
    static constexpr int kRolHuerfana = Qt::UserRole + 1;

    explicit ArbolOrganigrama(QTreeWidget &arbol);

    // The positions of a data set with PL_FOLIO, PL_NOMBRE, PL_REPORTA and CB_CODIGO.
    static std::vector<NodoPlaza> plazasDe(ClientDataSet &plazas);
    // Builds the whole tree under the root and selects the folio (the root when it is 0 or absent).
    void llena(const std::vector<NodoPlaza> &plazas, const QString &raiz, int folio);
    // Adds under the node the positions that the tree does not have yet; sorts and expands it.
    void agregaNuevas(const std::vector<NodoPlaza> &plazas, QTreeWidgetItem *nodo);
    // Deletes the node with its branch and selects the next sibling, else the previous one, else the
    // parent.
    void borraNodo(QTreeWidgetItem *nodo);
    // Moves the node with its branch to be a child of the target, in folio order; expands the target.
    void mueveNodo(QTreeWidgetItem *nodo, QTreeWidgetItem *destino);
    // The node's text and holder after an edit.
    static void actualizaNodo(QTreeWidgetItem *nodo, int folio, const QString &nombre, int titular);

    QTreeWidgetItem *raiz() const;
    int folioSeleccionado() const;
    static int folioNodo(const QTreeWidgetItem *nodo);
    static int titularNodo(const QTreeWidgetItem *nodo);
    QTreeWidgetItem *buscaNodo(int folio) const;
    // False on an empty tree; true when the folio's node is (now) selected.
    bool seleccionaPlaza(int folio);
    bool seleccionaEmpleado(int empleado);

    struct Cuenta
    {
        int plazas = 0;
        int ocupadas = 0;
        int vacantes = 0;
    };
    // The positions below the node, all levels.
    static Cuenta cuentaPlazas(const QTreeWidgetItem *nodo);
    static bool tieneTitularSubordinado(const QTreeWidgetItem *nodo);
    // The folios of the node and of every node below it, joined by ",", each node after the
    // nodes below it (the order in which the server deletes them).
    static QString listaFoliosRama(const QTreeWidgetItem *nodo);
    // Whether the node is the other one or lies below it.
    static bool estaEnRama(const QTreeWidgetItem *nodo, const QTreeWidgetItem *rama);
    void expande(bool compactar);

private:
    void recuerdaNodo(int folio, QTreeWidgetItem *nodo);
    void olvidaRama(QTreeWidgetItem *nodo);
    static void ordenaHijos(QTreeWidgetItem *nodo);

    QTreeWidget &m_arbol;
    // Each position's node by its folio, in folio order.
    std::vector<std::pair<int, QTreeWidgetItem *>> m_nodos;
};

} // namespace cardo
