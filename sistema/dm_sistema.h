#pragma once

#include "foundation/vela_params.h"
#include "server_api/sistema/biometricos_sesion.h"
#include "settings/datos_sistema.h"
#include "sistema/actualizar_bds_lista.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "sistema/dm_base_sistema.h"

#include <QDateTime>

#include <functional>

namespace cardo {

class DmTablas;

// The system data module of the full system: the core administration data of DmBaseSistema and
// the system data that the company settings pages work on (DatosSistema, composed here and handed
// to those pages by reference), with the model of the open company's additional employee fields,
// the log of pending punches and the terminals. Main thread only.
class DmSistema final : public DmBaseSistema
{
public:
    static constexpr int kEntidadTerminalesPoll = 81;
    static constexpr int kEntidadDispositivos = 311;
    static constexpr int kEntidadTerminales = 330;

    DmSistema(ContextoAdministracion contexto, ContextoSistema datos);

    DatosSistema &datos() { return m_datos; }
    ListaCampos &camposAdic() { return m_camposAdic; }
    ListaClasificaciones &clasificaciones() { return m_clasificaciones; }
    VelaClientDataSet &cdsPoll() { return m_poll; }
    VelaLookupDataSet &cdsTerminales() { return m_terminales; }

    void notifyDataChange(const std::vector<int> &entidades) override;

    // ---- Rights on report classifications and dictionary entities ----
    VelaClientDataSet &cdsClasificacionesAccesos() { return m_clasificacionesAccesos; }
    VelaClientDataSet &cdsEntidadesAccesos() { return m_entidadesAccesos; }
    // The screens' tree loads its store; any other tree loads the classifications' and the
    // entities' stores of the current group in the current company (the audit text is untouched).
    void conectaAccesos(QString &grupo, QString &empresa) override;
    qint16 buscaDerechoClasificaciones(int posicion) override;
    qint16 buscaDerechoEntidades(int posicion) override;
    void copyAccesos(int grupo, const QString &empresa) override;
    qint16 buscaDerechoCopiadoClasificaciones(int posicion) override;
    qint16 buscaDerechoCopiadoEntidades(int posicion) override;

    // ---- Rights on the additional-data groups ----
    // The number of a node of the additional-data tree is 9999 plus its row's key, or 9999 alone
    // for a group without a stored row.
    static constexpr int kBaseAdicionales = 9999;
    VelaClientDataSet &cdsAdicionalesAccesos() { return m_adicionalesAccesos; }
    VelaClientDataSet *getcdsAccesos() override;
    // Loads the rights of the current group on the additional groups in the current company.
    void conectaAccesosAdicionales() override;
    // Gives the current group a row for every additional group that lacks one.
    void grabaBaseAdicionales();
    qint16 buscaDerechoAdicionales(int posicion) override;
    using DmBaseSistema::grabaDerecho;
    void grabaDerecho(int posicion, qint16 derecho, const EscritorBitacora &escritor,
                      const QString &codigo = {}) override;
    // The copied mask of an additional group's node: the copied row of the same group code as the
    // node's stored row (a group's code, never its number, names it in both groups).
    qint16 buscaDerechoCopiadoAdicionales(int posicion) override;
    // Every stored row to 0, then the copied masks by group code, appending the groups that only
    // the copy has; nothing is sent.
    void copiaDerechosAdicionales() override;

    // ---- Report classifications of a company ----
    // Every company of every kind that the session's group may enter.
    VelaLookupDataSet &cdsEmpresasPortal() { return m_empresasPortal; }
    // The companies of the selection kind.
    VelaLookupDataSet &cdsEmpresasSeleccion() { return m_empresasSeleccion; }
    // The companies of the business e-mail checks.
    VelaLookupDataSet &cdsEmpresasBidireccinoal() { return m_empresasBidireccional; }
    // The company record of another company by its code: the server resolves it by that code and
    // acts for the session's user; no location or credential travels.
    OleVariant buildEmpresaPortal(const QString &codigo);
    // The employees of another company for the employee of a user's record: SetEmpresaPortal
    // reads one employee of a company into it (nothing for a blank company); its key lookup finds
    // the typed employee in the company of the current user.
    VelaLookupDataSet &cdsEmpleadosPortal() { return m_empleadosPortal; }
    // The row whose company the employee lookup searches: the users' (null) or a supervisor
    // user's data set while its dialog shows.
    void setFuenteEmpleadoPortal(ClientDataSet *fuente) { m_fuenteEmpleadoPortal = fuente; }
    void setEmpresaPortal(const QString &empresa, const QString &empleado);
    // The report classifications of the current company of cdsEmpresas; a failure of the server
    // leaves the previous ones.
    VelaLookupDataSet &cdsClasifiRepEmp() { return m_clasifiRepEmp; }
    struct ClasificacionReporte
    {
        QString nombre;
        int codigo = 0;
    };
    // "Sin Restricción" (the largest 32-bit integer) and then the company's classifications; the
    // lines read before a failure stay.
    static constexpr int kSinRestriccion = 2147483647;
    void getListaClasifiEmpresa(std::vector<ClasificacionReporte> &lista);

    // ---- Additional fields ----
    // Reads the definitions again and rebuilds the module's model with the logged user's rights.
    void leeAdicionales();
    // The caption of the additional field bound to a lookup entity; empty when none is.
    QString getNameTabAdic(int entidad) const;
    // The defaults of the additional fields in a new record: flags "N" when their default is
    // blank, dates from their "dd/mm/yyyy" default, other kinds their default text. A field
    // without a group is left alone; a record without a field's column raises its error.
    void asignaAdicionalesDefault(ClientDataSet &registro) const;
    // The required additional fields of a record, in the model's order: the first empty one
    // raises its caption and " no puede quedar vacío" (text), " no puede ser cero" (number) or
    // " es una fecha inválida" (date). Fields without a group or without a column are skipped.
    void revisaAdicionalesRequeridos(const ClientDataSet &registro) const;
    // The additional-field groups as the configuration edits them: the server gives every group
    // to a session that holds the fields' configuration right, whatever group it is; the
    // caller's company record goes unchanged.
    void conectaGrupoAdAdmin(const OleVariant &empresa);

