#include "appserver/core/general_query.h"

#include "appserver/core/campos_confidenciales.h"
#include "appserver/core/postgres_filas.h"

#include "foundation/data_packet.h"
#include "appserver/core/request_context.h"
#include "appserver/core/sql_dialect.h"
#include "appserver/core/sqlite_authorizer.h"
#include "appserver/core/sql_row_reader.h"
#include "foundation/error.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QtEndian>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <QLocale>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <limits>
#include <thread>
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

// The PostgreSQL runs under way, which a stopping server cancels (see GeneralQuery::interrumpe).
struct GqCancelable
{
    PGcancel *cancel = nullptr;
    std::atomic<bool> cancelada{false};
};
std::mutex g_gqRunsMutex;
std::set<GqCancelable *> g_gqRuns;
// The run of this thread, if any: its failure says it was interrupted when it was.
thread_local const GqCancelable *t_gqRun = nullptr;

// On PostgreSQL, the run's transaction: READ ONLY, with the statement timeout of the limits, and
// always rolled back. While it lasts it can be cancelled from another thread. When it cannot be
// opened nothing of it is left: no transaction on the connection, no run to cancel.
class GqPostgresRun final
{
public:
    GqPostgresRun(QSqlDatabase db, const GeneralQuery::Limites &limites)
        : m_db(std::move(db))
    {
        if (!SqlDialect::isPostgres(m_db)) {
            return;
        }
        PGconn *connection = postgresHandleOf(m_db);
        if (connection != nullptr) {
            m_cancelable.cancel = PQgetCancel(connection);
            if (m_cancelable.cancel != nullptr) {
                const std::lock_guard lock(g_gqRunsMutex);
                g_gqRuns.insert(&m_cancelable);
                t_gqRun = &m_cancelable;
            }
        }
        const QString limite =
            QStringLiteral("SET LOCAL statement_timeout = %1").arg(std::max(1, limites.milisegundos));
        m_inicio = (QStringLiteral("BEGIN READ ONLY; ") + limite).toUtf8();
        if (limites.preparada) {
            // A kept statement is planned for its values on each run, as a statement sent with them:
            // a plan for any values would not know that most of a table's rows have the same ones (a
            // company's payrolls are mostly of the period read).
            m_inicio += "; SET LOCAL plan_cache_mode = force_custom_plan";
        }
        QString error;
        m_open = true; // from here on, the ROLLBACK at the end leaves no transaction open
        if (connection != nullptr) {
            // Through libpq the transaction opens in one round trip, its settings with it.
            postgresDescarta(connection);
            error = abre(connection, m_inicio);
        } else if (!m_db.transaction()) {
            m_open = false;
            error = m_db.lastError().text();
        } else {
            QSqlQuery set(m_db);
            if (!set.exec(QStringLiteral("SET TRANSACTION READ ONLY")) || !set.exec(limite)) {
                error = set.lastError().databaseText();
            }
        }
        if (!error.isEmpty()) {
            cierra();
            throw Error(QStringLiteral("Error en la consulta: %1").arg(error));
        }
    }
    ~GqPostgresRun() { cierra(); }
    GqPostgresRun(const GqPostgresRun &) = delete;
    GqPostgresRun &operator=(const GqPostgresRun &) = delete;

    // The transaction, ended by a failed statement, rolled back and opened again as it was, in
    // one round trip; the error's text when it cannot be.
    QString reabre(PGconn *connection) const
    {
        postgresDescarta(connection);
        return abre(connection, "ROLLBACK; " + m_inicio);
    }

private:
    static QString abre(PGconn *connection, const QByteArray &sql)
    {
        const PostgresResultado result(PQexec(connection, sql.constData()));
        return PQresultStatus(result.get()) == PGRES_COMMAND_OK
                   ? QString()
                   : postgresError(connection, result.get()).databaseText();
    }

    void cierra()
    {
        if (m_cancelable.cancel != nullptr) {
            {
                const std::lock_guard lock(g_gqRunsMutex);
                g_gqRuns.erase(&m_cancelable);
            }
            t_gqRun = nullptr;
            PQfreeCancel(m_cancelable.cancel);
            m_cancelable.cancel = nullptr;
        }
        if (m_open) {
            m_open = false;
            m_db.rollback();
        }
    }

