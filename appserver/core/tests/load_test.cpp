#include "appserver/core/data_set_operations.h"
#include "appserver/core/folio_counter.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/tests/appserver_session_client.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace cardo {

// Many clients at once against a server in process: each with a session of its own, a fixed
// number of mixed reads and writes, and at the end every counter and sum is checked against
// what the clients were told.
class AppserverLoadTest : public ::testing::Test
{
protected:
    static constexpr int kClients = 32;
    static constexpr int kOperations = 500; // per client; a multiple of 50
    static constexpr int kInserts = kOperations / 5;
    static constexpr int kFolios = kOperations / 5;
    static constexpr int kShared = kOperations / 10;
    // A save of the shared row that meets a change by another client is read and tried again;
    // this many tries in a row is a failure, not contention.
    static constexpr int kMaxTries = 2000;

    void SetUp() override
    {
        // The clients run against SQLite configured for a multi-threaded server (no global
        // memory statistics, no connection mutexes): that configuration must be in force.
        ASSERT_TRUE(configureSqliteForServer());
        appserverTestCopiaInstalacion(dir.path(), clock.now());
        AppServerOptions options;
        options.dataDir = dir.path();
        options.clock = clock.clock();
        options.demoDia = appserverTestDiaDemo(clock.now());
        options.sessionIdleMs = 60 * 60 * 1000;
        // Kept-alive connections outlive any pause of a starved client thread: a connection the
        // server closed as the client reused it would fail the call for a reason of timing only.
        options.http.keepAliveSeconds = 60;
        options.adminPassword = appserverTestAdminClave();
        options.userPassword = appserverTestUsuarioClave();
        options.testPasswordIterations = kAppserverTestIteracionesClave;
        server = std::make_unique<AppServer>(std::move(options));
        server->addModule(appserverTestModule(server->storage(), server->sessions(),
                                              QStringLiteral("PruebaAPI"), QStringLiteral("prueba"),
                                              Envelope::B));
        port = server->start();
        ASSERT_GT(port, 0);
    }

    static OleVariant empresa() { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); }

    // An operation of the test module, beside the real ones under the same base.
    static QJsonObject prueba(AppserverSessionClient &client, const char *operation,
                              const QByteArray &body = "{}")
    {
        const AppserverTestReply reply =
            client.postPath("/SistemaCardoAPI//PruebaAPI.dll/cardo/prueba/" + QByteArray(operation), body);
        if (reply.error()) {
            ADD_FAILURE() << operation << ": " << reply.body.constData();
        }
        return reply.envelope;
    }

    static bool failed(const QJsonObject &envelope)
    {
        return envelope.value(QStringLiteral("Error")) != QJsonValue(false);
    }

    // The packet of a read; empty (and a failure counted) when the read failed.
    static QByteArray packetOf(const AppserverTestReply &reply, std::atomic<int> &failures)
    {
        if (reply.error()) {
            ++failures;
            ADD_FAILURE() << reply.body.constData();
            return {};
        }
        return appserverSessionPacket(reply);
    }

    // The reconcile packet of a save and its error count (-1 when the save itself failed).
    static std::pair<int, QByteArray> reconcileOf(const AppserverTestReply &reply)
    {
        const auto result = appserverSessionReconcile(reply);
        if (result.first < 0) {
            ADD_FAILURE() << reply.body.constData();
        }
        return result;
    }

    static QString ownCode(int client, int n)
    {
        return QStringLiteral("L%1%2").arg(client, 2, 10, QLatin1Char('0')).arg(n, 3, 10, QLatin1Char('0'));
    }

    // What one client was told, for the checks at the end.
    struct Outcome
    {
        std::map<QString, qint64> ownValues; // code -> TB_NUMERO as the client left it
        std::vector<qint64> folios;          // the counter values that Cuenta handed out
        int sharedIncrements = 0;
        int conflicts = 0;
    };

    // A client with a session of ADMIN of its own; null when the login failed.
    std::unique_ptr<AppserverSessionClient> loggedIn(int t)
    {
        std::string why;
        auto client =
            AppserverSessionClient::loggedIn(port, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                             QStringLiteral("PC-CARGA-%1").arg(t), &why);
        if (!client) {
            ADD_FAILURE() << "login of client " << t << ": " << why;
        }
        return client;
    }

    void runClient(int t, Outcome &outcome);

    testing::TempDir dir;
    AppserverTestClock clock;
    std::unique_ptr<AppServer> server;
    int port = 0;
    std::atomic<int> failures{0};
};

