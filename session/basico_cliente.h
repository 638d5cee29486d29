#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/vela_params.h"
#include "session/datos_sesion.h"
#include "session/derechos_acceso.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace cardo {

class APICliente;
class APIClienteLogin;
class Error;
class LoginAnticipado;

// The root of the client session: the logged-in user, the companies the user may open, the open
// company and its record (the first argument of almost every server call), the access rights in
// that company, and the facade of the server module that each data module needs. The data-module
// owner creates one session object and hands it to whoever needs it; nothing reaches it through a
// global.
//
// The calls that the session shows instead of raising (the login calls, the settings getters and
// setters) go to the exception handler given with setManejadorExcepcion; without one they go to
// the data set layer's error box.
class BasicoCliente : public QObject
{
    Q_OBJECT
public:
    // Positions of the company record.
    enum IndiceEmpresa : int {
        kEmpresaDatos,
        kEmpresaUsuarioDb,
        kEmpresaPasswordDb,
        kEmpresaUsuario,
        kEmpresaNivel0,
        kEmpresaCodigo,
        kEmpresaGrupo,
        kEmpresaApplicationId,
        kEmpresaElementos,
    };

    explicit BasicoCliente(QObject *parent = nullptr);
    ~BasicoCliente() override;

    // ---- Data sets ----
    VelaClientDataSet &cdsUsuario() { return m_cdsUsuario; }
    VelaClientDataSet &cdsCompany() { return m_cdsCompany; }
    VelaClientDataSet &cdsUsuarioAutorizaConcepto() { return m_cdsUsuarioAutorizaConcepto; }

    // ---- Facades ----
    // The facade of the module with the class identifier (see creaServidorRestApi).
    static APICliente *creaServidorRestApi(const QUuid &classId);
    // The login module's facade.
    APIClienteLogin &servidor() const;

    // ---- Company list and open company ----
    // Loads the company list when it is closed or stale, positions it again on the current
    // company and returns its number of rows.
    int initCompany();
    bool findCompany(const QString &codigo);
    // The server's whole company list, for the administration screens.
    OleVariant getEmpresas() const;
    DatosCompania getDatosEmpresaActiva() const;
    // The company record of the current row of a data set with the CM_ fields.
    OleVariant buildEmpresa(const ClientDataSet &dataSet) const;
    // The record of the current company row becomes the session's; returns it.
    OleVariant setCompany();
    const OleVariant &empresa() const { return m_empresa; }
    // CM_CODIGO of the current company row; empty without one.
    QString compania() const;
    bool empresaAbierta() const { return m_empresaAbierta; }
    void setEmpresaAbierta(bool value) { m_empresaAbierta = value; }
    virtual void cierraEmpresa();

    // ---- Confidentiality of the open company (empty: no restriction) ----
    QString confidencialidad() const;
    QString confidencialidadListaIN() const;
    // The only level when exactly one is listed.
    QString confidencialidadDefault() const;
    bool esMultipleConfidencialidad() const;

    // Applies the cache settings of the open company to the client settings and the data sets;
    // a missing cache folder switches its cache off with a message.
    void setCacheLookup();

    // "<campo> IN (...)" chunks of at most 999 codes each, joined by " OR ", naming the
    // CB_CODIGO of every row of the data set.
    static QString construyeListaEmpleados(ClientDataSet &dataSet, const QString &filtro);

    // ---- Modes and versions ----
    // The product variant and the optional modules in use; all off at creation.
    bool modoSuper() const { return m_modoSuper; }
    void setModoSuper(bool value) { m_modoSuper = value; }
    bool modoLabor() const { return m_modoLabor; }
    void setModoLabor(bool value) { m_modoLabor = value; }
    bool modoServicioMedico() const { return m_modoServicioMedico; }
    void setModoServicioMedico(bool value) { m_modoServicioMedico = value; }
    bool modoPlanCarrera() const { return m_modoPlanCarrera; }
    void setModoPlanCarrera(bool value) { m_modoPlanCarrera = value; }
    bool modoSeleccion() const { return m_modoSeleccion; }
    void setModoSeleccion(bool value) { m_modoSeleccion = value; }
    bool modoVisitantes() const { return m_modoVisitantes; }
    void setModoVisitantes(bool value) { m_modoVisitantes = value; }
    bool modoEvaluacion() const { return m_modoEvaluacion; }
    void setModoEvaluacion(bool value) { m_modoEvaluacion = value; }
    bool modoCajaAhorro() const { return m_modoCajaAhorro; }
    void setModoCajaAhorro(bool value) { m_modoCajaAhorro = value; }
    bool modoCardoDevEx() const { return m_modoCardoDevEx; }
    void setModoCardoDevEx(bool value) { m_modoCardoDevEx = value; }
    bool modoCardo() const { return !m_modoSuper && !m_modoSeleccion && !m_modoVisitantes; }
    int getAppNumber() const;
    // The kind of companies the company list asks for.
    TipoCompany tipoCompany() const { return m_tipoCompany; }
    void setTipoCompany(TipoCompany value) { m_tipoCompany = value; }
    // Element 7 of the company record.
    int applicationID() const { return m_applicationID; }
    void setApplicationID(int value) { m_applicationID = value; }
    // Values the shell keeps here.
    const QString &captionLogoff() const { return m_captionLogoff; }
    void setCaptionLogoff(const QString &value) { m_captionLogoff = value; }
    bool formsMoved() const { return m_formsMoved; }
    void setFormsMoved(bool value) { m_formsMoved = value; }
    int versionDatos() const { return m_versionDatos; }
    int ultimaVersion() const { return m_ultimaVersion; }
    // Opens the current company row and asks for its database version; any failure reads as a
    // stale database (-1 against 0).
    bool checkVersion();
    // Sends nothing: the flags go false, in batch mode the message empty, and the answer is false.
    bool validarConexionHTTP(bool &lLoop, bool &lSalirCardo, QString &sMensajeError, bool lModoBatch);

