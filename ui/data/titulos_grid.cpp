#include "ui/data/titulos_grid.h"

#include <QEvent>

namespace cardo {

namespace {

// Distinct titles kept before the measures start over: a grid shows a few dozen.
constexpr qsizetype kTitulosGridMaximo = 512;

} // namespace

TitulosGrid::TitulosGrid(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the table view's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize TitulosGrid::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel *modelo = model();
    // A size, a font or an image the model gives for the title is measured as the base class
    // does.
    if (modelo == nullptr || modelo->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
        modelo->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
        modelo->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid()) {
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    // Polished first, as the base class measures: the style sheet's font is the one measured.
    ensurePolished();
    const int estado =
        (isSortIndicatorShown() ? 1 : 0) | (isEnabled() ? 2 : 0) | (window()->isActiveWindow() ? 4 : 0);
    Medida clave{modelo->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(), estado};
    if (const auto it = m_medidas.constFind(clave); it != m_medidas.cend()) {
        return it.value();
    }
    const QSize medida = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (m_medidas.size() >= kTitulosGridMaximo) {
        m_medidas.clear();
    }
    m_medidas.insert(std::move(clave), medida);
    return medida;
}

void TitulosGrid::olvidaMedidas(const QEvent &event) const
{
    switch (event.type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::ApplicationFontChange:
        m_medidas.clear();
        break;
    default:
        break;
    }
}

bool TitulosGrid::event(QEvent *event)
{
    olvidaMedidas(*event);
    return QHeaderView::event(event);
}

bool TitulosGrid::viewportEvent(QEvent *event)
{
    // A new font reaches the viewport first, and the base class measures the titles again there.
    olvidaMedidas(*event);
    return QHeaderView::viewportEvent(event);
}

} // namespace cardo
