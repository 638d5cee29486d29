/*
 * Opens, finds, extends and ends login sessions held as rows of table SESION. A token's text is
 * checked first, then hashed, and the hash serves both as the row's key and as the key of the
 * in-memory guesses. A lookup goes either through busca, which waits for its answer, or through
 * adelanta and then recoge, which split sending from reading on PostgreSQL; both routes end in
 * concluye, the one place that refuses, removes or extends a session after a lookup. The guesses
 * in m_supuestas are shared by threads under m_supuestasMutex and only let a request start early.
 */
#include "appserver/core/session_store.h"

#include "appserver/core/postgres_filas.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_connections.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/core/sqlite_authorizer.h"
#include "appserver/core/storage_error.h"
#include "appserver/core/user_directory.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>

#include <array>

#include <sqlite3.h>

namespace cardo {

namespace {

// Written as hexadecimal this doubles: 32 bytes give the 64 characters that tokenBienFormado
// demands.
constexpr int kSesTokenBytes = 32;

// Never null: SQL keeps the empty name of an unnamed computer as ''.
QString sesComputadora(const QString &computadora)
{
    // abre and cierraDeComputadora both pass names through here, so a 70-character name is stored
    // as its first 64 and still matches when its sessions are ended.
    return computadora.isEmpty() ? QStringLiteral("") : computadora.left(64);
}

// A failed step, in the words Qt Sql's SQLite driver uses.
[[noreturn]] void sesFalla(const QSqlDatabase &db)
{
    // sqlite3_errmsg tells of the connection's latest failed call, so this has to run before
    // anything else uses that connection.
    throw StorageError(QStringLiteral("Error en la base de datos: %1 Unable to fetch row")
                           .arg(QString::fromUtf8(sqlite3_errmsg(sqliteHandleOf(db)))));
}

QString sesTokenHash(const QByteArray &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

// The session of a token's hash and its user's standing.
const QString &sesBusca()
{
    // busca and recoge read the columns by position, 0 to 7, so a change of order must be made in
    // both. Column 1 is the group the session was opened with and column 5 the user's group now;
    // they are compared to notice a move. The inner join gives no row for a session whose user no
    // longer exists, which then counts as not found.
    static const QString sql =
        QStringLiteral("SELECT S.US_CODIGO, S.GR_CODIGO, S.CM_CODIGO, S.SE_INICIO, S.SE_EXPIRA, "
                       "U.GR_CODIGO, U.US_ACTIVO, U.US_BLOQUEA "
                       "FROM SESION S JOIN USUARIO U ON U.US_CODIGO = S.US_CODIGO "
                       "WHERE S.SE_TOKEN = ?");
    return sql;
}

// The name of that statement where a lookup sent ahead runs it (PostgreSQL).
constexpr const char *kSesAdelantada = "cardo_sesion_adelantada";

// The lookups' connections of this thread on which that statement is prepared, by connection name
// (a connection that the server ended is replaced by one of another name).
thread_local QSet<QString> t_sesPreparadas;

struct SesResultado
{
    // Lets the unique_ptr free the result on every way out, including the throw in recoge.
    void operator()(PGresult *result) const { PQclear(result); }
};
using SesResultadoPtr = std::unique_ptr<PGresult, SesResultado>;

} // namespace

SessionStore::SessionStore(ServerStorage &storage, qint64 inactividadMs)
    : m_storage(storage)
    , m_inactividadMs(inactividadMs)
{}

// Runs before any hashing or SQL. Upper-case digits are refused too: the hash is taken over the
// text, so "AB" and "ab" would be different tokens even though they spell the same bytes.
bool SessionStore::tokenBienFormado(const QByteArray &token)
{
    if (token.size() != 2 * kSesTokenBytes) {
        return false;
    }
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The plain token exists only in the returned value; the row gets its hash, so a lost token cannot
// be read back from the table. The company starts as NULL until asignaEmpresa sets it.
QByteArray SessionStore::abre(const Usuario &usuario, const QString &computadora)
{
    // Eight 32-bit words make up the 32 bytes, filled straight from the system's generator.
    std::array<quint32, kSesTokenBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words.data()), kSesTokenBytes).toHex();
    const qint64 now = m_storage.clock()();
    // With the default idle time of 3600000 ms, a session opened at 1000000 expires at 4600000.
    sqlExec(
        m_storage.sistema(),
        QStringLiteral("INSERT INTO SESION (SE_TOKEN, US_CODIGO, GR_CODIGO, CM_CODIGO, SE_INICIO, SE_EXPIRA, "
                       "SE_COMPUTADORA) VALUES (?, ?, ?, NULL, ?, ?, ?)"),
        {sesTokenHash(token), usuario.codigo, usuario.grupo, now, now + m_inactividadMs,
         sesComputadora(computadora)});
    return token;
}

// Gives one entry per session, so a computer with two live sessions appears twice. A session whose
// expiry equals the present moment is already left out, as in concluye and depuraExpiradas.
QStringList SessionStore::computadorasActivas(int usuario)
{
    QStringList computadoras;
    QSqlQuery query =
        sqlExec(m_storage.sistema(),
                QStringLiteral("SELECT SE_COMPUTADORA FROM SESION WHERE US_CODIGO = ? AND SE_EXPIRA > ?"),
                {usuario, m_storage.clock()()});
    while (query.next()) {
        computadoras.append(query.value(0).toString());
    }
    return computadoras;
}

void SessionStore::cierraDeComputadora(int usuario, const QString &computadora)
{
    {
        std::lock_guard lock(m_supuestasMutex);
        // A guess does not hold its computer, so those to drop cannot be picked out and all of
        // them go. The cost is small: adelanta answers nothing for a token until busca has found
        // it again.
        m_supuestas.clear();
    }
    sqlExec(m_storage.sistema(),
            QStringLiteral("DELETE FROM SESION WHERE US_CODIGO = ? AND SE_COMPUTADORA = ?"),
            {usuario, sesComputadora(computadora)});
}

// Reads the row through SQLite's own interface when a kept statement can be had, and through Qt
// Sql otherwise (PostgreSQL, or a statement that is already lent). Both branches must fill the
// session alike.
std::optional<Session> SessionStore::busca(const QByteArray &token)
{
    if (!tokenBienFormado(token)) {
        return std::nullopt;
    }
    const QString hash = sesTokenHash(token);
    Session session;
    bool usuarioVigente = false;
    // Every request looks its session up: the statement is prepared once per connection.
    const QString &kSesBusca = sesBusca();
    const QSqlDatabase sistema = m_storage.sistema();
    if (const SqlSentenciaRetenida kept = SqlConnections::sentencia(sistema, kSesBusca); kept.statement()) {
        // Through SQLite's interface, each value read as Qt Sql would give it here.
        sqlite3_stmt *st = kept.statement();
        // SQLite counts parameters from 1, while Qt's bindValue below counts from 0; columns start
        // at 0 in both.
        if (bindSqliteValue(st, 1, hash) != SQLITE_OK) {
            sesFalla(sistema);
        }
        const int paso = sqlite3_step(st);
        // Finishing on the first step means that no row has this hash, which is an ordinary answer
        // and not a failure.
        if (paso == SQLITE_DONE) {
            return concluye(hash, false, {}, false);
        }
        if (paso != SQLITE_ROW) {
            sesFalla(sistema);
        }
        // The text is copied because SQLite's pointer lasts only until the statement moves on or
        // is reset. The length is asked after the text, so that it counts the bytes of the UTF-8
        // form.
        const auto texto = [st](int columna) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, columna));
            return t == nullptr ? QString() : QString::fromUtf8(t, sqlite3_column_bytes(st, columna));
        };
        session.usuario = sqlite3_column_int(st, 0);
        session.grupo = sqlite3_column_int(st, 1);
        session.empresa = sqlite3_column_type(st, 2) == SQLITE_NULL ? QString() : texto(2);
        session.inicio = sqlite3_column_int64(st, 3);
        session.expira = sqlite3_column_int64(st, 4);
        // A NULL in US_ACTIVO counts as not active and a NULL in US_BLOQUEA as not locked, since a
        // null string differs from "S".
        usuarioVigente = sqlite3_column_int(st, 5) == session.grupo && texto(6) == QLatin1String("S") &&
                         texto(7) != QLatin1String("S");
    } else {
        SqlRetenida retenida = m_storage.sistemaRetenida(kSesBusca);
        QSqlQuery &query = retenida.query();
        query.bindValue(0, hash);
        sqlRun(query);
        if (!query.next()) {
            return concluye(hash, false, {}, false);
        }
        session.usuario = query.value(0).toInt();
        session.grupo = query.value(1).toInt();
        session.empresa = query.value(2).isNull() ? QString() : query.value(2).toString();
        session.inicio = query.value(3).toLongLong();
        session.expira = query.value(4).toLongLong();
        usuarioVigente = query.value(5).toInt() == session.grupo &&
                         query.value(6).toString() == QLatin1String("S") &&
                         query.value(7).toString() != QLatin1String("S");
    }

    // The kept SQLite statement went out of scope with the if and was reset, so its read is over
    // before concluye writes to the same table.
    return concluye(hash, true, session, usuarioVigente);
}

