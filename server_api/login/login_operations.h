/*
 * Describes, as compile-time constants, what each login-module call sends and how its answer is
 * laid out. A request table lists the JSON members with the kind each is written as, and a
 * descriptor ties that table to the operation name, the resource and the reply shape. The
 * descriptors are then copied into one array, which loginOperations() exposes as a span for code
 * that walks the whole module. A descriptor uses its table in a constant initialiser, so a table
 * has to precede its descriptor, and both have to precede the array.
 */
#pragma once

#include "server_api/codec/server_operation.h"

#include <span>

namespace cardo {

// The operations of the login module ("login", library "LoginAPI", envelope B). Four resources
// are spelled in lower case: "usuariologin", "getcompanys", "getempleado" and
// "getempleadosbuscadosdevex". The only JSON number sent is "Temperatura".

inline constexpr RequestMember kLoginUsuarioLoginMembers[] = {
    {QLatin1String("NombreCorto"), MemberKind::Text},
    {QLatin1String("Clave"), MemberKind::Text},
    {QLatin1String("ComputerName"), MemberKind::Text},
    {QLatin1String("AllowReentry"), MemberKind::Boolean},
    {QLatin1String("Datos"), MemberKind::Variant},
    {QLatin1String("Autorizacion"), MemberKind::Variant},
    {QLatin1String("Intentos"), MemberKind::Integer},
    {QLatin1String("lRegistrarIngresoLogin"), MemberKind::Boolean},
};
// OutParameters fits a reply that is an object of named members: Datos, Autorizacion and Intentos
// come back beside "Result", for example "Intentos":"3","Result":4. Those three are therefore in
// the request table and in the reply. Messages quote the name "UsuarioLogin", while the request
// goes to the lower-case resource.
inline constexpr ServerOperation kLoginUsuarioLogin{QLatin1String("UsuarioLogin"),
                                                    QLatin1String("usuariologin"), kLoginUsuarioLoginMembers,
                                                    ReplyShape::OutParameters};

// Tipo travels both ways: it goes out as quoted text such as "1" and is read again from the reply.
// There is no password row; the user is given by sDominioUsuario, for instance DOM\juan.
inline constexpr RequestMember kLoginLoginADMembers[] = {
    {QLatin1String("ComputerName"), MemberKind::Text},
    {QLatin1String("AllowReentry"), MemberKind::Boolean},
    {QLatin1String("Tipo"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
    {QLatin1String("Autorizacion"), MemberKind::Variant},
    {QLatin1String("sDominioUsuario"), MemberKind::Text},
};
inline constexpr ServerOperation kLoginLoginAD{QLatin1String("LoginAD"), QLatin1String("LoginAD"),
                                               kLoginLoginADMembers, ReplyShape::OutParameters};

// The user is an integer here, not the text NombreCorto of the login. Integer members are written
// as quoted text, so 7 gives {"Usuario":"7"}.
inline constexpr RequestMember kLoginUsuarioLogoutMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
};
// Just one integer comes back, yet the shape is OutParameters, because the number sits in an
// object as {"Result":"0"}. FunctionValue is for replies whose whole value is the answer.
inline constexpr ServerOperation kLoginUsuarioLogout{QLatin1String("UsuarioLogout"),
                                                     QLatin1String("UsuarioLogout"),
                                                     kLoginUsuarioLogoutMembers, ReplyShape::OutParameters};

// Intentos goes one way here, as the shape None brings nothing back; in UsuarioLogin the same
// member is also updated from the reply.
inline constexpr RequestMember kLoginUsuarioBloqueaMembers[] = {
    {QLatin1String("NombreCorto"), MemberKind::Text},
    {QLatin1String("ComputerName"), MemberKind::Text},
    {QLatin1String("Intentos"), MemberKind::Integer},
};
// With None the content of a successful reply is not decoded, so a caller learns nothing beyond
// the absence of an error.
inline constexpr ServerOperation kLoginUsuarioBloquea{QLatin1String("UsuarioBloquea"),
                                                      QLatin1String("UsuarioBloquea"),
                                                      kLoginUsuarioBloqueaMembers, ReplyShape::None};

// Boolean members are bare JSON literals, unlike the quoted integers: true gives
// {"lValorBloqueo":true}.
inline constexpr RequestMember kLoginGrabaBloqueoSistemaMembers[] = {
    {QLatin1String("lValorBloqueo"), MemberKind::Boolean},
};
inline constexpr ServerOperation kLoginGrabaBloqueoSistema{
    QLatin1String("GrabaBloqueoSistema"), QLatin1String("GrabaBloqueoSistema"),
    kLoginGrabaBloqueoSistemaMembers, ReplyShape::None};

// Both passwords have the kind Text, so the compiler cannot tell the two rows apart; the expected
// body in the tests, "ClaveActual":"a","ClaveNueva":"b", pins their order.
inline constexpr RequestMember kLoginUsuarioCambiaPswdMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("ClaveActual"), MemberKind::Text},
    {QLatin1String("ClaveNueva"), MemberKind::Text},
};
inline constexpr ServerOperation kLoginUsuarioCambiaPswd{QLatin1String("UsuarioCambiaPswd"),
                                                         QLatin1String("UsuarioCambiaPswd"),
                                                         kLoginUsuarioCambiaPswdMembers, ReplyShape::None};