    // ---- Users of employees ----
    // The class of the user edit dialog, opened through the registry.
    static QString claseEdicionUsuarios() { return QStringLiteral("SistEditUsuarios"); }
    // The class of the supervisor user's edit dialog of the employee screens.
    static QString claseEdicionSupervisor() { return QStringLiteral("EditEmpUsuarioSupervisor"); }
    // The user edit dialog on the current user, with or without its record navigation; the
    // dialog reads the choice of its last opening.
    void modificaUsuarios(bool navegacion);
    bool navegacionUsuarios() const { return m_navegacionUsuarios; }
    // Deactivates (or, when the administrator keeps it, unlinks) the user of a dismissed
    // employee of the open company; without one there, the user that the server keeps for the
    // employee in another of the session's companies. The employee's user is then cleared on
    // the server.
    void bajaUsuario(int empleado, bool quitarUsuario);
    // The same for the employee of one company: true when it had a user there.
    bool setBajaUsuario(int empleado, const QString &empresa, bool quitarUsuario);
    // Records on the server which user the employee of the open company has (0: none).
    void grabaEmpleadoUsuario(int empleado, int usuario);
    static QString preguntaBajaUsuario();

    // ---- Business e-mail of users and employees ----
    // The company record of a user's employee company, over the companies of the e-mail checks.
    OleVariant buildEmpresaBidireccional(const QString &codigo);
    // The server's check of the row's e-mail before it is posted; false (after one error box
    // titled titulo with the server's text) when the row must not be posted.
    bool validarEmailBidireccional(ClientDataSet &ds, const QString &titulo);
    bool validarEmailEmpresarialBidireccionalSupervisor(const QString &titulo, const QString &email,
                                                        QString &mensaje, bool &advertencia,
                                                        ClientDataSet &ds);
    // Writes the address into the employee record of the current user; false, sending nothing,
    // for a user without an employee. A refusal raises the server's text.
    bool guardarEmailEmpresarialBidireccional(const QString &email);
    // Reads the employee's business e-mail of the row's company: with modificarCampo a non-blank
    // one goes into US_EMAIL. True when the employee is not 0 and (with modificarCampo) when the
    // employee has an address.
    bool getEmailEmpleadoColabora(ClientDataSet &ds, int empleado, bool modificarCampo);
    // The employee or the "Usa Qtz" box changed: the employee's address fills an empty one, or
    // any one of a new row.
    void modificarCorreoColabora(ClientDataSet &ds, int empleado, bool marcado);

    // ---- Areas, cost centres and supervisor levels of users ----
    // One item of a list of choices that a dialog shows as check boxes: its text is the code, "="
    // and the description; a mark above 0 means chosen.
    struct ElementoSeleccion
    {
        QString texto;
        int marca = 0;
        // The code: the text before the first "=", without blanks at its ends.
        QString codigo() const { return texto.section(QLatin1Char('='), 0, 0).trimmed(); }
    };
    using ListaSeleccion = std::vector<ElementoSeleccion>;
    VelaClientDataSet &cdsUserSuperAreas() { return m_userSuperAreas; }
    VelaClientDataSet &cdsUserSuper() { return m_userSuper; }
    VelaClientDataSet &cdsUserSuperSuper() { return m_userSuperSuper; }
    // The supervisor-of-supervisors choice: Codigo, Supervisor, Equipo (chosen), Enabled, Activo.
    ClientDataSet &cdsAsignaEnrolamientoSupervisor() { return m_asignaEnrolamiento; }
    // The log text of the next list send, and the codes held before an edit of the supervisor
    // lists (the areas in charge are filled by the lookup tables' module).
    const QString &textoBitacoraListas() const { return m_textoListas; }
    const QString &usrSprAntes() const { return m_usrSprAntes; }
    void setUsrSprAntes(const QString &codigos) { m_usrSprAntes = codigos; }
    const QString &usrSprSprAntes() const { return m_usrSprSprAntes; }
    // Every area of the company, the current user's chosen.
    void cargaListaAreas(ListaSeleccion &lista);
    // The chosen areas become the current user's whole list, sent with the log of the change.
    void descargaListaAreas(const ListaSeleccion &lista);
    // The elements of the cost-allocation level (its table and name given), the current user's
    // chosen; with mostrarActivos the inactive ones it does not have are left out. The caption of
    // the dialog.
    QString cargaListaCCosto(ListaSeleccion &lista, bool mostrarActivos, ClientDataSet &nivelCosteo,
                             const QString &nombreCosteo);
    void descargaListaCCosto(const ListaSeleccion &lista, const QString &nombreCosteo);
    void cargaUsuarioCCosto(int usuario);
    void obtenerUsuarioSupervisores(int usuario);
    void enrolamientoSupervisor();
    // The supervisor level's elements (their table given), those the user supervises the
    // supervisors of chosen.
    void cargarNivelesSupervisores(ClientDataSet &nivel, int usuario);
    bool verificarNiveles();
    // The chosen rows of a supervisor choice as the user's areas in charge (verificar false) or
    // supervisor-of-supervisors codes (true), sent whole; usuario 0 sends the list empty, for the
    // user whose list it is (dueno; 0: the current user).
    void grabarUsuarioSupervisor(ClientDataSet &lista, bool verificar, int usuario, int dueno = 0);
    QString listaCamposAreas(const QString &campo);
    QString listaCamposUserSuper(const QString &campo);

