/*
 * Turns typed payroll calls into named operations and turns the replies back into variants,
 * integers, booleans, dates or text. Apart from getSingleton, each method builds its own DMBaseAPI
 * from module() and passes it to callOperation with an operation constant and an ordered argument
 * list. A reply that carries just a variant goes through decodeFunctionValue, while scalar results
 * and extra outputs are read by member name through ReplyMembers, with the function value under
 * "Result". Saving methods also run the error count and result through resultadoGrabacion or
 * compruebaGrabacion. The methods here store nothing in the facade, so they impose no call order
 * on one another.
 */
#include "server_api/nomina/api_cliente_nomina.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/nomina/nomina_operations.h"

namespace cardo {

// The instance is built on the first call and shared from then on. C++11 makes that first
// initialisation happen once even when threads race for it. Callers get a reference to a static
// object, so they must not delete it.
APIClienteNomina &APIClienteNomina::getSingleton()
{
    static APIClienteNomina facade;
    return facade;
}

// Arguments travel by position, so the braces must keep the order the operation expects. Employee
// 15, year 2024, type 1, period 3 goes out as {empresa, 15, 2024, 1, 3}. The last four are plain
// ints, so the compiler accepts them in a wrong order.
OleVariant APIClienteNomina::getEmpleadoClasifi(const OleVariant &empresa, int iEmpleado, int iYear,
                                                int iTipo, int iPeriodo) const
{
    // The client is a local because callOperation needs a named object to work on. It is destroyed
    // only after the return expression has been evaluated, so it is still alive while the reply is
    // decoded.
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetEmpleadoClasifi, {empresa, iEmpleado, iYear, iTipo, iPeriodo}));
}

// Takes no employee number, so the int triple starts right after empresa. sConfiden goes last and
// is forwarded as received, with no parsing or default applied here.
OleVariant APIClienteNomina::getDatosTotales(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                                             const QString &sConfiden) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosTotales, {empresa, iYear, iTipo, iPeriodo, sConfiden}));
}

OleVariant APIClienteNomina::getDatosExcepGlobales(const OleVariant &empresa, int iYear, int iTipo,
                                                   int iPeriodo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosExcepGlobales, {empresa, iYear, iTipo, iPeriodo}));
}

// lSoloAltas is sent as the fifth argument and not applied locally: the decoded variant is
// returned without filtering.
OleVariant APIClienteNomina::getDatosExcepciones(const OleVariant &empresa, int iYear, int iTipo,
                                                 int iPeriodo, bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosExcepciones, {empresa, iYear, iTipo, iPeriodo, lSoloAltas}));
}

// Has the same parameters as getDatosExcepciones, so only the operation constant tells the two
// apart. A copied body with the wrong constant would still compile and send a well-formed request.
OleVariant APIClienteNomina::getDatosExcepMontos(const OleVariant &empresa, int iYear, int iTipo,
                                                 int iPeriodo, bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosExcepMontos, {empresa, iYear, iTipo, iPeriodo, lSoloAltas}));
}

// The argument list has the same shape as in getEmpleadoClasifi and getMontos; the operation
// constant alone selects what comes back.
OleVariant APIClienteNomina::getDatosNomina(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                            int iPeriodo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosNomina, {empresa, iEmpleado, iYear, iTipo, iPeriodo}));
}

// Yields two variants: the function value as the return and tarjetas by reference. That is why the
// reply is opened with ReplyMembers and not decodeFunctionValue, which gives back a single value.
OleVariant APIClienteNomina::getNomDatosAsist(const OleVariant &empresa, const OleVariant &parametros,
                                              OleVariant &tarjetas) const
{
    // Cleared before the argument list is built, so the caller's old contents are not sent, and
    // the variable is empty if the call throws. The caller must not pass the same object as
    // empresa or parametros, because it would be emptied before being sent.
    tarjetas = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGetNomDatosAsist, {empresa, parametros, tarjetas}));
    // The member name is a string that has to match the reply, and its capital letter differs from
    // the parameter name. The compiler cannot catch a mistake here.
    tarjetas = reply.variant("Tarjetas");
    return reply.variant("Result");
}

