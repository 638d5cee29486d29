/*
 * Drives the attendance process wizards through their own controls: a test fills in a page,
 * presses next, reads the summary and executes, then looks in the process log for the parameters
 * that arrived. The fixture joins a demo session, a process module and its launchers into one
 * context that the wizards are built from, so rights, period and settings must be in place before
 * a wizard is constructed. Message boxes and modal dialogs are answered by scripts set up before
 * the click that raises them. Runs finish asynchronously, so the log is read after waiting for the
 * pending count to reach zero.
 */
#include "appserver/demo_company.h"
#include "appserver/global/global_module.h"
#include "asistencia/widgets/wizards_procesos_asistencia.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "server_api/global/api_cliente_global.h"
#include "session/globales_sesion.h"
#include "settings/dm_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_text_box.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cardo {

// The attendance process wizards on the demo company as its user, against the stand-in: each run
// is recorded in the process log with its parameters.
class WizardsProcesosAsistenciaTest : public WizNomSesionTest
{
protected:
    // Builds the context bottom up: the session and its rights, then the process module, then the
    // launchers that refer to it, and last the pointers in the context. The base fixture goes
    // first because the server and the session used here come from it.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // An open, ordinary period is the starting state; the pre-payroll test depends on status 0
        // for its first wizard and changes it later.
        periodo("PE_STATUS = 0, PE_USO = 0");
        for (const int derecho : {62, 63, 66, 67}) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
        }
        // These two rights are bit masks that tests narrow down later: 3 sets bits 1 and 2 of
        // right 64, and 15 sets the four low bits of right 68.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 64, 3);
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 68, 15);
        // The session works from its own array of rights, so it is loaded again after the grants;
        // a test that changes a right has to repeat this call before it builds its wizard.
        sesion.cargaArregloDerechos();
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Result messages are collected in a list and the callback returns 0 at once, so the end
        // of a process does not wait for a user.
        dm->setMuestraResultado([this](const ProcessInfo &, const QString &mensajes, bool) {
            resultados << mensajes;
            return 0;
        });
        // The launchers get their active values through callbacks that ask the session at the time
        // of the call, not through values copied here.
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        contexto.proceso.procesos = dm.get();
        contexto.proceso.arrancadores = arrancadores.get();
        contexto.proceso.cliente = &sesion;
        // Captures the fixture and returns the member as it is when called, so a test can empty
        // the digit while a wizard is already open.
        contexto.digitoEmpresa = [this] { return digito; };
        contexto.limitePrograma = 60'000;
        programa = QString::fromUtf8(CARDO_PROGRAMA_FIXTURE);
        // The clock file lives in the temporary directory, so without a valid directory the path
        // below would mean nothing and the test stops here.
        ASSERT_TRUE(dir.isValid());
        archivo = dir.filePath(QStringLiteral("poll.dat"));
    }

    void TearDown() override
    {
        // Reverse order of construction: the launchers were built with a reference to the process
        // module, so they go before it, and both go before the base fixture takes down the session
        // they call.
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    // Returns true once no process is pending, or false after 60 seconds. The wait keeps the event
    // loop turning, which lets queued results be delivered meanwhile.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    // The summary page's rows, "caption value".
    static QStringList resumen(CxBaseWizard &w)
    {
        QStringList filas;
        // The labels are numbered from 1 without a known total, so the loop ends at the first
        // number that lacks its caption or its value. A gap in the numbering would hide the rows
        // after it.
        for (int i = 1;; ++i) {
            auto *etiqueta = w.findChild<QLabel *>(QStringLiteral("ResumenEtiqueta%1").arg(i));
            auto *valor = w.findChild<VelaTextBox *>(QStringLiteral("ResumenValor%1").arg(i));
            if (etiqueta == nullptr || valor == nullptr) {
                return filas;
            }
            filas << etiqueta->text() + u' ' + valor->text();
        }
    }

    // Visits the pages by index, without pressing next, so no page is validated and no message is
    // raised. The page that was current is restored, which lets a test capture in the middle of
    // its steps.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        const int actual = w.wizardControl()->currentIndex();
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(actual);
    }

    // The company's settings as the shell holds them, with the right to change them or without.
    std::unique_ptr<DmGlobal> globales(bool conDerecho)
    {
        // The right is granted before the module is created and connected: 0xFF sets the eight low
        // bits, 1 leaves just the lowest, which the tests use as the case without permission to
        // write.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                       GlobalModule::kDerechoGlobales, conDerecho ? 0xFF : 1);
        // The company is copied into the callback, so the module does not depend on the fixture's
        // session for it. The caller owns the returned module and must keep it alive while the
        // context points to it.
        const OleVariant empresa = sesion.empresa();
        auto global =
            std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        global->conectar();
        return global;
    }

    // Deletes before inserting, so the setting ends with a single row whether or not the demo data
    // already had one.
    void guardaGlobal(int numero, const QString &valor)
    {
        sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {numero});
        sqlExec(demo(),
                QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA, US_CODIGO) VALUES (?, ?, 1)"),
                {numero, valor});
    }

    QString globalGuardado(int numero)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM GLOBALES WHERE GL_CODIGO = ?"),
                         {numero})
            .toString();
    }

    // Holds raw pointers to the process module, the launchers and the session, all owned by the
    // fixture; tests that add the settings module own that one themselves.
    ContextoWizardsAsistencia contexto;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QStringList resultados;
    // The company's digit as the context reports it; a test clears it to get the refusal to
    // reprocess.
    QString digito = QStringLiteral("7");
    QString programa;
    QTemporaryDir dir;
    QString archivo;
};