    // ---- Roles ----
    static constexpr int kDerechoRoles = 581;
    static constexpr int kGlobalRolesDefault = 223;
    static constexpr int kGlobalRolesDefault2 = 224;
    static QString claseEdicionRoles() { return QStringLiteral("CatRolesEdit"); }
    // The roles catalogue; each save sends the role's row with its whole member list.
    VelaLookupDataSet &cdsRoles() { return m_roles; }
    // The roles of the catalogue, code and name, in its order (the catalogue read when closed).
    QList<QPair<QString, QString>> listaRoles();
    // The members of the role being edited; never sent by itself.
    VelaLookupDataSet &cdsRolUsuarios() { return m_rolUsuarios; }
    // The roles of the current user.
    VelaLookupDataSet &cdsUserRoles() { return m_userRoles; }
    // The catalogue as "code = name" items, none chosen.
    void cargaListaRoles(ListaSeleccion &lista);
    // The chosen roles become the current user's, sent whole.
    void descargaListaUserRoles(const ListaSeleccion &lista);
    // The default roles (globals 223 and 224 read as one comma-separated list of codes, each
    // trimmed) given to the current user and sent; lista receives the list's parts.
    void cargaListaRolesDefault(QStringList &lista);
    QString getCodigoRol();
    void cargaRolUsuarios(const QString &rol);
    // Adds a user to the role being edited (once); without a role code, says so and adds nothing.
    void rolUsuarioAgregar(int usuario, const QString &nombre);
    void rolUsuarioAgregarTodos();
    void rolUsuarioBorrar();
    void rolUsuarioBorrarTodos();
    // The role goes into edit, so that the dialog's OK sends it with its members.
    void rolEditar();

    // ---- User security settings ----
    // A second working copy of the users for their security side (name, group, password,
    // domain user, employee link), with every user in its lookup; its rows are given by its user.
    VelaLookupDataSet &cdsUsuariosSeguridad() { return m_usuariosSeguridad; }
    VelaLookupDataSet &cdsUsuariosSeguridadLookup() { return m_usuariosSeguridadLookup; }

    // ---- Supervisor users and enrolment ----
    static constexpr int kDerechoAgregarSupervisor = 778;
    static constexpr int kDerechoSupervisores = 783;
    static constexpr int kGlobalNivelSupervisores = 120;
    static constexpr int kGlobalFormulaSupervisor = 345;
    static constexpr int kEntidadEmpleados = 10;
    static constexpr int kEntidadSupervisores = 84;
    static QString claseEnrolamiento() { return QStringLiteral("EditEmpEnrolamientoSuper"); }
    // The lookup tables' module, whose supervisors' level and area choice the enrolment uses.
    void setTablas(DmTablas *tablas) { m_tablas = tablas; }
    VelaLookupDataSet &cdsUsuariosSuperEnrolamientoBase() { return m_superEnrolamiento; }
    VelaLookupDataSet &cdsUsuariosSuperEnrolamientoBackUp() { return m_superBackUp; }
    VelaLookupDataSet &cdsUsuariosSupervisorEmp() { return m_supervisorEmp; }
    VelaLookupDataSet &cdsGruposSupervisores() { return m_gruposSupervisores; }
    // The supervisor-user data set in use: the enrolment's, until the add-supervisor action
    // points it at the backup or the edit of a non-employee supervisor at cdsUsuariosSupervisorEmp.
    VelaLookupDataSet &cdsUsuariosSuperEnrolamiento() { return *m_superActual; }
    void usaSupervisorBackUp() { m_superActual = &m_superBackUp; }
    // "Agregar supervisor": the backup data set connected and appended; its modify checks the
    // settings and right 778 and opens the supervisor user's dialog.
    void agregaSupervisor();
    bool supervisorEnrolado() const { return m_supervisorEnrolado; }
    int usuarioSuperProceso() const { return m_usuarioSuperProceso; }
    // The suggested short name of the active employee's supervisor user; empty without the
    // formula of global 345.
    QString obtenerUsuario();
    // A new area named after the supervisor of the current row of usuarios, into the area choice.
    void agregarNivelSupervisor(ClientDataSet &usuarios, ClientDataSet &nivel);
    // After a supervisor user was saved: the areas it owns and both supervisor lists.
    void guardarInformacionUsuariosSupervisor(int usuario, bool superSuper);
    void actualizaInformacionUsuariosSupervisor();
    // Writes the address into the employee record of the current supervisor user.
    bool guardarEmailEmpresarialBidireccionalSuperVisor(const QString &email);
    // Whether the current group has supervisor users in the current company of the rights'
    // companies; when it has, the group stays one that applies to supervisors (GR_A_SUPER "S").
    bool supervisoresRelacionadosGrupo();
    void restablecerSupervisoresRelacionadosGrupo(bool valor);
    // Puts the supervisor user in use into edit, so that the enrolment's OK posts and saves it.
    void cambiarEstadoEnrolamiento();

    // ---- Supervisor users of leaving and re-hired employees ----
    void cargarUsuarioSupervisor(int empleado, int usuario);
    bool verificarAreasUsuarioSupervisor();
    void modificarUsuarioSupervisor();
    // The employee leaves and the user is kept: true when this took the case (the supervisor
    // user stays without its employee), false when the user has no areas.
    bool bajaTemporalUsuarioSupervisor(int empleado, int usuario);
    void reactivarUsuarioSupervisor();
    // The right under which the supervisor user's dialog was opened (778 or 783).
    int derechoEnrolamiento() const { return m_derechoEnrolamiento; }
    // The enrolment dialog of a leaving employee's supervisor removes the employee link.
    void actualizarBajaUsuarioSupervisor();
    // The employee leaves and the user loses its areas.
    void bajaUsuarioSupervisor(int empleado, int usuario);

    // The global setting of supervisor enrolment.
    static constexpr int kGlobalEnrolaSupervisores = 288;

