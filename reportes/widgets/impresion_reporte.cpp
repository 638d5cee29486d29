/*
 * Turns grids, item models, tables and whole forms into prepared reports, and sends those to a
 * preview, a printer, a PDF or an export file. Grid calls build one CampoListado per visible
 * column and meet in salidaListado, which writes a typed-cell book for Excel and generates a
 * listing for the other formats. Printing passes through imprimeReporte, which picks the printer,
 * shows the dialog and reports failures itself. The hooks for folders, printers, dialogs and
 * document opening sit in one process-wide ConfigSalida, and an empty hook falls back to Qt or to
 * a neutral value. instalaSalidaReportes connects all this to the services that the rest of the
 * program calls, so it must run before they are used.
 */
#include "reportes/widgets/impresion_reporte.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/money.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/motor/exportacion.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/grafica.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reporte_grafica.h"
#include "ui/data/data_set_table_model.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cardo {

namespace {

// Hooks shared by the whole process. Each function may be empty, so callers test it before the
// call; an empty std::function throws when it is called.
struct ConfigSalida
{
    std::function<QString()> dirPlantillas;
    std::function<int()> impresoraDefault;
    std::function<QString()> leeCarpeta;
    std::function<void(const QString &)> grabaCarpeta;
    std::function<QString()> leeImpresora;
    std::function<void(const QString &)> grabaImpresora;
    std::function<bool(QPrinter &, const QString &)> dialogoImpresion;
    std::function<QStringList()> fuenteImpresoras;
    std::function<bool(const QUrl &)> abreEscritorio;
    // A QPointer becomes null by itself when the preview is destroyed, so previewAbierto never
    // hands out a dangling pointer.
    QPointer<Preview> ultimoPreview;
};

// The static is built on the first call, so a setter may run at any moment, even before another
// part has used the configuration.
ConfigSalida &config()
{
    static ConfigSalida c;
    return c;
}

QString dirPlantillas()
{
    return config().dirPlantillas ? config().dirPlantillas() : QString();
}

// A position in the list of impresorasInstaladas, or -1 when nothing is installed to give it. The
// range is not checked here; impresoraDelDialogo does that.
int impresoraElegida()
{
    return config().impresoraDefault ? config().impresoraDefault() : -1;
}

// The remembered folder counts only while it still exists as a directory. A removed folder or an
// unmounted drive leads to the user's documents folder instead.
QString carpetaSalida()
{
    const QString carpeta = config().leeCarpeta ? config().leeCarpeta() : QString();
    if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir())
        return carpeta;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void recuerdaCarpetaSalida(const QString &archivo)
{
    if (config().grabaCarpeta)
        config().grabaCarpeta(QFileInfo(archivo).absolutePath());
}

// A file name made of the title ("Pantalla: Puestos" as "Pantalla - Puestos"): the characters a
// file name cannot hold become "_".
QString nombreArchivoSalida(const QString &titulo, const QString &extension)
{
    QString nombre = titulo.trimmed();
    // Must come before the loop below: once that has turned ":" into "_", the title would end up
    // as "Pantalla_ Puestos" instead of "Pantalla - Puestos".
    nombre.replace(QStringLiteral(": "), QStringLiteral(" - "));
    for (QChar &c : nombre) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    // An empty title gives "Reporte.pdf". One that starts with a point, such as ".notas", becomes
    // "Reporte.notas.pdf", since a leading point hides the file on Unix desktops.
    if (nombre.isEmpty() || nombre.startsWith(u'.'))
        nombre.prepend(QStringLiteral("Reporte"));
    return QDir(carpetaSalida()).filePath(nombre + u'.' + extension);
}

// True when the user accepts; the printer then carries the choices made in the dialog, which may
// include another printer or a file. An installed hook replaces the dialog completely.
bool muestraDialogoImpresion(QPrinter &printer, const QString &impresora)
{
    if (config().dialogoImpresion)
        return config().dialogoImpresion(printer, impresora);
    QPrintDialog dialogo(&printer, QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    // The preview already asked for the pages and copies.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogo.exec() == QDialog::Accepted;
}

// The pages to the PDF file the printer names, through a temporary file beside it that replaces
// the old file only once the whole document is written.
void imprimeReporteAPdf(const ReportePreparado &reporte, QPrinter &printer)
{
    // Made absolute so that the temporary name built from it lies in the same folder: a rename
    // works only within one file system.
    const QString destino = QFileInfo(printer.outputFileName()).absoluteFilePath();
    QString temporal;
    {
        // Used only to reserve a unique name: Qt replaces the XXXXXX. With automatic removal off,
        // the closing brace closes the file but leaves it on disk for the printer to write over.
        QTemporaryFile archivo(destino + QStringLiteral(".XXXXXX"));
        archivo.setAutoRemove(false);
        if (!archivo.open())
            throw Error(QStringLiteral("No se pudo escribir el archivo \"%1\"").arg(destino));
        temporal = archivo.fileName();
    }
    // Removes the temporary file on every way out, exceptions from imprimeReporte included, as
    // long as its name has not been cleared.
    const auto borra = qScopeGuard([&temporal] {
        if (!temporal.isEmpty())
            QFile::remove(temporal);
    });
    printer.setOutputFileName(temporal);
    imprimeReporte(reporte, printer);
    // The printer gets its real name back because the caller reads outputFileName afterwards to
    // remember the folder.
    printer.setOutputFileName(destino);
    // An empty file counts as a failed print, and the test comes before the rename so that it
    // cannot replace an earlier good document.
    if (QFileInfo(temporal).size() == 0 ||
        std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0)
        throw Error(QStringLiteral("No se pudo escribir el archivo \"%1\"").arg(destino));
    // Disarms the guard: the file now lives under its final name and there is nothing left to
    // remove.
    temporal.clear();
}

} // namespace

void setDialogoImpresionPrueba(std::function<bool(QPrinter &printer)> dialogo)
{
    // An empty function must be stored as empty. Wrapped in the lambda below, it would look
    // installed and throw at the first print.
    if (!dialogo) {
        config().dialogoImpresion = {};
        return;
    }
    config().dialogoImpresion = [dialogo = std::move(dialogo)](QPrinter &printer, const QString &) {
        return dialogo(printer);
    };
}

// The same hook with the chosen printer's name as well. It shares its slot with
// setDialogoImpresionPrueba, so the last one set wins; an empty function brings the Qt dialog
// back.
void setDialogoImpresionEnImpresoraPrueba(
    std::function<bool(QPrinter &printer, const QString &impresora)> dialogo)
{
    config().dialogoImpresion = std::move(dialogo);
}

// The order of this list matters: the printer numbers used by the reports and the configuration
// are positions in it.
QStringList impresorasInstaladas()
{
    return config().fuenteImpresoras ? config().fuenteImpresoras() : QPrinterInfo::availablePrinterNames();
}

QString impresoraOmision()
{
    // With an installed source, its first printer is the default one; value(0) yields an empty
    // string when the source has none.
    if (config().fuenteImpresoras)
        return config().fuenteImpresoras().value(0);
    return QPrinterInfo::defaultPrinterName();
}

void instalaFuenteImpresoras(std::function<QStringList()> fuente)
{
    config().fuenteImpresoras = std::move(fuente);
}

// Chooses the printer that the dialog starts with: the report's own number, then the last one
// used, then the configured one, then the system's default, then the first of the list. With
// printers A, B and C, number 1 gives B, while -1 or 7 moves on to the next rule. With no printer
// installed the answer is the PDF one.
QString impresoraDelDialogo(int impresora)
{
    const QStringList instaladas = impresorasInstaladas();
    if (instaladas.isEmpty())
        return QString::fromLatin1(kImpresoraPdf);
    if (impresora >= 0 && impresora < instaladas.size())
        return instaladas[impresora];
    const QString ultima = config().leeImpresora ? config().leeImpresora() : QString();
    // The last printer is kept by name, so it is accepted only if it is still installed. The PDF
    // printer is not in the installed list and needs its own test.
    if (ultima == QLatin1String(kImpresoraPdf) || instaladas.contains(ultima))
        return ultima;
    const int configurada = impresoraElegida();
    if (configurada >= 0 && configurada < instaladas.size())
        return instaladas[configurada];
    const QString omision = impresoraOmision();
    // The default printer's name may be empty or absent from the list; the list is known not to be
    // empty here, so first() is valid.
    return instaladas.contains(omision) ? omision : instaladas.first();
}

// While the object lives, print dialogs are answered by sending the pages to the given file, with
// no window shown. The counter is shared with the installed function, which raises it once per
// dialog answered.
ImpresionAPdf::ImpresionAPdf(const QString &archivo)
    : m_impresiones(std::make_shared<int>(0))
{
    setDialogoImpresionPrueba([archivo, cuenta = m_impresiones](QPrinter &printer) {
        ++*cuenta;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(archivo);
        return true;
    });
    // Returning true without touching the arguments accepts the pages and copies just as they were
    // proposed.
    setPideRangoPaginas([](int &, int &, int &) { return true; });
}

// Empties both hooks instead of putting back what was there before, so two of these objects must
// not overlap: the first one destroyed would switch off the other.
ImpresionAPdf::~ImpresionAPdf()
{
    setDialogoImpresionPrueba({});
    setPideRangoPaginas({});
}

Preview *previewAbierto()
{
    return config().ultimoPreview.data();
}

// Prints the last opened preview to the file and closes it. False when no preview is open or when
// the file ends up missing or empty.
bool imprimePreviewAPdf(const QString &archivo)
{
    Preview *preview = previewAbierto();
    if (!preview)
        return false;
    // An older file is removed first, so that the size test at the end can only be satisfied by
    // what this print wrote.
    QFile::remove(archivo);
    {
        // The block ends the redirection as soon as the printing is done, before the preview
        // closes.
        const ImpresionAPdf pdf(archivo);
        preview->imprime();
    }
    preview->close();
    return QFileInfo(archivo).size() > 0;
}

// Reads and keeps the output folder between uses. Without the reader carpetaSalida proposes the
// documents folder, and without the writer nothing is remembered.
void instalaCarpetaSalida(std::function<QString()> lee, std::function<void(const QString &)> graba)
{
    config().leeCarpeta = std::move(lee);
    config().grabaCarpeta = std::move(graba);
}

// Reads and keeps the last printer by name, with kImpresoraPdf standing for output to a PDF file.
// impresoraDelDialogo reads it and imprimeReporte writes it.
void instalaImpresoraSalida(std::function<QString()> lee, std::function<void(const QString &)> graba)
{
    config().leeImpresora = std::move(lee);
    config().grabaImpresora = std::move(graba);
}

// Replaces the desktop's document opener. The function returns whether the document was opened;
// false makes the error dialog appear.
void setAbreDocumentoEscritorio(std::function<bool(const QUrl &url)> abre)
{
    config().abreEscritorio = std::move(abre);
}

// Draws the report's page range on a printer that is already set up, once per copy. It throws
// Error when the printer cannot start, so callers must catch it.
void imprimeReporte(const ReportePreparado &reporte, QPrinter &printer)
{
    printer.setDocName(reporte.titulo);
    printer.setPageSize(QPageSize(reporte.tamanoPagina, QPageSize::Point));
    // Zero margins and full-page mode put the origin at the paper's corner, so the page's
    // coordinates, which include its own margins, map to the whole sheet.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("No se pudo iniciar la impresión"));
    const int primera = qMax(1, reporte.primeraPagina);
    // The range is cut to the pages that exist: a last page of 999 in a report of 3 becomes 3. If
    // the first page is beyond the last, the loop below draws nothing.
    const int ultima = qMin(reporte.ultimaPagina, reporte.cuantasPaginas());
    // QPainter::begin already opens the first sheet, so newPage is called only between pages. Two
    // copies of pages 1 to 3 come out as 1, 2, 3, 1, 2, 3, with five calls for six sheets.
    bool nueva = false;
    for (int copia = 0; copia < qMax(1, reporte.copias); ++copia) {
        for (int p = primera; p <= ultima; ++p) {
            if (nueva)
                printer.newPage();
            nueva = true;
            // Measured in the printer's own pixels and taken anew for each page; only the size is
            // used, since the drawing starts at 0, 0. Page numbers start at 1 and the vector at 0,
            // hence p - 1.
            const QRectF destino = printer.pageLayout().fullRectPixels(printer.resolution());
            dibujaPagina(painter, reporte.paginas[std::size_t(p - 1)], reporte.tamanoPagina,
                         QRectF(0, 0, destino.width(), destino.height()));
        }
    }
    painter.end();
}

// Asks for the printer and prints there. False when the user cancels, which shows no message, or
// when printing fails, which shows an error; Error does not leave this function.
bool imprimeReporte(const ReportePreparado &reporte, int impresora)
{
    QPrinter printer(QPrinter::HighResolution);
    // The document's name is the one the dialog proposes for a file: none of the characters that
    // a desktop refuses in a file name.
    const QString archivoPdf = nombreArchivoSalida(reporte.titulo, QStringLiteral("pdf"));
    printer.setDocName(QFileInfo(archivoPdf).completeBaseName());
    const QString elegida = impresoraDelDialogo(impresora);
    if (elegida == QLatin1String(kImpresoraPdf)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(archivoPdf);
    } else {
        printer.setPrinterName(elegida);
        // An empty file name turns off printing to a file, so the pages go to the printer that was
        // just named.
        printer.setOutputFileName(QString());
    }
    if (!muestraDialogoImpresion(printer, elegida))
        return false;
    // The printer is read after the dialog, since the user may have changed it there. It is
    // remembered before printing, so the choice stays even if the print fails.
    if (config().grabaImpresora) {
        config().grabaImpresora(printer.outputFormat() == QPrinter::PdfFormat
                                    ? QString::fromLatin1(kImpresoraPdf)
                                    : printer.printerName());
    }
    try {
        // The format is tested again instead of relying on the printer proposed: choosing a file
        // in the dialog also leads to the PDF path, with its temporary file.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            if (printer.outputFileName().trimmed().isEmpty()) {
                dsDialogoError(QStringLiteral("Imprimir"), QStringLiteral("No se indicó el archivo PDF"));
                return false;
            }
            imprimeReporteAPdf(reporte, printer);
            // Reached only once the PDF is complete, so a folder that could not be written to is
            // not remembered.
            recuerdaCarpetaSalida(printer.outputFileName());
        } else {
            imprimeReporte(reporte, printer);
        }
    } catch (const Error &e) {
        dsDialogoError(QStringLiteral("Imprimir"), e.message());
        return false;
    }
    return true;
}

