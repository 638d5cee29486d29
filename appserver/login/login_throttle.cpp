#include "appserver/login/login_throttle.h"

#include <algorithm>

namespace cardo {

LoginThrottle::LoginThrottle(ServerClock clock)
    : LoginThrottle(std::move(clock), Programa())
{}

LoginThrottle::LoginThrottle(ServerClock clock, Programa programa)
    : m_clock(std::move(clock))
    , m_programa(programa)
{}

qint64 LoginThrottle::espera(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    qint64 wait = 0;
    if (const auto it = m_usuarios.constFind(usuario); it != m_usuarios.cend()) {
        wait = std::max(wait, it->hasta - now);
    }
    if (const auto it = m_direcciones.constFind(direccion); it != m_direcciones.cend()) {
        wait = std::max(wait, it->hasta - now);
    }
    return wait;
}

void LoginThrottle::falla(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    cuenta(m_usuarios, usuario, m_programa.libresUsuario, now);
    cuenta(m_direcciones, direccion, m_programa.libresDireccion, now);
}

void LoginThrottle::acierto(const QString &usuario)
{
    std::lock_guard lock(m_mutex);
    m_usuarios.remove(usuario);
}

void LoginThrottle::cuenta(QHash<QString, Registro> &registros, const QString &clave, int libres, qint64 now)
{
    if (registros.size() >= m_programa.registros && !registros.contains(clave)) {
        poda(registros, now);
    }
    Registro &r = registros[clave];
    if (r.fallas > 0 && now - r.ultima >= m_programa.olvidoMs) {
        r = Registro();
    }
    ++r.fallas;
    r.ultima = now;
    const int extra = r.fallas - libres + 1;
    if (extra > 0) {
        qint64 wait = m_programa.primeraMs;
        for (int i = 1; i < extra && wait < m_programa.maximaMs; ++i) {
            wait *= 2;
        }
        r.hasta = now + std::min(wait, m_programa.maximaMs);
    }
}

// At the ceiling of records: the forgotten ones go, and if that frees nothing, the oldest half.
void LoginThrottle::poda(QHash<QString, Registro> &registros, qint64 now)
{
    registros.removeIf([&](const auto &it) { return now - it.value().ultima >= m_programa.olvidoMs; });
    if (registros.size() < m_programa.registros) {
        return;
    }
    std::vector<qint64> ultimas;
    ultimas.reserve(std::size_t(registros.size()));
    for (const Registro &r : std::as_const(registros)) {
        ultimas.push_back(r.ultima);
    }
    const auto middle = ultimas.begin() + qsizetype(ultimas.size() / 2);
    std::nth_element(ultimas.begin(), middle, ultimas.end());
    const qint64 corte = *middle;
    registros.removeIf([&](const auto &it) { return it.value().ultima < corte; });
    if (registros.size() >= m_programa.registros) {
        registros.clear();
    }
}

} // namespace cardo
