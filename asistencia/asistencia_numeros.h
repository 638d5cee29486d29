#pragma once

namespace cardo::AsistenciaNumeros {

// Entities that the attendance saves report to the shell.
inline constexpr int kEntidadAusencia = 5;
inline constexpr int kEntidadChecadas = 8;
inline constexpr int kEntidadNomina = 50;
inline constexpr int kEntidadPeriodo = 54;
inline constexpr int kEntidadClasifiTemp = 218;
inline constexpr int kEntidadTransferencias = 327;

// Global settings read by the card and punch rules.
inline constexpr int kGlobalStatusLimite = 132;
inline constexpr int kGlobalBloqueoStatus = 187;
inline constexpr int kGlobalPermiteMotivoChecada = 243;
inline constexpr int kGlobalMotivoChecadaObligatorio = 244;

// The right and bit of the approval of authorized hours.
inline constexpr int kDerechoAprobar = 265;
inline constexpr int kBitAprobar = 32;
// The right and bit that let a user change any card.
inline constexpr int kDerechoTarjetasAnteriores = 398;
inline constexpr int kBitTarjetasAnteriores = 64;

// Rights entries of the screens: the daily card (bit 8 also changes the period grid's cards),
// the attendance calendar, the pre-payroll screen and its calculation.
inline constexpr int kDerechoTarjetaDiaria = 55;
inline constexpr int kDerechoCalendario = 57;
inline constexpr int kDerechoPrenomina = 74;
inline constexpr int kDerechoCalculaPrenomina = 64;
// The temporary classifications, and the entry whose bits open each of their fields: 1 position,
// 2 classification, 4 shift, then 8 for level 1 doubling up to level 9.
inline constexpr int kDerechoClasifiTemp = 408;
inline constexpr int kDerechoCamposClasifiTemp = 409;
inline constexpr int kBitCampoPuesto = 1;
inline constexpr int kBitCampoClasifi = 2;
inline constexpr int kBitCampoTurno = 4;
inline constexpr int bitCampoNivel(int nivel)
{
    return 8 << (nivel - 1);
}

} // namespace cardo::AsistenciaNumeros
