#pragma once

#include <QString>

class QChart;
class QChartView;
class QWidget;

namespace cardo {

class ClientDataSet;
class VelaGrid;

// The columns of a level's rows in a grid: the level's code (titled with its criterion), the
// description, the budget, the real count, the vacancies and excess (the calculated ones of the
// budget itself) and the rate.
void muestraColumnasConteo(VelaGrid &grid, int nivel, const QString &criterio, bool esPresupuesto);

// The headcount charts over the rows shown of a level: the bars of "Presupuesto" (CT_CUANTOS) and
// "Real" (CT_REAL) by the code of the level's field, and the pie of the real headcount by
// description, each slice with its percentage and the slices under 5 % joined in "Otros".
QChartView *creaGraficaConteo(QWidget *parent, const QString &nombre);
void llenaBarrasConteo(QChartView &vista, ClientDataSet &ds, int campoCodigo);
// False when the rows have no real employees (the pie is left empty).
bool llenaPastelConteo(QChartView &vista, ClientDataSet &ds, int campoCodigo);

} // namespace cardo
