/*
 * Builds the program's data modules in order, links them to one another, and takes them apart
 * again in the destructor. A module gets a context of small callbacks that read the session, the
 * global settings and other modules at the moment of the call, so a change of company, employee or
 * period needs no new wiring. The callbacks capture this object, which therefore has to stay at
 * its address while the modules live. What a constructor dereferences at once must already exist;
 * a callback may name a module built later, provided that nobody calls it earlier.
 */
#include "shell/data_modules.h"

#include "organizacion/dm_conteo.h"
#include "shell/shell_lookups.h"
#include "asistencia/dm_asistencia.h"
#include "cafeteria/dm_cafeteria.h"

#include "foundation/vela_lookup_data_set.h"
#include "foundation/vela_params.h"
#include "foundation/os_utils.h"
#include "foundation/widgets/vela_dialogo.h"
#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/eventos_reglas.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "recursos/competencias_empleado.h"
#include "recursos/plazas.h"
#include "recursos/registros_personales.h"
#include "process/widgets/resultado_dialogo.h"
#include "recursos/conexiones_recursos.h"
#include "recursos/empleado_baja.h"
#include "recursos/consultas_empleado.h"
#include "recursos/dm_recursos.h"
#include "reportes/archivos_reporte.h"
#include "reportes/catalogo/dm_reportes.h"
#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/sql_agente_client.h"
#include "reportes/widgets/datos_import.h"
#include "reportes/widgets/pagina_suscripciones_reporte.h"
#include "reportes/widgets/parametros.h"
#include "recursos/kardex.h"
#include "recursos/nomina_recursos.h"
#include "catalogos/periodos.h"
#include "nomina/dm_nomina.h"
#include "nomina/simulacion_nomina.h"
#include "imss/borrador_sua.h"
#include "imss/dm_imss.h"
#include "imss/imss_numeros.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/super/api_cliente_super.h"
#include "process/arrancadores_calculos.h"
#include "shell/arbol_usuario_datos.h"
#include "recursos/empleado_graba.h"
#include "recursos/sistema_recursos.h"
#include "recursos/usuarios_empleado.h"
#include "recursos/widgets/edit_his_tools.h"
#include "recursos/widgets/formas_anexos.h"
#include "recursos/widgets/formas_kardex.h"
#include "server_api/global/api_cliente_global.h"
#include "session/derechos_acceso.h"
#include "session/dm_cliente.h"
#include "session/globales_sesion.h"
#include "session/vela_client_registry.h"
#include "settings/datos_sistema.h"
#include "sistema/dm_sistema.h"
#include "settings/dm_global.h"
#include "settings/widgets/seleccionar_confidencialidad.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/reglas_prestamo.h"
#include "catalogos/turnos.h"
#include "catalogos/widgets/edita_tperiodos.h"
#include "tablas/dm_tablas.h"
#include "timbrado/dm_timbrado.h"
#include "foundation/field.h"
#include "ui/core/cursor_espera.h"

#include <QDateTime>

#include <functional>

