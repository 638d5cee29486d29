/*
 * Runs the payroll simulation wizard against a demo company and checks both what the user sees and
 * what the run leaves in the database. The fixture grants rights, builds one simulation engine on
 * the session and hands both to each wizard through a shared context. The tests move through the
 * pages, start the run and, with automatic steps off, call the engine's avanza() until it returns
 * false. Dialog answers are scripted before the click that may raise the dialog. Results are then
 * read back with SQL counts and compared with values taken before the run or worked out from the
 * scenario's day offsets.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "appserver/nomina/demo_escenarios.h"
#include "appserver/recursos/ausencias_servidor.h"
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/recursos/vacaciones_servidor.h"
#include "foundation/date_utils.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wizard_simulacion.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "server_api/procesos/procesos_derechos.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The demo's scenario PRES1T (January to March, one test case per event kind) run from the wizard
// on the demo company, by the demo's user with the rights of the steps. The test drives the run's
// steps itself, one by one.
class WizardSimulacionTest : public WizNomSesionTest
{
protected:
    // The order matters: the base class sets up the server and session used here, the rights are
    // granted next, the session then loads its rights, and the engine is built last from that
    // session.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // These are process numbers, not rights. derechoDeProceso() maps each one to its right and
        // the result is dereferenced at once, so a number added here must be one that the lookup
        // knows.
        for (const int proceso : {12, 14, 17, 18, 22, 28, 47}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                           derechoDeProceso(proceso)->derecho, 0x7FFF);
        }
        // Unlike the loop above, this list holds right numbers directly, so they are granted
        // without a lookup.
        for (const int derecho :
             {787, 145, AusenciasServidor::kDerechoPermisos, AusenciasServidor::kDerechoIncapacidades,
              KardexHandlers::kDerechoKardex, KardexHandlers::kDerechoAlta, KardexHandlers::kDerechoBaja,
              VacacionesServidor::kDerechoVacaciones}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho,
                                           0x7FFF);
        }
        sesion.cargaArregloDerechos();
        ContextoSimulacion c = contextoSimulacionDe(sesion);
        // Engine errors are collected instead of shown, so the run is not held up by them and a
        // failed result can print them. The confirmation callback below answers no to whatever it
        // is asked.
        c.muestraError = [this](const QString &, const QString &mensaje) { errores << mensaje; };
        c.confirma = [](const QString &, const QString &) { return false; };
        // The lambdas below copy this pointer and ask for the company at the time of each call.
        // The session must therefore outlive the engine and any wizard using the context.
        DmCliente *s = &sesion;
        motor = std::make_unique<DmCalculoNominaContinua>(
            std::move(c), std::make_unique<ServidorSimulacionFacades>([s] { return s->empresa(); }));
        // The context holds plain pointers. The fixture keeps ownership of the engine, and one
        // engine serves all the wizards and runs of a test.
        contexto.motor = motor.get();
        contexto.cliente = &sesion;
        contexto.escenarios = [s] { return APIClienteSistema::getSingleton().getEscenarios(s->empresa()); };
        contexto.conceptos = [] {
            return std::vector<std::pair<int, QString>>{{1, QStringLiteral("Sueldo")},
                                                        {80, QString::fromUtf8("Reparto de utilidades")}};
        };
    }
    void TearDown() override
    {
        // The engine goes first because it holds callbacks into the session, which the base class
        // is about to tear down. From here on contexto.motor points to nothing usable, so no
        // wizard may still be around.
        motor.reset();
        WizNomSesionTest::TearDown();
    }
    // A null or non-numeric result converts to 0, so a caller that needs a real value, such as a
    // period number, has to check that it is above 0.
    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }
    int cuenta(const QString &sql, std::initializer_list<QVariant> valores)
    {
        return sqlScalar(demo(), sql, valores).toInt();
    }
    // To the summary page with the scenario chosen.
    void alResumen(WizNominaContinuaSimulacion &w, const QString &escenario)
    {
        w.eligeEscenario(escenario);
        // Stops as soon as the summary page shows and gives up after four clicks, so a page that
        // refuses to advance fails the check below instead of looping for ever. That ASSERT leaves
        // this helper but not the calling test.
        for (int i = 0; i < 4 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    }
    // "employee|perceptions" of every payroll of the quarter of employees outside the scenario.
    QStringList nominasAjenas()
    {
        // A row reads type/number/employee|amount, for example 1/3/4|1500.00. The fixed order and
        // the two decimals let two snapshots be compared as plain lists, without differences from
        // row order or floating point noise.
        QStringList filas;
        QSqlQuery q =
            sqlExec(demo(),
                    QStringLiteral("SELECT N.PE_TIPO, N.PE_NUMERO, N.CB_CODIGO, N.NO_PERCEPC FROM NOMINA N "
                                   "JOIN PERIODO P ON P.PE_YEAR = N.PE_YEAR AND P.PE_TIPO = N.PE_TIPO AND "
                                   "P.PE_NUMERO = N.PE_NUMERO WHERE N.PE_YEAR = ? AND P.PE_MES <= 3 AND "
                                   "N.CB_CODIGO NOT IN (1, 2, 3, 5, 8) ORDER BY 1, 2, 3"),
                    {year});
        while (q.next()) {
            filas << QStringLiteral("%1/%2/%3|%4")
                         .arg(q.value(0).toInt())
                         .arg(q.value(1).toInt())
                         .arg(q.value(2).toInt())
                         .arg(q.value(3).toDouble(), 0, 'f', 2);
        }
        return filas;
    }

    // The time cards, punches and records of the employees outside the scenario, table by table.
    QStringList registrosAjenos()
    {
        QStringList tablas;
        // The names are put into the SQL text because table and column names cannot be bound as
        // values. The list is fixed here, so no outside text gets into the query.
        for (const char *tabla : {"AUSENCIA_NOM", "CHECADAS", "PERMISO", "INCAPACI", "KARDEX", "VACACION"}) {
            // The two tables of daily records are keyed by employee and date, such as
            // 4@2024-01-05. For the other four the key repeats the employee code, as in 4@4, so
            // the comparison there covers how many rows each employee has.
            const QString fecha = QString::fromLatin1(tabla).startsWith(QLatin1String("AUSENCIA")) ||
                                          QString::fromLatin1(tabla) == QLatin1String("CHECADAS")
                                      ? QStringLiteral("AU_FECHA")
                                      : QStringLiteral("CB_CODIGO");
            // COALESCE is needed because GROUP_CONCAT gives null over no rows, and joining null to
            // the count would make the whole value null. A table without matching rows thus reads
            // PERMISO:0| and not PERMISO: alone.
            tablas << QString::fromLatin1(tabla) + u':' +
                          sqlScalar(
                              demo(),
                              QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(GROUP_CONCAT(K, ','), '') "
                                             "FROM (SELECT CB_CODIGO || '@' || %1 AS K FROM %2 WHERE "
                                             "CB_CODIGO NOT IN (1, 2, 3, 5, 8) ORDER BY 1)")
                                  .arg(fecha, QString::fromLatin1(tabla)))
                              .toString();
        }
        return tablas;
    }

    // Passed to each wizard the tests create. A test that needs other concepts or scenarios can
    // change it before building its wizard.
    ContextoWizardSimulacion contexto;
    std::unique_ptr<DmCalculoNominaContinua> motor;
    // Messages from the engine's error callback, in order of arrival.
    QStringList errores;
};

// Takes snapshots, runs the scenario to its end, checks the periods and then the records of each
// employee's case, and finally runs the same parameters a second time on the result.
TEST_F(WizardSimulacionTest, theDemoScenarioRebuildsAndPostsEveryPeriodOfTheQuarter)
{
    // The expected number of periods comes from the data rather than a constant. It takes in just
    // the payroll types that some employee has, and the same filter is used again after the run.
    const int periodos =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = ? AND PE_USO = 0 AND "
                              "PE_MES BETWEEN 1 AND 3 AND PE_TIPO IN (SELECT CB_NOMINA FROM EMPLEADO)"),
               {year});
    ASSERT_GT(periodos, 0);
    const QStringList ajenas = nominasAjenas();
    // With no payrolls of other employees, the comparison after the run would hold without proving
    // anything.
    ASSERT_FALSE(ajenas.isEmpty());
    const QStringList otrosRegistros = registrosAjenos();
    for (const QString &tabla : otrosRegistros) {
        // A snapshot ending in the colon means that its query gave no value. A table that is
        // merely empty ends in 0| and passes.
        ASSERT_FALSE(tabla.endsWith(u':')) << tabla.toStdString();
    }
    // Process rows may exist before the run, so the later check works on the difference from this
    // count.
    const int procesosAntes = cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO"));
    const int permisosAjenos = cuenta(QStringLiteral("SELECT COUNT(*) FROM PERMISO WHERE CB_CODIGO <> 1"));
    const int incapacidadesAjenas =
        cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO <> 2"));
    WizNominaContinuaSimulacion w(contexto);
    w.show();
    for (int i = 0; i < w.wizardControl()->count(); ++i) {
        w.wizardControl()->setCurrentIndex(i);
        testing::capturaSiSePide(&w, QStringLiteral("wizard_simulacion_%1").arg(i));
    }
    // The loop above showed the pages by setting the index directly. alResumen() moves forward
    // with the button, so it has to start from the first page.
    w.wizardControl()->setCurrentIndex(0);
    alResumen(w, QString::fromLatin1(DemoEscenarios::kEscenario));
    EXPECT_EQ(w.year()->value(), year);
    testing::capturaSiSePide(&w, QStringLiteral("wizard_simulacion_resumen"));
    // Must come before the click on execute. From then on the run advances just when the test
    // calls avanza(), which makes the number of steps taken predictable.
    w.setPasosAutomaticos(false);
    DialogScript cajas;
    // Answers the closing message of the run. The script has to be in place before the loop, since
    // that message appears during the last avanza().
    cajas.answer(mrOk);
    w.ejecutar()->click();
    ASSERT_TRUE(w.corriendo());
    int pasos = 0;
    while (motor->avanza()) {
        ++pasos;
        if (pasos == 12) {
            testing::capturaSiSePide(&w, QStringLiteral("wizard_simulacion_avance"));
        }
    }
    EXPECT_FALSE(w.corriendo());
    EXPECT_EQ(motor->resultado(), DmCalculoNominaContinua::Resultado::Correcto)
        << errores.join(u'\n').toStdString();
    // back() reads an element, so an empty list has to stop the test here.
    ASSERT_FALSE(cajas.shown().empty());
    EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("La simulación terminó correctamente."));
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Every period of the quarter ends posted (in part where the other employees' payrolls of it are
    // left unposted: the posting takes the scenario's list), and the other employees' payrolls are
    // as they were.
    EXPECT_EQ(cuenta(QStringLiteral(
                         "SELECT COUNT(*) FROM PERIODO WHERE PE_YEAR = ? AND PE_USO = 0 AND PE_MES BETWEEN "
                         "1 AND 3 AND PE_STATUS >= 5 AND PE_TIPO IN (SELECT CB_NOMINA FROM EMPLEADO)"),
                     {year}),
              periodos);
    EXPECT_EQ(nominasAjenas(), ajenas);
    EXPECT_EQ(registrosAjenos(), otrosRegistros);
    // Each period: delete, settlement, pre-payroll, payroll, post (the deletion is not a process).
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO WHERE PC_PROCESO = 18")) - 0, periodos);
    // A lower bound, because the scenario's events add processes of their own, such as the punches
    // checked next. With 13 periods, at least 52 new rows are expected.
    EXPECT_GE(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")) - procesosAntes, 4 * periodos);
    // The punches of the first test case only for its employee.
    EXPECT_EQ(cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM PROCESO_MSG M JOIN PROCESO P ON P.PC_FOLIO = M.PC_FOLIO "
                  "WHERE P.PC_PROCESO = 14 AND M.PM_TEXTO LIKE '%RangoLista=(@TABLA.CB_CODIGO in ( 1 ))%'")),
              1);
    // The termination with settlement of employee 8 is requested in every period, for her alone.
    EXPECT_EQ(cuenta(QStringLiteral(
                  "SELECT COUNT(*) FROM PROCESO_MSG M JOIN PROCESO P ON P.PC_FOLIO = M.PC_FOLIO "
                  "WHERE P.PC_PROCESO = 28 AND M.PM_TEXTO LIKE '%RangoLista=(@TABLA.CB_CODIGO in ( 8 ))%'")),
              periodos);
    // The leave of the first employee's case, from day 45 to day 47 of the scenario: its one row.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERMISO WHERE CB_CODIGO = 1 AND PM_FEC_INI = ? AND "
                                    "PM_FEC_FIN = ? AND PM_DIAS = 2 AND PM_TIPO = 'PCG'"),
                     {QDate(year, 2, 15).toString(Qt::ISODate), QDate(year, 2, 17).toString(Qt::ISODate)}),
              1);
    // The count is compared with the one from before the run, so a leave written for the wrong
    // employee shows up even though the right row is there too.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PERMISO WHERE CB_CODIGO <> 1")), permisosAjenos);
    // The disability of the second employee's case, from day 15 to day 21.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO = 2 AND IN_FEC_INI = ? AND "
                              "IN_FEC_FIN = ? AND IN_DIAS = 6 AND IN_TIPO = 'INC'"),
               {QDate(year, 1, 16).toString(Qt::ISODate), QDate(year, 1, 22).toString(Qt::ISODate)}),
        1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM INCAPACI WHERE CB_CODIGO <> 2")),
              incapacidadesAjenas);
    // None of the records was refused.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM BIT_EMPRESA")), 0)
        << sqlScalar(demo(), QStringLiteral("SELECT GROUP_CONCAT(BE_TEXTO) FROM BIT_EMPRESA"))
               .toString()
               .toStdString();
    // The re-hire of the fifth employee, who had left, on day 62: an "ALTA" kardex row, active again.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 5 AND CB_TIPO = 'ALTA' AND "
                              "CB_REINGRE = 'S' AND CB_FECHA = ?"),
               {QDate(year, 1, 1).addDays(62).toString(Qt::ISODate)}),
        1);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = 5")).toString(),
        QStringLiteral("S"));
    // The vacation of the third employee's case, from day 80 to day 85, paid in the weekly period of its
    // start, with its amounts.
    const QDate inicioVacacion = QDate(year, 1, 1).addDays(80);
    // Finds the period of the employee's own payroll type whose dates contain the start of the
    // vacation, which is why the same date is bound twice. If none does, the result is 0 and the
    // next check stops the test.
    const int periodoVacacion = cuenta(
        QStringLiteral("SELECT P.PE_NUMERO FROM PERIODO P JOIN EMPLEADO E ON E.CB_NOMINA = P.PE_TIPO "
                       "WHERE E.CB_CODIGO = 3 AND P.PE_USO = 0 AND P.PE_FEC_INI <= ? AND P.PE_FEC_FIN >= ? "
                       "ORDER BY P.PE_YEAR, P.PE_NUMERO LIMIT 1"),
        {inicioVacacion.toString(Qt::ISODate), inicioVacacion.toString(Qt::ISODate)});
    ASSERT_GT(periodoVacacion, 0);
    // The amount must equal five times the salary stored in the same row, within a cent: a daily
    // salary of 300 gives 1500. The total may be higher than the amount but not lower.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VACACION WHERE CB_CODIGO = 3 AND VA_TIPO = 1 AND "
                                    "VA_FEC_INI = ? AND VA_FEC_FIN = ? AND VA_GOZO = 5 AND VA_PAGO = 5 AND "
                                    "VA_NOMYEAR = ? AND VA_NOMNUME = ? AND VA_MONTO > 0 AND "
                                    "ABS(VA_MONTO - 5 * CB_SALARIO) < 0.01 AND VA_TOTAL >= VA_MONTO"),
                     {inicioVacacion.toString(Qt::ISODate), inicioVacacion.addDays(5).toString(Qt::ISODate),
                      year, periodoVacacion}),
              1);
    // The termination of the eighth employee's case on day 75: one BAJA kardex row with the case's reason,
    // in the period of its date, and she is no longer active.
    const QDate baja = QDate(year, 1, 1).addDays(75);
    // Kept as a lambda so that the same strict filter on date, reason and year can be applied
    // after the first run and again after the second.
    const auto bajas = [&] {
        return cuenta(
            QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'BAJA' AND "
                           "CB_FECHA = ? AND CB_MOT_BAJ = 'REN' AND CB_NOMYEAR = ? AND CB_NOMNUME > 0"),
            {baja.toString(Qt::ISODate), year});
    };
    EXPECT_EQ(bajas(), 1);
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT CB_ACTIVO FROM EMPLEADO WHERE CB_CODIGO = 8")).toString(),
        QStringLiteral("N"));
    // The run works through periods of the session, and afterwards the session's default year must
    // be what it was.
    EXPECT_EQ(sesion.yearDefault(), year);

    // Run again: the termination already on that date is found and logged, not written twice.
    motor->limpiaCallBacks();
    motor->simularCalculoNominaContinua(w.parameterList(), w.parametrosAguinaldo(), w.parametrosPTU());
    EXPECT_EQ(bajas(), 1);
    // Without the date and reason filter, this also catches a second termination written on
    // another day.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 8 AND CB_TIPO = 'BAJA'")),
              1);
    // The log was empty after the first run, so this entry can come only from the second.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM BIT_EMPRESA WHERE BE_TITULO = ? AND BE_TEXTO = ?"),
               {QString::fromUtf8("Simulación de calculo de nómina - Baja Empleado #8"),
                QString::fromUtf8("Existe un registro de baja para el empleado en la fecha %1, no se puede "
                                  "realizar proceso de baja.")
                    .arg(fechaCorta(DateTime::fromQDate(baja)))}),
        1);
}

// Esc and closing the window during a run only ask it to stop; the next step ends it, reported as
// cancelled, and nothing more reaches the server.
TEST_F(WizardSimulacionTest, escOrClosingDuringARunActsAsCancel)
{
    // Both passes share the database and the engine. The second therefore also shows that a
    // cancelled run leaves the engine able to start again with a new wizard.
    for (const bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar);
        WizNominaContinuaSimulacion w(contexto);
        w.show();
        alResumen(w, QString::fromLatin1(DemoEscenarios::kEscenario));
        w.setPasosAutomaticos(false);
        DialogScript cajas;
        cajas.answer(mrOk);
        w.ejecutar()->click();
        // Six steps put the run well under way. Each must return true, otherwise the run would
        // have ended before the cancel is tried.
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(motor->avanza());
        }
        if (cerrar) {
            // close() returns false when the window refuses the close event, which is what keeps
            // the wizard alive until the run has stopped.
            EXPECT_FALSE(w.close());
        } else {
            QTest::keyClick(&w, Qt::Key_Escape);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.corriendo());
        // Counted after the request and before the next step, so a process started by that step
        // would make the two counts differ.
        const int procesos = cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO"));
        EXPECT_FALSE(motor->avanza());
        EXPECT_EQ(motor->resultado(), DmCalculoNominaContinua::Resultado::Cancelado);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PROCESO")), procesos);
        ASSERT_FALSE(cajas.shown().empty());
        EXPECT_TRUE(
            cajas.shown().back().mensaje.startsWith(QString::fromUtf8("La simulación fue cancelada")));
        // The window that refused to close during the run goes away by itself once the
        // cancellation has been reported.
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(sesion.yearDefault(), year);
    }
}

// The wizard may go while the run is on: the run stops at its next step and no callback reaches it.
TEST_F(WizardSimulacionTest, aWizardDestroyedMidRunIsNeverCalledBack)
{
    // Held by pointer so that the test can destroy the wizard at a chosen moment while the engine
    // lives on.
    auto w = std::make_unique<WizNominaContinuaSimulacion>(contexto);
    w->show();
    alResumen(*w, QString::fromLatin1(DemoEscenarios::kEscenario));
    w->setPasosAutomaticos(false);
    w->ejecutar()->click();
    ASSERT_TRUE(motor->avanza());
    ASSERT_TRUE(motor->avanza());
    w.reset();
    // Draining the engine gives it the chance to call the wizard back. A callback still attached
    // would touch a destroyed object here.
    while (motor->avanza()) {
    }
    EXPECT_EQ(motor->resultado(), DmCalculoNominaContinua::Resultado::Cancelado);
}

// Walks the pages with something missing on each visit, and then checks how the accepted choices
// appear in the summary and in the parameters.
TEST_F(WizardSimulacionTest, thePagesRefuseWhatIsMissingAndTheSummaryNamesMonth13)
{
    // The stored months are one lower than those the wizard works with: 11 is shown as Diciembre,
    // and 12 becomes Mes 13 with 13 as the parameter value.
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO ESCENARIO (EscenarioCodigo, EscenarioDesc, EscenarioYear, EscenarioMesIni, "
                "EscenarioMesFin) VALUES ('CIERRE', 'Cierre del año', ?, 11, 12)"),
            {QString::number(year)});
    WizNominaContinuaSimulacion w(contexto);
    w.show();
    {
        // The script lives in its own block, so its list of shown dialogs holds those of this one
        // click and the count of 1 is exact.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QString::fromUtf8("¡ Debe seleccionar un Escenario de pruebas !"));
    }
    w.eligeEscenario(QStringLiteral("CIERRE"));
    EXPECT_EQ(w.mesFinal()->currentText(), QStringLiteral("Mes 13"));
    // Two clicks lead from the parameters page to the profit sharing page, as the page between
    // them accepts its initial values.
    w.siguiente()->click();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaPTU());
    // The checks below apply once the calculation is switched on.
    w.calcularPTU()->setChecked(true);
    {
        DialogScript cajas;
        // Each click stops at the first missing item and shows one message. Filling in that item
        // before the next click brings up the following one, so four clicks give four messages in
        // the order of the array.
        cajas.answer({mrOk, mrOk, mrOk, mrOk});
        const char *const esperados[] = {"¡ Utilidad a repartir debe ser mayor que cero !",
                                         "¡ Fórmula de suma de días no fué especificada !",
                                         "¡ Fórmula de percepciones no fué especificada !",
                                         "¡ No se especificó el concepto de nómina !"};
        w.siguiente()->click();
        w.utilidad()->setValue(250000);
        w.siguiente()->click();
        w.sumaDias()->setPlainText(QStringLiteral("DIAS_TRABAJADOS"));
        w.siguiente()->click();
        w.percepciones()->setPlainText(QStringLiteral("PERCEPCIONES"));
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 4U);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cajas.shown().at(i).mensaje, QString::fromUtf8(esperados[i]));
        }
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaPTU());
    }
    // Selected by its code and not by its position in the list. Code 80 is one of the two concepts
    // that the fixture supplies.
    w.concepto()->setCurrentIndex(w.concepto()->findData(80));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // The wizard keeps two lists: this one has the texts for the summary, while parameterList()
    // has the values for the engine. The same final month is Mes 13 in one and 13 in the other.
    const VelaParams &d = w.descripciones();
    const int i = d.indexOf(QStringLiteral("Mes final"));
    // indexOf() gives -1 for an unknown name, which must not reach at().
    ASSERT_GE(i, 0);
    EXPECT_EQ(d.at(i).value.toString(), QStringLiteral("Mes 13"));
    EXPECT_EQ(d.at(d.indexOf(QStringLiteral("Mes inicial"))).value.toString(), QStringLiteral("Diciembre"));
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(p.at(p.indexOf(QStringLiteral("MesFinal"))).value.toInt(), 13);
    EXPECT_EQ(w.parametrosPTU().at(w.parametrosPTU().indexOf(QStringLiteral("Concepto"))).value.toInt(), 80);
}

} // namespace cardo