    // ---- Default date ----
    // Today until a date is written; a written date (its day) stays until the next write.
    DateTime fechaDefault() const;
    void setFechaDefault(DateTime value);
    // The source of today's date (tests give a fixed one).
    void setHoy(std::function<QDate()> hoy) { m_hoy = std::move(hoy); }

    // ---- Pass-through calls of the login module ----
    VelaParams getDatosActualizacionCliente(const VelaParams &parametros) const;
    VelaParams aprobarAutorizacionNomina(const OleVariant &empresa, const VelaParams &params) const;
    VelaParams getDerechoUsuarioAutorizacionConcepto(const OleVariant &empresa,
                                                     const VelaParams &params) const;
    // A failure is shown and swallowed.
    void grabaLimiteTemperaturaTerminales(double temperatura);

    // ---- User and login ----
    int usuario() const { return m_usuario; }
    // No user (0 or less) also takes every access right away.
    void setUsuario(int value);
    int usuarioConcepto() const { return m_usuarioConcepto; }
    void setUsuarioConcepto(int value) { m_usuarioConcepto = value; }
    const QString &passwordUsuario() const { return m_passwordUsuario; }
    TipoLogin tipoLogin() const { return m_tipoLogin; }
    // A login with user and password, from this computer.
    LogReply getUsuario(const QString &sNombre, const QString &sClave, bool lAllowReentry,
                        bool lRegistrarIngresoLogin);
    // lRegistrarIngresoLogin: the session's own login; without it the concept-authorisation
    // login, which never touches the session's user. Never raises: a failure is shown and
    // answers lrNotFound.
    LogReply getUsuario(const QString &sNombre, const QString &sClave, const QString &sComputer,
                        bool lAllowReentry, bool lRegistrarIngresoLogin);
    LogReply loginActiveDirectory(bool lAllowReentry, int &tipo);
    // The replies of a login sent ahead (see LoginAnticipado), which the update check, the
    // directory login and the user's login take in their turn.
    void setLoginAnticipado(std::unique_ptr<LoginAnticipado> anticipado);
    // The logged-on user of this computer, "domain\user" when the system names a domain.
    static QString loggedOnUserNameEx();
    void usuarioBloquea(const QString &sNombre, int iIntentos);
    // Ends the session of the logged-in user, whose access rights go with it; nothing without one.
    void usuarioLogout();
    // All empty before any login.
    InfoUsuario getDatosUsuarioActivo() const;
    // GR_CODIGO of the logged-in user; 0 (no group) when nobody is logged in.
    virtual int getGrupoActivo() const;
    // The rights array of the user's group in the current company.
    OleVariant getAccesos() const;
    // Seconds of inactivity before the suspension; 0: never (Active Directory users).
    virtual int getSegundosTimeout() const;
    void setPasswordLongitud(int iLongitud) { m_datosSeguridad.passwordLongitud = iLongitud; }
    bool validaCaracteresPassword(const QString &sClave, QString &sMensaje) const;
    // The rule for the given minimums of letters and digits (0: none needed); sMensaje tells what
    // is missing.
    static bool validaCaracteresPassword(const QString &sClave, int letras, int digitos, QString &sMensaje);
    virtual void actualizaClaveUsuario(const QString &sAnterior, const QString &sClave);
    // Sends a temporary password to the user by mail; false when the call failed (shown).
    bool mandarClaveTemporal(const QString &sUsuario, const QString &sCorreoValidar);
    // Eight characters, each a lower-case letter, an upper-case letter or a digit.
    static QString generaClaveTemporal();
    // The sender of the temporary-password mail.
    const QString &correoRemitente() const { return m_correoRemitente; }
    void setCorreoRemitente(const QString &value) { m_correoRemitente = value; }

