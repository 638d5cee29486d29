#include "catalogos/instaladores.h"

#include <iterator>

namespace cardo {

// One line per catalogue file; a new file adds its line here.
constexpr InstaladorCatalogo kInstaladoresCatalogos[] = {
    instalaConceptos, instalaTablasAmortizacion,    instalaTools,        instalaTiposSat,
    instalaPeriodos,  instalaTiposPeriodo,          instalaTurnos,       instalaHorarios,
    instalaFestivos,  instalaRazonesSociales,       instalaInvitadores,  instalaParametrosNomina,
    instalaAreas,     instalaAutorizacionConceptos, instalaValidaciones, instalaConceptosSeguridad,
    instalaCondiciones,
};

const InstaladorCatalogo *instaladoresCatalogos(int &cuantos)
{
    cuantos = int(std::size(kInstaladoresCatalogos));
    return kInstaladoresCatalogos;
}

} // namespace cardo
