/*
 * Reaches the SQLite handle under a Qt Sql connection and uses it to tighten the connection's
 * settings, replace upper() and lower(), and vet statements while they are prepared. The settings
 * and functions stay with the connection, whereas the authorizer lasts as long as the object that
 * installs it. SQLite calls back through autoriza() into decide(), which asks lee() about reads of
 * known tables and sends refusals through niega(). Where there is no SQLite handle, these steps
 * are skipped.
 */
#include "appserver/core/sqlite_authorizer.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/storage_error.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace cardo {

namespace {

// Functions that compute a value from their arguments and nothing else: aggregates, texts,
// numbers, dates, JSON and window functions. A query needs no other.
bool sqlaFuncionSimple(const QString &name)
{
    // Entries must be in lower case, because the lookup folds the name first (UPPER finds upper).
    // The like and glob entries also serve the LIKE and GLOB operators, which SQLite runs as calls
    // to those functions.
    static const QSet<QString> names = {
        // aggregates
        QStringLiteral("avg"),
        QStringLiteral("count"),
        QStringLiteral("group_concat"),
        QStringLiteral("max"),
        QStringLiteral("min"),
        QStringLiteral("sum"),
        QStringLiteral("total"),
        // values
        QStringLiteral("abs"),
        QStringLiteral("char"),
        QStringLiteral("coalesce"),
        QStringLiteral("glob"),
        QStringLiteral("hex"),
        QStringLiteral("ifnull"),
        QStringLiteral("iif"),
        QStringLiteral("instr"),
        QStringLiteral("length"),
        QStringLiteral("like"),
        QStringLiteral("likelihood"),
        QStringLiteral("likely"),
        QStringLiteral("lower"),
        QStringLiteral("ltrim"),
        QStringLiteral("nullif"),
        QStringLiteral("printf"),
        QStringLiteral("format"),
        QStringLiteral("quote"),
        QStringLiteral("replace"),
        QStringLiteral("round"),
        QStringLiteral("rtrim"),
        QStringLiteral("sign"),
        QStringLiteral("substr"),
        QStringLiteral("substring"),
        QStringLiteral("trim"),
        QStringLiteral("typeof"),
        QStringLiteral("unicode"),
        QStringLiteral("unlikely"),
        QStringLiteral("upper"),
        QStringLiteral("zeroblob"),
        // numbers
        QStringLiteral("ceil"),
        QStringLiteral("ceiling"),
        QStringLiteral("floor"),
        QStringLiteral("trunc"),
        QStringLiteral("mod"),
        QStringLiteral("pow"),
        QStringLiteral("power"),
        QStringLiteral("sqrt"),
        QStringLiteral("exp"),
        QStringLiteral("ln"),
        QStringLiteral("log"),
        QStringLiteral("log10"),
        QStringLiteral("log2"),
        QStringLiteral("pi"),
        // dates
        QStringLiteral("date"),
        QStringLiteral("time"),
        QStringLiteral("datetime"),
        QStringLiteral("julianday"),
        QStringLiteral("strftime"),
        QStringLiteral("unixepoch"),
        QStringLiteral("current_date"),
        QStringLiteral("current_time"),
        QStringLiteral("current_timestamp"),
        // JSON
        QStringLiteral("json"),
        QStringLiteral("json_array"),
        QStringLiteral("json_array_length"),
        QStringLiteral("json_extract"),
        QStringLiteral("json_object"),
        QStringLiteral("json_type"),
        QStringLiteral("json_valid"),
        QStringLiteral("json_quote"),
        QStringLiteral("json_group_array"),
        QStringLiteral("json_group_object"),
        // windows
        QStringLiteral("row_number"),
        QStringLiteral("rank"),
        QStringLiteral("dense_rank"),
        QStringLiteral("percent_rank"),
        QStringLiteral("cume_dist"),
        QStringLiteral("ntile"),
        QStringLiteral("lag"),
        QStringLiteral("lead"),
        QStringLiteral("first_value"),
        QStringLiteral("last_value"),
        QStringLiteral("nth_value"),
    };
    return names.contains(name.toLower());
}

// Serves only to word and flag a refusal as a write. decide() refuses an action missing from this
// list too, so leaving one out changes the message and not the outcome.
bool sqlaEscritura(int action)
{
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        return true;
    default:
        return false;
    }
}

