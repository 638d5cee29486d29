/*
 * Clicks through the Fonacot wizards' own widgets against the demo database and checks the page
 * reached, the boxes shown, the parameter list built and what the run leaves in tables or files.
 * The fixture builds the process launchers and fills one shared context with callbacks that answer
 * the wizards' questions by SQL or by fixed values. A test queues its box and dialog answers
 * before the click that needs them, then moves page by page to the summary. The run finishes
 * asynchronously, so the tests wait for the pending processes to drop to zero before they read its
 * effects.
 */
#include "appserver/demo_company.h"
#include "foundation/widgets/dialog_script.h"
#include "nomina/widgets/wizards_fonacot.h"
#include "process/arrancadores_calculos.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/tests/wiz_nom_sesion_test.h"
#include "foundation/vela_lookup_data_set.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace cardo {

// The credit institute's wizards on the demo company: January's schedule per credit over NORTE and
// BAJIO, with payroll deductions made; February's per worker over NORTE, closed.
class WizardsFonacotTest : public WizNomSesionTest
{
protected:
    // Builds the launchers bottom up and then the context that points at them. A failed ASSERT
    // here is fatal for the fixture: googletest then skips the test body but still runs TearDown,
    // so TearDown has to cope with whatever was built so far.
    void SetUp() override
    {
        // The base fixture goes first because the steps below already use its server, session and
        // demo database.
        WizNomSesionTest::SetUp();
        // The right of the deletion's process (its checks are asked under it).
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 769, 1);
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Each finished process that reports appends its messages here. The tests count the
        // entries to learn how many runs have ended, and the count adds up over several wizards in
        // one test: 1 after the first run, 2 after the second.
        dm->setMuestraResultado([this](const ProcessInfo &, const QString &mensajes, bool) {
            resultados << mensajes;
            return 0;
        });
        // The active values come from the session through callbacks, so they are read when a
        // launcher asks for them and not at set-up. The lambdas capture the fixture, which
        // therefore has to outlive the launchers.
        ActivosArrancadores activos;
        activos.periodo = [this](VelaParams &p) { sesion.cargaActivosPeriodo(p); };
        activos.imss = [this](VelaParams &p) { sesion.cargaActivosIMSS(p); };
        activos.sistema = [this](VelaParams &p) { sesion.cargaActivosSistema(p); };
        activos.loginAD = [] { return false; };
        // The launchers take dm by reference, and the calculation launchers take both objects.
        // This order of construction fixes the reverse order of release in TearDown.
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        calculos = std::make_unique<ArrancadoresCalculos>(*dm, *arrancadores);
        // The context gets plain pointers while the fixture's unique_ptr members keep the
        // ownership. They stop being valid in TearDown, after the wizards local to a test body
        // have been destroyed.
        contexto.proceso.procesos = dm.get();
        contexto.proceso.arrancadores = arrancadores.get();
        contexto.proceso.cliente = &sesion;
        contexto.calculos = calculos.get();
        // The catalogue's answer: the legal entities of the month's imported schedules.
        contexto.razonesCedulas = [this](int y, int m) {
            std::vector<std::pair<QString, QString>> razones;
            // The LEFT JOIN keeps a schedule whose code has no row in RSOCIAL and gives it an
            // empty name; an inner join would drop it from the list. A month without schedules
            // yields an empty vector, which is the March case of the tests.
            QSqlQuery q =
                sqlExec(demo(),
                        QStringLiteral("SELECT E.RS_CODIGO, COALESCE(R.RS_NOMBRE, '') FROM PCED_ENC E "
                                       "LEFT JOIN RSOCIAL R ON R.RS_CODIGO = E.RS_CODIGO WHERE "
                                       "E.PE_YEAR = ? AND E.PE_MES = ? ORDER BY E.RS_CODIGO"),
                        {y, m});
            while (q.next()) {
                razones.emplace_back(q.value(0).toString(), q.value(1).toString());
            }
            return razones;
        };
        // Hands over the periods of a year with both months, the ordinary one and the Fonacot one.
        // The wizard can then choose a month's payrolls by either without another query, which the
        // payment test uses when it switches the monthly schedule on.
        contexto.periodosAnio = [this](int y) {
            std::vector<PeriodoFonacot> periodos;
            QSqlQuery q =
                sqlExec(demo(),
                        QStringLiteral("SELECT PE_TIPO, PE_NUMERO, PE_MES, PE_MES_FON, PE_CAL, PE_FEC_INI, "
                                       "PE_FEC_FIN FROM PERIODO WHERE PE_YEAR = ? ORDER BY PE_TIPO, "
                                       "PE_NUMERO"),
                        {y});
            while (q.next()) {
                PeriodoFonacot p;
                p.tipo = q.value(0).toInt();
                p.numero = q.value(1).toInt();
                p.mes = q.value(2).toInt();
                p.mesFonacot = q.value(3).toInt();
                // The column holds a letter, so the flag is made by comparison: "S" gives true,
                // and any other text or NULL gives false.
                p.calendario = q.value(4).toString() == QLatin1String("S");
                // The first ten characters are the date part of an ISO text, so a value such as
                // "2021-01-04 00:00:00" is cut to "2021-01-04" before parsing. With the time still
                // attached, Qt::ISODate would not read it as a plain date.
                p.inicio =
                    DateTime::fromQDate(QDate::fromString(q.value(5).toString().left(10), Qt::ISODate));
                p.fin = DateTime::fromQDate(QDate::fromString(q.value(6).toString().left(10), Qt::ISODate));
                periodos.push_back(p);
            }
            return periodos;
        };
        // The month comes first in the callback's arguments but second in the query, so the
        // bindings are swapped on purpose. MAX over no rows is NULL, and COALESCE turns that into
        // status 0 for a month without totals.
        contexto.statusFonacot = [this](int m, int y) {
            return sqlScalar(
                       demo(),
                       QStringLiteral("SELECT COALESCE(MAX(FT_STATUS), 0) FROM FON_TOT WHERE FT_YEAR = ? "
                                      "AND FT_MONTH = ?"),
                       {y, m})
                .toInt();
        };
        // Returns -1 for a month and entity without a schedule, because 0 is a real layout:
        // January's per-credit schedule has type 0 and February's per-worker one type 1. A null
        // QString would bind as SQL NULL, which equals nothing in a WHERE clause, so it is
        // replaced before binding.
        contexto.tipoCedula = [this](int y, int m, const QString &razon) {
            const QVariant tipo =
                sqlScalar(demo(),
                          QStringLiteral("SELECT PC_TIPO FROM PCED_ENC WHERE PE_YEAR = ? AND "
                                         "PE_MES = ? AND RS_CODIGO = ?"),
                          {y, m, razon.isNull() ? QStringLiteral("") : razon});
            return tipo.isValid() ? tipo.toInt() : -1;
        };
        // Unlike razonesCedulas, this lists the legal entities whether or not they have a
        // schedule. The import needs that, since it offers NORTE for March and April before
        // anything has been loaded for those months.
        contexto.razonesSociales = [this] {
            std::vector<std::pair<QString, QString>> razones;
            QSqlQuery q = sqlExec(
                demo(), QStringLiteral("SELECT RS_CODIGO, RS_NOMBRE FROM RSOCIAL ORDER BY RS_CODIGO"));
            while (q.next()) {
                razones.emplace_back(q.value(0).toString(), q.value(1).toString());
            }
            return razones;
        };
        // Global 211 gives the loan type of the credits themselves, "N". The wizards compare the
        // adjustment type with it, which is why choosing "N" for the adjustment is refused in the
        // tests. Other globals answer with a null text.
        contexto.globalTexto = [](int global) { return global == 211 ? QStringLiteral("N") : QString(); };
        // Reads the member at the moment of the call, so a test can switch the monthly schedule on
        // after SetUp and the next question already gets the new answer.
        contexto.globalBooleano = [this](int global) { return global == 328 && cedulaMensual; };
        // Ties loan type "N" to concept 74, the number the payment test later expects in
        // "NoConcepto". Any other type gives 0.
        contexto.conceptoPrestamo = [](const QString &tipo) { return tipo == QLatin1String("N") ? 74 : 0; };
        // The fields are defined before the data set is created, and the rows are added after
        // that, because the columns come from these definitions.
        tipos.setLookupKeyField(QStringLiteral("TB_CODIGO"));
        tipos.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
        tipos.addFieldDef({QStringLiteral("TB_CODIGO"), FieldType::String, 6});
        tipos.addFieldDef({QStringLiteral("TB_ELEMENT"), FieldType::String, 30});
        tipos.createDataSet();
        // Two types are enough for the checks on the adjustment: "N" is the credits' own and is
        // refused, "P" differs from it and passes.
        for (const auto &[codigo, nombre] : {std::pair{"N", "Fonacot"}, std::pair{"P", "Ajuste Fonacot"}}) {
            tipos.append();
            tipos.field(QStringLiteral("TB_CODIGO")).setAsString(QLatin1String(codigo));
            tipos.field(QStringLiteral("TB_ELEMENT")).setAsString(QLatin1String(nombre));
            tipos.post();
        }
        tipos.mergeChangeLog();
        // The context keeps the address of a fixture member, so the lookup stays available to each
        // wizard a test opens.
        contexto.tiposPrestamo = &tipos;
        // The newest year with schedule lines is taken from the data instead of being written into
        // the tests. An empty table gives NULL, which converts to 0, and the assertion then stops
        // the test before a wizard is asked about year 0.
        anio = sqlScalar(demo(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_FON")).toInt();
        ASSERT_GT(anio, 0);
    }

    // The first and last weekly period of the month by the month field named.
    std::pair<int, int> semanalesDelMes(int mes, const char *campo)
    {
        // Column names cannot be bound as values, so the aggregate and the month column are put in
        // as text while year and month stay bound. A month without weekly calendar periods makes
        // MIN and MAX NULL and the result {0, 0}; this is why callers assert that the first number
        // is above zero.
        const QString sql =
            QStringLiteral("SELECT %1(PE_NUMERO) FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                           "%2 = ? AND PE_CAL = 'S'");
        return {sqlScalar(demo(), sql.arg(QStringLiteral("MIN"), QLatin1String(campo)), {anio, mes}).toInt(),
                sqlScalar(demo(), sql.arg(QStringLiteral("MAX"), QLatin1String(campo)), {anio, mes}).toInt()};
    }
    // Looks a parameter up by name. A missing name records a failure and returns a default value
    // of the same type, so the caller's conversion still works and the list is not read at index
    // -1. EXPECT is used because ASSERT needs a function that returns void.
    static auto valor(const VelaParams &p, const char *nombre)
    {
        const int i = p.indexOf(QString::fromLatin1(nombre));
        EXPECT_GE(i, 0) << nombre;
        return i >= 0 ? p.at(i).value : decltype(p.at(0).value)();
    }
    // Reads one payroll type's slot, where element 1 is the first period and element 2 the last.
    // The meaning of the index depends on the mode: by month the tests find the weekly type at
    // slot 1, with explicit ranges at the number of its row on the ranges page.
    static std::pair<int, int> slotDe(const OleVariant &rangos, int indice)
    {
        const OleVariant s = rangos.at(indice);
        return {s.at(1).toInt(), s.at(2).toInt()};
    }

    // Releases the objects in reverse order of construction, since each one may still refer to
    // those built before it. The base fixture goes last because the callbacks reach into its
    // session. Resetting an empty unique_ptr does nothing, so a SetUp that stopped early is
    // handled too.
    void TearDown() override
    {
        calculos.reset();
        arrancadores.reset();
        dm.reset();
        WizNomSesionTest::TearDown();
    }

    int cuenta(const QString &sql) { return sqlScalar(demo(), sql).toInt(); }

    // qWaitFor keeps the event loop turning, which lets queued completions arrive while the test
    // waits; a plain sleep would block them. It returns false after 60 seconds, so callers assert
    // on it before they read the database.
    bool esperaFin()
    {
        return QTest::qWaitFor([this] { return dm->procesosPendientes() == 0; }, 60'000);
    }

    // Moves through the pages by index, past the checks behind the Siguiente button, so no box is
    // raised and no answer is used up. It then goes back to page 0, because the tests start
    // clicking from there.
    static void capturaPaginas(CxBaseWizard &w, const QString &nombre)
    {
        for (int i = 0; i < w.wizardControl()->count(); ++i) {
            w.wizardControl()->setCurrentIndex(i);
            testing::capturaSiSePide(&w, QStringLiteral("%1_%2").arg(nombre).arg(i));
        }
        w.wizardControl()->setCurrentIndex(0);
    }

    // A QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to make the wizard refresh the month's legal entities. Months count
    // from 1 and the list from 0: March is index 2.
    static void eligeMes(WizNomFonacotEliminarCedula &w, int mes)
    {
        w.mes()->setCurrentIndex(mes - 1);
        emit w.mes()->activated(mes - 1);
    }

    // Shared by the wizards of a test, which may still change it before opening one, as the
    // assignment test does with the employee search.
    ContextoWizardsFonacot contexto;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    std::unique_ptr<ArrancadoresCalculos> calculos;
    QStringList resultados;
    // Set in SetUp to the newest year that has schedule lines. The tests put it into the wizards
    // and their queries in place of a fixed year.
    int anio = 0;
    // Stays false unless a test sets it, and each test gets a new fixture, so a change does not
    // reach the next test.
    bool cedulaMensual = false;
    VelaLookupDataSet tipos;
};

// Nothing imported, or deductions made: the wizard stays on its page with the reason; a schedule
// without deductions is deleted with its lines.
TEST_F(WizardsFonacotTest, theDeletionRefusesAnEmptyMonthAndDeductionsAndOtherwiseDeletes)
{
    // Answers are queued ahead of the click that raises the box, because the box is answered while
    // that click is still being handled. The shown boxes are kept in order, so the last one
    // belongs to the latest refusal.
    DialogScript cajas;
    WizNomFonacotEliminarCedula w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_fonacot_eliminar_cedula"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Eliminar registros de cédula Fonacot"));
    // The year is set before a month is activated, so the list of legal entities is asked for with
    // the year that has the demo schedules.
    w.anio()->setValue(anio);

    // March: no schedule; the list is empty and off.
    eligeMes(w, 3);
    EXPECT_EQ(w.razon()->count(), 0);
    EXPECT_FALSE(w.razon()->isEnabled());
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("No hay registros por eliminar."));

