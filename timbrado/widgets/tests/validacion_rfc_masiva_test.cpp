/*
 * Drives the RFC check wizard from its first page to the end of the run, against a demo database
 * and a scripted stamping service, and checks what was sent, shown and recorded. The fixture
 * prepares five January hires and hands the wizard two data sets, so each test can read the lists
 * after the run through the same objects. Requests are read back from the stamping service, and
 * run records from the process table and its log. The run ends asynchronously, so each test that
 * executes it clicks the button, waits with esperaFin and only then looks at results. Modal
 * dialogs are answered by scripts registered before the click or wait that opens them.
 */
#include "timbrado/widgets/validacion_rfc_masiva.h"

#include "timbrado/widgets/tests/timbrado_sesion_test.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include "appserver/demo_company.h"
#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/basico_grid_select.h"
#include "server_api/catalogos/catalogos_numeros.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "test_support/captura_skin.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/widgets/detalle_validacion_rfc.h"
#include "timbrado/widgets/instala_dialogos_timbrado.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/data/vela_grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The mass RFC check as the demo's user with the process's right, against the stand-in server and
// the stand-in stamping service; five employees hired this month, checked two at a time.
class ValidacionRfcMasivaTest : public TimbradoSesionTest
{
protected:
    void SetUp() override
    {
        // The base step comes first because it creates timbrado, which rfc points to below, and
        // daDerechos works on the server and session.
        TimbradoSesionTest::SetUp();
        daDerechos({772});
        procesosDm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // The callback shows nothing and returns 0, so a finished process does not stop a test on
        // a result dialog.
        procesosDm->setMuestraResultado([](const ProcessInfo &, const QString &, bool) { return 0; });
        ActivosArrancadores activos;
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*procesosDm, activos);
        contexto.procesos = procesosDm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.cliente = &sesion;

        // A small batch makes five employees split into 2, 2 and 1, which lets the tests see batch
        // borders and a run stopped halfway.
        timbrado->rfcPorLote = 2;
        rfc.timbrado = timbrado.get();
        rfc.empleados = &empleados;
        rfc.resultados = &resultados;
        // Replaces the whole content of empleados with the server's list for the wizard's
        // parameters; the same data set is later read by the tests.
        rfc.llenaEmpleados = [this](const OleVariant &parametros) {
            empleados.setData(APIClienteRecursos::getSingleton()
                                  .verificacionEmpleadosRFCGetLista(sesion.empresa(), parametros)
                                  .toByteArray());
        };
        rfc.existenAltas = [this](DateTime fecha) {
            return APIClienteRecursos::getSingleton()
                .getExistenEmpleadosAlta(sesion.empresa(), fecha)
                .toBool();
        };
        // A fixed day keeps the tests independent of the clock: from January 20 the wizard
        // proposes January 1, which takes in the hires of January 5.
        rfc.hoy = [this] { return QDate(year, 1, 20); };

