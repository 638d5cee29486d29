#include "recursos/tests/recursos_test_support.h"

#include "recursos/tests/historiales_test_support.h"

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/money.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dias_asistencia.h"
#include "recursos/kardex.h"
#include "recursos/plan_vacaciones.h"
#include "recursos/vacaciones.h"

#include <QSqlQuery>

namespace cardo {

namespace {

Currency pesos(const char *texto)
{
    return Currency::fromDouble(QString::fromLatin1(texto).toDouble());
}

DateTime dia(int year, int month, int day)
{
    return DateTime::encodeDate(year, month, day);
}

} // namespace

// Money: every amount is rounded to cents half away from zero and the total is the sum of those
// cents, so that the seventh day of 1 000.00 is 166.67, not 166.6667.
TEST(VacacionesMontosTest, everyAmountIsWholeCentsAndTheTotalTheirSum)
{
    const struct
    {
        const char *pago, *salario, *prima, *otros;
        bool septimo, sieteSextos;
        const char *monto, *seven, *montoPrima, *total;
    } casos[] = {
        {"10", "100", "2.5", "0", true, true, "1000", "166.67", "291.67", "1458.34"},
        {"3", "333.33", "0.75", "10.005", true, false, "999.99", "166.67", "250", "1426.67"},
        {"10", "100", "2.5", "0", false, false, "1000", "0", "250", "1250"},
        {"0", "100", "0", "12.5", true, true, "0", "0", "0", "12.5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        const MontosVacacion m = VacacionesRecursos::calculaMontos(
            pesos(c.pago), pesos(c.salario), pesos(c.prima), pesos(c.otros), c.septimo, c.sieteSextos);
        EXPECT_EQ(m.monto, pesos(c.monto));
        EXPECT_EQ(m.septimo, pesos(c.seven));
        EXPECT_EQ(m.prima, pesos(c.montoPrima));
        EXPECT_EQ(m.total, pesos(c.total));
        EXPECT_EQ(m.total, m.monto + m.septimo + m.prima + redondeaPesos(pesos(c.otros)));
    }
}

// The vacation history of employee 1 against the stand-in: in the demo hired on 01/02/2020 with
// closings on 01/02/2021 (12 days) and 01/02/2022 (14 days), and vacations after them, one paid in
// the second weekly payroll of 2023, which is posted. The session's date is 01/07/2027, its active
// payroll the weekly one, period 3 (open).
class VacacionesTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = 1;
        // A benefits table with the seventh day and the premium raised by seven sixths; the daily
        // salary of 100.00.
        sqlExec(demo(),
                QStringLiteral("UPDATE SSOCIAL SET TB_PAGO_7 = 'S', TB_PRIMA_7 = 'S', TB_PRIMAVA = 25 "
                               "WHERE TB_CODIGO = '2'"));
        sqlExec(demo(),
                QStringLiteral("UPDATE EMPLEADO SET CB_TABLASS = '2', CB_SALARIO = 100 WHERE CB_CODIGO = 1"));
        llenaPeriodos();
        llenaEmpleado();
        ContextoRecursos &c = dm->contexto();
        c.empresa = [this] {
            ++llamadas;
            return demoAdmin();
        };
        c.globalEntero = [this](int n) {
            return n == VacacionesRecursos::kGlobalDiasVacaciones ? diasCalendario : 0;
        };
        c.globalBooleano = [](int) { return false; };
        c.tieneDerecho = [this](int indice, int bit) {
            return !(indice == VacacionesRecursos::kDerechoVacaciones &&
                     bit == VacacionesRecursos::kPagarAfectadas) ||
                   pagaAfectadas;
        };
        c.yearDefault = [] { return 2023; };
        c.periodoTipo = [] { return 1; };
        c.periodoActivo = [this] {
            DatosPeriodo p;
            p.year = 2023;
            p.tipo = 1;
            p.numero = periodoActivo;
            return p;
        };
        c.periodoInicialTipoNomina = [](int) { return 1; };
        c.dataSetCatalogos = [this](const QString &nombre) -> VelaClientDataSet * {
            return nombre == QLatin1String("cdsPeriodo") ? &periodos : nullptr;
        };
        c.cdsEmpleado = [this] { return &datosEmpleado; };
        c.infoEmpleado = [] {
            InfoEmpleado i;
            i.numero = 1;
            i.activo = true;
            return i;
        };
        dm->setDiasAsistencia(std::make_unique<DiasAsistenciaCliente>([] { return demoAdmin(); }));
    }

    void llenaPeriodos()
    {
        periodos.init();
        for (const char *campo : {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "PE_STATUS"}) {
            periodos.addIntegerField(QLatin1String(campo));
        }
        periodos.createTempDataset();
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT PE_YEAR, PE_TIPO, PE_NUMERO, PE_STATUS FROM PERIODO "
                                           "WHERE PE_TIPO = 1 ORDER BY PE_NUMERO"));
        const char *const campos[] = {"PE_YEAR", "PE_TIPO", "PE_NUMERO", "PE_STATUS"};
        while (q.next()) {
            periodos.append();
            for (int i = 0; i < 4; ++i) {
                periodos.field(QLatin1String(campos[i])).setAsInteger(q.value(i).toInt());
            }
            periodos.post();
        }
        periodos.mergeChangeLog();
    }

    void llenaEmpleado()
    {
        datosEmpleado.init();
        datosEmpleado.addIntegerField(QStringLiteral("CB_CODIGO"));
        datosEmpleado.addIntegerField(QStringLiteral("CB_NOMINA"));
        for (const char *campo : {"CB_FEC_ING", "CB_FEC_ANT", "CB_DER_FEC", "CB_FEC_BAJ"}) {
            datosEmpleado.addDateField(QLatin1String(campo));
        }
        datosEmpleado.createTempDataset();
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT CB_NOMINA, CB_FEC_ING, CB_FEC_ANT, CB_DER_FEC FROM "
                                           "EMPLEADO WHERE CB_CODIGO = 1"));
        ASSERT_TRUE(q.next());
        datosEmpleado.append();
        datosEmpleado.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
        datosEmpleado.field(QStringLiteral("CB_NOMINA")).setAsInteger(q.value(0).toInt());
        const char *const fechas[] = {"CB_FEC_ING", "CB_FEC_ANT", "CB_DER_FEC"};
        for (int i = 1; i <= 3; ++i) {
            if (q.value(i).toDate().isValid()) {
                datosEmpleado.field(QLatin1String(fechas[i - 1]))
                    .setAsDateTime(DateTime::fromQDate(q.value(i).toDate()));
            }
        }
        datosEmpleado.post();
        datosEmpleado.mergeChangeLog();
    }

    VelaClientDataSet &his() { return dm->cdsHisVacacion(); }
    Field &campo(const char *nombre) { return his().field(QLatin1String(nombre)); }

    // A new vacation of the dates given, with the days enjoyed that the dates give.
    void nueva(DateTime inicio, DateTime regreso)
    {
        his().conectar();
        his().append();
        campo("VA_FEC_INI").setAsDateTime(inicio);
        campo("VA_FEC_FIN").setAsDateTime(regreso);
    }

    // Sends the history; any box it shows (a refused row) fails the test with its text.
    void envia()
    {
        DialogScript script;
        script.answer({mrOk, mrOk});
        his().enviar();
        for (const ShownDialog &d : script.shown()) {
            ADD_FAILURE() << d.titulo.toStdString() << ": " << d.mensaje.toStdString();
        }
    }

    int enServidor(const QString &where)
    {
        return cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM ") + where);
    }

    int diasCalendario = 0;
    bool pagaAfectadas = true;
    int periodoActivo = 3;
    int llamadas = 0;
    VelaClientDataSet periodos;
    VelaClientDataSet datosEmpleado;
};

