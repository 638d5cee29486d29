#include "ui/data/indicador_renglon.h"

#include "ui/data/data_set_table_model.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace cardo {

IndicadorRenglon::IndicadorRenglon(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("Indicador"));
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize IndicadorRenglon::sizeHint() const
{
    return {std::max(minimumWidth(), 11), defaultSectionSize()};
}

void IndicadorRenglon::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, QColor(235, 235, 235));
    painter->setPen(QColor(214, 203, 230));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const auto *modelo = qobject_cast<const DataSetTableModel *>(model());
    if (modelo != nullptr && logicalIndex == modelo->currentRow()) {
        const QPointF centro = QRectF(rect).center();
        QPainterPath flecha;
        flecha.moveTo(centro.x() - 2.5, centro.y() - 4);
        flecha.lineTo(centro.x() + 2.5, centro.y());
        flecha.lineTo(centro.x() - 2.5, centro.y() + 4);
        flecha.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(77, 59, 75));
        painter->drawPath(flecha);
    }
    painter->restore();
}

} // namespace cardo
