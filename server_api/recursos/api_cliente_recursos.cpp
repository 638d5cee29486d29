/*
 * Turns each typed call on the personnel module into one server request and turns the reply back
 * into C++ values. A method opens a client for the module, passes callOperation the operation's
 * descriptor with the values in order, and then decodes the reply in one of three ways:
 * decodeFunctionValue for a lone variant, ReplyMembers for typed results and output parameters, or
 * resultadoGrabacion for saves that report an error count. The methods keep nothing between calls,
 * so lists, folios and counts travel through the caller. The last three methods send no request
 * themselves: they wrap a save of the same name in saveWithResend.
 */
#include "server_api/recursos/api_cliente_recursos.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/recursos/recursos_operations.h"

namespace cardo {

// Every caller shares one object, built the first time control gets here. The language guarantees
// that the construction of a local static happens once even when threads race for it.
APIClienteRecursos &APIClienteRecursos::getSingleton()
{
    static APIClienteRecursos facade;
    return facade;
}

// Pattern of the plain reads in this class. The braced values carry no names, so their order is
// what ties them to the members that the descriptor declares; a new parameter has to be inserted
// at the same position in both.
OleVariant APIClienteRecursos::getEmpPercepcion(const OleVariant &empresa, int empleadoNumero,
                                                const QString &sTipo, DateTime dFechaMov) const
{
    // A fresh client for each call, destroyed on return. Nothing of one request can therefore leak
    // into the next through this object, and the facade needs no client field.
    DMBaseAPI client(module());
    // Used when the function's value is all that the reply has to give. An operation that also
    // returns output parameters needs ReplyMembers instead, as in getHisVacacion, or those outputs
    // would be lost.
    return decodeFunctionValue(
        callOperation(client, kRecursosGetEmpPercepcion, {empresa, empleadoNumero, sTipo, dFechaMov}));
}

// Sends the same two values as getEmpFoto further down. The descriptor alone tells the server
// which of the two pictures is wanted, so copying one method into the other must change that
// constant.
OleVariant APIClienteRecursos::getIdentFoto(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetIdentFoto, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getEmpAntesCur(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpAntesCur, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getEmpAntesPto(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpAntesPto, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getEmpFoto(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpFoto, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getEmpParientes(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpParientes, {empresa, empleadoNumero}));
}

// Takes the year but no company name; getHisAcumuladosRS is the variant of this request that adds
// razonSocial after the year.
OleVariant APIClienteRecursos::getHisAcumulados(const OleVariant &empresa, int empleadoNumero, int year) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetHisAcumulados, {empresa, empleadoNumero, year}));
}

OleVariant APIClienteRecursos::getHisAhorros(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisAhorros, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getHisCursos(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisCursos, {empresa, empleadoNumero}));
}

// The flag is sent to the server as it is. No filtering by course happens on this side, so both
// settings return whatever the reply holds.
OleVariant APIClienteRecursos::getHisCursosProg(const OleVariant &empresa, int empleadoNumero,
                                                bool lFiltraCurso) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetHisCursosProg, {empresa, empleadoNumero, lFiltraCurso}));
}

OleVariant APIClienteRecursos::getHisIncapaci(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisIncapaci, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getHisKardex(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisKardex, {empresa, empleadoNumero}));
}

// The last three arguments are all int, so the compiler can't notice year and tipo being swapped.
// The order here is employee, year, tipo.
OleVariant APIClienteRecursos::getHisNominas(const OleVariant &empresa, int empleadoNumero, int year,
                                             int tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetHisNominas, {empresa, empleadoNumero, year, tipo}));
}

OleVariant APIClienteRecursos::getHisPagosIMSS(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisPagosIMSS, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getHisPermiso(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisPermiso, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getHisPrestamos(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisPrestamos, {empresa, empleadoNumero}));
}

// Returns two values from a single reply: the function's own result and, through datosEmpleado, a
// second variant. Don't confuse it with getHisVacacionAFecha, which sends the same reference date
// but yields just the result.
OleVariant APIClienteRecursos::getHisVacacion(const OleVariant &empresa, int empleadoNumero,
                                              DateTime fechaRefe, OleVariant &datosEmpleado) const
{
    // Emptied before the request is built, because the variable is also one of the values sent.
    // What an earlier call left in it is therefore not sent back, nor does it survive as stale
    // data if the call throws. It follows that datosEmpleado must not be the same object as
    // empresa, which would be emptied too.
    datosEmpleado = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetHisVacacion, {empresa, empleadoNumero, fechaRefe, datosEmpleado}));
    // Both members are read from the stored reply, so taking the second one costs no further
    // request. The text must be spelled as the operation names its member, which need not match
    // the C++ parameter's name.
    datosEmpleado = reply.variant("DatosEmpleado");
    return reply.variant("Result");
}

// Identifies the entry by employee, date and type together, whereas getHisKardex asks with the
// employee alone.
OleVariant APIClienteRecursos::getEditHisKardex(const OleVariant &empresa, int empleadoNumero,
                                                DateTime dFecha, const QString &sTipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetEditHisKardex, {empresa, empleadoNumero, dFecha, sTipo}));
}

// Pattern of the saves. oDelta holds the changes, and errorCount works both ways: its incoming
// value is part of the request and the reply's count replaces it. Start it at 0 for each save, or
// the previous save's count goes out with the new one. A further overload at the end of the file
// adds the resend after a conflict and calls this one.
OleVariant APIClienteRecursos::grabaHistorial(const OleVariant &empresa, int iTipo, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    // The reply is kept in a named object because the save needs two things from it, the count and
    // the rows.
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaHistorial, {empresa, iTipo, oDelta, errorCount}));
    // Reads the count and the result together, so that the saves treat them alike. Reading the two
    // members by hand here would bypass the check on a count that arrives without rows, which the
    // module tests expect of saves.
    return resultadoGrabacion(reply, errorCount);
}

