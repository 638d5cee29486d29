/*
 * Turns each attendance call into one named server operation and its reply into a C++ value. A
 * method opens its own DMBaseAPI for module(), passes its arguments to callOperation by position,
 * and decodes the answer before the client goes out of scope. Calls with a single result go
 * through decodeFunctionValue, while those with a typed result or output parameters read named
 * members through ReplyMembers. Writes also check the returned error count, most of them in
 * resultadoGrabacion. The methods share no client and store nothing in the facade, so they need no
 * order among themselves.
 */
#include "server_api/asistencia/api_cliente_asistencia.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/asistencia/asistencia_operations.h"

namespace cardo {

// The object is built on the first call, and C++ guarantees that this happens once even when
// threads race for it. The caller gets a reference to it and must not delete it.
APIClienteAsistencia &APIClienteAsistencia::getSingleton()
{
    static APIClienteAsistencia facade;
    return facade;
}

// Returns two values: the card as the result and its checadas through the last parameter.
OleVariant APIClienteAsistencia::getTarjeta(const OleVariant &empresa, int empleado, DateTime fecha,
                                            OleVariant &checadas) const
{
    // Emptied before the call, so the caller's old content is neither sent nor left behind if the
    // call throws. For that reason checadas must not be the same object as empresa, which would be
    // emptied too.
    checadas = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGetTarjeta, {empresa, empleado, fecha, checadas}));
    // Members are looked up by name, so "Checadas" has to match the reply's own spelling. Renaming
    // the C++ parameter does not affect it.
    checadas = reply.variant("Checadas");
    return reply.variant("Result");
}

// lSoloAltas goes to the server as given; the reply is not filtered here.
OleVariant APIClienteAsistencia::getAutorizaciones(const OleVariant &empresa, DateTime fecha,
                                                   bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetAutorizaciones, {empresa, fecha, lSoloAltas}));
}

// The two dates have the same type and are sent as they come, so the compiler cannot notice a
// swapped pair and nothing here reorders them.
OleVariant APIClienteAsistencia::getHorarioTemp(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                                DateTime fechaFin) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetHorarioTemp, {empresa, empleado, fechaIni, fechaFin}));
}

// errorCount is both sent and overwritten, so the caller must give it a value before the call.
// errorData is output only and starts empty.
OleVariant APIClienteAsistencia::grabaAutorizaciones(const OleVariant &empresa, const OleVariant &oDelta,
                                                     int &errorCount, OleVariant &errorData,
                                                     int operacion) const
{
    // Clearing comes before the arguments are gathered. Passing one variable as both oDelta and
    // errorData would therefore send an empty delta.
    errorData = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kAsistenciaGrabaAutorizaciones,
                                           {empresa, oDelta, errorCount, errorData, operacion}));
    // Both outputs are stored before compruebaGrabacion runs, so the caller has the count and the
    // error data even if that check ends in an exception.
    errorCount = reply.integer("ErrorCount");
    errorData = reply.variant("ErrorData");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// errorCount must hold a value on entry, because it is one of the arguments sent.
// resultadoGrabacion then takes the reply and the count together and supplies the return value.
OleVariant APIClienteAsistencia::grabaHorarioTemp(const OleVariant &empresa, const OleVariant &oDelta,
                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGrabaHorarioTemp, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Saves a card and its checadas in one call, with a separate error count for each. errorCount and
// errorChCount are sent as well as received, so both need a value beforehand; the three variants
// are outputs only.
OleVariant APIClienteAsistencia::grabaTarjeta(const OleVariant &empresa, const OleVariant &oDelta,
                                              const OleVariant &oChecadas, int &errorCount, int &errorChCount,
                                              OleVariant &valor, OleVariant &oNewTarjeta,
                                              OleVariant &oNewChecadas) const
{
    // The three outputs are emptied first, so none of them may be the same object as oDelta or
    // oChecadas, or that input would reach the server empty.
    valor = OleVariant();
    oNewTarjeta = OleVariant();
    oNewChecadas = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(
        client, kAsistenciaGrabaTarjeta,
        {empresa, oDelta, oChecadas, errorCount, errorChCount, valor, oNewTarjeta, oNewChecadas}));
    // All the outputs are copied before the first check. An exception in either check therefore
    // still leaves the caller both counts, valor and the new card and checadas.
    errorCount = reply.integer("ErrorCount");
    errorChCount = reply.integer("ErrorChCount");
    valor = reply.variant("Valor");
    oNewTarjeta = reply.variant("oNewTarjeta");
    oNewChecadas = reply.variant("oNewChecadas");
    OleVariant resultado = reply.variant("Result");
    // The counts are checked in turn, each with its own data: errorCount with the result,
    // errorChCount with valor. With counts 0 and 2, the first check sees 0 and the result, the
    // second sees 2 and valor.
    compruebaGrabacion(errorCount, resultado);
    compruebaGrabacion(errorChCount, valor);
    return resultado;
}

