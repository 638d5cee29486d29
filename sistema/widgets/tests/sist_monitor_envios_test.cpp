/*
 * Runs the three monitor screens (requests, report log and e-mail log) against a test server and
 * checks their filters, detail dialogs, cancelling and refusals. Each test opens a screen through
 * the fixture, which fixes its dates to March 2026, then works its buttons or handlers and reads
 * the grid's data set. Message boxes and modal dialogs are answered by scripts queued beforehand.
 * Where data may or must not change, the server tables are queried directly.
 */
#include "sistema/widgets/sist_monitor_envios.h"

#include "appserver/core/sql_exec.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

// The monitor screens over the demo company's two requests (the first done, the second pending),
// three log lines of the first and two e-mails, all of March 2026.
class SistMonitorEnviosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // A pointer to the member cajas is handed over, so TearDown has to replace it with nullptr
        // before the fixture is destroyed.
        DataSetDialogs::install(&cajas);
        // Grants everything, so whether a button is enabled depends here on the current row and
        // not on rights.
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
    }

    // Undoes SetUp from the inside out: the screen was built on *dm and has to go before it, and
    // the base class closes last, once nothing of this fixture is in use.
    void TearDown() override
    {
        pantalla.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The injected date function makes the screen take 1 March 2026 as today, so results do not
    // depend on the day of the run. Calling it again destroys the previous screen, and references
    // to that one become invalid. The connection is checked with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    SistMonitorEnvios &abre(SistMonitorEnvios::Tipo tipo)
    {
        pantalla = std::make_unique<SistMonitorEnvios>(*dm, tipo, [] { return QDate(2026, 3, 1); });
        pantalla->fechaFinal()->setDate(QDate(2026, 3, 31));
        pantalla->show();
        EXPECT_TRUE(pantalla->doConnect());
        return *pantalla;
    }

    // Collects the text the user sees, not the stored code, in row order. It leaves the cursor at
    // the end, so a test that needs a certain row has to move there again.
    QStringList columna(const char *campo)
    {
        QStringList r;
        ClientDataSet *ds = pantalla->grid()->dataSet();
        for (ds->first(); !ds->eof(); ds->next()) {
            r << ds->field(QString::fromLatin1(campo)).displayText();
        }
        return r;
    }

    CajasSistemaPrueba cajas;
    // Declared before pantalla, so that even without TearDown the screen, destroyed first, would
    // not outlive the module it uses.
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistMonitorEnvios> pantalla;
};