// Settles a lookup for busca and recoge alike. The session is taken by value because its expiry
// may be moved on before it is stored as a guess and returned.
std::optional<Session> SessionStore::concluye(const QString &hash, bool found, Session session,
                                              bool usuarioVigente)
{
    if (!found) {
        olvidaSupuesta(hash);
        return std::nullopt;
    }
    const QSqlDatabase db = m_storage.sistema();
    const qint64 now = m_storage.clock()();
    // Expiry is inclusive: a session that expires at 5000 is refused when the clock reads 5000.
    // The row is deleted at once, so reactivating the user later does not revive it.
    if (now >= session.expira || !usuarioVigente) {
        olvidaSupuesta(hash);
        sqlExec(db, QStringLiteral("DELETE FROM SESION WHERE SE_TOKEN = ?"), {hash});
        return std::nullopt;
    }
    // Writes only in the second half of the idle time. With 3600000 ms, a session with 1900000
    // left is not touched, while one with 1700000 left gets a full hour again; a busy session thus
    // costs one UPDATE in about half an hour instead of one per request.
    if (session.expira - now < m_inactividadMs / 2) {
        session.expira = now + m_inactividadMs;
        sqlExec(db, QStringLiteral("UPDATE SESION SET SE_EXPIRA = ? WHERE SE_TOKEN = ?"),
                {session.expira, hash});
    }
    // Only PostgreSQL keeps guesses, since adelanta does nothing on SQLite.
    if (m_storage.onPostgres()) {
        std::lock_guard lock(m_supuestasMutex);
        // A guess per token that is in use; a server with more is one whose sessions come and go.
        if (m_supuestas.size() >= 4096 && !m_supuestas.contains(hash)) {
            // Emptying the table loses no session, only the early start of the next request of
            // each token. A hash that is already present just has its value replaced, even when
            // the table is full.
            m_supuestas.clear();
        }
        // Stored after the extension above, so the guess carries the new expiry.
        m_supuestas.insert(hash, session);
    }
    return session;
}

