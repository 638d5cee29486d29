/*
 * Tests how the server's system and company databases are created, upgraded, opened and read. The
 * plain tests take the parsing of scripts, the upgrade of an older data folder and the modes of
 * the files; the StorageBackendTest ones run on SQLite and on PostgreSQL through the fixture's
 * backend, and branch on sqlite() where the two differ. A test opens its ServerStorage before it
 * creates a company or asks for one, because companies are resolved through the system database.
 * Connections that a test names itself are closed, and their handles gone, before removeDatabase
 * takes the name away. The clock is a constant, so the times recorded are the same in each run.
 */
#include "appserver/core/general_query.h"
#include "appserver/core/schema_migrator.h"
#include "appserver/core/schema_nombres_anteriores.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/storage_error.h"
#include "appserver/tests/appserver_backend_support.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <chrono>
#include <memory>
#include <span>
#include <thread>

#include <sys/stat.h>

namespace cardo {

// Goes to ServerStorage as its clock and to migrate() as a plain value, so both kinds of test
// record the same instant.
qint64 storageTestNow()
{
    return 1'700'000'000'000;
}

// The names sorted, so that two lists taken at different moments can be compared with == whatever
// order the driver returns them in.
QStringList storageTestTables(const QSqlDatabase &db)
{
    QStringList tables = db.tables();
    tables.sort();
    return tables;
}

// A semicolon ends a statement only outside comments, literals and quoted names, and a statement
// with nothing in it is dropped.
TEST(SchemaMigrator, splitsStatementsOutsideQuotesAndComments)
{
    // Semicolons stand here in a line comment, a literal, a block comment, a literal with a
    // doubled quote, on a line of their own and inside a quoted name. The last statement has no
    // semicolon, so the end of the text must close it too.
    const QString script = QStringLiteral("-- leading comment; not a statement\n"
                                          "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
                                          "/* block; comment */ INSERT INTO A VALUES ('it''s; here');\n"
                                          "  ;  \n"
                                          "CREATE TABLE \"B;C\" (Y INTEGER)");
    // Three remain: the comments before the first two are gone, the lone semicolon gives no empty
    // entry, and the text of each statement is kept as written without its terminator.
    const QStringList statements = SchemaMigrator::splitStatements(script);
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0], QStringLiteral("CREATE TABLE A (X VARCHAR(5) DEFAULT ';')"));
    EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO A VALUES ('it''s; here')"));
    EXPECT_EQ(statements[2], QStringLiteral("CREATE TABLE \"B;C\" (Y INTEGER)"));
}