namespace cardo {

namespace {

// The Fonacot payment schedule: its end shows the file it wrote.
constexpr int kProcesoCedulaFonacot = 210;

// A function-local static, so the hook is one for the whole program, exists before the first
// DataModules and is shared by all instances. The reference returned lets setBitacora replace it.
DataModules::Bitacora &dataModulesBitacora()
{
    static DataModules::Bitacora bitacora;
    return bitacora;
}

// Reports a module's creation (true) or its end (false). With no hook set it does nothing, so the
// constructor and destructor can call it without checking.
void dataModulesAnota(const char *modulo, bool creado)
{
    if (dataModulesBitacora()) {
        dataModulesBitacora()(modulo, creado);
    }
}

// The session's view of the company's global settings.
class DataModulesGlobales final : public GlobalesSesion
{
public:
    // Keeps a reference, not a copy, so each read sees the current settings. The DmGlobal must
    // outlive the session that reads through this object, which is why the destructor releases
    // m_cliente before m_global.
    explicit DataModulesGlobales(const DmGlobal &global)
        : m_global(global)
    {}
    bool getGlobalBooleano(int iCodigo) const override { return m_global.getGlobalBooleano(iCodigo); }
    int getGlobalInteger(int iCodigo) const override { return m_global.getGlobalInteger(iCodigo); }
    DateTime getGlobalDate(int iCodigo) const override { return m_global.getGlobalDate(iCodigo); }
    QString getGlobalString(int iCodigo) const override { return m_global.getGlobalString(iCodigo); }

private:
    const DmGlobal &m_global;
};

// The session's boxes, through the system's message dialog.
class DataModulesDialogos final : public DialogosSesion
{
public:
    void advertencia(const QString &caption, const QString &mensaje) override
    {
        dialogoAdvertencia(caption, mensaje, 0, MsgDlgBtn::mbOK);
    }
    void informacion(const QString &caption, const QString &mensaje) override
    {
        dialogoInformacion(caption, mensaje, 0);
    }
    void error(const QString &caption, const QString &mensaje) override { dialogoError(caption, mensaje, 0); }
    // The caller's defaultSi becomes the button given to the confirmation: true gives mbYes, false
    // gives mbNo. A question about something hard to undo should therefore arrive with false.
    bool preguntaSiNo(const QString &caption, const QString &mensaje, bool defaultSi,
                      int helpContext) override
    {
        return dialogoConfirma(caption, mensaje, helpContext, defaultSi ? MsgDlgBtn::mbYes : MsgDlgBtn::mbNo);
    }
};

// The hourglass cursor on and back off, around the modules' slow operations: the program's wait,
// which a wait inside another, or just after it, leaves alone.
void dataModulesCursorEspera(bool on)
{
    // A plain function, so that the contexts can take its address as their cursorEspera callback
    // without capturing anything. Calls have to come in pairs, true before the slow work and false
    // after it.
    cursorEsperaModulos(on);
}

} // namespace

// Has to be called before a DataModules is constructed for the hook to hear the creations. A later
// call replaces the hook for all instances, and an empty function turns the notices off.
void DataModules::setBitacora(Bitacora bitacora)
{
    dataModulesBitacora() = std::move(bitacora);
}

// Order is the main rule here. The settings module is built before the session although it needs
// the session's company: its callback tests m_cliente and answers an empty OleVariant until the
// session exists. From there on, each module comes after those that its construction dereferences,
// and each creation is reported once it has succeeded, so a constructor that throws leaves no
// notice for its module.
DataModules::DataModules()
{
    // The global settings come first: the session reads them from its first call on.
    m_global = std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(),
                                          [this] { return m_cliente ? m_cliente->empresa() : OleVariant(); });
    dataModulesAnota("dmGlobal", true);
    // The session knows the settings and the message boxes only through these two adapters. They
    // are members and not locals because the session receives bare pointers to them.
    m_globalesSesion = std::make_unique<DataModulesGlobales>(*m_global);
    m_dialogos = std::make_unique<DataModulesDialogos>();
    m_cliente = std::make_unique<DmCliente>();
    // Both links are made before any other module is built, since the modules that follow may call
    // the session from their own constructors.
    m_cliente->setGlobales(m_globalesSesion.get());
    m_cliente->setDialogos(m_dialogos.get());
    dataModulesAnota("dmCliente", true);
    // The system module takes two contexts: this one is for its system data, and the
    // administration context below is for its own work. Both read the same session, so they agree
    // on the company and the active group.
    ContextoSistema sistema;
    sistema.empresa = [this] { return m_cliente->empresa(); };
    sistema.codigoEmpresa = [this] { return m_cliente->compania(); };
    sistema.grupoActivo = [this] { return m_cliente->getGrupoActivo(); };
    sistema.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    ContextoAdministracion administracion;
    administracion.empresa = [this] { return m_cliente->empresa(); };
    administracion.grupoActivo = [this] { return m_cliente->getGrupoActivo(); };
    administracion.usuario = [this] { return m_cliente->usuario(); };
    // The session's enumerations cross into the contexts as plain int. Here and in similar lines
    // the cast is made on this side, so the context needs no knowledge of the session's type.
    administracion.tipoCompany = [this] { return int(m_cliente->tipoCompany()); };
    // The rights object is fetched from the session at each question. Keeping a copy here would go
    // on answering for the rights held when the modules were built.
    administracion.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    administracion.confirma = [](const QString &caption, const QString &mensaje) {
        return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbYes);
    };
    administracion.advertencia = [](const QString &caption, const QString &mensaje) {
        dialogoAdvertencia(caption, mensaje, 0, MsgDlgBtn::mbOK);
    };
    // The session keeps its own company data set, so when the system module announces changed
    // companies, that data set has to be marked as changed too.
    administracion.empresasSesionCambiaron = [this] { m_cliente->cdsCompany().setDataChange(); };
    administracion.setPasswordLongitud = [this](int longitud) { m_cliente->setPasswordLongitud(longitud); };
    administracion.validaCaracteresClave = [this](const QString &clave, QString &mensaje) {
        return m_cliente->validaCaracteresPassword(clave, mensaje);
    };
    administracion.soloLoginAD = [this] { return m_cliente->tipoLogin() == TipoLogin::tlAD; };
    administracion.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    administracion.globalTexto = [this](int global) { return m_global->getGlobalString(global); };
    administracion.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    administracion.empleadoActivo = [this] { return m_cliente->empleado(); };
    // Both contexts are moved in and are spent after this line. Anything else that the system
    // module needs from the session goes through the setters below.
    m_sistema = std::make_unique<DmSistema>(std::move(administracion), std::move(sistema));
    m_sistema->setYearDefault([this] { return m_cliente->yearDefault(); });
    m_sistema->setAppNumber([this] { return m_cliente->getAppNumber(); });
    m_sistema->setConfidencialidad([this] { return m_cliente->confidencialidad(); });
    // There may be no client registry, and then the computer's name is an empty text. The registry
    // is looked up at each call, so one that is set up later is still found.
    m_sistema->setComputadora([] {
        const VelaClientRegistry *registro = clientRegistry();
        return registro != nullptr ? registro->computerName() : QString();
    });
    dataModulesAnota("dmSistema", true);
    ContextoTablas tablas;
    tablas.empresa = [this] { return m_cliente->empresa(); };
    tablas.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    // The date alone, taken from this computer's clock. The reports' `hoy`, in creaReportes,
    // carries the time as well, so the two are not interchangeable in comparisons.
    tablas.hoy = [] { return DateTime::fromQDate(QDate::currentDate()); };
    // The tables module reads integer settings too (the supervisors' and the costing's org levels):
    // their number as text.
    tablas.global = [this](int global) {
        // The text form wins and the number is the fallback. A setting with text "A1" gives "A1";
        // one with empty text and integer 3 gives "3". Because the fallback writes at least one
        // digit, the callback never answers an empty text: empty text with integer 0 gives "0".
        const QString texto = m_global->getGlobalString(global);
        return texto.isEmpty() ? QString::number(m_global->getGlobalInteger(global)) : texto;
    };
    tablas.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    tablas.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    // The tables ask the system module for the confidentiality values, so m_sistema has to be
    // built before m_tablas is used.
    tablas.valoresConfidencialidad = [this] { return m_sistema->datos().valoresConfidencialidad(); };
    tablas.seleccionaConfidencialidad = &SeleccionarConfidencialidad::selecciona;
    tablas.confidencialidad = [this] { return m_cliente->confidencialidad(); };
    tablas.setLookupNamesAdicionales = [this](const auto &tablaAdicional) {
        m_sistema->datos().setLookupNamesAdicionales(tablaAdicional);
    };
    m_tablas = std::make_unique<DmTablas>(std::move(tablas));
    // The link between the two modules runs both ways. The tables reach the system module through
    // their callbacks, and the system module gets this pointer only now, because the tables did
    // not exist when it was built.
    m_sistema->setTablas(m_tablas.get());
    // The tables take the org-level names when the company's settings are read and again when
    // saved settings renamed them.
    const auto nombraTablas = [this] {
        // The settings module keeps this callback longer than the tables live: the destructor
        // releases m_tablas well before m_global. The test makes a late call do nothing.
        if (m_tablas) {
            m_tablas->setLookupNames();
        }
    };
    // Two separate events need the same refresh, so the settings module gets two copies of one
    // lambda. With only the first, names changed by saving the settings would stay old until the
    // settings were loaded again.
    m_global->setAlCargar(nombraTablas);
    m_global->setAlCambiarGlobales(nombraTablas);
    dataModulesAnota("dmTablas", true);
    ContextoCatalogos catalogos;
    catalogos.empresa = [this] { return m_cliente->empresa(); };
    // The dictionary is built much later in this constructor. Until then the catalogues receive
    // null from this callback, so they must not take the pointer once and keep it. The written
    // return type turns the derived pointer into the base one that the context expects.
    catalogos.diccionario = [this]() -> DmBaseDiccionario * { return m_diccionario.get(); };
    catalogos.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    catalogos.periodoActivo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    catalogos.dialogoInformacion = [](const QString &caption, const QString &mensaje) {
        dialogoInformacion(caption, mensaje, 0);
    };
    catalogos.cursorEspera = &dataModulesCursorEspera;
    catalogos.usuarioActivo = [this] { return m_cliente->getDatosUsuarioActivo(); };
    catalogos.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    m_catalogos = std::make_unique<DmCatalogos>(std::move(catalogos));
    // This goes against the usual direction: the session, built first, asks the catalogues for its
    // navigation filter. The destructor has to clear this callback before it releases the
    // catalogues.
    m_cliente->setNavegacion([this] { return m_catalogos->navegacion().filtroNavegacion(); });
    dataModulesAnota("dmCatalogos", true);
    // Unlike the callbacks, these two lookups are fetched by name right now, so the tables must
    // already exist. The catalogues keep working with data sets of the tables module, and the
    // destructor accordingly releases the catalogues first.
    fijaEstadosRazonesSociales(*m_catalogos, m_tablas->lookup(QStringLiteral("cdsEstado")));
    fijaTiposPrestamoReglas(*m_catalogos, m_tablas->lookup(QStringLiteral("cdsTPresta")));
    fijaSesionEventosReglas(
        *m_catalogos, {.usuario = [this] { return m_cliente->usuario(); },
                       .tiposPeriodo = [this] { return &m_cliente->cdsTPeriodos(); },
                       .usuarios = [this]() -> VelaLookupDataSet * {
                           // Two steps can be missing: m_recursos is built after this callback is
                           // handed over, and its system part is attached later still. The caller
                           // receives null until both are in place, so the users' lookup has to be
                           // asked for when it is needed.
                           SistemaRecursos *sistema = m_recursos ? m_recursos->sistema() : nullptr;
                           return sistema != nullptr ? &sistema->cdsUsuariosLookup() : nullptr;
                       },
                       .lookupTablas = [this](const QString &nombre) { return m_tablas->lookup(nombre); },
                       .numNiveles = [this] { return m_global->numNiveles(); },
                       .nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); },
                       .globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); }});
    conectaSesionAutorizacion(*m_catalogos, *m_cliente);
    // The question opens with Yes as its default button. The payroll simulation, further down,
    // uses the same dialog with No.
    autorizacionConceptos(*m_catalogos).sesion.confirma = [](const QString &caption, const QString &mensaje) {
        return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbYes);
    };
    // As with the computer's name, a missing registry gives an empty text instead of an error.
    autorizacionConceptos(*m_catalogos).sesion.servidorName = [] {
        const VelaClientRegistry *registro = clientRegistry();
        return registro != nullptr ? registro->servidorName() : QString();
    };
    // The human resources module has the widest context, because it writes to the session as well
    // as reading it. Through the setters a screen of this module can move the year, the period and
    // the kind of employee lookup that the rest of the program then sees.
    ContextoRecursos recursos;
    recursos.empresa = [this] { return m_cliente->empresa(); };
    recursos.empleado = [this] { return m_cliente->empleado(); };
    recursos.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    recursos.usuario = [this] { return m_cliente->usuario(); };
    recursos.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    recursos.yearDefault = [this] { return m_cliente->yearDefault(); };
    recursos.setYearDefault = [this](int year) { m_cliente->setYearDefault(year); };
    recursos.periodoTipo = [this] { return int(m_cliente->periodoTipo()); };
    // The module works with int while the session stores the period type as qint16, so the value
    // is narrowed here. Period types have to fit in 16 bits; a larger number would arrive as a
    // different type.
    recursos.setPeriodoTipo = [this](int tipo) { m_cliente->setPeriodoTipo(qint16(tipo)); };
    // The session's answer is passed back, which the setters for the year and the period type do
    // not do. Callers can thus tell whether the session took the period number.
    recursos.setPeriodoNumero = [this](int numero) { return m_cliente->setPeriodoNumero(numero); };
    recursos.periodoActivo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    recursos.periodoInicialTipoNomina = [this](int tipo) {
        return m_cliente->getPeriodoInicialTipoNomina(qint16(tipo), false);
    };
    recursos.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    recursos.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    recursos.globalTexto = [this](int global) { return m_global->getGlobalString(global); };
    // The module names a special project by its number, and the cast to ProyectoEspecial happens
    // here. The cast checks nothing, so the number has to be one of that enumeration's values.
    recursos.proyectoEspecial = [this](int proyecto) {
        return m_global->okProyectoEspecial(ProyectoEspecial(proyecto));
    };
    recursos.nordlake = [this] { return m_cliente->nordlake(); };
    recursos.usaPlazas = [this] { return m_cliente->usaPlazas(); };
    // The levels the session lets the user see, as the lookups filter with them.
    recursos.confidencialidadUsuario = [] { return VelaClientDataSet::globales().nivelesConfidencialidad; };
    recursos.infoEmpleado = [this] { return m_cliente->getDatosEmpleadoActivo(); };
    recursos.empleadoDescripcion = [this] { return m_cliente->getEmpleadoDescripcion(); };
    recursos.empresaSeleccion = [this] { return m_cliente->empresaSeleccion(); };
    recursos.cdsEmpleado = [this] { return &m_cliente->cdsEmpleado(); };
    recursos.cdsTPeriodos = [this] { return &m_cliente->cdsTPeriodos(); };
    // The lookup searches by text, so the employee number is turned into one: 125 is looked up as
    // "125" with an empty filter. The name comes back in `descripcion` and the result tells
    // whether the employee was found.
    recursos.empleadoLookup = [this](int empleado, QString &descripcion) {
        return m_cliente->cdsEmpleadoLookUp().lookupKey(QString::number(empleado), QString(), descripcion);
    };
    recursos.cdsEmpleadoLookup = [this] { return &m_cliente->cdsEmpleadoLookUp(); };
    // This switches the session's shared employee lookup, not a private copy. Whoever changes its
    // type has to call resetLookupEmpleado afterwards, or the next search made elsewhere runs with
    // the type left here.
    recursos.setLookupEmpleado = [this](int tipo) { m_cliente->setLookupEmpleado(TipoLookupEmpleado(tipo)); };
    recursos.resetLookupEmpleado = [this] { m_cliente->resetLookupEmpleado(); };
    recursos.modoSupervisor = [this] { return m_cliente->modoSuper(); };
    // The period functions are static and work on whichever catalogue module they receive, so the
    // human resources module can use them without holding a pointer to the catalogues.
    recursos.getDatosPeriodo = [this](int year, int tipo) {
        PeriodosCatalogos::getDatosPeriodo(*m_catalogos, year, tipo);
    };
    recursos.aplicaFiltroStatusPeriodo = [this](const QString &control, bool aplicar,
                                                const std::function<void(const QString &)> &filtra) {
        PeriodosCatalogos::aplicaFiltroStatusPeriodo(*m_catalogos, control, aplicar, filtra);
    };
    recursos.cursorEspera = &dataModulesCursorEspera;
    recursos.refrescaEmpleado = [this] { m_cliente->refrescaEmpleado(); };
    recursos.lookupTablas = [this](const QString &nombre) { return m_tablas->lookup(nombre); };
    recursos.dataSetCatalogos = [this](const QString &nombre) { return m_catalogos->dataSet(nombre); };
    recursos.agregarSupervisor = [this](const QString &nombre, const QString &paterno,
                                        const QString &materno) {
        m_tablas->agregarSupervisor(nombre, paterno, materno);
    };
    recursos.estadoCURP = [this](const QString &estado) { return m_tablas->getEstadoCURP(estado); };
    recursos.codigoEstudio = [this](int estudios) { return m_tablas->getCodigoEstudio(estudios); };
    m_recursos = std::make_unique<DmRecursos>(std::move(recursos));
    // These lookups are handed over as pointers, one time. Sizes and tool reasons come from the
    // tables and the tools from the catalogues, so both modules have to exist here and have to
    // outlive m_recursos.
    m_recursos->setTallasLookup(m_tablas->lookup(QStringLiteral("cdsTallas")));
    m_recursos->setMotivosLookup(m_tablas->lookup(QStringLiteral("cdsMotTool")));
    m_recursos->setToolsLookup(m_catalogos->lookup(QStringLiteral("cdsTools")));
    {
        // The system module's dialogs open through its registry (or say that they are not built
        // yet); no hook is left to a silent send.
        auto sistemaRecursos = std::make_unique<SistemaRecursosServidor>(*m_recursos);
        // The same dialog adapter as the session's, lent as a bare pointer; DataModules remains
        // its owner.
        sistemaRecursos->dialogos = m_dialogos.get();
        sistemaRecursos->grupoActivo = [this] { return m_cliente->getGrupoActivo(); };
        // The flag received is unnamed and has no effect: modificaUsuarios gets false whichever
        // value the caller sends.
        sistemaRecursos->abreEdicionUsuario = [this](bool) { m_sistema->modificaUsuarios(false); };
        sistemaRecursos->abreEdicionSupervisor = [this](int) {
            // The editor hook is a function that may not have been set, and calling an empty
            // std::function throws. With no hook, the request does nothing.
            if (m_sistema->contexto().abreEdicion) {
                m_sistema->contexto().abreEdicion(DmSistema::claseEdicionSupervisor());
            }
        };
        sistemaRecursos->empleadoCambio = [this] { m_cliente->cdsEmpleado().setDataChange(); };
        // One users data set: the system module's, with its checks and its leave and re-hire flows.
        DmSistema &sistema = *m_sistema;
        // Inside this block `sistema` is the system module and hides the spent context of the same
        // name above. The lambdas capture that reference, so they reach the module itself and stay
        // valid after the block ends, for as long as m_sistema lives. The two data set pointers
        // depend on it in the same way, hence the destructor releases m_recursos before m_sistema.
        sistemaRecursos->sistema = {
            .usuarios = &sistema.cdsUsuarios(),
            .usuariosLookup = &sistema.cdsUsuariosLookup(),
            .bajaUsuario = [&sistema](int empleado, bool quitar) { sistema.bajaUsuario(empleado, quitar); },
            .cargarUsuarioSupervisor =
                [&sistema](int empleado, int usuario) { sistema.cargarUsuarioSupervisor(empleado, usuario); },
            .verificarAreasUsuarioSupervisor =
                [&sistema] { return sistema.verificarAreasUsuarioSupervisor(); },
            .reactivarUsuarioSupervisor = [&sistema] { sistema.reactivarUsuarioSupervisor(); },
            .modificarUsuarioSupervisor = [&sistema] { sistema.modificarUsuarioSupervisor(); },
            .agregaUsuarioSupervisor = [&sistema] { sistema.agregaSupervisor(); },
            .usuarioSuperBaja = [&sistema] { return sistema.usuarioSuperBaja(); },
        };
        // Ownership passes to the human resources module and the local pointer is empty
        // afterwards, so every field has to be filled in before this line. From here on the
        // catalogues' users callback finds a system part.
        m_recursos->setSistema(std::move(sistemaRecursos));
    }
    m_recursos->grabaEmpleado().dialogos = m_dialogos.get();
    // The saving of employees is tied to the session separately from the context, since it needs
    // the session object itself and not single values.
    m_recursos->grabaEmpleado().conectaSesion(*m_cliente);
    m_recursos->usuariosEmpleado().dialogos = m_dialogos.get();
    // Makes the links between the module and the session that desconectaRecursos undoes in the
    // destructor. The two calls belong together: a new link added on one side needs its release on
    // the other.
    conectaRecursos(*m_recursos, *m_cliente);
    dataModulesAnota("dmRecursos", true);
    creaAsistencia();
    dataModulesAnota("dmAsistencia", true);
    // Has to come after m_recursos, because creaNomina looks at that module's payroll bridge while
    // it runs and not only from a callback.
    creaNomina();
    dataModulesAnota("dmNomina", true);
    creaIMSS();
    dataModulesAnota("dmIMSS", true);
    // Reports and dictionary need each other: the reports search the dictionary's entities, and
    // the dictionary evaluates parameters through the reports. That works because each reaches the
    // other from a callback, so neither may use it while being constructed.
    creaReportes();
    dataModulesAnota("dmReportes", true);
    creaCafeteria();
    dataModulesAnota("dmCafeteria", true);
    creaDiccionario();
    dataModulesAnota("dmDiccionario", true);
    // A run takes the session's company and user as they are when it starts.
    m_procesos = std::make_unique<DmProcesos>([this] {
        // This function makes a new context each time it is called. It reads m_procesos further
        // down, so it must not be called from inside the DmProcesos constructor, when that pointer
        // is still null.
        ContextoProceso contexto =
            ContextoProceso::de(m_cliente->empresa(), m_cliente->usuario(), nombreComputadora());
        // The context holds company and user in two ways: the values passed above are fixed for
        // the run, while these callbacks give the session's values at the moment they are asked.
        // After a change of company the two differ.
        contexto.empresaActual = [this] { return m_cliente->empresa(); };
        contexto.usuarioActual = [this] { return m_cliente->usuario(); };
        // The table imports' target database, as their wizard left it in the query module when the
        // run starts.
        contexto.baseDatosImportacion = [destino = m_procesos->consultas().baseDatosImportacion()] {
            // The destination was copied into the lambda when the context was made. A wizard that
            // chooses another database during the run does not redirect it.
            return destino;
        };
        return contexto;
    });
    // The Fonacot payment schedule's end offers to open the folder of the file it wrote.
    m_procesos->setMuestraResultado(muestraResultadoDialogo([this](const ProcessInfo &info) {
        // The end dialog takes a path only for process 210; the others get an empty text and so
        // have no file to show.
        return info.proceso() == kProcesoCedulaFonacot ? m_procesos->rutaArchivoGenerado() : QString();
    }));
    // "Ver Bitácora" at a run's end, and every run read by folio, open the run's log viewer.
    m_procesos->consultas().setMuestraBitacora(muestraBitacoraDialogo(m_procesos->consultas(), [this] {
        // The right is checked when the viewer asks and not when the link is made, so it belongs
        // to the user logged in at that time.
        return m_cliente->derechos().tieneDerecho(kDerechoBitacoraProcesos, kBitImpresion);
    }));
    m_procesos->setAvisaError(
        [](const QString &mensaje) { dialogoError(QStringLiteral("¡ Se Encontró un Error !"), mensaje, 0); });
    m_procesos->setGlobalBooleano([this](int global) { return m_global->getGlobalBooleano(global); });
    m_procesos->setGlobalTexto([this](int global) { return m_global->getGlobalString(global); });
    m_procesos->setConfirma([](const QString &caption, const QString &mensaje) {
        return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbYes);
    });
    // The starters fill their parameters through these callbacks. Each loader adds the session's
    // active values of one area to the parameters it is given: period, IMSS or system.
    ActivosArrancadores activos;
    activos.periodo = [this](VelaParams &p) { m_cliente->cargaActivosPeriodo(p); };
    activos.imss = [this](VelaParams &p) { m_cliente->cargaActivosIMSS(p); };
    activos.sistema = [this](VelaParams &p) { m_cliente->cargaActivosSistema(p); };
    activos.posicionaSiguienteEmpleado = [this] { m_cliente->posicionaSiguienteEmpleado(); };
    activos.empleadoActivo = [this] { return m_cliente->empleado(); };
    activos.loginAD = [this] { return m_cliente->getDatosUsuarioActivo().loginAD; };
    // Keeps a reference to the process module, as do the wizard and calculation starters below.
    // All three have to be built after m_procesos and released before it.
    m_arrancadores = std::make_unique<ArrancadoresProcesos>(*m_procesos, std::move(activos));
    // The SUA program's database is reached with the connection and password of the settings.
    m_procesos->setBorradorSua([](const BorradoSua &datos) {
        // Holds a registry only when the program has none. It is declared outside the `if` so that
        // the temporary registry lives until the deletion below has finished; inside the block,
        // `registro` would be left pointing to a destroyed object.
        std::unique_ptr<VelaClientRegistry> propio;
        VelaClientRegistry *registro = clientRegistry();
        if (registro == nullptr) {
            propio = std::make_unique<VelaClientRegistry>();
            registro = propio.get();
        }
        // The connection data are read at each run, so a change in the settings counts for the
        // next deletion without restarting the program.
        BorradorSua({registro->suaConexion(), registro->suaPassword()}).borrar(datos);
    });
    // A risk premium calculation changes the premiums the IMSS module keeps.
    QObject::connect(m_procesos.get(), &DmProcesos::procesoTerminado, m_procesos.get(),
                     [this](const ProcessInfo &info) {
                         // Only the low eight bits identify the process in this comparison; higher
                         // bits are ignored. For example 0x12A & 0xFF is 0x2A, so 0x12A and 0x2A
                         // count as the same process.
                         if ((info.proceso() & 0xFF) == ImssNumeros::kProcesoPrimaRiesgo) {
                             m_imss->limpiaPrimaRiesgo();
                         }
                     });
    m_asistentes = std::make_unique<ArrancadoresAsistentes>(*m_procesos);
    // Takes the process module and the general starters together, so it comes after both.
    m_calculos = std::make_unique<ArrancadoresCalculos>(*m_procesos, *m_arrancadores);
    // Waits until here because its mass shift change goes through m_arrancadores, and the states
    // that it fills belong to m_recursos.
    conectaPlazasYRegistros();
    m_asistentes->setAvisa(
        [](const QString &mensaje) { dialogoInformacion(QStringLiteral("CARDO"), mensaje, 0); });
    dataModulesAnota("dmProcesos", true);
    creaConteo();
    dataModulesAnota("dmConteo", true);
    creaTimbrado();
    dataModulesAnota("dmTimbrado", true);
    // The payroll simulation comes after every other module: it drives the session and the
    // payroll processes.
    ContextoSimulacion simulacion = contextoSimulacionDe(*m_cliente);
    // The default button is No, unlike the other confirmations set up in this constructor:
    // pressing Enter without reading does not start or continue anything.
    simulacion.confirma = [](const QString &caption, const QString &mensaje) {
        return dialogoConfirma(caption, mensaje, 0, MsgDlgBtn::mbNo);
    };
    simulacion.muestraError = [](const QString &caption, const QString &mensaje) {
        dialogoError(caption, mensaje, 0);
    };
    // The simulation becomes the owner of both its context and its server object. The server
    // object asks for the company at each use, not just once here.
    m_simulacion = std::make_unique<DmCalculoNominaContinua>(
        std::move(simulacion),
        std::make_unique<ServidorSimulacionFacades>([this] { return m_cliente->empresa(); }));
    dataModulesAnota("dmCalculoNomimaContinua", true);
}

