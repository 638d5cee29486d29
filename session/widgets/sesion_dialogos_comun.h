#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace cardo {

// What the session dialogs share: the product version they show, the help file of the version's
// improvements and the password fields.

// The product version: the application's version text up to its first "." (all of it when it
// has none).
QString versionProductoSesion();

// The help file that the buttons "Mejoras de Sistema CARDO" open.
inline constexpr const char *kArchivoAyudaMejoras = "Version.chm";
// Shows the default topic of a help file; the help manager installs it at start-up. Without one
// the improvements button does nothing.
void setManejadorAyudaArchivo(std::function<void(const QString &archivo)> manejador);
// Shows the default topic of the improvements help file.
void muestraAyudaMejoras();

// Makes the edit a password field that shows each character as "*".
void enmascaraClave(QLineEdit *edit);

} // namespace cardo