OleVariant APIClienteNomina::getMontos(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                       int iPeriodo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetMontos, {empresa, iEmpleado, iYear, iTipo, iPeriodo}));
}

// Takes the same key as getMontos plus a second output, oTotales, which is also a sixth argument
// of the request.
OleVariant APIClienteNomina::getMovMontos(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                          int iPeriodo, OleVariant &oTotales) const
{
    // Drops whatever the caller held, so the sixth argument goes out as an empty variant and no
    // totals from an earlier call survive a throw.
    oTotales = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetMovMontos, {empresa, iEmpleado, iYear, iTipo, iPeriodo, oTotales}));
    // This member keeps the lower-case prefix, "oTotales", unlike "Tarjetas" or "Datos" in other
    // replies, so the names cannot be derived from one uniform rule.
    oTotales = reply.variant("oTotales");
    return reply.variant("Result");
}

// Works like getMovMontos step for step, including the reset of oTotales and the member names;
// only the operation differs.
OleVariant APIClienteNomina::getFaltas(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                       int iPeriodo, OleVariant &oTotales) const
{
    oTotales = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetFaltas, {empresa, iEmpleado, iYear, iTipo, iPeriodo, oTotales}));
    oTotales = reply.variant("oTotales");
    return reply.variant("Result");
}

// Shares its parameter list with getDatosExcepciones and getDatosExcepMontos, with lSoloAltas
// again passed on as the last argument.
OleVariant APIClienteNomina::getPagoRecibos(const OleVariant &empresa, int iYear, int iTipo, int iPeriodo,
                                            bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetPagoRecibos, {empresa, iYear, iTipo, iPeriodo, lSoloAltas}));
}

// errorCount is both input and output: its current value is sent as the third argument, so the
// caller should initialise it before the call. An uninitialised int would be read while the
// argument list is built.
OleVariant APIClienteNomina::grabaEmpleadoClasifi(const OleVariant &empresa, const OleVariant &oDelta,
                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGrabaEmpleadoClasifi, {empresa, oDelta, errorCount}));
    // The common ending for saves whose only extra output is the error count. It receives the
    // whole reply, so the members are not unpacked here as they are in grabaMovMontos.
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteNomina::grabaExcepGlobales(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGrabaExcepGlobales, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Returns three things: the function value, the error count and errorData. Because of errorData it
// unpacks the reply itself and then calls compruebaGrabacion, where the simpler saves use
// resultadoGrabacion.
OleVariant APIClienteNomina::grabaMovMontos(const OleVariant &empresa, const OleVariant &parametros,
                                            const OleVariant &oDelta, int &errorCount,
                                            OleVariant &errorData) const
{
    // Only errorData is reset. errorCount keeps the caller's value, which goes out as the fourth
    // argument ahead of the empty errorData. errorData must not be the same object as parametros
    // or oDelta, or those would be emptied before sending.
    errorData = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGrabaMovMontos, {empresa, parametros, oDelta, errorCount, errorData}));
    // Overwrites the value that was sent. If the caller passed 0 and the reply holds 2, errorCount
    // becomes 2 here and compruebaGrabacion receives that 2.
    errorCount = reply.integer("ErrorCount");
    errorData = reply.variant("ErrorData");
    OleVariant resultado = reply.variant("Result");
    // Runs after both reference outputs are filled. Should the check throw, the return is skipped,
    // but errorCount and errorData already hold the reply's values for a caller that catches the
    // exception.
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

// Follows the same sequence as grabaMovMontos, so a change to the order of unpacking and checking
// in one normally belongs in the other too.
OleVariant APIClienteNomina::grabaFaltas(const OleVariant &empresa, const OleVariant &parametros,
                                         const OleVariant &oDelta, int &errorCount,
                                         OleVariant &errorData) const
{
    errorData = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGrabaFaltas, {empresa, parametros, oDelta, errorCount, errorData}));
    // Must come before compruebaGrabacion, which would otherwise be given the caller's initial
    // count in place of the one in the reply.
    errorCount = reply.integer("ErrorCount");
    errorData = reply.variant("ErrorData");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    return resultado;
}

