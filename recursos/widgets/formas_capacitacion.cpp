/*
 * Hooks the training dialogs into the module's abreForma callback, which opens a dialog by its
 * name and answers whether it closed with OK. A static table pairs each name with a function that
 * builds the dialog for the module, runs it modally and drops it. A name missing from the table
 * goes on to the opener that was in place before, so several installers can be chained on one
 * module.
 */
#include "recursos/widgets/formas_capacitacion.h"

#include "recursos/capacitacion_recursos.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/widgets/candidatos_grid_show.h"
#include "recursos/widgets/dialogos_sesion.h"
#include "recursos/widgets/grids_sesion.h"
#include "recursos/widgets/his_cursos.h"
#include "recursos/widgets/reserva_aula.h"
#include "recursos/widgets/sesiones.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <functional>
#include <memory>
#include <utility>

namespace cardo {

namespace {

template <class Forma> bool fcAbre(DmRecursos &dm)
{
    // The dialog lives on the stack, so no state of the dialog object carries over to its next
    // opening.
    Forma forma(dm);
    registraFormaDeAplicacion(&forma);
    return ejecutaModal(forma) == mrOk;
}

// A grid that Cancel closes.
template <class Forma> bool fcAbreCerrandoAlCancelar(DmRecursos &dm)
{
    Forma forma(dm);
    registraFormaDeAplicacion(&forma);
    forma.setGeneral(OleVariant(true));
    return ejecutaModal(forma) == mrOk;
}

using FcAbre = bool (*)(DmRecursos &);

const std::pair<const char *, FcAbre> kFormasCapacitacion[] = {
    {FormaCapacitacion::kEditSesion, &fcAbre<EditSesion>},
    {FormaCapacitacion::kInscritos, &fcAbre<Inscritos>},
    {FormaCapacitacion::kEvaluaciones, &fcAbre<Evaluaciones>},
    {FormaCapacitacion::kAprobados, &fcAbre<Aprobados>},
    {FormaCapacitacion::kListaAsistencia, &fcAbre<ListaAsistencia>},
    {FormaCapacitacion::kGridReservacionesSesion, &fcAbre<GridReservacionesSesion>},
    {FormaCapacitacion::kEditInscrito, &fcAbre<EditInscrito>},
    {FormaCapacitacion::kEditAprobado, &fcAbre<EditAprobado>},
    {FormaCapacitacion::kEditReservaAula, &fcAbre<EditReservaAula>},
    {FormaCapacitacion::kEditHisCurso, &fcAbre<EditHisCurso>},
    {FormaCapacitacion::kEditCurProg, &fcAbre<EditCurProg>},
    {FormaCapacitacion::kGridCursos, &fcAbreCerrandoAlCancelar<GridCursos>},
    {FormaRecursos::kCandidatosGridShow, &fcAbre<CandidatosGridShow>},
};

} // namespace

void instalaFormasCapacitacion(DmRecursos &dm)
{
    CapacitacionRecursos(dm).estado().dialogoAprobados = [](VelaParams &parametros) {
        CurDlgAsis dialogo;
        registraFormaDeAplicacion(&dialogo);
        if (ejecutaModal(dialogo) != mrOk) {
            return false;
        }
        // The parameters are written only after OK; on any other result the caller's stay as they
        // were.
        parametros = dialogo.parametros();
        return true;
    };
    // The capture copies the current opener before the assignment replaces it; without that copy
    // its names could no longer be opened. The module is held by reference, so it must outlive the
    // handler.
    dm.contexto().abreForma = [&dm, previa = dm.contexto().abreForma](const QString &forma) {
        for (const auto &[nombre, abre] : kFormasCapacitacion) {
            if (forma == QLatin1String(nombre)) {
                return abre(dm);
            }
        }
        return previa ? previa(forma) : false;
    };
}

} // namespace cardo
