/*
 * Draws prepared pages on a paint device that records instead of painting, then checks what the
 * painter asked of it. The device gives QPainter an engine that stores each text with its position
 * and counts clip, pen and font changes. One test draws the same page through dibujaPagina and
 * through plain drawText calls and compares the two recordings; the others try a text too wide for
 * its box and a page with its texts turned off. Each recording is read after the painter's scope
 * has ended.
 */
#include "reportes/motor/paginas.h"

#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>

#include <vector>

namespace cardo {
namespace {

// A 300 dpi device that keeps what a painter asks of it: each text drawn with its position, and
// how often the clip, the pen and the font change.
class MotorAnotador final : public QPaintEngine
{
public:
    // Claims every feature so that QPainter hands operations over as they are instead of emulating
    // some of them.
    MotorAnotador()
        : QPaintEngine(AllFeatures)
    {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &estado) override
    {
        // The flags tell what changed since the last update, so one call can raise more than one
        // counter.
        const DirtyFlags cambios = estado.state();
        if (cambios & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            ++recortes;
        if (cambios & DirtyPen)
            ++plumas;
        if (cambios & DirtyFont)
            ++fuentes;
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawLines(const QLineF *, int) override {}
    void drawTextItem(const QPointF &punto, const QTextItem &texto) override
    {
        // Mapped to device units, so two drawings made under different transforms can be compared.
        textos.push_back({painter()->transform().map(punto), texto.text()});
    }
    Type type() const override { return User; }

    struct Texto
    {
        QPointF punto;
        QString texto;
    };
    std::vector<Texto> textos;
    int recortes = 0;
    int plumas = 0;
    int fuentes = 0;
};

class DispositivoAnotador final : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &motor; }
    // A letter page at 300 dots per inch: 8.5 x 300 = 2550 and 11 x 300 = 3300.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return 2550;
        case PdmHeight:
            return 3300;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 300;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt wants this metric multiplied by its fixed scale, so a ratio of 1 is the scale
            // itself.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
    // Mutable because paintEngine is const in QPaintDevice but must return a pointer the painter
    // can write through.
    mutable MotorAnotador motor;
};

// Builds one line, two titles and six rows of three texts: 21 items, 20 of them texts.
PaginaPreparada paginaDeListado()
{
    PaginaPreparada p;
    const QFont titulos(QStringLiteral("Arial"), 8);
    const QFont detalle(QStringLiteral("Courier New"), 7);
    const auto texto = [&](double x, double y, double ancho, double alto, const QString &t, const QFont &f,
                           Qt::Alignment a) {
        ItemPagina i;
        i.rect = QRectF(x, y, ancho, alto);
        i.texto = t;
        i.fuente = f;
        i.alineacion = a;
        p.items.push_back(i);
    };
    ItemPagina linea;
    linea.clase = ItemPagina::Clase::Linea;
    linea.rect = QRectF(36, 80, 540, 0);
    p.items.push_back(linea);
    // Boxes a little shorter than a line of their font, as the listing rounds them.
    texto(38, 82, 60, 8, QStringLiteral("Número"), titulos, Qt::AlignRight | Qt::AlignTop);
    texto(100, 82, 120, 8, QStringLiteral("Nombre"), titulos, Qt::AlignLeft | Qt::AlignTop);
    for (int r = 0; r < 6; ++r) {
        const double y = 92 + r * 7;
        texto(38, y, 60, 7, QString::number(1000 + r), detalle, Qt::AlignRight | Qt::AlignTop);
        texto(100, y, 120, 7, QStringLiteral("Núñez Peña, María"), detalle, Qt::AlignLeft | Qt::AlignTop);
        texto(230, y, 50, 7, QStringLiteral("15/ene/24"), detalle, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return p;
}

// The letter page in points, 8.5 x 72 by 11 x 72. Onto 2550 x 3300 that scales by about 4.17 both
// ways.
const QSizeF kPaginasCarta(612, 792);

TEST(DibujaPaginaTest, losTextosQueCabenNoSeRecortanYQuedanDondeMismo)
{
    const PaginaPreparada pagina = paginaDeListado();
    DispositivoAnotador nuestro;
    {
        QPainter painter(&nuestro);
        dibujaPagina(painter, pagina, kPaginasCarta, QRectF(0, 0, 2550, 3300));
    }
    // Each text straight into its own box, as the page says.
    DispositivoAnotador directo;
    {
        QPainter painter(&directo);
        painter.scale(2550 / kPaginasCarta.width(), 3300 / kPaginasCarta.height());
        for (const ItemPagina &i : pagina.items) {
            if (i.clase != ItemPagina::Clase::Texto)
                continue;
            painter.setFont(fuenteEnPuntos(i.fuente, directo));
            painter.drawText(i.rect, int(i.alineacion), i.texto);
        }
    }
    // Fatal because the loop indexes both lists with the same n.
    ASSERT_EQ(nuestro.motor.textos.size(), directo.motor.textos.size());
    for (std::size_t n = 0; n < directo.motor.textos.size(); ++n) {
        EXPECT_EQ(nuestro.motor.textos[n].texto, directo.motor.textos[n].texto);
        EXPECT_NEAR(nuestro.motor.textos[n].punto.x(), directo.motor.textos[n].punto.x(), 0.01) << n;
        EXPECT_NEAR(nuestro.motor.textos[n].punto.y(), directo.motor.textos[n].punto.y(), 0.01) << n;
    }
    // The direct drawing clips every text at its descenders; the page clips none, and sets its
    // pen for the line and once for the texts after it, and each font once per change.
    EXPECT_GE(directo.motor.recortes, int(directo.motor.textos.size()));
    EXPECT_EQ(nuestro.motor.recortes, 0);
    EXPECT_LE(nuestro.motor.plumas, 3);
    // Allows 15 font changes for 20 texts, so a change before each text would go over the limit.
    EXPECT_LE(nuestro.motor.fuentes, 2 + 2 * 6 + 1);
}

TEST(DibujaPaginaTest, unTextoMasAnchoQueSuCajaSigueRecortado)
{
    PaginaPreparada pagina;
    // Its class stays at the default, which has to mean text for the one recorded below.
    ItemPagina i;
    // The 20 points of width are about 83 device units, too few for this text at 8 points.
    i.rect = QRectF(36, 36, 20, 8);
    i.texto = QStringLiteral("Un texto mucho más ancho que su caja");
    i.fuente = QFont(QStringLiteral("Arial"), 8);
    pagina.items.push_back(i);
    DispositivoAnotador d;
    {
        QPainter painter(&d);
        dibujaPagina(painter, pagina, kPaginasCarta, QRectF(0, 0, 2550, 3300));
    }
    EXPECT_GE(d.motor.recortes, 1);
    // Clipped but still drawn, and in a single piece.
    ASSERT_EQ(d.motor.textos.size(), 1u);
}

TEST(DibujaPaginaTest, lasClasesQueNoSePidenNoSeDibujan)
{
    const PaginaPreparada pagina = paginaDeListado();
    DispositivoAnotador d;
    {
        QPainter painter(&d);
        ClasesADibujar clases;
        clases.textos = false;
        dibujaPagina(painter, pagina, kPaginasCarta, QRectF(0, 0, 2550, 3300), clases);
    }
    // This tells nothing about the page's line, since the engine's drawLines records nothing.
    EXPECT_TRUE(d.motor.textos.empty());
}

} // namespace
} // namespace cardo
