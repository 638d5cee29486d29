#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "appserver/global/global_module.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/field.h"
#include "foundation/globales_tabla.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wizards_anuales.h"
#include "nomina/widgets/declaracion_anual.h"
#include "nomina/widgets/wiz_nom_ispt_anual_pago.h"
#include "nomina/widgets/wiz_nom_retroactivos.h"
#include "nomina/widgets/wiz_nom_sal_neto_bruto.h"
#include <QListWidget>
#include "foundation/vela_client_data_set.h"
#include "test_support/temp_dir.h"
#include "ui/search/diccionario_busqueda.h"
#include <QFile>
#include <QTabWidget>
#include "nomina/widgets/wizards_recalculo.h"
#include "process/arrancadores_calculos.h"
#include <QTableWidget>
#include "process/widgets/empleado_grid_select.h"
#include "server_api/global/api_cliente_global.h"
#include "settings/dm_global.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "server_api/procesos/procesos_derechos.h"
#include "test_support/captura_skin.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "ui/core/vela_fecha.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace cardo {

// The demo company open as its user on weekly period 3, with the process module and its starters
// running against the stand-in server: what a wizard starts reaches the server's process log.
class WizardsAnualesTest : public WizNomSesionTest
{
protected:
    // The order follows the dependencies: the base opens the server and session, the process
    // module reads the session, the starters are built on the process module, and the context then
    // receives the addresses of all of them.
    void SetUp() override
    {
        // The base goes first because `server` and `sesion`, used from the next line on, come from
        // it.
        WizNomSesionTest::SetUp();
        appserverTestDerechosProcesos(*server);
        periodo("PE_STATUS = 0, PE_USO = 0");
        // The lambda asks the session for company and user at each call instead of capturing their
        // values, so a process started later carries what the session holds at that moment.
        procesos = std::make_unique<DmProcesos>([this] {
            return ContextoProceso::de(sesion.empresa(), sesion.usuario(), QStringLiteral("PC-H48"));
        });
        // The callback that handles a finished process opens nothing here and answers the folio,
        // so the end of a process cannot hold up a test with a window.
        procesos->setMuestraResultado(
            [](const ProcessInfo &info, const QString &, bool) { return info.folio(); });
        ActivosArrancadores activos;
        // The active year, type and number come from the session when a process starts. A wizard
        // that sends a year of its own has to override or accompany these values, which several
        // tests check in the log.
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*procesos, activos);
        ContextoWizardsNomina &nomina = contexto.pares.nomina;
        // The context gets plain pointers and owns none of these objects; the fixture's members
        // do, and they must outlive the wizards built from the context.
        nomina.proceso.cliente = &sesion;
        nomina.proceso.procesos = procesos.get();
        nomina.proceso.arrancadores = arrancadores.get();
        nomina.conceptos = &conceptos;
        // Answers false for a period that does not exist, leaving `status` untouched, and true
        // with PE_STATUS otherwise. The arguments come as year, number, type while the query binds
        // year, type, number: a call with number 4 and type 1 binds 1 and then 4.
        contexto.pares.buscaPeriodo = [this](int y, int numero, int tipo, int &status) {
            // The table is read at each call, with nothing kept, so the UPDATE statements by which
            // tests prepare the periods take effect on the next check of a wizard.
            const QVariant v = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                         QStringLiteral("SELECT PE_STATUS FROM PERIODO WHERE PE_YEAR = ? AND "
                                                        "PE_TIPO = ? AND PE_NUMERO = ?"),
                                         {y, tipo, numero});
            // An invalid value is taken as a missing row. Period 900, used by the tests, ends here
            // and gives the wizards' messages about a period that is not defined.
            if (!v.isValid()) {
                return false;
            }
            status = v.toInt();
            return true;
        };
        // The key and description fields are named here and defined just below; createDataSet()
        // then builds the structure from the definitions, so these have to come before it.
        conceptos.setLookupKeyField(QStringLiteral("CO_NUMERO"));
        conceptos.setLookupDescriptionField(QStringLiteral("CO_DESCRIP"));
        conceptos.addFieldDef({QStringLiteral("CO_NUMERO"), FieldType::Integer});
        conceptos.addFieldDef({QStringLiteral("CO_DESCRIP"), FieldType::String, 30});
        conceptos.createDataSet();
        // Concept 12 is the one the pay wizards are given and concept 1 the one the retroactive
        // pay uses. Tests that need more concepts append them to this same table.
        for (const auto &[numero, descripcion] : {std::pair{1, "Sueldo"}, std::pair{12, "Aguinaldo"}}) {
            conceptos.append();
            conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
            conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
            conceptos.post();
        }
        // Merging the change log makes the posted rows count as loaded data instead of pending
        // insertions.
        conceptos.mergeChangeLog();
    }
    // Releases in the reverse order of construction: the starters were built on the process
    // module, and both work against the server that the base closes last. The context's pointers
    // are not cleared, so wizards must be gone by now; as locals of the tests they are.
    void TearDown() override
    {
        arrancadores.reset();
        procesos.reset();
        global.reset();
        WizNomSesionTest::TearDown();
    }

    // A lookup table (savings or loan types) of one row.
    static void tabla(VelaLookupDataSet &tipos, const char *codigo, const char *descripcion)
    {
        // Meant for a data set still without structure, since it defines the fields and creates
        // the set itself. A second row is added afterwards with append() and post(), not by
        // calling this again. Codes hold up to 6 characters and descriptions up to 30.
        tipos.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tipos.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        tipos.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        tipos.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        tipos.createDataSet();
        tipos.append();
        tipos.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
        tipos.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8(descripcion));
        tipos.post();
        tipos.mergeChangeLog();
    }

    // Starts the wizard's process and waits for its end; the message the server recorded.
    QString ejecuta(CxBaseWizard &w)
    {
        // The list is indexed from zero, so its count before the click is the index of the process
        // about to start: with two processes listed, the new one will be at index 2.
        const int antes = procesos->listaProcesos().count();
        w.ejecutar()->click();
        // Waits up to 60 seconds while events keep running, so the process can report its
        // progress. The order of the conditions matters: the entry at `antes` is copied only once
        // the count shows that it exists.
        const bool termino = QTest::qWaitFor(
            [&] {
                return procesos->listaProcesos().count() > antes && procesos->procesosActivos() == 0 &&
                       procesos->listaProcesos().copia(antes).status() != ProcessStatus::epsEjecutando;
            },
            60'000);
        if (!termino) {
            // The two failures come back as text in parentheses instead of failing here, so a
            // caller's search for parameters fails with this text printed, and a test can also
            // expect the missing record on purpose.
            return QStringLiteral("(sin terminar)");
        }
        // One more round of events lets updates still queued reach the list before the entry is
        // copied for good.
        QCoreApplication::processEvents();
        const ProcessInfo info = procesos->listaProcesos().copia(antes);
        // The record is read from the server's storage by folio. The text returned is therefore
        // what the server received and logged, not what the client believes it sent.
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
        if (!registro) {
            return QStringLiteral("(sin registro) ") + info.error();
        }
        QStringList textos;
        for (const ProcesoMensaje &m : registro->mensajes) {
            textos << m.texto;
        }
        // One line for each recorded message; callers search for pieces inside the text, so the
        // order and number of the messages do not matter to them.
        return textos.join(u'\n');
    }

    // One message box expected, with its text; the page kept.
    static void rechaza(CxBaseWizard &w, const char *mensaje) { rechaza(w, QString::fromUtf8(mensaje)); }
    // Clicks "next" once and expects the wizard to stay where it is. The ASSERT inside leaves this
    // helper, not the test that called it, so the caller goes on after a failure.
    static void rechaza(CxBaseWizard &w, const QString &mensaje)
    {
        QWidget *pagina = w.wizardControl()->currentWidget();
        // The script exists and holds its answer before the click, because the box is raised while
        // the click is being handled. It lives only for this call, so the boxes counted are those
        // of this one check.
        DialogScript cajas;
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), pagina);
        // Guards the two reads of the first box below: with no box shown there is nothing at index
        // 0.
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, mensaje);
        EXPECT_EQ(cajas.shown().at(0).titulo, w.windowTitle());
    }

    // Clicks "next" at most six times and stops at the execution page. The bound keeps a page that
    // refuses to advance from looping without end, so callers that depend on the arrival assert
    // the current page afterwards.
    static void alResumen(CxBaseWizard &w)
    {
        for (int i = 0; i < 6 && w.wizardControl()->currentWidget() != w.paginaEjecucion(); ++i) {
            w.siguiente()->click();
        }
    }

    // Goes through the pages by index, which does not pass through the checks of the "next"
    // button, and ends on page 0. A test that was on another page has to return to it. Page 2 of
    // "wiz_nom_par_60" is captured as "wiz_nom_par_60_2".
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    // Counts a table's rows for one period of type 1 in the test's year. A table name cannot be a
    // bound value, so it is put into the text and must be a literal of the tests; the year and
    // number are bound.
    int renglones(const char *tabla, int numero)
    {
        return sqlScalar(demo(),
                         QStringLiteral(
                             "SELECT COUNT(*) FROM %1 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?")
                             .arg(QLatin1String(tabla)),
                         {year, numero})
            .toInt();
    }

    // The wizards keep their defaults in the company's settings, which the user may change (the
    // right of the global settings, modify bit).
    void conGlobales()
    {
        // The right is granted before the settings module connects. 0xFF turns on the eight low
        // bits, so the later writes of the wizards are accepted by the server.
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                       GlobalModule::kDerechoGlobales, 0xFF);
        // The company is copied into the lambda, so the module keeps answering the same company
        // without going back to the session.
        const OleVariant empresa = sesion.empresa();
        global = std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        global->conectar();
        contexto.pares.nomina.proceso.global = global.get();
    }
    // A setting as the server holds it, read by a data module of its own, as the text of its type.
    QString leeGlobal(int numero)
    {
        // A module of its own is connected at each call, so the answer cannot come from values
        // that `global`, the module the wizards write through, keeps in memory.
        const OleVariant empresa = sesion.empresa();
        DmGlobal otra(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        otra.conectar();
        // Each type is read by its own getter and turned into text, so that one comparison serves
        // for all settings. QString::number() gives a real up to six significant digits: 2016.5
        // stays whole, while 12345.678 would read "12345.7".
        switch (getTipoGlobal(numero)) {
        case TipoGlobal::tgFloat:
            return QString::number(otra.getGlobalReal(numero));
        case TipoGlobal::tgNumero:
            return QString::number(otra.getGlobalInteger(numero));
        default:
            return otra.getGlobalString(numero);
        }
    }
    // The last process started ended well.
    void terminoBien()
    {
        // Without a process in the list the index count() - 1 below would be -1, so the helper
        // stops here.
        ASSERT_GT(procesos->listaProcesos().count(), 0);
        const ProcessInfo info = procesos->listaProcesos().copia(procesos->listaProcesos().count() - 1);
        EXPECT_EQ(info.status(), ProcessStatus::epsOK) << info.error().toStdString();
    }

    // Passed to the wizards' constructors. Tests change its members before building a wizard, and
    // point some of them at their own local tables.
    ContextoWizardsAnuales contexto;
    VelaLookupDataSet conceptos;
    // Stays empty unless a test calls conGlobales(); most tests run without the company's
    // settings.
    std::unique_ptr<DmGlobal> global;
    // Declared before the starters that are built on it, so the destruction of the members also
    // takes the starters first.
    std::unique_ptr<DmProcesos> procesos;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
};

