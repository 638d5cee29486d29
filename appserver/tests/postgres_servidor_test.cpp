#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_session_client.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

namespace cardo {

// The whole server on PostgreSQL, as an installation with --db runs it: the first start makes
// the demo company there (every statement of the demo's seeding runs on that back end), and a
// signed-in user reads a table, saves a delta to it, runs a free query on the read-only role and
// runs a process that the process log records.
TEST(AppServerPostgres, startsWithItsDemoAndServesALoginAReadADeltaAQueryAndAProcess)
{
    QString why;
    AppserverPgCluster *cluster = AppserverPgCluster::shared(&why);
    if (!cluster) {
        GTEST_SKIP() << "PostgreSQL backend skipped: " << why.toStdString();
    }
    const PostgresTarget target = cluster->freshTarget();
    AppserverTestClock clock;
    AppServerOptions options;
    options.databaseUrl = target.display();
    options.clock = clock.clock();
    options.http.threads = 4;
    options.adminPassword = appserverTestAdminClave();
    options.userPassword = appserverTestUsuarioClave();
    AppServer server(std::move(options));
    const int port = server.start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(server.demoCredentials().size(), 2u);

    std::string falla;
    const auto admin = AppserverSessionClient::loggedIn(port, QStringLiteral("ADMIN"),
                                                        appserverTestAdminClave(), "PC-PG", &falla);
    ASSERT_TRUE(admin) << falla;
    const OleVariant empresa = appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1);

    ClientDataSet tabla;
    const AppserverTestReply leida = admin->getTabla(empresa, 7);
    ASSERT_FALSE(leida.error()) << leida.body.constData();
    tabla.setData(appserverSessionPacket(leida));
    const int renglones = tabla.recordCount();
    tabla.append();
    tabla.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("PGX"));
    tabla.field(QStringLiteral("TB_ELEMENT")).setAsString(QString::fromUtf8("Alta en PostgreSQL ñ"));
    tabla.field(QStringLiteral("TB_NUMERO")).setAsInteger(7);
    tabla.post();
    const auto [errores, reconcilia] =
        appserverSessionReconcile(admin->grabaTabla(empresa, 7, tabla.delta()));
    EXPECT_EQ(errores, 0);
    ClientDataSet otraVez;
    otraVez.setData(appserverSessionPacket(admin->getTabla(empresa, 7)));
    EXPECT_EQ(otraVez.recordCount(), renglones + 1);
    ASSERT_TRUE(otraVez.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("PGX")));
    EXPECT_EQ(otraVez.field(QStringLiteral("TB_ELEMENT")).asString(),
              QString::fromUtf8("Alta en PostgreSQL ñ"));

    const auto consulta = [&](const QString &sql) {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addText(QLatin1String("sSQL"), sql);
        request.addBoolean(QLatin1String("bDerechoCampoConfi"), false);
        return admin->post(ServerModule::Consultas, "GetQueryGral", request);
    };
    const AppserverTestReply cuenta = consulta(QStringLiteral("SELECT COUNT(*) AS N FROM EMPLEADO"));
    EXPECT_FALSE(cuenta.error()) << cuenta.body.constData();
    EXPECT_TRUE(consulta(QStringLiteral("SELECT * FROM EMPLEADO FOR UPDATE")).error());

    const QSqlDatabase demo = server.storage().empresa(QStringLiteral("DEMO"));
    const int registrados = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    RestRequest proceso;
    oleVariantToJson(proceso.addMember(QLatin1String("Empresa")), empresa, true);
    oleVariantToJson(proceso.addMember(QLatin1String("Parametros")), OleVariant(), true);
    const AppserverTestReply corrido = admin->post(ServerModule::Nomina, "AfectarNomina", proceso);
    EXPECT_FALSE(corrido.error()) << corrido.body.constData();
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), registrados + 1);
    server.stop();
}

} // namespace cardo
