#pragma once

#include "reportes/motor/paginas.h"
#include "ui/forms/servicios_forma.h"

#include <QString>

#include <memory>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QPrinter;
class QWidget;

namespace cardo {

class CampoListado;
class ClientDataSet;
class VelaParams;

// Prints the report's pages from its first to its last page, its copies, on a printer: the one
// of the index among the installed printers, below 0 the default one. While a PDF file is set
// (tests) the pages go to it through the printer instead. False, after the message "No Hay
// Impresoras Instaladas", when there is no printer.
bool imprimeReporte(const ReportePreparado &reporte, int impresora = -1);
void imprimeReporte(const ReportePreparado &reporte, QPrinter &printer);
void setArchivoPdfImpresion(const QString &archivo);

// The field items of a grid's visible columns in the order shown: each column's field, caption,
// width limited by its type, mask (the type's default when it has none) and a sum for floats.
std::vector<std::unique_ptr<CampoListado>> camposDeGrid(const QAbstractItemView &grid);

// "Name=value" lines of the parameters that have a value, joined by CR LF.
QString paramsATexto(const VelaParams &params);

// The quick listing of a grid: preview (tfImpresora) or export in the format to a new file in
// the private temporary folder. "El Grid <titulo> está Vacío" for an empty data set; false then.
bool imprimirGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado);
bool exportarGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado, TipoFormato formato);
// With the parameters' text as the header.
bool imprimirGridParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                        const VelaParams &params);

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
