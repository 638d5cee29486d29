/*
 * Exercises the database grid in a shown window: the row marker, frozen columns, ordering by
 * title, title measuring, and activation by key or mouse. Keys and clicks are real events sent to
 * the grid, its headers or the frozen view, and the results are read from the model, the data set
 * or the painted header. Throughout the fixture's tests a model tester watches the grid's model,
 * so an inconsistent model stops the run even when the checks of a test would pass.
 */
#include "ui/data/vela_db_grid.h"

#include "foundation/field.h"
#include "ui/data/indicador_renglon.h"
#include "ui/data/titulos_grid.h"
#include "ui_data_test_support.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace cardo {

// Holds three rows whose code order differs from their record order, a focused grid and its model
// tester. The grid is a plain pointer because the window owns it, so it dangles once TearDown has
// released the window.
class VelaDbGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uiDataLlenaEmpleados(ds, {
                                     QStringLiteral("3|Pérez Luis|2020-03-05|1234.5|0930|S"),
                                     QStringLiteral("1|Álvarez Ana|2019-01-15|800|0800|N"),
                                     QStringLiteral("2|Gómez Eva||-20.25||S"),
                                 });
        grid = new VelaDbGrid;
        grid->setObjectName(QStringLiteral("grid"));
        ventana = std::make_unique<UiDataVentana>(grid);
        // Attached before the data set is given to the grid, so the change from an empty model to
        // a filled one is checked too. In Fatal mode the first broken model rule aborts the
        // program.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->tableModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid->setDataSet(&ds);
        ventana->enfoca(grid);
    }
    void TearDown() override
    {
        // The tester goes first, since it observes a model reached through the grid, and the grid
        // is deleted along with the window.
        tester.reset();
        ventana.reset();
    }
    QStringList codigos() const
    {
        QStringList out;
        for (int r = 0; r < grid->tableModel()->rowCount(); ++r) {
            // The row's text joins its columns with a bar and the code comes first, so section 0
            // is enough to read the row order.
            out << grid->tableModel()->rowText(r).section(QLatin1Char('|'), 0, 0);
        }
        return out;
    }
    // The rows whose section of the row header, as painted, holds a dark pixel.
    QList<int> filasMarcadas() const
    {
        QHeaderView *h = grid->verticalHeader();
        const QImage imagen = h->viewport()->grab().toImage();
        QList<int> filas;
        for (int r = 0; r < grid->tableModel()->rowCount(); ++r) {
            const int desde = h->sectionViewportPosition(r);
            bool oscuro = false;
            // A row scrolled partly or wholly out has a position below zero or past the image. The
            // range is cut to the image so that pixel() is never asked for a point outside it.
            for (int y = std::max(desde, 0);
                 y < std::min(desde + h->sectionSize(r), imagen.height()) && !oscuro; ++y) {
                for (int x = 0; x < imagen.width() && !oscuro; ++x) {
                    // Grey runs from 0 (black) to 255 (white); below 120 counts as dark.
                    oscuro = qGray(imagen.pixel(x, y)) < 120;
                }
            }
            if (oscuro) {
                filas.append(r);
            }
        }
        return filas;
    }
    void clicTitulo(int column)
    {
        QHeaderView *h = grid->horizontalHeader();
        // The middle of the section, away from its edges, where a press would start a column
        // resize instead of a click.
        const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        uiDataProcesa();
    }

    ClientDataSet ds;
    VelaDbGrid *grid = nullptr; // owned by the window
    std::unique_ptr<UiDataVentana> ventana;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(VelaDbGridTest, theRowHeaderMarksTheCurrentRowWithoutNumbers)
{
    ASSERT_NE(qobject_cast<IndicadorRenglon *>(grid->verticalHeader()), nullptr);
    grid->window()->resize(520, 160);
    // Record numbers start at 1 and model rows at 0, so record 2 is expected as marked row 1.
    ds.setRecNo(2);
    uiDataProcesa();
    // Only the current row's section has dark pixels (the arrow): a row number in any section
    // would darken it too.
    EXPECT_EQ(filasMarcadas(), QList<int>{1});
    ds.last();
    uiDataProcesa();
    EXPECT_EQ(filasMarcadas(), QList<int>{2});
}

