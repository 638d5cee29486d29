/*
 * Gives each thread its own open connection per database key and keeps prepared statements beside
 * each connection for reuse. A thread finds its connections in a thread-local list without
 * locking, while the owner holds the files, connection names and statements under m_mutex.
 * Connections are removed by whichever ends first, the thread or the owner, and a global table of
 * live owners settles which. Where both locks are needed, g_sqlcOwnersMutex is taken before
 * m_mutex. A connection's statements are let go before the connection itself is removed.
 */
#include "appserver/core/sql_connections.h"

#include "appserver/core/sql_dialect.h"

#include "appserver/core/sql_exec.h"
#include "appserver/core/sqlite_authorizer.h"
#include "appserver/core/storage_error.h"

#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <vector>

namespace cardo {

namespace {

// Owners that are still alive, by id. A thread that ends removes its connections only through
// an owner found here, under this lock, so an owner and a thread never remove the same
// connection twice.
std::mutex g_sqlcOwnersMutex;
// Holds plain pointers, valid because the constructor enters the owner and the destructor takes it
// out under the same lock.
std::map<quint64, SqlConnections *> g_sqlcOwners;
// Starts at 1 because sqlcDuenoDe uses 0 for "no owner". Ids are not reused, so an entry left by a
// dead owner cannot match a later one, even at the same address.
std::atomic<quint64> g_sqlcNextOwner{1};

// Ties a connection of this thread to its owner by id and not by pointer, since the owner may be
// gone when the entry is next read.
struct SqlcThreadEntry
{
    quint64 owner;
    QString key;
    QString connectionName;
};

struct SqlcThreadConnections
{
    std::vector<SqlcThreadEntry> entries;

    // Runs when the thread ends. The lock is held throughout, so an owner found here cannot be
    // destroyed halfway; entries of dead owners are passed over, as the owner has removed those
    // connections.
    ~SqlcThreadConnections()
    {
        std::lock_guard lock(g_sqlcOwnersMutex);
        for (const SqlcThreadEntry &entry : entries) {
            auto owner = g_sqlcOwners.find(entry.owner);
            if (owner != g_sqlcOwners.end()) {
                // First drops the statements kept for the connection, which must not outlive it.
                owner->second->forgetConnection(entry.connectionName);
                QSqlDatabase::removeDatabase(entry.connectionName);
            }
        }
    }

    // Entries of owners that have gone: their connections were removed by the owner.
    void dropDeadOwners()
    {
        std::lock_guard lock(g_sqlcOwnersMutex);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const SqlcThreadEntry &e) { return !g_sqlcOwners.count(e.owner); }),
                      entries.end());
    }
};

// Seen only by its own thread, so its entries need no lock.
thread_local SqlcThreadConnections t_sqlcConnections;

// The statements that one connection keeps through SQLite's interface, at most.
constexpr std::size_t kSqlcSentenciasPorConexion = 32;

} // namespace

SqlSentenciaRetenida::Guardada::~Guardada()
{
    // SQLite ignores a null pointer here, which covers a statement that failed to prepare.
    sqlite3_finalize(statement);
}

SqlSentenciaRetenida::SqlSentenciaRetenida(Guardada *guardada)
    : m_guardada(guardada)
{
    // The mark keeps the statement from being lent twice or evicted while in use. Needs a non-null
    // entry; sentenciaDe calls this under m_mutex.
    m_guardada->prestada = true;
}

SqlSentenciaRetenida::SqlSentenciaRetenida(SqlSentenciaRetenida &&other) noexcept
    : m_guardada(other.m_guardada)
{
    // The emptied source gives nothing back, so the loan is returned once, by the object that now
    // holds it.
    other.m_guardada = nullptr;
}

SqlSentenciaRetenida::~SqlSentenciaRetenida()
{
    if (m_guardada) {
        // The reset ends a read left halfway, which would otherwise keep its hold on the database,
        // and clearing the bindings stops one use's values from reaching the next. Only then is
        // the statement marked free.
        sqlite3_reset(m_guardada->statement);
        sqlite3_clear_bindings(m_guardada->statement);
        m_guardada->prestada = false;
    }
}

SqlConnections::SqlConnections(int busyTimeoutMs)
    : m_id(g_sqlcNextOwner++)
    , m_busyTimeoutMs(busyTimeoutMs)
{
    std::lock_guard lock(g_sqlcOwnersMutex);
    g_sqlcOwners[m_id] = this;
}

