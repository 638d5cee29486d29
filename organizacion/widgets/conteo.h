#pragma once

#include "ui/forms/base_grid_lectura.h"

class QChartView;

namespace cardo {

class DmConteo;

// "Presupuesto de Personal": the headcount budget's totals by its first criterion, with the bar
// chart of the budget against the real count. Add and modify open the budget editor; without
// criteria configured the configuration opens first.
class Conteo final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50055;
    static constexpr int kDerecho = 131;

    Conteo(DmConteo &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("Conteo"); }
    QChartView *barras() const { return m_barras; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void desconectaDatos() override;
    void agregar() override;
    void modificar() override;

private:
    void muestra();

    DmConteo &m_dm;
    QChartView *m_barras;
};

} // namespace cardo
