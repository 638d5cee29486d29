/*
 * Turns typed calls on the system module into server operations and their replies into values. A
 * method builds a DMBaseAPI for the module, passes callOperation an operation constant with
 * positional arguments, and decodes the answer. Plain reads use decodeFunctionValue, replies with
 * several members go through ReplyMembers, and the sistemaReply helpers cover special forms. Most
 * writes send a delta and an error counter and finish in resultadoGrabacion. The methods keep no
 * state between calls; connection data comes from the current REST settings, and
 * getUsuariosSupervisor alone adds a retry loop.
 */
#include "server_api/sistema/api_cliente_sistema.h"

#include "server_api/core/connection_retry.h"
#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/sistema/sistema_replies.h"

namespace cardo {

namespace {

// Handed to DMBaseAPI as a function by the long-running database operations. It reads the settings
// anew whenever it is called and returns a copy, so the caller does not depend on the lifetime of
// the settings object.
RestCredentials currentCredentials()
{
    return currentRestSettings().credentials;
}

} // namespace

// The static local is built on the first call, and the language guarantees that this happens once
// even with several threads. The reference stays valid until the program shuts down.
APIClienteSistema &APIClienteSistema::getSingleton()
{
    static APIClienteSistema facade;
    return facade;
}

// ---- Companies, groups, printers, users and rights ----

OleVariant APIClienteSistema::getEmpresas(int tipo, int grupoActivo) const
{
    // The client lives for this one call. The braced values carry no names, so their order has to
    // match the parameters of the operation constant; two integers in the wrong order would still
    // compile.
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEmpresas, {tipo, grupoActivo}));
}

// The usual form of a write. The caller's counter travels in the request, and the same variable
// then goes with the reply to resultadoGrabacion, which supplies the return value. Callers should
// set the counter before calling, since its old value is sent.
OleVariant APIClienteSistema::grabaEmpresas(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaEmpresas, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getGrupos(int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetGrupos, {grupo}));
}

// The user number sits between the delta and the counter. Other writes place the counter earlier,
// so the order cannot be copied from one method to another.
OleVariant APIClienteSistema::grabaGrupos(const OleVariant &oDelta, int iUsuario, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaGrupos, {oDelta, iUsuario, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The empty braces mean that the operation takes no arguments; the list itself is still required
// by callOperation.
OleVariant APIClienteSistema::getImpresoras() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetImpresoras, {}));
}

OleVariant APIClienteSistema::getNombresUsuarios() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetNombresUsuarios, {}));
}

OleVariant APIClienteSistema::grabaImpresoras(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaImpresoras, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Both references are in/out: their current values are sent and the reply replaces them. The
// length is taken from the reply as given and is not compared with the returned data.
OleVariant APIClienteSistema::getUsuarios(int &longitud, int grupo, bool &blockSistema) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGetUsuarios, {longitud, grupo, blockSistema}));
    // Stored member by member. If a later read throws, the length has already changed, so callers
    // should not use either reference after an exception.
    longitud = reply.integer("Longitud");
    // A true JSON Boolean is read here. getUsuariosSupervisor reads a member of the same name with
    // a text helper, so the two ways of reading are not interchangeable.
    blockSistema = reply.boolean("BlockSistema");
    return reply.variant("Result");
}

OleVariant APIClienteSistema::grabaUsuarios(const OleVariant &oDelta, int iUsuario, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaUsuarios, {oDelta, iUsuario, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Reads "Result" as an integer because the caller gets a plain int; decodeFunctionValue would give
// a variant. The number is returned as the server sent it, with no adjustment here.
int APIClienteSistema::getNuevoUsuario() const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGetNuevoUsuario, {}));
    return reply.integer("Result");
}

// Same arguments in the same order as activaUsuarios; the operation constant is what makes the two
// differ, so it is the part to check when changing either.
OleVariant APIClienteSistema::suspendeUsuarios(int usuario, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaSuspendeUsuarios, {usuario, grupo}));
}

OleVariant APIClienteSistema::activaUsuarios(int usuario, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaActivaUsuarios, {usuario, grupo}));
}

// The company variant goes first, before the user number, as in the other reads that take both.
OleVariant APIClienteSistema::getUsuarioSupervisores(const OleVariant &empresa, int iUsuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioSupervisores, {empresa, iUsuario}));
}

OleVariant APIClienteSistema::getAccesos(int iGrupo, const QString &sCompany) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetAccesos, {iGrupo, sCompany}));
}

// oParams is forwarded without being looked at, between the delta and the counter. Both variants
// have the same type, so exchanging them would not be caught by the compiler.
OleVariant APIClienteSistema::grabaAccesos(const OleVariant &oDelta, const OleVariant &oParams,
                                           int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaAccesos, {oDelta, oParams, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The company code separates the two integers in the argument list: group first, type last.
OleVariant APIClienteSistema::getGruposAccesos(int iGrupo, const QString &sCompany, int iTipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetGruposAccesos, {iGrupo, sCompany, iTipo}));
}

OleVariant APIClienteSistema::getEmpresasAccesos(int tipo, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEmpresasAccesos, {tipo, grupo}));
}

OleVariant APIClienteSistema::getPoll() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetPoll, {}));
}

// Follows the common write pattern, with the delta and the counter as the sole arguments: no
// company and no user is named in the request.
OleVariant APIClienteSistema::grabaPoll(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaPoll, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getNivel0() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetNivel0, {}));
}

OleVariant APIClienteSistema::grabaNivel0(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaNivel0, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getUsuarioSuscrip(const OleVariant &empresa, int usuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioSuscrip, {empresa, usuario}));
}

// Here the counter comes before the user number, the reverse of grabaGrupos. With counter 0 and
// user 12, the last two values must go out as 0, 12.
OleVariant APIClienteSistema::grabaUsuarioSuscrip(const OleVariant &empresa, const OleVariant &oDelta,
                                                  int &errorCount, int usuario) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaUsuarioSuscrip, {empresa, oDelta, errorCount, usuario}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getReporteSuscrip(const OleVariant &empresa, int iReporte) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetReporteSuscrip, {empresa, iReporte}));
}

OleVariant APIClienteSistema::getUsuarioAreas(const OleVariant &empresa, int usuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioAreas, {empresa, usuario}));
}

// Five values, with the delta in third place and the free text after the counter. The text is sent
// even when it is empty, because the positions after it and before it are fixed.
OleVariant APIClienteSistema::grabaUsuarioAreas(const OleVariant &empresa, int usuario,
                                                const OleVariant &oDelta, int &errorCount,
                                                const QString &sTexto) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaUsuarioAreas, {empresa, usuario, oDelta, errorCount, sTexto}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getGruposAdic(const OleVariant &empresa, OleVariant &oCamposAdic) const
{
    // Emptied before the request is built, so the caller's old content is neither sent nor left
    // behind when the call fails.
    oCamposAdic = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGetGruposAdic, {empresa, oCamposAdic}));
    // Taken before the function value: if "Result" cannot be read, the caller already has the
    // additional fields.
    oCamposAdic = reply.variant("oCamposAdic");
    return reply.variant("Result");
}

