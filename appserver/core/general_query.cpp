#include "appserver/core/general_query.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/request_context.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sqlite_authorizer.h"
#include "foundation/error.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <vector>

namespace cardo {

namespace {

constexpr int kGqPasosPorAviso = 1000;

bool gqWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

// Words that no plain SELECT needs and that could write, change the schema or the connection,
// or reach other files.
bool gqForbidden(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("ATTACH"),
        QStringLiteral("DETACH"),
        QStringLiteral("PRAGMA"),
        QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),
        QStringLiteral("CREATE"),
        QStringLiteral("DROP"),
        QStringLiteral("ALTER"),
        QStringLiteral("VACUUM"),
        QStringLiteral("REINDEX"),
        QStringLiteral("ANALYZE"),
        QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"),
        QStringLiteral("SAVEPOINT"),
        QStringLiteral("RELEASE"),
        QStringLiteral("TRANSACTION"),
        QStringLiteral("LOAD_EXTENSION"),
        // PostgreSQL: server files, other connections, settings, and SQL run from a text.
        QStringLiteral("PG_READ_FILE"),
        QStringLiteral("PG_READ_BINARY_FILE"),
        QStringLiteral("PG_LS_DIR"),
        QStringLiteral("PG_STAT_FILE"),
        QStringLiteral("LO_IMPORT"),
        QStringLiteral("LO_EXPORT"),
        QStringLiteral("LO_FROM_BYTEA"),
        QStringLiteral("LO_PUT"),
        QStringLiteral("PG_TERMINATE_BACKEND"),
        QStringLiteral("PG_CANCEL_BACKEND"),
        QStringLiteral("PG_RELOAD_CONF"),
        QStringLiteral("SET_CONFIG"),
        QStringLiteral("QUERY_TO_XML"),
        QStringLiteral("QUERY_TO_XMLSCHEMA"),
        QStringLiteral("QUERY_TO_XML_AND_XMLSCHEMA"),
        QStringLiteral("CURSOR_TO_XML"),
        QStringLiteral("DBLINK"),
        QStringLiteral("DBLINK_EXEC"),
    };
    return words.contains(word);
}

sqlite3 *gqSqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3 *const *>(handle.constData());
    }
    return nullptr;
}

sqlite3_stmt *gqStatementHandle(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0) {
        return *static_cast<sqlite3_stmt *const *>(handle.constData());
    }
    return nullptr;
}

// The bounds of one run on a SQLite connection, taken off again when the run ends.
class GqSqliteBounds final
{
public:
    GqSqliteBounds(sqlite3 *db, const GeneralQuery::Limites &limites)
        : m_db(db)
        , m_avisos(limites.instrucciones / kGqPasosPorAviso + 1)
        , m_hasta(std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(std::max(1, limites.milisegundos)))
    {
        if (m_db) {
            const qsizetype maxLength = std::min<qsizetype>(limites.bytes, std::numeric_limits<int>::max());
            m_lengthBefore = sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, int(maxLength));
            sqlite3_progress_handler(m_db, kGqPasosPorAviso, &GqSqliteBounds::aviso, this);
        }
    }
    ~GqSqliteBounds()
    {
        if (m_db) {
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
            sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, m_lengthBefore);
        }
    }
    GqSqliteBounds(const GqSqliteBounds &) = delete;
    GqSqliteBounds &operator=(const GqSqliteBounds &) = delete;

    bool excedido() const { return m_excedido; }
    bool tardo() const { return m_tardo; }
    bool abandonada() const { return m_abandonada; }

private:
    static int aviso(void *self)
    {
        auto *bounds = static_cast<GqSqliteBounds *>(self);
        if (--bounds->m_avisos <= 0) {
            bounds->m_excedido = true;
            return 1;
        }
        // The clock and the client are looked at less often than the count: both cost more.
        if (bounds->m_avisos % 16 == 0) {
            if (std::chrono::steady_clock::now() >= bounds->m_hasta) {
                bounds->m_tardo = true;
                return 1;
            }
            if (RequestContext::clienteSeFue()) {
                bounds->m_abandonada = true;
                return 1;
            }
        }
        return 0;
    }

    sqlite3 *m_db;
    qint64 m_avisos;
    std::chrono::steady_clock::time_point m_hasta;
    int m_lengthBefore = 0;
    bool m_excedido = false;
    bool m_tardo = false;
    bool m_abandonada = false;
};