// Builds the headcount budget's module. It needs nothing from its neighbours while being
// constructed, since its context is made of callbacks throughout.
void DataModules::creaConteo()
{
    ContextoConteo conteo;
    conteo.empresa = [this] { return m_cliente->empresa(); };
    conteo.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    conteo.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    // A ShellLookups is made for the one question and dropped at once. The data set it returns
    // comes from the modules of this object, so the module can go on using the pointer after the
    // helper is gone.
    conteo.lookup = [this](TipoEntidad entidad) { return ShellLookups(*this).getLookUpDataSet(entidad); };
    conteo.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    conteo.informacion = [](const QString &caption, const QString &mensaje) {
        dialogoInformacion(caption, mensaje, 0);
    };
    m_conteo = std::make_unique<DmConteo>(std::move(conteo));
}

// Builds the cafeteria module. Several of its callbacks form a chain: turnoEmpleado gives an
// employee's shift on a date, horarioTurno turns that shift and date into a schedule, and
// checadaPuntual turns the schedule and a kind of punch into the punctual time. Each step reads a
// different module, human resources first and attendance after it.
void DataModules::creaCafeteria()
{
    ContextoCafeteria c;
    c.empresa = [this] { return m_cliente->empresa(); };
    c.empleado = [this] { return m_cliente->empleado(); };
    c.usuario = [this] { return m_cliente->usuario(); };
    c.fechaAsistencia = [this] { return m_cliente->fechaAsistencia(); };
    c.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    c.periodoActivo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    c.empleados = [this] { return &m_cliente->cdsEmpleadoLookUp(); };
    // True sets the session's shared lookup to the cafeteria's employees and false puts it back.
    // The caller has to send both, or other screens go on searching with the cafeteria's lookup.
    c.lookupComidas = [this](bool comidas) {
        if (comidas) {
            m_cliente->setLookupEmpleado(TipoLookupEmpleado::eLookEmpComidas);
        } else {
            m_cliente->resetLookupEmpleado();
        }
    };
    c.advertenciaBaja = &KardexRecursos::showAdvertenciaBaja;
    c.empleadoActivoOBaja = [this] { return m_recursos->kardex().checkEmpleadoActivoBaja(); };
    c.invitadores = [this] {
        VelaLookupDataSet &invitadores = m_catalogos->cdsInvitadores();
        // Opened before it is handed out, at each request, so the caller need not know whether
        // another screen has used the catalogue yet. The access rules below follow the same
        // pattern.
        invitadores.conectar();
        return &invitadores;
    };
    c.reglasAcceso = [this] {
        VelaLookupDataSet &reglas = m_catalogos->cdsAccReglas();
        reglas.conectar();
        return &reglas;
    };
    c.turnoEmpleado = [this](int empleado, DateTime fecha) {
        // The whole classification of the employee on that date is read and only its shift is
        // kept.
        return ConsultasEmpleado(*m_recursos).getDatosClasificacion(empleado, fecha).turno;
    };
    c.horarioTurno = [this](const QString &turno, DateTime fecha) {
        return m_asistencia->getStatusHorario(turno, fecha).horario;
    };
    c.checadaPuntual = [this](const QString &horario, int tipo, QString &checada) {
        return m_asistencia->getChecadaPuntual(horario, tipo, checada);
    };
    c.estaciones = [this] { return m_sistema->cargaEstacionesCafeteria(false); };
    c.nombreUsuario = [this](int usuario) { return nombreUsuario(usuario); };
    c.error = [](const QString &caption, const QString &mensaje) { dialogoError(caption, mensaje, 0); };
    m_cafeteria = std::make_unique<DmCafeteria>(std::move(c));
}

