/*
 * Asks the user and passes a form's grid or image to the routines registered in ServiciosForma.
 * imprimeForma and exportaForma look up the form's first data set grid and go on in
 * imprimeFormaGrid and exportaFormaGrid, which also accept a grid picked by the caller. Without a
 * grid the two differ: printing turns to the form's image, export only shows a message.
 */
#include "ui/forms/salida_forma.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/data/data_set_table_model.h"

#include <QAbstractItemView>
#include <QWidget>

namespace cardo {

static const char *const kSalidaImprimirTitulo = "Imprimir...";
static const char *const kSalidaExportarTitulo = "Exportar...";

// The search goes down through nested children, and a view counts only if its model is a
// DataSetTableModel, so plain lists and tables are passed over.
QAbstractItemView *primerGridDeForma(const QWidget &forma)
{
    const QList<QAbstractItemView *> grids = forma.findChildren<QAbstractItemView *>();
    for (QAbstractItemView *grid : grids) {
        // The frozen columns of an editable grid are a view of the same grid, not a grid of their own.
        if (qobject_cast<QAbstractItemView *>(grid->parentWidget()) == nullptr &&
            qobject_cast<DataSetTableModel *>(grid->model()) != nullptr) {
            return grid;
        }
    }
    return nullptr;
}

ClientDataSet *dataSetDeGrid(const QAbstractItemView &grid)
{
    if (auto *modelo = qobject_cast<DataSetTableModel *>(grid.model())) {
        return modelo->dataSet();
    }
    return nullptr;
}

void imprimeForma(QWidget &forma, const ServiciosForma::Encabezado &encabezado, const QString &preguntaGrid,
                  const QString &preguntaPantalla)
{
    imprimeFormaGrid(forma, primerGridDeForma(forma), encabezado, preguntaGrid, preguntaPantalla);
}

void imprimeFormaGrid(QWidget &forma, QAbstractItemView *grid, const ServiciosForma::Encabezado &encabezado,
                      const QString &preguntaGrid, const QString &preguntaPantalla)
{
    const ServiciosForma &servicios = ServiciosForma::actuales();
    const QString titulo = QString::fromUtf8(kSalidaImprimirTitulo);
    if (grid != nullptr) {
        // The question comes before the check of the routine: with none registered the user is
        // still asked, and Yes does nothing. After No the function ends as well, without offering
        // the form's image.
        if (dialogoConfirma(titulo, preguntaGrid, 0, MsgDlgBtn::mbYes) && servicios.imprimeGrid) {
            // The data set is null when the grid handed in shows another kind of model.
            servicios.imprimeGrid(*grid, dataSetDeGrid(*grid), forma.windowTitle(), QStringLiteral("IM"),
                                  encabezado);
        }
        return;
    }
    if (dialogoConfirma(titulo, preguntaPantalla, 0, MsgDlgBtn::mbYes) && servicios.imprimeForma) {
        servicios.imprimeForma(forma);
    }
}

void exportaGridDeForma(QWidget &forma, QAbstractItemView &grid, const ServiciosForma::Encabezado &encabezado)
{
    // The caption is read at the moment of export, so a title changed while the form is open is
    // the one used.
    exportaGridDeForma(forma, grid, forma.windowTitle(), encabezado);
}

void exportaGridDeForma(QWidget &, QAbstractItemView &grid, const QString &titulo,
                        const ServiciosForma::Encabezado &encabezado)
{
    const ServiciosForma &servicios = ServiciosForma::actuales();
    if (servicios.exportaGrid) {
        servicios.exportaGrid(grid, dataSetDeGrid(grid), titulo, QStringLiteral("IM"), encabezado);
    }
}

void exportaForma(QWidget &forma, const ServiciosForma::Encabezado &encabezado, const QString &pregunta,
                  const QString &sinGrid)
{
    exportaFormaGrid(forma, primerGridDeForma(forma), encabezado, pregunta, sinGrid);
}

void exportaFormaGrid(QWidget &forma, QAbstractItemView *grid, const ServiciosForma::Encabezado &encabezado,
                      const QString &pregunta, const QString &sinGrid)
{
    const QString titulo = QString::fromUtf8(kSalidaExportarTitulo);
    if (grid != nullptr) {
        if (dialogoConfirma(titulo, pregunta, 0, MsgDlgBtn::mbYes)) {
            exportaGridDeForma(forma, *grid, encabezado);
        }
        return;
    }
    dialogoInformacion(titulo, sinGrid, 0);
}

} // namespace cardo
