#include "process/imss_thread.h"

#include "server_api/imss/imss_procesos.h"

namespace cardo {

bool ImssThread::atiende(int proceso)
{
    return ImssProcesos::atiende(proceso);
}

OleVariant ImssThread::ejecutaProceso()
{
    const ProcesoCorrida corrida =
        ImssProcesos::ejecuta(proceso(), contexto().empresa, parametros().varValues(), employees());
    if (!corrida.datos.isEmpty()) {
        asignaCargo(corrida.datos);
    }
    return corrida.resultado;
}

} // namespace cardo