    // ---- Printers, devices and pending punches ----
    // The printer definitions of text-mode printing.
    VelaClientDataSet &cdsImpresoras() { return m_impresoras; }
    // The device catalogue (read by the settings pages too), checked before each post.
    VelaClientDataSet &cdsSistLstDispositivos() { return m_datos.cdsSistLstDispositivos(); }
    // The status of the current device once its cafeteria configuration was saved: configured
    // for a cafeteria, not applicable for any other kind; a local change, never sent.
    void actualizaStatus();
    // The badge digit of the open company; empty when the companies lack it.
    QString getDigitoEmpresa();
    // The source of today's date of new pending punches (tests give a fixed one).
    void setHoy(std::function<QDate()> hoy) { m_hoy = std::move(hoy); }
    static QString preguntaBorraDispositivo() { return QStringLiteral("¿ Desea Borrar Este Registro ?"); }
    static QString preguntaBorraCafeteria();

    // ---- Cafeteria stations ----
    // The station whose configuration is read (the device list's current device).
    const QString &cafIdentificador() const { return m_cafIdentificador; }
    void setCafIdentificador(const QString &estacion) { m_cafIdentificador = estacion; }
    // The station's configuration; its fetch reads the calendar too and its save sends both.
    VelaClientDataSet &cdsConfiguracionCafeteria() { return m_configuracionCafeteria; }
    VelaClientDataSet &cdsCalendarioCafeteria() { return m_calendarioCafeteria; }
    // The calendar shows the rows of one weekday (0: those of the whole week), and new rows get it.
    int semanaCalendario() const { return m_semanaCalendario; }
    void setSemanaCalendario(int semana);
    void quitaFiltro();
    // An hour as typed, completed to its four digits.
    static QString normalizaHoraCafeteria(const QString &texto);
    // The cafeteria stations of the catalogue (with the filter, the configured ones) and the
    // configured cafeteria stations of the device list.
    QStringList cargaEstacionesCafeteria(bool filtro);
    QStringList cargaEstacionesConfiguradas();
    // The three values of the configuration window that a configuration's post takes while the
    // window is open; the window installs them and takes them away when it closes.
    class ControlesCafeteria
    {
    public:
        virtual ~ControlesCafeteria() = default;
        virtual int velocidad() const = 0;
        virtual QString tipoComida() const = 0;
        virtual bool usaTeclado() const = 0;
    };
    void setControlesCafeteria(const ControlesCafeteria *controles) { m_controlesCafeteria = controles; }
    // The administrator's badge of a new station configuration.
    void setGafeteAdministrador(const QString &gafete) { m_gafeteAdministrador = gafete; }

    // ---- Report subscriptions ----
    // The subscriptions of the user or of the report that was loaded last.
    VelaClientDataSet &cdsSuscrip() { return m_suscrip; }
    void cargaSuscripUsuario(int usuario);
    void getReporteSuscrip(int reporte);
    // Adds the user's subscription to the report unless the loaded rows hold one; true when
    // changes are pending. Without a frequency, the last one posted and a notice when empty.
    bool agregaSuscripciones(int usuario, int reporte, int frecuencia, int hayDatos);
    bool agregaSuscripciones(int usuario, int reporte);
    // The frequency of the last subscription posted (0, "Diario", before any).
    int ultimaFrecuencia() const { return m_ultimaFrecuencia; }
    // Removes the logged user's subscription to the report and sends it.
    void borraSuscripciones(int reporte);
    void grabaSuscrip();
    // Every row held becomes a subscription to the report (a new report's number).
    void asignaReporte(int reporte);
    // Forgets the rows held.
    void vaciaSuscrip();

    // ---- Scheduled report sendings ----
    // The open company's tasks; the members, the requests and the log are of the current one.
    VelaClientDataSet &cdsSistTareaCalendario() { return m_tareas; }
    VelaClientDataSet &cdsSistTareaUsuario() { return m_tareaUsuarios; }
    VelaClientDataSet &cdsSistTareaRoles() { return m_tareaRoles; }
    VelaClientDataSet &cdsSistSolicitudEnvios() { return m_solicitudes; }
    VelaLookupDataSet &cdsSistTareaCalendarioLookup() { return m_tareasLookup; }
    VelaClientDataSet &cdsBitacoraReportes() { return m_bitacoraReportes; }
    // The users or roles of the lines ("code = name"), each active by its flag, become the current
    // task's and are sent.
    void descargaListaUsuariosCalendario(const QStringList &lineas, const QList<bool> &activos);
    void descargaListaRolesCalendario(const QStringList &lineas, const QList<bool> &activos);
    // An immediate sending of the current task, and the cancellation of the current request: the
    // server's message.
    QString insertarSolicitudEnvio();
    QString cancelarSolicitudEnvio();
    void refrescarSolicitudEnvios(const VelaParams &parametros);
    void refrescarBitacoraReportes(const VelaParams &parametros);
    // The e-mails of the company's sendings: all of them when the data set opens, or those of the
    // e-mail log's parameters.
    VelaClientDataSet &cdsSistEnvioEmail() { return m_envioEmail; }
    void refrescarBitacoraCorreos(const VelaParams &parametros);

