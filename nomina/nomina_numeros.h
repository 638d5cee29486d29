#pragma once

namespace cardo {

// The payroll capture's numbers in one place: screens of the form registry, rights entries,
// help contexts and the entities that the payroll saves report.
namespace NominaNumeros {

// Screens (the form registry's numbers).
inline constexpr int kFormaTotales = 36;
inline constexpr int kFormaDiasHoras = 37;
inline constexpr int kFormaMontos = 38;
inline constexpr int kFormaClasifi = 39;
inline constexpr int kFormaSimulaMontos = 162;
inline constexpr int kFormaSimulaMontosGlobal = 176;

// Rights entries.
inline constexpr int kDerechoPrenomina = 56;
inline constexpr int kDerechoTotales = 71;
inline constexpr int kDerechoDiasHoras = 72;
inline constexpr int kDerechoMontos = 73;
inline constexpr int kDerechoClasifi = 75;
inline constexpr int kDerechoCalcular = 86;
inline constexpr int kDerechoPeriodos = 145;
inline constexpr int kDerechoExcederLimites = 612;
inline constexpr int kDerechoFonacot = 589;
inline constexpr int kDerechoBajaEmpleado = 30;
// The severance simulation: per employee and its totals, each with bits of its own.
inline constexpr int kDerechoSimulaEmpleado = 521;
inline constexpr int kDerechoSimulaTotales = 606;
inline constexpr int kBitSimEmpLiquidacion = 32;
inline constexpr int kBitSimEmpAplicar = 64;
inline constexpr int kBitSimEmpAprobar = 128;
inline constexpr int kBitSimEmpBorrar = 256;
inline constexpr int kBitSimTotImprimir = 2;
inline constexpr int kBitSimTotLiquidacion = 4;
inline constexpr int kBitSimTotAprobar = 8;
inline constexpr int kBitSimTotAplicar = 16;
inline constexpr int kBitSimTotBorrar = 32;

// Standard bits of a rights entry.
inline constexpr int kBitConsulta = 1;
inline constexpr int kBitAlta = 2;
inline constexpr int kBitBaja = 4;
inline constexpr int kBitModifica = 8;

// Help contexts.
inline constexpr int kAyudaPrenomina = 22121;
inline constexpr int kAyudaTotales = 30311;
inline constexpr int kAyudaDiasHoras = 30312;
inline constexpr int kAyudaMontos = 30313;
inline constexpr int kAyudaGridMontos = 30314;
inline constexpr int kAyudaClasifi = 30315;
inline constexpr int kAyudaEditDiasHoras = 30321;
inline constexpr int kAyudaEditMontos = 33131;

// Entities of the change notices.
inline constexpr int kEntidadAsistencia = 5;
inline constexpr int kEntidadEmpleado = 10;
inline constexpr int kEntidadFaltas = 23;
inline constexpr int kEntidadMovimien = 40;
inline constexpr int kEntidadNomina = 50;
inline constexpr int kEntidadPeriodo = 54;
inline constexpr int kEntidadExcepGlobales = 120;
inline constexpr int kEntidadDeclaracion = 210;
inline constexpr int kEntidadPolizas = 265;
inline constexpr int kEntidadFonacotEmpleado = 284;
inline constexpr int kEntidadFonacot = 285;
inline constexpr int kEntidadDeclaracionAnual = 308;

// Global settings.
inline constexpr int kGlobalLimiteOrdinarias = 213;
inline constexpr int kGlobalIncidenciaSinHoras = 117;
inline constexpr int kGlobalRecibosPagados = 122;
// The period number kept for settlement simulations (the session's restricted period).
inline constexpr int kGlobalPeriodoSimulacion = 202;
inline constexpr int kGlobalRequiereAprobacion = 242;
inline constexpr int kProyectoRecontrataciones = 4;

} // namespace NominaNumeros

} // namespace cardo
