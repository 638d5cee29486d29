/*
 * Kills a running server while several threads save blocks of rows, then checks that each save is
 * in the database whole or not at all. Writers note a save's number as sent before the request and
 * as acked after the reply; the main thread waits for enough replies, kills the process and joins
 * them. After the last round the server starts once more, and the rows it serves are compared with
 * those read straight from the SQLite file and with the two sets. The counters and sets are shared
 * under m_mutex while writers run, and read without it once they are joined.
 */
#include "appserver/tests/appserver_session_client.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace cardo {

// The server's executable on a free loopback port over a data folder.
class AppserverCrashProcess final
{
public:
    // Starts it and answers the port it prints; 0 when it did not come up.
    int start(const QString &dataDir)
    {
        m_process.setProgram(QStringLiteral(CARDO_APPSERVER_EXE));
        // Port 0 lets the system pick a free port, which is why start has to read the real one
        // from the output.
        m_process.setArguments(
            {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), dataDir});
        // The given environment replaces the inherited one, so the password is added to a copy of
        // the system's.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CARDO_ADMIN_PASSWORD"), appserverTestAdminClave());
        m_process.setProcessEnvironment(environment);
        m_process.start();
        if (!m_process.waitForStarted(30000)) {
            return 0;
        }
        QByteArray output;
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)\\n"));
        while (m_process.waitForReadyRead(60000)) {
            output += m_process.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                return match.captured(1).toInt();
            }
        }
        // Reached when a wait of 60 seconds brings no output or the process ends before printing
        // its port.
        ADD_FAILURE() << output.constData() << m_process.readAllStandardError().constData();
        return 0;
    }

    void kill()
    {
        m_process.kill(); // SIGKILL
        // The process must be gone before the next start opens the same folder.
        m_process.waitForFinished(30000);
    }

    // SIGTERM; answers whether it ended cleanly.
    bool stop()
    {
        m_process.terminate();
        // A process that dies from the signal itself counts as a crash exit, so true needs a
        // server that handles SIGTERM and returns 0.
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    // Its destructor kills a process still running, so a failed assertion leaves no server behind.
    QProcess m_process;
};

// A stream of saves, each inserting a block of rows in one delta, into a server that is killed
// after a fixed number of them were answered, then started again on the same folder.
class AppserverCrashRecoveryTest : public ::testing::Test
{
protected:
    static constexpr int kRounds = 2;
    static constexpr int kWriters = 4;
    // A save cut in the middle would show as a count from 1 to 19.
    static constexpr int kRowsPerWrite = 20;
    static constexpr int kAckedBeforeKill = 30;     // per round, over all writers
    static constexpr int kMaxWritesPerWriter = 200; // a guard: the kill comes long before

    // The first start finds the tests' installation, whose users' passwords are cheap to check.
    void SetUp() override { appserverTestCopiaInstalacion(dir.path(), AppserverTestClock().now()); }

    static OleVariant empresa() { return appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1); }

    static QString code(int write, int row)
    {
        // Write 7, row 3 gives W00703; the three digits after the W lead back to the write when
        // rows are counted.
        return QStringLiteral("W%1%2").arg(write, 3, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0'));
    }

    // One writer until its save gets no reply (or the guard); every write it sent goes to sent,
    // the answered ones to acked as well.
    void writer(int port, int w, int round)
    {
        std::string why;
        auto client =
            AppserverSessionClient::loggedIn(port, QStringLiteral("ADMIN"), appserverTestAdminClave(),
                                             QStringLiteral("PC-ESCRIBE-%1-%2").arg(round).arg(w), &why);
        if (!client) {
            ADD_FAILURE() << why;
            // A writer that cannot log in must still be counted as done, or the main thread could
            // wait for it without end.
            finishWriter();
            return;
        }
        const AppserverTestReply base = client->getTabla(empresa(), 7);
        EXPECT_FALSE(base.error()) << base.body.constData();
        const QByteArray packet = appserverSessionPacket(base);
        {
            // Counted only after the login and the first read. The kill waits for all writers to
            // get here, since one still logging in would report the dead server as a failure.
            std::lock_guard lock(m_mutex);
            ++m_writersReady;
        }
        for (int n = 0; n < kMaxWritesPerWriter; ++n) {
            int write = 0;
            {
                // The number is recorded before the request leaves, so any row found later belongs
                // to a known write. Numbers are drawn by all writers from one counter, so two
                // writes never share codes.
                std::lock_guard lock(m_mutex);
                write = m_nextWrite++;
                m_sent.insert(write);
            }
            // A fresh data set for each write keeps the delta to its own 20 rows.
            ClientDataSet ds;
            ds.setData(packet);
            for (int r = 0; r < kRowsPerWrite; ++r) {
                ds.append();
                ds.field(QStringLiteral("TB_CODIGO")).setAsString(code(write, r));
                ds.field(QStringLiteral("TB_ELEMENT"))
                    .setAsString(QStringLiteral("Escritura %1").arg(code(write, r)));
                ds.field(QStringLiteral("TB_NUMERO")).setAsInteger(write);
                ds.post();
            }
            const AppserverTestReply reply = client->grabaTabla(empresa(), 7, ds.delta());
            // The number stays in m_sent without entering m_acked, which is how the final check
            // knows its outcome is open.
            if (reply.status == 0) {
                break; // the server is gone: this write is unanswered
            }
            EXPECT_EQ(appserverSessionReconcile(reply).first, 0) << reply.body.constData();
            std::lock_guard lock(m_mutex);
            m_acked.insert(write);
            ++m_ackedThisRound;
            m_changed.notify_all();
        }
        finishWriter();
    }

    void finishWriter()
    {
        std::lock_guard lock(m_mutex);
        ++m_writersDone;
        m_changed.notify_all();
    }

    testing::TempDir dir;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Not reset between rounds: the folder keeps the earlier rows, and a reused number would
    // repeat their codes.
    int m_nextWrite = 0;
    int m_ackedThisRound = 0;
    int m_writersDone = 0;
    int m_writersReady = 0; // logged in: the kill may come
    std::set<int> m_sent;
    std::set<int> m_acked;
};

