#include "appserver/core/data_set_operations.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/sql_connections.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sql_filter.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"
#include "foundation/date_time.h"
#include "foundation/error.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include <sqlite3.h>

namespace cardo {

namespace {

// A statement that the database refused, with its error kept for classification.
struct DsoStatementFailure
{
    QSqlError error;
};

// The error that Qt Sql's SQLite driver gives for a failed prepare or step, in its words, so
// that a failure reads the same whichever way the statement ran.
QSqlError dsoSqliteError(sqlite3 *handle, const char *what, QSqlError::ErrorType type, int code)
{
    return QSqlError(QString::fromLatin1(what),
                     QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle))), type,
                     QString::number(code));
}

// One run of a statement: the rows it gives (a SELECT's) and the rows it changed. On SQLite it
// steps the statement itself, which it resets when it finishes or goes; elsewhere it reads the
// Qt Sql query that ran.
class DsoRun final
{
public:
    explicit DsoRun(QSqlQuery &query)
        : m_query(&query)
    {}
    DsoRun(sqlite3_stmt *statement, int changes, bool row)
        : m_statement(statement)
        , m_changes(changes)
        , m_row(row)
    {}
    ~DsoRun() { finish(); }
    DsoRun(DsoRun &&other) noexcept
        : m_query(std::exchange(other.m_query, nullptr))
        , m_statement(std::exchange(other.m_statement, nullptr))
        , m_changes(other.m_changes)
        , m_row(other.m_row)
        , m_first(other.m_first)
    {}
    DsoRun(const DsoRun &) = delete;
    DsoRun &operator=(const DsoRun &) = delete;
    DsoRun &operator=(DsoRun &&) = delete;

    // Moves to the next row of the result; false after the last.
    bool next()
    {
        if (m_query != nullptr) {
            return m_query->next();
        }
        if (m_statement == nullptr) {
            return false;
        }
        if (m_first) {
            m_first = false;
        } else if (m_row) {
            m_row = sqlite3_step(m_statement) == SQLITE_ROW;
        }
        return m_row;
    }

    // The value of a column of the current row, a text or a null.
    QString text(int column) const
    {
        if (m_query != nullptr) {
            const QVariant v = m_query->value(column);
            return v.isNull() ? QString() : v.toString();
        }
        if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) {
            return {};
        }
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
    bool isNull(int column) const
    {
        return m_query != nullptr ? m_query->value(column).isNull()
                                  : sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }

    int rowsAffected() const { return m_query != nullptr ? m_query->numRowsAffected() : m_changes; }

    // Lets the statement go: it holds no read open afterwards.
    void finish()
    {
        if (m_query != nullptr) {
            m_query->finish();
        } else if (m_statement != nullptr) {
            sqlite3_reset(m_statement);
        }
        m_row = false;
    }

private:
    QSqlQuery *m_query = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_changes = 0;
    bool m_row = false;
    bool m_first = true;
};

// The statements of one apply, each prepared the first time it runs and run again, with new values,
// for every row that needs it. On SQLite they go through SQLite's own interface, taken from the
// statements that the thread's connection keeps prepared (see SqlConnections::sentencia), so
// that the next apply on the connection parses none of them again; a statement that the
// connection does not keep is prepared for this apply alone. Values are bound as Qt Sql binds
// them and failures worded as Qt Sql words them. PostgreSQL goes through Qt Sql.
class DsoStatements final
{
public:
    explicit DsoStatements(const QSqlDatabase &db)
        : m_db(db)
        , m_postgres(SqlDialect::isPostgres(db))
        , m_sqlite(m_postgres ? nullptr : sqliteHandleOf(db))
    {}

    bool postgres() const { return m_postgres; }

    DsoRun run(const QString &sql, const QVariantList &values)
    {
        if (m_sqlite != nullptr) {
            sqlite3_stmt *statement = sqlitePrepared(sql);
            for (int i = 0; i < values.size(); ++i) {
                const int bound = bindSqliteValue(statement, i + 1, values.at(i));
                if (bound != SQLITE_OK) {
                    const QSqlError error = dsoSqliteError(m_sqlite, "Unable to bind parameters",
                                                           QSqlError::StatementError, bound);
                    sqlite3_clear_bindings(statement);
                    throw DsoStatementFailure{error};
                }
            }
            return step(statement);
        }
        QSqlQuery &query = prepared(sql);
        for (int i = 0; i < values.size(); ++i) {
            query.bindValue(i, values.at(i));
        }
        if (!query.exec()) {
            throw DsoStatementFailure{query.lastError()};
        }
        return DsoRun(query);
    }

    // A statement without values whose failure is the database's (the row savepoints). PostgreSQL
    // prepares no savepoint, so there it runs as it is.
    void runPlain(const QString &sql)
    {
        if (m_sqlite != nullptr) {
            try {
                step(sqlitePrepared(sql));
            } catch (const DsoStatementFailure &failure) {
                fail(failure.error);
            }
            return;
        }
        if (m_postgres) {
            QSqlQuery query(m_db);
            if (!query.exec(sql)) {
                fail(query.lastError());
            }
            return;
        }
        QSqlQuery &query = prepared(sql);
        if (!query.exec()) {
            fail(query.lastError());
        }
    }

private:
    [[noreturn]] static void fail(const QSqlError &error)
    {
        throw StorageError(QStringLiteral("Error en la base de datos: %1").arg(error.text()));
    }