    QSqlDatabase m_db;
    QByteArray m_inicio; // what opens the transaction
    bool m_open = false;
    GqCancelable m_cancelable;
};

[[noreturn]] void gqFail(const QSqlError &error, const GqSqliteBounds &bounds)
{
    if (SqlDialect::isReadOnlyViolation(error)) {
        throw Error(QStringLiteral("La consulta general no puede modificar la base de datos"));
    }
    if (t_gqRun != nullptr && t_gqRun->cancelada.load()) {
        throw Error(QStringLiteral("La consulta se interrumpió: el servidor se detiene"));
    }
    if (bounds.abandonada()) {
        throw Error(QStringLiteral("La consulta se interrumpió: el cliente cerró la conexión"));
    }
    if (bounds.tardo()) {
        throw Error(
            QStringLiteral("La consulta excede el tiempo permitido; agregue condiciones que la limiten"));
    }
    if (bounds.excedido() || SqlDialect::isTimeout(error)) {
        throw Error(QStringLiteral("La consulta excede el trabajo permitido; agregue condiciones que la "
                                   "limiten"));
    }
    throw Error(QStringLiteral("Error en la consulta: %1").arg(error.databaseText()));
}

[[noreturn]] void gqFail(const QSqlQuery &query, const GqSqliteBounds &bounds)
{
    gqFail(query.lastError(), bounds);
}

// What the values of one column hold.
struct GqColumn
{
    bool enteros = false;
    bool reales = false;
    bool textos = false;
    bool blobs = false;
    bool fuera32 = false;  // an integer beyond 32 bits
    bool noFinito = false; // a number that is not finite
    qsizetype largo = 0;   // characters of the longest text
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

// The rows of a run as they are read: written at once into the packet's bytes, each value as it
// came, while what each column holds is learned (the packet converts the values of a column of
// mixed kinds when its type is known), within the run's limits.
class GqRows final
{
public:
    explicit GqRows(const GeneralQuery::Limites &limites)
        : m_limites(limites)
    {}

    std::vector<QString> names;
    std::vector<FieldType> declared; // the type of a column without values
    std::vector<GqColumn> info;

    int columns() const { return int(names.size()); }
    int rowCount() const { return m_rows; }

    void empieza(int columns)
    {
        if (columns == 0) {
            throw Error(QStringLiteral("La consulta no devuelve columnas"));
        }
        names.resize(std::size_t(columns));
        declared.resize(std::size_t(columns), FieldType::WideString);
        info.resize(std::size_t(columns));
        m_packet = std::make_unique<DataPacketStream>(std::size_t(columns), std::size_t(64) << 10);
    }

    // A new row, whose values then come one per column, in order.
    void nuevoRenglon()
    {
        if (m_rows >= m_limites.renglones) {
            throw Error(QStringLiteral("La consulta devuelve más de %1 renglones; agregue condiciones que la "
                                       "limiten")
                            .arg(m_limites.renglones));
        }
        if (m_rows == 0) {
            // The columns that the call under way withholds as confidential come back null.
            m_retenidas.resize(names.size());
            for (std::size_t c = 0; c < names.size(); ++c) {
                m_retenidas[c] = CamposConfidenciales::retiene(names[c]);
            }
        }
        ++m_rows;
        m_packet->beginRow();
    }

