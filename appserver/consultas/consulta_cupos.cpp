/*
 * Caps concurrent queries per session and overall: toma counts one in and hands back a Turno,
 * whose destructor counts it out through devuelve.
 */
#include "appserver/consultas/consulta_cupos.h"

#include "foundation/error.h"

#include <algorithm>

namespace cardo {

// Limits below 1 become 1, so a configured 0 still admits one query.
ConsultaCupos::ConsultaCupos(Limites limites)
    : m_limites{std::max(1, limites.porSesion), std::max(1, limites.total)}
{}

ConsultaCupos::Turno ConsultaCupos::toma(const QByteArray &sesion)
{
    std::lock_guard lock(m_mutex);
    // value() gives 0 for an unknown session without inserting it, so a refusal on the total below
    // leaves no entry behind.
    if (m_porSesion.value(sesion) >= m_limites.porSesion) {
        throw Error(
            QString::fromUtf8("Ya tiene %1 consultas en curso; espere a que terminen antes de iniciar otra")
                .arg(m_limites.porSesion));
    }
    if (m_total >= m_limites.total) {
        throw Error(
            QString::fromUtf8("El servidor está atendiendo el máximo de consultas a la vez; intente de "
                              "nuevo en unos momentos"));
    }
    ++m_porSesion[sesion];
    ++m_total;
    return Turno(this, sesion);
}

int ConsultaCupos::enCurso()
{
    std::lock_guard lock(m_mutex);
    return m_total;
}

void ConsultaCupos::devuelve(const QByteArray &sesion)
{
    std::lock_guard lock(m_mutex);
    // Erasing at zero keeps finished sessions from piling up in the map.
    if (--m_porSesion[sesion] <= 0) {
        m_porSesion.remove(sesion);
    }
    --m_total;
}

ConsultaCupos::Turno::Turno(ConsultaCupos *cupos, QByteArray sesion)
    : m_cupos(cupos)
    , m_sesion(std::move(sesion))
{}

// Nulling the source's pointer means only the new Turno gives the slot back.
ConsultaCupos::Turno::Turno(Turno &&other) noexcept
    : m_cupos(std::exchange(other.m_cupos, nullptr))
    , m_sesion(std::move(other.m_sesion))
{}

ConsultaCupos::Turno::~Turno()
{
    if (m_cupos) {
        m_cupos->devuelve(m_sesion);
    }
}

} // namespace cardo
