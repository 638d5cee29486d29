/*
 * Runs the system module's processes by number and returns what the server call gives back. What
 * differs most between the cases is the first argument: the company of the context, the current
 * company asked for at the time of the call, the import's target database, or no company at all.
 * Logs and data that a call returns beside its result are stored as the run's cargo in several of
 * the cases.
 */
#include "process/sistema_thread.h"

#include "server_api/sistema/api_cliente_sistema.h"

namespace cardo {

// Has to match the cases of ejecutaProceso, which raises procesoAjeno for a number it does not
// know.
bool SistemaThread::atiende(int proceso)
{
    switch (proceso) {
    case 48:
    case 91:
    case 145:
    case 146:
    case 171:
    case 172:
    case 173:
    case 180:
    case 183:
    case 188:
    case 190:
    case 196:
    case 197:
    case 204:
    case 207:
    case 218:
    case 220:
    case 224:
    case 225:
        return true;
    default:
        return false;
    }
}

OleVariant SistemaThread::empresaActual() const
{
    // The callback is optional: when the context has none, the company fixed in the context is
    // used.
    return contexto().empresaActual ? contexto().empresaActual() : contexto().empresa;
}

OleVariant SistemaThread::baseDatosImportacion() const
{
    // Here there is no fallback. Raising before the server call keeps an import from going to the
    // run's own company when no target was given.
    if (!contexto().baseDatosImportacion) {
        throw Error(QString::fromUtf8("No se indicó la base de datos destino de la importación"));
    }
    return contexto().baseDatosImportacion();
}

OleVariant SistemaThread::ejecutaProceso()
{
    const int proceso = this->proceso();
    const APIClienteSistema &api = APIClienteSistema::getSingleton();
    const OleVariant &e = contexto().empresa;
    const OleVariant p = parametros().varValues();
    const OleVariant &l = employees();
    switch (proceso) {
    case 48:
        return api.borrarBitacora(e, p);
    case 91:
    case 224: {
        OleVariant bitacora;
        // Neither call takes the company, the parameters or the list; the log they fill becomes
        // the whole cargo, not one element of an array.
        const OleVariant resultado =
            proceso == 91 ? api.actualizaNumeroTarjeta(bitacora) : api.actualizaNumeroGafete(bitacora);
        asignaCargo(bitacora);
        return resultado;
    }
    case 145:
        return api.enrolamientoMasivo(e, p);
    case 146:
        return api.importarEnrolamientoMasivo(e, p, l);
    case 171:
        return api.depuraBitacoraBiometrica(p);
    case 172:
        return sinLista() ? api.asignaNumBiometricos(e, p) : api.asignaNumBiometricosLista(e, l, p);
    case 173:
        return sinLista() ? api.asignaGrupoTerminales(e, p) : api.asignaGrupoTerminalesLista(e, l, p);
    case 180: {
        OleVariant bitacora;
        // Same rule as empresaActual(): the user the callback gives, or the one stored in the
        // context when there is no callback.
        const int usuario = contexto().usuarioActual ? contexto().usuarioActual() : contexto().usuario;
        const OleVariant resultado = api.importaTerminales(p, usuario, bitacora);
        asignaCargo(bitacora);
        return resultado;
    }
    case 183: {
        // The patch engine changes the parameters it is given: the changed array is the run's
        // result and becomes the thread's parameter list again.
        OleVariant cambiados = p;
        api.ejecutaMotorPatch(cambiados);
        // Works on a copy of the thread's list and loads it back whole, after the engine has
        // returned; if the engine raises, the thread keeps the parameters it had.
        VelaParams cargados = parametros();
        cargados.setVarValues(cambiados);
        cargaParametros(&cargados);
        return cambiados;
    }
    case 188:
        // The target database takes the place of the company. It is obtained while the arguments
        // are built, so a context without one fails before anything is sent.
        return api.importarTablas(baseDatosImportacion(), p);
    case 190:
        return api.importarTablaCSVLista(baseDatosImportacion(), l, p);
    case 196:
    case 197: {
        OleVariant datos;
        const OleVariant resultado = proceso == 196 ? api.extraerChecadasBitTerm(empresaActual(), p, datos)
                                                    : api.generaReloj(empresaActual(), p, datos);
        // The cargo is a pair, the parameters first and the data second; the result itself is
        // returned apart from it.
        asignaCargo(varArrayOf({parametros().varValues(), datos}));
        return resultado;
    }
    case 204:
        return api.copiarConfiguracionCafeteria(empresaActual(), p);
    case 207: {
        OleVariant datos;
        return api.grabaTareaCalendario(empresaActual(), p, datos);
    }
    case 218:
        return api.enrolamientoUsuarioSuperMasivo(e, p);
    case 220:
        // The list goes before the parameters and is sent without asking sinLista(), since the
        // operation has only this form here.
        return api.importarEmpSupervisorLista(empresaActual(), l, p);
    case 225: {
        OleVariant bitacora;
        const OleVariant resultado = api.actualizarTarjetaB2(e, QString(), bitacora);
        asignaCargo(bitacora);
        return resultado;
    }
    default:
        throw procesoAjeno(proceso);
    }
}

} // namespace cardo