// validaInicio goes between the delta and the count. It is only passed on; the facade makes no
// check of the start date itself.
OleVariant APIClienteRecursos::grabaHisVacacion(const OleVariant &empresa, const OleVariant &oDelta,
                                                bool validaInicio, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaHisVacacion, {empresa, oDelta, validaInicio, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// sFijas travels as one text next to the delta. Nothing here splits or validates it, so its format
// is a matter between the caller and the server.
OleVariant APIClienteRecursos::grabaHisKardex(const OleVariant &empresa, const OleVariant &oDelta,
                                              const QString &sFijas, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaHisKardex, {empresa, oDelta, sFijas, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Carries three separate pieces in one request: the changes in oDelta, the extra values in
// otrosDatos and the text sFijas. The two variants stand side by side with the same type, so
// exchanging them would compile and send each under the other's name.
OleVariant APIClienteRecursos::grabaDatosEmpleado(const OleVariant &empresa, const OleVariant &oDelta,
                                                  const OleVariant &otrosDatos, const QString &sFijas,
                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaDatosEmpleado,
                                           {empresa, oDelta, otrosDatos, sFijas, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::grabaEmpParientes(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaEmpParientes, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::grabaEmpAntesCur(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaEmpAntesCur, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::grabaEmpAntesPto(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaEmpAntesPto, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The photo is saved as a delta like the other data, not as a raw image argument, and it therefore
// reports failures by the usual count.
OleVariant APIClienteRecursos::grabaEmpFoto(const OleVariant &empresa, const OleVariant &oDelta,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaEmpFoto, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// A plain integer result is read by name and type from the reply instead of through
// decodeFunctionValue, which would give the caller a variant. The number is returned as received:
// nothing is added to it and nothing is reserved for the caller.
int APIClienteRecursos::getLastNumeroEmpleado(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetLastNumeroEmpleado, {empresa}));
    return reply.integer("Result");
}

// Hands back the server's status code without mapping it to an enumeration, so the meaning of each
// number has to be known by the caller.
int APIClienteRecursos::getStatus(const OleVariant &empresa, int empleado, DateTime fecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetStatus, {empresa, empleado, fecha}));
    return reply.integer("Result");
}

// Has the same parameters as getStatus and an integer result too. Nothing but the descriptor and
// the method's name separates the two.
int APIClienteRecursos::getBajasEnFecha(const OleVariant &empresa, int empleado, DateTime fecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetBajasEnFecha, {empresa, empleado, fecha}));
    return reply.integer("Result");
}

OleVariant APIClienteRecursos::getEditKarFijas(const OleVariant &empresa, int empleado, DateTime fecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEditKarFijas, {empresa, empleado, fecha}));
}

// Takes the delta and then the extra values, as grabaDatosEmpleado does, but without the
// fixed-items text.
OleVariant APIClienteRecursos::grabaCambiosMultiples(const OleVariant &empresa, const OleVariant &oDelta,
                                                     const OleVariant &otrosDatos, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaCambiosMultiples, {empresa, oDelta, otrosDatos, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// A deletion that is sent as a save: the rows concerned travel in oDelta and the errors come back
// by count and rows. borrarBajas, in contrast, takes parameters and reports no count.
OleVariant APIClienteRecursos::grabaBorrarKardex(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaBorrarKardex, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Its callers read the value by position, so the decoded value is passed through exigeElementos
// with the expected number of elements and the operation's name. A change to what the server
// returns has to be matched in kSaldosVacacionElementos. getSaldosVacaciones, with the plural
// name, is a different operation that returns a second variant.
OleVariant APIClienteRecursos::getSaldosVacacion(const OleVariant &empresa, int empleado,
                                                 DateTime fecha) const
{
    DMBaseAPI client(module());
    // The balances, salary, premium rate and flags of the date, by their positions.
    return exigeElementos(
        decodeFunctionValue(callOperation(client, kRecursosGetSaldosVacacion, {empresa, empleado, fecha})),
        kSaldosVacacionElementos, kRecursosGetSaldosVacacion.name);
}

// Returned without the element check that getSaldosVacacion has, so this method promises nothing
// about the size or shape of the value.
OleVariant APIClienteRecursos::getDatosClasificacion(const OleVariant &empresa, int empleado,
                                                     DateTime fecha) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetDatosClasificacion, {empresa, empleado, fecha}));
}

// Start date first, then end date. Both have the same type and are not compared here, so a
// reversed range is sent just as it was given.
OleVariant APIClienteRecursos::getDatosSalario(const OleVariant &empresa, int empleado, DateTime fechaInicial,
                                               DateTime fechaFinal) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetDatosSalario, {empresa, empleado, fechaInicial, fechaFinal}));
}

// The verdict is whatever variant the server returns; the facade neither interprets it nor throws
// on its own account for a negative one.
OleVariant APIClienteRecursos::validaInformacion(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosValidaInformacion, {empresa, parametros}));
}

OleVariant APIClienteRecursos::getGridCursos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridCursos, {empresa}));
}

// This save has no employee argument, in keeping with getGridCursos, which reads for the company
// as a whole.
OleVariant APIClienteRecursos::grabaGridCursos(const OleVariant &empresa, const OleVariant &oDelta,
                                               int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaGridCursos, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Gives a yes or no plus a message. The two come from separate reply members, so the caller has to
// look at the boolean and not infer the answer from whether mensaje is empty.
bool APIClienteRecursos::existeBancaElectronica(const OleVariant &empresa, const QString &banca, int empleado,
                                                QString &mensaje, const QString &campo) const
{
    // mensaje is sent as well as received, and clearing it first keeps an old message out of the
    // request. Since banca and campo are references, passing the same string for one of them would
    // blank that argument before it is sent.
    mensaje.clear();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosExisteBancaElectronica, {empresa, banca, empleado, mensaje, campo}));
    // Assigned whatever the boolean says, so the caller gets the server's text on both outcomes.
    mensaje = reply.text("Mensaje");
    return reply.boolean("Result");
}

OleVariant APIClienteRecursos::getHisTools(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisTools, {empresa, empleadoNumero}));
}

// Here the parameters come before the delta, the reverse of grabaGridPrestamos. Both are variants,
// so the compiler accepts either order. The overload near the end of the file adds the conflict
// choice to these parameters and then calls this one.
OleVariant APIClienteRecursos::grabaGridTools(const OleVariant &empresa, const OleVariant &parametros,
                                              const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaGridTools, {empresa, parametros, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// global replaces the employee number that getHisTools and getGridToolsBack take, so this request
// names no employee.
OleVariant APIClienteRecursos::getGridTools(const OleVariant &empresa, bool global) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridTools, {empresa, global}));
}

OleVariant APIClienteRecursos::getGridToolsBack(const OleVariant &empresa, int empleadoNumero) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridToolsBack, {empresa, empleadoNumero}));
}

OleVariant APIClienteRecursos::getGridIncapaci(const OleVariant &empresa, bool soloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridIncapaci, {empresa, soloAltas}));
}

// campo is passed along as text, as it is in existeBancaElectronica and in the save below. A
// caller that reads, checks and saves one bank field must give the same value to the three, since
// the facade doesn't remember it.
OleVariant APIClienteRecursos::getBancaElectronica(const OleVariant &empresa, bool lSoloAltas,
                                                   const QString &campo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetBancaElectronica, {empresa, lSoloAltas, campo}));
}

// The count is not the last value here: campo follows it, both in the signature and in the
// request. Moving errorCount to the end to match the other saves would put the two values under
// each other's member.
OleVariant APIClienteRecursos::grabaBancaElectronica(const OleVariant &empresa, const OleVariant &oDelta,
                                                     int &errorCount, const QString &campo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaBancaElectronica, {empresa, oDelta, errorCount, campo}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getCreditoInfonavit(const OleVariant &empresa, bool lSoloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetCreditoInfonavit, {empresa, lSoloAltas}));
}