// Each refusal of the clock poll keeps the wizard on its page with its text and the focus on the
// control it names; the clock program runs without a shell.
TEST_F(WizardsProcesosAsistenciaTest, thePollRefusesWithItsMessageAndFocus)
{
    // One row per refusal: what is typed, the time limit, and the text and control expected. The
    // 300 ms limit of the hanging program has to match the "0.3 segundos" in its message, so the
    // two change together.
    const struct
    {
        const char *caso;
        QString programa;
        QString comandos;
        QString archivo;
        bool procesar;
        int limiteMs;
        QString mensaje;
        const char *foco;
    } casos[] = {
        {"nothing to poll", QString(), QString(), QString(), false, 60'000,
         QString::fromUtf8("No Existen Parámetros para Ejecutar Poll de Relojes"), "Archivo"},
        {"a program that writes no file", programa, QStringLiteral("nada"), archivo, true, 60'000,
         QString::fromUtf8("Archivo %1 no fué creado").arg(archivo), "Programa"},
        {"a program that hangs", programa, QStringLiteral("cuelga"), archivo, true, 300,
         QString::fromUtf8(
             "Error al ejecutar el programa: %1\r\nEl programa no terminó en 0.3 segundos y fue "
             "detenido")
             .arg(programa),
         "Programa"},
        {"a program that is not there", dir.filePath(QStringLiteral("reloj.bat")), QString(), archivo, true,
         60'000, QString::fromUtf8("El programa: %1/reloj.bat no fué encontrado").arg(dir.path()),
         "Programa"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Set before the wizard is built from the context, since the limit differs by case; the
        // hanging program would otherwise hold the test for a full minute.
        contexto.limitePrograma = c.limiteMs;
        DialogScript cajas;
        // The answer is queued before the click, because the message box is modal and would block
        // the click until something closed it.
        cajas.answer(mrOk);
        WizAsistPollRelojes w(contexto);
        w.show();
        w.programa()->setText(c.programa);
        w.comandos()->setText(c.comandos);
        w.archivo()->setText(c.archivo);
        w.procesarTarjeta()->setChecked(c.procesar);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        // Asserted, not expected, since the next line reads the front element. Exactly one box
        // also shows that the first refusal stops the checks that follow it.
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().front().mensaje, c.mensaje);
        ASSERT_NE(w.focusWidget(), nullptr);
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(c.foco));
    }
}

