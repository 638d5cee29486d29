/*
 * Walks the date correction and group meal wizards page by page, runs them against the test server
 * and checks the tables, the result and the process log. The base fixture of this code grants the
 * right, builds the process module and its starters, and collects each run's result instead of
 * showing it. A run ends after the click that starts it, so tests wait with esperaFin before
 * reading anything. A second fixture builds on the first to run the group meal from a file and
 * list the stored meals and logged errors.
 */
#include "appserver/demo_company.h"
#include "cafeteria/widgets/wizards_cafeteria.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "test_support/captura_skin.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_hora.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The cafeteria's date correction as the demo's user with the process's right, run on the stand-in.
class WizardsCafeteriaTest : public WizNomSesionTest
{
protected:
    // Builds in order of dependence: rights, process module, starters, and then the context handed
    // to the wizards.
    void SetUp() override
    {
        WizNomSesionTest::SetUp();
        // The right is assigned on the server and then loaded into the session; loading first
        // would leave the session with the old rights.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 397, 1);
        sesion.cargaArregloDerechos();
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Takes the place of the result window: the messages and the last result are kept for the
        // checks, and no window waits for a user.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &mensajes, bool) {
            resultados << mensajes;
            ultimoResultado = info;
            return 0;
        });
        // The starters get the active period, IMSS and system values through these functions,
        // which fill the parameters from the session at the time of each call.
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        // The context holds plain pointers and owns nothing, so a wizard must not outlive the
        // module, the starters or the session.
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.cliente = &sesion;
    }
    // The starters hold a reference to the process module, so they are destroyed first, and the
    // base fixture with its server and session last.
    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }
    // Keeps the event loop turning until no process is pending, for up to 60 seconds, and returns
    // false on timeout. It is also true at once when nothing was started, so it does not prove
    // that a run took place.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    ContextoWizardNomina contexto;
    QStringList resultados;
    ProcessInfo ultimoResultado;
};

// Checks the refusal of equal dates, then the two routes through the pages, and finally runs the
// correction on a single invitation.
TEST_F(WizardsCafeteriaTest, theDateCorrectionRefusesEqualDatesAndSkipsTheFiltersForInvitations)
{
    DialogScript cajas;
    cajas.answer(mrOk);
    WizEmpCorregirFechasCafe w(contexto);
    w.show();
    EXPECT_EQ(w.actual()->value(), sesion.fechaAsistencia());
    EXPECT_TRUE(w.opcion(0)->isChecked());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_corregir_fechas_cafe"));
    // Neither date has been touched yet and they start out equal, so Next must stay on the
    // parameters page and show the one box answered above.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1U);
    EXPECT_EQ(cajas.shown().back().mensaje,
              QString::fromUtf8("¡ La fecha actual y la nueva deben ser diferentes !"));

    // Read before the new date is set, so the invitation inserted below lies exactly on the date
    // to be corrected.
    const DateTime actual = w.actual()->value();
    const QString de = actual.toQDate().toString(Qt::ISODate);
    const QString a = (actual + 1).toQDate().toString(Qt::ISODate);
    // The hour 1155 marks this invitation so that it can be found again after the run; MIN gives a
    // single inviter that exists in the demo.
    sqlExec(
        demo(),
        QStringLiteral(
            "INSERT INTO CAF_INV (IV_CODIGO, CF_FECHA, CF_HORA, CF_TIPO, CF_COMIDAS) SELECT MIN(IV_CODIGO), "
            "?, '1155', 1, 2 FROM INVITA"),
        {de});
    w.nueva()->setValue(actual + 1);
    // Meals and invitations: the filter page comes next.
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // Only invitations: straight to the last page and back.
    w.opcion(2)->click();
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    // Back must skip the filter page as well, returning to the parameters and not to a page that
    // was never shown.
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_FALSE(resultados.isEmpty());
    EXPECT_TRUE(ultimoLog().contains(QStringLiteral("Corregir"))) << ultimoLog().toStdString();
    // The marked invitation is now found on the following day, so the run moved it; a count of 0
    // would mean that it stayed on its old date.
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT COUNT(*) FROM CAF_INV WHERE CF_HORA = '1155' AND CF_FECHA = ?"), {a})
            .toInt(),
        1);
}

} // namespace cardo