// expandStatement repeats the parenthesis of a CREATE TABLE for each name listed before it; a
// statement of any other form comes back alone and unchanged.
TEST(SchemaMigrator, makesTablesOfOneShapeFromOneStatement)
{
    // The third case has commas only inside the parenthesis, which separate columns and not
    // tables. The fourth has a list of names but is no CREATE TABLE, so it must not be divided.
    const struct
    {
        const char *written;
        // What is expected, in the order in which the names are written; the keywords come out in
        // capitals even when the script has them in small letters.
        QStringList statements;
    } cases[] = {
        {"CREATE TABLE A, b_2 ,C (X INTEGER NOT NULL PRIMARY KEY, Y VARCHAR(5))",
         {QStringLiteral("CREATE TABLE A (X INTEGER NOT NULL PRIMARY KEY, Y VARCHAR(5))"),
          QStringLiteral("CREATE TABLE b_2 (X INTEGER NOT NULL PRIMARY KEY, Y VARCHAR(5))"),
          QStringLiteral("CREATE TABLE C (X INTEGER NOT NULL PRIMARY KEY, Y VARCHAR(5))")}},
        {"create table A,\n    B (X INTEGER)",
         {QStringLiteral("CREATE TABLE A (X INTEGER)"), QStringLiteral("CREATE TABLE B (X INTEGER)")}},
        {"CREATE TABLE A (X INTEGER, Y INTEGER)", {QStringLiteral("CREATE TABLE A (X INTEGER, Y INTEGER)")}},
        {"INSERT INTO A, B VALUES (1)", {QStringLiteral("INSERT INTO A, B VALUES (1)")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(SchemaMigrator::expandStatement(QString::fromLatin1(c.written)), c.statements);
    }
}

TEST(SchemaMigrator, loadsTheEmbeddedScriptsInTheOrderOfTheirNames)
{
    // The empty path is enough because this storage is never opened: it is built only for the
    // registration, without which the folders below would hold no scripts.
    ServerStorage storage(QString(), storageTestNow); // registers the embedded scripts
    for (const char *folder : {":/appserver/schema/sistema", ":/appserver/schema/empresa"}) {
        SCOPED_TRACE(folder);
        const auto scripts = SchemaMigrator::loadScripts(QString::fromLatin1(folder));
        ASSERT_FALSE(scripts.empty());
        // Each name is compared with the one before it. Strictly less also rules out two scripts
        // of the same name, which the record of applied scripts could not tell apart.
        for (std::size_t i = 1; i < scripts.size(); ++i) {
            EXPECT_LT(scripts[i - 1].name, scripts[i].name);
        }
    }
}

// The order of the scripts is the order of their names, so a name without its date and time would
// fall in an arbitrary place. The whole folder is refused rather than the one file skipped.
TEST(SchemaMigrator, refusesScriptsNotNamedByDateAndModule)
{
    // The part after the time may be one word or several, in small letters. The refused ones have
    // a number for a date, no time, a capital letter, or no date at all.
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {
        {"2026-12-16_0345_catalogos_catalogos.sql", true},
        {"2026-12-16_0345_tablas.sql", true},
        {"0022_catalogos.sql", false},
        {"2026-12-16_catalogos.sql", false},
        {"2026-12-16_0345_Catalogos.sql", false},
        {"base.sql", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SchemaMigrator::validName(QLatin1String(c.name)), c.valid);
        // A new folder for each case: a badly named file left from one case would make the next
        // valid one fail.
        testing::TempDir dir;
        dir.writeFile(QStringLiteral("2026-12-01_0900_core_a.sql"), "CREATE TABLE A (X INTEGER);");
        dir.writeFile(QLatin1String(c.name), "CREATE TABLE B (X INTEGER);");
        if (c.valid) {
            // Two, because the well-named neighbour written above is loaded as well.
            EXPECT_EQ(SchemaMigrator::loadScripts(dir.path()).size(), 2u);
        } else {
            // The neighbour is valid, so the refusal can only come from the name under test.
            EXPECT_THROW(SchemaMigrator::loadScripts(dir.path()), StorageError);
        }
    }
}

// A data folder that a server of the numbered scripts left opens as it is: the numbers that its
// databases recorded are taken to the names of those scripts, none of them runs again (it would
// fail on its own tables), and only what a database lacks is applied.
TEST(SchemaMigrator, opensTheDatabasesOfTheNumberedScripts)
{
    // The old folder is built backwards: a current server makes it, then the test takes away what
    // came after the numbered scripts and writes the old table of versions in place of the new
    // one.
    testing::TempDir dir;
    // The company is made with one script fewer than this. If the list had 5 names, it would get
    // 4, and the fifth would be among those that the final open has to apply.
    const int anteriores = int(std::size(kEsquemaEmpresaAnteriores));
    {
        // The block ends the storage, and with it its connections, before the same files are
        // opened by hand below.
        ServerStorage storage(dir.path(), storageTestNow);
        storage.open();
        storage.creaEmpresa(QStringLiteral("PRUEBA"), QStringLiteral("Prueba"), anteriores - 1);
        // A row to look for at the end: it survives only if the upgrade keeps the tables as they
        // are.
        sqlExec(storage.empresa(QStringLiteral("PRUEBA")),
                QStringLiteral("INSERT INTO FOLIO (FO_NOMBRE, FO_VALOR) VALUES (?, ?)"),
                {QStringLiteral("X"), 7});
    }
    const struct
    {
        QString file;
        // Views over the constant arrays, with no copy. The company's stops one short, to agree
        // with the number of scripts that its database was created with.
        std::span<const EsquemaNombreAnterior> numeros;
    } bases[] = {
        {QDir(dir.path()).filePath(QStringLiteral("sistema.db")), kEsquemaSistemaAnteriores},
        {QDir(dir.path()).filePath(QStringLiteral("empresas/prueba.db")),
         std::span<const EsquemaNombreAnterior>(kEsquemaEmpresaAnteriores)
             .first(std::size_t(anteriores - 1))},
    };
    // The tables of the system database as its numbered scripts left it: the tables of the
    // system scripts written since then are dropped, as such a database never had them.
    const SchemaMigrator sistema(SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/sistema")));
    // The names are kept as the driver gives them, so the search below ignores case.
    QStringList tablasNumeradas;
    // The columns of those tables then: the columns that later scripts added are dropped too.
    QMultiHash<QString, QString> columnasNumeradas;
    {
        // A database in memory is taken only as far as the numbered scripts, to learn from the
        // scripts themselves which tables and columns existed then instead of keeping a list here.
        const QString connection = QStringLiteral("numbered-system-tables");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(db.open());
            // The last argument stops the migration after that many scripts.
            sistema.migrate(db, storageTestNow(), int(std::size(kEsquemaSistemaAnteriores)));
            tablasNumeradas = db.tables();
            for (const QString &tabla : std::as_const(tablasNumeradas)) {
                const QSqlRecord campos = db.record(tabla);
                for (int i = 0; i < campos.count(); ++i) {
                    // One entry for each column under its table, both in capitals, so that the
                    // pair can be looked up without regard to case.
                    columnasNumeradas.insert(tabla.toUpper(), campos.fieldName(i).toUpper());
                }
            }
            // The handle goes out of scope just after this; Qt warns of a connection still in use
            // if removeDatabase is called while one lives.
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Both files are opened under the same connection name, one after the other, so each pass must
    // remove the name before the next adds it.
    for (const auto &base : bases) {
        const QString connection = QStringLiteral("numbered-scripts");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(base.file);
            ASSERT_TRUE(db.open()) << base.file.toStdString();
            // The address of the array tells the system database from the company's. Only the
            // system one needs trimming, since it was created with all its scripts, while the
            // company was created at the version wanted.
            if (base.numeros.data() == kEsquemaSistemaAnteriores) {
                // The list of tables is read once before the loop, so dropping a table does not
                // disturb the walk.
                for (const QString &tabla : db.tables()) {
                    if (!tablasNumeradas.contains(tabla, Qt::CaseInsensitive)) {
                        sqlExec(db, QStringLiteral("DROP TABLE %1").arg(tabla));
                        continue;
                    }
                    // A copy of the columns taken before any is dropped: the index goes on naming
                    // the right column while the table itself shrinks.
                    const QSqlRecord campos = db.record(tabla);
                    for (int i = 0; i < campos.count(); ++i) {
                        if (!columnasNumeradas.contains(tabla.toUpper(), campos.fieldName(i).toUpper())) {
                            sqlExec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                            .arg(tabla, campos.fieldName(i)));
                        }
                    }
                }
            }
            // The record by names is exchanged for the record by numbers. This is what must tell
            // the server that it has an old database before it.
            sqlExec(db, QStringLiteral("DROP TABLE SCHEMA_SCRIPT"));
            sqlExec(db,
                    QStringLiteral("CREATE TABLE SCHEMA_VERSION (SV_VERSION INTEGER NOT NULL PRIMARY KEY, "
                                   "SV_NOMBRE VARCHAR(100) NOT NULL, SV_APLICADA BIGINT NOT NULL)"));
            // The name recorded holds only the number with zeros in front, 7 giving 0007.sql, so
            // the present name of the script cannot be read from it and has to be found through
            // the number.
            for (const EsquemaNombreAnterior &n : base.numeros) {
                sqlExec(db, QStringLiteral("INSERT INTO SCHEMA_VERSION VALUES (?, ?, ?)"),
                        {n.version, QStringLiteral("%1.sql").arg(n.version, 4, 10, QLatin1Char('0')),
                         storageTestNow()});
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // The upgrade happens in the calls from here on. A numbered script that ran again would try to
    // create a table that exists, and the exception would end the test.
    ServerStorage storage(dir.path(), storageTestNow);
    storage.open();
    // The script that the company lacked and those written after the numbered ones have been
    // applied.
    EXPECT_EQ(storage.versionEmpresa(QStringLiteral("PRUEBA")), ServerStorage::ultimaVersionEmpresa());
    EXPECT_EQ(sqlScalar(storage.empresa(QStringLiteral("PRUEBA")),
                        QStringLiteral("SELECT FO_VALOR FROM FOLIO WHERE FO_NOMBRE = ?"),
                        {QStringLiteral("X")})
                  .toInt(),
              7);
    // The old table must be gone from both databases, so that the next start finds one record of
    // the scripts and not two.
    for (const QSqlDatabase &db : {storage.sistema(), storage.empresa(QStringLiteral("PRUEBA"))}) {
        EXPECT_FALSE(db.tables().contains(QStringLiteral("SCHEMA_VERSION"), Qt::CaseInsensitive));
    }
    // One row for each known script: fewer would mean a number that was not carried over, more a
    // script recorded twice.
    EXPECT_EQ(sqlScalar(storage.sistema(), QStringLiteral("SELECT COUNT(*) FROM SCHEMA_SCRIPT")).toInt(),
              sistema.newestVersion());
    EXPECT_EQ(sqlScalar(storage.empresa(QStringLiteral("PRUEBA")),
                        QStringLiteral("SELECT COUNT(*) FROM SCHEMA_SCRIPT"))
                  .toInt(),
              ServerStorage::ultimaVersionEmpresa());
}

// The storage tests that run on both backends.
class StorageBackendTest : public ::testing::TestWithParam<AppserverBackend>
{
protected:
    // A skip made in SetUp keeps the body of the test from running, so the tests need no check of
    // their own.
    void SetUp() override { APPSERVER_SKIP_UNAVAILABLE(backend); }

    // False means PostgreSQL, the only other value that the suite is instantiated with.
    bool sqlite() const { return GetParam() == AppserverBackend::Sqlite; }

    // Googletest builds a fixture for each test, so no test finds the data of another in its
    // backend.
    AppserverBackendStorage backend{GetParam(), storageTestNow};
};

// One database goes through a sequence of migrators, each with its own idea of which scripts
// exist. What matters at each step is what the earlier ones recorded, so the steps cannot change
// places.
TEST_P(StorageBackendTest, appliesOnlyNewScriptsAndRollsBackAFailedOne)
{
    const QString connectionName = QStringLiteral("schema-migrator-test");
    {
        QSqlDatabase db = backend.openBlank(connectionName);
        ASSERT_TRUE(db.isOpen());

        // Shared by all the migrators below, so that each of them finds it recorded under the same
        // name.
        const SchemaScript a{QStringLiteral("2026-12-01_0900_core_a.sql"),
                             QStringLiteral("CREATE TABLE A (X INTEGER);")};
        // migrate() returns how many scripts it ran, 1 and then 0, while currentVersion() tells
        // how far the database has come, which stays at 1.
        SchemaMigrator first({a});
        EXPECT_EQ(first.migrate(db, storageTestNow()), 1);
        EXPECT_EQ(first.migrate(db, storageTestNow()), 0);
        EXPECT_EQ(first.currentVersion(db), 1);

        // The second script fails half-way: its first table must not stay behind, nor its record.
        SchemaMigrator broken({a,
                               {QStringLiteral("2026-12-02_0900_core_b.sql"),
                                QStringLiteral("CREATE TABLE B (X INTEGER); CREATE TABLE A (Y INTEGER);")}});
        // B is created first and then the second CREATE TABLE A fails because A exists. Only a
        // transaction around the whole script, with its record inside, leaves neither B nor the
        // record.
        EXPECT_THROW(broken.migrate(db, storageTestNow()), StorageError);
        EXPECT_EQ(broken.currentVersion(db), 1);
        EXPECT_FALSE(db.tables().contains(QStringLiteral("B"), Qt::CaseInsensitive));

        // A script in SQLite's words runs on either backend.
        const SchemaScript b{
            QStringLiteral("2026-12-02_0900_core_b.sql"),
            QStringLiteral("PRAGMA foreign_keys = ON; CREATE TABLE B (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "DATOS BLOB, CUANDO DATETIME, NOTA VARCHAR(20) DEFAULT 'BLOB');"
                           "INSERT INTO B (NOTA) VALUES ('uno');"
                           "INSERT OR IGNORE INTO B (ID, NOTA) VALUES (1, 'otra vez');"
                           "INSERT INTO B (DATOS) VALUES (NULL);")};
        // Under the same name as the one that failed: as the failure was not recorded, the script
        // runs now with its corrected text.
        SchemaMigrator fixed({a, b});
        EXPECT_EQ(fixed.migrate(db, storageTestNow()), 1);
        EXPECT_EQ(fixed.currentVersion(db), 2);
        // The row that is already there wins: the INSERT OR IGNORE with ID 1 must do nothing on
        // either backend, neither fail nor replace the text.
        EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT NOTA FROM B WHERE ID = 1")).toString(),
                  QStringLiteral("uno"));
        // The rows are 'uno' and the last one, whose null DATOS brings no value for ID. Its key
        // must be generated after 1 and not collide with it.
        EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM B")).toInt(), 2);
        // A zero byte and one that is not valid UTF-8: a column treated as text would cut or alter
        // them. The length is given because the zero would otherwise end the literal.
        sqlExec(db, QStringLiteral("UPDATE B SET DATOS = ? WHERE ID = 1"), {QByteArray("\0\xff", 2)});
        EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT DATOS FROM B WHERE ID = 1")).toByteArray(),
                  QByteArray("\0\xff", 2));

        // A script of another branch that merges in with an earlier name still runs, after the
        // later ones.
        SchemaMigrator merged(
            {a,
             {QStringLiteral("2026-12-01_1000_tablas_c.sql"), QStringLiteral("CREATE TABLE C (X INTEGER);")},
             b});
        // The database has a and b, but the list is now a, c, b. The version counts the scripts
        // applied from the start up to the first one that lacks, so it is 1 here and not 2; once c
        // has run there is no gap and it is 3.
        EXPECT_EQ(merged.currentVersion(db), 1);
        EXPECT_EQ(merged.migrate(db, storageTestNow()), 1);
        EXPECT_EQ(merged.currentVersion(db), 3);
        EXPECT_TRUE(db.tables().contains(QStringLiteral("C"), Qt::CaseInsensitive));

        // A server that does not know a script that the database has must not touch it.
        EXPECT_THROW(fixed.migrate(db, storageTestNow()), StorageError);
        db.close();
    }
    // Outside the block, when the handle no longer exists.
    QSqlDatabase::removeDatabase(connectionName);
}

// What a first start leaves is noted, and each later start must find the same tables, companies
// and records and add nothing.
TEST_P(StorageBackendTest, migrationsAreIdempotentAcrossRestarts)
{
    QStringList sistemaTables;
    QStringList empresaTables;
    {
        ServerStorage &storage = backend.storage();
        storage.open();
        storage.creaEmpresa(QStringLiteral("PRUEBA"), QStringLiteral("Empresa de prueba"));
        // A value that would be lost if a restart created the table again.
        sqlExec(storage.empresa(QStringLiteral("PRUEBA")),
                QStringLiteral("INSERT INTO FOLIO (FO_NOMBRE, FO_VALOR) VALUES (?, ?)"),
                {QStringLiteral("X"), 7});
        sistemaTables = storageTestTables(storage.sistema());
        empresaTables = storageTestTables(storage.empresa(QStringLiteral("PRUEBA")));
    }
    // Without regard to case, since PostgreSQL gives in small letters the names that a script
    // writes without quotes.
    EXPECT_TRUE(sistemaTables.contains(QStringLiteral("USUARIO"), Qt::CaseInsensitive));
    EXPECT_TRUE(sistemaTables.contains(QStringLiteral("SCHEMA_SCRIPT"), Qt::CaseInsensitive));
    EXPECT_TRUE(empresaTables.contains(QStringLiteral("PROCESO"), Qt::CaseInsensitive));
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart);
        // Another ServerStorage over the same data, which has to learn of the company from the
        // registry and not from memory.
        const std::unique_ptr<ServerStorage> again = backend.reopen(storageTestNow);
        ServerStorage &storage = *again;
        storage.open();
        EXPECT_EQ(storage.empresas(), QStringList{QStringLiteral("PRUEBA")});
        EXPECT_EQ(storageTestTables(storage.sistema()), sistemaTables);
        EXPECT_EQ(storageTestTables(storage.empresa(QStringLiteral("PRUEBA"))), empresaTables);
        // Compared with the scripts that can be loaded, so the test needs no change when one is
        // added.
        EXPECT_EQ(sqlScalar(storage.sistema(), QStringLiteral("SELECT COUNT(*) FROM SCHEMA_SCRIPT")).toInt(),
                  SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/sistema")).size());
        EXPECT_EQ(storage.versionEmpresa(QStringLiteral("PRUEBA")), ServerStorage::ultimaVersionEmpresa());
        EXPECT_EQ(sqlScalar(storage.empresa(QStringLiteral("PRUEBA")),
                            QStringLiteral("SELECT FO_VALOR FROM FOLIO WHERE FO_NOMBRE = ?"),
                            {QStringLiteral("X")})
                      .toInt(),
                  7);
    }
}

TEST_P(StorageBackendTest, opensConnectionsWithTheSafetySettings)
{
    ServerStorage &storage = backend.storage();
    storage.open();
    const QSqlDatabase db = storage.sistema();
    if (sqlite()) {
        // SQLite keeps this setting for the connection and not in the file, so it has to be made
        // each time that one is opened.
        EXPECT_EQ(sqlScalar(db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        EXPECT_EQ(sqlScalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // FULL (2): a commit waits for the log on the disk.
        EXPECT_EQ(sqlScalar(db, QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    }
    // Foreign keys are enforced: a user of a group that does not exist is refused.
    EXPECT_THROW(
        sqlExec(db, QStringLiteral("INSERT INTO USUARIO (US_CODIGO, US_CORTO, US_NOMBRE, GR_CODIGO, "
                                   "US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER) VALUES (1, 'A', 'A', 99, "
                                   "'', '', 1)")),
        StorageError);
}

// The storage keeps a connection for each thread, and the server may end it between two calls. The
// caller must get a working one without handling the loss itself.
TEST_P(StorageBackendTest, aConnectionThatTheServerEndedIsReplacedOnTheNextCall)
{
    if (sqlite()) {
        GTEST_SKIP() << "PostgreSQL's connections only";
    }
    ServerStorage &storage = backend.storage();
    storage.open();
    // The number of the server process that attends this thread's connection, which identifies the
    // connection from outside.
    const qint64 pid = sqlScalar(storage.sistema(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    // Ended from another connection (another thread's), as an administrator or a restart would.
    std::thread([&] {
        // Asked for in another thread, so it is another connection: the one that is ended is the
        // main thread's and not the one that gives the order.
        const QSqlDatabase other = storage.sistema();
        EXPECT_TRUE(sqlScalar(other, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}).toBool());
        // pg_terminate_backend only sends a signal, so the process may still live when it returns.
        // The wait lasts at most 500 turns of 10 ms, about 5 seconds, and ends as soon as the
        // process is no longer listed.
        for (int i = 0; i < 500; ++i) {
            if (sqlScalar(other, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                    .toInt() == 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }).join();
    // The first use after the loss must succeed at once, with no failed call in between.
    EXPECT_EQ(sqlScalar(storage.sistema(), QStringLiteral("SELECT 1")).toInt(), 1);
    // Another process attends now, which proves that the old connection was replaced and had not
    // simply survived.
    EXPECT_NE(sqlScalar(storage.sistema(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong(), pid);
}

// The modes are looked at while the storage is open, because SQLite deletes the -wal and -shm
// files when the last connection closes.
TEST(ServerStorageFiles, theFolderAndEveryDatabaseFileAreTheOwnersOnlyWhateverTheUmask)
{
    testing::TempDir dir;
    const QString data = QDir(dir.path()).filePath(QStringLiteral("datos"));
    // A database left readable by an older start is closed again too.
    QDir().mkpath(data + QStringLiteral("/empresas"));
    // Written before the server starts and then opened to everyone, so that the start must correct
    // the mode of a file that it did not create.
    QFile viejo(data + QStringLiteral("/sistema.db-wal"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.close();
    ::chmod(QFile::encodeName(viejo.fileName()).constData(), 0644);
    // With a mask of 0 the system takes no permission away, so a file created with wide
    // permissions would show them. The mask belongs to the whole process, hence the old one is
    // kept and put back at the end.
    const mode_t before = ::umask(0);
    {
        ServerStorage storage(data, [] { return storageTestNow(); });
        storage.open();
        storage.creaEmpresa(QStringLiteral("PRUEBA"), QStringLiteral("Prueba"));
        // A write to the company, which makes SQLite create the log beside its file.
        sqlExec(storage.empresa(QStringLiteral("PRUEBA")), QStringLiteral("CREATE TABLE T (X INTEGER)"));
        // The connection for reading only is opened too, so that whatever it creates is among the
        // files checked.
        sqlScalar(storage.empresaSoloLectura(QStringLiteral("PRUEBA")),
                  QStringLiteral("SELECT COUNT(*) FROM T"));
        const auto mode = [](const QString &path) {
            // Filled with zeros: if stat fails, the function returns 0, which is neither of the
            // modes expected.
            struct stat st
            {
            };
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
            // Only the nine permission bits, without the type of the file that st_mode also
            // carries.
            return st.st_mode & 0777;
        };
        EXPECT_EQ(mode(data), 0700u);
        EXPECT_EQ(mode(data + QStringLiteral("/empresas")), 0700u);
        QStringList files;
        for (const QString &folder : {data, data + QStringLiteral("/empresas")}) {
            // Files alone: the folder of the companies, which lies inside the data folder, needs
            // its execute bit and was checked above.
            for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files)) {
                files.append(info.fileName());
                EXPECT_EQ(mode(info.filePath()), 0600u) << info.filePath().toStdString();
            }
        }
        // The loop checks whatever it finds, so these two make sure that a log and a shared memory
        // file were really among them.
        EXPECT_TRUE(files.contains(QStringLiteral("prueba.db-wal"))) << files.join(u' ').toStdString();
        EXPECT_TRUE(files.contains(QStringLiteral("sistema.db-shm"))) << files.join(u' ').toStdString();
    }
    ::umask(before);
}

// A Qt Sql connection may be used only in the thread that created it, so the storage names one for
// each thread and must also remove it, or threads that come and go would leave connections behind.
TEST_P(StorageBackendTest, givesEachThreadItsOwnConnectionAndDropsItWhenTheThreadEnds)
{
    QString threadConnection;
    QString mainConnection;
    {
        // A storage of the test's own and not the fixture's, because it has to be destroyed before
        // the last check.
        const std::unique_ptr<ServerStorage> own = backend.reopen(storageTestNow);
        ServerStorage &storage = *own;
        storage.open();
        mainConnection = storage.sistema().connectionName();
        // The same thread gets the same connection again, not a new one for each call.
        EXPECT_EQ(storage.sistema().connectionName(), mainConnection);
        std::thread worker([&] {
            const QSqlDatabase db = storage.sistema();
            threadConnection = db.connectionName();
            EXPECT_TRUE(db.isOpen());
            EXPECT_GT(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM SCHEMA_SCRIPT")).toInt(), 0);
        });
        // The join orders the two threads: the name written by the worker can be read after it,
        // and the end of the thread has already dropped its connection.
        worker.join();
        EXPECT_NE(threadConnection, mainConnection);
        // Gone from Qt's own list although the storage still lives; the main thread's remains,
        // since that thread has not ended.
        EXPECT_FALSE(QSqlDatabase::contains(threadConnection));
        EXPECT_TRUE(QSqlDatabase::contains(mainConnection));
    }
    // The storage takes with it the connection of the thread that is still running.
    EXPECT_FALSE(QSqlDatabase::contains(mainConnection));
}

// The code of a company becomes part of the name of a file or of a database, so what is accepted
// as a code also decides what can be reached.
TEST_P(StorageBackendTest, resolvesCompaniesOnlyThroughItsRegistry)
{
    ServerStorage &storage = backend.storage();
    storage.open();
    storage.creaEmpresa(QStringLiteral("DEMO"), QStringLiteral("Demo"));
    EXPECT_NO_THROW(storage.empresa(QStringLiteral("DEMO")));
    EXPECT_THROW(storage.empresa(QStringLiteral("OTRA")), StorageError);
    // A second creation with the same code is refused, even under another name, instead of opening
    // the company that exists.
    EXPECT_THROW(storage.creaEmpresa(QStringLiteral("DEMO"), QStringLiteral("Otra vez")), StorageError);
    // An empty code, a path, small letters, a space, 14 characters, a slash, a quote and a
    // semicolon. Each has to be refused by the check and by the creation, so that no caller has to
    // ask first.
    for (const char *bad : {"", "../x", "demo", "A B", "DEMASIADOLARGO", "X/Y", "A\"B", "A;DROP"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ServerStorage::codigoEmpresaValido(QString::fromLatin1(bad)));
        EXPECT_THROW(storage.creaEmpresa(QString::fromLatin1(bad), QStringLiteral("x")), StorageError);
    }
    if (sqlite()) {
        // The only file is that of the valid code, in small letters: the refused creations left
        // nothing on the disk. The pattern leaves out the -wal and -shm files.
        EXPECT_EQ(
            QDir(backend.dir().filePath(QStringLiteral("empresas"))).entryList({QStringLiteral("*.db")}),
            QStringList{QStringLiteral("demo.db")});
    } else {
        // One database per company, named after the system database and the code.
        const QString system = storage.sistema().databaseName();
        EXPECT_EQ(storage.empresa(QStringLiteral("DEMO")).databaseName(), system + QStringLiteral("_demo"));
        // The backslash makes the underscore after the system's name a literal one, as LIKE would
        // otherwise take it for any character. One database matches, so the refused codes created
        // none here either.
        EXPECT_EQ(sqlScalar(storage.sistema(),
                            QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname LIKE ?"),
                            {system + QStringLiteral("\\_%")})
                      .toInt(),
                  1);
    }
}

// Each backend reports a broken constraint in its own way, and constraintOf has to bring both to
// the same set of values, with None for an error that is not of a constraint.
TEST_P(StorageBackendTest, classifiesTheConstraintsThatTheDatabaseReports)
{
    ServerStorage &storage = backend.storage();
    storage.open();
    // The cases rest on rows that this company already has: an EDOCIVIL 'S' to duplicate, and an
    // ENTIDAD 'NL' that municipalities refer to.
    appserverTestCreaEmpresa(storage, QStringLiteral("DEMO"), QStringLiteral("Demo"));
    const QSqlDatabase db = storage.empresa(QStringLiteral("DEMO"));
    const struct
    {
        const char *statement;
        // Expected apart for each backend because the answer for the deletion of a referenced row
        // is not the same.
        SqlDialect::Constraint sqlite;
        SqlDialect::Constraint postgres;
    } cases[] = {
        {"INSERT INTO EDOCIVIL (TB_CODIGO, TB_ELEMENT) VALUES ('S', 'Otra')",
         SqlDialect::Constraint::Duplicate, SqlDialect::Constraint::Duplicate},
        {"INSERT INTO MUNICIPIO (TB_CODIGO, TB_ELEMENT, TB_ENTIDAD) VALUES ('Z', 'Z', 'XX')",
         SqlDialect::Constraint::ForeignKey, SqlDialect::Constraint::ForeignKey},
        // SQLite does not say which side of the reference failed; PostgreSQL does.
        {"DELETE FROM ENTIDAD WHERE TB_CODIGO = 'NL'", SqlDialect::Constraint::ForeignKey,
         SqlDialect::Constraint::ReferencedRow},
        {"INSERT INTO EDOCIVIL (TB_CODIGO) VALUES ('N')", SqlDialect::Constraint::NotNull,
         SqlDialect::Constraint::NotNull},
        {"SELECT * FROM NO_EXISTE", SqlDialect::Constraint::None, SqlDialect::Constraint::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        // A bare query and not sqlExec, which throws: the test needs the error as the driver
        // leaves it.
        QSqlQuery query(db);
        ASSERT_FALSE(query.exec(QString::fromLatin1(c.statement)));
        EXPECT_EQ(SqlDialect::constraintOf(query.lastError()), sqlite() ? c.sqlite : c.postgres)
            << query.lastError().text().toStdString();
    }
    // The refused insert added no municipality, and the refused deletion of the state took none
    // away with it.
    EXPECT_EQ(sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM MUNICIPIO")).toInt(), 4);
}

// One column of each kind of the company tables, written with the same bound values on each
// backend: a table's read (SqlRowReader) and a free query (GeneralQuery) give the same packet
// through the backend's own interface and through Qt Sql, and a table's read gives the packet of
// SQLite on PostgreSQL too.
TEST_P(StorageBackendTest, eachKindOfValueReadsAlikeOnEveryRoad)
{
    // The type that a reader asks for need not be the one stored: MONTO is NUMERIC read as
    // currency, BANDERA a small integer read as a boolean, and CUENTA an integer read as text.
    const std::vector<TableColumn> columns = {
        TableColumn::of(QStringLiteral("N"), FieldType::Integer),
        TableColumn::of(QStringLiteral("CORTO"), FieldType::SmallInt),
        TableColumn::of(QStringLiteral("GRANDE"), FieldType::LargeInt),
        TableColumn::of(QStringLiteral("REAL_"), FieldType::Float),
        TableColumn::of(QStringLiteral("MONTO"), FieldType::Currency),
        TableColumn::of(QStringLiteral("FECHA"), FieldType::Date),
        TableColumn::of(QStringLiteral("LOGICO"), FieldType::Boolean),
        TableColumn::of(QStringLiteral("BANDERA"), FieldType::Boolean),
        TableColumn::of(QStringLiteral("MARCA"), FieldType::String, 1),
        TableColumn::of(QStringLiteral("TEXTO"), FieldType::String, 30),
        TableColumn::of(QStringLiteral("MEMO"), FieldType::Memo),
        TableColumn::of(QStringLiteral("DATOS"), FieldType::Blob),
        TableColumn::of(QStringLiteral("CUENTA"), FieldType::String, 20),
    };
    // In the same order as the list above, and left open at the end so that each road can add its
    // own filter and order.
    const QString select =
        QStringLiteral("SELECT N, CORTO, GRANDE, REAL_, MONTO, FECHA, LOGICO, BANDERA, MARCA, "
                       "TEXTO, MEMO, DATOS, CUENTA FROM T");
    // A null that still has a type, as the others of the first row have: the driver is told what
    // kind of null it binds.
    const QVariant nullText(QMetaType::fromType<QString>());
    // The first row is all nulls and the third has empty texts and an empty blob, which must stay
    // distinct from null. The second and third hold the limits of the integers. The fourth has a 7
    // to be read as a boolean, a question mark that is no placeholder, and a text of 5000 letters
    // that takes 10000 bytes in UTF-8.
    const QList<QVariantList> rows = {
        {1, QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qlonglong>()),
         QVariant(QMetaType::fromType<double>()), QVariant(QMetaType::fromType<double>()),
         QVariant(QMetaType::fromType<QDate>()), QVariant(QMetaType::fromType<bool>()),
         QVariant(QMetaType::fromType<int>()), nullText, nullText, nullText,
         QVariant(QMetaType::fromType<QByteArray>()), QVariant(QMetaType::fromType<int>())},
        {2, -32768, std::numeric_limits<qlonglong>::max(), -1.5e300, 12345.67, QDate(2024, 2, 29), true, 1,
         QStringLiteral("S"), QStringLiteral("Peña Núñez"), QStringLiteral("línea 1\nlínea 2 ÑÁÉÍÓÚÜ €"),
         QByteArray("\x00\xff\x10\\", 4), 1234},
        {3, 32767, std::numeric_limits<qlonglong>::min(), 0.1, 0.5, QDate(1899, 12, 30), false, 0,
         QStringLiteral("N"), QStringLiteral(""), QStringLiteral(""), QByteArray(""), 0},
        {4, 0, qlonglong(0), 1e-300, -0.01, QDate(9999, 12, 31), true, 7, QStringLiteral("'"),
         QStringLiteral("Ángel \"el\" / \\ \t 😀 ?"), QString(5000, QChar(u'ñ')), QByteArray(70000, '\xA5'),
         -5},
    };
    // The same statement and the same bound values on each backend; only the name of the blob type
    // differs.
    const auto fill = [&](const QSqlDatabase &db, bool postgres) {
        sqlExec(db,
                QStringLiteral("CREATE TABLE T (N INTEGER PRIMARY KEY, CORTO SMALLINT, GRANDE BIGINT, REAL_ "
                               "DOUBLE PRECISION, MONTO NUMERIC(15,2), FECHA DATE, LOGICO BOOLEAN, BANDERA "
                               "SMALLINT, MARCA CHAR(1), TEXTO VARCHAR(30), MEMO TEXT, DATOS %1, CUENTA "
                               "INTEGER)")
                    .arg(postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
        for (const QVariantList &row : rows) {
            sqlExec(db, QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), row);
        }
    };
    // The columns as a table read gives them; CUENTA, an integer column, is read as text.
    const auto table = [&](const QSqlDatabase &db, SqlRowReader::Path path, const QString &where,
                           const QVariantList &values) {
        std::vector<FieldDef> fields;
        for (const TableColumn &c : columns) {
            fields.push_back({c.name, c.type, c.size});
        }
        DataPacketWriter writer(std::move(fields), {0});
        // Ordered by the key, since packets compared byte for byte need their rows in the same
        // order.
        SqlRowReader::read(db, select + where + QStringLiteral(" ORDER BY N"), values, columns, writer, path);
        return writer.packet();
    };
    // A free query through libpq, through Qt Sql, or through libpq on a statement that the
    // connection keeps prepared.
    enum class Via { Libpq, QtSql, Preparada };
    const auto general = [&](const QSqlDatabase &db, Via via, const QString &where,
                             const QVariantList &values) {
        // Neither flag set is the direct road through libpq; the other two each set one.
        GeneralQuery::Limites limites;
        limites.porQtSql = via == Via::QtSql;
        limites.preparada = via == Via::Preparada;
        return GeneralQuery::ejecuta(db, select + where + QStringLiteral(" ORDER BY N"), values, limites);
    };
    // One bound value of each of four types: integer, text, double and date. Rows 2, 3 and 4 meet
    // all the conditions and the row of nulls does not, so the packet must come out shorter than
    // the full one.
    const QString where = QStringLiteral(" WHERE N >= ? AND TEXTO <> ? AND REAL_ < ? AND FECHA > ?");
    const QVariantList values = {2, QStringLiteral("x"), 1e301, QDate(1800, 1, 1)};

    // Filled from a SQLite file of the test's own, even when the backend is SQLite, and then
    // compared with what the backend gives.
    QByteArray reference;
    QByteArray referenceSome;
    {
        // Declared before the connection, so the folder is deleted only after the database in it
        // has been closed.
        const testing::TempDir dir;
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lectura-sqlite"));
        db.setDatabaseName(dir.filePath(QStringLiteral("lectura.db")));
        ASSERT_TRUE(db.open());
        fill(db, false);
        reference = table(db, SqlRowReader::Path::Best, {}, {});
        referenceSome = table(db, SqlRowReader::Path::Best, where, values);
        db.close();
        // An empty handle takes the place of the open one, as this one is still in scope when the
        // name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lectura-sqlite"));
    }
    {
        QSqlDatabase db = backend.openBlank(QStringLiteral("lectura-filas"));
        ASSERT_TRUE(db.isOpen());
        fill(db, !sqlite());
        const QByteArray direct = table(db, SqlRowReader::Path::Best, {}, {});
        // First the two roads on this backend, then this backend against SQLite: a failure in the
        // first only points at a road, in the second only at the backend.
        EXPECT_TRUE(direct == table(db, SqlRowReader::Path::QtSql, {}, {}));
        EXPECT_TRUE(direct == reference);
        const QByteArray some = table(db, SqlRowReader::Path::Best, where, values);
        EXPECT_TRUE(some == table(db, SqlRowReader::Path::QtSql, where, values));
        EXPECT_TRUE(some == referenceSome);
        EXPECT_LT(some.size(), direct.size());
        // A free query is compared only with Qt Sql on the same backend and not with the SQLite
        // reference, as it has no list of columns to fix the types of its fields.
        const QByteArray todas = general(db, Via::QtSql, {}, {});
        EXPECT_TRUE(general(db, Via::Libpq, {}, {}) == todas);
        EXPECT_TRUE(general(db, Via::Libpq, where, values) == general(db, Via::QtSql, where, values));
        // Twice, so that the second round runs statements kept from the first, with another one
        // used in between.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            EXPECT_TRUE(general(db, Via::Preparada, {}, {}) == todas);
            EXPECT_TRUE(general(db, Via::Preparada, where, values) == general(db, Via::QtSql, where, values));
        }
        // Integers, doubles and texts alone come in binary on a kept statement: the same values,
        // the edges of doubles too, and the same refusal of a value that is not finite.
        const auto libre = [](const QSqlDatabase &db, Via via, const QString &sql) {
            GeneralQuery::Limites limites;
            limites.porQtSql = via == Via::QtSql;
            limites.preparada = via == Via::Preparada;
            try {
                return GeneralQuery::ejecuta(db, sql, limites);
            } catch (const Error &e) {
                return e.message().toUtf8();
            }
        };
        // The first query leaves out amounts, dates, booleans and blobs, so that only the kinds
        // that travel in binary remain. The second has the smallest double above zero, the
        // smallest normal one, a negative zero, the largest, and 0.1, which has no exact binary
        // form.
        for (const char *sql : {
                 "SELECT N, CORTO, GRANDE, REAL_, MARCA, TEXTO, MEMO, CUENTA FROM T ORDER BY N",
                 "SELECT CAST('4.9e-324' AS DOUBLE PRECISION) AS SUB, CAST('2.2250738585072014e-308' AS "
                 "DOUBLE "
                 "PRECISION) AS NORMAL, CAST('-0' AS DOUBLE PRECISION) AS CERO, "
                 "CAST('1.7976931348623157e308' AS "
                 "DOUBLE PRECISION) AS MAYOR, CAST(0.1 AS DOUBLE PRECISION) AS DECIMO",
                 "SELECT CAST('NaN' AS DOUBLE PRECISION) AS X",
                 "SELECT CAST('-Infinity' AS DOUBLE PRECISION) AS X",
             }) {
            SCOPED_TRACE(sql);
            const QByteArray esperado = libre(db, Via::QtSql, QString::fromUtf8(sql));
            EXPECT_TRUE(libre(db, Via::Libpq, QString::fromUtf8(sql)) == esperado);
            // The first pass prepares the statement and the second finds it prepared; the result
            // must not depend on which of the two it is.
            for (int vuelta = 0; vuelta < 2; ++vuelta) {
                EXPECT_TRUE(libre(db, Via::Preparada, QString::fromUtf8(sql)) == esperado)
                    << esperado.left(200).constData();
            }
        }
        // A failing statement is refused, and leaves the connection as it was: on PostgreSQL a
        // free query that fails on its third row, after two have come.
        const std::vector<TableColumn> one = {columns.front()};
        DataPacketWriter writer({{QStringLiteral("N"), FieldType::Integer}});
        EXPECT_THROW(SqlRowReader::read(db, QStringLiteral("SELECT N FROM NO_EXISTE"), {}, one, writer),
                     StorageError);
        // For N = 3 the condition divides 3 by 0, and for the other rows it is 1 > 0 and lets them
        // through. SQLite gives null for such a division instead of an error, so the case is for
        // PostgreSQL only.
        if (!sqlite()) {
            for (const Via via : {Via::Libpq, Via::Preparada}) {
                EXPECT_THROW(general(db, via,
                                     QStringLiteral(" WHERE CASE WHEN N = 3 THEN N / (N - N) ELSE 1 END > 0"),
                                     {}),
                             Error);
            }
        }
        // PostgreSQL refuses every statement after a failure until the transaction is rolled back,
        // so a full read that still gives the same packet shows that none was left pending.
        EXPECT_TRUE(table(db, SqlRowReader::Path::Best, {}, {}) == direct);
        if (!sqlite()) {
            // A column whose type changed since the statement of the read was prepared: the next
            // read of the same statement prepares it again.
            sqlExec(db, QStringLiteral("ALTER TABLE T ALTER COLUMN CUENTA TYPE BIGINT"));
            // The packet does not change with the wider type because this read asks for CUENTA as
            // text.
            EXPECT_TRUE(table(db, SqlRowReader::Path::Best, {}, {}) == direct);
            // The same for a free query's kept statement (the same one, on the same connection),
            // which runs in a transaction of its own.
            sqlExec(db, QStringLiteral("ALTER TABLE T ALTER COLUMN CUENTA TYPE INTEGER"));
            // The column is an integer again, as it was when the packet compared here was made,
            // because the types of a free query come from its result.
            EXPECT_TRUE(general(db, Via::Preparada, {}, {}) == todas);
        }
        // A table's or view's record, as the driver describes a SELECT of it.
        sqlExec(db, QStringLiteral(
                        "CREATE VIEW V AS SELECT T.*, TEXTO || 'x' AS MAS, MONTO * 2 AS DOBLE FROM T"));
        // The view adds two computed columns, whose type, length and precision come from an
        // expression and not from a column declaration.
        for (const QString &nombre : {QStringLiteral("T"), QStringLiteral("V")}) {
            const QSqlRecord record = SqlDialect::record(db, nombre);
            QSqlQuery select(db);
            // With LIMIT 0 no row is read, yet the driver still describes the columns.
            ASSERT_TRUE(select.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(nombre)));
            const QSqlRecord leido = select.record();
            ASSERT_EQ(record.count(), leido.count());
            // On SQLite the loop does not run and only the number of columns is compared.
            for (int i = 0; i < record.count() && !sqlite(); ++i) {
                SCOPED_TRACE(leido.fieldName(i).toStdString());
                // The record has its names in capitals, while PostgreSQL gives them in small
                // letters.
                EXPECT_EQ(record.fieldName(i), leido.fieldName(i).toUpper());
                EXPECT_EQ(record.field(i).metaType(), leido.field(i).metaType());
                EXPECT_EQ(record.field(i).length(), leido.field(i).length());
                EXPECT_EQ(record.field(i).precision(), leido.field(i).precision());
            }
        }
        // A table that does not exist gives an empty record and not an exception, so a caller can
        // use this to ask whether it exists.
        EXPECT_TRUE(SqlDialect::record(db, QStringLiteral("NO_EXISTE")).isEmpty());
        // Several at once, each as alone, and on PostgreSQL with its primary key in the key's order.
        sqlExec(db, QStringLiteral("CREATE TABLE K (A INTEGER, B INTEGER, C INTEGER, PRIMARY KEY (B, A))"));
        // A view, a missing table, a name in small letters and a repeated one: the answers must
        // stay in the order of the request, one for each name, with nothing dropped or merged.
        const QStringList nombres = {QStringLiteral("V"), QStringLiteral("NO_EXISTE"), QStringLiteral("T"),
                                     QStringLiteral("k"), QStringLiteral("T")};
        const std::vector<SqlDialect::TableDescription> descritas = SqlDialect::describe(db, nombres);
        ASSERT_EQ(descritas.size(), std::size_t(nombres.size()));
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            SCOPED_TRACE(nombres.at(i).toStdString());
            const SqlDialect::TableDescription &d = descritas[std::size_t(i)];
            EXPECT_EQ(d.record, SqlDialect::record(db, nombres.at(i)));
            // On SQLite the key is left without a value, which is not the same as an empty list:
            // it has to be asked for apart with primaryKey().
            if (sqlite()) {
                EXPECT_FALSE(d.primaryKey.has_value());
            } else {
                EXPECT_EQ(d.primaryKey, SqlDialect::primaryKey(db, nombres.at(i)));
            }
        }
        EXPECT_EQ(SqlDialect::primaryKey(db, QStringLiteral("K")),
                  QStringList({QStringLiteral("B"), QStringLiteral("A")}));
        if (!sqlite()) {
            // On PostgreSQL a description is kept between calls: each change of the schema is seen
            // by the next call, from this connection or from another one.
            QSqlDatabase otra = backend.openBlank(QStringLiteral("lectura-filas-otra"));
            ASSERT_TRUE(otra.isOpen());
            const QStringList ambas = {QStringLiteral("K"), QStringLiteral("T")};
            // The changes build on one another: D is added, widened and renamed to E, the key is
            // removed before another is declared, and K is dropped before it is created with other
            // columns. They touch names, types, lengths and keys, each of which is part of a
            // description.
            for (const char *cambio : {
                     "ALTER TABLE K ADD COLUMN D VARCHAR(7)",
                     "ALTER TABLE K ALTER COLUMN D TYPE VARCHAR(9)",
                     "ALTER TABLE K RENAME COLUMN D TO E",
                     "ALTER TABLE K DROP COLUMN C",
                     "ALTER TABLE K DROP CONSTRAINT k_pkey",
                     "ALTER TABLE K ADD PRIMARY KEY (A)",
                     "ALTER TABLE K ALTER COLUMN A TYPE BIGINT",
                     "DROP TABLE K",
                     "CREATE TABLE K (A INTEGER, Z TEXT, PRIMARY KEY (Z, A))",
                 }) {
                SCOPED_TRACE(cambio);
                // Both connections describe the tables before the change, so that each has an
                // answer which the change makes stale.
                for (const QSqlDatabase &quien : {db, otra}) {
                    SqlDialect::describe(quien, ambas);
                }
                sqlExec(db, QString::fromUtf8(cambio));
                // The connection that did not make the change is asked first, before the other one
                // has asked again.
                for (const QSqlDatabase &quien : {otra, db}) {
                    const std::vector<SqlDialect::TableDescription> ahora =
                        SqlDialect::describe(quien, ambas);
                    // Stops here if the number is wrong, since the loop below indexes both
                    // entries. After DROP TABLE K there must still be two, the one of K being that
                    // of a missing table.
                    ASSERT_EQ(ahora.size(), std::size_t(2));
                    for (int i = 0; i < 2; ++i) {
                        // Compared with the calls for a single table on the same connection, so
                        // the test needs no expected columns for each change.
                        EXPECT_EQ(ahora[std::size_t(i)].record, SqlDialect::record(quien, ambas.at(i)));
                        EXPECT_EQ(ahora[std::size_t(i)].primaryKey,
                                  SqlDialect::primaryKey(quien, ambas.at(i)));
                    }
                }
            }
            otra.close();
            // The handle is emptied before the name is removed, as it is still in scope.
            otra = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("lectura-filas-otra"));
            // The connection's planning for data in memory, set when it opens.
            EXPECT_EQ(sqlScalar(db, QStringLiteral("SHOW random_page_cost")).toString(),
                      QStringLiteral("1.1"));
            EXPECT_EQ(sqlScalar(db, QStringLiteral("SHOW work_mem")).toString(), QStringLiteral("32MB"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lectura-filas"));
}

// Each TEST_P above becomes two tests, one for each backend, and the last argument gives the
// ending of their names.
INSTANTIATE_TEST_SUITE_P(Backends, StorageBackendTest,
                         ::testing::Values(AppserverBackend::Sqlite, AppserverBackend::Postgres),
                         appserverBackendName);

} // namespace cardo
