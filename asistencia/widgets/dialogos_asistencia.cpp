/*
 * Connects the data module to its dialogs, so that it can open one by name without knowing its
 * class. The installed callback builds the dialog on the stack, runs it modally and turns its
 * result into a bool. A name that matches no branch returns false, the same answer as a cancelled
 * dialog.
 */
#include "asistencia/widgets/dialogos_asistencia.h"

#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/autorizaciones_asistencia.h"
#include "asistencia/widgets/calendarios_asistencia.h"
#include "asistencia/widgets/clasificaciones_temp.h"
#include "asistencia/widgets/edit_autorizaciones.h"
#include "asistencia/widgets/edit_calendario.h"
#include "asistencia/widgets/grid_ajuste_tarjetas_periodo.h"
#include "asistencia/widgets/reg_tarjeta.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/modal_script.h"

namespace cardo {

void instalaDialogosAsistencia(DmAsistencia &dm, PuertaTarjeta puerta)
{
    instalaDialogosAutorizaciones(dm);
    // The callback holds dm by reference, so dm must outlive any use of it; the gate is copied, so
    // the caller's own may go away.
    dm.contexto().abreForma = [&dm, puerta](const QString &forma) {
        if (forma == QLatin1String("EditClasifTemporal")) {
            EditClasifTemporal dialogo(dm);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditCalendario")) {
            EditCalendario dialogo(dm, puerta);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditAutorizaciones")) {
            EditAutorizaciones dialogo(dm, puerta);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("GridAutorizaciones")) {
            GridAutorizaciones grid(dm);
            // The grid gets the additions-only flag before it runs, as its general value.
            grid.setGeneral(OleVariant(dm.soloAltas()));
            return ejecutaModal(grid) == mrOk;
        }
        if (forma == QLatin1String("GridAutorizacionesXAprobar")) {
            GridAutorizacionesXAprobar grid(dm);
            return ejecutaModal(grid) == mrOk;
        }
        if (forma == QLatin1String("GridHorarioTemp")) {
            GridHorarioTemp grid(dm);
            return ejecutaModal(grid) == mrOk;
        }
        if (forma == QLatin1String("RegTarjeta")) {
            RegTarjeta dialogo(dm);
            // The result of this dialog is dropped: the caller gets true however it was closed.
            ejecutaModal(dialogo);
            return true;
        }
        if (forma == QLatin1String("GridAjusteTarjetasPeriodo")) {
            GridAjusteTarjetasPeriodo grid(dm);
            return ejecutaModal(grid) == mrOk;
        }
        // The vacation calendar opens on the default date and the employee calendar on the
        // attendance date; an unset callback gives an empty date.
        const DateTime fecha =
            forma == QLatin1String("CalendarioVacacion")
                ? (dm.contexto().fechaDefault ? dm.contexto().fechaDefault() : DateTime())
                : (dm.contexto().fechaAsistencia ? dm.contexto().fechaAsistencia() : DateTime());
        if (forma == QLatin1String("CalendarioEmpleado")) {
            CalendarioEmpleado calendario(dm);
            calendario.asignaFecha(fecha);
            calendario.init();
            return ejecutaModal(calendario) == mrOk;
        }
        if (forma == QLatin1String("CalendarioVacacion")) {
            // The same date is both the start of the vacation and the date the calendar opens on.
            // It is assigned before init() because the calendar takes the month to read from its
            // date.
            CalendarioVacacion calendario(dm, fecha, dm.diasGozar());
            calendario.asignaFecha(fecha);
            calendario.init();
            return ejecutaModal(calendario) == mrOk;
        }
        return false;
    };
}

} // namespace cardo