namespace cardo {

// Covers the page rules of both modes in one wizard, then runs only the manual mode, for employees
// 1 and 2.
TEST_F(WizardsCafeteriaTest, theGroupMealTakesAFileStraightToTheLastPageOrGivesAMealToTheFilteredEmployees)
{
    // The base fixture grants only the right of the date correction; this wizard needs another
    // one, again followed by a reload into the session.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 396, 1);
    sesion.cargaArregloDerechos();
    DialogScript cajas;
    // Three refusals are expected: no file name, a file that does not exist and a count of zero.
    cajas.answer({mrOk, mrOk, mrOk});
    WizEmpComidasGrupales w(contexto, {QStringLiteral("CAF1"), QStringLiteral("CAF2")});
    w.show();
    EXPECT_TRUE(w.manual()->isChecked());
    EXPECT_FALSE(w.archivo()->isEnabled());
    EXPECT_EQ(w.estacion()->currentIndex(), -1);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_comidas_grupales"));
    // File mode: a file is asked for and must exist; then the last page comes next, and back.
    w.importar()->click();
    EXPECT_TRUE(w.archivo()->isEnabled());
    EXPECT_FALSE(w.cantidad()->isEnabled());
    // The file name is still empty, which gives the first refusal; the path set next does not
    // exist and gives the second.
    w.siguiente()->click();
    w.archivo()->setText(carpeta.filePath(QStringLiteral("no_existe.dat")));
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    const QString archivo = carpeta.filePath(QStringLiteral("comidas.dat"));
    {
        // The block closes the file, so its contents are on disk before the wizard looks at it.
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The second line is not a valid punch, yet the page lets the file through: at this point
        // its lines are not judged.
        f.write("1,20260314,1300,2,1\nlinea mala\n");
    }
    w.archivo()->setText(archivo);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // Manual mode: a count of zero stays; then the filter page, and back from the last page to it.
    w.manual()->click();
    w.cantidad()->setValue(0);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    QStringList mensajes;
    for (const ShownDialog &c : cajas.shown()) {
        mensajes << c.mensaje;
    }
    // The order of the messages matches the order of the attempts, and the steps that were
    // accepted added none.
    EXPECT_EQ(mensajes, (QStringList{QStringLiteral("No se ha especificado archivo"),
                                     QStringLiteral("El archivo especificado no existe"),
                                     QStringLiteral("La cantidad debe de ser mayor que cero")}));
    w.cantidad()->setValue(2);
    // The index counts from zero and the types from one, so index 2 is stored as type 3.
    w.tipo()->setCurrentIndex(2);
    w.hora()->setValue(QStringLiteral("1245"));
    w.fecha()->setValue(DateTime::fromQDate(QDate(2026, 3, 14)));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    // A range from 1 to 2 keeps the run to two employees, which the stored rows and the counts
    // below rely on.
    w.rbRango()->click();
    w.eInicial()->setText(QStringLiteral("1"));
    w.eFinal()->setText(QStringLiteral("2"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    EXPECT_FALSE(resultados.isEmpty());
    const QString log = ultimoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("TipoComida"))) << log.toStdString();
    // No station was chosen, its index still being -1, so the log must not mention one, while the
    // meal type is listed.
    EXPECT_FALSE(log.contains(QString::fromUtf8("Estación"))) << log.toStdString();
    QStringList guardadas;
    QSqlQuery q = sqlExec(
        demo(), QStringLiteral("SELECT CB_CODIGO, CF_HORA, CF_TIPO, CF_COMIDAS, COALESCE(CF_RELOJ, '') "
                               "FROM CAF_COME WHERE CF_FECHA = '2026-03-14' ORDER BY CB_CODIGO"));
    while (q.next()) {
        guardadas << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString());
    }
    // One meal for each employee of the range, with hour 1245, type 3 and count 2. The empty value
    // at the end is the station, read as an empty text when null.
    EXPECT_EQ(guardadas, (QStringList{QStringLiteral("1|1245|3|2|"), QStringLiteral("2|1245|3|2|")}));
    // The run counts the employees it went through and names the last, in its answer and its log.
    EXPECT_EQ(ultimoResultado.maximo(), 2);
    EXPECT_EQ(ultimoResultado.procesados(), 2);
    EXPECT_EQ(ultimoResultado.empleado(), 2);
    // The highest folio is the latest run. Its stored maximum, step and last employee must agree
    // with the result the client received.
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT PC_MAXIMO || ':' || PC_PASO || ':' || CB_CODIGO FROM "
                                         "PROCESO WHERE PC_FOLIO = (SELECT MAX(PC_FOLIO) FROM PROCESO)"))
            .toString(),
        QStringLiteral("2:2:2"));
}

} // namespace cardo