OleVariant APIClienteRecursos::grabaCreditoInfonavit(const OleVariant &empresa, const OleVariant &oDelta,
                                                     int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaCreditoInfonavit, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// soloAltas is forwarded for the server to apply; the rows are not filtered again after decoding.
OleVariant APIClienteRecursos::getGridPrestamos(const OleVariant &empresa, bool soloAltas) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridPrestamos, {empresa, soloAltas}));
}

// Places the delta before the parameters and adds a flag after the count. The flag is the caller's
// to set: on a failed save this method doesn't try again with it turned on.
OleVariant APIClienteRecursos::grabaGridPrestamos(const OleVariant &empresa, const OleVariant &oDelta,
                                                  const OleVariant &parametros, int &errorCount,
                                                  bool forzarGrabarPrestamos) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaGridPrestamos,
                                           {empresa, oDelta, parametros, errorCount, forzarGrabarPrestamos}));
    return resultadoGrabacion(reply, errorCount);
}

// The key is a position number, not an employee number, although the result concerns employees.
// Both are int, so nothing stops a caller from passing the wrong one.
OleVariant APIClienteRecursos::getEmpOrganigrama(const OleVariant &empresa, int iPlaza) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpOrganigrama, {empresa, iPlaza}));
}

// Asks for one employee and one course, the same pair that borraCurIndivid uses to delete.
OleVariant APIClienteRecursos::getEmpProg(const OleVariant &empresa, int iEmpleado,
                                          const QString &sCurso) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpProg, {empresa, iEmpleado, sCurso}));
}

OleVariant APIClienteRecursos::grabaEmpProg(const OleVariant &empresa, const OleVariant &oDelta,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaEmpProg, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Names the entry directly instead of sending a delta, so there is no error count and there are no
// rejected rows to go through afterwards.
void APIClienteRecursos::borraCurIndivid(const OleVariant &empresa, int iEmpleado,
                                         const QString &sCurso) const
{
    DMBaseAPI client(module());
    // The reply is dropped because the method has nothing to return. A caller can learn of a
    // failure just from what callOperation throws, if it does.
    callOperation(client, kRecursosBorraCurIndivid, {empresa, iEmpleado, sCurso});
}

OleVariant APIClienteRecursos::getSesiones(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetSesiones, {empresa, parametros}));
}

// Besides the rows and the count, the session's folio goes in and comes back, so the caller's
// variable must hold a meaningful number before the call and may hold another one after it.
OleVariant APIClienteRecursos::grabaSesiones(const OleVariant &empresa, const OleVariant &oDelta, int &iFolio,
                                             int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaSesiones, {empresa, oDelta, iFolio, errorCount}));
    // Taken before resultadoGrabacion, so the folio is already updated if that helper throws. In
    // the reverse order the caller would keep the old one.
    iFolio = reply.integer("iFolio");
    return resultadoGrabacion(reply, errorCount);
}

// Keyed by session rather than by employee, as are getInscritos and getReservasSesion.
OleVariant APIClienteRecursos::getAprobados(const OleVariant &empresa, int sesion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetAprobados, {empresa, sesion}));
}

OleVariant APIClienteRecursos::getInscritos(const OleVariant &empresa, int sesion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetInscritos, {empresa, sesion}));
}

// Returns the list and a message from one reply. sesion and reserva are neighbouring integers, so
// their order deserves care at the call site.
OleVariant APIClienteRecursos::getListaAsistencia(const OleVariant &empresa, int sesion, int reserva,
                                                  bool lRefrescar, QString &sMensaje) const
{
    // Starts the output text empty, since it is also a request value. Without this the message of
    // an earlier call would travel to the server with the new request.
    sMensaje.clear();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetListaAsistencia, {empresa, sesion, reserva, lRefrescar, sMensaje}));
    // This operation spells its member with the leading s, while existeBancaElectronica reads
    // "Mensaje". The names follow each operation, so don't make them uniform.
    sMensaje = reply.text("sMensaje");
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::getReservasSesion(const OleVariant &empresa, int sesion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetReservasSesion, {empresa, sesion}));
}

// Searches by a set of parameters, whereas getReservasSesion takes one session number.
OleVariant APIClienteRecursos::getReservas(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetReservas, {empresa, parametros}));
}

// Works like grabaSesiones, with the reservation's folio as the value that goes both ways.
OleVariant APIClienteRecursos::grabaReservas(const OleVariant &empresa, const OleVariant &oDelta,
                                             int &iFolioReserva, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaReservas, {empresa, oDelta, iFolioReserva, errorCount}));
    // The member has the longer name here; "iFolio" belongs to grabaSesiones.
    iFolioReserva = reply.integer("iFolioReserva");
    return resultadoGrabacion(reply, errorCount);
}

// The session is not an argument of its own, so whatever ties the rows to one has to be inside the
// delta. The same goes for grabaListaAsistencia.
OleVariant APIClienteRecursos::grabaInscritos(const OleVariant &empresa, const OleVariant &delta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaInscritos, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::grabaListaAsistencia(const OleVariant &empresa, const OleVariant &delta,
                                                    int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaListaAsistencia, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getKarCertificaciones(const OleVariant &empresa, int iEmpleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetKarCertificaciones, {empresa, iEmpleado}));
}

// Reads despite its name: it sends parameters and returns the employees' data without enrolling
// anyone from this side. The changes go through grabaInscritos.
OleVariant APIClienteRecursos::mostrarEmpleadosAInscribir(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosMostrarEmpleadosAInscribir, {empresa, parametros}));
}

OleVariant APIClienteRecursos::getGridCertificaciones(const OleVariant &empresa, bool global) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetGridCertificaciones, {empresa, global}));
}

// The count of this operation has another name on the wire, which is why the call to the common
// helper differs from the other saves.
OleVariant APIClienteRecursos::grabaGridCertificaciones(const OleVariant &empresa, const OleVariant &oDelta,
                                                        int &iErrorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaGridCertificaciones, {empresa, oDelta, iErrorCount}));
    // The third argument names the member that holds the count. Without it the helper reads
    // "ErrorCount", as the budget test shows with a reply that has that member, and the count of
    // this operation would not be found under that name.
    return resultadoGrabacion(reply, iErrorCount, "iErrorCount");
}

OleVariant APIClienteRecursos::getHisCertificaProg(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisCertificaProg, {empresa, empleado}));
}

// Selects by date and certification and takes no employee, while getHisCertificaProg is the
// request for one employee.
OleVariant APIClienteRecursos::getCertificacionesGlobal(const OleVariant &empresa, DateTime fecha,
                                                        const QString &certificacion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetCertificacionesGlobal, {empresa, fecha, certificacion}));
}

// asistencia and grupo are both plain integers that are sent in this order; exchanging them raises
// no error here.
OleVariant APIClienteRecursos::getAsistenciaCurso(const OleVariant &empresa, int asistencia, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetAsistenciaCurso, {empresa, asistencia, grupo}));
}

