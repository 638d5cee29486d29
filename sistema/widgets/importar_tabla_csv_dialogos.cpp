/*
 * Chooses and orders the columns of two dialogs that list rows read from a CSV file: one shows the
 * rows with errors, the other the rows to save. Both rely on the data set ending with three
 * columns that the parse added, after the file's own. The column list is built when the dialog is
 * shown, since it depends on the fields of the data set in use.
 */
#include "sistema/widgets/importar_tabla_csv_dialogos.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QPushButton>

namespace cardo {

namespace {

// The parse's own columns, the last three of its rows.
constexpr int kItcColumnasFinales = 3;

// Shows the columns with their captions and widths, in that order.
void itcColumnas(VelaGrid *grid, const std::vector<std::tuple<QString, QString, int>> &columnas)
{
    // Captions and visibility go to the grid first; the second loop then sets widths and
    // positions.
    std::vector<std::pair<QString, QString>> nombres;
    for (const auto &[campo, titulo, ancho] : columnas) {
        nombres.emplace_back(campo, titulo);
    }
    grid->muestraSoloColumnas(nombres);
    QHeaderView *encabezado = grid->horizontalHeader();
    int visual = 0;
    for (const auto &[campo, titulo, ancho] : columnas) {
        // A name the grid does not have is skipped without using up a position. The visual index
        // is asked for again at each turn because every move shifts the sections after it: with A,
        // B, R on screen and R wanted first, R goes from 2 to 0 and A is then found at 1.
        if (const int columna = grid->tableModel()->columnOf(campo); columna >= 0) {
            grid->setColumnWidth(columna, ancho);
            encabezado->moveSection(encabezado->visualIndex(columna), visual++);
        }
    }
}

// The file's columns: every one but the parse's own.
std::vector<std::tuple<QString, QString, int>> itcColumnasArchivo(const ClientDataSet &ds)
{
    std::vector<std::tuple<QString, QString, int>> columnas;
    // With five fields, 0 and 1 are the file's and 2 to 4 are left out. The field name doubles as
    // the caption.
    for (int i = 0; i < ds.fieldCount() - kItcColumnasFinales; ++i) {
        columnas.emplace_back(ds.fieldAt(i).fieldName(), ds.fieldAt(i).fieldName(), 100);
    }
    return columnas;
}

} // namespace

ImportarTablaCSVGridShow::ImportarTablaCSVGridShow(QWidget *parent)
    : BaseGridShow(parent)
{
    setObjectName(QStringLiteral("ImportarTablaCSVGridShow"));
    setWindowTitle(QStringLiteral("Lista de Errores Detectados"));
    ok()->setText(QStringLiteral("C&ontinuar"));
    resize(900, 420);
}

void ImportarTablaCSVGridShow::showEvent(QShowEvent *event)
{
    if (dataset() != nullptr) {
        std::vector<std::tuple<QString, QString, int>> columnas{
            {QStringLiteral("RENGLON"), QString::fromUtf8("Renglón"), 58}};
        // With no more than the parse's own columns there is nothing of the file to show between
        // the line number and the errors.
        if (dataset()->fieldCount() > kItcColumnasFinales) {
            for (auto &c : itcColumnasArchivo(*dataset())) {
                columnas.push_back(std::move(c));
            }
        }
        columnas.emplace_back(QStringLiteral("NUM_ERROR"), QStringLiteral("Errores"), 50);
        columnas.emplace_back(QStringLiteral("DESC_ERROR"), QString::fromUtf8("Descripción de errores"), 450);
        // Done before the base class handles the event, so that it finds the final set of columns.
        itcColumnas(grid(), columnas);
    }
    BaseGridShow::showEvent(event);
    if (dataset() != nullptr) {
        // The widths of the list after the captions were fitted; no column resizes.
        const int ultima = grid()->model()->columnCount() - 1;
        for (int c = 0; c <= ultima; ++c) {
            grid()->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        }
        // Widens the description if the fitting left it narrow: 120 becomes 450, while 600 stays.
        if (const int columna = grid()->tableModel()->columnOf(QStringLiteral("DESC_ERROR")); columna >= 0) {
            grid()->setColumnWidth(columna, std::max(grid()->columnWidth(columna), 450));
        }
    }
}

ImportarTablaCSVGridSelect::ImportarTablaCSVGridSelect(QWidget *parent)
    : BasicoGridSelect(parent)
{
    setObjectName(QStringLiteral("ImportarTablaCSVGridSelect"));
    setWindowTitle(QStringLiteral("Grabar registros"));
    resize(900, 420);
}

void ImportarTablaCSVGridSelect::showEvent(QShowEvent *event)
{
    if (dataset() != nullptr && dataset()->fieldCount() > 0) {
        // The file's columns, then only the last of the parse's three, shown as the description;
        // the other two stay out of the grid.
        std::vector<std::tuple<QString, QString, int>> columnas = itcColumnasArchivo(*dataset());
        columnas.emplace_back(dataset()->fieldAt(dataset()->fieldCount() - 1).fieldName(),
                              QString::fromUtf8("Descripción"), 100);
        itcColumnas(grid(), columnas);
    }
    BasicoGridSelect::showEvent(event);
}

} // namespace cardo
