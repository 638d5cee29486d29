#pragma once

#include "reportes/motor/paginas.h"
#include "ui/forms/servicios_forma.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QUrl;
class QPrinter;
class QWidget;

namespace cardo {

class CampoListado;
class Preview;
class ClientDataSet;
class VelaParams;

// Prints the report's pages from its first to its last page, its copies. The print dialog comes
// first, on the printer impresoraDelDialogo gives; where no printer is installed, and whenever the
// user picks it there, the pages go to the PDF file named in the dialog (it starts in the output
// folder, named after the report), written whole or not at all. False when the user cancels, or
// after its message when printing failed.
bool imprimeReporte(const ReportePreparado &reporte, int impresora = -1);
void imprimeReporte(const ReportePreparado &reporte, QPrinter &printer);

// The computer's print queues, in the order reports number them, and its default queue (test
// seam: an installed source replaces the system's list, its first name the default; an empty
// function returns to the system's).
QStringList impresorasInstaladas();
QString impresoraOmision();
void instalaFuenteImpresoras(std::function<QStringList()> fuente);

// The queue the print dialog starts on (kImpresoraPdf for a PDF file): the printer the report
// names (its position among the installed ones), else the dialog's last choice while it is still
// there, else the position chosen in "Impresora...", else the default queue; a PDF file where no
// printer is installed.
QString impresoraDelDialogo(int impresora);

// Test seam of the print dialog: while set, it is asked instead, with the printer as the dialog
// would receive it (and the name of the queue it starts on); true prints on the printer as it
// leaves it.
void setDialogoImpresionPrueba(std::function<bool(QPrinter &printer)> dialogo);
void setDialogoImpresionEnImpresoraPrueba(
    std::function<bool(QPrinter &printer, const QString &impresora)> dialogo);

// While alive, every print dialog is answered with the PDF file, and the preview's page range
// dialog with the values it offers: printing runs without a modal dialog (tests, the road test).
class ImpresionAPdf final
{
public:
    explicit ImpresionAPdf(const QString &archivo);
    ~ImpresionAPdf();
    ImpresionAPdf(const ImpresionAPdf &) = delete;
    ImpresionAPdf &operator=(const ImpresionAPdf &) = delete;
    // How many print dialogs were answered.
    int impresiones() const { return *m_impresiones; }

private:
    std::shared_ptr<int> m_impresiones;
};

// The preview opened last by the installed output services while it is open, else null.
Preview *previewAbierto();
// The preview opened last printed to the PDF file through its "Imprimir", without a modal dialog,
// then closed; false when no preview is open or nothing was written.
bool imprimePreviewAPdf(const QString &archivo);

// The folder where grid exports and PDF prints start, read from and kept in the client settings
// once the user chose a file; without these, the user's documents folder, not kept.
void instalaCarpetaSalida(std::function<QString()> lee, std::function<void(const QString &)> graba);
// The print dialog's last choice (a print queue's name, or kImpresoraPdf for a PDF file), read
// from and kept in the client settings: the next print starts on it.
inline constexpr const char *kImpresoraPdf = "PDF";
void instalaImpresoraSalida(std::function<QString()> lee, std::function<void(const QString &)> graba);

// Test seam of the desktop's opener of documents (QDesktopServices): true when a program took it.
void setAbreDocumentoEscritorio(std::function<bool(const QUrl &url)> abre);

// The width limit of a text column in a screen's quick listing, and in the listings of the report
// editors' family (wizards' and selection grids, the stamping wizard, the journal editor).
inline constexpr int kAnchoTextoGrid = 50;
inline constexpr int kAnchoTextoListado = 500;

// The field items of a grid's visible columns in the order shown: each column's field, caption,
// width limited by its type (texts by limiteTexto), mask (the type's default when it has none) and
// a sum for floats. Hidden columns and columns without a field are left out. A code the grid shows
// by its name is as wide as the longest name it shows, unless midiendoNombres is false (a book of
// typed cells takes no widths): then it keeps its field's width, and no row's name is made.
std::vector<std::unique_ptr<CampoListado>>
camposDeGrid(const QAbstractItemView &grid, int limiteTexto = kAnchoTextoGrid, bool midiendoNombres = true);

// "Name=value" lines of the parameters that have a value, joined by CR LF.
QString paramsATexto(const VelaParams &params);

// The quick listing of a grid: preview (tfImpresora) or export in the format to the file the user
// chooses in the save dialog (in the output folder, named after the title). "El Grid <titulo> está
// Vacío" for an empty data set; false then, and when the user cancels the file.
bool imprimirGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado);
bool exportarGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado, TipoFormato formato);
// With the parameters' text as the header.
bool imprimirGridParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                        const VelaParams &params);

// The same listings for the report editors' family: text columns up to kAnchoTextoListado, and
// the export with the parameters' text as the header (the parameters come before the title).
bool imprimirGridListado(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                         const ServiciosForma::Encabezado &encabezado);
bool exportarGridListado(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                         const ServiciosForma::Encabezado &encabezado, TipoFormato formato);
bool imprimirGridListadoParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const VelaParams &params);
bool exportarGridListadoParams(QAbstractItemView &grid, ClientDataSet *dataSet, const VelaParams &params,
                               const QString &titulo, TipoFormato formato);

// The rows of a data set printed as a listing of the items (each item's formula names its field)
// under the report's name, with the totals of the summed items: to the preview or to the printer. False,
// after its message, when it could not.
bool imprimeTabla(const std::vector<std::unique_ptr<CampoListado>> &items, ClientDataSet &dataSet,
                  const QString &nombre, bool esPreview);

// The quick listing of any model's display texts (a grid without a data set), previewed.
bool imprimirModelo(const QAbstractItemModel &modelo, const QString &titulo,
                    const ServiciosForma::Encabezado &encabezado);

// A single page holding the widget's image, fitted to the page.
ReportePreparado paginaDeForma(QWidget &forma);

// Fills the engine's output services (preview window, printer, opening documents) and the
// base forms' three printing hooks.
void instalaSalidaReportes(ServiciosForma &servicios, std::function<QString()> dirPlantillas = {},
                           std::function<int()> impresoraDefault = {});

} // namespace cardo
