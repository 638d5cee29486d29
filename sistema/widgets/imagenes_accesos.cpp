/*
 * Draws four small icons in code, so no image files are needed. Each public function keeps its
 * icon in a local static that is painted on the first call, by which time the application object
 * that QPixmap needs must exist; later calls return a reference to the same icon.
 */
#include "sistema/widgets/imagenes_accesos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace cardo {

namespace {

// Runs the given drawing on a transparent 16 by 16 pixmap, so the coordinates in the drawings
// below are pixels of that square.
QIcon imagenesDibuja(const std::function<void(QPainter &)> &dibujo)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    dibujo(p);
    return QIcon(pixmap);
}

QIcon imagenesCasilla(bool prendida)
{
    return imagenesDibuja([prendida](QPainter &p) {
        p.setPen(QPen(QColor(0x5b, 0x3f, 0x8c), 1.2));
        p.setBrush(prendida ? QColor(0xe8, 0xe0, 0xf5) : QColor(Qt::white));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
        // The tick is drawn over the box, with the brush removed so that the open path is not
        // filled as a triangle.
        if (prendida) {
            QPainterPath palomita;
            palomita.moveTo(4, 8.5);
            palomita.lineTo(7, 11.5);
            palomita.lineTo(12.5, 4.5);
            p.setPen(QPen(QColor(0x2e, 0x8b, 0x3a), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(palomita);
        }
    });
}

} // namespace

const QIcon &imagenPrendido()
{
    static const QIcon imagen = imagenesCasilla(true);
    return imagen;
}

const QIcon &imagenApagado()
{
    static const QIcon imagen = imagenesCasilla(false);
    return imagen;
}

const QIcon &imagenGrupoAcceso()
{
    static const QIcon imagen = imagenesDibuja([](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5b, 0x3f, 0x8c));
        p.drawEllipse(QRectF(1, 3, 6, 6));
        p.drawEllipse(QRectF(8, 3, 6, 6));
        p.drawRoundedRect(QRectF(0, 9, 15, 6), 2, 2);
    });
    return imagen;
}

const QIcon &imagenEmpresaAcceso()
{
    static const QIcon imagen = imagenesDibuja([](QPainter &p) {
        p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
        p.setBrush(QColor(0xd9, 0xc8, 0x9e));
        // The half-pixel origin keeps the outline sharp: a pen 1 wide centred on 3.5 covers
        // exactly 3 to 4.
        p.drawRect(QRectF(3.5, 2.5, 9, 12));
        p.setBrush(QColor(0x44, 0x44, 0x44));
        // Three rows of two windows, with their tops at 4.5, 7.5 and 10.5.
        for (int fila = 0; fila < 3; ++fila) {
            p.drawRect(QRectF(5.5, 4.5 + fila * 3, 1.5, 1.5));
            p.drawRect(QRectF(9, 4.5 + fila * 3, 1.5, 1.5));
        }
    });
    return imagen;
}

} // namespace cardo