OleVariant APIClienteNomina::grabaNomina(const OleVariant &empresa, const OleVariant &oDelta,
                                         int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGrabaNomina, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Differs from grabaNomina by the parametros argument, which sits between empresa and oDelta. Both
// are variants, so swapping them would compile.
OleVariant APIClienteNomina::grabaPrenomina(const OleVariant &empresa, const OleVariant &parametros,
                                            const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGrabaPrenomina, {empresa, parametros, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteNomina::grabaPagoRecibos(const OleVariant &empresa, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGrabaPagoRecibos, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Besides the boolean result, dFecha and iUsuario are two-way: the values passed in are sent with
// the request and then replaced from the reply. The caller should set both beforehand.
bool APIClienteNomina::validaNominaEmpleado(const OleVariant &empresa, int iEmpleado, int iYear, int iTipo,
                                            int iPeriodo, DateTime &dFecha, int &iUsuario) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaValidaNominaEmpleado,
                                           {empresa, iEmpleado, iYear, iTipo, iPeriodo, dFecha, iUsuario}));
    // Both outputs are replaced whether "Result" is true or false. A caller that needs its
    // original date or user number must keep a copy.
    dFecha = reply.date("dFecha");
    iUsuario = reply.integer("iUsuario");
    return reply.boolean("Result");
}

// Gives back three variants: the function value, ahorros and prestamos. The two references must be
// different variables, since the second assignment from the reply would otherwise overwrite the
// first.
OleVariant APIClienteNomina::getLiquidacion(const OleVariant &empresa, int empleado,
                                            const OleVariant &parametros, OleVariant &ahorros,
                                            OleVariant &prestamos, DateTime ingreso) const
{
    // Both outputs are emptied first, so results of a previous employee are neither sent nor left
    // behind if the call throws. Neither may share an object with parametros, which is read
    // afterwards.
    ahorros = OleVariant();
    prestamos = OleVariant();
    DMBaseAPI client(module());
    // The two empty outputs keep their places in the middle of the list, ahead of ingreso. Leaving
    // them out would move ingreso from sixth position to fourth.
    const ReplyMembers reply(callOperation(client, kNominaGetLiquidacion,
                                           {empresa, empleado, parametros, ahorros, prestamos, ingreso}));
    ahorros = reply.variant("Ahorros");
    prestamos = reply.variant("Prestamos");
    return reply.variant("Result");
}

// Here ahorros and prestamos are inputs sent with their contents, the reverse of getLiquidacion,
// where they are outputs cleared before the call.
void APIClienteNomina::grabaLiquidacion(const OleVariant &empresa, const OleVariant &parametros,
                                        const OleVariant &datos, const OleVariant &ahorros,
                                        const OleVariant &prestamos) const
{
    DMBaseAPI client(module());
    // The reply is not decoded and there is no return value or error count, so a caller can learn
    // of a failure only through an exception.
    callOperation(client, kNominaGrabaLiquidacion, {empresa, parametros, datos, ahorros, prestamos});
}

// Sends eight arguments in signature order. The user number and date come before year, type and
// period, unlike the queries above, where the period key follows empresa or the employee. filtro
// is forwarded as text and is not interpreted here.
OleVariant APIClienteNomina::borraNomina(const OleVariant &empresa, int iUsuario, DateTime dFecha, int iYear,
                                         int iTipo, int iPeriodo, bool borraRegistros,
                                         const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaBorraNomina,
                      {empresa, iUsuario, dFecha, iYear, iTipo, iPeriodo, borraRegistros, filtro}));
}

// One of many operations that take just empresa and a parametros variant. The contents of
// parametros are not examined here, so a malformed value is not caught before the call.
OleVariant APIClienteNomina::borrarPeriodos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaBorrarPeriodos, {empresa, parametros}));
}

