#pragma once

#include <QString>

namespace cardo {

// The folder, one "/" and the file name. A folder that already ends with "/" gets no second
// one, nor does a file name that starts with one; an empty folder gives the file name alone
// (a name relative to the current folder, never one in the root folder).
QString agregaArchivoARuta(const QString &ruta, const QString &archivo);

// The folder of the running program's executable; when no application object exists yet, the
// folder of the executable the system reports for this process.
QString directorioPrograma();

// A file in the program's own folder (the default names of import and export files).
QString rutaEnDirectorioPrograma(const QString &archivo);

} // namespace cardo