// The program named in settings 2001 to 2003 shows on opening; it runs with its parameters as typed,
// the POLL file's lines reach the server, the parameters and the summary the log; the settings are
// written back only after the run, and only with the settings right.
TEST_F(WizardsProcesosAsistenciaTest, thePollRunsTheProgramAndRemembersItOnlyAfterARun)
{
    // The parameters edit holds 79 characters, as the setting does.
    const QString comandos = QStringLiteral("escribe %1 0101 \"7 58\" a;b").arg(archivo);
    // The file path comes from a temporary directory whose length varies by machine. A longer text
    // would not fit the edit, so this fails early with a clear cause instead of in the comparisons
    // further down.
    ASSERT_LE(comandos.size(), 79);
    // The three settings are stored before the settings module connects, so that it finds them
    // there.
    guardaGlobal(WizAsistPollRelojes::kGlobalPrograma, programa);
    guardaGlobal(WizAsistPollRelojes::kGlobalComandos, comandos);
    guardaGlobal(WizAsistPollRelojes::kGlobalArchivo, dir.filePath(QStringLiteral("anterior.dat")));
    auto global = globales(true);
    contexto.proceso.global = global.get();
    {
        // The inner block destroys this wizard before the second one opens. It changes the file
        // name and closes without running, so the stored name must still be "anterior.dat".
        WizAsistPollRelojes w(contexto);
        w.show();
        EXPECT_EQ(w.programa()->text(), programa);
        EXPECT_EQ(w.comandos()->text(), comandos);
        w.archivo()->setText(archivo);
        w.close();
    }
    // Closed without a run: nothing was written back.
    EXPECT_EQ(globalGuardado(WizAsistPollRelojes::kGlobalArchivo),
              dir.filePath(QStringLiteral("anterior.dat")));

    // The log may already hold earlier processes, so the test compares with this count and not
    // with a fixed number.
    const int antes = procesos();
    DialogScript cajas;
    WizAsistPollRelojes w(contexto);
    w.show();
    w.archivo()->setText(archivo);
    capturaPaginas(w, QStringLiteral("wiz_asist_poll_relojes"));
    // Pressing next is what runs the clock program: the file is read below before the execute
    // button has been touched. The button later sends the lines to the server.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    QFile poll(archivo);
    ASSERT_TRUE(poll.open(QIODevice::ReadOnly));
    // Shows how the typed parameters are split: after "escribe" and the path, 0101 is one
    // argument, the quoted "7 58" stays whole without its quotes, and a;b is not cut at the
    // semicolon, which gives three lines.
    EXPECT_EQ(QString::fromUtf8(poll.readAll()), QStringLiteral("0101\n7 58\na;b\n"));
    EXPECT_EQ(resumen(w),
              (QStringList{QStringLiteral("Programa: ") + programa, QStringLiteral("Parametros: ") + comandos,
                           QStringLiteral("Archivo POll: ") + archivo,
                           QString::fromUtf8("Procesar Tarjetas: Sí")}));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_asist_poll_relojes_resumen"));
    w.ejecutar()->click();
    ASSERT_TRUE(w.wizard().ejecutado());
    ASSERT_TRUE(esperaFin());
    // No answer was queued because no box is expected; if one did appear, its text is reported as
    // the failure.
    for (const auto &c : cajas.shown()) {
        ADD_FAILURE() << c.mensaje.toStdString();
    }
    EXPECT_EQ(procesos(), antes + 1);
    const QString log = ultimoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Poll"))) << log.toStdString();
    EXPECT_TRUE(log.contains(comandos)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ProcesarTarjetas"))) << log.toStdString();
    EXPECT_EQ(globalGuardado(WizAsistPollRelojes::kGlobalArchivo), archivo);
}

// The run itself must succeed; what fails is the later step that stores the typed values as
// defaults. The single box shown therefore belongs to that step, and the setting must not have
// taken the new text.
TEST_F(WizardsProcesosAsistenciaTest, withoutTheSettingsRightTheRunsDefaultsAreRefused)
{
    auto global = globales(false);
    contexto.proceso.global = global.get();
    DialogScript cajas;
    cajas.answer(mrOk);
    WizAsistPollRelojes w(contexto);
    w.show();
    // With cards to process there is something to do, so the empty file and program pass the page
    // that refuses when all are missing.
    w.procesarTarjeta()->setChecked(true);
    w.archivo()->setText(QString());
    w.programa()->setText(QString());
    w.comandos()->setText(QStringLiteral("nuevo"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // The run went through with no file and no program: only the cards are processed.
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("ProcesarTarjetas"))) << ultimoLog().toStdString();
    // "nuevo" was typed just for this comparison: finding it in the table would mean the write got
    // through without the right.
    EXPECT_NE(globalGuardado(WizAsistPollRelojes::kGlobalComandos), QStringLiteral("nuevo"));
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_TRUE(
        cajas.shown().front().mensaje.startsWith(QStringLiteral("Error al escribir defaults del wizard")));
    EXPECT_TRUE(cajas.shown().front().mensaje.contains(QStringLiteral("No tiene derecho")))
        << cajas.shown().front().mensaje.toStdString();
}

// This wizard has no parameters to ask, so it opens on the execution page and the test goes
// straight to the button without pressing next.
TEST_F(WizardsProcesosAsistenciaTest, processingCardsShowsOnlyItsExecutionPageAndRuns)
{
    DialogScript cajas;
    WizAsistProcesarTarjetas w(contexto);
    w.show();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.wizardControl()->count(), 1);
    EXPECT_EQ(
        w.advertencia()->text(),
        QString::fromUtf8("Las checadas de la tabla POLL serán registradas a los empleados en su tarjeta "
                          "diaria."));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_asist_procesar_tarjetas"));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("ProcesarTarjetasPendientes")))
        << ultimoLog().toStdString();
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("PuedeCambiarTarjeta"))) << ultimoLog().toStdString();
}