// The mix, by operation number modulo 10: 0, 5 insert an own row; 1, 6 add to an own row; 2, 7
// take the next counter value; 3 add one to the shared row (read, change, save, again on a
// conflict); 4 read a table nobody writes; 8 read the counter; 9 read the small UMA table, or at
// every 50th operation the whole table being written and check the own rows in it.
void AppserverLoadTest::runClient(int t, Outcome &outcome)
{
    const std::unique_ptr<AppserverSessionClient> session = loggedIn(t);
    if (!session) {
        ++failures;
        return;
    }
    AppserverSessionClient &client = *session;
    if (failed(prueba(client, "Empresa", R"({"Empresa":"DEMO"})"))) {
        ++failures;
        return;
    }

    // The client's own copy of the written table: its own rows are the only ones it changes.
    ClientDataSet own;
    own.setData(packetOf(client.getTabla(empresa(), 7), failures));
    if (!own.isActive()) {
        return;
    }
    const auto save = [&](ClientDataSet &ds, int tabla) {
        const auto [errors, reconcile] = reconcileOf(client.grabaTabla(empresa(), tabla, ds.delta()));
        if (errors != 0) {
            ++failures;
            ADD_FAILURE() << "client " << t << ": a save was refused";
            return false;
        }
        EXPECT_TRUE(ds.reconcile(reconcile));
        return true;
    };

    int inserted = 0;
    qint64 lastFolio = 0;
    for (int i = 0; i < kOperations && failures.load() == 0; ++i) {
        switch (i % 10) {
        case 0:
        case 5: {
            const QString code = ownCode(t, inserted++);
            own.append();
            own.field(QStringLiteral("TB_CODIGO")).setAsString(code);
            own.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Carga %1").arg(code));
            own.field(QStringLiteral("TB_NUMERO")).setAsInteger(inserted);
            own.post();
            if (save(own, 7)) {
                outcome.ownValues[code] = inserted;
            }
            break;
        }
        case 1:
        case 6: {
            const QString code = ownCode(t, (i * 7) % inserted);
            if (!own.locate(QStringLiteral("TB_CODIGO"), code)) {
                ++failures;
                ADD_FAILURE() << code.toStdString();
                break;
            }
            const qint64 add = (t + i) % 7 + 1;
            own.edit();
            own.field(QStringLiteral("TB_NUMERO")).setAsInteger(outcome.ownValues[code] + add);
            own.post();
            if (save(own, 7)) {
                outcome.ownValues[code] += add;
            }
            break;
        }
        case 2:
        case 7: {
            const QJsonObject reply = prueba(client, "Cuenta");
            if (failed(reply)) {
                ++failures;
                break;
            }
            lastFolio = qint64(reply.value(QStringLiteral("Result")).toDouble());
            outcome.folios.push_back(lastFolio);
            break;
        }
        case 3: {
            for (int tries = 0;; ++tries) {
                if (tries == kMaxTries) {
                    ++failures;
                    ADD_FAILURE() << "client " << t << " never saved the shared row";
                    break;
                }
                ClientDataSet shared;
                shared.setData(packetOf(client.getTabla(empresa(), 59), failures));
                if (!shared.isActive() ||
                    !shared.locate(QStringLiteral("TB_CODIGO"), QStringLiteral("COMUN"))) {
                    ++failures;
                    break;
                }
                shared.edit();
                shared.field(QStringLiteral("TB_NUMERO"))
                    .setAsInteger(shared.field(QStringLiteral("TB_NUMERO")).asInteger() + 1);
                shared.post();
                const auto [errors, reconcile] =
                    reconcileOf(client.grabaTabla(empresa(), 59, shared.delta()));
                if (errors == 0) {
                    ++outcome.sharedIncrements;
                    break;
                }
                // Only a change by another client since the read may refuse it.
                const PacketContent content = DataPacket::decode(reconcile);
                if (errors != 1 || content.messages.size() != 1 ||
                    content.messages[0] != DataSetOperations::mensajeRegistroCambiado()) {
                    ++failures;
                    ADD_FAILURE() << "client " << t << ": the shared row was refused";
                    break;
                }
                ++outcome.conflicts;
            }
            break;
        }
        case 4: {
            ClientDataSet entidades;
            entidades.setData(packetOf(client.getTabla(empresa(), 14), failures));
            EXPECT_EQ(entidades.recordCount(), 32);
            break;
        }
        case 8: {
            const QJsonObject reply = prueba(client, "Lee");
            if (failed(reply)) {
                ++failures;
                break;
            }
            // Never behind what this client was already given.
            EXPECT_GE(qint64(reply.value(QStringLiteral("Result")).toDouble()), lastFolio);
            break;
        }
        case 9: {
            if (i % 50 != 9) {
                RestRequest request;
                oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa(), true);
                ClientDataSet uma;
                uma.setData(packetOf(client.post(ServerModule::Tablas, "GetUMA", request), failures));
                EXPECT_EQ(uma.recordCount(), 3);
                break;
            }
            // Every save this client was answered is in what it reads now.
            ClientDataSet all;
            all.setData(packetOf(client.getTabla(empresa(), 7), failures));
            for (const auto &[code, value] : outcome.ownValues) {
                if (!all.locate(QStringLiteral("TB_CODIGO"), code)) {
                    ++failures;
                    ADD_FAILURE() << code.toStdString() << " is missing";
                    break;
                }
                EXPECT_EQ(all.field(QStringLiteral("TB_NUMERO")).asInteger(), value) << code.toStdString();
            }
            break;
        }
        }
    }
}