OleVariant APIClienteRecursos::getMatrizCursos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetMatrizCursos, {empresa, parametros}));
}

// Returns the highest order as it arrives, without adding 1. A caller that wants the next free
// place has to do that, and two callers asking at the same moment may get the same number.
int APIClienteRecursos::getMaxOrdenPlazas(const OleVariant &empresa, const QString &sPuesto) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetMaxOrdenPlazas, {empresa, sPuesto}));
    return reply.integer("Result");
}

OleVariant APIClienteRecursos::getPlazas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPlazas, {empresa}));
}

// The date and the remarks apply to the save as a whole: they are sent once, next to the delta,
// and not row by row.
OleVariant APIClienteRecursos::grabaPlazas(const OleVariant &empresa, const OleVariant &delta,
                                           DateTime dFechaPlaza, const QString &observaciones,
                                           int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaPlazas,
                                           {empresa, delta, dFechaPlaza, observaciones, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Separates "was it found" from the data: the boolean is the function's value and the row goes to
// datos. Test the boolean before using datos.
bool APIClienteRecursos::getLookupPlazas(const OleVariant &empresa, int plaza, const QString &filtro,
                                         OleVariant &datos) const
{
    // Clears the previous lookup's row, so that the request carries an empty value and a failed
    // call can't leave the caller with the position it looked up before.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetLookupPlazas, {empresa, plaza, filtro, datos}));
    // Copied without testing the boolean, so after a negative answer datos holds what the server
    // sent and not necessarily an empty value.
    datos = reply.variant("Datos");
    return reply.boolean("Result");
}

// Takes a filter alone and returns rows; unlike getLookupPlazas it has no position number and
// gives no found flag.
OleVariant APIClienteRecursos::getSearchPlazas(const OleVariant &empresa, const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetSearchPlazas, {empresa, filtro}));
}

OleVariant APIClienteRecursos::getArbolPlazas(const OleVariant &empresa, int plaza) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetArbolPlazas, {empresa, plaza}));
}

OleVariant APIClienteRecursos::getPlaza(const OleVariant &empresa, int plaza) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPlaza, {empresa, plaza}));
}

// plazas is one text for all the positions to delete, so this is a single request however many
// they are. The integer result is passed on unread; don't assume that it equals the number asked
// for.
int APIClienteRecursos::borrarPlazas(const OleVariant &empresa, const QString &plazas) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosBorrarPlazas, {empresa, plazas}));
    return reply.integer("Result");
}

// The outcome is a text, which is why it is read with text() and not decoded as a variant. It goes
// back to the caller unexamined.
QString APIClienteRecursos::updPlazaSalTab(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosUpdPlazaSalTab, {empresa}));
    return reply.text("Result");
}

OleVariant APIClienteRecursos::getPlazasFiltro(const OleVariant &empresa, const QString &sFiltro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPlazasFiltro, {empresa, sFiltro}));
}

// Needs two companies: the one being worked in and the one of the selection data. Both are
// variants in neighbouring positions, so the order decides which one is searched.
OleVariant APIClienteRecursos::buscaCandidato(const OleVariant &empresa, const OleVariant &empresaSeleccion,
                                              const OleVariant &parametros, bool &encontrado) const
{
    // encontrado has not been cleared at this point, and its current value is part of the request
    // below. The caller must therefore initialise it; an uninitialised bool would be read here.
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosBuscaCandidato, {empresa, empresaSeleccion, parametros, encontrado}));
    // Tells a candidate that was found from a result that merely decodes to something, so callers
    // should branch on this flag and not on the returned variant.
    encontrado = reply.boolean("Encontrado");
    return reply.variant("Result");
}

// Sends identifiers instead of an image: the employee, and the folio of the candidate in the other
// company. There is no delta to reconcile, hence the separate handling of the count below.
OleVariant APIClienteRecursos::grabaFotoCandidato(const OleVariant &empresa,
                                                  const OleVariant &empresaSeleccion, int empleado, int folio,
                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaFotoCandidato,
                                           {empresa, empresaSeleccion, empleado, folio, errorCount}));
    // Not a data set's save: the caller shows the failure that the count reports.
    errorCount = reply.integer("ErrorCount");
    // The result is returned even when the count is above zero, so a caller that ignores
    // errorCount would take a failure for a success.
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::getPlanVacacion(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPlanVacacion, {empresa, parametros}));
}

OleVariant APIClienteRecursos::grabaPlanVacacion(const OleVariant &empresa, const OleVariant &delta,
                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaPlanVacacion, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Finds the payroll period for a type and date. Three values come back: whether the search
// succeeded, the year and the period number.
bool APIClienteRecursos::getPeriodoPlanVacacion(const OleVariant &empresa, int iTipo, DateTime dFechaPlan,
                                                int &iYear, int &iPeriodo) const
{
    // iYear and iPeriodo are sent with the values that the caller left in them, so they need a
    // value beforehand even though their main purpose is output.
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetPeriodoPlanVacacion,
                                           {empresa, iTipo, dFechaPlan, iYear, iPeriodo}));
    // Both numbers are overwritten before the boolean is returned. On a false result the caller's
    // earlier year and period are already gone, so keep copies if they are still needed.
    iYear = reply.integer("iYear");
    iPeriodo = reply.integer("iPeriodo");
    return reply.boolean("Result");
}

OleVariant APIClienteRecursos::getHisCreInfonavit(const OleVariant &empresa, int iEmpleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetHisCreInfonavit, {empresa, iEmpleado}));
}

// Combines parameters, delta, a flag and two values that work both ways. The order is parameters
// first and delta second, as in grabaGridTools, while grabaGridPrestamos has it the other way
// round.
OleVariant APIClienteRecursos::grabaPrestamos(const OleVariant &empresa, const OleVariant &parametros,
                                              const OleVariant &oDelta, bool grabaPrestamo, QString &mensaje,
                                              int &errorCount) const
{
    // Unlike existeBancaElectronica, this method doesn't clear mensaje: the text that the caller
    // brings is sent to the server. Clear it before the call if an old message should not go
    // along.
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(
        client, kRecursosGrabaPrestamos, {empresa, parametros, oDelta, grabaPrestamo, mensaje, errorCount}));
    // Assigned ahead of the count so that the message is already in the caller's hands should
    // resultadoGrabacion throw.
    mensaje = reply.text("Mensaje");
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getDocumentos(const OleVariant &empresa, int iEmpleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetDocumentos, {empresa, iEmpleado}));
}

OleVariant APIClienteRecursos::grabaDocumento(const OleVariant &empresa, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGrabaDocumento, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getPensionesAlimenticias(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPensionesAlimenticias, {empresa, empleado}));
}

