/*
 * Builds a KPI card from three stacked bands and keeps its texts, colours, icon and font size in
 * step with the figures it is given. The format masks, the trend description and the icon mode are
 * only stored by their setters, so they must be set before setValor and setTendencia, which read
 * them. The middle band is itself a label: mensajeEspera writes the waiting text on it and empties
 * the figure, and setValor wipes that text before it shows a number. The trend takes its own path,
 * from formatted text to icon and colour.
 */
#include "tablero/widgets/indicadores.h"

#include "foundation/format_text.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>

namespace cardo {

namespace {

const QString kKpiEspera = QStringLiteral("REFRESCANDO...");
const QColor kKpiTitulo(62, 62, 62);
const QColor kKpiVerde(147, 210, 80);
const QColor kKpiRojo(204, 88, 72);
const QColor kKpiEsperaFondo(244, 244, 244);
const QColor kKpiEsperaTexto(166, 166, 166);

QFont kpiFuente(int puntos, bool negrita)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(puntos);
    font.setBold(negrita);
    return font;
}

// A QLabel draws its text with the WindowText role. Each label gets its own colour because a child
// inherits its parent's palette, and setBorde gives the card a pale grey WindowText for the frame
// line.
void kpiColorTexto(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

void kpiFondo(QWidget *widget, const QColor &color)
{
    // Without auto fill a child widget does not paint its Window colour, and the new background
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

} // namespace

Indicadores::Indicadores(const QString &controlName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(controlName);
    setBorde();
    resize(180, 97);
    kpiFondo(this, Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);

    m_panelHeader = new QWidget(this);
    m_panelHeader->setObjectName(QStringLiteral("PanelHeader"));
    m_panelHeader->setFixedHeight(29);
    auto *header = new QVBoxLayout(m_panelHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    m_labelTitulo = new QLabel(m_panelHeader);
    m_labelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    m_labelTitulo->setFont(kpiFuente(10, true));
    kpiColorTexto(m_labelTitulo, kKpiTitulo);
    m_labelSubTitulo = new QLabel(m_panelHeader);
    m_labelSubTitulo->setObjectName(QStringLiteral("LabelSubTitulo"));
    m_labelSubTitulo->setFont(kpiFuente(8, false));
    kpiColorTexto(m_labelSubTitulo, Qt::black);
    header->addWidget(m_labelTitulo);
    header->addWidget(m_labelSubTitulo);

    m_panelValorTendencia = new QLabel(this);
    m_panelValorTendencia->setObjectName(QStringLiteral("PanelValorTendencia"));
    m_panelValorTendencia->setAlignment(Qt::AlignCenter);
    auto *valor = new QVBoxLayout(m_panelValorTendencia);
    valor->setContentsMargins(5, 5, 5, 5);
    m_labelValor = new QLabel(m_panelValorTendencia);
    m_labelValor->setObjectName(QStringLiteral("LabelValor"));
    m_labelValor->setAlignment(Qt::AlignCenter);
    m_labelValor->setFont(kpiFuente(14, true));
    kpiColorTexto(m_labelValor, Qt::black);
    // The minimum of 1 by 1 and the Ignored policy keep the figure's text from setting the size of
    // the card. Otherwise a larger font would ask for a larger cell, which in turn would call for
    // a larger font.
    m_labelValor->setMinimumSize(1, 1);
    m_labelValor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    valor->addWidget(m_labelValor);

    m_panelDescripcion = new QWidget(this);
    m_panelDescripcion->setObjectName(QStringLiteral("PanelDescripcion"));
    m_panelDescripcion->setFixedHeight(18);
    m_icono = new QLabel(m_panelDescripcion);
    m_icono->setObjectName(QStringLiteral("Icono"));
    m_icono->setGeometry(0, 1, 16, 16);
    cargaIcono(QStringLiteral("TENDENCIA_ROJO_UP"));
    // No layout manages this band, so its children are placed by hand. The labels start at 0 + 16
    // + 1 = 17 and, with the card at its initial 180, are 163 wide. Both take the same rectangle
    // until setPosicionarLabelTendenciaDescripcion sets them side by side.
    const int izquierda = m_icono->x() + m_icono->width() + 1;
    m_labelTendencia = new QLabel(m_panelDescripcion);
    m_labelTendencia->setObjectName(QStringLiteral("LabelTendencia"));
    m_labelTendencia->setFont(kpiFuente(8, true));
    kpiColorTexto(m_labelTendencia, Qt::black);
    m_labelTendencia->setGeometry(izquierda, 2, width() - izquierda, 14);
    m_labelDescripcionTendencia = new QLabel(m_panelDescripcion);
    m_labelDescripcionTendencia->setObjectName(QStringLiteral("LabelDescripcionTendencia"));
    m_labelDescripcionTendencia->setFont(kpiFuente(8, false));
    kpiColorTexto(m_labelDescripcionTendencia, Qt::black);
    m_labelDescripcionTendencia->setGeometry(izquierda, 2, width() - izquierda, 14);

    layout->addWidget(m_panelHeader);
    // The stretch gives the middle band the height that the two fixed bands leave over.
    layout->addWidget(m_panelValorTendencia, 1);
    layout->addWidget(m_panelDescripcion);
    valoresDefaulPanel();
}

// A plain box frame is drawn with WindowText, so this role sets the colour of the border line.
void Indicadores::setBorde()
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    setPalette(p);
}

void Indicadores::setTitulo(const QString &value)
{
    m_labelTitulo->setText(value);
}

void Indicadores::setSubTitulo(const QString &value)
{
    m_labelSubTitulo->setText(value);
}

void Indicadores::setDescripcionTendencia(const QString &value)
{
    m_labelDescripcionTendencia->setText(value);
}

// Returns the card from the waiting look to the normal one, then formats the number. A mask that
// cannot be applied shows its error text in place of the figure. The font size is not fitted here;
// tamanioTexto does that.
void Indicadores::setValor(double value)
{
    m_valor = value;
    valoresDefaulPanel();
    try {
        m_labelValor->setText(format(m_dashletFormato, {value}));
    } catch (const std::exception &error) {
        m_labelValor->setText(QString::fromUtf8(error.what()));
    }
}

void Indicadores::setTendencia(double value)
{
    m_tendencia = value;
    try {
        m_labelTendencia->setText(format(m_dashletFormatoSub, {value}));
    } catch (const std::exception &error) {
        m_labelTendencia->setText(QString::fromUtf8(error.what()));
        // After a failed format the description, the icon and the colour stay as they were,
        // although m_tendencia already holds the new number.
        return;
    }
    m_labelDescripcionTendencia->setText(m_dashletTendenciaDesc);
    evaluaTendencia();
}

void Indicadores::evaluaTendencia()
{
    // Only the lowest byte selects the mode, so 257 works like 1. Modes other than 1 and 2 leave
    // the icon and the text colour untouched.
    const int modo = m_dashletIconos & 0xFF;
    if (modo != 1 && modo != 2) {
        return;
    }
    if (m_tendencia == 0) {
        asignaIconoTendencia(0, 0);
    } else {
        asignaIconoTendencia(modo, m_tendencia > 0 ? 1 : 2);
    }
}

void Indicadores::asignaIconoTendencia(int tipo, int direccion)
{
    m_icono->setVisible(true);
    // Drops the green or red of the previous trend before the early returns below, so a hidden
    // icon goes with black text.
    kpiColorTexto(m_labelTendencia, Qt::black);
    if (tipo == 0) {
        m_icono->setVisible(false);
        return;
    }
    if (direccion == 0) {
        cargaIcono(QStringLiteral("TENDENCIA_CERO"));
        return;
    }
    const bool sube = direccion == 1;
    // In type 1 a rise is good, in type 2 a fall is. Type 2 with direction 1 compares false with
    // true, so bueno is false and the icon is TENDENCIA_ROJO_UP, with the trend text in the same
    // red.
    const bool bueno = (tipo == 1) == sube;
    cargaIcono(QStringLiteral("TENDENCIA_%1_%2")
                   .arg(bueno ? QStringLiteral("VERDE") : QStringLiteral("ROJO"),
                        sube ? QStringLiteral("UP") : QStringLiteral("DOWN")));
    kpiColorTexto(m_labelTendencia, bueno ? kKpiVerde : kKpiRojo);
}

// Draws the icon in code instead of loading an image. The name is read by its parts: a name
// without VERDE gives red, and one that does not end in UP gives a downward arrow, so an unknown
// name comes out as a red arrow pointing down.
QPixmap Indicadores::iconoTendencia(const QString &recurso)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (recurso == QLatin1String("TENDENCIA_CERO")) {
        painter.setBrush(QColor(152, 152, 152));
        painter.drawRect(3, 7, 10, 3);
        return pixmap;
    }
    painter.setBrush(recurso.contains(QLatin1String("VERDE")) ? kKpiVerde : kKpiRojo);
    QPainterPath flecha;
    if (recurso.endsWith(QLatin1String("UP"))) {
        flecha.moveTo(8, 2);
        flecha.lineTo(14, 9);
        flecha.lineTo(10, 9);
        flecha.lineTo(10, 14);
        flecha.lineTo(6, 14);
        flecha.lineTo(6, 9);
        flecha.lineTo(2, 9);
    } else {
        flecha.moveTo(8, 14);
        flecha.lineTo(14, 7);
        flecha.lineTo(10, 7);
        flecha.lineTo(10, 2);
        flecha.lineTo(6, 2);
        flecha.lineTo(6, 7);
        flecha.lineTo(2, 7);
    }
    flecha.closeSubpath();
    painter.drawPath(flecha);
    return pixmap;
}

void Indicadores::cargaIcono(const QString &recurso)
{
    m_iconoRecurso = recurso;
    m_icono->setPixmap(iconoTendencia(recurso));
}

// Sets the trend and its description side by side by measuring their current texts, so it has to
// run after both texts and the icon's visibility are set. With an empty description nothing moves.
void Indicadores::setPosicionarLabelTendenciaDescripcion()
{
    const QString tendencia = m_labelTendencia->text();
    const QString descripcion = m_labelDescripcionTendencia->text();
    const int anchoTendencia = QFontMetrics(m_labelTendencia->font()).horizontalAdvance(tendencia);
    const int anchoDescripcion =
        QFontMetrics(m_labelDescripcionTendencia->font()).horizontalAdvance(descripcion);
    const int iconLeft = m_icono->x();
    const int iconWidth = m_icono->width();
    // isHidden: the widget's own flag, whether or not the board is on screen.
    const bool iconoVisible = !m_icono->isHidden();
    QRect t = m_labelTendencia->geometry();
    QRect d = m_labelDescripcionTendencia->geometry();
    if (descripcion.isEmpty()) {
        return;
    }
    if (iconoVisible && tendencia.isEmpty()) {
        d.moveLeft(t.left());
        d.setWidth(anchoDescripcion + 5);
    } else if (iconoVisible) {
        // With the icon at 0, 16 wide, and a trend text of 30, the trend starts at 21 and ends at
        // 51, and the description starts at 30 + 16 + 0 + 10 = 56. Without the icon they start at
        // 0 and 32.
        t.setWidth(anchoTendencia);
        t.moveLeft(iconLeft + iconWidth + 5);
        d.setWidth(anchoDescripcion + 5);
        d.moveLeft(anchoTendencia + iconWidth + 2 * iconLeft + 10);
    } else if (tendencia.isEmpty()) {
        d.moveLeft(iconLeft);
        d.setWidth(anchoDescripcion + 5);
    } else {
        t.setWidth(anchoTendencia);
        t.moveLeft(iconLeft);
        d.setWidth(anchoDescripcion + 5);
        d.moveLeft(t.width() + iconLeft + 2);
    }
    m_labelTendencia->setGeometry(t);
    m_labelDescripcionTendencia->setGeometry(d);
}

// QScreen reports device independent pixels: a 1920 by 1080 monitor that Qt scales by 125 percent
// measures 1536 by 864 and does not count.
bool Indicadores::isFUllHD() const
{
    const QWidget *ventana = window();
    const QScreen *pantalla = ventana != nullptr ? ventana->screen() : nullptr;
    return pantalla != nullptr && pantalla->geometry().size() == QSize(1920, 1080);
}

int Indicadores::textResize(const QFont &fuente, const QString &text, int width, int height, int panelHeight,
                            bool fullHD)
{
    QFont font = fuente;
    const auto ancho = [&](int size) {
        // setPointSize refuses sizes below 1, which the shrinking loops can reach, so measuring
        // stops at 1.
        font.setPointSize(qMax(1, size));
        return QFontMetrics(font).horizontalAdvance(text);
    };
    const auto alto = [&](int size) {
        font.setPointSize(qMax(1, size));
        return QFontMetrics(font).height();
    };
    // Bounds the stepping loops: one that never meets its target stops growing at 100.
    const auto dentro = [](int size) { return size > -99 && size <= 99; };
    int size = fullHD ? 14 : 8;
    if (text.isEmpty() || width <= 0 || height <= 0) {
        // Nothing to measure: the start size.
        return size;
    }
    const int w = ancho(size);
    if (w > 0) {
        // A first estimate by proportion, which saves most of the single steps: 8 points measuring
        // 40 pixels in a label of 120 give 24. The loops below then correct it, since text width
        // does not grow exactly with the point size.
        size = int(qRound(double(size) * width / w));
    }
    if (w < width) {
        while (dentro(size)) {
            ++size;
            if (ancho(size) > width) {
                --size;
                break;
            }
        }
    } else if (w > width) {
        // The step comes before the measurement, so this branch ends at least one point below the
        // estimate.
        while (dentro(size)) {
            --size;
            if (size < 1 || ancho(size) <= width) {
                break;
            }
        }
    }
    const int h = alto(size);
    if (h > 0) {
        size = int(qRound(double(size) * panelHeight / h));
    }
    if (h < height) {
        while (dentro(size)) {
            ++size;
            if (alto(size) > height) {
                --size;
                break;
            }
        }
    } else if (h > height) {
        while (dentro(size)) {
            --size;
            if (size < 1 || alto(size) <= height) {
                break;
            }
        }
    }
    // The height step may leave the text wider than its label: it shrinks until it fits both.
    while (size > 1 && ancho(size) > width) {
        --size;
    }
    // The limits win over the fit: on a 1920 by 1080 monitor 9 becomes 12 and 30 becomes 23,
    // elsewhere 5 becomes 8 and there is no upper limit. Text in a very small cell can therefore
    // be wider than its label.
    if (fullHD) {
        return size > 23 ? 23 : size < 12 ? 12 : size;
    }
    return size < 8 ? 8 : size;
}

void Indicadores::tamanioTexto()
{
    QFont font = m_labelValor->font();
    // The card's whole height goes in as panelHeight and the label's own as height. Only the point
    // size changes; family and weight come from the label's font.
    font.setPointSize(textResize(font, m_labelValor->text(), m_labelValor->width(), m_labelValor->height(),
                                 height(), isFUllHD()));
    m_labelValor->setFont(font);
}

void Indicadores::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (!m_labelValor->text().isEmpty()) {
        tamanioTexto();
    }
}

