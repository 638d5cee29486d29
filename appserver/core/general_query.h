#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

namespace cardo {

// The free queries that users write (the general query screen and the fixed queries of other
// screens). Such a text is never trusted: it must be exactly one SELECT statement (or a WITH
// that leads to one), with at most a final ";", and without any instruction that could change
// a database or reach another file (ATTACH, PRAGMA, INSERT, UPDATE, DELETE, DROP, ...). It runs
// on a read-only connection, SQLite must confirm that the prepared statement does not write,
// and it is bounded: in rows, in bytes and in the work the database engine may do for it, so
// that a runaway query stops with an error instead of holding the server. On PostgreSQL it runs
// inside a transaction declared READ ONLY (rolled back when done) with a statement timeout in
// place of SQLite's count of instructions, and its column names come back in upper case, as the
// server folds unquoted names to lower case. PostgreSQL's functions that read server files or
// run SQL given as text are refused by name; even so, the URL's user should not be a superuser.
class GeneralQuery final
{
public:
    struct Limites
    {
        int renglones = 100'000;
        qsizetype bytes = 64 * 1024 * 1024;
        // Virtual-machine instructions of the database engine; counted, never timed, so that the
        // same query stops at the same point every time.
        qint64 instrucciones = 500'000'000;
        // Wall-clock time of the run: PostgreSQL's statement timeout, which it has in place of
        // the count above, and on SQLite a limit beside it (a slow disk or a busy machine). On
        // SQLite the run also stops when the client of the request has gone.
        int milisegundos = 30'000;
        // On SQLite, what the run may read besides: each column read, by table (or view) and
        // column in upper case, and a refusal when it may not (see SqliteAutorizadorConsulta).
        // Empty: every table of the company. PostgreSQL's read-only role bounds it there.
        std::function<QString(const QString &tabla, const QString &columna)> lector;
        // On PostgreSQL, the rows through Qt Sql's driver instead of libpq's own results (to
        // compare the two: they give the same packet).
        bool porQtSql = false;
        // On PostgreSQL, the statement kept prepared on the connection for the next run of the same
        // text, parsed once (a statement that is run again and again: a report's).
        bool preparada = false;
    };

    // Refuses, with the reason in Spanish, a text that is not one plain SELECT.
    static void verifica(const QString &sql);

    // Checks and runs the text on the connection (which must be read-only) and answers its
    // rows as a data packet. Column types follow the values: integers, floats, texts (sized to
    // the longest) or blobs; a column of texts and numbers is text. Column names are made
    // unique ("X", "X_2") and an empty one is "CAMPO<n>". A failing statement is an Error
    // carrying the database's message.
    static QByteArray ejecuta(const QSqlDatabase &db, const QString &sql, const Limites &limites);
    // The same with values bound, in order, to the "?" of the text.
    static QByteArray ejecuta(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                              const Limites &limites);
    static QByteArray ejecuta(const QSqlDatabase &db, const QString &sql)
    {
        return ejecuta(db, sql, Limites());
    }

    // Cancels the PostgreSQL runs of the process under way, again every moment for up to that
    // long while any is left: a stopping server does not wait for them to reach their limit.
    // Each answers that it was interrupted. (SQLite's runs stop when their client is gone.)
    static void interrumpe(int esperaMs);
};

} // namespace cardo