// Builds the stamping module. Besides the session's values it receives a way to build a report
// context and a way to start processes, so it can do both without knowing the report or process
// modules.
void DataModules::creaTimbrado()
{
    ContextoTimbrado timbrado;
    timbrado.empresa = [this] { return m_cliente->empresa(); };
    timbrado.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    timbrado.usuario = [this] {
        // The client number falls back to 0 when there is no registry; the user's code and name
        // come from the session and do not depend on it.
        const VelaClientRegistry *registro = clientRegistry();
        return UsuarioEncabezado{.usuario = m_cliente->usuario(),
                                 .nombre = m_cliente->getDatosUsuarioActivo().nombre,
                                 .clienteSistema = registro != nullptr ? registro->timbradoClienteId() : 0};
    };
    // The cast gives the lambda a pointer to const, so the stamping module can read the registry
    // but not change it. The pointer may be null.
    timbrado.registro = [] { return static_cast<const VelaClientRegistry *>(clientRegistry()); };
    timbrado.confidencialidad = [this] { return m_cliente->confidencialidad(); };
    timbrado.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    // The days of a period type, as the catalogue of period types holds them.
    timbrado.diasTipoPeriodo = [this](int tipo) -> std::optional<int> {
        VelaLookupDataSet &tipos = m_catalogos->cdsTPeriodos();
        // The catalogue is opened before its field and its record are searched.
        tipos.conectar();
        const Field *dias = tipos.findField(QStringLiteral("TP_DIAS"));
        // No value is returned if the column or the period type is missing, which the caller can
        // tell apart from a type with 0 days. The search moves the shared catalogue to the record
        // found, and the field is read from that record afterwards, so the read cannot come before
        // the search.
        if (dias == nullptr || !tipos.locate(QStringLiteral("TP_TIPO"), OleVariant(tipo))) {
            return std::nullopt;
        }
        return dias->asInteger();
    };
    // The session's active period, with its type's classification.
    timbrado.periodoActivo = [this] {
        // The period is read once into a copy and its parts are taken from there. Asking the
        // session for each part could mix two periods if the active one changed in between.
        const DatosPeriodo p = m_cliente->getDatosPeriodoActivo();
        return PeriodoTimbradoActivo{
            .year = p.year, .tipo = p.tipo, .numero = p.numero, .clasificacion = int(p.clasifi)};
    };
    // The stamping reports run with the session's active values and confidentiality; the stamping
    // module names the period, the legal entity and the chosen employees.
    timbrado.contextoReportes = [this] {
        // A context is made for each request, but its members are callbacks too: a report that
        // keeps the context still sees the session's later values.
        ContextoReportesXML c;
        c.empresa = [this] { return m_cliente->empresa(); };
        c.cargaActivosTodos = [this](VelaParams &p) { m_cliente->cargaActivosTodos(p); };
        c.confidencialidad = [this] { return m_cliente->confidencialidad(); };
        c.confidencialidadListaIN = [this] { return m_cliente->confidencialidadListaIN(); };
        c.considerarTransferidos = [this] {
            constexpr int kGlobalConsiderarTransferidos = 275;
            return m_global->getGlobalBooleano(kGlobalConsiderarTransferidos);
        };
        // The supervisor's employees on the session's date, unfiltered.
        c.empleadosSupervisor = [this] {
            // The supervisor's list is requested from the server at each call, with the session's
            // company and default date of that moment. Nothing is kept here between calls.
            return APIClienteSuper::getSingleton().getEmpleados(
                m_cliente->empresa(), parametrosEmpleadosSupervisor(m_cliente->fechaDefault()).varValues());
        };
        return c;
    };
    timbrado.arrancaProceso = [this](const QString &arrancador, const VelaParams &parametros,
                                     ClientDataSet &lista) {
        // The starter's call carries only the parameters; the employees travel in the process
        // module's own data set. The list must therefore be copied before starting, or the process
        // would run over the rows left by an earlier one.
        m_procesos->cdsDataSet().copiaDatos(lista);
        return m_arrancadores->arranca(arrancador, parametros);
    };
    m_timbrado = std::make_unique<DmTimbrado>(std::move(timbrado));
}

