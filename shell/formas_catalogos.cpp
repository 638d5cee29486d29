/*
 * Ties the catalogue module to the session, the company settings, the tables and the employee
 * records without the catalogues having to know those modules: it fills their contexts with small
 * functions that fetch a value when called. The public function installs the edit dialogs, then
 * connects the session and finally registers the screen factories. The helpers above it do the
 * wiring for periods, shifts, positions, competencies and training. Since the functions keep
 * references to the modules, dm must outlive the catalogues' use of them.
 */
#include "shell/formas_catalogos.h"

#include "catalogos/capacitacion.h"
#include "catalogos/costeo.h"
#include "catalogos/conceptos.h"
#include "catalogos/condiciones.h"
#include "catalogos/periodos.h"
#include "catalogos/puestos.h"
#include "catalogos/prestaciones.h"
#include "catalogos/turnos.h"
#include "catalogos/valuacion.h"
#include "catalogos/competencias.h"
#include "catalogos/widgets/ediciones_organizacion.h"
#include "catalogos/widgets/edit_cat_invitadores.h"
#include "catalogos/widgets/edita_tperiodos.h"
#include "catalogos/widgets/pantalla_identidades.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "catalogos/widgets/prestaciones_ediciones.h"
#include "nomina/dm_nomina.h"
#include "process/arrancadores_asistentes.h"
#include "process/arrancadores_calculos.h"
#include "session/dm_cliente.h"
#include "recursos/capacitacion_recursos.h"
#include "recursos/consultas_empleado.h"
#include "recursos/kardex.h"
#include "reportes/widgets/escoge_reporte.h"
#include "settings/dm_global.h"
#include "sistema/dm_sistema.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"

#include <QStandardPaths>
#include <QDateTime>

