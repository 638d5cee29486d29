#include "server_api/login/api_cliente_login.h"

#include "server_api/codec/server_error.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/login/login_operations.h"

namespace cardo {

namespace {

// The server sends the ordinal of the answer; any other number is no answer of a login.
LogReply loginReplyOf(int ordinal, const ServerOperation &operation)
{
    if (ordinal < int(LogReply::lrNotFound) || ordinal > int(LogReply::lrNoDerechoAutizarConcepto)) {
        throw ServerError(ServerError::Kind::BadReply,
                          QStringLiteral("La respuesta de %1 no es válida: %2 no es una respuesta de ingreso")
                              .arg(operation.name)
                              .arg(ordinal));
    }
    return LogReply(ordinal);
}

// The reads of an employee or a period: the found row in Datos and whether there is one.
bool loginFoundRow(const OperationReply &opened, OleVariant &datos)
{
    const ReplyMembers reply(opened);
    datos = reply.variant("Datos");
    return reply.boolean("Result");
}

} // namespace

APIClienteLogin &APIClienteLogin::getSingleton()
{
    static APIClienteLogin facade;
    return facade;
}

// ---- Session, login and passwords ----

LogReply APIClienteLogin::usuarioLogin(const QString &nombreCorto, const QString &clave,
                                       const QString &computerName, bool allowReentry, OleVariant &datos,
                                       OleVariant &autorizacion, int &intentos,
                                       bool lRegistrarIngresoLogin) const
{
    DMBaseAPI client(module());
    const int intentosEntrada = intentos;
    LogReply answer = LogReply::lrNotFound;
    const bool done = runWithConnectionRetry(
        [&] {
            answer = LogReply::lrNotFound;
            datos = OleVariant();
            autorizacion = OleVariant();
            intentos = intentosEntrada;
            const ReplyMembers reply(callOperation(client, kLoginUsuarioLogin,
                                                   {nombreCorto, clave, computerName, allowReentry, datos,
                                                    autorizacion, intentos, lRegistrarIngresoLogin}));
            datos = reply.variant("Datos");
            autorizacion = reply.variant("Autorizacion");
            intentos = reply.integer("Intentos");
            answer = loginReplyOf(reply.integer("Result"), kLoginUsuarioLogin);
        },
        BadAddressRule::ShowFixedText);
    if (!done) {
        intentos = intentosEntrada;
        return LogReply::lrNotFound;
    }
    return answer;
}

LogReply APIClienteLogin::loginAD(const QString &computerName, bool allowReentry, int &tipo,
                                  OleVariant &datos, OleVariant &autorizacion,
                                  const QString &sDominioUsuario) const
{
    DMBaseAPI client(module());
    const int tipoEntrada = tipo;
    LogReply answer = LogReply::lrNotFound;
    const bool done = runWithConnectionRetry(
        [&] {
            answer = LogReply::lrNotFound;
            datos = OleVariant();
            autorizacion = OleVariant();
            tipo = tipoEntrada;
            const ReplyMembers reply(
                callOperation(client, kLoginLoginAD,
                              {computerName, allowReentry, tipo, datos, autorizacion, sDominioUsuario}));
            tipo = reply.integer("Tipo");
            datos = reply.variant("Datos");
            autorizacion = reply.variant("Autorizacion");
            answer = loginReplyOf(reply.integer("Result"), kLoginLoginAD);
        },
        BadAddressRule::GiveUpAtOnce);
    if (!done) {
        tipo = tipoEntrada;
        return LogReply::lrNotFound;
    }
    return answer;
}

int APIClienteLogin::usuarioLogout(int usuario) const
{
    DMBaseAPI client(module());
    // The session ends here whatever the server answers.
    struct ForgetSession
    {
        DMBaseAPI &client;
        ~ForgetSession() { client.forgetSession(); }
    } forget{client};
    int result = 0;
    runWithConnectionRetry(
        [&] {
            result = 0;
            const ReplyMembers reply(callOperation(client, kLoginUsuarioLogout, {usuario}));
            result = reply.integer("Result");
        },
        BadAddressRule::ShowFixedText);
    return result;
}

void APIClienteLogin::usuarioBloquea(const QString &nombreCorto, const QString &computerName,
                                     int intentos) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginUsuarioBloquea, {nombreCorto, computerName, intentos});
}

void APIClienteLogin::grabaBloqueoSistema(bool lValorBloqueo) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginGrabaBloqueoSistema, {lValorBloqueo});
}

void APIClienteLogin::usuarioCambiaPswd(int usuario, const QString &claveActual,
                                        const QString &claveNueva) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginUsuarioCambiaPswd, {usuario, claveActual, claveNueva});
}

bool APIClienteLogin::enviaClaveTemporal(const QString &sUsuario, const QString &sClaveCifrada,
                                         const QString &sCorreoRemitente, const QString &sDescripRemitente,
                                         const QString &sCorreoValidar) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(
        callOperation(client, kLoginEnviaClaveTemporal,
                      {sUsuario, sClaveCifrada, sCorreoRemitente, sDescripRemitente, sCorreoValidar}));
    return reply.boolean("Result");
}

// ---- Companies, rights and company data ----

OleVariant APIClienteLogin::getCompanys(int usuario, int tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetCompanys, {usuario, tipo}));
}

OleVariant APIClienteLogin::getAccesos(int grupo, const QString &company) const
{
    DMBaseAPI client(module());
    const ReplyMembers reply(callOperation(client, kLoginGetAccesos, {grupo, company}));
    return reply.nestedArray("Result", varSmallint);
}

OleVariant APIClienteLogin::getPatrones(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetPatrones, {empresa}));
}

OleVariant APIClienteLogin::getTipoPeriodo(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetTipoPeriodo, {empresa}));
}