// Removes the connections of every thread, so no thread may still be using one.
SqlConnections::~SqlConnections()
{
    // Held to the end: a thread that finishes meanwhile waits, then finds no owner and leaves the
    // connections alone.
    std::lock_guard ownersLock(g_sqlcOwnersMutex);
    g_sqlcOwners.erase(m_id);
    QStringList names;
    std::map<QString, std::map<QString, std::unique_ptr<SqlRetenida::Guardada>>> retenidas;
    std::map<QString, SqlcSentencias> sentencias;
    {
        std::lock_guard lock(m_mutex);
        // Everything is moved out under m_mutex and destroyed after it is released.
        names.swap(m_connectionNames);
        retenidas.swap(m_retenidas);
        sentencias.swap(m_sentencias);
    }
    // Statements go before their connections, since a connection should not be removed while
    // queries on it exist.
    retenidas.clear();
    sentencias.clear();
    for (const QString &name : std::as_const(names)) {
        QSqlDatabase::removeDatabase(name);
    }
}

// The path must not be empty: openConnection takes an empty one to mean PostgreSQL. Nothing is
// opened here, and adding a key again affects only connections opened later.
void SqlConnections::addSqliteDatabase(const QString &key, const QString &filePath, bool readOnly)
{
    std::lock_guard lock(m_mutex);
    m_files.insert(key, SqlcFile{filePath, {}, readOnly});
}

void SqlConnections::addPostgresDatabase(const QString &key, const PostgresTarget &target, bool readOnly)
{
    std::lock_guard lock(m_mutex);
    m_files.insert(key, SqlcFile{QString(), target, readOnly});
}

bool SqlConnections::hasDatabase(const QString &key) const
{
    std::lock_guard lock(m_mutex);
    return m_files.contains(key);
}

// Returns this thread's open connection for the key, or opens one. The result is for the calling
// thread only, as Qt Sql connections may not be shared between threads.
QSqlDatabase SqlConnections::connection(const QString &key)
{
    bool lost = false;
    auto &entries = t_sqlcConnections.entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->owner == m_id && it->key == key) {
            {
                // Reopens the connection if it was closed. The inner block ends this handle's life
                // before removeDatabase below, which needs that no copy be in use.
                QSqlDatabase db = QSqlDatabase::database(it->connectionName, true);
                if (!db.isOpen()) {
                    throw StorageError(QStringLiteral("No se pudo abrir la base de datos %1: %2")
                                           .arg(key, db.lastError().text()));
                }
                if (!PostgresTarget::connectionLost(db)) {
                    return db;
                }
            }
            // The server ended this connection (a restart, an administrator): it is replaced
            // once by a new one, instead of failing every later call of this thread.
            const QString name = it->connectionName;
            // The name was copied above because erasing destroys the entry that held it.
            entries.erase(it);
            forgetConnection(name);
            QSqlDatabase::removeDatabase(name);
            lost = true;
            break;
        }
    }
    // Done only when a connection is about to be added, so the usual path stays a plain search of
    // the list.
    t_sqlcConnections.dropDeadOwners();

    QString connectionName;
    {
        std::lock_guard lock(m_mutex);
        if (!m_files.contains(key)) {
            throw StorageError(QStringLiteral("La base de datos %1 no existe").arg(key));
        }
        // Owner 3 with its counter at 7 gives "cardo-3-7". The counter only goes up, so a
        // replacement never takes the name of the connection it replaces, and whatever is
        // remembered by name does not pass to it.
        connectionName = QStringLiteral("cardo-%1-%2").arg(m_id).arg(m_nextConnection++);
    }
    QSqlDatabase db;
    try {
        db = openConnection(key, connectionName);
    } catch (const StorageError &error) {
        if (!lost) {
            throw;
        }
        // Tells a connection that was lost and could not be restored from one that never opened.
        throw StorageError(QStringLiteral("Se perdió la conexión con la base de datos %1 y no se pudo "
                                          "restablecer: %2")
                               .arg(key, error.message()));
    }
    {
        std::lock_guard lock(m_mutex);
        // Recorded only after a successful opening, here for the owner's destructor and below for
        // the thread, so a failed attempt leaves no trace in either list.
        m_connectionNames.append(connectionName);
    }
    t_sqlcConnections.entries.push_back({m_id, key, connectionName});
    return db;
}

