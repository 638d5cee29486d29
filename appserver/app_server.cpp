/*
 * Assembles the application server from two static tables, one of handler files and one of the
 * client's operations, and runs it behind an HTTP listener. The constructor picks SQLite or
 * PostgreSQL storage, builds sessions, rights, query quotas and router on it, and moves the
 * handlers' rows into the router's module tables. Modules and operations may then be added by
 * hand. start() fills the gaps that are left, opens the databases, prepares sessions and demo
 * data, and only then listens, so a request finds complete tables and open storage. Requests reach
 * the handlers through the router, and everything shares the one storage object. stop() interrupts
 * queries before it closes the listener.
 */
#include "appserver/app_server.h"

#include "appserver/core/general_query.h"

#include "appserver/catalogos/periodos_handlers.h"

#include "appserver/catalogos/catalogos_module.h"
#include "appserver/sistema/biometricos_handlers.h"
#include "appserver/sistema/enrolamiento_masivo.h"
#include "appserver/consultas/consultas_module.h"
#include "appserver/consultas/conteo_servidor.h"
#include "appserver/recursos/organigrama_importacion.h"
#include "appserver/recursos/procesos_capacitacion.h"
#include "appserver/danualnomina/declaracion_globales_handlers.h"
#include "appserver/nomina/fonacot_servidor.h"
#include "appserver/nomina/movimientos_archivo.h"
#include "appserver/danualnomina/procesos_anuales.h"
#include "appserver/nomina/nomina_handlers.h"
#include "appserver/nomina/finiquitos_handlers.h"
#include "appserver/nomina/simulacion_handlers.h"
#include "appserver/nomina/polizas_handlers.h"
#include "appserver/nomina/periodo_nomina_handlers.h"
#include "appserver/imss/imss_handlers.h"
#include "appserver/asistencia/asistencia_handlers.h"
#include "appserver/asistencia/procesos_autorizacion.h"
#include "appserver/asistencia/transferencias_costeo.h"
#include "appserver/procesos/listas_importacion.h"
#include "appserver/global/global_module.h"
#include "appserver/login/autorizacion_conceptos_handlers.h"
#include "appserver/login/login_module.h"
#include "appserver/sistema/sistema_module.h"
#include "appserver/sistema/empresas_bd_handlers.h"
#include "appserver/sistema/bases_datos_handlers.h"
#include "appserver/core/sql_row_reader.h"
#include "appserver/sistema/nivel0_handlers.h"
#include "appserver/sistema/catalogos_sistema_handlers.h"
#include "appserver/sistema/suscripciones_handlers.h"
#include "appserver/sistema/calendario_reportes_handlers.h"
#include "appserver/sistema/envios_handlers.h"
#include "appserver/sistema/supervisores_handlers.h"
#include "appserver/core/pending_operations.h"
#include "appserver/recursos/recursos_handlers.h"
#include "appserver/recursos/herramientas_handlers.h"
#include "appserver/recursos/historial_handlers.h"
#include "appserver/recursos/ausencias_servidor.h"
#include "appserver/recursos/historiales_servidor.h"
#include "appserver/recursos/prestamos_servidor.h"
#include "appserver/recursos/vacaciones_servidor.h"
#include "appserver/recursos/kardex_handlers.h"
#include "appserver/sistema/globales_sistema_handlers.h"
#include "appserver/sistema/grupos_terminales_handlers.h"
#include "appserver/procesos/procesos_handlers.h"
#include "appserver/recursos/importaciones_servidor.h"
#include "appserver/recursos/listas_procesos_recursos.h"
#include "appserver/login/sesion_handlers.h"
#include "appserver/reporteadordd/reporteadordd_module.h"
#include "appserver/tablas/tablas_module.h"
#include "appserver/timbrado/auditoria_conceptos_handlers.h"
#include "appserver/timbrado/conciliacion_handlers.h"
#include "appserver/timbrado/timbrado_handlers.h"
#include "appserver/timbrado/timbrado_nomina_handlers.h"
#include "appserver/cafeteria/cafeteria_handlers.h"
#include "appserver/cafeteria/procesos_cafeteria.h"
#include "appserver/sistema/procesos_terminales.h"
#include "appserver/consultas/tablero_handlers.h"
#include "appserver/login/valores_activos_handlers.h"
#include "appserver/sistema/correo_usuarios_handlers.h"
#include "appserver/sistema/listas_usuario_handlers.h"
#include "appserver/sistema/roles_handlers.h"
#include "appserver/sistema/usuarios_empresa_handlers.h"
#include "appserver/sistema/usuarios_nombres_handlers.h"
#include "appserver/recursos/identidad_handlers.h"
#include "appserver/recursos/personales_servidor.h"
#include "appserver/recursos/seguros_empleado_servidor.h"
#include "appserver/recursos/competencias_empleado_servidor.h"
#include "appserver/recursos/plazas_servidor.h"
#include "appserver/recursos/capacitacion_recursos_servidor.h"
#include "server_api/asistencia/asistencia_operations.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/kiosco/kiosco_operations.h"
#include "server_api/labor/labor_operations.h"
#include "server_api/nomina/nomina_operations.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/super/super_operations.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"
#include "server_api/catalogos/catalogos_operations.h"
#include "server_api/consultas/consultas_operations.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"
#include "server_api/global/global_operations.h"
#include "server_api/imss/imss_operations.h"
#include "server_api/login/login_operations.h"
#include "server_api/recursos/recursos_operations.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/tablas/tablas_operations.h"