OleVariant APIClienteRecursos::grabaPensionesAlimenticias(const OleVariant &empresa, const OleVariant &delta,
                                                          int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaPensionesAlimenticias, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getSegurosGastosMedicos(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetSegurosGastosMedicos, {empresa, empleado}));
}

OleVariant APIClienteRecursos::grabaSegurosGastosMedicos(const OleVariant &empresa, const OleVariant &delta,
                                                         int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaSegurosGastosMedicos, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Yields the balances and their totals from one reply, so both reflect the same request. Calling
// it twice to get each part would lose that.
OleVariant APIClienteRecursos::getSaldosVacaciones(const OleVariant &empresa, int empleado,
                                                   OleVariant &totales) const
{
    // Has to come before the braced list below, which reads totales. The request then carries an
    // empty value in that place.
    totales = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetSaldosVacaciones, {empresa, empleado, totales}));
    totales = reply.variant("Totales");
    return reply.variant("Result");
}

// conflictoParams goes after the count, again an exception to the count coming last. To let the
// user decide about a conflict and send again, use the overload at the end of the file, which
// supplies the count itself.
OleVariant APIClienteRecursos::grabaIncapacidad(const OleVariant &empresa, const OleVariant &oDelta,
                                                int &errorCount, const OleVariant &conflictoParams) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaIncapacidad, {empresa, oDelta, errorCount, conflictoParams}));
    return resultadoGrabacion(reply, errorCount);
}

// Policy and validity are both texts and stand next to each other, so check their order when
// calling. The number returned is the current maximum as received, not the next one.
int APIClienteRecursos::getMaxOrden(const OleVariant &empresa, const QString &poliza, const QString &vigencia,
                                    int empleado) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetMaxOrden, {empresa, poliza, vigencia, empleado}));
    return reply.integer("Result");
}

OleVariant APIClienteRecursos::getCompetenciasEmp(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetCompetenciasEmp, {empresa, empleado}));
}

OleVariant APIClienteRecursos::grabaCompetenciasEmp(const OleVariant &empresa, const OleVariant &delta,
                                                    int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaCompetenciasEmp, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getEvaluaCompEmp(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEvaluaCompEmp, {empresa, empleado}));
}

OleVariant APIClienteRecursos::grabaEvaluaCompEmp(const OleVariant &empresa, const OleVariant &delta,
                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGrabaEvaluaCompEmp, {empresa, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteRecursos::getPlanCapacitacion(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetPlanCapacitacion, {empresa, empleado}));
}

OleVariant APIClienteRecursos::getMatrizHabilidades(const OleVariant &empresa, const OleVariant &params) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetMatrizHabilidades, {empresa, params}));
}

// razonSocial is sent even when it is empty; this method doesn't fall back to getHisAcumulados in
// that case.
OleVariant APIClienteRecursos::getHisAcumuladosRS(const OleVariant &empresa, int empleadoNumero, int year,
                                                  const QString &razonSocial) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetHisAcumuladosRS, {empresa, empleadoNumero, year, razonSocial}));
}

// Returns the history together with two sums that the server worked out. The sums are not
// recomputed from the rows here.
OleVariant APIClienteRecursos::getHisHistorialFonacot(const OleVariant &empresa, int empleado,
                                                      const QString &referencia, double &suma,
                                                      double &sumaRetencion) const
{
    // The two sums are also request values and are not reset, so a caller must give them a value
    // first, normally 0.
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetHisHistorialFonacot,
                                           {empresa, empleado, referencia, suma, sumaRetencion}));
    // Read as floating-point numbers, so compare them with a tolerance or round them before
    // testing for equality.
    suma = reply.floating("Suma");
    sumaRetencion = reply.floating("SumaRetencion");
    return reply.variant("Result");
}

// Single-value version of the vacation history at a date: the employee's data that getHisVacacion
// returns on the side is not available here.
OleVariant APIClienteRecursos::getHisVacacionAFecha(const OleVariant &empresa, int empleadoNumero,
                                                    DateTime fechaRefe) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGetHisVacacionAFecha, {empresa, empleadoNumero, fechaRefe}));
}

OleVariant APIClienteRecursos::getUltimaNominaEmpleado(const OleVariant &empresa, int empleado,
                                                       DateTime fecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosGetUltimaNominaEmpleado, {empresa, empleado, fecha}));
    // The reply's member is read as a boolean and then wrapped, because the method promises a
    // variant. Despite the name, what the caller gets is a yes or no and not a payroll's data.
    return OleVariant(reply.boolean("Result"));
}

// Asks about the company at a date, with no employee. The answer is again a boolean inside a
// variant.
OleVariant APIClienteRecursos::getExistenEmpleadosAlta(const OleVariant &empresa, DateTime fecha) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosGetExistenEmpleadosAlta, {empresa, fecha}));
    return OleVariant(reply.boolean("Result"));
}

// Checks without saving from this side. guardarEmailEmpresarialBidireccional sends the same kind
// of parameters in a separate request, so nothing here forces a caller to validate first.
OleVariant APIClienteRecursos::validarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosValidarEmailEmpresarialBidireccional, {empresa, parametros}));
}

OleVariant APIClienteRecursos::guardarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosGuardarEmailEmpresarialBidireccional, {empresa, parametros}));
}

OleVariant APIClienteRecursos::borrarBajas(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosBorrarBajas, {empresa, parametros}));
}

// First of many groups with a common scheme: a plain method and a GetLista method that send just
// parameters, and a Lista method that also sends a list. The facade doesn't connect them. It keeps
// no list from a GetLista call, so the caller has to hold it, and pass it on, if the Lista call is
// to work on it.
OleVariant APIClienteRecursos::aplicarTabuladorGetLista(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosAplicarTabuladorGetLista, {empresa, parametros}));
}

// The list goes before the parameters. Most Lista methods in this class do the same, but not all:
// the ones for global permits, medical insurance and the organisation chart have the parameters
// first. Both arguments have the same type, so a swap would show up no earlier than at the server.
OleVariant APIClienteRecursos::aplicarTabuladorLista(const OleVariant &empresa, const OleVariant &lista,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosAplicarTabuladorLista, {empresa, lista, parametros}));
}

// Sends no list, which leaves the choice of employees to the parameters and the server.
OleVariant APIClienteRecursos::aplicarTabulador(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosAplicarTabulador, {empresa, parametros}));
}

OleVariant APIClienteRecursos::salarioIntegradoLista(const OleVariant &empresa, const OleVariant &lista,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosSalarioIntegradoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::salarioIntegrado(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosSalarioIntegrado, {empresa, parametros}));
}

OleVariant APIClienteRecursos::salarioIntegradoGetLista(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosSalarioIntegradoGetLista, {empresa, parametros}));
}