// Saves two deltas in one request and gets back two counters with two packets. ErrorCount belongs
// to the returned packet and ErrorCampos to camposResult; keeping these pairs together matters in
// the checks at the end.
OleVariant APIClienteSistema::grabaGruposAdic(const OleVariant &empresa, const OleVariant &oDelta,
                                              const OleVariant &oDeltaCampos, int &errorCount,
                                              int &errorCampos, OleVariant &camposResult) const
{
    // A pure output, although it is also part of the argument list. Clearing it first means an
    // empty variant is sent in its place.
    camposResult = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaGruposAdic,
                      {empresa, oDelta, oDeltaCampos, errorCount, errorCampos, camposResult}));
    // The four members are read before anything is checked. Whatever the checks do, both counters
    // and the second packet have then reached the caller.
    errorCount = reply.integer("ErrorCount");
    errorCampos = reply.integer("ErrorCampos");
    camposResult = reply.variant("CamposResult");
    OleVariant resultado = reply.variant("Result");
    // The main write is checked before the additional fields. With counters 0 and 2, the first
    // call sees no rejected rows and the second gets the 2 along with camposResult.
    compruebaGrabacion(errorCount, resultado);
    compruebaGrabacion(errorCampos, camposResult);
    return resultado;
}

// The parameters are an opaque variant here. Their layout is an agreement between the caller and
// the operation, and nothing is validated on the way.
OleVariant APIClienteSistema::borrarBitacora(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaBorrarBitacora, {empresa, parametros}));
}

OleVariant APIClienteSistema::getBitacora(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetBitacora, {empresa, parametros}));
}

OleVariant APIClienteSistema::actualizaNumeroTarjeta(OleVariant &bitacora) const
{
    // The log is an output, so what the caller had in it is dropped before the request. After a
    // failed call the variable is empty instead of showing an earlier log.
    bitacora = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaActualizaNumeroTarjeta, {bitacora}));
    // Stored ahead of the function value, so the log survives a failure to read "Result".
    bitacora = reply.variant("Bitacora");
    return reply.variant("Result");
}

// Mirrors actualizaNumeroTarjeta with its own operation: the log is cleared, sent empty and filled
// from the reply.
OleVariant APIClienteSistema::actualizaNumeroGafete(OleVariant &bitacora) const
{
    bitacora = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaActualizaNumeroGafete, {bitacora}));
    bitacora = reply.variant("Bitacora");
    return reply.variant("Result");
}

OleVariant APIClienteSistema::getRoles() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetRoles, {}));
}

// Three variants in a row share one type: delta, users, models. A swap would compile, so their
// order needs checking against the operation. One counter is returned for the whole save.
OleVariant APIClienteSistema::grabaRoles(const QString &rol, const OleVariant &delta,
                                         const OleVariant &usuarios, const OleVariant &modelos,
                                         int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaRoles, {rol, delta, usuarios, modelos, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getDatosEmpleadoUsuario(const OleVariant &empresa,
                                                      const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetDatosEmpleadoUsuario, {empresa, datos}));
}

// ---- Roles, enrolment, additional rights and devices ----

OleVariant APIClienteSistema::getUserRoles(const OleVariant &empresa, int iUsuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUserRoles, {empresa, iUsuario}));
}

// The two leading integers are different users: iUsuario is sent first and iUsuarioLog second.
// Exchanging them compiles without a warning.
OleVariant APIClienteSistema::grabaUsuarioRoles(int iUsuario, int iUsuarioLog, const OleVariant &delta,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaUsuarioRoles, {iUsuario, iUsuarioLog, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getUsuariosRol(const QString &rol, OleVariant &modelos) const
{
    // The models are returned through this reference and the function value separately, so a
    // caller gets two data sets from one request. Clearing first keeps old models from being
    // mistaken for new ones.
    modelos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGetUsuariosRol, {rol, modelos}));
    modelos = reply.variant("Modelos");
    return reply.variant("Result");
}

// Has no error counter, so the caller judges the outcome from the decoded value. It takes the
// company, the user and then the employee.
OleVariant APIClienteSistema::grabaEmpleadoUsuario(const OleVariant &oEmpresa, int iUsuario,
                                                   int iEmpleado) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGrabaEmpleadoUsuario, {oEmpresa, iUsuario, iEmpleado}));
}

void APIClienteSistema::actualizaUsuariosEmpresa(const OleVariant &empresa, const OleVariant &delta) const
{
    DMBaseAPI client(module());
    // The returned reply is dropped on purpose, as the method has no result. A failure still
    // reaches the caller, as an exception thrown by callOperation.
    callOperation(client, kSistemaActualizaUsuariosEmpresa, {empresa, delta});
}

OleVariant APIClienteSistema::getClasifiEmpresa(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetClasifiEmpresa, {empresa}));
}

OleVariant APIClienteSistema::getDerechosAdicionales(const OleVariant &empresa, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetDerechosAdicionales, {empresa, grupo}));
}

// The group stands between the company and the delta, which places the counter last.
OleVariant APIClienteSistema::grabaAccesosAdicionales(const OleVariant &empresa, int grupo,
                                                      const OleVariant &delta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaAccesosAdicionales, {empresa, grupo, delta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getAccArbol(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetAccArbol, {empresa}));
}

OleVariant APIClienteSistema::getSistLstDispositivos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetSistLstDispositivos, {empresa}));
}

OleVariant APIClienteSistema::grabaSistLstDispositivos(const OleVariant &empresa, const OleVariant &oDelta,
                                                       int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaSistLstDispositivos, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The two lists are in/out: they are sent as the caller passed them and are not emptied first, in
// contrast to getUsuariosRol. If the call fails before they are read, they keep their old content.
OleVariant APIClienteSistema::getGlobalLstDispositivos(const OleVariant &empresa, OleVariant &disponibles,
                                                       OleVariant &asignados) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGetGlobalLstDispositivos, {empresa, disponibles, asignados}));
    // Read by member name, available devices first. A failure on the second list leaves the first
    // one already replaced.
    disponibles = reply.variant("Disponibles");
    asignados = reply.variant("Asignados");
    return reply.variant("Result");
}

// Uses the same arguments as grabaSistLstDispositivos with another operation, so the constant
// decides which device list is saved.
OleVariant APIClienteSistema::grabaGlobalLstDispositivos(const OleVariant &empresa, const OleVariant &oDelta,
                                                         int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaGlobalLstDispositivos, {empresa, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Takes the same company and parameter pair as enrolamientoMasivo; the two are independent
// requests and nothing is remembered between them here.
OleVariant APIClienteSistema::enrolamientoMasivoGetLista(const OleVariant &oEmpresa,
                                                         const OleVariant &oParametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaEnrolamientoMasivoGetLista, {oEmpresa, oParametros}));
}

OleVariant APIClienteSistema::enrolamientoMasivo(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaEnrolamientoMasivo, {empresa, parametros}));
}

