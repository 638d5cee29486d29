/*
 * Connects the period-wide capture dialogs to the payroll module in two ways: handlers placed in
 * its context, which open a form by name, and shell commands, which check the period before they
 * call into dm. The day/hour and amount grids share one function-level store and survive between
 * openings, while the other forms live on the stack for a single run. The handlers and commands
 * hold dm by reference, so dm must outlive them. Errors raised inside a command are handled by
 * atrapaError under that command's title.
 */
#include "nomina/widgets/dialogos_periodo_nomina.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/widgets/atrapa_error.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/grid_dias_horas.h"
#include "nomina/widgets/grid_nom_montos.h"
#include "nomina/widgets/grid_pago_recibos.h"
#include "nomina/widgets/nom_edit_datos_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_montos.h"
#include "nomina/widgets/nom_edit_excep_globales.h"
#include "ui/core/modal_script.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace cardo {

namespace {

const char *const kPerNomDiasHoras = "Excepciones de Días/Horas";
const char *const kPerNomMontos = "Excepciones de Montos";
const char *const kPerNomGlobales = "Excepciones Globales";
const char *const kPerNomRecibos = "Pago de Recibos";

// A grid dialog made for one opening: the free value tells whether cancelling closes it.
template <class Grid> bool perNomAbreGrid(DmNomina &dm)
{
    Grid grid(dm);
    grid.setGeneral(OleVariant(dm.soloAltas));
    return ejecutaModal(grid) == mrOk;
}

// The day/hour and the amount grids of the data modules that opened them last, kept for their
// next opening: each opening reads the period's rows again and shows the answer to a stored row
// in force (conectaDatos). They go with the session's window, or when other data modules open one.
struct GridsPeriodoNomina
{
    const DmNomina *dm = nullptr;
    QPointer<GridDiasHoras> diasHoras;
    QPointer<GridNomMontos> montos;
};

// The store is a local static, built on first use and shared by the opening and freeing functions.
GridsPeriodoNomina &gridsPeriodoNomina()
{
    static GridsPeriodoNomina grids;
    return grids;
}

// The member pointer picks which kept grid to use, so one body serves both. A grid is created when
// its QPointer is null, which happens on the first opening and also after the grid was deleted
// elsewhere.
template <class Grid> bool perNomAbreGridGuardado(DmNomina &dm, QPointer<Grid> GridsPeriodoNomina::*cual)
{
    GridsPeriodoNomina &grids = gridsPeriodoNomina();
    // Kept grids were built with a reference to their dm, so a different dm must drop them first.
    // The new owner is noted after the release, because the release resets it to null.
    if (grids.dm != &dm) {
        liberaGridsPeriodoNomina();
        grids.dm = &dm;
    }
    QPointer<Grid> &grid = grids.*cual;
    if (grid.isNull()) {
        grid = new Grid(dm);
        registraFormaDeAplicacion(grid.data());
    }
    // Set on each opening, since a reused grid would otherwise keep the value from its previous
    // run.
    grid->setGeneral(OleVariant(dm.soloAltas));
    return ejecutaModal(*grid) == mrOk;
}

// A period command behind the posted-payroll check of its operation.
void perNomComando(const FijaComando &acciones, const char *accion, const char *titulo, bool parcial,
                   std::function<void()> ejecuta, DmNomina &dm);

} // namespace

