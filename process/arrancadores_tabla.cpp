/*
 * Holds the fixed catalogue of the process module and the lookups on it. One table says how each
 * starter runs, a second gives the wizard class of a process number, and a third names the action
 * after a run that ended well. The tables are constants private to this unit and are read through
 * the static members at the end. The lookups scan from the first row, so row order decides between
 * rows that share a number. A starter name finds one row, while a process number may belong to two
 * starters or to none. A miss is an ordinary answer: a null pointer or an empty text.
 */
#include "process/arrancadores_tabla.h"

#include <array>

namespace cardo {

namespace {

using L = ListaArrancador;
using M = ServerModule;
using V = VarianteArrancador;

// Starter, process, module, thread, list, active values, end report, plain operation, list
// operation, the wizard's list operations, the server's verification list, the values that list
// adds, end action, termination handler, the process of a restart.
const ArrancadorProceso kArrancadoresTabla[] = {
    {"SalarioIntegrado", 1, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "SalarioIntegrado", "SalarioIntegradoLista", "SalarioIntegradoGetLista", "SalarioIntegradoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CambioSalario", 2, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CambioSalario", "CambioSalarioLista", "CambioSalarioGetLista", "CambioSalarioGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"PromediarVariables", 3, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "PromediarVariables", "PromediarVariablesLista", "PromediarVariablesGetLista", "PromediarVariablesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"Vacaciones", 4, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "Vacaciones", "VacacionesLista", "VacacionesGetLista", "VacacionesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"AplicarTabulador", 5, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "AplicarTabulador", "AplicarTabuladorLista", "AplicarTabuladorGetList → AplicarTabuladorGetLista", "AplicarTabuladorGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"Eventos", 6, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "Eventos", "EventosLista", "EventosGetLista", "EventosGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarKardex", 7, M::Recursos, "RecursosThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarKardexLista", "ImportarKardexLista", "ImportarKardexGetListaASCII → ImportarKardexGetASCII; import list ImportarKardexGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarKardex", 8, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CancelarKardex", "CancelarKardexLista", "CancelarKardexGetLista", "CancelarKardexGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CursoTomado", 9, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CursoTomado", "CursoTomadoLista", "CursoTomadoGetLista", "CursoTomadoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarBajas", 46, M::Recursos, "RecursosThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarBajas", "BorrarBajas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarVacaciones", 62, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CancelarVacaciones", "CancelarVacacionesLista", "CancelarVacacionesGetLista", "CancelarVacacionesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CierreGlobalVacaciones", 69, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CierreGlobalVacaciones", "CierreGlobalVacacionesLista", "CierreGlobalVacacionesGetLista", "CierreGlobalVacacionesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"EntregarHerramienta", 70, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "EntregarHerramienta", "EntregarHerramientaLista", "EntregarHerramientaGetLista", "EntregarHerramientaGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"RegresarHerramienta", 71, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "RegresarHerramienta", "RegresarHerramientaLista", "RegresarHerramientaGetLista", "RegresarHerramientaGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarHerramientas", 72, M::Recursos, "RecursosThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarHerramientas", "BorrarHerramientas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarAltas", 77, M::Recursos, "RecursosThread", L::SinErrores, kActivosNinguno, V::Normal, "ImportarAltasLista", "ImportarAltasLista", "ImportarAltasGetListaASCII → ImportarAltasGetASCII; ImportarAltasGetASCIICatalogos → ImportarAltasValidaCatalogos", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RenumeraEmpleados", 79, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "Renumera", "RenumeraLista", "RenumeraEmpleadosGetLista → RenumeraGetLista; RenumeraVerificaListaASCII → RenumeraValidaASCII", "RenumeraGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"PermisoGlobal", 80, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "PermisoGlobal", "PermisoGlobalLista", "PermisoGlobalGetLista", "PermisoGlobalGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarCursoTomado", 84, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "BorrarCursoTomado", "BorrarCursoTomadoLista", "BorrarCursoTomadoGetLista", "BorrarCursoTomadoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarAsistenciaSesiones", 98, M::Recursos, "RecursosThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarAsistenciaSesionesLista", "ImportarAsistenciaSesionesLista", "ImportarAsistenciaSesionesGetListaASCII → ImportarAsistenciaSesionesGetASCII; import list ImportarAsistenciaSesionesGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarCierreVacaciones", 99, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CancelaCierreVacaciones", "CancelaCierreVacacionesLista", "CancelarCierreVacacionesGetLista", "CancelarCierreVacacionesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarPermisosGlobales", 110, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CancelarPermisosGlobales", "CancelarPermisosGlobalesLista", "CancelarPermisosGlobalesGetLista", "CancelarPermisosGlobalesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarAhorrosPrestamos", 111, M::Recursos, "RecursosThread", L::SinErroresIndice, kActivosNinguno, V::Normal, "ImportarAhorrosPrestamos", "ImportarAhorrosPrestamos", "ImportarAhorrosPrestamosGetListaASCII → ImportarAhorrosPrestamosGetASCII", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RecalculaSaldosVaca", 112, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "RecalculaSaldosVaca", "RecalculaSaldosVacaLista", "RecalculaSaldosVacaGetLista", "RecalculaSaldosVacaGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CursoProgGlobal", 158, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CursoProgGlobal", "CursoProgGlobalLista", "CursoProgGlobalGetLista", "CursoProgGlobalGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarCursoProgGlobal", 159, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "CancelarCursoProgGlobal", "CancelarCursoProgGlobalLista", "CancelarCursoProgGlobalGetLista", "CancelarCursoProgGlobalGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"FoliarCapacitacionesSTPS", 162, M::Recursos, "RecursosThread", L::Verificada, kActivosNinguno, V::Normal, "FoliarCapacitacionesSTPS", "FoliarCapacitacionesSTPSLista", "FoliarCapacitacionesSTPSGetLista", "FoliarCapacitacionesSTPSGetLista", kActivosNinguno, nullptr, nullptr, 179},
    {"ImportarSGM", 174, M::Recursos, "RecursosThread", L::SinErroresIndice, kActivosNinguno, V::Normal, "ImportarSGMLista", "ImportarSGMLista", "ImportarSGMGetListaASCII → ImportarSGMGetASCII; import list ImportarSGMGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RenovacionSGM", 175, M::Recursos, "RecursosThread", L::Obtenida, kActivosNinguno, V::Normal, "RenovarSGMLista", "RenovarSGMLista", "RenovacionSGMGetLista → RenovarSGMGetLista", "RenovarSGMGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarSGM", 176, M::Recursos, "RecursosThread", L::Obtenida, kActivosNinguno, V::Normal, "BorrarSGMLista", "BorrarSGMLista", "BorrarSGMGetLista", "BorrarSGMGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"RevisarDatosSTPS", 178, M::Recursos, "RecursosThread", L::Ninguna, kActivosNinguno, V::Normal, "RevisarDatosSTPS", "RevisarDatosSTPS", "", nullptr, kActivosNinguno, "GuardaRevisionSTPS", nullptr, 0},
    {"ImportarOrganigrama", 181, M::Recursos, "RecursosThread", L::SinErroresIndice, kActivosNinguno, V::Normal, "ImportarOrganigramaLista", "ImportarOrganigramaLista", "ImportarOrganigramaGetListaASCII → ImportarOrganigramaGetASCII; import list ImportarOrganigramaGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarImagenes", 189, M::Recursos, "RecursosThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarImagenesLista", "ImportarImagenesLista", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CambioMasivoTurnos", 199, M::Recursos, "RecursosThread", L::VerificadaExterna, kActivosNinguno, V::Normal, "CambioMasivoTurno", "CambioMasivoTurnoLista", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"VerificacionEmpleadosRFC", 215, M::Recursos, "RecursosThread", L::DataSetExterno, kActivosNinguno, V::ConTerminacion, "ValidacionEmpleadosRFC", "ValidacionEmpleadosRFC", "VerificacionEmpleadosRFCGetLista", "VerificacionEmpleadosRFCGetLista", kActivosNinguno, nullptr, "ValidacionRFC", 0},
    {"VerificacionEmpleadosRFCErrorProceso", 215, M::Recursos, "RecursosThread", L::DataSetExterno, kActivosNinguno, V::Normal, "ValidacionEmpleadosRFC", "ValidacionEmpleadosRFC", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"EmpCambioSupervisores", 221, M::Recursos, "RecursosThread", L::Obtenida, kActivosNinguno, V::Normal, "EmpCambioSupervisoresLista", "EmpCambioSupervisoresLista", "EmpCambioSupervisoresGetLista", "EmpCambioSupervisoresGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarCorreoEmpresarial", 222, M::Recursos, "RecursosThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarCorreoEmpresarialLista", "ImportarCorreoEmpresarialLista", "ImportarCorreoEmpresarialGetListaASCII → ImportarCorreoEmpresarialGetASCII; import list ImportarCorreoEmpresarialGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AfectarNomina", 18, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "AfectarNomina", "AfectarNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"Poliza", 21, M::Nomina, "NominaThread", L::Argumento, kActivosPeriodo, V::Normal, "Poliza", "Poliza", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"DesafectarNomina", 22, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "DesafectarNomina", "DesafectarNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"LimpiarAcum", 23, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "LimpiarAcumulado", "LimpiarAcumulado", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarMov", 24, M::Nomina, "NominaThread", L::SinErroresSiempre, kActivosPeriodo | kActivosIMSS | kActivosSistema, V::Normal, "ImportarMovimientos", "ImportarMovimientos", "ImportarMovGetListaASCII → ImportarMovimientosGetASCII", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ExportarMov", 25, M::Nomina, "NominaThread", L::Ninguna, kActivosPeriodo, V::Normal, "ExportarMovimientos", "ExportarMovimientos", "", nullptr, kActivosNinguno, "ExportaMovimientosNomina", nullptr, 0},
    {"PagarPorFuera", 26, M::Nomina, "NominaThread", L::Verificada, kActivosPeriodo, V::Normal, "PagarPorFuera", "PagarPorFueraLista", "PagarPorFueraGetLista", "PagarPorFueraGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"LiquidacionGlobal", 28, M::Nomina, "NominaThread", L::Verificada, kActivosPeriodo, V::Normal, "LiquidacionGlobal", "LiquidacionGlobalLista", "LiquidacionGlobalLista → LiquidacionGlobalGetLista", "LiquidacionGlobalGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"LiquidacionGlobalSimulacion", 28, M::Nomina, "NominaThread", L::Verificada, kActivosNinguno, V::Silent, "LiquidacionGlobal", "LiquidacionGlobalLista", "LiquidacionGlobalLista", "LiquidacionGlobalGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"FoliarRecibos", 31, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "FoliarRecibos", "FoliarRecibos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"DefinirPeriodos", 32, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "DefinirPeriodos", "DefinirPeriodos", "", nullptr, kActivosNinguno, "PeriodoTipo", nullptr, 0},
    {"RecalculoAcumulado", 38, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "RecalculoAcumulado", "RecalculoAcumulado", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarNominas", 56, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarPeriodos", "BorrarPeriodos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarPagoRecibos", 58, M::Nomina, "NominaThread", L::Renglones, kActivosPeriodo, V::Normal, "ImportarPagoRecibosLista", "ImportarPagoRecibosLista", "ImportarPagoRecibosGetListaASCII → ImportarPagoRecibosGetASCII; import list ImportarPagoRecibosGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ReFoliarRecibos", 59, M::Nomina, "NominaThread", L::Ninguna, kActivosPeriodo, V::Normal, "ReFoliarRecibos", "ReFoliarRecibos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CopiarNomina", 60, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "CopiarNomina", "CopiarNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularDiferencias", 61, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "CalcularDiferencias", "CalcularDiferencias", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AjusteRetFonacot", 134, M::Nomina, "NominaThread", L::Verificada, kActivosNinguno, V::Normal, "AjusteRetFonacot", "AjusteRetFonacotLista", "AjusteRetFonacotGetLista", "AjusteRetFonacotGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularPagoFonacot", 135, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "CalcularPagoFonacot", "CalcularPagoFonacot", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AplicarFiniquitosGlobales", 155, M::Nomina, "NominaThread", L::Verificada, kActivosNinguno, V::Normal, "AplicacionGlobalFiniquitos", "AplicacionGlobalFiniquitosLista", "AplicarFiniquitosGlobalGetLista → AplicacionGlobalFiniquitosGetLista", "AplicacionGlobalFiniquitosGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"TimbrarNomina", 182, M::TimbradoNomina, "NominaThread", L::Renglones, kActivosNinguno, V::Normal, "", "TimbrarNominasLista", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarTimbradoNominas", 195, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarTimbradoPeriodos", "BorrarTimbradoPeriodos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AjusteRetFonacotCancelacion", 198, M::Nomina, "NominaThread", L::Verificada, kActivosNinguno, V::Normal, "AjusteRetFonacotCancelacion", "AjusteRetFonacotCancelacionLista", "AjusteRetFonacotCancelacionGetLista", "AjusteRetFonacotCancelacionGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarAcumuladosRS", 202, M::Nomina, "NominaThread", L::SinErroresSiempre, kActivosPeriodo | kActivosIMSS | kActivosSistema, V::Normal, "ImportarMovimientos", "ImportarMovimientos", "ImportarMovGetListaASCII", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RecalculoAhorros", 203, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "RecalculoAcumulado", "RecalculoAcumulado", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RecalculoPrestamos", 206, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "RecalculoAcumulado", "RecalculoAcumulado", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarCedulasFonacot", 209, M::Nomina, "NominaThread", L::Renglones, kActivosNinguno, V::ConTerminacion, "ImportarCedulasFonacot", "ImportarCedulasFonacot", "ImportarCedulasFonacotGetListaASCII, VerificarEmpleadosCedulaFonacot, AplicarFiltroRFC, GetConteoCedula, GetNominaAfectada", nullptr, kActivosNinguno, nullptr, "ImportarFonacot", 0},
    {"GenerarCedulaFonacot", 210, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "GenerarCedulaPagoFonacot", "GenerarCedulaPagoFonacot", "", nullptr, kActivosNinguno, "GeneraCedulaFonacot", nullptr, 0},
    {"EliminarCedulaFonacot", 211, M::Nomina, "NominaThread", L::Ninguna, kActivosNinguno, V::Normal, "EliminarCedulaFonacot", "EliminarCedulaFonacot", "GetConteoCedula, GetConteoCedulaAfectada", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"TimbrarNominaPruebas", 217, M::TimbradoNomina, "NominaThread", L::Renglones, kActivosNinguno, V::Normal, "", "TimbrarNominasLista", "TimbrarNominaGetListaPruebas", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"Poll", 10, M::DCalcNomina, "CalcNominaThread", L::LineasArchivo, kActivosNinguno, V::Normal, "Poll", "Poll", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ProcesarTarjetasPendientes", 11, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Normal, "ProcesarTarjetasPendientes", "ProcesarTarjetasPendientes", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularPrenomina", 12, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Normal, "CalculaPreNomina", "CalculaPreNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RegistrosAutomaticos", 14, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Normal, "RegistrosAutomaticos", "RegistrosAutomaticos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RecalcularTarjetas", 16, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Normal, "RecalcularTarjetas", "RecalcularTarjetas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularNomina", 17, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Normal, "CalculaNomina", "CalculaNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularSimulacionGlobal", 17, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosNinguno, V::Silent, "CalculaNomina", "CalculaNomina", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"Rastrear", 30, M::DCalcNomina, "CalcNominaThread", L::Ninguna, kActivosPeriodo, V::Normal, "RastreaConcepto", "RastreaConcepto", "", nullptr, kActivosNinguno, "GuardaRastreo", nullptr, 0},
    {"Transferencia", 50, M::DCalcNomina, "CalcNominaThread", L::Argumento, kActivosNinguno, V::Normal, "Transferencia", "Transferencia", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalculaRetroactivos", 81, M::DCalcNomina, "CalcNominaThread", L::Verificada, kActivosNinguno, V::Normal, "CalculaRetroactivo", "CalculaRetroactivoLista", "CalculaRetroactivoGetLista", "CalculaRetroactivoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularAguinaldo", 33, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "CalcularAguinaldo", "CalcularAguinaldo", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularRepartoAhorro", 34, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "CalcularRepartoAhorro", "CalcularRepartoAhorro", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"PTUCalcular", 35, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "CalcularPTU", "CalcularPTU", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"DeclaraCredito", 36, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "DeclaraCredito", "DeclaraCredito", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ISPTAnual", 37, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "ISPTAnual", "ISPTAnual", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"PagarAguinaldo", 51, M::DAnualNomina, "AnualThread", L::Verificada, kActivosPeriodo, V::Normal, "PagarAguinaldo", "PagarAguinaldoLista", "PagarAguinaldoGetLista", "PagarAguinaldoGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"PagarRepartoAhorro", 52, M::DAnualNomina, "AnualThread", L::Verificada, kActivosPeriodo, V::Normal, "PagarAhorro", "PagarAhorroLista", "PagarRepartoAhorroGetLista → PagarAhorroGetLista", "PagarAhorroGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"PTUPago", 53, M::DAnualNomina, "AnualThread", L::Verificada, kActivosPeriodo, V::Normal, "PTUPago", "PTUPagoLista", "PTUPagoGetLista", "PTUPagoGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"CerrarAhorros", 54, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "CerrarAhorros", "CerrarAhorros", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CerrarPrestamos", 55, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "CerrarPrestamos", "CerrarPrestamos", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ISPTAnualPago", 57, M::DAnualNomina, "AnualThread", L::Verificada, kActivosPeriodo, V::Normal, "ISPTPago", "ISPTPagoLista", "ISPTAnualPagoGetLista → ISPTPagoGetLista", "ISPTPagoGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"CreditoAplicado", 78, M::DAnualNomina, "AnualThread", L::Verificada, kActivosNinguno, V::Normal, "CreditoAplicado", "CreditoAplicadoLista", "CreditoAplicadoGetLista", "CreditoAplicadoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"DeclaracionAnual", 85, M::DAnualNomina, "AnualThread", L::Verificada, kActivosNinguno, V::Normal, "DeclaracionAnual", "DeclaracionAnualLista", "DeclaracionAnualGetLista", "DeclaracionAnualGetLista", kActivosPeriodo, nullptr, nullptr, 0},
    {"DeclaracionAnualCierre", 163, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosNinguno, V::Normal, "DeclaracionAnualCierre", "DeclaracionAnualCierre", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"PrevioISR", 177, M::DAnualNomina, "AnualThread", L::Ninguna, kActivosPeriodo, V::Normal, "PrevioISR", "PrevioISR", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularPagosIMSS", 39, M::Imss, "ImssThread", L::NoAsignada, kActivosIMSS, V::Normal, "CalcularPagosIMSS", "CalcularPagosIMSS", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CalcularRecargosIMSS", 40, M::Imss, "ImssThread", L::NoAsignada, kActivosIMSS, V::Normal, "CalcularRecargosIMSS", "CalcularRecargosIMSS", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"RevisarSUA", 41, M::Imss, "ImssThread", L::NoAsignada, kActivosIMSS, V::Normal, "RevisarSUA", "RevisarSUA", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ExportarSUA", 42, M::Imss, "ImssThread", L::NoAsignada, kActivosIMSS, V::Normal, "ExportarSUA", "ExportarSUA", "", nullptr, kActivosNinguno, "TerminaExportarSUA", nullptr, 0},
    {"CalcularPrimaRiesgo", 43, M::Imss, "ImssThread", L::NoAsignada, kActivosIMSS, V::Normal, "CalcularPrimaRiesgo", "CalcularPrimaRiesgo", "", nullptr, kActivosNinguno, "GuardaPrimaRiesgo", nullptr, 0},
    {"AjusteRetInfonavit", 149, M::Imss, "ImssThread", L::Verificada, kActivosIMSS, V::Normal, "AjusteRetInfonavit", "AjusteRetInfonavitLista", "AjusteRetInfonavitGetLista", "AjusteRetInfonavitGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ValidarMovimientosIDSE", 166, M::Imss, "ImssThread", L::DataSetExterno, kActivosIMSS, V::Normal, "ValidarMovimientosIDSE", "ValidarMovimientosIDSE", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AutorizarHoras", 13, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "AutorizarHoras", "AutorizarHorasLista", "AutorizarHorasGetLista", "AutorizarHorasGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CorregirFechas", 15, M::Asistencia, "AsistenciaThread", L::Ninguna, kActivosNinguno, V::Normal, "CorregirFechas", "CorregirFechas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarTarjetas", 47, M::Asistencia, "AsistenciaThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarTarjetas", "BorrarTarjetas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarPoll", 63, M::Asistencia, "AsistenciaThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarPoll", "BorrarPoll", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"IntercambioFestivo", 108, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "IntercambioFestivo", "IntercambioFestivoLista", "IntercambioFestivoGetLista", "IntercambioFestivoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CancelarExcepcionesFestivos", 109, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "CancelarExcepcionesFestivos", "CancelarExcepcionesFestivosLista", "CancelarExcepcionesFestivosGetLista", "CancelarExcepcionesFestivosGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"AjusteIncapaCal", 160, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "AjustarIncapaCal", "AjustarIncapaCalLista", "AjusteIncapaCalGetLista → AjustarIncapaCalGetLista", "AjustarIncapaCalGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"AutorizacionPreNomina", 164, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "AutorizacionPreNomina", "AutorizacionPreNominaLista", "AutorizacionPreNominaGetLista", "AutorizacionPreNominaGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"RegistrarExcepcionesFestivos", 165, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "RegistrarExcepcionesFestivo", "RegistrarExcepcionesFestivoLista", "RegistrarExcepcionesFestivosGetLista → RegistrarExcepcionesFestivoGetLista", "RegistrarExcepcionesFestivoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"TransferenciasCosteo", 167, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "TransferenciasCosteo", "TransferenciasCosteoLista", "TransferenciasCosteoGetLista", "TransferenciasCosteoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"CalculaCosteo", 168, M::Asistencia, "AsistenciaThread", L::Ninguna, kActivosNinguno, V::Normal, "CalculaCosteo", "CalculaCosteo", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CancelaTransferenciaCosteo", 169, M::Asistencia, "AsistenciaThread", L::Verificada, kActivosNinguno, V::Normal, "CancelaTransferenciasCosteo", "CancelaTransferenciasCosteoLista", "CancelaTransferenciasCosteoGetLista", "CancelaTransferenciasCosteoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarClasificacionesTemporales", 170, M::Asistencia, "AsistenciaThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarClasificacionesTemp", "ImportarClasificacionesTemp", "ImportarClasificacionesTemporalesGetListaASCII → GetClasificacionTempLista; import list ImportarClasificacionesTemporalesGetLista → GetClasificacionTempGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ComidasGrupales", 86, M::Cafeteria, "CafeteriaThread", L::Verificada, kActivosNinguno, V::Normal, "ComidasGrupales", "ComidasGrupalesLista", "ComidasGrupalesGetLista", "ComidasGrupalesGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ComidasGrupalesListaASCII", 86, M::Cafeteria, "CafeteriaThread", L::LineasArchivo, kActivosNinguno, V::Normal, "ComidasGrupalesLista", "ComidasGrupalesLista", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"CorregirFechasGlobalesCafe", 87, M::Cafeteria, "CafeteriaThread", L::Ninguna, kActivosNinguno, V::Normal, "CorregirFechasCafe", "CorregirFechasCafe", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"BorrarBitacora", 48, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "BorrarBitacora", "BorrarBitacora", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"NumeroTarjeta", 91, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::SinParametros, "ActualizaNumeroTarjeta", "ActualizaNumeroTarjeta", "", nullptr, kActivosNinguno, "GuardaBitacoraProceso", nullptr, 0},
    {"EnrolarUsuarios", 145, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "EnrolamientoMasivo", "EnrolamientoMasivo", "EnrolarUsuariosGetLista → EnrolamientoMasivoGetLista", "EnrolamientoMasivoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarEnrolamientoMasivo", 146, M::Sistema, "SistemaThread", L::SinErrores, kActivosNinguno, V::Normal, "ImportarEnrolamientoMasivo", "ImportarEnrolamientoMasivo", "ImportarEnrolamientoMasivoGetListaASCII → ImportarEnrolamientoMasivoGetASCII", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"DepuraBitacoraBio", 171, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "DepuraBitacoraBiometrica", "DepuraBitacoraBiometrica", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"AsignaNumBiometricos", 172, M::Sistema, "SistemaThread", L::Verificada, kActivosNinguno, V::Normal, "AsignaNumBiometricos", "AsignaNumBiometricosLista", "EmpleadosSinBiometricosGetLista", "EmpleadosSinBiometricosGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"AsignaGrupoTerminales", 173, M::Sistema, "SistemaThread", L::Verificada, kActivosNinguno, V::Normal, "AsignaGrupoTerminales", "AsignaGrupoTerminalesLista", "EmpleadosConBiometricosGetLista → EmpleadosBiometricosGetLista", "EmpleadosBiometricosGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportaTerminales", 180, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "ImportaTerminales", "ImportaTerminales", "", nullptr, kActivosNinguno, "GuardaBitacoraProceso", nullptr, 0},
    {"EjecutaMotorPatch", 183, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::ResultadoEspecial, "EjecutaMotorPatch", "EjecutaMotorPatch", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarTablas", 188, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "ImportarTablas", "ImportarTablas", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarTablaCSV", 190, M::Sistema, "SistemaThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarTablaCSVLista", "ImportarTablaCSVLista", "ImportarTablaCSVGetListaASCII → ImportarTablaCSVGetASCII", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"ExtraerChecadasBitTerminales", 196, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "ExtraerChecadasBitTerm", "ExtraerChecadasBitTerm", "", nullptr, kActivosNinguno, "ExportaChecadas", nullptr, 0},
    {"RecuperaChecadas", 197, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "GeneraReloj", "GeneraReloj", "", nullptr, kActivosNinguno, "RecuperaChecadasArchivo", nullptr, 0},
    {"ImportarCafeteria", 204, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "CopiarConfiguracionCafeteria", "CopiarConfiguracionCafeteria", "", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"EnrolarUsuariosSupervisores", 218, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::Normal, "EnrolamientoUsuarioSuperMasivo", "EnrolamientoUsuarioSuperMasivo", "EnrolarUsuariosSupervisoresGetLista → EnrolamientoUsuarioSuperMasivoGetLista", "EnrolamientoUsuarioSuperMasivoGetLista", kActivosNinguno, nullptr, nullptr, 0},
    {"ImportarEmpSupervisor", 220, M::Sistema, "SistemaThread", L::Renglones, kActivosNinguno, V::Normal, "ImportarEmpSupervisorLista", "ImportarEmpSupervisorLista", "ImportarEmpSupervisorGetListaASCII → ImportarEmpSupervisorGetASCII; ImportarEmpSupervisorGetLista", nullptr, kActivosNinguno, nullptr, nullptr, 0},
    {"NumeroGafete", 224, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::SinParametros, "ActualizaNumeroGafete", "ActualizaNumeroGafete", "", nullptr, kActivosNinguno, "GuardaBitacoraProceso", nullptr, 0},
    {"ActualizarNumeroTarjetaB2", 225, M::Sistema, "SistemaThread", L::Ninguna, kActivosNinguno, V::SinParametros, "ActualizarTarjetaB2", "ActualizarTarjetaB2", "", nullptr, kActivosNinguno, "GuardaBitacoraProceso", nullptr, 0},
};

// Pairs a process number with the class name of its wizard. These numbers and those of the starter
// table overlap but do not coincide: 27 and 29 have a wizard and no starter, while 155, 182, 183
// and 217 have a starter and no wizard. Neither table can be derived from the other, so a new
// process may need a row in both.
struct ArrancadoresTablaAsistente
{
    // Has to be unique in the table: asistente would stop at the first of two equal numbers, while
    // procesosConAsistente would list both. The ascending order of the rows is kept by hand;
    // nothing here sorts or checks it.
    int proceso;
    // The name must not be empty, because registra and muestraWizardProceso read an empty name as
    // "no wizard". The names share no fixed prefix: 164 has "AutorizacionPrenomina" and 225 has
    // "FWizSistActualizarTarjetaB2", so code that handles them should not count on a leading
    // "Wiz".
    const char *clase;
};

// The wizard of each process number that has one, ascending.
const ArrancadoresTablaAsistente kArrancadoresAsistentes[] = {
    {1, "WizEmpSalarioIntegrado"},
    {2, "WizEmpCambioSalario"},
    {3, "WizEmpPromVar"},
    {4, "WizEmpVacaciones"},
    {5, "WizEmpAplicarTabulador"},
    {6, "WizEmpEventos"},
    {7, "WizEmpImportarKardex"},
    {8, "WizEmpCancelarKardex"},
    {9, "WizEmpCursoTomado"},
    {10, "WizAsistPollRelojes"},
    {11, "WizAsistProcesarTarjetas"},
    {12, "WizAsistCalculoPrenomina"},
    {13, "WizAsistAutorizarHoras"},
    {14, "WizAsistRegistrosAut"},
    {15, "WizAsistCorregirFechas"},
    {16, "WizAsistRecalcular"},
    {17, "WizNomCalcular"},
    {18, "WizNomAfectar"},
    {21, "WizNomPoliza"},
    {22, "WizNomDesafectar"},
    {23, "WizNomLimpiarAcum"},
    {24, "WizNomImportarMov"},
    {25, "WizNomExportarMov"},
    {26, "WizNomPagarPorFuera"},
    {27, "WizNomCancelar"},
    {28, "WizNomLiquidacionGlobal"},
    {29, "WizNomSalNetoBruto"},
    {30, "WizNomRastrear"},
    {31, "WizNomFoliarRecibos"},
    {32, "WizNomDefinirPeriodos"},
    {33, "WizNomCalcularAguinaldo"},
    {34, "WizNomCalcularRepartoAhorro"},
    {35, "WizNomPTUCalcular"},
    {36, "WizNomDeclaracionCreditoSalario"},
    {37, "WizNomISPTAnual"},
    {38, "WizNomRecalculoAcumulado"},
    {39, "WizIMSSCalcular"},
    {40, "WizIMSSRecargos"},
    {41, "WizIMSSRevisarSUA"},
    {42, "WizIMSSExportarSUA"},
    {43, "WizIMSSPrimaRiesgo"},
    {46, "WizSISTBorrarBajas"},
    {47, "WizSistBorrarTarjetas"},
    {48, "WizSistBorrarBitacora"},
    {50, "WizEmpTransferencia"},
    {51, "WizNomPagarAguinaldo"},
    {52, "WizNomPagarRepartoAhorro"},
    {53, "WizNomPTUPago"},
    {54, "WizSISTCerrarAhorros"},
    {55, "WizSISTCerrarPrestamos"},
    {56, "WizSISTBorrarNominas"},
    {57, "WizNomISPTAnualPago"},
    {58, "WizNomPagoRecibos"},
    {59, "WizNomReFoliarRecibos"},
    {60, "WizNomCopiar"},
    {61, "WizNomCalcularDiferencias"},
    {62, "WizEmpCancelarVacaciones"},
    {63, "WizSistBorrarPoll"},
    {69, "WizEmpCerrarVacaciones"},
    {70, "WizEmpEntHerr"},
    {71, "WizEmpRegresaHerr"},
    {72, "WizSistBorrarHerramientas"},
    {77, "WizEmpImportarAltas"},
    {78, "WizNomCreditoAplicado"},
    {79, "WizEmpRenumeraEmpleados"},
    {80, "WizEmpPermisoGlobal"},
    {81, "WizNomRetroactivos"},
    {84, "WizEmpBorrarCursoTomado"},
    {85, "WizNomDeclaracionAnual"},
    {86, "WizEmpComidasGrupales"},
    {87, "WizEmpCorregirFechasCafe"},
    {91, "WizSistNumeroTarjeta"},
    {98, "WizEmpImportarAsistenciaSesiones"},
    {99, "WizEmpCancelarCierreVacaciones"},
    {108, "WizAsistIntercambioFestivo"},
    {109, "WizAsistCancelarExcepcionesFestivo"},
    {110, "WizEmpCancelarPermisosGlobales"},
    {111, "WizEmpImportarAhorrosPrestamos"},
    {112, "WizEmpRecalculaSaldosVaca"},
    {134, "WizNomAjusteRetFonacot"},
    {135, "WizNomCalcularPagoFonacot"},
    {145, "WizSistEnrolamientoMasivo"},
    {146, "WizSistImportarEnrolamientoMasivo"},
    {149, "WizIMSSAjusteRetInfonavit"},
    {158, "WizEmpProgCursoGlobal"},
    {159, "WizEmpCancelarProgCursoGlobal"},
    {160, "WizAsistAjustIncapaCal"},
    {162, "WizEmpFoliarCapacitacionesSTPS"},
    {163, "WizNomDeclaracionAnualCierre"},
    {164, "AutorizacionPrenomina"},
    {165, "WizAsistRegistrarExcepcionesFestivo"},
    {166, "WizIMSSValidacionIDSE"},
    {167, "WizNomTransferenciasCosteo"},
    {168, "WizNomCalculaCosteo"},
    {169, "WizNomCancelarTransferenciasCosteo"},
    {170, "ImportacionClasificaciones"},
    {171, "WizDepuraBitBiometrico"},
    {172, "WizAsignaNumBiometricos"},
    {173, "WizAsignaGrupoTerminales"},
    {174, "WizEmpImportarSGM"},
    {175, "WizEmpRenovacionSGM"},
    {176, "WizEmpBorrarSGM"},
    {177, "WizNomPrevioISR"},
    {178, "WizEmpValidarDC4"},
    {179, "WizEmpReiniciarCapacitacionesSTPS"},
    {180, "WizSistImportaTerminales"},
    {181, "WizImportarOrganigrama"},
    {187, "WizAgregarBaseDatosPresupuestos"},
    {188, "WizSistImportarTablas"},
    {189, "WizEmpImportarImagenes"},
    {190, "WizSistImportarTablasCSV"},
    {191, "WizAgregarBaseDatosSeleccion"},
    {192, "WizAgregarBaseDatosVisitantes"},
    {193, "WizAgregarBaseDatosPruebas"},
    {194, "WizAgregarBaseDatosEmpleados"},
    {195, "WizSISTDestimbrarNominas"},
    {196, "WizSistExtraerChecadasReloj"},
    {197, "WizSistRecuperaChecadas"},
    {198, "WizNomAjusteRetFonacotCancelacion"},
    {199, "WizEmpCambioTurno"},
    {202, "WizNomImportarMovAcumuladosRS"},
    {203, "WizNomRecalculoAhorros"},
    {204, "WizSistCopiarConfiguracionCafeteria"},
    {206, "WizNomRecalculoPrestamos"},
    {207, "WizSistCalendarioReportes"},
    {209, "WizNomFonacotImportarCedula"},
    {210, "WizCalculoConfPago"},
    {211, "WizNomFonacotEliminarCedula"},
    {215, "WizEmpMasivosValidacionRFC"},
    {218, "WizEmpSuperEnrolarUsuarios"},
    {219, "WizNominaContinuaSimulacion"},
    {220, "WizEmpImportarSupervisores"},
    {221, "WizEmpCambioSupervisores"},
    {222, "WizEmpImportarCorreoEmpresarial"},
    {223, "WizSistExportarConceptos"},
    {224, "WizSistNumeroGafete"},
    {225, "FWizSistActualizarTarjetaB2"},
};

// Copies the process numbers out of the wizard table, because a span of int needs them side by
// side and in the table each number sits next to a pointer. Only the address is returned. The
// length is the row count of kArrancadoresAsistentes, which procesosConAsistente supplies.
const int *arrancadoresTablaProcesos()
{
    // The lambda runs once, on the first call, and its array then lives until the program ends, so
    // the spans given out stay valid. The language makes the initialization of a local static safe
    // against two threads arriving together. Without static, data() would point into an array that
    // is destroyed on return.
    static const auto procesos = [] {
        // The size comes from the table at compile time, so a new wizard row enlarges the array
        // with no other edit. The braces start it with zeros, and the loop then overwrites each of
        // them.
        std::array<int, std::size(kArrancadoresAsistentes)> numeros{};
        // Array and table have the same length by construction, so one index serves both and
        // cannot run past the end of either.
        for (std::size_t i = 0; i < numeros.size(); ++i) {
            // A position is not a process number. The numbers 1 to 18 fill the indexes 0 to 17,
            // but 19 and 20 have no wizard, so index 18 holds 21. A number therefore has to be
            // searched for and cannot serve as an index.
            numeros[i] = kArrancadoresAsistentes[i].proceso;
        }
        return numeros;
    }();
    return procesos.data();
}

// Names the action that follows a process that ended OK. The thirteen rows repeat the end actions
// of the starter table: 25 has "ExportaMovimientosNomina" in both. finProceso reads this table
// alone, so an action changed in a starter row has no effect on its answer until the row here is
// changed too.
struct ArrancadoresTablaFin
{
    // One row for each number, since finProceso takes the first match. Starters that share a
    // process number would share the action as well; the shared numbers 17, 28, 86 and 215 have
    // none.
    int proceso;
    // A name, not a function: nothing in this unit runs the action. It is also not the termination
    // handler of a starter. A handler name such as "ImportarFonacot" is looked up by
    // ArrancadoresProcesos at launch and its function travels with the run, while this name is
    // asked for by process number.
    const char *fin;
};

// The end actions of the processes that ended OK.
const ArrancadoresTablaFin kArrancadoresFines[] = {
    {25, "ExportaMovimientosNomina"}, {30, "GuardaRastreo"}, {32, "PeriodoTipo"},
    {42, "TerminaExportarSUA"}, {43, "GuardaPrimaRiesgo"}, {91, "GuardaBitacoraProceso"},
    {178, "GuardaRevisionSTPS"}, {180, "GuardaBitacoraProceso"}, {196, "ExportaChecadas"},
    {197, "RecuperaChecadasArchivo"}, {210, "GeneraCedulaFonacot"}, {224, "GuardaBitacoraProceso"},
    {225, "GuardaBitacoraProceso"},
};

} // namespace

// Gives the whole starter table, including the rows that share a process number. The rows are
// grouped by module and are not in ascending order overall: 222, the last of Recursos, is followed
// by 18, the first of Nomina. A binary search by process number would therefore miss rows. The
// data is static and const, so pointers to rows stay valid and callers cannot change them.
std::span<const ArrancadorProceso> ArrancadoresTabla::arrancadores()
{
    // The array converts to a span that takes its length along, so an added row is included
    // without a count to maintain.
    return kArrancadoresTabla;
}

// Finds a row by the starter's name, the one key that tells all rows apart. Process number and
// server operation do not: CalcularNomina and CalcularSimulacionGlobal both run 17 with
// "CalculaNomina", but the first is Normal and the second Silent. In the same way 38, 203 and 206
// are three processes on the operation "RecalculoAcumulado". The start methods of
// ArrancadoresProcesos reach this lookup through fila, which raises on a null result.
const ArrancadorProceso *ArrancadoresTabla::busca(const QString &arrancador)
{
    // The loop variable must be a reference because its address is returned. With a copy of the
    // row the caller would receive a pointer to an object that no longer exists.
    for (const ArrancadorProceso &fila : kArrancadoresTabla) {
        // Compares the complete name and respects case, so "LiquidacionGlobal" does not match
        // LiquidacionGlobalSimulacion. The name is the starter's, not that of its server
        // operation: "RenumeraEmpleados" is found, while its operation "Renumera" is not.
        if (arrancador == QLatin1String(fila.arrancador)) {
            // The starter names are unique, so the first match is the only one. A row added later
            // under an existing name could not be reached from here.
            return &fila;
        }
    }
    // An empty name also ends here, as no row has one, and so does a known name written with other
    // capitals. The caller has to test the pointer before using it.
    return nullptr;
}

// Goes from a process number back to a starter. Two rows share each of the numbers 17, 28, 86 and
// 215, and the upper one is returned: CalcularNomina, LiquidacionGlobal, ComidasGrupales and
// VerificacionEmpleadosRFC. That suits a question both rows answer alike, such as the module. For
// the variant or the list kind, where such rows can differ, the row has to be looked up by name
// with busca.
const ArrancadorProceso *ArrancadoresTabla::deProceso(int proceso)
{
    // The order of the table is part of the result. Moving CalcularSimulacionGlobal above
    // CalcularNomina would make 17 give the Silent row, with no other line changed.
    for (const ArrancadorProceso &fila : kArrancadoresTabla) {
        // A restart number leads to the row of its main process: 162 and 179 both give
        // FoliarCapacitacionesSTPS. This is the way back from ArrancadoresProcesos::procesoDe,
        // which chooses between those two numbers. A restart number of 0 means there is none;
        // without the test against 0, asking for process 0 would match the first row,
        // SalarioIntegrado.
        if (fila.proceso == proceso || (fila.procesoReinicio != 0 && fila.procesoReinicio == proceso)) {
            // The row's own number can differ from the one asked for: 179 gives a row whose
            // proceso is 162. Code that needs the number of the actual run has to keep the one it
            // passed in.
            return &fila;
        }
    }
    // Null does not mean that the number is unknown to the module. 27, 29, 187, 191 to 194, 207,
    // 219 and 223 have a wizard in the second table but no starter, so a caller coming from a
    // wizard number has to expect null.
    return nullptr;
}

// Gives the class name and serves as the test for whether a process has a wizard.
// ArrancadoresAsistentes uses it only for that test, once before it stores a function and again
// before it shows a wizard. Process 1 gives "WizEmpSalarioIntegrado". Process 182 gives an empty
// text, so registra raises for it and muestraWizardProceso returns SinAsistente.
QString ArrancadoresTabla::asistente(int proceso)
{
    // The scan does not rely on the ascending order, so a row in the wrong place would still be
    // found. The order shows only in the span of procesosConAsistente.
    for (const ArrancadoresTablaAsistente &fila : kArrancadoresAsistentes) {
        // Compares the exact number, with no detour for restarts. The restart process has a row of
        // its own here: 162 gives "WizEmpFoliarCapacitacionesSTPS" and 179 gives
        // "WizEmpReiniciarCapacitacionesSTPS", although deProceso leads both numbers to one
        // starter.
        if (fila.proceso == proceso) {
            // Latin-1 is enough because the class names are plain ASCII. The arrows that need
            // UTF-8 occur only in the starter table, in the column with the wizard's list
            // operations, which must not be converted this way.
            return QString::fromLatin1(fila.clase);
        }
    }
    // Says nothing about starters: 183 gives an empty text although EjecutaMotorPatch runs it, and
    // 19 gives the same with neither a starter nor a wizard.
    return {};
}

// Lists the numbers that registra accepts, since its check reads the same table. A number in this
// list need not have a function yet; until one is registered, muestraWizardProceso answers
// NoDisponible for it. The numbers that do have one come from ArrancadoresAsistentes::registrados.
std::span<const int> ArrancadoresTabla::procesosConAsistente()
{
    // Address and length have to come from the same table. The array was sized with this same
    // expression, so the span covers it exactly, from 1 in the first element to 225 in the last.
    // Calls after the first build nothing and return the same address.
    return {arrancadoresTablaProcesos(), std::size(kArrancadoresAsistentes)};
}

// Gives the name of the end action for a process number: 42 gives "TerminaExportarSUA" and 41 an
// empty text. It does not know how the run ended, so testing for a good end before acting on the
// name is up to the caller.
QString ArrancadoresTabla::finProceso(int proceso)
{
    for (const ArrancadoresTablaFin &fila : kArrancadoresFines) {
        // The number is the whole key, so the answer cannot depend on which starter launched the
        // run or on its variant.
        if (fila.proceso == proceso) {
            // The same name can come back for different processes: 91, 180, 224 and 225 all give
            // "GuardaBitacoraProceso". The name does not identify the run, so an action that needs
            // the process must receive its number separately.
            return QString::fromLatin1(fila.fin);
        }
    }
    // An empty text means no end action from this table, not that nothing happens at the end. 209
    // and 215 give an empty text here, yet ImportarCedulasFonacot and VerificacionEmpleadosRFC
    // name a termination handler that lanza passes along with the launch.
    return {};
}

} // namespace cardo