// The login flag follows the counter in the argument list. The text list is sent whole as a
// variant; no line of it is parsed on this side.
OleVariant APIClienteSistema::importarEnrolamientoMasivoGetASCII(const OleVariant &oEmpresa,
                                                                 const OleVariant &parametros,
                                                                 const OleVariant &listaASCII,
                                                                 int &errorCount, bool loginAD) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaImportarEnrolamientoMasivoGetASCII,
                                           {oEmpresa, parametros, listaASCII, errorCount, loginAD}));
    // The counter is assigned directly, without the check used for saves. A reply with ErrorCount
    // 2 therefore returns normally, with errorCount at 2 and the data in the result, and the
    // caller must look at the counter.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// The data goes last here, after the parameters. The biometric list operations put their list
// before the parameters, and since these are variants in both cases the compiler cannot tell the
// orders apart.
OleVariant APIClienteSistema::importarEnrolamientoMasivo(const OleVariant &empresa,
                                                         const OleVariant &parametros,
                                                         const OleVariant &datos) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaImportarEnrolamientoMasivo, {empresa, parametros, datos}));
}

OleVariant APIClienteSistema::enrolamientoUsuarioSuperMasivoGetLista(const OleVariant &oEmpresa,
                                                                     const OleVariant &oParametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaEnrolamientoUsuarioSuperMasivoGetLista, {oEmpresa, oParametros}));
}

// Sends the same two variants as enrolamientoMasivo, to the operation for supervisors' users.
// Their meaning is fixed by the operation, so parameters built for one are not shown to suit the
// other.
OleVariant APIClienteSistema::enrolamientoUsuarioSuperMasivo(const OleVariant &empresa,
                                                             const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaEnrolamientoUsuarioSuperMasivo, {empresa, parametros}));
}

// ---- Terminals and biometrics ----

OleVariant APIClienteSistema::consultaBitacoraBiometrica(const OleVariant &parametros) const
{
    // No company is passed. Whatever narrows the query has to be inside the parameters.
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaBitacoraBiometrica, {parametros}));
}

OleVariant APIClienteSistema::depuraBitacoraBiometrica(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaDepuraBitacoraBiometrica, {parametros}));
}

// Returns the highest number as reported. It reserves nothing on this side, so a caller that
// derives a new number from it must allow for another client doing the same.
int APIClienteSistema::obtenIdBioMaximo() const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaObtenIdBioMaximo, {}));
    return reply.integer("Result");
}

// Three of the six values are integers and three are texts, interleaved: company code, employee,
// id, group, visitor, confidentiality. The types alone do not reveal an exchange of employee and
// id.
bool APIClienteSistema::actualizaIdBio(const QString &codigoEmpresaLocal, int empleado, int id,
                                       const QString &grupo, int invitador,
                                       const QString &confidencialidad) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaActualizaIdBio,
                      {codigoEmpresaLocal, empleado, id, grupo, invitador, confidencialidad}));
    // False is an answer from the server, while a failed request arrives as an exception; callers
    // need to handle the two separately.
    return reply.boolean("Result");
}

OleVariant APIClienteSistema::empleadosSinBiometricosGetLista(const OleVariant &empresa,
                                                              const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaEmpleadosSinBiometricosGetLista, {empresa, parametros}));
}

// Works from the parameters alone, whereas asignaNumBiometricosLista also sends an explicit list.
OleVariant APIClienteSistema::asignaNumBiometricos(const OleVariant &empresa,
                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaAsignaNumBiometricos, {empresa, parametros}));
}

// The list takes the second position, ahead of the parameters. Both are variants, so this order
// has to be kept by hand.
OleVariant APIClienteSistema::asignaNumBiometricosLista(const OleVariant &empresa, const OleVariant &lista,
                                                        const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaAsignaNumBiometricosLista, {empresa, lista, parametros}));
}

OleVariant APIClienteSistema::empleadosBiometricosGetLista(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaEmpleadosBiometricosGetLista, {empresa, parametros}));
}

// The variant without a list: the parameters have to describe which employees are meant.
OleVariant APIClienteSistema::asignaGrupoTerminales(const OleVariant &empresa,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaAsignaGrupoTerminales, {empresa, parametros}));
}

// Keeps the order company, list, parameters used by asignaNumBiometricosLista.
OleVariant APIClienteSistema::asignaGrupoTerminalesLista(const OleVariant &empresa, const OleVariant &lista,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaAsignaGrupoTerminalesLista, {empresa, lista, parametros}));
}

OleVariant APIClienteSistema::consultaListaGrupos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaListaGrupos, {empresa}));
}

// The terminal user is sent between the delta and the counter. The saves for terminals by group,
// messages, messages by terminal and terminals share this layout.
OleVariant APIClienteSistema::grabaSistListaGrupos(const OleVariant &oDelta, int usuarioTerminal,
                                                   int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaSistListaGrupos, {oDelta, usuarioTerminal, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Passes the group code as given and returns the Boolean answer; the employees themselves are not
// fetched.
bool APIClienteSistema::existeEmpleadoEnGrupo(const QString &grupo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaExisteEmpleadoEnGrupo, {grupo}));
    return reply.boolean("Result");
}

OleVariant APIClienteSistema::consultaTermPorGrupo(const QString &grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaTermPorGrupo, {grupo}));
}

// Saves rows through a delta and reports a counter. grabaListaTermPorGrupo does the related job
// from plain texts and reports nothing back.
OleVariant APIClienteSistema::grabaTermPorGrupo(const OleVariant &oDelta, int usuarioTerminal,
                                                int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaTermPorGrupo, {oDelta, usuarioTerminal, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// The terminals arrive as two ready-made texts, not as lists; their format is not checked or
// changed here. The group sits between the user and the second text, so the three strings must
// stay in this order.
void APIClienteSistema::grabaListaTermPorGrupo(const QString &terminales, int usuarioTerminal,
                                               const QString &grupo, const QString &sinTerminales) const
{
    DMBaseAPI client(module());
    // The reply is not kept, so the caller learns about a problem through an exception or not at
    // all.
    callOperation(client, kSistemaGrabaListaTermPorGrupo,
                  {terminales, usuarioTerminal, grupo, sinTerminales});
}

// The filter is forwarded unchanged. An empty one is still passed as an argument, which leaves its
// meaning to the server operation.
OleVariant APIClienteSistema::consultaMensaje(const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaMensaje, {filtro}));
}

// The delta decides which messages change; the terminal user is a separate argument and is not
// taken from the delta.
OleVariant APIClienteSistema::grabaMensaje(const OleVariant &oDelta, int usuarioTerminal,
                                           int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaMensaje, {oDelta, usuarioTerminal, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::consultaMensajeTerminal(const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaMensajeTerminal, {filtro}));
}

// Differs from grabaMensaje in the operation constant alone, so a delta sent through the wrong
// method would still be posted.
OleVariant APIClienteSistema::grabaMensajeTerminal(const OleVariant &oDelta, int usuarioTerminal,
                                                   int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaMensajeTerminal, {oDelta, usuarioTerminal, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Takes a text filter like consultaMensaje; getSistListEstaciones, in contrast, expects its filter
// as a variant.
OleVariant APIClienteSistema::consultaTerminal(const QString &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaTerminal, {filtro}));
}

