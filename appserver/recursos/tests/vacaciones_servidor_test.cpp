/*
 * Tests the vacation operations in two ways: the calendar functions are called directly, and the
 * reads and saves are posted over HTTP to a test server. A save test reads a packet into a
 * ClientDataSet, edits it, sends its delta through graba and compares the refusal message, then
 * queries the tables to see what was stored. Between posts the tests change the rights of group 2
 * with derecho, so the order of the steps matters: a refused delta stays in the data set and is
 * sent again once the missing bit is granted.
 */
#include "appserver/recursos/vacaciones_servidor.h"

#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/data_packet.h"
#include "foundation/vela_params.h"

namespace cardo {

// The attendance calendar of the stand-in rests on Sundays (Monday 01/03/2027 to Monday 08/03).
TEST(VacacionesCalendarioTest, daysAndReturnDatesSkipSundays)
{
    // Monday to Monday spans seven dates once the end is left out, and Sunday 7 March does not
    // count, which gives 6. An empty or reversed range gives 0, not a negative number.
    const QDate lunes(2027, 3, 1);
    EXPECT_EQ(VacacionesServidor::diasHabiles(lunes, lunes.addDays(7)), 6);
    EXPECT_EQ(VacacionesServidor::diasHabiles(lunes, lunes), 0);
    EXPECT_EQ(VacacionesServidor::diasHabiles(lunes.addDays(7), lunes), 0);
    // Five days from Monday use up Friday, so the return is Saturday 6. Six use up Saturday, and
    // the return skips Sunday to Monday 8. The fraction is cut off: 6.5 behaves as 6, and 0.5 as
    // no day at all, which gives back the start date.
    const struct
    {
        double dias;
        QDate regreso;
        double rango;
    } casos[] = {
        {5, QDate(2027, 3, 6), 5}, {6, QDate(2027, 3, 8), 6}, {6.5, QDate(2027, 3, 8), 6}, {0.5, lunes, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dias);
        // Starts at a value the function cannot produce, so a call that did not write it would
        // show.
        double rango = -1;
        EXPECT_EQ(VacacionesServidor::fechaRegreso(lunes, c.dias, rango), c.regreso);
        EXPECT_EQ(rango, c.rango);
    }
}

// The vacation saves through HTTP as USUARIO (group 2), whose rights each case sets.
class VacacionesServidorTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    // The argument is spliced into the SQL right after FROM, so it begins with the table name and
    // goes on with the WHERE clause; it is meant for literals in the tests.
    int cuenta(const QString &where)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM ") + where).toInt();
    }

    // The bits replace those held before instead of adding to them; the tests rely on this to take
    // a bit away again.
    void derecho(int numero, int bits)
    {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), numero, bits);
    }

    static RestRequest pide()
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), demoUsuario(), true);
        return request;
    }

    // Fills ds with the vacation rows and leaves the summary in DatosEmpleado unread. It returns
    // void because a fatal gtest assertion requires it; a failed ASSERT leaves this helper alone,
    // and the calling test goes on.
    void historia(AppserverModuleClient &c, ClientDataSet &ds)
    {
        RestRequest request = pide();
        request.addInteger(QLatin1String("EmpleadoNumero"), 1);
        request.addText(QLatin1String("FechaRefe"), dateToJson(DateTime::encodeDate(2027, 7, 1)));
        oleVariantToJson(request.addMember(QLatin1String("DatosEmpleado")), OleVariant(), true);
        const AppserverTestReply reply = c.post(ServerModule::Recursos, "GetHisVacacion", request);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ds.setData(jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
    }

    // The plan read with the screen's parameters.
    AppserverTestReply leePlan(AppserverModuleClient &c, const VelaParams &p)
    {
        // The reply is handed back undecoded, because a refused read is an expected outcome for
        // one of the callers.
        RestRequest request = pide();
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), p.varValues(), true);
        return c.post(ServerModule::Recursos, "GetPlanVacacion", request);
    }

    // The save's message for the one row it refused; empty when it refused none.
    QString graba(AppserverModuleClient &c, const char *operacion, const char *miembro,
                  const ClientDataSet &ds)
    {
        RestRequest request = pide();
        // miembro is the name under which the handler looks for the delta: oDelta for the history
        // and Delta for the plan.
        oleVariantToJson(request.addMember(QLatin1String(miembro)), OleVariant::fromByteArray(ds.delta()),
                         true);
        if (QLatin1String(operacion) == QLatin1String("GrabaHisVacacion")) {
            request.addBoolean(QLatin1String("ValidaInicio"), false);
        }
        request.addInteger(QLatin1String("ErrorCount"), 0);
        const AppserverTestReply reply = c.post(ServerModule::Recursos, operacion, request);
        // A call that fails as a whole gets a prefix, so it cannot be mistaken for the message of
        // a refused row.
        if (reply.error()) {
            return QStringLiteral("error: ") + reply.message();
        }
        if (reply.result().value(QStringLiteral("ErrorCount")).toInt() == 0) {
            return QString();
        }
        // The question mark stands for a reply that counts an error but brings no message; an
        // empty string there would read as success.
        const PacketContent p = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result"))).toByteArray());
        return p.messages.empty() ? QStringLiteral("?") : p.messages.front();
    }
};