// Describes the grid's visible columns as listing items, in the order seen on screen. A grid whose
// model is not a DataSetTableModel gives an empty list. With midiendoNombres every row is read to
// measure the names shown for codes; without it the field's display width is used.
std::vector<std::unique_ptr<CampoListado>> camposDeGrid(const QAbstractItemView &grid, int limiteTexto,
                                                        bool midiendoNombres)
{
    std::vector<std::unique_ptr<CampoListado>> campos;
    const auto *modelo = qobject_cast<const DataSetTableModel *>(grid.model());
    if (!modelo)
        return campos;
    const auto *tabla = qobject_cast<const QTableView *>(&grid);
    const QHeaderView *encabezado = tabla ? tabla->horizontalHeader() : nullptr;
    for (int visual = 0; visual < modelo->columnCount(); ++visual) {
        // The user may have dragged columns: the header translates the position on screen to the
        // model's column. Views that are not tables have no such header and use the model's order.
        const int columna = encabezado ? encabezado->logicalIndex(visual) : visual;
        if (columna < 0 || (tabla && tabla->isColumnHidden(columna)))
            continue;
        const Field *campo = modelo->fieldAt(columna);
        if (!campo || !campo->isVisible())
            continue;
        auto item = std::make_unique<CampoListado>();
        item->posAgente = -1;
        item->formula = campo->fieldName();
        item->titulo = modelo->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
        item->mascara = campo->editMask();
        const int ancho = campo->displayWidth();
        const FieldType tipo = campo->dataType();
        // Integer types are left out on purpose: an integer with its own display text is usually a
        // code and prints as its name, while a decimal with display text stays a number that can
        // be summed.
        const bool numero = tipo == FieldType::Float || tipo == FieldType::Currency ||
                            tipo == FieldType::BCD || tipo == FieldType::FMTBcd;
        if (campo->events().onGetText && !numero) {
            // A code the grid shows by its name prints that name, as wide as the longest one.
            item->tipoCampo = TipoGlobal::tgTexto;
            // Starts at the display width and only grows. With a width of 10 and a longest name of
            // 34 characters the item is 34 wide, unless limiteTexto is smaller.
            qsizetype largo = ancho;
            for (int r = 0; midiendoNombres && r < modelo->rowCount(); ++r)
                largo = qMax(largo, modelo->index(r, columna).data().toString().size());
            item->ancho = int(qMin<qsizetype>(largo, limiteTexto));
        } else if (tipo == FieldType::SmallInt || tipo == FieldType::Integer || tipo == FieldType::Word ||
                   tipo == FieldType::AutoInc) {
            // Integers get no sum operation, unlike the decimals below, because many of them are
            // numbers or keys whose total means nothing.
            item->tipoCampo = TipoGlobal::tgNumero;
            item->ancho = qMin(ancho, 10);
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("#0;-#0");
        } else if (tipo == FieldType::Float || tipo == FieldType::Currency || tipo == FieldType::BCD ||
                   tipo == FieldType::FMTBcd || tipo == FieldType::LargeInt) {
            // Decimals and 64-bit integers are marked to be summed; the total itself appears only
            // if the listing has a group that totals, as imprimeTabla asks for.
            item->tipoCampo = TipoGlobal::tgFloat;
            item->ancho = qMin(ancho, 15);
            item->operacion = TipoOperacionCampo::ocSuma;
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("#,0.00;-#,0.00");
        } else if (tipo == FieldType::Date || tipo == FieldType::Time || tipo == FieldType::DateTime ||
                   tipo == FieldType::TimeStamp) {
            item->tipoCampo = TipoGlobal::tgFecha;
            // The default mask needs 10 characters, so the limit of 11 leaves one to spare.
            item->ancho = qMin(ancho, 11);
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("dd/mm/yyyy");
        } else if (tipo == FieldType::String || tipo == FieldType::WideString ||
                   tipo == FieldType::FixedChar || tipo == FieldType::FixedWideChar) {
            item->tipoCampo = TipoGlobal::tgTexto;
            item->ancho = qMin(ancho, limiteTexto);
        } else {
            // Booleans and every type not named above end here, at their full display width.
            item->tipoCampo = TipoGlobal::tgBooleano;
            item->ancho = ancho;
        }
        // The values for printing start equal to those of the item, so they must be copied after
        // the branches above have set them.
        item->opImp = item->operacion;
        item->tipoImp = item->tipoCampo;
        campos.push_back(std::move(item));
    }
    return campos;
}

