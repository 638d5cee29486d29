/*
 * Paints the message box images and button glyphs with QPainter on transparent pixmaps. imagenTipo
 * and dibujaGlyphBoton each open a painter on a new canvas and build the picture from the shape
 * helpers, which measure in fractions of the side and so serve both sizes. The helpers leave their
 * pen and brush set on the painter, so code that draws after them must set its own. glyphBoton
 * turns a name into a glyph and keeps the result in QPixmapCache, while imagenTipo paints again on
 * every call.
 */
#include "foundation/widgets/dialog_glyphs.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>

#include <algorithm>
#include <iterator>
#include <utility>

namespace cardo {

static QPixmap glyphsLienzo(int lado)
{
    QPixmap pixmap(lado, lado);
    // A new QPixmap has undefined contents: without this fill, the area around the shapes could
    // show garbage.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

static void glyphsSigno(QPainter &p, const QRectF &area, const QString &signo, const QColor &color)
{
    QFont font = p.font();
    font.setBold(true);
    // A size in pixels keeps the sign in proportion to the area whatever the screen's resolution:
    // a height of 32 gives 25, and 23 gives 18, both truncated.
    font.setPixelSize(int(area.height() * 0.8));
    p.setFont(font);
    p.setPen(color);
    p.drawText(area, Qt::AlignCenter, signo);
}

static void glyphsTriangulo(QPainter &p, qreal lado)
{
    // With a side of 32 the margin is 2: the apex lies at (16, 2) and the base runs from (2, 28)
    // to (30, 28). The outline is 2 wide and centred on the edge, so it still fits in the canvas.
    const qreal m = lado / 16.0;
    const QPolygonF triangulo(
        {QPointF(lado / 2, m), QPointF(lado - m, lado - 2 * m), QPointF(m, lado - 2 * m)});
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), lado / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf5, 0xc2, 0x11));
    p.drawPolygon(triangulo);
    // The exclamation mark as shapes, so that it does not depend on the font.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    const qreal w = lado / 9.0;
    p.drawRoundedRect(QRectF(lado / 2 - w / 2, lado * 0.33, w, lado * 0.33), w / 3, w / 3);
    p.drawEllipse(QPointF(lado / 2, lado * 0.75), w * 0.6, w * 0.6);
}

static void glyphsCirculo(QPainter &p, qreal lado, const QColor &relleno, const QColor &borde)
{
    // The margin leaves room for the outline. With a side of 32 the circle is 28 across, and its
    // 1.6 wide outline reaches 0.8 into the margin of 2.
    const qreal m = lado / 16.0;
    p.setPen(QPen(borde, lado / 20.0));
    p.setBrush(relleno);
    p.drawEllipse(QRectF(m, m, lado - 2 * m, lado - 2 * m));
}

