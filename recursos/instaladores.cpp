/*
 * Holds the installer table in running order, so an installer that chains handlers set by another
 * must come after it.
 */
#include "recursos/instaladores.h"

#include <iterator>

namespace cardo {

// One line per file; a new file adds its line here.
constexpr InstaladorRecursos kInstaladoresRecursos[] = {
    instalaHerramientas,
    instalaKardex,
    instalaGrabaEmpleado,
    instalaConsultasEmpleado,
    instalaIdentificadoresEmpleado,
    instalaHistorialesNomina,
    instalaCuentasRecursos,
    instalaInfonavit,
    instalaPensiones,
    instalaHisSeguros,
    instalaCompetenciasEmpleado,
    instalaHerramientasGrids,
    instalaPrestamosAhorros,
    instalaPlazas,
    instalaRegistrosPersonales,
    instalaIncapacidades,
    instalaPermisos,
    instalaVacaciones,
    instalaPlanVacaciones,
    instalaCapacitacionRecursos,
};

const InstaladorRecursos *instaladoresRecursos(int &cuantos)
{
    // The table has no end marker, so the count must travel with the pointer, which stays valid
    // because the array is static.
    cuantos = int(std::size(kInstaladoresRecursos));
    return kInstaladoresRecursos;
}

} // namespace cardo