    // The open company's sendings with their reports' names (the company's list of sendings).
    VelaClientDataSet &cdsEnviosProgramadosEmpresa() { return m_enviosEmpresa; }
    // The subscriptions of the sendings of the report codigoReporte(), one row per member, each
    // with its ORDEN.
    VelaClientDataSet &cdsSuscripCalendarioReportes() { return m_suscripCalendario; }
    // The sendings to which the positioned user of cdsUsuarios is subscribed.
    VelaClientDataSet &cdsSuscripUsuarioCalendario() { return m_suscripUsuarioCalendario; }
    // The sending that the members' dialogs and the immediate run work on: the company list's
    // current row when envioProgramadoXEmpresa, else the administrator's.
    VelaClientDataSet &tareaEnCurso() { return m_envioProgramadoXEmpresa ? m_enviosEmpresa : m_tareas; }
    bool envioProgramadoXEmpresa() const { return m_envioProgramadoXEmpresa; }
    QString codigoEmpresaAbierta() const { return empresaAbierta(); }
    void setEnvioProgramadoXEmpresa(bool x) { m_envioProgramadoXEmpresa = x; }
    // What the openers of the sending wizards tell them: the administrator's caption, and the
    // report and sending of the report editor's subscription wizard.
    bool tituloProceso = false;
    bool editarCalendario = false;
    int folioCalendario = 0;
    QString codigoReporte;
    QString nombreReporte;
    // The sending of a wizard's parameter list; false with the server's message when it fails.
    bool agregarTareaCalendarioReportes(const VelaParams &parametros, QString &error);
    // Kind 1 removes a user of the sending, 2 a role, 3 only counts: the active members left.
    static constexpr int kQuitaUsuarioCalendario = 1;
    static constexpr int kQuitaRolCalendario = 2;
    static constexpr int kCuentaCalendario = 3;
    int eliminarUsuariosRolesCalendario(int tipo, int folio, int usuario = 0, const QString &rol = {});
    // The candidates of the members' dialogs: "code = name (short name)" per user (the active
    // ones alone when asked), "code = name" per role.
    QStringList cargaListaUsuariosCalendario(bool soloActivos);
    QStringList cargaListaRoles();
    // The moment that the sendings' defaults and the wizards' checks take as now.
    void setAhora(std::function<QDateTime()> ahora) { m_ahora = std::move(ahora); }
    QDateTime ahora() const { return m_ahora ? m_ahora() : QDateTime::currentDateTime(); }

    // ---- Roles of the e-mail notifications ----
    VelaClientDataSet &cdsSistNotificacionRoles() { return m_notificacionRoles; }
    // Every role as a line "code = name".
    QStringList listaRolesNotificacion();
    // The open company's notification roles, read again: code and "S" when active.
    QList<QPair<QString, QString>> rolesNotificacion();
    // The roles of the lines, each active by its flag, become the company's and are sent.
    void descargaListaRolesNotificacionEmail(const QStringList &lineas, const QList<bool> &activos);

    // ---- Terminals and their messages ----
    VelaLookupDataSet &cdsMensajes() { return m_mensajes; }
    VelaClientDataSet &cdsMensajesPorTerminal() { return m_mensajesPorTerminal; }
    // A filter that only the next fetch of the terminals, the messages or the scheduled messages
    // sends.
    void setFiltroTerminal(const QString &filtro) { m_filtroTerminal = filtro; }
    const QString &filtroTerminal() const { return m_filtroTerminal; }
    // The terminal that new scheduled messages go to.
    void setTerminalSeleccionada(const QString &terminal) { m_terminalSeleccionada = terminal; }
    // Leaves a request for the terminals: a terminal's templates, -1 all terminals', -2 a diagnosis.
    void reiniciaTerminales(int terminal);
    // A scheduled hour as hours times 100 plus minutes, shown as hh:mm.
    static QString textoHoraMensaje(const QString &valor);

    // ---- Terminal groups and the biometric log ----
    // The open company's terminal groups, the terminals of the group of GrupoDeTerm, and the log
    // that CargaBitacora reads.
    VelaLookupDataSet &cdsListaGrupos() { return m_listaGrupos; }
    VelaClientDataSet &cdsTermPorGrupo() { return m_termPorGrupo; }
    VelaClientDataSet &cdsBitacoraBio() { return m_bitacoraBio; }
    void setGrupoDeTerm(const QString &grupo) { m_grupoDeTerm = grupo; }
    const QString &grupoDeTerm() const { return m_grupoDeTerm; }
    // One line "code=name" per terminal, in the data set's order; the list is emptied first.
    void cargaListaTerminales(QStringList &lista);
    // Whether the terminal of a line of cargaListaTerminales (its text before the first "=") is
    // in the group; the membership found becomes the current row.
    bool dentroListaTerminales(const QString &grupo, const QString &terminal);
    // The terminals (codes joined by ",") that belong to the group and those that do not.
    void grabaListaTerminales(const QString &grupo, const QString &terminales, const QString &sinTerminales);
    // The log entries of the log screen's parameters (FechaInicio, FechaFin, Empresa, Terminal,
    // Mensaje).
    void cargaBitacora(const VelaParams &parametros);

    // ---- Fingerprints and biometric numbers ----
    // What the enrolment needs of the fingerprint reader's library.
    class LectorHuellas
    {
    public:
        virtual ~LectorHuellas() = default;
        // Non-zero when the library takes the template of the finger of a biometric number.
        virtual int revisaDedo(int idBiometrico, int indice) = 0;
        // Loads the template file that the module wrote.
        virtual void cargaPlantilla(const QString &archivo) = 0;
    };
    // The templates that the server sends to this computer, never saved.
    VelaClientDataSet &cdsHuellaVrx() { return m_huellaVrx; }
    int idBiometrico() const { return m_idBiometrico; }
    void setIdBiometrico(int id) { m_idBiometrico = id; }
    int obtenMaxIdBio();
    // False when another person holds the number.
    bool actualizaIdBioRepetido(int empleado, int idBio, const QString &grupo, int invitador);
    int cantidadHuellaEmpleado(int empleado, int numero, int tipo);
    // Whether the employee with that biometric number has a facial template.
    bool tieneHuellaEmpleado(int empleado, int numero);
    // Tipo 1 the fingerprints, 2 the face.
    void eliminaHuella(int empleado, int invitador, int tipo);
    void insertaHuella(int empleado, int dedo, const QByteArray &plantilla, int invitador);
    // The same with the template already as its text (Base64 without padding).
    void insertaHuellaTexto(int empleado, int dedo, const QString &texto, int invitador);
    // The badge number that the server proposes for the employee.
    QString getNuevoGafete(int empleado, const QString &gafete);
    // The library's template file, in the user's private folder (0700).
    QString archivoTemporalBio() const;
    // This computer holds no template: the next load brings them all.
    void reiniciaHuellas();
    void reportaHuellaBorra() { m_huellasReportadas.clear(); }
    void reportaHuella(int idHuella);
    const QString &huellasReportadas() const { return m_huellasReportadas; }
    void reportaHuellas();
    // The reader starts on an empty template file, and the server forgets what this computer held.
    void iniciaLector();
    // The templates of the current biometric number that the computer lacks and the library
    // takes, each written to a file of the private folder, loaded and deleted, then reported; the
    // number loaded. With avisos, each row's place among the rows goes to avance before it is
    // handled, and a row that fails goes to error (with its number, finger and row id) while the
    // rest still load; without, the first failure stops the load.
    struct AvisosCargaHuellas
    {
        std::function<void(int fila, int filas)> avance;
        std::function<void(int numero, int indice, int idHuella, const QString &mensaje)> error;
    };
    int cargaHuellas(LectorHuellas &lector, const AvisosCargaHuellas &avisos = {});
    // The person whose fingerprints the enrolment dialog takes (an inviter's employee with the
    // inviter), opened through the form registry; the dialog reads them.
    static QString claseEnrolamientoHuellas() { return QStringLiteral("Enrolamiento"); }
    void abreEnrolamiento(int idBiometrico, int empleado, int invitador);
    int empleadoEnrolamiento() const { return m_empleadoEnrolamiento; }
    int invitadorEnrolamiento() const { return m_invitadorEnrolamiento; }
    // Every template again on the next load.
    void recargaHuellas();
    // The folder under which the private folder of templates lives (tests give their own), this
    // computer's name and the session's confidentiality list.
    void setCarpetaHuellas(const QString &carpeta) { m_carpetaHuellas = carpeta; }
    void setComputadora(std::function<QString()> nombre) { m_computadora = std::move(nombre); }
    void setConfidencialidad(std::function<QString()> lista) { m_confidencialidad = std::move(lista); }

