#include "appserver/core/postgres_target.h"

#include "appserver/core/postgres_filas.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <atomic>

#include <libpq-fe.h>
#include <poll.h>

namespace cardo {

bool PostgresTarget::isUrl(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

namespace {

// Letters, digits and "_", 1 to maxLength characters: a name that needs no quoting rules.
bool pgtPlainName(const QString &name, qsizetype maxLength)
{
    if (name.isEmpty() || name.size() > maxLength) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

} // namespace

bool PostgresTarget::validDatabaseName(const QString &name)
{
    return pgtPlainName(name, 40);
}

PostgresTarget PostgresTarget::parse(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    PostgresTarget target;
    // The message shows the URL without its password, never the text as given.
    const QString shown =
        parsed.isValid() ? parsed.toDisplayString(QUrl::RemovePassword) : QStringLiteral("postgresql://...");
    if (!parsed.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        throw StorageError(QStringLiteral("La dirección de la base de datos %1 no es válida").arg(shown));
    }
    target.host = parsed.host().isEmpty() ? QStringLiteral("localhost") : parsed.host();
    target.port = parsed.port(5432);
    target.user = parsed.userName();
    target.password = parsed.password();
    target.database = parsed.path().mid(1);
    if (target.port <= 0 || target.port > 65535 || parsed.hasQuery() || parsed.hasFragment() ||
        target.user.isEmpty()) {
        throw StorageError(QStringLiteral("La dirección de la base de datos %1 no es válida").arg(shown));
    }
    if (!validDatabaseName(target.database)) {
        throw StorageError(QStringLiteral("El nombre de la base de datos de %1 sólo puede tener letras, "
                                          "dígitos y \"_\" (hasta 40)")
                               .arg(shown));
    }
    return target;
}

QString PostgresTarget::display() const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

PostgresTarget PostgresTarget::withDatabase(const QString &name) const
{
    PostgresTarget other = *this;
    other.database = name;
    return other;
}

QString PostgresTarget::companyDatabase(const QString &codigo) const
{
    return database + QLatin1Char('_') + codigo.toLower();
}

void PostgresTarget::configure(QSqlDatabase &db) const
{
    db.setHostName(host);
    db.setPort(port);
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(database);
    // Each connection plans for data that the server holds in memory or on solid-state disks
    // (random reads cost little more than sequential ones: a period's listing joins its payrolls
    // and employees along their keys instead of hashing and sorting them), and a sort or hash of
    // a long listing works in memory instead of spilling to temporary files. Set when the
    // connection opens, with no round trip of its own.
    db.setConnectOptions(
        QStringLiteral("connect_timeout=10;options='-c random_page_cost=1.1 -c work_mem=32MB'"));
}

void PostgresTarget::createDatabaseIfMissing(const QString &name) const
{
    if (!pgtPlainName(name, 63)) { // 63: PostgreSQL's longest name
        throw StorageError(QStringLiteral("El nombre de base de datos %1 no es válido").arg(name));
    }
    static std::atomic<int> next{1};
    const QString connectionName = QStringLiteral("cardo-pg-admin-%1").arg(next++);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        withDatabase(QStringLiteral("postgres")).configure(db);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            try {
                if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})
                         .isValid()) {
                    // A name cannot be bound; it was checked to hold only letters, digits and "_".
                    QSqlQuery create(db);
                    if (!create.exec(
                            QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'")
                                .arg(name)) &&
                        create.lastError().nativeErrorCode() != QLatin1String("42P04")) { // made meanwhile
                        failure = create.lastError().text();
                    }
                }
            } catch (const StorageError &error) {
                failure = error.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!failure.isEmpty()) {
        throw StorageError(QStringLiteral("No se pudo crear la base de datos %1 en %2: %3")
                               .arg(name, withDatabase(QStringLiteral("postgres")).display(), failure));
    }
}

void PostgresTarget::runOnMaintenance(const QString &statement, const QVariantList &values) const
{
    static std::atomic<int> next{1};
    const QString connectionName = QStringLiteral("cardo-pg-mantenimiento-%1").arg(next++);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        withDatabase(QStringLiteral("postgres")).configure(db);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            const bool ok = values.isEmpty() ? query.exec(statement) : [&] {
                query.prepare(statement);
                for (const QVariant &v : values) {
                    query.addBindValue(v);
                }
                return query.exec();
            }();
            if (!ok) {
                failure = query.lastError().databaseText();
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!failure.isEmpty()) {
        throw StorageError(failure);
    }
}

bool PostgresTarget::connectionLost(const QSqlDatabase &db)
{
    PGconn *connection = postgresHandleOf(db);
    if (!connection) {
        return false;
    }
    if (PQstatus(connection) == CONNECTION_BAD) {
        return true;
    }
    if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
        return false;
    }
    // An idle connection has nothing to read unless the server has spoken on its own, and what
    // a server says unasked is almost always that it ends the session (its notice, then the
    // close). Such a connection is taken as lost: at worst a good one is opened again.
    pollfd ready{PQsocket(connection), POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0;
}

QString PostgresTarget::preparaRolConsulta(const QSqlDatabase &db, const QString &database)
{
    const QString role = database.left(63 - 9) + QStringLiteral("_consulta");
    if (!pgtPlainName(role, 63)) {
        throw StorageError(QStringLiteral("El nombre de base de datos %1 no es válido").arg(database));
    }
    // Names cannot be bound; the role's was checked to hold only letters, digits and "_".
    if (!sqlScalar(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {role}).isValid()) {
        QSqlQuery create(db);
        if (!create.exec(
                QStringLiteral("CREATE ROLE \"%1\" NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                               "NOREPLICATION NOBYPASSRLS")
                    .arg(role)) &&
            create.lastError().nativeErrorCode() != QLatin1String("42710")) { // made meanwhile
            throw StorageError(QStringLiteral("No se pudo crear el rol de consulta %1: %2")
                                   .arg(role, create.lastError().databaseText()));
        }
    }
    sqlExec(db, QStringLiteral("GRANT \"%1\" TO CURRENT_USER").arg(role));
    sqlExec(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO \"%1\"").arg(role));
    sqlExec(db, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(role));
    sqlExec(db, QStringLiteral("ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO \"%1\"")
                    .arg(role));
    return role;
}

} // namespace cardo
