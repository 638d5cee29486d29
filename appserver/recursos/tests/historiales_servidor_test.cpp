/*
 * Writes and reads the Infonavit and pension histories over HTTP, then checks the database for
 * effects beyond the rows sent. The helpers load a reply into a client data set, the tests edit it
 * there, and its delta goes back to the server. A delta holds the changes since the last
 * mergeChangeLog, so a test that writes several times merges after each accepted write. The data
 * helpers write as the administrator, while the rights test works with the ordinary user's session
 * and changes the rights of group 2 as it goes.
 */
#include "appserver/recursos/historiales_servidor.h"

#include "appserver/core/data_set_operations.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The money histories on the stand-in, through HTTP: the Infonavit movements keep the employee's
// credit fields, the pensions keep their percentage rows, and the rights of each handler decide.
class HistorialesServidorTest : public AppserverModuleTest
{
protected:
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }
    QString valor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    static RestRequest pide(const OleVariant &empresa)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        return request;
    }

    // The fatal assertion returns only from this helper, not from the test that called it, so
    // after a failed reply the caller goes on with a data set that was not loaded. That is why the
    // callers' own recordCount assertions matter.
    static void carga(ClientDataSet &data, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        data.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // The company is the administrator's whatever session is passed. The server gets the whole
    // pending change log, so a caller that reuses ds after an accepted write has to merge it
    // first, or the same insertion would be sent again.
    AppserverTestReply grabaHistorial(AppserverModuleClient &c, int numero, const ClientDataSet &ds)
    {
        RestRequest request = pide(demoAdmin());
        request.addInteger(QLatin1String("iTipo"), numero);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaHistorial", request);
    }

    AppserverTestReply pensiones(AppserverModuleClient &c, const OleVariant &empresa, int empleado)
    {
        RestRequest request = pide(empresa);
        request.addInteger(QLatin1String("Empleado"), empleado);
        return c.post(ServerModule::Recursos, "GetPensionesAlimenticias", request);
    }

    AppserverTestReply grabaPensiones(AppserverModuleClient &c, const ClientDataSet &ds)
    {
        RestRequest request = pide(demoAdmin());
        oleVariantToJson(request.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(ds.delta()),
                         true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaPensionesAlimenticias", request);
    }

    // Flattens employee 3's percentage rows into one string so that a single comparison covers
    // them all; order 2, code PAS and 12.5 become "2:PAS=12.5". The ORDER BY is needed because the
    // strings taken before and after a write are compared literally.
    QString porcentajes()
    {
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT PS_ORDEN, TP_CODIGO, PP_PORCENT FROM PEN_PORCEN WHERE "
                                           "CB_CODIGO = 3 ORDER BY PS_ORDEN, TP_CODIGO"));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1:%2=%3")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
        }
        return filas.join(u' ');
    }
};

