/*
 * Checks final settlements of employees, first as plain calls on DmNomina with hand-made input,
 * then end to end against a demo database. The end-to-end tests replace the module's callbacks
 * with fakes that record opened forms and counted terminations, and queue the answers to yes/no
 * dialogs before each call. A dataset is refreshed, edited and sent, and SQL on the demo database
 * then shows what was stored or left alone. Order matters throughout: dates, filters, rights and
 * answers are read during the call, so they have to be set before it.
 */
#include "nomina/tests/nomina_test_support.h"

#include "appserver/nomina/demo_finiquitos.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "nomina/nomina_numeros.h"
#include "server_api/nomina/api_cliente_nomina.h"

#include <gtest/gtest.h>

#include <set>

namespace cardo {

using namespace NominaNumeros;

// The sign picks the word and zero counts as a deduction. The last row pins the order of the two
// steps: -0.004 prints as $0.00 yet still reads "Devolución", so the sign is tested on the amount
// before it is rounded to two decimals. 3480.255 fixes the rounding of a half cent, upwards to
// .26.
TEST(DmNominaLiquidacion, balancesAreAnnouncedAsRefundOrDeduction)
{
    const struct
    {
        double monto;
        const char *texto;
    } cases[] = {
        {-1250.5, "Devolución: $1,250.50"},
        {0.0, "Deducción: $0.00"},
        {3480.255, "Deducción: $3,480.26"},
        {-0.004, "Devolución: $0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.monto);
        EXPECT_EQ(DmNomina::textoSaldo(Currency::fromDouble(c.monto)), QString::fromUtf8(c.texto));
    }
}

// The rows show two independent pairs: index 606 governs the global restriction and 521 the
// individual one. Bits 4 and 32 lift them outright, while bits 8 and 128 count only when approval
// is required. So {606, 8} alone with approval on gives false for global and true for individual.
TEST(DmNominaSimulacion, onlyApplyModeFollowsTheSettlementAndApprovalBits)
{
    const struct
    {
        std::set<std::pair<int, int>> derechos;
        bool aprobacion;
        bool soloGlobal;
        bool soloIndividual;
    } cases[] = {
        // Every bit (a user of group 1): never restricted.
        {{{606, 4}, {606, 8}, {521, 32}, {521, 128}}, true, false, false},
        // Without "Liquidación" and without required approval: restricted whatever the approval bit.
        {{{606, 8}, {521, 128}}, false, true, true},
        {{}, false, true, true},
        // Approval required: the approval bit lifts the restriction.
        {{{606, 8}, {521, 128}}, true, false, false},
        {{{606, 8}}, true, false, true},
        {{}, true, true, true},
    };
    for (const auto &c : cases) {
        ContextoNomina contexto;
        // A bit is looked up as the exact number passed in, with no masking, so the table must
        // list the same values the module asks for.
        contexto.tieneDerecho = [&c](int indice, int bit) { return c.derechos.count({indice, bit}) > 0; };
        contexto.globalBooleano = [&c](int numero) {
            return numero == kGlobalRequiereAprobacion && c.aprobacion;
        };
        // The context is moved into the module, so both callbacks have to be set before this line.
        // They hold c by reference, which is fine because dm ends with the same loop pass.
        DmNomina dm(std::move(contexto));
        // On failure the two values print without a separator: "21" means two rights and approval
        // on.
        EXPECT_EQ(dm.derechoSoloAplicarGlobal(), c.soloGlobal) << c.derechos.size() << c.aprobacion;
        EXPECT_EQ(dm.derechoSoloAplicarIndividual(), c.soloIndividual) << c.derechos.size() << c.aprobacion;
    }
}

// A period is the triple of year, type and number; the employee code is in the rows only to make
// them differ. The repeats of {2026, 1, 200} come after a row of type 3, so comparing each row
// just with the one before would list that period twice.
TEST(DmNominaSimulacion, eachPeriodOfTheSimulationsIsListedOnce)
{
    ClientDataSet ds;
    for (const char *campo : {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "CB_CODIGO"}) {
        ds.addFieldDef({QString::fromLatin1(campo), FieldType::Integer, 0});
    }
    ds.createDataSet();
    // A dataset that is created but has no rows must give an empty list, not an error.
    EXPECT_TRUE(DmNomina::periodosDeSimulaciones(ds).empty());
    for (const auto &fila : {std::array{2026, 1, 200, 2}, std::array{2026, 3, 200, 8},
                             std::array{2026, 1, 200, 3}, std::array{2026, 1, 200, 5}}) {
        ds.append();
        int i = 0;
        for (const char *campo : {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "CB_CODIGO"}) {
            // The counter walks the array in step with the field names, so both lists must keep
            // the same column order.
            ds.field(QString::fromLatin1(campo)).setAsInteger(fila[std::size_t(i++)]);
        }
        ds.post();
    }
    const std::vector<std::tuple<int, int, int>> esperados{{2026, 1, 200}, {2026, 3, 200}};
    EXPECT_EQ(DmNomina::periodosDeSimulaciones(ds), esperados);
}

// The settlement against the stand-in server: the demo's simulation period is 200 (the fixture's
// integer settings all answer 200), employee 1 holds the savings fund "F" and the personal loan
// "1001", and employee 990 left in weekly period 4 with an applied simulation.
class LiquidacionNominaTest : public NominaEndToEndTest
{
protected:
    void SetUp() override
    {
        NominaEndToEndTest::SetUp();
        DemoFiniquitos::creaPeriodos(demo(), periodo.year);
        // Stands in for the user at the form: the name is recorded, alAbrir does whatever the test
        // wants done while the form is open, and true is returned. Edits made in alAbrir are
        // therefore complete before the call that opened the form returns.
        dm->contexto().abreForma = [this](const QString &forma) {
            formas.append(forma);
            // An empty std::function throws when called, so tests that set no action need this
            // check.
            if (alAbrir) {
                alAbrir();
            }
            return true;
        };
        // Only counts the request. The employee's record is not touched, so he is still active
        // afterwards.
        dm->contexto().agregaBaja = [this] { ++bajas; };
        // Reads the member at call time, which lets a test switch the approval requirement on
        // halfway through.
        dm->contexto().globalBooleano = [this](int numero) {
            return numero == kGlobalRequiereAprobacion && requiereAprobacion;
        };
    }

    // The column name is pasted into the SQL because a placeholder can bind only values; pass
    // literals from the test, never outside text. The employee number is bound normally.
    int simulacionDe(int numero, const char *campo)
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT %1 FROM NOMINA WHERE PE_TIPO = 1 AND PE_NUMERO = 200 AND "
                                        "CB_CODIGO = ?")
                             .arg(QLatin1String(campo)),
                         {numero})
            .toInt();
    }
    // Adding both columns lets one helper read a perception or a deduction, as long as the other
    // column of that movement is zero. Employee 1 is fixed in the query.
    double montoSimulacion(int concepto)
    {
        return sqlScalar(demo(),
                         QStringLiteral("SELECT MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN WHERE PE_TIPO = 1 AND "
                                        "PE_NUMERO = 200 AND CB_CODIGO = 1 AND CO_NUMERO = ?"),
                         {concepto})
            .toDouble();
    }
    // Returns the message of an Error, or an empty string when nothing was thrown, so a check for
    // expected text fails if the action succeeds. Other exception types pass through and fail the
    // test.
    QString errorDe(const std::function<void()> &accion)
    {
        try {
            accion();
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    }
    // Employee 990 as the session's active employee: terminated, his termination payroll weekly 3.
    void activaLiquidado()
    {
        empleado = 990;
        // Keeps the first ten characters, the yyyy-MM-dd part, so a time after the date cannot
        // spoil the ISO parse.
        const DateTime baja = DateTime::fromQDate(QDate::fromString(
            sqlScalar(demo(), QStringLiteral("SELECT CB_FEC_BAJ FROM EMPLEADO WHERE CB_CODIGO = 990"))
                .toString()
                .left(10),
            Qt::ISODate));
        nominaTestEmpleado(empleadoActivo, 990, QStringLiteral("N"), 1, periodo.year, 1, 4, baja, DateTime());
    }

    QStringList formas;
    std::function<void()> alAbrir;
    int bajas = 0;
    bool requiereAprobacion = false;
};

