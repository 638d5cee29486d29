#pragma once

#include "foundation/enumeraciones.h"
#include "reportes/motor/export_ini_file.h"
#include "reportes/motor/paginas.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

// One output format's writer: the bytes of each file it makes from the chosen pages. A writer
// never touches the disk; the export engine puts every file in place whole, or none.
class EscritorDocumento
{
public:
    struct Archivo final
    {
        QString sufijo; // between the name and the extension: "" for one file, "1", "2"... per page
        QByteArray bytes;
    };

    virtual ~EscritorDocumento() = default;
    virtual QString extensionDefault() const = 0;
    virtual std::vector<Archivo> escribe(const ReportePreparado &reporte, const std::vector<int> &paginas,
                                         const OpcionesExportacion &opciones) const = 0;
};

// Turns prepared pages into documents: PDF (with encryption and permissions), PNG, JPEG, BMP,
// TIFF, SVG, XLSX, HTML, XHTML, RTF, TXT, DIF and SLK. WMF, EMF, WB1 and WK2 are refused with a
// clear message before anything is written; formats that are not documents do nothing.
class DmExportEngine final
{
public:
    using Fabrica = std::function<std::unique_ptr<EscritorDocumento>()>;

    explicit DmExportEngine(QString archivoOpciones = ExportIniFile::rutaDefault());

    // Writes the report in the format to the file (a name without extension takes the format's
    // default one) and gives the file to offer to the user (the first page's file when there is
    // one per page); empty when the format has no document. Raises Error, leaving every old
    // file as it was, when the format is refused or a file cannot be written.
    QString exporta(const ReportePreparado &reporte, TipoFormato formato, const QString &archivo);

    // The writer of a format; nullptr when it has none. Later outputs add theirs.
    static std::unique_ptr<EscritorDocumento> escritorDe(TipoFormato formato);
    static void registraEscritor(TipoFormato formato, Fabrica fabrica);
    // The message of a refused format; empty for the others.
    static QString mensajeFormatoNoDisponible(TipoFormato formato);

private:
    QString m_archivoOpciones;
};

// An XLSX export written while its report is prepared: the book DmExportEngine::exporta writes of
// the same pages, cell for cell and with the same export options, but each page handed is turned
// into its lines at once and dropped, and the book's rows go to files of the private temporary
// folder, so that the memory stays that of a page whatever the length of the report.
class ExportacionXlsxEnFlujo final
{
public:
    // Reads the export options of the file; raises Error when its pages to export are not valid
    // or the book cannot be started.
    ExportacionXlsxEnFlujo(const QString &archivoOpciones, const QString &archivo);
    ~ExportacionXlsxEnFlujo();

    // The next page of the report (the first, the second...). A failure is kept for termina.
    void agregaPagina(const PaginaPreparada &pagina);
    // Puts the whole book in place and gives its file. Raises Error, leaving an old file as it
    // was, when a page could not be kept or the book cannot be written.
    QString termina();

    // What the export keeps between pages, known only to the export engine.
    class Estado
    {
    public:
        virtual ~Estado() = default;
    };

private:
    std::unique_ptr<Estado> d;
};

// The report engine's own page file (tfQRP): every item of every page, versioned; and back.
QByteArray escribeArchivoPaginas(const ReportePreparado &reporte);
// Raises Error when the bytes are not a page file of a version this program reads.
ReportePreparado leeArchivoPaginas(const QByteArray &bytes);
// SpreadsheetML 2003 of the pages' text items, a row per line of text (tfXLSQR).
QByteArray escribeHojaXml(const ReportePreparado &reporte);

// An XLSX workbook of one sheet holding the table: a row per entry, doubles as numbers and
// anything else as its text (an empty text leaves the cell empty). Raises Error when the book
// cannot be made.
QByteArray libroXlsxDeTabla(const std::vector<std::vector<QVariant>> &tabla);

// A column of a book of typed cells: its heading and the spreadsheet's number format of its
// numbers, dates and times (empty: the general one for numbers, day/month/year for dates).
struct ColumnaLibro final
{
    QString titulo;
    QString formato;
};

// A book of one sheet: the headings in its first row, each over its own column, then a row per
// entry, each value in its column: a double as a number, a QDate, QDateTime or QTime as a date or
// time, both with the column's format; a text as text; an invalid value or an empty text blank.
QByteArray libroXlsxDeColumnas(const std::vector<ColumnaLibro> &columnas,
                               const std::vector<std::vector<QVariant>> &filas);

// The spreadsheet's number format of a display format of this program ("#,0.00;-#,0.00",
// "dd/mmm/yyyy", "hh:nn"): the first section of a number's, a date's with minutes as "mm".
QString formatoLibroDeMascara(const QString &mascara, bool esFecha);

// The text items of a page as rows and columns: a row per line, a column per distinct left edge
// across all pages.
std::vector<std::vector<QString>> celdasDePaginas(const ReportePreparado &reporte,
                                                  const std::vector<int> &paginas);

} // namespace cardo