// A change of salary by parameters alone. Like the other processes of this shape it returns the
// server's variant undigested and has no error count to check.
OleVariant APIClienteRecursos::cambioSalario(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCambioSalario, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cambioSalarioLista(const OleVariant &empresa, const OleVariant &lista,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCambioSalarioLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cambioSalarioGetLista(const OleVariant &empresa,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCambioSalarioGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::vacaciones(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosVacaciones, {empresa, parametros}));
}

OleVariant APIClienteRecursos::vacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                               const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosVacacionesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::vacacionesGetLista(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosVacacionesGetLista, {empresa, parametros}));
}

// The three eventos methods differ in what they send and in the descriptor, so a change in the
// meaning of parametros concerns all of them.
OleVariant APIClienteRecursos::eventos(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosEventos, {empresa, parametros}));
}

OleVariant APIClienteRecursos::eventosLista(const OleVariant &empresa, const OleVariant &lista,
                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosEventosLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::eventosGetLista(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosEventosGetLista, {empresa, parametros}));
}

// Takes process parameters; it is not the counterpart of grabaBorrarKardex, which takes a delta of
// rows and reports a count.
OleVariant APIClienteRecursos::cancelarKardex(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCancelarKardex, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelarKardexLista(const OleVariant &empresa, const OleVariant &lista,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarKardexLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cancelarKardexGetLista(const OleVariant &empresa,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCancelarKardexGetLista, {empresa, parametros}));
}

// Cancels vacations, whereas cancelaCierreVacaciones, further down, has to do with their closing.
// The two groups have separate descriptors and similar names.
OleVariant APIClienteRecursos::cancelarVacaciones(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCancelarVacaciones, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelarVacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarVacacionesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cancelarVacacionesGetLista(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarVacacionesGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::promediarVariables(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosPromediarVariables, {empresa, parametros}));
}

OleVariant APIClienteRecursos::promediarVariablesGetLista(const OleVariant &empresa,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosPromediarVariablesGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::promediarVariablesLista(const OleVariant &empresa, const OleVariant &lista,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosPromediarVariablesLista, {empresa, lista, parametros}));
}

// The closing of vacations. Its reverse is the cancelaCierreVacaciones group, which is not named
// after this one.
OleVariant APIClienteRecursos::cierreGlobalVacaciones(const OleVariant &empresa,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCierreGlobalVacaciones, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cierreGlobalVacacionesLista(const OleVariant &empresa, const OleVariant &lista,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCierreGlobalVacacionesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cierreGlobalVacacionesGetLista(const OleVariant &empresa,
                                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCierreGlobalVacacionesGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::entregarHerramienta(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosEntregarHerramienta, {empresa, parametros}));
}

OleVariant APIClienteRecursos::entregarHerramientaLista(const OleVariant &empresa, const OleVariant &lista,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosEntregarHerramientaLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::entregarHerramientaGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosEntregarHerramientaGetLista, {empresa, parametros}));
}

// Stands alone: this process has no GetLista or Lista method here, so a caller can't send it a
// chosen list of employees.
OleVariant APIClienteRecursos::borrarHerramientas(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosBorrarHerramientas, {empresa, parametros}));
}

// The return of tools, with the same three request shapes as entregarHerramienta.
OleVariant APIClienteRecursos::regresarHerramienta(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRegresarHerramienta, {empresa, parametros}));
}

OleVariant APIClienteRecursos::regresarHerramientaLista(const OleVariant &empresa, const OleVariant &lista,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosRegresarHerramientaLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::regresarHerramientaGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosRegresarHerramientaGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cursoTomado(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCursoTomado, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cursoTomadoLista(const OleVariant &empresa, const OleVariant &lista,
                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCursoTomadoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cursoTomadoGetLista(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCursoTomadoGetLista, {empresa, parametros}));
}

// Renumbering has a fourth method besides the usual three: renumeraValidaASCII, for numbers that
// come from a text file.
OleVariant APIClienteRecursos::renumera(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRenumera, {empresa, parametros}));
}

OleVariant APIClienteRecursos::renumeraLista(const OleVariant &empresa, const OleVariant &lista,
                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRenumeraLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::renumeraGetLista(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRenumeraGetLista, {empresa, parametros}));
}

// Sends the lines of a file and gets them back as a variant, with a count beside it. It shares its
// shape with the GetASCII methods of the imports below, where the parameters also come before the
// list.
OleVariant APIClienteRecursos::renumeraValidaASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                   const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosRenumeraValidaASCII, {empresa, parametros, listaASCII, errorCount}));
    // Copied directly instead of through resultadoGrabacion, because this is no save of a delta. A
    // count above zero arrives together with the result, and both are returned for the caller to
    // show.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::permisoGlobal(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosPermisoGlobal, {empresa, parametros}));
}

OleVariant APIClienteRecursos::permisoGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosPermisoGlobalLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::permisoGlobalGetLista(const OleVariant &empresa,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosPermisoGlobalGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::borrarCursoTomado(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosBorrarCursoTomado, {empresa, parametros}));
}

OleVariant APIClienteRecursos::borrarCursoTomadoLista(const OleVariant &empresa, const OleVariant &lista,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosBorrarCursoTomadoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::borrarCursoTomadoGetLista(const OleVariant &empresa,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosBorrarCursoTomadoGetLista, {empresa, parametros}));
}

// In this group the methods come in the order GetLista, Lista, plain; the requests have the same
// shapes as in the other groups.
OleVariant APIClienteRecursos::cambioMasivoTurnoGetLista(const OleVariant &empresa,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCambioMasivoTurnoGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cambioMasivoTurnoLista(const OleVariant &empresa, const OleVariant &lista,
                                                      const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCambioMasivoTurnoLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cambioMasivoTurno(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCambioMasivoTurno, {empresa, parametros}));
}

// Note the two spellings in this group: cancelaCierre here and in the Lista method, cancelarCierre
// in the GetLista one. The descriptors are spelled the same way, so a search for one form misses
// part of the group.
OleVariant APIClienteRecursos::cancelaCierreVacaciones(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelaCierreVacaciones, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelaCierreVacacionesLista(const OleVariant &empresa,
                                                            const OleVariant &lista,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelaCierreVacacionesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cancelarCierreVacacionesGetLista(const OleVariant &empresa,
                                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarCierreVacacionesGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelarPermisosGlobales(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarPermisosGlobales, {empresa, parametros}));
}

// Parameters first, list second, contrary to the Lista methods above. A call copied from one of
// those would compile and send the two values crossed.
OleVariant APIClienteRecursos::cancelarPermisosGlobalesLista(const OleVariant &empresa,
                                                             const OleVariant &parametros,
                                                             const OleVariant &lista) const
{
    DMBaseAPI client(module());
    // The order here repeats that of the signature. Changing the signature to match the other
    // groups must leave this request order as it is, since it follows the descriptor.
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarPermisosGlobalesLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::cancelarPermisosGlobalesGetLista(const OleVariant &empresa,
                                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarPermisosGlobalesGetLista, {empresa, parametros}));
}