// The automatic punches: a refusal per missing choice, only the exit accepted, the card gate over
// the range, and the run's parameters in the log.
TEST_F(WizardsProcesosAsistenciaTest, automaticPunchesRefuseWithoutAChoiceAndRunWithTheExitAlone)
{
    DialogScript cajas;
    cajas.answer(mrOk);
    WizAsistRegistrosAut w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_asist_registros_aut"));
    EXPECT_FALSE(w.motivo()->isVisible());
    // Both boxes are cleared explicitly so the refusal does not depend on how the wizard sets them
    // on opening.
    w.entrada()->setChecked(false);
    w.salida()->setChecked(false);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().back().mensaje,
              QString::fromUtf8("Tiene Que Seleccionarse Una Opción De Agregar Checadas"));
    EXPECT_EQ(w.focusWidget(), w.entrada());
    // One of the two is enough to pass the page; the summary further on must then say No for the
    // entry and Sí for the exit.
    w.salida()->setChecked(true);
    const DateTime inicio = sesion.fechaAsistencia();
    // Date arithmetic is done on the day count: the end is set two days after the session's
    // attendance date.
    w.fechaFinal()->setValue(DateTime(inicio.days() + 2));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QStringList filas = resumen(w);
    EXPECT_TRUE(filas.contains(QStringLiteral("Agregar Entrada: No"))) << filas.join(u'|').toStdString();
    EXPECT_TRUE(filas.contains(QString::fromUtf8("Agregar Salida: Sí"))) << filas.join(u'|').toStdString();
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    const QString log = ultimoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("RegistrosAutomaticos"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("AgregarSalida"))) << log.toStdString();
}

// A company's settings with the cards closed up to a date (setting 182), not by status.
class LimiteTarjetas final : public GlobalesSesion
{
public:
    explicit LimiteTarjetas(DateTime limite)
        : m_limite(limite)
    {}
    // False and zero for every setting number leave the date as the one value able to close the
    // cards.
    bool getGlobalBooleano(int) const override { return false; }
    int getGlobalInteger(int) const override { return 0; }
    // Setting 182 gives the limit; any other number gets a default-constructed date.
    DateTime getGlobalDate(int numero) const override { return numero == 182 ? m_limite : DateTime(); }
    QString getGlobalString(int) const override { return QString(); }

private:
    DateTime m_limite;
};

// The date correction refuses equal dates on the first one, and asks the card gate for each of the
// two dates it changes.
TEST_F(WizardsProcesosAsistenciaTest, dateCorrectionRefusesEqualDatesAndGatesBothDates)
{
    DialogScript cajas;
    cajas.answer(mrOk);
    WizAsistCorregirFechas w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_asist_corregir_fechas"));
    // Pressed with the dates as the wizard opens them, which are equal, so the refusal needs no
    // setup.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().back().mensaje,
              QStringLiteral("La Fecha Actual y Fecha Nueva Deben Ser Diferentes"));
    EXPECT_EQ(w.focusWidget(), w.fechaActual());

    // The company's cards are closed up to a date: either date on or before it is refused.
    const DateTime actual = w.fechaActual()->value();
    // The limit lies ten days before the current date, so a date 20 days back falls in the closed
    // part and the current date itself does not.
    LimiteTarjetas limite(DateTime(actual.days() - 10));
    // The session receives a pointer to a local object. The guard on the next line is declared
    // after that object and so runs before it is destroyed, even when an assertion leaves the test
    // early.
    sesion.setGlobales(&limite);
    const auto restaura = qScopeGuard([this] { sesion.setGlobales(nullptr); });
    // Each pass puts exactly one date in the closed part: first the new one (0, -20), then the
    // present one (-20, 0). A gate that looked at just one of the two would let one of the passes
    // through.
    for (const auto &[desde, hacia] : {std::pair{0, -20}, std::pair{-20, 0}}) {
        SCOPED_TRACE(desde);
        w.fechaActual()->setValue(DateTime(actual.days() + desde));
        w.fechaNueva()->setValue(DateTime(actual.days() + hacia));
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    }
    w.fechaActual()->setValue(actual);
    // One day later differs from the present date and is past the limit, so both earlier causes of
    // refusal are gone while the limit is still in force.
    w.fechaNueva()->setValue(DateTime(actual.days() + 1));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    EXPECT_TRUE(resumen(w).contains(QString::fromUtf8("R. Hor. en Fecha Nueva: Sí")));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("FechaNueva"))) << ultimoLog().toStdString();
}

