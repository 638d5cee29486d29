/*
 * Runs the process operations of the client's wizards and keeps a record of each run. A fixed
 * table ties an operation to its process number and reply members; agrega turns its rows into
 * router entries, whose handlers all lead to procHandRegistra. That function checks session, right
 * and parameters, opens the record, offers the run to each module's aplica, closes the record and
 * writes the reply. The checks come before the record, so a refused request leaves no trace, and a
 * guard discards the record when a later step throws. Handlers hold the storage, the rights and
 * the table row by address, so these must outlive the router's entries.
 */
#include "appserver/procesos/procesos_handlers.h"
#include "foundation/catalogo_derechos.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/asistencia/procesos_autorizacion.h"
#include "appserver/asistencia/transferencias_costeo.h"
#include "appserver/imss/procesos_imss.h"
#include "appserver/danualnomina/procesos_anuales.h"
#include "appserver/procesos/filtros_proceso.h"
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/recursos/procesos_capacitacion.h"
#include "appserver/recursos/procesos_recursos.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/router.h"
#include "appserver/core/server_storage.h"
#include "appserver/sistema/depuraciones_sistema.h"
#include "appserver/sistema/enrolamiento_masivo.h"
#include "appserver/sistema/importa_tabla_servidor.h"
#include "appserver/timbrado/timbrado_nomina_handlers.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/codec/json_values.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/procesos/procesos_derechos.h"
#include "server_api/procesos/tipos_calculo.h"
#include "appserver/nomina/finiquitos_globales.h"
#include "appserver/nomina/fonacot_servidor.h"
#include "appserver/nomina/calculo_nomina.h"
#include "appserver/nomina/movimientos_archivo.h"
#include "appserver/nomina/polizas_handlers.h"
#include "appserver/nomina/procesos_periodo_nomina.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"

#include <QDateTime>
#include <stdexcept>

