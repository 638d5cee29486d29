#pragma once

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace cardo {

// How many free queries may run at once: a few per session, and fewer in all than the server
// has workers, so that one user's heavy queries never take every worker from everybody else.
class ConsultaCupos final
{
public:
    struct Limites
    {
        int porSesion = 2;
        int total = 0; // 0: two fewer than the server's workers (at least one)
    };

    explicit ConsultaCupos(Limites limites);

    // A place for one query of the session, given back when it goes out of scope.
    class Turno final
    {
    public:
        Turno(Turno &&other) noexcept;
        Turno &operator=(Turno &&) = delete;
        Turno(const Turno &) = delete;
        Turno &operator=(const Turno &) = delete;
        ~Turno();

    private:
        friend class ConsultaCupos;
        Turno(ConsultaCupos *cupos, QByteArray sesion);
        ConsultaCupos *m_cupos;
        QByteArray m_sesion;
    };

    // Throws the Spanish refusal when the session, or the server, has no place left.
    Turno toma(const QByteArray &sesion);
    // The queries under way in the whole server.
    int enCurso();

private:
    void devuelve(const QByteArray &sesion);

    const Limites m_limites;
    std::mutex m_mutex;
    QHash<QByteArray, int> m_porSesion;
    int m_total = 0;
};

} // namespace cardo