// Asks the server to recompute the balances; no new balances are computed here. Read them again
// afterwards with the getters if they are on screen.
OleVariant APIClienteRecursos::recalculaSaldosVaca(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRecalculaSaldosVaca, {empresa, parametros}));
}

OleVariant APIClienteRecursos::recalculaSaldosVacaLista(const OleVariant &empresa, const OleVariant &lista,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosRecalculaSaldosVacaLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::recalculaSaldosVacaGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosRecalculaSaldosVacaGetLista, {empresa, parametros}));
}

// Schedules a course for a group of employees, and cancelarCursoProgGlobal is its reverse. Each
// has its own GetLista, so a list from one should not be taken for the other's.
OleVariant APIClienteRecursos::cursoProgGlobal(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosCursoProgGlobal, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cursoProgGlobalLista(const OleVariant &empresa, const OleVariant &lista,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCursoProgGlobalLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cursoProgGlobalGetLista(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCursoProgGlobalGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelarCursoProgGlobal(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarCursoProgGlobal, {empresa, parametros}));
}

OleVariant APIClienteRecursos::cancelarCursoProgGlobalLista(const OleVariant &empresa,
                                                            const OleVariant &lista,
                                                            const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarCursoProgGlobalLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::cancelarCursoProgGlobalGetLista(const OleVariant &empresa,
                                                               const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosCancelarCursoProgGlobalGetLista, {empresa, parametros}));
}

// Renewing insurance has no parameters-only method: the caller always supplies a list. The
// parameters go before it, as in the other insurance methods.
OleVariant APIClienteRecursos::renovarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                                               const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRenovarSGMLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::renovarSGMGetLista(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosRenovarSGMGetLista, {empresa, parametros}));
}

// Has the same shape and argument order as renovarSGMLista but a very different effect, so check
// the descriptor when one is derived from the other.
OleVariant APIClienteRecursos::borrarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                                              const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosBorrarSGMLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::borrarSGMGetLista(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosBorrarSGMGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::foliarCapacitacionesSTPSGetLista(const OleVariant &empresa,
                                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosFoliarCapacitacionesSTPSGetLista, {empresa, parametros}));
}

// The parameters-only method of the group that numbers training records; the list to number can be
// given to foliarCapacitacionesSTPSLista instead.
OleVariant APIClienteRecursos::foliarCapacitacionesSTPS(const OleVariant &empresa,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosFoliarCapacitacionesSTPS, {empresa, parametros}));
}

OleVariant APIClienteRecursos::foliarCapacitacionesSTPSLista(const OleVariant &empresa,
                                                             const OleVariant &lista,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosFoliarCapacitacionesSTPSLista, {empresa, lista, parametros}));
}

// Returns the reviewed data and, apart from it, a text with the errors. There is no count, so the
// text is what tells the caller about problems.
OleVariant APIClienteRecursos::revisarDatosSTPS(const OleVariant &empresa, const OleVariant &parametros,
                                                QString &errores) const
{
    // Prevents the errors of an earlier review from being sent along, or from still being there if
    // this call throws and the caller shows the text anyway.
    errores.clear();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosRevisarDatosSTPS, {empresa, parametros, errores}));
    // The text replaces the cleared one as a whole. Several reviews in a row don't add up in it;
    // the caller must gather the texts if it wants them all.
    errores = reply.text("Errores");
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::verificacionEmpleadosRFCGetLista(const OleVariant &empresa,
                                                                const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosVerificacionEmpleadosRFCGetLista, {empresa, parametros}));
}

// The data to validate goes last, after the parameters. Note that the two methods on the tax
// number have different stems, verificacion for getting the list and validacion for sending the
// data.
OleVariant APIClienteRecursos::validacionEmpleadosRFC(const OleVariant &empresa, const OleVariant &parametros,
                                                      const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosValidacionEmpleadosRFC, {empresa, parametros, datos}));
}

// The change of supervisors has just the two list methods, with no parameters-only version.
OleVariant APIClienteRecursos::empCambioSupervisoresGetLista(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosEmpCambioSupervisoresGetLista, {empresa, parametros}));
}

OleVariant APIClienteRecursos::empCambioSupervisoresLista(const OleVariant &empresa, const OleVariant &lista,
                                                          const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosEmpCambioSupervisoresLista, {empresa, lista, parametros}));
}

// First of the imports. They share a sequence of request shapes: GetASCII takes the lines of the
// file and reports a count, and a later call sends the rows on. The rows pass through the caller
// in between, which is where lines in error can be shown.
OleVariant APIClienteRecursos::importarKardexGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                      const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarKardexGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    // The incoming value was sent with the request and is replaced here. A nonzero count doesn't
    // stop the result from being returned, so the caller must look at it before going on with the
    // import.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// List first, then parameters; there is no count in this step, unlike GetASCII.
OleVariant APIClienteRecursos::importarKardexLista(const OleVariant &empresa, const OleVariant &lista,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarKardexLista, {empresa, lista, parametros}));
}

// The reverse order of the method just above, within the same import. Both take the company and
// two variants, so this is an easy pair to mix up.
OleVariant APIClienteRecursos::importarKardexGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                                      const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarKardexGetLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::importarAltasGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                     const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosImportarAltasGetASCII, {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// An extra step that the import of new employees has: the same inputs as importarAltasGetASCII go
// through another operation, which validates against the catalogues and gives its own count.
OleVariant APIClienteRecursos::importarAltasValidaCatalogos(const OleVariant &empresa,
                                                            const OleVariant &parametros,
                                                            const OleVariant &listaASCII,
                                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarAltasValidaCatalogos,
                                           {empresa, parametros, listaASCII, errorCount}));
    // Overwrites the count of the previous step if the caller reuses the variable. To report both,
    // read the first one before making this call.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// Completes the set for new employees, which has no GetLista method.
OleVariant APIClienteRecursos::importarAltasLista(const OleVariant &empresa, const OleVariant &lista,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarAltasLista, {empresa, lista, parametros}));
}

// Same contract as the other GetASCII methods: start the count with a known value, then read it
// together with the returned rows.
OleVariant APIClienteRecursos::importarAsistenciaSesionesGetASCII(const OleVariant &empresa,
                                                                  const OleVariant &parametros,
                                                                  const OleVariant &listaASCII,
                                                                  int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarAsistenciaSesionesGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::importarAsistenciaSesionesLista(const OleVariant &empresa,
                                                               const OleVariant &lista,
                                                               const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarAsistenciaSesionesLista, {empresa, lista, parametros}));
}

// Again parameters before list, while importarAsistenciaSesionesLista has the list first. The rule
// within this import is the same as for the kardex.
OleVariant APIClienteRecursos::importarAsistenciaSesionesGetLista(const OleVariant &empresa,
                                                                  const OleVariant &parametros,
                                                                  const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarAsistenciaSesionesGetLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::importarAhorrosPrestamosGetASCII(const OleVariant &empresa,
                                                                const OleVariant &parametros,
                                                                const OleVariant &listaASCII,
                                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarAhorrosPrestamosGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// The second step of this import has no Lista suffix and takes the rows as datos, after the
// parameters. It returns a variant without an error count.
OleVariant APIClienteRecursos::importarAhorrosPrestamos(const OleVariant &empresa,
                                                        const OleVariant &parametros,
                                                        const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarAhorrosPrestamos, {empresa, parametros, datos}));
}

