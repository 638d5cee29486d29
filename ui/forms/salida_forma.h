#pragma once

#include "ui/forms/servicios_forma.h"

#include <QString>

class QAbstractItemView;
class QWidget;

namespace cardo {

// The printing and export of a form, shared by the screens and dialogs, which differ only in the
// wording of their questions. The forms' own texts come in already filled with the caption.

// The first grid of the form in the order of creation, or nullptr.
QAbstractItemView *primerGridDeForma(const QWidget &forma);
// The data set that a grid shows through its table model, or nullptr.
ClientDataSet *dataSetDeGrid(const QAbstractItemView &grid);

// With a grid: asks "Imprimir..." / preguntaGrid and on Yes prints the grid as a quick listing;
// without one: asks preguntaPantalla and on Yes prints the form's image.
void imprimeForma(QWidget &forma, const ServiciosForma::Encabezado &encabezado, const QString &preguntaGrid,
                  const QString &preguntaPantalla);
// With a grid: asks "Exportar..." / pregunta and on Yes exports it; without one, the information
// box "Exportar..." / sinGrid.
void exportaForma(QWidget &forma, const ServiciosForma::Encabezado &encabezado, const QString &pregunta,
                  const QString &sinGrid);
// The same for a grid that the form chooses (nullptr: the form has none).
void imprimeFormaGrid(QWidget &forma, QAbstractItemView *grid, const ServiciosForma::Encabezado &encabezado,
                      const QString &preguntaGrid, const QString &preguntaPantalla);
void exportaFormaGrid(QWidget &forma, QAbstractItemView *grid, const ServiciosForma::Encabezado &encabezado,
                      const QString &pregunta, const QString &sinGrid);
// Exports the grid without asking.
void exportaGridDeForma(QWidget &forma, QAbstractItemView &grid,
                        const ServiciosForma::Encabezado &encabezado);
// The same under a title of its own (a form with several grids names each one).
void exportaGridDeForma(QWidget &forma, QAbstractItemView &grid, const QString &titulo,
                        const ServiciosForma::Encabezado &encabezado);

} // namespace cardo
