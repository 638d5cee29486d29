#include "session/widgets/session_glyphs.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace cardo {

static const QColor kSesGlyMorado(0x5B, 0x3A, 0x8C);
static const QColor kSesGlyMoradoOscuro(0x45, 0x29, 0x6E);
static const QColor kSesGlyMoradoClaro(0xB7, 0xA8, 0xCF);
static const QColor kSesGlyTinte(0xE9, 0xE1, 0xF5);

static QPixmap sesGlyLienzo(int ancho, int alto)
{
    QPixmap pixmap(ancho, alto);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

static void sesGlyMonitor(QPainter &p, const QRectF &r, const QColor &pantalla)
{
    const qreal w = r.width();
    const qreal h = r.height();
    p.setPen(QPen(kSesGlyMoradoOscuro, 1));
    p.setBrush(pantalla);
    p.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, w - 1, h * 0.68), 1.5, 1.5);
    p.setBrush(kSesGlyMoradoOscuro);
    p.drawRect(QRectF(r.left() + w * 0.42, r.top() + h * 0.7, w * 0.16, h * 0.14));
    p.drawRect(QRectF(r.left() + w * 0.22, r.top() + h * 0.84, w * 0.56, h * 0.1));
}

static void sesGlyEngrane(QPainter &p, QPointF centro, qreal radio)
{
    QPainterPath rueda;
    const int dientes = 8;
    for (int i = 0; i < dientes; ++i) {
        p.save();
        p.translate(centro);
        p.rotate(360.0 * i / dientes);
        p.setPen(Qt::NoPen);
        p.setBrush(kSesGlyMorado);
        p.drawRect(QRectF(-radio * 0.22, -radio * 1.12, radio * 0.44, radio * 0.5));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kSesGlyMorado);
    p.drawEllipse(centro, radio * 0.82, radio * 0.82);
    p.setBrush(Qt::white);
    p.drawEllipse(centro, radio * 0.34, radio * 0.34);
}

QPixmap glyphConfiguraEstacion()
{
    QPixmap pixmap = sesGlyLienzo(23, 23);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    sesGlyMonitor(p, QRectF(1, 2, 17, 17), kSesGlyTinte);
    sesGlyEngrane(p, QPointF(16.5, 15.5), 5.2);
    return pixmap;
}

