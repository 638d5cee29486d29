#include "ui/core/control_glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace cardo {

static const QColor kGlyphMorado(0x5B, 0x3A, 0x8C);
static const QColor kGlyphMoradoClaro(0xB3, 0x9D, 0xDB);

QPixmap glyphBotonFecha()
{
    QPixmap pixmap(14, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // A calendar page: a coloured header strip over a grid of days.
    p.setPen(kGlyphMorado);
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 13, 11);
    p.fillRect(1, 2, 12, 3, kGlyphMorado);
    p.fillRect(3, 0, 1, 3, kGlyphMorado);
    p.fillRect(10, 0, 1, 3, kGlyphMorado);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.fillRect(2 + col * 3, 6 + row * 2, 2, 1,
                       row == 1 && col == 2 ? kGlyphMorado : kGlyphMoradoClaro);
        }
    }
    return pixmap;
}

QPixmap glyphLupa()
{
    QPixmap lienzo(16, 16);
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x4b, 0x2a, 0x7b), 2.0));
    p.setBrush(QColor(0xe8, 0xf0, 0xfb));
    p.drawEllipse(QRectF(2.0, 2.0, 8.5, 8.5));
    p.setPen(QPen(QColor(0x4b, 0x2a, 0x7b), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.0, 14.0));
    p.end();
    return lienzo;
}

QPixmap glyphBotonUpDown()
{
    QPixmap pixmap(9, 13);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyphMorado);
    QPainterPath arriba;
    arriba.moveTo(4.5, 0.5);
    arriba.lineTo(8.5, 5.0);
    arriba.lineTo(0.5, 5.0);
    arriba.closeSubpath();
    QPainterPath abajo;
    abajo.moveTo(0.5, 8.0);
    abajo.lineTo(8.5, 8.0);
    abajo.lineTo(4.5, 12.5);
    abajo.closeSubpath();
    p.drawPath(arriba);
    p.drawPath(abajo);
    return pixmap;
}

QPixmap imagenSystemWorking()
{
    QPixmap pixmap(220, 64);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // An hourglass between two bars, sand running from the upper bulb to the lower one.
    const qreal cx = 110;
    p.setPen(QPen(kGlyphMorado, 2));
    p.drawLine(QPointF(cx - 16, 6), QPointF(cx + 16, 6));
    p.drawLine(QPointF(cx - 16, 58), QPointF(cx + 16, 58));
    QPainterPath vidrio;
    vidrio.moveTo(cx - 12, 8);
    vidrio.lineTo(cx + 12, 8);
    vidrio.cubicTo(cx + 12, 22, cx + 3, 28, cx + 3, 32);
    vidrio.cubicTo(cx + 3, 36, cx + 12, 42, cx + 12, 56);
    vidrio.lineTo(cx - 12, 56);
    vidrio.cubicTo(cx - 12, 42, cx - 3, 36, cx - 3, 32);
    vidrio.cubicTo(cx - 3, 28, cx - 12, 22, cx - 12, 8);
    p.setBrush(QColor(0xF3, 0xEE, 0xFA));
    p.drawPath(vidrio);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyphMoradoClaro);
    QPainterPath arena;
    arena.moveTo(cx - 8, 16);
    arena.lineTo(cx + 8, 16);
    arena.lineTo(cx, 29);
    arena.closeSubpath();
    arena.moveTo(cx - 10, 55);
    arena.lineTo(cx + 10, 55);
    arena.lineTo(cx, 45);
    arena.closeSubpath();
    p.drawPath(arena);
    p.fillRect(QRectF(cx - 0.75, 29, 1.5, 20), kGlyphMoradoClaro);
    // Bars on both sides that suggest work under way.
    for (int i = 0; i < 4; ++i) {
        const QColor color = i % 2 == 0 ? kGlyphMorado : kGlyphMoradoClaro;
        p.setBrush(color);
        p.drawRoundedRect(QRectF(cx - 70 + i * 11, 28, 7, 8), 2, 2);
        p.drawRoundedRect(QRectF(cx + 30 + i * 11, 28, 7, 8), 2, 2);
    }
    return pixmap;
}

} // namespace cardo