TEST_F(LiquidacionNominaTest, simulatedSettlementAsksOnlyTheAskingSavingsAndSettlesIntoTheSimulationPeriod)
{
    sqlExec(demo(), QStringLiteral("UPDATE TAHORRO SET TB_LIQUIDA = 2 WHERE TB_CODIGO = 'F'"));
    // Both balances are read before settling, to be compared later with the amounts of concepts 60
    // and 70.
    const double ahorro =
        sqlScalar(demo(), QStringLiteral("SELECT AH_SALDO FROM AHORRO WHERE CB_CODIGO = 1 AND AH_TIPO = 'F'"))
            .toDouble();
    const double prestamo =
        sqlScalar(demo(),
                  QStringLiteral("SELECT PR_SALDO FROM PRESTAMO WHERE CB_CODIGO = 1 AND PR_REFEREN = '1001'"))
            .toDouble();
    // With a zero balance the later comparison could pass even if nothing had been settled.
    ASSERT_GT(ahorro, 0.0);
    // No to the termination, Yes to settling the savings fund.
    dialogos.respuestasSiNo = {false, true};
    alAbrir = [this] {
        VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
        EXPECT_EQ(ds.field(QStringLiteral("PE_NUMERO")).asInteger(), 200);
        EXPECT_TRUE(ds.field(QStringLiteral("NO_EXISTE_LIQ")).asBoolean());
        ds.edit();
        ds.field(QStringLiteral("NO_LIQUIDA")).setAsInteger(1);
        ds.field(QStringLiteral("NO_HORAS")).setAsFloat(6.5);
        ds.enviar();
    };
    dm->simulaLiquidacion();
    EXPECT_EQ(formas, QStringList{QStringLiteral("EditSimulaLiquidacion")});
    EXPECT_EQ(dm->fechaBajaLiquidacion.days(), periodo.inicio.days());
    // The termination question, then only the asking savings fund: the loan settles by itself.
    ASSERT_EQ(dialogos.preguntas.size(), 2);
    EXPECT_EQ(dialogos.preguntas.at(0),
              QString::fromUtf8("Liquidación de Empleado|¿ Desea Efectuar la Baja de Este Empleado ?"));
    EXPECT_TRUE(dialogos.preguntas.at(1).startsWith(
        QString::fromUtf8("Saldar Ahorro|¿Desea Saldar el Ahorro : \n[ F=Fondo de ahorro ] ?\nDeducción: $")))
        << dialogos.preguntas.at(1).toStdString();
    EXPECT_EQ(bajas, 0);
    // The form sent 1 and the row holds 2, so the stored value is not simply a copy of what was
    // typed. NO_HORAS below, in contrast, comes back unchanged.
    EXPECT_EQ(simulacionDe(1, "NO_LIQUIDA"), 2);
    EXPECT_DOUBLE_EQ(sqlScalar(demo(), QStringLiteral("SELECT NO_HORAS FROM NOMINA WHERE PE_NUMERO = 200 AND "
                                                      "PE_TIPO = 1 AND CB_CODIGO = 1"))
                         .toDouble(),
                     6.5);
    EXPECT_DOUBLE_EQ(montoSimulacion(60), ahorro);
    EXPECT_DOUBLE_EQ(montoSimulacion(70), prestamo);
    // The settlement must stay in period 200 and leave no mark on payroll 3.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = 3 AND CB_CODIGO = 1 AND "
                                    "NO_LIQUIDA > 0")),
              0);
    // Compares the latest notice as a whole, so a missing, extra or reordered entity fails.
    EXPECT_EQ(avisos.back(),
              (std::vector<int>{kEntidadPeriodo, kEntidadNomina, kEntidadMovimien, kEntidadFaltas}));

    // The employee is settled now: another settlement is asked about, and Cancel opens nothing.
    dialogos.preguntas.clear();
    dialogos.errorConfirma = false;
    // Without the termination right that question drops out, leaving the repeat settlement as the
    // one thing asked.
    sinDerechos = {kDerechoBajaEmpleado};
    dm->simulaLiquidacion();
    // Still the single opening from the first call, since formas is not cleared in between.
    EXPECT_EQ(formas.size(), 1);
    EXPECT_EQ(dialogos.preguntas,
              QStringList{QString::fromUtf8(
                  "Liquidación|El Empleado Ya Fué Liquidado. ¿ Desea Calcularle Otra Liquidación ?")});
}