// What right 68 opens: with bit 1 alone no cancellations page and no reprocessing; unticking the
// schedule check takes the temporary schedules along; reprocessing needs the company's digit.
TEST_F(WizardsProcesosAsistenciaTest, recalculationOpensWhatRight68Grants)
{
    {
        // Built with right 68 at 15, as the fixture grants it; the block ends this wizard before
        // the right is reduced.
        WizAsistRecalcular w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_asist_recalcular"));
        EXPECT_TRUE(w.conCancelaciones());
        EXPECT_TRUE(w.temporales()->isEnabled());
        // A click and not a direct change of state, so the button's own handling runs as it would
        // for a user; the box starts ticked and ends cleared.
        w.revisa()->click();
        EXPECT_FALSE(w.revisa()->isChecked());
        EXPECT_FALSE(w.temporales()->isEnabled());
        w.temporales()->setChecked(false);
        w.reprocesar()->setChecked(true);
        // Cleared with the wizard open: the callback in the context reads the member again when
        // the page is checked on next.
        digito.clear();
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().back().mensaje,
                  QString::fromUtf8(
                      "No se puede Reprocesar Tarjetas sino se tiene un  # Dígito asignado a la Empresa"));
        EXPECT_EQ(w.focusWidget(), w.reprocesar());
    }
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 68, 1);
    // Changing the right on the server is not enough; the session's array must be reloaded before
    // the second wizard is built, or it would still see 15.
    sesion.cargaArregloDerechos();
    WizAsistRecalcular w(contexto);
    w.show();
    EXPECT_FALSE(w.conCancelaciones());
    EXPECT_FALSE(w.reprocesar()->isEnabled());
    EXPECT_TRUE(w.revisa()->isEnabled());
    DialogScript cajas;
    // The digit is still empty from the block above, yet the page passes, because reprocessing is
    // disabled here and does not ask for it.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_TRUE(resumen(w).contains(QStringLiteral("Aprobar Autorizaciones: No")));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("RecalcularTarjetas"))) << ultimoLog().toStdString();
}

// The pre-payroll calculation of a new period offers only "Nueva"; once past it "Todos", and each
// type needs its bit of right 64.
TEST_F(WizardsProcesosAsistenciaTest, prePayrollOffersItsTypesByPeriodAndRight)
{
    {
        WizAsistCalculoPrenomina w(contexto);
        w.show();
        EXPECT_TRUE(w.rbTipoNueva()->isChecked());
        EXPECT_FALSE(w.rbTipoTodos()->isEnabled());
    }
    periodo("PE_STATUS = 2, PE_USO = 0");
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 64, 1);
    sesion.cargaArregloDerechos();
    DialogScript cajas;
    WizAsistCalculoPrenomina w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_asist_calculo_prenomina"));
    EXPECT_TRUE(w.rbTipoTodos()->isChecked());
    // The right is not checked on the first two pages; the refusal comes on leaving the page where
    // the type is chosen.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaTipoCalculo());
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaTipoCalculo());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().back().mensaje,
              QString::fromUtf8("No Tiene Derecho para Calcular Pre-Nómina como Todos"));
    EXPECT_EQ(w.focusWidget(), w.rbTipoTodos());
    w.rbTipoNueva()->setChecked(true);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_TRUE(resumen(w).contains(QString::fromUtf8("Tipo de Cálculo: Nueva")));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("TipoCalculo"))) << ultimoLog().toStdString();
}