// Writes the parameters one per line as name=value, for the report's heading. Numbers equal to
// zero, empty dates and empty texts are left out: with EMPLEADO = 0 and YEAR = 2020 the result is
// just "YEAR=2020".
QString paramsATexto(const VelaParams &params)
{
    QStringList lineas;
    for (int i = 0; i < params.count(); ++i) {
        const VelaParam &p = params.at(i);
        QString valor;
        switch (p.fieldType) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::LargeInt:
        case FieldType::AutoInc:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
        case FieldType::FMTBcd:
            valor = p.value.toDouble() != 0 ? p.value.toString() : QString();
            break;
        case FieldType::Boolean:
            valor = boolATextoSiNo(p.value.toBool());
            break;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::TimeStamp: {
            const DateTime fecha = p.value.isNull() ? DateTime() : p.value.toDateTime();
            valor = fecha.isEmpty() ? QString() : fechaCorta(fecha);
            break;
        }
        default:
            valor = p.value.isNull() || p.value.isEmpty() ? QString() : p.value.toString();
            break;
        }
        // An empty value means that the parameter was not filled in, so its whole line is dropped
        // and no blank line is left.
        if (!valor.isEmpty())
            lineas << p.name + u'=' + valor;
    }
    return lineas.join(QStringLiteral("\r\n"));
}

