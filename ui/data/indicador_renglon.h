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

    // The header shows no text: its size is its own width by a row's height, never measured
    // from the model's row numbers (the base class lays out the texts of up to 200 rows each
    // time the view's geometry changes).
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace cardo