    // ---- System log, user trees and access-right numbers ----
    VelaClientDataSet &cdsBitacora() { return m_bitacora; }
    // The log entries that the log screen's filter list keeps (Tipo, Clase, Usuario, FechaCaptura,
    // FechaInicial, FechaFinal, NumProceso).
    void refrescarBitacora(const VelaParams &parametros);
    // A user's own navigation tree for this application; its changes are saved under the user it
    // was read for.
    VelaClientDataSet &cdsArbol() { return m_arbol; }
    void getArbolUsuario(int usuario);
    VelaLookupDataSet &cdsACCArbol() { return m_accArbol; }
    // The session's application number, for the user trees.
    void setAppNumber(std::function<int()> app) { m_appNumber = std::move(app); }

    // ---- Test scenarios and test cases ----
    static constexpr int kDerechoEscenarios = 784;
    VelaLookupDataSet &cdsEscenario() { return m_escenarios; }
    VelaLookupDataSet &cdsCasosPrueba() { return m_casosPrueba; }
    // The events of the current test case, with the calendar dates at which they fall in the
    // current scenario.
    VelaLookupDataSet &cdsEventosCasoPruebas() { return m_eventosCaso; }
    // The day of a month (1 to 12) of the current scenario's year, counted from its first, and the
    // last day of the scenario, as short dates.
    QString calcularFecha(int dia, int mes);
    QString calcularUltimoDia();
    // The session's default year, for new scenarios.
    void setYearDefault(std::function<int()> year) { m_yearDefault = std::move(year); }
    // ---- Database tools (herramientas_bd.cpp) ----
    // Each is one synchronous call of the server; its failures reach the caller.
    bool esBaseDatosEmpleados(const QString &baseDatos);
    bool esBaseDatosSeleccion(const QString &baseDatos);
    bool esBaseDatosAgregada(const QString &ubicacion);
    bool noEsBDSeleccionVisitantes(const QString &baseDatos);
    bool noEsBDCardoVisitantes(const QString &baseDatos);
    bool existeBD_DBINFO(const QString &codigo);
    bool existenEspeciales();
    // The steps of a new database, each with the wizard's parameter list.
    bool crearBDEmpleados(const VelaParams &parametros);
    bool crearEstructuraBD(const VelaParams &parametros);
    bool creaEspeciales(const VelaParams &parametros);
    bool creaInicialesTabla(const VelaParams &parametros);
    bool creaSugeridosTabla(const VelaParams &parametros);
    bool creaDiccionarioTabla(const VelaParams &parametros);
    bool prepararPresupuestos(const VelaParams &parametros);
    bool catalogosPresupuestos(const VelaParams &parametros);
    bool empleadosPresupuestos(const VelaParams &parametros);
    bool optimizarPresupuestos(const VelaParams &parametros);
    bool empGrabarDBSistema(const VelaParams &parametros);
    // parametros is already the list's array form.
    bool grabaDB_INFO(const OleVariant &parametros);
    QString getBDFromDB_INFO(const QString &codigo);
    QString getPathSQLServer();
    // The password goes scrambled; the answer is the server's.
    bool getConexion(const QString &conn, const QString &database, const QString &datos,
                     const QString &usuario, const QString &clave);
    // mensaje receives the server's explanation whatever the result.
    bool conectarseServer(const QString &conexion, QString &mensaje);
    QString getLogicalName(const QString &conexion, const QString &nombre, int tipo);
    bool backupDB(const QString &conexion, const QString &origen, const QString &destino,
                  const QString &ruta);
    bool restoreDB(const QString &conexion, const QString &origen, const QString &destino,
                   const QString &dataName, const QString &pathDataName, const QString &logName,
                   const QString &pathLogName);
    // Each purge asks for all its tables, also after one failed; true when every one answered true.
    bool depurarBitacora(const QString &conexion, const QString &database);
    bool depurarAsistencia(const QString &conexion, const QString &database);
    bool depurarDigitales(const QString &conexion, const QString &database);
    bool shrinkDB(const QString &conexion, const QString &database);
    QString getDBSize(const QString &conn, const QString &database, bool usarConexion);
    QString getDataLogSize(const QString &conn, const QString &database, bool usarConexion);
    // The connection text of the wizards: the server and the SQL user, with the password in its
    // scrambled form. A value that holds a separator, a quote or outer blanks goes between double
    // quotes (a quote inside doubled), so that no typed text adds an attribute.
    static QString construyeConexion(const QString &servidor, const QString &usuario, const QString &clave);

