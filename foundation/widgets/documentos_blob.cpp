/*
 * Moves documents between the current row, files and the desktop. cargaDocumento fills the row
 * from a file, guardaDocumento writes the blob to a chosen file, and abreDocumento writes a
 * temporary copy and has the desktop open it. Those copies share one folder, process-wide state
 * behind a mutex: carpetaDocumentosTemporales makes it on demand and borraTemporalesDocumentos
 * removes it. Read errors in cargaDocumento go to the caller as exceptions, while abreDocumento
 * turns its failures to write or open into a message box.
 */
#include "foundation/widgets/documentos_blob.h"

#include "foundation/atomic_file.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/format_text.h"
#include "foundation/os_utils.h"
#include "foundation/shell_tools.h"
#include "foundation/text_utils.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>
#include <mutex>

namespace cardo {

static QString documentosTituloAgregar()
{
    return QStringLiteral("Agregando Documento");
}
static QString documentosNoExiste()
{
    return QStringLiteral("El Archivo %s no Existe ");
}
static QString documentosTituloGuardar()
{
    return QStringLiteral("Problemas al Guardar Documento");
}
static QString documentosTituloAbrir()
{
    return QStringLiteral("Problemas al Abrir Documento");
}
static QString documentosSinInformacion()
{
    return QString::fromUtf8("El Documento no Contiene Información");
}
static QString documentosTituloExistente()
{
    return QStringLiteral("Documento existente.");
}
static QString documentosReemplazar()
{
    return QString::fromUtf8("¿Desea que se reemplace el documento?");
}
static QString documentosPrefijoTemporal()
{
    return QStringLiteral("~~T");
}

bool cargaDocumento(ClientDataSet &dataSet, const QString &archivo, const QString &campoBlob,
                    const QString &campoExtension)
{
    if (textoVacio(archivo)) {
        return false;
    }
    Field *blob = dataSet.findField(campoBlob);
    if (blob == nullptr || !blob->isBlobField()) {
        return false;
    }
    // A folder is no file either, so its path also ends in the "no Existe" box.
    if (!QFileInfo(archivo).isFile()) {
        dialogoError(documentosTituloAgregar(), format(documentosNoExiste(), {archivo}), 0);
        return false;
    }
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("No se pudo leer el archivo «%1».").arg(archivo));
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return only part of the bytes; the error
    // state tells a failed read from an empty file.
    if (file.error() != QFileDevice::NoError) {
        throw Error(QStringLiteral("No se pudo leer el archivo «%1».").arg(archivo));
    }
    // The fields are touched only after the whole file has been read, so a read error leaves the
    // row as it was.
    Field &extension = dataSet.field(campoExtension);
    extension.setAsString(extensionSinPunto(archivo).toUpper().left(255));
    blob->setAsBytes(bytes);
    return true;
}

bool guardaDocumento(ClientDataSet &dataSet, const QString &archivo, const QString &campoBlob)
{
    const Field &blob = dataSet.field(campoBlob);
    if (blob.isNull()) {
        dialogoInformacion(documentosTituloGuardar(), documentosSinInformacion(), 0);
        return false;
    }
    if (textoVacio(archivo)) {
        return false;
    }
    try {
        bool write = true;
        if (QFileInfo::exists(archivo)) {
            write = dialogoConfirma(documentosTituloExistente(), documentosReemplazar(), 0, MsgDlgBtn::mbNo);
        }
        if (write) {
            writeFileAtomically(archivo, blob.asBytes());
        }
    } catch (const Error &problem) {
        dialogoError(documentosTituloGuardar(), problem.message(), 0);
        return false;
    }
    // After a No the old file is still there, so the result is true: it does not prove that the
    // blob was written.
    return QFileInfo::exists(archivo);
}

// The folder of this run's document files: made on first use inside the temporary folder with a
// name nobody can guess, readable by the user only, and removed whole by borraTemporalesDocumentos.
// A document written for the desktop never lies in the shared temporary folder itself, where
// another user could read it or plant a file under its name.
struct DocumentosCarpetaPrivada
{
    std::mutex mutex;
    std::unique_ptr<QTemporaryDir> dir;
};

static DocumentosCarpetaPrivada &documentosCarpeta()
{
    static DocumentosCarpetaPrivada carpeta;
    return carpeta;
}

// On a folder the execute permission is the right to enter it; without it the user could not open
// the files inside.
static constexpr QFileDevice::Permissions kDocumentosSoloUsuario =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString carpetaDocumentosTemporales()
{
    DocumentosCarpetaPrivada &carpeta = documentosCarpeta();
    const std::lock_guard<std::mutex> lock(carpeta.mutex);
    // The folder can vanish during a long run, for example when the temporary folder is cleaned;
    // then a new one is made.
    if (!carpeta.dir || !QFileInfo(carpeta.dir->path()).isDir()) {
        // The name is appended without a separator, so directorioTemporal has to end with one.
        // QTemporaryDir replaces the six X with random characters.
        auto dir =
            std::make_unique<QTemporaryDir>(directorioTemporal() + QStringLiteral("cardo-documentos-XXXXXX"));
        if (!dir->isValid()) {
            throw Error(QStringLiteral("No se pudo crear la carpeta de documentos temporales en «%1».")
                            .arg(directorioTemporal()));
        }
        if (!QFile::setPermissions(dir->path(), kDocumentosSoloUsuario)) {
            throw Error(QStringLiteral("No se pudo proteger la carpeta de documentos temporales «%1».")
                            .arg(dir->path()));
        }
        // Stored only after both checks: when one fails, the local pointer removes the new folder
        // and the shared state keeps its earlier value.
        carpeta.dir = std::move(dir);
    }
    return carpeta.dir->path();
}

