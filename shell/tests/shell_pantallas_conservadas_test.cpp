#include "appserver/core/sql_exec.h"
#include "foundation/client_data_set.h"
#include "recursos/dm_recursos.h"
#include "recursos/widgets/his_kardex.h"
#include "session/dm_cliente.h"
#include "shell/banda_valores_activos.h"
#include "shell/form_manager.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/controles.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/tab_form.h"
#include "ui/search/state_combo_box.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>

namespace cardo {

// The kardex screen is kept when it closes and opens again in the same window: an opening shows
// what a new screen shows, whatever the last one was left showing.
class ShellPantallasConservadasTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        arrancaEnEmpresaDemo();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
    }

    void activa(int empleado)
    {
        ASSERT_TRUE(shell->valoresActivos().empleadoNumero()->asignaValorEntero(empleado));
        ASSERT_EQ(dm->cliente().empleado(), empleado);
    }

    HisKardex *abreKardex()
    {
        shell->abreFormaConsulta(14);
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        return tab != nullptr ? qobject_cast<HisKardex *>(tab->forma()) : nullptr;
    }

    // Everything the screen shows: its caption and its tab's, its header, each column in its place
    // (title, width, footer) and each row, the current and selected rows, the grouping, the sort
    // mark, the scroll and whether its rows are filtered.
    QStringList vista(HisKardex &pantalla) const
    {
        QStringList v{pantalla.windowTitle(),
                      shell->paginas()->tabText(shell->paginas()->indexOf(pantalla.pestania()))};
        v << testing::textosDeControles(pantalla);
        VelaGrid &grid = *pantalla.grid();
        const QAbstractItemModel &modelo = *grid.model();
        const QHeaderView &titulos = *grid.horizontalHeader();
        for (int lugar = 0; lugar < titulos.count(); ++lugar) {
            const int c = titulos.logicalIndex(lugar);
            v << QStringLiteral("columna %1 %2 %3 %4 pie %5")
                     .arg(modelo.headerData(c, Qt::Horizontal).toString())
                     .arg(titulos.sectionSize(c))
                     .arg(titulos.isSectionHidden(c) ? QStringLiteral("oculta") : QString())
                     .arg(grid.itemDelegateForColumn(c) != nullptr ? QStringLiteral("propia") : QString())
                     .arg(grid.textoPie(c));
        }
        for (int r = 0; r < modelo.rowCount(); ++r) {
            QStringList celdas;
            for (int lugar = 0; lugar < titulos.count(); ++lugar) {
                celdas << modelo.index(r, titulos.logicalIndex(lugar)).data().toString();
            }
            v << celdas.join(u'|');
        }
        QStringList elegidos;
        for (const QModelIndex &i : grid.selectionModel()->selectedRows()) {
            elegidos << QString::number(i.row());
        }
        v << QStringLiteral("actual %1 elegidos %2").arg(grid.currentIndex().row()).arg(elegidos.join(u','));
        v << QStringLiteral("agrupada %1 caja %2 %3")
                 .arg(grid.columnaAgrupada())
                 .arg(grid.cajaGrupos()->isVisible())
                 .arg(testing::textosDeControles(*grid.cajaGrupos()).join(u'|'));
        v << QStringLiteral("orden %1 %2 %3")
                 .arg(titulos.isSortIndicatorShown())
                 .arg(titulos.sortIndicatorSection())
                 .arg(int(titulos.sortIndicatorOrder()));
        v << QStringLiteral("desplazado %1 %2")
                 .arg(grid.verticalScrollBar()->value())
                 .arg(grid.horizontalScrollBar()->value());
        const ClientDataSet *ds = grid.dataSet();
        v << QStringLiteral("filtrado %1").arg(ds != nullptr && ds->isFiltered());
        return v;
    }

    // The kardex rows of the employee on the server.
    int movimientos(int empleado) const
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = ?"),
                         {empleado})
            .toInt();
    }
};

// Opened for one employee and left grouped, filtered, its columns moved and widened, its last row
// selected and scrolled to; closed; the salary right taken away; opened for another employee: the
// same screen shows that employee's kardex read again, and everything as a new screen shows it.
TEST_F(ShellPantallasConservadasTest, theKeptKardexScreenOpensForAnotherEmployeeAsANewOne)
{
    QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, COUNT(*) FROM KARDEX GROUP BY CB_CODIGO "
                                                 "ORDER BY COUNT(*) DESC, CB_CODIGO"));
    ASSERT_TRUE(q.next());
    const int a = q.value(0).toInt();
    const int muchos = q.value(1).toInt();
    int b = 0;
    while (b == 0 && q.next()) {
        if (q.value(1).toInt() > 1 && q.value(1).toInt() < muchos) {
            b = q.value(0).toInt();
        }
    }
    ASSERT_GT(b, 0);
    shell->resize(1024, 420);

    activa(a);
    HisKardex *pantalla = abreKardex();
    ASSERT_NE(pantalla, nullptr);
    VelaGrid &grid = *pantalla->grid();
    ASSERT_EQ(grid.model()->rowCount(), movimientos(a));
    const QStringList deA = vista(*pantalla);
    ASSERT_TRUE(grid.agrupaPor(grid.tableModel()->columnOf(QStringLiteral("CB_TIPO"))));
    grid.horizontalHeader()->moveSection(0, 3);
    grid.setColumnWidth(2, 333);
    grid.selectRow(grid.model()->rowCount() - 1);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    ClientDataSet &historia = dm->recursos().cdsHisKardex();
    historia.setFilter(QStringLiteral("CB_TIPO = 'ALTA'"));
    historia.setFiltered(true);
    ASSERT_LT(grid.model()->rowCount(), movimientos(a));
    EXPECT_NE(vista(*pantalla), deA);
    shell->cierraTodas();
    EXPECT_TRUE(shell->formManager().hayConservadas());
    EXPECT_FALSE(historia.isFiltered());

    dm->cliente().derechos().fijaDerecho(HisKardex::kDerechoSalarios, 0);
    activa(b);
    EXPECT_EQ(abreKardex(), pantalla) << "the screen is kept";
    ASSERT_FALSE(shell->formManager().hayConservadas());
    EXPECT_EQ(grid.tableModel()->columnOf(QStringLiteral("CB_SALARIO")), -1) << "without the salary right";
    const QStringList conservada = vista(*pantalla);
    EXPECT_NE(conservada, deA);
    EXPECT_EQ(grid.model()->rowCount(), movimientos(b));
    for (historia.first(); !historia.eof(); historia.next()) {
        EXPECT_EQ(historia.field(QStringLiteral("CB_CODIGO")).asInteger(), b);
    }
    historia.first();

    // A new screen over the same employee and rights.
    shell->cierraTodas();
    shell->formManager().liberaConservadas();
    HisKardex *nueva = abreKardex();
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(vista(*nueva), conservada);
}

} // namespace cardo
