#pragma once

#include "foundation/vela_params.h"
#include "settings/datos_sistema.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "sistema/dm_base_sistema.h"

namespace cardo {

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
    void grabaDerecho(int posicion, qint16 derecho, const QStringList &ruta, const TextoBitacora &texto,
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
    // The additional-field groups as the configuration edits them: the server gives every group
    // to a session that holds the fields' configuration right, whatever group it is; the
    // caller's company record goes unchanged.
    void conectaGrupoAdAdmin(const OleVariant &empresa);

    // ---- Users of employees ----
    // The class of the user edit dialog, opened through the registry.
    static QString claseEdicionUsuarios() { return QStringLiteral("SistEditUsuarios"); }
    // The class of the supervisor user's edit dialog of the employee screens.
    static QString claseEdicionSupervisor() { return QStringLiteral("EditEmpUsuarioSupervisor"); }
    // The user edit dialog on the current user, with or without its record navigation.
    void modificaUsuarios(bool navegacion);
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
    // Tipo 1 the fingerprints, 2 the face.
    void eliminaHuella(int empleado, int invitador, int tipo);
    void insertaHuella(int empleado, int dedo, const QByteArray &plantilla, int invitador);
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
    // number loaded.
    int cargaHuellas(LectorHuellas &lector);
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

protected:
    // The database catalogue's lookup copy is read again.
    void empresasGrabadas() override;
    void nuevoUsuarioSistema(ClientDataSet &ds) override;
    // The employee link, the domain name of a domain-only session and the "Reporta a" warning.
    void revisaUsuarioSistema(ClientDataSet &ds, VelaLookupDataSet &lookup) override;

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
    // The employee of a company by its number (0 when the text is none), through the session's
    // login module: the reply's packet goes into cdsEmpleadosPortal when found, or always.
    bool leeEmpleadoPortal(const QString &empresa, const QString &empleado, bool siempre);
    VelaClientDataSet m_poll;
    VelaLookupDataSet m_terminales;
    void instalaCatalogos();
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
    void instalaHuellas();
    QString carpetaHuellas() const;
    QString computadora() const;
    VelaClientDataSet m_huellaVrx;
    int m_idBiometrico = 0;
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
};

} // namespace cardo