    // January: both legal entities have deductions.
    eligeMes(w, 1);
    ASSERT_EQ(w.razon()->count(), 2);
    EXPECT_TRUE(w.razon()->isEnabled());
    // Each entity is tried by itself, since the refusal depends on the schedule selected and not
    // on the month as a whole. The trace adds the index to a failure message, which would
    // otherwise not tell the two rounds apart.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        w.razon()->setCurrentIndex(i);
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(
            cajas.shown().back().mensaje,
            QString::fromUtf8("No es posible eliminar registros para la \r\ncédula seleccionada debido a "
                              "que cuenta con deducciones."));
    }

    // Without BAJIO's deductions its schedule goes, NORTE's stays.
    sqlExec(demo(),
            QStringLiteral("UPDATE PRE_FON_MES SET PF_NOMINA = 0 WHERE PF_YEAR = ? AND PF_MES = 1 AND "
                           "CB_CODIGO IN (SELECT CB_CODIGO FROM PCED_FON WHERE PE_YEAR = ? AND PE_MES = 1 "
                           "AND RS_CODIGO = 'BAJIO')"),
            {anio, anio});
    // The update above clears PF_NOMINA for the workers on BAJIO's January lines, so the choice
    // refused a moment ago now passes. No answer is queued, as no box is expected. The entry is
    // found by its code, which is the item's data; the visible text is the code, " - " and the
    // name, and its first eight characters are checked.
    w.razon()->setCurrentIndex(w.razon()->findData(QStringLiteral("BAJIO")));
    EXPECT_EQ(w.razon()->currentText().left(8), QStringLiteral("BAJIO - "));
    w.siguiente()->click();
    // This is an ASSERT because the steps after it click the run button, which makes sense only
    // from the execution page.
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    EXPECT_EQ(w.razonSocial(), QStringLiteral("BAJIO"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_eliminar_cedula_resumen"));
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // The two counts belong together. Zero for BAJIO shows that the lines went, and NORTE's 4
    // untouched lines show that the deletion was limited to the chosen entity and did not clear
    // the month.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES = 1 AND RS_CODIGO = 'BAJIO'")), 0);
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES = 1 AND RS_CODIGO = 'NORTE'")), 4);
    ASSERT_EQ(resultados.size(), 1);
}

// The payment: the month's payrolls by their month, or by their Fonacot month with the monthly
// schedule; explicit ranges checked row by row; a closed month refused; the run on the stand-in.
TEST_F(WizardsFonacotTest, thePaymentTakesTheMonthsPayrollsOrExplicitRangesAndRuns)
{
    // SetUp grants the right for the deletion alone, so each of the other tests grants the rights
    // of its own processes before opening a wizard.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 536, 1);
    DialogScript cajas;
    // Setting the index is enough here, without the activated signal that the deletion needs: this
    // wizard is checked on the year and month it holds when Siguiente is clicked.
    const auto enMes = [&](WizNomCalcularPagoFonacot &w, int mes) {
        w.anio()->setValue(anio);
        w.mes()->setCurrentIndex(mes - 1);
    };
    // Calling back() on an empty list would be undefined, so a missing box becomes an empty text.
    // The comparison then fails with a readable message.
    const auto ultimaCaja = [&cajas] {
        return cajas.shown().empty() ? QString() : cajas.shown().back().mensaje;
    };
    // Taken by PE_MES, which the update further down does not touch, so the pair remains the
    // reference for both halves of the test.
    const std::pair<int, int> enero = semanalesDelMes(1, "PE_MES");
    ASSERT_GT(enero.first, 0);
    {
        WizNomCalcularPagoFonacot w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_calcular_pago_fonacot"));
        enMes(w, 2);
        // February is closed.
        cajas.answer(mrOk);
        // The closed state comes from the status in FON_TOT for the month, and it is checked on
        // the first page, before any range or adjustment is asked for.
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
        // January by the month: straight to the adjustment page, the weekly slot from the month.
        enMes(w, 1);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaAjuste());
        // The expected pair comes straight from PERIODO, while the slot was worked out by the
        // wizard from the periods handed to it. Equal values mean that both picked the same weeks.
        EXPECT_EQ(slotDe(w.rangosNomina(), 1), enero);
        // An adjustment type equal to the credits' is refused; none passes.
        w.tipoAjuste()->setLlave(QStringLiteral("N"));
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaAjuste());
        EXPECT_EQ(ultimaCaja(),
                  QString::fromUtf8("El Tipo de Préstamo para Ajuste no puede ser igual al Tipo de "
                                    "Préstamo de Fonacot"));
        // Without an adjustment type the payment goes on; the adjustment wizard, tested below,
        // insists on one.
        w.tipoAjuste()->setLlave(QString());
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_calcular_pago_fonacot_resumen"));
        const VelaParams &p = w.parameterList();
        // By month both flags are false; with explicit ranges both turn true, as the second half
        // checks. The maximum number of types likewise follows the session's list here and the
        // number of rows on the ranges page there.
        EXPECT_FALSE(valor(p, "NuevoMecanismo").toBool());
        EXPECT_FALSE(valor(p, "FiltraTipNom").toBool());
        // The number comes from conceptoPrestamo for type "N", which shows that the wizard asked
        // for the concept of the credits' loan type.
        EXPECT_EQ(valor(p, "NoConcepto").toInt(), 74);
        EXPECT_EQ(valor(p, "MaxTiposNom").toInt(), int(sesion.listaTipoPeriodo().size()));
        // Back from the summary lands on the adjustment, and from there on the first page.
        w.anterior()->click();
        // The ranges page is skipped on the way back as well, since the wizard is working by
        // month.
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaAjuste());
        w.anterior()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        // The first click leads to the adjustment and the second to the summary. The adjustment
        // type is still empty from before, so no box comes up and no answer is needed.
        w.siguiente()->click();
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        ASSERT_EQ(resultados.size(), 1);
    }
    // With the monthly schedule the month's first week counts in February.
    cedulaMensual = true;
    // Moves one weekly period to February by its Fonacot month and leaves PE_MES at January. If
    // January had weeks 1 to 5, the month now starts at week 2 by PE_MES_FON and still at week 1
    // by PE_MES, so the two ways of choosing give different results and can be told apart.
    sqlExec(demo(),
            QStringLiteral(
                "UPDATE PERIODO SET PE_MES_FON = 2 WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = ?"),
            {anio, enero.first});
    {
        // A new wizard is opened after the switch and the update, so that nothing worked out under
        // the old setting is carried over.
        WizNomCalcularPagoFonacot w(contexto);
        w.show();
        enMes(w, 1);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaAjuste());
        EXPECT_EQ(slotDe(w.rangosNomina(), 1), std::pair(enero.first + 1, enero.second));
        // Checks the data behind the line above: the query by Fonacot month gives the same
        // shortened range, so the expected value does not rest on the arithmetic alone.
        EXPECT_EQ(semanalesDelMes(1, "PE_MES_FON"), std::pair(enero.first + 1, enero.second));

        // Explicit ranges: a row per payroll type of the year, proposed from the month.
        w.anterior()->click();
        w.porRangos()->setChecked(true);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
        EXPECT_TRUE(w.paginaRangos()->isEnabled());
        ASSERT_GE(w.rangos()->filas(), 1);
        // The order of the rows is not assumed. The weekly row is recognised by its object name,
        // whose number is the payroll type, the same 1 that semanalesDelMes filters by. If no row
        // has it, the index stays -1 and the assertion stops the test.
        int semanal = -1;
        for (int f = 0; f < w.rangos()->filas(); ++f) {
            if (w.rangos()->inicial(f)->objectName() == QLatin1String("Inicial1")) {
                semanal = f;
            }
        }
        ASSERT_GE(semanal, 0);
        // The proposal follows the Fonacot month, so it starts one week later than January by
        // PE_MES.
        EXPECT_EQ(w.rangos()->inicial(semanal)->currentText().toInt(), enero.first + 1);
        testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_calcular_pago_fonacot_rangos"));
        // A last period before the first is refused with the focus on it.
        w.rangos()->final(semanal)->setCurrentText(QString::number(enero.first));
        // Makes the range inverted. With a first week of 1 the row reads from 3 to 1, which the
        // wizard has to refuse.
        w.rangos()->inicial(semanal)->setCurrentText(QString::number(enero.first + 2));
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("Debe especificarse un valor válido de rango de nóminas"));
        // The wizard itself is asked for its focus widget, which it remembers even when its window
        // is not the active one. QApplication::focusWidget could be null in that case.
        EXPECT_EQ(w.focusWidget(), w.rangos()->final(semanal));
        // With a first week of 1 the row now reads from 3 to 4. It differs from the proposal at
        // its first end, so the slot checked below must come from what was typed.
        w.rangos()->final(semanal)->setCurrentText(QString::number(enero.first + 3));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaAjuste());
        // In this mode the slots follow the rows of the page, hence the row number as index
        // instead of the 1 used by month.
        EXPECT_EQ(slotDe(w.rangosNomina(), semanal), std::pair(enero.first + 2, enero.first + 3));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_TRUE(valor(w.parameterList(), "NuevoMecanismo").toBool());
        EXPECT_TRUE(valor(w.parameterList(), "FiltraTipNom").toBool());
        EXPECT_EQ(valor(w.parameterList(), "MaxTiposNom").toInt(), w.rangos()->filas());
        // Back from the summary and the adjustment lands on the ranges.
        w.anterior()->click();
        w.anterior()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
    }
    // An answer left over would mean that an expected box did not appear. Later boxes would then
    // have taken the wrong answers, so each queued answer must have been used.
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