// sUsuario is text, whereas the Usuario of the password change is an integer. All five rows share
// one kind, so their order deserves care when editing.
inline constexpr RequestMember kLoginEnviaClaveTemporalMembers[] = {
    {QLatin1String("sUsuario"), MemberKind::Text},
    {QLatin1String("sClaveCifrada"), MemberKind::Text},
    {QLatin1String("sCorreoRemitente"), MemberKind::Text},
    {QLatin1String("sDescripRemitente"), MemberKind::Text},
    {QLatin1String("sCorreoValidar"), MemberKind::Text},
};
// The answer is a Boolean wrapped in an object, {"Result":true}, which is why this is not a
// FunctionValue.
inline constexpr ServerOperation kLoginEnviaClaveTemporal{
    QLatin1String("EnviaClaveTemporal"), QLatin1String("EnviaClaveTemporal"), kLoginEnviaClaveTemporalMembers,
    ReplyShape::OutParameters};

// A zero is sent like any other number: user 7 with type 0 gives {"Usuario":"7","Tipo":"0"}.
inline constexpr RequestMember kLoginGetCompanysMembers[] = {
    {QLatin1String("Usuario"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
// The reply's whole value is the data packet itself, with no "Datos" member around it.
inline constexpr ServerOperation kLoginGetCompanys{QLatin1String("GetCompanys"), QLatin1String("getcompanys"),
                                                   kLoginGetCompanysMembers, ReplyShape::FunctionValue};

// Company is plain text such as "DEMO", not the Empresa variant that many other operations send.
inline constexpr RequestMember kLoginGetAccesosMembers[] = {
    {QLatin1String("Grupo"), MemberKind::Integer},
    {QLatin1String("Company"), MemberKind::Text},
};
// The rights arrive as an array nested under "Result". Its last element is the low bound, not a
// right: two values followed by 1 make an array indexed 1 to 2.
inline constexpr ServerOperation kLoginGetAccesos{QLatin1String("GetAccesos"), QLatin1String("GetAccesos"),
                                                  kLoginGetAccesosMembers, ReplyShape::OutParameters};

inline constexpr RequestMember kLoginGetPatronesMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetPatrones{QLatin1String("GetPatrones"), QLatin1String("GetPatrones"),
                                                   kLoginGetPatronesMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kLoginGetTipoPeriodoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetTipoPeriodo{QLatin1String("GetTipoPeriodo"),
                                                      QLatin1String("GetTipoPeriodo"),
                                                      kLoginGetTipoPeriodoMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kLoginCheckVersionDatosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
};
// FunctionValue tells where the value sits, not its type: here it is a parameter list, with
// entries such as VersionActual and VersionUltima that the caller looks up by key.
inline constexpr ServerOperation kLoginCheckVersionDatos{
    QLatin1String("CheckVersionDatos"), QLatin1String("CheckVersionDatos"), kLoginCheckVersionDatosMembers,
    ReplyShape::FunctionValue};

// The empty braces mean no request members; the body is then the empty object {}, not an empty
// text.
inline constexpr ServerOperation kLoginGetSeguridad{
    QLatin1String("GetSeguridad"), QLatin1String("GetSeguridad"), {}, ReplyShape::FunctionValue};

// Valores is a whole array whose positions follow IndiceSeguridad, counted from 0. It is written
// as its elements followed by the low bound, so 90 and 8 go out as two entries and a final 0.
inline constexpr RequestMember kLoginSetSeguridadMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Valores"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginSetSeguridad{QLatin1String("SetSeguridad"),
                                                    QLatin1String("SetSeguridad"), kLoginSetSeguridadMembers,
                                                    ReplyShape::None};

// Reading these settings needs no Empresa, while writing them back does.
inline constexpr ServerOperation kLoginGetNotificacionAdvertencia{QLatin1String("GetNotificacionAdvertencia"),
                                                                  QLatin1String("GetNotificacionAdvertencia"),
                                                                  {},
                                                                  ReplyShape::FunctionValue};

// IndiceNotificacionAdvertencia names positions 1 to 5 only, but positions 0, 6 and 7 are sent
// back too, so Valores has to be the complete array that was read.
inline constexpr RequestMember kLoginSetNotificacionAdvertenciaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Valores"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginSetNotificacionAdvertencia{
    QLatin1String("SetNotificacionAdvertencia"), QLatin1String("SetNotificacionAdvertencia"),
    kLoginSetNotificacionAdvertenciaMembers, ReplyShape::None};

// This read is one of the retrying operations: if the user gives up, the caller gets the integer 0
// in place of an array and must be ready for it.
inline constexpr ServerOperation kLoginGetServicioReportesCorreos{QLatin1String("GetServicioReportesCorreos"),
                                                                  QLatin1String("GetServicioReportesCorreos"),
                                                                  {},
                                                                  ReplyShape::FunctionValue};

// Positions in Valores follow IndiceServicioReportesCorreos, from 0 for DirectorioReportes to 5
// for TemperaturaMaximaTerminales.
inline constexpr RequestMember kLoginSetServicioReportesCorreosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Valores"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginSetServicioReportesCorreos{
    QLatin1String("SetServicioReportesCorreos"), QLatin1String("SetServicioReportesCorreos"),
    kLoginSetServicioReportesCorreosMembers, ReplyShape::None};

// Float is the kind written without quotes: 37.5 gives {"Temperatura":37.5}, where Integer would
// produce quoted text.
inline constexpr RequestMember kLoginGrabaLimiteTemperaturaTerminalesMembers[] = {
    {QLatin1String("Temperatura"), MemberKind::Float},
};
// Unlike GrabaBloqueoSistema, this write has a value to read back.
inline constexpr ServerOperation kLoginGrabaLimiteTemperaturaTerminales{
    QLatin1String("GrabaLimiteTemperaturaTerminales"), QLatin1String("GrabaLimiteTemperaturaTerminales"),
    kLoginGrabaLimiteTemperaturaTerminalesMembers, ReplyShape::FunctionValue};

// Datos is listed although it is filled by the reply: it goes out as an empty variant whatever the
// caller's variable holds.
inline constexpr RequestMember kLoginGetEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
};
// The row comes back in Datos and "Result" tells whether it was found. That flag must be a JSON
// true or false; the text "true" is refused.
inline constexpr ServerOperation kLoginGetEmpleado{QLatin1String("GetEmpleado"), QLatin1String("getempleado"),
                                                   kLoginGetEmpleadoMembers, ReplyShape::OutParameters};

