/*
 * Keeps prepared statements on the libpq connection under a QSqlDatabase, writes parameters as
 * text and reads text results into Qt values. postgresHandleOf() gives the connection,
 * postgresPreparada() the name of the statement to run on it, PostgresParametros the values to
 * send and postgresValorQt() the value of a field. The statements are remembered per thread, by
 * connection name and server process. When a run fails as postgresPreparadaVieja() tells,
 * postgresOlvidaPreparada() drops the entry so that the next request prepares it anew.
 */
#include "appserver/core/postgres_filas.h"

#include <QDate>
#include <QSqlDriver>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace cardo {

namespace {

// The other types that the driver reads in a way of its own.
constexpr Oid kPfRegproc = 24;
constexpr Oid kPfXid = 28;
constexpr Oid kPfCid = 29;
constexpr Oid kPfAbstime = 702;
constexpr Oid kPfReltime = 703;
constexpr Oid kPfTime = 1083;
constexpr Oid kPfTimestamp = 1114;
constexpr Oid kPfTimestampTz = 1184;
constexpr Oid kPfTimeTz = 1266;
constexpr Oid kPfVoid = 2278; // the driver reads it as an integer

// The statements kept prepared on one connection: each one's name and when it was last used.
struct PfPreparada
{
    QByteArray nombre;
    // The connection's counter at the last use, not a time: the lowest is the least recently used.
    quint64 uso = 0;
    std::vector<Oid> tipos; // of its result's columns, once described
    // Set once the description has been asked for, even if it failed; tipos is then empty, as it
    // is for a statement without columns.
    bool descrita = false;
};
struct PfConexion
{
    QString nombre;
    int proceso = 0;
    // The key is the caller's text before its placeholders are numbered. A text stays as it was
    // first prepared, since numera is not part of the key.
    std::map<QString, PfPreparada> porTexto;
    quint64 usos = 0;
    // Only grows, so the name of a released statement is not used again on this connection.
    quint64 siguiente = 0;
};
// One list per thread, so no lock is needed; a Qt connection belongs to one thread as well.
thread_local std::vector<PfConexion> t_pfPreparadas;
constexpr std::size_t kPfPreparadasPorConexion = 64;

// The statements kept on the connection; a connection of the name with another server process
// starts with none.
PfConexion &pfConexion(const QSqlDatabase &db, PGconn *connection)
{
    const QString name = db.connectionName();
    const int proceso = PQbackendPID(connection);
    auto conexion = std::find_if(t_pfPreparadas.begin(), t_pfPreparadas.end(),
                                 [&](const PfConexion &c) { return c.nombre == name; });
    // Erased without DEALLOCATE: prepared statements end with the server process that held them,
    // and the new one knows none of these names.
    if (conexion != t_pfPreparadas.end() && conexion->proceso != proceso) {
        t_pfPreparadas.erase(conexion);
        conexion = t_pfPreparadas.end();
    }
    if (conexion == t_pfPreparadas.end()) {
        t_pfPreparadas.push_back({name, proceso, {}, 0, 0});
        conexion = std::prev(t_pfPreparadas.end());
    }
    // The reference lasts only until another call adds or erases a connection, as the vector may
    // move its elements.
    return *conexion;
}

void pfLibera(PGconn *connection, const QByteArray &nombre)
{
    // The name needs no quoting: it is made here of lower-case letters, underscores and digits.
    // The outcome is not looked at.
    const QByteArray libera = "DEALLOCATE " + nombre;
    const PostgresResultado liberado(PQexec(connection, libera.constData()));
}

} // namespace

