/*
 * Keeps failure records per name and per address, a table of known-good pairs and a refilling
 * budget of password hashes, all behind one mutex. A login asks espera first and turnoHash next,
 * then reports its result through falla or acierto. Failures feed cuenta, which sets the deadline
 * that espera reads; successes feed the table that lets turnoHash skip the budget. Each table is
 * pruned by poda just before a new key would pass its ceiling, so memory stays bounded however
 * many names arrive.
 */
#include "appserver/login/login_throttle.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <vector>

namespace cardo {

namespace {

// The stored time may lag the one in memory by up to this much, so after a restart an address can
// expire that much earlier; small against the default conocidaMs of 30 days.
constexpr qint64 kGuardaConocidaMs = 24LL * 3'600'000;

} // namespace

LoginThrottle::LoginThrottle(ServerClock clock)
    : LoginThrottle(std::move(clock), Programa())
{}

// The budget starts full. Members are initialized in their declared order, so m_clock is ready
// when m_recarga calls it.
LoginThrottle::LoginThrottle(ServerClock clock, Programa programa, Almacen almacen)
    : m_clock(std::move(clock))
    , m_programa(programa)
    , m_almacen(std::move(almacen))
    , m_hashes(programa.hashesSeguidos)
    , m_recarga(m_clock())
{}

QString LoginThrottle::claveConocida(const QString &usuario, const QString &direccion)
{
    // The null character keeps pairs apart: without it "ab" with "c" and "a" with "bc" would share
    // one key.
    return usuario + QChar(0) + direccion;
}

// Under the lock. A store that cannot be read leaves the addresses known in memory only.
void LoginThrottle::cargaConocidas()
{
    if (m_cargadas) {
        return;
    }
    // Set before the read, so a store that throws is not asked again at each attempt.
    m_cargadas = true;
    if (!m_almacen.carga) {
        return;
    }
    try {
        const qint64 now = m_clock();
        for (const Conocida &c : m_almacen.carga()) {
            if (now - c.momento < m_programa.conocidaMs && m_conocidas.size() < m_programa.registros) {
                // A pair listed twice keeps its latest time.
                qint64 &momento = m_conocidas[claveConocida(c.usuario, c.direccion)];
                momento = std::max(momento, c.momento);
            }
        }
    } catch (const std::exception &e) {
        qWarning("cardo-appserver: las direcciones conocidas de ingreso no se pudieron leer: %s", e.what());
    }
}

qint64 LoginThrottle::espera(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    qint64 wait = 0;
    if (const auto it = m_usuarios.constFind(usuario); it != m_usuarios.cend()) {
        const auto desde = it->direcciones.constFind(direccion);
        // The name's wait applies only if this address failed for it within olvidoMs; a deadline
        // already past gives a negative number, which the max with 0 drops.
        if (desde != it->direcciones.cend() && now - *desde < m_programa.olvidoMs) {
            wait = std::max(wait, it->hasta - now);
        }
    }
    if (const auto it = m_direcciones.constFind(direccion); it != m_direcciones.cend()) {
        wait = std::max(wait, it->hasta - now);
    }
    return wait;
}

bool LoginThrottle::turnoHash(const QString &usuario, const QString &direccion)
{
    const qint64 now = m_clock();
    std::lock_guard lock(m_mutex);
    cargaConocidas();
    const auto conocida = m_conocidas.constFind(claveConocida(usuario, direccion));
    const auto fallida = m_direcciones.constFind(direccion);
    // A known pair passes without spending budget, unless its address has reached libresDireccion
    // failures and the last is still remembered.
    if (conocida != m_conocidas.cend() && now - *conocida < m_programa.conocidaMs &&
        (fallida == m_direcciones.cend() || now - fallida->ultima >= m_programa.olvidoMs ||
         fallida->fallas < m_programa.libresDireccion)) {
        return true;
    }
    // Refills by elapsed time: 400 ms at 5 per second add 2, up to hashesSeguidos. A clock that
    // steps back adds nothing.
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
        // The name's record goes only when no other address is left in it; otherwise the count and
        // the others' wait stay.
        if (it->direcciones.isEmpty()) {
            m_usuarios.erase(it);
        }
    }
    cargaConocidas();
    const QString clave = claveConocida(usuario, direccion);
    if (m_conocidas.size() >= m_programa.registros && !m_conocidas.contains(clave)) {
        poda(m_conocidas, m_programa.registros, now, m_programa.conocidaMs,
             [](qint64 ultima) { return ultima; });
    }
    // The store is written when the address becomes known, and again once a day at most.
    const auto antes = m_conocidas.constFind(clave);
    // Worked out before the next line overwrites the old time.
    const bool guarda = antes == m_conocidas.cend() || now - *antes >= kGuardaConocidaMs;
    m_conocidas[clave] = now;
    if (guarda && m_almacen.guarda) {
        try {
            m_almacen.guarda({usuario, direccion, now});
        } catch (const std::exception &e) {
            qWarning("cardo-appserver: la dirección conocida de ingreso no se pudo guardar: %s", e.what());
        }
    }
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
    // With 5 free failures the fifth gives extra 1 and waits 1000 ms, the sixth 2000, and the
    // fourteenth would reach 512000 but is cut to 300000. The loop stops at the ceiling, so a
    // large count cannot overflow wait.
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
    // The median time: of 10, 20, 30 and 40 it is 30, so 10 and 20 go.
    const qint64 corte = *middle;
    registros.removeIf([&](const auto &it) { return ultima(it.value()) < corte; });
    // When many records share one time nothing is older than the cut, and clearing is what keeps
    // the ceiling.
    if (registros.size() >= maximo) {
        registros.clear();
    }
}

} // namespace cardo