void sqlaConfig(sqlite3 *db, int option, int value, const char *what)
{
    // SQLite stores the setting now in force here. Starting at -1, neither 0 nor 1, keeps a call
    // that leaves it untouched from passing for success.
    int applied = -1;
    if (sqlite3_db_config(db, option, value, &applied) != SQLITE_OK || applied != value) {
        throw StorageError(
            QStringLiteral("No se pudo configurar la base de datos (%1)").arg(QLatin1String(what)));
    }
}

// upper(x) and lower(x) over every letter; ASCII text is folded in place without QString.
template <bool Mayusculas> void sqliteCambiaLetras(sqlite3_context *contexto, int, sqlite3_value **valores)
{
    // The text is asked for before its length: this call may convert the value (the number 12
    // becomes text), and sqlite3_value_bytes() then counts the bytes of that UTF-8 form.
    const auto *texto = reinterpret_cast<const char *>(sqlite3_value_text(valores[0]));
    if (texto == nullptr) {
        // A null pointer is either SQL NULL, where setting no result yields NULL, or a conversion
        // that ran out of memory, which must fail the statement.
        if (sqlite3_value_type(valores[0]) != SQLITE_NULL) {
            sqlite3_result_error_nomem(contexto);
        }
        return;
    }
    const int bytes = sqlite3_value_bytes(valores[0]);
    bool ascii = true;
    // Bytes of a multi-byte UTF-8 sequence are 0x80 or above. In "García" the scan stops at byte 4
    // (0xC3, the first of "í") and the text goes through QString; "Garcia" stays on the byte path.
    for (int i = 0; i < bytes && ascii; ++i) {
        ascii = static_cast<unsigned char>(texto[i]) < 0x80;
    }
    QByteArray resultado;
    if (ascii) {
        resultado = QByteArray(texto, bytes);
        resultado = Mayusculas ? std::move(resultado).toUpper() : std::move(resultado).toLower();
    } else {
        const QString unicode = QString::fromUtf8(texto, bytes);
        resultado = (Mayusculas ? unicode.toUpper() : unicode.toLower()).toUtf8();
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as resultado is destroyed on return.
    sqlite3_result_text(contexto, resultado.constData(), int(resultado.size()), SQLITE_TRANSIENT);
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The QVariant holds a sqlite3 pointer, so constData() points to that pointer and takes one
    // more dereference. The type name is compared first because the cast checks nothing and other
    // drivers keep other types there. The handle still belongs to Qt's driver: callers must not
    // close it.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3 *const *>(handle.constData());
    }
    return nullptr;
}

void sqliteEndureceConexion(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        return;
    }
    sqlaConfig(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, "fts3_tokenizer");
    sqlaConfig(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, "load_extension");
    sqlaConfig(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "trusted_schema");
    sqlaConfig(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, "defensive");
}

void sqliteFuncionesTexto(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        return;
    }
    // SQLITE_INNOCUOUS keeps both functions usable inside views and triggers once
    // sqliteEndureceConexion() has turned the trusted schema off. SQLITE_DETERMINISTIC holds
    // because the result depends on the argument alone.
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (sqlite3_create_function_v2(handle, "upper", 1, banderas, nullptr, &sqliteCambiaLetras<true>, nullptr,
                                   nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(handle, "lower", 1, banderas, nullptr, &sqliteCambiaLetras<false>, nullptr,
                                   nullptr, nullptr) != SQLITE_OK) {
        throw StorageError(QStringLiteral("No se pudo configurar la base de datos (upper, lower)"));
    }
}

SqliteAutorizadorConsulta::SqliteAutorizadorConsulta(const QSqlDatabase &db, Lector lector)
    : m_db(sqliteHandle(db))
    , m_lector(std::move(lector))
{
    if (!m_db) {
        return;
    }
    // The names are read before the authorizer is in place: it would refuse the schema table.
    QSqlQuery names =
        sqlExec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                   "AND sql NOT LIKE 'CREATE VIRTUAL%'"));
    // Upper case, because SQLite matches table names without regard to case. The set is a
    // snapshot: a table created later is not in it until a new object is built.
    while (names.next()) {
        m_tablas.insert(names.value(0).toString().toUpper());
    }
    names.finish();
    // A connection has one authorizer at a time, so a second object on it would displace this one.
    // SQLite keeps the raw pointer to this object, which must therefore stay in place and be
    // destroyed before the connection closes.
    sqlite3_set_authorizer(m_db, &SqliteAutorizadorConsulta::autoriza, this);
}

SqliteAutorizadorConsulta::~SqliteAutorizadorConsulta()
{
    if (m_db) {
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
    }
}

