/*
 * Opens the demo company through a real login against the test server and checks the values the
 * session keeps active: payroll year, type and period, employee and IMSS registration. The fixture
 * prepares the date, the client registry and the global settings; abreDemo then logs in, chooses
 * the company, loads the rights and sets the active values, in that order. Whatever should
 * influence the opening, such as a stored payroll type, a restricted period or changed rows, is
 * therefore set before that call. The tests compare the session's own state with the requests the
 * forwarder recorded, so a right answer reached through a wrong or needless call also fails.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/vela_params.h"
#include "session/globales_sesion.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

#include <QDateTime>

#include <map>

namespace cardo {

// Global settings that a test sets by number.
class SesionActivosGlobales final : public GlobalesSesion
{
public:
    // Keyed by the number of the setting. The session reads this same object, so an entry written
    // after the opening counts from the next read.
    std::map<int, int> enteros;
    std::map<int, QString> textos;
    bool getGlobalBooleano(int) const override { return false; }
    int getGlobalInteger(int iCodigo) const override
    {
        // find leaves the map as it is, which a const method needs; a number that no test set
        // answers 0.
        const auto it = enteros.find(iCodigo);
        return it == enteros.end() ? 0 : it->second;
    }
    DateTime getGlobalDate(int) const override { return {}; }
    QString getGlobalString(int iCodigo) const override
    {
        // A missing entry answers an empty text, which the selection company test uses as its case
        // of a code not configured.
        const auto it = textos.find(iCodigo);
        return it == textos.end() ? QString() : it->second;
    }
};

class SesionActivosE2eTest : public SesionEndToEndTest
{
protected:
    // The base class goes first because the clock, the server and the session used below are its
    // own. The registry must exist before a company can be set in it.
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        dejaEmpleadosConocidos();
        VelaClientRegistry::Opciones opciones;
        // The registry file lies in this test's own temporary folder, so a payroll type or
        // registration stored by one test never reaches another.
        opciones.archivo = carpeta.filePath(QStringLiteral("cardo.ini"));
        creaClientRegistry(opciones);
        clientRegistry()->setCompania(QStringLiteral("DEMO"));
        // The year comes from the test clock in UTC, not from the machine's date, so the expected
        // years follow the clock.
        year = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date().year();
        // Opened in January: the IMSS month is December of the year before.
        sesion.setHoy([y = year] { return QDate(y, 1, 20); });
        // The session gets the address of the fixture's member, so a test can still change the
        // settings after opening the company.
        sesion.setGlobales(&globales);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp. The registry also goes before its folder, which is
        // a member and lasts until the fixture is destroyed.
        destruyeClientRegistry();
        SesionEndToEndTest::TearDown();
    }

    // Writes straight to the company's database, past the session: values it has already read stay
    // as they were until something makes it read again.
    void sqlDemo(const QString &statement)
    {
        sqlExec(server->storage().empresa(QStringLiteral("DEMO")), statement);
    }

    // Returns void because the ASSERT macros leave with a bare return; a failed one ends this
    // method, not the test that called it. initActivos comes last, since it needs the chosen
    // company for its reads and the loaded rights to decide whether a restricted period may be
    // active.
    void abreDemo()
    {
        ASSERT_EQ(sesion.getUsuario(QStringLiteral("USUARIO"), appserverTestUsuarioClave(),
                                    QStringLiteral("PC-SESION"), false, true),
                  LogReply::lrOK)
            << mostrados.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(sesion.initCompany(), 1);
        ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
        sesion.setCompany();
        sesion.cargaArregloDerechos();
        sesion.initActivos();
    }

    // The members of the request as integers (the wire writes them as decimal texts).
    int entero(const std::string &resource, const char *member) const
    {
        // toString gives an empty text for a member that is absent or is not a string, and toInt
        // turns that into 0.
        return forwarder->ultimo(resource).value(QLatin1String(member)).toString().toInt();
    }

    testing::TempDir carpeta;
    SesionActivosGlobales globales;
    int year = 0;
};

TEST_F(SesionActivosE2eTest, opensTheDemoCompanyWithItsActiveValuesAndSendsThemAsTheServerExpects)
{
    // Stored before the opening because initActivos takes the payroll type from the registry; here
    // it is 1, the weekly one.
    clientRegistry()->setTipoNomina(1);
    abreDemo();

    // The period types became the run-time lists.
    EXPECT_TRUE(sesion.listaTipoPeriodo().contains(QStringLiteral("1=Semana")));
    EXPECT_TRUE(sesion.listaTipoNomina().contains(QStringLiteral("3=Quincenal")));
    EXPECT_TRUE(sesion.listaClasificacionPeriodo().contains(QStringLiteral("4=4")));
    EXPECT_EQ(sesion.listaTipoPeriodoConfidencial().size(), 5); // the demo pays no one by the day

    // The stored payroll type, its first period not yet applied, the last employee.
    EXPECT_EQ(sesion.yearDefault(), year);
    EXPECT_EQ(sesion.periodoTipo(), 1);
    EXPECT_EQ(sesion.periodoClasificacion(), ClasifiPeriodo::tpSemanal);
    EXPECT_EQ(sesion.periodoNumero(), 3);
    EXPECT_FALSE(sesion.periodoBOF());
    EXPECT_FALSE(sesion.periodoEOF());
    EXPECT_EQ(sesion.empleado(), 8);
    EXPECT_TRUE(sesion.empleadoEOF());
    // Up leads to the next employee and Down to the previous one, so at the last employee Up is
    // off and Down is on.
    EXPECT_FALSE(sesion.empleadoUpEnabled());
    EXPECT_TRUE(sesion.empleadoDownEnabled());
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stEmpleado), QString::fromUtf8("8: Ramírez Vega, Carmen"));
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stPeriodo), QStringLiteral("Semanal: 3"));
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stSistema), QString::fromUtf8("Año: %1").arg(year));
    // No registration stored: the company's first; January gives December of the year before.
    EXPECT_EQ(sesion.imssPatron(), QStringLiteral("1"));
    EXPECT_EQ(sesion.imssMes(), 12);
    EXPECT_EQ(sesion.imssYear(), year - 1);
    EXPECT_EQ(sesion.imssTipo(), TipoLiqIMSS::tlOrdinaria);
    QStringList patrones;
    sesion.leePatrones(patrones);
    EXPECT_EQ(patrones,
              (QStringList{QStringLiteral("1=Registro matriz"), QStringLiteral("2=Registro sucursal")}));
    const DatosPeriodo periodo = sesion.getDatosPeriodoActivo();
    EXPECT_EQ(periodo.numero, 3);
    EXPECT_EQ(periodo.dias, 7);
    EXPECT_EQ(periodo.status, StatusPeriodo::spCalculadaTotal) << "the demo calculates its open week";
    EXPECT_EQ(periodo.inicio.year(), year);
    EXPECT_FALSE(sesion.nominaYaAfectada());
    const InfoEmpleado info = sesion.getDatosEmpleadoActivo();
    EXPECT_EQ(info.numero, 8);
    EXPECT_TRUE(info.activo);
    EXPECT_TRUE(info.recontratable);

    // The company record and the period parameters as the server got them.
    const QJsonObject inicial = forwarder->ultimo("/GetPeriodoInicial");
    // The record travels as a typed variant array. It is compared whole, all eight positions, so
    // an element added, lost or moved fails here.
    const OleVariant empresa = jsonToOleVariant(inicial.value(QStringLiteral("Empresa")).toObject());
    ASSERT_TRUE(empresa.isArray());
    EXPECT_EQ(empresa, varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()),
                                   OleVariant(2), OleVariant(QString()), OleVariant(QStringLiteral("DEMO")),
                                   OleVariant(2), OleVariant(0)}));
    EXPECT_EQ(entero("/GetPeriodoInicial", "Year"), year);
    EXPECT_EQ(entero("/GetPeriodoInicial", "Tipo"), 1);
    // The last employee is found by asking for the one before kMaxEmpleado, with the same call
    // that steps back from an active employee.
    EXPECT_EQ(entero("/GetEmpleadoAnterior", "Empleado"), DmCliente::kMaxEmpleado);

    // Every active value as a named parameter, in the order the server reads them.
    VelaParams parametros;
    sesion.cargaActivosTodos(parametros);
    QStringList nombres;
    for (int i = 0; i < parametros.count(); ++i) {
        nombres.append(parametros.at(i).name);
    }
    // The names are joined so that one comparison covers their presence, their number and their
    // order.
    EXPECT_EQ(nombres.join(QLatin1Char(',')),
              QStringLiteral("RegistroPatronal,IMSSYear,IMSSMes,IMSSTipo,Year,Tipo,Numero,Clasifi,"
                             "FechaAsistencia,FechaDefault,YearDefault,EmpleadoActivo,NombreUsuario,"
                             "CodigoEmpresa"));
    // Looks a parameter up by name; each name asked below is in the list just compared, so indexOf
    // has a position to give.
    const auto valor = [&](const char *nombre) {
        return parametros.at(parametros.indexOf(QLatin1String(nombre))).value;
    };
    EXPECT_EQ(valor("Numero").toInt(), 3);
    EXPECT_EQ(valor("EmpleadoActivo").toInt(), 8);
    // The classification goes as its number: tpSemanal is sent as 1.
    EXPECT_EQ(valor("Clasifi").toInt(), 1);
    EXPECT_EQ(valor("CodigoEmpresa").toString(), QStringLiteral("DEMO"));
    EXPECT_EQ(valor("NombreUsuario").toString(), sesion.getDatosUsuarioActivo().nombre);
    // This is the 20 January that SetUp handed to setHoy.
    EXPECT_EQ(valor("FechaDefault").toDateTime(), DateTime::encodeDate(year, 1, 20));

    // Closing keeps the payroll type and registration for the next session.
    sesion.setPeriodoTipo(3);
    // Both new values differ from those of the opening, type 1 and registration 1, so finding 3
    // and 2 in the registry proves they were stored and not left over.
    sesion.setIMSSPatron(QStringLiteral("2"));
    sesion.cierraEmpresa();
    EXPECT_EQ(clientRegistry()->tipoNomina(), 3);
    EXPECT_EQ(clientRegistry()->regPatronal(), QStringLiteral("2"));
    EXPECT_FALSE(sesion.cdsEmpleado().isActive());
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionActivosE2eTest, employeesMoveThroughTheListAndStopAtItsEnds)
{
    abreDemo();
    ASSERT_EQ(sesion.empleado(), 8);

    // The request carries the active number, 8, and the answer is the nearest lower number that
    // exists, 5. Gaps in the numbering are normal.
    EXPECT_TRUE(sesion.getEmpleadoAnterior());
    EXPECT_EQ(sesion.empleado(), 5);
    EXPECT_EQ(entero("/GetEmpleadoAnterior", "Empleado"), 8);
    EXPECT_FALSE(sesion.empleadoEOF());
    // The catalogs module's navigation filter goes with the general moves.
    sesion.setNavegacion([] { return QStringLiteral("CB_ACTIVO = 'S'"); });
    EXPECT_TRUE(sesion.getEmpleadoAnterior());
    EXPECT_EQ(sesion.empleado(), 3);
    EXPECT_EQ(forwarder->ultimo("/GetEmpleadoAnterior").value(QStringLiteral("sNavega")).toString(),
              QStringLiteral("CB_ACTIVO = 'S'"));
    // Takes the filter off again, so the moves that follow run over all the employees.
    sesion.setNavegacion({});

    EXPECT_TRUE(sesion.getEmpleadoPrimero());
    EXPECT_EQ(sesion.empleado(), 1);
    EXPECT_TRUE(sesion.empleadoBOF());
    EXPECT_FALSE(sesion.empleadoDownEnabled());
    // Before the first: false, the active employee stays and keeps its record.
    EXPECT_FALSE(sesion.getEmpleadoAnterior());
    EXPECT_EQ(sesion.empleado(), 1);
    EXPECT_EQ(sesion.cdsEmpleado().field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    EXPECT_FALSE(sesion.empleadoDownEnabled());

    // Leaving the first employee clears the mark of the beginning that the failed move had kept.
    EXPECT_TRUE(sesion.getEmpleadoSiguiente());
    EXPECT_EQ(sesion.empleado(), 2);
    EXPECT_FALSE(sesion.empleadoBOF());
    EXPECT_TRUE(sesion.getEmpleadoUltimo());
    EXPECT_EQ(sesion.empleado(), 8);
    EXPECT_FALSE(sesion.getEmpleadoSiguiente());
    EXPECT_EQ(sesion.empleado(), 8);
    EXPECT_FALSE(sesion.empleadoUpEnabled());

    // Typing a number: the active one makes no call; an unknown one answers false.
    const int lecturas = forwarder->cuenta("/getempleado");
    EXPECT_TRUE(sesion.setEmpleadoNumero(8));
    EXPECT_EQ(forwarder->cuenta("/getempleado"), lecturas);
    EXPECT_TRUE(sesion.setEmpleadoNumero(2));
    EXPECT_EQ(sesion.empleado(), 2);
    // A typed number that lies between the first and the last, as 2 does between 1 and 8, clears
    // both end marks, even though the session stood at the last one.
    EXPECT_FALSE(sesion.empleadoBOF());
    EXPECT_FALSE(sesion.empleadoEOF());
    // Nobody has number 4. The refusal leaves 2 active, and the payroll moves below start from
    // there.
    EXPECT_FALSE(sesion.setEmpleadoNumero(4));
    EXPECT_EQ(sesion.empleado(), 2);

    // On a payroll screen the moves follow the employees of the active payroll (1 to 3 of
    // period 3), with the period's parameters.
    sesion.setFormaActivaNomina([] { return true; });
    EXPECT_TRUE(sesion.getEmpleadoSiguiente());
    EXPECT_EQ(sesion.empleado(), 3);
    VelaParams enviados;
    enviados.setVarValues(jsonToOleVariant(
        forwarder->ultimo("/GetNominaSiguiente").value(QStringLiteral("Parametros")).toObject()));
    // ASSERT stops the test here if the parameters did not unpack, before the lookups by name
    // index into them.
    ASSERT_EQ(enviados.count(), 5);
    EXPECT_EQ(enviados.at(enviados.indexOf(QStringLiteral("Year"))).value.toInt(), year);
    EXPECT_EQ(enviados.at(enviados.indexOf(QStringLiteral("Tipo"))).value.toInt(), 1);
    EXPECT_EQ(enviados.at(enviados.indexOf(QStringLiteral("Numero"))).value.toInt(), 3);
    EXPECT_EQ(enviados.at(enviados.indexOf(QStringLiteral("Empleado"))).value.toInt(), 2);
    // The general list would go on from 3 to 5. The active payroll ends at 3, so the false answer
    // shows which list is being followed.
    EXPECT_FALSE(sesion.getEmpleadoSiguiente());
    EXPECT_EQ(sesion.empleado(), 3);
    EXPECT_TRUE(sesion.empleadoEOF());
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionActivosE2eTest, periodsMoveWithinTheTypeAndYearAndSkipTheRestrictedOne)
{
    clientRegistry()->setTipoNomina(1);
    // Set before the opening, because the choice of the initial period already takes the
    // restricted number into account.
    globales.enteros[DmCliente::kGlobalPeriodoRestringido] = 13;
    abreDemo();
    ASSERT_EQ(sesion.periodoNumero(), 3);

    // Like the employee moves, the request names the active period, 3, together with its year and
    // type, and the server answers with the one after it.
    EXPECT_TRUE(sesion.getPeriodoSiguiente());
    EXPECT_EQ(sesion.periodoNumero(), 4);
    EXPECT_EQ(entero("/GetPeriodoSiguiente", "Numero"), 3);
    EXPECT_EQ(entero("/GetPeriodoSiguiente", "Year"), year);
    EXPECT_EQ(entero("/GetPeriodoSiguiente", "Tipo"), 1);

    // Without right 605 the restricted period 13 is skipped and cannot be typed; the period then
    // holds the row read for 14, not the one of 13 read before it.
    sqlDemo(QStringLiteral("UPDATE PERIODO SET PE_DESCRIP = 'Periodo ' || PE_NUMERO WHERE PE_TIPO = 1"));
    EXPECT_TRUE(sesion.setPeriodoNumero(12));
    EXPECT_EQ(sesion.cdsPeriodo().field(QStringLiteral("PE_DESCRIP")).asString(),
              QStringLiteral("Periodo 12"));
    EXPECT_TRUE(sesion.getPeriodoSiguiente());
    EXPECT_EQ(sesion.periodoNumero(), 14);
    // One row only: the row of 14 replaced that of 13 instead of being added to it.
    EXPECT_EQ(sesion.cdsPeriodo().recordCount(), 1);
    EXPECT_EQ(sesion.cdsPeriodo().field(QStringLiteral("PE_DESCRIP")).asString(),
              QStringLiteral("Periodo 14"));
    EXPECT_TRUE(sesion.getPeriodoAnterior());
    EXPECT_EQ(sesion.periodoNumero(), 12);
    EXPECT_FALSE(sesion.setPeriodoNumero(13));
    EXPECT_EQ(sesion.periodoNumero(), 12);

    // The last period is below 1000; nothing after it.
    EXPECT_TRUE(sesion.getPeriodoUltimo());
    EXPECT_EQ(sesion.periodoNumero(), 52);
    // The last period is found by asking for the one before kMaxPeriodo, as with the employees.
    EXPECT_EQ(entero("/GetPeriodoAnterior", "Numero"), DmCliente::kMaxPeriodo);
    EXPECT_TRUE(sesion.periodoEOF());
    EXPECT_FALSE(sesion.getPeriodoSiguiente());
    EXPECT_EQ(sesion.periodoNumero(), 52);
    EXPECT_FALSE(sesion.periodoUpEnabled());
    EXPECT_TRUE(sesion.getPeriodoPrimero());
    EXPECT_EQ(sesion.periodoNumero(), 1);
    EXPECT_FALSE(sesion.getPeriodoAnterior());
    EXPECT_EQ(sesion.periodoNumero(), 1);
    EXPECT_FALSE(sesion.periodoDownEnabled());
    // The opening chose 3 as the first period not yet applied, so the payroll of period 1 is
    // already applied.
    EXPECT_TRUE(sesion.nominaYaAfectada());

    // With the right both reach 13.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), DmCliente::kDerechoPeriodoRestringido, 1);
    // The session works from the rights it loaded earlier; the one just granted on the server
    // counts only after this reload.
    sesion.cargaArregloDerechos();
    EXPECT_TRUE(sesion.setPeriodoNumero(12));
    EXPECT_TRUE(sesion.getPeriodoSiguiente());
    EXPECT_EQ(sesion.periodoNumero(), 13);
    // Back to 12, so that 13 is reached once by moving and once by typing.
    EXPECT_TRUE(sesion.setPeriodoNumero(12));
    EXPECT_TRUE(sesion.setPeriodoNumero(13));

    // Another type: its initial period and classification; another type's initial period
    // leaves the active values alone.
    EXPECT_EQ(sesion.getPeriodoInicialTipoNomina(1, false), 13);
    // For the active type, 1, the call answered the active period, 13, and not the 3 that the type
    // opened with. Type 3 is not active, so its own initial period is answered.
    EXPECT_EQ(sesion.getPeriodoInicialTipoNomina(3, false), 1);
    EXPECT_EQ(sesion.periodoTipo(), 1);
    // Changing the type also replaces the period and its classification, since a period number
    // means nothing outside its type.
    sesion.setPeriodoTipo(3);
    EXPECT_EQ(sesion.periodoNumero(), 1);
    EXPECT_EQ(sesion.periodoClasificacion(), ClasifiPeriodo::tpQuincenal);
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stPeriodo), QStringLiteral("Quincenal: 1"));

    // A year without periods: number 0, both ends, nothing to move to.
    const int inicialesAntes = forwarder->cuenta("/GetPeriodoInicial");
    sesion.setYearDefault(year + 1);
    EXPECT_EQ(entero("/GetPeriodoInicial", "Year"), year + 1);
    EXPECT_EQ(sesion.periodoNumero(), 0);
    EXPECT_TRUE(sesion.periodoBOF());
    EXPECT_TRUE(sesion.periodoEOF());
    EXPECT_FALSE(sesion.periodoDownEnabled());
    EXPECT_FALSE(sesion.getPeriodoSiguiente());
    EXPECT_EQ(sesion.periodoNumero(), 0);
    // The same year again still reads the initial period.
    sesion.setYearDefault(year + 1);
    // The count was taken before the first of the two calls, so each added one read.
    EXPECT_EQ(forwarder->cuenta("/GetPeriodoInicial"), inicialesAntes + 2);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionActivosE2eTest, aRestrictedInitialPeriodIsNeverTheActiveOne)
{
    clientRegistry()->setTipoNomina(1);
    globales.enteros[DmCliente::kGlobalPeriodoRestringido] = 3;
    abreDemo();
    // Without the restriction the demo opens at 3; with 3 restricted the session goes forward to
    // 4.
    EXPECT_EQ(sesion.periodoNumero(), 4);
    EXPECT_FALSE(sesion.periodoBOF());
    EXPECT_FALSE(sesion.periodoEOF());
    // The last period of the type is the restricted one: the one before it.
    sqlDemo(QStringLiteral("DELETE FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO > 3"));
    // Setting the same year makes the session read the initial period again, which is how it
    // notices the rows just deleted.
    sesion.setYearDefault(year);
    // Periods 1 to 3 remain. Nothing follows the restricted 3, so the session goes back to 2.
    EXPECT_EQ(sesion.periodoNumero(), 2);
    // Nothing but the restricted one: no period at all.
    sqlDemo(QStringLiteral("DELETE FROM PERIODO WHERE PE_TIPO = 1 AND PE_NUMERO < 3"));
    sesion.setYearDefault(year);
    // Only the restricted period is left, with nothing on either side of it, so the number is 0
    // and the record is empty.
    EXPECT_EQ(sesion.periodoNumero(), 0);
    EXPECT_TRUE(sesion.cdsPeriodo().isEmpty());
    EXPECT_FALSE(sesion.periodoUpEnabled());
}

TEST_F(SesionActivosE2eTest, aStoredPayrollTypeTheCompanyLacksNeverBecomesActive)
{
    // The cases run in order on one database, each on what the previous one left. Type 0 is added
    // and answers for the missing 7; once it is deleted, the missing 9 gives the first type there
    // is, 1; the third deletion finds nothing more to remove and tests the unset -1; the last
    // removes the types below 3, so the stored 2 gives 3.
    const struct
    {
        const char *sql;
        // guardado is the type written to the registry and activo the one the session must end
        // with.
        int guardado;
        int activo;
    } cases[] = {
        {"INSERT INTO TPERIODO (TP_TIPO, TP_DESCRIP, TP_CLAS) VALUES (0, 'Dia/Diaria', 0)", 7,
         0},                                               // lacking: type 0
        {"DELETE FROM TPERIODO WHERE TP_TIPO = 0", 9, 1},  // lacking, and 0 too: the first there is
        {"DELETE FROM TPERIODO WHERE TP_TIPO = 0", -1, 1}, // none stored
        {"DELETE FROM TPERIODO WHERE TP_TIPO < 3", 2, 3},
    };
    // Only the first case logs in and opens the company; the others repeat just the choice of the
    // active values.
    bool primero = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        sqlDemo(QString::fromLatin1(c.sql));
        clientRegistry()->setTipoNomina(c.guardado);
        if (primero) {
            abreDemo();
            primero = false;
        } else {
            sesion.initActivos();
        }
        EXPECT_EQ(sesion.periodoTipo(), c.activo);
        // The type sent must be the replacement, not the stored one that the company lacks.
        EXPECT_EQ(entero("/GetPeriodoInicial", "Tipo"), c.activo);
    }

    // No period type at all: -1, empty headers, and no period call with the type.
    sqlDemo(QStringLiteral("DELETE FROM TPERIODO"));
    // Counted after the loop, whose cases each asked for an initial period; from here on the
    // number must not grow.
    const int iniciales = forwarder->cuenta("/GetPeriodoInicial");
    sesion.initActivos();
    EXPECT_EQ(sesion.periodoTipo(), -1);
    EXPECT_EQ(sesion.periodoNumero(), 0);
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stPeriodo), QString());
    EXPECT_FALSE(sesion.getPeriodoSiguiente());
    EXPECT_FALSE(sesion.setPeriodoNumero(3));
    EXPECT_EQ(forwarder->cuenta("/GetPeriodoInicial"), iniciales);
    EXPECT_EQ(forwarder->cuenta("/GetPeriodoSiguiente"), 0);
}

TEST_F(SesionActivosE2eTest, aCompanyWithoutEmployeesLeavesNoActiveEmployee)
{
    // Both deletions come before the opening, because that is when the active employee is chosen.
    sqlDemo(QStringLiteral("DELETE FROM NOMINA"));
    appserverTestBorraEmpleados(server->storage().empresa(QStringLiteral("DEMO")));
    abreDemo();
    EXPECT_EQ(sesion.empleado(), 0);
    // The data set is open with no rows, unlike after cierraEmpresa, which leaves it closed.
    EXPECT_TRUE(sesion.cdsEmpleado().isActive());
    EXPECT_TRUE(sesion.cdsEmpleado().isEmpty());
    EXPECT_FALSE(sesion.empleadoDownEnabled());
    EXPECT_FALSE(sesion.empleadoUpEnabled());
    EXPECT_FALSE(sesion.getEmpleadoPrimero());
    EXPECT_FALSE(sesion.getEmpleadoSiguiente());
    EXPECT_FALSE(sesion.getEmpleadoUltimo());
    // The active number 0 names nobody: asked, and not found.
    EXPECT_FALSE(sesion.setEmpleadoNumero(0));
    EXPECT_EQ(sesion.empleado(), 0);
    // The number and the separator stay, followed by an empty name.
    EXPECT_EQ(sesion.getValorActivoStr(TipoEstado::stEmpleado), QStringLiteral("0: "));
    bool avisado = false;
    sesion.setAlCambiarEmpleadoActivo([&] { avisado = true; });
    // The change is announced even though there was nobody to move to and the number is still 0.
    sesion.posicionaSiguienteEmpleado();
    EXPECT_TRUE(avisado);
    EXPECT_EQ(sesion.empleado(), 0);
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SesionActivosE2eTest, theEmployeeLookupAndSearchesReadTheServer)
{
    abreDemo();
    QString descripcion;
    EXPECT_TRUE(sesion.cdsEmpleadoLookUp().lookupKey(QStringLiteral("2"), QString(), descripcion));
    EXPECT_EQ(descripcion, QString::fromUtf8("Hernández Ruiz, José"));
    sesion.setLookupEmpleado(TipoLookupEmpleado::eLookEmpNominas);
    // A text that is not a number is sent as employee 0 and finds nobody; the call also carries
    // the lookup type just set, as 1.
    EXPECT_FALSE(sesion.cdsEmpleadoLookUp().lookupKey(QStringLiteral("abc"), QString(), descripcion));
    EXPECT_EQ(entero("/GetLookupEmpleado", "Empleado"), 0);
    EXPECT_EQ(entero("/GetLookupEmpleado", "TipoLookup"), 1);
    // The lookup type stays set between lookups, so it has to be put back to the general one.
    sesion.resetLookupEmpleado();
    EXPECT_EQ(sesion.tipoLookup(), TipoLookupEmpleado::eLookEmpGeneral);

    ClientDataSet encontrados;
    // One data set serves all the searches: each replaces the rows of the one before, as the
    // repeated counts of 1 show.
    sesion.getEmpleadosBuscados(QStringLiteral("mart"), QString(), QString(), QString(), QString(), QString(),
                                sesion.empresa(), encontrados);
    // ASSERT, because the field read next needs a row.
    ASSERT_EQ(encontrados.recordCount(), 1);
    EXPECT_EQ(encontrados.field(QStringLiteral("CB_CODIGO")).asInteger(), 3);
    sesion.getEmpleadosBuscadosDevEx(QStringLiteral("RU"), sesion.empresa(), encontrados);
    ASSERT_EQ(encontrados.recordCount(), 1);
    EXPECT_EQ(encontrados.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    // Accented letters typed in either case find the name as it is stored.
    sesion.getEmpleadosBuscadosDevEx(QString::fromUtf8("hernández"), sesion.empresa(), encontrados);
    ASSERT_EQ(encontrados.recordCount(), 1);
    EXPECT_EQ(encontrados.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    sesion.getEmpleadosBuscados(QString(), QString(), QString::fromUtf8("JOSÉ"), QString(), QString(),
                                QString(), sesion.empresa(), encontrados);
    ASSERT_EQ(encontrados.recordCount(), 1);
    EXPECT_EQ(encontrados.field(QStringLiteral("CB_CODIGO")).asInteger(), 2);
    // As people type them: without accents, in any case, the words in any order; a word that
    // matches nobody finds nobody.
    const struct
    {
        const char *pista;
        // Tells whether employee 2 must be among those found.
        bool encuentra;
    } pistas[] = {
        {"hernandez", true},  {"HERNANDEZ", true},      {"Hernández", true},      {"jose hernandez", true},
        {"ruiz  jose", true}, {"HERNANDEZ JOSÉ", true}, {"hernandez zzz", false},
    };
    // The hint with two spaces checks that the gap does not count as a word that matches nobody.
    // The last one shows that every word has to match, since its first word alone finds the
    // employee.
    for (const auto &p : pistas) {
        SCOPED_TRACE(p.pista);
        sesion.getEmpleadosBuscadosDevEx(QString::fromUtf8(p.pista), sesion.empresa(), encontrados);
        // Looks for employee 2 among the rows instead of counting them, so a hint may also find
        // others.
        EXPECT_EQ(encontrados.locate(QStringLiteral("CB_CODIGO"), 2), p.encuentra);
    }
    // The search by separate fields ignores accents and case in the same way, here with one hint
    // in the first field and another in the third.
    sesion.getEmpleadosBuscados(QStringLiteral("hernandez"), QString(), QStringLiteral("jose"), QString(),
                                QString(), QString(), sesion.empresa(), encontrados);
    EXPECT_TRUE(encontrados.locate(QStringLiteral("CB_CODIGO"), 2));
    EXPECT_TRUE(mostrados.isEmpty()) << mostrados.join(QLatin1Char('\n')).toStdString();
}

} // namespace cardo

namespace cardo {

TEST_F(SesionActivosE2eTest, theSelectionCompanyIsFoundOnceOrRefusedWithItsMessages)
{
    abreDemo();
    // Returns the text of the error raised, or an empty text when none is raised, so a call that
    // unexpectedly succeeds fails the comparison.
    const auto mensaje = [&] {
        try {
            sesion.empresaSeleccion();
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(mensaje(), QString::fromUtf8("No Se Tiene Configurado El Código de Empresa de Selección"));
    // The failed first call is not remembered: the next one reads the setting again, finds a code,
    // and fails only because no company has it.
    globales.textos[DmCliente::kGlobalEmpresaSeleccion] = QStringLiteral("NOHAY");
    EXPECT_EQ(mensaje(), QString::fromUtf8(
                             "No Se Pudo Localizar Base De Datos De Selección\nVerifique La Configuración"));
    // The search asks for the companies of type 1 with user 0, not with the number of the user who
    // logged in.
    EXPECT_EQ(entero("/getcompanys", "Tipo"), 1);
    EXPECT_EQ(entero("/getcompanys", "Usuario"), 0);
}

} // namespace cardo