// Shares its signature with desafectarNomina, so the operation constant is the only thing that
// separates the two requests.
OleVariant APIClienteNomina::afectarNomina(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaAfectarNomina, {empresa, parametros}));
}

OleVariant APIClienteNomina::desafectarNomina(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaDesafectarNomina, {empresa, parametros}));
}

OleVariant APIClienteNomina::definirPeriodos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaDefinirPeriodos, {empresa, parametros}));
}

// Shape and handling match limpiarAcumulado; neither method calls the other, so a caller that
// wants both must make two requests.
OleVariant APIClienteNomina::recalculoAcumulado(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaRecalculoAcumulado, {empresa, parametros}));
}

OleVariant APIClienteNomina::limpiarAcumulado(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaLimpiarAcumulado, {empresa, parametros}));
}

OleVariant APIClienteNomina::recalculoDias(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaRecalculoDias, {empresa, parametros}));
}

OleVariant APIClienteNomina::calcularDiferencias(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaCalcularDiferencias, {empresa, parametros}));
}

OleVariant APIClienteNomina::copiarNomina(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaCopiarNomina, {empresa, parametros}));
}

// Uses a different operation from reFoliarRecibos. This method does not check whether an earlier
// run took place and does not switch to the other by itself.
OleVariant APIClienteNomina::foliarRecibos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaFoliarRecibos, {empresa, parametros}));
}

OleVariant APIClienteNomina::reFoliarRecibos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaReFoliarRecibos, {empresa, parametros}));
}

// One of three related calls: this one takes parametros alone, pagarPorFueraLista adds a list, and
// pagarPorFueraGetLista returns a variant for the same kind of parametros. Nothing here chains
// them together.
OleVariant APIClienteNomina::pagarPorFuera(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaPagarPorFuera, {empresa, parametros}));
}

// lista comes before parametros. Both are variants, so reversed arguments would compile and reach
// the operation in the wrong positions.
OleVariant APIClienteNomina::pagarPorFueraLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaPagarPorFueraLista, {empresa, lista, parametros}));
}

OleVariant APIClienteNomina::pagarPorFueraGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaPagarPorFueraGetLista, {empresa, parametros}));
}

// filtros is a separate third argument and is not merged into parametros.
OleVariant APIClienteNomina::poliza(const OleVariant &empresa, const OleVariant &parametros,
                                    const OleVariant &filtros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaPoliza, {empresa, parametros, filtros}));
}

OleVariant APIClienteNomina::liquidacionGlobal(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaLiquidacionGlobal, {empresa, parametros}));
}

// Keeps the list-before-parameters order also used by pagarPorFueraLista, and sends lista as a
// whole in a single request.
OleVariant APIClienteNomina::liquidacionGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaLiquidacionGlobalLista, {empresa, lista, parametros}));
}

OleVariant APIClienteNomina::liquidacionGlobalGetLista(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaLiquidacionGlobalGetLista, {empresa, parametros}));
}

// The start date precedes the end date by position only. The two are not compared or reordered, so
// the range goes out as the caller gave it.
OleVariant APIClienteNomina::getDatosJornada(const OleVariant &empresa, const QString &turno,
                                             DateTime fechaInicial, DateTime fechaFinal) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosJornada, {empresa, turno, fechaInicial, fechaFinal}));
}

OleVariant APIClienteNomina::importarMovimientos(const OleVariant &empresa, const OleVariant &parametros,
                                                 const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaImportarMovimientos, {empresa, parametros, datos}));
}

