#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;

namespace cardo {

// The SQLite library of the connection behind a Qt Sql connection; null for other drivers.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Turns off, on a freshly opened SQLite connection, what no statement of this server needs and
// a hostile one could use: the two-argument fts3_tokenizer() (it installs a tokenizer from a
// pointer that the caller gives), loading extensions, functions with side effects inside the
// schema's views and triggers (untrusted schema), and writes to the schema tables.
// Throws StorageError when the library refuses one of them.
void sqliteEndureceConexion(const QSqlDatabase &db);

// Replaces, on a freshly opened SQLite connection, upper() and lower(), which fold only ASCII
// letters, with ones that fold every letter as QString does ("García" and "GARCÍA" meet), so
// that the searches that compare UPPER(column) with UPPER(?) find accented names. NULL stays
// NULL and any other value is folded as its text, as the built-in ones do. Throws StorageError
// when the library refuses them.
void sqliteFuncionesTexto(const QSqlDatabase &db);

// While alive, the statements prepared on the connection may only read the tables and views of
// the main database and call plain functions; anything else (virtual-table modules such as
// fts3tokenize or dbstat, the pragma_* table-valued functions, ATTACH, PRAGMA, writes of any
// kind, functions outside the list) makes the statement fail to prepare. The free queries run
// under it. A no-op on other drivers.
//
// A reader narrows it further: each column the statement reads is first shown to it with its
// table or view in upper case, and a text it answers is the refusal. A read for no column
// (COUNT(*)) comes with an empty column, and so does a view for the tables it reads, which are
// not shown themselves.
class SqliteAutorizadorConsulta final
{
public:
    using Lector = std::function<QString(const QString &tabla, const QString &columna)>;

    explicit SqliteAutorizadorConsulta(const QSqlDatabase &db, Lector lector = {});
    ~SqliteAutorizadorConsulta();
    SqliteAutorizadorConsulta(const SqliteAutorizadorConsulta &) = delete;
    SqliteAutorizadorConsulta &operator=(const SqliteAutorizadorConsulta &) = delete;

    // The first refusal of the statement last prepared, in Spanish; empty when none.
    QString rechazo() const { return m_rechazo; }
    // Whether that refusal was a write.
    bool rechazoEscritura() const { return m_escritura; }

private:
    static int autoriza(void *self, int action, const char *a, const char *b, const char *database,
                        const char *trigger);
    int decide(int action, const char *a, const char *b, const char *database, const char *vista);
    int lee(const QString &tabla, const char *columna, const char *vista);
    int niega(const QString &rechazo, bool escritura = false);

    sqlite3 *m_db;
    QSet<QString> m_tablas; // upper-case names of the main database's tables and views
    Lector m_lector;
    QSet<QString> m_deVistas; // upper-case names of the tables read inside views let through
    QString m_rechazo;
    bool m_escritura = false;
};

} // namespace cardo