TEST_F(VelaDbGridTest, fixedColumnsAreKeptBelowTheColumnCount)
{
    const struct
    {
        int written;
        // With six columns at least one stays free to scroll, so 6 and 40 both end as 5, and -3
        // ends as 0.
        int kept;
    } cases[] = {{2, 2}, {0, 0}, {-3, 0}, {5, 5}, {6, 5}, {40, 5}};
    ASSERT_EQ(grid->tableModel()->columnCount(), 6);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        grid->setFixedCols(c.written);
        EXPECT_EQ(grid->fixedCols(), c.kept);
        // The total counts the row indicator as one more fixed column: 2 written gives 3. Once the
        // indicator is hidden, further down, 2 gives 2.
        EXPECT_EQ(grid->totalFixedCols(), c.kept + 1) << "the indicator is shown by default";
    }
    grid->setIndicatorShown(false);
    grid->setFixedCols(2);
    EXPECT_EQ(grid->totalFixedCols(), 2);

    VelaDbGrid sinDatos;
    sinDatos.setFixedCols(9);
    EXPECT_EQ(sinDatos.fixedCols(), 9) << "kept as written while no data set is shown";
    // Only now is there a column count to compare with, so the 9 accepted earlier comes down to 5.
    sinDatos.setDataSet(&ds);
    EXPECT_EQ(sinDatos.fixedCols(), 5);
}

TEST_F(VelaDbGridTest, keysAndTabNeverEnterTheFrozenColumns)
{
    grid->setFixedCols(2);
    // The frozen columns are drawn by a second table view, found by its object name. With two
    // frozen it shows columns 0 and 1 and hides 2 onwards.
    const auto *congeladas = grid->findChild<QTableView *>(QStringLiteral("congeladas"));
    ASSERT_NE(congeladas, nullptr);
    EXPECT_FALSE(congeladas->isColumnHidden(1));
    EXPECT_TRUE(congeladas->isColumnHidden(2));
    EXPECT_EQ(grid->totalFixedCols(), 3);

    grid->setCurrentIndex(grid->tableModel()->index(1, 4));
    uiDataTecla(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentIndex().column(), 2) << "Home goes to the third data column";
    EXPECT_EQ(grid->currentIndex().row(), 1);

    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Already on the first free column, so Left has nowhere to go: a step to column 1 would put
    // the current cell under the frozen view.
    uiDataTecla(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    grid->setCurrentIndex(grid->tableModel()->index(1, 4));
    uiDataTecla(grid, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    grid->setCurrentIndex(grid->tableModel()->index(0, 4));
    // Right goes from column 4 to 5, the last. Tab then wraps to the next row and must land on
    // column 2, not on column 0.
    uiDataTecla(grid, Qt::Key_Right);
    uiDataTecla(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex(), grid->tableModel()->index(1, 2)) << "Tab skips the frozen columns";

    // A click on a frozen column changes nothing.
    const QRect celda = congeladas->visualRect(grid->tableModel()->index(2, 0));
    QTest::mouseClick(congeladas->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    // The same cell is clicked again on the grid's own viewport, beneath the frozen view, since a
    // mouse event sent there directly must be ignored too. Both clicks aim at row 2, so a change
    // would show in the row as well.
    const QRect principal = grid->visualRect(grid->tableModel()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, principal.center());
    EXPECT_EQ(grid->currentIndex(), grid->tableModel()->index(1, 2));
}

// Columns frozen while the grid is scrolled show the same rows as the rest, and keep doing so.
TEST_F(VelaDbGridTest, columnsFrozenWhileScrolledShowTheSameRows)
{
    grid->window()->resize(520, 75);
    uiDataProcesa();
    QScrollBar *barra = grid->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0) << "the window must be short enough to scroll";
    barra->setValue(barra->maximum());
    // Freezing comes after the scroll on purpose: the frozen view has to take over the present
    // position, not start at the top and wait for the next scroll.
    grid->setFixedCols(2);
    uiDataProcesa();
    const auto *congeladas = grid->findChild<QTableView *>(QStringLiteral("congeladas"));
    ASSERT_NE(congeladas, nullptr);
    EXPECT_EQ(congeladas->verticalScrollBar()->value(), barra->value());
    // Equal scroll bar values are not enough if the row heights differ, so the row at the top edge
    // of both views is compared as well.
    EXPECT_EQ(congeladas->rowAt(0), grid->rowAt(0));
    barra->setValue(0);
    EXPECT_EQ(congeladas->verticalScrollBar()->value(), 0);
}

TEST_F(VelaDbGridTest, titleClickOrdersAscendingUnlessSomeoneListens)
{
    // The records were loaded as 3, 1, 2, so the order 1, 2, 3 can come only from the click.
    clicTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3"}));
    clicTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3"})) << "always ascending";
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("CB_CODIGO"));

    // The spy connects to titleClicked and so counts as a listener. From here a click reports its
    // column, 3, and leaves the ordering to whoever listens: the index stays on the code.
    QSignalSpy titulos(grid, &VelaDbGrid::titleClicked);
    clicTitulo(3);
    ASSERT_EQ(titulos.count(), 1);
    EXPECT_EQ(titulos.at(0).at(0).toInt(), 3);
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("CB_CODIGO"));
}