// Empties the texts only: valor() and tendencia() go on returning the last numbers, and title,
// subtitle and icon stay.
void Indicadores::limpiarIndicador()
{
    m_labelValor->clear();
    m_labelTendencia->clear();
    m_labelDescripcionTendencia->clear();
}

void Indicadores::valoresDefaulPanel()
{
    kpiFondo(m_panelValorTendencia, Qt::white);
    // Removes the waiting text from the band itself; the figure is a separate label inside it and
    // keeps its text.
    m_panelValorTendencia->clear();
    QFont font = m_labelValor->font();
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setBold(true);
    m_labelValor->setFont(font);
    kpiFondo(m_panelDescripcion, Qt::white);
}

void Indicadores::mensajeEspera()
{
    // The icon comes back through asignaIconoTendencia, when a nonzero trend arrives in mode 1 or
    // 2.
    m_icono->setVisible(false);
    kpiFondo(m_panelValorTendencia, kKpiEsperaFondo);
    m_panelValorTendencia->setFont(kpiFuente(10, false));
    kpiColorTexto(m_panelValorTendencia, kKpiEsperaTexto);
    m_panelValorTendencia->setText(kKpiEspera);
    kpiFondo(m_panelDescripcion, kKpiEsperaFondo);
    limpiarIndicador();
}

} // namespace cardo