// The days enjoyed from the dates and the return date from the days, by calendar days and by the
// attendance calendar (the employee's shift, which rests on weekends); a return date that covers fewer days
// than those enjoyed is kept and explained.
TEST_F(VacacionesTest, daysAndReturnDateWithAndWithoutTheAttendanceCalendar)
{
    const struct
    {
        int calendario;
        double gozoDeFechas; // from Monday 01/03/2027 to Monday 08/03/2027
        double gozo;
        DateTime regreso;
        const char *aviso; // the placeholder of the warning; nullptr for none
    } casos[] = {
        {0, 7, 5.5, dia(2027, 3, 6), "5.00"}, {0, 7, 6, dia(2027, 3, 7), nullptr},
        {1, 5, 5.5, dia(2027, 3, 8), "5.00"}, {1, 5, 5, dia(2027, 3, 8), nullptr},
        {1, 5, 4, dia(2027, 3, 5), nullptr},  {1, 5, 0, dia(2027, 3, 1), nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.calendario << " " << c.gozo);
        diasCalendario = c.calendario;
        nueva(dia(2027, 3, 1), dia(2027, 3, 8));
        EXPECT_EQ(campo("VA_GOZO").asCurrency(), Currency::fromDouble(c.gozoDeFechas));
        EXPECT_EQ(campo("VA_PAGO").asCurrency(), Currency::fromDouble(c.gozoDeFechas))
            << "el periodo 3 se puede pagar";
        DialogScript script;
        if (c.aviso != nullptr) {
            script.answer(mrOk);
        }
        campo("VA_GOZO").setAsCurrency(Currency::fromDouble(c.gozo));
        VacacionesRecursos::recalculaVacaFechaRegreso(*dm);
        EXPECT_EQ(campo("VA_FEC_FIN").asDateTime(), c.regreso);
        EXPECT_EQ(campo("VA_GOZO").asCurrency(), Currency::fromDouble(c.gozo))
            << "el regreso no recalcula los días";
        if (c.aviso == nullptr) {
            EXPECT_TRUE(script.shown().empty());
        } else {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown().at(0).titulo, QString::fromUtf8("Recálculo de Fecha de Regreso"));
            EXPECT_TRUE(script.shown().at(0).mensaje.contains(
                QString::fromUtf8("Que Corresponde a %1 Días Gozados.").arg(QLatin1String(c.aviso))))
                << script.shown().at(0).mensaje.toStdString();
        }
        his().cancel();
    }
}