OleVariant APIClienteSistema::grabaTerminal(const OleVariant &oDelta, int usuarioTerminal,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaTerminal, {oDelta, usuarioTerminal, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::importaTerminales(const OleVariant &parametros, int usuarioTerminal,
                                                OleVariant &bitacora) const
{
    // Starts the log from an empty variant, so the request does not carry an earlier import's log
    // and a failed import does not leave one behind.
    bitacora = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaImportaTerminales, {parametros, usuarioTerminal, bitacora}));
    bitacora = reply.variant("Bitacora");
    return reply.variant("Result");
}

// Returning normally means that the request was answered. No member of the reply is read, so the
// state of the terminal is not known from this call.
void APIClienteSistema::reiniciaTerminal(int terminal, const QString &empresa) const
{
    DMBaseAPI client(module());
    callOperation(client, kSistemaReiniciaTerminal, {terminal, empresa});
}

OleVariant APIClienteSistema::obtieneTemplates(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaObtieneTemplates, {parametros}));
}

// Unlike insertaHuella, which takes the same single variant, this one hands the decoded answer
// back to the caller.
OleVariant APIClienteSistema::reportaHuella(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaReportaHuella, {parametros}));
}

// Drops the reply, so no identifier or count for the inserted print is available to the caller.
void APIClienteSistema::insertaHuella(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    callOperation(client, kSistemaInsertaHuella, {parametros});
}

// After the company code come four integers: employee, visitor, user and type. A mistake in their
// order would compile and select other prints for deletion, so callers should check it with care.
void APIClienteSistema::eliminaHuellas(const QString &empresa, int empleado, int invitador, int usuario,
                                       int tipo) const
{
    DMBaseAPI client(module());
    callOperation(client, kSistemaEliminaHuellas, {empresa, empleado, invitador, usuario, tipo});
}

// Employee first and company second, the reverse of eliminaHuellas. The differing types protect a
// caller of this method, but not someone editing the braced list.
bool APIClienteSistema::existeHuellaRegistrada(int empleado, const QString &empresa) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaExisteHuellaRegistrada, {empleado, empresa}));
    return reply.boolean("Result");
}

// ---- Databases and supervisors ----

OleVariant APIClienteSistema::consultaConfBD(int tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaConfBD, {tipo}));
}

// Saves the database list with the two-value form, delta and counter, and needs no company because
// none is part of the request.
OleVariant APIClienteSistema::grabaBD(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaBD, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getEmpresasSistema(int grupoActivo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEmpresasSistema, {grupoActivo}));
}

// Three texts of one type: data location, user name and password. They apply to this request
// alone; the client keeps no copy in a member.
OleVariant APIClienteSistema::getBasesDatos(const QString &cmDatos, const QString &cmUsrName,
                                            const QString &cmPasswrd) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetBasesDatos, {cmDatos, cmUsrName, cmPasswrd}));
}

QString APIClienteSistema::getServer() const
{
    DMBaseAPI client(module());
    // The reply is kept in a variable and its "Result" is read as text by the module's own helper,
    // which gives a QString where decodeFunctionValue would give a variant.
    const OperationReply opened = callOperation(client, kSistemaGetServer, {});
    return sistemaReplyText(opened, "Result");
}

QString APIClienteSistema::getSQLUserName() const
{
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaGetSQLUserName, {});
    return sistemaReplyText(opened, "Result");
}

// Returns a variant, in contrast to getServer and getSQLUserName, so the caller has to convert it
// before using it as a path.
OleVariant APIClienteSistema::getPathSQLServer() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetPathSQLServer, {}));
}

bool APIClienteSistema::esBDEmpleados(const QString &baseDatos) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEsBDEmpleados, {baseDatos}));
    return reply.boolean("Result");
}

// Asks by location, while esBDEmpleados asks by database name. Both parameters are plain texts, so
// the compiler does not notice one given for the other.
bool APIClienteSistema::esBDAgregada(const QString &ubicacion) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEsBDAgregada, {ubicacion}));
    return reply.boolean("Result");
}

// The question is phrased in the negative, and "Result" is returned without inversion. A caller
// must not treat true here like true from esBDEmpleados.
bool APIClienteSistema::noEsBDSeleccionVisitantes(const QString &baseDatos) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaNoEsBDSeleccionVisitantes, {baseDatos}));
    return reply.boolean("Result");
}

OleVariant APIClienteSistema::validarBDEmpleados(const QString &codigo, const QString &ubicacion,
                                                 QString &mensaje) const
{
    // The message is an output. It is cleared first, so the empty text is what goes out as the
    // third argument and an old message cannot be shown after a failure.
    mensaje.clear();
    DMBaseAPI client(module());
    // Kept under a name because it is read twice: by the text helper for the message and through
    // ReplyMembers for the Boolean.
    const OperationReply opened =
        callOperation(client, kSistemaValidarBDEmpleados, {codigo, ubicacion, mensaje});
    const ReplyMembers reply(opened);
    // Stored before the Boolean is read, so the explanation reaches the caller even if "Result"
    // turns out to be unreadable.
    mensaje = sistemaReplyText(opened, "Mensaje");
    // The Boolean is wrapped because the method returns a variant. A negative validation is a
    // variant holding false, not an empty one, so testing for emptiness does not detect it.
    return OleVariant(reply.boolean("Result"));
}

bool APIClienteSistema::crearBDEmpleados(const OleVariant &parametros) const
{
    // Uses settings derived for long steps from the current ones, and passes the credentials as a
    // function instead of a value. backupDB, restoreDB, shrinkDB and crearEstructuraBD build their
    // client the same way; the other operations use the ordinary one.
    DMBaseAPI client(module(), longStepSettings(currentRestSettings()), currentCredentials);
    const ReplyMembers reply(callOperation(client, kSistemaCrearBDEmpleados, {parametros}));
    return reply.boolean("Result");
}

// Runs with the ordinary client, not the one for long steps that crearBDEmpleados uses.
bool APIClienteSistema::empGrabarDBSistema(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEmpGrabarDBSistema, {parametros}));
    return reply.boolean("Result");
}

// Returns the Boolean inside a variant, so the caller has to extract it; the closely related
// empGrabarDBSistema returns a bool directly.
OleVariant APIClienteSistema::grabaDBInfo(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaDB_INFO, {parametros}));
    return OleVariant(reply.boolean("Result"));
}

// Same message handling as validarBDEmpleados: cleared, sent empty, filled from the reply before
// the result is read. False normally comes with a text worth showing in mensaje.
bool APIClienteSistema::conectarseServidor(const QString &conexion, QString &mensaje) const
{
    mensaje.clear();
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaConectarseServidor, {conexion, mensaje});
    const ReplyMembers reply(opened);
    mensaje = sistemaReplyText(opened, "Mensaje");
    return reply.boolean("Result");
}

// Returns whether the server answered true, not a connection object. The five texts go out as
// connection, database, data, user name and password, an order the compiler cannot check.
bool APIClienteSistema::getConexion(const QString &conn, const QString &database, const QString &datos,
                                    const QString &userName, const QString &password) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGetConexion, {conn, database, datos, userName, password}));
    return reply.boolean("Result");
}

// The type number selects which logical name is wanted; it is passed through without a range
// check.
QString APIClienteSistema::getLogicalName(const QString &conexion, const QString &nombre, int tipo) const
{
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaGetLogicalName, {conexion, nombre, tipo});
    return sistemaReplyText(opened, "Result");
}

