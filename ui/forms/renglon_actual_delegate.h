#pragma once

#include <QStyledItemDelegate>

namespace cardo {

// The cell drawing of the editable grids: the cells of the data set's current row are lilac
// (237, 230, 249) with the window-text colour, the selected cell purple (212, 188, 251) with the
// highlight-text colour; everything else is the grid's default drawing.
class RenglonActualDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RenglonActualDelegate(QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace cardo
