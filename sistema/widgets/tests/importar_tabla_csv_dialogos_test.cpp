/*
 * Sends a few CSV lines to the server's import parser and shows the resulting data set in the two
 * dialogs of the import, one after the other. The same data set feeds both, so the test can
 * compare what each of them adds or hides around the file's four columns. The check is on the
 * visible column titles, in the order the user sees them.
 */
#include "appserver/tests/appserver_test_support.h"
#include "foundation/vela_params.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/importar_tabla_csv_dialogos.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QPushButton>

namespace cardo {

// The two lists of a CSV table import over the server's parse of a file with good and bad lines.
class ImportarTablaCSVDialogosTest : public DmSistemaAdministradorTest
{
protected:
    // The parse of the lines for the demo's table of shifts, in the columns given.
    ClientDataSet &analiza(const QString &campos, const QStringList &lineas, int &errores)
    {
        // The catalogue is loaded and DEMO made its current row before the data module is asked
        // for the import's database.
        dm->cdsSistBaseDatos().conectar();
        EXPECT_TRUE(dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), QStringLiteral("DEMO")));
        VelaParams p;
        p.addString(QStringLiteral("Tabla"), QStringLiteral("EMPLEADO"));
        p.addInteger(QStringLiteral("FormatoImpFecha"), 1);
        p.addString(QStringLiteral("Campos"), campos);
        errores = 0;
        // The result is kept in a member because the dialogs work on it after this method returns.
        // A second call replaces its rows, and errores receives the number the server reports.
        parse.setData(APIClienteSistema::getSingleton()
                          .importarTablaCSVGetASCII(dm->getBaseDatosImportacion(), p.varValues(),
                                                    OleVariant::fromByteArray(appserverTestLineas(lineas)),
                                                    errores)
                          .toByteArray());
        return parse;
    }

    static QStringList titulos(VelaGrid *grid)
    {
        // Goes through the columns by their place on screen and turns each into its logical index,
        // which the grid and the model expect. The suffix tells whether the column has any width:
        // "CB_CODIGO:1" is visible, while a ":0" would be a column shown with no width.
        QStringList t;
        for (int v = 0; v < grid->model()->columnCount(); ++v) {
            const int c = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(c)) {
                t.append(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() + u':' +
                         QString::number(grid->columnWidth(c) > 0));
            }
        }
        return t;
    }

    ClientDataSet parse;
};

TEST_F(ImportarTablaCSVDialogosTest, showTheRefusedLinesAndTheRowsToSave)
{
    int errores = 0;
    // Two of the three lines are refused: "x" is not an employee number and 31 February does not
    // exist. Only 9001 is good.
    ClientDataSet &ds =
        analiza(QStringLiteral("CB_CODIGO,CB_APE_PAT,CB_NOMBRES,CB_FEC_ING"),
                {QStringLiteral("9001,Pérez,Ana,15/01/2024"), QStringLiteral("x,Ruiz,Luis,15/01/2024"),
                 QStringLiteral("9003,Soto,Eva,31/02/2024")},
                errores);
    EXPECT_EQ(errores, 2);
    ImportarTablaCSVGridShow lista;
    lista.setDataset(&ds);
    lista.show();
    EXPECT_EQ(lista.ok()->text(), QStringLiteral("C&ontinuar"));
    EXPECT_EQ(titulos(lista.grid()),
              (QStringList{QString::fromUtf8("Renglón:1"), QStringLiteral("CB_CODIGO:1"),
                           QStringLiteral("CB_APE_PAT:1"), QStringLiteral("CB_NOMBRES:1"),
                           QStringLiteral("CB_FEC_ING:1"), QStringLiteral("Errores:1"),
                           QString::fromUtf8("Descripción de errores:1")}));
    EXPECT_EQ(lista.grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    testing::capturaSiSePide(&lista, QStringLiteral("importar_csv_errores"));
    lista.hide();

    // This dialog leaves out the line number and the error columns that the first one shows, and
    // ends with a description.
    ImportarTablaCSVGridSelect filas;
    filas.setDataset(&ds);
    filas.show();
    EXPECT_EQ(titulos(filas.grid()),
              (QStringList{QStringLiteral("CB_CODIGO:1"), QStringLiteral("CB_APE_PAT:1"),
                           QStringLiteral("CB_NOMBRES:1"), QStringLiteral("CB_FEC_ING:1"),
                           QString::fromUtf8("Descripción:1")}));
    testing::capturaSiSePide(&filas, QStringLiteral("importar_csv_grabar"));
}

} // namespace cardo