static void glyphsCruz(QPainter &p, qreal lado, const QColor &color, qreal grosor)
{
    const qreal a = lado * 0.32;
    const qreal b = lado * 0.68;
    p.setPen(QPen(color, grosor, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
}

QPixmap imagenTipo(MsgDlgType tipo)
{
    if (!tipoTieneImagen(tipo)) {
        return {};
    }
    const qreal lado = kImagenTipoLado;
    QPixmap pixmap = glyphsLienzo(kImagenTipoLado);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (tipo) {
    case MsgDlgType::mtWarning:
        glyphsTriangulo(p, lado);
        break;
    case MsgDlgType::mtError:
        glyphsCirculo(p, lado, QColor(0xd3, 0x2f, 0x2f), QColor(0x8e, 0x1b, 0x1b));
        glyphsCruz(p, lado, Qt::white, lado / 9.0);
        break;
    case MsgDlgType::mtInformation: {
        glyphsCirculo(p, lado, QColor(0x1e, 0x6f, 0xd9), QColor(0x12, 0x46, 0x8c));
        // The circle's border pen is still set here; without this the white shapes would get dark
        // blue edges.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal w = lado / 8.0;
        p.drawEllipse(QPointF(lado / 2, lado * 0.29), w * 0.65, w * 0.65);
        p.drawRoundedRect(QRectF(lado / 2 - w / 2, lado * 0.42, w, lado * 0.34), w / 3, w / 3);
        break;
    }
    case MsgDlgType::mtConfirmation:
        glyphsCirculo(p, lado, QColor(0x5b, 0x3a, 0x9e), QColor(0x3a, 0x22, 0x6b));
        glyphsSigno(p, QRectF(0, 0, lado, lado), QStringLiteral("?"), Qt::white);
        break;
    case MsgDlgType::mtCustom:
        break;
    }
    return pixmap;
}

namespace {

enum class GlyphBoton { ok, cancel, refresh, warning, help };

QPixmap dibujaGlyphBoton(GlyphBoton glyph)
{
    using Glyph = GlyphBoton;
    const qreal lado = kGlyphBotonLado;
    QPixmap pixmap = glyphsLienzo(kGlyphBotonLado);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
    case Glyph::ok: {
        QPainterPath marca;
        marca.moveTo(lado * 0.2, lado * 0.52);
        marca.lineTo(lado * 0.42, lado * 0.74);
        marca.lineTo(lado * 0.82, lado * 0.28);
        p.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), lado / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The painter's default brush paints nothing, so the open path stays a line and is not
        // filled.
        p.drawPath(marca);
        break;
    }
    case Glyph::cancel:
        glyphsCruz(p, lado, QColor(0xc6, 0x28, 0x28), lado / 7.0);
        break;
    case Glyph::refresh: {
        const QRectF arco(lado * 0.2, lado * 0.2, lado * 0.6, lado * 0.6);
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xd9), lado / 9.0, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. This one
        // starts at the top and goes 270 degrees by the left and the bottom to the right, leaving
        // the upper right quarter open.
        p.drawArc(arco, 90 * 16, 270 * 16);
        // Arrow head at the open end of the arc (its top).
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1e, 0x6f, 0xd9));
        // With a side of 23 the tip lies at (16.56, 4.6), level with the top of the arc, so the
        // head points right into the gap.
        p.drawPolygon(QPolygonF({QPointF(lado * 0.5, lado * 0.06), QPointF(lado * 0.72, lado * 0.2),
                                 QPointF(lado * 0.5, lado * 0.34)}));
        break;
    }
    case Glyph::warning:
        glyphsTriangulo(p, lado);
        break;
    case Glyph::help:
        glyphsCirculo(p, lado, QColor(0x1e, 0x6f, 0xd9), QColor(0x12, 0x46, 0x8c));
        glyphsSigno(p, QRectF(0, 0, lado, lado), QStringLiteral("?"), Qt::white);
        break;
    }
    return pixmap;
}

} // namespace

QPixmap glyphBoton(const QString &nombre)
{
    static constexpr std::pair<const char *, GlyphBoton> kNombres[] = {
        {"okGlyph", GlyphBoton::ok},           {"CancelGlyph", GlyphBoton::cancel},
        {"RefreshGlyph", GlyphBoton::refresh}, {"WarningGlyph", GlyphBoton::warning},
        {"HelpGlyph", GlyphBoton::help},
    };
    // The name is resolved before the cache is asked, so spellings that differ only in case share
    // one key, and an unknown name leaves no entry.
    const auto *encontrado = std::find_if(std::begin(kNombres), std::end(kNombres), [&nombre](const auto &n) {
        return nombre.compare(QLatin1String(n.first), Qt::CaseInsensitive) == 0;
    });
    if (encontrado == std::end(kNombres)) {
        return {};
    }
    // Every dialog's OK and Cancel buttons take one: each is drawn once per process. The help
    // glyph's sign is a text in the application's font, which is part of its key.
    QString llave = QStringLiteral("cardo.glyphBoton.%1").arg(int(encontrado->second));
    // Without the font in the key, a change of the application's font would keep giving the sign
    // drawn in the old one.
    if (encontrado->second == GlyphBoton::help) {
        llave += QGuiApplication::font().key();
    }
    QPixmap pixmap;
    // The cache may drop entries when it is full; a miss then only means drawing the glyph again.
    if (!QPixmapCache::find(llave, &pixmap)) {
        pixmap = dibujaGlyphBoton(encontrado->second);
        QPixmapCache::insert(llave, pixmap);
    }
    return pixmap;
}

} // namespace cardo