// Typing a vacation chains the rules: dates -> days enjoyed -> days paid -> premium days ->
// amounts, with the salary, rate and flags of the balances answer; the save writes the vacation
// and its kardex row in one request.
TEST_F(VacacionesTest, aTypedVacationGetsItsAmountsAndItsKardexRow)
{
    nueva(dia(2027, 3, 1), dia(2027, 3, 11));
    EXPECT_EQ(campo("CB_SALARIO").asCurrency(), Currency::fromInt(100));
    EXPECT_EQ(campo("VA_TASA_PR").asCurrency(), Currency::fromInt(25));
    EXPECT_EQ(campo("VA_PAGO").asCurrency(), Currency::fromInt(10));
    EXPECT_EQ(campo("VA_P_PRIMA").asCurrency(), pesos("2.5"));
    EXPECT_EQ(campo("VA_MONTO").asCurrency(), Currency::fromInt(1000));
    EXPECT_EQ(campo("VA_SEVEN").asCurrency(), pesos("166.67"));
    EXPECT_EQ(campo("VA_PRIMA").asCurrency(), pesos("291.67"));
    campo("VA_OTROS").setAsCurrency(pesos("50.5"));
    EXPECT_EQ(campo("VA_TOTAL").asCurrency(), pesos("1508.84"));
    his().post();
    llamadas = 0;
    envia();
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(enServidor(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_FEC_INI = '2027-03-01' AND "
                                        "VA_TOTAL = 1508.84")),
              1);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "KARDEX WHERE CB_CODIGO = 1 AND CB_FECHA = '2027-03-01' AND CB_TIPO = 'VACA'")),
              1);
    EXPECT_TRUE(dm->estado<EstadoVacaciones>().cambioVacaciones);
    EXPECT_TRUE(dm->refrescoKardex().isSet());
}

// Deleting the vacation's row from the kardex deletes it through its own history, the kardex row
// going with it on the server, in one request.
TEST_F(VacacionesTest, deletingFromTheKardexGoesThroughTheHistoryInOneRequest)
{
    nueva(dia(2027, 3, 1), dia(2027, 3, 4));
    his().post();
    envia();
    ASSERT_EQ(enServidor(QStringLiteral(
                  "KARDEX WHERE CB_CODIGO = 1 AND CB_TIPO = 'VACA' AND CB_FECHA = '2027-03-01'")),
              1);
    VelaClientDataSet &kardex = dm->cdsHisKardex();
    kardex.conectar();
    ASSERT_TRUE(kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"),
                              QList<OleVariant>{dia(2027, 3, 1), QStringLiteral("VACA")}));
    DialogScript script;
    script.answer(mrOk);
    llamadas = 0;
    kardex.borrar();
    EXPECT_EQ(llamadas, 1) << "el borrado viaja una sola vez, por el historial de vacaciones";
    EXPECT_EQ(enServidor(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_FEC_INI = '2027-03-01'")), 0);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "KARDEX WHERE CB_CODIGO = 1 AND CB_TIPO = 'VACA' AND CB_FECHA = '2027-03-01'")),
              0);
}