        // Everyone hired long ago but five employees, hired this month with these RFCs.
        sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = '2000-01-01'"));
        // The list mixes two RFCs the service accepts with one it rejects, an empty one and one
        // holding an ampersand. Position matters: nuevos[i] is the employee who gets rfcs[i], and
        // the tests rely on that pairing.
        const char *const rfcs[] = {"GAHM850101AB1", "XAXX010101000", "", "A&B", "LOPJ900202CD3"};
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO ORDER BY CB_CODIGO LIMIT 5"));
        for (const char *codigo : rfcs) {
            ASSERT_TRUE(q.next());
            nuevos << q.value(0).toInt();
            // January 5 lies between the wizard's default date, January 1, which finds these
            // employees, and January 6, which the last test uses to find none.
            sqlExec(demo(),
                    QStringLiteral("UPDATE EMPLEADO SET CB_FEC_ING = ?, CB_RFC = ? WHERE CB_CODIGO = ?"),
                    {QDate(year, 1, 5).toString(Qt::ISODate), QString::fromUtf8(codigo), nuevos.back()});
        }
    }
    void TearDown() override
    {
        // The launchers were built on a reference to procesosDm, so they go before it, and both go
        // before the base class drops timbrado and the session.
        arrancadores.reset();
        procesosDm.reset();
        TimbradoSesionTest::TearDown();
    }

    bool esperaFin()
    {
        // Keeps the event loop running while it waits, so the run can finish; gives false if
        // processes are still pending after 60 seconds.
        return QTest::qWaitFor([this] { return procesosDm->procesosPendientes() == 0; }, 60'000);
    }

    // The RFC elements of each batch the service received.
    QStringList lotes() const
    {
        // The captured text includes the outer RFCS tags. A request without them would add an
        // empty string, so it would still count as a batch.
        static const QRegularExpression rfcs(QStringLiteral("<RFCS>.*</RFCS>"));
        QStringList enviados;
        for (const ServicioTimbrado::Peticion &p : servicio.peticiones()) {
            if (p.operacion == QLatin1String("RFCValidar")) {
                enviados << rfcs.match(p.parametros.front().second).captured(0);
            }
        }
        // The list covers every request since the fixture was set up, not just the last run, so a
        // test with several runs has to subtract the earlier ones.
        return enviados;
    }

    static QStringList filas(ClientDataSet &ds, const QStringList &campos)
    {
        // Walks the data set from its first row and leaves the cursor at the end. Values are
        // joined with a bar, so a row with an empty RFC reads like "12||No|false"; an empty data
        // set gives an empty list.
        QStringList lista;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList valores;
            for (const QString &c : campos) {
                valores << ds.field(c).asString();
            }
            lista << valores.join(u'|');
        }
        return lista;
    }

    int ultimoProceso()
    {
        // The highest folio is taken as the latest run, so this is only meaningful once esperaFin
        // has returned true.
        return sqlScalar(demo(),
                         QStringLiteral("SELECT PC_PROCESO FROM PROCESO ORDER BY PC_FOLIO DESC LIMIT 1"))
            .toInt();
    }

    // Declared before the launchers that refer to it, so that it also outlives them if the members
    // are destroyed without TearDown.
    std::unique_ptr<DmProcesos> procesosDm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoWizardNomina contexto;
    ContextoValidacionRFC rfc;
    // The wizard gets the addresses of these two data sets through rfc, and the result dialog gets
    // them too, so they are shared state and not copies.
    VelaClientDataSet empleados;
    VelaClientDataSet resultados;
    QList<int> nuevos;
};

