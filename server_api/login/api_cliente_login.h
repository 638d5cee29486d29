#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the login module: the login and logout of a user, locks and passwords, the
// companies and rights of a user, the user-security, warning-notification and report-mail
// settings, the update check, and the employee and payroll-period lookups of the session.
// Empresa is the session's company record; passwords go out as the caller hands them over
// (already scrambled). Out parameters of kind variant are cleared before the call.
//
// usuarioLogin, usuarioLogout, loginAD and getServicioReportesCorreos retry through the
// connection-problem dialog (runWithConnectionRetry) on the one module client of the call; when
// the user gives up they return their neutral value and raise nothing.
class APIClienteLogin final : public APICliente
{
public:
    static APIClienteLogin &getSingleton();

    // ---- Session, login and passwords ----
    // intentos goes out with the caller's value and comes back with the server's; when the user
    // gives up it keeps its value on entry and the answer is lrNotFound. An unusable server
    // address is shown with the fixed text of the route.
    LogReply usuarioLogin(const QString &nombreCorto, const QString &clave, const QString &computerName,
                          bool allowReentry, OleVariant &datos, OleVariant &autorizacion, int &intentos,
                          bool lRegistrarIngresoLogin) const;
    // tipo (the login kind) goes out and comes back as intentos above. An unusable server address
    // gives lrNotFound at once, without the dialog.
    LogReply loginAD(const QString &computerName, bool allowReentry, int &tipo, OleVariant &datos,
                     OleVariant &autorizacion, const QString &sDominioUsuario) const;
    // Ends the session: afterwards the session's cookies of the server are forgotten, however the
    // call ended.
    int usuarioLogout(int usuario) const;
    void usuarioBloquea(const QString &nombreCorto, const QString &computerName, int intentos) const;
    void grabaBloqueoSistema(bool lValorBloqueo) const;
    void usuarioCambiaPswd(int usuario, const QString &claveActual, const QString &claveNueva) const;
    bool enviaClaveTemporal(const QString &sUsuario, const QString &sClaveCifrada,
                            const QString &sCorreoRemitente, const QString &sDescripRemitente,
                            const QString &sCorreoValidar) const;

    // ---- Companies, rights and company data ----
    OleVariant getCompanys(int usuario, int tipo) const;
    // An array of 16-bit integers with the reply's bounds.
    OleVariant getAccesos(int grupo, const QString &company) const;
    OleVariant getPatrones(const OleVariant &empresa) const;
    OleVariant getTipoPeriodo(const OleVariant &empresa) const;
    // "VersionActual" and "VersionUltima".
    VelaParams checkVersionDatos(const OleVariant &empresa) const;

    // ---- Settings arrays (indexes in login_valores.h) ----
    OleVariant getSeguridad() const;
    void setSeguridad(const OleVariant &empresa, const OleVariant &valores) const;
    OleVariant getNotificacionAdvertencia() const;
    void setNotificacionAdvertencia(const OleVariant &empresa, const OleVariant &valores) const;
    // The number 0 when the user gives up, or at once when the server address is unusable.
    OleVariant getServicioReportesCorreos() const;
    void setServicioReportesCorreos(const OleVariant &empresa, const OleVariant &valores) const;
    OleVariant grabaLimiteTemperaturaTerminales(double temperatura) const;

    // ---- Employees ----
    bool getEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos) const;
    bool getEmpleadoAnterior(const OleVariant &empresa, int empleado, const QString &sNavega,
                             OleVariant &datos) const;
    bool getEmpleadoSiguiente(const OleVariant &empresa, int empleado, const QString &sNavega,
                              OleVariant &datos) const;
    bool getLookupEmpleado(const OleVariant &empresa, int empleado, OleVariant &datos, int tipoLookup) const;
    OleVariant getEmpleadosBuscados(const OleVariant &empresa, const QString &sPaterno,
                                    const QString &sMaterno, const QString &sNombre, const QString &sRFC,
                                    const QString &sNSS, const QString &sBanca) const;
    OleVariant getEmpleadosBuscadosDevEx(const OleVariant &empresa, const QString &sPista) const;

    // ---- Payroll periods ----
    OleVariant getPeriodoInicial(const OleVariant &empresa, int year, int tipo) const;
    bool getPeriodo(const OleVariant &empresa, int year, int tipo, int numero, OleVariant &datos) const;
    bool getPeriodoAnterior(const OleVariant &empresa, int year, int tipo, int numero,
                            OleVariant &datos) const;
    bool getPeriodoSiguiente(const OleVariant &empresa, int year, int tipo, int numero,
                             OleVariant &datos) const;
    bool getNominaAnterior(const OleVariant &empresa, const VelaParams &parametros, OleVariant &datos) const;
    bool getNominaSiguiente(const OleVariant &empresa, const VelaParams &parametros, OleVariant &datos) const;

    // ---- Other services: a parameter list each way ----
    VelaParams getDatosActualizacionCliente(const VelaParams &parametros) const;
    VelaParams getStatusTimbrado(const OleVariant &empresa, const VelaParams &parametros) const;
    VelaParams aprobarConceptoNomina(const OleVariant &empresa, const VelaParams &params) const;
    VelaParams getDerechoUsuarioAutorizacionConcepto(const OleVariant &empresa,
                                                     const VelaParams &params) const;

private:
    APIClienteLogin()
        : APICliente(ServerModule::Login)
    {}
};

} // namespace cardo