TEST_F(LiquidacionNominaTest, terminationIsOfferedOnlyWithItsRight)
{
    // The form opens and nothing is sent, so employee 1 is still unsettled at the second call.
    alAbrir = [] {};
    sinDerechos = {kDerechoBajaEmpleado};
    dm->simulaLiquidacion();
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
    sinDerechos.clear();
    dialogos.respuestasSiNo = {true};
    dm->simulaLiquidacion();
    // One termination from two calls: the first call lacked the right and did not even ask. The
    // form opens both times.
    EXPECT_EQ(bajas, 1);
    EXPECT_EQ(formas.size(), 2);
}

TEST_F(LiquidacionNominaTest, aChangedDateReadsANewProposalAndPendingEditsAreAskedFirst)
{
    VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
    const DateTime primera = periodo.inicio;
    const DateTime segunda(periodo.inicio.days() + 40);
    // The proposal is computed for this date, so it is set before the refresh.
    dm->fechaBajaLiquidacion = primera;
    ds.refrescar();
    const double enCurso = ds.field(QStringLiteral("NO_DIAS_CU")).asFloat();
    // The same date reads nothing and keeps what was typed.
    ds.edit();
    // 99 is a marker: while it is still there, the proposal has not been read again.
    ds.field(QStringLiteral("NO_DIAS_AG")).setAsFloat(99);
    EXPECT_FALSE(dm->cambiaFechaBaja(ds, primera));
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
    EXPECT_EQ(ds.field(QStringLiteral("NO_DIAS_AG")).asFloat(), 99.0);
    // Another date with edits pending: No keeps the old date and the edits.
    dialogos.respuestasSiNo = {false};
    EXPECT_FALSE(dm->cambiaFechaBaja(ds, segunda));
    EXPECT_EQ(dialogos.preguntas.size(), 1);
    EXPECT_EQ(dm->fechaBajaLiquidacion.days(), primera.days());
    EXPECT_EQ(ds.field(QStringLiteral("NO_DIAS_AG")).asFloat(), 99.0);
    // Yes reads the proposal of the new date.
    dialogos.respuestasSiNo = {true};
    EXPECT_TRUE(dm->cambiaFechaBaja(ds, segunda));
    EXPECT_EQ(dm->fechaBajaLiquidacion.days(), segunda.days());
    EXPECT_NE(ds.field(QStringLiteral("NO_DIAS_AG")).asFloat(), 99.0);
    // The later date is 40 days on and the count must grow by exactly those 40, which shows that
    // the new date reached the calculation.
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("NO_DIAS_CU")).asFloat(), enCurso + 40);
    // Without edits pending nothing is asked.
    dialogos.preguntas.clear();
    EXPECT_TRUE(dm->cambiaFechaBaja(ds, primera));
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
}

