/*
 * Sends a finished report to the preview, to the printer or to a file, and reports the outcome of
 * an export in dialogs. Three routes exist: a whole prepared report, ready-made bytes from a
 * callback, and pages written to a workbook as they are produced. The file routes start with the
 * same checks, turn an Error while writing into a message and a false result, and mostly end by
 * offering to open what was written. Preview, printing and opening documents go through hooks in
 * one process-wide ServiciosSalida object, which have to be set before these functions are called
 * to have an effect.
 */
#include "reportes/motor/salida_reporte.h"

#include "foundation/atomic_file.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "reportes/motor/exportacion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace cardo {

namespace {

const QString kExportando = QStringLiteral("Exportando...");

QString mensajeNoExportado(const QString &archivo)
{
    return QStringLiteral("El archivo \" %1 \" no pudo ser exportado .\r\n\r\nProbablemente alguna "
                          "aplicación lo está usando.")
        .arg(QFileInfo(archivo).fileName());
}

// The old file can be replaced: it is a plain file that we may write, in a folder we may write.
bool puedeReemplazar(const QString &archivo)
{
    const QFileInfo info(archivo);
    // A new file passes without a look at its folder; if that cannot be written, the write itself
    // has to fail and the caller reports it. The test also comes before the open below, since
    // ReadWrite would create a missing file.
    if (!info.exists())
        return true;
    if (!info.isFile())
        return false;
    QFile f(archivo);
    // This mode does not truncate, so the previous export keeps its contents if a later step
    // fails.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    f.close();
    return QFileInfo(info.absolutePath()).isWritable();
}

void ofreceAbrirExportado(const QString &archivoPedido, const QString &archivo)
{
    // The message names the file the user asked for, while the one opened is the file really
    // written; the two can differ when the export engine returns another name.
    ofreceAbrirDocumento(QStringLiteral("Reporte Exportado"),
                         QStringLiteral("El Archivo \" %1 \" fue Exportado con Exito\r\n¿ Desea Verlo ?")
                             .arg(QFileInfo(archivoPedido).fileName()),
                         archivo);
}

// The checks of an export before anything is written, each with its message.
bool puedeExportar(const DatosImpresion &datos)
{
    // An empty text means that the format is available.
    const QString refusal = DmExportEngine::mensajeFormatoNoDisponible(datos.tipo);
    if (!refusal.isEmpty()) {
        dsDialogoError(kExportando, refusal);
        return false;
    }
    if (datos.exportacion.trimmed().isEmpty()) {
        dsDialogoError(kExportando, QStringLiteral("No se indicó el archivo a exportar"));
        return false;
    }
    if (!puedeReemplazar(datos.exportacion)) {
        dsDialogoError(kExportando, mensajeNoExportado(datos.exportacion));
        return false;
    }
    return true;
}

QString archivoOpcionesSalida()
{
    const ServiciosSalida &s = ServiciosSalida::actuales();
    return s.archivoOpciones.isEmpty() ? ExportIniFile::rutaDefault() : s.archivoOpciones;
}

} // namespace

ServiciosSalida &ServiciosSalida::actuales()
{
    // One instance for the whole process, built on first call and returned by reference, so a hook
    // set by one caller is seen by all later ones.
    static ServiciosSalida s;
    return s;
}

bool documentoPermitido(const QString &archivo)
{
    static const QStringList permitidas = {
        QStringLiteral("pdf"),  QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("svg"),
        QStringLiteral("html"), QStringLiteral("htm"),  QStringLiteral("rtf"),  QStringLiteral("txt"),
        QStringLiteral("xlsx"), QStringLiteral("xls"),  QStringLiteral("dif"),  QStringLiteral("slk"),
        QStringLiteral("csv"),  QStringLiteral("docx"), QStringLiteral("emf"),  QStringLiteral("wmf"),
        QStringLiteral("wb1"),  QStringLiteral("wk2"),
    };
    // Only the part after the last dot counts, in any letter case: "LISTA.PDF" passes,
    // "lista.pdf.exe" does not, nor does a name without an extension.
    return permitidas.contains(QFileInfo(archivo).suffix().toLower());
}

void ofreceAbrirDocumento(const QString &titulo, const QString &mensaje, const QString &archivo)
{
    if (!dsDialogoConfirmaSiNo(titulo, mensaje, false))
        return;
    const ServiciosSalida &s = ServiciosSalida::actuales();
    // A missing or empty file, an extension outside the list and an unset hook all end in the same
    // message. The export that led here still counts as done, because nothing is returned.
    if (!QFileInfo(archivo).isFile() || QFileInfo(archivo).size() == 0 || !documentoPermitido(archivo) ||
        !s.abreDocumento) {
        dsDialogoError(QStringLiteral("Problemas al Abrir Documento"),
                       QStringLiteral("El Documento no Contiene Información"));
        return;
    }
    s.abreDocumento(archivo);
}