// The adjustment by the month's payrolls: its loan type checked, the credits chosen in the grid
// when the filter page is left, the run on the stand-in; its cancellation lists the credits with
// an adjustment. A closed month refuses both.
TEST_F(WizardsFonacotTest, theAdjustmentAndItsCancellationChooseTheirCreditsAndRun)
{
    // Two rights are needed because the test runs two processes, the adjustment and its
    // cancellation.
    for (const int derecho : {535, 749}) {
        server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), derecho, 1);
    }
    DialogScript cajas;
    const auto ultimaCaja = [&cajas] {
        return cajas.shown().empty() ? QString() : cajas.shown().back().mensaje;
    };
    // Collects the titles in the order the user sees them. The header can be rearranged, so each
    // visual position is first mapped to its logical column, which is what the model and the
    // hidden flag are asked by.
    const auto titulosVisibles = [](BasicoGridSelect &grid) {
        QStringList t;
        QHeaderView *cabecera = grid.grid()->horizontalHeader();
        for (int v = 0; v < cabecera->count(); ++v) {
            const int c = cabecera->logicalIndex(v);
            if (!grid.grid()->isColumnHidden(c)) {
                t << grid.grid()->model()->headerData(c, Qt::Horizontal).toString();
            }
        }
        return t;
    };
    {
        // The first argument chooses the mode: false makes the adjustment and true, further down,
        // its cancellation. The two take different pages, as only the adjustment opens on the
        // instructions.
        WizNomAjusteRetFonacot w(false, contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_ajuste_ret_fonacot"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaInstrucciones());
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        w.anio()->setValue(anio);
        // Index 1 is February, the closed month. Index 0 a few lines below is January, which lets
        // the same click go through.
        w.mes()->setCurrentIndex(1);
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("El cálculo de Fonacot se encuentra cerrado"));
        w.mes()->setCurrentIndex(0);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaPrestamo());
        // The adjustment loan type: required, and not the credits' own.
        w.tipoAjuste()->setLlave(QString());
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("Debe Especificarse un Tipo de Préstamo para Ajuste"));
        w.tipoAjuste()->setLlave(QStringLiteral("N"));
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(ultimaCaja(),
                  QString::fromUtf8("El Tipo de Préstamo para Ajuste no puede ser igual al Tipo de "
                                    "Préstamo de Fonacot"));
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaPrestamo());
        w.tipoAjuste()->setLlave(QStringLiteral("P"));
        // isVisibleTo asks about the widget's own state and that of its parents up to the wizard,
        // so the answer does not depend on the window being on screen. The option appears once the
        // second way of applying is chosen.
        EXPECT_FALSE(w.provision()->isVisibleTo(&w));
        w.aplicar(1)->setChecked(true);
        EXPECT_TRUE(w.provision()->isVisibleTo(&w));
        w.provision()->setChecked(true);
        w.dejarAnterior()->setChecked(true);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaDefinicion());
        // The value the wizard starts with, checked before anything on the definition page is
        // touched.
        EXPECT_DOUBLE_EQ(w.tolerancia()->value(), 1.0);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        // Leaving the filters shows the month's credits; one is taken out.
        QStringList columnas;
        int renglones = 0;
        {
            // The grid opens as a modal dialog inside the click, and that click returns only when
            // the dialog closes. The callback must therefore be in place beforehand, and it works
            // on the dialog while the click is still running. The block ends the script with the
            // one dialog it is meant for.
            ModalScript script;
            script.answer([&](QDialog &form) {
                auto &grid = static_cast<BasicoGridSelect &>(form);
                columnas = titulosVisibles(grid);
                // Counted before the exclusion, so the 6 expected below is the whole list for the
                // month and not what is left after one credit is taken out.
                renglones = grid.grid()->model()->rowCount();
                testing::capturaSiSePide(&grid, QStringLiteral("wiz_nom_ajuste_ret_fonacot_grid"));
                // The whole first row is selected, replacing any earlier selection, because the
                // exclusion acts on the selection and should take out just one credit.
                grid.grid()->selectionModel()->select(grid.grid()->model()->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
                grid.excluir()->click();
                grid.ok()->click();
            });
            w.siguiente()->click();
        }
        EXPECT_EQ(renglones, 6);
        ASSERT_GE(columnas.size(), 4);
        // The first four titles are fixed in content and order; further columns may follow without
        // breaking the test.
        EXPECT_EQ(columnas.mid(0, 4),
                  (QStringList{QStringLiteral("Empleado"), QStringLiteral("Nombre Completo"),
                               QString::fromUtf8("# Crédito"), QStringLiteral("Mensualidad")}));
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_TRUE(w.verificacion());
        const VelaParams &p = w.parameterList();
        // Follows from the provision box ticked on the loan page, which became available with the
        // second way of applying.
        EXPECT_EQ(valor(p, "Provision").toInt(), 1);
        // The parameter is the opposite of the box on the page. With "leave the previous
        // adjustment" ticked, "AjusAnt" is false, while the description shown to the user is true,
        // as checked a few lines below.
        EXPECT_FALSE(valor(p, "AjusAnt").toBool());
        EXPECT_FALSE(valor(p, "FiltraTipNom").toBool());
        EXPECT_EQ(valor(p, "TPrestamoAjus").toString(), QStringLiteral("P"));
        EXPECT_EQ(valor(p, "MaxTiposNom").toInt(), int(sesion.listaTipoPeriodo().size()));
        EXPECT_TRUE(valor(w.descripciones(), "Dejar Ajuste Anterior").toBool());
        testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_ajuste_ret_fonacot_resumen"));
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        ASSERT_EQ(resultados.size(), 1);
    }
    // The cancellation: the credits with an adjustment recorded in January.
    sqlExec(demo(),
            QStringLiteral("UPDATE FON_CRE SET FC_AJUSTE = -80 WHERE FT_YEAR = ? AND FT_MONTH = 1 AND "
                           "PR_REFEREN = '41180068'"),
            {anio});
    {
        WizNomAjusteRetFonacot w(true, contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_nom_ajuste_ret_fonacot_cancelacion"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Cancelar Ajuste de Retención Fonacot"));
        // The cancellation has no instructions to show and starts on the parameters. Its
        // adjustment type is asked for on this page, and from here it goes straight to the
        // filters.
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        w.anio()->setValue(anio);
        w.mes()->setCurrentIndex(0);
        w.tipoAjuste()->setLlave(QString());
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("Debe Especificarse un Tipo de Préstamo para Ajuste"));
        w.tipoAjuste()->setLlave(QStringLiteral("P"));
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        QStringList filas;
        {
            ModalScript script;
            script.answer([&](QDialog &form) {
                auto &grid = static_cast<BasicoGridSelect &>(form);
                // Column 0 holds the employee number. Reading each row makes the later comparison
                // check both that 118 is there and that nobody else is.
                for (int r = 0; r < grid.grid()->model()->rowCount(); ++r) {
                    filas << grid.grid()->model()->index(r, 0).data().toString();
                }
                EXPECT_TRUE(titulosVisibles(grid).contains(QStringLiteral("Abono a Cancelar")));
                grid.ok()->click();
            });
            w.siguiente()->click();
        }
        EXPECT_EQ(filas, (QStringList{QStringLiteral("118")}));
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        // Back from the summary the list is chosen again on the next move forward.
        w.anterior()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        {
            ModalScript script;
            script.answer([&](QDialog &form) { static_cast<BasicoGridSelect &>(form).ok()->click(); });
            w.siguiente()->click();
        }
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        // The adjustment's result is still in the list, so the cancellation brings the count to 2.
        ASSERT_EQ(resultados.size(), 2);
    }
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

