/*
 * Translates between process identifiers and process numbers in both directions, from one constant
 * array in which a name's position is its number. The way from name to number goes through a hash
 * derived from that array on first use; the way back indexes the array directly. Since both
 * directions rest on the same array, a number obtained from a name leads back to that name as long
 * as no name occurs twice. Neither direction changes shared state once the hash has been filled.
 */
#include "shell/procesos_acciones.h"

#include <QHash>

#include <iterator>

namespace cardo {

namespace {

// The order of the entries is data: counting starts at 0, so prNinguno is 0, prRHSalarioIntegrado
// is 1 and prASISPollRelojes is 10. Inserting, removing or sorting entries shifts the number of
// every name after that point, so a new process belongs at the end. The prefixes are not spelled
// evenly (prSISTDepurar but prSistEnrolarUsuario, prNOCalcular but prNoTimbrarNomina), and a
// lookup must use the exact spelling found here.
const char *const kProcesosAccionesNombres[] = {
    "prNinguno", "prRHSalarioIntegrado", "prRHCambioSalario", "prRHPromediarVariables",
    "prRHVacacionesGlobales", "prRHAplicarTabulador", "prRHAplicarEventos", "prRHImportarKardex",
    "prRHCancelarKardex", "prRHCursoTomado", "prASISPollRelojes", "prASISProcesarTarjetas",
    "prASISCalculoPreNomina", "prASISExtrasPer", "prASISRegistrosAut", "prASISCorregirFechas",
    "prASISRecalculoTarjetas", "prNOCalcular", "prNOAfectar", "prNOImprimirListado", "prNOImprimirRecibos",
    "prNOPolizaContable", "prNODesafectar", "prNOLimpiarAcum", "prNOImportarMov", "prNOExportarMov",
    "prNOPagosPorFuera", "prNOCancelarPasadas", "prNOLiquidacion", "prNOCalculoNetoBruto",
    "prNORastrearCalculo", "prNOFoliarRecibos", "prNODefinirPeriodos", "prNOCalculoAguinaldo",
    "prNORepartoAhorro", "prNOCalculoPTU", "prNOCreditoSalario", "prNOISPTAnual", "prNORecalcAcum",
    "prIMSSCalculoPagos", "prIMSSCalculoRecargos", "prIMSSRevisarSUA", "prIMSSExportarSUA",
    "prIMSSCalculoPrima", "prIMSSTasaINFONAVIT", "prASISAjusteColectivo", "prSISTBorrarBajas",
    "prSISTBorrarTarjetas", "prSISTDepurar", "prSISTMigracion", "prRHTranferencia", "prNOPagoAguinaldo",
    "prNOPagoRepartoAhorro", "prNOPagoPTU", "prSISTCierreAhorros", "prSISTCierrePrestamos",
    "prSISTBorrarNominas", "prNOISPTAnualPago", "prNOPagoRecibos", "prNOReFoliarRecibos", "prNOCopiarNominas",
    "prNOCalcularDiferencias", "prRHCancVacGlobales", "prSISTBorrarPOLL", "prLabCalcularTiempos",
    "prLabDepuracion", "prLabLecturas", "prLabImportarOrdenes", "prReporteador", "prRHCierreVacacionGlobal",
    "prRHEntregarHerramienta", "prRHRegresarHerramienta", "prSISTBorrarHerramienta", "prLabImportarPartes",
    "prNOCalcularNueva", "prDepuraSeleccion", "prLabCancelarBreaks", "prRHImportarAltas",
    "prNOCreditoAplicado", "prRHRenumeraEmpleados", "prRHPermisoGlobal", "prNOCalculaRetroactivos",
    "prLabAfectarLabor", "prLabImportarComponentes", "prRHBorrarCursoTomado", "prNODeclaracionAnual",
    "prCAFEComidasGrupales", "prCAFECorregirFechas", "prLabImportarCedulas", "prLabImportarCambioAreas",
    "prLabImportarProduccionIndividual", "prSISTNumeroTarjeta", "prRHCambioTurno",
    "prDEAgregaEmpEvaluarGlobal", "prDEPrepararEvaluaciones", "prDECalcularResultados",
    "prDERecalcularPromedios", "prDECierraEvaluaciones", "prRHImportarAsistenciaSesiones",
    "prRHCancelarCierreVacaciones", "prDECorreosInvitacion", "prDECorreosNotificacion",
    "prDEAsignaRelaciones", "prPREDepuraSupuestosRH", "prPREDepuraNominas", "prPRECalculaCubo",
    "prPRESimulacionPresupuestos", "prDECreaEncuestaSimple", "prASISIntercambioFestivo",
    "prASISCancelarExcepcionesFestivos", "prRHCancelarPermisosGlobales", "prRHImportarAhorrosPrestamos",
    "prRHRecalculaSaldosVacaciones", "prQmCalcularPreNominaGuardias", "prQmRegistrarCambiosPlazaVacantes",
    "prQmRegistrarCambiosEnvioTransicion", "prQmCrearCalendarioGuardias", "prQmRegistrarSubieron",
    "prQmRegistrarBajaron", "prQmRegistrarPermanecenABordo", "prQmRegistrarPermanecenEnTierra",
    "prQmProgramarViajes", "prQmAsignarViaje", "prQmLiberarGuardiasALogistica", "prQmPollPDA",
    "prQmCambiarStatusVacantes", "prQmGenerarReciboEmpleado", "prICUProgramarViajes", "prICUAsignarViaje",
    "prICUPollPDA", "prICUPDA", "prSolAplicarPermutas", "prSolDepurarPermutas", "prQmCambiarStatusAltaMedica",
    "prNOAjusteRetFonacot", "prNOCalcularPagoFonacot", "prQmGenerarPlantillasOT", "prQmExportar",
    "prQmRespalda", "prQmComprime", "prQmTransfiere", "prQmDescomprime", "prQmRestaura", "prQmImporta",
    "prQmImportaHorasExtras", "prSistEnrolarUsuario", "prSistImportarEnrolamientoMasivo",
    "prRDDExportarDiccionario", "prRDDImportarDiccionario", "prIMSSAjusteRetInfonavit", "prQmSolicitudesPDA",
    "prQmAbrirPreNominaGuardias", "prQmCabinasCamas", "prQmCambioRegistroPatronal", "prASISReprocesaTarjetas",
    "prEmpAplicacionFiniGlobal", "prEmpLiquidacionSimFinGlobal", "prRHImportarInfonavit",
    "prRHCursoProgGlobal", "prRHCancelarCursoProgGlobal", "prASIAjustIncapaCal", "prQmCalculaTarifas",
    "prRHFoliarCapacitaciones", "prNoDeclaracionAnualCierre", "prASISAutorizacionPreNomina",
    "prASISRegistrarExcepcionesFestivos", "prIMSSValidacionMovimientosIDSE", "prNoTransferenciasCosteo",
    "prNoCalculaCosteo", "prNoCancelaTransferencias", "prASISImportacionClasificaciones",
    "prSISTDepuraBitBiometrico", "prSISTAsignaNumBiometricos", "prSISTAsignaGrupoTerminales",
    "prRHImportarSGM", "prRHRenovacionSGM", "prRHBorrarSGM", "prNOPrevioISR", "prRHRevisarDatosSTPS",
    "prRHReiniciarCapacitacionesSTPS", "prSISTImportaTerminales", "prRHImportarOrganigrama",
    "prNoTimbrarNomina", "prPatchCambioVersion", "prPatchImportarDiccionario", "prPatchImportarReportes",
    "prPatchScriptEspecial", "prSISTPrepararPresupuestos", "prSISTImportarTablas", "prRHImportarImagenes",
    "prSISTImportarTablasCSV", "prSISTAgregarBaseDatosSeleccion", "prSISTAgregarBaseDatosVisitantes",
    "prSISTAgregarBaseDatosPruebas", "prSISTAgregarBaseDatosEmpleados", "prSISTBorrarTimbradoNominas",
    "prSISTExtraerChecadas", "prSISTRecuperarChecadas", "prNOAjusteRetFonacotCancelacion",
    "prEmpCambioTurnoMasivo", "prEmpPensiones", "prCAFEhistorial", "prNOImportarAcumuladosRS",
    "prNORecalcAhorros", "prSISTImportarCafeteria", "prDEAgregarEncuesta", "prNORecalcPrestamos",
    "prSISTAgregarTareaCalendarioReportes", "prSISTServicioCorreos", "prNOFonacotImportarCedulas",
    "prNOFonacotGenerarCedula", "prNOFonacotEliminarCedula", "prIniciarConciliacionTimbrado",
    "prAplicarConciliacionTimbrado", "prNoPendienteNominaEmpleado", "prValidacionMasivosRFC",
    "prNoValidarTimbradoNomina", "prNoTimbrarModoPrueba", "prEmpSuperEnrolar", "prSISTNominaContinua",
    "prEmpSuperImportar", "prEmpSuperCambioMasivo", "prEmpImportarCorreoEmpresarial",
    "prSistExportarConceptos", "prSISTNumeroGafete", "prSISTActualizarTarjetaB2",
};

} // namespace

// Compares the whole name, case included: "prNOCalcular" gives 17, "prnocalcular" gives -1.
// "prNinguno" is an entry like the others and gives 0, so an unknown name is recognised by a
// negative result, not by zero.
int numeroProcesoAccion(const QString &nombre)
{
    // The lambda runs once, on the first call; C++ guards the initialisation of a local static, so
    // concurrent first calls wait for the same finished hash. Later calls only read it.
    static const QHash<QString, int> numeros = [] {
        QHash<QString, int> h;
        // The bound comes from the array itself, so a name added there is picked up here without a
        // separate count to maintain.
        for (int i = 0; i < int(std::size(kProcesosAccionesNombres)); ++i) {
            // insert() replaces the value of a key already present. If a name stood in the array
            // twice, the later position would win and the earlier number would no longer be
            // reachable by name.
            h.insert(QString::fromLatin1(kProcesosAccionesNombres[i]), i);
        }
        return h;
    }();
    // The explicit default matters: without it an unknown name would yield 0, which is the number
    // of prNinguno.
    return numeros.value(nombre, -1);
}

// Reads the array by position and needs no hash, so it works whether or not a name has been looked
// up before. Number 0 yields "prNinguno", not an empty string.
QString nombreProcesoAccion(int proceso)
{
    // Both ends are checked before the array is read. The -1 that numeroProcesoAccion returns for
    // an unknown name therefore becomes an empty string here.
    if (proceso < 0 || proceso >= int(std::size(kProcesosAccionesNombres))) {
        return {};
    }
    return QString::fromLatin1(kProcesosAccionesNombres[proceso]);
}

} // namespace cardo
