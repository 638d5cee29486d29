#pragma once

#include "ui/search/escoge_grid.h"

class QRadioButton;

namespace cardo {

// The chooser of payroll accumulators: a concept and the kind of accumulation.
class EscogeAcumulado : public EscogeGrid
{
    Q_OBJECT
public:
    explicit EscogeAcumulado(QWidget *parent = nullptr);

    // 1 monthly, 2 bimonthly, 3 yearly.
    int tipo() const;
    void setTipo(int tipo);

protected:
    QString getFormula() override;

private:
    QRadioButton *m_tipos[3];
};

} // namespace cardo