// The four texts run connection, source, destination, path. Source and destination have the same
// type, so exchanging them would ask for a different copy without a compile error.
OleVariant APIClienteSistema::backupDB(const QString &conexion, const QString &origen, const QString &destino,
                                       const QString &ruta) const
{
    // The current settings are read at the start of the call, so a change made by the user between
    // two backups applies to the second one.
    DMBaseAPI client(module(), longStepSettings(currentRestSettings()), currentCredentials);
    const ReplyMembers reply(callOperation(client, kSistemaBackupDB, {conexion, origen, destino, ruta}));
    return OleVariant(reply.boolean("Result"));
}

// The names come in pairs: data name with its path, then log name with its path. Seven texts share
// one type, so breaking up a pair goes unnoticed until the server acts on it.
OleVariant APIClienteSistema::restoreDB(const QString &conexion, const QString &origen,
                                        const QString &destino, const QString &dataName,
                                        const QString &pathDataName, const QString &logName,
                                        const QString &pathLogName) const
{
    DMBaseAPI client(module(), longStepSettings(currentRestSettings()), currentCredentials);
    // The call returns when the reply is in, and the method then reports the Boolean alone; no
    // progress is available in between.
    const ReplyMembers reply(
        callOperation(client, kSistemaRestoreDB,
                      {conexion, origen, destino, dataName, pathDataName, logName, pathLogName}));
    return OleVariant(reply.boolean("Result"));
}

// The table stands before the database here. In shrinkDB the database comes directly after the
// connection, so the two lists must not be aligned with each other.
OleVariant APIClienteSistema::depurarTabla(const QString &conexion, const QString &tabla,
                                           const QString &database) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaDepurarTabla, {conexion, tabla, database}));
    return OleVariant(reply.boolean("Result"));
}

OleVariant APIClienteSistema::shrinkDB(const QString &conexion, const QString &database) const
{
    // The long-step settings matter here as for a backup: the method waits for the answer, and
    // this is the client chosen for work of that length.
    DMBaseAPI client(module(), longStepSettings(currentRestSettings()), currentCredentials);
    const ReplyMembers reply(callOperation(client, kSistemaShrinkDB, {conexion, database}));
    return OleVariant(reply.boolean("Result"));
}

OleVariant APIClienteSistema::getDBSize(const QString &conn, const QString &database,
                                        bool bUsarConexion) const
{
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaGetDBSize, {conn, database, bUsarConexion});
    // The size is returned as text inside a variant, with no conversion to a number. A caller that
    // wants to compare sizes has to parse it first.
    return OleVariant(sistemaReplyText(opened, "Result"));
}

// Takes the arguments of getDBSize but decodes the reply as a general variant, so the two results
// can differ in type and should not share one conversion.
OleVariant APIClienteSistema::getDataLogSize(const QString &conn, const QString &database,
                                             bool bUsarConexion) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetDataLogSize, {conn, database, bUsarConexion}));
}

OleVariant APIClienteSistema::getGruposSupervisores(int grupo, const QString &sCodigoEmpresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetGruposSupervisores, {grupo, sCodigoEmpresa}));
}

OleVariant APIClienteSistema::getUsuarioSuperSuper(const OleVariant &empresa, int iUsuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioSuperSuper, {empresa, iUsuario}));
}

// The counter is third, ahead of the user and the text, and its current value is sent.
OleVariant APIClienteSistema::grabaUsuariosSupervisores(const OleVariant &empresa, const OleVariant &oDelta,
                                                        int &errorCount, int iUsuario,
                                                        const QString &sTexto) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaUsuariosSupervisores,
                                           {empresa, oDelta, errorCount, iUsuario, sTexto}));
    return resultadoGrabacion(reply, errorCount);
}

// Although the signature matches grabaUsuariosSupervisores, the request has four values and leaves
// the counter out. What the caller put in errorCount has no influence on the request.
OleVariant APIClienteSistema::grabaUsuariosSuperSuper(const OleVariant &empresa, const OleVariant &oDelta,
                                                      int &errorCount, int iUsuario,
                                                      const QString &sTexto) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaUsuariosSuperSuper, {empresa, oDelta, iUsuario, sTexto}));
    // The packet is read before the counter, so if it cannot be decoded, errorCount keeps the
    // caller's value.
    OleVariant result = reply.variant("Result");
    errorCount = reply.integer("ErrorCount");
    // Checked after the counter has been stored. With ErrorCount 1, the caller's variable is
    // already 1 when compruebaGrabacion receives it together with the packet.
    compruebaGrabacion(errorCount, result);
    return result;
}

OleVariant APIClienteSistema::getUsuarioCCosto(const OleVariant &empresa, int iUsuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioCCosto, {empresa, iUsuario}));
}

// The counter is taken by value: it is sent, but the caller's variable does not change. The
// outcome has to be read from the returned variant, because no counter is extracted or checked
// here.
OleVariant APIClienteSistema::grabaUsuarioCCosto(const OleVariant &empresa, const OleVariant &oDelta,
                                                 int errorCount, int iUsuario, const QString &sTexto,
                                                 const QString &sNombreCosteo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGrabaUsuarioCCosto,
                                             {empresa, oDelta, errorCount, iUsuario, sTexto, sNombreCosteo}));
}

// ---- Database creation, patches and table import ----

bool APIClienteSistema::esBDSeleccion(const QString &baseDatos) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEsBDSeleccion, {baseDatos}));
    return reply.boolean("Result");
}

// Another negative question whose answer is passed on without inversion, as in
// noEsBDSeleccionVisitantes.
bool APIClienteSistema::noEsBDCardoVisitantes(const QString &baseDatos) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaNoEsBDCardoVisitantes, {baseDatos}));
    return reply.boolean("Result");
}

// Looks a code up and returns a Boolean, whereas getBDFromDBInfo takes a code and returns a text.
bool APIClienteSistema::existeBDDBInfo(const QString &codigo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaExisteBD_DBINFO, {codigo}));
    return reply.boolean("Result");
}

bool APIClienteSistema::existenEspeciales() const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaExistenEspeciales, {}));
    return reply.boolean("Result");
}

QString APIClienteSistema::getBDFromDBInfo(const QString &dbCodigo) const
{
    // Yields the "Result" text unchanged. This method does not treat an empty text as an error, so
    // the caller decides what it means.
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaGetBDFromDB_INFO, {dbCodigo});
    return sistemaReplyText(opened, "Result");
}

bool APIClienteSistema::crearEstructuraBD(const OleVariant &parametros) const
{
    // Gets the client for long steps, in contrast to the table-filling operations that follow,
    // which use the ordinary settings.
    DMBaseAPI client(module(), longStepSettings(currentRestSettings()), currentCredentials);
    const ReplyMembers reply(callOperation(client, kSistemaCrearEstructuraBD, {parametros}));
    return reply.boolean("Result");
}

// One of four calls with the same form: parameters in, Boolean out. They are separate requests,
// and no order among them is enforced here, so the caller must run them in sequence and stop on
// false if it needs to.
bool APIClienteSistema::creaInicialesTabla(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaCreaInicialesTabla, {parametros}));
    return reply.boolean("Result");
}

