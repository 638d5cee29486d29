#include "appserver/core/sql_row_reader.h"

#include "appserver/core/postgres_filas.h"
#include "appserver/core/sql_connections.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"
#include "foundation/column_store.h"
#include "foundation/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTime>
#include <QtGlobal>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace cardo {

namespace {

// How a column's values are taken on the direct path.
enum class SqlrKind { Integer, Number, Date, Boolean, Text, Blob, Other };

SqlrKind sqlrKindOf(FieldType type)
{
    // The order of SqlRowReader::columnValue.
    if (isIntegerType(type)) {
        return SqlrKind::Integer;
    }
    if (isNumericType(type)) {
        return SqlrKind::Number;
    }
    if (type == FieldType::Date) {
        return SqlrKind::Date;
    }
    if (isDateTimeType(type)) {
        return SqlrKind::Other;
    }
    if (type == FieldType::Boolean) {
        return SqlrKind::Boolean;
    }
    if (isTextType(type)) {
        return SqlrKind::Text;
    }
    return SqlrKind::Blob;
}

struct SqlrStatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using SqlrStatement = std::unique_ptr<sqlite3_stmt, SqlrStatementDeleter>;

[[noreturn]] void sqlrFail(sqlite3 *db)
{
    throw StorageError(
        QStringLiteral("Error en la base de datos: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

void sqlrBindText(sqlite3_stmt *statement, int index, const QString &text)
{
    sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * qsizetype(sizeof(QChar))),
                        SQLITE_TRANSIENT);
}

// The value of a cell as Qt Sql's SQLite driver reads it (by the value's storage class).
QVariant sqlrQtValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default: {
        const void *text = sqlite3_column_text16(statement, column);
        return QString(static_cast<const QChar *>(text), sqlite3_column_bytes16(statement, column) / 2);
    }
    }
}

inline bool sqlrDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "yyyy-mm-dd" exactly, as days; false for any other text, left to Qt's reading.
bool sqlrIsoDate(const char *text, int length, PacketCell &cell)
{
    if (length != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!sqlrDigit(text[i])) {
            return false;
        }
    }
    const int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    const QDate date(year, month, day);
    cell = date.isValid() ? PacketCell::ofNumber(DateTime::fromQDate(date).days()) : PacketCell();
    return true;
}