#include <algorithm>
#include <iterator>

namespace cardo {

namespace {

using M = ServerModule;

// Builds the storage inside the constructor's initializer list, where no statements could run
// beforehand. The returned object is constructed straight into m_storage, without a move, so the
// references to it that the sessions, the rights and the handlers are given point at its final
// place.
ServerStorage appserverStorage(const AppServerOptions &options)
{
    // Runs before either kind of storage is constructed, and also when the databases live on
    // PostgreSQL. Keep it first: SQLite's global configuration is accepted only before the library
    // is initialized.
    configureSqliteForServer();
    // A non-empty URL wins over dataDir, even when both are set. With both empty the function
    // still takes the folder branch, with an empty path.
    if (!options.databaseUrl.isEmpty()) {
        // The URL is parsed here, while the server is being constructed, although the databases
        // are opened only by start(). The clock goes along on both branches, so a server given a
        // clock of its own keeps it whichever database it uses.
        return ServerStorage(PostgresTarget::parse(options.databaseUrl), options.clock);
    }
    return ServerStorage(options.dataDir, options.clock);
}

// Every handler file of the server, one row each: the module whose table takes its rows, the
// rows, and the tables of the company and system databases that its rows read and write. A row
// with completa runs at the start, after the other rows and the modules added by hand, and adds
// what the tables still lack.
const RegistroHandlers kRegistroHandlers[] = {
    {.modulo = M::Login,
     .operaciones =
         [](PartesServidor &p) { return LoginModule::tabla(p.storage, p.sessions, p.rights).operations; }},
    {.modulo = M::Login,
     .operaciones = [](PartesServidor &p) { return SesionHandlers::tabla(p.storage).operations; }},
    {.modulo = M::Global,
     .operaciones = [](PartesServidor &p) { return GlobalModule::tabla(p.storage).operations; }},
    {.modulo = M::Consultas,
     .operaciones = [](PartesServidor &p) { return ConsultasModule::tabla(p.storage, p.cupos).operations; }},
    {.modulo = M::Consultas,
     .operaciones = [](PartesServidor &p) { return TableroHandlers::operaciones(p.storage); }},
    {.modulo = M::Consultas,
     .operaciones = [](PartesServidor &p) { return ConteoServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &ConteoServidor::catalogo},
    {.modulo = M::Tablas,
     .operaciones = [](PartesServidor &p) { return TablasModule::tabla(p.storage, p.rights).operations; },
     .tablasEmpresa = &TablasModule::catalogo},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return SistemaModule::tabla(p.storage, p.rights).operations; },
     .tablasEmpresa = &SistemaModule::catalogoEmpresa,
     .tablasSistema = &SistemaModule::catalogo},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return EmpresasBDHandlers::operaciones(p.storage, p.rights); },
     .tablasSistema = &EmpresasBDHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return BasesDatosHandlers::operaciones(p.storage, p.rights); }},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return GlobalesSistemaHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &GlobalesSistemaHandlers::catalogoEmpresa,
     .tablasSistema = &GlobalesSistemaHandlers::catalogoSistema},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return TableroHandlers::operacionesSistema(p.storage); }},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return Nivel0Handlers::operacionesSistema(p.storage, p.rights); },
     .tablasSistema = &Nivel0Handlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return CatalogosSistemaHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasSistema = &CatalogosSistemaHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return SuscripcionesHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &SuscripcionesHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return EnviosHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasSistema = &EnviosHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) {
             // A row that names no catalog, like this one, leaves tablasEmpresa and tablasSistema
             // at nullptr. Code that walks registroHandlers() to collect tables must test both
             // pointers before it calls them.
             return CalendarioReportesHandlers::operacionesSistema(p.storage, p.rights);
         }},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return UsuariosNombresHandlers::operacionesSistema(p.storage); }},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return UsuariosEmpresaHandlers::operacionesSistema(p.storage, p.rights); }},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return CorreoUsuariosHandlers::operacionesSistema(p.storage, p.rights); }},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return ListasUsuarioHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &ListasUsuarioHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones = [](PartesServidor &p) { return RolesHandlers::operacionesSistema(p.storage, p.rights); }},
    {.modulo = M::Kiosco,
     .operaciones =
         [](PartesServidor &p) { return GlobalesSistemaHandlers::tablaKiosco(p.storage).operations; }},
    {.modulo = M::ReporteadorDD,
     .operaciones =
         [](PartesServidor &p) { return ReporteadorDDModule::tabla(p.storage, p.cupos).operations; },
     .tablasEmpresa = &ReporteadorDDModule::catalogo},
    {.modulo = M::Recursos,
     .operaciones =
         [](PartesServidor &p) { return RecursosHandlers::tabla(p.storage, p.rights).operations; }},
    {.modulo = M::Catalogos,
     .operaciones = [](PartesServidor &p) { return CatalogosModule::tabla(p.storage, p.rights).operations; },
     .tablasEmpresa = &CatalogosModule::catalogo},
    {.modulo = M::Labor,
     .operaciones = [](PartesServidor &p) { return laborAreasTabla(p.storage, p.rights).operations; }},
    {.modulo = M::DAnualNomina,
     .operaciones = [](PartesServidor &p) { return DeclaracionGlobalesHandlers::operaciones(p.storage); },
     .tablasEmpresa = &DeclaracionGlobalesHandlers::catalogo},
    {.modulo = M::DCalcNomina,
     .operaciones = [](PartesServidor &p) { return ProcesosAnuales::operaciones(p.storage, p.rights); }},
    {.modulo = M::DAnualNomina,
     .operaciones = [](PartesServidor &p) { return ProcesosAnuales::listas(p.storage); }},
    {.modulo = M::Login,
     .operaciones = [](PartesServidor &p) { return ValoresActivosHandlers::operacionesLogin(p.storage); }},
    {.modulo = M::Login,
     .operaciones =
         [](PartesServidor &p) {
             // Takes the session store besides storage and rights, as the first Login row does.
             // Rows are appended in the order of this table, so these land behind the operations
             // of the other Login rows above.
             return AutorizacionConceptosHandlers::operacionesLogin(p.storage, p.sessions, p.rights);
         }},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return HerramientasHandlers::operaciones(p.storage, p.rights); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return NominaHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &NominaHandlers::catalogo},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return PeriodoNominaHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &PeriodoNominaHandlers::catalogo},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return FiniquitosHandlers::operaciones(p.storage, p.rights); }},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return SimulacionHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &SimulacionHandlers::catalogo},
    {.modulo = M::DCalcNomina,
     .operaciones =
         [](PartesServidor &p) { return SimulacionHandlers::operacionesCalculo(p.storage, p.rights); }},
    {.modulo = M::Presupuestos,
     .operaciones =
         [](PartesServidor &p) { return SimulacionHandlers::operacionesPresupuestos(p.storage, p.rights); }},
    {.modulo = M::TimbradoSistema,
     .operaciones = [](PartesServidor &p) { return SimulacionHandlers::operacionesBitacora(p.storage); }},
    {.modulo = M::TimbradoSistema,
     .operaciones =
         [](PartesServidor &p) { return TimbradoHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasSistema = &TimbradoHandlers::catalogoSistema},
    {.modulo = M::TimbradoCatalogos,
     .operaciones =
         [](PartesServidor &p) { return TimbradoHandlers::operacionesCatalogos(p.storage, p.rights); }},
    {.modulo = M::TimbradoNomina,
     .operaciones =
         [](PartesServidor &p) { return SesionHandlers::operacionesEmpleadosTimbrado(p.storage); }},
    {.modulo = M::TimbradoNomina,
     .operaciones =
         [](PartesServidor &p) { return TimbradoNominaHandlers::operaciones(p.storage, p.rights); }},
    {.modulo = M::TimbradoNomina,
     .operaciones = [](PartesServidor &p) { return AuditoriaConceptosHandlers::operaciones(p.storage); }},
    {.modulo = M::TimbradoNomina,
     .operaciones = [](PartesServidor &p) { return ConciliacionHandlers::operaciones(p.storage); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return SimulacionHandlers::operacionesNomina(p.storage); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return MovimientosArchivo::operaciones(p.storage, p.rights); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return PagoRecibosArchivo::operaciones(p.storage, p.rights); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return FonacotServidor::operaciones(p.storage, p.rights); }},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return PolizasHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &PolizasHandlers::catalogo},
    {.modulo = M::Imss,
     .operaciones = [](PartesServidor &p) { return ImssHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &ImssHandlers::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return PrestamosServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &PrestamosServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return HistorialHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &HistorialHandlers::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return HistorialesServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &HistorialesServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return AusenciasServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &AusenciasServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return KardexHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &KardexHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return BiometricosHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &BiometricosHandlers::catalogo},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return GruposTerminalesHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &GruposTerminalesHandlers::catalogoEmpresa,
     .tablasSistema = &GruposTerminalesHandlers::catalogoSistema},
    {.modulo = M::Sistema,
     .operaciones =
         [](PartesServidor &p) { return SupervisoresHandlers::operacionesSistema(p.storage, p.rights); },
     .tablasEmpresa = &SupervisoresHandlers::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return IdentidadHandlers::operaciones(p.storage, p.rights); }},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return PlazasServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &PlazasServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones =
         [](PartesServidor &p) { return CapacitacionRecursosServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &CapacitacionRecursosServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return PersonalesServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &PersonalesServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones =
         [](PartesServidor &p) { return SegurosEmpleadoServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &SegurosEmpleadoServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones =
         [](PartesServidor &p) { return CompetenciasEmpleadoServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &CompetenciasEmpleadoServidor::catalogo},
    {.modulo = M::Recursos,
     .operaciones = [](PartesServidor &p) { return VacacionesServidor::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &VacacionesServidor::catalogo},
    {.modulo = M::Nomina,
     .operaciones = [](PartesServidor &p) { return PeriodosHandlers::operacionesNomina(p.storage); }},
    {.modulo = M::Asistencia,
     .operaciones = [](PartesServidor &p) { return AsistenciaHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &AsistenciaHandlers::catalogo},
    {.modulo = M::Super,
     .operaciones =
         [](PartesServidor &p) { return AsistenciaHandlers::operacionesSuper(p.storage, p.rights); }},
    {.modulo = M::Asistencia,
     .operaciones = [](PartesServidor &p) { return TransferenciasCosteo::operaciones(p.storage, p.rights); }},
    {.modulo = M::Asistencia,
     .operaciones = [](PartesServidor &p) { return ProcesosAutorizacion::operaciones(p.storage, p.rights); }},
    {.modulo = M::Cafeteria,
     .operaciones = [](PartesServidor &p) { return CafeteriaHandlers::operaciones(p.storage, p.rights); },
     .tablasEmpresa = &CafeteriaHandlers::catalogo},
    {.completa = [](PartesServidor &p) { EnrolamientoMasivo::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ImportacionesServidor::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { OrganigramaImportacion::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ProcesosCapacitacion::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ListasProcesosRecursos::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ProcesosCafeteria::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ProcesosTerminales::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ProcesosHandlers::agrega(p.router, p.storage, p.rights); }},
    {.completa = [](PartesServidor &p) { ListasImportacion::agrega(p.router); }},
};

// The client's operation tables: every operation in them that no handler serves is routed to an
// error that names it.
const struct
{
    // The router's module table that is checked against the client's list. A module with no row
    // here gets no error routes, so a new client module has to be added to this table as well as
    // to the handler table.
    ServerModule modulo;
    // A function instead of the span itself: the list is asked for when start() runs, so this
    // table does not depend on the order in which static objects of different source files are
    // initialized.
    std::span<const ServerOperation> (*operaciones)();
} kOperacionesCliente[] = {
    {M::Login, &loginOperations},
    {M::Global, &globalOperations},
    {M::Consultas, &consultasOperations},
    {M::Tablas, &tablasOperations},
    {M::Sistema, &sistemaOperations},
    {M::ReporteadorDD, &reporteadorDDOperations},
    {M::Catalogos, &catalogosOperations},
    {M::Recursos, &recursosOperations},
    {M::Imss, &imssOperations},
    {M::DCalcNomina, &dcalcnominaOperations},
    {M::Asistencia, &asistenciaOperations},
    {M::Cafeteria, &cafeteriaOperations},
    {M::DAnualNomina, &danualnominaOperations},
    {M::Kiosco, &kioscoOperations},
    {M::Labor, &laborOperations},
    {M::Nomina, &nominaOperations},
    {M::Presupuestos, &presupuestosOperations},
    {M::Super, &superOperations},
    {M::TimbradoNomina, &timbradoNominaOperations},
    {M::TimbradoCatalogos, &timbradoCatalogosOperations},
    {M::TimbradoSistema, &timbradoSistemaOperations},
};

} // namespace

// Static, so the table can be read without making a server, for instance to gather the table
// catalogs. The span looks at a constant array that lasts as long as the program; the caller owns
// nothing and has nothing to release. The rows come in registration order, with those that only
// have completa at the end, where operaciones is null.
std::span<const RegistroHandlers> AppServer::registroHandlers()
{
    return kRegistroHandlers;
}

// The members are initialized in the order the class declares them, and that order matters: the
// storage reads m_options, sessions and rights take the storage, and the router takes sessions and
// rights. Unless a total is given, the query quota leaves two HTTP threads free for other
// requests: 8 threads give 6 queries at once, while 2 threads would give 0 and are raised to 1. A
// given total is used as it is, without comparing it with the threads. The databases are not
// opened here.
AppServer::AppServer(AppServerOptions options)
    : m_options(std::move(options))
    , m_storage(appserverStorage(m_options))
    , m_sessions(m_storage, m_options.sessionIdleMs)
    , m_rights(m_storage)
    , m_cupos({.porSesion = m_options.consultas.porSesion,
               .total = m_options.consultas.total > 0 ? m_options.consultas.total
                                                      : std::max(1, m_options.http.threads - 2)})
    , m_router(m_sessions, m_rights)
{
    // Set before any handler is built on the storage. The default of 0 is passed on too, and means
    // that no test count applies.
    m_storage.setIteracionesClavePrueba(m_options.testPasswordIterations);
    // Only a bundle of references, gone when the constructor ends. A handler that needs a part
    // later must keep a reference to the part itself, which is a member and lives as long as the
    // server, and never one to this struct.
    PartesServidor partes{m_storage, m_sessions, m_rights, m_router, m_cupos};
    // Several rows may name the same module, and their operations are appended in table order.
    // Login, for example, receives four groups, and an operation nearer the front of the table
    // takes precedence, so moving rows in kRegistroHandlers can change which handler answers.
    for (const RegistroHandlers &registro : kRegistroHandlers) {
        // Rows that only have completa wait for start(). Their modulo is the default, Login, and
        // says nothing about where they add operations, so it must not be used for them.
        if (registro.operaciones == nullptr) {
            continue;
        }
        // The reference stays good during the inner loop because the operaciones functions build
        // their rows from storage, sessions, rights and quotas, and leave the router alone. One
        // that added modules to the router could move the table from under it.
        std::vector<OperationRow> &tabla = m_router.moduleTable(registro.modulo).operations;
        // The vector returned by the call is a temporary that lives until the loop ends, so its
        // rows can be moved out instead of copied.
        for (OperationRow &row : registro.operaciones(partes)) {
            tabla.push_back(std::move(row));
        }
    }
}

// Stops the listener while every member is still alive, since its callbacks use the router and the
// sessions through this object. After an explicit stop(), or without any start(), there is no
// listener and the call does nothing.
AppServer::~AppServer()
{
    stop();
}

// Belongs before start(): that is where the missing operations are worked out from what the tables
// hold, and from then on requests are dispatched through the same router.
void AppServer::addModule(ModuleTable module)
{
    m_router.addModule(std::move(module));
}

// Puts the new rows at the front in the order given. With a table of A, B, adding X, Y gives X, Y,
// A, B; a second call with Z gives Z, X, Y, A, B, so the latest call takes precedence. Like
// addModule(), it belongs before start().
void AppServer::addOperations(ServerModule module, std::vector<OperationRow> rows)
{
    std::vector<OperationRow> &tabla = m_router.moduleTable(module).operations;
    // The rows were received by value, so they are moved into the table and their handlers are not
    // copied. Inserting at the front shifts the existing rows, which invalidates any pointer or
    // reference held to one of them.
    tabla.insert(tabla.begin(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

// The order of the steps is the contract: first the completing rows, then the error routes, then
// the databases, expired sessions and demo company, and the listener last. An exception in an
// earlier step therefore leaves the server without an open port.
int AppServer::start()
{
    // Repeats the constructor's setting, because storage() hands the object out in between. It has
    // to hold before the demo company is made with its users' passwords.
    m_storage.setIteracionesClavePrueba(m_options.testPasswordIterations);
    PartesServidor partes{m_storage, m_sessions, m_rights, m_router, m_cupos};
    // These rows see the tables with the constructor's operations and those added by hand already
    // in, and get the router itself through partes, so one of them can add to more than one
    // module.
    for (const RegistroHandlers &registro : kRegistroHandlers) {
        if (registro.completa != nullptr) {
            registro.completa(partes);
        }
    }
    // Comes after the completing rows. Done earlier, the operations they are about to add would
    // still look unserved and would be routed to the error.
    for (const auto &cliente : kOperacionesCliente) {
        routePendingOperations(m_router, cliente.modulo, cliente.operaciones());
    }
    // The tables above are filled without a database; from here on the steps work on stored data
    // and need it open.
    m_storage.open();
    // Clears out expired sessions before the first request can present one of their tokens.
    m_sessions.depuraExpiradas();
    // With demo off, m_demoCredentials stays empty and the installation is used as it is found.
    if (m_options.demo) {
        m_demoCredentials = DemoCompany::creaSiFalta(m_storage, m_options.adminPassword,
                                                     m_options.userPassword, m_options.demoDia);
    }
    // Both callbacks capture this, so the server must stay where it is while listening; the
    // deleted copy operations, which also rule out moving, ensure that. The listener is stored
    // before it is started, so stop() and the destructor can reach it even if starting throws.
    m_http = std::make_unique<HttpServer>(
        m_options.http,
        [this](const QByteArray &path, const QByteArray &cookies, const QByteArray &body) {
            return m_router.dispatch(path, cookies, body);
        },
        [this](const QByteArray &cookies) {
            // Checks the session from the cookies alone, without the path or the body, so the
            // listener can ask about a request before it has an operation to dispatch. The token
            // is read with the router's own function, which keeps the cookie format in one place.
            const QByteArray token = Router::sessionToken(cookies);
            return m_sessions.vigente(token);
        });
    return m_http->start();
}

// May be called more than once, and before start(): without a listener it does nothing, and the
// destructor relies on that.
void AppServer::stop()
{
    if (m_http) {
        // Goes before the listener's stop, which waits for the requests under way: a long free
        // query would otherwise hold up the shutdown until it finished. The call is static and
        // receives no reference to this server, so it is made only when this server has a
        // listener.
        GeneralQuery::interrumpe(3000);
        m_http->stop();
        // Dropping the listener makes a further stop() do nothing and brings the counts of held
        // request bodies back to 0, as they read the listener only while it exists.
        m_http.reset();
    }
}

} // namespace cardo