    // Runs the bound statement to its first row (a SELECT's) or to its end.
    DsoRun step(sqlite3_stmt *statement)
    {
        const int stepped = sqlite3_step(statement);
        if (stepped == SQLITE_ROW) {
            return DsoRun(statement, 0, true);
        }
        if (stepped == SQLITE_DONE) {
            const int changes = sqlite3_changes(m_sqlite);
            sqlite3_reset(statement);
            return DsoRun(nullptr, changes, false);
        }
        const int code = sqlite3_reset(statement);
        const QSqlError error = dsoSqliteError(m_sqlite, "Unable to fetch row", QSqlError::ConnectionError,
                                               code != SQLITE_OK ? code : stepped);
        throw DsoStatementFailure{error};
    }

    sqlite3_stmt *sqlitePrepared(const QString &sql)
    {
        auto found = m_sqliteStatements.find(sql);
        if (found == m_sqliteStatements.end()) {
            auto held = std::make_unique<DsoSqliteStatement>(SqlConnections::sentencia(m_db, sql));
            held->statement = held->kept.statement();
            if (held->statement == nullptr) {
                const QByteArray text = sql.toUtf8();
                const int prepared =
                    sqlite3_prepare_v2(m_sqlite, text.constData(), int(text.size()), &held->own, nullptr);
                if (prepared != SQLITE_OK || held->own == nullptr) {
                    fail(dsoSqliteError(m_sqlite, "Unable to execute statement", QSqlError::StatementError,
                                        prepared));
                }
                held->statement = held->own;
            }
            found = m_sqliteStatements.emplace(sql, std::move(held)).first;
        }
        return found->second->statement;
    }

    QSqlQuery &prepared(const QString &sql)
    {
        auto found = m_queries.find(sql);
        if (found == m_queries.end()) {
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            if (!query.prepare(sql)) {
                fail(query.lastError());
            }
            found = m_queries.emplace(sql, std::move(query)).first;
        }
        return found->second;
    }

    // A statement lent by the connection for this apply, or one of the apply's own.
    struct DsoSqliteStatement
    {
        explicit DsoSqliteStatement(SqlSentenciaRetenida lent)
            : kept(std::move(lent))
        {}
        ~DsoSqliteStatement() { sqlite3_finalize(own); }
        DsoSqliteStatement(const DsoSqliteStatement &) = delete;
        DsoSqliteStatement &operator=(const DsoSqliteStatement &) = delete;

        SqlSentenciaRetenida kept;
        sqlite3_stmt *own = nullptr;
        sqlite3_stmt *statement = nullptr;
    };

    const QSqlDatabase &m_db;
    const bool m_postgres;
    sqlite3 *const m_sqlite;
    std::map<QString, QSqlQuery> m_queries;
    std::map<QString, std::unique_ptr<DsoSqliteStatement>> m_sqliteStatements;
};

enum class DsoCategory { Text, Number, Date, Boolean, Bytes, Other };

DsoCategory dsoCategoryOf(FieldType type)
{
    if (isTextType(type)) {
        return DsoCategory::Text;
    }
    if (isNumericType(type)) {
        return DsoCategory::Number;
    }
    if (isDateTimeType(type)) {
        return DsoCategory::Date;
    }
    if (type == FieldType::Boolean) {
        return DsoCategory::Boolean;
    }
    if (isBlobType(type)) {
        return DsoCategory::Bytes;
    }
    return DsoCategory::Other;
}

bool dsoIsCurrency(FieldType type)
{
    return type == FieldType::Currency || type == FieldType::BCD;
}