// The adjustment by explicit ranges: a row per payroll type, an inverted range refused with the
// focus on its last period, the ranges filtering the payroll types of the run.
TEST_F(WizardsFonacotTest, theAdjustmentByExplicitRangesChecksEachRow)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 535, 1);
    DialogScript cajas;
    const auto ultimaCaja = [&cajas] {
        return cajas.shown().empty() ? QString() : cajas.shown().back().mensaje;
    };
    const std::pair<int, int> enero = semanalesDelMes(1, "PE_MES");
    ASSERT_GT(enero.first, 0);
    // One wizard serves the whole test, so the ranges typed early have to survive the later pages
    // and reach the summary.
    WizNomAjusteRetFonacot w(false, contexto);
    w.show();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    w.anio()->setValue(anio);
    w.mes()->setCurrentIndex(0);
    w.porRangos()->setChecked(true);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
    int semanal = -1;
    for (int f = 0; f < w.rangos()->filas(); ++f) {
        if (w.rangos()->inicial(f)->objectName() == QLatin1String("Inicial1")) {
            semanal = f;
        }
    }
    ASSERT_GE(semanal, 0);
    // The monthly schedule is off in this test, so the proposal starts at the first week by
    // PE_MES, not one week later as in the second half of the payment test.
    EXPECT_EQ(w.rangos()->inicial(semanal)->currentText().toInt(), enero.first);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_ajuste_ret_fonacot_rangos"));
    w.rangos()->final(semanal)->setCurrentText(QString::number(enero.first));
    // Inverts the row by a single week: with a first week of 1 it reads from 2 to 1. The smallest
    // possible inversion is refused as well.
    w.rangos()->inicial(semanal)->setCurrentText(QString::number(enero.first + 1));
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
    EXPECT_EQ(ultimaCaja(), QString::fromUtf8("Debe especificarse un valor válido de rango de nóminas"));
    EXPECT_EQ(w.focusWidget(), w.rangos()->final(semanal));
    // Puts the month's last week back while the first stays one later. With January at weeks 1 to
    // 5 the accepted range is 2 to 5, the pair expected in the slot further down.
    w.rangos()->final(semanal)->setCurrentText(QString::number(enero.second));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaPrestamo());
    w.tipoAjuste()->setLlave(QStringLiteral("P"));
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaDefinicion());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    {
        // Leaving the filters opens the grid of credits here too. It is accepted as it stands,
        // because this test is about the ranges and not about the choice of credits.
        ModalScript script;
        script.answer([&](QDialog &form) { static_cast<BasicoGridSelect &>(form).ok()->click(); });
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    const VelaParams &p = w.parameterList();
    EXPECT_TRUE(valor(p, "FiltraTipNom").toBool());
    EXPECT_EQ(valor(p, "MaxTiposNom").toInt(), w.rangos()->filas());
    EXPECT_EQ(slotDe(w.rangosNomina(), semanal), std::pair(enero.first + 1, enero.second));
    // Back from the summary, the filters, the definition and the loan type lands on the ranges.
    for (int i = 0; i < 4; ++i) {
        w.anterior()->click();
    }
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaRangos());
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