OleVariant APIClienteRecursos::importarSGMGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                                   const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kRecursosImportarSGMGetASCII, {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// In the insurance import both later steps put the parameters first, so here, unlike in the kardex
// import, Lista and GetLista agree.
OleVariant APIClienteRecursos::importarSGMLista(const OleVariant &empresa, const OleVariant &parametros,
                                                const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarSGMLista, {empresa, parametros, lista}));
}

OleVariant APIClienteRecursos::importarSGMGetLista(const OleVariant &empresa, const OleVariant &parametros,
                                                   const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarSGMGetLista, {empresa, parametros, lista}));
}

// Returns the chart's lines as rows with a count of its own. The count arrives by the member
// "ErrorCount", as in the other file readings.
OleVariant APIClienteRecursos::importarOrganigramaGetASCII(const OleVariant &empresa,
                                                           const OleVariant &parametros,
                                                           const OleVariant &listaASCII,
                                                           int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarOrganigramaGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

OleVariant APIClienteRecursos::importarOrganigramaGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros,
                                                           const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarOrganigramaGetLista, {empresa, parametros, lista}));
}

// The list is called employees here, but it takes the place that lista has in
// importarOrganigramaGetLista: third, after the parameters.
OleVariant APIClienteRecursos::importarOrganigramaLista(const OleVariant &empresa,
                                                        const OleVariant &parametros,
                                                        const OleVariant &employees) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarOrganigramaLista, {empresa, parametros, employees}));
}

// Takes no parameters beyond the company, so the caller gets the whole answer and has to match it
// with its own image files.
OleVariant APIClienteRecursos::getEmpleadosImagenes(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kRecursosGetEmpleadosImagenes, {empresa}));
}

// The images have no GetASCII step, as there is no text file to read. The list that the caller has
// put together goes in directly, ahead of the parameters.
OleVariant APIClienteRecursos::importarImagenesLista(const OleVariant &empresa, const OleVariant &lista,
                                                     const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarImagenesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::importarCorreoEmpresarialGetASCII(const OleVariant &empresa,
                                                                 const OleVariant &parametros,
                                                                 const OleVariant &listaASCII,
                                                                 int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kRecursosImportarCorreoEmpresarialGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// List before parameters, and the opposite in importarCorreoEmpresarialGetLista below, the same
// split as in the kardex import.
OleVariant APIClienteRecursos::importarCorreoEmpresarialLista(const OleVariant &empresa,
                                                              const OleVariant &lista,
                                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarCorreoEmpresarialLista, {empresa, lista, parametros}));
}

OleVariant APIClienteRecursos::importarCorreoEmpresarialGetLista(const OleVariant &empresa,
                                                                 const OleVariant &parametros,
                                                                 const OleVariant &lista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kRecursosImportarCorreoEmpresarialGetLista, {empresa, parametros, lista}));
}

// Saves the delta with the possibility of sending again. The caller gives no error count:
// saveWithResend hands one to the lambda for each attempt and the method returns its
// ReconcileOutcome. The function reenviar receives the rejected rows and their count, and answers
// with the delta to send or with nothing to give up.
ReconcileOutcome APIClienteRecursos::grabaHistorial(const OleVariant &empresa, int iTipo,
                                                    const OleVariant &oDelta,
                                                    const ResendChoice &reenviar) const
{
    // The captures by reference hold because the lambda is used during this call, while empresa
    // and iTipo still exist.
    return saveWithResend(
        oDelta,
        [&](const OleVariant &delta, int &errorCount) {
            // Calls the overload that returns a variant: errorCount is an int variable, which
            // binds to its int reference and is no ResendChoice, so there is no recursion into
            // this method. The lambda's delta is sent, not oDelta, because a second attempt may
            // carry other rows.
            return grabaHistorial(empresa, iTipo, delta, errorCount);
        },
        reenviar);
}

// The resend version of the incapacity save. It fixes conflictoParams for all the attempts; just
// the delta can change from one to the next.
ReconcileOutcome APIClienteRecursos::grabaIncapacidad(const OleVariant &empresa, const OleVariant &oDelta,
                                                      const OleVariant &conflictoParams,
                                                      const ResendChoice &reenviar) const
{
    return saveWithResend(
        oDelta,
        [&](const OleVariant &delta, int &errorCount) {
            // The argument order changes on the way: conflictoParams comes before the choice in
            // this method but after the count in the one called. The int variable in third place
            // is what selects that overload.
            return grabaIncapacidad(empresa, delta, errorCount, conflictoParams);
        },
        reenviar);
}

// Differs from the two above in that a resend must also tell the server to accept the conflict.
// Sending the same delta again with the same parameters would just report it once more, so this
// method keeps an operation code beside the delta and changes it when the caller agrees.
ReconcileOutcome APIClienteRecursos::grabaGridTools(const OleVariant &empresa, VelaParams parametros,
                                                    const OleVariant &oDelta,
                                                    const ResendChoice &reenviar) const
{
    // Lives outside both lambdas so that they share it: the second one writes it and the first one
    // reads it on the next attempt.
    int operacion = 0; // report the conflict
    // Passes its own function in place of reenviar, so that the caller's answer can be seen on its
    // way to saveWithResend.
    return saveWithResend(
        oDelta,
        [&](const OleVariant &delta, int &errorCount) {
            // Done inside the lambda and not once before it, so that each attempt carries the
            // current code. In a save with a conflict that the user accepts, the first request has
            // Operacion 0 and the second has 1. The parameter object is taken by value because it
            // is modified here.
            parametros.addInteger(QStringLiteral("Operacion"), operacion);
            return grabaGridTools(empresa, parametros.varValues(), delta, errorCount);
        },
        [&](const OleVariant &reconcile, int errorCount) -> std::optional<OleVariant> {
            // An empty reenviar is a valid argument: it counts as a refusal, so the conflict is
            // reported and nothing is sent again. The test must come first, because calling an
            // empty std::function throws.
            std::optional<OleVariant> again = reenviar ? reenviar(reconcile, errorCount) : std::nullopt;
            if (again) {
                // Set only when there is a delta to send, so a refusal leaves the code alone. It
                // is not put back to 0, so once the caller has agreed, any later attempt of the
                // same save ignores conflicts too. The next call of grabaGridTools starts at 0
                // again.
                operacion = 1; // ignore the conflict
            }
            // The caller's delta is passed through unchanged; an empty optional means that there
            // is no further attempt.
            return again;
        });
}

} // namespace cardo