    // ---- Users' names ----
    // The name of the user with that number, for the screens that show who changed a row; empty
    // for a number that names nobody, and without a logged-in user. The names come from the
    // server once (any signed-in session may read them; they carry nothing else about a user)
    // and are read again after the next login or when another company is chosen. A failure is
    // shown once and leaves the names empty until then.
    QString nombreUsuario(int usuario) const;

    // ---- Settings kept on the server ----
    const DatosSeguridad &datosSeguridad() const { return m_datosSeguridad; }
    const DatosNotificacionAdvertencia &datosNotificacionAdvertencia() const { return m_datosNotificacion; }
    const DatosServicioReportesCorreos &datosServicioReportesCorreos() const { return m_datosReportes; }
    // Each getter loads its record and answers true; a failure (a malformed array among them) is
    // shown, the record keeps its values and the answer is false. Each setter sends the array
    // and then loads it; a failure is shown and the record is left as it was.
    bool getSeguridad();
    virtual void setSeguridad(const OleVariant &valores);
    bool getNotificacionAdvertencia();
    virtual void setNotificacionAdvertencia(const OleVariant &valores);
    bool getServicioReportesCorreos();
    virtual void setServicioReportesCorreos(const OleVariant &valores);

    // The records read from, and written as, the arrays of the server; reading raises an Error
    // for an array of another shape and then gives nothing.
    static DatosSeguridad leeSeguridad(const OleVariant &valores, const DatosSeguridad &base);
    static DatosNotificacionAdvertencia leeNotificacionAdvertencia(const OleVariant &valores);
    static DatosServicioReportesCorreos leeServicioReportesCorreos(const OleVariant &valores);

    // ---- Access rights ----
    DerechosAcceso &derechos() { return m_derechos; }
    const DerechosAcceso &derechos() const { return m_derechos; }
    // The table is emptied whenever the session is left without a user (logout, failed login).
    // Loads the rights of the session's user in the open company: none without a logged-in user,
    // all for the administrators' group (without asking the server), otherwise the server's
    // answer. A failing call or a malformed answer raises and leaves the table as it was.
    void cargaArregloDerechos();

    // ---- Where failures that are shown instead of raised go ----
    using ManejadorExcepcion = std::function<void(const Error &)>;
    void setManejadorExcepcion(ManejadorExcepcion manejador) { m_manejadorExcepcion = std::move(manejador); }

    // ---- Active values: nothing at this level ----
    virtual QString getValorActivo(RDDValorActivo eValor) const;
    virtual void cargaActivosTodos(VelaParams &parametros);

protected:
    void muestraExcepcion(const Error &error) const;
    void muestraExcepcion(const std::exception &error) const;

private:
    void cargaUsuario(const OleVariant &datos);
    void sinUsuario();
    void olvidaNombresUsuarios() { m_nombresUsuarios.reset(); }

    VelaClientDataSet m_cdsUsuario;
    VelaClientDataSet m_cdsCompany;
    VelaClientDataSet m_cdsUsuarioAutorizaConcepto;
    OleVariant m_empresa;
    bool m_empresaAbierta = false;
    int m_usuario = 0;
    int m_usuarioConcepto = 0;
    QString m_passwordUsuario;
    TipoLogin m_tipoLogin = TipoLogin::tlLoginCardo;
    int m_versionDatos = 0;
    int m_ultimaVersion = 0;
    DateTime m_fechaDefault;
    bool m_fechaEscrita = false;
    std::function<QDate()> m_hoy;
    DatosSeguridad m_datosSeguridad;
    DatosNotificacionAdvertencia m_datosNotificacion;
    DatosServicioReportesCorreos m_datosReportes;
    DerechosAcceso m_derechos;
    mutable std::optional<QHash<int, QString>> m_nombresUsuarios;
    ManejadorExcepcion m_manejadorExcepcion;
    bool m_modoSuper = false;
    bool m_modoLabor = false;
    bool m_modoServicioMedico = false;
    bool m_modoPlanCarrera = false;
    bool m_modoSeleccion = false;
    bool m_modoVisitantes = false;
    bool m_modoEvaluacion = false;
    bool m_modoCajaAhorro = false;
    bool m_modoCardoDevEx = false;
    TipoCompany m_tipoCompany = TipoCompany::tc3Datos;
    int m_applicationID = 0;
    QString m_captionLogoff;
    bool m_formsMoved = false;
    QString m_correoRemitente = QStringLiteral("sistema@cardo.local");
    mutable std::unique_ptr<LoginAnticipado> m_loginAnticipado;
};

} // namespace cardo