// Lends a kept Qt Sql query, preparing it on first use. When it cannot be kept or is already lent,
// the caller gets a query of its own, so the result is usable in every case.
SqlRetenida SqlConnections::retenida(const QSqlDatabase &db, const QString &statement)
{
    if (!sqliteHandle(db) && !SqlDialect::isPostgres(db)) {
        return SqlRetenida(sqlPrepare(db, statement));
    }
    const QString connectionName = db.connectionName();
    {
        std::lock_guard lock(m_mutex);
        const auto kept = m_retenidas.find(connectionName);
        if (kept != m_retenidas.end()) {
            const auto found = kept->second.find(statement);
            if (found != kept->second.end()) {
                if (!found->second->prestada) {
                    // A growing stamp: the lowest one marks the statement that has gone longest
                    // without being lent.
                    found->second->uso = ++m_prestamosRetenidas;
                    return SqlRetenida(found->second.get());
                }
                // Still lent: this use gets a statement of its own.
                return SqlRetenida(sqlPrepare(db, statement));
            }
        }
    }
    // Prepared without the lock, so that other threads of this owner need not wait for the
    // database.
    auto guardada = std::make_unique<SqlRetenida::Guardada>();
    guardada->query = sqlPrepare(db, statement);
    // Goes after the lock: its statement is let go on the connection.
    std::unique_ptr<SqlRetenida::Guardada> evicted;
    std::lock_guard lock(m_mutex);
    // Only an open connection of this owner keeps it.
    if (!m_connectionNames.contains(connectionName)) {
        return SqlRetenida(std::move(guardada->query));
    }
    auto &porTexto = m_retenidas[connectionName];
    if (porTexto.size() >= kSqlcSentenciasPorConexion) {
        auto oldest = porTexto.end();
        for (auto it = porTexto.begin(); it != porTexto.end(); ++it) {
            // Picks the least recently lent among the free ones. With stamps 5 (lent), 7 and 9,
            // the one with 7 goes.
            if (!it->second->prestada &&
                (oldest == porTexto.end() || it->second->uso < oldest->second->uso)) {
                oldest = it;
            }
        }
        if (oldest == porTexto.end()) {
            // All 32 are in use, so the new query is handed over without being kept.
            return SqlRetenida(std::move(guardada->query));
        }
        evicted = std::move(oldest->second);
        porTexto.erase(oldest);
    }
    // Taken before the move below; it stays valid because the map holds a pointer to the entry and
    // not the entry itself.
    SqlRetenida::Guardada *kept = guardada.get();
    kept->uso = ++m_prestamosRetenidas;
    porTexto.emplace(statement, std::move(guardada));
    return SqlRetenida(kept);
}

namespace {

// The owner that lent this thread the connection of that name; nullptr for a connection no owner
// lent it. The owner outlives every use of its connections (see the class).
SqlConnections *sqlcDuenoDe(const QString &connectionName)
{
    quint64 ownerId = 0;
    // Searches this thread's entries alone, so a connection that belongs to another thread counts
    // as having no owner.
    for (const SqlcThreadEntry &entry : t_sqlcConnections.entries) {
        if (entry.connectionName == connectionName) {
            ownerId = entry.owner;
            break;
        }
    }
    if (ownerId == 0) {
        return nullptr;
    }
    std::lock_guard lock(g_sqlcOwnersMutex);
    const auto found = g_sqlcOwners.find(ownerId);
    return found != g_sqlcOwners.end() ? found->second : nullptr;
}

} // namespace

// For callers that have a connection but not its owner. Without an owner the query is prepared for
// this one use.
SqlRetenida SqlConnections::consulta(const QSqlDatabase &db, const QString &statement)
{
    SqlConnections *owner = sqlcDuenoDe(db.connectionName());
    if (owner == nullptr) {
        return SqlRetenida(sqlPrepare(db, statement));
    }
    return owner->retenida(db, statement);
}

// An empty result is no error: it tells the caller to run the statement through Qt Sql, as
// SessionStore::busca does.
SqlSentenciaRetenida SqlConnections::sentencia(const QSqlDatabase &db, const QString &statement)
{
    const QString connectionName = db.connectionName();
    SqlConnections *owner = sqlcDuenoDe(connectionName);
    if (owner == nullptr) {
        return {};
    }
    return owner->sentenciaDe(connectionName, db, statement);
}