// The titles are measured once, but a new text, font or style sheet is measured anew: a size kept
// from before would leave a longer or bigger title cut, or a column wider than it needs.
TEST_F(VelaDbGridTest, aTitleIsMeasuredAgainWhenItsTextFontOrStyleChange)
{
    ASSERT_NE(qobject_cast<TitulosGrid *>(grid->horizontalHeader()), nullptr);
    QHeaderView *titulos = grid->horizontalHeader();
    // The base class's measure of the same titles, in the same window.
    auto *referencia = new QHeaderView(Qt::Horizontal, grid->window());
    referencia->setModel(grid->tableModel());
    referencia->hide();
    Field &campo = ds.fieldAt(grid->tableModel()->fieldAt(1)->index());
    const QString original = campo.displayLabel();
    const struct
    {
        const char *nombre;
        std::function<void()> cambia;
    } cambios[] = {
        {"as built", [] {}},
        {"a longer title",
         [&] {
             campo.setDisplayLabel(original + QStringLiteral(" del empleado en la nómina"));
             // A new label on the field does not reach the model by itself here; the columns are
             // read again so that both headers see it.
             grid->tableModel()->rereadColumns();
         }},
        {"a bigger font",
         [&] {
             QFont grande = titulos->font();
             grande.setPointSize(grande.pointSize() * 2);
             titulos->setFont(grande);
             referencia->setFont(grande);
         }},
        {"a style sheet's padding",
         [&] {
             const QString hoja = QStringLiteral("QHeaderView::section { padding: 2px 40px; }");
             titulos->setStyleSheet(hoja);
             referencia->setStyleSheet(hoja);
         }},
        {"the title as it was",
         [&] {
             campo.setDisplayLabel(original);
             grid->tableModel()->rereadColumns();
         }},
    };
    int antes = -1;
    for (const auto &c : cambios) {
        SCOPED_TRACE(c.nombre);
        c.cambia();
        // Asked twice: the second answer is the kept one.
        titulos->sectionSizeHint(1);
        EXPECT_EQ(titulos->sectionSizeHint(1), referencia->sectionSizeHint(1));
        EXPECT_EQ(titulos->sizeHint().height(), referencia->sizeHint().height());
        // Guards against a step that changes nothing: the width must differ from the step before,
        // or matching the reference would prove little. The -1 lets the first step pass, as no
        // width is negative.
        EXPECT_NE(titulos->sectionSizeHint(1), antes);
        antes = titulos->sectionSizeHint(1);
    }
}

TEST_F(VelaDbGridTest, enterDoubleClickAndCtrlDelete)
{
    QSignalSpy acciones(grid, &VelaDbGrid::recordActivated);
    uiDataTecla(grid, Qt::Key_Return);
    const QRect celda = grid->visualRect(grid->tableModel()->index(1, 2));
    // A different cell from the current one, in row 1, so the double click also moves the record
    // before it is reported as the second action.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    uiDataProcesa();
    ASSERT_GE(acciones.count(), 2);
    EXPECT_EQ(acciones.at(0).at(0).toInt(), int(VelaDbGrid::Enter));
    EXPECT_EQ(acciones.at(1).at(0).toInt(), int(VelaDbGrid::DobleClick));
    // Activating a record may leave it in edit mode; cancelling first means that Ctrl+Delete is
    // tried on a data set at rest.
    if (ds.isEditing()) {
        ds.cancel();
    }
    uiDataTecla(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Ctrl+Delete must not remove the record, so all three rows remain.
    EXPECT_EQ(ds.recordCount(), 3);
}

} // namespace cardo
