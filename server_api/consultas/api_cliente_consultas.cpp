/*
 * Sends the calls of the queries module to the server and turns the replies back into values for
 * the caller. A method makes its own DMBaseAPI for the facade's module and hands callOperation an
 * operation from consultas_operations.h with the values in that operation's member order. Replies
 * with a single value go through decodeFunctionValue, and replies with out parameters through
 * ReplyMembers; consultasDashboard is the common path of the dashboard calls that return a packet.
 * A failure the server reports arrives as a ServerError, before anything decoded is stored.
 */
#include "server_api/consultas/api_cliente_consultas.h"

#include "server_api/consultas/consultas_operations.h"
#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"

namespace cardo {

namespace {

// The dashboard operations: a parameter list out, "ErrorCount" and then the data packet back.
OleVariant consultasDashboard(ServerModule module, const ServerOperation &operation,
                              const OleVariant &empresa, const VelaParams &parametros, int &errorCount)
{
    DMBaseAPI client(module);
    // The values are matched to the operation's members by position: Empresa, Parametros,
    // ErrorCount. The list takes the number errorCount holds now, so the caller must have set it.
    const ReplyMembers reply(callOperation(client, operation, {empresa, parametros.varValues(), errorCount}));
    // errorCount changes only once the reply has given its "ErrorCount": a caller that came in
    // with 7 still holds 7 when that member is absent and a ServerError is thrown.
    return resultadoGrabacion(reply, errorCount);
}

} // namespace

APIClienteConsultas &APIClienteConsultas::getSingleton()
{
    // Built on the first call; the language guarantees one construction even when the first calls
    // come from several threads at once.
    static APIClienteConsultas facade;
    return facade;
}

// ---- Queries, processes and logs ----

OleVariant APIClienteConsultas::getQueryGral(const OleVariant &empresa, const QString &sSQL,
                                             bool bDerechoCampoConfi) const
{
    // One client for each call, on the stack, so calls from different threads never use the same
    // DMBaseAPI object.
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kConsultasGetQueryGral, {empresa, sSQL, bDerechoCampoConfi}));
}

OleVariant APIClienteConsultas::getQueryGralTodos(const OleVariant &empresa, const QString &sSQL) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kConsultasGetQueryGralTodos, {empresa, sSQL}));
}

// The time of day of both dates is sent as given, not widened to whole days: a fechaFinal of
// 13:05:09.123 goes out with that time.
OleVariant APIClienteConsultas::getProcessList(const OleVariant &empresa, int status, int proceso,
                                               int usuario, DateTime fechaInicial, DateTime fechaFinal) const
{
    DMBaseAPI client(module());
    // status, proceso and usuario are all int, so a swap here would compile and send each number
    // under the wrong name.
    return decodeFunctionValue(callOperation(client, kConsultasGetProcessList,
                                             {empresa, status, proceso, usuario, fechaInicial, fechaFinal}));
}

OleVariant APIClienteConsultas::getProcess(const OleVariant &empresa, int folio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kConsultasGetProcess, {empresa, folio}));
}

OleVariant APIClienteConsultas::getProcessLog(const OleVariant &empresa, int folio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kConsultasGetProcessLog, {empresa, folio}));
}

void APIClienteConsultas::cancelaProceso(const OleVariant &empresa, int folio) const
{
    DMBaseAPI client(module());
    // The reply's value is dropped, but a failure reported by the server still throws from here.
    callOperation(client, kConsultasCancelaProceso, {empresa, folio});
}

OleVariant APIClienteConsultas::getBitacora(const OleVariant &empresa, const VelaParams &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kConsultasGetBitacora, {empresa, parametros.varValues()}));
}

// ---- Headcount ----

OleVariant APIClienteConsultas::getConteo(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kConsultasGetConteo, {empresa}));
}

OleVariant APIClienteConsultas::grabaConteo(const OleVariant &empresa, const OleVariant &oDelta,
                                            int &errorCount, OleVariant &oNewConteo) const
{
    // Emptied before the request is built, because the list below sends it: whatever the caller
    // had in it never reaches the server, and it stays empty if the call fails. It must not be the
    // same object as oDelta, which would be emptied too.
    oNewConteo = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kConsultasGrabaConteo, {empresa, oDelta, errorCount, oNewConteo}));
    // Each out parameter is stored as soon as it is read. A reply with "ErrorCount" 2 and
    // "oNewConteo" but no "Result" throws at the third read and leaves the caller with both.
    errorCount = reply.integer("ErrorCount");
    oNewConteo = reply.variant("oNewConteo");
    OleVariant resultado = reply.variant("Result");
    // Runs last, when both out parameters are already with the caller. A count of 1 with a
    // reconcile packet passes and the packet is returned.
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// ---- Dashboards ----

int APIClienteConsultas::setSesionGraficas(const OleVariant &empresa, const VelaParams &parametros,
                                           int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kConsultasSetSesionGraficas, {empresa, parametros.varValues(), errorCount}));
    errorCount = reply.integer("ErrorCount");
    // The result is a plain number, 12 or "12" alike, and not a packet, so this call cannot go
    // through consultasDashboard.
    return reply.integer("Result");
}

OleVariant APIClienteConsultas::getListaTableros(const OleVariant &empresa, const VelaParams &parametros,
                                                 int &errorCount) const
{
    // module() is handed over because consultasDashboard is a free function and has no facade to
    // ask.
    return consultasDashboard(module(), kConsultasGetListaTableros, empresa, parametros, errorCount);
}

OleVariant APIClienteConsultas::getConsultaDashletsTablero(const OleVariant &empresa,
                                                           const VelaParams &parametros,
                                                           int &errorCount) const
{
    return consultasDashboard(module(), kConsultasGetConsultaDashletsTablero, empresa, parametros,
                              errorCount);
}

OleVariant APIClienteConsultas::ejecutarDashlet(const OleVariant &empresa, const VelaParams &parametros,
                                                int &errorCount) const
{
    return consultasDashboard(module(), kConsultasEjecutarDashlet, empresa, parametros, errorCount);
}

OleVariant APIClienteConsultas::getRolTablerosConsulta(const OleVariant &empresa,
                                                       const VelaParams &parametros, int &errorCount) const
{
    return consultasDashboard(module(), kConsultasGetRolTablerosConsulta, empresa, parametros, errorCount);
}

OleVariant APIClienteConsultas::getRolEmpresas(const OleVariant &empresa, const VelaParams &parametros,
                                               int &errorCount) const
{
    return consultasDashboard(module(), kConsultasGetRolEmpresas, empresa, parametros, errorCount);
}

OleVariant APIClienteConsultas::getRolTableros(const OleVariant &empresa, const VelaParams &parametros,
                                               int &errorCount) const
{
    return consultasDashboard(module(), kConsultasGetRolTableros, empresa, parametros, errorCount);
}

OleVariant APIClienteConsultas::grabaRolTablero(const OleVariant &empresa, const VelaParams &parametros,
                                                int &errorCount) const
{
    // A save, yet it takes the same path as the dashboard reads: what to save travels inside
    // parametros.
    return consultasDashboard(module(), kConsultasGrabaRolTablero, empresa, parametros, errorCount);
}

} // namespace cardo