// The counterpart of retenida on SQLite's own interface. It makes no statement for a single use:
// whenever one cannot be kept or is lent, the answer is empty.
SqlSentenciaRetenida SqlConnections::sentenciaDe(const QString &connectionName, const QSqlDatabase &db,
                                                 const QString &statement)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        return {};
    }
    {
        std::lock_guard lock(m_mutex);
        const auto kept = m_sentencias.find(connectionName);
        if (kept != m_sentencias.end()) {
            const auto found = kept->second.porTexto.find(statement);
            if (found != kept->second.porTexto.end()) {
                if (found->second->prestada) {
                    // Sharing it would reset the other user's read, so a nested use of the same
                    // text goes without.
                    return {};
                }
                // The stamps are counted per connection here, which is enough because statements
                // are only compared within one connection.
                found->second->uso = ++kept->second.prestamos;
                return SqlSentenciaRetenida(found->second.get());
            }
        }
    }
    auto guardada = std::make_unique<SqlSentenciaRetenida::Guardada>();
    const QByteArray text = statement.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept for long. Text with no
    // statement in it, such as a lone comment, succeeds with a null pointer, hence the second
    // test.
    if (sqlite3_prepare_v3(handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &guardada->statement, nullptr) != SQLITE_OK ||
        guardada->statement == nullptr) {
        return {};
    }
    // Declared before the lock and so destroyed after it: the evicted statement is finalized once
    // m_mutex is free.
    std::unique_ptr<SqlSentenciaRetenida::Guardada> evicted;
    std::lock_guard lock(m_mutex);
    // Only an open connection of this owner keeps it.
    if (!m_connectionNames.contains(connectionName)) {
        return {};
    }
    SqlcSentencias &kept = m_sentencias[connectionName];
    if (kept.porTexto.size() >= kSqlcSentenciasPorConexion) {
        auto oldest = kept.porTexto.end();
        for (auto it = kept.porTexto.begin(); it != kept.porTexto.end(); ++it) {
            if (!it->second->prestada &&
                (oldest == kept.porTexto.end() || it->second->uso < oldest->second->uso)) {
                oldest = it;
            }
        }
        // With all 32 lent there is nothing to evict, and the statement just prepared is finalized
        // on return.
        if (oldest == kept.porTexto.end()) {
            return {};
        }
        evicted = std::move(oldest->second);
        kept.porTexto.erase(oldest);
    }
    SqlSentenciaRetenida::Guardada *nueva = guardada.get();
    nueva->uso = ++kept.prestamos;
    kept.porTexto.emplace(statement, std::move(guardada));
    return SqlSentenciaRetenida(nueva);
}

// Drops what the owner holds for a connection but not the connection, which the caller removes
// next. An unknown name is ignored.
void SqlConnections::forgetConnection(const QString &connectionName)
{
    std::map<QString, std::unique_ptr<SqlRetenida::Guardada>> retenidas;
    SqlcSentencias sentencias;
    {
        std::lock_guard lock(m_mutex);
        m_connectionNames.removeOne(connectionName);
        const auto kept = m_retenidas.find(connectionName);
        if (kept != m_retenidas.end()) {
            // Moved into locals that die when the function returns, after the lock is released but
            // before the caller's removeDatabase.
            retenidas.swap(kept->second);
            m_retenidas.erase(kept);
        }
        const auto keptRaw = m_sentencias.find(connectionName);
        if (keptRaw != m_sentencias.end()) {
            sentencias = std::move(keptRaw->second);
            m_sentencias.erase(keptRaw);
        }
    }
}

// Opens and sets up one connection. On failure it leaves nothing registered in Qt and throws with
// the reason.
QSqlDatabase SqlConnections::openConnection(const QString &key, const QString &connectionName)
{
    SqlcFile file;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock, so that a slow opening does not hold up the other threads.
        file = m_files.value(key);
    }
    QString failure;
    if (file.path.isEmpty()) {
        // Each handle lives inside its branch, so it is gone by the time the failure path removes
        // the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        file.postgres.configure(db);
        if (db.open()) {
            try {
                if (file.readOnly) {
                    // Makes read-only the default of every later transaction in this session.
                    sqlExec(db, QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
                }
                if (!file.postgres.role.isEmpty()) {
                    sqlExec(db, QStringLiteral("SET ROLE \"%1\"").arg(file.postgres.role));
                }
                return db;
            } catch (const StorageError &error) {
                // Only the message is kept; control falls through to the common removal and throw
                // at the end.
                failure = error.message();
            }
        } else {
            failure = db.lastError().text();
        }
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file.path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs);
        if (file.readOnly) {
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        }
        // Qt reads the options when it opens the database, so they have to be set first.
        db.setConnectOptions(options);
        if (db.open()) {
            try {
                sqliteEndureceConexion(db);
                sqliteFuncionesTexto(db);
                // SQLite keeps this setting per connection and not in the file, so each new one
                // has to turn it on.
                sqlExec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
                if (file.readOnly) {
                    sqlExec(db, QStringLiteral("PRAGMA query_only = ON"));
                    // Returns before the journal settings, since changing the journal mode would
                    // write to the file.
                    return db;
                }
                // WAL mode is stored in the file, so it is asked for first and switched only when
                // needed; the switch needs the database to itself, and repeating it on every
                // opening would gain nothing.
                const QString mode = sqlScalar(db, QStringLiteral("PRAGMA journal_mode")).toString();
                if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                    sqlExec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
                }
                // An acknowledged write must survive a power loss, not only a killed process:
                // each commit waits for the log to reach the disk.
                sqlExec(db, QStringLiteral("PRAGMA synchronous = FULL"));
                return db;
            } catch (const StorageError &error) {
                failure = error.message();
            }
        } else {
            failure = db.lastError().text();
        }
    }
    // Reached only after a failure. addDatabase registered the name before the opening was tried,
    // so it has to be taken out again.
    QSqlDatabase::removeDatabase(connectionName);
    throw StorageError(QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(key, failure));
}

} // namespace cardo
