/*
 * Shows a caption in a fixed grey frame and keeps the size of the last text measured. setValue and
 * setFormatSpecifier store what they are given and call refresca, which puts the formatted text
 * into the label. paintEvent draws that text without QLabel's own painting. sizeHint measures it
 * through hintDeTexto and falls back to QLabel when the label is set up differently.
 */
#include "ui/core/vela_text_box.h"

#include "foundation/edit_mask.h"

#include <QMovie>
#include <QPainter>
#include <QPicture>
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
    // A new box already has an empty caption, so setting an empty one first neither emits the
    // signal nor reaches refresca.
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
    m_conTexto = true;
}

bool VelaTextBox::hintDeTexto(QSize &hint) const
{
    // A negative indent makes QLabel derive one from the font when there is a frame, so it counts
    // as no indent only with a frame width of 0.
    if (!m_conTexto || textFormat() != Qt::PlainText || wordWrap() || margin() != 0 ||
        (indent() < 0 ? frameWidth() != 0 : indent() != 0) || buddy() != nullptr || !pixmap().isNull() ||
        !picture().isNull() || movie() != nullptr) {
        return false;
    }
    // Polishing can change the font, for instance through a style sheet, so it has to precede the
    // measuring and the font comparison.
    ensurePolished();
    const QString texto = text();
    const QMargins margenes = contentsMargins();
    // The width QLabel lays the line out in; one line of plain text does not wrap in it.
    const int ancho = (minimumWidth() > 0 ? minimumWidth() : 2000) - (margenes.left() + margenes.right());
    if (m_medidoAncho != ancho || m_medidoTexto != texto || m_medidoFuente != font()) {
        const int alineacion = int(
            QStyle::visualAlignment(texto.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment()) &
            ~(Qt::AlignVCenter | Qt::AlignHCenter));
        m_medido = fontMetrics().boundingRect(0, 0, ancho, 2000, alineacion, texto).size();
        m_medidoTexto = texto;
        m_medidoFuente = font();
        m_medidoAncho = ancho;
    }
    hint = QSize(m_medido.width() + margenes.left() + margenes.right(),
                 m_medido.height() + margenes.top() + margenes.bottom())
               .expandedTo(minimumSize());
    return true;
}

QSize VelaTextBox::sizeHint() const
{
    QSize base;
    if (!hintDeTexto(base)) {
        base = QLabel::sizeHint();
    }
    // The last 2 is the frame, one pixel on each side: a text 60 wide and 15 high gives 68 by 21.
    // The font height keeps an empty box one line tall.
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
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the -1
    // the right and bottom lines would fall outside the widget.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const QRect texto = area.adjusted(kTextBoxMargenH, kTextBoxMargenV, -kTextBoxMargenH, -kTextBoxMargenV);
    // Text wider than the box is cut at the inner margin instead of running over the frame.
    painter.setClipRect(texto);
    style()->drawItemText(&painter, texto, int(alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

} // namespace cardo