// A vacation whose deletion the server refuses (another user changed it since it was read)
// keeps its kardex row, on the screen and on the server; the refusal is shown.
TEST_F(VacacionesTest, aRefusedVacationDeletionKeepsItsKardexRow)
{
    nueva(dia(2027, 3, 1), dia(2027, 3, 4));
    his().post();
    envia();
    VelaClientDataSet &kardex = dm->cdsHisKardex();
    kardex.conectar();
    const QList<OleVariant> fila{dia(2027, 3, 1), QStringLiteral("VACA")};
    ASSERT_TRUE(kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"), fila));
    sqlExec(demo(), QStringLiteral("UPDATE VACACION SET VA_COMENTA = 'Cambiada' WHERE CB_CODIGO = 1 AND "
                                   "VA_FEC_INI = '2027-03-01'"));
    DialogScript script;
    script.answer({mrOk, mrOk, mrOk});
    kardex.borrar();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown().at(1).mensaje,
              QString::fromUtf8("El registro cambió o fue borrado por otro usuario después de leerlo"));
    EXPECT_TRUE(kardex.locate(QStringLiteral("CB_FECHA;CB_TIPO"), fila));
    EXPECT_EQ(kardex.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_FEC_INI = '2027-03-01'")), 1);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "KARDEX WHERE CB_CODIGO = 1 AND CB_TIPO = 'VACA' AND CB_FECHA = '2027-03-01'")),
              1);
}

// A closing proposes the last anniversary of the seniority date and the days of the last closing;
// it is saved without a return date and without a kardex row.
TEST_F(VacacionesTest, aClosing)
{
    his().conectar();
    his().append();
    campo("VA_TIPO").setAsInteger(VacacionesRecursos::kTipoCierre);
    EXPECT_EQ(campo("VA_FEC_INI").asDateTime(), dia(2027, 2, 1));
    EXPECT_EQ(campo("VA_D_GOZO").asCurrency(), Currency::fromInt(14));
    EXPECT_EQ(campo("VA_D_PAGO").asCurrency(), Currency::fromInt(14));
    EXPECT_EQ(campo("VA_D_PRIMA").asCurrency(), pesos("3.5"));
    EXPECT_EQ(campo("VA_GOZO").asCurrency(), Currency());
    his().post();
    envia();
    EXPECT_EQ(enServidor(
                  QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_TIPO = 0 AND VA_FEC_INI = '2027-02-01' "
                                 "AND VA_FEC_FIN IS NULL AND VA_D_GOZO = 14")),
              1);
    EXPECT_EQ(enServidor(QStringLiteral("KARDEX WHERE CB_CODIGO = 1 AND CB_FECHA = '2027-02-01'")), 0);
    EXPECT_EQ(enServidor(QStringLiteral("EMPLEADO WHERE CB_CODIGO = 1 AND CB_DER_FEC = '2027-02-01'")), 1);
    // The balance at the date now holds the new closing's days.
    Currency gozo, pago, prima;
    nueva(dia(2027, 3, 1), dia(2027, 3, 1));
    VacacionesRecursos::setSaldosVacaciones(*dm, false, gozo, pago, prima);
    EXPECT_EQ(gozo, Currency::fromInt(12 + 14 + 14 - 6 - 4 - 3));
    his().cancel();
}