// Copy and cancel propose the active payrolls and refuse equal payrolls and a new payroll that is
// not defined or is posted; a good copy replaces the new payroll's rows on the server.
TEST_F(WizardsAnualesTest, copyAndCancelRefuseTheirTargetsAndACopyReplacesTheRows)
{
    // Status 0 leaves period 4 open, which makes it an acceptable target for the good copy and the
    // good cancellation at the end of each pass.
    sqlExec(demo(),
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = 0 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                           "PE_NUMERO = 4"),
            {year});
    // The order matters: copying (60) goes first and cancelling (27) second, so when the loop ends
    // period 4 holds the cancellation whose sign is checked below. The second pass also finds
    // period 4 already full, which shows that rows are replaced and not added.
    for (const int proceso : {60, 27}) {
        SCOPED_TRACE(proceso);
        std::unique_ptr<CxBaseWizard> w = creaWizardAnual(proceso, contexto);
        w->show();
        capturaPaginas(*w, QStringLiteral("wiz_nom_par_%1").arg(proceso));
        // The factory returns the common base, so the cast has to follow the process number: 60
        // builds a WizNomPares and 27 a WizNomCancelar. Both hand out the same group of controls.
        const NominasPar n = proceso == 60 ? static_cast<WizNomPares &>(*w).nominas()
                                           : static_cast<WizNomCancelar &>(*w).nominas();
        EXPECT_EQ(n.tipo->llaveEntero(), 1);
        EXPECT_EQ(n.yearOriginal->value(), year);
        EXPECT_EQ(n.yearNuevo->value(), year);
        // The original payroll is proposed from the active period, 3, and the new one is left at 0
        // for the user to fill in.
        EXPECT_EQ(n.numeroOriginal->value(), 3);
        EXPECT_EQ(n.numeroNuevo->value(), 0);
        // Qt reports a focus widget only for the active window, so the focus checks below need
        // this activation.
        QApplication::setActiveWindow(w.get());
        // The original is still 3, so the three values fail one check each: 3 equals the original,
        // 900 is not in the table, and 2 exists but is already posted.
        n.numeroNuevo->setValue(3);
        rechaza(*w, proceso == 60 ? "¡ La Nómina Nueva debe ser diferente a la Nómina Original !"
                                  : "¡ La Nómina Nueva Debe Ser Diferente A La Nómina Original !");
        EXPECT_EQ(QApplication::focusWidget(), n.numeroNuevo);
        n.numeroNuevo->setValue(900);
        rechaza(*w, "¡ El Período de la Nómina Nueva no Está definido !");
        n.numeroNuevo->setValue(2);
        rechaza(*w, "¡ La Nómina Nueva ya fué afectada, no se puede reemplazar !");
        // A valid pair: period 1 has rows to copy and period 4 was opened above.
        n.numeroOriginal->setValue(1);
        n.numeroNuevo->setValue(4);
        alResumen(*w);
        ASSERT_EQ(w->wizardControl()->currentWidget(), w->paginaEjecucion());
        const QString mensaje = ejecuta(*w);
        // The chosen type replaces the active one in its place.
        EXPECT_TRUE(mensaje.contains(QStringLiteral("|Tipo=1|Numero=3|")));
        // Both places marked %1 take the same year from one arg() call. %2 is what tells the two
        // wizards apart on the server: True for 27 and False for 60.
        EXPECT_TRUE(
            mensaje.contains(QStringLiteral("|YearOriginal=%1|NumeroOriginal=1|YearNuevo=%1|"
                                            "NumeroNuevo=4|CancelarNomina=%2")
                                 .arg(year)
                                 .arg(proceso == 27 ? QStringLiteral("True") : QStringLiteral("False"))))
            << mensaje.toStdString();
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Lista: ninguna"))) << mensaje.toStdString();
        // Equal counts prove the replacement, since rows added to those of the first pass would
        // give twice as many. The check for more than zero rules out two empty payrolls passing as
        // equal.
        EXPECT_EQ(renglones("NOMINA", 4), renglones("NOMINA", 1));
        EXPECT_GT(renglones("NOMINA", 4), 0);
    }
    // The cancellation turns the amounts' sign.
    const QVariant original = sqlScalar(
        demo(),
        QStringLiteral(
            "SELECT SUM(MO_PERCEPC) FROM MOVIMIEN WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 1"),
        {year});
    const QVariant cancelada = sqlScalar(
        demo(),
        QStringLiteral(
            "SELECT SUM(MO_PERCEPC) FROM MOVIMIEN WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 4"),
        {year});
    // The sums are taken over the whole period, so the sign is checked on the total and not
    // movement by movement.
    EXPECT_DOUBLE_EQ(cancelada.toDouble(), -original.toDouble());
}

// The stand-in refuses what the wizards would have refused, whatever the client sends; nothing is
// copied then.
TEST_F(WizardsAnualesTest, theServerRefusesBadPairsAndConceptLists)
{
    // Period 2 is the target of several refused cases, so its row count is kept here and compared
    // once they have all run.
    const int antes = renglones("NOMINA", 2);
    // Each row breaks one rule. In the fourth the expression of a range has "OR (1=1)" added, in
    // the fifth the list contains "1;DROP", in the sixth the differences payroll equals the new
    // one (2), and in the last the new payroll, 3, has not been calculated.
    const struct
    {
        const char *arrancador;
        int original;
        int nuevo;
        int diferencias;
        const char *conceptos;
        const char *mensaje;
    } casos[] = {
        {"CopiarNomina", 1, 2, 0, "", "ya fué afectada"},
        {"CopiarNomina", 1, 1, 0, "", "debe ser diferente"},
        {"CopiarNomina", 1, 900, 0, "", "no Está definido"},
        {"CalcularDiferencias", 1, 2, 3, "((M1.CO_NUMERO>= 1) OR (1=1))", "condición de conceptos"},
        {"CalcularDiferencias", 1, 2, 3, "((CO_NUMERO in ( 1;DROP )))", "condición de conceptos"},
        {"CalcularDiferencias", 1, 2, 2, "", "Diferencias debe ser diferente"},
        {"CalcularDiferencias", 1, 3, 4, "", "Nueva debe estar por lo menos calculada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conceptos);
        // The starters are called without a wizard, so the client's checks do not take part. One
        // set of parameters serves both operations, which is why the copies carry the keys of the
        // differences, with 0 as their number.
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QString());
        p.addString(QStringLiteral("Condicion"), QString());
        p.addString(QStringLiteral("Filtro"), QString());
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addInteger(QStringLiteral("YearOriginal"), year);
        p.addInteger(QStringLiteral("NumeroOriginal"), c.original);
        p.addInteger(QStringLiteral("YearNuevo"), year);
        p.addInteger(QStringLiteral("NumeroNuevo"), c.nuevo);
        p.addInteger(QStringLiteral("YearDiferencias"), year);
        p.addInteger(QStringLiteral("NumeroDiferencias"), c.diferencias);
        p.addString(QStringLiteral("Conceptos"), QLatin1String(c.conceptos));
        p.addBoolean(QStringLiteral("CancelarNomina"), false);
        // The count before the start is the index of the new entry, as in ejecuta().
        const int indice = procesos->listaProcesos().count();
        // True means only that the process was started. The refusal arrives later, in the status
        // and error of its entry, so the test has to wait before looking.
        ASSERT_TRUE(arrancadores->arranca(QLatin1String(c.arrancador), p));
        ASSERT_TRUE(QTest::qWaitFor([&] { return procesos->procesosPendientes() == 0; }, 60'000));
        QCoreApplication::processEvents();
        const ProcessInfo info = procesos->listaProcesos().copia(indice);
        EXPECT_NE(info.status(), ProcessStatus::epsOK);
        EXPECT_TRUE(info.error().contains(QString::fromUtf8(c.mensaje))) << info.error().toStdString();
    }
    // One comparison after the loop covers all the refused cases: a single row written to period 2
    // by one of them would show here.
    EXPECT_EQ(renglones("NOMINA", 2), antes);

    // The declaration of a closed year (the demo closes the one two years back) is refused whatever
    // the client sends, and its status stays.
    VelaParams declaracion;
    // Year is the only parameter given here, and it is enough for the refusal, since the status is
    // looked up on the server.
    declaracion.addInteger(QStringLiteral("Year"), year - 2);
    const int indice = procesos->listaProcesos().count();
    ASSERT_TRUE(arrancadores->arranca(QStringLiteral("DeclaracionAnual"), declaracion));
    ASSERT_TRUE(QTest::qWaitFor([&] { return procesos->procesosPendientes() == 0; }, 60'000));
    QCoreApplication::processEvents();
    const ProcessInfo info = procesos->listaProcesos().copia(indice);
    EXPECT_NE(info.status(), ProcessStatus::epsOK);
    EXPECT_TRUE(info.error().contains(QString::fromUtf8("ya está cerrada"))) << info.error().toStdString();
    // 2 is the closed status, the same value that the closing test below reads as "Cerrada".
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT TD_STATUS FROM DECLARA_ANUAL WHERE TD_YEAR = ?"), {year - 2})
            .toInt(),
        2);
}

// The differences: the checks in their order on the payrolls, the concept range or list checked
// as integers, and the expression that reaches the server.
TEST_F(WizardsAnualesTest, differencesCheckThePayrollsAndTheConcepts)
{
    // A single UPDATE gives period 3 status 4 and period 4 status 3, and the ELSE keeps the
    // others. With it period 3 passes the check of being fully calculated and period 4 does not,
    // as the fifth and sixth cases below need.
    sqlExec(demo(),
            QStringLiteral("UPDATE PERIODO SET PE_STATUS = CASE PE_NUMERO WHEN 3 THEN 4 WHEN 4 THEN 3 "
                           "ELSE PE_STATUS END WHERE PE_YEAR = ? AND PE_TIPO = 1"),
            {year});
    WizNomPares w(61, contexto.pares);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_diferencias"));
    QApplication::setActiveWindow(&w);
    const NominasPar &n = w.nominas();
    EXPECT_EQ(n.numeroDiferencias->value(), 0);
    // Each case passes the checks before its own. {3, 1, 1} has a new payroll different from the
    // original and differences different from the original, and fails because differences and new
    // are both 1. The equality checks put the focus on a year, the others on a number.
    const struct
    {
        int original;
        int nuevo;
        int diferencias;
        const char *mensaje;
        QWidget *foco;
    } casos[] = {
        {3, 3, 5, "¡ La Nómina Nueva debe ser diferente a la Nómina Original !", n.yearNuevo},
        {3, 1, 3, "¡ La Nómina de Diferencias debe ser diferente a la Nómina Original !", n.yearDiferencias},
        {3, 1, 1, "¡ La Nómina de Diferencias debe ser diferente a la Nómina Nueva !", n.yearDiferencias},
        {900, 1, 4, "¡ El Período de la Nómina Original no está definido !", n.numeroOriginal},
        {4, 1, 5, "¡ La Nómina Original debe estar por lo menos calculada totalmente !", n.numeroOriginal},
        {3, 4, 5, "¡ La Nómina Nueva debe estar por lo menos calculada totalmente !", n.numeroNuevo},
        {1, 3, 900, "¡ El Período de la Nómina de Diferencias no está definido !", n.numeroDiferencias},
        {1, 3, 2, "¡ La Nómina de Diferencias no debe estar afectada !", n.numeroDiferencias},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        n.numeroOriginal->setValue(c.original);
        n.numeroNuevo->setValue(c.nuevo);
        n.numeroDiferencias->setValue(c.diferencias);
        rechaza(w, c.mensaje);
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
    }
    // A set that passes every check: three different payrolls, 1 and 3 calculated, and 4 existing
    // and not posted. These values stay in the wizard until the run at the end of the test.
    n.numeroOriginal->setValue(1);
    n.numeroNuevo->setValue(3);
    n.numeroDiferencias->setValue(4);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaConceptos());
    // Mode 2 is the range and any other value the list. The last row must remain a valid one,
    // because its range of 5 to 10 is left in the controls and is what the run at the end sends.
    const struct
    {
        int modo;
        const char *inicial;
        const char *final;
        const char *lista;
        const char *mensaje; // nullptr: accepted
        const char *expresion;
    } conceptosCasos[] = {
        {2, "1) OR (1=1", "", "", "El Concepto Inicial no es un número", nullptr},
        {2, "", "x", "", "El Concepto Final no es un número", nullptr},
        {2, "10", "5", "", "El Concepto Inicial Debe Ser Menor o Igual al Concepto Final", nullptr},
        {3, "", "", "1;DELETE", "La lista de conceptos no es válida", nullptr},
        {3, "", "", "1,,3", "La lista de conceptos no es válida", nullptr},
        {2, "", "9", "", nullptr, "((M1.CO_NUMERO<= 9))"},
        {3, "", "", "", nullptr, ""},
        {3, "", "", "1,3", nullptr, "((M1.CO_NUMERO in ( 1,3 )))"},
        {2, "5", "10", "", nullptr, "((M1.CO_NUMERO>= 5) AND (M1.CO_NUMERO<= 10))"},
    };
    for (const auto &c : conceptosCasos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.inicial), QLatin1String(c.final), QLatin1String(c.lista))
                         .toStdString());
        // Going back by the page itself repeats the check from the same place in every case,
        // whatever the case before did.
        w.wizardControl()->setCurrentWidget(w.paginaConceptos());
        (c.modo == 2 ? w.conceptosRango() : w.conceptosLista())->setChecked(true);
        // The three fields are written in each case, also with empty text, so nothing from the
        // previous case takes part.
        w.conceptoInicial()->setText(QLatin1String(c.inicial));
        w.conceptoFinal()->setText(QLatin1String(c.final));
        w.conceptoLista()->setText(QLatin1String(c.lista));
        if (c.mensaje != nullptr) {
            rechaza(w, c.mensaje);
            // A refused case has no expression to compare; its `expresion` is null.
            continue;
        }
        // An empty end of the range leaves its half out: "" and "9" give just the comparison with
        // 9. An empty list gives an empty expression, that is, no condition on the concepts.
        EXPECT_EQ(w.expresionConceptos(), QLatin1String(c.expresion));
    }
    // The search cancelled leaves the list as it was.
    contexto.pares.nomina.buscaConcepto = [](const QString &, QString &) { return false; };
    // A second wizard is used so that `w` keeps its range of 5 to 10 for the run below. The search
    // callback answers false, which stands for a cancelled search.
    WizNomPares otro(61, contexto.pares);
    otro.conceptosLista()->setChecked(true);
    otro.conceptoLista()->setText(QStringLiteral("1,2"));
    otro.buscaLista()->click();
    EXPECT_EQ(otro.conceptoLista()->text(), QStringLiteral("1,2"));

    alResumen(w);
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QString mensaje = ejecuta(w);
    // The log shows the expression built on the concepts page reaching the server unchanged, after
    // the three pairs of year and number.
    EXPECT_TRUE(mensaje.contains(QStringLiteral("|YearOriginal=%1|NumeroOriginal=1|YearNuevo=%1|NumeroNuevo="
                                                "3|YearDiferencias=%1|NumeroDiferencias=4|Conceptos=((M1.CO_"
                                                "NUMERO>= 5) AND (M1.CO_NUMERO<= 10))")
                                     .arg(year)))
        << mensaje.toStdString();
}