static void sesGlyLlave(QPainter &p, qreal lado, const QColor &color)
{
    p.setPen(QPen(color, lado / 8.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(lado * 0.1, lado * 0.1, lado * 0.4, lado * 0.4));
    p.drawLine(QPointF(lado * 0.44, lado * 0.44), QPointF(lado * 0.88, lado * 0.88));
    p.drawLine(QPointF(lado * 0.7, lado * 0.7), QPointF(lado * 0.56, lado * 0.84));
    p.drawLine(QPointF(lado * 0.82, lado * 0.82), QPointF(lado * 0.7, lado * 0.94));
}

QPixmap imagenRecuperaClave()
{
    QPixmap pixmap = sesGlyLienzo(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    sesGlyLlave(p, 16, QColor(0x1E, 0x6F, 0xD9));
    return pixmap;
}

QPixmap imagenLogin()
{
    QPixmap pixmap = sesGlyLienzo(48, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shackle, then the body of the padlock with its keyhole.
    p.setPen(QPen(kSesGlyMoradoOscuro, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(13, 5, 22, 24), 0, 180 * 16);
    p.drawLine(QPointF(13, 17), QPointF(13, 22));
    p.drawLine(QPointF(35, 17), QPointF(35, 22));
    QLinearGradient relleno(0, 20, 0, 46);
    relleno.setColorAt(0, QColor(0x7E, 0x5F, 0xB0));
    relleno.setColorAt(1, kSesGlyMoradoOscuro);
    p.setPen(QPen(kSesGlyMoradoOscuro, 1));
    p.setBrush(relleno);
    p.drawRoundedRect(QRectF(7.5, 21.5, 33, 24), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 31), 3.5, 3.5);
    p.drawRect(QRectF(22.5, 32, 3, 8));
    return pixmap;
}

static void sesGlyEdificio(QPainter &p, const QColor &color, const QColor &ventanas)
{
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawRect(QRectF(3.5, 2.5, 9, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(ventanas);
    for (int fila = 0; fila < 3; ++fila) {
        p.drawRect(QRectF(5, 4 + fila * 3.3, 2, 2));
        p.drawRect(QRectF(9, 4 + fila * 3.3, 2, 2));
    }
}

QPixmap imagenTipoEmpresa(int indice)
{
    // The company types in their fixed order: data, recruiting, visits, other, test, budget.
    static const std::array<QColor, 6> colores = {
        QColor(0x5B, 0x3A, 0x8C), QColor(0x2E, 0x7D, 0x32), QColor(0x1E, 0x6F, 0xD9),
        QColor(0x75, 0x75, 0x75), QColor(0xE0, 0x8A, 0x00), QColor(0x00, 0x83, 0x8F),
    };
    if (indice < 0 || indice >= int(colores.size())) {
        return {};
    }
    QPixmap pixmap = sesGlyLienzo(kImagenListaLado, kImagenListaLado);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    sesGlyEdificio(p, colores[size_t(indice)], Qt::white);
    if (indice == 4) {
        // Test companies carry a small flask mark so that they stand out beside the others.
        p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 1));
        p.setBrush(QColor(0xf5, 0xc2, 0x11));
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
    }
    return pixmap;
}

static void sesGlyCarpeta(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    QPolygonF forma({QPointF(1.5, 4.5), QPointF(6, 4.5), QPointF(7.5, 6), QPointF(14.5, 6),
                     QPointF(14.5, 13.5), QPointF(1.5, 13.5)});
    p.drawPolygon(forma);
}

static void sesGlyImpresora(QPainter &p)
{
    p.setPen(QPen(QColor(0x42, 0x42, 0x42), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0x9E, 0x9E, 0x9E));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

static void sesGlyGlobo(QPainter &p)
{
    p.setPen(QPen(QColor(0x12, 0x46, 0x8c), 1));
    p.setBrush(QColor(0x64, 0xA6, 0xF0));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
}

static void sesGlyGrupo(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 1));
    p.setBrush(color);
    sesGlyMonitor(p, QRectF(0, 1, 9, 9), kSesGlyTinte);
    sesGlyMonitor(p, QRectF(6, 6, 9, 9), kSesGlyTinte);
}

QPixmap imagenRecursoRed(int indice)
{
    if (indice < 0 || indice >= kImagenesRecursoRed) {
        return {};
    }
    QPixmap pixmap = sesGlyLienzo(kImagenListaLado, kImagenListaLado);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (indice) {
    case 0: // administrative share
        sesGlyCarpeta(p, QColor(0xE5, 0x73, 0x73));
        break;
    case 3: // root, tree
        sesGlyGlobo(p);
        p.setPen(QPen(kSesGlyMoradoOscuro, 1.5));
        p.drawLine(QPointF(8, 8), QPointF(8, 15));
        break;
    case 4: // share, file, directory
        sesGlyCarpeta(p, QColor(0xF5, 0xC2, 0x11));
        break;
    case 5: // generic, container
        p.setPen(QPen(kSesGlyMoradoOscuro, 1));
        p.setBrush(kSesGlyTinte);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    case 6: // server
        p.setPen(QPen(kSesGlyMoradoOscuro, 1));
        p.setBrush(kSesGlyMoradoClaro);
        p.drawRect(QRectF(4.5, 1.5, 7, 13));
        p.setPen(QPen(kSesGlyMoradoOscuro, 1));
        p.drawLine(QPointF(6, 4.5), QPointF(10, 4.5));
        p.drawLine(QPointF(6, 7.5), QPointF(10, 7.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x7D, 0x32));
        p.drawEllipse(QPointF(8, 11.5), 1.2, 1.2);
        break;
    case 7: // network
        sesGlyGlobo(p);
        break;
    case 8: // domain, group
        sesGlyGrupo(p, kSesGlyMoradoClaro);
        break;
    case 9: // printer
        sesGlyImpresora(p);
        break;
    default: // unused places of the list
        sesGlyCarpeta(p, kSesGlyMoradoClaro);
        break;
    }
    return pixmap;
}

QPixmap imagenDiapositiva(int numero, QSize tamano)
{
    if (tamano.isEmpty()) {
        return {};
    }
    QPixmap pixmap(tamano);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = tamano.width();
    const qreal h = tamano.height();
    QLinearGradient fondo(0, 0, w, h);
    const int tono = (numero % kDiapositivas + kDiapositivas) % kDiapositivas;
    fondo.setColorAt(0, QColor(0x45, 0x29, 0x6E).lighter(100 + tono * 12));
    fondo.setColorAt(1, QColor(0x6D, 0x4B, 0xA3).lighter(110 + tono * 8));
    p.fillRect(QRectF(0, 0, w, h), fondo);
    // Soft rings and a row of dots that tells the slide's place in the presentation.
    p.setPen(QPen(QColor(255, 255, 255, 40), h / 40));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        const qreal r = h * (0.18 * i + 0.05 * tono);
        p.drawEllipse(QPointF(w * (0.25 + 0.17 * tono), h * 0.45), r, r);
    }
    // The product's name; the first slide welcomes the user to it.
    QFont letra = p.font();
    letra.setBold(true);
    letra.setPixelSize(int(h / (tono == 0 ? 11 : 7)));
    p.setFont(letra);
    p.setPen(QColor(255, 255, 255, 235));
    p.drawText(QRectF(0, h * 0.3, w, h * 0.22), Qt::AlignCenter,
               tono == 0 ? QStringLiteral("Bienvenido a Sistema CARDO") : QStringLiteral("Sistema CARDO"));
    p.setPen(Qt::NoPen);
    const qreal punto = h / 40;
    const qreal inicio = w / 2 - (kDiapositivas - 1) * punto * 2;
    for (int i = 0; i < kDiapositivas; ++i) {
        p.setBrush(i == tono ? QColor(255, 255, 255) : QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(inicio + i * punto * 4, h - punto * 3), punto, punto);
    }
    return pixmap;
}

QPixmap glyphFlechaDiapositiva(bool siguiente)
{
    QPixmap pixmap = sesGlyLienzo(20, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal a = siguiente ? 5 : 15;
    const qreal b = siguiente ? 15 : 5;
    p.drawPolyline(QPolygonF({QPointF(a, 4), QPointF(b, 16), QPointF(a, 28)}));
    return pixmap;
}

} // namespace cardo