// The active period is posted (period 2): a new vacation proposes it only to a user who may pay
// in posted payrolls; deleting one paid there is refused to the others.
TEST_F(VacacionesTest, payingInAPostedPeriodNeedsTheRight)
{
    periodoActivo = 2;
    for (const bool derecho : {false, true}) {
        SCOPED_TRACE(derecho);
        pagaAfectadas = derecho;
        nueva(dia(2027, 3, 1), dia(2027, 3, 3));
        EXPECT_EQ(campo("VA_NOMNUME").asInteger(), derecho ? 2 : 0);
        his().cancel();
    }
    pagaAfectadas = false;
    his().conectar();
    ASSERT_TRUE(his().locate(QStringLiteral("VA_NOMNUME"), OleVariant(2)));
    {
        DialogScript script;
        script.answer(mrOk);
        his().borrar();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).titulo, QStringLiteral("Al borrar Vacaciones"));
        EXPECT_EQ(script.shown().at(0).mensaje,
                  QStringLiteral("No tienes derecho a Borrar Vacaciones Pagadas"));
    }
    EXPECT_EQ(enServidor(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_NOMNUME = 2")), 1);
    pagaAfectadas = true;
    {
        DialogScript script;
        script.answer(mrOk);
        his().borrar();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().at(0).mensaje, QString::fromUtf8("¿ Desea Borrar Este Registro ?"));
    }
    EXPECT_EQ(enServidor(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_NOMNUME = 2")), 0);
}

// A start after the return date is refused with its message; the record stays in edit with
// what was typed and nothing is sent.
TEST_F(VacacionesTest, aStartAfterTheReturnIsRefusedAndKeepsTheRecord)
{
    nueva(dia(2027, 3, 10), dia(2027, 3, 5));
    campo("VA_COMENTA").setAsString(QString::fromUtf8("Viaje a Oaxaca"));
    llamadas = 0;
    try {
        his().post();
        ADD_FAILURE() << "grabado";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("La fecha de inicio debe de ser menor ó igual a la de fecha de regreso"));
    }
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(his().state(), DataSetState::Insert);
    EXPECT_EQ(campo("VA_FEC_INI").asDateTime(), dia(2027, 3, 10));
    EXPECT_EQ(campo("VA_COMENTA").asString(), QString::fromUtf8("Viaje a Oaxaca"));
    his().cancel();
}

// A rehire that moved the hire date after the seniority date offers to settle the balance at the
// new hire date: accepted, the settle dialog opens on the new row; declined, the row goes.
TEST_F(VacacionesTest, theRehireOffersToSettleThePendingVacations)
{
    for (const bool salda : {true, false}) {
        SCOPED_TRACE(salda);
        std::vector<Currency> saldos;
        dm->estado<EstadoVacaciones>().advertenciaPendientes =
            [&](int emp, DateTime ingreso, DateTime, Currency gozo, Currency pago, Currency prima) {
                EXPECT_EQ(emp, 1);
                EXPECT_EQ(ingreso, dia(2027, 6, 1));
                saldos = {gozo, pago, prima};
                return salda;
            };
        QStringList abiertas;
        const auto abre = dm->contexto().abreForma;
        dm->contexto().abreForma = [&](const QString &forma) {
            abiertas.append(forma);
            EXPECT_EQ(his().state(), DataSetState::Insert);
            EXPECT_EQ(campo("VA_FEC_INI").asDateTime(), dia(2027, 6, 1));
            return false;
        };
        ASSERT_TRUE(dm->kardex().saldaVacacionesReingreso);
        dm->kardex().saldaVacacionesReingreso(dia(2027, 6, 1), dia(2027, 6, 1), dia(2020, 2, 1));
        dm->contexto().abreForma = abre;
        EXPECT_EQ(saldos,
                  (std::vector<Currency>{Currency::fromInt(13), Currency::fromInt(13), pesos("3.25")}));
        EXPECT_EQ(abiertas, salda ? QStringList{QStringLiteral("SaldaVacaciones")} : QStringList());
        EXPECT_EQ(his().changeCount(), 0);
        EXPECT_FALSE(his().isEditing());
    }
}

// ---- The vacation plan ----------------------------------------------------------------------

// The demo's plan of 2023: seven requests of employees 1, 2, 3 and 8, four of them pending.
class PlanVacacionesTest : public VacacionesTest
{
protected:
    void SetUp() override
    {
        VacacionesTest::SetUp();
        lookup = std::make_unique<LookupEmpleadosPrueba>(demo());
        lookup->instala(dm->contexto());
    }

    void carga(int status = -1, const QString &condicion = QString())
    {
        VelaParams p;
        p.addInteger(QStringLiteral("Status"), status);
        p.addDate(QStringLiteral("FechaInicial"), dia(2023, 1, 1));
        p.addDate(QStringLiteral("FechaFinal"), dia(2023, 12, 31));
        p.addInteger(QStringLiteral("Empleado"), 0);
        p.addString(QStringLiteral("Condicion"), condicion);
        p.addString(QStringLiteral("ListaEmpleados"), QString());
        PlanVacaciones::refrescarPlanVacacion(*dm, p);
    }

    VelaClientDataSet &plan() { return dm->cdsPlanVacacion(); }

    QStringList estados()
    {
        QStringList filas;
        const RecordId actual = plan().bookmark();
        for (plan().first(); !plan().eof(); plan().next()) {
            filas.append(QStringLiteral("%1:%2")
                             .arg(plan().field(QStringLiteral("CB_CODIGO")).asInteger())
                             .arg(plan().field(QStringLiteral("VP_STATUS")).asInteger()));
        }
        plan().gotoBookmark(actual);
        return filas;
    }

    int autorizadasEnServidor() { return enServidor(QStringLiteral("VACAPLAN WHERE VP_STATUS = 1")); }

    std::unique_ptr<LookupEmpleadosPrueba> lookup;
};

// Loading the plan, or the history, fires no field rule and calls nothing beyond the fetch; the
// condition text travels to the server, which reads it with its filter grammar.
TEST_F(PlanVacacionesTest, loadingFiresNoRuleAndCallsOnlyTheFetch)
{
    llamadas = 0;
    carga();
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(plan().recordCount(), 7);
    EXPECT_EQ(plan().changeCount(), 0);
    EXPECT_EQ(plan().state(), DataSetState::Browse);
    carga(0, QStringLiteral("CB_CODIGO > 2"));
    EXPECT_EQ(plan().recordCount(), 2);
    EXPECT_THROW(carga(-1, QStringLiteral("1 = 1; DELETE FROM VACAPLAN")), Error);
    EXPECT_EQ(enServidor(QStringLiteral("VACAPLAN")), 7);
    llamadas = 0;
    his().conectar();
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(his().changeCount(), 0);
}

// Authorising every visible request changes the pending and rejected ones (not the processed one,
// nor the one already authorised), stamps the authoriser, returns to the current row and sends
// them in one write.
TEST_F(PlanVacacionesTest, authorisingAllVisibleSendsOnce)
{
    carga();
    plan().first();
    plan().next();
    const RecordId actual = plan().bookmark();
    llamadas = 0;
    PlanVacaciones::setAutorizarPlanVacacion(*dm, PlanVacaciones::kAutorizada, true);
    EXPECT_EQ(llamadas, 1);
    EXPECT_EQ(plan().bookmark(), actual);
    EXPECT_EQ(estados(), QStringList({QStringLiteral("8:3"), QStringLiteral("2:1"), QStringLiteral("1:1"),
                                      QStringLiteral("3:1"), QStringLiteral("3:1"), QStringLiteral("8:1"),
                                      QStringLiteral("2:1")}));
    EXPECT_EQ(autorizadasEnServidor(), 6);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "VACAPLAN WHERE VP_STATUS = 1 AND VP_AUT_USR = 1 AND VP_AUT_FEC = '2027-07-01'")),
              5);
    EXPECT_EQ(avisos.back(), std::vector<int>({PlanVacaciones::kEntidadPlan}));
    // A single request: the cursor moves to the next row; cancelling clears the authoriser.
    plan().first();
    plan().next();
    PlanVacaciones::setAutorizarPlanVacacion(*dm, PlanVacaciones::kPendiente, false);
    EXPECT_EQ(plan().field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    EXPECT_EQ(enServidor(QStringLiteral(
                  "VACAPLAN WHERE CB_CODIGO = 2 AND VP_FEC_INI = '2023-07-20' AND VP_STATUS = 0 "
                  "AND VP_AUT_USR = 0 AND VP_AUT_FEC IS NULL")),
              1);
}

