#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"

#include <QString>

namespace cardo {

// Machine facts and file operations the rest of the system asks of the operating system.
// They keep no state of their own.

// The build's bit width as text: "64" in a 64-bit build.
QString bitsPlataforma();
// The name of the per-user settings file: "ConfiguracionSistemaCARDO_64bits.ini".
QString nombreArchivoConfiguracion();
// The full path of the per-user settings file, in the folder "Vireo" of the user's
// configuration folder, which is created (mode 0700) when missing; a failure to create it is
// left to the settings store to report when it writes. When the system names no configuration
// folder, the bare file name, which the settings store then opens in the current folder.
QString rutaArchivoConfiguracion();

// Puts the user's configuration folder somewhere else for the whole process; an empty text
// returns to the system's folder. Tests use it so that they never touch the user's own files.
void setCarpetaBaseConfiguracion(const QString &carpeta);
QString carpetaBaseConfiguracion();

// The folder, one "/" unless it already ends with one, and the file name (agregaArchivoARuta).
QString combinaRuta(const QString &ruta, const QString &archivo);
// The extension without its dot ("pdf" for "reporte.final.pdf"); empty when the file name has
// none. A dot in a folder name does not count.
QString extensionSinPunto(const QString &archivo);

// A new name in the user's temporary folder: the first three characters of the prefix, a
// unique part and "." with the extension. The name is reserved by creating the file and then
// the file is removed again, so no file exists under the returned name. Raises an Error when
// the temporary folder refuses the file, and a ValidationError for a prefix or extension that
// would leave the folder.
QString nombreArchivoTemporal(const QString &prefijo, const QString &extension);

// The creation, last-access and last-write times of the file in the machine's local time. A
// time the file system does not keep (creation on some of them) leaves its output unchanged.
// False, with every output unchanged, when the file cannot be opened for reading.
bool fechasArchivo(const QString &ruta, DateTime &creacion, DateTime &ultimoAcceso,
                   DateTime &ultimaEscritura);

// The computer's short host name (up to the first dot), at most 15 characters like the names
// other machines of the system have. Raises an Error when the system gives no name.
QString nombreComputadora();
// The folder of the system's own libraries (the one the C library is loaded from), without a
// final "/". Raises an Error when it cannot be found.
QString directorioSistema();
// The user's temporary folder with a final "/". Raises an Error when the system names none.
QString directorioTemporal();
// The user's documents folder; empty when the system cannot name one.
QString directorioDocumentos();

// True when the path is the mount point of a volume on a local block device that is neither
// removable nor a loop device (the machine's fixed disks).
bool esDiscoFijo(const QString &raiz);
// Size and space free for the user of the volume that holds the path, in gigabytes; 0 when
// the path does not exist or the volume cannot be read.
Currency tamanoDisco(const QString &ruta);
Currency espacioLibreDisco(const QString &ruta);
// Bytes over 2^30, rounded to four decimals (ties to even, as money conversions are).
Currency bytesAGigas(qint64 bytes);
// Bytes over 2^20.
double bytesAMegas(qint64 bytes);

// The warning beep. This library has no widgets, so the beep itself is the job of a handler
// that the client installs at start-up (QApplication::beep); without one, nothing sounds.
using ManejadorAviso = void (*)();
void suenaAviso();
void instalaManejadorAviso(ManejadorAviso manejador);

} // namespace cardo
