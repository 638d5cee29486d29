#pragma once

namespace cardo {

// The IMSS module's numbers in one place: screens of the form registry, rights entries, help
// contexts, global settings and the entities of the change notices.
namespace ImssNumeros {

// Screens (the form registry's numbers).
inline constexpr int kFormaDatosTot = 46;
inline constexpr int kFormaDatosMensual = 47;
inline constexpr int kFormaDatosBimestral = 48;
inline constexpr int kFormaHisMensual = 49;
inline constexpr int kFormaHisBimestral = 50;
inline constexpr int kFormaConciliacion = 172;

// Rights entries.
inline constexpr int kDerechoDatosTot = 114;
inline constexpr int kDerechoDatosMensual = 115;
inline constexpr int kDerechoDatosBimestral = 116;
inline constexpr int kDerechoHisMensual = 118;
inline constexpr int kDerechoHisBimestral = 119;
inline constexpr int kDerechoConciliacion = 596;

// Standard bits of a rights entry.
inline constexpr int kBitConsulta = 1;
inline constexpr int kBitAlta = 2;
inline constexpr int kBitBaja = 4;
inline constexpr int kBitModifica = 8;

// Help contexts.
inline constexpr int kAyudaDatosTot = 40411;
inline constexpr int kAyudaDatosMensual = 40412;
inline constexpr int kAyudaDatosBimestral = 40413;
inline constexpr int kAyudaHisMensual = 40421;
inline constexpr int kAyudaHisBimestral = 40422;
inline constexpr int kAyudaConciliacion = 364000;
inline constexpr int kAyudaPagoNuevo = 40431;
inline constexpr int kAyudaBorrarTotales = 40432;

// Global settings.
inline constexpr int kGlobalCarpetaSua = 67;
inline constexpr int kGlobalBorrarEnSua = 69;
inline constexpr int kGlobalFaltasInjustificadasSua = 214;
inline constexpr int kGlobalTipoConciliacion = 292;
// The loan type in which the Infonavit retention adjustment deposits the differences.
inline constexpr int kGlobalPrestamoAjusteInfonavit = 233;

// The process whose run changes the risk premiums.
inline constexpr int kProcesoCalcularPagos = 39;
inline constexpr int kProcesoCalcularRecargos = 40;
inline constexpr int kProcesoRevisarSua = 41;
inline constexpr int kProcesoExportarSua = 42;
inline constexpr int kProcesoPrimaRiesgo = 43;
inline constexpr int kProcesoAjusteRetInfonavit = 149;
inline constexpr int kProcesoValidacionIDSE = 166;

} // namespace ImssNumeros

} // namespace cardo
