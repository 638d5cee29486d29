#pragma once

#include "appserver/core/password_hasher.h"
#include "appserver/core/postgres_target.h"
#include "appserver/core/server_clock.h"
#include "appserver/core/sql_connections.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <shared_mutex>
#include <vector>

namespace cardo {

// The databases of the application server under its data folder: the system database
// (sistema.db: users, groups, companies, rights, sessions) and one database per company
// (empresas/<code>.db). A company is known only through the server's own registry, the table
// COMPANY, and its file name is made from its code, which is checked when the company is
// created; nothing that a request carries ever becomes a path.
//
// On PostgreSQL the same layout holds: the URL's database is the system database and each
// company has its own database (see PostgresTarget); the server creates those that are missing.
class ServerStorage final
{
public:
    ServerStorage(QString dataDir, ServerClock clock);
    ServerStorage(PostgresTarget postgres, ServerClock clock);
    ServerStorage(const ServerStorage &) = delete;
    ServerStorage &operator=(const ServerStorage &) = delete;

    // Creates the folders when missing and brings the system database and every registered
    // company's database up to the newest schema.
    void open();

    // Empty on PostgreSQL.
    const QString &dataDir() const { return m_dataDir; }
    bool onPostgres() const { return m_postgres.has_value(); }
    // The PostgreSQL server of the databases; empty on SQLite.
    const std::optional<PostgresTarget> &postgres() const { return m_postgres; }
    const ServerClock &clock() const { return m_clock; }

    // The calling thread's connection to the system database.
    QSqlDatabase sistema();
    // A statement on that connection prepared once and kept with it (SqlConnections::retenida).
    SqlRetenida sistemaRetenida(const QString &statement);
    // On PostgreSQL, the calling thread's second connection to the system database, on which a
    // session's lookup travels while the request's work goes on over the first
    // (SessionStore::adelanta); the first connection on SQLite.
    QSqlDatabase sistemaAdelantado();
    // The calling thread's connection to the database of the registered company with that
    // code; a code that the registry does not hold is refused.
    QSqlDatabase empresa(const QString &codigo);
    // The calling thread's read-only connection to the same company database: the one on
    // which queries written by users run.
    QSqlDatabase empresaSoloLectura(const QString &codigo);

    // The schema version of the company's database, and the newest that this server knows.
    int versionEmpresa(const QString &codigo);
    static int ultimaVersionEmpresa();

    bool existeEmpresa(const QString &codigo) const;
    QStringList empresas() const;

    // Registers a new company and creates its database with the newest schema, or with the
    // schema only up to hastaVersion when that is above 0 (a database that an update has not
    // reached yet).
    void creaEmpresa(const QString &codigo, const QString &nombre, int hastaVersion = 0);
    // Registers a company whose row the registry already holds (a save of the companies screen),
    // creating its database when it has none; the registry forgets one that was deleted (its
    // database stays, so that nothing is lost).
    void registraEmpresa(const QString &codigo);
    void olvidaEmpresa(const QString &codigo);

    // The name under which this server's databases are located in the database catalogue
    // ("LOCAL.<database>"); a company's database is named by the company's code.
    static constexpr const char *kServidorLocal = "LOCAL";
    static QString ubicacionLocal(const QString &baseDatos);

    // Applies the scripts that the registered company's database lacks, up to hastaVersion (0:
    // the newest), and answers the version that it has then.
    int actualizaEmpresa(const QString &codigo, int hastaVersion = 0);
    // The versions of the company schema scripts, oldest first.
    static std::vector<int> versionesEmpresa();

    // Upper-case letters, digits and "_", 1 to 10 characters.
    static bool codigoEmpresaValido(const QString &codigo);

    // The hash of a password of one of the users of the system database: PasswordHasher::hash,
    // or the lower count of a test's server (AppServerOptions::testPasswordIterations) when set.
    ClaveGuardada hashClave(const QString &clave) const;
    void setIteracionesClavePrueba(int iteraciones) { m_iteracionesClavePrueba = iteraciones; }

private:
    void abreEmpresa(const QString &codigo, int hastaVersion = 0);

    const QString m_dataDir;
    const std::optional<PostgresTarget> m_postgres;
    const ServerClock m_clock;
    SqlConnections m_connections;
    mutable std::shared_mutex m_registryMutex;
    QSet<QString> m_empresas;
    int m_iteracionesClavePrueba = 0;
};

} // namespace cardo