// Must be called without m_supuestasMutex held, as the mutex is not recursive. A hash without a
// guess is ignored.
void SessionStore::olvidaSupuesta(const QString &hash)
{
    std::lock_guard lock(m_supuestasMutex);
    m_supuestas.remove(hash);
}

SesionAdelantada::~SesionAdelantada()
{
    if (m_conexion != nullptr) {
        // libpq accepts no new command on a connection until PQgetResult has returned null, so the
        // rest of the answer is read here, waiting for it if need be. After recoge the pointer is
        // null and nothing is left to do.
        while (PGresult *result = PQgetResult(m_conexion)) {
            PQclear(result);
        }
    }
}

// Sends the lookup without waiting for its answer. Each null return means that nothing is in
// flight, so the caller can turn to busca; the guess is checked before the connection is touched.
std::unique_ptr<SesionAdelantada> SessionStore::adelanta(const QByteArray &token)
{
    if (!m_storage.onPostgres() || !tokenBienFormado(token)) {
        return nullptr;
    }
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not.
    auto adelantada = std::unique_ptr<SesionAdelantada>(new SesionAdelantada);
    adelantada->m_hash = sesTokenHash(token);
    {
        std::lock_guard lock(m_supuestasMutex);
        const auto found = m_supuestas.constFind(adelantada->m_hash);
        if (found == m_supuestas.constEnd()) {
            return nullptr;
        }
        // Copied under the lock, because another thread may change or remove the entry while this
        // request goes on.
        adelantada->m_supuesta = *found;
    }
    const QSqlDatabase db = m_storage.sistemaAdelantado();
    PGconn *conexion = postgresHandleOf(db);
    // A connection with an earlier lookup not yet collected is not idle, so a second one is never
    // sent over it.
    if (conexion == nullptr || PQtransactionStatus(conexion) != PQTRANS_IDLE) {
        return nullptr;
    }
    if (!t_sesPreparadas.contains(db.connectionName())) {
        // This waits for the server, but only once per connection; later lookups there go out
        // without a round trip.
        const SesResultadoPtr prepared(
            PQprepare(conexion, kSesAdelantada, postgresNumerada(sesBusca()).constData(), 1, nullptr));
        if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
            // The connection's name is not recorded, so the next lookup tries to prepare again.
            return nullptr;
        }
        t_sesPreparadas.insert(db.connectionName());
    }
    // Kept in a variable because valores points into its bytes until the query is sent.
    const QByteArray hash = adelantada->m_hash.toLatin1();
    const char *valores[] = {hash.constData()};
    // The final 0 asks for the results as text, which is why recoge parses its numbers from
    // strings.
    if (PQsendQueryPrepared(conexion, kSesAdelantada, 1, valores, nullptr, nullptr, 0) != 1) {
        return nullptr;
    }
    // Set only once the query is out, since a connection here tells the destructor that an answer
    // has to be drained.
    adelantada->m_conexion = conexion;
    return adelantada;
}

