/*
 * Runs the yearly payroll processes by number: atiende tells whether a number belongs here and
 * ejecutaProceso makes the matching server call. The two switches must list the same numbers.
 */
#include "process/anual_thread.h"

#include "server_api/danualnomina/api_cliente_danualnomina.h"

namespace cardo {

// A number accepted here without a case in ejecutaProceso would end in its exception.
bool AnualThread::atiende(int proceso)
{
    switch (proceso) {
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 57:
    case 78:
    case 85:
    case 163:
    case 177:
        return true;
    default:
        return false;
    }
}

OleVariant AnualThread::ejecutaProceso()
{
    const int proceso = this->proceso();
    const APIClienteDAnualNomina &api = APIClienteDAnualNomina::getSingleton();
    const OleVariant &e = contexto().empresa;
    const OleVariant p = parametros().varValues();
    // Bound for every process, though only those with a list variant pass it on.
    [[maybe_unused]] const OleVariant &l = employees();
    switch (proceso) {
    case 33:
        return api.calcularAguinaldo(e, p);
    case 34:
        return api.calcularRepartoAhorro(e, p);
    case 35:
        return api.calcularPTU(e, p);
    case 36:
        return api.declaraCredito(e, p);
    case 37:
        return api.isptAnual(e, p);
    case 51:
        // Without a list the server gets only the parameters; otherwise the employees go between
        // the company and the parameters. The other paired calls below choose the same way.
        return sinLista() ? api.pagarAguinaldo(e, p) : api.pagarAguinaldoLista(e, l, p);
    case 52:
        return sinLista() ? api.pagarAhorro(e, p) : api.pagarAhorroLista(e, l, p);
    case 53:
        return sinLista() ? api.ptuPago(e, p) : api.ptuPagoLista(e, l, p);
    case 54:
        return api.cerrarAhorros(e, p);
    case 55:
        return api.cerrarPrestamos(e, p);
    case 57:
        return sinLista() ? api.isptPago(e, p) : api.isptPagoLista(e, l, p);
    case 78:
        return sinLista() ? api.creditoAplicado(e, p) : api.creditoAplicadoLista(e, l, p);
    case 85:
        return sinLista() ? api.declaracionAnual(e, p) : api.declaracionAnualLista(e, l, p);
    case 163:
        return api.declaracionAnualCierre(e, p);
    case 177:
        return api.previoISR(e, p);
    default:
        // Fails loudly instead of returning an empty result that could pass for a finished
        // process.
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
