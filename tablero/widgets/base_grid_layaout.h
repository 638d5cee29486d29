#pragma once

#include "ui/forms/base_consulta.h"

namespace cardo {

// The screen of one board: a grid panel ("GridPanelBase") of 4 columns by 5 rows in equal
// shares, on which the board's widgets are placed. Its data come from the loaders, so connecting
// and refreshing do nothing. The panel's minimum size is raised on a 1920 by 1080 monitor.
class BaseGridLayaout final : public BaseConsulta
{
    Q_OBJECT
public:
    static constexpr int kColumnas = 4;
    static constexpr int kRenglones = 5;

    explicit BaseGridLayaout(QWidget *parent);

    QWidget *gridPanelBase() const { return m_gridPanelBase; }
    bool isFUllHD() const;
    void aplicarMinimos();
    static QSize minimos(bool fullHD) { return fullHD ? QSize(800, 513) : QSize(748, 423); }

protected:
    void conectaDatos() override {}
    void refrescaDatos() override {}
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_gridPanelBase;
};

} // namespace cardo