// Answers the statement's name, or an empty one with error set. The list left in tipos belongs to
// the kept entry: it must not be used after that entry is dropped, which a later call for another
// text may do.
QByteArray postgresPreparada(const QSqlDatabase &db, PGconn *connection, const QString &sql, bool numera,
                             QSqlError &error, const std::vector<Oid> **tipos)
{
    PfConexion &conexion = pfConexion(db, connection);
    auto found = conexion.porTexto.find(sql);
    if (found != conexion.porTexto.end() && tipos != nullptr && !found->second.descrita) {
        // Described only as it is prepared: one prepared without, before a change of its tables,
        // would fail its description (and the caller's transaction) as it fails its run.
        pfLibera(connection, found->second.nombre);
        conexion.porTexto.erase(found);
        found = conexion.porTexto.end();
    }
    if (found == conexion.porTexto.end()) {
        // With 64 kept, the least recently used goes first, leaving 63 and room for the new one.
        // This bounds what the server holds for the connection.
        if (conexion.porTexto.size() >= kPfPreparadasPorConexion) {
            const auto oldest =
                std::min_element(conexion.porTexto.begin(), conexion.porTexto.end(),
                                 [](const auto &a, const auto &b) { return a.second.uso < b.second.uso; });
            pfLibera(connection, oldest->second.nombre);
            conexion.porTexto.erase(oldest);
        }
        PfPreparada nueva{"cardo_lectura_" + QByteArray::number(++conexion.siguiente), 0, {}, false};
        // With no parameter types given, the server infers them from the statement, which suits
        // values sent as text.
        const PostgresResultado prepared(
            PQprepare(connection, nueva.nombre.constData(),
                      (numera ? postgresNumerada(sql) : sql.toUtf8()).constData(), 0, nullptr));
        // Nothing is stored on failure, so the next call with this text tries again under a new
        // number.
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            error = postgresError(connection, prepared.get());
            return {};
        }
        found = conexion.porTexto.emplace(sql, std::move(nueva)).first;
    }
    PfPreparada &preparada = found->second;
    preparada.uso = ++conexion.usos;
    if (tipos != nullptr) {
        if (!preparada.descrita) {
            // Set before asking, so that a failed description is not repeated at each call; the
            // statement's name is still answered.
            preparada.descrita = true;
            const PostgresResultado descrita(PQdescribePrepared(connection, preparada.nombre.constData()));
            if (PQresultStatus(descrita.get()) == PGRES_COMMAND_OK) {
                for (int c = 0; c < PQnfields(descrita.get()); ++c) {
                    preparada.tipos.push_back(PQftype(descrita.get(), c));
                }
            }
        }
        *tipos = &preparada.tipos;
    }
    return preparada.nombre;
}

// PostgreSQL gives 0A000 when a prepared statement's result would change its columns after a
// change of a table. Other unsupported features share the code, so a true answer does not prove
// that cause.
bool postgresPreparadaVieja(const PGresult *result)
{
    const char *estado = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return estado != nullptr && qstrcmp(estado, "0A000") == 0;
}

// Takes the same text that was given to postgresPreparada(); a text that is not kept is ignored.
void postgresOlvidaPreparada(const QSqlDatabase &db, PGconn *connection, const QString &sql)
{
    PfConexion &conexion = pfConexion(db, connection);
    const auto found = conexion.porTexto.find(sql);
    if (found != conexion.porTexto.end()) {
        pfLibera(connection, found->second.nombre);
        conexion.porTexto.erase(found);
    }
}

// Null without a driver or with a handle of another kind. The connection still belongs to the Qt
// driver, so the caller must not close it.
PGconn *postgresHandleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the driver's handle by the library's struct.
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)) {
        return *static_cast<PGconn *const *>(handle.constData());
    }
    return nullptr;
}

// Turns each ? outside quotes into $1, $2 and so on: "a = ? AND b = '?' AND c = ?" becomes "a = $1
// AND b = '?' AND c = $2".
QByteArray postgresNumerada(const QString &sql)
{
    QString result;
    result.reserve(sql.size() + 16);
    QChar closing;
    int count = 1;
    for (const QChar c : sql) {
        if (!closing.isNull()) {
            // A doubled quote closes and opens again: the same text.
            if (c == closing) {
                closing = QChar();
            }
            result += c;
        } else if (c == u'?') {
            result += u'$';
            result += QString::number(count++);
        } else {
            if (c == u'\'' || c == u'"' || c == u'`') {
                closing = c;
            }
            result += c;
        }
    }
    return result.toUtf8();
}

// m_texts owns the bytes and m_pointers is what libpq reads, so the pointers last until the next
// take(). On false, a value has a type not written here and the arrays are only partly filled.
bool PostgresParametros::take(const QVariantList &values)
{
    // Both are sized before the loop, so the texts do not move while pointers to them are being
    // taken.
    m_texts.assign(std::size_t(values.size()), QByteArray());
    m_pointers.assign(std::size_t(values.size()), nullptr);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        QByteArray &text = m_texts[std::size_t(i)];
        bool null = value.isNull();
        switch (value.userType()) {
        case QMetaType::QString: {
            const auto *string = static_cast<const QString *>(value.constData());
            // A variant that is not null may hold a null QString; that is sent as NULL, while an
            // empty, non-null one is sent as an empty text.
            null = null || string->isNull();
            if (!null) {
                text = string->toUtf8();
            }
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            // A null variant of these types gets a text too, but its pointer stays null, and that
            // is what makes it NULL.
            text = value.toString().toUtf8();
            break;
        case QMetaType::Bool:
            text = value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
            break;
        case QMetaType::Double: {
            const double number = value.toDouble();
            if (std::isnan(number)) {
                text = QByteArrayLiteral("NaN");
            } else if (std::isinf(number)) {
                text = number > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
            } else {
                // The shortest digits that read back as the same double: 0.1 goes as "0.1",
                // without a tail of rounding digits.
                text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
            }
            break;
        }
        case QMetaType::QDate: {
            const auto *date = static_cast<const QDate *>(value.constData());
            null = null || !date->isValid();
            if (!null) {
                text = date->toString(Qt::ISODate).toLatin1();
            }
            break;
        }
        default:
            // A null needs no text, so it passes whatever its type; a value of a type without a
            // case, such as a QByteArray, is refused.
            if (!null) {
                return false;
            }
            break;
        }
        if (!null) {
            // A text of its own even when empty: libpq's null is the null pointer.
            text.detach();
            m_pointers[std::size_t(i)] = text.constData();
        }
    }
    return true;
}