// A request failing the checks stops "authorise all" with its message: nothing is sent and the
// requests the loop changed before it are put back.
TEST_F(PlanVacacionesTest, aRequestFailingTheChecksStopsTheLoopAndNothingShowsAuthorised)
{
    // The fourth request (3, 14/09) gets a return date before its start on the server.
    sqlExec(demo(), QStringLiteral(
                        "UPDATE VACAPLAN SET VP_FEC_FIN = '2023-09-10', VP_DIAS = 3 WHERE CB_CODIGO = 3 AND "
                        "VP_FEC_INI = '2023-09-14'"));
    carga();
    const QStringList antes = estados();
    llamadas = 0;
    try {
        PlanVacaciones::setAutorizarPlanVacacion(*dm, PlanVacaciones::kAutorizada, true);
        ADD_FAILURE() << "autorizado";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("La fecha de inicio no puede ser mayor a la de regreso"));
    }
    EXPECT_EQ(llamadas, 0);
    EXPECT_EQ(estados(), antes);
    EXPECT_EQ(plan().changeCount(), 0);
    EXPECT_FALSE(plan().isEditing());
    EXPECT_EQ(autorizadasEnServidor(), 1);
}

// Requests the server refuses are shown one by one and their change undone; the others are
// saved.
TEST_F(PlanVacacionesTest, requestsTheServerRefusesAreShownOneByOne)
{
    carga();
    // Two pending requests are processed on the server in the meantime.
    sqlExec(demo(),
            QStringLiteral("UPDATE VACAPLAN SET VP_STATUS = 3 WHERE VP_STATUS = 0 AND CB_CODIGO IN (1, 3)"));
    DialogScript script;
    script.answer({mrOk, mrOk});
    PlanVacaciones::setAutorizarPlanVacacion(*dm, PlanVacaciones::kAutorizada, true);
    ASSERT_EQ(script.shown().size(), 2u);
    for (const ShownDialog &d : script.shown()) {
        EXPECT_TRUE(d.titulo.startsWith(QStringLiteral("Error al"))) << d.titulo.toStdString();
    }
    EXPECT_EQ(plan().changeCount(), 0);
    EXPECT_EQ(autorizadasEnServidor(), 4);
}

