#include "appserver/login/login_throttle.h"

#include <algorithm>
#include <vector>

namespace cardo {

LoginThrottle::LoginThrottle(ServerClock clock)
    : LoginThrottle(std::move(clock), Programa())
{}

LoginThrottle::LoginThrottle(ServerClock clock, Programa programa)
    : m_clock(std::move(clock))
    , m_programa(programa)
    , m_hashes(programa.hashesSeguidos)
    , m_recarga(m_clock())
{}

qint64 LoginThrottle::espera(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    qint64 wait = 0;
    if (const auto it = m_usuarios.constFind(usuario); it != m_usuarios.cend()) {
        const auto desde = it->direcciones.constFind(direccion);
        if (desde != it->direcciones.cend() && now - *desde < m_programa.olvidoMs) {
            wait = std::max(wait, it->hasta - now);
        }
    }
    if (const auto it = m_direcciones.constFind(direccion); it != m_direcciones.cend()) {
        wait = std::max(wait, it->hasta - now);
    }
    return wait;
}

bool LoginThrottle::turnoHash(const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    const auto conocida = m_conocidas.constFind(direccion);
    const auto fallida = m_direcciones.constFind(direccion);
    if (conocida != m_conocidas.cend() && now - *conocida < m_programa.conocidaMs &&
        (fallida == m_direcciones.cend() || now - fallida->ultima >= m_programa.olvidoMs ||
         fallida->fallas < m_programa.libresDireccion)) {
        return true;
    }
    if (now > m_recarga) {
        m_hashes =
            std::min<double>(m_programa.hashesSeguidos,
                             m_hashes + double(now - m_recarga) * m_programa.hashesPorSegundo / 1000.0);
        m_recarga = now;
    }
    if (m_hashes < 1) {
        return false;
    }
    m_hashes -= 1;
    return true;
}

void LoginThrottle::falla(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    cuenta(m_usuarios, usuario, m_programa.libresUsuario, now);
    QHash<QString, qint64> &direcciones = m_usuarios[usuario].direcciones;
    if (direcciones.size() >= m_programa.direccionesPorUsuario && !direcciones.contains(direccion)) {
        poda(direcciones, m_programa.direccionesPorUsuario, now, m_programa.olvidoMs,
             [](qint64 ultima) { return ultima; });
    }
    direcciones[direccion] = now;
    cuenta(m_direcciones, direccion, m_programa.libresDireccion, now);
}

void LoginThrottle::acierto(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    if (const auto it = m_usuarios.find(usuario); it != m_usuarios.end()) {
        it->direcciones.remove(direccion);
        if (it->direcciones.isEmpty()) {
            m_usuarios.erase(it);
        }
    }
    if (m_conocidas.size() >= m_programa.registros && !m_conocidas.contains(direccion)) {
        poda(m_conocidas, m_programa.registros, now, m_programa.conocidaMs,
             [](qint64 ultima) { return ultima; });
    }
    m_conocidas[direccion] = now;
}

void LoginThrottle::cuenta(QHash<QString, Registro> &registros, const QString &clave, int libres, qint64 now)
{
    if (registros.size() >= m_programa.registros && !registros.contains(clave)) {
        poda(registros, m_programa.registros, now, m_programa.olvidoMs,
             [](const Registro &r) { return r.ultima; });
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
template <typename Valor, typename Ultima>
void LoginThrottle::poda(QHash<QString, Valor> &registros, int maximo, qint64 now, qint64 olvido,
                         Ultima ultima)
{
    registros.removeIf([&](const auto &it) { return now - ultima(it.value()) >= olvido; });
    if (registros.size() < maximo) {
        return;
    }
    std::vector<qint64> ultimas;
    ultimas.reserve(std::size_t(registros.size()));
    for (const Valor &r : std::as_const(registros)) {
        ultimas.push_back(ultima(r));
    }
    const auto middle = ultimas.begin() + qsizetype(ultimas.size() / 2);
    std::nth_element(ultimas.begin(), middle, ultimas.end());
    const qint64 corte = *middle;
    registros.removeIf([&](const auto &it) { return ultima(it.value()) < corte; });
    if (registros.size() >= maximo) {
        registros.clear();
    }
}

} // namespace cardo