namespace {

// The chart that the listing's preview opens: over a copy of the rows and of the items, since the
// preview may outlive the screen that printed.
struct GraficaDeListado final
{
    ClientDataSet datos;
    std::vector<std::unique_ptr<CampoListado>> campos;
};

// Leaves a chart ready for the preview about to open. False, with nothing copied or prepared, when
// no item can be charted.
bool preparaGraficaListado(const std::vector<std::unique_ptr<CampoListado>> &items,
                           const ClientDataSet &dataSet, const QString &nombre,
                           const DatosImpresion &datosImpresion)
{
    const bool alguna =
        std::any_of(items.begin(), items.end(), [](const auto &c) { return esGraficable(*c, false); });
    if (!alguna)
        return false;
    // Held by a shared pointer inside the function below, so the copy lives as long as the preview
    // can still ask for the chart.
    auto copia = std::make_shared<GraficaDeListado>();
    // The chart of a filtered grid draws the rows the grid shows.
    copia->datos.copiaVista(dataSet);
    // Each item is copied in depth: the originals belong to the caller's vector and are gone when
    // the print call returns.
    for (const auto &c : items)
        copia->campos.push_back(std::make_unique<CampoListado>(*c));
    DatosImpresion datos = datosImpresion;
    datos.tipo = TipoFormato::tfImpresora;
    // Captures everything by value. The item pointers gathered inside point into the shared copy,
    // so they stay valid each time the chart is opened.
    preparaGraficaPreview([copia, nombre, datos](QWidget *padre) {
        Grafica grafica(padre);
        QList<CampoOpciones *> campos;
        for (const auto &c : copia->campos)
            campos << c.get();
        grafica.prepara(nombre, nombre, false, &copia->datos, campos, {});
        auto reporte = std::make_shared<ReporteGrafica>();
        bool imagenes = false;
        reporte->init(nullptr, datos, 0, imagenes, dirPlantillas());
        grafica.setReporte(std::move(reporte));
        grafica.generaGrafica();
    });
    return true;
}

// The file a grid export writes, asked in the save dialog; the folder chosen is kept.
bool escogeArchivoDeGrid(const QString &titulo, TipoFormato formato, QString &archivo)
{
    // One row per export format, with the extension for the proposed name and the filter for the
    // save dialog.
    struct Tipo
    {
        TipoFormato formato;
        const char *extension;
        const char *filtro;
    };
    static const Tipo tipos[] = {
        {TipoFormato::tfXLS, "xlsx", "Libro de Excel|*.xlsx"},
        {TipoFormato::tfPDF, "pdf", "Documento PDF|*.pdf"},
        {TipoFormato::tfHTML, "html", "Página HTML|*.html"},
        {TipoFormato::tfTXT, "txt", "Archivo de Texto|*.txt"},
        {TipoFormato::tfCSV, "csv", "Archivo CSV|*.csv"},
        {TipoFormato::tfRTF, "rtf", "Documento RTF|*.rtf"},
    };
    const auto it = std::find_if(std::begin(tipos), std::end(tipos),
                                 [formato](const Tipo &t) { return t.formato == formato; });
    // A format missing from the table falls back to the xlsx extension.
    const QString extension = QString::fromLatin1(it != std::end(tipos) ? it->extension : "xlsx");
    // Read as UTF-8 because the filters hold accented letters, as in "Página HTML"; Latin-1 would
    // garble them.
    const QString filtro = it != std::end(tipos) ? QString::fromUtf8(it->filtro) : QString();
    // Goes into the dialog as the proposal and comes out as the user's choice.
    archivo = nombreArchivoSalida(titulo, extension);
    if (!escogeArchivoGuarda(archivo, extension, filtro + QStringLiteral("|Todos|*.*")))
        return false;
    // Only a name without any extension gets one: "Puestos" becomes "Puestos.xlsx", while
    // "Puestos.dat" stays as typed.
    if (QFileInfo(archivo).suffix().isEmpty())
        archivo += u'.' + extension;
    recuerdaCarpetaSalida(archivo);
    return true;
}

// How a grid's column goes to a book of typed cells: a date or time field as dates, a number the
// grid shows as a number (not a code shown by its name) as numbers, the rest as the grid's texts.
enum class TipoCelda { Texto, Numero, Fecha };

// A numeric field with its own display text counts as text, so the book shows the same name as the
// grid and not the code behind it.
TipoCelda tipoDeCelda(const Field &campo)
{
    if (campo.isDateTimeField())
        return TipoCelda::Fecha;
    if (campo.isNumericField() && !campo.events().onGetText)
        return TipoCelda::Numero;
    return TipoCelda::Texto;
}

// What a grid's cell holds in a book of typed cells: what the grid shows, typed as its column;
// blank where the grid shows nothing.
QVariant valorDeCelda(const Field &campo)
{
    // The displayed text decides whether the cell is blank, so a value that the grid hides, such
    // as a zero shown as nothing, stays blank in the book too.
    const QString texto = campo.displayText();
    if (texto.trimmed().isEmpty())
        return {};
    // A null field that still displays something goes as that text; reading it as a number or a
    // date would put a made-up value in the cell.
    switch (campo.isNull() ? TipoCelda::Texto : tipoDeCelda(campo)) {
    case TipoCelda::Numero:
        return campo.asFloat();
    case TipoCelda::Fecha: {
        // A date or a time alone, with no moment of the local time made of it.
        const DateTime momento = campo.asDateTime();
        if (campo.dataType() == FieldType::Date)
            return momento.isValid() ? momento.toQDate() : QDate();
        if (campo.dataType() == FieldType::Time)
            return momento.isValid() ? momento.toQTime() : QTime();
        return momento.toQDateTime();
    }
    case TipoCelda::Texto:
        break;
    }
    return texto;
}

// The grid's rows as a book: a column per item under its title, typed cells with the grid's
// display format.
QByteArray libroDeGrid(const std::vector<std::unique_ptr<CampoListado>> &items, ClientDataSet &dataSet)
{
    // The columns, fields and decimals run in parallel, one per item. An item whose field is not
    // found keeps its place with a null pointer and blank cells, so the headings stay over their
    // own data.
    std::vector<ColumnaLibro> columnas;
    std::vector<const Field *> campos;
    for (const auto &item : items) {
        const Field *campo = dataSet.findField(item->formula);
        campos.push_back(campo);
        QString formato;
        if (campo != nullptr && tipoDeCelda(*campo) == TipoCelda::Fecha) {
            // The field's own display format wins; without one the default follows the type, so
            // that a date shows no time and a time shows no date.
            formato = !campo->displayFormat().isEmpty() ? formatoLibroDeMascara(campo->displayFormat(), true)
                      : campo->dataType() == FieldType::Date ? QStringLiteral("dd/mm/yyyy")
                      : campo->dataType() == FieldType::Time ? QStringLiteral("hh:mm:ss")
                                                             : QStringLiteral("dd/mm/yyyy hh:mm:ss");
        } else if (campo != nullptr && tipoDeCelda(*campo) == TipoCelda::Numero) {
            formato = formatoLibroDeMascara(
                !campo->displayFormat().isEmpty() ? campo->displayFormat() : item->mascara, false);
        }
        columnas.push_back({item->titulo, formato});
    }
    // A number goes rounded as its column shows it, so that the book's sums are the screen's.
    std::vector<int> decimales(columnas.size(), -1);
    for (std::size_t c = 0; c < columnas.size(); ++c) {
        if (campos[c] != nullptr && tipoDeCelda(*campos[c]) == TipoCelda::Numero &&
            !columnas[c].formato.isEmpty()) {
            // Counts the characters after the first point: "#,##0.00" has 8 with the point at
            // position 5, which gives 2. A format without a point gives 0, and -1 stays for
            // columns that are not rounded.
            const qsizetype punto = columnas[c].formato.indexOf(u'.');
            decimales[c] = punto < 0 ? 0 : int(columnas[c].formato.size() - punto - 1);
        }
    }
    std::vector<std::vector<QVariant>> filas;
    // The loop moves the data set's current record, which the grid on screen follows, so the
    // position is kept and restored afterwards.
    const RecordId marca = dataSet.bookmark();
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        std::vector<QVariant> fila;
        for (std::size_t c = 0; c < campos.size(); ++c) {
            QVariant v = campos[c] != nullptr ? valorDeCelda(*campos[c]) : QVariant();
            // Blank cells and texts are not doubles and pass unchanged. With two decimals 1234.567
            // becomes 123456.7, rounds to 123457 and is stored as 1234.57.
            if (decimales[c] >= 0 && v.typeId() == QMetaType::Double) {
                const double escala = std::pow(10.0, decimales[c]);
                v = std::round(v.toDouble() * escala) / escala;
            }
            fila.push_back(std::move(v));
        }
        filas.push_back(std::move(fila));
    }
    if (dataSet.bookmarkValid(marca))
        dataSet.gotoBookmark(marca);
    return libroXlsxDeColumnas(columnas, filas);
}

