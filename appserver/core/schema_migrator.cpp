/*
 * Reads schema scripts from a folder, cuts them into statements and runs on a database the ones it
 * has not recorded. loadScripts() fixes the order, and a script's place in that order, counted
 * from 1, is its version number. migrate() first turns recorded numbers into names, then refuses
 * names it does not know, and only then runs scripts, passing each through splitStatements(),
 * expandStatement() and SqlDialect. appliedNames() is the common reading of what a database holds,
 * used by migrate(), currentVersion() and takeLegacyNumbers(). The object keeps no state about a
 * database, so each call reads its tables afresh.
 */
#include "appserver/core/schema_migrator.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace cardo {

namespace {

const QString &schemaScriptTable()
{
    static const QString ddl = QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_SCRIPT ("
                                              "SS_NOMBRE VARCHAR(100) NOT NULL PRIMARY KEY, "
                                              "SS_APLICADO BIGINT NOT NULL)");
    return ddl;
}

// Compares without case because PostgreSQL folds unquoted names: the table created as
// SCHEMA_SCRIPT is listed there as schema_script.
bool schemaHasTable(const QSqlDatabase &db, const QString &table)
{
    return db.tables().contains(table, Qt::CaseInsensitive);
}

// Needs SCHEMA_SCRIPT to exist. A row gives the value 1, which is valid; no row gives an invalid
// value.
bool schemaRecorded(const QSqlDatabase &db, const QString &name)
{
    return sqlScalar(db, QStringLiteral("SELECT 1 FROM SCHEMA_SCRIPT WHERE SS_NOMBRE = ?"), {name}).isValid();
}

void schemaRecord(const QSqlDatabase &db, const QString &name, qint64 whenMs)
{
    sqlExec(db, QStringLiteral("INSERT INTO SCHEMA_SCRIPT (SS_NOMBRE, SS_APLICADO) VALUES (?, ?)"),
            {name, whenMs});
}

} // namespace

bool SchemaMigrator::validName(const QString &name)
{
    // Checks the shape only: digits in the places of date and time, then lower-case ASCII words
    // joined by single underscores. "2026-12-16_0345_catalogos_catalogos.sql" passes; an
    // upper-case letter, an accent or a double underscore fails.
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{4}_[a-z0-9]+(_[a-z0-9]+)*\\.sql$"));
    return pattern.match(name).hasMatch();
}

std::vector<SchemaScript> SchemaMigrator::loadScripts(const QString &folder)
{
    std::vector<SchemaScript> scripts;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // One badly named file stops the whole load, since its place in the order, and so the
        // versions after it, would be in doubt.
        if (!validName(name)) {
            throw StorageError(QStringLiteral("El script de esquema %1 no se llama "
                                              "<fecha>_<hora>_<módulo>_<qué hace>.sql")
                                   .arg(name));
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw StorageError(QStringLiteral("No se pudo leer el script de esquema %1").arg(name));
        }
        scripts.push_back({name, QString::fromUtf8(file.readAll())});
    }
    // Sorts by plain QString comparison, so the order does not hang on how QDir compares names.
    // versions(), currentVersion() and hastaVersion all count positions in this list.
    std::sort(scripts.begin(), scripts.end(),
              [](const SchemaScript &a, const SchemaScript &b) { return a.name < b.name; });
    return scripts;
}

// Walks the script one character at a time with one of lookahead. Quoted text is copied whole, so
// the semicolon in 'a;b' splits nothing and the -- in 'a--b' starts no comment. The last statement
// needs no semicolon, because the text left at the end is flushed too.
QStringList SchemaMigrator::splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    enum class State { Code, Quoted, DoubleQuoted, LineComment, BlockComment } state = State::Code;
    const qsizetype n = script.size();
    auto flush = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty()) {
            statements.append(statement);
        }
        current.clear();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        switch (state) {
        case State::Code:
            if (c == u'-' && next == u'-') {
                state = State::LineComment;
                ++i;
            } else if (c == u'/' && next == u'*') {
                state = State::BlockComment;
                ++i;
            } else if (c == u';') {
                flush();
            } else {
                if (c == u'\'') {
                    state = State::Quoted;
                } else if (c == u'"') {
                    state = State::DoubleQuoted;
                }
                current.append(c);
            }
            break;
        case State::Quoted:
            current.append(c);
            if (c == u'\'') {
                state = State::Code; // a doubled quote re-enters the quoted state at once
            }
            break;
        case State::DoubleQuoted:
            current.append(c);
            if (c == u'"') {
                state = State::Code;
            }
            break;
        case State::LineComment:
            if (c == u'\n') {
                state = State::Code;
                // The line break is kept so that the words before and after the comment stay
                // apart.
                current.append(c);
            }
            break;
        case State::BlockComment:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                current.append(u' ');
                ++i;
            }
            break;
        }
    }
    flush();
    return statements;
}

QStringList SchemaMigrator::expandStatement(const QString &statement)
{
    // Needs at least two names separated by commas; a CREATE TABLE of one name does not match and
    // comes back untouched.
    static const QRegularExpression several(
        QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+(?:\\s*,\\s*\\w+)+)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = several.match(statement);
    if (!m.hasMatch()) {
        return {statement};
    }
    // The match ends just after the opening parenthesis, so one step back keeps it. "CREATE TABLE
    // A, B (X INT)" gives the columns "(X INT)", and from them "CREATE TABLE A (X INT)" and
    // "CREATE TABLE B (X INT)".
    const QString columns = statement.mid(m.capturedEnd(0) - 1);
    QStringList statements;
    for (const QString &name : m.captured(1).split(u',')) {
        statements.append(QStringLiteral("CREATE TABLE %1 %2").arg(name.trimmed(), columns));
    }
    return statements;
}