// Shares its form with creaInicialesTabla. The parameters are a const variant, so the same value
// can be reused for the next step.
bool APIClienteSistema::creaSugeridosTabla(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaCreaSugeridosTabla, {parametros}));
    return reply.boolean("Result");
}

bool APIClienteSistema::creaDiccionarioTabla(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaCreaDiccionarioTabla, {parametros}));
    return reply.boolean("Result");
}

// Separate from existenEspeciales, which takes no arguments and answers yes or no; this method
// does not ask that question itself.
bool APIClienteSistema::creaEspeciales(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaCreaEspeciales, {parametros}));
    return reply.boolean("Result");
}

// The four budget operations take one variant and return a Boolean. A false from one does not
// prevent the next from being called, so the decision to go on lies with the caller.
bool APIClienteSistema::prepararPresupuestos(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaPrepararPresupuestos, {parametros}));
    return reply.boolean("Result");
}

bool APIClienteSistema::catalogosPresupuestos(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaCatalogosPresupuestos, {parametros}));
    return reply.boolean("Result");
}

bool APIClienteSistema::empleadosPresupuestos(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEmpleadosPresupuestos, {parametros}));
    return reply.boolean("Result");
}

// Runs with the ordinary connection settings, like the other budget steps.
bool APIClienteSistema::optimizarPresupuestos(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaOptimizarPresupuestos, {parametros}));
    return reply.boolean("Result");
}

// The parameters are in/out. They are sent complete, so they are not emptied first as pure outputs
// are elsewhere in this class.
bool APIClienteSistema::ejecutaMotorPatch(OleVariant &parametros) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaEjecutaMotorPatch, {parametros}));
    // Replaces the caller's parameters before the result is known. After a false answer the
    // variable holds the server's version; a caller that wants to try again with the original must
    // keep a copy.
    parametros = reply.variant("Parametros");
    return reply.boolean("Result");
}

// Takes its parameters as const and returns the progress as a separate value, so polling
// repeatedly with the same variable is possible. This method asks once and does not wait.
OleVariant APIClienteSistema::getMotorPatchAvance(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetMotorPatchAvance, {parametros}));
}

OleVariant APIClienteSistema::consultaActualizarBDs(int tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaConsultaActualizarBDs, {tipo}));
}

// Location, user and password are sent with the request and again by the two column reads below,
// because no connection is held between these calls.
OleVariant APIClienteSistema::getTablasBD(const QString &baseDatosUbicacion, const QString &usuario,
                                          const QString &password) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetTablasBD, {baseDatosUbicacion, usuario, password}));
}

// The table name is the fourth text, after the password. It extends the argument list of
// getTablasBD without changing the first three places.
OleVariant APIClienteSistema::getCamposTabla(const QString &baseDatosUbicacion, const QString &usuario,
                                             const QString &password, const QString &tabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetCamposTabla, {baseDatosUbicacion, usuario, password, tabla}));
}

// Same arguments as getCamposTabla; the constant alone separates the key columns from the full
// list.
OleVariant APIClienteSistema::getCamposLlaveTabla(const QString &baseDatosUbicacion, const QString &usuario,
                                                  const QString &password, const QString &tabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetCamposLlaveTabla, {baseDatosUbicacion, usuario, password, tabla}));
}

// Identifies the database through the company variant, where the three reads above take a location
// and a login.
OleVariant APIClienteSistema::getTablaInfo(const OleVariant &empresa, const QString &tabla) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetTablaInfo, {empresa, tabla}));
}

OleVariant APIClienteSistema::importarTablas(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaImportarTablas, {empresa, parametros}));
}

// Sends the text lines with the parameters and returns the analysed data. No import check follows:
// the method reports what the server found and leaves the decision to the caller.
OleVariant APIClienteSistema::importarTablaCSVGetASCII(const OleVariant &empresa,
                                                       const OleVariant &parametros,
                                                       const OleVariant &listaASCII, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaImportarTablaCSVGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    // A non-zero count does not raise an exception at this point. With ErrorCount 3 the caller
    // gets errorCount 3 and still receives the data.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// The list precedes the parameters, while importarTablaCSVGetASCII puts the parameters second.
// Both are variants, so code copied from one to the other needs its order changed.
OleVariant APIClienteSistema::importarTablaCSVLista(const OleVariant &empresa, const OleVariant &lista,
                                                    const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaImportarTablaCSVLista, {empresa, lista, parametros}));
}

// ---- Scheduled sending, e-mail and notifications ----

OleVariant APIClienteSistema::getTareaCalendario(const OleVariant &empresa, int grupo) const
{
    // Takes the same arguments as getTareaCalendarioEmpresa, so the choice between the two shows
    // in the operation constant and nowhere else.
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetTareaCalendario, {empresa, grupo}));
}

OleVariant APIClienteSistema::getTareaCalendarioEmpresa(const OleVariant &empresa, int grupo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetTareaCalendarioEmpresa, {empresa, grupo}));
}

OleVariant APIClienteSistema::grabaCalendario(const OleVariant &oDelta, int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaCalendario, {oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::grabaTareaCalendario(const OleVariant &empresa, const OleVariant &parametros,
                                                   OleVariant &datos) const
{
    // An output only: it is emptied, sent empty, and filled from "Datos". There is no counter, so
    // the outcome is to be judged from the two returned variants.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaTareaCalendario, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

OleVariant APIClienteSistema::getTareaUsuario(const OleVariant &empresa, int folio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetTareaUsuario, {empresa, folio}));
}

// The folio follows the counter. With counter 0 and folio 25 the values after the delta are 0, 25;
// reversed, both would still be valid integers.
OleVariant APIClienteSistema::grabaTareaUsuario(const OleVariant &oDelta, int &errorCount, int folio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaTareaUsuario, {oDelta, errorCount, folio}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getTareaRoles(const OleVariant &empresa, int folio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetTareaRoles, {empresa, folio}));
}

// Has the same layout as grabaTareaUsuario, with the folio last, and differs in the operation that
// receives the delta.
OleVariant APIClienteSistema::grabaTareaRoles(const OleVariant &oDelta, int &errorCount, int folio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaTareaRoles, {oDelta, errorCount, folio}));
    return resultadoGrabacion(reply, errorCount);
}

// The counter is the sole result. The operation type is passed through as a number and decides on
// the server what is removed, so user code and role code are both sent regardless of it.
void APIClienteSistema::borrarUsuarioRolCalendario(const OleVariant &empresa, int folio, int iUsCodigo,
                                                   const QString &sRoCodigo, int iTipoOperacion,
                                                   int &iErrorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaBorrarUsuarioRolCalendario,
                      {empresa, folio, iUsCodigo, sRoCodigo, iTipoOperacion, iErrorCount}));
    // The member name carries the prefix here: "iErrorCount", not the "ErrorCount" read by other
    // methods. The value is stored and not checked, so a caller that ignores it misses a rejected
    // deletion.
    iErrorCount = reply.integer("iErrorCount");
}

OleVariant APIClienteSistema::getSuscripcionesCalendarioReportes(const OleVariant &empresa, int reporte) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetSuscripcionesCalendarioReportes, {empresa, reporte}));
}