// The year-end and annual tax wizards: which year key reaches the server, the verified list only
// after rows were excluded, and the remembered values written back only after a run.
TEST_F(WizardsAnualesTest, calculateAndPayPinTheirYearKeyAndTheirList)
{
    // In the texts %1 stands for the active year and %2 for the year before. Process 53 shows the
    // difference best: its own YearPTU is %2 while Year stays at the active %1; process 35 sends
    // %2 as Year itself.
    const struct
    {
        int proceso;
        const char *propios;    // parameters after "CodigoEmpresa", as the server logs them
        const char *yearActivo; // "Year" as it reaches the server
    } casos[] = {
        // The calculations' own year replaces the active one in its place.
        {33,
         "CodigoEmpresa=DEMO|dInicial=01/Ene/%1|dFinal=31/Dic/%1|Faltas=|Incapacidades=|Anticipos=|"
         "Proporcional=0",
         "%1"},
        // The pay wizards: the active values added again, their year under its own key.
        {51, "CodigoEmpresa=DEMO|YearAguinaldo=%1", "%1"},
        {34, "CodigoEmpresa=DEMO|Monto=5000|TipoAhorro=FA|Proporcional=CB_SALARIO", "%1"},
        {52, "CodigoEmpresa=DEMO|YearAhorro=%1|TipoAhorro=FA|Concepto=12", "%1"},
        {35, "CodigoEmpresa=DEMO|Utilidad=1000|SumaDias=NO_DIAS|Percepciones=NO_PERCEPC", "%2"},
        {53, "CodigoEmpresa=DEMO|YearPTU=%2|Concepto=12", "%1"},
    };
    // Declared outside the loop because the context points to it and each wizard built below looks
    // its savings types up there.
    VelaLookupDataSet tipos;
    tabla(tipos, "FA", "Fondo de ahorro");
    contexto.tiposAhorro = &tipos;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proceso);
        std::unique_ptr<CxBaseWizard> w = creaWizardAnual(c.proceso, contexto);
        ASSERT_NE(w, nullptr);
        w->show();
        capturaPaginas(*w, QStringLiteral("wiz_nom_anual_%1").arg(c.proceso));
        // The factory returns one of two classes that share no accessor in their base. The pointer
        // cast gives null for a calculation, and the reference cast that follows throws if the
        // wizard is neither, so a wrong class cannot go unnoticed.
        auto *pago = dynamic_cast<WizNomAnualPago *>(w.get());
        CamposAnuales &campos =
            pago != nullptr ? pago->campos() : dynamic_cast<WizNomAnualCalculo &>(*w).campos();
        // Controls are asked for by name, and the cast gives null where the wizard does not have
        // them, so one body fills in all six wizards. Finding Utilidad tells that it is process
        // 35, whose two formulas can then be cast without a check.
        if (auto *utilidad = qobject_cast<VelaNumero *>(campos.control("Utilidad"))) {
            utilidad->setValue(1000);
            static_cast<QPlainTextEdit *>(campos.control("SumaDias"))
                ->setPlainText(QStringLiteral("NO_DIAS"));
            static_cast<QPlainTextEdit *>(campos.control("Percepciones"))
                ->setPlainText(QStringLiteral("NO_PERCEPC"));
        }
        // Processes 52 and 53 require a concept; 12 is one of the two rows that SetUp() loaded.
        if (auto *concepto = qobject_cast<VelaKeyLookup *>(campos.control("Concepto"))) {
            concepto->setLlave(QStringLiteral("12"));
        }
        if (auto *ahorro = qobject_cast<VelaKeyLookup *>(campos.control("TipoAhorro"))) {
            ahorro->setLlave(QStringLiteral("FA"));
        }
        // The amount decides, not the formula: the expected text of process 33 also has a
        // Proporcional, but with no amount and with its own value of 0.
        if (auto *monto = qobject_cast<VelaNumero *>(campos.control("Monto"))) {
            monto->setValue(5000);
            static_cast<QPlainTextEdit *>(campos.control("Proporcional"))
                ->setPlainText(QStringLiteral("CB_SALARIO"));
        }
        alResumen(*w);
        ASSERT_EQ(w->wizardControl()->currentWidget(), w->paginaEjecucion());
        const QString mensaje = ejecuta(*w);
        terminoBien();
        // The marks are replaced by name, not with arg(), because some texts have only %2. arg()
        // fills the lowest mark present, so in such a text it would put the active year where the
        // previous one belongs.
        const auto anios = [this](const char *texto) {
            return QString::fromLatin1(texto)
                .replace(QStringLiteral("%1"), QString::number(year))
                .replace(QStringLiteral("%2"), QString::number(year - 1));
        };
        const QString propios = anios(c.propios);
        // The bar in front makes the match start at a whole key, and the rest of the text fixes
        // the order of the parameters as well as their values.
        EXPECT_TRUE(mensaje.contains(u'|' + propios)) << mensaje.toStdString();
        // The equals sign right after "Year" keeps YearAguinaldo, YearAhorro and YearPTU from
        // matching, and the closing bar requires the value to end there.
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Year=") + anios(c.yearActivo) + u'|'))
            << mensaje.toStdString();
        // No list was verified by the user here, so none may be sent. The log words that in two
        // ways, and either is accepted.
        EXPECT_FALSE(mensaje.contains(QStringLiteral("(bytes)")));
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Lista: ninguna")) ||
                    mensaje.contains(QStringLiteral("(nula)")))
            << mensaje.toStdString();
    }
}

// The ISR differences: the method's page alone in the sequence, its checks, the reference following
// the year, every key sent whatever the method, and the active values added again.
TEST_F(WizardsAnualesTest, isrDifferencesGoToThePayrollOrToLoans)
{
    VelaLookupDataSet tipos;
    tabla(tipos, "ISR", "Ajuste anual");
    contexto.tiposPrestamo = &tipos;
    // Both methods run the same steps on a new wizard, so pages put in or taken out by one choice
    // do not reach the other pass.
    for (const bool prestamos : {false, true}) {
        SCOPED_TRACE(prestamos);
        WizNomISPTAnualPago w(contexto);
        w.show();
        QApplication::setActiveWindow(&w);
        // The wizard proposes the year before the session's, and the reference starts as the same
        // year in text.
        EXPECT_EQ(w.year()->value(), sesion.yearDefault() - 1);
        EXPECT_EQ(w.referencia()->text(), QString::number(sesion.yearDefault() - 1));
        // 0 stands for a year not given. The year is checked on the first page, before the
        // method's own page.
        w.year()->setValue(0);
        rechaza(w, "¡ Año no fué especificado !");
        w.year()->setValue(2007);
        // The reference was not edited yet, so it follows the year. In the payroll pass it is not
        // touched again, which is why 2007 is expected there as PrestamoReferencia.
        EXPECT_EQ(w.referencia()->text(), QStringLiteral("2007"));
        if (prestamos) {
            w.prestamos()->setChecked(true);
        }
        // indexOf() gives -1 for a page that is not in the sequence, so each comparison tells
        // whether the page is present: the loan page for loans, the parameters page for the
        // payroll.
        EXPECT_EQ(w.wizardControl()->indexOf(w.paginaPrestamo()) >= 0, prestamos);
        EXPECT_EQ(w.wizardControl()->indexOf(w.paginaParametros()) >= 0, !prestamos);
        capturaPaginas(w, QStringLiteral("wiz_nom_isr_diferencias_%1").arg(prestamos));
        w.wizardControl()->setCurrentIndex(0);
        w.siguiente()->click();
        // Each branch first leaves its page empty, to see it refused, and then fills in what is
        // required. The loan page has two checks in order, the type and then the reference.
        if (prestamos) {
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaPrestamo());
            rechaza(w, "¡ No se especificó ningún Tipo de Préstamo !");
            // The index chooses the destination: type 1 arrives as PrestamoACargo, and concepto(0)
            // in the other branch as ExcepcionAFavor.
            w.tipoPrestamo(1)->setLlave(QStringLiteral("ISR"));
            w.referencia()->clear();
            rechaza(w, "¡No se especificó una Referencia!");
            w.referencia()->setText(QStringLiteral("AJ2007"));
        } else {
            ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
            rechaza(w, "¡ No se especificó ningún concepto !");
            w.concepto(0)->setLlave(QStringLiteral("12"));
        }
        alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const QString mensaje = ejecuta(w);
        // Keys that were not filled in still travel, the concepts as 0 and the loan types empty.
        // EnviarNomina is what tells the server which of the two groups applies.
        const QString esperado =
            prestamos
                ? QStringLiteral("|YearActivo=2007|EnviarNomina=False|ExcepcionAFavor=0|ExcepcionACargo=0|"
                                 "ExcepcionISPTNeto=0|ExcepcionCredito=0|PrestamoAFavor=|PrestamoACargo=ISR|"
                                 "PrestamoISPTNeto=|PrestamoCredito=|PrestamoReferencia=AJ2007|")
                : QStringLiteral("|YearActivo=2007|EnviarNomina=True|ExcepcionAFavor=12|ExcepcionACargo=0|"
                                 "ExcepcionISPTNeto=0|ExcepcionCredito=0|PrestamoAFavor=|PrestamoACargo=|"
                                 "PrestamoISPTNeto=|PrestamoCredito=|PrestamoReferencia=2007|");
        EXPECT_TRUE(mensaje.contains(esperado)) << mensaje.toStdString();
        // The wizard's 2007 travels as YearActivo, so Year can keep the session's year beside the
        // active type and number.
        EXPECT_TRUE(mensaje.contains(QStringLiteral("|Year=%1|Tipo=1|Numero=3|").arg(sesion.yearDefault())))
            << mensaje.toStdString();
    }
}

