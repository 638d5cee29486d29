#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class VelaParams;

// The list of images to import from a folder (cdsImagenes): one row for each picture file whose
// name, without its extension, is the number of an employee to which images may be imported
// (cdsGetEmpleadosImagenes, looked up by number). Files whose name is no such number, files that
// cannot be read or do not start as a picture does (JPEG, PNG, GIF, BMP, TIFF or WebP) and files
// that lead out of the folder (a link to a file elsewhere) give no row; a file pattern with a
// folder in it is refused.
//
// The rows carry the name of the file that was found, never a name made up again from the number,
// and no bytes: the pictures are read when they are sent (paqueteConImagenes), so that the memory
// the list takes does not grow with the size of the pictures.
class ImportacionImagenes final
{
public:
    // The width of the file name column: whole names, so that the file read later is the one found.
    static constexpr int kAnchoArchivo = 255;
    // The bytes of pictures one import may send: the server reads bodies of up to 64 MB, and the
    // pictures travel in Base64 (a third more) with the rest of the row.
    static constexpr qint64 kLimiteEnvio = qint64(45) * 1024 * 1024;

    // Defines and opens cdsImagenes empty: CB_CODIGO, colNombre, IM_TIPO, colArchivo, IM_BLOB,
    // IM_OBSERVA, colExt, indexed by CB_CODIGO.
    static void creaEstructuraImagenes(ClientDataSet &imagenes);

    // Fills the list from the files of the folder that match the pattern; the number of rows. The
    // employees are number to name. Raises an Error for a pattern with a folder in it or a folder
    // that does not exist.
    static int llena(ClientDataSet &imagenes, const QHash<int, QString> &empleados, const QString &directorio,
                     const QString &patron, const QString &tipo, const QString &observaciones);

    // The bytes of a file of the folder, read again; raises an Error for a name that leaves the
    // folder (a folder in it, or a link out of it) or a file that cannot be read.
    static QByteArray leeImagen(const QString &directorio, const QString &archivo);

    // What the run sends: the list's rows in its order, each with its picture's bytes read from the
    // file straight into the packet (the list itself never holds them), and how many rows it has.
    // A file that can no longer be read, or that changed its size while read, drops its row from
    // the packet and the list. Raises an Error when the folder no longer exists.
    struct PaqueteImagenes
    {
        QByteArray paquete;
        int filas = 0;
    };
    static PaqueteImagenes paqueteConImagenes(ClientDataSet &imagenes, const QString &directorio);

    // The module's routine: the parameters Tipo, Directorio and Observaciones; the employees of
    // cdsGetEmpleadosImagenes; true when the list was made, false (with the message shown) when
    // anything failed on the way.
    static bool cargaGridImagenesImportar(DmRecursos &dm, const VelaParams &parametros,
                                          const QString &patron);
};

} // namespace cardo