// From the first of the month: the hires of the month in batches, each employee counted when sent
// and when answered, the results on each employee and the run recorded as process 215; the user's
// verified list is what is checked.
TEST_F(ValidacionRfcMasivaTest, checksTheMonthsHiresInBatchesAndRecordsTheResults)
{
    WizEmpMasivosValidacionRFC w(contexto, rfc);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Validar RFC de un grupo de empleados"));
    EXPECT_EQ(w.fecha()->value().toQDate(), QDate(year, 1, 1));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_emp_masivos_validacion_rfc_0"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_emp_masivos_validacion_rfc_1"));

    // The selection shows number, name and RFC; the user takes the fourth employee out.
    QStringList columnas;
    QStringList mostrados;
    {
        // Both scripts must be in place before the click on seleccionar, which opens the selection
        // form and lets the test go on only after it closes.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            EXPECT_EQ(grid.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
            columnas = titulosVisibles(*grid.grid());
            for (int r = 0; r < grid.grid()->model()->rowCount(); ++r) {
                mostrados << grid.grid()->model()->index(r, 0).data().toString();
            }
            testing::capturaSiSePide(&grid, QStringLiteral("wiz_emp_masivos_validacion_rfc_grid"));
            // Rows count from 0, so row 3 is the fourth employee, the one with "A&B"; that RFC
            // must then be missing from the batches and from both lists.
            grid.grid()->selectionModel()->select(grid.grid()->model()->index(3, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
            grid.excluir()->click();
            grid.ok()->click();
        });
        DialogScript cajas;
        cajas.answer(mrOk);
        w.seleccionar()->click();
        // No message box is expected here; one that appears is answered with OK and reported as a
        // failure with its text.
        for (const auto &caja : cajas.shown()) {
            ADD_FAILURE() << caja.mensaje.toStdString();
        }
    }
    EXPECT_EQ(columnas, (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre Completo"),
                                     QStringLiteral("RFC")}));
    EXPECT_EQ(mostrados.size(), 5);
    ASSERT_TRUE(w.verificacion());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // Counted just before the run, so the later check proves that it added exactly one record.
    const int antes = procesos();
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_emp_masivos_validacion_rfc_2"));

    // Four employees remain, so two batches of two go out in list order. The empty RFC is still
    // sent, as an empty element, and keeps its place in the batch.
    EXPECT_EQ(lotes(),
              (QStringList{QStringLiteral("<RFCS><RFC>GAHM850101AB1</RFC><RFC>XAXX010101000</RFC></RFCS>"),
                           QStringLiteral("<RFCS><RFC></RFC><RFC>LOPJ900202CD3</RFC></RFCS>")}));
    // Four employees, each counted once when sent and once when answered, give 4 x 2 = 8.
    EXPECT_EQ(w.progreso()->maximum(), 8);
    EXPECT_EQ(w.progreso()->value(), 8);
    EXPECT_EQ(w.descripcionProgreso()->text(), QStringLiteral("Validando RFC en el Sistema de Timbrado."));
    const QString n = QStringLiteral("%1");
    // In this list ERROR reads true beside Si and false beside No; in the employees list below,
    // ERROR holds the message text and is empty for an accepted RFC.
    EXPECT_EQ(filas(resultados, {QStringLiteral("CB_CODIGO"), QStringLiteral("CB_RFC"),
                                 QStringLiteral("VALIDO"), QStringLiteral("ERROR")}),
              (QStringList{n.arg(nuevos[0]) + QStringLiteral("|GAHM850101AB1|Si|true"),
                           n.arg(nuevos[1]) + QStringLiteral("|XAXX010101000|No|false"),
                           n.arg(nuevos[2]) + QStringLiteral("||No|false"),
                           n.arg(nuevos[4]) + QStringLiteral("|LOPJ900202CD3|Si|true")}));
    const QString problema = QString::fromUtf8("El RFC no está en la lista de contribuyentes");
    EXPECT_EQ(
        filas(empleados, {QStringLiteral("CB_CODIGO"), QStringLiteral("FILTROS"), QStringLiteral("ERROR")}),
        (QStringList{n.arg(nuevos[0]) + QStringLiteral("|Si|"),
                     n.arg(nuevos[1]) + QStringLiteral("|No|") + problema,
                     n.arg(nuevos[2]) + QStringLiteral("|No|") + problema,
                     n.arg(nuevos[4]) + QStringLiteral("|Si|")}));
    EXPECT_EQ(procesos(), antes + 1);
    EXPECT_EQ(ultimoProceso(), 215);
    // The log keeps the run's parameters; the error entry appears only in runs that stop, as the
    // last test checks.
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("FechaAltas"))) << ultimoLog().toStdString();
    EXPECT_FALSE(ultimoLog().contains(QStringLiteral("MensajeErrorProceso")));
}

// The end of a check, as the program installs it, shows its result over the check's lists: the
// counts of the five hires, and OK leaves the results empty.
TEST_F(ValidacionRfcMasivaTest, theEndOfTheCheckShowsItsResult)
{
    // The dialog is given the same two data sets the wizard fills, so the installation must use
    // the fixture's members and come before the run.
    instalaDialogosTimbrado(
        *timbrado,
        {.arrancadores = arrancadores.get(), .empleadosRFC = &empleados, .erroresRFC = &resultados});
    WizEmpMasivosValidacionRFC w(contexto, rfc);
    w.show();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    // The selection step is skipped, so all five hires are checked, including the one the previous
    // test takes out.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    QString resumen;
    int renglones = 0;
    ModalScript script;
    // The texts are copied out while the form is open, since it is closed by the time the checks
    // run. The cast to a reference throws if another dialog appears.
    script.answer([&](QDialog &form) {
        auto &d = dynamic_cast<DetalleMasivosValidacionRFC &>(form);
        resumen = d.detalleVerificacion()->toPlainText();
        renglones = d.grid()->model()->rowCount();
        d.ok()->click();
    });
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // Two of the five RFCs, the first and the last, are accepted; the other three, the empty one
    // among them, count as incorrect.
    EXPECT_EQ(resumen, QStringLiteral("Empleados: 5 \n    Con RFC Correcto: 2\n    Con RFC Incorrecto: 3"));
    EXPECT_EQ(renglones, 5);
    EXPECT_TRUE(resultados.isEmpty());
}

