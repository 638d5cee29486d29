#pragma once

#include "reportes/fast_form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace cardo {

// Where a quick print goes, as the machine's settings and the user decide it. The port names
// "LPT1" to "LPT3" and "COM1" to "COM3" map to what the settings hold for them: a device path
// (beginning with "/") or the name of a print queue, which receives the bytes raw through
// programaLp ("lp -d <queue> -o raw"). "CUPS:<queue>" names a queue of the network printers list.
// "FILE" asks for a file; any other text is a file path, written only when the user confirms it,
// since a definition (an imported one too) may name any path. A file whose name ends in ".pdf" is
// written as a PDF document of the forms' text, a form a page.
struct PuertosImpresion final
{
    // The setting of a port name; empty: not assigned.
    std::function<QString(const QString &puerto)> destino;
    // The question for a port the settings do not map: true with the destination the user chose
    // (a print queue's name or a file's path), which it has kept in the settings.
    std::function<bool(const QString &puerto, QString &destino)> asignaPuerto;
    QString programaLp = QStringLiteral("lp");
    QString programaLpstat = QStringLiteral("lpstat");
    // The save dialog of "FILE": true with the chosen file.
    std::function<bool(QString &archivo)> escogeArchivo;
    // The question before writing a path that is not a configured port: true to write it.
    std::function<bool(const QString &ruta)> confirmaRuta;
};

// The port names the editor offers, in order.
QStringList puertosImpresion();
// "LPT1" to "LPT3" and "COM1" to "COM3", any case.
bool esPuertoConfigurable(const QString &puerto);
// Opens the output of the port name: the device or file for writing, or the print queue's
// program. An unassigned port is first asked about (asignaPuerto); unanswered it raises "Impresora
// no Asignada al Puerto". A device or file that cannot be opened raises "Puerto No Válido", a
// queue program that does not start "Impresora no está Lista para Imprimir"; a refused or
// cancelled path or question raises "Impresión cancelada por el usuario". lineasForma: the lines
// of one form, a page of a PDF file.
std::unique_ptr<SalidaImpresion> abrePuertoImpresion(const QString &puerto, const PuertosImpresion &puertos,
                                                     int lineasForma = 66);
// The print queues of the machine (lpstat -e), by name; none when the program is missing.
QStringList destinosImpresion(const PuertosImpresion &puertos);

// A file or device written through one buffer: a device (or a file standing for a port) gets the
// bytes after what it holds; a plain file is replaced whole when it closes.
std::unique_ptr<SalidaImpresion> abreSalidaArchivo(const QString &ruta, bool dispositivo);
// A PDF document of the text written (CP850 lines ending in CR LF, without printer codes), a page
// for each lineasForma lines, in a fixed-pitch font; the file is replaced whole when it closes.
std::unique_ptr<SalidaImpresion> abreSalidaPdf(const QString &ruta, int lineasForma);
// Whether a file destination is written as a PDF document: its name ends in ".pdf", any case.
bool esArchivoPdf(const QString &ruta);
// The bytes given raw to a print queue through the program.
std::unique_ptr<SalidaImpresion> abreSalidaCola(const QString &programa, const QString &cola);

} // namespace cardo