// The common path of every listing: checks for rows, asks for the file, generates the report and
// delivers it. False when the data set is null or empty, the user cancels the file, or generation
// or delivery fails. The items stay the caller's and are only borrowed through raw pointers.
bool salidaListado(const std::vector<std::unique_ptr<CampoListado>> &items, ClientDataSet *dataSet,
                   const QString &titulo, const ServiciosForma::Encabezado &encabezado, TipoFormato formato,
                   bool esPreview, const QString &campoColor = {}, const QString &nombreReporte = {},
                   bool conTotales = false)
{
    if (!dataSet || dataSet->isEmpty()) {
        dsDialogoError(QStringLiteral("Imprimir"),
                       QStringLiteral("El Grid ") + titulo + QStringLiteral(" está Vacío"));
        return false;
    }
    DatosImpresion datos;
    datos.tipo = formato;
    datos.copias = 1;
    datos.pagInicial = 1;
    datos.pagFinal = 999;
    // Without a report name of its own the listing is named after the screen, as in "Pantalla:
    // Puestos". The export file's name comes from the title alone.
    const QString nombre = nombreReporte.isEmpty() ? QStringLiteral("Pantalla: ") + titulo : nombreReporte;
    QString archivo;
    // Asked before any row is read, so cancelling costs nothing and leaves the data set where it
    // was.
    if (formato != TipoFormato::tfImpresora && !escogeArchivoDeGrid(titulo, formato, archivo))
        return false;
    // A spreadsheet takes the grid as a table: each heading over its column, typed cells.
    if (formato == TipoFormato::tfXLS) {
        datos.exportacion = archivo;
        // The function borrows the items and the data set by reference, so it has to be called
        // before salidaListado returns.
        return aplicaSalidaArchivo(datos, [&items, dataSet] { return libroDeGrid(items, *dataSet); });
    }
    ReporteListado listado(datos);
    if (formato == TipoFormato::tfImpresora) {
        listado.initGrid(encabezado.texto1, encabezado.texto2, nombre, encabezado.tipo1, encabezado.tipo2,
                         dirPlantillas());
    } else {
        listado.initExportacion(encabezado.texto1, encabezado.texto2, nombre, encabezado.tipo1,
                                encabezado.tipo2, dirPlantillas());
        // Written to the listing's own data, since that is what aplicaSalidaReporte receives
        // below.
        listado.datos().exportacion = archivo;
    }
    QList<CampoOpciones *> campos;
    for (const auto &c : items)
        campos << c.get();
    ReporteListado::Opciones opciones;
    opciones.esPreview = esPreview;
    opciones.campoColor = campoColor;
    // Generating the listing walks through the rows; the user's current record is put back both
    // after success and after an error.
    const RecordId marca = dataSet->bookmark();
    ReportePreparado reporte;
    try {
        // The company-level group, which totals the summed items, when the totals are asked for.
        GrupoOpciones empresa;
        // This group lives only inside the try block, so the prepared report must not keep a
        // pointer to it.
        empresa.titulo = QStringLiteral("Grupo Nivel Empresa");
        empresa.totalizar = true;
        reporte =
            listado.generaListado(nombre, opciones, *dataSet, campos,
                                  conTotales ? QList<GrupoOpciones *>{&empresa} : QList<GrupoOpciones *>{});
    } catch (const Error &e) {
        if (dataSet->bookmarkValid(marca))
            dataSet->gotoBookmark(marca);
        dsDialogoError(QStringLiteral("Imprimir"),
                       QStringLiteral("Error al Generar el Preview\r\n") + e.message());
        return false;
    }
    if (dataSet->bookmarkValid(marca))
        dataSet->gotoBookmark(marca);
    // Only a preview can open a chart. It is prepared before the report is delivered, because the
    // preview handler collects it while the window is being created.
    const bool grafica = esPreview && preparaGraficaListado(items, *dataSet, nombre, listado.datos());
    const bool ok = aplicaSalidaReporte(std::move(reporte), listado.datos(), esPreview, nombre, grafica);
    // The result is dropped on purpose: a chart that was prepared but not collected must not stay
    // pending for the next preview.
    tomaGraficaPreview();
    return ok;
}