    // ---- Export of the authorised concepts (exporta_conceptos.cpp) ----
    // Writes the view V_CONCEPAU of the open company to the file "Archivo" in XML form; "Titulo"
    // captions the boxes. The file is written whole under another name and then takes the
    // target's place, so that a failure leaves an existing file as it was; the outcome is logged
    // in the server's stamping log and a failure is shown too. True when the file was written.
    bool exportarConceptosAutorizados(const VelaParams &parametros);
    // The folder of "Archivo" exists; otherwise the warning and false.
    bool validaDirectorio(const VelaParams &parametros);
    void escribeBitacora(const QString &mensaje, const QString &detalle, int tipo);

    // ---- Database update list (herramientas_bd.cpp) ----
    // The list of the update screen read and run through this module's server facade; a new row
    // takes the server's default SQL user.
    ActualizarBDsLista::Fuente fuenteActualizarBDs();
    // The progress rows of the patch engine for the list's parameters (DB_CODIGO at least). It
    // touches no state of the module and works on a server client of its own, so the update's
    // progress thread calls it while the main thread makes its own calls.
    static OleVariant getMotorPatchAvance(const OleVariant &parametros);

    // ---- Table metadata of a catalogue database (herramientas_bd.cpp) ----
    VelaClientDataSet &cdsTablasBD() { return m_tablasBD; }
    VelaClientDataSet &cdsCamposTabla() { return m_camposTabla; }
    VelaClientDataSet &cdsCamposLlaveTabla() { return m_camposLlaveTabla; }
    void getTablasBD(const QString &ubicacion, const QString &usuario, const QString &password);
    void getCamposTabla(const QString &ubicacion, const QString &usuario, const QString &password,
                        const QString &tabla);
    void getCamposLlaveTabla(const QString &ubicacion, const QString &usuario, const QString &password,
                             const QString &tabla);
    // The tables of the current catalogue entry, in the server's order; the list is emptied first.
    void getListaTablas(QStringList &tablas);
    // The rows of a table of the current catalogue entry, or of the open company.
    void getTablaInfo(const QString &tabla, ClientDataSet &destino);
    // Opens the export of tables ("ExportarTablas") for the database of the catalogue's current
    // row; without one, the error box and nothing opens.
    void invocarExportarTablasXML();
    void getTablaInfoConceptoAutorizado(const QString &tabla, ClientDataSet &destino);
    // A table file of the XML import read for the table of the current catalogue entry: its
    // fields must be columns of the table and hold its key columns; up to kMaxBytesTablaXml and
    // kMaxRenglonesTablaXml. A file that fails any check raises a ValidationError naming it, and
    // destino is left as it was.
    static constexpr qsizetype kMaxBytesTablaXml = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxRenglonesTablaXml = 1'000'000;
    void leeTablaXml(const QString &archivo, const QString &tabla, ClientDataSet &destino);
    // The company record of the current catalogue entry (8 elements) and the import descriptor
    // (6 elements, the entry's code fifth).
    OleVariant construyeEmpresaBaseDatos();
    OleVariant getBaseDatosImportacion();

protected:
    // The database catalogue's lookup copy is read again.
    void empresasGrabadas() override;
    void nuevoUsuarioSistema(ClientDataSet &ds) override;
    // The employee link, the domain name of a domain-only session and the "Reporta a" warning.
    void revisaUsuarioSistema(ClientDataSet &ds, VelaLookupDataSet &lookup) override;
    bool revisaCorreoUsuario(ClientDataSet &ds) override;
    void correoUsuarioGrabado(ClientDataSet &ds) override;
    void supervisorDeUsuarioGrabado(ClientDataSet &ds) override;

private:
    DatosSistema m_datos;
    ListaCampos m_camposAdic;
    ListaClasificaciones m_clasificaciones;
    bool localizaDerechoAdicional(int posicion);
    // The row of a node in the classifications' or entities' store, by company, group and the
    // node's number.
    bool localizaDerechoDiccionario(VelaClientDataSet &ds, const char *numero, int posicion);
    void grabaDerechoDiccionario(VelaClientDataSet &ds, const char *numero, const char *mascara, int posicion,
                                 qint16 derecho);
    qint16 derechoCopiado(const char *numero, const OleVariant &valor, const char *mascara);
    // Appends a row of a rights store for the current group in the current company.
    void agregaFilaDerecho(VelaClientDataSet &ds);
    VelaClientDataSet m_adicionalesAccesos;
    VelaClientDataSet m_clasificacionesAccesos;
    VelaClientDataSet m_entidadesAccesos;
    VelaLookupDataSet m_empresasPortal;
    VelaLookupDataSet m_empresasSeleccion;
    VelaLookupDataSet m_empresasBidireccional;
    VelaLookupDataSet m_clasifiRepEmp;
    VelaLookupDataSet m_empleadosPortal;
    bool m_navegacionUsuarios = true;
    // The employee of a company by its number (0 when the text is none), through the session's
    // login module: the reply's packet goes into cdsEmpleadosPortal when found, or always.
    bool leeEmpleadoPortal(const QString &empresa, const QString &empleado, bool siempre);
    // The record of a company of one of the company lists (the code as given when it lacks it).
    OleVariant registroDeEmpresa(VelaLookupDataSet &empresas, const QString &codigo);
    // The e-mail write of a user's row: the parameters of a users' or a supervisor's copy.
    bool guardaCorreoEmpleado(ClientDataSet &ds, const QString &email, const OleVariant &registro);
    void instalaListasUsuario();
    void instalaSupervisores();
    void instalaUsuariosSeguridad();
    void revisaUsuarioSeguridad(ClientDataSet &ds);
    VelaLookupDataSet m_usuariosSeguridad;
    VelaLookupDataSet m_usuariosSeguridadLookup;
    void revisaSupervisor(ClientDataSet &ds);
    void grabaSupervisor(VelaClientDataSet &ds, bool refrescaUsuarios);
    void nuevoSupervisor(ClientDataSet &ds, bool deEmpleado);
    // Opens the enrolment on the supervisor-user data set in use, under the right given.
    void abreEnrolamiento(int derecho);
    int globalEntero(int global) const;
    bool supervisoresConfigurados() const;
    DmTablas *m_tablas = nullptr;
    VelaLookupDataSet m_superEnrolamiento;
    VelaLookupDataSet m_superBackUp;
    ClientDataSet *m_fuenteEmpleadoPortal = nullptr;
    VelaLookupDataSet m_supervisorEmp;
    VelaLookupDataSet m_gruposSupervisores;
    VelaClientDataSet m_usuarioReporte;
    VelaLookupDataSet *m_superActual = &m_superEnrolamiento;
    bool m_supervisorEnrolado = false;
    int m_usuarioSuperProceso = 0;
    // The right under which the enrolment dialog is open.
    int m_derechoEnrolamiento = 0;
    void instalaRoles();
    void grabaRol(VelaClientDataSet &ds);
    VelaLookupDataSet m_roles;
    VelaLookupDataSet m_rolUsuarios;
    VelaLookupDataSet m_userRoles;
    bool m_editandoRol = false;
    QString m_rolBorrado;
    // Sends one of the lists with its log text, which then goes.
    void enviaLista(VelaClientDataSet &ds,
                    const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba);
    int usuarioListas();
    VelaClientDataSet m_userSuperAreas;
    VelaClientDataSet m_userSuper;
    VelaClientDataSet m_userSuperSuper;
    ClientDataSet m_asignaEnrolamiento;
    QString m_textoListas;
    QString m_usrSprAntes;
    QString m_usrSprSprAntes;
    // The user whose list is being sent; 0: the current user.
    int m_duenoLista = 0;
    QString m_nombreCosteo;
    bool m_userSuperCCosto = false;
    VelaClientDataSet m_poll;
    VelaLookupDataSet m_terminales;
    void instalaCatalogos();
    // A modify of the data set opens its edit dialog, by class, through the registry.
    void editaCon(VelaClientDataSet &ds, const char *clase);
    // The standard save: the row being edited is posted and the changes, if any, sent and
    // reconciled; false when the server refused some.
    static bool grabaCambios(VelaClientDataSet &ds,
                             const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba);
    // A deletion is sent at once, and with refresca the data set is read again.
    static void enviaAlBorrar(VelaClientDataSet &ds, bool refresca = false);
    void instalaDispositivos();
    void instalaPoll();
    VelaClientDataSet m_impresoras;
    std::function<QDate()> m_hoy;
    void instalaCafeteria();
    QString m_cafIdentificador;
    VelaClientDataSet m_configuracionCafeteria;
    VelaClientDataSet m_calendarioCafeteria;
    VelaClientDataSet m_estacionesCafe;
    int m_semanaCalendario = 0;
    const ControlesCafeteria *m_controlesCafeteria = nullptr;
    QString m_gafeteAdministrador = QStringLiteral("ADMN");
    void instalaSuscripciones();
    void instalaRolesNotificacion();
    void instalaEnvios();
    int tareaActual() const;
    void descargaMiembros(VelaClientDataSet &ds, const char *codigo, const char *prefijo,
                          const QStringList &lineas, const QList<bool> &activos);
    VelaClientDataSet m_tareas;
    VelaClientDataSet m_tareaUsuarios;
    VelaClientDataSet m_tareaRoles;
    VelaClientDataSet m_solicitudes;
    VelaClientDataSet m_bitacoraReportes;
    VelaClientDataSet m_envioEmail;
    VelaLookupDataSet m_tareasLookup;
    VelaClientDataSet m_enviosEmpresa;
    VelaClientDataSet m_suscripCalendario;
    VelaClientDataSet m_suscripUsuarioCalendario;
    bool m_envioProgramadoXEmpresa = false;
    std::function<QDateTime()> m_ahora;
    VelaClientDataSet m_notificacionRoles;
    VelaClientDataSet m_suscrip;
    int m_ultimaFrecuencia = 0;
    int m_usuarioSuscrip = 0;
    void instalaTerminales();
    QString tomaFiltroTerminal();
    VelaLookupDataSet m_mensajes;
    VelaClientDataSet m_mensajesPorTerminal;
    QString m_filtroTerminal;
    QString m_terminalSeleccionada;
    // The description of a code in a lookup (opened first when needed); the code when it has none.
    static QString descripcionOCodigo(VelaLookupDataSet &lookup, const QString &codigo);
    VelaLookupDataSet m_listaGrupos;
    VelaClientDataSet m_termPorGrupo;
    VelaClientDataSet m_bitacoraBio;
    QString m_grupoDeTerm;
    void instalaHuellas();
    // The biometric numbers of the open company, by the logged user.
    BiometricosSesion biometricos() const;
    QString carpetaHuellas() const;
    QString computadora() const;
    VelaClientDataSet m_huellaVrx;
    int m_idBiometrico = 0;
    int m_empleadoEnrolamiento = 0;
    int m_invitadorEnrolamiento = 0;
    QString m_huellasReportadas;
    QString m_carpetaHuellas;
    std::function<QString()> m_computadora;
    std::function<QString()> m_confidencialidad;
    void instalaBitacora();
    VelaClientDataSet m_bitacora;
    VelaClientDataSet m_arbol;
    int m_usuarioArbol = 0;
    VelaLookupDataSet m_accArbol;
    std::function<int()> m_appNumber;
    void instalaEscenarios();
    VelaLookupDataSet m_escenarios;
    VelaLookupDataSet m_casosPrueba;
    VelaLookupDataSet m_eventosCaso;
    std::function<int()> m_yearDefault;
    VelaClientDataSet m_tablasBD;
    VelaClientDataSet m_camposTabla;
    VelaClientDataSet m_camposLlaveTabla;
};

} // namespace cardo