namespace cardo {

// The group meal from a punch file: the client sends the file's lines with the run, the server
// stores the meals of the good lines and writes each bad one to the run's log with its reason.
class ComidasDeArchivoTest : public WizardsCafeteriaTest
{
protected:
    // Adds the group meal's right to what the base fixture prepared, and reloads the session so
    // that the wizard can be used.
    void SetUp() override
    {
        WizardsCafeteriaTest::SetUp();
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 396, 1);
        sesion.cargaArregloDerechos();
    }
    // Runs the wizard in file mode on the file; whether it got to start the run.
    bool corre(const QString &archivo, bool borrarAntes = false)
    {
        // Each call uses a new wizard, so nothing chosen in an earlier run carries over to the
        // next.
        WizEmpComidasGrupales w(contexto, {QStringLiteral("CAF1")});
        w.show();
        w.importar()->click();
        w.archivo()->setText(archivo);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // Removing the file only now, after the page has accepted it, leaves the failure to the
        // moment the run is started.
        if (borrarAntes) {
            QFile::remove(archivo);
        }
        const int antes = procesosRegistrados();
        w.ejecutar()->click();
        // ASSERT macros need a function that returns void, so a timeout is added as a failure and
        // the function still returns its answer.
        if (!esperaFin()) {
            ADD_FAILURE() << "the run did not end";
        }
        // A new row in PROCESO is the proof that a run began; a start refused on the client leaves
        // the count as it was.
        return procesosRegistrados() > antes;
    }
    int procesosRegistrados()
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    }
    // Looks only at 20 May 2026, the date used in the files of these tests, so meals of other
    // dates do not mix in.
    QStringList comidas()
    {
        QStringList filas;
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, CF_HORA, CF_TIPO, CF_COMIDAS, "
                                                     "COALESCE(CF_RELOJ, '') FROM CAF_COME WHERE CF_FECHA "
                                                     "= '2026-05-20' ORDER BY CB_CODIGO, CF_HORA"));
        while (q.next()) {
            filas << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString(), q.value(4).toString());
        }
        return filas;
    }
    // The error lines of the last run's log.
    QStringList errores()
    {
        // Filters the messages by type and by the highest folio, so a second run returns its own
        // errors and not those of the first.
        QStringList lineas;
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT PM_TEXTO FROM PROCESO_MSG WHERE PM_TIPO = 2 AND "
                                                     "PC_FOLIO = (SELECT MAX(PC_FOLIO) FROM PROCESO) ORDER "
                                                     "BY PM_ORDEN"));
        while (q.next()) {
            lineas << q.value(0).toString();
        }
        return lineas;
    }
};

