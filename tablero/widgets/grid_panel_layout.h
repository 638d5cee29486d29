#pragma once

#include "tablero/dashlet_tipos.h"

#include <QString>

#include <memory>

class QChart;
class QWidget;

namespace cardo {

class VelaClientDataSet;

// Where one widget of a board goes: its name, the widget (none when it could not be made), its
// top-left cell counted from 0, its spans and its running number on the board.
struct ComponenteGridDashlet final
{
    QString name;
    QWidget *control = nullptr;
    int columna = 0;
    int renglon = 0;
    int columnaWidth = 1;
    int renglonHeight = 1;
    int elemento = 0;
    int dashletID = 0;
};

// Fills a board's grid panel from the board's dashlet definitions: one widget per list, KPI
// and chart row, each at its cell with its spans. A widget that cannot be made is missing from
// the board and the others keep their places; every failure shows the error box "Error".
class GridPanelLayout final
{
public:
    explicit GridPanelLayout(QWidget &gridPanelBase);

    void setBaseChartBarrasHorizontal(const QChart *value) { m_barrasHorizontal = value; }
    void setBaseChartColumnasVertical(const QChart *value) { m_columnasVertical = value; }
    void setBaseChartPie(const QChart *value) { m_pie = value; }
    void setBaseHorizStack(const QChart *value) { m_horizStack = value; }

    void generarTablero(VelaClientDataSet *dataSet);

    // The cell record of the current row with its widget; without widget when a field is missing.
    ComponenteGridDashlet crearComponentesUI(VelaClientDataSet &dataSet, int tipo, int iNumeroComponente,
                                             EstiloDashlet estilo);
    void agregarComponenteGrid(const ComponenteGridDashlet &componente);

private:
    QWidget &m_gridPanelBase;
    const QChart *m_barrasHorizontal = nullptr;
    const QChart *m_columnasVertical = nullptr;
    const QChart *m_pie = nullptr;
    const QChart *m_horizStack = nullptr;
};

} // namespace cardo