// Waits for the answer that adelanta sent for and settles it as busca would. To be called once for
// each lookup, on the thread that sent it, whose connection it reads.
std::optional<Session> SessionStore::recoge(SesionAdelantada &adelantada)
{
    SesResultadoPtr rows;
    // Reads up to the closing null even though one result is expected, as the connection stays
    // busy until then. The first result is kept and others are freed.
    while (PGresult *result = PQgetResult(adelantada.m_conexion)) {
        if (!rows) {
            rows.reset(result);
        } else {
            PQclear(result);
        }
    }
    // Cleared before anything can throw, so the destructor does not read the connection again.
    adelantada.m_conexion = nullptr;
    // libpq reports a null result as a fatal error, so an answer that never came ends in this
    // throw too.
    if (PQresultStatus(rows.get()) != PGRES_TUPLES_OK) {
        throw StorageError(QStringLiteral("Error en la base de datos: %1")
                               .arg(QString::fromUtf8(PQresultErrorMessage(rows.get())).trimmed()));
    }
    if (PQntuples(rows.get()) == 0) {
        return concluye(adelantada.m_hash, false, {}, false);
    }
    const auto texto = [&rows](int columna) {
        return PQgetisnull(rows.get(), 0, columna) != 0
                   ? QString()
                   : QString::fromUtf8(PQgetvalue(rows.get(), 0, columna),
                                       PQgetlength(rows.get(), 0, columna));
    };
    // NULL reads as 0, the same value that Qt's toInt and toLongLong give for it in busca.
    const auto entero = [&rows](int columna) {
        return PQgetisnull(rows.get(), 0, columna) != 0
                   ? 0
                   : qint64(std::strtoll(PQgetvalue(rows.get(), 0, columna), nullptr, 10));
    };
    Session session;
    session.usuario = int(entero(0));
    session.grupo = int(entero(1));
    session.empresa = texto(2);
    session.inicio = entero(3);
    session.expira = entero(4);
    const bool usuarioVigente =
        int(entero(5)) == session.grupo && texto(6) == QLatin1String("S") && texto(7) != QLatin1String("S");
    // What concluye writes goes over the thread's first connection, not the one that carried the
    // lookup.
    return concluye(adelantada.m_hash, true, session, usuarioVigente);
}

