#pragma once

#include <QString>

namespace cardo {

// "ConfiguracionSistemaCARDO_64bits.ini": the name of the per-user settings file.
QString nombreArchivoConfiguracion();

// The per-user settings file: the folder "Vireo" (created when missing, readable by its owner
// only; a failure to create it is ignored) inside the user's configuration folder, and the file
// name. When the system names no configuration folder, the file name alone.
QString rutaArchivoConfiguracion();

// Puts the user's configuration folder somewhere else for the whole process; an empty text
// returns to the system's folder. Tests use it so that they never touch the user's own files.
void setCarpetaBaseConfiguracion(const QString &carpeta);
QString carpetaBaseConfiguracion();

} // namespace cardo