// What stops a check: no hires from the date keeps the wizard on its page; a batch the service
// fails, or a company without a registered taxpayer, records process 215 with the reason and an
// empty list, and no later batch is sent.
TEST_F(ValidacionRfcMasivaTest, aCheckThatCannotGoOnRecordsItsReasonWithAnEmptyList)
{
    {
        WizEmpMasivosValidacionRFC w(contexto, rfc);
        w.show();
        // One day after the hires of January 5, so existenAltas finds nobody and the wizard shows
        // a message instead of moving on.
        w.fecha()->setValue(DateTime::fromQDate(QDate(year, 1, 6)));
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().back().mensaje,
                  QStringLiteral("No se tienen empleados que cumplan con el parámetro especificado."));
    }
    // Each case prepares the failure, then gives the number of batches that run should send and
    // the text its log should hold.
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        int lotes;
        const char *motivo;
    } casos[] = {
        {"the service fails the second batch",
         [this] {
             // The two answers are used in order: the first batch gets a reply with no RFC rows,
             // the second a fault. Five employees would need three batches, so a count of 2 shows
             // that the third was not sent.
             servicio.programa(QStringLiteral("RFCValidar"),
                               ServicioTimbrado::respuestaVacia().replace(
                                   QStringLiteral("<SALIDA/>"), QStringLiteral("<SALIDA><RFCS/></SALIDA>")));
             servicio.programa(QStringLiteral("RFCValidar"),
                               ServicioTimbrado::Respuesta{.falla = QStringLiteral("Servidor caído")});
         },
         2, "No hay conectividad con el Sistema de Timbrado. "},
        {"the service answers its events",
         [this] {
             // The reply arrives normally but carries an event, and the event's text becomes the
             // recorded reason after a single batch.
             servicio.programa(
                 QStringLiteral("RFCValidar"),
                 QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"1\"><EVENTO>Cuenta vencida</EVENTO>"
                                "</BITACORA><SALIDA/></RESPUESTA>"));
         },
         1, "Cuenta vencida"},
        {"the service's error row",
         [this] {
             // Here the event count is zero and the reason comes from the error row's Descripcion.
             servicio.programa(
                 QStringLiteral("RFCValidar"),
                 QStringLiteral("<RESPUESTA><BITACORA Cuantos=\"0\"/><SALIDA><ERRORES><ERROR Orden=\"1\" "
                                "Descripcion=\"Sin contrato\" Detalle=\" \"/></ERRORES></SALIDA>"
                                "</RESPUESTA>"));
         },
         1, "Sin contrato"},
        {"no registered taxpayer",
         [this] { sqlExec(demo(), QStringLiteral("UPDATE RSOCIAL SET RS_CONTID = 0")); }, 0,
         "No se cuenta con un contribuyente registrado\r\nen Sistema Cardo para validar el RFC del empleado "
         "en "
         "la lista del SAT."},
    };
    // Running total of batches, needed because lotes() keeps growing over the cases: 2, 3, 4 and 4
    // again.
    int enviados = 0;
    // The cases share one database and one service, so their order matters. The case that sets
    // RS_CONTID to 0 stays last because the change is not undone and would stop any later case
    // before its first batch.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        WizEmpMasivosValidacionRFC w(contexto, rfc);
        w.show();
        w.siguiente()->click();
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const int antes = procesos();
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        EXPECT_EQ(lotes().size(), enviados + c.lotes);
        enviados = int(lotes().size());
        EXPECT_EQ(w.descripcionProgreso()->text(), QStringLiteral("Hubo un error al terminar el proceso."));
        // The bar ends full even when the run stops early, so the text above it is what tells a
        // failure from a success.
        EXPECT_EQ(w.progreso()->value(), w.progreso()->maximum());
        EXPECT_EQ(procesos(), antes + 1);
        EXPECT_EQ(ultimoProceso(), 215);
        EXPECT_TRUE(ultimoLog().contains(QStringLiteral("MensajeErrorProceso"))) << ultimoLog().toStdString();
        // Only the part before the first carriage return is compared, which leaves out the line
        // break in the long message; the shorter reasons have none and are compared whole.
        EXPECT_TRUE(ultimoLog().contains(QString::fromUtf8(c.motivo).section(u'\r', 0, 0)))
            << ultimoLog().toStdString();
        EXPECT_TRUE(empleados.isEmpty());
        // Results may be either closed or open without rows, depending on how far the run got;
        // rows left over would fail.
        EXPECT_FALSE(resultados.isActive() && !resultados.isEmpty());
    }
}

} // namespace cardo