// The rows of a statement into the writer, straight from SQLite; a value that its storage class
// does not give directly goes the way Qt Sql would take it.
// kept is the statement the connection keeps prepared, when it keeps one; without it the
// statement is prepared for this read alone.
void sqlrReadSqlite(sqlite3 *db, sqlite3_stmt *kept, const QString &sql, const QVariantList &values,
                    const std::vector<TableColumn> &columns, DataPacketWriter &writer)
{
    sqlite3_stmt *raw = kept;
    SqlrStatement own;
    if (raw == nullptr) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
            sqlrFail(db);
        }
        own.reset(raw);
    }
    if (sqlite3_column_count(raw) != int(columns.size())) {
        throw StorageError(
            QStringLiteral("Error en la base de datos: la consulta no da las columnas de la tabla"));
    }
    for (int i = 0; i < values.size(); ++i) {
        if (bindSqliteValue(raw, i + 1, values.at(i)) != SQLITE_OK) {
            sqlrFail(db);
        }
    }
    const std::size_t count = columns.size();
    std::vector<SqlrKind> kinds(count);
    for (std::size_t c = 0; c < count; ++c) {
        kinds[c] = sqlrKindOf(columns[c].type);
    }
    const std::vector<FieldDef> &fields = writer.fields();
    std::vector<PacketCell> cells(count);
    std::vector<QByteArray> held(count);
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) {
            break;
        }
        if (step != SQLITE_ROW) {
            sqlrFail(db);
        }
        for (std::size_t c = 0; c < count; ++c) {
            const int i = int(c);
            const int storage = sqlite3_column_type(raw, i);
            PacketCell &cell = cells[c];
            if (storage == SQLITE_NULL) {
                cell = PacketCell();
                continue;
            }
            bool direct = false;
            switch (kinds[c]) {
            case SqlrKind::Integer:
                if (storage == SQLITE_INTEGER) {
                    cell = PacketCell::ofInteger(sqlite3_column_int64(raw, i));
                    direct = true;
                }
                break;
            case SqlrKind::Number:
                if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                    cell =
                        PacketCell::ofNumber(storage == SQLITE_FLOAT ? sqlite3_column_double(raw, i)
                                                                     : double(sqlite3_column_int64(raw, i)));
                    direct = true;
                }
                break;
            case SqlrKind::Date:
                if (storage == SQLITE_TEXT) {
                    const auto *date = reinterpret_cast<const char *>(sqlite3_column_text(raw, i));
                    direct = sqlrIsoDate(date, sqlite3_column_bytes(raw, i), cell);
                }
                break;
            case SqlrKind::Boolean:
                if (storage == SQLITE_INTEGER) {
                    cell = PacketCell::ofInteger(sqlite3_column_int64(raw, i) != 0 ? 1 : 0);
                    direct = true;
                }
                break;
            case SqlrKind::Text:
                if (storage == SQLITE_TEXT) {
                    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(raw, i));
                    const auto length = std::size_t(sqlite3_column_bytes(raw, i));
                    // Qt Sql reads through UTF-16: only well-formed UTF-8 comes back the same.
                    if (ColumnStore::isValidUtf8(bytes, length)) {
                        cell = PacketCell::ofBytes(std::string_view(bytes, length));
                        direct = true;
                    }
                }
                break;
            case SqlrKind::Blob:
                if (storage == SQLITE_BLOB) {
                    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(raw, i));
                    cell = PacketCell::ofBytes(
                        std::string_view(bytes, std::size_t(sqlite3_column_bytes(raw, i))));
                    direct = true;
                }
                break;
            case SqlrKind::Other:
                break;
            }
            if (!direct) {
                cell = DataPacketWriter::cellOf(
                    fields[c], SqlRowReader::columnValue(columns[c], sqlrQtValue(raw, i)), held[c]);
            }
        }
        writer.addRow(cells.data(), count);
    }
}

// The rows of a statement's whole result on PostgreSQL into the writer, straight from libpq's
// text; a value that is not in the type of its column goes the way Qt Sql would take it. False,
// with nothing read, when a column's values are date-times or times (the driver reads those in
// its own way), a column of the result is, or the result has not the table's columns.
bool sqlrReadPostgres(const PGresult *rows, const std::vector<TableColumn> &columns, DataPacketWriter &writer)
{
    const std::size_t count = columns.size();
    if (PQnfields(rows) != int(count)) {
        return false;
    }
    std::vector<SqlrKind> kinds(count);
    std::vector<Oid> types(count);
    for (std::size_t c = 0; c < count; ++c) {
        kinds[c] = sqlrKindOf(columns[c].type);
        types[c] = PQftype(rows, int(c));
        if (kinds[c] == SqlrKind::Other || !postgresTipoLeido(types[c])) {
            return false;
        }
    }
    const std::vector<FieldDef> &fields = writer.fields();
    std::vector<PacketCell> cells(count);
    std::vector<QByteArray> held(count);
    const int rowCount = PQntuples(rows);
    for (int r = 0; r < rowCount; ++r) {
        for (std::size_t c = 0; c < count; ++c) {
            const int i = int(c);
            PacketCell &cell = cells[c];
            if (PQgetisnull(rows, r, i)) {
                cell = PacketCell();
                continue;
            }
            const char *value = PQgetvalue(rows, r, i);
            const auto length = std::size_t(PQgetlength(rows, r, i));
            const Oid type = types[c];
            bool direct = false;
            switch (kinds[c]) {
            case SqlrKind::Integer:
                if (type == kPgInt2 || type == kPgInt4 || type == kPgInt8) {
                    qint64 number = 0;
                    const auto [end, error] = std::from_chars(value, value + length, number);
                    if (error == std::errc() && end == value + length) {
                        cell = PacketCell::ofInteger(number);
                        direct = true;
                    }
                }
                break;
            case SqlrKind::Number:
                if (type == kPgFloat8 || type == kPgFloat4 || type == kPgNumeric) {
                    double number = 0;
                    const auto [end, error] = std::from_chars(value, value + length, number);
                    if (error == std::errc() && end == value + length && std::isfinite(number)) {
                        cell = PacketCell::ofNumber(number);
                        direct = true;
                    }
                }
                break;
            case SqlrKind::Date:
                if (type == kPgDate) {
                    direct = sqlrIsoDate(value, int(length), cell);
                }
                break;
            case SqlrKind::Boolean:
                if (type == kPgBool) {
                    cell = PacketCell::ofInteger(value[0] == 't' ? 1 : 0);
                    direct = true;
                }
                break;
            case SqlrKind::Text:
                if ((type == kPgVarchar || type == kPgBpchar || type == kPgText) &&
                    ColumnStore::isValidUtf8(value, length)) {
                    cell = PacketCell::ofBytes(std::string_view(value, length));
                    direct = true;
                }
                break;
            case SqlrKind::Blob:
            case SqlrKind::Other:
                break;
            }
            if (!direct) {
                cell = DataPacketWriter::cellOf(
                    fields[c], SqlRowReader::columnValue(columns[c], postgresValorQt(type, value)), held[c]);
            }
        }
        writer.addRow(cells.data(), count);
    }
    return true;
}