namespace cardo {

namespace {

// The company setting with the first day of the week (1 Sunday to 7 Saturday).
constexpr int kGlobalPrimerDiaSemana = 40;

// The training catalogues and the employee records module's training part: the session's user,
// date and employee lookup, the employees' classification, the programming unit (global 228) and
// each module's hooks into the other.
void conectaCapacitacion(DataModules &dm, const std::function<void(const std::vector<int> &)> &avisaCambio)
{
    DmCliente &cliente = dm.cliente();
    DmGlobal &global = dm.global();
    DmRecursos &recursos = dm.recursos();
    DmCatalogos &catalogos = dm.catalogos();
    DmTablas &tablas = dm.tablas();
    // cap refers to the catalogue module's training state, and the hooks at the end of this
    // function write into it, so that state has to live as long as the employee module may call
    // them.
    EstadoCapacitacion &cap = estadoCapacitacion(catalogos);
    cap.setDataChange = avisaCambio;
    cap.usuario = [&cliente] { return cliente.usuario(); };
    cap.nombreUsuario = [&cliente](int usuario) { return cliente.nombreUsuario(usuario); };
    cap.empleadoLookup = [&cliente](int empleado, QString &descripcion) {
        // The lookup works on text keys, so employee 120 is sought as "120"; the result says
        // whether it was found and descripcion receives the text.
        return cliente.cdsEmpleadoLookUp().lookupKey(QString::number(empleado), QString(), descripcion);
    };
    cap.datosClasificacion = [&recursos](int empleado, DateTime fecha) {
        const DatosClasificacion d = recursos.consultas().getDatosClasificacion(empleado, fecha);
        // The classification is handed over as a map keyed by column name, so the catalogue side
        // can pick a value by field without depending on DatosClasificacion. A new level needs an
        // entry here as well.
        return QHash<QString, QString>{
            {QStringLiteral("CB_CLASIFI"), d.clasificacion}, {QStringLiteral("CB_TURNO"), d.turno},
            {QStringLiteral("CB_PUESTO"), d.puesto},         {QStringLiteral("CB_NIVEL1"), d.nivel1},
            {QStringLiteral("CB_NIVEL2"), d.nivel2},         {QStringLiteral("CB_NIVEL3"), d.nivel3},
            {QStringLiteral("CB_NIVEL4"), d.nivel4},         {QStringLiteral("CB_NIVEL5"), d.nivel5},
            {QStringLiteral("CB_NIVEL6"), d.nivel6},         {QStringLiteral("CB_NIVEL7"), d.nivel7},
            {QStringLiteral("CB_NIVEL8"), d.nivel8},         {QStringLiteral("CB_NIVEL9"), d.nivel9}};
    };
    cap.cierraCursosProgramados = [&recursos] { recursos.cdsHisCursosProg().close(); };
    cap.cierraCertificacionesProgramadas = [&recursos] { recursos.cdsHisCerProg().close(); };
    // The same setting number feeds both the value and its level name in the next line, so the two
    // must be changed together. The pair for 125 below follows the same rule.
    cap.unidadProgramacion = [&global] { return global.getGlobalInteger(228); };
    cap.nombreUnidadProgramacion = [&global] { return global.getDescNivelProg(228); };
    cap.criterioCursos = [&global] { return global.getGlobalInteger(125); };
    cap.nombreCriterioCursos = [&global] { return global.getDescNivelProg(125); };
    // The level number completes the table's name: level 3 asks for "cdsNivel3".
    cap.lookupNivel = [&tablas](int nivel) { return tablas.lookup(QStringLiteral("cdsNivel%1").arg(nivel)); };
    // The CapacitacionRecursos object is a temporary that ends with this statement, while rec is
    // used further down. estado() must therefore refer to state kept outside that object.
    EstadoCapacitacionRecursos &rec = CapacitacionRecursos(recursos).estado();
    // The hooks run in the opposite direction from those above: the employee module sets the
    // course whose prerequisites are wanted, and the refresh flag, in the catalogue's state.
    rec.setPrerequisitosCurso = [&cap](const QString &curso) { cap.prerequisitosCurso = curso; };
    rec.setRefrescaEntidades = [&cap](bool on) { cap.refrescaEntidades = on; };
    rec.conectaCursosDeSesion = [&catalogos](int folio) {
        CapacitacionCatalogos::conectaHisCursos(catalogos, folio);
    };
}

// The periods and the shifts read the session's active values and the company's settings.
void conectaSesion(DataModules &dm, const std::function<void(const std::vector<int> &)> &avisaCambio)
{
    DmCliente &cliente = dm.cliente();
    DmGlobal &global = dm.global();
    SesionPeriodos periodos;
    // These are functions and not stored values, so a change of year, period or user in the
    // session is seen at the next call without connecting again.
    periodos.yearDefault = [&cliente] { return cliente.yearDefault(); };
    periodos.periodoTipo = [&cliente] { return int(cliente.periodoTipo()); };
    periodos.fechaDefault = [&cliente] { return cliente.fechaDefault(); };
    // The periods get date and time, whereas the shifts' hoy below gives the date alone.
    periodos.ahora = [] { return DateTime::fromQDateTime(QDateTime::currentDateTime()); };
    periodos.usuario = [&cliente] { return cliente.usuario(); };
    periodos.nombreUsuario = [&cliente](int usuario) { return cliente.nombreUsuario(usuario); };
    periodos.setPeriodoNumero = [&cliente](int numero) { cliente.setPeriodoNumero(numero); };
    periodos.globalEntero = [&global](int codigo) { return global.getGlobalInteger(codigo); };
    periodos.globalBooleano = [&global](int codigo) { return global.getGlobalBooleano(codigo); };
    periodos.globalTexto = [&global](int codigo) { return global.getGlobalString(codigo); };
    periodos.setDataChange = avisaCambio;
    periodos.recalculoDias = [&dm](int tipo) {
        // The starter object is built for each call and only for that call; it works on the
        // process modules that dm owns.
        ArrancadoresCalculos(dm.procesos(), dm.arrancadores()).recalculoDias(tipo);
    };
    periodos.borraNominaPeriodo = [&dm] { dm.nomina().borrarNominaActiva(false); };
    // periodos is moved away here, so its fields have to be filled before this line.
    PeriodosCatalogos::setSesion(dm.catalogos(), std::move(periodos));
    ConceptosCatalogos::setSesion(dm.catalogos(), {.setDataChange = avisaCambio, .olvidaCodigoAnterior = {}});

    ContextoTurnos &turnos = estadoTurnos(dm.catalogos()).contexto;
    turnos.primerDiaSemana = [&global] {
        const int dia = global.getGlobalInteger(kGlobalPrimerDiaSemana);
        // A setting outside 1 to 7 falls back to 2, Monday: a stored 7 stays 7, while 0 or 9 gives
        // 2.
        return dia >= 1 && dia <= 7 ? dia : 2;
    };
    turnos.hoy = [] { return DateTime::fromQDate(QDate::currentDate()); };
    turnos.yearDefault = [&cliente] { return cliente.yearDefault(); };
    turnos.fechaDefault = [&cliente] { return cliente.fechaDefault(); };
    // The shifts report a single entity and the shell expects a list, so entity 5 becomes {5}. The
    // test is needed because calling an empty std::function throws.
    turnos.setDataChange = [avisaCambio](int entidad) {
        if (avisaCambio) {
            avisaCambio({entidad});
        }
    };
    estadoCosteo(dm.catalogos()).setDataChange = avisaCambio;

    // A saved position refetches the employee module's training plan; the fixed-perception
    // dialog lists the catalogue as the salary dialogs do.
    DmRecursos &recursos = dm.recursos();
    // Designated initializers must keep the order in which the context declares its members, so a
    // new hook has to be placed accordingly.
    PuestosCatalogos::setContexto(
        dm.catalogos(),
        {.setDataChange = avisaCambio,
         .refrescaPlanCapacitacion =
             [&recursos] {
                 // A plan no screen opened yet is fetched when one does.
                 VelaClientDataSet &plan = recursos.cdsPlanCapacitacion();
                 if (plan.isActive()) {
                     plan.refrescar();
                 } else {
                     plan.setDataChange();
                 }
             },
         .llenaOtrasPer =
             [&recursos](std::vector<OtrasPer> &lista) { recursos.kardex().llenaOtrasPer(lista); }});
    // Reuses the single-entity wrapper built for the shifts, which must already be assigned at
    // this point; taken earlier it would be an empty function.
    estadoCondiciones(dm.catalogos()).setDataChange = turnos.setDataChange;
    EstadoValuacion &valuacion = ValuacionCatalogos::estado(dm.catalogos());
    valuacion.setDataChange = avisaCambio;
    // The quota comes from the tables module, looked up by numeric table, date and value, so
    // valuation needs no access of its own to those tables.
    valuacion.cuotaNumerica = [&dm](int numerica, DateTime fecha, double valor) {
        return dm.tablas().getNumericaCuota(numerica, fecha, valor);
    };
    EstadoCompetencias &competencias = CompetenciasCatalogos::estado(dm.catalogos());
    competencias.setDataChange = avisaCambio;
    competencias.usuario = [&dm] { return dm.cliente().usuario(); };
    competencias.nombreUsuario = [&dm](int usuario) { return dm.cliente().nombreUsuario(usuario); };
    // The competency and group types are sought by table name when needed, not at wiring time.
    competencias.tiposCompetencia = [&dm] { return dm.tablas().lookup(QStringLiteral("cdsTCompetencias")); };
    competencias.tiposGrupo = [&dm] { return dm.tablas().lookup(QStringLiteral("cdsTPerfiles")); };
    // Tells the employee module's skills matrix that the data it was built from has changed.
    competencias.marcaMatrizHabilidades = [&dm] { dm.recursos().cdsMatrizHabilidades().setDataChange(); };
    // The training hooks receive the same notice, which is still intact because this function
    // passes it on without moving it.
    conectaCapacitacion(dm, avisaCambio);
}

} // namespace

void registraFormasCatalogos(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    DmCatalogos &catalogos = dm.catalogos();
    instalaEdicionCatalogos(catalogos);
    // The three confidentiality members are read during this call for several dialogs, so the
    // tables' context must be filled before the catalogues are registered.
    const ContextoTablas &tablas = dm.tablas().contexto();
    instalaEdicionPeriodos(catalogos, {.valores = tablas.valoresConfidencialidad,
                                       .selecciona = tablas.seleccionaConfidencialidad,
                                       .confidencialidad = tablas.confidencialidad});
    instalaEdicionPrestaciones(catalogos, {.valores = tablas.valoresConfidencialidad,
                                           .selecciona = tablas.seleccionaConfidencialidad,
                                           .confidencialidad = tablas.confidencialidad});
    DmGlobal &global = dm.global();
    DmTablas &lookups = dm.tablas();
    // The organization dialogs need more than the confidentiality source: the number and names of
    // the levels and the settings are asked of the global module on each call, and the tables are
    // found by name.
    instalaEdicionOrganizacion(
        catalogos, {.fuente = {.valores = tablas.valoresConfidencialidad,
                               .selecciona = tablas.seleccionaConfidencialidad,
                               .confidencialidad = tablas.confidencialidad},
                    .numNiveles = [&global] { return global.numNiveles(); },
                    .nombreNivel = [&global](int nivel) { return global.nombreNivel(nivel); },
                    .globalEntero = [&global](int codigo) { return global.getGlobalInteger(codigo); },
                    .globalBooleano = [&global](int codigo) { return global.getGlobalBooleano(codigo); },
                    .globalTexto = [&global](int codigo) { return global.getGlobalString(codigo); },
                    .tabla = [&lookups](const QString &nombre) { return lookups.lookup(nombre); }});
    // The wizard is sought when the screen asks for it, so its slot need not be filled yet when
    // this line runs.
    PrestacionesCatalogos::estado(catalogos).muestraWizardProceso = [&dm](int proceso) {
        dm.asistentes().muestraWizardProceso(proceso);
    };
    DmCliente &cliente = dm.cliente();
    // The temporary fingerprint file lives in the user's documents folder.
    instalaEdicionInvitadores(
        catalogos, {.empleados = [&cliente] { return &cliente.cdsEmpleadoLookUp(); },
                    .biometrico = biometricoInvitadorDelServidor(
                        catalogos, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
                    .enrola =
                        [&dm](int empleado, int idBiometrico, int invitador) {
                            // The order of the arguments changes here: the dialog passes the
                            // employee first, the enrolment call wants the biometric number first.
                            // Employee 120 with biometric 7 goes on as (7, 120, ...). The values
                            // handed over are plain ints, so the compiler would not notice a swap.
                            dm.dmSistema().abreEnrolamiento(idBiometrico, empleado, invitador);
                        }});
    // avisaCambio is passed by reference and copied into the hooks, so the same notice can serve
    // many of the catalogues.
    conectaSesion(dm, avisaCambio);
    // The concepts screen and dialog print the concept's forms through the report catalogue.
    ConceptosCatalogos::estado(catalogos).imprimeFormaRegistro = [&dm](int entidad, ClientDataSet &registro) {
        imprimeFormaRegistro(dm.reportes(), entidad, registro);
    };
    for (const QString &clase : clasesPantallasCatalogos()) {
        // clase is captured by value because the loop variable refers to an element of the list,
        // which need not outlive the loop. One creator serves all these classes and picks the
        // screen by name.
        CardoShell::registraForma(clase, [&catalogos, clase](QWidget *owner) -> BaseConsulta * {
            return creaPantallaCatalogo(catalogos, clase, owner);
        });
    }
    // Registered apart from the loop because it is constructed directly instead of through
    // creaPantallaCatalogo.
    CardoShell::registraForma(PantallaIdentidades::clase(), [&catalogos](QWidget *owner) -> BaseConsulta * {
        return new PantallaIdentidades(catalogos, owner);
    });
}

} // namespace cardo
