#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <libpq-fe.h>

#include <memory>
#include <vector>

namespace cardo {

// What the readers of rows need to read a PostgreSQL result through libpq itself, beside Qt Sql's
// driver on the same connection: the rows are taken as the text the server sends, without a
// QVariant per value, and whatever is not taken directly is converted exactly as the driver would
// convert it (postgresValorQt), so that both roads give the same values.

// The types of libpq's results that the readers take, as the server numbers them (pg_type.h is
// the server's header, not the client's).
inline constexpr Oid kPgBool = 16;
inline constexpr Oid kPgBytea = 17;
inline constexpr Oid kPgInt8 = 20;
inline constexpr Oid kPgInt2 = 21;
inline constexpr Oid kPgInt4 = 23;
inline constexpr Oid kPgText = 25;
inline constexpr Oid kPgFloat4 = 700;
inline constexpr Oid kPgFloat8 = 701;
inline constexpr Oid kPgBpchar = 1042;
inline constexpr Oid kPgVarchar = 1043;
inline constexpr Oid kPgDate = 1082;
inline constexpr Oid kPgNumeric = 1700;

// The libpq connection under a Qt Sql connection to PostgreSQL; nullptr for any other backend.
PGconn *postgresHandleOf(const QSqlDatabase &db);

// The statement with each "?" outside quotes numbered as PostgreSQL's $1, $2..., as the driver
// numbers them when it prepares a statement.
QByteArray postgresNumerada(const QString &sql);

// The values bound to a statement's parameters, as the text that libpq sends: null, texts,
// integers, numbers and dates, with the values the driver would give the server. take() is false
// for a value of another type (date-times, times, blobs...), which is left to the driver.
class PostgresParametros final
{
public:
    bool take(const QVariantList &values);
    int count() const { return int(m_pointers.size()); }
    const char *const *values() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char *> m_pointers;
};

// Whether values of the type (a column's type in a result) are read here; the date-times and
// times are not (the driver reads them in its own way).
bool postgresTipoLeido(Oid type);

// The type that the driver gives a column of the type.
QMetaType postgresTipoQt(Oid type);

// A non-null value of a column of a type that postgresTipoLeido takes, as the driver gives it
// (an invalid QVariant for the others).
QVariant postgresValorQt(Oid type, const char *text);

// The error of a failed result (or of the connection when there is no result) as the driver
// reports it: its text, and the SQLSTATE as the native code.
QSqlError postgresError(PGconn *connection, const PGresult *result);

// A result of libpq's, cleared when it goes.
struct PostgresResultadoLibera
{
    void operator()(PGresult *result) const { PQclear(result); }
};
using PostgresResultado = std::unique_ptr<PGresult, PostgresResultadoLibera>;

// The statements that this thread's PostgreSQL connections keep prepared through libpq, each run
// then in one round trip and parsed once: by connection (its name and its server process: a
// connection opened again under the same name is another one) and then by text, at most 64 on a
// connection (the least lately used goes for a new one).
//
// The name on the connection of the statement kept for the text, prepared now when it is not yet
// (its "?" numbered as $1, $2... when numera); empty, with the server's error, when the server
// refuses it. Nothing may be left to read on the connection. With tipos, the types of the columns
// of its result, described as it is prepared (empty when the server does not describe it).
QByteArray postgresPreparada(const QSqlDatabase &db, PGconn *connection, const QString &sql, bool numera,
                             QSqlError &error, const std::vector<Oid> **tipos = nullptr);
// Whether a run of a kept statement failed because a table that it reads has changed its columns
// since it was prepared: after postgresOlvidaPreparada it is prepared again and runs (outside a
// transaction, which the failure has ended).
bool postgresPreparadaVieja(const PGresult *result);
// The statement kept for the text is let go; the next run prepares it again.
void postgresOlvidaPreparada(const QSqlDatabase &db, PGconn *connection, const QString &sql);

// Nothing left to read on the connection: the rest of a result that the driver did not read to
// its end is dropped, as the driver drops it before its next statement.
void postgresDescarta(PGconn *connection);

} // namespace cardo
