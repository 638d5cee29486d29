/*
 * Shows one month of the active employee's days, and a variant that lays a planned vacation over
 * them. llenaCalendario() reads the month's rows into m_dias before it calls the base fill,
 * because asignaDia() answers from that table and makes no server call. CalendarioVacacion changes
 * only the answer for a day, so both calendars share the same reading.
 */
#include "asistencia/widgets/calendarios_asistencia.h"

#include "asistencia/dm_asistencia.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/contexto_ayuda.h"

#include <QLabel>

namespace cardo {

CalendarioEmpleado::CalendarioEmpleado(DmAsistencia &dm, QWidget *parent)
    : BaseCalendarioRitmo(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("CalendarioEmpleado"));
    setWindowTitle(QStringLiteral("Calendario de Empleado"));
    setContextoAyuda(this, kAyuda);
    lblNinguno()->setText(QStringLiteral("Ninguno"));
}

// When the read fails, the data set is closed, so the isActive() test below skips the loop, m_dias
// stays empty and the month does not count in m_mesesLeidos.
void CalendarioEmpleado::llenaCalendario()
{
    const DateTime dia = fecha();
    const DateTime inicio = inicioMes(dia);
    const QDate q = inicio.toQDate();
    const DateTime fin = DateTime::fromQDate(q.addDays(q.daysInMonth() - 1));
    m_dias.clear();
    try {
        m_dm.resetCalendarioEmpleadoActivo(inicio, fin);
        ++m_mesesLeidos;
    } catch (const Error &) {
        // The month shows without days; the session's connection handling has told the user.
        m_dm.cdsCalendarioEmpleado().close();
    }
    // The month's rows read once, each day's then taken by its date as the cells are filled.
    VelaClientDataSet &dias = m_dm.cdsCalendarioEmpleado();
    if (dias.isActive()) {
        const Field &fecha = dias.field(QStringLiteral("AU_FECHA"));
        const Field &status = dias.field(QStringLiteral("AU_STATUS"));
        const Field &horario = dias.field(QStringLiteral("HO_CODIGO"));
        for (dias.first(); !dias.eof(); dias.next()) {
            if (!fecha.isNull() && !m_dias.contains(fecha.asDateTime().days())) {
                m_dias.insert(fecha.asDateTime().days(), {status.asInteger(), horario.asString()});
            }
        }
        dias.first();
    }
    BaseCalendarioRitmo::llenaCalendario();
}

DiaCalendario CalendarioEmpleado::asignaDia(DateTime dia)
{
    return m_dias.value(dia.days());
}

// m_fin starts equal to m_inicio, so with no days to enjoy the range is empty and no day is
// marked.
CalendarioVacacion::CalendarioVacacion(DmAsistencia &dm, DateTime inicio, double diasGozar, QWidget *parent)
    : CalendarioEmpleado(dm, parent)
    , m_inicio(inicio)
    , m_fin(inicio)
{
    setObjectName(QStringLiteral("CalendarioVacacion"));
    setWindowTitle(QStringLiteral("Calendario de Vacaciones"));
    lblNinguno()->setText(QStringLiteral("Vacación"));
    if (diasGozar > 0) {
        double rango = 0;
        m_fin = dm.getVacaFechaRegreso(dm.contexto().empleado ? dm.contexto().empleado() : 0, inicio,
                                       Currency::fromDouble(diasGozar), rango);
    }
}

DiaCalendario CalendarioVacacion::asignaDia(DateTime dia)
{
    DiaCalendario d = CalendarioEmpleado::asignaDia(dia);
    // The return date itself is not vacation: from the 10th with a return on the 15th, the 10th to
    // the 14th are candidates. Only status 0 or 1 becomes 3; a day with another status keeps it.
    if (dia >= m_inicio && dia < m_fin && (d.status == 0 || d.status == 1)) {
        d.status = 3;
    }
    return d;
}

} // namespace cardo