    void nulo() { m_packet->null(); }
    void entero(int c, qint64 number)
    {
        if (m_retenidas[std::size_t(c)]) {
            return nulo();
        }
        GqColumn &column = info[std::size_t(c)];
        column.enteros = true;
        column.fuera32 = column.fuera32 || number < std::numeric_limits<qint32>::min() ||
                         number > std::numeric_limits<qint32>::max();
        m_bytes += 8;
        m_packet->integer(c, number);
    }
    void real(int c, double number)
    {
        if (m_retenidas[std::size_t(c)]) {
            return nulo();
        }
        GqColumn &column = info[std::size_t(c)];
        column.reales = true;
        column.noFinito = column.noFinito || !std::isfinite(number);
        m_bytes += 8;
        m_packet->real(c, number);
    }
    // UTF-8 text; characters counts its UTF-16 code units.
    void texto(int c, const char *utf8, qsizetype size, qsizetype characters)
    {
        if (m_retenidas[std::size_t(c)]) {
            return nulo();
        }
        GqColumn &column = info[std::size_t(c)];
        column.textos = true;
        column.largo = std::max(column.largo, characters);
        m_bytes += characters * 2;
        m_packet->text(c, std::string_view(utf8, std::size_t(size)));
    }
    void blob(int c, const char *bytes, qsizetype size)
    {
        if (m_retenidas[std::size_t(c)]) {
            return nulo();
        }
        info[std::size_t(c)].blobs = true;
        m_bytes += size;
        m_packet->bytes(c, std::string_view(bytes, std::size_t(size)));
    }
    void terminaRenglon() const
    {
        if (m_bytes > m_limites.bytes) {
            throw Error(QStringLiteral("La consulta devuelve más de %1 bytes; agregue condiciones que la "
                                       "limiten")
                            .arg(m_limites.bytes));
        }
    }

