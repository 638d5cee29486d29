/*
 * Runs the cafeteria processes 86 and 87 through their API client; BaseThread::run() records the
 * answer, or the failure that any other number raises.
 */
#include "process/cafeteria_thread.h"

#include "server_api/cafeteria/api_cliente_cafeteria.h"

namespace cardo {

bool CafeteriaThread::atiende(int proceso)
{
    switch (proceso) {
    case 86:
    case 87:
        return true;
    default:
        return false;
    }
}

OleVariant CafeteriaThread::ejecutaProceso()
{
    const int proceso = this->proceso();
    const APIClienteCafeteria &api = APIClienteCafeteria::getSingleton();
    const OleVariant &e = contexto().empresa;
    const OleVariant p = parametros().varValues();
    [[maybe_unused]] const OleVariant &l = employees();
    switch (proceso) {
    case 86:
        return sinLista() ? api.comidasGrupales(e, p) : api.comidasGrupalesLista(e, l, p);
    case 87:
        // Process 87 has no list form, so an employee list set on the run is ignored.
        return api.corregirFechasCafe(e, p);
    default:
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