// A vacation paid in the posted second weekly payroll of 2023 is refused without bit 32 of the
// vacation history's right and written with it, together with its kardex row; deleting it is
// refused without the bit and takes the kardex row with it.
TEST_F(VacacionesServidorTest, payingAndDeletingInAPostedPeriodNeedsTheRight)
{
    const auto c = usuario();
    // The basic bits are granted so that the general check of the save passes and the posted
    // period is what refuses the row.
    derecho(VacacionesServidor::kDerechoVacaciones,
            DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    ClientDataSet his;
    historia(*c, his);
    his.append();
    his.field(QStringLiteral("CB_CODIGO")).setAsInteger(1);
    his.field(QStringLiteral("VA_TIPO")).setAsInteger(1);
    his.field(QStringLiteral("VA_FEC_INI")).setAsDateTime(DateTime::encodeDate(2027, 3, 1));
    // The end date is the day of return: Monday 1 to Thursday 4 March makes the 3 days entered
    // below.
    his.field(QStringLiteral("VA_FEC_FIN")).setAsDateTime(DateTime::encodeDate(2027, 3, 4));
    his.field(QStringLiteral("VA_GOZO")).setAsFloat(3);
    his.field(QStringLiteral("VA_PAGO")).setAsFloat(3);
    // Year, type and number name the payroll period together; the refusal below depends on its
    // stored status being above 4.
    his.field(QStringLiteral("VA_NOMYEAR")).setAsInteger(2023);
    his.field(QStringLiteral("VA_NOMTIPO")).setAsInteger(1);
    his.field(QStringLiteral("VA_NOMNUME")).setAsInteger(2);
    his.post();
    EXPECT_EQ(graba(*c, "GrabaHisVacacion", "oDelta", his),
              QString::fromUtf8("No tiene derecho a pagar vacaciones en una nómina afectada"));
    // The row was not stored, so the synchronisation that follows the save found no vacation to
    // copy into KARDEX.
    EXPECT_EQ(cuenta(QStringLiteral("KARDEX WHERE CB_CODIGO = 1 AND CB_FECHA = '2027-03-01'")), 0);
    derecho(VacacionesServidor::kDerechoVacaciones, DerechoConsulta | DerechoAlta | DerechoBaja |
                                                        DerechoModifica |
                                                        VacacionesServidor::kPagarAfectadas);
    // The refused insertion is still pending in his, so the same delta goes out again and only the
    // rights differ.
    EXPECT_EQ(graba(*c, "GrabaHisVacacion", "oDelta", his), QString());
    EXPECT_EQ(
        cuenta(QStringLiteral("KARDEX WHERE CB_CODIGO = 1 AND CB_FECHA = '2027-03-01' AND CB_TIPO = 'VACA'")),
        1);
    // Read again, as the client does after a save: the server stamped the row's user.
    historia(*c, his);

    derecho(VacacionesServidor::kDerechoVacaciones,
            DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica);
    // Fatal, since after a failed search the next line would delete whichever row is current.
    ASSERT_TRUE(his.locate(QStringLiteral("VA_FEC_INI"), OleVariant(DateTime::encodeDate(2027, 3, 1))));
    his.deleteRecord();
    EXPECT_EQ(graba(*c, "GrabaHisVacacion", "oDelta", his),
              QStringLiteral("No tienes derecho a Borrar Vacaciones Pagadas"));
    EXPECT_EQ(cuenta(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_FEC_INI = '2027-03-01'")), 1);
    // The delta now carries nothing but a deletion, so the insert and modify bits are not needed.
    derecho(VacacionesServidor::kDerechoVacaciones,
            DerechoConsulta | DerechoBaja | VacacionesServidor::kPagarAfectadas);
    EXPECT_EQ(graba(*c, "GrabaHisVacacion", "oDelta", his), QString());
    EXPECT_EQ(cuenta(QStringLiteral("VACACION WHERE CB_CODIGO = 1 AND VA_FEC_INI = '2027-03-01'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("KARDEX WHERE CB_CODIGO = 1 AND CB_FECHA = '2027-03-01'")), 0);
}

// Changing a request's status needs bit 32 of the plan's right; a request paid in a posted
// period needs bit 128.
TEST_F(VacacionesServidorTest, authorisingAndPayingInPostedPeriodsNeedTheirBits)
{
    const auto c = usuario();
    const int basicos = DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica;
    derecho(VacacionesServidor::kDerechoPlan, basicos);
    VelaParams p;
    // The read filters on status 0 and employee 1, which the test data must answer with exactly
    // one pending request.
    p.addInteger(QStringLiteral("Status"), 0);
    p.addInteger(QStringLiteral("Empleado"), 1);
    const AppserverTestReply reply = leePlan(*c, p);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet plan;
    plan.setData(jsonToOleVariant(reply.result()).toByteArray());
    ASSERT_EQ(plan.recordCount(), 1);
    plan.edit();
    plan.field(QStringLiteral("VP_STATUS")).setAsInteger(1);
    plan.post();
    EXPECT_EQ(graba(*c, "GrabaPlanVacacion", "Delta", plan),
              QString::fromUtf8("No tiene derecho a autorizar solicitudes de vacaciones"));
    // The save checks the status change before the payment, so without this bit the next attempt
    // would stop at the earlier message and never reach the posted period.
    derecho(VacacionesServidor::kDerechoPlan, basicos | VacacionesServidor::kPlanAutorizar);
    // The first edit was refused and is still in the data set, so the next delta carries both the
    // status change and the payment.
    plan.edit();
    plan.field(QStringLiteral("VP_PAGO_US")).setAsString(QStringLiteral("S"));
    plan.field(QStringLiteral("VP_NOMYEAR")).setAsInteger(2023);
    plan.field(QStringLiteral("VP_NOMTIPO")).setAsInteger(1);
    plan.field(QStringLiteral("VP_NOMNUME")).setAsInteger(1);
    plan.post();
    EXPECT_EQ(graba(*c, "GrabaPlanVacacion", "Delta", plan),
              QString::fromUtf8("No tiene derecho a pagar en una nómina afectada"));
    derecho(VacacionesServidor::kDerechoPlan,
            basicos | VacacionesServidor::kPlanAutorizar | VacacionesServidor::kPlanAfectadas);
    EXPECT_EQ(graba(*c, "GrabaPlanVacacion", "Delta", plan), QString());
    EXPECT_EQ(cuenta(QStringLiteral("VACAPLAN WHERE CB_CODIGO = 1 AND VP_STATUS = 1 AND VP_NOMNUME = 1")), 1);
}

// The plan read's "Condicion" is a condition over the employee's fields, read with the filter
// grammar: its values are bound, a name outside the employee record or a second statement is
// refused, and a text that only looks like SQL stays a value.
TEST_F(VacacionesServidorTest, planConditionIsReadOverTheEmployeeFields)
{
    const auto c = usuario();
    derecho(VacacionesServidor::kDerechoPlan, DerechoConsulta);
    const int deUno = cuenta(QStringLiteral("VACAPLAN WHERE CB_CODIGO = 1"));
    ASSERT_GT(deUno, 0);
    // Other employees must have requests too; otherwise a read that ignored the condition would
    // return the same count and pass.
    ASSERT_GT(cuenta(QStringLiteral("VACAPLAN WHERE CB_CODIGO <> 1")), 0);
    // The third text doubles its inner quotes, so it is a single literal, x' OR '1'='1, compared
    // with a surname; no employee has it and the read gives 0 rows. VP_STATUS belongs to the plan
    // and not to the employee record, so it is refused.
    const struct
    {
        const char *condicion;
        int filas; // -1: refused
    } casos[] = {
        {"CB_CODIGO = 1", deUno},
        {"( CB_CODIGO = 1 ) AND ( CB_ACTIVO = 'S' )", deUno},
        {"CB_APE_PAT = 'x'' OR ''1''=''1'", 0},
        {"VP_STATUS = 0", -1},
        {"CB_CODIGO = 1; DELETE FROM VACAPLAN", -1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.condicion);
        VelaParams p;
        // A negative status adds no status filter, so the number of rows depends on the condition
        // alone.
        p.addInteger(QStringLiteral("Status"), -1);
        p.addString(QStringLiteral("Condicion"), QString::fromUtf8(caso.condicion));
        const AppserverTestReply reply = leePlan(*c, p);
        if (caso.filas < 0) {
            EXPECT_TRUE(reply.error()) << reply.body.constData();
            continue;
        }
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet plan;
        plan.setData(jsonToOleVariant(reply.result()).toByteArray());
        EXPECT_EQ(plan.recordCount(), caso.filas);
    }
    // The count has not moved, so the DELETE in the last case was not executed.
    EXPECT_EQ(cuenta(QStringLiteral("VACAPLAN WHERE CB_CODIGO = 1")), deUno);
}

// The requesting user of a new request and the authorising user of a status change are the
// session's (USUARIO is user 2), whatever the row says.
TEST_F(VacacionesServidorTest, planUsersComeFromTheSession)
{
    const auto c = usuario();
    derecho(VacacionesServidor::kDerechoPlan, DerechoConsulta | DerechoAlta | DerechoBaja | DerechoModifica |
                                                  VacacionesServidor::kPlanAutorizar);
    VelaParams p;
    p.addInteger(QStringLiteral("Status"), 0);
    p.addInteger(QStringLiteral("Empleado"), 1);
    const AppserverTestReply reply = leePlan(*c, p);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    ClientDataSet plan;
    plan.setData(jsonToOleVariant(reply.result()).toByteArray());
    ASSERT_EQ(plan.recordCount(), 1);
    // Kept from the row read, because the start date is part of the key used to find the request
    // afterwards.
    const QDate salida = plan.field(QStringLiteral("VP_FEC_INI")).asDateTime().toQDate();
    plan.edit();
    plan.field(QStringLiteral("VP_STATUS")).setAsInteger(2);
    // A wrong user on purpose: the save has to replace this 1 with the 2 of the session.
    plan.field(QStringLiteral("VP_AUT_USR")).setAsInteger(1);
    plan.post();
    plan.append();
    plan.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    plan.field(QStringLiteral("VP_FEC_INI")).setAsDateTime(DateTime::encodeDate(2027, 9, 6));
    plan.field(QStringLiteral("VP_FEC_FIN")).setAsDateTime(DateTime::encodeDate(2027, 9, 10));
    plan.field(QStringLiteral("VP_DIAS")).setAsFloat(4);
    // A new request is compared with status 0, so this row is no status change, and the N in
    // VP_PAGO_US keeps the payroll period out of the check.
    plan.field(QStringLiteral("VP_STATUS")).setAsInteger(0);
    plan.field(QStringLiteral("VP_SOL_USR")).setAsInteger(1);
    plan.field(QStringLiteral("VP_PAGO_US")).setAsString(QStringLiteral("N"));
    plan.post();
    EXPECT_EQ(graba(*c, "GrabaPlanVacacion", "Delta", plan), QString());
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT VP_AUT_USR FROM VACAPLAN WHERE CB_CODIGO = 1 AND VP_FEC_INI = ?"),
                  {salida})
            .toInt(),
        2);
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT VP_SOL_USR FROM VACAPLAN WHERE CB_CODIGO = 2 AND VP_FEC_INI = ?"),
                  {QDate(2027, 9, 6)})
            .toInt(),
        2);
}

} // namespace cardo