SchemaMigrator::SchemaMigrator(std::vector<SchemaScript> scripts, std::vector<SchemaLegacyName> legacy)
    : m_scripts(std::move(scripts))
    , m_legacy(std::move(legacy))
{}

std::vector<int> SchemaMigrator::versions() const
{
    std::vector<int> result;
    result.reserve(m_scripts.size());
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        result.push_back(int(i) + 1);
    }
    return result;
}

// Joins the names in SCHEMA_SCRIPT with those that the numbers in SCHEMA_VERSION stand for. Either
// table may be absent, so this also works on an empty database or one not yet migrated. The result
// is in no set order and may hold a name twice.
QStringList SchemaMigrator::appliedNames(const QSqlDatabase &db) const
{
    QStringList names;
    if (schemaHasTable(db, QStringLiteral("SCHEMA_SCRIPT"))) {
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT SS_NOMBRE FROM SCHEMA_SCRIPT"));
        while (q.next()) {
            names.append(q.value(0).toString());
        }
    }
    if (schemaHasTable(db, QStringLiteral("SCHEMA_VERSION"))) {
        QSqlQuery q = sqlExec(db, QStringLiteral("SELECT SV_VERSION FROM SCHEMA_VERSION"));
        while (q.next()) {
            const int version = q.value(0).toInt();
            const auto legacy = std::find_if(m_legacy.begin(), m_legacy.end(),
                                             [&](const SchemaLegacyName &l) { return l.version == version; });
            // A number without a name cannot be matched to a script, and going on could run that
            // script again.
            if (legacy == m_legacy.end()) {
                throw StorageError(QStringLiteral("La base de datos tiene la versión %1 del esquema, que no "
                                                  "conoce este servidor")
                                       .arg(version));
            }
            names.append(legacy->name);
        }
    }
    return names;
}

// Counts from the first script and stops at the first one missing: with scripts A, B and C, of
// which A and C are applied, the answer is 1.
int SchemaMigrator::currentVersion(const QSqlDatabase &db) const
{
    const QStringList applied = appliedNames(db);
    int version = 0;
    while (version < int(m_scripts.size()) && applied.contains(m_scripts[std::size_t(version)].name)) {
        ++version;
    }
    return version;
}

void SchemaMigrator::takeLegacyNumbers(const QSqlDatabase &db, qint64 nowMs) const
{
    SqlTransaction transaction(db);
    SqlDialect::lockForMigration(db);
    // Read again inside the transaction: another process may have taken them meanwhile.
    if (!schemaHasTable(db, QStringLiteral("SCHEMA_VERSION"))) {
        return;
    }
    const QStringList names = appliedNames(db);
    for (const QString &name : names) {
        // The name is the primary key, so inserting one that is already recorded would fail.
        if (!schemaRecorded(db, name)) {
            schemaRecord(db, name, nowMs);
        }
    }
    // The numbers are dropped in the same transaction that records their names; a failure in
    // between must not lose both. Once the table is gone, later migrations skip this step.
    sqlExec(db, QStringLiteral("DROP TABLE SCHEMA_VERSION"));
    transaction.commit();
}

// The result counts the scripts run by this call, so it is 0 for a database already up to date;
// currentVersion() gives the version.
int SchemaMigrator::migrate(const QSqlDatabase &db, qint64 nowMs, int hastaVersion) const
{
    // Comes first because the steps below read and write this table.
    if (!schemaHasTable(db, QStringLiteral("SCHEMA_SCRIPT"))) {
        sqlExec(db, schemaScriptTable());
    }
    if (schemaHasTable(db, QStringLiteral("SCHEMA_VERSION"))) {
        takeLegacyNumbers(db, nowMs);
    }
    // Checked before any script runs, so a database from a newer server is refused before its
    // schema is changed by an older set of scripts.
    for (const QString &name : appliedNames(db)) {
        const bool known = std::any_of(m_scripts.begin(), m_scripts.end(),
                                       [&](const SchemaScript &s) { return s.name == name; });
        if (!known) {
            throw StorageError(QStringLiteral("La base de datos tiene el script de esquema %1, que no conoce "
                                              "este servidor (uno más nuevo)")
                                   .arg(name));
        }
    }
    int applied = 0;
    for (std::size_t i = 0; i < m_scripts.size(); ++i) {
        const SchemaScript &script = m_scripts[i];
        // The limit is on the position, not on how many run: with hastaVersion 3 and the first two
        // scripts recorded, only the third is applied.
        if (hastaVersion > 0 && int(i) + 1 > hastaVersion) {
            break;
        }
        SqlTransaction transaction(db);
        SqlDialect::lockForMigration(db);
        // Read again inside the transaction: another process may have migrated meanwhile.
        if (schemaRecorded(db, script.name)) {
            continue;
        }
        for (const QString &written : splitStatements(script.sql)) {
            for (const QString &statement : expandStatement(written)) {
                const QString text = SqlDialect::schemaStatement(db, statement);
                // The dialect may answer an empty text, and then there is nothing to run for that
                // statement on this connection.
                if (!text.isEmpty()) {
                    sqlExec(db, text);
                }
            }
        }
        // Recorded after the last statement and before the commit, so an error in any statement
        // leaves the script unrecorded and a later migration tries it again.
        schemaRecord(db, script.name, nowMs);
        transaction.commit();
        ++applied;
    }
    return applied;
}

} // namespace cardo