// The value of one delta cell, as it is bound for its column. An amount goes to a money column
// as monedaEnColumna gives it (an amount beyond one is refused by the row's checks before it is
// bound), and a Currency field to any other number column as its units.
QVariant dsoCell(const PacketContent &delta, int field, ColumnStore::Slot slot, const TableColumn &column)
{
    const ColumnStore &store = delta.rows;
    if (store.isNull(field, slot)) {
        return {};
    }
    const FieldType type = delta.fields[std::size_t(field)].type;
    if (dsoIsCurrency(column.type)) {
        const std::optional<Currency> amount = monedaDelPaquete(delta, field, slot);
        const std::optional<double> value = amount ? monedaEnColumna(*amount) : std::nullopt;
        return value ? QVariant(*value) : QVariant();
    }
    switch (store.kind(field)) {
    case StorageKind::Int32:
        return qlonglong(store.int32At(field, slot));
    case StorageKind::Int64:
        if (dsoIsCurrency(type)) {
            return Currency::fromRaw(store.int64At(field, slot)).toDouble();
        }
        return qlonglong(store.int64At(field, slot));
    case StorageKind::Double: {
        const double days = store.doubleAt(field, slot);
        if (column.type == FieldType::Date) {
            return DateTime(days).toQDate();
        }
        if (isDateTimeType(column.type)) {
            return DateTime(days).toQDateTime();
        }
        return days;
    }
    case StorageKind::Bool:
        return store.boolAt(field, slot);
    case StorageKind::Text: {
        // An empty text is written as an empty text, never as NULL: a column whose texts are all
        // empty has no buffer, and a null pointer would give a null QString.
        const std::string_view bytes = store.bytesAt(field, slot);
        return bytes.empty() ? QString(QLatin1String(""))
                             : QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    case StorageKind::Bytes: {
        const std::string_view bytes = store.bytesAt(field, slot);
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    }
    return {};
}

QString dsoValueText(const QVariant &value)
{
    if (value.isNull()) {
        return QStringLiteral("<NULL>");
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return value.toString();
}

enum class DsoStatement { Insert, Update, Delete };

QString dsoStatementWord(DsoStatement s)
{
    switch (s) {
    case DsoStatement::Insert:
        return QStringLiteral("INSERT");
    case DsoStatement::Update:
        return QStringLiteral("UPDATE");
    case DsoStatement::Delete:
        break;
    }
    return QStringLiteral("DELETE");
}

// The values that a server set in the rows of a delta it took, against the delta as it came: the
// written cells that differ from the client's, by row, and the packet that gives them back.
class DsoServerValues final
{
public:
    DsoServerValues(const PacketContent &delta, std::function<bool(int)> writes)
        : m_delta(delta)
        , m_writes(std::move(writes))
    {}

    // A row that was written: its cells that the server set are kept for the answer.
    void note(ColumnStore::Slot slot)
    {
        const PacketContent *received = m_delta.received.get();
        if (received == nullptr || received->fields.size() != m_delta.fields.size()) {
            return;
        }
        if (!m_asked) {
            m_asked = true;
            // Which fields a row writes, asked once. A field whose column is still kept as it came,
            // in rows that are still those that came, holds no value of the server in any row.
            const bool sameRows = m_delta.recordIds == received->recordIds &&
                                  m_delta.status == received->status &&
                                  m_delta.unchanged == received->unchanged;
            m_any = false;
            for (int f = 0; f < int(m_delta.fields.size()); ++f) {
                const bool written = m_writes(f) && m_delta.rows.kind(f) == received->rows.kind(f) &&
                                     !(sameRows && m_delta.rows.sameColumnAs(received->rows, f));
                m_written.push_back(written);
                m_any = m_any || written;
            }
            m_fieldSet.assign(m_delta.fields.size(), false);
        }
        if (!m_any) {
            return;
        }
        const std::optional<ColumnStore::Slot> came = receivedSlot(*received, slot);
        if (!came) {
            return;
        }
        const bool modified = m_delta.status[slot] == DeltaStatus::Modified;
        bool any = false;
        for (int f = 0; f < int(m_delta.fields.size()); ++f) {
            if (!m_written[std::size_t(f)] || (modified && m_delta.isUnchanged(slot, f))) {
                continue;
            }
            const ColumnStore::Slot client = modified && received->isUnchanged(*came, f) ? *came - 1 : *came;
            if (!ColumnStore::sameCell(m_delta.rows, f, slot, received->rows, f, client)) {
                m_fieldSet[std::size_t(f)] = true;
                any = true;
            }
        }
        if (any) {
            m_slots.push_back(slot);
        }
    }

    // The delta of inserted rows that gives, for each row noted with values of the server, the
    // stored value of every field that the server set in some row; empty when none.
    QByteArray packet() const
    {
        if (m_slots.empty()) {
            return {};
        }
        std::vector<FieldDef> fields;
        std::vector<int> from;
        std::vector<StorageKind> kinds;
        for (std::size_t f = 0; f < m_fieldSet.size(); ++f) {
            if (m_fieldSet[f]) {
                fields.push_back(m_delta.fields[f]);
                from.push_back(int(f));
                kinds.push_back(m_delta.rows.kind(int(f)));
            }
        }
        ColumnStore store(kinds);
        std::vector<ColumnStore::Slot> filas;
        std::vector<quint64> ids;
        for (const ColumnStore::Slot slot : m_slots) {
            const ColumnStore::Slot row = store.appendNullSlot();
            const bool modified = m_delta.status[slot] == DeltaStatus::Modified;
            for (std::size_t c = 0; c < from.size(); ++c) {
                // A cell that the row did not change is stored as it was.
                const ColumnStore::Slot source =
                    modified && m_delta.isUnchanged(slot, from[c]) ? slot - 1 : slot;
                store.copyCell(int(c), row, m_delta.rows, from[c], source);
            }
            filas.push_back(row);
            ids.push_back(m_delta.recordIds[slot]);
        }
        return DataPacket::encode(PacketKind::Delta, fields, {}, store, filas,
                                  std::vector<DeltaStatus>(filas.size(), DeltaStatus::Inserted), ids);
    }

private:
    // The slot of the row as it came: the same slot while the delta keeps the rows it came with
    // (as a rule), else found by its record id.
    std::optional<ColumnStore::Slot> receivedSlot(const PacketContent &received, ColumnStore::Slot slot)
    {
        const quint64 id = m_delta.recordIds[slot];
        const DeltaStatus status = m_delta.status[slot];
        if (slot < received.rows.slotCount() && received.recordIds[slot] == id &&
            received.status[slot] == status) {
            return slot;
        }
        if (m_receivedSlot.empty()) {
            for (ColumnStore::Slot r = 0; r < received.rows.slotCount(); ++r) {
                const DeltaStatus s = received.status[r];
                if (s == DeltaStatus::Inserted || s == DeltaStatus::Modified) {
                    m_receivedSlot.emplace(received.recordIds[r], r);
                }
            }
        }
        const auto found = m_receivedSlot.find(id);
        if (found == m_receivedSlot.end() || received.status[found->second] != status) {
            return std::nullopt;
        }
        return found->second;
    }

    const PacketContent &m_delta;
    std::function<bool(int)> m_writes;
    std::vector<bool> m_written;
    bool m_asked = false;
    bool m_any = false; // some field of m_written
    std::unordered_map<quint64, ColumnStore::Slot> m_receivedSlot;
    std::vector<bool> m_fieldSet;
    std::vector<ColumnStore::Slot> m_slots;
};

// Applies the rows of one delta to one table.
class DsoApplier final
{
public:
    DsoApplier(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
               const PacketContent &delta, const DeltaOptions &options)
        : m_db(db)
        , m_catalog(catalog)
        , m_table(table)
        , m_delta(delta)
        , m_options(options)
        , m_statements(db)
        , m_serverValues(delta, [this](int field) { return writes(field); })
    {
        if (!table.writable()) {
            throw Error(QStringLiteral("La tabla %1 sólo se puede leer").arg(table.name));
        }
        for (const FieldDef &f : delta.fields) {
            const int c = table.column(f.name);
            if (c < 0) {
                throw Error(QStringLiteral("El campo %1 no es de la tabla %2").arg(f.name, table.name));
            }
            const TableColumn &column = table.columns[std::size_t(c)];
            if (dsoCategoryOf(f.type) != dsoCategoryOf(column.type)) {
                throw Error(
                    QStringLiteral("El campo %1 no es del tipo de la tabla %2").arg(f.name, table.name));
            }
            m_columnOf.push_back(c);
        }
        for (const QString &k : table.key) {
            const int field = fieldOf(table.column(k));
            if (field < 0) {
                throw Error(QStringLiteral("Los cambios a %1 no traen el campo llave %2").arg(table.name, k));
            }
            m_keyFields.push_back(field);
        }
    }

    DeltaResult run()
    {
        // By slot: the refusals are listed in the packet's order, whatever order they were
        // applied in.
        std::map<ColumnStore::Slot, ReconcileEntry> refused;
        std::optional<SqlTransaction> transaction;
        if (!m_options.inTransaction) {
            transaction.emplace(m_db);
        }
        const ColumnStore::Slot rows = m_delta.rows.slotCount();
        ColumnStore::Slot original = ColumnStore::kNoSlot;
        // Deleted rows are applied first, then the rest in the packet's order: a key deleted and
        // added again in one batch (a list emptied and written anew) must be free when it is added.
        std::vector<ColumnStore::Slot> orden;
        orden.reserve(rows);
        for (int pasada = 0; pasada < 2; ++pasada) {
            for (ColumnStore::Slot slot = 0; slot < rows; ++slot) {
                if ((m_delta.status[slot] == DeltaStatus::Deleted) == (pasada == 0)) {
                    orden.push_back(slot);
                }
            }
        }
        for (const ColumnStore::Slot slot : orden) {
            const DeltaStatus status = m_delta.status[slot];
            if (status == DeltaStatus::Original) {
                original = slot;
                continue;
            }
            if (status == DeltaStatus::Modified && original == ColumnStore::kNoSlot) {
                throw Error(QStringLiteral("Los cambios a %1 traen un renglón modificado sin sus valores "
                                           "originales")
                                .arg(m_table.name));
            }
            // A new row is written by one INSERT, the last statement of its row, which SQLite
            // undoes whole when it fails: it needs no savepoint there. PostgreSQL gives up the
            // whole transaction at a failed statement, and an update may meet other rows.
            const bool savepoint =
                m_statements.postgres() || status != DeltaStatus::Inserted || m_options.insertReplaces;
            if (savepoint) {
                m_statements.runPlain(QStringLiteral("SAVEPOINT CARDO_RENGLON"));
            }
            std::optional<QString> error;
            try {
                switch (status) {
                case DeltaStatus::Inserted:
                    error = insertRow(slot);
                    break;
                case DeltaStatus::Modified:
                    error = updateRow(original, slot);
                    break;
                case DeltaStatus::Deleted:
                    error = deleteRow(slot);
                    break;
                case DeltaStatus::Original:
                case DeltaStatus::Unchanged:
                    break;
                }
            } catch (const DsoStatementFailure &failure) {
                error = constraintText(failure.error, status);
                if (!error) {
                    throw StorageError(
                        QStringLiteral("Error en la base de datos: %1").arg(failure.error.text()));
                }
            }
            if (error) {
                if (savepoint) {
                    m_statements.runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT CARDO_RENGLON"));
                }
                refused.emplace(slot, ReconcileEntry{status, m_delta.recordIds[slot], *error, QString()});
            } else if (status != DeltaStatus::Deleted) {
                m_serverValues.note(slot);
            }
            if (savepoint) {
                m_statements.runPlain(QStringLiteral("RELEASE SAVEPOINT CARDO_RENGLON"));
            }
            original = ColumnStore::kNoSlot;
        }
        if (transaction) {
            transaction->commit();
        }
        std::vector<ReconcileEntry> enOrden;
        enOrden.reserve(refused.size());
        for (auto &[slot, entry] : refused) {
            enOrden.push_back(std::move(entry));
        }
        return {int(enOrden.size()), DataPacket::encodeReconcile(m_delta.fields, enOrden),
                m_serverValues.packet()};
    }

private:
    int fieldOf(int column) const
    {
        for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
            if (m_columnOf[f] == column) {
                return int(f);
            }
        }
        return -1;
    }

    const TableColumn &columnOfField(int field) const
    {
        return m_table.columns[std::size_t(m_columnOf[field])];
    }
    bool writes(int field) const
    {
        const TableColumn &c = columnOfField(field);
        return c.source.isEmpty() && !c.readOnly;
    }
    QVariant value(int field, ColumnStore::Slot slot) const
    {
        return dsoCell(m_delta, field, slot, columnOfField(field));
    }

    // A value for a money column that no money column keeps (beyond kMonedaMaxima).
    bool amountTooLarge(int field, ColumnStore::Slot slot) const
    {
        if (!dsoIsCurrency(columnOfField(field).type) || m_delta.rows.isNull(field, slot)) {
            return false;
        }
        const std::optional<Currency> amount = monedaDelPaquete(m_delta, field, slot);
        return !amount || !monedaEnColumna(*amount);
    }

    QString objeto() const { return QStringLiteral("dbo.") + m_table.name; }

    QString llaveDuplicada(const QVariantList &key) const
    {
        QStringList texts;
        for (const QVariant &v : key) {
            texts.append(dsoValueText(v));
        }
        return QStringLiteral("Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in "
                              "object '%2'. The duplicate key value is (%3).")
            .arg(m_table.name, objeto(), texts.join(QStringLiteral(", ")));
    }

    QString conflictoForanea(DsoStatement s, const TableReference &r) const
    {
        return QStringLiteral(
                   "The %1 statement conflicted with the FOREIGN KEY constraint \"%2\". The conflict "
                   "occurred in database \"%3\", table \"dbo.%4\", column '%5'.")
            .arg(dsoStatementWord(s), r.name, m_options.database, r.parentTable, r.parentColumns.value(0));
    }

    QString conflictoReferencia(DsoStatement s, const TableDef &child, const TableReference &r) const
    {
        return QStringLiteral(
                   "The %1 statement conflicted with the REFERENCE constraint \"%2\". The conflict "
                   "occurred in database \"%3\", table \"dbo.%4\", column '%5'.")
            .arg(dsoStatementWord(s), r.name, m_options.database, child.name, r.columns.value(0));
    }

    QString sinNulos(DsoStatement s, const TableColumn &c) const
    {
        return QStringLiteral("Cannot insert the value NULL into column '%1', table '%2.dbo.%3'; column does "
                              "not allow nulls. %4 fails.")
            .arg(c.name, m_options.database, m_table.name, dsoStatementWord(s));
    }

    static QString truncado() { return QStringLiteral("String or binary data would be truncated."); }

    // The database's own report of a constraint, in the same words; nothing for other errors.
    std::optional<QString> constraintText(const QSqlError &error, DeltaStatus status) const
    {
        const DsoStatement s = status == DeltaStatus::Inserted  ? DsoStatement::Insert
                               : status == DeltaStatus::Deleted ? DsoStatement::Delete
                                                                : DsoStatement::Update;
        const SqlDialect::Constraint broken = SqlDialect::constraintOf(error);
        switch (broken) {
        case SqlDialect::Constraint::ForeignKey:
        case SqlDialect::Constraint::ReferencedRow:
            if (s == DsoStatement::Delete || broken == SqlDialect::Constraint::ReferencedRow) {
                return QStringLiteral("The %1 statement conflicted with the REFERENCE constraint. The "
                                      "conflict occurred in database \"%2\", table \"dbo.%3\".")
                    .arg(dsoStatementWord(s), m_options.database, m_table.name);
            }
            return QStringLiteral("The %1 statement conflicted with the FOREIGN KEY constraint. The conflict "
                                  "occurred in database \"%2\", table \"dbo.%3\".")
                .arg(dsoStatementWord(s), m_options.database, m_table.name);
        case SqlDialect::Constraint::Duplicate:
            return QStringLiteral(
                       "Violation of PRIMARY KEY constraint 'PK_%1'. Cannot insert duplicate key in "
                       "object '%2'.")
                .arg(m_table.name, objeto());
        case SqlDialect::Constraint::NotNull:
            return QStringLiteral("Cannot insert the value NULL into a column of table '%1.dbo.%2'; column "
                                  "does not allow nulls. %3 fails.")
                .arg(m_options.database, m_table.name, dsoStatementWord(s));
        case SqlDialect::Constraint::Check:
            return QStringLiteral("The %1 statement conflicted with the CHECK constraint. The conflict "
                                  "occurred in database \"%2\", table \"dbo.%3\".")
                .arg(dsoStatementWord(s), m_options.database, m_table.name);
        case SqlDialect::Constraint::None:
            break;
        }
        return std::nullopt;
    }

    // The checks of the values that a row writes: required columns and text lengths.
    std::optional<QString> checkValues(DsoStatement s, ColumnStore::Slot slot, bool onlyChanged) const
    {
        for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
            const int field = int(f);
            if (!writes(field) || (onlyChanged && m_delta.isUnchanged(slot, field))) {
                continue;
            }
            const TableColumn &c = columnOfField(field);
            if (amountTooLarge(field, slot)) {
                return QStringLiteral("Arithmetic overflow error converting numeric to data type money.");
            }
            const QVariant v = value(field, slot);
            if (v.isNull() && (c.required || m_table.key.contains(c.name, Qt::CaseInsensitive))) {
                return sinNulos(s, c);
            }
            if (isTextType(c.type) && c.size > 0 && v.toString().size() > c.size) {
                return truncado();
            }
        }
        if (s == DsoStatement::Insert) {
            for (const TableColumn &c : m_table.columns) {
                const bool mustHave = c.required || m_table.key.contains(c.name, Qt::CaseInsensitive);
                if (mustHave && c.source.isEmpty() && !c.readOnly && fieldOf(m_table.column(c.name)) < 0) {
                    return sinNulos(s, c);
                }
            }
        }
        return std::nullopt;
    }

    // "K1 = ? AND K2 = ?" over the key with the values given.
    QString keyWhere(const QStringList &columns) const
    {
        QStringList parts;
        for (const QString &c : columns) {
            parts.append(c + QStringLiteral(" = ?"));
        }
        return parts.join(QStringLiteral(" AND "));
    }

    QVariantList keyValues(ColumnStore::Slot slot) const
    {
        QVariantList values;
        for (const int field : m_keyFields) {
            values.append(value(field, slot));
        }
        return values;
    }

    bool exists(const QString &table, const QStringList &columns, const QVariantList &values) const
    {
        // Each list of columns goes with one table only, so its address names the statement.
        QString &sql = m_existsSql[&columns];
        if (sql.isEmpty()) {
            sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(table, keyWhere(columns));
        }
        DsoRun q = m_statements.run(sql, values);
        return q.next();
    }

    // The references from this table whose columns the row sets, checked against their parents.
    std::optional<QString> checkParents(DsoStatement s, ColumnStore::Slot slot, bool onlyChanged) const
    {
        for (const TableReference &r : m_table.references) {
            QVariantList values;
            bool touched = !onlyChanged;
            bool complete = true;
            for (const QString &c : r.columns) {
                const int field = fieldOf(m_table.column(c));
                if (field < 0) {
                    complete = false;
                    break;
                }
                const QVariant v = value(field, slot);
                if (v.isNull()) {
                    complete = false;
                    break;
                }
                touched = touched || !m_delta.isUnchanged(slot, field);
                values.append(v);
            }
            if (complete && touched && !exists(r.parentTable, r.parentColumns, values)) {
                return conflictoForanea(s, r);
            }
        }
        return std::nullopt;
    }

    // The rows of other tables that still point to the key.
    std::optional<QString> checkChildren(DsoStatement s, ColumnStore::Slot original) const
    {
        for (const auto &[child, r] : m_catalog.referencesTo(m_table.name)) {
            QVariantList values;
            for (const QString &parent : r->parentColumns) {
                values.append(value(fieldOf(m_table.column(parent)), original));
            }
            if (exists(child->name, r->columns, values)) {
                return conflictoReferencia(s, *child, *r);
            }
        }
        return std::nullopt;
    }

    // The optimistic condition: the key and every other original value that the delta carries.
    QString originalWhere(ColumnStore::Slot original, QVariantList &values) const
    {
        QStringList parts;
        for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
            const int field = int(f);
            const TableColumn &c = columnOfField(field);
            if (!writes(field) || dsoCategoryOf(c.type) == DsoCategory::Bytes ||
                (isTextType(c.type) && isBlobType(c.type)) || CamposConfidenciales::retiene(c.name)) {
                continue; // a withheld confidential column reached the client as null
            }
            const QVariant v = value(field, original);
            if (v.isNull()) {
                parts.append(c.name + QStringLiteral(" IS NULL"));
            } else if (dsoIsCurrency(c.type)) {
                // The same amount, whatever double a statement of its own left in the column.
                parts.append(QStringLiteral("ABS(%1 - ?) < 0.00005").arg(c.name));
                values.append(v);
            } else {
                parts.append(c.name + QStringLiteral(" = ?"));
                values.append(v);
            }
        }
        return parts.join(QStringLiteral(" AND "));
    }

    std::optional<QString> insertRow(ColumnStore::Slot slot)
    {
        if (auto e = checkValues(DsoStatement::Insert, slot, false)) {
            return e;
        }
        const QVariantList key = keyValues(slot);
        // Where the database refuses a repeated key itself, the key is looked up only when a
        // refusal may be for it; the refusals are the same, in the same order.
        const bool lookUpFirst = m_options.insertReplaces || !keyRefusedByDatabase();
        if (lookUpFirst && exists(m_table.name, m_table.key, key)) {
            if (!m_options.insertReplaces) {
                return llaveDuplicada(key);
            }
            if (auto e = checkParents(DsoStatement::Update, slot, false)) {
                return e;
            }
            QStringList sets;
            QVariantList values;
            for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
                if (writes(int(f)) &&
                    !m_table.key.contains(columnOfField(int(f)).name, Qt::CaseInsensitive)) {
                    sets.append(columnOfField(int(f)).name + QStringLiteral(" = ?"));
                    values.append(value(int(f), slot));
                }
            }
            if (!sets.isEmpty()) {
                values.append(key);
                m_statements.run(
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(m_table.name, sets.join(QStringLiteral(", ")), keyWhere(m_table.key)),
                    values);
            }
            return std::nullopt;
        }
        if (auto e = checkParents(DsoStatement::Insert, slot, false)) {
            if (!lookUpFirst && exists(m_table.name, m_table.key, key)) {
                return llaveDuplicada(key);
            }
            return e;
        }
        // Every inserted row writes the same fields: the statement is written once.
        const bool first = m_insertSql.isEmpty();
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
            if (writes(int(f))) {
                if (first) {
                    names.append(columnOfField(int(f)).name);
                    marks.append(QStringLiteral("?"));
                }
                values.append(value(int(f), slot));
            }
        }
        if (first) {
            m_insertSql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(m_table.name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        try {
            m_statements.run(m_insertSql, values);
        } catch (const DsoStatementFailure &failure) {
            if (!lookUpFirst &&
                SqlDialect::constraintOf(failure.error) == SqlDialect::Constraint::Duplicate &&
                exists(m_table.name, m_table.key, key)) {
                return llaveDuplicada(key);
            }
            throw;
        }
        return std::nullopt;
    }

    // Whether the database itself refuses a second row with the same key: the table's primary
    // key or a unique index (not partial, over columns only) takes some of the key's columns
    // and no other. Only SQLite is asked (a failed statement ends a PostgreSQL transaction,
    // so there the key is always looked up first), once per apply and only from its second new
    // row on: for a single row the question costs what it saves.
    bool keyRefusedByDatabase()
    {
        if (m_statements.postgres() || ++m_insertsSeen < 2) {
            return false;
        }
        if (!m_keyRefused) {
            m_keyRefused = uniqueColumnsWithinKey();
        }
        return *m_keyRefused;
    }

    bool uniqueColumnsWithinKey()
    {
        const auto withinKey = [this](const QStringList &columns) {
            if (columns.isEmpty()) {
                return false;
            }
            for (const QString &c : columns) {
                if (c.isEmpty() || !m_table.key.contains(c, Qt::CaseInsensitive)) {
                    return false;
                }
            }
            return true;
        };
        QStringList primary;
        {
            DsoRun pk = m_statements.run(
                QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
                {m_table.name});
            while (pk.next()) {
                primary.append(pk.text(0));
            }
        }
        if (withinKey(primary)) {
            return true;
        }
        // An index over an expression names no column there: it never counts.
        std::map<QString, QStringList> indexes;
        {
            DsoRun ix = m_statements.run(
                QStringLiteral(
                    "SELECT il.name, ii.name FROM pragma_index_list(?) il, pragma_index_info(il.name) ii "
                    "WHERE il.\"unique\" = 1 AND il.partial = 0"),
                {m_table.name});
            while (ix.next()) {
                indexes[ix.text(0)].append(ix.isNull(1) ? QString() : ix.text(1));
            }
        }
        for (const auto &[name, columns] : indexes) {
            if (withinKey(columns)) {
                return true;
            }
        }
        return false;
    }

    std::optional<QString> updateRow(ColumnStore::Slot original, ColumnStore::Slot slot)
    {
        QStringList sets;
        QVariantList values;
        bool keyChanged = false;
        for (std::size_t f = 0; f < m_columnOf.size(); ++f) {
            const int field = int(f);
            if (!writes(field) || m_delta.isUnchanged(slot, field)) {
                continue;
            }
            sets.append(columnOfField(field).name + QStringLiteral(" = ?"));
            values.append(value(field, slot));
            if (m_table.key.contains(columnOfField(field).name, Qt::CaseInsensitive)) {
                keyChanged = true;
            }
        }
        if (sets.isEmpty()) {
            return std::nullopt;
        }
        if (auto e = checkValues(DsoStatement::Update, slot, true)) {
            return e;
        }
        if (keyChanged) {
            // The new row's key: its changed values, and the original ones elsewhere.
            QVariantList key;
            for (const int field : m_keyFields) {
                key.append(m_delta.isUnchanged(slot, field) ? value(field, original) : value(field, slot));
            }
            if (exists(m_table.name, m_table.key, key)) {
                return llaveDuplicada(key);
            }
            if (auto e = checkChildren(DsoStatement::Update, original)) {
                return e;
            }
        }
        if (auto e = checkParentsOfUpdate(original, slot)) {
            return e;
        }
        const QString where = originalWhere(original, values);
        const DsoRun q = m_statements.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                              .arg(m_table.name, sets.join(QStringLiteral(", ")), where),
                                          values);
        if (q.rowsAffected() != 1) {
            return DataSetOperations::mensajeRegistroCambiado();
        }
        return std::nullopt;
    }

    // The references of an update, over the row's values after the change.
    std::optional<QString> checkParentsOfUpdate(ColumnStore::Slot original, ColumnStore::Slot slot) const
    {
        for (const TableReference &r : m_table.references) {
            QVariantList values;
            bool touched = false;
            bool complete = true;
            for (const QString &c : r.columns) {
                const int field = fieldOf(m_table.column(c));
                if (field < 0) {
                    complete = false;
                    break;
                }
                const bool same = m_delta.isUnchanged(slot, field);
                const QVariant v = same ? value(field, original) : value(field, slot);
                touched = touched || !same;
                if (v.isNull()) {
                    complete = false;
                    break;
                }
                values.append(v);
            }
            if (complete && touched && !exists(r.parentTable, r.parentColumns, values)) {
                return conflictoForanea(DsoStatement::Update, r);
            }
        }
        return std::nullopt;
    }

    std::optional<QString> deleteRow(ColumnStore::Slot slot)
    {
        if (auto e = checkChildren(DsoStatement::Delete, slot)) {
            return e;
        }
        QVariantList values;
        const QString where = originalWhere(slot, values);
        const DsoRun q =
            m_statements.run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table.name, where), values);
        if (q.rowsAffected() != 1) {
            return DataSetOperations::mensajeRegistroCambiado();
        }
        return std::nullopt;
    }

    const QSqlDatabase &m_db;
    const TableCatalog &m_catalog;
    const TableDef &m_table;
    const PacketContent &m_delta;
    const DeltaOptions &m_options;
    std::vector<int> m_columnOf; // per delta field, its table column
    std::vector<int> m_keyFields;
    mutable DsoStatements m_statements;
    DsoServerValues m_serverValues;
    mutable std::map<const QStringList *, QString> m_existsSql;
    QString m_insertSql;
    int m_insertsSeen = 0;
    std::optional<bool> m_keyRefused;
};

} // namespace

