#pragma once

// The C functions of the fingerprint reader's library, as this program calls them: numbers are
// 32-bit signed integers, paths zero-terminated UTF-16 texts, buffers the caller's own.

#include <cstdint>

extern "C" {
using LectorAbre = std::int32_t (*)(const char16_t *baseDatos, std::int32_t modo, void *reservado);
using LectorSinArgumentos = std::int32_t (*)();
using LectorDedo = std::int32_t (*)(std::int32_t idBiometrico, std::int32_t indice);
using LectorBuffer = std::int32_t (*)(unsigned char *buffer);
using LectorNumero = std::int32_t (*)(std::int32_t numero);
using LectorTerminaEnrolamiento = std::int32_t (*)(std::int32_t idBiometrico, std::int32_t indice,
                                                   void *reservado);
using LectorDedoBuffer = std::int32_t (*)(std::int32_t idBiometrico, std::int32_t indice,
                                          unsigned char *buffer);
using LectorArchivo = std::int32_t (*)(const char16_t *archivo, unsigned char *buffer);
using LectorEnrolaPlantilla = std::int32_t (*)(std::int32_t idBiometrico, std::int32_t indice,
                                               std::int32_t opcion, unsigned char *buffer);
}

namespace cardo::lector_huellas {

// The names the library exports.
inline constexpr const char *kAbre = "lh_abre";
inline constexpr const char *kCierra = "lh_cierra";
inline constexpr const char *kCuenta = "lh_cuenta_plantillas";
inline constexpr const char *kRevisaDedo = "lh_revisa_dedo";
inline constexpr const char *kIniciaEnrolamiento = "lh_inicia_enrolamiento";
inline constexpr const char *kCaptura = "lh_captura";
inline constexpr const char *kMideDedo = "lh_mide_dedo";
inline constexpr const char *kImagen = "lh_imagen";
inline constexpr const char *kEnrolaCaptura = "lh_enrola_captura";
inline constexpr const char *kTerminaEnrolamiento = "lh_termina_enrolamiento";
inline constexpr const char *kPlantillaLocal = "lh_plantilla_local";
inline constexpr const char *kGuardaPlantilla = "lh_guarda_plantilla";
inline constexpr const char *kLeePlantilla = "lh_lee_plantilla";
inline constexpr const char *kEnrolaPlantilla = "lh_enrola_plantilla";

} // namespace cardo::lector_huellas