// Fills in states that live inside the human resources module and that its context does not cover:
// positions, competencies and personal records. The states are references to the module's own
// objects, so what is assigned here stays after this method returns.
void DataModules::conectaPlazasYRegistros()
{
    EstadoPlazas &plazas = m_recursos->estado<EstadoPlazas>();
    plazas.numNiveles = [this] { return m_global->numNiveles(); };
    plazas.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    plazas.hayNivel0 = [this] { return m_sistema->datos().hayNivel0(); };
    EstadoCompetenciasEmpleado &competencias = CompetenciasEmpleado::estado(*m_recursos);
    competencias.numNiveles = [this] { return m_global->numNiveles(); };
    competencias.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    competencias.setEmpleadoNumero = [this](int empleado) { return m_cliente->setEmpleadoNumero(empleado); };
    competencias.leeFiltroCursos = [] {
        // Without a registry the filter is "1,2,3,4". Reading has this default while saving has
        // none: with no registry, grabaFiltroCursos drops the list and the next read gives the
        // default again.
        return clientRegistry() ? clientRegistry()->filtroCursosProgramados() : QStringLiteral("1,2,3,4");
    };
    competencias.grabaFiltroCursos = [](const QString &lista) {
        if (clientRegistry() != nullptr) {
            clientRegistry()->setFiltroCursosProgramados(lista);
        }
    };
    // The state holds only a function, so the personal records screen can start a process without
    // knowing the starters. m_arrancadores is read at the call; the list goes along with the
    // parameters, and `verificacion` is passed on unchanged.
    m_recursos->estado<EstadoRegistrosPersonales>().arrancaCambioMasivo =
        [this](const VelaParams &parametros, ClientDataSet &lista, bool verificacion) {
            return m_arrancadores->arrancaDeDataSet(QStringLiteral("CambioMasivoTurnos"), parametros, lista,
                                                    verificacion);
        };
}