// The disability adjustment: an inverted range is refused on the start date; the verified list
// holds the cards inside a disability that do not carry its incidence, with their columns; "No"
// at the warning closes the wizard without a run, "Sí" runs it with the range and the inactive
// employees' choice.
TEST_F(WizardsProcesosAsistenciaTest, disabilityAdjustmentListsTheCardsToChange)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 611, 1);
    sesion.cargaArregloDerechos();
    QSqlDatabase db = demo();
    // Clears the cards and disabilities of both employees first, so the list read later is made up
    // of the rows inserted here and no demo data.
    sqlExec(db, QStringLiteral("DELETE FROM AUSENCIA_NOM WHERE CB_CODIGO IN (1, 2) AND AU_FECHA BETWEEN "
                               "'2026-03-02' AND '2026-03-06'"));
    sqlExec(db, QStringLiteral("DELETE FROM INCAPACI WHERE CB_CODIGO IN (1, 2)"));
    // Each disability starts on 3 March and lasts 2 days, with 5 March as its end date. The end is
    // the day of return: the 3rd and 4th are covered and the 5th is not.
    for (const char *fila : {"(1, '2026-03-03', 2, '2026-03-05', 'INC', 'A1')",
                             "(2, '2026-03-03', 2, '2026-03-05', 'INC', 'B1')"}) {
        sqlExec(db,
                QStringLiteral("INSERT INTO INCAPACI (CB_CODIGO, IN_FEC_INI, IN_DIAS, IN_FEC_FIN, IN_TIPO, "
                               "IN_NUMERO) VALUES %1")
                    .arg(QLatin1String(fila)));
    }
    // Employee 1 has a card before the disability, two inside it and one on the day of return;
    // employee 2 has one inside that already carries INC. Just the cards of the 3rd and 4th of
    // employee 1 are left to change.
    for (const char *fila : {"(1, '2026-03-02', '')", "(1, '2026-03-03', '')", "(1, '2026-03-04', 'FI')",
                             "(1, '2026-03-05', '')", "(2, '2026-03-03', 'INC')"}) {
        sqlExec(db, QStringLiteral("INSERT INTO AUSENCIA_NOM (CB_CODIGO, AU_FECHA, AU_TIPO) VALUES %1")
                        .arg(QLatin1String(fila)));
    }
    const int antes = procesos();
    const DateTime inicial = DateTime::fromQDate(QDate(2026, 3, 2));
    const DateTime final = DateTime::fromQDate(QDate(2026, 3, 6));
    {
        DialogScript cajas;
        WizAsistAjustIncapaCal w(contexto);
        w.show();
        // The range is entered backwards on purpose, with 6 March as the start and 2 March as the
        // end, and set right on the same wizard after the refusal.
        w.fechaInicial()->setValue(final);
        w.fechaFinal()->setValue(inicial);
        cajas.answer(mrOk);
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(
            cajas.shown().back().mensaje,
            QString::fromUtf8(
                "¡ Error En Rango De Fechas. ! La Fecha Final Debe Ser Mayor o Igual A La Fecha Inicial"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(w.focusWidget(), w.fechaInicial());
        w.fechaInicial()->setValue(inicial);
        w.fechaFinal()->setValue(final);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        capturaPaginas(w, QStringLiteral("wiz_asist_ajust_incapa_cal"));
        QStringList titulos;
        QStringList filas;
        {
            ModalScript script;
            // Runs when the select button opens its modal list, so it must be registered before
            // that click. What it reads is kept in lists outside the script and compared once the
            // dialog has closed.
            script.answer([&](QDialog &form) {
                // The cast is not checked at run time: it relies on the wizard opening this kind
                // of list and no other dialog.
                auto &grid = static_cast<BaseGridSelect &>(form);
                EXPECT_EQ(grid.windowTitle(), QStringLiteral("Seleccione las tarjetas de Asistencia"));
                QAbstractItemModel *m = grid.grid()->model();
                QHeaderView *cabecera = grid.grid()->horizontalHeader();
                // Walks the headers in the order they are seen and translates each position to its
                // model column, skipping hidden ones, so the expected titles also fix the visible
                // order.
                for (int v = 0; v < cabecera->count(); ++v) {
                    const int c = cabecera->logicalIndex(v);
                    if (!grid.grid()->isColumnHidden(c)) {
                        titulos << m->headerData(c, Qt::Horizontal).toString();
                    }
                }
                for (int r = 0; r < m->rowCount(); ++r) {
                    // Joins employee, date and incidence. A card without an incidence ends in a
                    // blank, which is why the first expected row is "1 03/Mar/2026 " with a
                    // trailing space.
                    filas << m->index(r, 0).data().toString() + u' ' + m->index(r, 2).data().toString() +
                                 u' ' + m->index(r, 3).data().toString();
                }
                testing::capturaSiSePide(&grid, QStringLiteral("wiz_asist_ajust_incapa_cal_grid"));
                // Row 1 is the card of 4 March. It is excluded after the rows were read, so the
                // comparison still sees both cards.
                grid.grid()->selectionModel()->select(m->index(1, 0), QItemSelectionModel::ClearAndSelect |
                                                                          QItemSelectionModel::Rows);
                grid.excluir()->click();
                grid.ok()->click();
            });
            w.seleccionar()->click();
        }
        EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"),
                                        QStringLiteral("Fecha"), QStringLiteral("Incidencia"),
                                        QStringLiteral("Tipo Incapacidad"), QStringLiteral("Fecha Inicial"),
                                        QStringLiteral("Fecha Final"), QStringLiteral("# de Incapacidad"),
                                        QString::fromUtf8("Día"), QStringLiteral("Tipo")}));
        EXPECT_EQ(filas, (QStringList{QStringLiteral("1 03/Mar/2026 "), QStringLiteral("1 04/Mar/2026 FI")}))
            << filas.join(u'|').toStdString();
        // Accepting the list, even with a row excluded, leaves the selection marked as verified.
        EXPECT_TRUE(w.verificacion());
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_TRUE(resumen(w).contains(QStringLiteral("Incluir Bajas: No")))
            << resumen(w).join(u'|').toStdString();
        // Answers the warning raised by the execute button; with No the wizard closes as rejected,
        // and the unchanged process count after this block proves that nothing was launched.
        cajas.answer(mrNo);
        w.ejecutar()->click();
        EXPECT_EQ(cajas.shown().back().titulo, QString::fromUtf8("¡ Atención !"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
    }
    EXPECT_EQ(procesos(), antes);
    DialogScript cajas;
    WizAsistAjustIncapaCal w(contexto);
    w.show();
    w.fechaInicial()->setValue(inicial);
    w.fechaFinal()->setValue(final);
    w.bajas()->setChecked(true);
    // Presses next until the execution page appears, with a limit of three so that a page that
    // refuses to advance ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 3 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    cajas.answer(mrYes);
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(procesos(), antes + 1);
    const QString log = ultimoLog();
    // Checks that the start date and the choice to include inactive employees travelled under
    // these parameter names.
    EXPECT_TRUE(log.contains(QStringLiteral("dInicial")) && log.contains(QStringLiteral("Bajas")))
        << log.toStdString();
}

