/*
 * Decides what may go to the desktop and passes it on. Web links are judged by scheme and host,
 * local paths by what exists on disk and by file suffix. Both public openers share the same local
 * check and the same last step, where an installed opener takes the place of the desktop.
 */
#include "foundation/shell_tools.h"

#include "foundation/text_utils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace cardo {

// A reference to the one stored opener, so that installing replaces it for every later call.
static AbridorEscritorio &shellToolsOpener()
{
    static AbridorEscritorio opener;
    return opener;
}

void instalaAbridorEscritorio(AbridorEscritorio abridor)
{
    shellToolsOpener() = std::move(abridor);
}

static bool shellToolsHandOver(const QUrl &url)
{
    const AbridorEscritorio &opener = shellToolsOpener();
    if (opener) {
        return opener(url);
    }
    return QDesktopServices::openUrl(url);
}

static bool shellToolsAllowedSuffix(const QString &fileName)
{
    static const QSet<QString> allowed = {
        QStringLiteral("pdf"),  QStringLiteral("txt"),  QStringLiteral("csv"),  QStringLiteral("rtf"),
        QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
        QStringLiteral("ppt"),  QStringLiteral("pptx"), QStringLiteral("odt"),  QStringLiteral("ods"),
        QStringLiteral("odp"),  QStringLiteral("xml"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("png"),  QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("tif"),
        QStringLiteral("tiff"), QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("log"),
    };
    // The folders are cut off first, so that a dot in one of them is not taken for a suffix:
    // v1.2/leeme has none. The last dot decides: nota.PDF passes as pdf, nota.pdf.exe is refused
    // as exe.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return false;
    }
    return allowed.contains(name.mid(dot + 1).toLower());
}

bool esDocumentoPermitido(const QString &archivo)
{
    return shellToolsAllowedSuffix(archivo);
}

bool esLigaWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The result for a local path: accepted only for an existing folder or an allowed document.
static int shellToolsOpenLocal(const QString &path)
{
    // exists() follows symbolic links, so a link whose target is gone counts as not found.
    const QFileInfo info(path);
    if (!info.exists()) {
        return kEjecutaArchivoNoEncontrado;
    }
    if (info.isDir()) {
        return shellToolsHandOver(QUrl::fromLocalFile(info.absoluteFilePath())) ? kEjecutaArchivoAceptado
                                                                                : kEjecutaArchivoSinPrograma;
    }
    // The canonical path resolves symbolic links. A link named nota.pdf that leads to tarea.sh
    // passes on its own name but is refused on its target's.
    const QString target = info.canonicalFilePath();
    if (!info.isFile() || target.isEmpty() || !shellToolsAllowedSuffix(info.fileName()) ||
        !shellToolsAllowedSuffix(target)) {
        return kEjecutaArchivoRechazado;
    }
    return shellToolsHandOver(QUrl::fromLocalFile(info.absoluteFilePath())) ? kEjecutaArchivoAceptado
                                                                            : kEjecutaArchivoSinPrograma;
}

int ejecutaArchivo(const QString &archivo, const QString &parametros, const QString &carpeta, int modo)
{
    const QString name = archivo.trimmed();
    if (name.isEmpty() || name.contains(QChar(0))) {
        return kEjecutaArchivoNoEncontrado;
    }
    const QUrl url(name, QUrl::StrictMode);
    // A one-letter scheme is a drive, as in C:/docs/a.pdf, and goes on as a path. Longer schemes
    // other than file must be web links, so mailto: is refused.
    if (url.isValid() && url.scheme().size() > 1 && !url.isLocalFile()) {
        if (!esLigaWeb(url)) {
            return kEjecutaArchivoRechazado;
        }
        return shellToolsHandOver(url) ? kEjecutaArchivoAceptado : kEjecutaArchivoSinPrograma;
    }
    QString path = url.isLocalFile() ? url.toLocalFile() : name;
    // With carpeta /docs, a.pdf becomes /docs/a.pdf, while an absolute path ignores carpeta.
    if (QDir::isRelativePath(path) && textoLleno(carpeta)) {
        path = QDir(carpeta).filePath(path);
    }
    return shellToolsOpenLocal(path);
}

// Takes the URL as given, without a base folder, and reduces the result codes for a local path to
// accepted or not.
bool abreEnEscritorio(const QUrl &url)
{
    if (url.isLocalFile()) {
        return shellToolsOpenLocal(url.toLocalFile()) == kEjecutaArchivoAceptado;
    }
    if (!esLigaWeb(url)) {
        return false;
    }
    return shellToolsHandOver(url);
}

} // namespace cardo
