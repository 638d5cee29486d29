#pragma once

namespace cardo {

class DmRecursos;

// The installers of the employee records module's own code, each in its own file beside the data
// module. An installer runs once, from the data module's constructor, after every data set was
// made from its descriptor and the module's parts (kardex, employee save, ...) exist; it sets the
// fetch, field set-up, defaults, checks and send of its data sets (and may replace or chain the
// generic handlers) and keeps its state in its part or in dm.estado<its struct>().
void instalaHerramientas(DmRecursos &dm);      // dm_recursos.cpp: cdsHisTools
void instalaKardex(DmRecursos &dm);            // kardex.cpp: cdsHisKardex, cdsEditHisKardex, cdsKar_Fija
void instalaGrabaEmpleado(DmRecursos &dm);     // empleado_graba.cpp: the employee record's save
void instalaConsultasEmpleado(DmRecursos &dm); // consultas_empleado.cpp: cdsInfoEmp, cdsInfoCandidato
void instalaIdentificadoresEmpleado(DmRecursos &dm); // identificadores_empleado.cpp
void instalaHistorialesNomina(DmRecursos &dm);       // historiales_nomina.cpp: payroll, IMSS, accumulations
void instalaCuentasRecursos(DmRecursos &dm);         // cuentas_recursos.cpp: e-banking and card grids
void instalaInfonavit(DmRecursos &dm);               // infonavit.cpp: cdsHisCreInfonavit, cdsInfonavit
void instalaPensiones(DmRecursos &dm);               // pensiones.cpp: cdsHisPensionesAlimenticias
void instalaHisSeguros(DmRecursos &dm);              // seguros_gastos_medicos.cpp: cdsHisSGM
void instalaCompetenciasEmpleado(DmRecursos &dm);    // competencias_empleado.cpp: competencies, matrices
void instalaHerramientasGrids(DmRecursos &dm);       // herramientas_grids.cpp: the tools' capture grids
void instalaPrestamosAhorros(DmRecursos &dm);        // prestamos_ahorros.cpp: loans and savings
void instalaPlazas(DmRecursos &dm);                  // plazas.cpp: plazas, their lookup and tree
void instalaRegistrosPersonales(DmRecursos &dm);     // registros_personales.cpp: personal records
void instalaIncapacidades(DmRecursos &dm);           // incapacidades.cpp: cdsHisIncapaci, cdsGridIncapaci
void instalaPermisos(DmRecursos &dm);                // permisos.cpp: cdsHisPermiso
void instalaVacaciones(DmRecursos &dm);              // vacaciones.cpp: the vacation history and balances
void instalaPlanVacaciones(DmRecursos &dm);          // plan_vacaciones.cpp: cdsPlanVacacion
void instalaCapacitacionRecursos(DmRecursos &dm);    // capacitacion_recursos.cpp: training and certifications

// Every installer in the order the constructor runs them.
using InstaladorRecursos = void (*)(DmRecursos &);
const InstaladorRecursos *instaladoresRecursos(int &cuantos);

} // namespace cardo
