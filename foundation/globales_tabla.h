#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

#include <span>

namespace cardo {

// The catalogue of a company's global settings: 426 typed values known by their numbers, 1 to
// 345 and 2001 to 2081, kept in one array by position (1 to 426; position 0 is never used). Both
// the client's settings object and the stand-in server read it, so it holds data only.
struct GlobalDefinicion final
{
    int numero;
    TipoGlobal tipo;
    // The server text of the setting in a company that has never stored it (UTF-8).
    const char *defecto;
};

namespace Globales {

inline constexpr int kNumGlobales = 426;
inline constexpr int kUltimoBajo = 345;
inline constexpr int kPrimeroAlto = 2001;
inline constexpr int kUltimoAlto = 2081;

// Numbers read by name in code.
inline constexpr int kNivel1 = 13;   // names of org levels 1 to 9 are 13 to 21
inline constexpr int kNivel10 = 234; // names of org levels 10 to 12 are 234 to 236
inline constexpr int kZonaGeografica = 44;
inline constexpr int kCriterioCursos = 125;
inline constexpr int kDescuentoComidas = 178;
inline constexpr int kFechaLimite = 182;
inline constexpr int kCriterioCertificaciones = 228;
inline constexpr int kProyectosEspeciales = 293;
inline constexpr int kNivelCosteo = 294;
inline constexpr int kPrestamosCedulaMensual = 328;

} // namespace Globales

// The position of a setting number; 0 for a number outside the catalogue.
int posicionGlobal(int numero);
// The setting number of a position; 0 for a position outside 1 to 426.
int numeroGlobal(int posicion);
bool esNumeroGlobal(int numero);
// The type of a setting number; tgTexto for a number outside the catalogue.
TipoGlobal getTipoGlobal(int numero);
// The server text of a setting that was never stored; empty for a number outside the catalogue.
QString defectoGlobal(int numero);
// Every setting by position: element p - 1 is position p.
std::span<const GlobalDefinicion> tablaGlobales();

} // namespace cardo