// On PostgreSQL, the run's transaction: READ ONLY, with the statement timeout of the limits, and
// always rolled back.
class GqPostgresRun final
{
public:
    GqPostgresRun(QSqlDatabase db, const GeneralQuery::Limites &limites)
        : m_db(std::move(db))
    {
        if (!SqlDialect::isPostgres(m_db)) {
            return;
        }
        if (!m_db.transaction()) {
            throw Error(QStringLiteral("Error en la consulta: %1").arg(m_db.lastError().text()));
        }
        m_open = true;
        QSqlQuery set(m_db);
        if (!set.exec(QStringLiteral("SET TRANSACTION READ ONLY")) ||
            !set.exec(
                QStringLiteral("SET LOCAL statement_timeout = %1").arg(std::max(1, limites.milisegundos)))) {
            throw Error(QStringLiteral("Error en la consulta: %1").arg(set.lastError().databaseText()));
        }
    }
    ~GqPostgresRun()
    {
        if (m_open) {
            m_db.rollback();
        }
    }
    GqPostgresRun(const GqPostgresRun &) = delete;
    GqPostgresRun &operator=(const GqPostgresRun &) = delete;

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

[[noreturn]] void gqFail(const QSqlQuery &query, const GqSqliteBounds &bounds)
{
    if (SqlDialect::isReadOnlyViolation(query.lastError())) {
        throw Error(QStringLiteral("La consulta general no puede modificar la base de datos"));
    }
    if (bounds.abandonada()) {
        throw Error(QStringLiteral("La consulta se interrumpió: el cliente cerró la conexión"));
    }
    if (bounds.tardo()) {
        throw Error(
            QStringLiteral("La consulta excede el tiempo permitido; agregue condiciones que la limiten"));
    }
    if (bounds.excedido() || SqlDialect::isTimeout(query.lastError())) {
        throw Error(QStringLiteral("La consulta excede el trabajo permitido; agregue condiciones que la "
                                   "limiten"));
    }
    throw Error(QStringLiteral("Error en la consulta: %1").arg(query.lastError().databaseText()));
}

// What the values of one column hold.
struct GqColumn
{
    bool enteros = false;
    bool reales = false;
    bool textos = false;
    bool blobs = false;
    bool fuera32 = false; // an integer beyond 32 bits
    qsizetype largo = 0;  // characters of the longest text
};

FieldType gqDeclaredType(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Float;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::WideString;
    }
}

} // namespace

void GeneralQuery::verifica(const QString &sql)
{
    const qsizetype n = sql.size();
    QString primera;
    bool terminada = false; // a ";" has ended the statement
    qsizetype i = 0;
    const auto masDeUna = [] {
        throw Error(
            QStringLiteral("La consulta general sólo acepta una sentencia; el texto trae más de una"));
    };
    const auto sinCerrar = [] {
        throw Error(QStringLiteral("La consulta tiene un texto, un nombre o un comentario sin cerrar"));
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && next == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                sinCerrar();
            }
            i = end + 2;
            continue;
        }
        if (terminada) {
            masDeUna();
        }
        if (c == u';') {
            terminada = true;
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n) {
                    sinCerrar();
                }
                if (sql.at(j) == close) {
                    // A doubled quote stands for itself (not inside brackets).
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (primera.isEmpty()) {
                primera = QStringLiteral("?");
            }
            i = j + 1;
            continue;
        }
        if (gqWordChar(c)) {
            qsizetype j = i;
            while (j < n && gqWordChar(sql.at(j))) {
                ++j;
            }
            const QString word = sql.mid(i, j - i).toUpper();
            if (primera.isEmpty()) {
                primera = word;
            }
            if (gqForbidden(word)) {
                throw Error(QStringLiteral("La consulta general no acepta la instrucción %1").arg(word));
            }
            i = j;
            continue;
        }
        if (primera.isEmpty()) {
            primera = QString(c);
        }
        ++i;
    }
    if (primera.isEmpty()) {
        throw Error(QStringLiteral("La consulta está vacía"));
    }
    if (primera != QLatin1String("SELECT") && primera != QLatin1String("WITH")) {
        throw Error(QStringLiteral("La consulta general sólo acepta una sentencia SELECT"));
    }
}

QByteArray GeneralQuery::ejecuta(const QSqlDatabase &db, const QString &sql, const Limites &limites)
{
    return ejecuta(db, sql, {}, limites);
}

