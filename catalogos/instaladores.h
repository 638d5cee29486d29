#pragma once

namespace cardo {

class DmCatalogos;

// The installers of the catalogues' own code, each in its own file beside the data module. An
// installer runs once, from the data module's constructor, after every data set was made from its
// descriptor; it sets the fetch, field set-up, defaults, checks and send of its data sets (and may
// replace or chain the generic handlers) and keeps its state in dm.estado<its struct>().
// conceptos.cpp
void instalaConceptos(DmCatalogos &dm);
// tablas_amortizacion.cpp
void instalaTablasAmortizacion(DmCatalogos &dm);
// herramientas.cpp
void instalaTools(DmCatalogos &dm);
// tipos_sat.cpp
void instalaTiposSat(DmCatalogos &dm);
// periodos.cpp: cdsPeriodo, cdsPeriodoOtro, cdsTemp, cdsPeriodoAd
void instalaPeriodos(DmCatalogos &dm);
// tipos_periodo.cpp: cdsTPeriodos
void instalaTiposPeriodo(DmCatalogos &dm);
// turnos.cpp: cdsTurnos
void instalaTurnos(DmCatalogos &dm);
// horarios.cpp: cdsHorarios
void instalaHorarios(DmCatalogos &dm);
// festivos.cpp: cdsFestTurno
void instalaFestivos(DmCatalogos &dm);
// razones_sociales.cpp: cdsRSocial
void instalaRazonesSociales(DmCatalogos &dm);
// invitadores.cpp: cdsInvitadores
void instalaInvitadores(DmCatalogos &dm);
// parametros_nomina.cpp: cdsNomParam, cdsNomParamLookUp, cdsOtrasPer
void instalaParametrosNomina(DmCatalogos &dm);
// areas.cpp: cdsAreas (labour module)
void instalaAreas(DmCatalogos &dm);
// puestos.cpp: cdsPuestos, cdsPuestosLookup, cdsPercepFijas, cdsPtoTools
void instalaPuestos(DmCatalogos &dm);
// registros_patronales.cpp: cdsRPatron, cdsPRiesgo
void instalaRegistrosPatronales(DmCatalogos &dm);
// costeo.cpp: costing groups, criteria and concepts
void instalaCosteo(DmCatalogos &dm);
// reglas_prestamo.cpp: the loan rules and their loan types
void instalaReglasPrestamo(DmCatalogos &dm);
// folios.cpp: cdsFolios, cdsOrdFolios
void instalaFolios(DmCatalogos &dm);
// eventos_reglas.cpp: events, rules, gatehouse rules, establishments, journal types
void instalaEventosReglas(DmCatalogos &dm);
// prestaciones.cpp: cdsSSocial, cdsPrestaci
void instalaPrestaciones(DmCatalogos &dm);
// tipos_pension.cpp: cdsTiposPension
void instalaTiposPension(DmCatalogos &dm);
// conceptos_autorizacion.cpp: the version data sets
void instalaAutorizacionConceptos(DmCatalogos &dm);
// validaciones.cpp: cdsIdentidadesLookUp
void instalaValidaciones(DmCatalogos &dm);
// conceptos_seguridad.cpp: the concept-security data sets
void instalaConceptosSeguridad(DmCatalogos &dm);
// condiciones.cpp: cdsCondiciones, cdsClasifi, cdsContratos, cdsCalendario
void instalaCondiciones(DmCatalogos &dm);
// capacitacion.cpp: courses, teachers, providers, classrooms, sessions, matrices, certifications
void instalaCapacitacion(DmCatalogos &dm);
// perfiles.cpp: profile sections, their fields, profiles and their description rows
void instalaPerfiles(DmCatalogos &dm);
// valuacion.cpp: valuation templates, factors, subfactors, levels, valuations and their answers
void instalaValuacion(DmCatalogos &dm);
// competencias.cpp: competencies, competency groups with their details and the competency matrix
void instalaCompetencias(DmCatalogos &dm);
// seguros_gastos_medicos.cpp: medical insurance policies and their validities
void instalaSegurosGastosMedicos(DmCatalogos &dm);

// Every installer in the order the constructor runs them.
using InstaladorCatalogo = void (*)(DmCatalogos &);
const InstaladorCatalogo *instaladoresCatalogos(int &cuantos);

} // namespace cardo