// Selects by user, where getSuscripcionesCalendarioReportes selects by report. Both second
// arguments are integers, so one given for the other would not be noticed.
OleVariant APIClienteSistema::getUsuarioSuscripCalendarioReporte(const OleVariant &empresa, int usuario) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaGetUsuarioSuscripCalendarioReporte, {empresa, usuario}));
}

void APIClienteSistema::agregarSolicitudEnvioProgramado(int folio, int reporte, const QString &nombre,
                                                        QString &mensaje) const
{
    // Emptied before sending, so after an exception no message from an earlier request remains in
    // the caller's variable.
    mensaje.clear();
    DMBaseAPI client(module());
    const OperationReply opened =
        callOperation(client, kSistemaAgregarSolicitudEnvioProgramado, {folio, reporte, nombre, mensaje});
    // The message is the one thing returned, so the caller has to read it to learn how the request
    // was received.
    mensaje = sistemaReplyText(opened, "Mensaje");
}

// Sends the message as the caller passed it, without clearing it first as
// agregarSolicitudEnvioProgramado does. If the call throws, the variable keeps its earlier text.
void APIClienteSistema::cancelarEnvio(int folio, QString &mensaje) const
{
    DMBaseAPI client(module());
    const OperationReply opened = callOperation(client, kSistemaCancelarEnvio, {folio, mensaje});
    mensaje = sistemaReplyText(opened, "Mensaje");
}

// The company and a parameter variant are the whole request, as in the two log reads that follow.
// The filters therefore have to be packed into the variant by the caller.
OleVariant APIClienteSistema::getSolicitudEnvio(const OleVariant &empresa, const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetSolicitudEnvio, {empresa, parametros}));
}

OleVariant APIClienteSistema::getBitacoraReportes(const OleVariant &empresa,
                                                  const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetBitacoraReportes, {empresa, parametros}));
}

OleVariant APIClienteSistema::getBitacoraCorreos(const OleVariant &empresa,
                                                 const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetBitacoraCorreos, {empresa, parametros}));
}

OleVariant APIClienteSistema::getSistEnvioEmail(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetSistEnvioEmail, {empresa}));
}

// The folio is a text here, whereas the calendar task methods take it as an integer.
OleVariant APIClienteSistema::getRolesNotificacionEmail(const OleVariant &empresa, const QString &folio) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetRolesNotificacionEmail, {empresa, folio}));
}

// Keeps the text folio after the counter, the same position the integer folio has in
// grabaTareaRoles.
OleVariant APIClienteSistema::grabaRolesNotificacionEmail(const OleVariant &oDelta, int &errorCount,
                                                          const QString &folio) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaRolesNotificacionEmail, {oDelta, errorCount, folio}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::validarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // The reply of this operation is read as a parameter list, not with decodeFunctionValue.
    // guardarEmailEmpresarialBidireccional does the same, so a change of decoder has to consider
    // both.
    return sistemaReplyParameterList(
        callOperation(client, kSistemaValidarEmailEmpresarialBidireccional, {empresa, parametros}));
}

// Takes the arguments of the validating call but does not run that validation itself; a caller
// that wants it has to make both requests.
OleVariant APIClienteSistema::guardarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                                   const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return sistemaReplyParameterList(
        callOperation(client, kSistemaGuardarEmailEmpresarialBidireccional, {empresa, parametros}));
}

OleVariant APIClienteSistema::getEmailEmpleadoColabora(const OleVariant &empresa,
                                                       const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    // Returns to the general decoder, although the arguments match those of the two methods above
    // that read a parameter list.
    return decodeFunctionValue(
        callOperation(client, kSistemaGetEmailEmpleadoColabora, {empresa, parametros}));
}

// ---- Application tree, cafeteria, supervisors, test cases and other services ----

OleVariant APIClienteSistema::getUsuarioArbolApp(int iUsuario, int iExe) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUsuarioArbolApp, {iUsuario, iExe}));
}

// The user and program numbers identify the tree and come before the delta, so the counter ends up
// fourth.
OleVariant APIClienteSistema::grabaArbolApp(int iUsuario, int iExe, const OleVariant &oDelta,
                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaGrabaArbolApp, {iUsuario, iExe, oDelta, errorCount}));
    return resultadoGrabacion(reply, errorCount);
}

// Companies are given as one text, passed on without being split. Two Booleans stand side by side,
// the log flag and then the one for new entities, and swapping them would compile.
OleVariant APIClienteSistema::prendeDerechosEntidades(const QString &empresas, const OleVariant &destino,
                                                      bool bitacora, bool soloEntidadesNuevas,
                                                      int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaPrendeDerechosEntidades,
                                           {empresas, destino, bitacora, soloEntidadesNuevas, errorCount}));
    // Stored without a check, so a reply with errors returns normally and the caller has to test
    // the counter.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

OleVariant APIClienteSistema::getEmpresasAccesosGruposAcceso(const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEmpresasAccesosGruposAcceso, {parametros}));
}

OleVariant APIClienteSistema::grabaBaseAdicionales(const OleVariant &empresa, int grupoUsuarios) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaBaseAdicionales, {empresa, grupoUsuarios}));
    // Wrapped to fit the variant return type; a refusal is a variant holding false.
    return OleVariant(reply.boolean("Result"));
}

// The last argument is sent as a Boolean and alters the question the server answers, so two calls
// with the same group and company may give different results.
bool APIClienteSistema::supervisoresRelacionadosGrupo(int iGrupo, const QString &sCompany,
                                                      bool bValidarUsSupervisores) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaSupervisoresRelacionadosGrupo,
                                           {iGrupo, sCompany, bValidarUsSupervisores}));
    return reply.boolean("Result");
}

// The one method here that runs inside the connection retry. Length and block flag are outputs
// alone: the request carries the group and the company, not the caller's values, in contrast to
// getUsuarios.
OleVariant APIClienteSistema::getUsuariosSupervisor(int &longitud, int grupo, bool &blockSistema,
                                                    const OleVariant &empresa) const
{
    // Declared outside the lambda because it is returned after the attempts are over. The lambda
    // captures by reference, so an attempt writes directly to this variable and to the caller's
    // two references.
    OleVariant result;
    // A new module client for each attempt, so that an address corrected from the dialog counts
    // at the next one.
    const bool answered = runWithConnectionRetry(
        [&] {
            // Reset at the start of an attempt, so nothing from an interrupted one is carried into
            // the next.
            result = OleVariant(0);
            DMBaseAPI client(module());
            const OperationReply opened =
                callOperation(client, kSistemaGetUsuariosSupervisor, {grupo, empresa});
            const ReplyMembers reply(opened);
            // Written as soon as it is read. If the attempt fails on a later member, the caller's
            // length has changed although no result was obtained.
            longitud = reply.integer("Longitud");
            // This operation sends the flag as text, so ReplyMembers::boolean is not used; the
            // text helper converts it.
            blockSistema = sistemaReplyTextBoolean(opened, "BlockSistema");
            // The function value is a byte stream with its own decoder, which is why the opened
            // reply is kept beside ReplyMembers.
            result = sistemaReplyByteStream(opened, "Result");
        },
        BadAddressRule::ShowFixedText);
    // Without an answer the method returns the integer 0 as a variant, neither empty nor null.
    // Callers have to recognise that value before treating the result as data.
    return answered ? result : OleVariant(0);
}

