#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the system module. Each method posts one request to the server and decodes its
// reply; the server's failures, those of the connection and those of a reply that is not what the
// operation reads reach the caller as exceptions.
//
// Empresa and oEmpresa are a company record (the session's, or the one that an administration
// screen works on); a delta is the change log of a client data set; Parametros is the array of a
// parameter list. The reads return data packets; the writes return the reconcile packet of the
// rows that the server rejected, with their number in errorCount. Parameters passed by reference
// come back with the server's values: out variants and texts are cleared first and go out empty,
// out integers and Booleans go out with the caller's value. When a reply fails part-way, the
// values read before the failure keep their new values and the others stay as they were.
class APIClienteSistema final : public APICliente
{
public:
    static APIClienteSistema &getSingleton();

    // ---- Companies, groups, printers, users and rights ----
    OleVariant getEmpresas(int tipo, int grupoActivo) const;
    OleVariant grabaEmpresas(const OleVariant &oDelta, int &errorCount) const;
    OleVariant getGrupos(int grupo) const;
    OleVariant grabaGrupos(const OleVariant &oDelta, int iUsuario, int &errorCount) const;
    OleVariant getImpresoras() const;
    OleVariant grabaImpresoras(const OleVariant &oDelta, int &errorCount) const;
    // longitud (the password length) and blockSistema (the system is locked) go out with the
    // caller's values and come back with the server's; "BlockSistema" must be a JSON Boolean.
    OleVariant getUsuarios(int &longitud, int grupo, bool &blockSistema) const;
    OleVariant grabaUsuarios(const OleVariant &oDelta, int iUsuario, int &errorCount) const;
    // US_CODIGO and US_NOMBRE of every user, and nothing else; any session may ask.
    OleVariant getNombresUsuarios() const;
    // The number for a new user.
    int getNuevoUsuario() const;
    // Suspends, respectively reactivates, all users; both return the users' data packet.
    OleVariant suspendeUsuarios(int usuario, int grupo) const;
    OleVariant activaUsuarios(int usuario, int grupo) const;
    OleVariant getUsuarioSupervisores(const OleVariant &empresa, int iUsuario) const;
    OleVariant getAccesos(int iGrupo, const QString &sCompany) const;
    OleVariant grabaAccesos(const OleVariant &oDelta, const OleVariant &oParams, int &errorCount) const;
    OleVariant getGruposAccesos(int iGrupo, const QString &sCompany, int iTipo) const;
    OleVariant getEmpresasAccesos(int tipo, int grupo) const;
    OleVariant getPoll() const;
    OleVariant grabaPoll(const OleVariant &oDelta, int &errorCount) const;
    // Confidentiality levels.
    OleVariant getNivel0() const;
    OleVariant grabaNivel0(const OleVariant &oDelta, int &errorCount) const;
    OleVariant getUsuarioSuscrip(const OleVariant &empresa, int usuario) const;
    OleVariant grabaUsuarioSuscrip(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                   int usuario) const;
    OleVariant getReporteSuscrip(const OleVariant &empresa, int iReporte) const;
    OleVariant getUsuarioAreas(const OleVariant &empresa, int usuario) const;
    OleVariant grabaUsuarioAreas(const OleVariant &empresa, int usuario, const OleVariant &oDelta,
                                 int &errorCount, const QString &sTexto) const;
    // oCamposAdic receives the fields of the additional-data groups.
    OleVariant getGruposAdic(const OleVariant &empresa, OleVariant &oCamposAdic) const;
    // camposResult receives the reconcile packet of the fields, with their count in errorCampos.
    OleVariant grabaGruposAdic(const OleVariant &empresa, const OleVariant &oDelta,
                               const OleVariant &oDeltaCampos, int &errorCount, int &errorCampos,
                               OleVariant &camposResult) const;
    OleVariant borrarBitacora(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getBitacora(const OleVariant &empresa, const OleVariant &parametros) const;
    // bitacora receives the log of the process; it always goes out empty.
    OleVariant actualizaNumeroTarjeta(OleVariant &bitacora) const;
    OleVariant actualizaNumeroGafete(OleVariant &bitacora) const;
    OleVariant getRoles() const;
    OleVariant grabaRoles(const QString &rol, const OleVariant &delta, const OleVariant &usuarios,
                          const OleVariant &modelos, int &errorCount) const;
    OleVariant getDatosEmpleadoUsuario(const OleVariant &empresa, const OleVariant &datos) const;

    // ---- Roles, enrolment, additional rights and devices ----
    OleVariant getUserRoles(const OleVariant &empresa, int iUsuario) const;
    OleVariant grabaUsuarioRoles(int iUsuario, int iUsuarioLog, const OleVariant &delta,
                                 int &errorCount) const;
    OleVariant getUsuariosRol(const QString &rol, OleVariant &modelos) const;
    OleVariant grabaEmpleadoUsuario(const OleVariant &oEmpresa, int iUsuario, int iEmpleado) const;
    // Nothing is read back: the call has succeeded when the server reports no error.
    void actualizaUsuariosEmpresa(const OleVariant &empresa, const OleVariant &delta) const;
    OleVariant getClasifiEmpresa(const OleVariant &empresa) const;
    OleVariant getDerechosAdicionales(const OleVariant &empresa, int grupo) const;
    OleVariant grabaAccesosAdicionales(const OleVariant &empresa, int grupo, const OleVariant &delta,
                                       int &errorCount) const;
    OleVariant getAccArbol(const OleVariant &empresa) const;
    OleVariant getSistLstDispositivos(const OleVariant &empresa) const;
    OleVariant grabaSistLstDispositivos(const OleVariant &empresa, const OleVariant &oDelta,
                                        int &errorCount) const;
    // disponibles and asignados go out with the caller's values and come back with the server's.
    OleVariant getGlobalLstDispositivos(const OleVariant &empresa, OleVariant &disponibles,
                                        OleVariant &asignados) const;
    OleVariant grabaGlobalLstDispositivos(const OleVariant &empresa, const OleVariant &oDelta,
                                          int &errorCount) const;
    OleVariant enrolamientoMasivoGetLista(const OleVariant &oEmpresa, const OleVariant &oParametros) const;
    OleVariant enrolamientoMasivo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant importarEnrolamientoMasivoGetASCII(const OleVariant &oEmpresa, const OleVariant &parametros,
                                                  const OleVariant &listaASCII, int &errorCount,
                                                  bool loginAD) const;
    OleVariant importarEnrolamientoMasivo(const OleVariant &empresa, const OleVariant &parametros,
                                          const OleVariant &datos) const;
    // These two send the company record as a bare variant array and the parameter list in its
    // bare form, under the names "Empresa" and "Parametros".
    OleVariant enrolamientoUsuarioSuperMasivoGetLista(const OleVariant &oEmpresa,
                                                      const OleVariant &oParametros) const;
    OleVariant enrolamientoUsuarioSuperMasivo(const OleVariant &empresa, const OleVariant &parametros) const;

    // ---- Terminals and biometrics ----
    OleVariant consultaBitacoraBiometrica(const OleVariant &parametros) const;
    OleVariant depuraBitacoraBiometrica(const OleVariant &parametros) const;
    int obtenIdBioMaximo() const;
    bool actualizaIdBio(const QString &codigoEmpresaLocal, int empleado, int id, const QString &grupo,
                        int invitador, const QString &confidencialidad) const;
    OleVariant empleadosSinBiometricosGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant asignaNumBiometricos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant asignaNumBiometricosLista(const OleVariant &empresa, const OleVariant &lista,
                                         const OleVariant &parametros) const;
    OleVariant empleadosBiometricosGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant asignaGrupoTerminales(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant asignaGrupoTerminalesLista(const OleVariant &empresa, const OleVariant &lista,
                                          const OleVariant &parametros) const;
    OleVariant consultaListaGrupos(const OleVariant &empresa) const;
    OleVariant grabaSistListaGrupos(const OleVariant &oDelta, int usuarioTerminal, int &errorCount) const;
    bool existeEmpleadoEnGrupo(const QString &grupo) const;
    OleVariant consultaTermPorGrupo(const QString &grupo) const;
    OleVariant grabaTermPorGrupo(const OleVariant &oDelta, int usuarioTerminal, int &errorCount) const;
    // terminales and sinTerminales are comma-separated lists of terminal codes.
    void grabaListaTermPorGrupo(const QString &terminales, int usuarioTerminal, const QString &grupo,
                                const QString &sinTerminales) const;
    OleVariant consultaMensaje(const QString &filtro) const;
    OleVariant grabaMensaje(const OleVariant &oDelta, int usuarioTerminal, int &errorCount) const;
    OleVariant consultaMensajeTerminal(const QString &filtro) const;
    OleVariant grabaMensajeTerminal(const OleVariant &oDelta, int usuarioTerminal, int &errorCount) const;
    OleVariant consultaTerminal(const QString &filtro) const;
    OleVariant grabaTerminal(const OleVariant &oDelta, int usuarioTerminal, int &errorCount) const;
    OleVariant importaTerminales(const OleVariant &parametros, int usuarioTerminal,
                                 OleVariant &bitacora) const;
    void reiniciaTerminal(int terminal, const QString &empresa) const;
    OleVariant obtieneTemplates(const OleVariant &parametros) const;
    OleVariant reportaHuella(const OleVariant &parametros) const;
    void insertaHuella(const OleVariant &parametros) const;
    void eliminaHuellas(const QString &empresa, int empleado, int invitador, int usuario, int tipo) const;
    bool existeHuellaRegistrada(int empleado, const QString &empresa) const;

    // ---- Databases and supervisors ----
    OleVariant consultaConfBD(int tipo) const;
    OleVariant grabaBD(const OleVariant &oDelta, int &errorCount) const;
    OleVariant getEmpresasSistema(int grupoActivo) const;
    OleVariant getBasesDatos(const QString &cmDatos, const QString &cmUsrName,
                             const QString &cmPasswrd) const;
    QString getServer() const;
    QString getSQLUserName() const;
    OleVariant getPathSQLServer() const;
    bool esBDEmpleados(const QString &baseDatos) const;
    bool esBDAgregada(const QString &ubicacion) const;
    bool noEsBDSeleccionVisitantes(const QString &baseDatos) const;
    // A variant holding a Boolean; mensaje receives the outcome.
    OleVariant validarBDEmpleados(const QString &codigo, const QString &ubicacion, QString &mensaje) const;
    bool crearBDEmpleados(const OleVariant &parametros) const;
    bool empGrabarDBSistema(const OleVariant &parametros) const;
    OleVariant grabaDBInfo(const OleVariant &parametros) const;
    // Whether the connection succeeded; mensaje receives the server's explanation.
    bool conectarseServidor(const QString &conexion, QString &mensaje) const;
    bool getConexion(const QString &conn, const QString &database, const QString &datos,
                     const QString &userName, const QString &password) const;
    QString getLogicalName(const QString &conexion, const QString &nombre, int tipo) const;
    // The database tools answer a variant holding a Boolean.
    OleVariant backupDB(const QString &conexion, const QString &origen, const QString &destino,
                        const QString &ruta) const;
    OleVariant restoreDB(const QString &conexion, const QString &origen, const QString &destino,
                         const QString &dataName, const QString &pathDataName, const QString &logName,
                         const QString &pathLogName) const;
    OleVariant depurarTabla(const QString &conexion, const QString &tabla, const QString &database) const;
    OleVariant shrinkDB(const QString &conexion, const QString &database) const;
    // A variant holding the size as text.
    OleVariant getDBSize(const QString &conn, const QString &database, bool bUsarConexion) const;
    OleVariant getDataLogSize(const QString &conn, const QString &database, bool bUsarConexion) const;
    // Posted to the resource in lower case; the company code goes out as "CodigoEmpresa".
    OleVariant getGruposSupervisores(int grupo, const QString &sCodigoEmpresa) const;
    OleVariant getUsuarioSuperSuper(const OleVariant &empresa, int iUsuario) const;
    OleVariant grabaUsuariosSupervisores(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                         int iUsuario, const QString &sTexto) const;
    // Posted to "UsuariosSuperSuper" without the counter; the reconcile packet is read first, then
    // the counter.
    OleVariant grabaUsuariosSuperSuper(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount,
                                       int iUsuario, const QString &sTexto) const;
    OleVariant getUsuarioCCosto(const OleVariant &empresa, int iUsuario) const;
    // errorCount is an input only: no count comes back.
    OleVariant grabaUsuarioCCosto(const OleVariant &empresa, const OleVariant &oDelta, int errorCount,
                                  int iUsuario, const QString &sTexto, const QString &sNombreCosteo) const;

    // ---- Database creation, patches and table import ----
    bool esBDSeleccion(const QString &baseDatos) const;
    bool noEsBDCardoVisitantes(const QString &baseDatos) const;
    bool existeBDDBInfo(const QString &codigo) const;
    bool existenEspeciales() const;
    QString getBDFromDBInfo(const QString &dbCodigo) const;
    // The steps of filling a new database; each answers whether it succeeded.
    bool crearEstructuraBD(const OleVariant &parametros) const;
    bool creaInicialesTabla(const OleVariant &parametros) const;
    bool creaSugeridosTabla(const OleVariant &parametros) const;
    bool creaDiccionarioTabla(const OleVariant &parametros) const;
    bool creaEspeciales(const OleVariant &parametros) const;
    bool prepararPresupuestos(const OleVariant &parametros) const;
    bool catalogosPresupuestos(const OleVariant &parametros) const;
    bool empleadosPresupuestos(const OleVariant &parametros) const;
    bool optimizarPresupuestos(const OleVariant &parametros) const;
    // parametros is replaced by the server's before the outcome is read.
    bool ejecutaMotorPatch(OleVariant &parametros) const;
    OleVariant getMotorPatchAvance(const OleVariant &parametros) const;
    OleVariant consultaActualizarBDs(int tipo) const;
    OleVariant getTablasBD(const QString &baseDatosUbicacion, const QString &usuario,
                           const QString &password) const;
    OleVariant getCamposTabla(const QString &baseDatosUbicacion, const QString &usuario,
                              const QString &password, const QString &tabla) const;
    OleVariant getCamposLlaveTabla(const QString &baseDatosUbicacion, const QString &usuario,
                                   const QString &password, const QString &tabla) const;
    OleVariant getTablaInfo(const OleVariant &empresa, const QString &tabla) const;
    OleVariant importarTablas(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant importarTablaCSVGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                        const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarTablaCSVLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;

    // ---- Scheduled sending, e-mail and notifications ----
    OleVariant getTareaCalendario(const OleVariant &empresa, int grupo) const;
    OleVariant getTareaCalendarioEmpresa(const OleVariant &empresa, int grupo) const;
    OleVariant grabaCalendario(const OleVariant &oDelta, int &errorCount) const;
    OleVariant grabaTareaCalendario(const OleVariant &empresa, const OleVariant &parametros,
                                    OleVariant &datos) const;
    OleVariant getTareaUsuario(const OleVariant &empresa, int folio) const;
    OleVariant grabaTareaUsuario(const OleVariant &oDelta, int &errorCount, int folio) const;
    OleVariant getTareaRoles(const OleVariant &empresa, int folio) const;
    OleVariant grabaTareaRoles(const OleVariant &oDelta, int &errorCount, int folio) const;
    void borrarUsuarioRolCalendario(const OleVariant &empresa, int folio, int iUsCodigo,
                                    const QString &sRoCodigo, int iTipoOperacion, int &iErrorCount) const;
    OleVariant getSuscripcionesCalendarioReportes(const OleVariant &empresa, int reporte) const;
    OleVariant getUsuarioSuscripCalendarioReporte(const OleVariant &empresa, int usuario) const;
    // mensaje always goes out empty and receives the server's answer.
    void agregarSolicitudEnvioProgramado(int folio, int reporte, const QString &nombre,
                                         QString &mensaje) const;
    void cancelarEnvio(int folio, QString &mensaje) const;
    OleVariant getSolicitudEnvio(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getBitacoraReportes(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getBitacoraCorreos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getSistEnvioEmail(const OleVariant &empresa) const;
    // In the two notification-role operations Folio is the company code.
    OleVariant getRolesNotificacionEmail(const OleVariant &empresa, const QString &folio) const;
    OleVariant grabaRolesNotificacionEmail(const OleVariant &oDelta, int &errorCount,
                                           const QString &folio) const;
    // These two send the company record as a bare variant array and the parameters as a bare
    // parameter list, and return the answer's parameter list as its array (keys "MENSAJE",
    // "ERRROR" and "ADVERTENCIA" or "EMAIL"; a refusal is in the list, not a failure).
    OleVariant validarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                    const OleVariant &parametros) const;
    OleVariant guardarEmailEmpresarialBidireccional(const OleVariant &empresa,
                                                    const OleVariant &parametros) const;
    // A variant holding the answer's parameter list.
    OleVariant getEmailEmpleadoColabora(const OleVariant &empresa, const OleVariant &parametros) const;

    // ---- Application tree, cafeteria, supervisors, test cases and other services ----
    OleVariant getUsuarioArbolApp(int iUsuario, int iExe) const;
    OleVariant grabaArbolApp(int iUsuario, int iExe, const OleVariant &oDelta, int &errorCount) const;
    OleVariant prendeDerechosEntidades(const QString &empresas, const OleVariant &destino, bool bitacora,
                                       bool soloEntidadesNuevas, int &errorCount) const;
    OleVariant getEmpresasAccesosGruposAcceso(const OleVariant &parametros) const;
    // A variant holding the server's Boolean.
    OleVariant grabaBaseAdicionales(const OleVariant &empresa, int grupoUsuarios) const;
    bool supervisoresRelacionadosGrupo(int iGrupo, const QString &sCompany,
                                       bool bValidarUsSupervisores) const;
    // The supervisor users of the group. The one operation of the module that retries: a failure
    // is shown with the connection-problem choice, and the call is made again while the user asks
    // for it; when the user gives up the result is the integer 0 and nothing is raised, with
    // longitud and blockSistema as the failed attempt left them. Only Grupo and the company record
    // (as a bare variant array) are sent.
    OleVariant getUsuariosSupervisor(int &longitud, int grupo, bool &blockSistema,
                                     const OleVariant &empresa) const;
    OleVariant getUserConfidencialidad(int userId, const QString &empresa) const;
    int cantidadHuellaRegistrada(const OleVariant &empresa, int empleado, int biometrico, int tipo) const;
    OleVariant extraerChecadasBitTerm(const OleVariant &empresa, const OleVariant &parametros,
                                      OleVariant &datos) const;
    OleVariant generaReloj(const OleVariant &empresa, const OleVariant &parametros, OleVariant &datos) const;
    OleVariant getConfigCafeteria(const QString &identificador, OleVariant &calendario) const;
    // valor receives the reconcile packet of the calendar, with its count in errorCalendCount.
    OleVariant grabaConfigCafeteria(const OleVariant &empresa, const OleVariant &oDelta,
                                    const OleVariant &oCalend, int &errorCount, int &errorCalendCount,
                                    OleVariant &valor) const;
    OleVariant copiarConfiguracionCafeteria(const OleVariant &empresa, const OleVariant &parametros) const;
    // The filter goes out as a JSON Boolean, not as a variant object.
    OleVariant getSistListEstaciones(const OleVariant &filtro) const;
    OleVariant importarEmpSupervisorGetASCII(const OleVariant &empresa, const OleVariant &parametros,
                                             const OleVariant &listaASCII, int &errorCount) const;
    OleVariant importarEmpSupervisorLista(const OleVariant &empresa, const OleVariant &lista,
                                          const OleVariant &parametros) const;
    QString getNuevoGafete(int iEmpleado, const QString &sGafete, const OleVariant &oEmpresa) const;
    OleVariant actualizarTarjetaB2(const OleVariant &empresa, const QString &sMensaje,
                                   OleVariant &bitacora) const;
    // The function value is the member "Result" of the reply's object, not the object itself.
    OleVariant obtenerDatasetReporte(const OleVariant &empresa, int empleado) const;
    OleVariant getCasosPrueba(const OleVariant &empresa) const;
    // These three do not send the counter; the server's count replaces it.
    OleVariant grabaCasosPrueba(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;
    OleVariant getEventosCasoPruebas(const OleVariant &empresa, int iPruebaID) const;
    OleVariant grabaEventosCasoPruebas(const OleVariant &empresa, const OleVariant &oDelta,
                                       int &errorCount) const;
    OleVariant getEscenarios(const OleVariant &empresa) const;
    OleVariant grabaEscenarios(const OleVariant &empresa, const OleVariant &oDelta, int &errorCount) const;

private:
    APIClienteSistema()
        : APICliente(ServerModule::Sistema)
    {}
};

} // namespace cardo
