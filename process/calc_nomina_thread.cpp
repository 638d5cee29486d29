/*
 * Leaves both the choice of process numbers and the server call to CalcNominaProcesos.
 */
#include "process/calc_nomina_thread.h"

#include "server_api/dcalcnomina/calc_nomina_procesos.h"

namespace cardo {

bool CalcNominaThread::atiende(int proceso)
{
    return CalcNominaProcesos::atiende(proceso);
}

OleVariant CalcNominaThread::ejecutaProceso()
{
    const ProcesoCorrida corrida =
        CalcNominaProcesos::ejecuta(proceso(), contexto().empresa, parametros().varValues(), employees());
    // Stored before returning, so the entry already holds it when run() signals the end.
    if (!corrida.datos.isEmpty()) {
        asignaCargo(corrida.datos);
    }
    return corrida.resultado;
}

} // namespace cardo