// sNavega carries a condition such as CB_ACTIVO='S'. An empty one is still sent, as "sNavega":"".
inline constexpr RequestMember kLoginGetEmpleadoAnteriorMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("sNavega"), MemberKind::Text},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetEmpleadoAnterior{
    QLatin1String("GetEmpleadoAnterior"), QLatin1String("GetEmpleadoAnterior"),
    kLoginGetEmpleadoAnteriorMembers, ReplyShape::OutParameters};

// The rows equal those of GetEmpleadoAnterior; the direction of the move is expressed by the
// resource alone.
inline constexpr RequestMember kLoginGetEmpleadoSiguienteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("sNavega"), MemberKind::Text},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetEmpleadoSiguiente{
    QLatin1String("GetEmpleadoSiguiente"), QLatin1String("GetEmpleadoSiguiente"),
    kLoginGetEmpleadoSiguienteMembers, ReplyShape::OutParameters};

// TipoLookup comes after Datos, so this table is not GetEmpleado's with a row put in before the
// out variant.
inline constexpr RequestMember kLoginGetLookupEmpleadoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Empleado"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
    {QLatin1String("TipoLookup"), MemberKind::Integer},
};
inline constexpr ServerOperation kLoginGetLookupEmpleado{
    QLatin1String("GetLookupEmpleado"), QLatin1String("GetLookupEmpleado"), kLoginGetLookupEmpleadoMembers,
    ReplyShape::OutParameters};

