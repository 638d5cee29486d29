/*
 * Maps a run's process number to one call of the attendance API client and returns the server's
 * answer to BaseThread::run(), which records it. atiende and the switch in ejecutaProceso hold the
 * same thirteen numbers and must change together: one added only to atiende is claimed here, yet
 * ends in procesoAjeno's failure.
 */
#include "process/asistencia_thread.h"

#include "server_api/asistencia/api_cliente_asistencia.h"

namespace cardo {

bool AsistenciaThread::atiende(int proceso)
{
    switch (proceso) {
    case 13:
    case 15:
    case 47:
    case 63:
    case 108:
    case 109:
    case 160:
    case 164:
    case 165:
    case 167:
    case 168:
    case 169:
    case 170:
        return true;
    default:
        return false;
    }
}

OleVariant AsistenciaThread::ejecutaProceso()
{
    // proceso() takes the list's lock itself; run() has released it before calling here.
    const int proceso = this->proceso();
    const APIClienteAsistencia &api = APIClienteAsistencia::getSingleton();
    const OleVariant &e = contexto().empresa;
    const OleVariant p = parametros().varValues();
    [[maybe_unused]] const OleVariant &l = employees();
    switch (proceso) {
    case 13:
        return sinLista() ? api.autorizarHoras(e, p) : api.autorizarHorasLista(e, l, p);
    case 15:
        return api.corregirFechas(e, p);
    case 47:
        return api.borrarTarjetas(e, p);
    case 63:
        // This call takes the user in place of the company.
        return api.borrarPoll(contexto().usuario, p);
    case 108:
        return sinLista() ? api.intercambioFestivo(e, p) : api.intercambioFestivoLista(e, l, p);
    case 109:
        return sinLista() ? api.cancelarExcepcionesFestivos(e, p)
                          : api.cancelarExcepcionesFestivosLista(e, l, p);
    case 160:
        return sinLista() ? api.ajustarIncapaCal(e, p) : api.ajustarIncapaCalLista(e, l, p);
    case 164:
        return sinLista() ? api.autorizacionPreNomina(e, p) : api.autorizacionPreNominaLista(e, l, p);
    case 165:
        // The list goes after the parameters here and in 170, unlike the other list calls; both
        // are OleVariant, so the types do not reveal a swap.
        return sinLista() ? api.registrarExcepcionesFestivo(e, p)
                          : api.registrarExcepcionesFestivoLista(e, p, l);
    case 167:
        return sinLista() ? api.transferenciasCosteo(e, p) : api.transferenciasCosteoLista(e, l, p);
    case 168:
        return api.calculaCosteo(e, p);
    case 169:
        return sinLista() ? api.cancelaTransferenciasCosteo(e, p)
                          : api.cancelaTransferenciasCosteoLista(e, l, p);
    case 170:
        // No plain form: the list is sent even when Null.
        return api.importarClasificacionesTemp(e, p, l);
    default:
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
