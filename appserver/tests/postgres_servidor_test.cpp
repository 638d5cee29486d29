#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_session_client.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <memory>
#include <thread>

namespace cardo {

namespace {

AppserverTestReply pgConsulta(AppserverSessionClient &client, const OleVariant &empresa, const QString &sql)
{
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
    request.addText(QLatin1String("sSQL"), sql);
    request.addBoolean(QLatin1String("bDerechoCampoConfi"), false);
    return client.post(ServerModule::Consultas, "GetQueryGral", request);
}

} // namespace

// The server on a database of its own in the shared throw-away cluster, its demo made by this
// start, and a session of ADMIN. Skipped where there is no cluster.
class AppServerPostgres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString why;
        AppserverPgCluster *cluster = AppserverPgCluster::shared(&why);
        if (!cluster) {
            GTEST_SKIP() << "PostgreSQL backend skipped: " << why.toStdString();
        }
        AppServerOptions options;
        options.databaseUrl = cluster->freshTarget().display();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.http.threads = 4;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        server = std::make_unique<AppServer>(std::move(options));
        const int port = server->start();
        ASSERT_GT(port, 0);
        std::string falla;
        admin = AppserverSessionClient::loggedIn(port, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                                 "PC-PG", &falla);
        ASSERT_TRUE(admin) << falla;
    }

    AppserverTestClock clock;
    std::unique_ptr<AppServer> server;
    std::unique_ptr<AppserverSessionClient> admin;
    const OleVariant empresa = appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1);
};

// The whole server on PostgreSQL, as an installation with --db runs it: the first start makes
// the demo company there (every statement of the demo's seeding runs on that back end), and a
// signed-in user reads a table, saves a delta to it, runs a free query on the read-only role and
// runs a process that the process log records.
TEST_F(AppServerPostgres, startsWithItsDemoAndServesALoginAReadADeltaAQueryAndAProcess)
{
    EXPECT_EQ(server->demoCredentials().size(), 3u);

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

    const AppserverTestReply cuenta =
        pgConsulta(*admin, empresa, QStringLiteral("SELECT COUNT(*) AS N FROM EMPLEADO"));
    EXPECT_FALSE(cuenta.error()) << cuenta.body.constData();
    EXPECT_TRUE(pgConsulta(*admin, empresa, QStringLiteral("SELECT * FROM EMPLEADO FOR UPDATE")).error());

    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    const int registrados = sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt();
    RestRequest proceso;
    oleVariantToJson(proceso.addMember(QLatin1String("Empresa")), empresa, true);
    oleVariantToJson(proceso.addMember(QLatin1String("Parametros")), OleVariant(), true);
    const AppserverTestReply corrido = admin->post(ServerModule::Nomina, "AfectarNomina", proceso);
    EXPECT_FALSE(corrido.error()) << corrido.body.constData();
    EXPECT_EQ(sqlScalar(demo, QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(), registrados + 1);
    server->stop();
}

// Stopping the server on PostgreSQL (as on SIGTERM) cancels a running query instead of waiting
// for its time limit; its client hears that it was interrupted.
TEST_F(AppServerPostgres, stoppingTheServerCancelsARunningQuery)
{
    AppserverTestReply reply;
    std::thread corre([&] {
        reply = pgConsulta(*admin, empresa,
                           QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                          "SELECT COUNT(*) AS N FROM r"));
    });
    // Until the statement runs in the database.
    const auto corriendo = [&] {
        return sqlScalar(server->storage().sistema(),
                         QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND "
                                        "query LIKE 'WITH RECURSIVE r(n)%'"))
                   .toInt() > 0;
    };
    for (int i = 0; i < 2000 && !corriendo(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(corriendo());
    server->stop();
    corre.join();
    EXPECT_TRUE(reply.message().startsWith(QStringLiteral("La consulta se interrumpió")))
        << reply.body.constData();
}

} // namespace cardo