TEST_F(AppserverCrashRecoveryTest, everyWriteIsWholeOrAbsentAfterAKill)
{
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        AppserverCrashProcess server;
        const int port = server.start(dir.path());
        ASSERT_GT(port, 0);
        {
            std::lock_guard lock(m_mutex);
            m_ackedThisRound = 0;
            m_writersDone = 0;
            m_writersReady = 0;
        }
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([this, port, w, round] { writer(port, w, round); });
        }
        {
            std::unique_lock lock(m_mutex);
            // The second condition ends the wait when all writers stop early, for instance after
            // failed logins; the expectation below then reports the shortage.
            m_changed.wait(lock, [&] {
                return (m_ackedThisRound >= kAckedBeforeKill && m_writersReady == kWriters) ||
                       m_writersDone == kWriters;
            });
            // Not an ASSERT: returning here would destroy threads not yet joined, which ends the
            // whole program.
            EXPECT_GE(m_ackedThisRound, kAckedBeforeKill);
        }
        // The kill comes before the joins because losing the server is what makes the writers
        // stop. The mutex is already released, so they go on sending meanwhile and some saves may
        // be caught halfway.
        server.kill();
        for (std::thread &thread : writers) {
            thread.join();
        }
    }

    // Started again: what it serves is what the file holds.
    AppserverCrashProcess server;
    const int port = server.start(dir.path());
    ASSERT_GT(port, 0);
    std::map<int, int> servedRows; // write -> rows
    {
        std::string why;
        auto client = AppserverSessionClient::loggedIn(
            port, QStringLiteral("ADMIN"), appserverTestAdminClave(), QStringLiteral("PC-REVISA"), &why);
        ASSERT_TRUE(client) << why;
        const AppserverTestReply reply = client->getTabla(empresa(), 7);
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        ClientDataSet ds;
        ds.setData(appserverSessionPacket(reply));
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString c = ds.field(QStringLiteral("TB_CODIGO")).asString();
            // Only the codes written by this test count; the table may hold others from the
            // installation.
            if (c.startsWith(u'W')) {
                const int write = c.mid(1, 3).toInt();
                // The number was stored in a second column as well, so a row mixing two writes
                // would show.
                EXPECT_EQ(ds.field(QStringLiteral("TB_NUMERO")).asInteger(), write) << c.toStdString();
                ++servedRows[write];
            }
        }
    }
    // The server has to end before its database file is opened directly below.
    ASSERT_TRUE(server.stop());

    std::map<int, int> storedRows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash-recovery-check"));
        db.setDatabaseName(QDir(dir.path()).filePath(QStringLiteral("empresas/demo.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // SQLite answers a single row with "ok" when it finds no damage.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("ok"));
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT TB_CODIGO FROM EDOCIVIL WHERE TB_CODIGO LIKE 'W%'")));
        while (query.next()) {
            ++storedRows[query.value(0).toString().mid(1, 3).toInt()];
        }
        query.finish();
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery using the connection when it is removed, hence the
    // block above that destroys both.
    QSqlDatabase::removeDatabase(QStringLiteral("crash-recovery-check"));
    EXPECT_TRUE(storedRows == servedRows);

    // Answered: whole. Sent but unanswered: whole or absent. Never sent: absent.
    int unanswered = 0;
    for (const int write : m_sent) {
        SCOPED_TRACE(write);
        const int rows = storedRows.count(write) ? storedRows.at(write) : 0;
        if (m_acked.count(write)) {
            EXPECT_EQ(rows, kRowsPerWrite);
        } else {
            ++unanswered;
            // Whole is allowed too: the server may have committed the save and been killed before
            // its reply got out.
            EXPECT_TRUE(rows == 0 || rows == kRowsPerWrite) << rows;
        }
    }
    for (const auto &[write, rows] : storedRows) {
        EXPECT_TRUE(m_sent.count(write)) << write;
    }
    EXPECT_GE(m_acked.size(), std::size_t(kRounds * kAckedBeforeKill));
    // Recorded, not checked, since the number of saves caught by the kill changes from run to run.
    RecordProperty("unanswered", unanswered);
}

} // namespace cardo
