/*
 * Names the small numbers that are stored, sent and used as positions in text lists. The types are
 * scoped, so a prefix such as oc, co, tl or tc can serve two of them without a clash. Inserting,
 * removing or reordering a value renumbers those after it, which changes the meaning of numbers
 * already stored and the text found for them; a new value belongs at the end. Except for
 * TipoEstado, the underlying type is one byte, so a number cast to these types has to fit 0 to
 * 255.
 */
#pragma once

#include <QtGlobal>

#include <bitset>

namespace cardo {

// The enumerations whose values the fixed lists describe, and a few that travel with them. Their
// values are stored and sent as numbers counted from 0 in the order given here; where a fixed list
// holds their texts, the element at a value's position is its text.

enum class ListasVariables : quint8 {
    lvPuesto,
    lvCurso,
    lvTurno,
    lvRPatron,
    lvCompanysCod,
    lvEvento,
    lvHorario,
};

// Texts: ListasFijas::lfNivelUsuario.
enum class NivelUsuario : quint8 {
    // This 0 stands outside the scale: from 1 to 7 a larger number is a lower priority, so a plain
    // less-than comparison would rank 0 above the maximum.
    nuSinPrioridad,
    nuPrioridadMaxima,
    nuPrioridadMuyAlta,
    nuPrioridadAlta,
    nuPrioridadNormal,
    nuPrioridadBaja,
    nuPrioridadMuyBaja,
    nuPrioridadMinima,
};

// Zero is lrNotFound and lrOK is 4, so a reply has to be compared with an enumerator, not tested
// as true or false.
enum class LogReply : quint8 {
    lrNotFound,
    lrAccessDenied,
    lrLoggedIn,
    lrLockedOut,
    lrOK,
    lrChangePassword,
    lrFailure,
    lrExpiredPassword,
    lrInactiveBlock,
    lrSystemBlock,
    lrUserInactive,
    lrDBServerInvalid,
    lrNoDerechoAutizarConcepto,
};

// Texts: ListasFijas::lfTipoOtrasPer.
enum class TipoOtrasPer : quint8 { toCantidad, toPorcentaje };

// Texts: ListasFijas::lfIMSSOtrasPer.
enum class IMSSOtrasPer : quint8 { ioExento, ioGravado, ioAsistencia, ioDespensa };

// Texts: ListasFijas::lfISPTOtrasPer.
enum class ISPTOtrasPer : quint8 { soExento, soGravado };

// Texts: ListasFijas::lfTipoTurno.
enum class TipoTurno : quint8 { ttNormal, ttConJornada, ttSinJornada };

// Texts: ListasFijas::lfTipoJornada.
enum class TipoJornada : quint8 {
    tjDesconocido,
    tjSemanaCompleta,
    // From here tjReducida_N has the value N + 1: tjReducida_1 is 2 and tjReducida_5 is 6.
    tjReducida_1,
    tjReducida_2,
    tjReducida_3,
    tjReducida_4,
    tjReducida_5,
    tjMenor,
};

// Texts: ListasFijas::lfUsoPeriodo.
enum class UsoPeriodo : quint8 { upOrdinaria, upEspecial };

// Texts: ListasFijas::lfStatusPeriodo.
enum class StatusPeriodo : quint8 {
    // DatosPeriodo starts out with this value. In both later pairs the partial state comes just
    // before the total one: 3 and 4, then 5 and 6.
    spNueva,
    spPreNomina,
    spSinCalcular,
    spCalculadaParcial,
    spCalculadaTotal,
    spAfectadaParcial,
    spAfectadaTotal,
};

// Texts: ListasFijas::lfRDDValorActivo.
enum class RDDValorActivo : quint8 {
    vaSinValor,
    vaEmpleado,
    vaNumeroNomina,
    vaTipoNomina,
    vaYearNomina,
    vaImssPatron,
    vaImssMes,
    vaImssTipo,
    vaImssYear,
    vaCajaAhorro,
    vaEvaluacion,
    vaPelicanoContrato,
};

// Texts: ListasFijas::lfTipoReporte.
enum class TipoReporte : quint8 {
    trListado,
    trForma,
    trEtiqueta,
    trPoliza,
    trPolizaConcepto,
    trImpresionRapida,
    trFuturo,
};

// Texts: ListasFijas::lfTipoRangoActivo.
enum class TipoRangoActivo : quint8 { raTodos, raActivo, raRango, raLista };

// Texts: ListasFijas::lfTipoRango.
enum class TipoRango : quint8 { rNinguno, rRangoEntidad, rRangoListas, rFechas, rBool };

// Texts: ListasFijas::lfTipoBanda.
enum class TipoBanda : quint8 { tbEncabezado, tbDetalle, tbPiePagina };

// Texts: ListasFijas::lfTipoOperacionCampo.
enum class TipoOperacionCampo : quint8 {
    // A zeroed variable selects no operation. OperacionConflicto uses the same prefix, but its 0
    // is ocReportar, so numbers of the two types cannot be exchanged.
    ocNinguno,
    ocCuantos,
    ocSuma,
    ocPromedio,
    ocMin,
    ocMax,
    ocAutomatico,
    ocSobreTotales,
    ocRepite,
};

// Texts: ListasFijas::lfTipoFormato.
enum class TipoFormato : quint8 {
    tfImpresora,
    // FormatoASCII counts its two formats from 0, while here they are 1 and 2, so a cast between
    // the types does not work: faASCIIFijo, 0, would become tfImpresora.
    tfASCIIFijo,
    tfASCIIDel,
    tfHTML,
    tfCSV,
    tfQRP,
    tfTXT,
    tfXLS,
    tfRTF,
    tfWMF,
    tfMailMerge,
    tfPDF,
    tfBMP,
    tfTIF,
    tfPNG,
    tfJPEG,
    tfEMF,
    tfSVG,
    // A value of its own, 18, beside tfHTML, 3; a test for one does not cover the other.
    tfHTM,
    tfWB1,
    tfWK2,
    tfDIF,
    tfSLK,
    tfXLSQR,
    tfMailMergeXLS,
};

// Texts: ListasFijas::lfFormatoASCII.
enum class FormatoASCII : quint8 { faASCIIFijo, faASCIIDel };

// Texts: ListasFijas::lfTipoGlobal.
enum class TipoGlobal : quint8 {
    tgBooleano,
    tgFloat,
    tgNumero,
    tgFecha,
    tgTexto,
    tgMemo,
    tgAutomatico,
    tgBlob,
};

// Texts: ListasFijas::lfTipoConcepto.
enum class TipoConcepto : quint8 {
    coAcumulado,
    coPercepcion,
    coDeduccion,
    coObligacion,
    coPrestacion,
    coCalculo,
    coCaptura,
    coResultados,
};

// Texts: ListasFijas::lfMotivoFaltaDias.
enum class MotivoFaltaDias : quint8 {
    mfdInjustificada,
    mfdJustificada,
    mfdSinGoce,
    mfdConGoce,
    mfdSuspension,
    mfdOtrosPermisos,
    mfdVacaciones,
    mfdIncapacidad,
    mfdAguinaldo,
    mfdAsistencia,
    mfdNoTrabajados,
    mfdRetardo,
    mfdAjuste,
    mfdIMSS,
    mfdEM,
    mfdPrimaVacacional,
};

// Texts: ListasFijas::lfMotivoFaltaHoras.
enum class MotivoFaltaHoras : quint8 {
    mfhOrdinarias,
    mfhExtras,
    mfhDobles,
    mfhTriples,
    mfhRetardo,
    mfhDomingo,
    mfhAdicionales,
    mfhFestivo,
    mfhDescanso,
    mfhVacaciones,
    mfhConGoce,
    mfhSinGoce,
};

// Texts: ListasFijas::lfStatusAusencia.
enum class StatusAusencia : quint8 { auHabil, auSabado, auDescanso };

// Texts: ListasFijas::lfTipoChecadas.
enum class TipoChecadas : quint8 {
    chDesconocido,
    chEntrada,
    chSalida,
    chInicio,
    chFin,
    chConGoce,
    chSinGoce,
    chExtras,
    chDescanso,
    // This value and the next, 9 and 10, lie four above chConGoce and chSinGoce, 5 and 6.
    chConGoceEntrada,
    chSinGoceEntrada,
    chPrepagFueraJornada,
    chPrepagDentroJornada,
};

// Texts: ListasFijas::lfStatusEmpleado.
enum class StatusEmpleado : quint8 {
    steAnterior,
    steEmpleado,
    steVacaciones,
    steIncapacidad,
    steConGoce,
    steSinGoce,
    steJustificada,
    steSuspension,
    steOtroPermiso,
    steBaja,
};

// Texts: ListasFijas::lfTipoLiqIMSS.
enum class TipoLiqIMSS : quint8 { tlOrdinaria, tlExtemporanea, tlComplementaria };

// Texts: ListasFijas::lfStatusLiqIMSS.
enum class StatusLiqIMSS : quint8 { slSinCalcular, slCalculadaParcial, slCalculadaTotal, slAfectadaTotal };

// Zero is epsEjecutando, so a variable that was only zeroed reads as still running. The values
// above epsOK, 2 to 4, are the endings other than success.
enum class ProcessStatus : quint8 { epsEjecutando, epsOK, epsCancelado, epsError, epsCatastrofico };

// Each value is a bit number in Fuente, whose width of 13 must grow with this list: eNegrita is
// bit 0 and eLandscape bit 12. eReset, 9, has the mask 1 << 9 = 512.
enum class TipoFuente : quint8 {
    eNegrita,
    eItalica,
    eSubrayado,
    eComprimido,
    eEject,
    eAncho10,
    eAncho12,
    eExtra1,
    eExtra2,
    eReset,
    eLineas6,
    eLineas8,
    eLandscape,
};
// A set of font attributes, one bit per TipoFuente.
using Fuente = std::bitset<13>;

enum class TipoEvaluador : quint8 {
    evUsoGeneral,
    evBase,
    evReporte,
    evNomina,
    evPoliza,
    evISPTAnual,
    evAguinaldo,
    evReglasPrestamo,
};

// Texts: ListasFijas::lfOperacionConflicto.
enum class OperacionConflicto : quint8 { ocReportar, ocIgnorar, ocSumar, ocSustituir };

// Texts: ListasFijas::lfRangoFechas.
enum class RangoFechas : quint8 {
    // From week to year, the past range is the current one plus 7: rfMesActual is 5 and
    // rfMesPasado 12. The days do not follow this, since rfAyer is rfHoy plus 8 and rfLunesPasado,
    // 9, has no current counterpart.
    rfHoy,
    rfNominaActiva,
    rfAsistenciaActiva,
    rfSemanaActual,
    rfQuincenaActual,
    rfMesActual,
    rfBimestreActual,
    rfYearActual,
    rfAyer,
    rfLunesPasado,
    rfSemanaPasada,
    rfQuincenaPasada,
    rfMesPasado,
    rfBimestrePasado,
    rfYearPasado,
};

// Texts: ListasFijas::lfEmailFormato.
enum class EmailFormato : quint8 { efHTML, efAttach };

// Texts: ListasFijas::lfEmailFrecuencia.
enum class EmailFrecuencia : quint8 { frDiario, frSemanal, frMensual, frCadaHora, frEspecial };

// Texts: ListasFijas::lfEmailNotificacion.
enum class EmailNotificacion : quint8 { enEnviar, enNoEnviar };

// Texts: ListasFijas::lfEmailType.
enum class EmailType : quint8 { emtTexto, emtHTML, emtTextoError };

// Texts: ListasFijas::lfCamposConteo.
enum class CamposConteo : quint8 {
    coNinguno,
    coPuesto,
    coTurno,
    coClasifi,
    coConfidencial,
    // coNivelN has the value N + 4, from coNivel1 at 5 to coNivel9 at 13; arithmetic on the level
    // number holds only while the nine stay together.
    coNivel1,
    coNivel2,
    coNivel3,
    coNivel4,
    coNivel5,
    coNivel6,
    coNivel7,
    coNivel8,
    coNivel9,
};

// Texts: ListasFijas::lfTipoCompany.
enum class TipoCompany : quint8 { tc3Datos, tcRecluta, tcVisitas, tcOtro, tc3Prueba, tcPresupuesto };

// Texts: ListasFijas::lfEstudios.
enum class Estudios : quint8 {
    esNinguno,
    esPrimaria,
    esSecundaria,
    esBachillerato,
    esTecnico,
    esPasante,
    esTitulado,
    esMaestria,
    esDoctorado,
    esEspecialidad,
};

// Texts: ListasFijas::lfExCampoTipo.
enum class ExCampoTipo : quint8 {
    xctTexto,
    xctNumero,
    xctBooleano,
    xctBoolStr,
    xctFecha,
    xctTabla,
    xctMemo,
    xctCombo,
    xctListBox,
};

// Texts: ListasFijas::lfExMostrar.
enum class ExMostrar : quint8 { arSiempre, arNunca, arLleno, arVacio };

// Texts: ListasFijas::lfFormatoImpFecha.
enum class FormatoImpFecha : quint8 {
    // The list runs in groups of four. The ordinal divided by 4 gives the order of day, month and
    // year; within a group the two names ending in s come first, and odd ordinals have the
    // four-digit year. ifMMDDYYYYs is 5: group 1, place 1.
    ifDDMMYYs,
    ifDDMMYYYYs,
    ifDDMMYY,
    ifDDMMYYYY,
    ifMMDDYYs,
    ifMMDDYYYYs,
    ifMMDDYY,
    ifMMDDYYYY,
    ifYYMMDDs,
    ifYYYYMMDDs,
    ifYYMMDD,
    ifYYYYMMDD,
};

// Texts: ListasFijas::lfTipoDiasBase.
enum class TipoDiasBase : quint8 { dbFijos, dbPeriodo, dbTurno };

// Texts: ListasFijas::lfBorrarMovimSUA.
enum class BorrarMovimSUA : quint8 { bsNinguno, bsTodo, bsMes };

// Texts: ListasFijas::lfStatusPlanVacacion.
enum class StatusPlanVacacion : quint8 { spvPendiente, spvAutorizada, spvRechazada, spvProcesada };

// The values are 0 and 1, so neither works as a signed step; a direction of +1 or -1 has to be
// derived by comparison.
enum class SubeBaja : quint8 { eSubir, eBajar };

// Texts: ListasFijas::lfTipoLogin.
enum class TipoLogin : quint8 { tlLoginCardo, tlAD, tlADLoginCardo };

// Texts: ListasFijas::lfDiasCafeteria.
enum class DiasCafeteria : quint8 {
    // Zero covers the whole week and equals no single day's number; dcLunes to dcDomingo are 1 to
    // 7, the same numbers that QDate::dayOfWeek gives.
    dcTodaSemana,
    dcLunes,
    dcMartes,
    dcMiercoles,
    dcJueves,
    dcViernes,
    dcSabado,
    dcDomingo,
};

// Texts: ListasFijas::lfTipoMovInfonavit.
enum class TipoMovInfonavit : quint8 {
    infoInicio,
    infosuspen,
    inforeinicio,
    infocambiotd,
    infocambiovd,
    infocambionocre,
};

// Texts: ListasFijas::lfStatusSimFiniquitos.
enum class StatusSimFiniquitos : quint8 { ssfSinAprobar, ssfAprobada, ssfLiquidada };

// Texts: ListasFijas::lfStatusDeclaracionAnual.
enum class StatusDeclaracionAnual : quint8 { esdSinCalcular, esdAbierta, esdCerrada };

// Texts: ListasFijas::lfTipoHoraTransferenciaCosteo.
enum class TipoHoraTransferenciaCosteo : quint8 { tcOrdinarias, tcExtras };

// Texts: ListasFijas::lfAuthCardoEmail.
enum class AuthCardoEmail : quint8 { authSinLogin, authLogin };

// Texts: ListasFijas::lfStatusTimbrado.
enum class StatusTimbrado : quint8 {
    // DatosPeriodo starts out with this value. The numbers are not a scale of progress:
    // estiTimbrado, 2, has pending states above it.
    estiPendiente,
    estiTimbradoParcial,
    estiTimbrado,
    estiTimbradoPendiente,
    estiCancelacionPendiente,
    estiTimbradoPendienteLimpiar,
    estiCancelacionPendienteLimpiar,
    estiNoAplica,
    estiTimbradoPruebas,
    estiTimbradoPruebasPendiente,
    estiTimbradoPruebasLimpiar,
};

// Texts: ListasFijas::lfClasifiPeriodo.
enum class ClasifiPeriodo : quint8 { tpDiario, tpSemanal, tpCatorcenal, tpQuincenal, tpMensual, tpDecenal };

// The kind of active value that a header panel of a screen or dialog shows; grid printing and
// export receive the kinds as their ordinals. stNinguno means no panel.
enum class TipoEstado : int {
    // Zero is a real kind, and the value for no panel is 5, in the middle of the list. A zeroed
    // variable therefore asks for a panel, and a loop over the kinds has to skip 5.
    stEmpleado,
    stPeriodo,
    stIMSS,
    stFecha,
    stTodos,
    stNinguno,
    stSistema,
    stExpediente,
    stEvaluacion,
    stRazonSocial,
};

} // namespace cardo