// Builds the IMSS module. The active employer, year, month and type stay in the session; the
// module reads them as one group and writes them back as one, so other screens see the same
// selection.
void DataModules::creaIMSS()
{
    ContextoIMSS imss;
    imss.empresa = [this] { return m_cliente->empresa(); };
    imss.empleado = [this] { return m_cliente->empleado(); };
    imss.usuario = [this] { return m_cliente->usuario(); };
    imss.activos = [this] {
        // The values are matched by position, so their order has to follow the fields of
        // ActivosIMSS: employer, year, month, type.
        return ActivosIMSS{m_cliente->imssPatron(), m_cliente->imssYear(), m_cliente->imssMes(),
                           m_cliente->imssTipo()};
    };
    imss.setActivos = [this](const ActivosIMSS &a) {
        // Four separate calls to the session, not one step: code that reacts to the first of them
        // can still see the old year, month and type.
        m_cliente->setIMSSPatron(a.patron);
        m_cliente->setIMSSYear(a.year);
        m_cliente->setIMSSMes(a.mes);
        m_cliente->setIMSSTipo(a.tipo);
    };
    imss.descripcionIMSS = [this] { return m_cliente->getIMSSDescripcion(); };
    imss.patrones = [this] {
        QStringList lista;
        m_cliente->leePatrones(lista);
        return lista;
    };
    imss.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    imss.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    // Open when the wizards ask: a closed lookup shows "???" and refuses the searches.
    imss.registrosPatronales = [this] {
        // The search by name can give null, so opening is conditional and the null is passed on to
        // the caller.
        VelaLookupDataSet *patrones = m_catalogos->lookup(QStringLiteral("cdsRPatron"));
        if (patrones != nullptr) {
            patrones->conectar();
        }
        return patrones;
    };
    m_imss = std::make_unique<DmIMSS>(std::move(imss));
}

// The one way from a user's number to a name for attendance, payroll, cafeteria and reports. The
// users' list is created at the first question, so a session that never shows a user's name never
// builds it.
QString DataModules::nombreUsuario(int usuario)
{
    if (!m_usuarios) {
        m_usuarios = std::make_unique<ArbolUsuarioDatos>(*m_cliente);
    }
    m_usuarios->conectaUsuarios();
    VelaClientDataSet &usuarios = m_usuarios->cdsUsuarios();
    // An unknown user, or a list without the name column, gives an empty text. The order counts:
    // the name is read from the record on which locate has just placed the shared list.
    return usuarios.locate(QStringLiteral("US_CODIGO"), usuario) &&
                   usuarios.findField(QStringLiteral("US_NOMBRE"))
               ? usuarios.field(QStringLiteral("US_NOMBRE")).asString()
               : QString();
}

QString DataModules::dirPlantillas() const
{
    // The templates folder is the company's setting 61.
    constexpr int kGlobalDirPlantillas = 61;
    // The setting goes through getDirPlantillas and is not used as it stands, so callers should
    // take the folder from this method and not read the setting themselves.
    return getDirPlantillas(m_global->getGlobalString(kGlobalDirPlantillas));
}

// Builds the report module. Its dictionary callbacks refer to m_diccionario, which is created
// after this method has run, so they serve only once the constructor has gone past
// creaDiccionario.
void DataModules::creaReportes()
{
    ContextoReportes reportes;
    reportes.empresa = [this] { return m_cliente->empresa(); };
    reportes.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    reportes.nombreUsuario = [this](int usuario) { return nombreUsuario(usuario); };
    reportes.dirPlantillas = [this] { return dirPlantillas(); };
    reportes.cargaActivosTodos = [this](VelaParams &parametros) { m_cliente->cargaActivosTodos(parametros); };
    reportes.contextoFiltros = [this] {
        ContextoReporte contexto;
        contexto.valorActivo = [this](RDDValorActivo valor) { return m_cliente->getValorActivo(valor); };
        // The default date is copied when the filter context is built, while active values, period
        // and today's date are asked for later. A new context is needed to see a new default date.
        contexto.fechaDefault = m_cliente->fechaDefault();
        // One period has two ranges: true gives the attendance dates and false the payroll dates.
        // The caller has to choose the range that fits the field it filters.
        contexto.periodoActivo = [this](bool asistencia) {
            const DatosPeriodo periodo = m_cliente->getDatosPeriodoActivo();
            return asistencia ? std::pair{periodo.inicioAsis, periodo.finAsis}
                              : std::pair{periodo.inicio, periodo.fin};
        };
        contexto.hoy = [] { return DateTime::fromQDateTime(QDateTime::currentDateTime()); };
        return contexto;
    };
    reportes.usuario = [this] { return m_cliente->usuario(); };
    reportes.grupo = [this] { return m_cliente->getGrupoActivo(); };
    reportes.ahora = [] { return DateTime::fromQDateTime(QDateTime::currentDateTime()); };
    reportes.empresaTexto = [this] {
        const DatosCompania compania = m_cliente->getDatosEmpresaActiva();
        // Code and name joined by a colon: code "A1" with name "Norte" gives "A1:Norte".
        return compania.codigo + QLatin1Char(':') + compania.nombre;
    };
    reportes.nombreUsuarioActivo = [this] { return m_cliente->nombreUsuario(m_cliente->usuario()); };
    reportes.datosImport = [](DatosImportacion &datos) { return DatosImport::muestra(datos); };
    reportes.capturaParametros = [](OleVariant &valores, int cuenta) {
        return capturaParametros(valores, cuenta);
    };
    // The dictionary's entities, opened when first asked, positioned on the entity; whether it is there.
    const auto localizaEntidad = [this](int entidad) {
        // The search leaves the dictionary's entity list on the record found, and tituloEntidad
        // relies on that.
        VelaClientDataSet &entidades = m_diccionario->cdsEntidades();
        entidades.conectar();
        return entidades.locate(QStringLiteral("EN_CODIGO"), entidad);
    };
    reportes.existeEntidad = localizaEntidad;
    reportes.tituloEntidad = [this, localizaEntidad](int entidad) {
        // The title is read only after a successful search. Without that test, an unknown entity
        // would get the title of whichever record the list was on.
        return localizaEntidad(entidad)
                   ? m_diccionario->cdsEntidades().field(QStringLiteral("EN_TITULO")).asString()
                   : QString();
    };
    // Owned by DataModules and lent to the reports as a bare pointer, so it has to exist before
    // the context is moved and has to live as long as m_reportes. It works on the system module,
    // which was built much earlier.
    m_suscripciones = std::make_unique<SuscripcionesSistema>(*m_sistema);
    reportes.suscripciones = m_suscripciones.get();
    m_reportes = std::make_unique<DmReportes>(std::move(reportes));
}

