/*
 * Turns a shift's pattern into a Ritmo and shows it as a modal month calendar. The dialog keeps
 * that Ritmo for its whole life, and the asignaDia override answers for one date at a time from
 * it.
 */
#include "catalogos/widgets/calendario_ritmo.h"

#include "ui/core/modal_script.h"

#include <QLabel>

#include <memory>

namespace cardo {

// Called from the member initializer list, so an exception from setPatron leaves the constructor
// before its body touches any label.
static Ritmo calRitmoCrea(const QString &codigo, const DatosRitmo &datos)
{
    Ritmo ritmo(codigo);
    ritmo.setPatron(datos.inicio, datos.patron, datos.horario1, datos.horario2, datos.horario3);
    return ritmo;
}

CalendarioRitmo::CalendarioRitmo(const QString &codigo, const QString &descripcion, const DatosRitmo &datos,
                                 QWidget *parent)
    : BaseCalendarioRitmo(parent)
    , m_ritmo(calRitmoCrea(codigo, datos))
{
    setObjectName(QStringLiteral("CalendarioRitmo"));
    lblNinguno()->hide();
    panelShowNinguno()->hide();
    panelSuperior()->setText(QStringLiteral("%1 - %2").arg(codigo, descripcion));
}

DiaCalendario CalendarioRitmo::asignaDia(DateTime fecha)
{
    const StatusHorario status = m_ritmo.getStatusHorario(fecha);
    return {.status = int(status.status), .horario = status.horario};
}

void muestraCalendarioRitmo(const QString &codigo, const QString &descripcion, const DatosRitmo &datos,
                            DateTime fecha, std::function<QString(const QString &)> descripcionHorario,
                            QWidget *parent)
{
    // The calendar lives on the stack until ejecutaModal returns; the description function and the
    // date are set before init().
    CalendarioRitmo calendario(codigo, descripcion, datos, parent);
    calendario.setDescripcionHorario(std::move(descripcionHorario));
    calendario.asignaFecha(fecha);
    calendario.init();
    ejecutaModal(calendario);
}

} // namespace cardo
