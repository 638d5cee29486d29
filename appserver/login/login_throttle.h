#pragma once

#include "appserver/core/server_clock.h"

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <vector>

namespace cardo {

// Slows down the guessing of passwords. Failed logins are counted by user name (whether the
// user exists or not) and by the caller's address; after a few free failures in a row each
// further one makes that name or address wait a growing time (doubling up to a ceiling) before
// its next attempt is even looked at. The wait of a name holds only the addresses that failed
// for it: whoever polls a name never keeps its owner out, who comes from elsewhere (the last
// administrator included). An attempt inside the wait is refused before any password hash is
// computed, and the hashes of callers that have not logged in well with that name from their
// address lately, or that have failed from it past its free failures, share a budget per second:
// a flood of guesses from ever new addresses costs the server a few hashes a second, and the
// other users do not wait for it. The known-good addresses of each name outlive the server when
// an Almacen keeps them (the system database), so a restart during a flood keeps no user out of
// his own computer. The clock is the server's (or the one a test gives), so tests move time
// instead of waiting.
class LoginThrottle final
{
public:
    struct Programa
    {
        int libresUsuario = 5;          // failures in a row of a name; the last of them starts the waits
        int libresDireccion = 20;       // of an address (several users may share one)
        qint64 primeraMs = 1000;        // the first wait; each further failure doubles it
        qint64 maximaMs = 300'000;      // the ceiling of a wait
        qint64 olvidoMs = 3'600'000;    // a record without failures for this long is forgotten
        int registros = 10'000;         // names and addresses kept at most
        int direccionesPorUsuario = 64; // addresses kept at most that failed for one name
        int hashesPorSegundo = 5;       // the budget of the callers that are not known good...
        int hashesSeguidos = 20;        // ...which may spend this many at once
        qint64 conocidaMs = 30LL * 24 * 3'600'000; // an address stays known good this long
    };

    // Where the known-good addresses are kept: read once, on the first attempt, and written as a
    // good login makes one known (or keeps one known that was recorded long ago).
    struct Conocida
    {
        QString usuario;
        QString direccion;
        qint64 momento = 0;
    };
    struct Almacen
    {
        std::function<std::vector<Conocida>()> carga;
        std::function<void(const Conocida &)> guarda;
    };

    explicit LoginThrottle(ServerClock clock);
    LoginThrottle(ServerClock clock, Programa programa, Almacen almacen = {});

    // Milliseconds that the address, or the name at that address, must still wait; 0 when the
    // attempt may go on.
    qint64 espera(const QString &usuario, const QString &direccion);
    // Whether a password may be hashed now for a caller at that address: always for an address
    // that logged in well lately and has not used up its free failures since; otherwise while the
    // shared budget lasts (each true spends one).
    bool turnoHash(const QString &usuario, const QString &direccion);
    void falla(const QString &usuario, const QString &direccion);
    // A good password clears what the name failed from that address (not the address's own
    // failures: an account of one's own must not buy fresh guesses at others), and makes the
    // address known good for the name.
    void acierto(const QString &usuario, const QString &direccion);

private:
    struct Registro
    {
        int fallas = 0;
        qint64 ultima = 0;
        qint64 hasta = 0;
        QHash<QString, qint64> direcciones; // of a name: the addresses that failed for it, and when
    };
    void cuenta(QHash<QString, Registro> &registros, const QString &clave, int libres, qint64 now);
    template <typename Valor, typename Ultima>
    static void poda(QHash<QString, Valor> &registros, int maximo, qint64 now, qint64 olvido, Ultima ultima);

    void cargaConocidas();
    static QString claveConocida(const QString &usuario, const QString &direccion);

    ServerClock m_clock;
    Programa m_programa;
    Almacen m_almacen;
    bool m_cargadas = false;
    std::mutex m_mutex;
    QHash<QString, Registro> m_usuarios;
    QHash<QString, Registro> m_direcciones;
    QHash<QString, qint64> m_conocidas; // name and address of a good login, and when
    double m_hashes = 0;                // what is left of the budget
    qint64 m_recarga = 0;               // when the budget was last filled
};

} // namespace cardo