// A criterion left blank is sent as empty text rather than omitted, so the body has all seven
// members every time.
inline constexpr RequestMember kLoginGetEmpleadosBuscadosMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("sPaterno"), MemberKind::Text},
    {QLatin1String("sMaterno"), MemberKind::Text},   {QLatin1String("sNombre"), MemberKind::Text},
    {QLatin1String("sRFC"), MemberKind::Text},       {QLatin1String("sNSS"), MemberKind::Text},
    {QLatin1String("sBanca"), MemberKind::Text},
};
inline constexpr ServerOperation kLoginGetEmpleadosBuscados{
    QLatin1String("GetEmpleadosBuscados"), QLatin1String("GetEmpleadosBuscados"),
    kLoginGetEmpleadosBuscadosMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kLoginGetEmpleadosBuscadosDevExMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("sPista"), MemberKind::Text},
};
// The resource cannot be had by lower-casing the name, as the underscore of
// "GetEmpleadosBuscados_DevEx" is dropped as well.
inline constexpr ServerOperation kLoginGetEmpleadosBuscadosDevEx{
    QLatin1String("GetEmpleadosBuscados_DevEx"), QLatin1String("getempleadosbuscadosdevex"),
    kLoginGetEmpleadosBuscadosDevExMembers, ReplyShape::FunctionValue};

// There is neither Numero nor Datos: the period is what is being asked for, and it comes back as
// the whole value.
inline constexpr RequestMember kLoginGetPeriodoInicialMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},
};
inline constexpr ServerOperation kLoginGetPeriodoInicial{
    QLatin1String("GetPeriodoInicial"), QLatin1String("GetPeriodoInicial"), kLoginGetPeriodoInicialMembers,
    ReplyShape::FunctionValue};

