#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

class VelaClientDataSet;

// The chart style of a dashlet definition ("DashletEstilo"); lists and KPIs carry none.
enum class EstiloDashlet {
    tpNingunoEstilo = 0,
    tpColumnas = 1,
    tpBarras = 2,
    tpPastel = 3,
    tpHorizStack = 4
};

// The names by which a delivered result finds its widget on a board.
inline QString nombreListado(int dashletID)
{
    return QStringLiteral("LISTADO_%1").arg(dashletID);
}
inline QString nombreGrafica(int dashletID)
{
    return QStringLiteral("GRAFICA_%1").arg(dashletID);
}
inline QString nombreIndicador(int dashletID)
{
    return QStringLiteral("INDICADOR_%1").arg(dashletID);
}

// A dashlet result: widget name, the loaded result (shared with the widget that shows it, so it
// outlives the loader), error text, chart style, board position, board id.
using InfoIndicadoresGraficasCall =
    std::function<void(const QString &nombreComponente, const std::shared_ptr<VelaClientDataSet> &dataSet,
                       const QString &error, EstiloDashlet estilo, int posTablero, int tableroID)>;
// The start (true) and end (false) notice of a loader.
using InfoIndicadoresGraficasLoadAnimationCall =
    std::function<void(int posTablero, int tableroID, bool inicioAnimacion)>;

} // namespace cardo
