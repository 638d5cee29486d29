/*
 * Opens the journals screen over the demo data and checks what a user reads there: two rows, the
 * visible column titles and one row's text. It then checks that editing is refused with a message
 * box and that inserting runs the generaPoliza callback. The fixture replaces the context's
 * callbacks before the screen is built, so rights, user name and generation come from the test
 * itself.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/tests/nomina_test_support.h"
#include "nomina/widgets/nom_polizas.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace cardo {

// The journals screen over a posted demo period, which has two journals.
class NomPolizasTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        periodo.numero = 2;
        periodo.status = StatusPeriodo::spAfectadaTotal;
        dm->contexto().cargaActivosPeriodo = [this](VelaParams &p) { activos(p); };
        dm->contexto().nombreUsuario = [](int) { return QStringLiteral("Administrador"); };
        // Only counts the call, so the test can prove that doInsert reached the process while the
        // grid keeps its two rows.
        dm->contexto().generaPoliza = [this] { ++generadas; };
    }

    // The texts of a row in the columns' visual order.
    static QString renglon(VelaGrid *grid, int row)
    {
        QStringList textos;
        for (int v = 0; v < grid->model()->columnCount(); ++v) {
            // logicalIndex turns a visual position into the model's column, so the text follows
            // the header's order even when sections are moved.
            const int c = grid->horizontalHeader()->logicalIndex(v);
            if (!grid->isColumnHidden(c)) {
                textos << grid->model()->index(row, c).data().toString();
            }
        }
        return textos.join(u'|');
    }

    int generadas = 0;
};

TEST_F(NomPolizasTest, listsTheJournalsGeneratesThroughTheProcessAndRefusesEditing)
{
    NomPolizas pantalla(*dm);
    ASSERT_TRUE(pantalla.doConnect());
    pantalla.show();
    QAbstractItemModelTester tester(pantalla.grid()->model());
    testing::capturaSiSePide(&pantalla, QStringLiteral("nom_polizas"));
    ASSERT_EQ(pantalla.grid()->model()->rowCount(), 2);
    QStringList titulos;
    for (int v = 0; v < pantalla.grid()->model()->columnCount(); ++v) {
        const int c = pantalla.grid()->horizontalHeader()->logicalIndex(v);
        if (!pantalla.grid()->isColumnHidden(c)) {
            titulos << pantalla.grid()->model()->headerData(c, Qt::Horizontal).toString();
        }
    }
    EXPECT_EQ(titulos.join(u','),
              QString::fromUtf8("Código,Nombre,Fecha,Hora,Usuario,Veces,Asientos,Status,Formato"));
    EXPECT_TRUE(renglon(pantalla.grid(), 1).startsWith(QStringLiteral("NOMINA|Póliza de nómina|")));
    // With the prefix checked above, this leaves just the date, the third column, uncompared.
    EXPECT_TRUE(renglon(pantalla.grid(), 1).endsWith(QStringLiteral("|09:40:51|Administrador|2|4|Normal|1")))
        << renglon(pantalla.grid(), 1).toStdString();

    {
        // The answer is queued before doEdit because the message box blocks until something closes
        // it.
        DialogScript cajas;
        cajas.answer(mrOk);
        pantalla.doEdit();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral("No se puede modificar el encabezado de la póliza"));
    }
    pantalla.doInsert();
    EXPECT_EQ(generadas, 1);
    EXPECT_EQ(pantalla.grid()->model()->rowCount(), 2);
    pantalla.close();
}

} // namespace cardo
