#include "ui/core/vela_text_box.h"

#include "foundation/edit_mask.h"

#include <QPainter>
#include <QStyle>

namespace cardo {

static const QColor kTextBoxFondo(235, 235, 235);
static const QColor kTextBoxMarco(171, 171, 171);
static constexpr int kTextBoxMargenH = 3;
static constexpr int kTextBoxMargenV = 2;

VelaTextBox::VelaTextBox(QWidget *parent)
    : QLabel(parent)
    , m_brushColor(palette().color(QPalette::Button))
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
}

void VelaTextBox::setValue(const QString &caption)
{
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    refresca();
    emit valueChanged(m_caption);
}

void VelaTextBox::setFormatSpecifier(const QString &formatSpecifier)
{
    if (formatSpecifier == m_formatSpecifier) {
        return;
    }
    m_formatSpecifier = formatSpecifier;
    refresca();
}

void VelaTextBox::setBorder(bool border)
{
    m_border = border;
    update();
}

QString VelaTextBox::textoMostrado() const
{
    return m_formatSpecifier.isEmpty() ? m_caption : formatMaskText(m_formatSpecifier, m_caption);
}

void VelaTextBox::refresca()
{
    setText(textoMostrado());
}

QSize VelaTextBox::sizeHint() const
{
    const QSize base = QLabel::sizeHint();
    return {base.width() + 2 * kTextBoxMargenH + 2,
            std::max(base.height(), fontMetrics().height()) + 2 * kTextBoxMargenV + 2};
}

QSize VelaTextBox::minimumSizeHint() const
{
    return {2 * kTextBoxMargenH + 2, fontMetrics().height() + 2 * kTextBoxMargenV + 2};
}

void VelaTextBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, kTextBoxFondo);
    painter.setPen(QPen(kTextBoxMarco, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRect texto = area.adjusted(kTextBoxMargenH, kTextBoxMargenV, -kTextBoxMargenH, -kTextBoxMargenV);
    painter.setClipRect(texto);
    style()->drawItemText(&painter, texto, int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

} // namespace cardo