int SqliteAutorizadorConsulta::autoriza(void *self, int action, const char *a, const char *b,
                                        const char *database, const char *trigger)
{
    return static_cast<SqliteAutorizadorConsulta *>(self)->decide(action, a, b, database, trigger);
}

int SqliteAutorizadorConsulta::niega(const QString &rechazo, bool escritura)
{
    // The first refusal wins, together with its write flag; later ones leave both as they are.
    // SQLITE_DENY makes the prepare fail with a general authorization error, so this text is what
    // tells the reason.
    if (m_rechazo.isEmpty()) {
        m_rechazo = rechazo;
        m_escritura = escritura;
    }
    return SQLITE_DENY;
}

// What the reader says of a read the rules above let through. Inside a view, SQLite reads every
// column of the tables under it whichever the statement uses: the view answers for them as a
// whole (the reader sees it with no column), and its own columns come to the reader one by one.
int SqliteAutorizadorConsulta::lee(const QString &tabla, const char *columna, const char *vista)
{
    // The reader is called while SQLite prepares the statement, so it must not run statements on
    // this same connection.
    if (!m_lector) {
        return SQLITE_OK;
    }
    const QString nombre = tabla.toUpper();
    QString rechazo;
    // vista is null for a read made by the statement itself. For a view V over a table T, a read
    // of T's column X inside V asks the reader about V with an empty column; if that is allowed, T
    // is noted in m_deVistas.
    if (vista && *vista) {
        rechazo = m_lector(QString::fromUtf8(vista).toUpper(), QString());
        if (rechazo.isEmpty()) {
            m_deVistas.insert(nombre);
        }
    } else if (columna && *columna == 0 && m_deVistas.contains(nombre)) {
        // V has already answered for T, so a read of T with an empty column passes without asking.
        // A read of T's column X outside the view still goes to the reader.
        return SQLITE_OK;
    } else {
        rechazo = m_lector(nombre, QString::fromUtf8(columna ? columna : "").toUpper());
    }
    return rechazo.isEmpty() ? SQLITE_OK : niega(rechazo);
}

int SqliteAutorizadorConsulta::decide(int action, const char *a, const char *b, const char *database,
                                      const char *vista)
{
    const QString primero = QString::fromUtf8(a ? a : "");
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // Reads in another schema, such as a temporary table with the name of a main one, do not
        // match. A read of "clientes" in main is looked up as CLIENTES and, when found, goes on to
        // lee().
        if ((!database || qstrcmp(database, "main") == 0) && m_tablas.contains(primero.toUpper())) {
            return lee(primero, b, vista);
        }
        // A name read for no column (COUNT(*) FROM x) comes as the query spells it, and may be a
        // common table expression: it shows no value. Virtual tables never get this far (their
        // module is refused below, when SQLite connects it).
        if (!database && b && *b == 0) {
            return SQLITE_OK;
        }
        return niega(QStringLiteral("La consulta general sólo puede leer las tablas de la empresa, no %1")
                         .arg(primero));
    case SQLITE_FUNCTION:
        // The function's name comes in the second text.
        if (sqlaFuncionSimple(QString::fromUtf8(b ? b : ""))) {
            return SQLITE_OK;
        }
        return niega(
            QStringLiteral("La consulta general no acepta la función %1").arg(QString::fromUtf8(b ? b : "")));
    case SQLITE_PRAGMA:
        return niega(QStringLiteral("La consulta general no acepta la instrucción PRAGMA"));
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return niega(QStringLiteral("La consulta general no acepta la instrucción ATTACH"));
    default:
        break;
    }
    // A virtual table's module (fts3tokenize, dbstat, the pragma_* functions) is connected on its
    // first use by writing its entry into the schema table.
    if (action == SQLITE_UPDATE &&
        (primero == QLatin1String("sqlite_master") || primero == QLatin1String("sqlite_schema"))) {
        // This test comes before the general one for writes, which also covers SQLITE_UPDATE:
        // otherwise a query that only reads a virtual table would be refused as a write.
        return niega(QStringLiteral("La consulta general sólo puede leer las tablas de la empresa, no tablas "
                                    "virtuales ni funciones de tabla"));
    }
    if (sqlaEscritura(action)) {
        return niega(QStringLiteral("La consulta general no puede modificar la base de datos"), true);
    }
    // Refusal is the default, so an action code that no rule above names does not get through.
    return niega(QStringLiteral("La consulta general no acepta esta instrucción"));
}

} // namespace cardo