// errorCount is sent with the caller's value and then replaced from the reply. Unlike the saving
// methods, no check follows, so a non-zero count is simply handed back and the caller has to
// inspect it.
OleVariant APIClienteNomina::importarMovimientosGetASCII(const OleVariant &empresa,
                                                         const OleVariant &parametros,
                                                         const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaImportarMovimientosGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// The counterpart of importarMovimientos in its signature: datos is a const input there and an
// output here.
OleVariant APIClienteNomina::exportarMovimientos(const OleVariant &empresa, const OleVariant &parametros,
                                                 OleVariant &datos) const
{
    // Empties the output before it is placed in the request, so earlier export data is not sent
    // back. Passing the same variable for parametros and datos would lose the parameters at this
    // point.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaExportarMovimientos, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

// Treats errorCount as importarMovimientosGetASCII does: sent, replaced from "ErrorCount" and left
// for the caller to test.
OleVariant APIClienteNomina::importarPagoRecibosGetASCII(const OleVariant &empresa,
                                                         const OleVariant &parametros,
                                                         const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaImportarPagoRecibosGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// Argument order is lista, then parametros. importarPagoRecibosGetLista uses the opposite order,
// so the two lists must not be copied from one another.
OleVariant APIClienteNomina::importarPagoRecibosLista(const OleVariant &empresa, const OleVariant &lista,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaImportarPagoRecibosLista, {empresa, lista, parametros}));
}

// Here parametros comes before lista, the reverse of importarPagoRecibosLista. The lista it takes
// is an input; the resulting variant is the return value.
OleVariant APIClienteNomina::importarPagoRecibosGetLista(const OleVariant &empresa,
                                                         const OleVariant &parametros,
                                                         const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaImportarPagoRecibosGetLista, {empresa, parametros, lista}));
}

OleVariant APIClienteNomina::getDatosPoliza(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetDatosPoliza, {empresa, parametros}));
}

// Ends like the other single-delta saves: the caller's count goes out as the third argument, and
// resultadoGrabacion works from the reply and that same variable.
OleVariant APIClienteNomina::grabaDatosPoliza(const OleVariant &empresa, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGrabaDatosPoliza, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteNomina::aplicaFiniquito(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaAplicaFiniquito, {empresa, parametros}));
}

// The parameters-only form; ajusteRetFonacotLista is the one that also takes a list, and
// ajusteRetFonacotGetLista shares this signature under another operation.
OleVariant APIClienteNomina::ajusteRetFonacot(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaAjusteRetFonacot, {empresa, parametros}));
}

OleVariant APIClienteNomina::ajusteRetFonacotGetLista(const OleVariant &empresa,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaAjusteRetFonacotGetLista, {empresa, parametros}));
}

OleVariant APIClienteNomina::ajusteRetFonacotLista(const OleVariant &empresa, const OleVariant &lista,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAjusteRetFonacotLista, {empresa, lista, parametros}));
}

OleVariant APIClienteNomina::calcularPagoFonacot(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaCalcularPagoFonacot, {empresa, parametros}));
}

// The key is year and month, not year, type and period. May 2024 goes out as {empresa, 2024, 5};
// the month is not range-checked here.
OleVariant APIClienteNomina::getTotalesFonacot(const OleVariant &empresa, int iYear, int iMes) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetTotalesFonacot, {empresa, iYear, iMes}));
}

OleVariant APIClienteNomina::grabaTotalesFonacot(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGrabaTotalesFonacot, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Year and month come before the employee number, whereas the payroll queries put the employee
// first. With four adjacent ints, the compiler cannot spot a mix-up.
OleVariant APIClienteNomina::getDatosFonacot(const OleVariant &empresa, int iYear, int iMes, int iEmpleado,
                                             int iTabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetDatosFonacot, {empresa, iYear, iMes, iEmpleado, iTabla}));
}

// Returns a plain int, so the value is read with reply.integer under "Result" and no variant
// reaches the caller.
int APIClienteNomina::getTNomEmpleado(const OleVariant &empresa, int iEmpleado, DateTime dFecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGetTNomEmpleado, {empresa, iEmpleado, dFecha}));
    return reply.integer("Result");
}