// Bad input of a request: its message, the request still in edit with what was typed, nothing
// sent.
TEST_F(PlanVacacionesTest, badInputKeepsTheRequest)
{
    carga();
    const struct
    {
        int empleado;
        DateTime inicio, regreso;
        const char *mensaje;
    } casos[] = {
        {0, dia(2027, 8, 2), dia(2027, 8, 6), "El empleado no puede quedar vacío"},
        {2, dia(2027, 8, 2), dia(2027, 8, 2), "Los dias de vacaciones tienen que ser mayores a cero"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        plan().append();
        // An unknown employee is refused as it is typed; the request keeps the rest.
        plan().field(QStringLiteral("VP_SOL_COM")).setAsString(QString::fromUtf8("Peregrinación a San Juan"));
        try {
            plan().field(QStringLiteral("CB_CODIGO")).setAsInteger(9999);
            ADD_FAILURE() << "aceptado";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("No Existe el Empleado #9999"));
        }
        EXPECT_EQ(plan().state(), DataSetState::Insert);
        if (c.empleado != 0) {
            plan().field(QStringLiteral("CB_CODIGO")).setAsInteger(c.empleado);
        }
        plan().field(QStringLiteral("VP_FEC_INI")).setAsDateTime(c.inicio);
        plan().field(QStringLiteral("VP_FEC_FIN")).setAsDateTime(c.regreso);
        plan().field(QStringLiteral("VP_SOL_COM")).setAsString(QString::fromUtf8("Peregrinación a San Juan"));
        llamadas = 0;
        try {
            plan().post();
            ADD_FAILURE() << "grabado";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(llamadas, 0);
        EXPECT_EQ(plan().state(), DataSetState::Insert);
        EXPECT_EQ(plan().field(QStringLiteral("VP_SOL_COM")).asString(),
                  QString::fromUtf8("Peregrinación a San Juan"));
        plan().cancel();
    }
    EXPECT_EQ(enServidor(QStringLiteral("VACAPLAN")), 7);
}

TEST_F(PlanVacacionesTest, netPayNeedsAGrossUpConceptAndTheRight)
{
    for (const int concepto : {0, 51}) {
        for (const bool derecho : {false, true}) {
            dm->contexto().globalEntero = [concepto](int n) {
                return n == PlanVacaciones::kGlobalPiramidacion ? concepto : 0;
            };
            dm->contexto().tieneDerecho = [derecho](int indice, int bit) {
                return indice == PlanVacaciones::kDerechoConfidencial && bit == 1 && derecho;
            };
            EXPECT_EQ(PlanVacaciones::puedeVerNeto(*dm), concepto != 0 && derecho);
        }
    }
}

} // namespace cardo