// A new file in the private folder holding the bytes, created so that no other file can be taken
// over (exclusive creation, readable by the user only); an empty text when it fails.
static QString documentosWriteTemporary(const QString &extension, const QByteArray &bytes)
{
    const QString folder = carpetaDocumentosTemporales();
    // The random part stands before the dot so that the extension stays last, where the desktop
    // looks for the type: PDF gives "~~T", six random characters and ".PDF".
    QTemporaryFile file(
        safeChildPath(folder, documentosPrefijoTemporal() + QStringLiteral("XXXXXX.") + extension));
    if (!file.open()) {
        return QString();
    }
    // flush brings out write errors held back by the buffer while the file still removes itself,
    // so this early return leaves nothing on the disk.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        return QString();
    }
    // From here the file outlives its object, which is why a failed close has to remove it by
    // name.
    file.setAutoRemove(false);
    const QString name = file.fileName();
    file.close();
    if (file.error() != QFileDevice::NoError) {
        QFile::remove(name);
        return QString();
    }
    return name;
}

// A stored extension names the temporary file only when it is 1 to 8 letters or digits: any other
// text could carry a folder separator, a second suffix or a name the desktop reads another way.
static bool documentosExtensionSegura(const QString &extension)
{
    if (extension.isEmpty() || extension.size() > 8) {
        return false;
    }
    for (const QChar c : extension) {
        // isLetterOrNumber also accepts accented letters and the digits of other scripts, so the
        // ASCII limit is needed too: "DOCX" passes, while "tar.gz" fails at its dot.
        if (c.unicode() > 127 || !c.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

QString abreDocumento(ClientDataSet &dataSet, const QString &campoBlob, const QString &campoExtension)
{
    const Field &blob = dataSet.field(campoBlob);
    if (blob.isNull()) {
        dialogoInformacion(documentosTituloAbrir(), documentosSinInformacion(), 0);
        return QString();
    }
    const QString extension = dataSet.field(campoExtension).asString().trimmed();
    // Declared outside the try so that a file already written can be removed when opening it fails
    // or throws.
    QString name;
    try {
        // Only a type the desktop may open is ever written out.
        if (documentosExtensionSegura(extension) &&
            esDocumentoPermitido(QStringLiteral("documento.") + extension)) {
            name = documentosWriteTemporary(extension, blob.asBytes());
        }
        // Only a result above 32 counts as opened. The file is then kept, since the program that
        // shows it may read it after this returns.
        if (!name.isEmpty() && ejecutaArchivo(name, QString(), QString(), kMostrarDefault) > 32) {
            return name;
        }
    } catch (const std::exception &) {
    }
    if (!name.isEmpty()) {
        QFile::remove(name);
    }
    dialogoError(documentosTituloAbrir(), documentosSinInformacion(), 0);
    return QString();
}

QString descripcionTipoDocumento(const QString &extension)
{
    const QString ext = extension.trimmed();
    // The extension is about to become part of a file name, so separators, a null character or a
    // further dot are refused: "tar.gz" gives "Archivo Indefinido".
    if (ext.isEmpty() || ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char('\\')) ||
        ext.contains(QChar(0)) || ext.contains(QLatin1Char('.'))) {
        return QStringLiteral("Archivo Indefinido");
    }
    const QMimeDatabase database;
    // MatchExtension goes by the name alone, so no such file has to exist.
    const QMimeType type =
        database.mimeTypeForFile(QStringLiteral("documento.") + ext, QMimeDatabase::MatchExtension);
    if (!type.isValid()) {
        return QStringLiteral("Archivo Indefinido");
    }
    // The default type is what Qt gives for an extension it does not know. The caller's text is
    // then appended as it came, blanks included.
    if (type.isDefault() || type.comment().trimmed().isEmpty()) {
        return QStringLiteral("Archivo de ") + extension;
    }
    return type.comment();
}

void borraTemporalesDocumentos()
{
    DocumentosCarpetaPrivada &carpeta = documentosCarpeta();
    // The mutex is not recursive: calling carpetaDocumentosTemporales while holding it would
    // deadlock.
    const std::lock_guard<std::mutex> lock(carpeta.mutex);
    if (carpeta.dir) {
        carpeta.dir->remove();
        // With the pointer empty, a second call does nothing and the next document opened gets a
        // new folder.
        carpeta.dir.reset();
    }
}

LimpiaDocumentosAlSalir::~LimpiaDocumentosAlSalir()
{
    borraTemporalesDocumentos();
}

bool muestraEnCarpeta(const QString &archivo)
{
    if (textoVacio(archivo)) {
        return false;
    }
    const QFileInfo info(archivo);
    if (!info.exists()) {
        return false;
    }
    // absolutePath leaves out the file's name, so "/docs/a.pdf" opens "/docs".
    return abreEnEscritorio(QUrl::fromLocalFile(info.absolutePath()));
}

} // namespace cardo