// Takes the same inputs as getTNomEmpleado but reads "Result" as a date. dFecha is passed by
// value, so the caller's date is unchanged.
DateTime APIClienteNomina::getFecCambioTNom(const OleVariant &empresa, int iEmpleado, DateTime dFecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGetFecCambioTNom, {empresa, iEmpleado, dFecha}));
    return reply.date("Result");
}

OleVariant APIClienteNomina::getSimulacionesGlobales(const OleVariant &empresa,
                                                     const OleVariant &params) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetSimulacionesGlobales, {empresa, params}));
}

// Returns the function value and fills movimientos from the same reply, so both come from one
// request.
OleVariant APIClienteNomina::getTotalesConceptos(const OleVariant &empresa, const OleVariant &parametros,
                                                 OleVariant &movimientos) const
{
    // Sent as an empty third argument and refilled from "Movimientos" below. Without the reset, a
    // large result from an earlier call would travel back with the request.
    movimientos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetTotalesConceptos, {empresa, parametros, movimientos}));
    movimientos = reply.variant("Movimientos");
    return reply.variant("Result");
}

OleVariant APIClienteNomina::getSimulacionesAprobar(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetSimulacionesAprobar, {empresa, parametros}));
}

// Belongs to a trio shaped like pagarPorFuera: parameters only, a GetLista form with the same
// signature, and a Lista form with a list before the parameters.
OleVariant APIClienteNomina::aplicacionGlobalFiniquitos(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAplicacionGlobalFiniquitos, {empresa, parametros}));
}

OleVariant APIClienteNomina::aplicacionGlobalFiniquitosGetLista(const OleVariant &empresa,
                                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAplicacionGlobalFiniquitosGetLista, {empresa, parametros}));
}

OleVariant APIClienteNomina::aplicacionGlobalFiniquitosLista(const OleVariant &empresa,
                                                             const OleVariant &lista,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAplicacionGlobalFiniquitosLista, {empresa, lista, parametros}));
}

// The list holds empresa alone; the braces are still needed because callOperation takes its
// arguments as a list.
OleVariant APIClienteNomina::getDeclaracion(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetDeclaracion, {empresa}));
}

OleVariant APIClienteNomina::borrarTimbradoPeriodos(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaBorrarTimbradoPeriodos, {empresa, parametros}));
}

// The second argument is a list here, not parametros as in ajusteRetFonacot. Both have the same
// type, so passing the wrong one compiles.
OleVariant APIClienteNomina::ajusteRetFonacotCancelacion(const OleVariant &empresa,
                                                         const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaAjusteRetFonacotCancelacion, {empresa, lista}));
}

OleVariant APIClienteNomina::ajusteRetFonacotCancelacionGetLista(const OleVariant &empresa,
                                                                 const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAjusteRetFonacotCancelacionGetLista, {empresa, lista}));
}

// The only one of the three cancellation calls that takes both variants, with lista ahead of
// parametros.
OleVariant APIClienteNomina::ajusteRetFonacotCancelacionLista(const OleVariant &empresa,
                                                              const OleVariant &lista,
                                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaAjusteRetFonacotCancelacionLista, {empresa, lista, parametros}));
}

OleVariant APIClienteNomina::importarCedulasFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                                    const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaImportarCedulasFonacot, {empresa, parametros, datos}));
}

// Follows the other GetASCII methods: the incoming errorCount is part of the request, the reply's
// count replaces it, and no exception is raised here merely because it is above zero.
OleVariant APIClienteNomina::importarCedulasFonacotGetASCII(const OleVariant &empresa,
                                                            const OleVariant &parametros,
                                                            const OleVariant &listaASCII,
                                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaImportarCedulasFonacotGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// datos is an output, cleared before sending and filled from "Datos", while the return value comes
// from "Result". Callers have to look at both.
OleVariant APIClienteNomina::generarCedulaPagoFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                                      OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGenerarCedulaPagoFonacot, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

// datos is a const input in this call, so the outcome is found only in the returned variant.
OleVariant APIClienteNomina::verificarEmpleadosCedulaFonacot(const OleVariant &empresa,
                                                             const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaVerificarEmpleadosCedulaFonacot, {empresa, datos}));
}