OleVariant APIClienteSistema::getUserConfidencialidad(int userId, const QString &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetUserConfidencialidad, {userId, empresa}));
}

// Returns a count, while existeHuellaRegistrada returns a Boolean. The company is a variant here
// and a text there, and it comes first instead of last.
int APIClienteSistema::cantidadHuellaRegistrada(const OleVariant &empresa, int empleado, int biometrico,
                                                int tipo) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaCantidadHuellaRegistrada, {empresa, empleado, biometrico, tipo}));
    return reply.integer("Result");
}

OleVariant APIClienteSistema::extraerChecadasBitTerm(const OleVariant &empresa, const OleVariant &parametros,
                                                     OleVariant &datos) const
{
    // The caller's data is discarded before the request, which therefore carries an empty variant
    // as its third value.
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaExtraerChecadasBitTerm, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

// Uses the output handling of extraerChecadasBitTerm: datos comes back from its own member, apart
// from the function value, and is stored first.
OleVariant APIClienteSistema::generaReloj(const OleVariant &empresa, const OleVariant &parametros,
                                          OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGeneraReloj, {empresa, parametros, datos}));
    datos = reply.variant("Datos");
    return reply.variant("Result");
}

OleVariant APIClienteSistema::getConfigCafeteria(const QString &identificador, OleVariant &calendario) const
{
    // The calendar comes back beside the configuration in one reply. Emptying it first avoids
    // pairing a new configuration with an old calendar when the call fails.
    calendario = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGetConfigCafeteria, {identificador, calendario}));
    calendario = reply.variant("Calendario");
    return reply.variant("Result");
}

// Saves configuration and calendar together, in the manner of grabaGruposAdic. ErrorCount goes
// with the returned packet, and ErrorCalendCount goes with valor.
OleVariant APIClienteSistema::grabaConfigCafeteria(const OleVariant &empresa, const OleVariant &oDelta,
                                                   const OleVariant &oCalend, int &errorCount,
                                                   int &errorCalendCount, OleVariant &valor) const
{
    valor = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaConfigCafeteria,
                                           {empresa, oDelta, oCalend, errorCount, errorCalendCount, valor}));
    // Both counters and both packets are taken from the reply before the checks begin, so the
    // caller's references are up to date whatever the checks do.
    errorCount = reply.integer("ErrorCount");
    errorCalendCount = reply.integer("ErrorCalendCount");
    valor = reply.variant("Valor");
    OleVariant resultado = reply.variant("Result");
    compruebaGrabacion(errorCount, resultado);
    // The calendar has its own check. With ErrorCount 0 and ErrorCalendCount 1, the configuration
    // passes as having no rejected rows, and the 1 is examined here with the packet in valor.
    compruebaGrabacion(errorCalendCount, valor);
    return resultado;
}

OleVariant APIClienteSistema::copiarConfiguracionCafeteria(const OleVariant &empresa,
                                                           const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaCopiarConfiguracionCafeteria, {empresa, parametros}));
}

// The filter is a variant and the single argument; no company is sent beside it.
OleVariant APIClienteSistema::getSistListEstaciones(const OleVariant &filtro) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetSistListEstaciones, {filtro}));
}

OleVariant APIClienteSistema::importarEmpSupervisorGetASCII(const OleVariant &empresa,
                                                            const OleVariant &parametros,
                                                            const OleVariant &listaASCII,
                                                            int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaImportarEmpSupervisorGetASCII,
                                           {empresa, parametros, listaASCII, errorCount}));
    // The number of faulty lines is handed over without an exception, so a caller should look at
    // it before going on to importarEmpSupervisorLista.
    errorCount = reply.integer("ErrorCount");
    return reply.variant("Result");
}

// Sends the list second and the parameters third, as the CSV table import does.
OleVariant APIClienteSistema::importarEmpSupervisorLista(const OleVariant &empresa, const OleVariant &lista,
                                                         const OleVariant &parametros) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(
        callOperation(client, kSistemaImportarEmpSupervisorLista, {empresa, lista, parametros}));
}

// The company comes last here, after the employee and the badge, unlike the methods that begin
// with it. The badge text in the reply is returned unchanged.
QString APIClienteSistema::getNuevoGafete(int iEmpleado, const QString &sGafete,
                                          const OleVariant &oEmpresa) const
{
    DMBaseAPI client(module());
    const OperationReply opened =
        callOperation(client, kSistemaGetNuevoGafete, {iEmpleado, sGafete, oEmpresa});
    return sistemaReplyText(opened, "Result");
}

// sMensaje is an input here and is sent as given; it is not the output that mensaje is elsewhere.
// The log is what comes back through a reference.
OleVariant APIClienteSistema::actualizarTarjetaB2(const OleVariant &empresa, const QString &sMensaje,
                                                  OleVariant &bitacora) const
{
    bitacora = OleVariant();
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kSistemaActualizarTarjetaB2, {empresa, sMensaje, bitacora}));
    bitacora = reply.variant("Bitacora");
    return reply.variant("Result");
}

// Reads the member "Result" as a variant through ReplyMembers, where neighbouring reads use
// decodeFunctionValue.
OleVariant APIClienteSistema::obtenerDatasetReporte(const OleVariant &empresa, int empleado) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaObtenerDatasetReporte, {empresa, empleado}));
    return reply.variant("Result");
}

OleVariant APIClienteSistema::getCasosPrueba(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetCasosPrueba, {empresa}));
}

// The counter is not part of this request: company and delta are sent, and errorCount is used when
// the reply is evaluated. A starting value set by the caller has no effect on the server.
OleVariant APIClienteSistema::grabaCasosPrueba(const OleVariant &empresa, const OleVariant &oDelta,
                                               int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaCasosPrueba, {empresa, oDelta}));
    return resultadoGrabacion(reply, errorCount);
}

// The test number narrows the events to one case; it is passed on without a check that the case
// exists.
OleVariant APIClienteSistema::getEventosCasoPruebas(const OleVariant &empresa, int iPruebaID) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEventosCasoPruebas, {empresa, iPruebaID}));
}

// Posts company and delta without a counter, like grabaCasosPrueba, and leaves the evaluation of
// the reply to resultadoGrabacion.
OleVariant APIClienteSistema::grabaEventosCasoPruebas(const OleVariant &empresa, const OleVariant &oDelta,
                                                      int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaEventosCasoPruebas, {empresa, oDelta}));
    return resultadoGrabacion(reply, errorCount);
}

OleVariant APIClienteSistema::getEscenarios(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kSistemaGetEscenarios, {empresa}));
}

// Also sends no counter. Adding one to the braces would give the operation a third value, so it
// has to be done together with a change to the operation constant.
OleVariant APIClienteSistema::grabaEscenarios(const OleVariant &empresa, const OleVariant &oDelta,
                                              int &errorCount) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kSistemaGrabaEscenarios, {empresa, oDelta}));
    return resultadoGrabacion(reply, errorCount);
}

} // namespace cardo