TEST_F(SistMonitorEnviosTest, eachScreenFiltersByItsDatesAndItsStatusOrKind)
{
    // filtro is the position in the filter list, where 0 lets every row through. The case with 2
    // March as both start and end still finds the finished request, so a range of a single day is
    // valid; the April case expects an empty grid, not an error.
    const struct
    {
        SistMonitorEnvios::Tipo tipo;
        const char *campo;
        int filtro;
        QDate desde;
        QDate hasta;
        QStringList esperados;
    } casos[] = {
        {SistMonitorEnvios::Tipo::Solicitudes,
         "CAL_ESTATUS",
         0,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Finalizado"), QStringLiteral("Pendiente")}},
        {SistMonitorEnvios::Tipo::Solicitudes,
         "CAL_ESTATUS",
         1,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Pendiente")}},
        {SistMonitorEnvios::Tipo::Solicitudes,
         "CAL_ESTATUS",
         0,
         QDate(2026, 3, 2),
         QDate(2026, 3, 2),
         {QStringLiteral("Finalizado")}},
        {SistMonitorEnvios::Tipo::Solicitudes, "CAL_ESTATUS", 0, QDate(2026, 4, 1), QDate(2026, 4, 30), {}},
        {SistMonitorEnvios::Tipo::BitacoraReportes,
         "BI_TIPO",
         0,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Normal"), QStringLiteral("Advertencia"), QStringLiteral("Normal")}},
        {SistMonitorEnvios::Tipo::BitacoraReportes,
         "BI_TIPO",
         2,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Advertencia")}},
        {SistMonitorEnvios::Tipo::BitacoraCorreos,
         "EE_STATUS",
         0,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Enviado"), QStringLiteral("Error Al Enviar")}},
        {SistMonitorEnvios::Tipo::BitacoraCorreos,
         "EE_STATUS",
         3,
         QDate(2026, 3, 1),
         QDate(2026, 3, 31),
         {QStringLiteral("Error Al Enviar")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.campo).arg(c.filtro).arg(c.desde.toString()).toStdString());
        SistMonitorEnvios &p = abre(c.tipo);
        p.filtro()->setCurrentIndex(c.filtro);
        p.fechaInicial()->setDate(c.desde);
        p.fechaFinal()->setDate(c.hasta);
        // Changing the filter and the dates comes first; the click then queries with all three
        // values in place.
        p.refrescar()->click();
        EXPECT_EQ(columna(c.campo), c.esperados);
        const VelaParams &params = p.parametros();
        // The parameter sent is the list position less one: 0 becomes -1 for no filter, 1 becomes
        // 0 for Pendiente, and 3 becomes 2 for Error Al Enviar.
        EXPECT_EQ(params.at(params.indexOf(QStringLiteral("Tipo"))).value.toInt(), c.filtro - 1);
        testing::capturaSiSePide(&p, QStringLiteral("monitor_%1").arg(SistMonitorEnvios::clase(c.tipo)));
    }
}

TEST_F(SistMonitorEnviosTest, aRequestsDetailShowsItsLogAndOnlyAPendingOneIsCancelled)
{
    SistMonitorEnvios &p = abre(SistMonitorEnvios::Tipo::Solicitudes);
    ClientDataSet &ds = *p.grid()->dataSet();
    // Request 1 is the finished one, so moving to it must leave the cancel button disabled.
    ASSERT_TRUE(ds.locate(QStringLiteral("CAL_FOLIO"), OleVariant(1)));
    EXPECT_FALSE(p.cancelarEnvio()->isEnabled());
    {
        ModalScript modal;
        modal.answer([](QDialog &f) {
            auto &d = dynamic_cast<DetalleEnvio &>(f);
            testing::capturaSiSePide(&d, QStringLiteral("monitor_detalle_solicitud"));
            EXPECT_EQ(d.valor(QStringLiteral("CA_NOMBRE")), QStringLiteral("Empleados activos (L-M-V)"));
            EXPECT_EQ(d.valor(QStringLiteral("CAL_ESTATUS")), QStringLiteral("Finalizado"));
            // All three log lines of the demo belong to this request.
            EXPECT_EQ(d.bitacora()->model()->rowCount(), 3);
            d.ok()->click();
        });
        p.doEdit();
    }
    // Reached anyway, the handler refuses a finished request.
    {
        DialogScript script;
        script.answer(mrOk);
        // The handler is called directly because click() does nothing on a disabled button; this
        // proves that it checks the status on its own.
        p.cancelarEnvioClick();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8(
                      "Solo se pueden cancelar envíos que se encuentren en estado Pendiente, Enviando "
                      "Correos o Procesando."));
    }
    ASSERT_TRUE(ds.locate(QStringLiteral("CAL_FOLIO"), OleVariant(2)));
    EXPECT_TRUE(p.cancelarEnvio()->isEnabled());
    {
        DialogScript script;
        // mrYes accepts the question and mrOk closes the notice that follows; both texts carry the
        // name of the request.
        script.answer({mrYes, mrOk});
        p.cancelarEnvio()->click();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8("¿Desea cancelar el envío programado: Nómina quincenal?"));
        EXPECT_EQ(script.shown()[1].mensaje,
                  QString::fromUtf8("Se ha solicitado la cancelación del envío: Nómina quincenal."));
    }
    // After cancelling, the cursor must still be on request 2, with the new status on screen and
    // the button disabled again.
    EXPECT_EQ(ds.field(QStringLiteral("CAL_FOLIO")).asInteger(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("CAL_ESTATUS")).displayText(), QStringLiteral("Cancelado"));
    EXPECT_FALSE(p.cancelarEnvio()->isEnabled());
    // What the grid shows as Cancelado is stored as 5.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT CAL_ESTATUS FROM CAL_SOLICITUD WHERE CAL_FOLIO = 2")),
              QStringList{QStringLiteral("5")});
}

TEST_F(SistMonitorEnviosTest, theLogsRefuseAddAndDeleteAndShowALinesAndAnEmailsDetail)
{
    // The refusal texts differ by screen: the report log has its own wording for both actions,
    // while the other two share theirs. campo and valor belong to the first row, which the detail
    // dialog shows later.
    const struct
    {
        SistMonitorEnvios::Tipo tipo;
        const char *sinAgregar;
        const char *sinBorrar;
        const char *campo;
        const char *valor;
    } casos[] = {
        {SistMonitorEnvios::Tipo::BitacoraReportes, "No se puede agregar a la bitácora",
         "No se permite borrar de la bitácora", "BI_DATA", "Inicio de la generación del reporte"},
        {SistMonitorEnvios::Tipo::BitacoraCorreos, "No se puede agregar un registro",
         "No se permite borrar registro", "EE_TO", "admin@demo.mx"},
        {SistMonitorEnvios::Tipo::Solicitudes, "No se puede agregar un registro",
         "No se permite borrar registro", "CAL_MENSAJ", "Envío terminado: 2 correos"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        SistMonitorEnvios &p = abre(c.tipo);
        // Both counts are joined into one text, so three log lines and two e-mails give 32. It
        // serves only for comparing before and after.
        const QString antes =
            filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_BITACORA")).join(u',') +
            filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_EMAIL")).join(u',');
        {
            DialogScript script;
            script.answer({mrOk, mrOk});
            // Insert comes before delete, the order in which the two messages are checked.
            p.doInsert();
            p.doDelete();
            ASSERT_EQ(script.shown().size(), 2u);
            EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.sinAgregar));
            EXPECT_EQ(script.shown()[1].mensaje, QString::fromUtf8(c.sinBorrar));
        }
        EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_BITACORA")).join(u',') +
                      filasDe(sistema(), QStringLiteral("SELECT COUNT(*) FROM CAL_EMAIL")).join(u','),
                  antes);
        // doEdit opens the detail of the current row, so the cursor is put on the row whose value
        // is expected.
        p.grid()->dataSet()->first();
        ModalScript modal;
        modal.answer([&](QDialog &f) {
            auto &d = dynamic_cast<DetalleEnvio &>(f);
            testing::capturaSiSePide(&d, QStringLiteral("monitor_detalle_%1").arg(QLatin1String(c.campo)));
            // The value is read as UTF-8 because it may carry accents, as in Envío; the field name
            // is plain ASCII.
            EXPECT_EQ(d.valor(QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor));
            d.ok()->click();
        });
        p.doEdit();
    }
}

} // namespace cardo