// On PostgreSQL through libpq: the statement prepared once on the connection through the protocol
// and run with its values in one round trip, its whole result read straight into the writer. False,
// with nothing read, where that road does not serve (a value libpq's road does not bind, a column
// of date-times or times) and the caller goes through Qt Sql.
bool sqlrReadPostgresPreparada(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                               const std::vector<TableColumn> &columns, DataPacketWriter &writer)
{
    PGconn *connection = postgresHandleOf(db);
    if (connection == nullptr || PQstatus(connection) != CONNECTION_OK) {
        return false;
    }
    for (const TableColumn &c : columns) {
        if (sqlrKindOf(c.type) == SqlrKind::Other) {
            return false;
        }
    }
    PostgresParametros parameters;
    if (!parameters.take(values)) {
        return false;
    }
    // Whatever the driver left unread goes first, as the driver drops it before its next statement.
    postgresDescarta(connection);
    for (int intento = 0;; ++intento) {
        QSqlError error;
        const QByteArray nombre = postgresPreparada(db, connection, sql, true, error);
        if (nombre.isEmpty()) {
            throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(error.text()));
        }
        const PostgresResultado rows(PQexecPrepared(connection, nombre.constData(), parameters.count(),
                                                    parameters.values(), nullptr, nullptr, 0));
        if (PQresultStatus(rows.get()) == PGRES_TUPLES_OK) {
            return sqlrReadPostgres(rows.get(), columns, writer);
        }
        // A table whose columns changed since the statement was prepared: prepared again, once (outside
        // a transaction, which the failure would have ended).
        if (intento > 0 || !postgresPreparadaVieja(rows.get()) ||
            PQtransactionStatus(connection) != PQTRANS_IDLE) {
            throw StorageError(QStringLiteral("Error en la base de datos: %1")
                                   .arg(postgresError(connection, rows.get()).text()));
        }
        postgresOlvidaPreparada(db, connection, sql);
    }
}

// The rows through Qt Sql. On PostgreSQL the connection keeps the statement prepared for the
// next read like it (each read one round trip, planned once); the direct read takes its whole
// result in one piece and reads it from libpq's result, without a QVariant per value.
void sqlrReadQtSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                   const std::vector<TableColumn> &columns, DataPacketWriter &writer, bool direct)
{
    // Elsewhere (SQLite read the slow way, for comparison) the statement is this read's own.
    const bool postgres = SqlDialect::isPostgres(db);
    SqlRetenida retenida = postgres ? SqlConnections::consulta(db, sql) : SqlRetenida(sqlPrepare(db, sql));
    QSqlQuery &query = retenida.query();
    direct = direct && postgres;
    // A kept statement may have been read either way before: set for this read.
    query.setForwardOnly(!direct);
    for (int i = 0; i < values.size(); ++i) {
        query.bindValue(i, values.at(i));
    }
    if (!query.exec()) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(query.lastError().text()));
    }
    if (direct) {
        const QVariant handle = query.result() ? query.result()->handle() : QVariant();
        // Qt names the result's handle by the library's struct.
        if (handle.isValid() &&
            (qstrcmp(handle.typeName(), "PGresult*") == 0 || qstrcmp(handle.typeName(), "pg_result*") == 0)) {
            const auto *rows = *static_cast<const PGresult *const *>(handle.constData());
            if (rows != nullptr && sqlrReadPostgres(rows, columns, writer)) {
                return;
            }
        }
    }
    std::vector<QVariant> row(columns.size());
    while (query.next()) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            row[c] = SqlRowReader::columnValue(columns[c], query.value(int(c)));
        }
        writer.addRow(row);
    }
    if (query.lastError().isValid()) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(query.lastError().text()));
    }
}

