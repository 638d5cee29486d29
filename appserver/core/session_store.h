#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QHash>

#include <memory>
#include <mutex>
#include <optional>

struct pg_conn;

namespace cardo {

class ServerStorage;
struct Usuario;

// A live session: who is calling and in which company. It is what the server knows, never
// what a request claims.
struct Session
{
    int usuario = 0;
    int grupo = 0;
    QString empresa; // empty until a company is chosen
    qint64 inicio = 0;
    qint64 expira = 0;
};

// A session's lookup that went out ahead of a request's work (SessionStore::adelanta): its
// answer is still on the way. Whatever was not collected is read and dropped when it goes, so that
// the connection is free for the next lookup.
class SesionAdelantada final
{
public:
    ~SesionAdelantada();
    SesionAdelantada(const SesionAdelantada &) = delete;
    SesionAdelantada &operator=(const SesionAdelantada &) = delete;

    // The session that the last lookup of the token found: what the request goes on with until
    // the answer comes.
    const Session &supuesta() const { return m_supuesta; }

private:
    friend class SessionStore;
    SesionAdelantada() = default;

    pg_conn *m_conexion = nullptr;
    QString m_hash;
    Session m_supuesta;
};

// The sessions of the system database (table SESION). Login opens one and hands out its
// token: 32 random bytes of the system's generator written as 64 lower-case hexadecimal
// digits. Only the SHA-256 of a token is stored. A session lives while it is used: each lookup
// moves its expiry to "now + idle time" once half of that time has passed. Time comes from the
// storage's clock.
class SessionStore final
{
public:
    static constexpr qint64 kInactividadMs = 60 * 60 * 1000;

    explicit SessionStore(ServerStorage &storage, qint64 inactividadMs = kInactividadMs);

    // Opens a session of the user from the named computer (as the client names it).
    QByteArray abre(const Usuario &usuario, const QString &computadora = {});

    // The computers of the user's sessions that have not expired.
    QStringList computadorasActivas(int usuario);
    // Ends the user's sessions from that computer.
    void cierraDeComputadora(int usuario, const QString &computadora);

    // The session of the token. Nothing for a token that is malformed, unknown or expired,
    // or whose user has since been deactivated, locked or moved to another group; such a
    // session is removed.
    std::optional<Session> busca(const QByteArray &token);

    // For a request that only reads, on PostgreSQL: sends the token's lookup on a connection of
    // its own (the thread's second one to the system database) and answers at once, with the
    // session that the token's last lookup on this server found, so that the request's work runs
    // while the lookup travels. recoge() then gives what busca() would have given. Nothing (the
    // caller uses busca) on SQLite, for a malformed token or one not looked up here before, or
    // when the lookup could not be sent.
    std::unique_ptr<SesionAdelantada> adelanta(const QByteArray &token);
    // The answer of a lookup sent ahead, with all that busca() does after reading (an expired or
    // refused session removed, the expiry moved on).
    std::optional<Session> recoge(SesionAdelantada &adelantada);

    // Whether the token names a live session, by reading alone: nothing is removed or extended,
    // and on SQLite a locked database is not waited for (it throws StorageError at once). For the
    // listener's reading stage, which must neither write nor stall; the request's own lookup
    // (busca) then does the rest.
    bool vigente(const QByteArray &token);

    // Records the company that the session works in; it must be in the server's registry.
    void asignaEmpresa(const QByteArray &token, const QString &empresa);

    void cierra(const QByteArray &token);

    // The user whose password the session verified for the authorization of payroll concept
    // changes (0: none): recorded by the server's own login check, read by the approval.
    void asignaAutorizador(const QByteArray &token, int usuario);
    int autorizador(const QByteArray &token);

    // Removes the expired sessions; answers how many.
    int depuraExpiradas();

    static bool tokenBienFormado(const QByteArray &token);

private:
    // What busca() does after the session's row is read (found is false without one).
    std::optional<Session> concluye(const QString &hash, bool found, Session session, bool usuarioVigente);
    void olvidaSupuesta(const QString &hash);

    ServerStorage &m_storage;
    const qint64 m_inactividadMs;
    // The session that each token's last lookup found, by the token's hash: only a guess for
    // adelanta(), never taken as valid by itself.
    std::mutex m_supuestasMutex;
    QHash<QString, Session> m_supuestas;
};

} // namespace cardo
