#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace cardo {

// One thing drawn on a prepared page, in points (1/72 inch) from the page's top left corner.
// Text items keep their text and box, so that the document writers can place them again.
struct ItemPagina final
{
    enum class Clase : quint8 { Texto, Linea, Rectangulo, Imagen };

    Clase clase = Clase::Texto;
    QRectF rect;
    QString texto;
    QFont fuente;
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignTop;
    bool multilinea = false;
    QColor color = Qt::black;
    QImage imagen{};
    // What a picture draws, replayed where the page is painted (a printed screen, whose texts stay
    // texts in a PDF); the writers that place pictures use the image. Only such pictures have
    // one: the many texts of a long report make none.
    std::shared_ptr<const QPicture> dibujo{};
};

struct PaginaPreparada final
{
    std::vector<ItemPagina> items;
};

// The pages of a report once prepared, with the print settings that apply to them.
struct ReportePreparado final
{
    QString titulo;
    QSizeF tamanoPagina = QSizeF(612, 792); // letter, portrait
    std::vector<PaginaPreparada> paginas;
    int primeraPagina = 1;
    int ultimaPagina = 9999;
    int copias = 1;
    // The printer the report itself names, its position among the installed printers; below 0
    // none (the print dialog starts on the user's last choice).
    int impresora = -1;

    int cuantasPaginas() const { return int(paginas.size()); }
    // The texts of a page in reading order (top to bottom, then left to right).
    std::vector<const ItemPagina *> textosEnOrden(int pagina) const;
};

// The texts of one page in reading order.
std::vector<const ItemPagina *> textosEnOrden(const PaginaPreparada &pagina);

// The font that draws at `puntos` points on a painter scaled to points (see dibujaPagina).
QFont fuenteEnPuntos(const QFont &fuente, const QPaintDevice &dispositivo);
// Width and height in points of a text in a font.
QSizeF medidaTexto(const QFont &fuente, const QString &texto);
// The height in points of a "W" in the font.
double altoLinea(const QFont &fuente);

// Which kinds of items are drawn: texts, shapes (lines and rectangles), pictures.
struct ClasesADibujar final
{
    bool textos = true;
    bool figuras = true;
    bool imagenes = true;

    bool incluye(const ItemPagina &item) const
    {
        switch (item.clase) {
        case ItemPagina::Clase::Texto:
            return textos;
        case ItemPagina::Clase::Imagen:
            return imagenes;
        case ItemPagina::Clase::Linea:
        case ItemPagina::Clase::Rectangulo:
            break;
        }
        return figuras;
    }
};

// Draws a page onto the painter's device, scaled so that the page fills `destino` (device units).
void dibujaPagina(QPainter &painter, const PaginaPreparada &pagina, QSizeF tamanoPagina,
                  const QRectF &destino, ClasesADibujar clases = {});

} // namespace cardo
