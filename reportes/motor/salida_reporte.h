#pragma once

#include "reportes/datos_impresion.h"
#include "reportes/motor/motor_bandas.h"
#include "reportes/motor/paginas.h"

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

// What the output of a prepared report needs from the layers above the engine: the preview
// window, the printer and opening a document with its program. The widgets fill them at
// start-up; tests put their own. Without a preview or printer, those outputs do nothing.
struct ServiciosSalida final
{
    std::function<void(std::shared_ptr<ReportePreparado> reporte, const QString &nombre, bool grafica)>
        preview;
    // Prints the pages between the report's first and last page, its copies, on printer
    // `impresora` (below 0: the default one); false when it could not print.
    std::function<bool(const ReportePreparado &reporte, int impresora)> imprime;
    std::function<void(const QString &archivo)> abreDocumento;
    // The export options file; empty: the user's "3Formatos.INI".
    QString archivoOpciones;

    static ServiciosSalida &actuales();
};

// Applies the print data to prepared pages: a preview when asked for; else print, save the page
// file (tfQRP), write the spreadsheet of the text items (tfXLSQR) or export through the export
// engine, offering to open what was written. Every failure shows its message box and writes
// nothing (an existing file keeps its old bytes); false then.
bool aplicaSalidaReporte(ReportePreparado reporte, const DatosImpresion &datos, bool esPreview,
                         const QString &nombre, bool grafica = false);

// Whether the output of the print data is written while its report is prepared (an export to
// XLSX), through aplicaSalidaEnFlujo, rather than from the prepared pages.
bool salidaEnFlujo(const DatosImpresion &datos, bool esPreview);
// aplicaSalidaReporte for such an output, with the same checks and messages, made before anything
// is prepared: prepara prepares the report handing each finished page to the EntregaPagina it is
// given. An error of prepara goes up to the caller, as that of a report prepared whole, and
// nothing is written then.
bool aplicaSalidaEnFlujo(const DatosImpresion &datos,
                         const std::function<void(const EntregaPagina &)> &prepara);

// An export made apart from the pages (a grid's book of typed cells), with the checks and messages
// of aplicaSalidaReporte: the contents written at datos.exportacion (atomically), then the offer
// to open it. A failure shows its message and leaves an old file as it was; false then.
bool aplicaSalidaArchivo(const DatosImpresion &datos, const std::function<QByteArray()> &contenido);

// Asks "Reporte Exportado" whether to open the file (No by default) and opens it on Yes.
void ofreceAbrirDocumento(const QString &titulo, const QString &mensaje, const QString &archivo);

// Whether a document of this file's type may be opened with its program.
bool documentoPermitido(const QString &archivo);

} // namespace cardo
