/*
 * Turns the rows of a board's definition into widgets on a grid panel. One pass over the data set
 * checks each row's type and style, builds the matching widget from the row's fields and places it
 * by the cell and spans read with it. The template charts must be set before that pass, because a
 * chart copies its look while it is being built. New widgets get the panel as parent, so Qt owns
 * them from the start and the cell record only points to them.
 */
#include "tablero/widgets/grid_panel_layout.h"

#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"
#include "tablero/widgets/graficas_dashlets.h"
#include "tablero/widgets/indicadores.h"
#include "tablero/widgets/indicadores_listado.h"

#include <QChart>
#include <QGridLayout>
#include <QLabel>

#include <exception>

namespace cardo {

namespace {

void gridLayoutError(const std::exception &error)
{
    dialogoError(QStringLiteral("Error"), QString::fromUtf8(error.what()), 0);
}

} // namespace

GridPanelLayout::GridPanelLayout(QWidget &gridPanelBase)
    : m_gridPanelBase(gridPanelBase)
{}

// Walks the data set from its first row and leaves the cursor at the end. A failure inside
// crearComponentesUI costs only that row's widget, since it is caught there. An error raised in
// this loop itself, for example on reading DashletTipo, ends the walk, and the widgets placed so
// far stay.
void GridPanelLayout::generarTablero(VelaClientDataSet *dataSet)
{
    if (dataSet == nullptr) {
        return;
    }
    try {
        dataSet->first();
        int numero = 0;
        while (!dataSet->eof()) {
            const int tipo = dataSet->field(QStringLiteral("DashletTipo")).asInteger();
            EstiloDashlet estilo = EstiloDashlet::tpNingunoEstilo;
            // Type 1 is a list, 2 a chart and 3 a KPI. A chart row also needs a style from 1 to 4:
            // with style 5 the row is skipped without an error box and without using up a number.
            // DashletEstilo is read for charts alone, so other rows do not depend on it.
            bool valido = tipo == 1 || tipo == 3;
            if (tipo == 2) {
                const int e = dataSet->field(QStringLiteral("DashletEstilo")).asInteger();
                valido = e >= 1 && e <= 4;
                estilo = valido ? EstiloDashlet(e) : EstiloDashlet::tpNingunoEstilo;
            }
            if (valido) {
                agregarComponenteGrid(crearComponentesUI(*dataSet, tipo, numero, estilo));
                ++numero;
            }
            dataSet->next();
        }
    } catch (const std::exception &error) {
        gridLayoutError(error);
    }
}

ComponenteGridDashlet GridPanelLayout::crearComponentesUI(VelaClientDataSet &ds, int tipo,
                                                          int iNumeroComponente, EstiloDashlet estilo)
{
    ComponenteGridDashlet c;
    c.elemento = iNumeroComponente;
    try {
        const auto texto = [&ds](const char *campo) {
            return ds.field(QString::fromLatin1(campo)).asString();
        };
        const auto entero = [&ds](const char *campo) {
            return ds.field(QString::fromLatin1(campo)).asInteger();
        };
        // The fields count cells from 1 and the grid from 0: TabDashCol 3 becomes column 2.
        c.columna = entero("TabDashCol") - 1;
        c.renglon = entero("TabDashRow") - 1;
        c.columnaWidth = entero("TabDashWidth");
        c.renglonHeight = entero("TabDashHeight");
        const int id = entero("DashletID");
        c.dashletID = id;
        if (tipo == 3) {
            // Every field is read before the widget exists, so a missing one leaves no widget.
            const QString titulo = texto("DashletNombre");
            const QString subTitulo = texto("DashletSubTitulo");
            const int iconos = entero("DashletIconos");
            const QString iconosDesc = texto("DashletIconosDesc");
            const QString formato = texto("DashletFormato");
            const QString formatoSub = texto("DashletFormatoSub");
            const QString tendenciaDesc = texto("DashletTendenciaDesc");
            c.name = nombreIndicador(id);
            auto *kpi = new Indicadores(c.name, &m_gridPanelBase);
            kpi->setTitulo(titulo);
            kpi->setSubTitulo(subTitulo);
            kpi->labelTendencia()->clear();
            kpi->setDashletIconos(iconos);
            kpi->setDashletIconosDesc(iconosDesc);
            kpi->setDashletFormato(formato);
            kpi->setDashletFormatoSub(formatoSub);
            kpi->setDashletTendenciaDesc(tendenciaDesc);
            // Assigned after the setters, so a record that carries a control stands for a fully
            // prepared widget.
            c.control = kpi;
        } else if (tipo == 2) {
            const QString titulo = texto("DashletNombre");
            c.name = nombreGrafica(id);
            auto *chart = new GraficasDashlets(estilo, c.name, &m_gridPanelBase);
            // The last arm takes whatever is not columns, bars or pie; generarTablero lets only
            // styles 1 to 4 through. A template that was not set leaves a null pointer, and the
            // copy is skipped.
            const QChart *plantilla = estilo == EstiloDashlet::tpColumnas ? m_columnasVertical
                                      : estilo == EstiloDashlet::tpBarras ? m_barrasHorizontal
                                      : estilo == EstiloDashlet::tpPastel ? m_pie
                                                                          : m_horizStack;
            if (plantilla != nullptr) {
                chart->copiaPlantilla(*plantilla);
            }
            chart->definirPropiedades();
            chart->setTitulo(titulo);
            c.control = chart;
        } else {
            const QString titulo = texto("DashletNombre");
            c.name = nombreListado(id);
            auto *lista = new IndicadoresListado(c.name, &m_gridPanelBase);
            lista->setTitulo(titulo);
            lista->setBorde();
            c.control = lista;
        }
    } catch (const std::exception &error) {
        gridLayoutError(error);
        c.control = nullptr;
    }
    return c;
}

void GridPanelLayout::agregarComponenteGrid(const ComponenteGridDashlet &componente)
{
    if (componente.control == nullptr) {
        return;
    }
    auto *grid = qobject_cast<QGridLayout *>(m_gridPanelBase.layout());
    if (grid == nullptr) {
        return;
    }
    // Spans below 1 count as 1, because QGridLayout reads a span of -1 as "up to the edge".
    grid->addWidget(componente.control, componente.renglon, componente.columna,
                    qMax(1, componente.renglonHeight), qMax(1, componente.columnaWidth));
}

} // namespace cardo
