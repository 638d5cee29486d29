#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

// One schema script, named "<date>_<time>_<module>_<what>.sql" (for instance
// "2026-12-16_0345_catalogos_catalogos.sql"): scripts run in the order of their names, and the
// date, the time and the module keep the names of two branches that each add one apart.
struct SchemaScript
{
    QString name;
    QString sql;
};

// A script that a database of the numbered scripts recorded by number, and its name now.
struct SchemaLegacyName
{
    int version = 0;
    QString name;
};

// Brings a database up to the newest schema: applies, in the order of their names, the scripts
// that the table SCHEMA_SCRIPT does not record, each one in its own transaction together with its
// record, so that a script is either fully applied and recorded or absent. A script that merges
// in later with an earlier name still runs on a database that has the later ones.
//
// A database of the numbered scripts (table SCHEMA_VERSION) has its numbers taken to their names
// when it is first migrated, so that none of its scripts runs again.
//
// The structure version of a database, as the client sees it, is the number of this server's
// scripts that it holds from the first on without a gap; the newest is the number of scripts.
// The scripts are written once for both backends; SqlDialect adapts each statement to the
// connection's (PostgreSQL's DDL is transactional too).
class SchemaMigrator final
{
public:
    // The scripts of a folder (a resource folder such as ":/appserver/schema/sistema"), sorted by
    // name; a name not of the form above is refused.
    static std::vector<SchemaScript> loadScripts(const QString &folder);
    static bool validName(const QString &name);

    // The statements of a script, split at the semicolons that are outside quotes and
    // comments; comments and blank statements are left out.
    static QStringList splitStatements(const QString &script);
    // Tables of one shape are written once: "CREATE TABLE A, B, C (columns)" is one CREATE TABLE
    // of those columns for each name. Any other statement stays as it is.
    static QStringList expandStatement(const QString &statement);

    explicit SchemaMigrator(std::vector<SchemaScript> scripts, std::vector<SchemaLegacyName> legacy = {});

    // Applies what is missing and answers how many scripts were applied. A database that holds a
    // script this server does not know is refused. With hastaVersion above 0 the scripts after
    // that many are left out.
    int migrate(const QSqlDatabase &db, qint64 nowMs, int hastaVersion = 0) const;

    // The structure version of the database; 0 for a database without any script.
    int currentVersion(const QSqlDatabase &db) const;

    int newestVersion() const { return int(m_scripts.size()); }
    // The versions of the scripts, oldest first.
    std::vector<int> versions() const;

private:
    QStringList appliedNames(const QSqlDatabase &db) const;
    void takeLegacyNumbers(const QSqlDatabase &db, qint64 nowMs) const;

    std::vector<SchemaScript> m_scripts;
    std::vector<SchemaLegacyName> m_legacy;
};

} // namespace cardo
