#pragma once

#include "appserver/core/server_clock.h"

#include <QHash>
#include <QString>

#include <mutex>

namespace cardo {

// Slows down the guessing of passwords. Failed logins are counted by user name (whether the
// user exists or not) and by the caller's address; after a few free failures in a row each
// further one makes that name or address wait a growing time (doubling up to a ceiling) before
// its next attempt is even looked at. An attempt inside the wait is refused before any password
// hash is computed, so a flood of guesses costs the server almost nothing and the other users
// do not wait for it. The clock is the server's, so tests move time instead of waiting.
class LoginThrottle final
{
public:
    struct Programa
    {
        int libresUsuario = 5;       // failures in a row of a name; the last of them starts the waits
        int libresDireccion = 20;    // of an address (several users may share one)
        qint64 primeraMs = 1000;     // the first wait; each further failure doubles it
        qint64 maximaMs = 300'000;   // the ceiling of a wait
        qint64 olvidoMs = 3'600'000; // a record without failures for this long is forgotten
        int registros = 10'000;      // names and addresses kept at most
    };

    explicit LoginThrottle(ServerClock clock);
    LoginThrottle(ServerClock clock, Programa programa);

    // Milliseconds that the name or the address must still wait; 0 when the attempt may go on.
    qint64 espera(const QString &usuario, const QString &direccion);
    void falla(const QString &usuario, const QString &direccion);
    // A good password clears the name's failures (not the address's: an account of one's own
    // must not buy fresh guesses at others).
    void acierto(const QString &usuario);

private:
    struct Registro
    {
        int fallas = 0;
        qint64 ultima = 0;
        qint64 hasta = 0;
    };
    void cuenta(QHash<QString, Registro> &registros, const QString &clave, int libres, qint64 now);
    void poda(QHash<QString, Registro> &registros, qint64 now);

    ServerClock m_clock;
    Programa m_programa;
    std::mutex m_mutex;
    QHash<QString, Registro> m_usuarios;
    QHash<QString, Registro> m_direcciones;
};

} // namespace cardo
