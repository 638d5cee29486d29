/*
 * Joins the records data module to the session client and later takes the session's side apart by
 * emptying its handlers and passing nullptr to the same two connect functions. The callbacks hold
 * cliente by reference, so cliente has to outlive recursos.
 */
#include "recursos/conexiones_recursos.h"

#include "recursos/dias_asistencia.h"
#include "recursos/dm_recursos.h"
#include "recursos/empleado_baja.h"
#include "recursos/empleado_campos.h"
#include "recursos/grids_captura.h"
#include "recursos/nomina_recursos.h"
#include "session/dm_cliente.h"

namespace cardo {

void conectaRecursos(DmRecursos &recursos, DmCliente &cliente)
{
    // The lambda asks cliente for the company when it runs, so a company chosen later is the one
    // seen.
    recursos.setNomina(std::make_unique<NominaRecursosCliente>([&cliente] { return cliente.empresa(); }));
    recursos.setDiasAsistencia(
        std::make_unique<DiasAsistenciaCliente>([&cliente] { return cliente.empresa(); }));
    GridsCaptura &grids = recursos.estado<GridsCaptura>();
    grids.setLookupEmpleado = [&cliente](TipoLookupEmpleado tipo) { cliente.setLookupEmpleado(tipo); };
    grids.resetLookupEmpleado = [&cliente] { cliente.resetLookupEmpleado(); };
    conectaBajaEmpleado(cliente, &recursos);
    conectaCamposEmpleado(cliente, &recursos);
}

void desconectaRecursos(DmCliente &cliente)
{
    cliente.setGrabaEmpleado({});
    cliente.setAntesDePostEmpleado({});
    cliente.setAlErrorEmpleado({});
    conectaBajaEmpleado(cliente, nullptr);
    conectaCamposEmpleado(cliente, nullptr);
}

} // namespace cardo