// The payment schedule file: a month without an imported schedule refused, the file's name
// required and an existing file replaced only on Yes; the run writes the imported layout.
TEST_F(WizardsFonacotTest, thePaymentFileTakesTheImportedScheduleAndWritesItsLayout)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 768, 1);
    DialogScript cajas;
    const auto ultimaCaja = [&cajas] {
        return cajas.shown().empty() ? QString() : cajas.shown().back().mensaje;
    };
    // The folder is removed with its contents when the object goes out of scope, so the files
    // written here do not stay behind for another run.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Hides the fixture's function of the same name, which accepts the deletion wizard alone. The
    // signal is sent by hand for the same reason as there.
    const auto eligeMes = [](WizCalculoConfPago &w, int mes) {
        w.mes()->setCurrentIndex(mes - 1);
        emit w.mes()->activated(mes - 1);
    };
    // Returns the first line without its line ending. A file that cannot be opened gives an empty
    // text, so the startsWith check fails and prints what was read.
    const auto primeraLinea = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).trimmed() : QString();
    };
    {
        WizCalculoConfPago w(contexto);
        w.show();
        capturaPaginas(w, QStringLiteral("wiz_calculo_conf_pago"));
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Generar cédula de pago Fonacot"));
        EXPECT_TRUE(w.ignorarIncapacidades()->isChecked());
        w.anio()->setValue(anio);
        // March: nothing imported; the list is empty and off, the layout blank.
        eligeMes(w, 3);
        EXPECT_EQ(w.razon()->count(), 0);
        EXPECT_FALSE(w.razon()->isEnabled());
        EXPECT_TRUE(w.formato()->text().isEmpty());
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(ultimaCaja(),
                  QString::fromUtf8("No existe cédula de Fonacot importada para el mes correspondiente"));
        // January, per credit over two legal entities: the file's name is required.
        eligeMes(w, 1);
        ASSERT_EQ(w.razon()->count(), 2);
        // The text comes from the type of the month's schedule: 0 in January reads as per credit,
        // and 1 in February as per worker. For March the callback returned no schedule and the
        // field stayed blank.
        EXPECT_EQ(w.formato()->text(), QString::fromUtf8("Cédula por crédito"));
        cajas.answer(mrOk);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(ultimaCaja(), QString::fromUtf8("El nombre de archivo de cédula de pago está vacío"));
        EXPECT_EQ(cajas.shown().back().titulo, QStringLiteral("Generar cédula Fonacot"));
        // Cancelling the file dialog leaves the proposed name; a chosen path replaces it.
        w.eligeArchivo = [](const QString &) { return QString(); };
        // An empty answer stands for a cancelled file dialog. The field was empty in the step
        // before, so the name seen now was proposed when the button was clicked, and it carries
        // the name of the chosen month.
        w.buscaArchivo()->click();
        EXPECT_EQ(w.archivo()->text(), QStringLiteral("Cedula_Enero_Pago.csv"));
        const QString ruta = carpeta.filePath(QStringLiteral("pago_enero.csv"));
        w.eligeArchivo = [ruta](const QString &) { return ruta; };
        w.buscaArchivo()->click();
        EXPECT_EQ(w.archivo()->text(), ruta);
        // An existing file: No stays, Yes goes on.
        {
            // The block closes the file before the wizard looks at it, so the old content is on
            // disk and the question about replacing it has a real file to find.
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("viejo\r\n");
        }
        cajas.answer(mrNo);
        w.siguiente()->click();
        EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
        EXPECT_EQ(ultimaCaja(),
                  QString::fromUtf8("El archivo de cédula de Fonacot ya existe, ¿Desea reemplazarlo?"));
        // The same click is repeated with the other answer. The refusal changed nothing on the
        // page, so the path does not have to be chosen again.
        cajas.answer(mrYes);
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        testing::capturaSiSePide(&w, QStringLiteral("wiz_calculo_conf_pago_resumen"));
        const VelaParams &p = w.parameterList();
        EXPECT_EQ(valor(p, "CedulaPago").toString(), ruta);
        EXPECT_EQ(valor(p, "TipoCedula").toInt(), 0);
        EXPECT_EQ(valor(p, "Mes").toInt(), 1);
        // Compared with the entry selected in the list rather than a fixed code. The next check
        // makes sure that the two are not equal merely because both are empty.
        EXPECT_EQ(valor(p, "RazonSocial").toString(), w.razon()->currentData().toString());
        EXPECT_FALSE(valor(p, "RazonSocial").toString().isEmpty());
        EXPECT_TRUE(valor(p, "IgnorarIncapacidades").toBool());
        EXPECT_EQ(valor(w.descripciones(), "Formato").toString(), QString::fromUtf8("Cédula por crédito"));
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        ASSERT_EQ(resultados.size(), 1);
        EXPECT_TRUE(resultados.back().contains(QString::fromUtf8("registros en la cédula de pago Fonacot")))
            << resultados.back().toStdString();
        // The file held "viejo" before the run, so a heading in the first line also proves that
        // the old content was replaced.
        EXPECT_TRUE(primeraLinea(ruta).startsWith(QStringLiteral("No_FONACOT,RFC,NOMBRE,")))
            << primeraLinea(ruta).toStdString();
    }
    {
        // February, per worker over NORTE: the 15-column layout.
        WizCalculoConfPago w(contexto);
        // This path does not exist yet, so no question about replacing comes up and no answer is
        // queued for this wizard.
        w.show();
        w.anio()->setValue(anio);
        eligeMes(w, 2);
        ASSERT_GE(w.razon()->count(), 1);
        EXPECT_EQ(w.formato()->text(), QString::fromUtf8("Cédula por trabajador"));
        const QString ruta = carpeta.filePath(QStringLiteral("pago_febrero.csv"));
        w.eligeArchivo = [ruta](const QString &) { return ruta; };
        w.buscaArchivo()->click();
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
        EXPECT_EQ(valor(w.parameterList(), "TipoCedula").toInt(), 1);
        w.ejecutar()->click();
        ASSERT_TRUE(esperaFin());
        ASSERT_EQ(resultados.size(), 2);
        EXPECT_TRUE(primeraLinea(ruta).startsWith(QStringLiteral("NO_CT,ANIO_EMISION,MES_EMISION,")))
            << primeraLinea(ruta).toStdString();
    }
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