// The items are a temporary that lasts until salidaListado returns, which is enough because the
// chart makes its own copies.
bool salidaGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                const ServiciosForma::Encabezado &encabezado, TipoFormato formato, bool esPreview,
                int limiteTexto = kAnchoTextoGrid)
{
    // A book takes its columns' widths from their titles: the names of the rows are not measured.
    return salidaListado(camposDeGrid(grid, limiteTexto, formato != TipoFormato::tfXLS), dataSet, titulo,
                         encabezado, formato, esPreview);
}

} // namespace

// Prints any item model by copying its texts into a temporary data set, with fields COLUMNA0,
// COLUMNA1 and so on, and previewing that. The model is read in full before the report is
// generated; one without rows ends in the empty-grid message.
bool imprimirModelo(const QAbstractItemModel &modelo, const QString &titulo,
                    const ServiciosForma::Encabezado &encabezado)
{
    ClientDataSet ds;
    std::vector<std::unique_ptr<CampoListado>> items;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        // Starts at 1 so that a column of empty texts still gets a field with a valid size.
        int ancho = 1;
        for (int r = 0; r < modelo.rowCount(); ++r)
            ancho = qMax(ancho, int(modelo.data(modelo.index(r, c)).toString().size()));
        ds.addFieldDef({QStringLiteral("COLUMNA%1").arg(c), FieldType::String, ancho});
        auto item = std::make_unique<CampoListado>();
        item->formula = QStringLiteral("COLUMNA%1").arg(c);
        item->titulo = modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        item->tipoCampo = item->tipoImp = TipoGlobal::tgTexto;
        // Only the printed width is limited: a longest text of 120 characters gives a field of 120
        // and an item of 50.
        item->ancho = qMin(ancho, 50);
        items.push_back(std::move(item));
    }
    // The rows the screen colours (the log's errors in red) keep their colour on paper.
    const auto colorDe = [&modelo](int r) {
        // The first cell with a colour decides for the whole row. Both brushes and plain colours
        // are accepted, since models return either for the foreground role; an empty result means
        // no colour.
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QVariant v = modelo.data(modelo.index(r, c), Qt::ForegroundRole);
            if (v.canConvert<QBrush>() && v.value<QBrush>().style() != Qt::NoBrush)
                return v.value<QBrush>().color().name();
            if (v.canConvert<QColor>() && v.value<QColor>().isValid())
                return v.value<QColor>().name();
        }
        return QString();
    };
    bool hayColores = false;
    for (int r = 0; r < modelo.rowCount() && !hayColores; ++r)
        hayColores = !colorDe(r).isEmpty();
    const QString campoColor = QStringLiteral("COLOR_RENGLON");
    // Added after the model's columns, so fieldAt(c) still matches column c, and before
    // createDataSet, which needs all the fields defined. It has no item and so prints no column of
    // its own; a colour name like "#ff0000" takes 7 of its 9 characters.
    if (hayColores)
        ds.addFieldDef({campoColor, FieldType::String, 9});
    ds.createDataSet();
    for (int r = 0; r < modelo.rowCount(); ++r) {
        ds.append();
        for (int c = 0; c < modelo.columnCount(); ++c)
            ds.fieldAt(c).setAsString(modelo.data(modelo.index(r, c)).toString());
        if (hayColores)
            ds.field(campoColor).setAsString(colorDe(r));
        ds.post();
    }
    return salidaListado(items, &ds, titulo, encabezado, TipoFormato::tfImpresora, true,
                         hayColores ? campoColor : QString());
}