// The preliminary ISR sends the year chosen in the wizard, with the active period's type and number.
TEST_F(WizardsAnualesTest, preliminaryIsrSendsItsOwnYearWithTheActivePeriod)
{
    WizNomAnualPago w(*definicionAnual(177), contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_previo_isr"));
    CamposAnuales &c = w.campos();
    // The five formulas get a text so that none of them is refused as empty; the test is about the
    // year, the month and the option.
    for (const char *f :
         {"IngresoBruto", "IngresoExento", "SUBEAplicado", "ImpuestoRetenido", "CalculoImpuesto"}) {
        static_cast<QPlainTextEdit *>(c.control(f))->setPlainText(QStringLiteral("A()"));
    }
    // Two years back differs from the active year, so the log shows which of the two was sent.
    static_cast<QSpinBox *>(c.control("Year"))->setValue(year - 2);
    // The combo counts from 0 and the parameter from 1: index 11 arrives as Mes=12.
    static_cast<QComboBox *>(c.control("Month"))->setCurrentIndex(11);
    w.findChild<QRadioButton *>(QStringLiteral("rgRepetidos_2"))->setChecked(true);
    alResumen(w);
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const QString mensaje = ejecuta(w);
    EXPECT_TRUE(mensaje.contains(QStringLiteral("|Year=%1|Tipo=1|Numero=3|").arg(year - 2)))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("|Mes=12|"))) << mensaje.toStdString();
    // The button whose name ends in 2 arrives as 4: what is sent is the option's code and not its
    // position.
    EXPECT_TRUE(mensaje.contains(QStringLiteral("|Rastrear=False|Repetidos=4"))) << mensaje.toStdString();
}

// The checks of the year's wizards, each with its message, its control focused and the page kept.
TEST_F(WizardsAnualesTest, yearWizardsRefuseInTheirOrder)
{
    // `prepara` fills in just enough to reach the check wanted. Process 34 with nothing filled in
    // stops at the formula; with the formula "1" it goes on and stops at the amount, which shows
    // the order of the two.
    const struct
    {
        int proceso;
        // The functions receive the wizard's group of controls, so a case can set them by name
        // whichever class the wizard has.
        std::function<void(CamposAnuales &)> prepara;
        const char *mensaje;
        const char *foco;
    } casos[] = {
        {34, [](CamposAnuales &) {}, "¡ Fórmula Para Proporcionar No Fué Especificada !", "Proporcional"},
        {34,
         [](CamposAnuales &c) {
             static_cast<QPlainTextEdit *>(c.control("Proporcional"))->setPlainText(QStringLiteral("1"));
         },
         "¡ Monto A Repartir No Fué Especificado !", "Monto"},
        {52, [](CamposAnuales &) {}, "¡ Concepto De Nómina No Fué Especificado !", "Concepto"},
        {35, [](CamposAnuales &) {}, "¡ Utilidad a repartir debe ser mayor que cero !", "Utilidad"},
        {35, [](CamposAnuales &c) { static_cast<VelaNumero *>(c.control("Utilidad"))->setValue(0.01); },
         "¡ Fórmula de Suma de Días no fué especificada !", "SumaDias"},
        {53, [](CamposAnuales &c) { static_cast<QSpinBox *>(c.control("Year"))->setValue(0); },
         "¡ Año no fué especificado !", "Year"},
        {53, [](CamposAnuales &) {}, "¡ No se especificó el Concepto de Nómina !", "Concepto"},
        {37, [](CamposAnuales &) {}, "¡ Fórmula de Ingreso Bruto no fué especificada !", "IngresoBruto"},
        {36, [](CamposAnuales &) {}, "¡ Fórmula de Ingreso Bruto no fué especificada !", "IngresoBruto"},
        {78, [](CamposAnuales &) {}, "Debe especificarse Código del Concepto", "zklConcepto"},
        {177, [](CamposAnuales &) {}, "¡ Fórmula de Ingreso Bruto no fué especificada !", "IngresoBruto"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString::fromUtf8(c.mensaje).toStdString());
        // A new wizard for each case, because several cases share a process and must not inherit
        // what the one before filled in.
        std::unique_ptr<CxBaseWizard> w = creaWizardAnual(c.proceso, contexto);
        w->show();
        QApplication::setActiveWindow(w.get());
        auto *pago = dynamic_cast<WizNomAnualPago *>(w.get());
        CamposAnuales &campos =
            pago != nullptr ? pago->campos() : dynamic_cast<WizNomAnualCalculo &>(*w).campos();
        c.prepara(campos);
        rechaza(*w, c.mensaje);
        // A composite control, such as a key lookup, can give the focus to an editor inside it
        // that has another name. The control is therefore accepted if it has the focus itself or
        // is the direct parent of the widget that has it.
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        const bool enControl =
            foco->objectName() == QLatin1String(c.foco) ||
            (foco->parentWidget() != nullptr && foco->parentWidget()->objectName() == QLatin1String(c.foco));
        EXPECT_TRUE(enControl) << foco->objectName().toStdString();
    }
}

// The annual tax wizards: the 2008 wording, the subsidy proportion's bounds, the credit formula's
// message by year, and "Repetidos" coded.
TEST_F(WizardsAnualesTest, annualTaxWordingFollowsTheYear2008)
{
    WizNomAnualCalculo w(*definicionAnual(37), contexto);
    w.show();
    QApplication::setActiveWindow(&w);
    CamposAnuales &c = w.campos();
    // This local name hides the fixture's `year`, so the end of the test writes `this->year` where
    // it needs the active one.
    auto *year = static_cast<QSpinBox *>(c.control("Year"));
    auto *etiqueta = qobject_cast<QLabel *>(w.findChild<QLabel *>(QString(), Qt::FindChildrenRecursively));
    Q_UNUSED(etiqueta);
    // Finds a caption by the control it belongs to, through the label's buddy, and gives an empty
    // text if no label has it. The "&" in the texts compared marks the shortcut letter and is part
    // of the text.
    const auto etiquetaDe = [&w](const char *nombre) {
        for (QLabel *l : w.findChildren<QLabel *>()) {
            if (l->buddy() != nullptr && l->buddy()->objectName() == QLatin1String(nombre)) {
                return l->text();
            }
        }
        return QString();
    };
    year->setValue(2008);
    // Setting the value from code does not emit editingFinished, which Qt sends when the user
    // leaves the field or presses Enter, so the test emits it to make the wording change.
    emit year->editingFinished();
    EXPECT_EQ(etiquetaDe("CreditoPagado"), QString::fromUtf8("Su&bsidio al Empleo Aplicado:"));
    year->setValue(2007);
    emit year->editingFinished();
    EXPECT_EQ(etiquetaDe("CreditoPagado"), QString::fromUtf8("C&rédito al Salario Aplicado:"));
    // With these three filled in, the check that comes next is the formula of the credit, whose
    // message is the one wanted. The year is 2007 at this point, so the older wording is expected.
    for (const char *f : {"IngresoBruto", "IngresoExento", "ImpuestoRetenido"}) {
        static_cast<QPlainTextEdit *>(c.control(f))->setPlainText(QStringLiteral("1"));
    }
    rechaza(w, "¡ Fórmula de Crédito Al Salario Pagado no fué especificada !");
    for (const char *f : {"CreditoPagado", "CalculoImpuesto"}) {
        static_cast<QPlainTextEdit *>(c.control(f))->setPlainText(QStringLiteral("1"));
    }
    auto *subsidio = static_cast<VelaNumero *>(c.control("SubsidioAcreditable"));
    // Two values are wrong at once, the proportion of 1.01 and the year 0. The year's message
    // comes first, and with the year corrected the proportion's appears, which fixes the order of
    // the checks.
    subsidio->setValue(1.01);
    year->setValue(0);
    rechaza(w, "¡ Año no fué especificado !");
    year->setValue(2007);
    rechaza(w, "¡ La Proporción del Subsidio Acreditable debe de ser un valor Entre 0 - 1");
    // Exactly 1 is accepted, so the upper bound belongs to the range.
    subsidio->setValue(1);
    w.findChild<QRadioButton *>(QStringLiteral("rgRepetidos_1"))->setChecked(true);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    alResumen(w);
    // Read from the wizard's parameters without a run: the button ending in 1 is sent as 5.
    EXPECT_EQ(w.parameterList().at(w.parameterList().indexOf(QStringLiteral("Repetidos"))).value.toInt(), 5);

    // The declaration's caption and the applied credit's (by the session's year) switch too.
    WizNomAnualCalculo d(*definicionAnual(36), contexto);
    // This wizard is not shown; its caption changes on the signal all the same.
    auto *dYear = static_cast<QSpinBox *>(d.campos().control("Year"));
    dYear->setValue(2007);
    emit dYear->editingFinished();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Calcular Declaración de Crédito al Salario"));
    dYear->setValue(2008);
    emit dYear->editingFinished();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Calcular Declaración de Subsidio al Empleo"));
    // 2007 and 2008 are the two sides of the change, and the session's real year checks the case
    // in daily use.
    for (const auto &[anio, texto] : {std::pair{2007, "Cálculo del Crédito Aplicado Mensual"},
                                      std::pair{2008, "Cálculo del SUBE Aplicado Mensual"},
                                      std::pair{this->year, "Cálculo del SUBE Aplicado Mensual"}}) {
        SCOPED_TRACE(anio);
        // Set before the wizard is built, because its caption is decided by the session's year.
        sesion.setYearDefault(anio);
        WizNomAnualPago a(*definicionAnual(78), contexto);
        a.show();
        // The caption appears in three places that must agree: the window's title, the page's
        // property and the label shown as the page's title.
        EXPECT_EQ(a.windowTitle(), QString::fromUtf8(texto));
        EXPECT_EQ(a.paginaParametros()->property("cardoTituloPagina").toString(), QString::fromUtf8(texto));
        EXPECT_EQ(a.findChild<QLabel *>(QStringLiteral("TituloPagina"))->text(), QString::fromUtf8(texto));
        // The wizard's own year edit does not decide it.
        auto *zmYear = static_cast<QSpinBox *>(a.campos().control("zmYear"));
        // The value is taken from the other side of 2008, so a caption that followed this control
        // would change: 2010 while the session is in 2007, and 2005 otherwise.
        zmYear->setValue(anio < 2008 ? 2010 : 2005);
        emit zmYear->editingFinished();
        EXPECT_EQ(a.windowTitle(), QString::fromUtf8(texto));
    }
    // Puts the session back in the year it had before the loop.
    sesion.setYearDefault(this->year);
}