// The schedule import: the layout recognised from line 1 (the per-worker one fixing year and
// month), the month checks, the rejected lines shown, the creditors without an employee chosen,
// and the run loading the credits.
TEST_F(WizardsFonacotTest, theImportRecognisesTheLayoutChecksTheMonthAndLoadsTheCredits)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 767, 1);
    DialogScript cajas;
    const auto ultimaCaja = [&cajas] {
        return cajas.shown().empty() ? QString() : cajas.shown().back().mensaje;
    };
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // Writes the text as UTF-8 and returns its path. The file is closed when the function ends,
    // before the wizard opens it.
    const auto escribe = [&carpeta](const char *nombre, const QString &texto) {
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return ruta;
    };
    const auto dato = [this](const char *sql, int empleado) {
        return sqlScalar(demo(), QString::fromLatin1(sql), {empleado}).toString();
    };
    // The whole test uses one wizard, so each step starts from what the previous file left behind.
    // That is the point of the checks on locking and unlocking the year and month.
    WizNomFonacotImportarCedula w(contexto);
    w.show();
    capturaPaginas(w, QStringLiteral("wiz_nom_fonacot_importar_cedula"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Importar cédula de créditos Fonacot"));
    EXPECT_EQ(w.formato()->text(), QStringLiteral("( Favor de seleccionar archivo )"));
    EXPECT_TRUE(w.soloActivos()->isChecked());

    // Not a schedule: another case of the first field is refused.
    const QString mala = escribe("mala.csv", QStringLiteral("no_fonacot,RFC\r\n1,2\r\n"));
    w.eligeArchivo = [mala](const QString &) { return mala; };
    cajas.answer(mrOk);
    w.buscaArchivo()->click();
    EXPECT_EQ(ultimaCaja(),
              QString::fromUtf8("El archivo no corresponde a los formatos esperados, verifique que "
                                "coincidan\r\ncon los publicados por Fonacot."));
    // A refused file leaves neither a path nor a type. The next click on Siguiente therefore
    // complains of a missing file and not of a wrong one.
    EXPECT_TRUE(w.archivo()->text().isEmpty());
    EXPECT_EQ(w.tipoArchivo(), 0);
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_EQ(ultimaCaja(), QStringLiteral("Debe especificarse un archivo a importar"));

    // Per worker: the year and month of line 2 (13 gives January), both locked.
    const QString trabajador =
        escribe("trabajador.csv", QStringLiteral("NO_CT,ANIO_EMISION,MES_EMISION\r\n1,2021,13\r\n"));
    w.eligeArchivo = [trabajador](const QString &) { return trabajador; };
    w.buscaArchivo()->click();
    // The wizard numbers the layouts from 1, with 0 for no accepted file: 1 is per credit and 2
    // per worker. The stored type counts from 0, so the per-credit file imported below ends up as
    // type 0 in PCED_ENC.
    EXPECT_EQ(w.tipoArchivo(), 2);
    EXPECT_EQ(w.formato()->text(), QString::fromUtf8("Cédula por trabajador"));
    EXPECT_EQ(w.anio()->value(), 2021);
    EXPECT_EQ(w.mes()->currentIndex(), 0);
    EXPECT_FALSE(w.anio()->isEnabled());
    EXPECT_FALSE(w.mes()->isEnabled());
    // A file that is no schedule is refused and unlocks them, their values kept.
    w.eligeArchivo = [mala](const QString &) { return mala; };
    cajas.answer(mrOk);
    w.buscaArchivo()->click();
    EXPECT_EQ(w.tipoArchivo(), 0);
    EXPECT_TRUE(w.anio()->isEnabled());
    EXPECT_TRUE(w.mes()->isEnabled());
    // Unlocking does not restore an earlier year; 2021 from the refused file's predecessor stays
    // until the test sets the demo year itself.
    EXPECT_EQ(w.anio()->value(), 2021);
    w.eligeArchivo = [trabajador](const QString &) { return trabajador; };
    w.buscaArchivo()->click();
    EXPECT_FALSE(w.anio()->isEnabled());

    // Per credit unlocks them. January was imported per credit by legal entity: all of them
    // together is refused.
    const QString fon102 = dato("SELECT COALESCE(CB_FONACOT, '') FROM EMPLEADO WHERE CB_CODIGO = ?", 102);
    // The first line of the file carries employee 102's own number and RFC from the database, so
    // it matches a real employee whatever the demo data hold.
    const QString rfc102 = dato("SELECT UPPER(CB_RFC) FROM EMPLEADO WHERE CB_CODIGO = ?", 102);
    const QString credito = escribe(
        "credito.csv",
        QStringLiteral("No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO\r\n") +
            fon102 + QStringLiteral(",") + rfc102 +
            QStringLiteral(",EMPLEADO CIENTO DOS,51020011,1200.00,102,24\r\n") +
            QStringLiteral("7770002,XAXX010101000,ACREDITADO SIN EMPLEADO,51990011,300,,12\r\n") +
            QStringLiteral("7770003,XAXX010101000,RENGLON MALO,51990012,12.3.4,,12\r\n"));
    w.eligeArchivo = [credito](const QString &) { return credito; };
    // The file has one line for each outcome: employee 102 is matched, 7770002 has no employee,
    // and 7770003 has the amount "12.3.4", which is not a number. This gives the one rejected line
    // and the one creditor without an employee expected below.
    w.buscaArchivo()->click();
    EXPECT_EQ(w.tipoArchivo(), 1);
    EXPECT_TRUE(w.anio()->isEnabled());
    EXPECT_EQ(w.anio()->value(), 2021);
    w.anio()->setValue(anio);
    w.mes()->setCurrentIndex(0);
    // The first entry stands for all entities together. January's schedules were loaded by entity,
    // and the two ways may not be mixed in one month.
    w.razon()->setCurrentIndex(0);
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_EQ(ultimaCaja(),
              QString::fromUtf8("Ya fue importada previamente una cédula \r\npara el mes de Enero del año "
                                "%1 por razón social")
                  .arg(anio));
    // February is closed.
    w.mes()->setCurrentIndex(1);
    // An entity is chosen now, so the refusal that follows is about the closed month and no longer
    // about mixing schedules.
    w.razon()->setCurrentIndex(w.razon()->findData(QStringLiteral("NORTE")));
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    EXPECT_EQ(ultimaCaja(),
              QString::fromUtf8("No es posible realizar proceso ya que el pago Fonacot se encuentra "
                                "\r\ncerrado (estatus de Afectada Total)."));

    // March for NORTE: the rejected line shown (Cancel stays), then accepted; one creditor
    // without an employee.
    w.mes()->setCurrentIndex(2);
    int errores = 0;
    {
        // The first pass closes the list of rejected lines with Cancel, which has to leave the
        // wizard on its page. The count is taken inside the callback because the dialog is gone
        // once the click returns.
        ModalScript script;
        script.answer([&](QDialog &form) {
            errores = static_cast<BaseGridShow &>(form).grid()->model()->rowCount();
            testing::capturaSiSePide(&form, QStringLiteral("wiz_nom_fonacot_importar_cedula_errores"));
            form.reject();
        });
        w.siguiente()->click();
    }
    EXPECT_EQ(errores, 1);
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    {
        ModalScript script;
        // Accepting the list lets the import go on without the rejected line. A message box about
        // the creditor without an employee follows, so this click needs a dialog script and a box
        // answer.
        script.answer([&](QDialog &form) { form.accept(); });
        cajas.answer(mrOk);
        w.siguiente()->click();
    }
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEmpleados());
    EXPECT_TRUE(ultimaCaja().startsWith(
        QStringLiteral("Existe(n) 1  acreditado(s) de Fonacot sin empleado asignado, ")))
        << ultimaCaja().toStdString();
    ASSERT_EQ(w.gridEmpleados()->model()->rowCount(), 1);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_importar_cedula_empleados"));
    w.desmarcarTodas()->click();
    // The field is read at the data set's current record, which is enough because the grid holds a
    // single creditor.
    EXPECT_FALSE(calculos->cdsEmpleadosCedula().field(QStringLiteral("Elegido")).asBoolean());
    w.seleccionarTodas()->click();
    EXPECT_TRUE(calculos->cdsEmpleadosCedula().field(QStringLiteral("Elegido")).asBoolean());
    // The creditor is left unmarked on purpose: the wizard goes on to the summary without a
    // further box, so an employee for each creditor is not a condition for the import.
    w.desmarcarTodas()->click();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_importar_cedula_resumen"));
    const VelaParams &p = w.parameterList();
    EXPECT_EQ(valor(p, "TipoArchivo").toInt(), 1);
    // The list stands at index 2 while the parameter counts months from 1, so March travels as 3.
    EXPECT_EQ(valor(p, "Mes").toInt(), 3);
    EXPECT_EQ(valor(p, "RazonSocial").toString(), QStringLiteral("NORTE"));
    EXPECT_TRUE(valor(p, "SustituirRegistrosSinDeducciones").toBool());
    EXPECT_TRUE(valor(p, "EmpleadosBaja").toBool());
    // Back to the first page and forward again: the same file asks before parsing again.
    w.anterior()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEmpleados());
    w.anterior()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaParametros());
    // Two boxes are expected in this order: No to parsing the same file again, then OK to the
    // notice about the creditor. With No the rejected lines are not shown a second time, so no
    // dialog script is set up.
    cajas.answer(mrNo);
    cajas.answer(mrOk);
    w.siguiente()->click();
    EXPECT_EQ(w.wizardControl()->currentWidget(), w.paginaEmpleados());
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    ASSERT_EQ(resultados.size(), 1);
    EXPECT_GE(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM PCED_FON WHERE PE_MES = 3 AND RS_CODIGO = 'NORTE'")), 1);
    // The context's own callback now finds March's schedule for NORTE. It gives 0, the per-credit
    // type, where -1 would mean that nothing was stored.
    EXPECT_EQ(contexto.tipoCedula(anio, 3, QStringLiteral("NORTE")), 0);
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

// The assignment menu of a creditor without an employee: the suggestions, the search, clearing;
// an employee already tied to another creditor is refused, also when the RFC filter hides that
// creditor; the assignments reach the import, which ties the numbers and loads the credits.
TEST_F(WizardsFonacotTest, theAssignmentMenuTiesEachEmployeeToOneCreditorAndTheImportLoadsThem)
{
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 767, 1);
    // Three active employees without a creditor's number.
    std::vector<std::tuple<int, QString, QString>> libres;
    {
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO, UPPER(CB_RFC), CB_APE_PAT || ' ' || "
                                           "COALESCE(CB_APE_MAT, '') || ', ' || CB_NOMBRES FROM EMPLEADO "
                                           "WHERE COALESCE(CB_FONACOT, '') = '' AND CB_ACTIVO = 'S' AND "
                                           "COALESCE(CB_RFC, '') <> '' ORDER BY CB_CODIGO"));
        // Takes the first three by employee number. The query asks for an RFC that is not empty
        // because the first of them must be recognisable by it, and for no Fonacot number so that
        // each is still free to be tied.
        while (q.next() && libres.size() < 3) {
            libres.emplace_back(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString());
        }
    }
    ASSERT_EQ(libres.size(), 3u);
    // Gives each employee a role: the first is matched by RFC, the second is suggested by the
    // employee number in the file, and the third can be reached through the search alone.
    const auto [porRfc, rfc, nombreRfc] = libres[0];
    const auto [porClave, rfcClave, nombreClave] = libres[1];
    const auto [buscado, rfcBuscado, nombreBuscado] = libres[2];
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = carpeta.filePath(QStringLiteral("abril.csv"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One creditor per way of assignment. The first line has the first employee's RFC, the
        // second has a generic RFC with the second employee's number, and the third has nothing to
        // go by. The two arg calls fill %1 and then %2.
        f.write((QStringLiteral("No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,CLAVE_EMPLEADO,PLAZO\r\n"
                                "8880001,%1,ACREDITADO POR RFC,61000001,500,,12\r\n"
                                "8880002,XAXX010101000,ACREDITADO POR CLAVE,61000002,400,%2,12\r\n"
                                "8880003,XAXX010101000,ACREDITADO SIN SUGERENCIA,61000003,300,,12\r\n")
                     .arg(rfc)
                     .arg(porClave))
                    .toUtf8());
    }
    // The employee search answers from a queue; an empty number is a cancelled search.
    std::vector<std::pair<QString, QString>> busquedas;
    int buscadas = 0;
    // The search gives its result through the two references and says by its return value whether
    // someone was chosen. The counter also rises for cancelled searches, so the test can tell a
    // cancelled one from one that was not asked.
    contexto.buscaEmpleado = [&](QString &numero, QString &nombre) {
        ++buscadas;
        if (busquedas.empty()) {
            return false;
        }
        // The front entry is copied into the references before it is erased, so each search takes
        // the next answer in the queue.
        std::tie(numero, nombre) = busquedas.front();
        busquedas.erase(busquedas.begin());
        return !numero.isEmpty();
    };
    DialogScript cajas;
    WizNomFonacotImportarCedula w(contexto);
    // The checks further down click inside cells and compare positions, so the grid gets a
    // definite size in which to lay out its columns and rows.
    w.resize(760, 520);
    w.show();
    w.eligeArchivo = [archivo](const QString &) { return archivo; };
    w.buscaArchivo()->click();
    ASSERT_EQ(w.tipoArchivo(), 1);
    w.anio()->setValue(anio);
    w.mes()->setCurrentIndex(3);
    w.razon()->setCurrentIndex(w.razon()->findData(QStringLiteral("NORTE")));
    cajas.answer(mrOk);
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEmpleados());
    // Two of the three creditors are counted, since the first one was already tied through its
    // RFC.
    EXPECT_TRUE(cajas.shown().back().mensaje.startsWith(QStringLiteral("Existe(n) 2  acreditado(s)")))
        << cajas.shown().back().mensaje.toStdString();

    // The creditor tied by RFC is hidden; the other two show, by name.
    VelaGrid &grid = *w.gridEmpleados();
    // The same data set feeds the grid, and its current record follows the focused row. Later
    // checks use this to see which creditor an action applies to.
    ClientDataSet &ds = calculos->cdsEmpleadosCedula();
    const int empleadoCol = grid.tableModel()->columnOf(QStringLiteral("NombreActual"));
    const int nombreCol = grid.tableModel()->columnOf(QStringLiteral("NombreAntes"));
    ASSERT_GE(empleadoCol, 0);
    ASSERT_EQ(grid.model()->rowCount(), 2);
    const auto fila = [&](int renglon, const char *campo) {
        return grid.tableModel()->cellText(renglon, grid.tableModel()->columnOf(QString::fromLatin1(campo)));
    };
    // The order is by the name in the file: "ACREDITADO POR CLAVE" comes before "ACREDITADO SIN
    // SUGERENCIA".
    EXPECT_EQ(fila(0, "NFonacotAntes"), QStringLiteral("8880002"));
    EXPECT_EQ(fila(1, "NFonacotAntes"), QStringLiteral("8880003"));
    EXPECT_EQ(fila(1, "NombreActual"), QStringLiteral("No encontrado"));
    // Looks a creditor up through a cloned cursor that does not take over the filter, so the
    // hidden creditor can be found too. Searching in the data set itself would move its current
    // record, and with it the creditor that the next menu action changes.
    const auto estado = [&ds](const char *noFonacot) {
        ClientDataSet todos;
        todos.cloneCursor(ds, true, false);
        EXPECT_TRUE(todos.locate(QStringLiteral("NFonacotAntes"), QString::fromLatin1(noFonacot)));
        return std::tuple(todos.field(QStringLiteral("NEmpleadoActual")).asString(),
                          todos.field(QStringLiteral("NombreActual")).asString(),
                          todos.field(QStringLiteral("Elegido")).asBoolean());
    };
    EXPECT_EQ(estado("8880001"), std::tuple(QString::number(porRfc),
                                            QStringLiteral("%1 - %2").arg(porRfc).arg(nombreRfc), true));

    // The search button shows only on the focused "Empleado" cell, at its right edge.
    grid.setCurrentIndex(grid.model()->index(0, nombreCol));
    EXPECT_FALSE(w.botonEmpleado()->isVisible());
    grid.setCurrentIndex(grid.model()->index(0, empleadoCol));
    ASSERT_TRUE(w.botonEmpleado()->isVisible());
    EXPECT_EQ(w.botonEmpleado()->geometry().right(), grid.visualRect(grid.currentIndex()).right());
    EXPECT_EQ(ds.field(QStringLiteral("NFonacotAntes")).asString(), QStringLiteral("8880002"));
    w.botonEmpleado()->click();
    QMenu *menu = w.menuEmpleado();
    // The menu may come up after the click has returned, so the test waits for it before taking
    // pictures. It is then hidden, and the actions are triggered directly.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5'000));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_importar_cedula_boton"));
    testing::capturaSiSePide(menu, QStringLiteral("wiz_nom_fonacot_importar_cedula_menu"));
    menu->hide();
    QStringList textos;
    for (const QAction *a : menu->actions()) {
        textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    const QString sugerido = QStringLiteral("%1 - %2").arg(porClave).arg(nombreClave);
    // The second creditor has a generic RFC and an employee number, so the menu offers one
    // suggestion, marked as coming from the number. Separators are noted as "-" to check their
    // place as well.
    EXPECT_EQ(
        textos,
        (QStringList{QStringLiteral("No asignar empleado"), sugerido + QStringLiteral(" (Clave de empleado)"),
                     QStringLiteral("Buscar empleado"), QStringLiteral("-"), QStringLiteral("Cerrar")}));
    // The action is looked up by its text at each use, so the test works with the menu as it is at
    // that moment and not with an action from an earlier creditor.
    const auto accion = [&w](const QString &texto) {
        for (QAction *a : w.menuEmpleado()->actions()) {
            if (a->text() == texto) {
                return a;
            }
        }
        ADD_FAILURE() << texto.toStdString();
        return static_cast<QAction *>(nullptr);
    };
    EXPECT_EQ(w.menuEmpleado()->actions().at(1)->data().toInt(), porClave);
    // The suggestion ties the creditor, and the cursor stays on it.
    accion(sugerido + QStringLiteral(" (Clave de empleado)"))->trigger();
    // Taking the suggestion sets three things together: the employee's number, the text shown and
    // the mark that the creditor is assigned.
    EXPECT_EQ(estado("8880002"), std::tuple(QString::number(porClave), sugerido, true));
    EXPECT_EQ(ds.field(QStringLiteral("NFonacotAntes")).asString(), QStringLiteral("8880002"));
    accion(QStringLiteral("Cerrar"))->trigger();
    EXPECT_EQ(estado("8880002"), std::tuple(QString::number(porClave), sugerido, true));
    // "Asignado" is a check box that a click changes, on its own row.
    const QModelIndex asignado =
        grid.model()->index(0, grid.tableModel()->columnOf(QStringLiteral("Elegido")));
    // The focus is first moved to the other row, so the click has to change the row under the
    // mouse and not the one that was current before.
    grid.setCurrentIndex(grid.model()->index(1, nombreCol));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(asignado).center());
    // Unmarking takes away the mark alone. The employee stays on the row, so the second click
    // brings the full assignment back.
    EXPECT_EQ(estado("8880002"), std::tuple(QString::number(porClave), sugerido, false));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(asignado).center());
    EXPECT_EQ(estado("8880002"), std::tuple(QString::number(porClave), sugerido, true));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_nom_fonacot_importar_cedula_asignado"));
    EXPECT_EQ(estado("8880003"), std::tuple(QString(), QStringLiteral("No encontrado"), false));

    // The other creditor: the employees tied to the hidden creditor and to the shown one are
    // refused, a cancelled search changes nothing, a free employee is tied.
    grid.setCurrentIndex(grid.model()->index(1, empleadoCol));
    ASSERT_EQ(ds.field(QStringLiteral("NFonacotAntes")).asString(), QStringLiteral("8880003"));
    const auto sinEmpleado = std::tuple(QString(), QStringLiteral("No encontrado"), false);
    // Three answers for the same creditor: the employee of the hidden creditor, the employee of
    // the shown one, and an empty pair for a cancelled search.
    busquedas = {{QString::number(porRfc), nombreRfc}, {QString::number(porClave), nombreClave}, {}};
    // The number of boxes so far is kept, so that the later count covers this step alone. Two
    // answers are queued for three searches, as the cancelled one must not raise a box.
    const std::size_t cajasAntes = cajas.shown().size();
    cajas.answer({mrOk, mrOk});
    for (int i = 0; i < 3; ++i) {
        accion(QStringLiteral("Buscar empleado"))->trigger();
        EXPECT_EQ(estado("8880003"), sinEmpleado) << i;
    }
    EXPECT_EQ(buscadas, 3);
    ASSERT_EQ(cajas.shown().size(), cajasAntes + 2);
    for (std::size_t i = cajasAntes; i < cajas.shown().size(); ++i) {
        EXPECT_EQ(cajas.shown().at(i).mensaje,
                  QString::fromUtf8("El empleado ya tiene número Fonacot asignado."));
        EXPECT_EQ(cajas.shown().at(i).titulo, w.windowTitle());
    }
    // The name given by the search is not the one in the database, so the text on the row proves
    // that it was built from the search's answer.
    busquedas = {{QString::number(buscado), QStringLiteral("BUSCADO")}};
    accion(QStringLiteral("Buscar empleado"))->trigger();
    const QString textoBuscado = QStringLiteral("%1 - BUSCADO").arg(buscado);
    EXPECT_EQ(estado("8880003"), std::tuple(QString::number(buscado), textoBuscado, true));
    // The same employee again is no change and no warning; clearing leaves it without one.
    busquedas = {{QString::number(buscado), QStringLiteral("OTRO TEXTO")}};
    // The same number comes back with another name, and the old text stays. The row therefore
    // counts as unchanged by its number, and the creditor's own employee is not taken for a
    // duplicate.
    accion(QStringLiteral("Buscar empleado"))->trigger();
    EXPECT_EQ(estado("8880003"), std::tuple(QString::number(buscado), textoBuscado, true));
    accion(QStringLiteral("No asignar empleado"))->trigger();
    EXPECT_EQ(estado("8880003"), sinEmpleado);
    // After the clearing the employee can be tied again, so a removed assignment no longer counts
    // as taken.
    busquedas = {{QString::number(buscado), nombreBuscado}};
    accion(QStringLiteral("Buscar empleado"))->trigger();
    EXPECT_EQ(cajas.shown().size(), cajasAntes + 2);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_TRUE(fila(1, "NombreActual").startsWith(QString::number(buscado)));

    // Every creditor travels with its assignment; the run ties the numbers and loads the credits.
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaEjecucion());
    w.ejecutar()->click();
    ASSERT_TRUE(esperaFin());
    // The process may stop being pending before its result has been handed over, so the test also
    // waits for the message itself.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !resultados.isEmpty(); }, 60'000));
    const auto fonacot = [this](int empleado) {
        return sqlScalar(demo(), QStringLiteral("SELECT CB_FONACOT FROM EMPLEADO WHERE CB_CODIGO = ?"),
                         {empleado})
            .toString();
    };
    // The first creditor was hidden in the grid from start to end, and its number still reaches
    // the employee. The import therefore takes the whole data set and not the visible rows.
    EXPECT_EQ(fonacot(porRfc), QStringLiteral("8880001"));
    EXPECT_EQ(fonacot(porClave), QStringLiteral("8880002"));
    EXPECT_EQ(fonacot(buscado), QStringLiteral("8880003"));
    const auto prestamos = [this](int empleado, const char *credito) {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = ? AND PR_REFEREN = ?"),
                   {empleado, QString::fromLatin1(credito)})
            .toInt();
    };
    // Exactly one loan for each credit number, under the employee it was assigned to. A count of 0
    // would mean that the assignment did not reach the import, and 2 that a credit was loaded
    // twice.
    EXPECT_EQ(prestamos(porRfc, "61000001"), 1);
    EXPECT_EQ(prestamos(porClave, "61000002"), 1);
    EXPECT_EQ(prestamos(buscado, "61000003"), 1);
    EXPECT_EQ(cajas.pendingAnswers(), 0);
}

} // namespace cardo