// Prints items prepared by the caller, with the company-level totals. The name serves as title and
// report name alike, so no "Pantalla: " is put before it.
bool imprimeTabla(const std::vector<std::unique_ptr<CampoListado>> &items, ClientDataSet &dataSet,
                  const QString &nombre, bool esPreview)
{
    return salidaListado(items, &dataSet, nombre, {}, TipoFormato::tfImpresora, esPreview, {}, nombre, true);
}

// Opens the grid in the preview, with texts limited to the default kAnchoTextoGrid.
bool imprimirGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, TipoFormato::tfImpresora, true);
}

// Writes the grid to a file in the given format, with no preview. False also covers a cancelled
// save dialog, so it does not always mean an error.
bool exportarGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado, TipoFormato formato)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, formato, false);
}

// The filled-in parameters become the heading's first text; its other members keep their defaults.
bool imprimirGridParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                        const VelaParams &params)
{
    ServiciosForma::Encabezado encabezado;
    encabezado.texto1 = paramsATexto(params);
    return imprimirGrid(grid, dataSet, titulo, encabezado);
}

// Differs from imprimirGrid only in the limit for text columns, kAnchoTextoListado.
bool imprimirGridListado(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                         const ServiciosForma::Encabezado &encabezado)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, TipoFormato::tfImpresora, true, kAnchoTextoListado);
}

// The file counterpart of imprimirGridListado, with the same limit for texts, so that both outputs
// cut them alike.
bool exportarGridListado(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                         const ServiciosForma::Encabezado &encabezado, TipoFormato formato)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, formato, false, kAnchoTextoListado);
}

bool imprimirGridListadoParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const VelaParams &params)
{
    ServiciosForma::Encabezado encabezado;
    encabezado.texto1 = paramsATexto(params);
    return imprimirGridListado(grid, dataSet, titulo, encabezado);
}