void instalaDialogosPeriodoNomina(DmNomina &dm)
{
    ContextoNomina &c = dm.contexto();
    c.preguntaMarcarRecibos = [&dm](bool pagados) {
        PagoRecibos dialogo(dm);
        return dialogo.pregunta(pagados);
    };
    // The handler already in place is moved into the new one, which passes it the names it doesn't
    // know. With no earlier handler, an unknown name answers false.
    auto previo = std::move(c.abreForma);
    c.abreForma = [&dm, previo = std::move(previo)](const QString &forma) {
        if (forma == QLatin1String("GridDiasHoras")) {
            return perNomAbreGridGuardado(dm, &GridsPeriodoNomina::diasHoras);
        }
        if (forma == QLatin1String("GridExcepMontos")) {
            return perNomAbreGridGuardado(dm, &GridsPeriodoNomina::montos);
        }
        if (forma == QLatin1String("GridPagoRecibos")) {
            return perNomAbreGrid<GridPagoRecibos>(dm);
        }
        if (forma == QLatin1String("EditExcepDiasHoras")) {
            NomEditDatosDiasHoras dialogo(dm, true);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditExcepMontos")) {
            NomEditDatosMontos dialogo(dm, true);
            return ejecutaModal(dialogo) == mrOk;
        }
        if (forma == QLatin1String("EditExcepGlobales")) {
            NomEditExcepGlobales dialogo(dm);
            return ejecutaModal(dialogo) == mrOk;
        }
        return previo ? previo(forma) : false;
    };
}

// Deleting a null pointer does nothing, and each QPointer clears itself when its grid dies, so
// repeated calls are harmless.
void liberaGridsPeriodoNomina()
{
    GridsPeriodoNomina &grids = gridsPeriodoNomina();
    delete grids.diasHoras.data();
    delete grids.montos.data();
    grids.dm = nullptr;
}

void registraComandosPeriodoNomina(DmNomina &dm, const FijaComando &acciones)
{
    perNomComando(
        acciones, "_Per_ExcepcionDiaHora", kPerNomDiasHoras, true, [&dm] { dm.editarGridDiasHoras(true); },
        dm);
    perNomComando(
        acciones, "_Per_ExcepcionMonto", kPerNomMontos, true, [&dm] { dm.editarGridMontos(true); }, dm);
    perNomComando(
        acciones, "_Per_ExcepcionesGlobales", kPerNomGlobales, false, [&dm] { dm.agregaExcepGlobales(); },
        dm);
    acciones(QStringLiteral("_Per_PagoRecibos"), [&dm] {
        const QString titulo = QString::fromUtf8(kPerNomRecibos);
        atrapaError(titulo, [&dm, &titulo] {
            // The comparison relies on the numeric order of StatusPeriodo: spCalculadaParcial
            // itself is still refused, and the next higher status goes through.
            if (int(dm.periodo().status) <= int(StatusPeriodo::spCalculadaParcial)) {
                dsDialogoInformacion(titulo, QStringLiteral("La Nómina No Ha Sido Calculada Completamente"));
                return;
            }
            dm.editarGridPagoRecibos();
        });
    });
}

bool validaProcesoPeriodo(const DmNomina &dm, int proceso)
{
    const std::optional<RechazoProcesoNomina> rechazo = dm.rechazoProceso(proceso);
    // An empty optional means no objection. Otherwise the refusal's error flag selects the kind of
    // box, and both kinds answer false.
    if (!rechazo) {
        return true;
    }
    if (rechazo->error) {
        dsDialogoError(rechazo->titulo, rechazo->mensaje);
    } else {
        dsDialogoInformacion(rechazo->titulo, rechazo->mensaje);
    }
    return false;
}

namespace {

void perNomComando(const FijaComando &acciones, const char *accion, const char *titulo, bool parcial,
                   std::function<void()> ejecuta, DmNomina &dm)
{
    // The title travels as a bare pointer, so callers must pass text that lives as long as the
    // command, as the string constants above do.
    acciones(QString::fromLatin1(accion), [&dm, titulo, parcial, ejecuta = std::move(ejecuta)] {
        const QString caption = QString::fromUtf8(titulo);
        atrapaError(caption, [&] {
            QString mensaje;
            if (!dm.validaAfectada(mensaje, true, QStringLiteral("Agregar"), parcial)) {
                dsDialogoInformacion(caption, mensaje);
                return;
            }
            ejecuta();
        });
    });
}

} // namespace

} // namespace cardo