namespace cardo {

namespace {

using M = ServerModule;

// The member names do double duty: they are written in the reply and also passed to
// ProcesosImss::paquete to tell which packet is wanted.
constexpr SalidaOperacionProceso kProcHandSalidasSUA[] = {
    {"Empleados", SalidaProceso::Paquete},
    {"Movimientos", SalidaProceso::Paquete},
    {"Infonavit", SalidaProceso::Paquete},
    {"Incapacidades", SalidaProceso::Paquete},
};
// The payroll calculation: besides its record, it calculates the payrolls it names.
constexpr int kProcHandCalculaNomina = 17;
// The number of "RastreaConcepto" in the table below; it selects the source of the text in the
// reply.
constexpr int kProcHandRastreo = 30;
// The kind of log line that names what a process left as it was.
constexpr int kProcHandMensajeAdvertencia = 1;
// The first kind of log line that names an error.
constexpr int kProcHandMensajeError = 2;
// Texto is written as a variant that holds a string, unlike TextoPlano, which is written as a bare
// JSON string.
constexpr SalidaOperacionProceso kProcHandSalidaDatosTexto[] = {{"Datos", SalidaProceso::Texto}};
// A Paquete member is present in the reply even when the process produced nothing; it then holds a
// packet without rows.
constexpr SalidaOperacionProceso kProcHandSalidaDatos[] = {{"Datos", SalidaProceso::Paquete}};
constexpr SalidaOperacionProceso kProcHandSalidaRastreo[] = {{"Rastreo", SalidaProceso::Texto}};
constexpr SalidaOperacionProceso kProcHandSalidaErrores[] = {{"Errores", SalidaProceso::TextoPlano}};
constexpr SalidaOperacionProceso kProcHandSalidaBitacora[] = {{"Bitacora", SalidaProceso::Texto}};

// The operations of the process threads, with the number each one records (an operation that
// several processes share records the first of them; the training folios record the restart
// when the parameter "ReinicioFolio" is True).
constexpr OperacionProceso kProcHandOperaciones[] = {
    // IMSS
    {M::Imss, "CalcularPagosIMSS", 39},
    {M::Imss, "CalcularRecargosIMSS", 40},
    {M::Imss, "RevisarSUA", 41},
    {M::Imss, "ExportarSUA", 42, kProcHandSalidasSUA},
    {M::Imss, "CalcularPrimaRiesgo", 43, kProcHandSalidaDatosTexto},
    {M::Imss, "CalcularTasaINFONAVIT", 44},
    {M::Imss, "AjusteRetInfonavit", 149},
    {M::Imss, "AjusteRetInfonavitLista", 149},
    {M::Imss, "ValidarMovimientosIDSE", 166},
    // Attendance
    {M::Asistencia, "AutorizarHoras", 13},
    {M::Asistencia, "AutorizarHorasLista", 13},
    {M::Asistencia, "CorregirFechas", 15},
    {M::Asistencia, "BorrarTarjetas", 47},
    {M::Asistencia, "BorrarPoll", 63},
    {M::Asistencia, "IntercambioFestivo", 108},
    {M::Asistencia, "IntercambioFestivoLista", 108},
    {M::Asistencia, "CancelarExcepcionesFestivos", 109},
    {M::Asistencia, "CancelarExcepcionesFestivosLista", 109},
    {M::Asistencia, "AjustarIncapaCal", 160},
    {M::Asistencia, "AjustarIncapaCalLista", 160},
    {M::Asistencia, "AutorizacionPreNomina", 164},
    {M::Asistencia, "AutorizacionPreNominaLista", 164},
    {M::Asistencia, "RegistrarExcepcionesFestivo", 165},
    {M::Asistencia, "RegistrarExcepcionesFestivoLista", 165},
    {M::Asistencia, "TransferenciasCosteo", 167},
    {M::Asistencia, "TransferenciasCosteoLista", 167},
    {M::Asistencia, "CalculaCosteo", 168},
    {M::Asistencia, "CancelaTransferenciasCosteo", 169},
    {M::Asistencia, "CancelaTransferenciasCosteoLista", 169},
    {M::Asistencia, "ImportarClasificacionesTemp", 170},
    // Payroll
    {M::Nomina, "AfectarNomina", 18},
    {M::Nomina, "Poliza", 21},
    {M::Nomina, "DesafectarNomina", 22},
    {M::Nomina, "LimpiarAcumulado", 23},
    {M::Nomina, "ImportarMovimientos", 24},
    {M::Nomina, "ExportarMovimientos", 25, kProcHandSalidaDatos},
    {M::Nomina, "PagarPorFuera", 26},
    {M::Nomina, "PagarPorFueraLista", 26},
    {M::Nomina, "LiquidacionGlobal", 28},
    {M::Nomina, "LiquidacionGlobalLista", 28},
    {M::Nomina, "FoliarRecibos", 31},
    {M::Nomina, "DefinirPeriodos", 32},
    {M::Nomina, "RecalculoAcumulado", 38},
    {M::Nomina, "BorrarPeriodos", 56},
    {M::Nomina, "ImportarPagoRecibosLista", 58},
    {M::Nomina, "ReFoliarRecibos", 59},
    {M::Nomina, "CopiarNomina", 60},
    {M::Nomina, "CalcularDiferencias", 61},
    {M::Nomina, "AjusteRetFonacot", 134},
    {M::Nomina, "AjusteRetFonacotLista", 134},
    {M::Nomina, "CalcularPagoFonacot", 135},
    {M::Nomina, "AplicacionGlobalFiniquitos", 155},
    {M::Nomina, "AplicacionGlobalFiniquitosLista", 155},
    {M::Nomina, "BorrarTimbradoPeriodos", 195},
    {M::Nomina, "AjusteRetFonacotCancelacion", 198, {}, "Lista"},
    {M::Nomina, "AjusteRetFonacotCancelacionLista", 198},
    {M::Nomina, "ImportarCedulasFonacot", 209},
    {M::Nomina, "GenerarCedulaPagoFonacot", 210, kProcHandSalidaDatos},
    {M::Nomina, "EliminarCedulaFonacot", 211, kProcHandSalidaDatos},
    {.modulo = M::TimbradoNomina,
     .operacion = "TimbrarNominasLista",
     .proceso = 182,
     .miembroParametros = "Parametros",
     .filtrosEmpleado = false,
     .procesoPruebas = 217},
    // Payroll calculation
    {M::DCalcNomina, "Poll", 10},
    {M::DCalcNomina, "ProcesarTarjetasPendientes", 11},
    {M::DCalcNomina, "CalculaPreNomina", 12},
    {M::DCalcNomina, "RegistrosAutomaticos", 14},
    {M::DCalcNomina, "RecalcularTarjetas", 16},
    {M::DCalcNomina, "CalculaNomina", 17},
    {M::DCalcNomina, "RastreaConcepto", 30, kProcHandSalidaRastreo},
    {M::DCalcNomina, "Transferencia", 50},
    {M::DCalcNomina, "CalculaRetroactivo", 81},
    {M::DCalcNomina, "CalculaRetroactivoLista", 81},
    // Annual payroll
    {M::DAnualNomina, "CalcularAguinaldo", 33},
    {M::DAnualNomina, "CalcularRepartoAhorro", 34},
    {M::DAnualNomina, "CalcularPTU", 35},
    {M::DAnualNomina, "DeclaraCredito", 36},
    {M::DAnualNomina, "ISPTAnual", 37},
    {M::DAnualNomina, "PagarAguinaldo", 51},
    {M::DAnualNomina, "PagarAguinaldoLista", 51},
    {M::DAnualNomina, "PagarAhorro", 52},
    {M::DAnualNomina, "PagarAhorroLista", 52},
    {M::DAnualNomina, "PTUPago", 53},
    {M::DAnualNomina, "PTUPagoLista", 53},
    {M::DAnualNomina, "CerrarAhorros", 54},
    {M::DAnualNomina, "CerrarPrestamos", 55},
    {M::DAnualNomina, "ISPTPago", 57},
    {M::DAnualNomina, "ISPTPagoLista", 57},
    {M::DAnualNomina, "CreditoAplicado", 78},
    {M::DAnualNomina, "CreditoAplicadoLista", 78},
    {M::DAnualNomina, "DeclaracionAnual", 85},
    {M::DAnualNomina, "DeclaracionAnualLista", 85},
    {M::DAnualNomina, "DeclaracionAnualCierre", 163},
    {M::DAnualNomina, "PrevioISR", 177},
    // Human resources
    {M::Recursos, "SalarioIntegrado", 1},
    {M::Recursos, "SalarioIntegradoLista", 1},
    {M::Recursos, "CambioSalario", 2},
    {M::Recursos, "CambioSalarioLista", 2},
    {M::Recursos, "PromediarVariables", 3},
    {M::Recursos, "PromediarVariablesLista", 3},
    {M::Recursos, "Vacaciones", 4},
    {M::Recursos, "VacacionesLista", 4},
    {M::Recursos, "AplicarTabulador", 5},
    {M::Recursos, "AplicarTabuladorLista", 5},
    {M::Recursos, "Eventos", 6},
    {M::Recursos, "EventosLista", 6},
    {M::Recursos, "ImportarKardexLista", 7},
    {M::Recursos, "CancelarKardex", 8},
    {M::Recursos, "CancelarKardexLista", 8},
    {M::Recursos, "CursoTomado", 9},
    {M::Recursos, "CursoTomadoLista", 9},
    {M::Recursos, "BorrarBajas", 46},
    {M::Recursos, "CancelarVacaciones", 62},
    {M::Recursos, "CancelarVacacionesLista", 62},
    {M::Recursos, "CierreGlobalVacaciones", 69},
    {M::Recursos, "CierreGlobalVacacionesLista", 69},
    {M::Recursos, "EntregarHerramienta", 70},
    {M::Recursos, "EntregarHerramientaLista", 70},
    {M::Recursos, "RegresarHerramienta", 71},
    {M::Recursos, "RegresarHerramientaLista", 71},
    {M::Recursos, "BorrarHerramientas", 72},
    {M::Recursos, "ImportarAltasLista", 77},
    {M::Recursos, "Renumera", 79},
    {M::Recursos, "RenumeraLista", 79},
    {M::Recursos, "PermisoGlobal", 80},
    {M::Recursos, "PermisoGlobalLista", 80},
    {M::Recursos, "BorrarCursoTomado", 84},
    {M::Recursos, "BorrarCursoTomadoLista", 84},
    {M::Recursos, "ImportarAsistenciaSesionesLista", 98},
    {M::Recursos, "CancelaCierreVacaciones", 99},
    {M::Recursos, "CancelaCierreVacacionesLista", 99},
    {M::Recursos, "CancelarPermisosGlobales", 110},
    {M::Recursos, "CancelarPermisosGlobalesLista", 110},
    {M::Recursos, "ImportarAhorrosPrestamos", 111},
    {M::Recursos, "RecalculaSaldosVaca", 112},
    {M::Recursos, "RecalculaSaldosVacaLista", 112},
    {M::Recursos, "CursoProgGlobal", 158},
    {M::Recursos, "CursoProgGlobalLista", 158},
    {M::Recursos, "CancelarCursoProgGlobal", 159},
    {M::Recursos, "CancelarCursoProgGlobalLista", 159},
    {M::Recursos, "FoliarCapacitacionesSTPS", 162, {}, "Parametros", 179},
    {M::Recursos, "FoliarCapacitacionesSTPSLista", 162, {}, "Parametros", 179},
    {M::Recursos, "ImportarSGMLista", 174},
    {M::Recursos, "RenovarSGMLista", 175},
    {M::Recursos, "BorrarSGMLista", 176},
    {M::Recursos, "RevisarDatosSTPS", 178, kProcHandSalidaErrores},
    {M::Recursos, "ImportarOrganigramaLista", 181},
    {M::Recursos, "ImportarImagenesLista", 189, {}, "Parametros", 0, false, false},
    {M::Recursos, "CambioMasivoTurno", 199},
    {M::Recursos, "CambioMasivoTurnoLista", 199},
    {M::Recursos, "ValidacionEmpleadosRFC", 215},
    {M::Recursos, "EmpCambioSupervisoresLista", 221},
    {M::Recursos, "ImportarCorreoEmpresarialLista", 222},
    // System
    {M::Sistema, "BorrarBitacora", 48},
    {M::Sistema, "ActualizaNumeroTarjeta", 91, kProcHandSalidaBitacora},
    {M::Sistema, "EnrolamientoMasivo", 145},
    {M::Sistema, "ImportarEnrolamientoMasivo", 146},
    {M::Sistema, "DepuraBitacoraBiometrica", 171},
    {M::Sistema, "AsignaNumBiometricos", 172},
    {M::Sistema, "AsignaNumBiometricosLista", 172},
    {M::Sistema, "AsignaGrupoTerminales", 173},
    {M::Sistema, "AsignaGrupoTerminalesLista", 173},
    {M::Sistema, "ImportaTerminales", 180, kProcHandSalidaBitacora},
    {M::Sistema, "EjecutaMotorPatch", 183, {}, "Parametros", 0, true},
    {M::Sistema, "ImportarTablas", 188},
    {M::Sistema, "ImportarTablaCSVLista", 190},
    {M::Sistema, "ExtraerChecadasBitTerm", 196, kProcHandSalidaDatos},
    {M::Sistema, "GeneraReloj", 197, kProcHandSalidaDatos},
    {M::Sistema, "CopiarConfiguracionCafeteria", 204},
    {M::Sistema, "EnrolamientoUsuarioSuperMasivo", 218},
    {M::Sistema, "ImportarEmpSupervisorLista", 220},
    {M::Sistema, "ActualizaNumeroGafete", 224, kProcHandSalidaBitacora},
    {M::Sistema, "ActualizarTarjetaB2", 225, kProcHandSalidaBitacora},
    // Cafeteria
    {M::Cafeteria, "ComidasGrupales", 86},
    {M::Cafeteria, "ComidasGrupalesLista", 86},
    {M::Cafeteria, "CorregirFechasCafe", 87},
};

// The members in which a process's list or its target company travels.
const char *const kProcHandMiembrosLista[] = {"Lista",   "Datos",      "Employees",
                                              "Filtros", "ListaASCII", "EmpresaDestino"};

// The result is in local time, the default of fromMSecsSinceEpoch.
DateTime procHandFecha(qint64 msecs)
{
    return DateTime::fromQDateTime(QDateTime::fromMSecsSinceEpoch(msecs));
}

// A member of the request in the form that the client's row gives it; Empty when it is absent.
OleVariant procHandMiembro(const OperationCall &call, const ServerOperation &cliente, QLatin1String nombre)
{
    const QJsonValue json = call.request.value(nombre);
    // An absent member is undefined, while an explicit null is not, so a null goes on to the
    // decoder of its kind.
    if (json.isUndefined()) {
        return {};
    }
    // The client's row decides how the JSON is decoded. A member that the request carries but the
    // row does not list comes back Empty, as does one of a kind not handled here.
    for (const RequestMember &member : cliente.members) {
        if (member.name != nombre) {
            continue;
        }
        try {
            switch (member.kind) {
            case MemberKind::Variant:
                return jsonToOleVariant(json);
            case MemberKind::VariantArray:
                return jsonToVarArray(json);
            case MemberKind::NestedVariantArray:
                return jsonToVarArrayC(json);
            case MemberKind::ParameterList:
                return jsonToVelaParams(json);
            case MemberKind::ByteArray:
                return jsonToOleVariantStream(json);
            case MemberKind::Text:
                return OleVariant(json.toString());
            default:
                return {};
            }
        } catch (const Error &error) {
            // The decoder's message alone would not tell which member failed, so the error is
            // raised again with the member and the operation.
            throw Error(
                QString::fromUtf8("El miembro \"%1\" de la solicitud de la operación %2 no es válido: %3")
                    .arg(nombre, call.operationName, error.message()));
        }
    }
    return {};
}

// "Year=2026|Tipo=1": the parameter list of the request, for the log. The filters and lists it
// carries are checked first (a refused one fails the call before anything is recorded), and the
// user and company are the session's, whatever the request says.
QString procHandParametros(const OleVariant &valores, const OperationCall &call, const TableDef *filtros)
{
    // Without parameters there is nothing to check or to log, so the filter check is skipped as
    // well.
    if (valores.isNull() || valores.isEmpty()) {
        return {};
    }
    VelaParams parametros;
    // Any failure to read the list becomes one message that names the operation, since the decoder
    // does not know which call it serves.
    try {
        parametros.setVarValues(valores);
    } catch (const Error &) {
        throw Error(
            QString::fromUtf8("%1: los parámetros no son una lista de parámetros").arg(call.operationName));
    }
    // The pointer is null for operations whose filters are not read here; their parameters go to
    // the log without this check.
    if (filtros != nullptr) {
        FiltrosProceso::revisa(parametros, call.operationName, *filtros);
    }
    // Only a user parameter that came is overridden, so the log gains no name that the client did
    // not send. The change is made in this local list; the process steps receive the values from
    // the request, not this list.
    if (parametros.indexOf(QStringLiteral("NombreUsuario")) >= 0 && call.session) {
        parametros.addString(QStringLiteral("NombreUsuario"), QString::number(call.session->usuario));
    }
    if (parametros.indexOf(QStringLiteral("CodigoEmpresa")) >= 0) {
        parametros.addString(QStringLiteral("CodigoEmpresa"), call.empresa);
    }
    QStringList partes;
    for (int i = 0; i < parametros.count(); ++i) {
        // A packet among the parameters (a list of assignments, say) is only measured.
        const OleVariant &valor = parametros.at(i).value;
        // With Year 2026 and a packet of 1234 bytes under Datos, the text is
        // "Year=2026|Datos=(1234 bytes)". Writing the packet itself would put binary data in the
        // log.
        partes.append(parametros.at(i).name + u'=' +
                      (valor.isByteArray() ? QStringLiteral("(%1 bytes)").arg(valor.toByteArray().size())
                                           : valor.toString()));
    }
    return partes.join(u'|');
}

// "Lista: Datos (1234 bytes)", "Lista: Lista (nula)" or "Lista: ninguna".
QString procHandLista(const OperationCall &call, const ServerOperation &cliente,
                      const char *miembroParametros)
{
    // The first member present decides the text, in the order of the array, and the later ones are
    // not looked at.
    for (const char *miembro : kProcHandMiembrosLista) {
        const QLatin1String nombre(miembro);
        // The member that holds the parameters is passed over, because a list name can serve for
        // them: "AjusteRetFonacotCancelacion" reads its parameters from "Lista".
        if (qstrcmp(miembro, miembroParametros) == 0 || !call.request.contains(nombre)) {
            continue;
        }
        const OleVariant valor = procHandMiembro(call, cliente, nombre);
        if (valor.isNull() || valor.isEmpty()) {
            return QStringLiteral("Lista: %1 (nula)").arg(nombre);
        }
        if (valor.isByteArray()) {
            // The rows of a data packet are counted; anything else is only measured.
            ClientDataSet renglones;
            // Loading the packet is just an attempt to count its rows; bytes of another format,
            // such as the text of a file, are no error here.
            try {
                renglones.setData(valor.toByteArray());
            } catch (const Error &) {
                return QStringLiteral("Lista: %1 (%2 bytes)").arg(nombre).arg(valor.toByteArray().size());
            }
            return QStringLiteral("Lista: %1 (%2 renglones, %3 bytes)")
                .arg(nombre)
                .arg(renglones.recordCount())
                .arg(valor.toByteArray().size());
        }
        // A value that is neither empty nor bytes, such as a variant array or a text, is logged by
        // its name alone.
        return QStringLiteral("Lista: %1").arg(nombre);
    }
    return QStringLiteral("Lista: ninguna");
}

// The list or rows that a run carries (the first list member of the request); Empty without one.
OleVariant procHandListaProceso(const OperationCall &call, const ServerOperation &cliente,
                                const char *miembroParametros)
{
    // Follows the order of procHandLista but leaves out "EmpresaDestino", which names a company
    // and holds no rows. The first member present is returned even when it is null; the search
    // does not go on to the next one.
    for (const char *miembro : kProcHandMiembrosLista) {
        const QLatin1String nombre(miembro);
        if (qstrcmp(miembro, miembroParametros) != 0 && qstrcmp(miembro, "EmpresaDestino") != 0 &&
            call.request.contains(nombre)) {
            return procHandMiembro(call, cliente, nombre);
        }
    }
    return {};
}

// Gives the client a packet that it can open, with one column and no rows, where a process has no
// output.
QByteArray procHandPaqueteVacio()
{
    return DataPacketWriter({{QStringLiteral("CB_CODIGO"), FieldType::Integer}}).packet();
}

// A run refused after its record began (a list or a value that its step finds wrong) leaves no
// record: the record goes unless the run ended.
struct ProcHandDescarte
{
    // Built right after the record is opened, so that an exception from then on finds the guard in
    // place.
    ProcHandDescarte(ProcessRecorder &r, qint64 f)
        : recorder(r)
        , folio(f)
    {}
    // Held by reference, so the recorder must be declared before the guard; locals are destroyed
    // in reverse order, and the guard's destructor still uses it.
    ProcessRecorder &recorder;
    qint64 folio;
    // Becomes true once the recorder has closed the run. A run that ends with errors counts as
    // ended too, and its record stays.
    bool terminado = false;
    // A copy would discard the same record a second time, or discard one whose original had
    // already ended.
    ProcHandDescarte(const ProcHandDescarte &) = delete;
    ProcHandDescarte &operator=(const ProcHandDescarte &) = delete;
    ~ProcHandDescarte()
    {
        if (!terminado) {
            // The destructor may be running because another exception is on its way, and a second
            // one leaving it would terminate the program.
            try {
                recorder.descarta(folio);
            } catch (...) {
                // The refusal that got here is what the caller hears.
            }
        }
    }
};

void procHandRegistra(ServerStorage &storage, RightsTable &rights, const OperacionProceso &fila,
                      const ServerOperation &cliente, const ModuleTable &tabla, const OperationCall &call,
                      JsonWriter &out, const PasoProceso &paso);

} // namespace

// The administrators' group passes before the process is looked up, so it can run processes that
// have no right assigned. For other groups the answer is no unless a right is found, and that
// right is asked for in the company of the call.
bool ProcesosHandlers::permitido(RightsTable &rights, int proceso, const OperationCall &call)
{
    if (!call.session) {
        return false;
    }
    const int grupo = call.session->grupo;
    if (grupo == RightsTable::kGrupoAdministradores) {
        return true;
    }
    const DerechoProceso *derecho = derechoDeProceso(proceso);
    // A process number that the rights table does not know is refused and not let through.
    if (derecho == nullptr) {
        return false;
    }
    // A process whose wizard names no right yet runs only for the administrators.
    if (derecho->derecho == kSinDerechoProceso) {
        return false;
    }
    // Here holding the right in some form is enough, so any value other than 0 passes. Otherwise
    // the particular bits are asked for.
    if (derecho->bits == kCualquierBitProceso) {
        return rights.derecho(grupo, call.empresa, derecho->derecho) != 0;
    }
    return rights.tieneDerecho(grupo, call.empresa, derecho->derecho, derecho->bits);
}

namespace {

// The steps below run in a fixed order, and no branch chooses a module: each one is handed the
// process number. A new module needs its revisa call above the opening of the record and its
// aplica call between inicia and termina.
void procHandRegistra(ServerStorage &storage, RightsTable &rights, const OperacionProceso &fila,
                      const ServerOperation &cliente, const ModuleTable &tabla, const OperationCall &call,
                      JsonWriter &out, const PasoProceso &paso)
{
    // The code below dereferences the session and opens the company's database without asking
    // again.
    if (!call.session || call.empresa.isEmpty()) {
        throw Error(QStringLiteral("%1: no hay una empresa abierta").arg(call.operationName));
    }
    // Reads the member that the table row names, which is not "Parametros" for every operation.
    const OleVariant valores = procHandMiembro(call, cliente, QLatin1String(fila.miembroParametros));
    // Two numbers are in play from here on: fila.proceso is the operation's fixed number and goes
    // to most modules, while proceso is the one authorized, recorded and answered. They differ
    // only when the parameters choose a variant.
    int proceso = fila.proceso;
    // Two examples: "FoliarCapacitacionesSTPS" has number 162 and becomes 179 with "ReinicioFolio"
    // true; "TimbrarNominasLista" has 182 and becomes 217 with "TimbradoPruebas" true.
    if ((fila.procesoReinicio != 0 || fila.procesoPruebas != 0) && valores.isArray()) {
        VelaParams leidos;
        try {
            leidos.setVarValues(valores);
        } catch (const Error &) {
            // The parameters' own check below says what is wrong with them.
        }
        // A parameter that is missing counts as false, so the operation keeps its usual number.
        const auto verdadero = [&leidos](const char *nombre) {
            const int i = leidos.indexOf(QLatin1String(nombre));
            return i >= 0 && leidos.at(i).value.toBool();
        };
        if (fila.procesoReinicio != 0 && verdadero("ReinicioFolio")) {
            proceso = fila.procesoReinicio;
        }
        if (fila.procesoPruebas != 0 && verdadero("TimbradoPruebas")) {
            proceso = fila.procesoPruebas;
        }
    }
    // The right is the one of the process the run records.
    if (!ProcesosHandlers::permitido(rights, proceso, call)) {
        throw Error(textoSinDerecho());
    }
    // A transfer's target company: resolved by its code, one the session's group may open, and on
    // another database than the open company's (each company of the stand-in has its own).
    if (call.request.contains(QLatin1String("EmpresaDestino"))) {
        const OleVariant destino = procHandMiembro(call, cliente, QLatin1String("EmpresaDestino"));
        // The target goes through the router's own resolution, with the session and its rights,
        // and is not used as it came in the request.
        const QString codigo = Router::empresaDeRegistro(destino, *call.session, rights, call.operationName);
        // The comparison ignores case, so "demo" and "DEMO" are the same company. The message
        // repeats at most 40 characters of the code.
        if (codigo.compare(call.empresa, Qt::CaseInsensitive) == 0) {
            throw Error(
                QString::fromUtf8("No se puede transferir a la base de datos de la empresa abierta (%1)")
                    .arg(codigo.left(40)));
        }
    }
    // The HR processes' filters and event lists are read here as their lists read them.
    std::optional<TableDef> filtros;
    if (fila.modulo == M::Recursos && fila.filtrosEmpleado) {
        filtros = FiltrosProceso::empleados(storage.empresaSoloLectura(call.empresa));
    }
    // The log texts are made before the record is opened, because making them can refuse the
    // filters, the parameter list or a member that cannot be decoded.
    const QString parametros = procHandParametros(valores, call, filtros ? &*filtros : nullptr);
    const QString lista = procHandLista(call, cliente, fila.miembroParametros);

    // Calculating a payroll asks for more than the process's right: the calculation type in the
    // parameters is checked against a bit of kDerechoCalcularNomina. Administrators skip this, as
    // they do in permitido.
    if (fila.proceso == kProcHandCalculaNomina && call.session->grupo != RightsTable::kGrupoAdministradores) {
        const int grupo = call.session->grupo;
        // The callback lets the type check ask about a bit without knowing the session, the
        // company or the rights table.
        ProcesosPeriodoNomina::revisaTipoCalculo(valores, [&rights, grupo, &call](int bit) {
            return rights.tieneDerecho(grupo, call.empresa, kDerechoCalcularNomina, bit);
        });
    }
    // From here to the opening of the record the modules check the request. A check that throws
    // ends the call with no record opened, so new checks belong in this block.
    ProcesosPeriodoNomina::revisa(storage, call.empresa, fila.proceso, valores, call.operationName);
    // Decoded once here; the checks and the steps that need the rows share the same value.
    const OleVariant listaProceso = procHandListaProceso(call, cliente, fila.miembroParametros);
    MovimientosArchivo::revisa(storage, call.empresa, fila.proceso, valores);
    FonacotServidor::revisa(storage, call.empresa, fila.proceso, valores, listaProceso);
    PolizasHandlers::revisa(storage, call.empresa, fila.proceso, valores, listaProceso, call.operationName);
    ProcesosAnuales::revisa(storage, call.empresa, fila.proceso, valores, call.operationName);
    TransferenciasCosteo::revisa(storage, call.empresa, fila.proceso, valores, call.operationName);
    ProcesosAutorizacion::revisa(storage, rights, call, fila.proceso, valores);
    ProcesosRecursos::revisa(storage, call.empresa, fila.proceso, valores, call.operationName);
    ProcesosCapacitacion::revisa(fila.proceso, valores, listaProceso, call.operationName);
    ProcesosImss::revisa(storage, call.empresa, fila.proceso, valores, call.operationName);
    // This check gets proceso and not fila.proceso, since a stamping test run is told apart by its
    // number.
    TimbradoNominaHandlers::revisa(storage, call.empresa, proceso, valores, listaProceso, call.operationName);
    ProcessRecorder recorder(storage, call.empresa);
    // The folio identifies the record in all later calls to the recorder, and it is the first
    // value of the reply. The record is opened under the chosen number, so a variant appears in
    // the log as its own process.
    const qint64 folio = recorder.inicia(proceso, call.session->usuario);
    // From this line until terminado is set, an exception makes the guard discard the record on
    // the way out.
    ProcHandDescarte descarte{recorder, folio};
    // The first message keeps what was asked for, before any step reports what it did. All four
    // values go in one arg call, which replaces the marks in a single pass, so a "%4" inside the
    // client's parameters stays as it is.
    recorder.agregaMensaje(folio, 0,
                           QString::fromUtf8("Proceso registrado por el servidor\nOperación: %1/%2\n"
                                             "Parámetros: %3\n%4")
                               .arg(tabla.application, QLatin1String(fila.operacion), parametros, lista));
    // The employees a calculation went through: the process's maximum and its processed count.
    int empleados = 0;
    if (fila.proceso == kProcHandCalculaNomina) {
        empleados =
            CalculoNomina::calcula(storage, call.empresa, valores, call.session->usuario, call.operationName);
    }
    // What a module returns is a list of lines for the record. These are logged as warnings; other
    // modules below return plain facts, logged with kind 0.
    for (const QString &aviso : ProcesosPeriodoNomina::aplica(storage, call.empresa, fila.proceso, valores)) {
        recorder.agregaMensaje(folio, kProcHandMensajeAdvertencia, aviso);
    }
    // Whether the user may exceed the limits is worked out here, where the rights are at hand, and
    // is passed on as a plain value.
    for (const QString &aviso : MovimientosArchivo::aplica(
             storage, call.empresa, fila.proceso, valores, listaProceso, call.session->usuario,
             MovimientosArchivo::excedeLimites(rights, call, valores))) {
        recorder.agregaMensaje(folio, kProcHandMensajeAdvertencia, aviso);
    }
    for (const QString &aviso :
         PolizasHandlers::aplica(storage, call.empresa, fila.proceso, valores, listaProceso,
                                 call.session->usuario, call.operationName)) {
        recorder.agregaMensaje(folio, kProcHandMensajeAdvertencia, aviso);
    }
    // The kind of each line is taken from its wording: "no importado" or "no asignado" makes it a
    // warning. Rewording those lines in the module would change how they are logged.
    for (const QString &hecho : FonacotServidor::aplica(storage, call.empresa, fila.proceso, valores,
                                                        listaProceso, call.session->usuario)) {
        recorder.agregaMensaje(folio,
                               hecho.contains(QLatin1String("no importado")) ||
                                       hecho.contains(QLatin1String("no asignado"))
                                   ? kProcHandMensajeAdvertencia
                                   : 0,
                               hecho);
    }
    // Here the words "no aplicado" mark the warning; a line without them is logged as a plain
    // fact.
    for (const QString &hecho : FiniquitosGlobales::aplica(storage, call.empresa, fila.proceso, valores,
                                                           listaProceso, call.session->usuario)) {
        recorder.agregaMensaje(
            folio, hecho.contains(QLatin1String("no aplicado")) ? kProcHandMensajeAdvertencia : 0, hecho);
    }
    for (const QString &hecho : ProcesosAnuales::aplica(storage, call.empresa, fila.proceso, valores)) {
        recorder.agregaMensaje(folio, 0, hecho);
    }
    for (const QString &hecho : DepuracionesSistema::aplica(storage, call.empresa, fila.proceso, valores)) {
        recorder.agregaMensaje(folio, 0, hecho);
    }
    // Passes the answer about changing time cards along with the run, because this module receives
    // no rights table.
    for (const QString &hecho : TransferenciasCosteo::aplica(
             storage, call.empresa, fila.proceso, valores, listaProceso, call.session->usuario,
             TransferenciasCosteo::puedeCambiarTarjeta(rights, call, valores), call.operationName)) {
        recorder.agregaMensaje(folio, 0, hecho);
    }
    for (const QString &hecho :
         ProcesosAutorizacion::aplica(storage, rights, call, fila.proceso, valores, listaProceso)) {
        recorder.agregaMensaje(folio, 0, hecho);
    }
    for (const QString &hecho :
         ProcesosRecursos::aplica(storage, call.empresa, fila.proceso, valores, listaProceso,
                                  call.session->usuario, call.operationName)) {
        recorder.agregaMensaje(
            folio, hecho.contains(QLatin1String("no aplicado")) ? kProcHandMensajeAdvertencia : 0, hecho);
    }
    for (const QString &hecho :
         ProcesosCapacitacion::aplica(storage, call.empresa, fila.proceso, valores, listaProceso,
                                      call.session->usuario, call.operationName)) {
        recorder.agregaMensaje(
            folio, hecho.contains(QLatin1String("no aplicado")) ? kProcHandMensajeAdvertencia : 0, hecho);
    }
    // The marking words differ by module; for these exports they are "no exportado".
    for (const QString &hecho :
         ProcesosImss::aplica(storage, call.empresa, fila.proceso, valores, call.operationName)) {
        recorder.agregaMensaje(
            folio, hecho.contains(QLatin1String("no exportado")) ? kProcHandMensajeAdvertencia : 0, hecho);
    }
    // A result of 0 keeps the count that an earlier step set.
    if (const int exportados = ProcesosImss::empleados(storage, call.empresa, fila.proceso, valores);
        exportados > 0) {
        empleados = exportados;
    }
    // Counts error lines, not employees. Any value above 0 ends the run with the error status.
    int errores = 0;
    // Uses the chosen number, as the check before the record did, so both see a test run as such.
    const HechosProceso timbrado =
        TimbradoNominaHandlers::aplica(storage, call.empresa, proceso, valores, listaProceso);
    for (const ProcesoMensaje &mensaje : timbrado.mensajes) {
        recorder.agregaMensaje(folio, mensaje.tipo, mensaje.texto);
        // A receipt the stamping service refused is an error of the run, counted as one.
        if (mensaje.tipo == kProcHandMensajeError) {
            ++errores;
        }
    }
    // Replaces the count only when receipts were processed, so other processes keep theirs.
    if (timbrado.procesados > 0) {
        empleados = timbrado.procesados;
    }
    // A table import counts the rows of its file.
    const ImportaTablaServidor::Hechos importados =
        ImportaTablaServidor::aplica(storage, call, fila.proceso, valores, listaProceso);
    for (const QString &hecho : importados.lineas) {
        recorder.agregaMensaje(folio, 0, hecho);
    }
    if (importados.registros > 0) {
        empleados = importados.registros;
    }
    // Lines with "no aplicado" are logged as warnings here as well, the same wording that the
    // settlements and the HR steps use.
    for (const QString &hecho :
         EnrolamientoMasivo::aplica(storage, call, fila.proceso, valores, listaProceso)) {
        recorder.agregaMensaje(
            folio, hecho.contains(QLatin1String("no aplicado")) ? kProcHandMensajeAdvertencia : 0, hecho);
    }
    int ultimo = 0;
    HechosProceso hechos;
    // The step is optional: agrega builds its handlers without one, and an empty function tests as
    // false. It runs after the modules, so its figures are the final ones.
    if (paso) {
        hechos = paso(call);
        for (const ProcesoMensaje &mensaje : hechos.mensajes) {
            recorder.agregaMensaje(folio, mensaje.tipo, mensaje.texto);
            // Kinds from 2 upwards count as errors. Messages of kinds 0, 1 and 2 would add one
            // error and leave the run with the error status.
            if (mensaje.tipo >= kProcHandMensajeError) {
                ++errores;
            }
        }
        // Assigned without a test, so a step that reports 0 also clears a count set by a module.
        empleados = hechos.procesados;
        ultimo = hechos.ultimo;
    }
    // The maximum and the processed count are the same number, which shows the run as complete.
    // With nothing counted, no progress is written.
    if (empleados > 0 || ultimo > 0) {
        recorder.avance(folio, empleados, empleados, ultimo);
    }
    // Errors found by a step change the status but do not throw, so the record, its messages and
    // the reply are all kept.
    recorder.termina(folio, errores > 0 ? ProcessStatus::epsError : ProcessStatus::epsOK);
    // Set after termina has returned; if closing the record throws, the guard still discards it.
    descarte.terminado = true;
    // The record is read back so that the status, the times and the number of messages in the
    // reply are those stored.
    const std::optional<ProcesoRegistro> registro = recorder.lee(folio);
    if (!registro) {
        throw Error(QStringLiteral("%1: no se registró el proceso").arg(call.operationName));
    }
    // The reader goes by position, so the order must not change. A calculation of 25 employees
    // with no errors gives the folio, the status, 17, 25, 25, 0, the start, the end, 0, 0, the
    // number of messages and 0. A record without an end time repeats its start.
    const OleVariant resultado = varArrayOf({
        OleVariant(int(folio)),
        OleVariant(int(registro->status)),
        OleVariant(proceso),
        OleVariant(empleados),
        OleVariant(empleados),
        OleVariant(ultimo),
        OleVariant(procHandFecha(registro->inicio)),
        OleVariant(procHandFecha(registro->fin.value_or(registro->inicio))),
        OleVariant(errores),
        OleVariant(0),
        OleVariant(int(registro->mensajes.size())),
        OleVariant(0),
    });

    if (fila.devuelveParametros) {
        // The patch engine answers whether it ran and the parameter list it was given.
        out.beginObject();
        out.name(QLatin1String("Parametros"));
        // Writes the parameters as they came in the request, not the list edited for the log.
        oleVariantToJson(out, valores);
        out.name(QLatin1String("Result")).boolean(true);
        out.endObject();
        return;
    }
    // This test comes before the one on extra members, so an operation with this reply shape
    // answers the array alone.
    if (cliente.reply == ReplyShape::VariantArray) {
        varArrayToJson(out, resultado);
        return;
    }
    // Without extra members the result is the whole reply; with them it moves into "Result" of an
    // object.
    if (fila.salidas.empty()) {
        oleVariantToJson(out, resultado);
        return;
    }
    out.beginObject();
    out.name(QLatin1String("Result"));
    oleVariantToJson(out, resultado);
    // The members follow the order of the table row, after "Result".
    for (const SalidaOperacionProceso &salida : fila.salidas) {
        out.name(QLatin1String(salida.miembro));
        switch (salida.tipo) {
        // The braces are required: paquete is initialized inside this case, and the jump to the
        // cases below may not cross that.
        case SalidaProceso::Paquete: {
            // The sources are tried in turn until one gives bytes: the optional step, the
            // movements file, Fonacot and then IMSS. The first two are alternatives, since a
            // packet from the step keeps the movements file from being asked.
            QByteArray paquete = hechos.paquete ? *hechos.paquete
                                                : MovimientosArchivo::paqueteSalida(storage, call.empresa,
                                                                                    fila.proceso, valores);
            // An empty byte array means that the source has nothing for this process, so the next
            // one is asked.
            if (paquete.isEmpty()) {
                paquete = FonacotServidor::paqueteSalida(storage, call.empresa, fila.proceso, valores);
            }
            if (paquete.isEmpty()) {
                // This source also gets the member name, because "ExportarSUA" answers four
                // packets under one process number.
                paquete = ProcesosImss::paquete(storage, call.empresa, fila.proceso, valores,
                                                QLatin1String(salida.miembro));
            }
            oleVariantToJson(out,
                             OleVariant::fromByteArray(paquete.isEmpty() ? procHandPaqueteVacio() : paquete));
            break;
        }
        case SalidaProceso::Texto:
            // Text from the step comes first. Failing that, process 30 takes the trace from its
            // own parameters, and the other processes ask the IMSS module.
            oleVariantToJson(
                out, OleVariant(hechos.texto ? *hechos.texto
                                : fila.proceso == kProcHandRastreo
                                    ? ProcesosPeriodoNomina::textoRastreo(valores)
                                    : ProcesosImss::texto(storage, call.empresa, fila.proceso, valores)));
            break;
        case SalidaProceso::TextoPlano:
            // This text does not come from the steps above; it is produced while the reply is
            // being written.
            out.string(ProcesosCapacitacion::revisionStps(storage, call.empresa, fila.proceso, valores));
            break;
        }
    }
    out.endObject();
}

} // namespace

// The span points into a constant static table, so callers may keep it, or the address of one of
// its rows.
std::span<const OperacionProceso> ProcesosHandlers::operaciones()
{
    return kProcHandOperaciones;
}

// The name must match exactly, including case. The result points into the static table and is null
// when the module has no such operation.
const OperacionProceso *ProcesosHandlers::busca(ServerModule modulo, const QString &operacion)
{
    for (const OperacionProceso &fila : kProcHandOperaciones) {
        if (fila.modulo == modulo && operacion == QLatin1String(fila.operacion)) {
            return &fila;
        }
    }
    return nullptr;
}

// Reads just the module and the operation name of the row, so a caller may pass a row made for the
// lookup, with any process number.
const ServerOperation *ProcesosHandlers::operacionCliente(const OperacionProceso &fila)
{
    // Starts empty, so a module that the switch does not name finds nothing and the result is
    // null.
    std::span<const ServerOperation> tabla;
    switch (fila.modulo) {
    case M::Imss:
        tabla = imssOperations();
        break;
    case M::Asistencia:
        tabla = asistenciaOperations();
        break;
    case M::Nomina:
        tabla = nominaOperations();
        break;
    case M::TimbradoNomina:
        tabla = timbradoNominaOperations();
        break;
    case M::DCalcNomina:
        tabla = dcalcnominaOperations();
        break;
    case M::DAnualNomina:
        tabla = danualnominaOperations();
        break;
    case M::Recursos:
        tabla = recursosOperations();
        break;
    case M::Sistema:
        tabla = sistemaOperations();
        break;
    case M::Cafeteria:
        tabla = cafeteriaOperations();
        break;
    default:
        break;
    }
    for (const ServerOperation &operacion : tabla) {
        // Compares with the client's name for the operation; the router's tables use its resource
        // name instead, as tieneFila does.
        if (operacion.name == QLatin1String(fila.operacion)) {
            return &operacion;
        }
    }
    return nullptr;
}

// The row is kept by address, so it must live as long as the handler; rows of the static table do,
// a temporary one would not. The step may be empty.
OperationHandler ProcesosHandlers::handler(ServerStorage &storage, RightsTable &rights,
                                           const OperacionProceso &fila, PasoProceso paso)
{
    const ServerOperation *cliente = operacionCliente(fila);
    if (cliente == nullptr) {
        // A missing client row is a mistake in the tables, not in a request, so it shows when the
        // handler is built and not in a user's call.
        throw std::logic_error("process operation without a client row");
    }
    // Copied into the handler for its application name, which the first log message shows before
    // the operation.
    const ModuleTable nombres = ModuleTable::of(fila.modulo);
    ServerStorage *const almacen = &storage;
    RightsTable *const derechos = &rights;
    const OperacionProceso *const filaProceso = &fila;
    // The handler owns the step and the module names and borrows the rest through pointers.
    return [almacen, derechos, filaProceso, cliente, nombres, paso = std::move(paso)](OperationCall &call,
                                                                                      JsonWriter &out) {
        procHandRegistra(*almacen, *derechos, *filaProceso, *cliente, nombres, call, out, paso);
    };
}

void ProcesosHandlers::agrega(Router &router, ServerStorage &storage, RightsTable &rights)
{
    // The retroactive calculation's verification list answers real employees.
    router.moduleTable(ServerModule::DCalcNomina)
        .operations.push_back(ListaVerificacion::operacion(storage, "CalculaRetroactivoGetLista"));
    // So do paying outside the payroll and the global settlement, under their processes' rights.
    for (const auto &[operacion, proceso] :
         {std::pair{"PagarPorFueraGetLista", 26}, std::pair{"LiquidacionGlobalGetLista", 28}}) {
        // A process without an assigned right gives 0 and 0, and the list operation then asks for
        // a session only.
        const DerechoProceso *derecho = derechoDeProceso(proceso);
        router.moduleTable(ServerModule::Nomina)
            .operations.push_back(ListaVerificacion::operacion(storage, operacion,
                                                               derecho != nullptr ? derecho->derecho : 0,
                                                               derecho != nullptr ? derecho->bits : 0));
    }
    // This list brings its own operation row instead of using the general one for employees.
    router.moduleTable(ServerModule::Nomina)
        .operations.push_back(FiniquitosGlobales::operacionLista(storage));
    // Runs after the lists above and fills in what is left. An operation that already has a row in
    // the router keeps it, so specific handlers must be added before this call.
    for (const OperacionProceso &fila : kProcHandOperaciones) {
        const ServerOperation *cliente = ProcesosHandlers::operacionCliente(fila);
        // The null test skips a row without a client operation here, before handler would throw
        // for it.
        if (cliente != nullptr && !ProcesosHandlers::tieneFila(router, fila.modulo, *cliente)) {
            ProcesosHandlers::agregaFila(router, fila.modulo, *cliente, handler(storage, rights, fila));
        }
    }
}

// Looks through the router's live table, so it also sees the rows added earlier in the same pass
// and keeps an operation from being added twice.
bool ProcesosHandlers::tieneFila(Router &router, ServerModule modulo, const ServerOperation &cliente)
{
    // The router knows an operation by its resource name, so a comparison with cliente.name could
    // miss a row that exists.
    const QString nombre = QLatin1String(cliente.resource);
    for (const OperationRow &row : router.moduleTable(modulo).operations) {
        if (row.operation == nombre) {
            return true;
        }
    }
    return false;
}

void ProcesosHandlers::agregaFila(Router &router, ServerModule modulo, const ServerOperation &cliente,
                                  OperationHandler handler)
{
    // Operations without a company record run in the session's company.
    bool conEmpresa = false;
    // One member named "Empresa" is enough to set the flag, wherever it stands in the list.
    for (const RequestMember &member : cliente.members) {
        conEmpresa = conEmpresa || member.name == QLatin1String("Empresa");
    }
    // The row asks for a session and no right, because the right of a process can depend on its
    // parameters. For process rows it is checked when the call runs, after the process number has
    // been chosen.
    router.moduleTable(modulo).operations.push_back(
        {QLatin1String(cliente.resource), Acceso::ConSesion, 0, 0, std::move(handler), conEmpresa});
}

} // namespace cardo
