#include "recursos/widgets/arbol_organigrama.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// The tree as text: each node's text, its children in brackets.
QString forma(const QTreeWidgetItem *nodo)
{
    QString texto = nodo->text(0);
    if (nodo->childCount() > 0) {
        QStringList hijos;
        for (int i = 0; i < nodo->childCount(); ++i) {
            hijos << forma(nodo->child(i));
        }
        texto += QStringLiteral(" [") + hijos.join(QStringLiteral(", ")) + u']';
    }
    return texto;
}

// folio, reports to, holder.
std::vector<NodoPlaza> plazas(std::initializer_list<std::array<int, 3>> filas)
{
    std::vector<NodoPlaza> nodos;
    for (const auto &f : filas) {
        nodos.push_back(
            {.folio = f[0], .reporta = f[1], .titular = f[2], .nombre = QStringLiteral("P%1").arg(f[0])});
    }
    return nodos;
}

} // namespace

// The tree of a company: children in folio order whatever order the rows came in, the first row of
// a folio given twice; a position whose parent does not exist, and a loop that no line from the
// root reaches, hang under the root as orphans with their branches; the selection goes to the folio
// asked for, else the root. Folios far apart are found as well as close ones.
TEST(ArbolOrganigramaTest, buildsTheTreeWithOrphansUnderTheRoot)
{
    QTreeWidget widget;
    ArbolOrganigrama arbol(widget);
    const struct
    {
        const char *caso;
        std::vector<NodoPlaza> plazas;
        int folio;
        const char *forma;
        int seleccionado;
        int cuenta;
    } cases[] = {
        {"vacía", {}, 3, "Empresa", 0, 0},
        {"en orden", plazas({{10, 0, 1}, {2, 10, 0}, {11, 10, 2}, {3, 2, 0}, {1, 0, 0}}), 3,
         "Empresa [1 = P1, 10 = P10 [2 = P2 [3 = P3], 11 = P11]]", 3, 5},
        {"repetida", plazas({{4, 0, 0}, {2, 4, 0}, {4, 2, 0}, {1, 0, 0}}), 2,
         "Empresa [1 = P1, 4 = P4 [2 = P2]]", 2, 3},
        {"dispersas", plazas({{1000000, 0, 1}, {5, 1000000, 0}, {70000, 5, 0}, {3, 424242, 0}}), 70000,
         "Empresa [3 = P3, 1000000 = P1000000 [5 = P5 [70000 = P70000]]]", 70000, 4},
        {"huérfanas", plazas({{5, 0, 1}, {6, 99, 0}, {7, 6, 3}, {8, 9, 0}, {9, 8, 0}}), 42,
         "Empresa [5 = P5, 6 = P6 [7 = P7], 8 = P8 [9 = P9]]", 0, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        arbol.llena(c.plazas, QStringLiteral("Empresa"), c.folio);
        ASSERT_NE(arbol.raiz(), nullptr);
        EXPECT_EQ(forma(arbol.raiz()), QString::fromUtf8(c.forma));
        EXPECT_EQ(arbol.folioSeleccionado(), c.seleccionado);
        EXPECT_EQ(ArbolOrganigrama::cuentaPlazas(arbol.raiz()).plazas, c.cuenta);
        for (const NodoPlaza &p : c.plazas) {
            ASSERT_NE(arbol.buscaNodo(p.folio), nullptr) << p.folio;
            EXPECT_EQ(ArbolOrganigrama::folioNodo(arbol.buscaNodo(p.folio)), p.folio);
        }
    }
    EXPECT_TRUE(arbol.buscaNodo(6)->data(0, ArbolOrganigrama::kRolHuerfana).toBool());
    EXPECT_EQ(arbol.buscaNodo(6)->toolTip(0),
              QString::fromUtf8("Reporta a la plaza 99, que no está en el organigrama"));
    EXPECT_FALSE(arbol.buscaNodo(7)->data(0, ArbolOrganigrama::kRolHuerfana).toBool());
    EXPECT_EQ(arbol.buscaNodo(6)->foreground(0).color(), QColor(Qt::red));
    EXPECT_NE(arbol.buscaNodo(7)->foreground(0).color(), QColor(Qt::red));
    // An orphan moved under a position is one no more.
    arbol.mueveNodo(arbol.buscaNodo(6), arbol.buscaNodo(5));
    EXPECT_FALSE(arbol.buscaNodo(6)->data(0, ArbolOrganigrama::kRolHuerfana).toBool());
    EXPECT_TRUE(arbol.buscaNodo(6)->toolTip(0).isEmpty());
}

// Counts, branch lists, holders below a node and the folio of a node's text.
TEST(ArbolOrganigramaTest, countsAndListsABranch)
{
    QTreeWidget widget;
    ArbolOrganigrama arbol(widget);
    arbol.llena(plazas({{1, 0, 7}, {2, 1, 0}, {3, 2, 0}, {4, 2, 9}, {5, 1, 0}}), QStringLiteral("Empresa"),
                0);
    const auto cuenta = [&](int folio) {
        const ArbolOrganigrama::Cuenta c = ArbolOrganigrama::cuentaPlazas(arbol.buscaNodo(folio));
        return QStringLiteral("%1/%2/%3").arg(c.plazas).arg(c.ocupadas).arg(c.vacantes);
    };
    EXPECT_EQ(cuenta(1), QStringLiteral("4/1/3"));
    EXPECT_EQ(cuenta(2), QStringLiteral("2/1/1"));
    EXPECT_EQ(cuenta(3), QStringLiteral("0/0/0"));
    const ArbolOrganigrama::Cuenta raiz = ArbolOrganigrama::cuentaPlazas(arbol.raiz());
    EXPECT_EQ(raiz.plazas, 5);
    EXPECT_EQ(raiz.ocupadas, 2);
    EXPECT_EQ(ArbolOrganigrama::listaFoliosRama(arbol.buscaNodo(2)), QStringLiteral("3,4,2"));
    EXPECT_EQ(ArbolOrganigrama::listaFoliosRama(arbol.buscaNodo(3)), QStringLiteral("3"));
    EXPECT_EQ(ArbolOrganigrama::listaFoliosRama(arbol.raiz()), QStringLiteral("3,4,2,5,1"));
    {
        QTreeWidget otroWidget;
        ArbolOrganigrama otro(otroWidget);
        otro.llena(plazas({{10, 0, 0}, {11, 10, 0}, {12, 10, 0}, {13, 11, 0}}), QStringLiteral("Empresa"), 0);
        EXPECT_EQ(ArbolOrganigrama::listaFoliosRama(otro.buscaNodo(10)), QStringLiteral("13,11,12,10"));
    }
    EXPECT_TRUE(ArbolOrganigrama::tieneTitularSubordinado(arbol.buscaNodo(2)));
    EXPECT_FALSE(ArbolOrganigrama::tieneTitularSubordinado(arbol.buscaNodo(5)));
    EXPECT_TRUE(ArbolOrganigrama::estaEnRama(arbol.buscaNodo(4), arbol.buscaNodo(1)));
    EXPECT_FALSE(ArbolOrganigrama::estaEnRama(arbol.buscaNodo(1), arbol.buscaNodo(4)));
    EXPECT_EQ(ArbolOrganigrama::folioNodo(arbol.raiz()), 0);
    EXPECT_TRUE(arbol.seleccionaEmpleado(9));
    EXPECT_EQ(arbol.folioSeleccionado(), 4);
    EXPECT_FALSE(arbol.seleccionaEmpleado(8));
    EXPECT_FALSE(arbol.seleccionaPlaza(77));
    EXPECT_EQ(arbol.folioSeleccionado(), 4);
}

// The local changes: a move keeps the target's children in folio order and never goes below
// itself; a deleted branch leaves the tree and its folios, the selection going to the next
// sibling, else the previous one, else the parent; new positions go under their node once.
TEST(ArbolOrganigramaTest, movesDeletesAndAddsKeepTheTreeInOrder)
{
    QTreeWidget widget;
    ArbolOrganigrama arbol(widget);
    arbol.llena(plazas({{1, 0, 7}, {2, 1, 0}, {3, 2, 0}, {4, 1, 0}, {9, 1, 0}}), QStringLiteral("E"), 0);
    arbol.mueveNodo(arbol.buscaNodo(9), arbol.buscaNodo(2));
    EXPECT_EQ(forma(arbol.raiz()), QStringLiteral("E [1 = P1 [2 = P2 [3 = P3, 9 = P9], 4 = P4]]"));
    arbol.mueveNodo(arbol.buscaNodo(2), arbol.buscaNodo(3));
    EXPECT_EQ(forma(arbol.raiz()), QStringLiteral("E [1 = P1 [2 = P2 [3 = P3, 9 = P9], 4 = P4]]"));

    arbol.seleccionaPlaza(2);
    arbol.borraNodo(arbol.buscaNodo(2));
    EXPECT_EQ(forma(arbol.raiz()), QStringLiteral("E [1 = P1 [4 = P4]]"));
    EXPECT_EQ(arbol.folioSeleccionado(), 4);
    EXPECT_EQ(arbol.buscaNodo(9), nullptr);
    arbol.borraNodo(arbol.buscaNodo(4));
    EXPECT_EQ(arbol.folioSeleccionado(), 1);

    arbol.agregaNuevas(plazas({{1, 0, 7}, {12, 1, 0}, {11, 1, 5}}), arbol.buscaNodo(1));
    EXPECT_EQ(forma(arbol.raiz()), QStringLiteral("E [1 = P1 [11 = P11, 12 = P12]]"));
    ArbolOrganigrama::actualizaNodo(arbol.buscaNodo(12), 12, QStringLiteral("Nueva"), 3);
    EXPECT_EQ(arbol.buscaNodo(12)->text(0), QStringLiteral("12 = Nueva"));
    EXPECT_EQ(forma(arbol.raiz()), QStringLiteral("E [1 = P1 [11 = P11, 12 = Nueva]]"));
    EXPECT_EQ(ArbolOrganigrama::titularNodo(arbol.buscaNodo(12)), 3);
}

} // namespace cardo