VelaParams APIClienteLogin::checkVersionDatos(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeParameterList(callOperation(client, kLoginCheckVersionDatos, {empresa}));
}

// ---- Settings arrays ----

OleVariant APIClienteLogin::getSeguridad() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetSeguridad, {}));
}

void APIClienteLogin::setSeguridad(const OleVariant &empresa, const OleVariant &valores) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginSetSeguridad, {empresa, valores});
}

OleVariant APIClienteLogin::getNotificacionAdvertencia() const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetNotificacionAdvertencia, {}));
}

void APIClienteLogin::setNotificacionAdvertencia(const OleVariant &empresa, const OleVariant &valores) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginSetNotificacionAdvertencia, {empresa, valores});
}

OleVariant APIClienteLogin::getServicioReportesCorreos() const
{
    DMBaseAPI client(module());
    OleVariant result(0);
    const bool done = runWithConnectionRetry(
        [&] {
            result = OleVariant(0);
            result = decodeFunctionValue(callOperation(client, kLoginGetServicioReportesCorreos, {}));
        },
        BadAddressRule::GiveUpAtOnce);
    return done ? result : OleVariant(0);
}

void APIClienteLogin::setServicioReportesCorreos(const OleVariant &empresa, const OleVariant &valores) const
{
    DMBaseAPI client(module());
    callOperation(client, kLoginSetServicioReportesCorreos, {empresa, valores});
}

OleVariant APIClienteLogin::grabaLimiteTemperaturaTerminales(double temperatura) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGrabaLimiteTemperaturaTerminales, {temperatura}));
}

// ---- Employees ----

bool APIClienteLogin::getEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(callOperation(client, kLoginGetEmpleado, {empresa, empleado, datos}), datos);
}

bool APIClienteLogin::getEmpleadoAnterior(const OleVariant &empresa, int empleado, const QString &sNavega,
                                          OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetEmpleadoAnterior, {empresa, empleado, sNavega, datos}), datos);
}

bool APIClienteLogin::getEmpleadoSiguiente(const OleVariant &empresa, int empleado, const QString &sNavega,
                                           OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetEmpleadoSiguiente, {empresa, empleado, sNavega, datos}), datos);
}

bool APIClienteLogin::getLookupEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos,
                                        int tipoLookup) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetLookupEmpleado, {empresa, empleado, datos, tipoLookup}), datos);
}

OleVariant APIClienteLogin::getEmpleadosBuscados(const OleVariant &empresa, const QString &sPaterno,
                                                 const QString &sMaterno, const QString &sNombre,
                                                 const QString &sRFC, const QString &sNSS,
                                                 const QString &sBanca) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetEmpleadosBuscados,
                                             {empresa, sPaterno, sMaterno, sNombre, sRFC, sNSS, sBanca}));
}

OleVariant APIClienteLogin::getEmpleadosBuscadosDevEx(const OleVariant &empresa, const QString &sPista) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetEmpleadosBuscadosDevEx, {empresa, sPista}));
}

// ---- Payroll periods ----

OleVariant APIClienteLogin::getPeriodoInicial(const OleVariant &empresa, int year, int tipo) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLoginGetPeriodoInicial, {empresa, year, tipo}));
}

bool APIClienteLogin::getPeriodo(const OleVariant &empresa, int year, int tipo, int numero,
                                 OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(callOperation(client, kLoginGetPeriodo, {empresa, year, tipo, numero, datos}),
                         datos);
}

bool APIClienteLogin::getPeriodoAnterior(const OleVariant &empresa, int year, int tipo, int numero,
                                         OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetPeriodoAnterior, {empresa, year, tipo, numero, datos}), datos);
}

bool APIClienteLogin::getPeriodoSiguiente(const OleVariant &empresa, int year, int tipo, int numero,
                                          OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetPeriodoSiguiente, {empresa, year, tipo, numero, datos}), datos);
}

bool APIClienteLogin::getNominaAnterior(const OleVariant &empresa, const VelaParams &parametros,
                                        OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetNominaAnterior, {empresa, parametros.varValues(), datos}), datos);
}

bool APIClienteLogin::getNominaSiguiente(const OleVariant &empresa, const VelaParams &parametros,
                                         OleVariant &datos) const
{
    datos = OleVariant();
    DMBaseAPI client(module());
    return loginFoundRow(
        callOperation(client, kLoginGetNominaSiguiente, {empresa, parametros.varValues(), datos}), datos);
}

// ---- Other services ----

VelaParams APIClienteLogin::getDatosActualizacionCliente(const VelaParams &parametros) const
{
    DMBaseAPI client(module());
    return decodeParameterList(
        callOperation(client, kLoginGetDatosActualizacionCliente, {parametros.varValues()}));
}

VelaParams APIClienteLogin::getStatusTimbrado(const OleVariant &empresa, const VelaParams &parametros) const
{
    DMBaseAPI client(module());
    return decodeParameterList(
        callOperation(client, kLoginGetStatusTimbrado, {empresa, parametros.varValues()}));
}

VelaParams APIClienteLogin::aprobarConceptoNomina(const OleVariant &empresa, const VelaParams &params) const
{
    DMBaseAPI client(module());
    return decodeParameterList(
        callOperation(client, kLoginAprobarConceptoNomina, {empresa, params.varValues()}));
}

VelaParams APIClienteLogin::getDerechoUsuarioAutorizacionConcepto(const OleVariant &empresa,
                                                                  const VelaParams &params) const
{
    DMBaseAPI client(module());
    return decodeParameterList(
        callOperation(client, kLoginGetDerechoUsuarioAutorizacionConcepto, {empresa, params.varValues()}));
}

} // namespace cardo