QByteArray DataSetOperations::readTable(const QSqlDatabase &db, const TableDef &table, const TableRead &read)
{
    std::vector<FieldDef> fields;
    QStringList select;
    for (const TableColumn &c : table.columns) {
        fields.push_back({c.name, c.type, c.size, c.required, c.readOnly});
        // A column computed from a confidential one is withheld with it.
        const bool retenida =
            !c.source.isEmpty() && !CamposConfidenciales::retenidaEnExpresion(c.source).isEmpty();
        select.append((retenida ? QStringLiteral("NULL") : table.sourceOf(c)) + QStringLiteral(" AS ") +
                      c.name);
    }
    std::vector<int> key;
    for (const int k : table.keyPositions()) {
        key.push_back(k);
    }
    QStringList where;
    QVariantList values;
    for (const auto &[name, value] : read.equals) {
        const int c = table.column(name);
        if (c < 0) {
            throw Error(QStringLiteral("El campo %1 no es de la tabla %2").arg(name, table.name));
        }
        where.append(QStringLiteral("(") + table.sourceOf(table.columns[std::size_t(c)]) +
                     QStringLiteral(" = ?)"));
        values.append(value);
    }
    const SqlCondition filter = SqlFilter::parse(read.filter, table, read.operationName);
    if (!filter.isEmpty()) {
        where.append(filter.sql);
        values.append(filter.values);
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(select.join(QStringLiteral(", ")), table.from.isEmpty() ? table.name : table.from);
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    }
    const QString order = !table.orderBy.isEmpty() ? table.orderBy : table.key.join(QStringLiteral(", "));
    if (!order.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + order;
    }
    DataPacketWriter writer(std::move(fields), std::move(key));
    SqlRowReader::read(db, sql, values, table.columns, writer);
    return writer.packet();
}