bool SessionStore::vigente(const QByteArray &token)
{
    if (!tokenBienFormado(token)) {
        return false;
    }
    const QSqlDatabase sistema = m_storage.sistema();
    if (sqlite3 *handle = sqliteHandle(sistema)) {
        sqlite3_busy_timeout(handle, 0); // this thread's own connection
    }
    // The conditions repeat in SQL what busca checks in code: same group, active, and a NULL lock
    // taken as not locked. A change to one must be made in the other, or this answer and the
    // request's own lookup will disagree.
    const QVariant expira = sqlScalar(
        sistema,
        QStringLiteral("SELECT S.SE_EXPIRA FROM SESION S JOIN USUARIO U ON U.US_CODIGO = S.US_CODIGO "
                       "WHERE S.SE_TOKEN = ? AND U.GR_CODIGO = S.GR_CODIGO AND U.US_ACTIVO = 'S' AND "
                       "COALESCE(U.US_BLOQUEA, 'N') <> 'S'"),
        {sesTokenHash(token)});
    // No row leaves the value invalid, which means not live.
    return expira.isValid() && m_storage.clock()() < expira.toLongLong();
}

// The company is checked before the token, so an unregistered one throws even when the token is
// malformed. A malformed or unknown token changes nothing and raises no error.
void SessionStore::asignaEmpresa(const QByteArray &token, const QString &empresa)
{
    if (!m_storage.existeEmpresa(empresa)) {
        throw StorageError(QStringLiteral("La empresa %1 no existe").arg(empresa));
    }
    if (!tokenBienFormado(token)) {
        return;
    }
    const QString hash = sesTokenHash(token);
    sqlExec(m_storage.sistema(), QStringLiteral("UPDATE SESION SET CM_CODIGO = ? WHERE SE_TOKEN = ?"),
            {empresa, hash});
    // The guess follows the row; otherwise the next request sent ahead would begin its work in the
    // company chosen before. It comes after the UPDATE, so a failed write leaves the guess as it
    // was.
    std::lock_guard lock(m_supuestasMutex);
    if (const auto found = m_supuestas.find(hash); found != m_supuestas.end()) {
        found->empresa = empresa;
    }
}

// Without its guess the token gets nothing from adelanta, so a later request has to ask the
// database. Closing a session that is already gone does nothing.
void SessionStore::cierra(const QByteArray &token)
{
    if (!tokenBienFormado(token)) {
        return;
    }
    const QString hash = sesTokenHash(token);
    olvidaSupuesta(hash);
    sqlExec(m_storage.sistema(), QStringLiteral("DELETE FROM SESION WHERE SE_TOKEN = ?"), {hash});
}

// Kept only in the row and not in Session, so no guess has to be brought up to date.
void SessionStore::asignaAutorizador(const QByteArray &token, int usuario)
{
    if (!tokenBienFormado(token)) {
        return;
    }
    sqlExec(m_storage.sistema(), QStringLiteral("UPDATE SESION SET SE_AUTORIZA = ? WHERE SE_TOKEN = ?"),
            {usuario, sesTokenHash(token)});
}

// A malformed token, an unknown one and a NULL column all give 0.
int SessionStore::autorizador(const QByteArray &token)
{
    if (!tokenBienFormado(token)) {
        return 0;
    }
    return sqlScalar(m_storage.sistema(), QStringLiteral("SELECT SE_AUTORIZA FROM SESION WHERE SE_TOKEN = ?"),
                     {sesTokenHash(token)})
        .toInt();
}

// Takes in sessions that expire at this very moment, the same limit at which concluye refuses
// them.
int SessionStore::depuraExpiradas()
{
    QSqlQuery query = sqlExec(m_storage.sistema(), QStringLiteral("DELETE FROM SESION WHERE SE_EXPIRA <= ?"),
                              {m_storage.clock()()});
    return query.numRowsAffected();
}

} // namespace cardo