// Before main, so that no database that the process opens earlier gets SQLite started first.
[[maybe_unused]] const bool g_sqlrConfigured = configureSqliteForServer();

} // namespace

int bindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Qt Sql binds a null text, a null byte array and an invalid date or time as NULL too.
    bool null = value.isNull();
    switch (value.userType()) {
    case QMetaType::QString:
        null = null || static_cast<const QString *>(value.constData())->isNull();
        break;
    case QMetaType::QByteArray:
        null = null || static_cast<const QByteArray *>(value.constData())->isNull();
        break;
    case QMetaType::QDateTime:
        null = null || !static_cast<const QDateTime *>(value.constData())->isValid();
        break;
    case QMetaType::QDate:
        null = null || !static_cast<const QDate *>(value.constData())->isValid();
        break;
    case QMetaType::QTime:
        null = null || !static_cast<const QTime *>(value.constData())->isValid();
        break;
    default:
        break;
    }
    if (null) {
        return sqlite3_bind_null(statement, index);
    }
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(statement, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::QDateTime:
        sqlrBindText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs));
        return SQLITE_OK;
    case QMetaType::QTime:
        sqlrBindText(statement, index, value.toTime().toString(u"hh:mm:ss.zzz"));
        return SQLITE_OK;
    default:
        sqlrBindText(statement, index, value.toString());
        return SQLITE_OK;
    }
}

bool configureSqliteForServer()
{
    static const bool taken = [] {
        // Refused with SQLITE_MISUSE once SQLite has been initialised.
        bool ok = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
        if (ok && sqlite3_threadsafe() != 0) {
            ok = sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;
        }
        if (!ok) {
            qWarning("SQLite was already in use: the server runs with its default configuration");
        }
        sqlite3_initialize();
        return ok;
    }();
    return taken;
}

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3 *const *>(handle.constData());
    }
    return nullptr;
}

void SqlRowReader::read(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                        const std::vector<TableColumn> &columns, DataPacketWriter &writer, Path path)
{
    sqlite3 *handle = path == Path::Best ? sqliteHandleOf(db) : nullptr;
    if (handle != nullptr) {
        const SqlSentenciaRetenida kept = SqlConnections::sentencia(db, sql);
        sqlrReadSqlite(handle, kept.statement(), sql, values, columns, writer);
    } else if (path != Path::Best || !SqlDialect::isPostgres(db) ||
               !sqlrReadPostgresPreparada(db, sql, values, columns, writer)) {
        sqlrReadQtSql(db, sql, values, columns, writer, path == Path::Best);
    }
}

QVariant SqlRowReader::columnValue(const TableColumn &column, const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (isIntegerType(column.type)) {
        return value.toLongLong();
    }
    if (isNumericType(column.type)) {
        return value.toDouble();
    }
    if (column.type == FieldType::Date) {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(DateTime::fromQDate(date).days()) : QVariant();
    }
    if (isDateTimeType(column.type)) {
        const QDateTime when = value.toDateTime();
        return when.isValid() ? QVariant(DateTime::fromQDateTime(when).days()) : QVariant();
    }
    if (column.type == FieldType::Boolean) {
        return value.toBool();
    }
    if (isTextType(column.type)) {
        return value.toString();
    }
    return value.toByteArray();
}

} // namespace cardo
