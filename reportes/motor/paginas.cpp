#include "reportes/motor/paginas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace cardo {

namespace {

// The device that measures: 72 dots per inch, so that one pixel is one point.
const QImage &dispositivoPuntos()
{
    static const QImage imagen = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(2835); // 72.009 dpi
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return imagen;
}

// The box of a one-line text at least one line of its font tall, grown about its vertical
// alignment, so that a text that fits across is never cut at its descenders: such a cut made the
// painter clip every text, and each clip writes the whole graphics state again into a PDF page.
QRectF paginasCajaDeRenglon(const ItemPagina &item, double altoRenglon)
{
    const double falta = altoRenglon - item.rect.height();
    if (falta <= 0)
        return item.rect;
    QRectF caja = item.rect;
    if (item.alineacion & Qt::AlignBottom)
        caja.setTop(caja.top() - falta);
    else if (item.alineacion & Qt::AlignVCenter)
        caja.adjust(0, -falta / 2, 0, falta / 2);
    else
        caja.setBottom(caja.bottom() + falta);
    return caja;
}

} // namespace

std::vector<const ItemPagina *> ReportePreparado::textosEnOrden(int pagina) const
{
    if (pagina < 0 || pagina >= cuantasPaginas())
        return {};
    return cardo::textosEnOrden(paginas[std::size_t(pagina)]);
}

std::vector<const ItemPagina *> textosEnOrden(const PaginaPreparada &pagina)
{
    std::vector<const ItemPagina *> textos;
    for (const ItemPagina &item : pagina.items) {
        if (item.clase == ItemPagina::Clase::Texto)
            textos.push_back(&item);
    }
    std::stable_sort(textos.begin(), textos.end(), [](const ItemPagina *a, const ItemPagina *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.5)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    return textos;
}

QFont fuenteEnPuntos(const QFont &fuente, const QPaintDevice &dispositivo)
{
    QFont f = fuente;
    const double puntos = fuente.pointSizeF() > 0 ? fuente.pointSizeF() : 10.0;
    f.setPointSizeF(puntos * 72.0 / qMax(1, dispositivo.logicalDpiY()));
    return f;
}

QSizeF medidaTexto(const QFont &fuente, const QString &texto)
{
    const QFontMetricsF m(fuenteEnPuntos(fuente, dispositivoPuntos()), &dispositivoPuntos());
    return {m.horizontalAdvance(texto), m.height()};
}

double altoLinea(const QFont &fuente)
{
    const QFontMetricsF m(fuenteEnPuntos(fuente, dispositivoPuntos()), &dispositivoPuntos());
    return m.boundingRect(QStringLiteral("W")).height() > 0 ? m.height() : fuente.pointSizeF();
}

void dibujaPagina(QPainter &painter, const PaginaPreparada &pagina, QSizeF tamanoPagina,
                  const QRectF &destino, ClasesADibujar clases)
{
    painter.save();
    painter.translate(destino.topLeft());
    const double escala = destino.width() / tamanoPagina.width();
    painter.scale(escala, destino.height() / tamanoPagina.height());
    QPaintDevice *dispositivo = painter.device();
    const int dpi = dispositivo ? dispositivo->logicalDpiY() : 72;
    // Fonts and pens are set only when they change: each change is written again into a PDF's
    // page for every text that follows it.
    const QFont *fuenteActual = nullptr;
    double altoRenglon = 0;
    QColor colorActual;
    double anchoActual = -1;
    const auto pluma = [&](const QColor &color, double ancho) {
        if (ancho == anchoActual && color == colorActual)
            return;
        painter.setPen(ancho == 1 ? QPen(color) : QPen(color, ancho));
        colorActual = color;
        anchoActual = ancho;
    };
    for (const ItemPagina &item : pagina.items) {
        switch (item.clase) {
        case ItemPagina::Clase::Texto: {
            if (!clases.textos)
                break;
            if (!fuenteActual || !(*fuenteActual == item.fuente)) {
                QFont f = item.fuente;
                const double puntos = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
                // Fonts are sized in device pixels by the device's resolution; the painter's
                // scale is already points to device units, so the size is given in points at
                // 72 dpi.
                f.setPointSizeF(puntos * 72.0 / (escala * dpi) * escala);
                painter.setFont(f);
                fuenteActual = &item.fuente;
                altoRenglon = dispositivo ? QFontMetricsF(f, dispositivo).height() : 0;
            }
            pluma(item.color, 1);
            int banderas = int(item.alineacion);
            if (item.multilinea)
                banderas |= Qt::TextWordWrap;
            painter.drawText(item.multilinea ? item.rect : paginasCajaDeRenglon(item, altoRenglon), banderas,
                             item.texto);
            break;
        }
        case ItemPagina::Clase::Linea:
            if (!clases.figuras)
                break;
            pluma(item.color, 0.5);
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            break;
        case ItemPagina::Clase::Rectangulo:
            if (!clases.figuras)
                break;
            pluma(item.color, 0.5);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            break;
        case ItemPagina::Clase::Imagen:
            if (!clases.imagenes)
                break;
            if (item.dibujo && !item.dibujo->isNull() && item.dibujo->boundingRect().isValid()) {
                const QRect origen = item.dibujo->boundingRect();
                painter.save();
                painter.translate(item.rect.topLeft());
                // A picture replays itself scaled from its resolution to the device's.
                const double kx =
                    dispositivo ? dispositivo->logicalDpiX() / double(item.dibujo->logicalDpiX()) : 1;
                const double ky =
                    dispositivo ? dispositivo->logicalDpiY() / double(item.dibujo->logicalDpiY()) : 1;
                painter.scale(item.rect.width() / origen.width() / kx,
                              item.rect.height() / origen.height() / ky);
                painter.translate(-origen.topLeft());
                painter.drawPicture(0, 0, *item.dibujo);
                painter.restore();
                fuenteActual = nullptr;
                anchoActual = -1;
            } else if (!item.imagen.isNull()) {
                painter.drawImage(item.rect, item.imagen);
            }
            break;
        }
    }
    painter.restore();
}

} // namespace cardo