// The recalculations ask before they run: No keeps the wizard open with every value and starts
// nothing; Yes then starts the process once, with the year and month at 0.
TEST_F(WizardsAnualesTest, recalculationsAskFirstAndNoKeepsEveryValue)
{
    VelaLookupDataSet tipos;
    tabla(tipos, "FA", "Fondo de ahorro");
    contexto.tiposAhorro = &tipos;
    // One table serves for savings and loans, so the two passes differ just in the wizard's flag
    // and in the keys it sends.
    contexto.tiposPrestamo = &tipos;
    for (const bool prestamos : {false, true}) {
        SCOPED_TRACE(prestamos);
        WizNomRecalculo w(prestamos, contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_recalculo_%1").arg(prestamos));
        QApplication::setActiveWindow(&w);
        // The wizard starts on all types with the type control disabled; choosing a single one
        // enables it and makes it required.
        EXPECT_TRUE(w.todos()->isChecked());
        EXPECT_FALSE(w.tipo()->isEnabled());
        w.soloUno()->setChecked(true);
        EXPECT_TRUE(w.tipo()->isEnabled());
        rechaza(w, prestamos ? "Debe seleccionar un tipo de préstamo" : "Debe seleccionar un tipo de ahorro");
        w.tipo()->setLlave(QStringLiteral("FA"));
        alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // Kept before the first click, so the same number serves to show that No adds nothing and
        // that Yes adds exactly one process.
        const int antes = procesos->listaProcesos().count();
        {
            // The script ends with this block, so the box counted is that of the first click and
            // the second answer goes to a script of its own.
            DialogScript cajas;
            cajas.answer(mrNo);
            w.ejecutar()->click();
            ASSERT_EQ(cajas.shown().size(), 1U);
            EXPECT_EQ(
                cajas.shown().at(0).mensaje,
                QString::fromUtf8(prestamos ? "Este proceso realiza ajustes a los préstamos de los empleados "
                                              "seleccionados"
                                            : "Este proceso realiza ajustes a los ahorros de los empleados "
                                              "seleccionados") +
                    QString::fromUtf8("\n y no existe un proceso masivo para la recuperación de los saldos "
                                      "anteriores.\n¿Desea continuar?"));
        }
        // After a No the wizard must be ready for another try: not marked as executed, on the same
        // page, with its type still chosen and the button enabled.
        EXPECT_FALSE(w.wizard().ejecutado());
        EXPECT_EQ(procesos->listaProcesos().count(), antes);
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_EQ(w.tipo()->llave(), QStringLiteral("FA"));
        EXPECT_TRUE(w.ejecutar()->isEnabled());
        QString mensaje;
        {
            DialogScript cajas;
            // ejecuta() clicks the button itself, so the Yes has to be waiting before the call.
            cajas.answer(mrYes);
            mensaje = ejecuta(w);
        }
        EXPECT_EQ(procesos->listaProcesos().count(), antes + 1);
        // The three flags tell the server what to recalculate. The type's key changes its name
        // with the wizard, and its description is sent beside the code, taken from the lookup
        // table.
        const QString esperado =
            prestamos ? QStringLiteral("Acumulados=False|Ahorros=False|Prestamos=True|"
                                       "TipoPrestamo=FA|TipoPrestamoDescripcion=Fondo de ahorro")
                      : QStringLiteral("Acumulados=False|Ahorros=True|Prestamos=False|"
                                       "TipoAhorro=FA|TipoAhorroDescripcion=Fondo de ahorro");
        EXPECT_TRUE(mensaje.contains(esperado)) << mensaje.toStdString();
        EXPECT_TRUE(mensaje.contains(QStringLiteral("|Year=0|"))) << mensaje.toStdString();
    }
}

// A pay wizard sends no list until the user verified it and took rows out; then only the rows left.
TEST_F(WizardsAnualesTest, payingSendsTheVerifiedListOnlyAfterRowsWereExcluded)
{
    std::unique_ptr<CxBaseWizard> w = creaWizardAnual(51, contexto);
    auto &pago = static_cast<WizNomAnualPago &>(*w);
    w->show();
    // Asked relative to the filters page, so the answer does not depend on that page being the
    // current one.
    EXPECT_TRUE(pago.seleccionar()->isVisibleTo(pago.paginaFiltros()));
    w->wizardControl()->setCurrentWidget(pago.paginaFiltros());
    int vistos = 0;
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        ModalScript script;
        // The click below does not return until the dialog closes, so everything done inside it
        // has to be given beforehand. The form that opens is the employee grid, hence the cast.
        script.answer([&vistos](QDialog &form) {
            auto &grid = static_cast<EmpleadoGridSelect &>(form);
            vistos = grid.grid()->model()->rowCount();
            testing::capturaSiSePide(&grid, QStringLiteral("wiz_nom_pagar_aguinaldo_lista"));
            // Takes out the first row and accepts, which leaves a verified list with one row less
            // than was shown.
            grid.grid()->selectRow(0);
            grid.excluir()->click();
            grid.ok()->click();
        });
        pago.seleccionar()->click();
        // No message box is expected. One answer is queued so that an unexpected one cannot hold
        // up the test, and its text is reported as a failure.
        for (const auto &c : cajas.shown()) {
            ADD_FAILURE() << c.mensaje.toStdString();
        }
    }
    // At least two rows are needed, so that the list still has someone in it after one was
    // excluded.
    ASSERT_GT(vistos, 1);
    EXPECT_TRUE(pago.verificacion());
    alResumen(*w);
    const QString mensaje = ejecuta(*w);
    // With a verified list the wizard calls the operation whose name ends in Lista, and the log
    // mentions the list by its size in bytes.
    EXPECT_TRUE(mensaje.contains(QStringLiteral("Operación: danualnomina/PagarAguinaldoLista")))
        << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("bytes)"))) << mensaje.toStdString();
}

// The remembered values go back to the company's settings only after a successful run.
TEST_F(WizardsAnualesTest, rememberedValuesAreWrittenOnlyAfterARun)
{
    // The user may change the company's settings (the right of the global settings, modify bit).
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   GlobalModule::kDerechoGlobales, 0xFF);
    const OleVariant empresa = sesion.empresa();
    // A settings module of the test's own, hiding the fixture's member of the same name. The last
    // wizard is declared after it and so is destroyed before it.
    DmGlobal global(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    global.conectar();
    contexto.pares.nomina.proceso.global = &global;
    // Reads setting 2016 through a new module at each call, so it sees what the server holds. The
    // last check shows that it keeps the text typed in Proporcional.
    const auto leeMonto = [empresa] {
        DmGlobal otra(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
        otra.conectar();
        return otra.getGlobalString(2016);
    };
    const QString antes = leeMonto();
    // No box is expected in this test. The four answers keep an unexpected one from holding it up,
    // and what was shown is reported near the end.
    DialogScript cajas;
    for (int i = 0; i < 4; ++i) {
        cajas.answer(mrOk);
    }
    {
        WizNomAnualCalculo w(*definicionAnual(34), contexto);
        w.show();
        static_cast<QPlainTextEdit *>(w.campos().control("Proporcional"))
            ->setPlainText(QStringLiteral("CB_SALARIO"));
        // Closed with the formula changed but without running, which must leave the setting as it
        // was.
        w.close();
    }
    EXPECT_EQ(leeMonto(), antes);
    WizNomAnualCalculo w(*definicionAnual(34), contexto);
    w.show();
    static_cast<QPlainTextEdit *>(w.campos().control("Proporcional"))
        ->setPlainText(QStringLiteral("CB_SALARIO"));
    static_cast<VelaNumero *>(w.campos().control("Monto"))->setValue(5000);
    alResumen(w);
    w.ejecutar()->click();
    ASSERT_TRUE(w.wizard().ejecutado());
    // Waits for the process to finish before the setting is read and before the objects it works
    // with are released.
    ASSERT_TRUE(QTest::qWaitFor([&] { return procesos->procesosPendientes() == 0; }, 60'000));
    for (const auto &c : cajas.shown()) {
        ADD_FAILURE() << c.mensaje.toStdString();
    }
    EXPECT_EQ(leeMonto(), QStringLiteral("CB_SALARIO"));
}

// Every year's wizard with remembered values: closing without running writes none of them; a run
// writes each one back, a newly opened wizard shows them, and the values read on every opening
// (not remembered) stay as they were.
TEST_F(WizardsAnualesTest, everyRememberedValueIsWrittenBackOnlyAfterItsWizardRan)
{
    conGlobales();
    VelaLookupDataSet tipos;
    tabla(tipos, "FA", "Fondo de ahorro");
    // Adds a second type to the table that the helper left with one, so that the two savings
    // wizards can each send a different code.
    tipos.append();
    tipos.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("CA"));
    tipos.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Caja de ahorro"));
    tipos.post();
    tipos.mergeChangeLog();
    VelaLookupDataSet numericas;
    tabla(numericas, "5", "Subsidio mensual");
    contexto.tiposAhorro = &tipos;
    contexto.numericas = &numericas;
    // The savings type's setting is shared by both savings wizards: each run sends its own.
    const auto valor = [](const CampoAnual &campo, int proceso = 0) {
        switch (campo.tipo) {
        case CampoAnualTipo::Formula:
            return campo.global != 0 ? QStringLiteral("CB_SALARIO*%1").arg(campo.global)
                                     : QStringLiteral("1");
        case CampoAnualTipo::Monto:
        case CampoAnualTipo::Numero:
        case CampoAnualTipo::Factor:
            return QString::number(campo.global + 0.5);
        case CampoAnualTipo::Concepto:
            return QStringLiteral("12");
        case CampoAnualTipo::Ahorro:
            return proceso == 52 ? QStringLiteral("CA") : QStringLiteral("FA");
        case CampoAnualTipo::Tabla:
            return QStringLiteral("5");
        default:
            return QString();
        }
    };
    // The reverse of the filling: gives the control's content in the same text form as `valor`, so
    // both can be compared. Lookup keys are trimmed because they can come back padded with blanks.
    const auto lee = [](const CampoAnual &campo, QWidget *control) {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
            return memo->toPlainText();
        }
        if (auto *numero = qobject_cast<VelaNumero *>(control)) {
            return QString::number(numero->value());
        }
        if (auto *lookup = qobject_cast<VelaKeyLookup *>(control)) {
            return lookup->llave().trimmed();
        }
        Q_UNUSED(campo);
        return QString();
    };
    const auto llena = [&](CamposAnuales &campos, const DefinicionAnual &d) {
        for (const CampoAnual &campo : d.campos) {
            const QString v = valor(campo, d.proceso);
            // Read-only settings are left alone here; the test changes them separately, to see
            // that the change is not saved.
            if (v.isEmpty() || campo.soloLee) {
                continue;
            }
            QWidget *control = campos.control(campo.nombre);
            if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
                memo->setPlainText(v);
            } else if (auto *numero = qobject_cast<VelaNumero *>(control)) {
                numero->setValue(v.toDouble());
            } else if (auto *lookup = qobject_cast<VelaKeyLookup *>(control)) {
                lookup->setLlave(v);
            }
        }
    };
    // The return type is written out because the deduced one would drop the reference and hand
    // back a copy instead of the wizard's own controls.
    const auto camposDe = [](CxBaseWizard &w) -> CamposAnuales & {
        auto *pago = dynamic_cast<WizNomAnualPago *>(&w);
        return pago != nullptr ? pago->campos() : dynamic_cast<WizNomAnualCalculo &>(w).campos();
    };
    int probados = 0;
    for (const DefinicionAnual &d : definicionesAnuales()) {
        std::vector<int> recordados;
        std::vector<int> leidos;
        // A setting number other than 0 ties the field to a setting. `soloLee` then decides which
        // rule it is held to: written back after a run, or left as it was.
        for (const CampoAnual &campo : d.campos) {
            if (campo.global != 0) {
                (campo.soloLee ? leidos : recordados).push_back(campo.global);
            }
        }
        // Of the filter page's two, the formula (the condition is a key of the conditions'
        // catalogue, which this fixture does not load).
        if (d.filtroRecordado) {
            recordados.push_back(2073);
        }
        // Wizards that remember nothing are skipped before they are counted, so `probados` counts
        // the ones really checked.
        if (recordados.empty()) {
            continue;
        }
        SCOPED_TRACE(d.proceso);
        ++probados;
        // The values of both groups before any wizard is opened; one must differ from them after
        // the run and the other must not.
        std::map<int, QString> antes;
        for (const int n : recordados) {
            antes[n] = leeGlobal(n);
        }
        for (const int n : leidos) {
            antes[n] = leeGlobal(n);
        }
        // Setting 2073 is shared by the wizards that remember their filter. Putting the process
        // number in the text makes each run change it; with one fixed text the second wizard would
        // find it already there.
        const QString filtro = QStringLiteral("CB_SALARIO > %1").arg(d.proceso);
        {
            // First pass: filled in and closed without running.
            std::unique_ptr<CxBaseWizard> w = creaWizardAnual(d.proceso, contexto);
            w->show();
            llena(camposDe(*w), d);
            w->close();
        }
        for (const int n : recordados) {
            EXPECT_EQ(leeGlobal(n), antes[n]) << n;
        }
        {
            std::unique_ptr<CxBaseWizard> w = creaWizardAnual(d.proceso, contexto);
            w->show();
            llena(camposDe(*w), d);
            // The user's change to a read-only setting must last just for this run. The search
            // finds its field because the number was taken from the same list, and the cast relies
            // on these fields being formulas.
            for (const int n : leidos) {
                static_cast<QPlainTextEdit *>(
                    camposDe(*w).control(std::find_if(d.campos.begin(), d.campos.end(),
                                                      [n](const CampoAnual &c) { return c.global == n; })
                                             ->nombre))
                    ->setPlainText(QStringLiteral("CAMBIADA"));
            }
            if (d.filtroRecordado) {
                // The casts to the calculation class, here and below, require that a definition
                // with a remembered filter builds that class.
                auto &calculo = static_cast<WizNomAnualCalculo &>(*w);
                calculo.sFiltro()->setPlainText(filtro);
            }
            alResumen(*w);
            ASSERT_EQ(w->wizardControl()->currentWidget(), w->paginaEjecucion());
            ejecuta(*w);
            // Checked because the log text is not used here, and the values are written back after
            // a run that ended well.
            terminoBien();
        }
        for (const int n : recordados) {
            EXPECT_NE(leeGlobal(n), antes[n]) << n;
        }
        for (const int n : leidos) {
            EXPECT_EQ(leeGlobal(n), antes[n]) << n;
        }
        // A wizard opened after the run must show what was saved, which checks the reading side as
        // well.
        std::unique_ptr<CxBaseWizard> otro = creaWizardAnual(d.proceso, contexto);
        otro->show();
        for (const CampoAnual &campo : d.campos) {
            if (campo.global != 0 && !campo.soloLee) {
                EXPECT_EQ(lee(campo, camposDe(*otro).control(campo.nombre)), valor(campo, d.proceso))
                    << campo.nombre;
            }
        }
        if (d.filtroRecordado) {
            EXPECT_EQ(static_cast<WizNomAnualCalculo &>(*otro).sFiltro()->toPlainText(), filtro);
        }
    }
    // Keeps the loop from passing without having checked anything. Adding or removing a wizard
    // with remembered values means changing this number.
    EXPECT_EQ(probados, 8);
    // The savings type paid last is the calculation's default too.
    std::unique_ptr<CxBaseWizard> ahorro = creaWizardAnual(34, contexto);
    // The calculation ran with FA and the payment with CA, both over one setting. CA is shown
    // because the payment comes later in the list of definitions.
    ahorro->show();
    EXPECT_EQ(static_cast<VelaKeyLookup *>(camposDe(*ahorro).control("TipoAhorro"))->llave().trimmed(),
              QStringLiteral("CA"));
}

