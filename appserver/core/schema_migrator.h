#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// One versioned schema script: "0003_nominas.sql" is version 3.
struct SchemaScript
{
    int version = 0;
    QString name;
    QString sql;
};

// Brings a database up to the newest schema: applies, in version order, every script newer
// than the version recorded in the table SCHEMA_VERSION, each one in its own transaction
// together with its record, so that a script is either fully applied and recorded or absent.
// The scripts are written once for both backends; SqlDialect adapts each statement to the
// connection's (PostgreSQL's DDL is transactional too).
class SchemaMigrator final
{
public:
    // The scripts of a folder (a resource folder such as ":/appserver/schema/sistema"): files
    // whose names start with the version digits and end in ".sql", sorted by version.
    static std::vector<SchemaScript> loadScripts(const QString &folder);

    // The statements of a script, split at the semicolons that are outside quotes and
    // comments; comments and blank statements are left out.
    static QStringList splitStatements(const QString &script);

    explicit SchemaMigrator(std::vector<SchemaScript> scripts);

    // Applies what is missing and answers how many scripts were applied. A database whose
    // recorded version is newer than every script is refused. With hastaVersion above 0 the
    // scripts newer than it are left out.
    int migrate(const QSqlDatabase &db, qint64 nowMs, int hastaVersion = 0) const;

    // The recorded version; 0 for a database without any.
    static int currentVersion(const QSqlDatabase &db);

    int newestVersion() const;
    // The versions of the scripts, oldest first.
    std::vector<int> versions() const;

private:
    std::vector<SchemaScript> m_scripts;
};

} // namespace cardo
