#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/datos_impresion.h"

#include <QString>

namespace cardo {

// The names of the files of a report run: the templates folder, the template and the export file
// by output format, and the filters of the save dialogs. Folder parts end at the platform's
// separator.

// The templates folder (the company's global setting 61) with its separator at the end, or empty.
QString getDirPlantillas(const QString &carpeta);

// The format of the form-report save dialog's filter index: 0 the printer, 1 to 18 the formats of
// the filter. Any other index is an Error, never the printer.
TipoFormato formatoFormaToTipo(int indice);
// The filters of the form and the list-report save dialogs: text and mask pairs joined by "|",
// with a "|" after the last mask.
QString filtroFormatosForma();
QString filtroFormatosListado();
// The list-report filter index of a format: tfHTML 1, tfQRP 2, any other its value minus 4.
int indiceFiltroFormato(TipoFormato tipo);

// The name a dialog's choice is kept under: only the file name when its folder is the templates
// folder (compared upper-cased), else the full name.
QString nombreRelativoPlantillas(const QString &elegido, const QString &dirPlantillas);

// The template of a list report: an empty name is the templates folder's DEFAULT.QR2 (not
// checked); a name without extension gets ".QR2" and without folder the templates folder. When
// the format uses a template, the file is missing and the connection reaches the files
// (conArchivos), mensaje asks whether to go on without it.
QString verificaPlantilla(const DatosImpresion &datos, const QString &dirPlantillas, bool conArchivos,
                          QString &mensaje);
// The export file of a run: empty for the printer; "Reporte" when no name; the format's extension
// (always for HTML and PDF, else when the name has none); the templates folder when no folder.
// A folder that does not exist fills mensaje.
QString verificaArchivoExportacion(const DatosImpresion &datos, const QString &extensionDefault,
                                   const QString &dirPlantillas, QString &mensaje);

} // namespace cardo
