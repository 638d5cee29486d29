#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace cardo {

// Where a PostgreSQL installation of the server lives, from a URL of the form
// postgresql://user[:password]@host[:port]/dbname ("postgres://" too). The database named in
// the URL is the system database; each company gets a database of its own next to it,
// "<dbname>_<company code in lower case>", created by the server when missing. One database
// per company (rather than one schema per company in a shared database) keeps the two backends
// alike: the same versioned scripts run unchanged with unqualified table names, each company
// keeps its own schema version, and a company is dropped, backed up or moved on its own.
//
// The password is kept only to open connections: display() and every message leave it out.
struct PostgresTarget
{
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database;
    // When set, connections work as this role (SET ROLE) once opened: the free queries' role.
    QString role;

    // True for a text that names a PostgreSQL URL (whether or not it is a valid one).
    static bool isUrl(const QString &text);
    // The target of a URL; a malformed URL, or a database name outside [A-Za-z0-9_] or
    // longer than 40 characters, is refused with a StorageError that does not show the password.
    static PostgresTarget parse(const QString &url);

    // The URL without the password.
    QString display() const;
    // The same server and credentials, on another database.
    PostgresTarget withDatabase(const QString &name) const;
    // The database of the company with that code (already checked to be a valid code).
    QString companyDatabase(const QString &codigo) const;

    // Sets a QPSQL connection to this target (not opened).
    void configure(QSqlDatabase &db) const;

    // Creates the database of that name on the server when it does not exist yet, through the
    // server's maintenance database "postgres". The name must have been checked.
    void createDatabaseIfMissing(const QString &name) const;

    // Runs one statement on the server's maintenance database "postgres" (CREATE DATABASE ...
    // TEMPLATE, DROP DATABASE: what no connection to the database itself may run), with its
    // values bound; a failure raises a StorageError with the server's text.
    void runOnMaintenance(const QString &statement, const QVariantList &values = {}) const;

    static bool validDatabaseName(const QString &name);

    // Makes (when missing) the role of the free queries of a company database and gives it
    // what it needs and nothing more: no login, no superuser, no server files, only SELECT on
    // the tables of the schema "public", those of today and those that this user creates later.
    // The connection is to that company database, as its owner. Answers the role's name.
    static QString preparaRolConsulta(const QSqlDatabase &db, const QString &database);

    // Whether an open QPSQL connection has lost its server (a server that ended the session
    // sends its notice and closes the socket): looked at without a round trip, and only while
    // the connection is idle outside a transaction, where any unasked message counts as the
    // end. False for other drivers.
    static bool connectionLost(const QSqlDatabase &db);
};

} // namespace cardo