// The calculator both ways against the stand-in's fixed arithmetic: the cells per period kind, a
// refused call that changes nothing, and the amounts computed (not the cells' texts) printed.
TEST_F(WizardsAnualesTest, netGrossCalculatesBothWaysAndAFailureKeepsTheLastResult)
{
    // The calculator goes through a starter of its own, and its errors arrive at the callback set
    // here instead of in a box.
    ArrancadoresCalculos calculos(*procesos, *arrancadores);
    std::vector<QString> errores;
    calculos.setManejaError([&errores](const QString &m) { errores.push_back(m); });
    contexto.salNetoBruto = [&calculos](VelaParams &p) { return calculos.salNetoBruto(p); };
    std::vector<std::vector<double>> impresos;
    std::vector<std::vector<double>> exportados;
    VelaParams encabezado;
    // Makes a printing or exporting callback that copies the listing into the vector given. The
    // vectors and the heading are captured by reference, so they are declared before the wizard
    // and outlive it.
    const auto recoge = [&](std::vector<std::vector<double>> &destino) {
        return [&](QAbstractItemView &, ClientDataSet &ds, const QString &, const VelaParams &d) {
            // Emptied on each call, so the vector holds the last listing only.
            destino.clear();
            encabezado = d;
            for (ds.first(); !ds.eof(); ds.next()) {
                std::vector<double> fila;
                // This order gives the indexes used below: 0 is the salary, 1 the other
                // perceptions and 4 the net.
                for (const char *campo : {"Salario", "Otros", "ISPT", "IMSS", "Neto"}) {
                    fila.push_back(ds.field(QLatin1String(campo)).asFloat());
                }
                destino.push_back(fila);
            }
        };
    };
    contexto.imprimeListado = recoge(impresos);
    contexto.exportaListado = recoge(exportados);
    WizNomSalNetoBruto w(contexto);
    w.show();
    QApplication::setActiveWindow(&w);
    // The wizard opens in the direction that asks for a net salary and gives the gross, so title
    // and label name opposite things.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calcular Salario Bruto"));
    EXPECT_EQ(w.etiquetaSalario()->text(), QStringLiteral("Salario Neto:"));
    rechaza(w, "¡ Salario Inválido !");
    w.calculaNeto()->setChecked(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calcular Salario Neto"));
    EXPECT_EQ(w.etiquetaSalario()->text(), QStringLiteral("Salario Bruto:"));
    w.salario()->setValue(30400);
    // "Next" only changes the page: the calculation waits for its own button, which is why
    // printing and exporting are still disabled there.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaResultados());
    capturaPaginas(w, QStringLiteral("wiz_nom_sal_neto_bruto"));
    w.wizardControl()->setCurrentWidget(w.paginaResultados());
    EXPECT_FALSE(w.imprimir()->isEnabled());
    EXPECT_FALSE(w.exportar()->isEnabled());
    w.calcular()->click();
    for (const QString &e : errores) {
        ADD_FAILURE() << e.toStdString();
    }
    // QTableWidget gives a null item for a cell that was not set, so this is called just with
    // cells that the calculation fills in.
    const auto celda = [&w](int r, int c) { return w.tabla()->item(r, c)->text(); };
    // The net is 0.875 of the gross in each row: 1,000 gives 875 and 10,130 gives 8,863.75. The
    // salary entered, 30,400, is in row 3, and row 2 is seven times row 1. The texts are padded on
    // the left to 14 characters.
    const struct
    {
        int renglon;
        const char *salario;
        const char *neto;
    } esperados[] = {
        {1, "      1,000.00", "        875.00"},
        {2, "      7,000.00", "      6,125.00"},
        {3, "     30,400.00", "     26,600.00"},
        {6, "     10,130.00", "      8,863.75"},
    };
    for (const auto &e : esperados) {
        SCOPED_TRACE(e.renglon);
        EXPECT_EQ(celda(e.renglon, 1), QLatin1String(e.salario));
        EXPECT_EQ(celda(e.renglon, 5), QLatin1String(e.neto));
    }
    // One tenth of the 30,400 in the same row.
    EXPECT_EQ(celda(3, 3), QStringLiteral("      3,040.00"));
    EXPECT_EQ(w.factorIntegracion()->text(), QStringLiteral("       1.04520"));
    EXPECT_TRUE(w.imprimir()->isEnabled());
    capturaPaginas(w, QStringLiteral("wiz_nom_sal_neto_bruto_calculado"));

    // The other way: the net of the same gross gives the same table.
    w.wizardControl()->setCurrentWidget(w.paginaParametros());
    w.calculaBruto()->setChecked(true);
    // The inverse of the first calculation: 26,600 divided by 0.875 is 30,400 again, so row 1
    // returns to 1,000.
    w.salario()->setValue(26600);
    w.calcular()->click();
    EXPECT_EQ(celda(1, 1), QStringLiteral("      1,000.00"));
    EXPECT_EQ(celda(3, 5), QStringLiteral("     26,600.00"));

    // A million and more prints its full value; the summary heads the listing.
    w.calculaNeto()->setChecked(true);
    // A thousand times the first salary, so row 1 becomes 1,000,000 and its text fills 12 of the
    // 14 places.
    w.salario()->setValue(30400000);
    w.otrasPercepciones()->setText(QStringLiteral("1000"));
    w.calcular()->click();
    EXPECT_EQ(celda(1, 1), QStringLiteral("  1,000,000.00"));
    w.imprimir()->click();
    // Six rows are printed. Row 1 of the table is at index 0 of the listing, so at(2).at(1) is the
    // other perceptions of row 3.
    ASSERT_EQ(impresos.size(), 6U);
    EXPECT_DOUBLE_EQ(impresos.at(0).at(0), 1000000.0);
    EXPECT_DOUBLE_EQ(impresos.at(2).at(1), 1000.0);
    EXPECT_GE(encabezado.indexOf(QStringLiteral("Otras percepciones")), 0);
    // The export sends the same table and summary to the spreadsheet.
    ASSERT_TRUE(w.exportar()->isEnabled());
    // Emptied so that the check after the export cannot pass with the heading left by the
    // printing.
    encabezado = VelaParams();
    w.exportar()->click();
    EXPECT_EQ(exportados, impresos);
    EXPECT_GE(encabezado.indexOf(QStringLiteral("Otras percepciones")), 0);

    // A refused call leaves the table, the summary and what prints as they were.
    w.salario()->setValue(0);
    w.otrasPercepciones()->clear();
    w.calcular()->click();
    ASSERT_EQ(errores.size(), 1U);
    EXPECT_TRUE(errores.front().contains(QString::fromUtf8("¡ Salario Inválido !")));
    EXPECT_EQ(celda(1, 1), QStringLiteral("  1,000,000.00"));
    EXPECT_TRUE(w.imprimir()->isEnabled());
    // Emptied first, so the six rows checked come from the second printing: those of the last good
    // calculation, although the controls now hold other values.
    impresos.clear();
    w.imprimir()->click();
    ASSERT_EQ(impresos.size(), 6U);
    EXPECT_DOUBLE_EQ(impresos.at(0).at(0), 1000000.0);
    EXPECT_GE(encabezado.indexOf(QStringLiteral("Otras percepciones")), 0);
}

// The formulas dialog: 102 editors captioned from the dictionary and by the year, the file written
// and read back to the same formulas (line breaks removed, nothing cut), a file that cannot be
// written or read reported with no success message, and OK saving all of them.
TEST_F(WizardsAnualesTest, declarationFormulasRoundTripThroughTheirFile)
{
    // Loads the fields of an entity from the dictionary into the data set given; the dialog uses
    // it for its captions. The dictionary is built again at each call, so nothing is shared
    // between dialogs.
    const auto campos = [this](int entidad, ClientDataSet &destino) {
        ContextoDiccionario contexto;
        contexto.empresa = [this] { return sesion.empresa(); };
        DmDiccionario diccionario(contexto);
        DiccionarioBusqueda(diccionario).datosTabla(entidad, true, false, destino);
    };
    NomDeclaracionAnualFormulas d(*procesos, campos, 2007, carpeta.path());
    d.show();
    EXPECT_EQ(d.tabs()->count(), 9);
    EXPECT_EQ(d.tabs()->currentIndex(), 1);
    EXPECT_EQ(d.tabs()->tabText(1), QStringLiteral("Gravados/Exentos:1"));
    EXPECT_EQ(d.tabs()->widget(1)->objectName(), QStringLiteral("tsTotalesExentos1"));
    // The editors are numbered from 10001, and what follows 10000 is the number shown: 10004 is "#
    // 4", field TD_DATA_04 and Result( 4 ). Number 5 has no text in the dictionary's caption and
    // shows the number alone.
    EXPECT_EQ(d.etiqueta(10004)->text(), QStringLiteral("Sueldos Y Salarios (# 4):"));
    EXPECT_EQ(d.etiqueta(10005)->text(), QStringLiteral(" (# 5):"));
    EXPECT_EQ(d.etiqueta(10100)->text(), QStringLiteral("Fórmula Adicional 10 (#100):"));
    EXPECT_EQ(d.etiqueta(10085)->text(), QString::fromUtf8("Crédito al Salario Aplicado (#85):"));
    EXPECT_EQ(d.editor(10004)->objectName(), QStringLiteral("oMemo_Primero1tsTotalesExentos1"));
    EXPECT_EQ(d.editor(10004)->toolTip(), QStringLiteral("Campo \"TD_DATA_04\" \nResult( 4 )"));
    for (int i = 0; i < d.tabs()->count(); ++i) {
        d.tabs()->setCurrentIndex(i);
        testing::capturaSiSePide(&d, QStringLiteral("declaracion_formulas_%1").arg(i));
    }
    NomDeclaracionAnualFormulas nueva(*procesos, campos, 2008, carpeta.path());
    EXPECT_EQ(nueva.etiqueta(10086)->text(), QString::fromUtf8("Subsidio al Empleo Pagado (#86):"));

    // First and last editor, two kinds of line break, an equals sign inside a formula and accented
    // letters: the cases in which the file could change a text.
    d.editor(10001)->setPlainText(QStringLiteral("SALMIN"));
    d.editor(10004)->setPlainText(QStringLiteral("A(1)\nB(2)"));
    d.editor(10005)->setPlainText(QStringLiteral("X\r\nY = 3"));
    d.editor(10102)->setPlainText(QString::fromUtf8("Mes(12) + Año()"));
    const QString archivo = carpeta.filePath(QStringLiteral("Declaracion.txt"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        ASSERT_TRUE(d.exporta(archivo));
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("Archivo Exportado con Exito"));
    }
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The title is written with one byte for each accented letter: F3 is ó in Latin-1. In the
    // source the letter after each escape must not be a hexadecimal digit, or it would become part
    // of it.
    EXPECT_TRUE(
        bytes.startsWith("F\xf3rmulas Para el Wizard de la Declaraci\xf3n Anual\r\nTD_DATA_01=SALMIN\r\n"));
    // Line breaks are removed with nothing put in their place, so "X" and "Y = 3" become "XY = 3".
    // The line then has two equals signs, and reading it must split at the first.
    EXPECT_TRUE(bytes.contains("TD_DATA_04=A(1)B(2)\r\nTD_DATA_05=XY = 3\r\n"));
    // One line for the title and one for each of the 102 formulas, the empty ones included.
    EXPECT_EQ(bytes.count("\r\n"), 103);
    // Overwrites all the editors, so what is found after the import can only come from the file.
    for (int n = 10001; n <= 10102; ++n) {
        d.editor(n)->setPlainText(QStringLiteral("borrada"));
    }
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        ASSERT_TRUE(d.importa(archivo));
        EXPECT_EQ(cajas.shown().at(0).mensaje, QStringLiteral("Archivo Importado con Exito"));
    }
    EXPECT_EQ(d.editor(10004)->toPlainText(), QStringLiteral("A(1)B(2)"));
    EXPECT_EQ(d.editor(10005)->toPlainText(), QStringLiteral("XY = 3"));
    EXPECT_EQ(d.editor(10102)->toPlainText(), QString::fromUtf8("Mes(12) + Año()"));
    // An empty formula in the file empties its editor; otherwise "borrada" would still be there.
    EXPECT_EQ(d.editor(10050)->toPlainText(), QString());

    // Neither a file that cannot be written nor one that cannot be read says it succeeded.
    for (const bool escribe : {true, false}) {
        DialogScript cajas;
        cajas.answer(mrOk);
        // The folder does not exist, so the file can be neither created nor opened, and one path
        // serves for both directions.
        const QString malo = carpeta.filePath(QStringLiteral("no/existe/Declaracion.txt"));
        EXPECT_FALSE(escribe ? d.exporta(malo) : d.importa(malo));
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_NE(cajas.shown().at(0).mensaje, QStringLiteral("Archivo Exportado con Exito"));
        EXPECT_NE(cajas.shown().at(0).mensaje, QStringLiteral("Archivo Importado con Exito"));
    }
    // The failed import did not touch the editors.
    EXPECT_EQ(d.editor(10004)->toPlainText(), QStringLiteral("A(1)B(2)"));

    // OK saves all 102; a new dialog reads them back.
    d.ok()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Opened for 2008 while the formulas were saved from a dialog of 2007: the year changes
    // captions, not which formulas are read.
    NomDeclaracionAnualFormulas otra(*procesos, campos, 2008, carpeta.path());
    otra.show();
    EXPECT_EQ(otra.editor(10004)->toPlainText(), QStringLiteral("A(1)B(2)"));
    EXPECT_EQ(otra.editor(10001)->toPlainText(), QStringLiteral("SALMIN"));
    // The empty formulas are stored too, so the table has a row for each editor.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM DECLARA_GLOBAL")).toInt(), 102);
}

