#include "appserver/core/schema_migrator.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace cardo {

namespace {

const QString &schemaVersionTable()
{
    static const QString ddl = QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_VERSION ("
                                              "SV_VERSION INTEGER NOT NULL PRIMARY KEY, "
                                              "SV_NOMBRE VARCHAR(100) NOT NULL, "
                                              "SV_APLICADA BIGINT NOT NULL)");
    return ddl;
}

int schemaRecordedVersion(const QSqlDatabase &db)
{
    const QVariant value = sqlScalar(db, QStringLiteral("SELECT MAX(SV_VERSION) FROM SCHEMA_VERSION"));
    return value.isNull() ? 0 : value.toInt();
}

} // namespace

std::vector<SchemaScript> SchemaMigrator::loadScripts(const QString &folder)
{
    std::vector<SchemaScript> scripts;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        int digits = 0;
        while (digits < name.size() && name.at(digits).isDigit()) {
            ++digits;
        }
        bool ok = false;
        const int version = name.left(digits).toInt(&ok);
        if (!ok || version <= 0) {
            throw StorageError(QStringLiteral("El script de esquema %1 no empieza con su versión").arg(name));
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw StorageError(QStringLiteral("No se pudo leer el script de esquema %1").arg(name));
        }
        scripts.push_back({version, name, QString::fromUtf8(file.readAll())});
    }
    std::sort(scripts.begin(), scripts.end(),
              [](const SchemaScript &a, const SchemaScript &b) { return a.version < b.version; });
    for (std::size_t i = 1; i < scripts.size(); ++i) {
        if (scripts[i].version == scripts[i - 1].version) {
            throw StorageError(
                QStringLiteral("Dos scripts de esquema tienen la versión %1").arg(scripts[i].version));
        }
    }
    return scripts;
}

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

SchemaMigrator::SchemaMigrator(std::vector<SchemaScript> scripts)
    : m_scripts(std::move(scripts))
{}

int SchemaMigrator::newestVersion() const
{
    return m_scripts.empty() ? 0 : m_scripts.back().version;
}

int SchemaMigrator::currentVersion(const QSqlDatabase &db)
{
    if (!db.tables().contains(QStringLiteral("SCHEMA_VERSION"), Qt::CaseInsensitive)) {
        return 0;
    }
    return schemaRecordedVersion(db);
}

std::vector<int> SchemaMigrator::versions() const
{
    std::vector<int> result;
    result.reserve(m_scripts.size());
    for (const SchemaScript &script : m_scripts) {
        result.push_back(script.version);
    }
    return result;
}

int SchemaMigrator::migrate(const QSqlDatabase &db, qint64 nowMs, int hastaVersion) const
{
    if (!db.tables().contains(QStringLiteral("SCHEMA_VERSION"), Qt::CaseInsensitive)) {
        sqlExec(db, schemaVersionTable());
    }
    if (schemaRecordedVersion(db) > newestVersion()) {
        throw StorageError(
            QStringLiteral("La base de datos tiene la versión %1 del esquema, más nueva que la "
                           "versión %2 que conoce este servidor")
                .arg(schemaRecordedVersion(db))
                .arg(newestVersion()));
    }
    int applied = 0;
    for (const SchemaScript &script : m_scripts) {
        if (hastaVersion > 0 && script.version > hastaVersion) {
            break;
        }
        SqlTransaction transaction(db);
        SqlDialect::lockForMigration(db);
        // Read again inside the transaction: another process may have migrated meanwhile.
        if (script.version <= schemaRecordedVersion(db)) {
            continue;
        }
        for (const QString &statement : splitStatements(script.sql)) {
            const QString text = SqlDialect::schemaStatement(db, statement);
            if (!text.isEmpty()) {
                sqlExec(db, text);
            }
        }
        sqlExec(db,
                QStringLiteral(
                    "INSERT INTO SCHEMA_VERSION (SV_VERSION, SV_NOMBRE, SV_APLICADA) VALUES (?, ?, ?)"),
                {script.version, script.name, nowMs});
        transaction.commit();
        ++applied;
    }
    return applied;
}

} // namespace cardo