// A movement written through the history write brings the employee's credit up to the latest
// movement: a suspension makes the credit inactive, deleting it makes it active again, and a change
// of discount value is the employee's value.
TEST_F(HistorialesServidorTest, infonavitMovementsKeepTheEmployeesCredit)
{
    const auto c = admin();
    // The credit has to be active at the start, otherwise the change to inactive after the
    // suspension would prove nothing.
    ASSERT_EQ(valor(QStringLiteral("SELECT CB_INFACT FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("S"));
    RestRequest request = pide(demoAdmin());
    request.addInteger(QLatin1String("iEmpleado"), 2);
    ClientDataSet his;
    carga(his, c->post(ServerModule::Recursos, "GetHisCreInfonavit", request));
    // The count at the end of the test rests on these three movements.
    ASSERT_EQ(his.recordCount(), 3);
    const QDate hoy = QDate::currentDate();
    his.append();
    his.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    // The movements of this test are dated January 1, February 15 and March 1 of the current year,
    // so each one appended is later than the one before and is the one the employee's credit
    // should follow.
    his.field(QStringLiteral("KI_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(hoy.year(), 1, 1)));
    his.field(QStringLiteral("KI_TIPO")).setAsInteger(4);
    his.field(QStringLiteral("CB_INFTIPO")).setAsInteger(2);
    his.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("1402856735"));
    his.field(QStringLiteral("CB_INFTASA")).setAsFloat(910.25);
    his.post();
    AppserverTestReply reply = grabaHistorial(*c, HistorialesServidor::kHistorialInfonavit, his);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    // Two levels of failure are checked: error() is the refusal of the whole call, while
    // ErrorCount counts records rejected inside a call that otherwise succeeded.
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 0) << reply.body.constData();
    // Turns the accepted insertion into plain data, so that the next delta holds the suspension
    // alone.
    his.mergeChangeLog();
    EXPECT_EQ(valor(QStringLiteral("SELECT CB_INFTASA FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("910.25"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CB_INFACT FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("S"));

    his.append();
    his.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    his.field(QStringLiteral("KI_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(hoy.year(), 2, 15)));
    his.field(QStringLiteral("KI_TIPO")).setAsInteger(1);
    his.field(QStringLiteral("CB_INFTASA")).setAsFloat(910.25);
    his.post();
    reply = grabaHistorial(*c, HistorialesServidor::kHistorialInfonavit, his);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    his.mergeChangeLog();
    EXPECT_EQ(valor(QStringLiteral("SELECT CB_INFACT FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("N"));

    // The suspension was the last record appended, so last() lands on it. With it gone the January
    // movement is again the latest, and the credit must return to active.
    his.last();
    his.deleteRecord();
    reply = grabaHistorial(*c, HistorialesServidor::kHistorialInfonavit, his);
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(valor(QStringLiteral("SELECT CB_INFACT FROM EMPLEADO WHERE CB_CODIGO = 2")),
              QStringLiteral("S"));

    // A kind outside the list is refused whole, and nothing is written.
    his.mergeChangeLog();
    his.append();
    his.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
    his.field(QStringLiteral("KI_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(hoy.year(), 3, 1)));
    his.field(QStringLiteral("KI_TIPO")).setAsInteger(9);
    his.post();
    reply = grabaHistorial(*c, HistorialesServidor::kHistorialInfonavit, his);
    EXPECT_TRUE(reply.error());
    EXPECT_TRUE(reply.message().contains(QStringLiteral("tipo de movimiento")))
        << reply.message().toStdString();
    // Three movements were loaded and the January one was kept, which makes 4; the suspension was
    // deleted and the kind 9 record was never written.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KARINF WHERE CB_CODIGO = 2")), QStringLiteral("4"));
}

// A packet that renumbers a pension without its percentage rows would leave them under an order
// that no pension has (or under another pension): it is refused and nothing is written. A
// percentage outside 0 to 100 refuses its pension.
TEST_F(HistorialesServidorTest, pensionsNeverLeavePercentagesBehind)
{
    const auto c = admin();
    const QString antes = porcentajes();
    // The scenario needs exactly these rows: two percentages under pension 1 and one under pension
    // 2.
    ASSERT_EQ(antes, QStringLiteral("1:PAF=20 1:PAG=20 2:PAS=12.5"));
    ClientDataSet ds;
    carga(ds, pensiones(*c, demoAdmin(), 3));
    ASSERT_EQ(ds.recordCount(), 2);
    // Pension 1 is deleted and pension 2 takes its number, but the delta says nothing about the
    // detail rows. Applied as it stands, it would leave 2:PAS=12.5 under order 2, which no pension
    // would have any more.
    ds.first();
    ds.deleteRecord();
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("PS_ORDEN")).setAsInteger(1);
    ds.post();
    AppserverTestReply reply = grabaPensiones(*c, ds);
    EXPECT_TRUE(reply.error()) << reply.body.constData();
    EXPECT_TRUE(reply.message().contains(QString::fromUtf8("quedarían sin su pensión")))
        << reply.message().toStdString();
    EXPECT_EQ(porcentajes(), antes);
    // The deletion of pension 1 travelled in the same packet, so finding both pensions shows that
    // the refusal covers the packet and not just the renumbered record.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEN_ALIM WHERE CB_CODIGO = 3")),
              QStringLiteral("2"));

    // A fresh read is needed because ds still carries the refused changes in its log.
    ClientDataSet otra;
    carga(otra, pensiones(*c, demoAdmin(), 3));
    ClientDataSet detalle;
    otra.first();
    // The detail set is bound to the nested field of the master's current record, so the master
    // has to be positioned first. The detail is posted before the master, whose record carries the
    // nested change into the delta.
    detalle.setDataSetField(&otra.field(QStringLiteral("qryDetail")));
    detalle.first();
    detalle.edit();
    detalle.field(QStringLiteral("PP_PORCENT")).setAsFloat(120);
    detalle.post();
    otra.post();
    reply = grabaPensiones(*c, otra);
    // In contrast to the renumbering, a percentage of 120 does not fail the call: the reply is
    // normal, and the rejected pension shows only in ErrorCount.
    ASSERT_FALSE(reply.error()) << reply.body.constData();
    EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(), 1) << reply.body.constData();
    EXPECT_EQ(porcentajes(), antes);
}

// Each read asks its own right, and a user without the pensions' right cannot write them.
TEST_F(HistorialesServidorTest, eachHandlerAsksItsRight)
{
    const auto c = usuario();
    struct Caso
    {
        const char *operacion;
        int derecho;
    };
    const Caso casos[] = {
        {"GetHisNominas", HistorialesServidor::kDerechoNominas},
        {"GetHisPagosIMSS", HistorialesServidor::kDerechoPagosIMSS},
        {"GetHisAcumuladosRS", HistorialesServidor::kDerechoAcumulados},
        {"GetHisCreInfonavit", HistorialesServidor::kDerechoInfonavit},
        {"GetCreditoInfonavit", HistorialesServidor::kDerechoInfonavit},
        {"GetPensionesAlimenticias", HistorialesServidor::kDerechoPensiones},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.operacion);
        // The same request is sent with the right at 0 and then with the read bit. Since nothing
        // else changes between the two posts, the refusal can only come from that right, and the
        // second reply shows that the parameters were good.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), caso.derecho, 0);
        RestRequest request = pide(demoUsuario());
        // The operations name their employee differently and some need further values. The request
        // carries the union of these members, so one body serves every case.
        request.addInteger(QLatin1String("EmpleadoNumero"), 1);
        request.addInteger(QLatin1String("Empleado"), 3);
        request.addInteger(QLatin1String("iEmpleado"), 2);
        request.addInteger(QLatin1String("Year"), 2026);
        request.addInteger(QLatin1String("Tipo"), 1);
        request.addText(QLatin1String("RazonSocial"), QString());
        request.addBoolean(QLatin1String("lSoloAltas"), true);
        EXPECT_TRUE(c->post(ServerModule::Recursos, caso.operacion, request).error());
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), caso.derecho, DerechoConsulta);
        const AppserverTestReply reply = c->post(ServerModule::Recursos, caso.operacion, request);
        EXPECT_FALSE(reply.error()) << reply.body.constData();
    }
    // The last case already leaves this grant; setting it again keeps the write check below
    // independent of the order of the table. The read bit lets the pensions load, and the write
    // must still be refused.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), HistorialesServidor::kDerechoPensiones,
                                   DerechoConsulta);
    ClientDataSet ds;
    carga(ds, pensiones(*c, demoUsuario(), 3));
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("PS_BENEFIC")).setAsString(QString::fromUtf8("Otra Beneficiaria Núñez"));
    ds.post();
    // Built by hand because grabaPensiones sends the administrator's company value, and this write
    // has to go as the ordinary user.
    RestRequest request = pide(demoUsuario());
    oleVariantToJson(request.addMember(QLatin1String("Delta")), OleVariant::fromByteArray(ds.delta()), true);
    request.addInteger(QLatin1String("ErrorCount"), 0);
    const AppserverTestReply reply = c->post(ServerModule::Recursos, "GrabaPensionesAlimenticias", request);
    EXPECT_TRUE(reply.error());
    // The text is checked as well as the error, so a delta rejected for some other reason does not
    // pass for a refusal by right.
    EXPECT_TRUE(reply.message().contains(QStringLiteral("no tiene derecho")))
        << reply.message().toStdString();
}

} // namespace cardo
