/*
 * Holds one constant table of installer function pointers and hands out its address and length
 * together, so that a caller can walk it by index from 0 up to the count less one. An installer
 * missing from the table still compiles, but nobody reaches it this way.
 */
#include "catalogos/instaladores.h"

#include <iterator>

namespace cardo {

// One line per catalogue file; a new file adds its line here.
// clang-format off
constexpr InstaladorCatalogo kInstaladoresCatalogos[] = {
    instalaConceptos,
    instalaTablasAmortizacion,
    instalaTools,
    instalaTiposSat,
    instalaPeriodos,
    instalaTiposPeriodo,
    instalaTurnos,
    instalaHorarios,
    instalaFestivos,
    instalaRazonesSociales,
    instalaInvitadores,
    instalaParametrosNomina,
    instalaAreas,
    instalaCosteo,
    instalaReglasPrestamo,
    instalaPuestos,
    instalaRegistrosPatronales,
    instalaFolios,
    instalaEventosReglas,
    instalaPrestaciones,
    instalaTiposPension,
    instalaAutorizacionConceptos,
    instalaValidaciones,
    instalaConceptosSeguridad,
    instalaCondiciones,
    instalaCapacitacion,
    instalaPerfiles,
    instalaValuacion,
    instalaCompetencias,
    instalaSegurosGastosMedicos,
};
// clang-format on

const InstaladorCatalogo *instaladoresCatalogos(int &cuantos)
{
    // Counted from the array itself, so a line added above needs no second change.
    cuantos = int(std::size(kInstaladoresCatalogos));
    return kInstaladoresCatalogos;
}

} // namespace cardo
