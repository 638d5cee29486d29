#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace cardo {

// Opening documents and links with the desktop's own programs. Only the document types of an
// allow-list, folders and http(s) links are ever handed to the desktop: a program, a script or
// any other file type is refused, so no file that came from outside can be run this way.

// Results of ejecutaArchivo, in the numbering callers know: above 32 the request was accepted.
inline constexpr int kEjecutaArchivoAceptado = 42;
inline constexpr int kEjecutaArchivoNoEncontrado = 2; // no file or folder under that name
inline constexpr int kEjecutaArchivoRechazado = 5;    // a type that is not allowed
inline constexpr int kEjecutaArchivoSinPrograma = 31; // the desktop could not open it

// The show modes callers pass; the desktop decides how its programs show, so the mode is kept
// only for the callers' sake.
inline constexpr int kMostrarNormal = 1;
inline constexpr int kMostrarDefault = 10;

// Whether the file's extension is one of the allowed document types (pdf, office documents,
// texts, images, ...), ignoring case.
bool esDocumentoPermitido(const QString &archivo);

// Whether a URL is an http or https link with a host, the only links handed to the desktop or
// kept as the pages that the kiosk shows.
bool esLigaWeb(const QUrl &url);

// Opens a document, a folder or an http(s) link with the desktop. A relative file name is taken
// from carpeta (or the current folder when carpeta is blank). The parameters and the show mode
// are not passed on: a document gets none, and programs are never started. A document reached
// through a symbolic link must be of an allowed type at both ends.
int ejecutaArchivo(const QString &archivo, const QString &parametros, const QString &carpeta, int modo);

// Hands an allowed URL (an existing local file or folder, checked as ejecutaArchivo does, or an
// http(s) link) to the desktop; false when it is refused or the desktop cannot open it.
bool abreEnEscritorio(const QUrl &url);

// Test seam: while an opener is installed, every URL that would go to the desktop goes to it
// instead, and its answer is taken as the desktop's. An empty function returns to the desktop
// (QDesktopServices::openUrl).
using AbridorEscritorio = std::function<bool(const QUrl &)>;
void instalaAbridorEscritorio(AbridorEscritorio abridor);

} // namespace cardo