// Each row reads a valid proposal first and spoils it afterwards, so the refusal has to come when
// it is sent. The row with liquidado set stands last because activaLiquidado changes the active
// employee and nothing in the loop changes him back.
TEST_F(LiquidacionNominaTest, theServerRefusesSettlementsOfPostedPeriodsAndForgedDates)
{
    const struct
    {
        const char *caso;
        bool liquidado;
        const char *preparacion;
        double desplazamiento; // days added to the proposal's termination date
        const char *mensaje;
    } cases[] = {
        {"periodo afectado", false, "UPDATE PERIODO SET PE_STATUS = 6 WHERE PE_TIPO = 1 AND PE_NUMERO = 200",
         0, "No Se Permiten Liquidaciones En Períodos Afectados Parcial o Totalmente"},
        {"antes del ingreso", false, "", -365.0 * 30, "es anterior al ingreso del empleado"},
        {"otra fecha de baja", true, "", 5, "no es la registrada para el empleado"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        if (c.liquidado) {
            activaLiquidado();
            dm->fechaBajaLiquidacion = empleadoActivo.field(QStringLiteral("CB_FEC_BAJ")).asDateTime();
        } else {
            dm->fechaBajaLiquidacion = periodo.inicio;
        }
        VelaClientDataSet &ds = dm->cdsSimulaLiquidacion();
        ds.refrescar();
        // Runs after the refresh on purpose: the period is closed between reading the proposal and
        // sending it. An empty string means there is no SQL to run.
        if (*c.preparacion != '\0') {
            sqlExec(demo(), QString::fromUtf8(c.preparacion));
        }
        const int antes = cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_LIQUIDA > 0"));
        ds.edit();
        // Gives every row a real change to send, even the first, whose date moves by 0 days.
        ds.field(QStringLiteral("NO_OBSERVA")).setAsString(QStringLiteral("Renuncia"));
        // Dates count in days, so adding the offset moves them directly: -365 * 30 is 10950 days
        // back, before the hiring date.
        ds.field(QStringLiteral("CB_FEC_BAJ"))
            .setAsDateTime(
                DateTime(ds.field(QStringLiteral("CB_FEC_BAJ")).asDateTime().days() + c.desplazamiento));
        const QString error = errorDe([&ds] { ds.enviar(); });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
        // Counts settlements over all periods, so one written to the wrong period would show up
        // too.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE NO_LIQUIDA > 0")), antes);
        // Reopens period 200 for the next row; without it the status 6 of the first case would
        // carry over.
        sqlExec(demo(),
                QStringLiteral("UPDATE PERIODO SET PE_STATUS = 4 WHERE PE_TIPO = 1 AND PE_NUMERO = 200"));
    }
}

TEST_F(LiquidacionNominaTest,
       applyingRefusesAnActiveEmployeeAndUnapprovedSimulationsThenCopiesIntoTheTerminationPayroll)
{
    // Employee 1 is active and the termination is declined: refused, nothing sent.
    dm->cdsSimulaMontos().refrescar();
    // Yes to applying, then No to the termination offered because the employee is active.
    dialogos.respuestasSiNo = {true, false};
    dm->aplicaFiniquito();
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores.at(0).startsWith(QStringLiteral("El empleado 1:")))
        << dialogos.errores.at(0).toStdString();
    EXPECT_TRUE(dialogos.errores.at(0).endsWith(
        QString::fromUtf8("No se puede aplicar la Simulación de Finiquitos")));

    // Employee 990, with approval required and his simulation taken back to "Sin Aprobar".
    activaLiquidado();
    requiereAprobacion = true;
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_APROBA = 0 WHERE PE_NUMERO = 200 AND CB_CODIGO = 990"));
    // Clears the target payroll so that the amount and status found there at the end can only come
    // from this application.
    sqlExec(demo(), QStringLiteral("UPDATE NOMINA SET NO_PERCEPC = 0, NO_APROBA = 0 WHERE PE_NUMERO = 4 AND "
                                   "CB_CODIGO = 990"));
    dm->contexto().getDatosPeriodo = [](int, int) {};
    VelaClientDataSet periodos;
    periodos.addFieldDef({QStringLiteral("PE_NUMERO"), FieldType::Integer, 0});
    periodos.createDataSet();
    periodos.append();
    periodos.field(QStringLiteral("PE_NUMERO")).setAsInteger(200);
    periodos.post();
    // Only the period catalog is supplied; any other name gets a null pointer. The callback refers
    // to the local dataset, so it must not be called after this test ends.
    dm->contexto().dataSetCatalogos = [&periodos](const QString &nombre) {
        return nombre == QLatin1String("cdsPeriodo") ? &periodos : nullptr;
    };
    // The active employee has changed, so the amounts are read again before applying.
    dm->cdsSimulaMontos().refrescar();
    dialogos.respuestasSiNo = {true};
    // This refusal arrives as a thrown Error, while that of the active employee was shown in a
    // dialog and collected in dialogos.errores.
    EXPECT_TRUE(errorDe([this] {
                    dm->aplicaFiniquito();
                }).contains(QString::fromUtf8("El finiquito no está aprobado")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = 4 AND CB_CODIGO = 990 AND "
                                    "NO_APROBA = 2")),
              0);

    // The states used here are 0 for not approved, 1 for approved and 2 for applied; only the
    // middle one lets the application through.
    sqlExec(demo(),
            QStringLiteral("UPDATE NOMINA SET NO_APROBA = 1 WHERE PE_NUMERO = 200 AND CB_CODIGO = 990"));
    dm->cdsSimulaMontos().refrescar();
    dialogos.respuestasSiNo = {true};
    dm->aplicaFiniquito();
    // Each text joins the selected columns with "|". Payroll 4 has gone from 0 to the simulated
    // 15620.45, and both rows end as applied.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT PE_NUMERO, NO_APROBA, NO_PERCEPC FROM NOMINA WHERE CB_CODIGO = 990 "
                             "ORDER BY PE_NUMERO")),
        (QStringList{QStringLiteral("4|2|15620.45"), QStringLiteral("200|2|15620.45")}));
    EXPECT_EQ(
        filas(QStringLiteral("SELECT CO_NUMERO, MO_PERCEPC + MO_DEDUCCI FROM MOVIMIEN WHERE CB_CODIGO = 990 "
                             "AND PE_NUMERO = 4 ORDER BY CO_NUMERO")),
        (QStringList{QStringLiteral("10|15620.45"), QStringLiteral("62|1840.2")}));
}