// Takes the same arguments as getCalendarioEmpleado but names a different operation, so the two
// are not interchangeable.
OleVariant APIClienteAsistencia::getCalendario(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                               DateTime fechaFin) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetCalendario, {empresa, empleado, fechaIni, fechaFin}));
}

// Follows the same path as grabaHorarioTemp: the count goes out with the delta and
// resultadoGrabacion deals with the one that comes back.
OleVariant APIClienteAsistencia::grabaCalendario(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGrabaCalendario, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The one call here that sends a usuario number in first place, where the others send empresa.
OleVariant APIClienteAsistencia::borrarPoll(int usuario, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaBorrarPoll, {usuario, parametros}));
}

// The options travel inside parametros, which is passed on unopened; a mistake in its content does
// not show up in this method.
OleVariant APIClienteAsistencia::borrarTarjetas(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaBorrarTarjetas, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::corregirFechas(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaCorregirFechas, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::autorizarHoras(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaAutorizarHoras, {empresa, parametros}));
}

// Compared with autorizarHoras it sends a caller's lista between empresa and parametros. All three
// are OleVariant, so a swapped pair compiles and only the position tells them apart.
OleVariant APIClienteAsistencia::autorizarHorasLista(const OleVariant &empresa, const OleVariant &lista,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAutorizarHorasLista, {empresa, lista, parametros}));
}

// Sends the same two arguments as autorizarHoras under another operation name. The constant is the
// sole difference, so it is the thing to check when copying one of these methods.
OleVariant APIClienteAsistencia::autorizarHorasGetLista(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAutorizarHorasGetLista, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::getHorarioStatus(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaGetHorarioStatus, {empresa, parametros}));
}

// Reads the result as a floating value, so fractions of a day survive: 2.5 is returned as 2.5.
double APIClienteAsistencia::getVacaDiasGozar(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                              DateTime fechaFin) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGetVacaDiasGozar, {empresa, empleado, fechaIni, fechaFin}));
    return reply.floating("Result");
}

// Gives back a date and, through diasRango, a number of days.
DateTime APIClienteAsistencia::getVacaFechaRegreso(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                                   double diasGozo, double &diasRango) const
{
    DMBaseAPI client(module());
    // diasRango is among the arguments sent and is not reset here, so the caller must initialize
    // it; reading an unset double is undefined behavior in C++.
    const ReplyMembers reply(callOperation(client, kAsistenciaGetVacaFechaRegreso,
                                           {empresa, empleado, fechaIni, diasGozo, diasRango}));
    // Reached only if the call and the decoding succeed. Otherwise diasRango still holds the
    // caller's value.
    diasRango = reply.floating("DiasRango");
    return reply.date("Result");
}

OleVariant APIClienteAsistencia::getAutoXAprobar(const OleVariant &empresa, DateTime fecha, bool todos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaGetAutoXAprobar, {empresa, fecha, todos}));
}

// The caller's errorCount is an argument of the operation as well as the place for the reply's
// count, so it should be set, normally to 0, before each save.
OleVariant APIClienteAsistencia::grabaAutoXAprobar(const OleVariant &empresa, const OleVariant &oDelta,
                                                   int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGrabaAutoXAprobar, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// empleados is a text here, not the int that other calls take for one employee. It is sent as it
// comes, without checking or splitting it.
OleVariant APIClienteAsistencia::getClasificacionTemp(const OleVariant &empresa, DateTime fecha,
                                                      const QString &empleados, bool soloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetClasificacionTemp, {empresa, fecha, empleados, soloAltas}));
}

