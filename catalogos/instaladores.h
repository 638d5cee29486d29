#pragma once

namespace cardo {

class DmCatalogos;

// The installers of the catalogues' own code, each in its own file beside the data module. An
// installer runs once, from the data module's constructor, after every data set was made from its
// descriptor; it sets the fetch, field set-up, defaults, checks and send of its data sets (and may
// replace or chain the generic handlers) and keeps its state in dm.estado<its struct>().
void instalaConceptos(DmCatalogos &dm);          // conceptos.cpp
void instalaTablasAmortizacion(DmCatalogos &dm); // tablas_amortizacion.cpp
void instalaTools(DmCatalogos &dm);              // herramientas.cpp
void instalaTiposSat(DmCatalogos &dm);           // tipos_sat.cpp
void instalaPeriodos(DmCatalogos &dm);     // periodos.cpp: cdsPeriodo, cdsPeriodoOtro, cdsTemp, cdsPeriodoAd
void instalaTiposPeriodo(DmCatalogos &dm); // tipos_periodo.cpp: cdsTPeriodos
void instalaTurnos(DmCatalogos &dm);       // turnos.cpp: cdsTurnos
void instalaHorarios(DmCatalogos &dm);     // horarios.cpp: cdsHorarios
void instalaFestivos(DmCatalogos &dm);     // festivos.cpp: cdsFestTurno
void instalaRazonesSociales(DmCatalogos &dm); // razones_sociales.cpp: cdsRSocial
void instalaInvitadores(DmCatalogos &dm);     // invitadores.cpp: cdsInvitadores
void instalaParametrosNomina(
    DmCatalogos &dm);               // parametros_nomina.cpp: cdsNomParam, cdsNomParamLookUp, cdsOtrasPer
void instalaAreas(DmCatalogos &dm); // areas.cpp: cdsAreas (labour module)
void instalaAutorizacionConceptos(DmCatalogos &dm); // conceptos_autorizacion.cpp: the version data sets
void instalaConceptosSeguridad(DmCatalogos &dm);    // conceptos_seguridad.cpp
void instalaValidaciones(DmCatalogos &dm);          // validaciones.cpp: cdsIdentidadesLookUp
// condiciones.cpp: cdsCondiciones, cdsClasifi, cdsContratos, cdsCalendario
void instalaCondiciones(DmCatalogos &dm);

// Every installer in the order the constructor runs them.
using InstaladorCatalogo = void (*)(DmCatalogos &);
const InstaladorCatalogo *instaladoresCatalogos(int &cuantos);

} // namespace cardo