// A formula the server refuses (its table refuses the row) leaves the dialog open with every edit,
// says how many were not saved, and keeps the others saved; once the server takes them all, OK
// closes the dialog.
TEST_F(WizardsAnualesTest, aFormulaTheServerRefusesKeepsTheDialogOpenWithItsEdits)
{
    const auto campos = [this](int entidad, ClientDataSet &destino) {
        ContextoDiccionario contexto;
        contexto.empresa = [this] { return sesion.empresa(); };
        DmDiccionario diccionario(contexto);
        DiccionarioBusqueda(diccionario).datosTabla(entidad, true, false, destino);
    };
    // Reads one formula straight from the company's table, to tell what was saved from what the
    // editors show.
    const auto formula = [this](int numero) {
        return sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM DECLARA_GLOBAL WHERE GL_CODIGO = ?"),
                         {numero})
            .toString();
    };
    {
        NomDeclaracionAnualFormulas d(*procesos, campos, 2008, carpeta.path());
        d.show();
        // Gives 10050 a saved value before the table starts to refuse it, so that the refusal has
        // an earlier text to keep.
        d.editor(10050)->setPlainText(QStringLiteral("ANTERIOR"));
        d.ok()->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // The company's table refuses formula 10050 as a check constraint of its own would.
    for (const char *evento : {"INSERT", "UPDATE"}) {
        sqlExec(demo(), QStringLiteral("CREATE TRIGGER RECHAZA_%1 BEFORE %1 ON DECLARA_GLOBAL WHEN "
                                       "NEW.GL_CODIGO = 10050 BEGIN SELECT RAISE(ABORT, 'CHECK constraint "
                                       "failed: GL_FORMULA'); END")
                            .arg(QLatin1String(evento)));
    }
    NomDeclaracionAnualFormulas d(*procesos, campos, 2008, carpeta.path());
    d.show();
    EXPECT_EQ(d.editor(10050)->toPlainText(), QStringLiteral("ANTERIOR"));
    // One edit that the table accepts and one that it refuses, so the message has to count exactly
    // 1.
    d.editor(10004)->setPlainText(QStringLiteral("A(4)"));
    d.editor(10050)->setPlainText(QStringLiteral("NUEVA"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QString::fromUtf8("El servidor no aceptó 1 de las fórmulas; no se cerró la configuración "
                                    "para que pueda corregirlas."));
        EXPECT_EQ(cajas.shown().at(0).titulo, QString::fromUtf8("Configuración de Fórmulas"));
    }
    // Three things are checked apart: the dialog is still open, its editors keep both edits, and
    // the table has the accepted one and the old text of the other.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.editor(10004)->toPlainText(), QStringLiteral("A(4)"));
    EXPECT_EQ(d.editor(10050)->toPlainText(), QStringLiteral("NUEVA"));
    EXPECT_EQ(formula(10004), QStringLiteral("A(4)"));
    EXPECT_EQ(formula(10050), QStringLiteral("ANTERIOR"));

    for (const char *evento : {"INSERT", "UPDATE"}) {
        sqlExec(demo(), QStringLiteral("DROP TRIGGER RECHAZA_%1").arg(QLatin1String(evento)));
    }
    {
        // No answer is queued because no box is expected. The same dialog is accepted without
        // typing again, so the edit refused before must still be pending in it.
        DialogScript cajas;
        d.ok()->click();
        EXPECT_TRUE(cajas.shown().empty());
    }
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(formula(10050), QStringLiteral("NUEVA"));
    // Saving twice changed the rows that were there and added none.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM DECLARA_GLOBAL")).toInt(), 102);
}

// Reading and saving the formulas need the right of the declaration's process, checked by the
// server: without it nothing is read or written, and the dialog says so and stays open.
TEST_F(WizardsAnualesTest, theFormulasNeedTheDeclarationsRight)
{
    const auto campos = [this](int entidad, ClientDataSet &destino) {
        ContextoDiccionario contexto;
        contexto.empresa = [this] { return sesion.empresa(); };
        DmDiccionario diccionario(contexto);
        DiccionarioBusqueda(diccionario).datosTabla(entidad, true, false, destino);
    };
    {
        // Saves a formula while the right is still there; it is the value that must survive what
        // follows.
        NomDeclaracionAnualFormulas d(*procesos, campos, 2008, carpeta.path());
        d.show();
        d.editor(10001)->setPlainText(QStringLiteral("SALMIN"));
        d.ok()->click();
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    const DerechoProceso *derecho = derechoDeProceso(85);
    // The entry is used through the pointer for the rest of the test, so a missing one ends it
    // here.
    ASSERT_NE(derecho, nullptr);
    // Zero bits take the right away from the user's group in the middle of the session, without
    // opening the company again.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho->derecho, 0);
    const QString sinDerecho = QString::fromUtf8("No tiene derecho");
    // The module is called without the dialog, first to read and then to write, so the refusal
    // seen is the server's. The write works on the rows loaded before, which the refused read must
    // leave active.
    for (const bool graba : {false, true}) {
        SCOPED_TRACE(graba);
        try {
            if (graba) {
                ClientDataSet &ds = procesos->cdsDeclaraGlobales();
                ASSERT_TRUE(ds.isActive());
                ds.first();
                ds.edit();
                ds.field(QStringLiteral("GL_FORMULA")).setAsString(QStringLiteral("AJENA"));
                ds.post();
                procesos->grabaDeclaracionAnualGlobales();
            } else {
                procesos->getDeclaracionAnualGlobales();
            }
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << "the server answered without the right";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(sinDerecho)) << error.message().toStdString();
        }
    }
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM DECLARA_GLOBAL WHERE GL_FORMULA = "
                                               "'AJENA'"))
                  .toInt(),
              0);
    {
        DialogScript cajas;
        // Two boxes are expected: one when the dialog reads the formulas on opening and another
        // when OK tries to save them.
        cajas.answer(mrOk);
        cajas.answer(mrOk);
        NomDeclaracionAnualFormulas d(*procesos, campos, 2008, carpeta.path());
        d.show();
        // Nothing was read, so the editor is empty although the table holds SALMIN.
        EXPECT_EQ(d.editor(10001)->toPlainText(), QString());
        d.editor(10001)->setPlainText(QStringLiteral("AJENA"));
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 2U);
        EXPECT_TRUE(cajas.shown().at(0).mensaje.contains(sinDerecho));
        EXPECT_TRUE(cajas.shown().at(1).mensaje.contains(sinDerecho));
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.editor(10001)->toPlainText(), QStringLiteral("AJENA"));
    }
    EXPECT_EQ(
        sqlScalar(demo(), QStringLiteral("SELECT GL_FORMULA FROM DECLARA_GLOBAL WHERE GL_CODIGO = 10001"))
            .toString(),
        QStringLiteral("SALMIN"));
    // With the right back, the same user reads them again.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho->derecho,
                                   derecho->bits);
    procesos->getDeclaracionAnualGlobales();
    EXPECT_EQ(procesos->cdsDeclaraGlobales().recordCount(), 102);
}