// Builds the dictionary module, whose context reads the session's active employee, period and IMSS
// values one by one and can also load them all into a set of parameters.
void DataModules::creaDiccionario()
{
    ContextoDiccionario c;
    c.empresa = [this] { return m_cliente->empresa(); };
    c.tieneDerecho = [this](int indice, int bit) { return m_cliente->derechos().tieneDerecho(indice, bit); };
    c.grupo = [this] { return m_cliente->getGrupoActivo(); };
    c.usuario = [this] { return m_cliente->usuario(); };
    c.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    c.empleado = [this] { return m_cliente->empleado(); };
    c.periodo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    c.imssPatron = [this] { return m_cliente->imssPatron(); };
    c.imssMes = [this] { return m_cliente->imssMes(); };
    c.imssTipo = [this] { return int(m_cliente->imssTipo()); };
    c.imssYear = [this] { return m_cliente->imssYear(); };
    c.cargaActivosTodos = [this](VelaParams &parametros) { m_cliente->cargaActivosTodos(parametros); };
    c.evaluaParametros = [this](const QList<CampoMaster *> &parametros, OleVariant &valores, QString &error) {
        // Each evaluation has its own query agent, which ends with the call, so nothing is carried
        // from one evaluation to the next. The error and the values trade places between this
        // callback and evaluaParametros; keep that in mind when changing either signature.
        SQLAgenteClient agente;
        return m_reportes->evaluaParametros(agente, parametros, error, valores, false);
    };
    m_diccionario = std::make_unique<DmDiccionario>(std::move(c));
}

// Builds the attendance module and then gives the session a way back to it. Calls run in both
// directions: the module asks the session whether a time card may be changed, and the session in
// turn asks the module for the card's status.
void DataModules::creaAsistencia()
{
    ContextoAsistencia c;
    c.empresa = [this] { return m_cliente->empresa(); };
    c.empleado = [this] { return m_cliente->empleado(); };
    c.usuario = [this] { return m_cliente->usuario(); };
    c.fechaAsistencia = [this] { return m_cliente->fechaAsistencia(); };
    c.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    c.periodoActivo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    c.tieneDerecho = [this](int indice, int bit) { return m_cliente->derechos().tieneDerecho(indice, bit); };
    c.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    c.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    c.globalFecha = [this](int global) { return m_global->getGlobalDate(global); };
    c.puedeCambiarTarjeta = [this](DateTime fecha, int empleado) {
        return m_cliente->puedeCambiarTarjetaDlg(fecha, empleado);
    };
    // Goes through activaEmpleado, as the payroll module does, while the competencies use
    // setEmpleadoNumero. The two are different calls of the session, so one should not replace the
    // other without checking what each does.
    c.setEmpleadoNumero = [this](int empleado) { return m_cliente->activaEmpleado(empleado); };
    c.datosClasificacion = [this](int empleado, DateTime fecha) {
        return ConsultasEmpleado(*m_recursos).getDatosClasificacion(empleado, fecha);
    };
    c.nombreUsuario = [this](int usuario) { return nombreUsuario(usuario); };
    c.cursorEspera = &dataModulesCursorEspera;
    c.horarios = [this]() -> ClientDataSet * {
        // The schedules are opened at the request, and the written return type hands the lookup
        // over as its base class.
        VelaLookupDataSet &horarios = m_catalogos->cdsHorarios();
        horarios.conectar();
        return &horarios;
    };
    c.lookupTablas = [this](const QString &nombre) { return m_tablas->lookup(nombre); };
    c.dataSetCatalogos = [this](const QString &nombre) { return m_catalogos->dataSet(nombre); };
    c.numNiveles = [this] { return m_global->numNiveles(); };
    c.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    c.mostrarCalendarioTurno = [this](const QString &turno) { showCalendarioRitmo(*m_catalogos, turno); };
    c.tablaCosteo = [this](bool levantaError) { return m_tablas->getDataSetTransferencia(levantaError); };
    c.nombreCosteo = [this] { return m_global->nombreCosteo(); };
    c.empleados = [this] { return &m_cliente->cdsEmpleadoLookUp(); };
    c.empleadoLookup = [this](int empleado, QString &nombre) {
        return m_cliente->cdsEmpleadoLookUp().lookupKey(QString::number(empleado), QString(), nombre);
    };
    m_asistencia = std::make_unique<DmAsistencia>(std::move(c));
    // Set only after m_asistencia exists, because the callback uses it without a test. For the
    // same reason the destructor clears the callback before it releases the module.
    m_cliente->setTarjetaStatus(
        [this](DateTime fecha, int empleado, StatusPeriodo limite, bool puede, QString &mensaje) {
            return m_asistencia->puedeCambiarTarjetaStatus(fecha, empleado, limite, puede, mensaje);
        });
}