bool aplicaSalidaReporte(ReportePreparado reporte, const DatosImpresion &datos, bool esPreview,
                         const QString &nombre, bool grafica)
{
    // Zero or less means no limit given: pagInicial 0 and pagFinal 0 become 1 to 9999, and 3 with
    // 0 becomes 3 to 9999. The report was taken by value, so the caller's one keeps its own range.
    reporte.primeraPagina = datos.pagInicial > 0 ? datos.pagInicial : 1;
    reporte.ultimaPagina = datos.pagFinal > 0 ? datos.pagFinal : 9999;
    reporte.copias = datos.copiasEfectivas();
    reporte.impresora = datos.impresora;
    const ServiciosSalida &s = ServiciosSalida::actuales();
    // Preview wins over the format and skips the export checks; it returns true even when no hook
    // is set. The report is moved into shared ownership, so it must not be used after this.
    if (esPreview) {
        if (s.preview)
            s.preview(std::make_shared<ReportePreparado>(std::move(reporte)), nombre, grafica);
        return true;
    }
    // Without a print hook the result is false, with no message from here.
    if (datos.tipo == TipoFormato::tfImpresora)
        return s.imprime && s.imprime(reporte, datos.impresora);

    if (!puedeExportar(datos))
        return false;
    try {
        switch (datos.tipo) {
        // The page file is the one format here that ends without an offer to open it.
        case TipoFormato::tfQRP:
            writeFileAtomically(datos.exportacion, escribeArchivoPaginas(reporte));
            return true;
        case TipoFormato::tfXLSQR:
            writeFileAtomically(datos.exportacion, escribeHojaXml(reporte));
            ofreceAbrirExportado(datos.exportacion, datos.exportacion);
            return true;
        default: {
            DmExportEngine engine(archivoOpcionesSalida());
            const QString escrito = engine.exporta(reporte, datos.tipo, datos.exportacion);
            // An empty name counts as a failed export and adds no dialog here.
            if (escrito.isEmpty())
                return false;
            ofreceAbrirExportado(datos.exportacion, escrito);
            return true;
        }
        }
    } catch (const Error &e) {
        dsDialogoError(kExportando,
                       mensajeNoExportado(datos.exportacion) + QStringLiteral("\r\n\r\n") + e.message());
        return false;
    }
}

bool aplicaSalidaArchivo(const DatosImpresion &datos, const std::function<QByteArray()> &contenido)
{
    if (!puedeExportar(datos))
        return false;
    try {
        // The content is built only after the checks pass, and inside the try, so an Error from
        // building it is shown as a failed export too.
        writeFileAtomically(datos.exportacion, contenido());
    } catch (const Error &e) {
        dsDialogoError(kExportando,
                       mensajeNoExportado(datos.exportacion) + QStringLiteral("\r\n\r\n") + e.message());
        return false;
    }
    ofreceAbrirExportado(datos.exportacion, datos.exportacion);
    return true;
}

bool salidaEnFlujo(const DatosImpresion &datos, bool esPreview)
{
    // A preview takes the whole report at once, so even tfXLS is not streamed then.
    return !esPreview && datos.tipo == TipoFormato::tfXLS;
}

bool aplicaSalidaEnFlujo(const DatosImpresion &datos,
                         const std::function<void(const EntregaPagina &)> &prepara)
{
    if (!puedeExportar(datos))
        return false;
    const auto falla = [&](const Error &e) {
        dsDialogoError(kExportando,
                       mensajeNoExportado(datos.exportacion) + QStringLiteral("\r\n\r\n") + e.message());
        return false;
    };
    // The optional lets the book be constructed inside the try, yet live on while the pages arrive
    // and until it is closed.
    std::optional<ExportacionXlsxEnFlujo> libro;
    try {
        libro.emplace(archivoOpcionesSalida(), datos.exportacion);
    } catch (const Error &e) {
        return falla(e);
    }
    // The report's own errors go up as those of a report prepared whole; the book keeps its own.
    prepara([&libro](int, PaginaPreparada &&pagina) { libro->agregaPagina(pagina); });
    QString escrito;
    try {
        // Called once, after the last page; an Error raised here gives the export message and
        // false, and no offer to open follows.
        escrito = libro->termina();
    } catch (const Error &e) {
        return falla(e);
    }
    ofreceAbrirExportado(datos.exportacion, escrito);
    return true;
}

} // namespace cardo
