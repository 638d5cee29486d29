/*
 * Maps the process numbers of the personnel module to their server calls and returns the raw
 * result of the call. Many operations come in two forms: one where the server selects the
 * employees from the parameters, and a Lista form that gets the rows chosen on the client;
 * sinLista() decides between them. Others have a single form, with or without the list. Only the
 * STPS data check also leaves a cargo for whoever shows the result.
 */
#include "process/recursos_thread.h"

#include "server_api/recursos/api_cliente_recursos.h"

namespace cardo {

// Keep these numbers equal to the cases of ejecutaProceso. One missing here is reported as not
// handled although a call exists for it; one missing there raises procesoAjeno when it is run.
bool RecursosThread::atiende(int proceso)
{
    switch (proceso) {
    case 178:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 46:
    case 62:
    case 69:
    case 70:
    case 71:
    case 72:
    case 77:
    case 79:
    case 80:
    case 84:
    case 98:
    case 99:
    case 110:
    case 111:
    case 112:
    case 158:
    case 159:
    case 162:
    case 174:
    case 175:
    case 176:
    case 179:
    case 181:
    case 189:
    case 199:
    case 215:
    case 221:
    case 222:
        return true;
    default:
        return false;
    }
}

OleVariant RecursosThread::ejecutaProceso()
{
    const int proceso = this->proceso();
    const APIClienteRecursos &api = APIClienteRecursos::getSingleton();
    const OleVariant &e = contexto().empresa;
    // Packed once, before the switch, so the server gets the parameters as they were at this
    // point.
    const OleVariant p = parametros().varValues();
    const OleVariant &l = employees();
    switch (proceso) {
    case 1:
        // The pattern of the two-form cases: the short call when there is no list, otherwise the
        // Lista call with the list between company and parameters.
        return sinLista() ? api.salarioIntegrado(e, p) : api.salarioIntegradoLista(e, l, p);
    case 2:
        return sinLista() ? api.cambioSalario(e, p) : api.cambioSalarioLista(e, l, p);
    case 3:
        return sinLista() ? api.promediarVariables(e, p) : api.promediarVariablesLista(e, l, p);
    case 4:
        return sinLista() ? api.vacaciones(e, p) : api.vacacionesLista(e, l, p);
    case 5:
        return sinLista() ? api.aplicarTabulador(e, p) : api.aplicarTabuladorLista(e, l, p);
    case 6:
        return sinLista() ? api.eventos(e, p) : api.eventosLista(e, l, p);
    case 7:
        // The import works on the rows themselves, so there is no form without them and sinLista()
        // is not asked.
        return api.importarKardexLista(e, l, p);
    case 8:
        return sinLista() ? api.cancelarKardex(e, p) : api.cancelarKardexLista(e, l, p);
    case 9:
        return sinLista() ? api.cursoTomado(e, p) : api.cursoTomadoLista(e, l, p);
    case 46:
        // Takes no list: employee rows that came with the run would not reach the server.
        return api.borrarBajas(e, p);
    case 62:
        return sinLista() ? api.cancelarVacaciones(e, p) : api.cancelarVacacionesLista(e, l, p);
    case 69:
        return sinLista() ? api.cierreGlobalVacaciones(e, p) : api.cierreGlobalVacacionesLista(e, l, p);
    case 70:
        return sinLista() ? api.entregarHerramienta(e, p) : api.entregarHerramientaLista(e, l, p);
    case 71:
        return sinLista() ? api.regresarHerramienta(e, p) : api.regresarHerramientaLista(e, l, p);
    case 72:
        return api.borrarHerramientas(e, p);
    case 77:
        return api.importarAltasLista(e, l, p);
    case 79:
        return sinLista() ? api.renumera(e, p) : api.renumeraLista(e, l, p);
    case 80:
        return sinLista() ? api.permisoGlobal(e, p) : api.permisoGlobalLista(e, l, p);
    case 84:
        return sinLista() ? api.borrarCursoTomado(e, p) : api.borrarCursoTomadoLista(e, l, p);
    case 98:
        return api.importarAsistenciaSesionesLista(e, l, p);
    case 99:
        return sinLista() ? api.cancelaCierreVacaciones(e, p) : api.cancelaCierreVacacionesLista(e, l, p);
    case 110:
        // Unlike the neighbouring Lista calls, this one takes the parameters before the list. All
        // three arguments are variants, so a wrong order would compile.
        return sinLista() ? api.cancelarPermisosGlobales(e, p) : api.cancelarPermisosGlobalesLista(e, p, l);
    case 111:
        return api.importarAhorrosPrestamos(e, p, l);
    case 112:
        return sinLista() ? api.recalculaSaldosVaca(e, p) : api.recalculaSaldosVacaLista(e, l, p);
    case 158:
        return sinLista() ? api.cursoProgGlobal(e, p) : api.cursoProgGlobalLista(e, l, p);
    case 159:
        return sinLista() ? api.cancelarCursoProgGlobal(e, p) : api.cancelarCursoProgGlobalLista(e, l, p);
    case 162:
        return sinLista() ? api.foliarCapacitacionesSTPS(e, p) : api.foliarCapacitacionesSTPSLista(e, l, p);
    case 174:
        // This call and the next two pass the list last and send it even when it is Null.
        return api.importarSGMLista(e, p, l);
    case 175:
        return api.renovarSGMLista(e, p, l);
    case 176:
        return api.borrarSGMLista(e, p, l);
    case 179:
        // The same pair of calls as process 162; the number is not an argument, so any difference
        // between the two runs has to come from the parameters.
        return sinLista() ? api.foliarCapacitacionesSTPS(e, p) : api.foliarCapacitacionesSTPSLista(e, l, p);
    case 181:
        return api.importarOrganigramaLista(e, p, l);
    case 189:
        return api.importarImagenesLista(e, l, p);
    case 199:
        return sinLista() ? api.cambioMasivoTurno(e, p) : api.cambioMasivoTurnoLista(e, l, p);
    case 215:
        return api.validacionEmpleadosRFC(e, p, l);
    case 221:
        return api.empCambioSupervisoresLista(e, l, p);
    case 222:
        return api.importarCorreoEmpresarialLista(e, l, p);
    case 178: {
        // Filled by the call with text that is not part of the result array. It travels as the
        // second element of the cargo, after the parameters.
        QString errores;
        const OleVariant resultado = api.revisarDatosSTPS(e, p, errores);
        asignaCargo(varArrayOf({parametros().varValues(), OleVariant(errores)}));
        return resultado;
    }
    default:
        // Reached only with a number that atiende refuses, as long as both switches agree.
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