// The declaration refuses a closed year; the closing closes an open year and reopens a closed one,
// and the server refuses a closing whose status read no longer holds.
TEST_F(WizardsAnualesTest, declarationAndClosingFollowTheStatus)
{
    // The year before the active one, where the test is free to set the status it needs.
    const int anio = sesion.getDatosPeriodoActivo().year - 1;
    VelaClientDataSet declaraciones;
    declaraciones.addFieldDef({QStringLiteral("TD_YEAR"), FieldType::Integer});
    declaraciones.addFieldDef({QStringLiteral("TD_STATUS"), FieldType::Integer});
    declaraciones.createDataSet();
    // Writes the same status on both sides, the list the wizards read and the server's table. The
    // row is deleted and inserted so that there is exactly one, whatever was there before.
    const auto fija = [&](int status) {
        declaraciones.emptyDataSet();
        declaraciones.append();
        declaraciones.field(QStringLiteral("TD_YEAR")).setAsInteger(anio);
        declaraciones.field(QStringLiteral("TD_STATUS")).setAsInteger(status);
        declaraciones.post();
        sqlExec(demo(), QStringLiteral("DELETE FROM DECLARA_ANUAL WHERE TD_YEAR = ?"), {anio});
        sqlExec(
            demo(),
            QStringLiteral("INSERT INTO DECLARA_ANUAL (TD_YEAR, TD_STATUS, TD_DESCRIP) VALUES (?, ?, 'x')"),
            {anio, status});
    };
    // The status on the server, which the process changes; the local list keeps what `fija` wrote.
    const auto guardado = [&] {
        return sqlScalar(demo(), QStringLiteral("SELECT TD_STATUS FROM DECLARA_ANUAL WHERE TD_YEAR = ?"),
                         {anio})
            .toInt();
    };
    contexto.declaraciones = &declaraciones;
    fija(2);
    {
        WizNomDeclaracionAnual w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_declaracion"));
        EXPECT_EQ(w.status()->text(), QStringLiteral("Status: Cerrada"));
        // Two things are wrong, the closed year and a proportion above 1, and a single click
        // reports both in separate boxes. That is why two answers are queued and rechaza(), which
        // expects one box, is not used.
        w.subsidio()->setValue(1.5);
        DialogScript cajas;
        cajas.answer(mrOk);
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        ASSERT_EQ(cajas.shown().size(), 2U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QString::fromUtf8("No es posible calcular una Declaración que ya está cerrada"));
        EXPECT_EQ(
            cajas.shown().at(1).mensaje,
            QString::fromUtf8("¡ La Proporción Del Subsidio Acreditable Debe De Ser Un Valor Entre 0 - 1"));
    }
    // The closing of a closed year reopens it, of an open year closes it.
    for (const auto &[inicial, final, texto] : {std::tuple{2, 1, "Abierta"}, std::tuple{1, 2, "Cerrada"}}) {
        SCOPED_TRACE(inicial);
        fija(inicial);
        WizNomDeclaracionAnualCierre w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_declaracion_cierre_%1").arg(inicial));
        EXPECT_EQ(w.linea(1)->text(), QString::fromUtf8("La Declaración del año %1 tiene status:").arg(anio));
        EXPECT_EQ(w.linea(4)->text(), QString::fromLatin1(texto));
        alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // The wizard sends just the year and the two statuses. The initial one lets the server
        // compare what the user saw with what it holds.
        EXPECT_EQ(w.parameterList().count(), 3);
        const QString mensaje = ejecuta(w);
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Parámetros: Year=%1|StatusInicial=%2|StatusFinal=%3")
                                         .arg(anio)
                                         .arg(inicial)
                                         .arg(final)))
            << mensaje.toStdString();
        EXPECT_EQ(guardado(), final);
    }
    // A status read before another user closed the year is refused by the server.
    // (the list still says open; the server holds it closed).
    WizNomDeclaracionAnualCierre viejo(contexto);
    viejo.show();
    EXPECT_EQ(viejo.statusInicial(), 1);
    alResumen(viejo);
    const QString mensaje = ejecuta(viejo);
    // The refusal leaves no record to read, so ejecuta() returns its text for a missing one,
    // followed by the client's error.
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("(sin registro)"))) << mensaje.toStdString();
    EXPECT_EQ(guardado(), 2);
    // A year without a declaration cannot be closed.
    declaraciones.emptyDataSet();
    // With the list empty the wizard has no status to start from and stops on its first page.
    WizNomDeclaracionAnualCierre sin(contexto);
    sin.show();
    EXPECT_EQ(sin.status()->text(), QStringLiteral("Status: Sin Calcular"));
    rechaza(sin,
            QString::fromUtf8("El año %1 no cuenta con una Declaración calculada, realice el cálculo de la "
                              "Declaración Anual para ese año antes de ejecutar este proceso")
                .arg(anio));
}

// Retroactive pay: the remembered concepts checked by number, the ranges checked (the main one
// below the active period), the additional year proposing its last period posted in full, and
// what reaches the server with one year and with the additional one.
TEST_F(WizardsAnualesTest, retroactivePayWithOneYearAndWithTheAdditionalYear)
{
    conGlobales();
    // Kept to show at the end that the two settings did not already have the values that the runs
    // write.
    const QString listaAntes = leeGlobal(2055);
    const QString conceptoAntes = leeGlobal(2056);
    // Fills a table with periods given as number, use and status. It closes the set and drops its
    // fields first, because the callback below may fill the same table again for each wizard.
    const auto periodos = [](VelaLookupDataSet &ds, std::initializer_list<std::tuple<int, int, int>> filas) {
        ds.close();
        ds.clearFieldDefs();
        ds.setLookupKeyField(QStringLiteral("PE_NUMERO"));
        ds.setLookupDescriptionField(QStringLiteral("PE_DESCRIP"));
        ds.addFieldDef({QStringLiteral("PE_NUMERO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PE_DESCRIP"), FieldType::String, 30});
        ds.addFieldDef({QStringLiteral("PE_USO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PE_STATUS"), FieldType::Integer});
        ds.createDataSet();
        for (const auto &[numero, uso, status] : filas) {
            ds.append();
            ds.field(QStringLiteral("PE_NUMERO")).setAsInteger(numero);
            ds.field(QStringLiteral("PE_DESCRIP")).setAsString(QStringLiteral("Semana %1").arg(numero));
            ds.field(QStringLiteral("PE_USO")).setAsInteger(uso);
            ds.field(QStringLiteral("PE_STATUS")).setAsInteger(status);
            ds.post();
        }
        ds.mergeChangeLog();
    };
    VelaLookupDataSet principal;
    VelaLookupDataSet adicional;
    // Periods 1 and 2 have status 6 and period 3, the active one, has status 4, so the range
    // proposed is 2 to 2.
    periodos(principal, {{1, 0, 6}, {2, 0, 6}, {3, 0, 4}});
    contexto.periodos = &principal;
    contexto.periodosAd = &adicional;
    std::vector<QString> cargas;
    // The main table is already filled, so just the additional one is loaded here. Its last period
    // to propose is 51: 52 has status 4, and 201 has status 6 but its PE_USO is 1.
    contexto.cargaPeriodos = [&](bool ad, int y, int tipo) {
        cargas.push_back(QStringLiteral("%1 %2 %3").arg(ad).arg(y).arg(tipo));
        if (ad) {
            periodos(adicional, {{50, 0, 6}, {51, 0, 6}, {52, 0, 4}, {201, 1, 6}});
        }
    };
    // Together with those of SetUp() there are six concepts. They are appended after 1 and 12, so
    // the order of the list cannot be taken from the order of the rows.
    for (const auto &[numero, descripcion] : {std::pair{3, "Horas extra"}, std::pair{7, "Prima dominical"},
                                              std::pair{900, "Bono"}, std::pair{1001, "Neto"}}) {
        conceptos.append();
        conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
        conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromUtf8(descripcion));
        conceptos.post();
    }
    conceptos.mergeChangeLog();
    QListWidget lista;
    // The blank before 7 is tolerated, "x" is not a number and 55 is not in the table, so both are
    // ignored and three concepts end up checked.
    WizNomRetroactivos::llenaListaConceptos(lista, conceptos, QStringLiteral("3, 7,x,900,55"));
    QStringList marcados;
    for (int i = 0; i < lista.count(); ++i) {
        if (lista.item(i)->checkState() == Qt::Checked) {
            marcados << lista.item(i)->text();
        }
    }
    // Five of the six concepts are listed; 1001 is left out. The order is by number: 1, 3, 7, 12
    // and 900.
    EXPECT_EQ(lista.count(), 5);
    EXPECT_EQ(marcados, (QStringList{QStringLiteral("3 = Horas extra"), QStringLiteral("7 = Prima dominical"),
                                     QStringLiteral("900 = Bono")}));

    // The pass without the additional year goes first, because the second one expects to find the
    // concept that the first left saved.
    for (const bool conAdicional : {false, true}) {
        SCOPED_TRACE(conAdicional);
        WizNomRetroactivos w(contexto);
        w.show();
        QApplication::setActiveWindow(&w);
        capturaPaginas(w, QStringLiteral("wiz_nom_retroactivos_%1").arg(conAdicional));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRango());
        EXPECT_EQ(w.desde()->llave(), QStringLiteral("2"));
        EXPECT_EQ(w.hasta()->llave(), QStringLiteral("2"));
        // Period 3 is the active one, so the range has to end before it; 2 is the highest that is
        // accepted.
        w.hasta()->setLlave(QStringLiteral("3"));
        rechaza(w, "El Periodo Final debe ser menor al Periodo Activo");
        w.hasta()->setLlave(QStringLiteral("2"));
        w.desde()->setLlave(QString());
        rechaza(w, "Los Periodos no pueden quedar vacíos");
        w.desde()->setLlave(QStringLiteral("1"));
        if (conAdicional) {
            // Checking the box proposes the previous year and loads its periods, so the controls
            // read below are filled in by this line.
            w.incluirAnio()->setChecked(true);
            EXPECT_EQ(w.anioAd()->value(), year - 1);
            EXPECT_EQ(w.desdeAd()->llave(), QStringLiteral("51"));
            EXPECT_EQ(w.hastaAd()->llave(), QStringLiteral("51"));
            // 52 is above the proposed end of 51, which breaks the order of the range; 50 then
            // gives a range of two periods.
            w.desdeAd()->setLlave(QStringLiteral("52"));
            rechaza(w, "El Periodo Inicial no puede ser mayor al Periodo Final");
            w.desdeAd()->setLlave(QStringLiteral("50"));
        }
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaConceptos());
        // Everything is unchecked first because the wizard may open with concepts checked from the
        // settings, as it does in the second pass.
        for (int i = 0; i < w.listaConceptos()->count(); ++i) {
            w.listaConceptos()->item(i)->setCheckState(Qt::Unchecked);
        }
        rechaza(w, "Se debe de seleccionar por lo menos un Concepto");
        // Positions 1 and 4 of the list in order of number are concepts 3 and 900, sent as
        // "3,900".
        w.listaConceptos()->item(1)->setCheckState(Qt::Checked);
        w.listaConceptos()->item(4)->setCheckState(Qt::Checked);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        if (conAdicional) {
            // The first run's concept is proposed.
            EXPECT_EQ(w.concepto()->llave().trimmed(), QStringLiteral("1"));
            // Emptied so that the refusal below can be checked in this pass too; in the first one
            // the control starts empty.
            w.concepto()->setLlave(QString());
        }
        rechaza(w, "El Concepto a pagar no puede ser vacío");
        w.concepto()->setLlave(QStringLiteral("1"));
        alResumen(w);
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        const QString mensaje = ejecuta(w);
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Operación: dcalcnomina/CalculaRetroactivo\n")))
            << mensaje.toStdString();
        // NominaAPagar is the active period, 3, while the range goes from 1 to 2. IncluyeAnio is
        // the one value here that changes between the passes.
        EXPECT_TRUE(mensaje.contains(
            QStringLiteral("|NominaYear=%1|NominaDesde=1|NominaHasta=2|ListaConceptos=3,900|"
                           "ConceptoRetroactivo=1|NominaAPagar=3|ExcepcionOp=0|MuestraTiempos="
                           "False|MuestraScript=False|TipoCalculo=1|IncluyeAnio=%2|")
                .arg(year)
                .arg(conAdicional ? QStringLiteral("True") : QStringLiteral("False"))))
            << mensaje.toStdString();
        // The additional range is looked for only in the pass that has it, with the previous year
        // and periods 50 to 51.
        if (conAdicional) {
            EXPECT_TRUE(mensaje.contains(
                QStringLiteral("NominaYearAd=%1|NominaDesdeAd=50|NominaHastaAd=51").arg(year - 1)))
                << mensaje.toStdString();
        }
        // The concepts checked and the concept paid are remembered after the run.
        EXPECT_EQ(leeGlobal(2055), QStringLiteral("3,900"));
        EXPECT_EQ(leeGlobal(2056), QStringLiteral("1"));
    }
    // Without these two checks, settings that already had these values would make the checks in
    // the loop pass even if nothing had been written.
    EXPECT_NE(listaAntes, QStringLiteral("3,900"));
    EXPECT_NE(conceptoAntes, QStringLiteral("1"));
    // Opened again, the wizard checks the concepts of the last run.
    WizNomRetroactivos otro(contexto);
    otro.show();
    QStringList marcadosOtra;
    for (int i = 0; i < otro.listaConceptos()->count(); ++i) {
        if (otro.listaConceptos()->item(i)->checkState() == Qt::Checked) {
            marcadosOtra << otro.listaConceptos()->item(i)->text();
        }
    }
    EXPECT_EQ(marcadosOtra, (QStringList{QStringLiteral("3 = Horas extra"), QStringLiteral("900 = Bono")}));
    EXPECT_EQ(otro.concepto()->llave().trimmed(), QStringLiteral("1"));
}

} // namespace cardo