QByteArray GeneralQuery::ejecuta(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                                 const Limites &limites)
{
    verifica(sql);
    const GqPostgresRun postgres(db, limites);
    // For the whole run: SQLite may prepare the statement again while stepping through it.
    const SqliteAutorizadorConsulta autorizador(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    GqSqliteBounds bounds(gqSqliteHandle(db), limites);
    if (SqlDialect::isPostgres(db)) {
        // Run as it is: SQL's PREPARE, which the driver would use, takes only some statements,
        // and the transaction's READ ONLY is what refuses a write. Bound values need it.
        if (valores.isEmpty() ? !query.exec(sql) : !query.prepare(sql)) {
            gqFail(query, bounds);
        }
        if (!valores.isEmpty()) {
            for (const QVariant &v : valores) {
                query.addBindValue(v);
            }
            if (!query.exec()) {
                gqFail(query, bounds);
            }
        }
    } else {
        if (!query.prepare(sql)) {
            if (!autorizador.rechazo().isEmpty()) {
                throw Error(autorizador.rechazo());
            }
            throw Error(QStringLiteral("Error en la consulta: %1").arg(query.lastError().databaseText()));
        }
        sqlite3_stmt *statement = gqStatementHandle(query);
        if (statement && !sqlite3_stmt_readonly(statement)) {
            throw Error(QStringLiteral("La consulta general no puede modificar la base de datos"));
        }
        for (const QVariant &v : valores) {
            query.addBindValue(v);
        }
        if (!query.exec()) {
            gqFail(query, bounds);
        }
    }

    const QSqlRecord record = query.record();
    const int columns = record.count();
    if (columns == 0) {
        throw Error(QStringLiteral("La consulta no devuelve columnas"));
    }
    std::vector<GqColumn> info(static_cast<std::size_t>(columns));
    std::vector<std::vector<QVariant>> rows;
    qsizetype bytes = 0;
    while (query.next()) {
        if (int(rows.size()) >= limites.renglones) {
            throw Error(QStringLiteral("La consulta devuelve más de %1 renglones; agregue condiciones que la "
                                       "limiten")
                            .arg(limites.renglones));
        }
        std::vector<QVariant> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (query.isNull(c)) {
                continue;
            }
            QVariant value = query.value(c);
            GqColumn &column = info[std::size_t(c)];
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong: {
                column.enteros = true;
                const qint64 number = value.toLongLong();
                column.fuera32 = column.fuera32 || number < std::numeric_limits<qint32>::min() ||
                                 number > std::numeric_limits<qint32>::max();
                bytes += 8;
                break;
            }
            case QMetaType::Double:
                column.reales = true;
                bytes += 8;
                break;
            case QMetaType::QByteArray:
                column.blobs = true;
                bytes += value.toByteArray().size();
                break;
            default: {
                column.textos = true;
                const QString text = value.toString();
                column.largo = std::max(column.largo, text.size());
                bytes += text.size() * 2;
                value = text;
                break;
            }
            }
            row[std::size_t(c)] = std::move(value);
        }
        if (bytes > limites.bytes) {
            throw Error(QStringLiteral("La consulta devuelve más de %1 bytes; agregue condiciones que la "
                                       "limiten")
                            .arg(limites.bytes));
        }
        rows.push_back(std::move(row));
    }
    if (query.lastError().isValid()) {
        gqFail(query, bounds);
    }

    std::vector<FieldDef> fields;
    QSet<QString> names;
    for (int c = 0; c < columns; ++c) {
        QString base = record.fieldName(c).trimmed();
        if (SqlDialect::isPostgres(db)) {
            base = base.toUpper();
        }
        if (base.isEmpty()) {
            base = QStringLiteral("CAMPO%1").arg(c + 1);
        }
        QString name = base;
        for (int k = 2; names.contains(name.toCaseFolded()); ++k) {
            name = QStringLiteral("%1_%2").arg(base).arg(k);
        }
        names.insert(name.toCaseFolded());

        const GqColumn &column = info[std::size_t(c)];
        FieldDef field{name, FieldType::WideString, 0};
        if (column.blobs) {
            field.type = FieldType::Blob;
        } else if (column.textos) {
            field.size = int(std::max<qsizetype>(1, column.largo));
        } else if (column.reales) {
            field.type = FieldType::Float;
        } else if (column.enteros) {
            field.type = column.fuera32 ? FieldType::LargeInt : FieldType::Integer;
        } else {
            field.type = gqDeclaredType(record.field(c).metaType());
            field.size = field.type == FieldType::WideString ? 1 : 0;
        }
        fields.push_back(std::move(field));
    }

    DataPacketWriter writer(std::move(fields));
    for (std::vector<QVariant> &row : rows) {
        for (int c = 0; c < columns; ++c) {
            QVariant &value = row[std::size_t(c)];
            const FieldType type = writer.fields()[std::size_t(c)].type;
            if (value.isNull()) {
                continue;
            }
            if (type == FieldType::Blob && value.typeId() != QMetaType::QByteArray) {
                value = value.toString().toUtf8();
            } else if (type == FieldType::WideString && value.typeId() != QMetaType::QString) {
                value = value.toString();
            }
        }
        writer.addRow(row);
    }
    return writer.packet();
}

} // namespace cardo
