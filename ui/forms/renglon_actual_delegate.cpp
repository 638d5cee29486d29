/*
 * Recolours cells only through the style option, so the painting itself stays with
 * QStyledItemDelegate.
 */
#include "ui/forms/renglon_actual_delegate.h"

#include "ui/data/data_set_table_model.h"

namespace cardo {

RenglonActualDelegate::RenglonActualDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

void RenglonActualDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call comes first because it fills the option from the model; run later, it could
    // put the model's own colours over these.
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor seleccion(212, 188, 251);
    option->palette.setColor(QPalette::Highlight, seleccion);
    option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::WindowText));
    // Behind a proxy model the cast gives null and only the selection colours apply.
    const auto *modelo = qobject_cast<const DataSetTableModel *>(index.model());
    if (modelo != nullptr && !(option->state & QStyle::State_Selected) &&
        index.row() == modelo->currentRow()) {
        option->backgroundBrush = QColor(237, 230, 249);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::WindowText));
    }
}

} // namespace cardo