// Saves through the same delta and count exchange as the other two-argument writes, so an error
// count is handled in resultadoGrabacion and not by this method.
OleVariant APIClienteAsistencia::grabaClasificacionTemp(const OleVariant &empresa, const OleVariant &oDelta,
                                                        int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGrabaClasificacionTemp, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteAsistencia::getCalendarioEmpleado(const OleVariant &empresa, int empleado,
                                                       DateTime fechaIni, DateTime fechaFin) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetCalendarioEmpleado, {empresa, empleado, fechaIni, fechaFin}));
}

// fecha comes before empleado, the reverse of the order in getTarjeta. empleado and statusLimite
// are both int, so exchanging them would compile and ask about the wrong employee.
bool APIClienteAsistencia::puedeCambiarTarjetaStatus(const OleVariant &empresa, DateTime fecha, int empleado,
                                                     int statusLimite) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kAsistenciaPuedeCambiarTarjetaStatus,
                                           {empresa, fecha, empleado, statusLimite}));
    // The answer is a plain yes or no. A failure that throws produces no value at all, so false is
    // always an answer read from the reply.
    return reply.boolean("Result");
}

OleVariant APIClienteAsistencia::intercambioFestivo(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaIntercambioFestivo, {empresa, parametros}));
}

// lista stands before parametros in the signature and in the argument list, and the two orders
// must change together.
OleVariant APIClienteAsistencia::intercambioFestivoLista(const OleVariant &empresa, const OleVariant &lista,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaIntercambioFestivoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteAsistencia::intercambioFestivoGetLista(const OleVariant &empresa,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaIntercambioFestivoGetLista, {empresa, parametros}));
}

// Here the parameters alone go to the server; the Lista variant below also sends a list that the
// caller supplies.
OleVariant APIClienteAsistencia::cancelarExcepcionesFestivos(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelarExcepcionesFestivos, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::cancelarExcepcionesFestivosLista(const OleVariant &empresa,
                                                                  const OleVariant &lista,
                                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelarExcepcionesFestivosLista, {empresa, lista, parametros}));
}

// Its arguments match those of cancelarExcepcionesFestivos exactly, so calling one in place of the
// other compiles without a warning.
OleVariant APIClienteAsistencia::cancelarExcepcionesFestivosGetLista(const OleVariant &empresa,
                                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelarExcepcionesFestivosGetLista, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::ajustarIncapaCal(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaAjustarIncapaCal, {empresa, parametros}));
}

// lista is passed on even when it is empty; no shortcut here avoids the call to the server.
OleVariant APIClienteAsistencia::ajustarIncapaCalLista(const OleVariant &empresa, const OleVariant &lista,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAjustarIncapaCalLista, {empresa, lista, parametros}));
}

OleVariant APIClienteAsistencia::ajustarIncapaCalGetLista(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAjustarIncapaCalGetLista, {empresa, parametros}));
}

// The result is the decoded value of the operation, with no error count to look at, so a problem
// reported inside that value is for the caller to find.
OleVariant APIClienteAsistencia::autorizacionPreNomina(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAutorizacionPreNomina, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::autorizacionPreNominaGetLista(const OleVariant &empresa,
                                                               const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAutorizacionPreNominaGetLista, {empresa, parametros}));
}

// Sends lista second and parametros third, as autorizarHorasLista does.
OleVariant APIClienteAsistencia::autorizacionPreNominaLista(const OleVariant &empresa,
                                                            const OleVariant &lista,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaAutorizacionPreNominaLista, {empresa, lista, parametros}));
}

OleVariant APIClienteAsistencia::getCosteoTransferencias(const OleVariant &empresa,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetCosteoTransferencias, {empresa, parametros}));
}

// A save with an extra output: resultData comes back beside the usual result and count. errorCount
// needs a value on entry, and resultData must not be the same object as oDelta or parametros,
// because it is emptied first.
OleVariant APIClienteAsistencia::grabaCosteoTransferencias(const OleVariant &empresa,
                                                           const OleVariant &oDelta,
                                                           const OleVariant &parametros,
                                                           OleVariant &resultData, int &errorCount) const
{
    resultData = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kAsistenciaGrabaCosteoTransferencias,
                                           {empresa, oDelta, parametros, resultData, errorCount}));
    // Read before resultadoGrabacion, so that the caller already has resultData if the handling of
    // the error count throws.
    resultData = reply.variant("ResultData");
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteAsistencia::registrarExcepcionesFestivo(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaRegistrarExcepcionesFestivo, {empresa, parametros}));
}