    QByteArray paquete(const std::vector<FieldDef> &fields) { return m_packet->finish(fields); }

private:
    const GeneralQuery::Limites &m_limites;
    std::unique_ptr<DataPacketStream> m_packet;
    std::vector<bool> m_retenidas;
    int m_rows = 0;
    qsizetype m_bytes = 0;
};

// The UTF-16 length of UTF-8 text, or -1 when it is not valid UTF-8: a code unit per character,
// two from four bytes on. ASCII, most of what is stored, is counted eight bytes at a time, and the
// two-byte characters of Spanish (a lead byte C2 to DF and one continuation byte, always valid)
// are counted as they come; anything else, from the first such byte on, is checked as Qt checks it.
qsizetype gqUtf16Length(const char *utf8, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    qsizetype i = 0;
    qsizetype units = 0;
    for (;;) {
        for (; i + 8 <= size; i += 8) {
            quint64 word = 0;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
        }
        if (i + 8 > size) {
            // Fewer than eight bytes are left: ASCII when none has its high bit.
            unsigned char high = 0;
            for (qsizetype k = i; k < size; ++k) {
                high |= p[k];
            }
            if (high < 0x80) {
                return units + size;
            }
        }
        while (i < size && p[i] < 0x80) {
            ++i;
        }
        if (i == size) {
            return units + size;
        }
        const unsigned char lead = p[i];
        if (lead < 0xC2 || lead > 0xDF || i + 1 >= size || (p[i + 1] & 0xC0) != 0x80) {
            break;
        }
        // Two bytes, one unit.
        units -= 1;
        i += 2;
    }
    if (!QByteArrayView(utf8 + i, size - i).isValidUtf8()) {
        return -1;
    }
    units += i;
    for (; i < size; ++i) {
        const auto b = p[i];
        units += (b & 0xC0) != 0x80 ? 1 : 0;
        units += b >= 0xF0 ? 1 : 0;
    }
    return units;
}

// The type that Qt Sql's SQLite driver gives a column from its declared type, or from the storage
// class of its first value when it has none.
FieldType gqSqliteDeclaredType(sqlite3_stmt *statement, int c, bool conRenglon)
{
    const char *declared = sqlite3_column_decltype(statement, c);
    if (declared != nullptr && *declared != '\0') {
        const QString name = QString::fromUtf8(declared).toLower();
        if (name == QLatin1String("integer") || name == QLatin1String("int")) {
            return FieldType::Integer;
        }
        if (name == QLatin1String("double") || name == QLatin1String("float") ||
            name == QLatin1String("real") || name.startsWith(QLatin1String("numeric"))) {
            return FieldType::Float;
        }
        if (name == QLatin1String("blob")) {
            return FieldType::Blob;
        }
        if (name == QLatin1String("boolean") || name == QLatin1String("bool")) {
            return FieldType::Boolean;
        }
        return FieldType::WideString;
    }
    switch (conRenglon ? sqlite3_column_type(statement, c) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    case SQLITE_BLOB:
        return FieldType::Blob;
    default:
        return FieldType::WideString;
    }
}

struct GqStatementDeleter
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

[[noreturn]] void gqFailSqlite(sqlite3 *db, const GqSqliteBounds &bounds)
{
    if (bounds.abandonada()) {
        throw Error(QStringLiteral("La consulta se interrumpió: el cliente cerró la conexión"));
    }
    if (bounds.tardo()) {
        throw Error(
            QStringLiteral("La consulta excede el tiempo permitido; agregue condiciones que la limiten"));
    }
    if (bounds.excedido()) {
        throw Error(QStringLiteral("La consulta excede el trabajo permitido; agregue condiciones que la "
                                   "limiten"));
    }
    throw Error(QStringLiteral("Error en la consulta: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
}

// On SQLite the statement is stepped through SQLite's own interface: every text read as the UTF-8
// that it is stored in, with no QVariant or UTF-16 copy per value.
void gqReadSqlite(sqlite3 *db, const QString &sql, const QVariantList &valores,
                  const SqliteAutorizadorConsulta &autorizador, const GqSqliteBounds &bounds, GqRows &rows)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        if (!autorizador.rechazo().isEmpty()) {
            throw Error(autorizador.rechazo());
        }
        throw Error(QStringLiteral("Error en la consulta: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    const std::unique_ptr<sqlite3_stmt, GqStatementDeleter> statement(raw);
    if (raw == nullptr) {
        throw Error(QStringLiteral("La consulta está vacía"));
    }
    if (!sqlite3_stmt_readonly(raw)) {
        throw Error(QStringLiteral("La consulta general no puede modificar la base de datos"));
    }
    for (int i = 0; i < int(valores.size()); ++i) {
        if (bindSqliteValue(raw, i + 1, valores.at(i)) != SQLITE_OK) {
            gqFailSqlite(db, bounds);
        }
    }
    const int columns = sqlite3_column_count(raw);
    rows.empieza(columns);
    for (int c = 0; c < columns; ++c) {
        rows.names[std::size_t(c)] = QString::fromUtf8(sqlite3_column_name(raw, c));
    }
    bool primero = true;
    for (;;) {
        const int paso = sqlite3_step(raw);
        if (paso == SQLITE_DONE) {
            break;
        }
        if (paso != SQLITE_ROW) {
            gqFailSqlite(db, bounds);
        }
        if (primero) {
            for (int c = 0; c < columns; ++c) {
                rows.declared[std::size_t(c)] = gqSqliteDeclaredType(raw, c, true);
            }
            primero = false;
        }
        rows.nuevoRenglon();
        for (int c = 0; c < columns; ++c) {
            // Each value is read through its own object, taken once: every sqlite3_column_ call
            // looks the column up and checks the connection again. The object is the row's, good
            // until the next step, and this thread is the only one on the connection.
            sqlite3_value *value = sqlite3_column_value(raw, c);
            switch (sqlite3_value_type(value)) {
            case SQLITE_NULL:
                rows.nulo();
                break;
            case SQLITE_INTEGER:
                rows.entero(c, sqlite3_value_int64(value));
                break;
            case SQLITE_FLOAT:
                rows.real(c, sqlite3_value_double(value));
                break;
            case SQLITE_BLOB:
                rows.blob(c, static_cast<const char *>(sqlite3_value_blob(value)),
                          sqlite3_value_bytes(value));
                break;
            default: {
                const auto *utf8 = reinterpret_cast<const char *>(sqlite3_value_text(value));
                const qsizetype size = sqlite3_value_bytes(value);
                const qsizetype units = gqUtf16Length(utf8, size);
                if (units >= 0) {
                    rows.texto(c, utf8, size, units);
                } else {
                    // Read as Qt Sql reads it: in UTF-16 as SQLite converts it, which makes a bad
                    // sequence a replacement character and a stray continuation byte its code point.
                    const QString leido(static_cast<const QChar *>(sqlite3_value_text16(value)),
                                        sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar)));
                    const QByteArray valido = leido.toUtf8();
                    rows.texto(c, valido.constData(), valido.size(), leido.size());
                }
                break;
            }
            }
        }
        rows.terminaRenglon();
    }
    if (primero) {
        for (int c = 0; c < columns; ++c) {
            rows.declared[std::size_t(c)] = gqSqliteDeclaredType(raw, c, false);
        }
    }
}

// A non-null value as Qt Sql gives it, into its column.
void gqTomaQt(GqRows &rows, int c, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        rows.entero(c, value.toLongLong());
        break;
    case QMetaType::Double:
        rows.real(c, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rows.blob(c, bytes.constData(), bytes.size());
        break;
    }
    default: {
        const QString texto = value.toString();
        const QByteArray utf8 = texto.toUtf8();
        rows.texto(c, utf8.constData(), utf8.size(), texto.size());
        break;
    }
    }
}

using GqResult = PostgresResultado;

// Leaves the connection with nothing to read when the run ends, however it ends (the rest of the
// rows of a run refused half way are read and dropped, as Qt Sql drops them).
class GqPostgresPendiente final
{
public:
    explicit GqPostgresPendiente(PGconn *connection)
        : m_connection(connection)
    {}
    ~GqPostgresPendiente() { postgresDescarta(m_connection); }
    GqPostgresPendiente(const GqPostgresPendiente &) = delete;
    GqPostgresPendiente &operator=(const GqPostgresPendiente &) = delete;

private:
    PGconn *m_connection;
};

// A number of PostgreSQL's text, as Qt Sql would take it when it is not a finite one.
void gqNumeroDeTexto(GqRows &rows, int c, Oid type, const char *value, int length)
{
    double number = 0;
    const auto [end, error] = std::from_chars(value, value + length, number);
    if (error == std::errc() && end == value + length && std::isfinite(number)) {
        rows.real(c, number);
    } else {
        gqTomaQt(rows, c, postgresValorQt(type, value));
    }
}

// Whether a result of columns of those types comes in binary: integers, double-precision numbers
// and texts, which give the same values either way (the server writes a double as the shortest
// text that reads back as the same value), and with no number to write as text.
bool gqBinario(const std::vector<Oid> &tipos)
{
    return !tipos.empty() && std::all_of(tipos.begin(), tipos.end(), [](Oid tipo) {
        return tipo == kPgInt2 || tipo == kPgInt4 || tipo == kPgInt8 || tipo == kPgFloat8 ||
               tipo == kPgVarchar || tipo == kPgBpchar || tipo == kPgText;
    });
}

// A non-null integer or double of a binary result (in network order), into its column; a
// subnormal double as its text would be read (it does not read back as a finite value).
void gqBinarioNumero(GqRows &rows, int c, Oid type, const char *value)
{
    switch (type) {
    case kPgInt2:
        rows.entero(c, qFromBigEndian<qint16>(value));
        break;
    case kPgInt4:
        rows.entero(c, qFromBigEndian<qint32>(value));
        break;
    case kPgInt8:
        rows.entero(c, qFromBigEndian<qint64>(value));
        break;
    default: {
        const double number = std::bit_cast<double>(qFromBigEndian<quint64>(value));
        if (std::fpclassify(number) == FP_SUBNORMAL) {
            char text[32];
            const auto [end, error] = std::to_chars(text, text + sizeof text - 1, number);
            *end = '\0';
            gqNumeroDeTexto(rows, c, type, text, int(end - text));
        } else {
            rows.real(c, number);
        }
        break;
    }
    }
}

// The first result of the statement sent: its first row, or the whole result when it has none.
GqResult gqPrimerResultado(PGconn *connection, const GqSqliteBounds &bounds)
{
    PQsetSingleRowMode(connection);
    GqResult result(PQgetResult(connection));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && !postgresPreparadaVieja(result.get())) {
        gqFail(postgresError(connection, result.get()), bounds);
    }
    return result;
}