// Takes the parameters before the title, unlike imprimirGridListadoParams.
bool exportarGridListadoParams(QAbstractItemView &grid, ClientDataSet *dataSet, const VelaParams &params,
                               const QString &titulo, TipoFormato formato)
{
    ServiciosForma::Encabezado encabezado;
    encabezado.texto1 = paramsATexto(params);
    return exportarGridListado(grid, dataSet, titulo, encabezado, formato);
}

// Makes a one-page report of a form as it looks now, holding both a bitmap and a recorded drawing
// of it. The form is only read and may be closed once this returns.
ReportePreparado paginaDeForma(QWidget &forma)
{
    ReportePreparado r;
    r.titulo = forma.windowTitle();
    const QImage imagen = forma.grab().toImage();
    PaginaPreparada pagina;
    ItemPagina item;
    item.clase = ItemPagina::Clase::Imagen;
    item.imagen = imagen;
    // The picture records the painting commands instead of pixels, so it can be enlarged to the
    // printer's resolution without blurring.
    auto dibujo = std::make_shared<QPicture>();
    {
        QPainter painter(dibujo.get());
        forma.render(&painter);
    }
    // Set by hand to the form's full size; the recorded bounds cover only what was painted, and
    // the drawing would be scaled differently from the bitmap.
    dibujo->setBoundingRect(QRect(QPoint(0, 0), forma.size()));
    item.dibujo = std::move(dibujo);
    // Sizes are in points, 72 to the inch, so 36 leaves a margin of half an inch on each side: a
    // page of 612 by 792 leaves 540 by 720.
    const QRectF area(36, 36, r.tamanoPagina.width() - 72, r.tamanoPagina.height() - 72);
    // Fits the image to the area in proportion, then limits it to 0.75 points per pixel, which is
    // 96 pixels to the inch. In an area of 540 by 720, an image of 400 by 300 would grow to 540 by
    // 405 and is held at 300 by 225; one of 1000 by 500 shrinks to 540 by 270 and stays so.
    QSizeF tamano = QSizeF(imagen.size()).scaled(area.size(), Qt::KeepAspectRatio);
    if (tamano.width() > imagen.width() * 0.75 && imagen.width() > 0)
        tamano = QSizeF(imagen.size()) * 0.75; // never larger than the screen's size on paper
    item.rect = QRectF(area.topLeft(), tamano);
    pagina.items.push_back(item);
    r.paginas.push_back(std::move(pagina));
    return r;
}

// Connects the report output to the program: the template folder and configured printer, the
// handlers in ServiciosSalida, the preview's print action and the grid and form services. Calling
// it again replaces them.
void instalaSalidaReportes(ServiciosForma &servicios, std::function<QString()> plantillas,
                           std::function<int()> impresoraDefault)
{
    config().dirPlantillas = std::move(plantillas);
    config().impresoraDefault = std::move(impresoraDefault);
    ServiciosSalida &salida = ServiciosSalida::actuales();
    salida.preview = [](std::shared_ptr<ReportePreparado> reporte, const QString &nombre, bool grafica) {
        // Above the window that asked for it: the modal editor that runs the report, when there is one.
        QWidget *dueno = QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget()
                                                                      : QApplication::activeWindow();
        auto *preview = new Preview(std::move(reporte), nombre, dueno);
        // Noted for previewAbierto and imprimePreviewAPdf; a newer preview takes the place of the
        // earlier one, which stays open.
        config().ultimoPreview = preview;
        preview->setShowGrafica(grafica);
        if (grafica)
            preview->setGrafica(tomaGraficaPreview());
    };
    salida.imprime = [](const ReportePreparado &reporte, int impresora) {
        return imprimeReporte(reporte, impresora);
    };
    salida.abreDocumento = [](const QString &archivo) {
        const QUrl url = QUrl::fromLocalFile(archivo);
        // The check on the document comes first, and the && keeps a refused file from reaching any
        // opener. A refusal and a failed opening show the same message, which tells where the file
        // was left.
        const bool abierto =
            documentoPermitido(archivo) &&
            (config().abreEscritorio ? config().abreEscritorio(url) : QDesktopServices::openUrl(url));
        if (!abierto)
            dsDialogoError(
                QStringLiteral("Problemas al Abrir Documento"),
                QString::fromUtf8("No hay un programa configurado para abrir el archivo \" %1 \".\r\n"
                                  "El archivo quedó en la carpeta %2")
                    .arg(QFileInfo(archivo).fileName(),
                         QDir::toNativeSeparators(QFileInfo(archivo).absolutePath())));
    };
    // Printing from the preview uses the printer number stored in the report, so the report's own
    // choice comes before the last printer used.
    Preview::setImpresion(
        [](const ReportePreparado &reporte) { return imprimeReporte(reporte, reporte.impresora); });
    // The result is ignored here and in the export below, because failures have already been shown
    // to the user by then.
    servicios.imprimeGrid = [](QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const QString &, const ServiciosForma::Encabezado &encabezado) {
        imprimirGrid(grid, dataSet, titulo, encabezado);
    };
    servicios.exportaGrid = [](QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const QString &, const ServiciosForma::Encabezado &encabezado) {
        exportarGrid(grid, dataSet, titulo, encabezado, TipoFormato::tfXLS);
    };
    // The form goes directly to the print dialog, with no preview in between.
    servicios.imprimeForma = [](QWidget &forma) { imprimeReporte(paginaDeForma(forma)); };
}

} // namespace cardo
