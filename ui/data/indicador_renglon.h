#pragma once

#include <QHeaderView>

namespace cardo {

// The row indicator of the editable grids (VelaDbGrid): a narrow vertical header that marks the data set's
// current row with a small arrow and shows no row numbers.
class IndicadorRenglon final : public QHeaderView
{
    Q_OBJECT
public:
    explicit IndicadorRenglon(QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace cardo