// On PostgreSQL the rows come through libpq, one at a time as the server sends them (a run's
// limits stop it before its rows fill the memory), each value taken from its text as Qt Sql
// would take it. False, with nothing read, when the statement is left to Qt Sql: a bound value
// or a column of a type not read here (date-times, times). With preparada the statement runs on
// one that the connection keeps prepared for the next run of the same text (parsed once, planned
// for its values on each run), and a result of integers, doubles and texts alone comes in
// binary, with no number written as text and read back; a table whose columns changed since it was
// prepared has it prepared again, in the run's transaction opened again.
bool gqReadPostgres(const QSqlDatabase &db, PGconn *connection, const GqPostgresRun &run, bool preparada,
                    const QString &sql, const QVariantList &valores, const GqSqliteBounds &bounds,
                    GqRows &rows)
{
    PostgresParametros parameters;
    if (!parameters.take(valores)) {
        return false;
    }
    // As the Qt Sql road runs it: as it is without values, with its "?" numbered with them.
    const bool numera = !valores.isEmpty();
    postgresDescarta(connection);
    const GqPostgresPendiente pendiente(connection);
    GqResult result;
    bool binario = false;
    for (int intento = 0; !result; ++intento) {
        int enviada = 0;
        if (preparada) {
            QSqlError error;
            const std::vector<Oid> *tipos = nullptr;
            const QByteArray nombre = postgresPreparada(db, connection, sql, numera, error, &tipos);
            if (nombre.isEmpty()) {
                gqFail(error, bounds);
            }
            binario = gqBinario(*tipos);
            enviada = PQsendQueryPrepared(connection, nombre.constData(), parameters.count(),
                                          parameters.values(), nullptr, nullptr, binario ? 1 : 0);
        } else {
            const QByteArray text = numera ? postgresNumerada(sql) : sql.toUtf8();
            enviada = PQsendQueryParams(connection, text.constData(), parameters.count(), nullptr,
                                        parameters.values(), nullptr, nullptr, 0);
        }
        if (enviada == 0) {
            gqFail(postgresError(connection, nullptr), bounds);
        }
        result = gqPrimerResultado(connection, bounds);
        if (postgresPreparadaVieja(result.get())) {
            if (!preparada || intento > 0) {
                gqFail(postgresError(connection, result.get()), bounds);
            }
            result.reset();
            const QString error = run.reabre(connection);
            if (!error.isEmpty()) {
                throw Error(QStringLiteral("Error en la consulta: %1").arg(error));
            }
            postgresOlvidaPreparada(db, connection, sql);
        }
    }
    ExecStatusType status = PQresultStatus(result.get());
    const int columns = PQnfields(result.get());
    std::vector<Oid> types(std::size_t(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c) {
        types[std::size_t(c)] = PQftype(result.get(), c);
        if (!postgresTipoLeido(types[std::size_t(c)])) {
            return false;
        }
    }
    rows.empieza(columns);
    for (int c = 0; c < columns; ++c) {
        rows.names[std::size_t(c)] = QString::fromUtf8(PQfname(result.get(), c));
        rows.declared[std::size_t(c)] = gqDeclaredType(postgresTipoQt(types[std::size_t(c)]));
    }
    while (status == PGRES_SINGLE_TUPLE) {
        PGresult *row = result.get();
        rows.nuevoRenglon();
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(row, 0, c)) {
                rows.nulo();
                continue;
            }
            const char *value = PQgetvalue(row, 0, c);
            const int length = PQgetlength(row, 0, c);
            const Oid type = types[std::size_t(c)];
            bool tomado = false;
            if (binario && type != kPgVarchar && type != kPgBpchar && type != kPgText) {
                // The texts' bytes are the same either way; a number is its value.
                gqBinarioNumero(rows, c, type, value);
                continue;
            }
            if (type == kPgInt4 || type == kPgInt8 || type == kPgInt2) {
                qint64 number = 0;
                const auto [end, error] = std::from_chars(value, value + length, number);
                if (error == std::errc() && end == value + length) {
                    rows.entero(c, number);
                    tomado = true;
                }
            } else if (type == kPgFloat8 || type == kPgNumeric || type == kPgFloat4) {
                gqNumeroDeTexto(rows, c, type, value, length);
                tomado = true;
            } else if (type == kPgDate) {
                // The ISO text that the driver's date gives back, when it is one.
                if (length == 10 && value[4] == '-' && value[7] == '-') {
                    rows.texto(c, value, length, length);
                    tomado = true;
                }
            } else if (type == kPgVarchar || type == kPgBpchar || type == kPgText) {
                const qsizetype units = gqUtf16Length(value, length);
                if (units >= 0) {
                    rows.texto(c, value, length, units);
                    tomado = true;
                }
            }
            if (!tomado) {
                gqTomaQt(rows, c, postgresValorQt(type, value));
            }
        }
        rows.terminaRenglon();
        result.reset(PQgetResult(connection));
        status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    }
    if (status != PGRES_TUPLES_OK) {
        gqFail(postgresError(connection, result.get()), bounds);
    }
    return true;
}