// Year, Tipo and Numero together select a period, for example 2024, 1 and 5.
inline constexpr RequestMember kLoginGetPeriodoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},    {QLatin1String("Numero"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetPeriodo{QLatin1String("GetPeriodo"), QLatin1String("GetPeriodo"),
                                                  kLoginGetPeriodoMembers, ReplyShape::OutParameters};

// For the neighbouring periods, Numero is the period to start from; the client sends it as it is
// and does no adding or subtracting.
inline constexpr RequestMember kLoginGetPeriodoAnteriorMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},    {QLatin1String("Numero"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetPeriodoAnterior{
    QLatin1String("GetPeriodoAnterior"), QLatin1String("GetPeriodoAnterior"), kLoginGetPeriodoAnteriorMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kLoginGetPeriodoSiguienteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant}, {QLatin1String("Year"), MemberKind::Integer},
    {QLatin1String("Tipo"), MemberKind::Integer},    {QLatin1String("Numero"), MemberKind::Integer},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetPeriodoSiguiente{
    QLatin1String("GetPeriodoSiguiente"), QLatin1String("GetPeriodoSiguiente"),
    kLoginGetPeriodoSiguienteMembers, ReplyShape::OutParameters};

// Parametros is declared as a Variant but carries a parameter list, written with the tag
// "VelaParams".
inline constexpr RequestMember kLoginGetNominaAnteriorMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetNominaAnterior{
    QLatin1String("GetNominaAnterior"), QLatin1String("GetNominaAnterior"), kLoginGetNominaAnteriorMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kLoginGetNominaSiguienteMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
    {QLatin1String("Datos"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetNominaSiguiente{
    QLatin1String("GetNominaSiguiente"), QLatin1String("GetNominaSiguiente"), kLoginGetNominaSiguienteMembers,
    ReplyShape::OutParameters};

inline constexpr RequestMember kLoginGetDatosActualizacionClienteMembers[] = {
    {QLatin1String("Parametros"), MemberKind::Variant},
};
// The value has to be a parameter list; an integer there is refused as a bad reply.
inline constexpr ServerOperation kLoginGetDatosActualizacionCliente{
    QLatin1String("GetDatosActualizacionCliente"), QLatin1String("GetDatosActualizacionCliente"),
    kLoginGetDatosActualizacionClienteMembers, ReplyShape::FunctionValue};

inline constexpr RequestMember kLoginGetStatusTimbradoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetStatusTimbrado{
    QLatin1String("GetStatusTimbrado"), QLatin1String("GetStatusTimbrado"), kLoginGetStatusTimbradoMembers,
    ReplyShape::FunctionValue};

inline constexpr RequestMember kLoginAprobarConceptoNominaMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginAprobarConceptoNomina{
    QLatin1String("AprobarConceptoNomina"), QLatin1String("AprobarConceptoNomina"),
    kLoginAprobarConceptoNominaMembers, ReplyShape::FunctionValue};

// The request looks just like those of GetStatusTimbrado and AprobarConceptoNomina, so only the
// resource separates a query from an approval.
inline constexpr RequestMember kLoginGetDerechoUsuarioAutorizacionConceptoMembers[] = {
    {QLatin1String("Empresa"), MemberKind::Variant},
    {QLatin1String("Parametros"), MemberKind::Variant},
};
inline constexpr ServerOperation kLoginGetDerechoUsuarioAutorizacionConcepto{
    QLatin1String("GetDerechoUsuarioAutorizacionConcepto"),
    QLatin1String("GetDerechoUsuarioAutorizacionConcepto"),
    kLoginGetDerechoUsuarioAutorizacionConceptoMembers, ReplyShape::FunctionValue};

// Every operation of the module, in the order above.
inline constexpr ServerOperation kLoginOperations[] = {
    kLoginUsuarioLogin,
    kLoginLoginAD,
    kLoginUsuarioLogout,
    kLoginUsuarioBloquea,
    kLoginGrabaBloqueoSistema,
    kLoginUsuarioCambiaPswd,
    kLoginEnviaClaveTemporal,
    kLoginGetCompanys,
    kLoginGetAccesos,
    kLoginGetPatrones,
    kLoginGetTipoPeriodo,
    kLoginCheckVersionDatos,
    kLoginGetSeguridad,
    kLoginSetSeguridad,
    kLoginGetNotificacionAdvertencia,
    kLoginSetNotificacionAdvertencia,
    kLoginGetServicioReportesCorreos,
    kLoginSetServicioReportesCorreos,
    kLoginGrabaLimiteTemperaturaTerminales,
    kLoginGetEmpleado,
    kLoginGetEmpleadoAnterior,
    kLoginGetEmpleadoSiguiente,
    kLoginGetLookupEmpleado,
    kLoginGetEmpleadosBuscados,
    kLoginGetEmpleadosBuscadosDevEx,
    kLoginGetPeriodoInicial,
    kLoginGetPeriodo,
    kLoginGetPeriodoAnterior,
    kLoginGetPeriodoSiguiente,
    kLoginGetNominaAnterior,
    kLoginGetNominaSiguiente,
    kLoginGetDatosActualizacionCliente,
    kLoginGetStatusTimbrado,
    kLoginAprobarConceptoNomina,
    kLoginGetDerechoUsuarioAutorizacionConcepto,
};

inline std::span<const ServerOperation> loginOperations()
{
    // The span takes its length from the array and stays valid for the whole run, as the array is
    // static. A new descriptor is visible here only once it is listed there, and the tests compare
    // the length with the module's operationCount.
    return kLoginOperations;
}

} // namespace cardo
