/*
 * Turns a payroll process number into its server call and returns the raw result of that call. The
 * call is built from the company in the context, the run's parameters packed into one variant and,
 * where the operation takes it, the employee list. Some runs also leave extra data as cargo
 * through asignaCargo, after the server has answered, so a call that raises leaves none. Stamping
 * goes to a client of its own; the other numbers go to the payroll client.
 */
#include "process/nomina_thread.h"

#include "server_api/nomina/api_cliente_nomina.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"

namespace cardo {

// Must name the same numbers as the switch in ejecutaProceso: a number accepted here without a
// case there ends in procesoAjeno.
bool NominaThread::atiende(int proceso)
{
    switch (proceso) {
    case 18:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 31:
    case 32:
    case 38:
    case 56:
    case 58:
    case 59:
    case 60:
    case 61:
    case 134:
    case 135:
    case 155:
    case 182:
    case 195:
    case 198:
    case 202:
    case 203:
    case 206:
    case 209:
    case 210:
    case 211:
    case 217:
        return true;
    default:
        return false;
    }
}

OleVariant NominaThread::ejecutaProceso()
{
    const int proceso = this->proceso();
    const APIClienteNomina &api = APIClienteNomina::getSingleton();
    const OleVariant &e = contexto().empresa;
    const OleVariant p = parametros().varValues();
    const OleVariant &l = employees();
    switch (proceso) {
    case 18:
        return api.afectarNomina(e, p);
    case 21:
        // The place of the list differs between operations: here it follows the parameters, while
        // the Lista calls below take it before them. Both are OleVariant, so the compiler does not
        // notice a swap.
        return api.poliza(e, p, l);
    case 22:
        return api.desafectarNomina(e, p);
    case 23:
        return api.limpiarAcumulado(e, p);
    case 24:
    case 202:
        return api.importarMovimientos(e, p, l);
    case 25:
    case 210: {
        // Passed empty for the call to fill; it goes into the cargo as the second element, after
        // the run's parameters.
        OleVariant datos;
        const OleVariant resultado =
            proceso == 25 ? api.exportarMovimientos(e, p, datos) : api.generarCedulaPagoFonacot(e, p, datos);
        asignaCargo(varArrayOf({parametros().varValues(), datos}));
        return resultado;
    }
    case 26:
        // Without a list the server selects the employees from the parameters; with one it gets
        // exactly the rows sent.
        return sinLista() ? api.pagarPorFuera(e, p) : api.pagarPorFueraLista(e, l, p);
    case 28:
        return sinLista() ? api.liquidacionGlobal(e, p) : api.liquidacionGlobalLista(e, l, p);
    case 31:
        return api.foliarRecibos(e, p);
    case 32: {
        const OleVariant resultado = api.definirPeriodos(e, p);
        // The period type comes from the run's own parameters, not from the server's result.
        asignaCargo(OleVariant(parametro(QStringLiteral("Tipo")).toInt()));
        return resultado;
    }
    case 38:
    case 203:
    case 206:
        // The process number is not an argument here, so whatever tells 38, 203 and 206 apart has
        // to be in the parameters.
        return api.recalculoAcumulado(e, p);
    case 56:
        return api.borrarPeriodos(e, p);
    case 58:
        return api.importarPagoRecibosLista(e, l, p);
    case 59:
        return api.reFoliarRecibos(e, p);
    case 60:
        return api.copiarNomina(e, p);
    case 61:
        return api.calcularDiferencias(e, p);
    case 134:
        return sinLista() ? api.ajusteRetFonacot(e, p) : api.ajusteRetFonacotLista(e, l, p);
    case 135:
        return api.calcularPagoFonacot(e, p);
    case 155:
        return sinLista() ? api.aplicacionGlobalFiniquitos(e, p)
                          : api.aplicacionGlobalFiniquitosLista(e, l, p);
    case 182:
    case 217:
        // Stamping always goes with a list; without one nothing is sent and the run fails.
        if (sinLista()) {
            return OleVariant(false);
        }
        return APIClienteTimbradoNomina::getSingleton().timbrarNominasLista(e, l, p);
    case 195:
        return api.borrarTimbradoPeriodos(e, p);
    case 198:
        // The parameters travel in the member named "Lista".
        return sinLista() ? api.ajusteRetFonacotCancelacion(e, p)
                          : api.ajusteRetFonacotCancelacionLista(e, l, p);
    case 209:
        return api.importarCedulasFonacot(e, p, l);
    case 211: {
        OleVariant datos;
        return api.eliminarCedulaFonacot(e, p, datos);
    }
    default:
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