// Other backends (PostgreSQL) through Qt Sql.
void gqReadQtSql(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                 const SqliteAutorizadorConsulta &autorizador, const GqSqliteBounds &bounds, GqRows &rows)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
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
        for (const QVariant &v : valores) {
            query.addBindValue(v);
        }
        if (!query.exec()) {
            gqFail(query, bounds);
        }
    }
    const QSqlRecord record = query.record();
    rows.empieza(record.count());
    for (int c = 0; c < record.count(); ++c) {
        rows.names[std::size_t(c)] = record.fieldName(c);
        rows.declared[std::size_t(c)] = gqDeclaredType(record.field(c).metaType());
    }
    while (query.next()) {
        rows.nuevoRenglon();
        for (int c = 0; c < rows.columns(); ++c) {
            if (query.isNull(c)) {
                rows.nulo();
                continue;
            }
            gqTomaQt(rows, c, query.value(c));
        }
        rows.terminaRenglon();
    }
    if (query.lastError().isValid()) {
        gqFail(query, bounds);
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

void GeneralQuery::interrumpe(int esperaMs)
{
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
    for (;;) {
        {
            const std::lock_guard lock(g_gqRunsMutex);
            if (g_gqRuns.empty()) {
                return;
            }
            for (GqCancelable *run : g_gqRuns) {
                run->cancelada = true;
                char error[256];
                PQcancel(run->cancel, error, int(sizeof error));
            }
        }
        // A statement not sent yet when the cancel came runs on: it is cancelled again.
        if (std::chrono::steady_clock::now() >= hasta) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
    const SqliteAutorizadorConsulta autorizador(db, limites.lector);
    GqSqliteBounds bounds(gqSqliteHandle(db), limites);
    GqRows rows(limites);
    if (sqlite3 *handle = SqlDialect::isPostgres(db) ? nullptr : gqSqliteHandle(db)) {
        gqReadSqlite(handle, sql, valores, autorizador, bounds, rows);
    } else if (PGconn *connection = limites.porQtSql ? nullptr : postgresHandleOf(db);
               connection == nullptr ||
               !gqReadPostgres(db, connection, postgres, limites.preparada, sql, valores, bounds, rows)) {
        gqReadQtSql(db, sql, valores, autorizador, bounds, rows);
    }
    const int columns = rows.columns();

    std::vector<FieldDef> fields;
    QSet<QString> names;
    for (int c = 0; c < columns; ++c) {
        QString base = rows.names[std::size_t(c)].trimmed();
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

        const GqColumn &column = rows.info[std::size_t(c)];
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
            field.type = rows.declared[std::size_t(c)];
            field.size = field.type == FieldType::WideString ? 1 : 0;
        }
        fields.push_back(std::move(field));
    }

    for (int c = 0; c < columns; ++c) {
        if (fields[std::size_t(c)].type == FieldType::Float && rows.info[std::size_t(c)].noFinito) {
            throw Error(QStringLiteral("El valor no cabe en el campo %1 del paquete de datos")
                            .arg(fields[std::size_t(c)].name));
        }
    }
    return rows.paquete(fields);
}

} // namespace cardo
