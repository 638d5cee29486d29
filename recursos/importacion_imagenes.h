#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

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
// and no bytes: the pictures are read in batches when they are sent (llenaImagenes), so that the
// memory the list takes does not grow with the size of the pictures.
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

    // Gives the rows their bytes a batch at a time: loads IM_BLOB of up to `lote` rows, calls
    // envia, and clears them again before the next batch. A file that can no longer be read
    // drops its row. The number of rows sent.
    static int llenaImagenes(ClientDataSet &imagenes, const QString &directorio, int lote,
                             const std::function<void(ClientDataSet &)> &envia);

    // The module's routine: the parameters Tipo, Directorio and Observaciones; the employees of
    // cdsGetEmpleadosImagenes; true when the list was made, false (with the message shown) when
    // anything failed on the way.
    static bool cargaGridImagenesImportar(DmRecursos &dm, const VelaParams &parametros,
                                          const QString &patron);
};

} // namespace cardo