// Refuses the types that postgresTipoQt() gives as QTime or QDateTime, for which postgresValorQt()
// has no case, and also abstime and reltime, though those map to QDate.
bool postgresTipoLeido(Oid type)
{
    switch (type) {
    case kPfAbstime:
    case kPfReltime:
    case kPfTime:
    case kPfTimeTz:
    case kPfTimestamp:
    case kPfTimestampTz:
        return false;
    default:
        return true;
    }
}

QMetaType postgresTipoQt(Oid type)
{
    switch (type) {
    case kPgBool:
        return QMetaType(QMetaType::Bool);
    case kPgInt8:
        return QMetaType(QMetaType::LongLong);
    case kPgInt2:
    case kPgInt4:
    case kPfVoid:
    case kPfRegproc:
    case kPfXid:
    case kPfCid:
        return QMetaType(QMetaType::Int);
    case kPgNumeric:
    case kPgFloat4:
    case kPgFloat8:
        return QMetaType(QMetaType::Double);
    case kPfAbstime:
    case kPfReltime:
    case kPgDate:
        return QMetaType(QMetaType::QDate);
    case kPfTime:
    case kPfTimeTz:
        return QMetaType(QMetaType::QTime);
    case kPfTimestamp:
    case kPfTimestampTz:
        return QMetaType(QMetaType::QDateTime);
    case kPgBytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// The text must be a field that is not NULL: libpq gives an empty string for a NULL, which would
// read here as false or 0. The caller tells them apart first.
QVariant postgresValorQt(Oid type, const char *text)
{
    switch (postgresTipoQt(type).id()) {
    case QMetaType::Bool:
        return QVariant(text[0] == 't');
    case QMetaType::LongLong: {
        const QByteArray digits = QByteArray::fromRawData(text, qstrlen(text));
        // The sign chooses the variant's type: "-5" gives a signed -5 and "5" an unsigned 5,
        // although postgresTipoQt() says LongLong for both.
        return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
    }
    case QMetaType::Int:
        return QVariant(std::atoi(text));
    case QMetaType::Double: {
        bool ok = false;
        double number = QByteArray::fromRawData(text, qstrlen(text)).toDouble(&ok);
        // Reached when Qt cannot parse the text: PostgreSQL's words for the special values are
        // tried, and anything else gives an invalid variant.
        if (!ok) {
            if (qstricmp(text, "NaN") == 0) {
                number = std::numeric_limits<double>::quiet_NaN();
            } else if (qstricmp(text, "Infinity") == 0) {
                number = std::numeric_limits<double>::infinity();
            } else if (qstricmp(text, "-Infinity") == 0) {
                number = -std::numeric_limits<double>::infinity();
            } else {
                return {};
            }
        }
        return QVariant(number);
    }
    case QMetaType::QDate:
        return QVariant(QDate::fromString(QString::fromLatin1(text), Qt::ISODate));
    case QMetaType::QByteArray: {
        size_t length = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &length);
        // Copied before the release below, since libpq allocated the buffer and only PQfreemem may
        // free it.
        QByteArray value(reinterpret_cast<const char *>(bytes), qsizetype(length));
        PQfreemem(bytes);
        return QVariant(value);
    }
    case QMetaType::QString:
        return QVariant(QString::fromUtf8(text));
    default:
        return {}; // the date-times and times, not read here
    }
}

// Must be called before another command runs on the connection, whose message is that of its
// latest operation. With a result, the SQLSTATE is appended, as in "(42P01)", and becomes the
// error's native code; without one the code is empty.
QSqlError postgresError(PGconn *connection, const PGresult *result)
{
    QString message = QString::fromUtf8(PQerrorMessage(connection));
    QString code;
    if (result != nullptr) {
        code = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        message += QStringLiteral("(%1)").arg(code);
    }
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), message, QSqlError::StatementError,
                     code);
}

void postgresDescarta(PGconn *connection)
{
    // libpq takes no new command until PQgetResult has answered null, so each result left is read
    // and freed; this waits while the server is still sending.
    while (PGresult *result = PQgetResult(connection)) {
        PQclear(result);
    }
}

} // namespace cardo
