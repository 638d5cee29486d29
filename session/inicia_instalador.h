#pragma once

#include <QString>

namespace cardo {

// Start codes of an installer, read like those of the desktop's "open" verb: above 32 it started.
inline constexpr int kInstaladorFirmaInvalida = 0; // the signature did not verify; nothing ran
inline constexpr int kInstaladorNoExiste = 2;      // the installer or the elevation program is missing
inline constexpr int kInstaladorNoInicio = 5;      // the elevation program refused to start it
inline constexpr int kInstaladorIniciado = 33;

// Whether the detached OpenPGP signature (the file firma) of archivo verifies with one of the keys
// of the keyring llavero, checked by gpgv. No keyring, no signature or a missing gpgv is a failed
// check. The wait for gpgv is bounded.
bool verificaFirmaInstalador(const QString &archivo, const QString &firma, const QString &llavero);

// Starts a downloaded installer with administrator rights (through pkexec), only when its
// signature verifies; the installer is made executable for its owner first.
int iniciaInstalador(const QString &instalador, const QString &firma, const QString &llavero);

// The keyring of the publisher's keys that sign the installers: "llaves/actualizaciones.gpg" in
// the program's folder.
QString llaveroActualizaciones();

} // namespace cardo
