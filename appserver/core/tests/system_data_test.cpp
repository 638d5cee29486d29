/*
 * Checks password hashing, user login, rights, sessions, folio counters and process records
 * against their real storage. The password tests work on plain values, while the parameterized
 * tests share a fixture that builds a small storage and run once for SQLite and once for Postgres.
 * Time comes from a clock the fixture owns and the tests advance by hand, so expiry and run times
 * are exact and nothing sleeps. Several tests also read or change tables with direct SQL, to see
 * what the classes really stored or to alter a row behind their back.
 */
#include "appserver/core/folio_counter.h"
#include "appserver/core/password_hasher.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/server_storage.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"
#include "appserver/tests/appserver_test_support.h"
#include "appserver/core/user_directory.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace cardo {

TEST(PasswordHasher, pbkdf2MatchesTheReferenceVectors)
{
    // RFC 7914, section 11.
    EXPECT_EQ(PasswordHasher::pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    // PBKDF2-HMAC-SHA256, "password" / "salt", 2 iterations, 32 bytes.
    EXPECT_EQ(PasswordHasher::pbkdf2Sha256("password", "salt", 2, 32).toHex(),
              QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
    // Many rounds, and a password longer than the hash's block, which HMAC hashes first.
    EXPECT_EQ(PasswordHasher::pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
              QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
    // The password has 72 bytes, over SHA-256's 64-byte block. The 40 bytes of output need two
    // 32-byte rounds of derivation, the second cut to 8 bytes, so block numbering and truncation
    // are covered too.
    EXPECT_EQ(PasswordHasher::pbkdf2Sha256(
                  "passwordPASSWORDpasswordPASSWORDpasswordPASSWORDpasswordPASSWORDpassword",
                  "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40)
                  .toHex(),
              QByteArray("34a4269c206b7dd42a166a9423b6409db1a89d8f776b85aaa828afe29b19925dec33c5fe17697532"));
}

TEST(PasswordHasher, verifiesOnlyTheRightPasswordAndSaltsEachHash)
{
    // The non-ASCII letter matters: further down, the same text with a plain n must fail, so
    // letters may not be folded or dropped before hashing.
    const QString clave = QString::fromUtf8("Peña/2024");
    const ClaveGuardada first = PasswordHasher::hash(clave);
    const ClaveGuardada second = PasswordHasher::hash(clave);
    EXPECT_EQ(first.iterations, PasswordHasher::kIteraciones);
    EXPECT_GE(first.iterations, 100'000);
    EXPECT_EQ(first.salt.size(), 16);
    EXPECT_EQ(first.hash.size(), 32);
    // Equal passwords must give different records, which holds only if each call to hash draws its
    // own salt. Verification therefore has to use the salt stored in the record it is given.
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.hash, second.hash);

    EXPECT_TRUE(PasswordHasher::verify(clave, first));
    EXPECT_TRUE(PasswordHasher::verify(clave, second));
    EXPECT_FALSE(PasswordHasher::verify(QString::fromUtf8("Pena/2024"), first));
    EXPECT_FALSE(PasswordHasher::verify(QString(), first));

    // Each case starts again from the intact record, so just one field is bad at a time: zero
    // iterations, no salt, or a hash of 31 bytes instead of 32. A malformed record must give
    // false, not an exception, even with the right password.
    ClaveGuardada tampered = first;
    tampered.iterations = 0;
    EXPECT_FALSE(PasswordHasher::verify(clave, tampered));
    tampered = first;
    tampered.salt.clear();
    EXPECT_FALSE(PasswordHasher::verify(clave, tampered));
    tampered = first;
    tampered.hash.chop(1);
    EXPECT_FALSE(PasswordHasher::verify(clave, tampered));

    // An iteration count that is too low is refused when the hash is made, with an exception
    // rather than a silent increase.
    EXPECT_THROW(PasswordHasher::hash(clave, 1000), ValidationError);
}

TEST(PasswordHasher, comparesBytesInFull)
{
    EXPECT_TRUE(PasswordHasher::constantTimeEquals("abc", "abc"));
    EXPECT_TRUE(PasswordHasher::constantTimeEquals("", ""));
    EXPECT_FALSE(PasswordHasher::constantTimeEquals("abc", "abd"));
    // The pairs differ in the last byte, then the first, then only in length. The last one matters
    // because comparing just the common prefix would call them equal.
    EXPECT_FALSE(PasswordHasher::constantTimeEquals("xbc", "abc"));
    EXPECT_FALSE(PasswordHasher::constantTimeEquals("abc", "abcd"));
}

// A storage with one company, the two groups and one user of each.
class SystemDataTest : public ::testing::TestWithParam<AppserverBackend>
{
protected:
    // Order counts here: the backend check comes before the storage is touched, the test iteration
    // count is set before any password is hashed, and groups exist before the users that refer to
    // them. Group 1 is the one the rights test expects to hold everything, and user 2 in group 2
    // is the ordinary user of the session tests.
    void SetUp() override
    {
        APPSERVER_SKIP_UNAVAILABLE(backend);
        storage.setIteracionesClavePrueba(kAppserverTestIteracionesClave);
        storage.open();
        appserverTestCreaEmpresa(storage, QStringLiteral("DEMO"), QStringLiteral("Demo"));
        appserverTestCreaEmpresa(storage, QStringLiteral("OTRA"), QStringLiteral("Otra"));
        UserDirectory users(storage);
        users.agregaGrupo(1, QStringLiteral("Administradores"));
        users.agregaGrupo(2, QStringLiteral("Usuarios"));
        users.agregaUsuario({1, QStringLiteral("admin"), QStringLiteral("Administrador"), 1},
                            QStringLiteral("a1"));
        users.agregaUsuario({2, QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 2},
                            QStringLiteral("u2"));
    }

    // Counts the rows directly, so a test can tell a session that was deleted from one that busca
    // merely refuses.
    int sessionRows()
    {
        return sqlScalar(storage.sistema(), QStringLiteral("SELECT COUNT(*) FROM SESION")).toInt();
    }

    // Declaration order is initialization order: the backend takes its time from the clock, and
    // the reference points into the backend. Moving these members would use one before it is
    // built.
    AppserverTestClock clock;
    AppserverBackendStorage backend{GetParam(), clock.clock()};
    ServerStorage &storage = backend.storage();
};

TEST_P(SystemDataTest, authenticatesByShortNameInAnyCase)
{
    UserDirectory users(storage);
    // The fixture stored the name in lower case, and the login has mixed case and spaces around
    // it. All forms meet in the trimmed upper-case name that comes back.
    const auto admin = users.autentica(QStringLiteral(" Admin "), QStringLiteral("a1"));
    ASSERT_TRUE(admin.has_value());
    EXPECT_EQ(admin->codigo, 1);
    EXPECT_EQ(admin->corto, QStringLiteral("ADMIN"));
    EXPECT_EQ(admin->grupo, 1);
    // The password, unlike the name, is case-sensitive. A wrong password and an unknown user both
    // give an empty result, with no exception to tell them apart.
    EXPECT_FALSE(users.autentica(QStringLiteral("ADMIN"), QStringLiteral("A1")).has_value());
    EXPECT_FALSE(users.autentica(QStringLiteral("NADIE"), QStringLiteral("a1")).has_value());

    users.cambiaClave(1, QStringLiteral("nueva"));
    EXPECT_FALSE(users.autentica(QStringLiteral("ADMIN"), QStringLiteral("a1")).has_value());
    EXPECT_TRUE(users.autentica(QStringLiteral("ADMIN"), QStringLiteral("nueva")).has_value());

    // The database keeps no password, only distinct salted hashes.
    QSqlQuery rows =
        sqlExec(storage.sistema(), QStringLiteral("SELECT US_CLAVE_HASH, US_CLAVE_SAL FROM USUARIO"));
    QStringList salts;
    while (rows.next()) {
        // 64 characters are the 32 hash bytes written in hexadecimal.
        EXPECT_EQ(rows.value(0).toString().size(), 64);
        salts.append(rows.value(1).toString());
    }
    ASSERT_EQ(salts.size(), 2);
    EXPECT_NE(salts[0], salts[1]);
}

TEST_P(SystemDataTest, rightsFollowTheTableAndFailClosed)
{
    RightsTable rights(storage);
    rights.asignaDerecho(2, QStringLiteral("DEMO"), 10, DerechoConsulta | DerechoImprime);
    rights.asignaDerecho(2, QStringLiteral("DEMO"), 11, DerechoConsulta | DerechoAlta | DerechoModifica);
    // The earlier mask for number 11 is overwritten, not merged. That is why the table below
    // expects DerechoModifica to be denied there.
    rights.asignaDerecho(2, QStringLiteral("DEMO"), 11, DerechoConsulta); // replaces

    // A mask is granted only if the group holds every bit in it: number 10 has Consulta and
    // Imprime, so asking for Consulta and Alta together fails although Consulta alone passes.
    // Group 1 has no rows assigned and still passes for any number, but only in a company that
    // exists.
    const struct
    {
        int grupo;
        const char *empresa;
        int numero;
        int mascara;
        bool expected;
    } cases[] = {
        {2, "DEMO", 10, DerechoConsulta, true},
        {2, "DEMO", 10, DerechoImprime, true},
        {2, "DEMO", 10, DerechoConsulta | DerechoImprime, true},
        {2, "DEMO", 10, DerechoConsulta | DerechoAlta, false},
        {2, "DEMO", 11, DerechoConsulta, true},
        {2, "DEMO", 11, DerechoModifica, false},
        {2, "DEMO", 12, DerechoConsulta, false},  // no row
        {2, "OTRA", 10, DerechoConsulta, false},  // rights are per company
        {2, "", 10, DerechoConsulta, false},      // no company chosen
        {3, "DEMO", 10, DerechoConsulta, false},  // unknown group
        {2, "DEMO", 10, 0, false},                // an empty mask grants nothing
        {1, "DEMO", 999, DerechoBaja | 64, true}, // administrators hold everything
        {1, "OTRA", 1, DerechoConsulta, true},
        {1, "NOEXISTE", 1, DerechoConsulta, false},
        {1, "", 1, DerechoConsulta, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.grupo << " " << c.empresa << " " << c.numero << " " << c.mascara);
        EXPECT_EQ(rights.tieneDerecho(c.grupo, QString::fromLatin1(c.empresa), c.numero, c.mascara),
                  c.expected);
    }
    EXPECT_EQ(rights.derecho(2, QStringLiteral("DEMO"), 10), DerechoConsulta | DerechoImprime);
}

TEST_P(SystemDataTest, sessionsLiveWhileUsedAndEndOnExpiryOrLogout)
{
    SessionStore sessions(storage, 1000);
    UserDirectory users(storage);
    const QByteArray token = sessions.abre(*users.usuario(2));
    EXPECT_TRUE(SessionStore::tokenBienFormado(token));
    // This second session is never looked up again, so its expiry stays at 1000 after the start.
    // It is the row left for depuraExpiradas to remove at the end.
    EXPECT_NE(token, sessions.abre(*users.usuario(2)));

    auto session = sessions.busca(token);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->usuario, 2);
    EXPECT_EQ(session->grupo, 2);
    EXPECT_TRUE(session->empresa.isEmpty());
    EXPECT_EQ(session->expira, clock.now() + 1000);

    // Used within its idle time, the session moves its expiry.
    clock.advance(900);
    session = sessions.busca(token);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->expira, clock.now() + 1000);
    // Counting from the opening, the lookup at 900 moved the expiry to 1900. This one comes at
    // 1899, one unit before the end, and moves it to 2899.
    clock.advance(999);
    EXPECT_TRUE(sessions.busca(token).has_value());

    sessions.asignaEmpresa(token, QStringLiteral("DEMO"));
    EXPECT_EQ(sessions.busca(token)->empresa, QStringLiteral("DEMO"));
    EXPECT_THROW(sessions.asignaEmpresa(token, QStringLiteral("NOEXISTE")), StorageError);

    // The clock now stands exactly at the expiry, 2899, and the session is already over: the limit
    // itself is not included. The failed lookup also deletes that row, but leaves other expired
    // rows alone.
    clock.advance(1000);
    EXPECT_FALSE(sessions.busca(token).has_value());
    EXPECT_EQ(sessionRows(), 1); // the expired one is gone, the unused second one remains
    EXPECT_EQ(sessions.depuraExpiradas(), 1);
    EXPECT_EQ(sessionRows(), 0);

    const QByteArray other = sessions.abre(*users.usuario(1));
    sessions.cierra(other);
    EXPECT_FALSE(sessions.busca(other).has_value());
}

TEST_P(SystemDataTest, sessionsRefuseForgedTokensAndChangedUsers)
{
    SessionStore sessions(storage);
    UserDirectory users(storage);
    const QByteArray token = sessions.abre(*users.usuario(2));

    QByteArray flipped = token;
    // Changes one character and keeps the length and alphabet, so the token still looks well
    // formed and only the lookup can reject it. Choosing between two letters guarantees a real
    // change.
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    for (const QByteArray &forged :
         {QByteArray(), QByteArray("x"), token.toUpper(), token + "0", token.left(63), flipped,
          QByteArray(64, '0'), QByteArray("' OR '1'='1")}) {
        SCOPED_TRACE(forged.constData());
        EXPECT_FALSE(sessions.busca(forged).has_value());
        // Closing an unknown or malformed token must neither throw nor touch the real session,
        // which is looked up after the loop.
        sessions.cierra(forged);
    }
    EXPECT_TRUE(sessions.busca(token).has_value());

    // A user moved to another group, locked or deactivated loses the session.
    const struct
    {
        const char *update;
    } changes[] = {{"UPDATE USUARIO SET GR_CODIGO = 1 WHERE US_CODIGO = 2"},
                   {"UPDATE USUARIO SET US_BLOQUEA = 'S' WHERE US_CODIGO = 2"},
                   {"UPDATE USUARIO SET US_ACTIVO = 'N' WHERE US_CODIGO = 2"}};
    for (const auto &change : changes) {
        SCOPED_TRACE(change.update);
        // Puts the user back to group 2, unlocked and active, so each round tests one change alone
        // and not what the previous round left.
        sqlExec(storage.sistema(), QStringLiteral("UPDATE USUARIO SET GR_CODIGO = 2, US_BLOQUEA = 'N', "
                                                  "US_ACTIVO = 'S' WHERE US_CODIGO = 2"));
        const QByteArray live = sessions.abre(*users.usuario(2));
        ASSERT_TRUE(sessions.busca(live).has_value());
        // Written straight to the table, without telling the session store. The lookup can notice
        // it only by checking the user's current row, not just what was saved when the session
        // opened.
        sqlExec(storage.sistema(), QString::fromLatin1(change.update));
        EXPECT_FALSE(sessions.busca(live).has_value());
    }
}

TEST_P(SystemDataTest, folioCountersHaveNoGapsOrDuplicatesUnderConcurrency)
{
    constexpr int kThreads = 8;
    constexpr int kIncrements = 100;
    std::mutex mutex;
    std::vector<qint64> values;
    std::vector<QString> failures;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // Numbers are gathered per thread and merged at the end, so the mutex does not
            // serialize the increments and the threads really compete for the counter.
            std::vector<qint64> mine;
            try {
                // Asked for inside the thread, because a Qt SQL connection may be used only by the
                // thread that created it.
                const QSqlDatabase db = storage.empresa(QStringLiteral("DEMO"));
                for (int i = 0; i < kIncrements; ++i) {
                    mine.push_back(FolioCounter::siguiente(db, QStringLiteral("RECIBO")));
                }
            } catch (const Error &error) {
                // An exception leaving the thread function would end the whole program, so it is
                // kept as text for the main thread. This lock is released when the handler ends,
                // before the same mutex is taken again below.
                std::lock_guard lock(mutex);
                failures.push_back(error.message());
            }
            std::lock_guard lock(mutex);
            values.insert(values.end(), mine.begin(), mine.end());
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(failures.empty()) << failures.front().toStdString();
    std::sort(values.begin(), values.end());
    ASSERT_EQ(values.size(), std::size_t(kThreads * kIncrements));
    // After sorting, position i must hold i + 1, from 1 to 800. This catches both faults: with 1,
    // 2, 2, 4 the third position holds 2 instead of 3.
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(values[i], qint64(i + 1));
    }
    EXPECT_EQ(FolioCounter::actual(storage.empresa(QStringLiteral("DEMO")), QStringLiteral("RECIBO")),
              kThreads * kIncrements);
    // The same counter name in another company has not moved, and a counter never used reads as 0.
    EXPECT_EQ(FolioCounter::actual(storage.empresa(QStringLiteral("OTRA")), QStringLiteral("RECIBO")), 0);
}

TEST_P(SystemDataTest, folioTakenInsideARolledBackTransactionIsGivenAgain)
{
    const QSqlDatabase db = storage.sistema();
    EXPECT_EQ(FolioCounter::siguiente(db, QStringLiteral("USUARIO")), 1);
    {
        // The transaction leaves its scope without a commit and is rolled back, taking the
        // counter's step with it. So 2 is handed out here and again afterwards, while the 1 taken
        // earlier stays used.
        SqlTransaction transaction(db);
        EXPECT_EQ(FolioCounter::siguienteEnTransaccion(db, QStringLiteral("USUARIO")), 2);
    }
    EXPECT_EQ(FolioCounter::siguiente(db, QStringLiteral("USUARIO")), 2);
}

TEST_P(SystemDataTest, processRecorderKeepsEachRunWithItsMessages)
{
    ProcessRecorder recorder(storage, QStringLiteral("DEMO"));
    const qint64 first = recorder.inicia(17, 2);
    clock.advance(5000);
    recorder.agregaMensaje(first, 0, QString::fromUtf8("Cálculo iniciado"));
    recorder.agregaMensaje(first, 2, QStringLiteral("Empleado 12 sin salario"));
    recorder.termina(first, ProcessStatus::epsError);
    // Left running on purpose: it shows a record without an end time, and gives the refusals below
    // a run that is still open.
    const qint64 second = recorder.inicia(18, 1);
    EXPECT_EQ(second, first + 1);

    const auto registro = recorder.lee(first);
    ASSERT_TRUE(registro.has_value());
    EXPECT_EQ(registro->proceso, 17);
    EXPECT_EQ(registro->usuario, 2);
    EXPECT_EQ(registro->inicio, clock.now() - 5000);
    EXPECT_EQ(registro->fin, clock.now());
    EXPECT_EQ(registro->status, ProcessStatus::epsError);
    ASSERT_EQ(registro->mensajes.size(), 2u);
    EXPECT_EQ(registro->mensajes[0].texto, QString::fromUtf8("Cálculo iniciado"));
    EXPECT_EQ(registro->mensajes[1].tipo, 2);

    const auto running = recorder.lee(second);
    ASSERT_TRUE(running.has_value());
    EXPECT_EQ(running->status, ProcessStatus::epsEjecutando);
    EXPECT_FALSE(running->fin.has_value());

    EXPECT_FALSE(recorder.lee(999).has_value());
    // Reading an unknown run gives an empty result, but writing throws. A run ends once, takes no
    // messages afterwards, cannot be ended with the running status, and accepts message types 0
    // and 2 but not 7.
    EXPECT_THROW(recorder.termina(first, ProcessStatus::epsOK), StorageError); // already ended
    EXPECT_THROW(recorder.agregaMensaje(first, 0, QStringLiteral("tarde")), StorageError);
    EXPECT_THROW(recorder.termina(second, ProcessStatus::epsEjecutando), StorageError);
    EXPECT_THROW(recorder.agregaMensaje(second, 7, QStringLiteral("x")), StorageError);
    EXPECT_THROW(recorder.agregaMensaje(999, 0, QStringLiteral("x")), StorageError);
    EXPECT_THROW(ProcessRecorder(storage, QStringLiteral("NOEXISTE")).inicia(1, 1), StorageError);
    // The refused late message left nothing behind: the run still has its two messages.
    EXPECT_EQ(recorder.lee(first)->mensajes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backends, SystemDataTest,
                         ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres),
                         appserverBackendName);

} // namespace cardo