// Year and month are strings here, although fonacotTipoCedula takes them as ints. They are sent as
// typed by the caller, so "5" and "05" go out as different text.
int APIClienteNomina::getConteoCedula(const OleVariant &empresa, const QString &anio, const QString &mes,
                                      const QString &razonSocial) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetConteoCedula, {empresa, anio, mes, razonSocial}));
    return reply.integer("Result");
}

// Same string key as getConteoCedula under a separate operation; the two counts come from two
// requests, so they may reflect different moments.
int APIClienteNomina::getConteoCedulaAfectada(const OleVariant &empresa, const QString &anio,
                                              const QString &mes, const QString &razonSocial) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetConteoCedulaAfectada, {empresa, anio, mes, razonSocial}));
    return reply.integer("Result");
}

// Despite being a deletion it has a second output: datos is replaced from the reply and cannot be
// used to pass anything in.
OleVariant APIClienteNomina::eliminarCedulaFonacot(const OleVariant &empresa, const OleVariant &parametros,
                                                   OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaEliminarCedulaFonacot, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

// soloDiferencias is a string, not a bool like lSoloAltas, and is forwarded unchanged, so the
// caller must supply the text the operation expects.
OleVariant APIClienteNomina::fonacotDetallePagoCedula(const OleVariant &empresa, int anio, int mes,
                                                      const QString &registroPatronal,
                                                      const QString &soloDiferencias) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaFonacotDetallePagoCedula,
                                             {empresa, anio, mes, registroPatronal, soloDiferencias}));
}

OleVariant APIClienteNomina::fonacotDetalleDiferencias(const OleVariant &empresa, int anio, int mes,
                                                       const QString &registroPatronal) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaFonacotDetalleDiferencias, {empresa, anio, mes, registroPatronal}));
}

// Returns the status as a bare integer without mapping or checking it, so interpreting the code is
// left to the caller.
int APIClienteNomina::getEstatusNomina(const OleVariant &empresa, const QString &anio, const QString &mes,
                                       const QString &razonSocial) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaGetEstatusNomina, {empresa, anio, mes, razonSocial}));
    return reply.integer("Result");
}

// detalle is two-way text. Unlike the variant outputs elsewhere, it is not cleared first, so its
// current contents are sent as the second argument and then replaced.
OleVariant APIClienteNomina::getDetalleImportacion(const OleVariant &empresa, QString &detalle) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kNominaGetDetalleImportacion, {empresa, detalle}));
    detalle = reply.text("Detalle");
    return reply.variant("Result");
}

// Extends the year and month key of getTotalesFonacot with razonSocial as a fourth argument,
// through its own operation.
OleVariant APIClienteNomina::getTotalesFonacotRS(const OleVariant &empresa, int iYear, int iMes,
                                                 const QString &razonSocial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kNominaGetTotalesFonacotRS, {empresa, iYear, iMes, razonSocial}));
}

int APIClienteNomina::fonacotTipoCedula(const OleVariant &empresa, int anio, int mes,
                                        const QString &razonSocial) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaFonacotTipoCedula, {empresa, anio, mes, razonSocial}));
    return reply.integer("Result");
}

// The two bounds are sent as given, first then last, with no comparison here. Periods 3 to 7 of
// type 1 in 2024 go out as {empresa, 2024, 1, 3, 7}.
bool APIClienteNomina::validaPeriodoActivo(const OleVariant &empresa, int iYear, int iTipo, int iInicial,
                                           int iFinal) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kNominaValidaPeriodoActivo, {empresa, iYear, iTipo, iInicial, iFinal}));
    return reply.boolean("Result");
}

// Goes from a date to period data, so there is no year or period number in the key: just the type
// followed by the date.
OleVariant APIClienteNomina::getPeriodoFecha(const OleVariant &empresa, int iTipo, DateTime dFecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kNominaGetPeriodoFecha, {empresa, iTipo, dFecha}));
}

} // namespace cardo