TEST_F(LiquidacionNominaTest, globalSimulationsTotalByStatusApproveAndDelete)
{
    dm->cdsSimulaGlobales().refrescar();
    EXPECT_EQ(dm->cdsSimulaGlobales().recordCount(), 5);
    // -1 means no filter. The other three rows split the same five amounts: 39790.85 + 22855.30 +
    // 15620.45 = 78266.60, the total of the first row.
    const struct
    {
        int filtro;
        double percepciones;
    } cases[] = {
        {-1, 18450.75 + 12980.00 + 9875.30 + 21340.10 + 15620.45},
        {0, 18450.75 + 21340.10},
        {1, 12980.00 + 9875.30},
        {2, 15620.45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filtro);
        // Set before the refresh, which uses it to choose the simulations to add up.
        dm->filtroSimulacion = c.filtro;
        dm->cdsSimGlobalTotales().refrescar();
        EXPECT_NEAR(dm->cdsSimGlobalTotales().field(QStringLiteral("PERCEPCIONES")).asCurrency().toDouble(),
                    c.percepciones, 0.005);
        // The movement totals are not refreshed here: they must already follow the refresh of the
        // general totals. Concept 10 alone has to account for all the perceptions.
        ASSERT_TRUE(dm->cdsSimGlobalesMovimien().locate(QStringLiteral("co_numero"), 10));
        EXPECT_NEAR(
            dm->cdsSimGlobalesMovimien().field(QStringLiteral("PERCEPCIONES")).asCurrency().toDouble(),
            c.percepciones, 0.005);
    }

    // Approving in the grid needs setting 242 on the server.
    VelaClientDataSet &aprobar = dm->cdsGridAprobados();
    aprobar.refrescar();
    ASSERT_TRUE(aprobar.locate(QStringLiteral("CB_CODIGO"), 2));
    aprobar.edit();
    aprobar.field(QStringLiteral("NO_APROBA")).setAsInteger(1);
    aprobar.enviar();
    EXPECT_EQ(simulacionDe(2, "NO_APROBA"), 1);

    sqlExec(demo(), QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = 'N' WHERE GL_CODIGO = 242"));
    aprobar.refrescar();
    ASSERT_TRUE(aprobar.locate(QStringLiteral("CB_CODIGO"), 3));
    aprobar.edit();
    aprobar.field(QStringLiteral("NO_APROBA")).setAsInteger(0);
    aprobar.enviar();
    // With the setting off the row keeps its 1. The send does not throw; the refused edit stays
    // pending in the dataset, which the change count shows.
    EXPECT_EQ(simulacionDe(3, "NO_APROBA"), 1);
    EXPECT_GT(aprobar.changeCount(), 0);

    // One row, then all the global ones of both payroll types; employee 5's simulation was not
    // made globally and stays.
    dm->cdsSimulaGlobales().refrescar();
    ASSERT_TRUE(dm->cdsSimulaGlobales().locate(QStringLiteral("CB_CODIGO"), 2));
    // Works on the current row, so the locate before it decides whose simulation is deleted.
    dm->borrarFiniquitoGlobal();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM NOMINA WHERE PE_NUMERO = 200 AND CB_CODIGO = 2")),
              0);
    // Five rows became four with no refresh in the test, so the deletion itself must bring the
    // dataset up to date.
    EXPECT_EQ(dm->cdsSimulaGlobales().recordCount(), 4);
    dm->borrarFiniquitosGlobales();
    // No payroll type in the query, so a leftover of either type would appear.
    EXPECT_EQ(filas(QStringLiteral("SELECT CB_CODIGO FROM NOMINA WHERE PE_NUMERO = 200")),
              QStringList{QStringLiteral("5")});
    // The movements must go with their payroll rows, or orphans would remain in period 200.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM MOVIMIEN WHERE PE_NUMERO = 200 AND CB_CODIGO <> 5")), 0);
}

} // namespace cardo