// Every number of the factory opens its own wizard.
TEST_F(WizardsProcesosAsistenciaTest, eachProcessOpensItsWizard)
{
    // Pairs each process number with the object name its wizard carries. The numbers are not
    // consecutive: 13 is absent and the disability adjustment is 160.
    const std::pair<int, const char *> casos[] = {
        {10, "WizAsistPollRelojes"},     {11, "WizAsistProcesarTarjetas"}, {12, "WizAsistCalculoPrenomina"},
        {14, "WizAsistRegistrosAut"},    {15, "WizAsistCorregirFechas"},   {16, "WizAsistRecalcular"},
        {160, "WizAsistAjustIncapaCal"},
    };
    // Ties the table to the factory's own list, so a process added there fails here until it gets
    // its row.
    ASSERT_EQ(procesosWizardsAsistencia().size(), std::size(casos));
    for (const auto &[proceso, clase] : casos) {
        SCOPED_TRACE(proceso);
        ModalScript script;
        QString abierto;
        // Notes the name of the dialog that opened and rejects it, which is why the factory call
        // below returns false. If no dialog opened, the name would stay empty and the comparison
        // would fail.
        script.answer([&](QDialog &d) {
            abierto = d.objectName();
            d.reject();
        });
        EXPECT_FALSE(muestraWizardAsistencia(proceso, contexto));
        EXPECT_EQ(abierto, QString::fromLatin1(clase));
    }
}

} // namespace cardo