// Builds the payroll module and joins it to the human resources module's payroll bridge. It both
// reads and writes the session's IMSS values and legal entity, and its callbacks reach catalogues,
// tables, human resources and the calculations.
void DataModules::creaNomina()
{
    ContextoNomina nomina;
    nomina.empresa = [this] { return m_cliente->empresa(); };
    nomina.empleado = [this] { return m_cliente->empleado(); };
    nomina.usuario = [this] { return m_cliente->usuario(); };
    nomina.grupoActivo = [this] { return m_cliente->getGrupoActivo(); };
    nomina.fechaDefault = [this] { return m_cliente->fechaDefault(); };
    nomina.tieneDerecho = [this](int indice, int bit) {
        return m_cliente->derechos().tieneDerecho(indice, bit);
    };
    nomina.periodoActivo = [this] { return m_cliente->getDatosPeriodoActivo(); };
    nomina.imssMes = [this] { return m_cliente->imssMes(); };
    nomina.imssYear = [this] { return m_cliente->imssYear(); };
    nomina.razonSocial = [this] { return m_cliente->razonSocial(); };
    nomina.imssTipo = [this] { return int(m_cliente->imssTipo()); };
    nomina.setImssMes = [this](int mes) { m_cliente->setIMSSMes(mes); };
    nomina.setImssYear = [this](int year) { m_cliente->setIMSSYear(year); };
    nomina.setImssTipo = [this](int tipo) { m_cliente->setIMSSTipo(TipoLiqIMSS(tipo)); };
    nomina.setRazonSocial = [this](const QString &razon) { m_cliente->setRazonSocial(razon); };
    nomina.razonesSociales = [this] {
        std::vector<std::pair<QString, QString>> razones;
        VelaLookupDataSet &rs = m_catalogos->cdsRSocial();
        rs.conectar();
        // Copies code and name out of the catalogue, so the caller's list does not change when the
        // catalogue moves. The walk leaves the shared catalogue at its end; code that depends on
        // its current record has to search again.
        for (rs.first(); !rs.eof(); rs.next()) {
            razones.emplace_back(rs.field(QStringLiteral("RS_CODIGO")).asString(),
                                 rs.field(QStringLiteral("RS_NOMBRE")).asString());
        }
        return razones;
    };
    nomina.cargaActivosPeriodo = [this](VelaParams &p) { m_cliente->cargaActivosPeriodo(p); };
    nomina.cargaActivosTodos = [this](VelaParams &p) { m_cliente->cargaActivosTodos(p); };
    nomina.globalEntero = [this](int global) { return m_global->getGlobalInteger(global); };
    nomina.globalTexto = [this](int global) { return m_global->getGlobalString(global); };
    nomina.globalBooleano = [this](int global) { return m_global->getGlobalBooleano(global); };
    nomina.tipoLookupEmpleado = [this](int tipo) {
        // Only 1 chooses the payroll lookup; any other number, 0 included, gives the general one.
        m_cliente->setTipoLookupEmpleado(tipo == 1 ? TipoLookupEmpleado::eLookEmpNominas
                                                   : TipoLookupEmpleado::eLookEmpGeneral);
    };
    nomina.cdsEmpleado = [this] { return &m_cliente->cdsEmpleado(); };
    nomina.empleadoLookup = [this](int empleado) -> ClientDataSet * {
        QString descripcion;
        VelaLookupDataSet &lookup = m_cliente->cdsEmpleadoLookUp();
        // The caller gets the lookup itself when the employee is found and null when not, so the
        // result has to be tested before its fields are read. The pointer is to the session's
        // shared lookup, which the next search moves.
        return lookup.lookupKey(QString::number(empleado), QString(), descripcion) ? &lookup : nullptr;
    };
    // Number and name are references, so the user's choice comes back in the caller's own
    // variables and the result tells whether there was one.
    nomina.buscaEmpleado = [this](QString &numero, QString &nombre) {
        return m_cliente->cdsEmpleadoLookUp().search(QString(), numero, nombre);
    };
    nomina.setEmpleadoNumero = [this](int empleado) { return m_cliente->activaEmpleado(empleado); };
    nomina.puedeCambiarTarjeta = [this](DateTime fecha, int empleado) {
        return m_cliente->puedeCambiarTarjetaDlg(fecha, empleado);
    };
    nomina.jornadaHorario = [this](const QString &horario) {
        return getJornadaHorario(*m_catalogos, horario);
    };
    nomina.mostrarCalendarioTurno = [this](const QString &turno) {
        showCalendarioRitmo(*m_catalogos, turno);
    };
    nomina.numNiveles = [this] { return m_global->numNiveles(); };
    nomina.nombreNivel = [this](int nivel) { return m_global->nombreNivel(nivel); };
    // The users' names come from the users' list that the shell reads for the navigation trees.
    nomina.nombreUsuario = [this](int usuario) { return nombreUsuario(usuario); };
    nomina.nivelesConfidencialidad = [this] {
        std::vector<std::pair<QString, QString>> niveles;
        for (const QString &linea : m_sistema->datos().valoresConfidencialidad()) {
            // Splits at the first equals sign: "A=Gerencia" gives the pair A and Gerencia, and
            // "A=B=C" gives A and "B=C". Without a sign the position is -1, for which
            // QString::left returns the whole text, so the line "A" gives A with an empty name.
            const qsizetype igual = linea.indexOf(u'=');
            niveles.emplace_back(linea.left(igual), igual < 0 ? QString() : linea.mid(igual + 1));
        }
        return niveles;
    };
    nomina.confidencialidad = [this] { return m_cliente->confidencialidad(); };
    nomina.confidencialidadDefault = [this] { return m_cliente->confidencialidadDefault(); };
    nomina.cursorEspera = &dataModulesCursorEspera;
    nomina.dataSetCatalogos = [this](const QString &nombre) { return m_catalogos->dataSet(nombre); };
    nomina.lookupTablas = [this](const QString &nombre) { return m_tablas->lookup(nombre); };
    nomina.getDatosPeriodo = [this](int year, int tipo) {
        PeriodosCatalogos::getDatosPeriodo(*m_catalogos, year, tipo);
    };
    // The payroll's totals go back to the period catalogue through here, so the catalogue need not
    // be read again to show them. They are passed by address and remain the caller's.
    nomina.modificaPeriodoTotales = [this](const ClientDataSet &totales) {
        PeriodosCatalogos::modificaEdicionTotalesNomina(*m_catalogos, &totales);
    };
    nomina.tiposPrestamo = [this] { return m_tablas->lookup(QStringLiteral("cdsTPresta")); };
    nomina.prestamosEmpleado = [this](int empleado) {
        return APIClienteRecursos::getSingleton().getHisPrestamos(m_cliente->empresa(), empleado);
    };
    nomina.calculaNomina = [this] {
        // The calculations are built after the payroll module and released before it, so this
        // pointer can be null while the callback exists; the request then does nothing.
        if (m_calculos) {
            m_calculos->calcularNominaEmpleado(true);
        }
    };
    nomina.agregaBaja = [this] { m_recursos->kardex().agregaKardex(QStringLiteral("BAJA")); };
    nomina.bajaSuspensionCredito = [this] { bajaSuspensionCredito(*m_recursos); };
    nomina.releeEmpleado = [this] { m_cliente->refrescaEmpleado(); };
    nomina.proyectoEspecial = [this](int proyecto) {
        return m_global->okProyectoEspecial(ProyectoEspecial(proyecto));
    };
    nomina.empleadoDescripcion = [this] { return m_cliente->getEmpleadoDescripcion(); };
    nomina.periodoDescripcion = [this] { return m_cliente->getPeriodoDescripcion(); };
    m_nomina = std::make_unique<DmNomina>(std::move(nomina));
    // The simulation screen's "Calcular" calculates the employee's simulation through the starters.
    m_nomina->setCalculos(m_calculos.get());
    // A termination recorded with re-hiring on opens the settlement of its payroll.
    if (auto *puente = dynamic_cast<NominaRecursosCliente *>(m_recursos->nomina())) {
        puente->abreLiquidacion = [this, puente] {
            // The termination date is stored first because aplicarLiquidacion takes no arguments:
            // what the settlement needs to know has to be in the module before the call.
            m_nomina->fechaBajaLiquidacion = puente->fechaBajaLiquidacion();
            m_nomina->aplicarLiquidacion();
        };
    }
}

// Gives access to data that the system module owns. The reference must not be kept beyond the life
// of this object; the same holds for navegacion below.
DatosSistema &DataModules::sistema()
{
    return m_sistema->datos();
}

NavegacionCatalogos &DataModules::navegacion()
{
    return m_catalogos->navegacion();
}

// Releases the modules by hand, because the order in which the members are declared would
// otherwise decide it. In general a module goes before those that it refers to, and callbacks held
// by a longer-lived object are cleared before the module behind them is released. Each release is
// reported after it has finished. A new module needs its place here as well as in the constructor.
DataModules::~DataModules()
{
    // The headcount budget goes first: nothing else reads it.
    m_conteo.reset();
    dataModulesAnota("dmConteo", false);
    // A simulation still running stops with its engine, before the session it drives.
    m_simulacion.reset();
    dataModulesAnota("dmCalculoNomimaContinua", false);
    // The running processes end (and are waited for) while the session they read still exists.
    if (m_nomina) {
        // The payroll module outlives the calculations by several steps and holds a bare pointer
        // to them, so the pointer is taken away before they are destroyed.
        m_nomina->setCalculos(nullptr);
    }
    // The three kinds of starters refer to the process module, so they go before it. The
    // calculations go first of all, since they also refer to the general starters.
    m_calculos.reset();
    m_asistentes.reset();
    m_arrancadores.reset();
    m_procesos.reset();
    dataModulesAnota("dmProcesos", false);
    m_diccionario.reset();
    dataModulesAnota("dmDiccionario", false);
    m_cafeteria.reset();
    dataModulesAnota("dmCafeteria", false);
    m_reportes.reset();
    dataModulesAnota("dmReportes", false);
    // Comes after the process module: the end of a risk premium calculation clears values in
    // m_imss, and with m_procesos gone no such notice can arrive.
    m_imss.reset();
    dataModulesAnota("dmIMSS", false);
    m_nomina.reset();
    // The users' list reads the session, so it has to be released before m_cliente.
    m_usuarios.reset();
    dataModulesAnota("dmNomina", false);
    // The session lives on for several steps and its callback uses m_asistencia without a test.
    // Left in place, a question about a time card would reach a null pointer.
    m_cliente->setTarjetaStatus({});
    m_asistencia.reset();
    dataModulesAnota("dmAsistencia", false);
    // These three release what the human resources screens keep outside the module. They run while
    // m_recursos and its data sets still exist.
    liberaEdicionRecursos();
    liberaFormasKardex();
    liberaFormasAnexos();
    // Needs the session alive, and undoes the links made by conectaRecursos before one of their
    // two ends disappears.
    desconectaRecursos(*m_cliente);
    // Goes before the catalogues, tables and system module, since it holds lookups of the first
    // two and data sets of the third.
    m_recursos.reset();
    dataModulesAnota("dmRecursos", false);
    // The navigation filter reads m_catalogos without a test, so the session has to lose it first.
    m_cliente->setNavegacion({});
    liberaEdicionPeriodos();
    // Has to go before the tables, because legal entities and loan rules were given lookups that
    // belong to them.
    m_catalogos.reset();
    dataModulesAnota("dmCatalogos", false);
    m_tablas.reset();
    dataModulesAnota("dmTablas", false);
    m_sistema.reset();
    dataModulesAnota("dmSistema", false);
    // The session goes before the global settings it reads.
    m_cliente.reset();
    dataModulesAnota("dmCliente", false);
    // Between the release of the session and this line, the settings module's company callback
    // finds m_cliente null and answers an empty value, just as it did at the start of the
    // constructor.
    m_global.reset();
    dataModulesAnota("dmGlobal", false);
    m_timbrado.reset();
    dataModulesAnota("dmTimbrado", false);
}

} // namespace cardo