// Here parametros comes before lista, the opposite of cancelarExcepcionesFestivosLista. Both are
// OleVariant, so a call copied from there would compile with the two exchanged.
OleVariant APIClienteAsistencia::registrarExcepcionesFestivoLista(const OleVariant &empresa,
                                                                  const OleVariant &parametros,
                                                                  const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaRegistrarExcepcionesFestivoLista, {empresa, parametros, lista}));
}

OleVariant APIClienteAsistencia::registrarExcepcionesFestivoGetLista(const OleVariant &empresa,
                                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaRegistrarExcepcionesFestivoGetLista, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::transferenciasCosteo(const OleVariant &empresa,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaTransferenciasCosteo, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::transferenciasCosteoGetLista(const OleVariant &empresa,
                                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaTransferenciasCosteoGetLista, {empresa, parametros}));
}

// Back to the order with lista ahead of parametros, unlike registrarExcepcionesFestivoLista.
OleVariant APIClienteAsistencia::transferenciasCosteoLista(const OleVariant &empresa, const OleVariant &lista,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaTransferenciasCosteoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteAsistencia::calculaCosteo(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaCalculaCosteo, {empresa, parametros}));
}

// Named cancela, not cancelar as in the festivo calls, and the operation constant follows the same
// spelling.
OleVariant APIClienteAsistencia::cancelaTransferenciasCosteo(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelaTransferenciasCosteo, {empresa, parametros}));
}

OleVariant APIClienteAsistencia::cancelaTransferenciasCosteoGetLista(const OleVariant &empresa,
                                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelaTransferenciasCosteoGetLista, {empresa, parametros}));
}

// The client is a local object like in the other calls, so several lists sent one after another
// each use a new one.
OleVariant APIClienteAsistencia::cancelaTransferenciasCosteoLista(const OleVariant &empresa,
                                                                  const OleVariant &lista,
                                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaCancelaTransferenciasCosteoLista, {empresa, lista, parametros}));
}

// Sends errorCount last and overwrites it with the reply's count, so it needs a value before the
// call.
OleVariant APIClienteAsistencia::getClasificacionTempLista(const OleVariant &empresa,
                                                           const OleVariant &parametros,
                                                           const OleVariant &lista, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kAsistenciaGetClasificacionTempLista,
                                           {empresa, parametros, lista, errorCount}));
    // The count is handed to the caller as it is, without compruebaGrabacion or
    // resultadoGrabacion. Code that calls this has to look at errorCount itself before using the
    // result.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// Takes lista as an input although its name ends in GetLista; the other GetLista calls send just
// empresa and parametros.
OleVariant APIClienteAsistencia::getClasificacionTempGetLista(const OleVariant &empresa,
                                                              const OleVariant &parametros,
                                                              const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaGetClasificacionTempGetLista, {empresa, parametros, lista}));
}

// Shares the order parametros, lista with the two getClasificacionTemp list calls above, and
// returns the decoded value without a separate count.
OleVariant APIClienteAsistencia::importarClasificacionesTemp(const OleVariant &empresa,
                                                             const OleVariant &parametros,
                                                             const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kAsistenciaImportarClasificacionesTemp, {empresa, parametros, lista}));
}

// Same shape as getVacaDiasGozar, with a result that can hold part days; the operation constant is
// what separates them.
double APIClienteAsistencia::getPermisoDiasHabiles(const OleVariant &empresa, int empleado, DateTime fechaIni,
                                                   DateTime fechaFin) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kAsistenciaGetPermisoDiasHabiles, {empresa, empleado, fechaIni, fechaFin}));
    return reply.floating("Result");
}

// The counterpart of getVacaFechaRegreso. diasRango is again sent and then replaced, so it must be
// initialized, and it keeps its old value if the call throws.
DateTime APIClienteAsistencia::getPermisoFechaRegreso(const OleVariant &empresa, int empleado,
                                                      DateTime fechaIni, double dias, double &diasRango) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kAsistenciaGetPermisoFechaRegreso,
                                           {empresa, empleado, fechaIni, dias, diasRango}));
    diasRango = reply.floating("DiasRango");
    return reply.date("Result");
}

// Returns the operation's value as an OleVariant and leaves its shape unchecked, so the caller
// must know what to expect in it.
OleVariant APIClienteAsistencia::getHorarioTurno(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kAsistenciaGetHorarioTurno, {empresa, parametros}));
}

} // namespace cardo