// Runs a file with two good lines, six bad ones and an empty one, then runs it again to show that
// nothing is stored twice.
TEST_F(ComidasDeArchivoTest, storesTheGoodLinesAndLogsEachBadOneWithItsReasonAgainOnASecondRun)
{
    const QString archivo = carpeta.filePath(QStringLiteral("checadas.dat"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1,20260520,1300,2,1\r\n"
                " 2 , 20260520 , 930 , 1 , 2 , CAF1\r\n"
                "9999,20260520,1300,1,1\r\n"
                "3,20260520,12x5,1,1\r\n"
                "3,20260520,1300,10,1\r\n"
                "1,20260520,1300,3,1\r\n"
                "\r\n"
                "4,20260520,1300\r\n"
                "5,20261340,1300,1,1\r\n");
    }
    ASSERT_TRUE(corre(archivo));
    // The hour 930 is stored as 0930, and the station arrives without the spaces that surrounded
    // it.
    const QStringList guardadas{QStringLiteral("1|1300|2|1|"), QStringLiteral("2|0930|1|2|CAF1")};
    EXPECT_EQ(comidas(), guardadas);
    const QStringList esperados{
        QString::fromUtf8("Renglón 3 («9999,20260520,1300,1,1»): el empleado 9999 no existe"),
        QString::fromUtf8("Renglón 4 («3,20260520,12x5,1,1»): la hora «12x5» no es válida"),
        QString::fromUtf8(
            "Renglón 5 («3,20260520,1300,10,1»): el tipo de comida debe ser un valor entre 1 a 9"),
        QString::fromUtf8("Renglón 6 («1,20260520,1300,3,1»): el empleado 1 ya tiene una comida el "
                          "20/05/2026 a las 13:00"),
        QString::fromUtf8("Renglón 8 («4,20260520,1300»): faltan datos; se esperan empleado, fecha, hora, "
                          "tipo y cantidad"),
        QString::fromUtf8("Renglón 9 («5,20261340,1300,1,1»): la fecha «20261340» no es válida (AAAAMMDD)"),
    };
    EXPECT_EQ(errores(), esperados);
    // One bad line is enough for the run to end with an error, although the good ones were stored.
    EXPECT_EQ(ultimoResultado.status(), ProcessStatus::epsError);
    EXPECT_EQ(ultimoResultado.totalErrores(), esperados.size());
    // Nine lines minus the empty one are 8, of which 2 were stored and 6 logged.
    EXPECT_TRUE(ultimoLog().contains(QString::fromUtf8("Comidas registradas del archivo: 2 de 8 renglones")))
        << ultimoLog().toStdString();

    // The same file again: every good line is now a duplicate and nothing changes.
    ASSERT_TRUE(corre(archivo));
    EXPECT_EQ(comidas(), guardadas);
    QStringList segunda{
        QString::fromUtf8(
            "Renglón 1 («1,20260520,1300,2,1»): el empleado 1 ya tiene una comida el 20/05/2026 "
            "a las 13:00"),
        QString::fromUtf8(
            "Renglón 2 («2 , 20260520 , 930 , 1 , 2 , CAF1»): el empleado 2 ya tiene una comida "
            "el 20/05/2026 a las 09:30"),
    };
    // Errors are logged in the order of the file, so the two new duplicates come before the six of
    // the first run, 8 in all.
    segunda << esperados;
    EXPECT_EQ(errores(), segunda);
}

// A file without bad lines must end as OK; one deleted after being chosen must give a single
// message, start no process and leave the meals alone.
TEST_F(ComidasDeArchivoTest, aFileOfGoodLinesEndsWellAndAMissingFileIsAClearErrorThatStoresNothing)
{
    const QString archivo = carpeta.filePath(QStringLiteral("buenas.txt"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both lines mean 07:15, one written with its leading zero and one without, and both end
        // up as 0715. These lines end in a plain line feed.
        f.write("2,20260520,0715,1,1\n3,20260520,715,1,1\n");
    }
    ASSERT_TRUE(corre(archivo));
    EXPECT_EQ(ultimoResultado.status(), ProcessStatus::epsOK);
    EXPECT_EQ(comidas(), (QStringList{QStringLiteral("2|0715|1|1|"), QStringLiteral("3|0715|1|1|")}));

    // The file goes away between choosing it and applying: the start says so and nothing runs.
    const QString otro = carpeta.filePath(QStringLiteral("se_va.dat"));
    {
        QFile f(otro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("4,20260520,1400,1,1\n");
    }
    // Created only now, so the box counted below can only come from the second file.
    DialogScript cajas;
    cajas.answer(mrOk);
    EXPECT_FALSE(corre(otro, true));
    ASSERT_EQ(cajas.shown().size(), 1U);
    // Only the end of the text is compared, since the box may put other words before the reason;
    // the path must be that of the deleted file.
    EXPECT_TRUE(
        cajas.shown().front().mensaje.endsWith(QStringLiteral("El archivo especificado no existe: ") + otro))
        << cajas.shown().front().mensaje.toStdString();
    // The same two meals as before, and none for employee 4, whose line was in the deleted file.
    EXPECT_EQ(comidas(), (QStringList{QStringLiteral("2|0715|1|1|"), QStringLiteral("3|0715|1|1|")}));
}

} // namespace cardo