PacketContent DataSetOperations::decodeDelta(const QByteArray &bytes)
{
    PacketContent content = DataPacket::decode(bytes);
    if (content.kind != PacketKind::Delta) {
        throw Error(QStringLiteral("El paquete no trae cambios"));
    }
    // What came, before a handler sets values of its own: those go back with the answer.
    content.received = std::make_shared<const PacketContent>(content);
    return content;
}

int DataSetOperations::bitsNeeded(const PacketContent &delta)
{
    int bits = 0;
    for (const DeltaStatus s : delta.status) {
        switch (s) {
        case DeltaStatus::Inserted:
            bits |= DerechoAlta;
            break;
        case DeltaStatus::Modified:
            bits |= DerechoModifica;
            break;
        case DeltaStatus::Deleted:
            bits |= DerechoBaja;
            break;
        case DeltaStatus::Original:
        case DeltaStatus::Unchanged:
            break;
        }
    }
    return bits;
}

DeltaResult DataSetOperations::applyDelta(const QSqlDatabase &db, const TableCatalog &catalog,
                                          const TableDef &table, const PacketContent &delta,
                                          const DeltaOptions &options)
{
    return DsoApplier(db, catalog, table, delta, options).run();
}

QString DataSetOperations::mensajeRegistroCambiado()
{
    return QStringLiteral("El registro cambió o fue borrado por otro usuario después de leerlo");
}

} // namespace cardo