TEST_F(AppserverLoadTest, concurrentClientsLoseNoUpdate)
{
    // The shared row, at 0.
    {
        const auto admin = loggedIn(kClients);
        ASSERT_TRUE(admin);
        std::atomic<int> setupFailures{0};
        ClientDataSet bancos;
        bancos.setData(packetOf(admin->getTabla(empresa(), 59), setupFailures));
        ASSERT_EQ(setupFailures.load(), 0);
        bancos.append();
        bancos.field(QStringLiteral("TB_CODIGO")).setAsString(QStringLiteral("COMUN"));
        bancos.field(QStringLiteral("TB_ELEMENT")).setAsString(QStringLiteral("Compartido"));
        bancos.field(QStringLiteral("TB_ACTIVO")).setAsString(QStringLiteral("S"));
        bancos.field(QStringLiteral("TB_NUMERO")).setAsInteger(0);
        bancos.post();
        ASSERT_EQ(reconcileOf(admin->grabaTabla(empresa(), 59, bancos.delta())).first, 0);
    }

    std::vector<Outcome> outcomes(kClients);
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t) {
        threads.emplace_back([this, t, &outcomes] { runClient(t, outcomes[std::size_t(t)]); });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    ASSERT_EQ(failures.load(), 0);

    const QSqlDatabase db = server->storage().empresa(QStringLiteral("DEMO"));

    // Every own row with the value its client last saved, and nothing else.
    std::map<QString, qint64> expected;
    qint64 expectedSum = 0;
    int sharedIncrements = 0;
    int conflicts = 0;
    std::vector<qint64> folios;
    for (const Outcome &o : outcomes) {
        EXPECT_EQ(o.ownValues.size(), std::size_t(kInserts));
        EXPECT_EQ(o.folios.size(), std::size_t(kFolios));
        EXPECT_EQ(o.sharedIncrements, kShared);
        for (const auto &[code, value] : o.ownValues) {
            expected[code] = value;
            expectedSum += value;
        }
        sharedIncrements += o.sharedIncrements;
        conflicts += o.conflicts;
        folios.insert(folios.end(), o.folios.begin(), o.folios.end());
    }
    std::map<QString, qint64> stored;
    QSqlQuery query(db);
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT TB_CODIGO, TB_NUMERO FROM EDOCIVIL WHERE TB_CODIGO LIKE 'L%'")));
    while (query.next()) {
        stored[query.value(0).toString()] = qint64(query.value(1).toDouble());
    }
    EXPECT_EQ(stored.size(), std::size_t(kClients * kInserts));
    EXPECT_TRUE(stored == expected);
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT SUM(TB_NUMERO) FROM EDOCIVIL WHERE TB_CODIGO LIKE 'L%'"))
                  .toLongLong(),
              expectedSum);

    // The shared row counts every increment that a client was told it saved.
    EXPECT_EQ(sharedIncrements, kClients * kShared);
    EXPECT_EQ(
        sqlScalar(db, QStringLiteral("SELECT TB_NUMERO FROM BANCO WHERE TB_CODIGO = 'COMUN'")).toLongLong(),
        sharedIncrements);

    // The counter handed out 1..n, each value once.
    std::sort(folios.begin(), folios.end());
    ASSERT_EQ(folios.size(), std::size_t(kClients * kFolios));
    EXPECT_EQ(std::adjacent_find(folios.begin(), folios.end()), folios.end());
    EXPECT_EQ(folios.front(), 1);
    EXPECT_EQ(folios.back(), kClients * kFolios);
    EXPECT_EQ(FolioCounter::actual(db, QStringLiteral("CUENTA")), kClients * kFolios);

    // The database is sound.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    RecordProperty("conflicts", conflicts);
}

} // namespace cardo
