#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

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
    ServerStorage &m_storage;
    const qint64 m_inactividadMs;
};

} // namespace cardo
