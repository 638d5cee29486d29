#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/process_recorder.h"
#include "server_api/codec/server_operation.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// What a module's own step of a run did: the messages it leaves in the run's log (a message of
// the kind Error or worse ends the run with errors, and each counts as one in the result) and how
// many items it went through (the result's maximum and processed counts).
struct HechosProceso
{
    std::vector<ProcesoMensaje> mensajes;
    int procesados = 0;
    int ultimo = 0; // the last employee the step went through
    // What the run's text and packet outputs carry when the step gives them (a log of what it
    // did, the rows the client writes to a file); unset, the outputs are those of the modules.
    std::optional<QString> texto;
    std::optional<QByteArray> paquete;
};
// A module's step of a run, called once the run's record has begun; what it throws refuses the
// run and leaves no record.
using PasoProceso = std::function<HechosProceso(const OperationCall &call)>;

// What an output argument of a process operation carries back.
enum class SalidaProceso {
    Paquete,    // a data packet (rows the client writes to a file); empty unless its module answers it
    Texto,      // a text inside a variant (a trace, a log)
    TextoPlano, // a plain JSON string
};

struct SalidaOperacionProceso
{
    const char *miembro;
    SalidaProceso tipo;
};

// One server operation that runs a process: the module and the wire name of the operation, the
// process number that it records, the request member that carries the parameter list and the
// output arguments that its reply carries beside the result array.
struct OperacionProceso
{
    ServerModule modulo;
    const char *operacion;
    int proceso;
    std::span<const SalidaOperacionProceso> salidas = {};
    const char *miembroParametros = "Parametros";
    // The process recorded instead when the Boolean parameter "ReinicioFolio" is True.
    int procesoReinicio = 0;
    // The reply is the function's Boolean with the parameter list given back (the patch engine).
    bool devuelveParametros = false;
    // Whether "RangoLista", "Condicion" and "Filtro" are the employee filters of an HR process (the
    // image import's "Filtro" is the file type chosen).
    bool filtrosEmpleado = true;
    // The process recorded instead when the Boolean parameter "TimbradoPruebas" is True (a
    // stamping run in test mode).
    int procesoPruebas = 0;
};

// The processes of the stand-in server. They compute nothing: each call records a run of its
// process in the company's process log (one message that says it ran, naming the operation,
// the parameters and the list that came, then its end with status OK) and answers with the
// process result array: folio, status, process, maximum, processed, last employee, start, end
// and the error, warning, event and notice counts. Operations with output arguments answer
// them beside it: the packets and texts their modules give (the payroll movements, the Fonacot
// schedules, the SUA files, the risk premium's trace), empty ones otherwise. The database patch
// engine answers True
// and the parameter list as it came.
class ProcesosHandlers final
{
public:
    // Whether the session's group holds, in the call's company, the right of the process
    // (server_api/procesos/procesos_derechos.h); a process without a row runs only for the
    // administrators.
    static bool permitido(RightsTable &rights, int proceso, const OperationCall &call);
    // Every process operation of every module.
    static std::span<const OperacionProceso> operaciones();
    // The operation's row, or nullptr.
    static const OperacionProceso *busca(ServerModule modulo, const QString &operacion);
    // The client's table row of the operation (its wire name and members), or nullptr.
    static const ServerOperation *operacionCliente(const OperacionProceso &fila);
    // The handler that records a run of the row's process (for a caller that wraps it). It
    // refuses a session whose group lacks the process's right (server_api/procesos/
    // procesos_derechos.h) in the call's company. The step, when given, runs inside the record.
    static OperationHandler handler(ServerStorage &storage, RightsTable &rights, const OperacionProceso &fila,
                                    PasoProceso paso = {});
    // Adds a row for each process operation that the module's table in the router lacks; the rows
    // a caller added before are kept. Runs once every handled module table is in, before the
    // pending operations are routed.
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
    // Whether the module's table in the router has a row of the operation's resource name.
    static bool tieneFila(Router &router, ServerModule modulo, const ServerOperation &cliente);
    // Adds a row of the operation that needs a session; the request carries the company record
    // when the operation has a member "Empresa", otherwise it runs in the session's company.
    static void agregaFila(Router &router, ServerModule modulo, const ServerOperation &cliente,
                           OperationHandler handler);
};

} // namespace cardo
