/*
 * Draws the data of one dashlet as columns, bars, a pie or horizontal stacked bars. graficar reads
 * the data set through llenarSeries into lists of points, titles and categories, and
 * construyeSeries rebuilds the chart's series and axes from those lists; drawForeground adds the
 * value labels of stacked charts at each repaint. Data with up to three fields forms a single
 * series whose points are coloured one by one; with more, the fields from the third on become
 * series. initChart, borrarSeries and mensajeEspera switch between ready, empty and waiting
 * through propiedadesChart, and after the last two initChart must run to enable the widget again.
 */
#include "tablero/widgets/graficas_dashlets.h"

#include "foundation/number_format.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/vela_dialogo.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QCategoryAxis>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScopeGuard>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <cmath>
#include <exception>

namespace cardo {

namespace {

// Colours are text in the form $00BBGGRR, which colorDeTexto decodes. The four palettes hold the
// same sixteen colours and differ only in the order of the first eight.
const char *const kGrafColoresColumnas[GraficasDashlets::kColoresPaleta] = {
    "$00738D2E", "$0050D293", "$005D4E64", "$00DCAB00", "$00D8AA7F", "$0000B2E9", "$004858CC", "$003399FF",
    "$004B3B4D", "$008162F5", "$00566FF3", "$008B818C", "$003F21C3", "$00D1D600", "$00CDD768", "$00A494C2"};
const char *const kGrafColoresBarras[GraficasDashlets::kColoresPaleta] = {
    "$005D4E64", "$00DCAB00", "$00D8AA7F", "$0000B2E9", "$004858CC", "$0050D293", "$003399FF", "$00738D2E",
    "$004B3B4D", "$008162F5", "$00566FF3", "$008B818C", "$003F21C3", "$00D1D600", "$00CDD768", "$00A494C2"};
const char *const kGrafColoresPie[GraficasDashlets::kColoresPaleta] = {
    "$00D8AA7F", "$0000B2E9", "$004858CC", "$0050D293", "$003399FF", "$005D4E64", "$00DCAB00", "$00738D2E",
    "$004B3B4D", "$008162F5", "$00566FF3", "$008B818C", "$003F21C3", "$00D1D600", "$00CDD768", "$00A494C2"};
const char *const kGrafColoresHorizStack[GraficasDashlets::kColoresPaleta] = {
    "$00DCAB00", "$004858CC", "$005D4E64", "$00D8AA7F", "$0000B2E9", "$0050D293", "$003399FF", "$00738D2E",
    "$004B3B4D", "$008162F5", "$00566FF3", "$008B818C", "$003F21C3", "$00D1D600", "$00CDD768", "$00A494C2"};

const QString kGrafSinDatos = QStringLiteral("<No hay datos>");
const QString kGrafEspera = QStringLiteral("REFRESCANDO...");

QFont grafFuente(const char *familia, int puntos, bool negrita)
{
    QFont font(QString::fromLatin1(familia));
    font.setPointSize(puntos);
    font.setBold(negrita);
    return font;
}

// construyeSeries and drawForeground both ask this, so the kind of series, the range of the axis
// and the hand-painted labels stay in step.
bool grafApilada(EstiloDashlet estilo, bool serieUnica)
{
    // One bar set per point (its own colour) stacks into one bar per category.
    return estilo == EstiloDashlet::tpHorizStack ||
           (serieUnica && (estilo == EstiloDashlet::tpColumnas || estilo == EstiloDashlet::tpBarras));
}

} // namespace

GraficasDashlets::GraficasDashlets(EstiloDashlet estilo, const QString &controlName, QWidget *parent)
    : QChartView(new QChart, parent)
    , m_estilo(estilo)
{
    setObjectName(controlName);
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    // Both labels are children of the view, which frees them, and start hidden. This one covers
    // the whole view during a wait; the other shows a short text over the chart.
    m_panelMensajeThread = new QLabel(this);
    m_panelMensajeThread->setObjectName(QStringLiteral("PanelMensajeThread"));
    m_panelMensajeThread->setAutoFillBackground(true);
    QPalette p = m_panelMensajeThread->palette();
    p.setColor(QPalette::Window, QColor(244, 244, 244));
    p.setColor(QPalette::WindowText, QColor(166, 166, 166));
    m_panelMensajeThread->setPalette(p);
    m_panelMensajeThread->setFont(grafFuente("Segoe UI", 10, true));
    m_panelMensajeThread->setAlignment(Qt::AlignCenter);
    m_panelMensajeThread->hide();
    m_etiquetaMensaje = new QLabel(this);
    m_etiquetaMensaje->setObjectName(QStringLiteral("MensajeChart"));
    // Mouse events over the text reach what lies beneath it.
    m_etiquetaMensaje->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_etiquetaMensaje->setFont(grafFuente("Tahoma", 8, false));
    QPalette pm = m_etiquetaMensaje->palette();
    pm.setColor(QPalette::WindowText, QColor(152, 152, 152));
    m_etiquetaMensaje->setPalette(pm);
    m_etiquetaMensaje->hide();
}

GraficasDashlets::~GraficasDashlets() = default;

// Takes the bytes from low to high as red, green and blue: $00738D2E gives red 0x2E (46), green
// 0x8D (141) and blue 0x73 (115). Text without the leading $ or with something other than hex
// digits after it gives an invalid colour.
QColor GraficasDashlets::colorDeTexto(const QString &texto)
{
    bool ok = false;
    const uint bgr = texto.mid(1).toUInt(&ok, 16);
    if (!texto.startsWith(QLatin1Char('$')) || !ok) {
        return {};
    }
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor GraficasDashlets::colorPaleta(EstiloDashlet estilo, int index)
{
    // The second modulo brings negative indexes into range, because % keeps the sign of its left
    // side: -1 leads to the last colour, and kColoresPaleta to the first again.
    const int i = ((index % kColoresPaleta) + kColoresPaleta) % kColoresPaleta;
    switch (estilo) {
    case EstiloDashlet::tpBarras:
        return colorDeTexto(QString::fromLatin1(kGrafColoresBarras[i]));
    case EstiloDashlet::tpPastel:
        return colorDeTexto(QString::fromLatin1(kGrafColoresPie[i]));
    case EstiloDashlet::tpHorizStack:
        return colorDeTexto(QString::fromLatin1(kGrafColoresHorizStack[i]));
    // Columns take this branch, as does any style without a palette of its own.
    default:
        return colorDeTexto(QString::fromLatin1(kGrafColoresColumnas[i]));
    }
}

// Drops the minus of a text that reads as a negative number, so -20 becomes 20; text that is no
// number comes back as it is. The integer parse is a second try for text that tryStrToFloat
// refuses.
QString GraficasDashlets::quitaSigno(const QString &texto)
{
    double numero = 0;
    bool negativo = false;
    if (tryStrToFloat(texto, numero)) {
        negativo = numero < 0;
    } else {
        bool ok = false;
        const qlonglong entero = texto.trimmed().toLongLong(&ok);
        negativo = ok && entero < 0;
    }
    if (!negativo) {
        return texto;
    }
    QString sinSigno = texto;
    return sinSigno.remove(QLatin1Char('-'));
}

// Takes over only the look of the template, not its series or axes. The title's font and brush are
// also set by definirPropiedades, so the later of the two calls decides them.
void GraficasDashlets::copiaPlantilla(const QChart &plantilla)
{
    chart()->setTitleFont(plantilla.titleFont());
    chart()->setTitleBrush(plantilla.titleBrush());
    chart()->setBackgroundBrush(plantilla.backgroundBrush());
    chart()->setBackgroundPen(plantilla.backgroundPen());
    chart()->setMargins(plantilla.margins());
    chart()->setAnimationOptions(plantilla.animationOptions());
    chart()->legend()->setVisible(plantilla.legend()->isVisible());
}

void GraficasDashlets::definirPropiedades()
{
    move(0, 0);
    setVisible(true);
    chart()->setTitle(QString());
    setRubberBand(QChartView::NoRubberBand);
    setFrameShape(QFrame::Box);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    setPalette(p);
    chart()->setTitleFont(grafFuente("Segoe UI", 10, true));
    chart()->setTitleBrush(QColor(62, 62, 62));
}

void GraficasDashlets::setTitulo(const QString &value)
{
    m_titulo = value;
    chart()->setTitle(value);
}

// Empties the chart and sets its state. Despite the parameter's name, true enables the widget and
// false disables it. Callers that change m_mensajeChart must do so first, because the text is read
// here.
void GraficasDashlets::propiedadesChart(bool lDisable)
{
    setEnabled(lDisable);
    chart()->removeAllSeries();
    // removeAxis hands the ownership of the axis back to the caller, so without the delete it
    // would leak.
    for (QAbstractAxis *axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    m_etiquetaMensaje->setText(m_mensajeChart);
    // The label takes its new size before colocaMensaje, which centres it by its width.
    m_etiquetaMensaje->adjustSize();
    m_etiquetaMensaje->setVisible(!m_mensajeChart.isEmpty());
    colocaMensaje();
    viewport()->update();
}

// Unlike mensajeEspera, this also forgets the points read, so etiquetasPuntos gives an empty list
// until graficar fills them again.
void GraficasDashlets::borrarSeries()
{
    m_mensajeChart = kGrafSinDatos;
    m_puntos.clear();
    m_titulosSeries.clear();
    m_categorias.clear();
    propiedadesChart(false);
    valoresDefaulPanel();
}

// Leaves the view enabled, without message or waiting panel, but also without series: the chart
// stays blank until graficar.
void GraficasDashlets::initChart()
{
    m_mensajeChart.clear();
    propiedadesChart(true);
    valoresDefaulPanel();
}

// Removes the series and axes but keeps the points read. The panel is raised so that it also lies
// over the message label, and it stays until initChart or borrarSeries hides it.
void GraficasDashlets::mensajeEspera()
{
    propiedadesChart(false);
    m_panelMensajeThread->setText(kGrafEspera);
    m_panelMensajeThread->setGeometry(rect());
    m_panelMensajeThread->show();
    m_panelMensajeThread->raise();
    chart()->setMargins(QMargins(5, 25, 5, 5));
}

void GraficasDashlets::valoresDefaulPanel()
{
    m_panelMensajeThread->hide();
    m_panelMensajeThread->clear();
}

void GraficasDashlets::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // No layout manages the two labels, so they must follow the size of the view by hand.
    m_panelMensajeThread->setGeometry(rect());
    colocaMensaje();
}

// Centred across the width; its upper edge, not its middle, lies at half the height.
void GraficasDashlets::colocaMensaje()
{
    m_etiquetaMensaje->move(width() / 2 - m_etiquetaMensaje->width() / 2, height() / 2);
}

// An empty or absent data set leaves the chart and the points as they are. Up to three fields mean
// one series, read by field name; with more, the fields from index 2 on are the series and give
// their names as titles, up to kSeriesMaximas. Six fields thus give the series of fields 2 to 5,
// if the limit allows.
void GraficasDashlets::graficar()
{
    if (!m_dataSet || m_dataSet->isEmpty()) {
        return;
    }
    m_puntos.clear();
    m_titulosSeries.clear();
    m_categorias.clear();
    m_serieUnica = m_dataSet->fieldCount() <= 3;
    if (!m_serieUnica) {
        for (int i = 2; i < m_dataSet->fieldCount() && int(m_titulosSeries.size()) < kSeriesMaximas; ++i) {
            m_titulosSeries.push_back(m_dataSet->fieldAt(i).fieldName());
        }
    }
    // The chart shows what was read also when a row fails.
    const auto construye = qScopeGuard([this] { construyeSeries(); });
    llenarSeries(m_serieUnica);
}

void GraficasDashlets::llenarSeries(bool serieUnica)
{
    VelaClientDataSet &ds = *m_dataSet;
    ds.first();
    if (serieUnica) {
        int c = 0;
        while (!ds.eof()) {
            // The colour index runs from 0 to 14 and starts over, so rows 0 and 15 share a colour.
            if (c == 15) {
                c = 0;
            }
            const double valor = ds.field(QStringLiteral("Cantidad")).asFloat();
            const QString etiqueta = ds.field(QStringLiteral("Descripcion")).asString();
            // The category goes in before the value, because agregarValor takes the last category
            // as the row of the point.
            m_categorias.push_back(etiqueta);
            agregarValor(0, valor, etiqueta, c);
            ++c;
            ds.next();
        }
        return;
    }
    while (!ds.eof()) {
        // A row that fails is reported and the loop goes on; next stays outside the try, or the
        // same row would be read forever. If the category of such a row is already listed, its
        // missing values count as 0 when the bars are built.
        try {
            const QString etiqueta = ds.field(QStringLiteral("Descripcion")).asString();
            m_categorias.push_back(etiqueta);
            for (int i = 0; i < int(m_titulosSeries.size()); ++i) {
                agregarValor(i, ds.fieldAt(i + 2).asFloat(), etiqueta, i);
            }
        } catch (const std::exception &error) {
            dialogoError(QStringLiteral("Error"), QString::fromUtf8(error.what()), 0);
        }
        ds.next();
    }
}

void GraficasDashlets::agregarValor(int serie, double valor, const QString &etiqueta, int k)
{
    PuntoGrafica punto;
    punto.serie = serie;
    punto.etiqueta = etiqueta;
    punto.valor = valor;
    punto.indiceColor = k;
    punto.renglon = int(m_categorias.size()) - 1;
    // A zero in a horizontal stack has no visible part, so it gets no colour from the palette.
    if (m_estilo != EstiloDashlet::tpHorizStack || valor != 0) {
        punto.color = colorPaleta(m_estilo, k);
    }
    m_puntos.push_back(punto);
}

// Follows the order of m_puntos and, for horizontal stacks, the same rules as the labels painted
// in drawForeground: zeros are left out and the sign is dropped.
std::vector<QString> GraficasDashlets::etiquetasPuntos() const
{
    std::vector<QString> etiquetas;
    for (const PuntoGrafica &p : m_puntos) {
        if (m_estilo == EstiloDashlet::tpHorizStack && p.valor == 0) {
            continue;
        }
        const QString texto = floatToStr(p.valor);
        etiquetas.push_back(m_estilo == EstiloDashlet::tpHorizStack ? quitaSigno(texto) : texto);
    }
    return etiquetas;
}

// Makes one bar set per series with exactly one value per category, since a bar set matches its
// values to the categories by position. Rows without a point keep the 0 they start with, so the
// values after them do not shift.
void GraficasDashlets::agregaSeriesPorColumna(QAbstractBarSeries &series) const
{
    const std::size_t categorias = m_categorias.size();
    for (int s = 0; s < int(m_titulosSeries.size()); ++s) {
        auto *set = new QBarSet(m_titulosSeries[std::size_t(s)]);
        std::vector<double> valores(categorias, 0.0);
        for (const PuntoGrafica &p : m_puntos) {
            if (p.serie == s && p.renglon >= 0 && std::size_t(p.renglon) < categorias) {
                valores[std::size_t(p.renglon)] = p.valor;
            }
        }
        for (const double v : valores) {
            set->append(v);
        }
        set->setColor(colorPaleta(m_estilo, s));
        set->setBorderColor(Qt::transparent);
        series.append(set);
    }
}

void GraficasDashlets::construyeSeries()
{
    chart()->removeAllSeries();
    for (QAbstractAxis *axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    const int categorias = int(m_categorias.size());
    QStringList nombres;
    for (const QString &c : m_categorias) {
        nombres.append(c);
    }
    if (m_estilo == EstiloDashlet::tpPastel) {
        const int series = m_serieUnica ? 1 : int(m_titulosSeries.size());
        for (int s = 0; s < series; ++s) {
            auto *pie = new QPieSeries;
            for (const PuntoGrafica &p : m_puntos) {
                if (p.serie == s) {
                    // A slice cannot show a negative share, so negative values count as 0.
                    QPieSlice *slice = pie->append(p.etiqueta, qMax(0.0, p.valor));
                    slice->setColor(p.color);
                    slice->setBorderColor(p.color);
                }
            }
            // The shares depend on the sum of all slices, so the labels wait until the last slice
            // is in: values 30 and 90 give 25% and 75%.
            for (QPieSlice *slice : pie->slices()) {
                slice->setLabel(
                    QStringLiteral("%1 %2%").arg(slice->label()).arg(qRound(slice->percentage() * 100)));
                slice->setLabelVisible(true);
                slice->setLabelFont(grafFuente("Segoe UI", 8, false));
            }
            pie->setPieSize(0.6);
            chart()->addSeries(pie);
        }
        return;
    }
    const bool horizontal = m_estilo != EstiloDashlet::tpColumnas;
    QAbstractBarSeries *series = nullptr;
    if (grafApilada(m_estilo, m_serieUnica)) {
        series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                            : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
        // Point labels are drawn by drawForeground.
        const int renglones = m_serieUnica ? int(m_puntos.size()) : categorias;
        // Only the entry where c equals r is filled, so each set shows in its own category with
        // its own colour: 5, 8 and 2 become the sets 5 0 0, 0 8 0 and 0 0 2. Points and categories
        // were added in pairs, so r stands for both.
        if (m_serieUnica) {
            for (int r = 0; r < renglones; ++r) {
                const PuntoGrafica &p = m_puntos[std::size_t(r)];
                auto *set = new QBarSet(p.etiqueta);
                for (int c = 0; c < categorias; ++c) {
                    set->append(c == r ? p.valor : 0.0);
                }
                set->setColor(p.color.isValid() ? p.color : Qt::transparent);
                set->setBorderColor(Qt::transparent);
                series->append(set);
            }
        } else {
            agregaSeriesPorColumna(*series);
        }
    } else {
        series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
        agregaSeriesPorColumna(*series);
        series->setLabelsVisible(true);
        series->setLabelsFormat(QStringLiteral("@value"));
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    }
    series->setBarWidth(0.7);
    chart()->addSeries(series);

    auto *ejeCategorias = new QBarCategoryAxis;
    ejeCategorias->append(nombres);
    ejeCategorias->setLabelsFont(grafFuente("Segoe UI", 7, false));
    double minimo = 0;
    double maximo = 0;
    // Stacked bars pile up positive and negative values apart, away from 0, so the range needs
    // both sums per category: 5, -3 and 4 reach from -3 to 9. Bars side by side need only the
    // single extremes. Both limits start at 0, which keeps 0 within the range.
    if (grafApilada(m_estilo, m_serieUnica)) {
        std::vector<double> positivos(std::size_t(categorias), 0.0);
        std::vector<double> negativos(std::size_t(categorias), 0.0);
        for (QBarSet *set : series->barSets()) {
            for (int c = 0; c < set->count() && c < categorias; ++c) {
                (set->at(c) < 0 ? negativos : positivos)[std::size_t(c)] += set->at(c);
            }
        }
        for (int c = 0; c < categorias; ++c) {
            minimo = qMin(minimo, negativos[std::size_t(c)]);
            maximo = qMax(maximo, positivos[std::size_t(c)]);
        }
    } else {
        for (const PuntoGrafica &p : m_puntos) {
            minimo = qMin(minimo, p.valor);
            maximo = qMax(maximo, p.valor);
        }
    }
    // Happens when all values are 0 or there are none; an axis needs some length, so it gets 0 to
    // 1 before the margin.
    if (maximo <= minimo) {
        maximo = minimo + 1;
    }
    // Some room for the point labels beyond the longest bar.
    const double margen = (maximo - minimo) * 0.12;
    maximo += margen;
    // Without negative values the axis keeps starting at 0. Values from -30 to 50 have a margin of
    // 9.6 and end up as -39.6 to 59.6.
    if (minimo < 0) {
        minimo -= margen;
    }
    QAbstractAxis *ejeValores = nullptr;
    if (m_estilo == EstiloDashlet::tpHorizStack) {
        auto *eje = new QCategoryAxis;
        eje->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Whole steps of 1, 2 or 5 times a power of ten, with 0 among the ticks.
        const double bruto = (maximo - minimo) / 5.0;
        // For -39.6 to 59.6 the raw step is 19.84, the power of ten 10 and the chosen step 20, so
        // the ticks run from -40 to 60. The lower bound of 1 keeps small values from giving steps
        // below one.
        const double potencia = std::pow(10.0, std::floor(std::log10(qMax(bruto, 1.0))));
        const double paso = bruto <= potencia       ? potencia
                            : bruto <= 2 * potencia ? 2 * potencia
                            : bruto <= 5 * potencia ? 5 * potencia
                                                    : 10 * potencia;
        const double desde = std::floor(minimo / paso) * paso;
        const double hasta = std::ceil(maximo / paso) * paso;
        // Starts a little below the first tick, so that the first category, which ends on that
        // tick, has a width.
        eje->setStartValue(desde - paso / 1000);
        // The extra half step in the limit keeps rounding from losing the last tick.
        for (double v = desde; v <= hasta + paso / 2; v += paso) {
            // QCategoryAxis ignores a label it already has, and without the sign -20 and 20 read
            // alike. A zero-width space after the negative ones keeps them distinct without being
            // seen.
            eje->append(quitaSigno(floatToStr(v)) + QString(int(v < 0), QChar(0x200B)), v);
        }
        eje->setRange(desde, hasta);
        ejeValores = eje;
    } else {
        auto *eje = new QValueAxis;
        eje->setRange(minimo, maximo);
        eje->setLabelFormat(QStringLiteral("%.0f"));
        ejeValores = eje;
    }
    ejeValores->setLabelsFont(grafFuente("Segoe UI", 7, false));
    ejeValores->setGridLineVisible(horizontal);
    ejeCategorias->setGridLineVisible(false);
    chart()->addAxis(ejeCategorias, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart()->addAxis(ejeValores, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // A series can attach only to axes of the chart it belongs to, so the series and both axes are
    // added to the chart before this.
    series->attachAxis(ejeCategorias);
    series->attachAxis(ejeValores);
}

// Paints the values of stacked bars over the finished chart. It repeats the piling up of the
// parts, set by set in the order of the series, so that each text lands on its own part.
void GraficasDashlets::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (m_estilo == EstiloDashlet::tpPastel || chart()->series().isEmpty() ||
        !grafApilada(m_estilo, m_serieUnica)) {
        return;
    }
    auto *series = qobject_cast<QAbstractBarSeries *>(chart()->series().constFirst());
    if (series == nullptr) {
        return;
    }
    const bool horizontal = m_estilo != EstiloDashlet::tpColumnas;
    const int categorias = int(m_categorias.size());
    std::vector<double> positivos(std::size_t(categorias), 0.0);
    std::vector<double> negativos(std::size_t(categorias), 0.0);
    painter->save();
    painter->setFont(grafFuente("Segoe UI", 7, true));
    const QFontMetrics fm(painter->font());
    for (QBarSet *set : series->barSets()) {
        for (int c = 0; c < set->count() && c < categorias; ++c) {
            const double v = set->at(c);
            if (v == 0) {
                continue;
            }
            double &base = (v < 0 ? negativos : positivos)[std::size_t(c)];
            // base is the end of the pile so far. A horizontal stack puts the text in the middle
            // of its part, the others at the end of the bar: stacked parts of 5 and 4 get their
            // texts at 2.5 and 7.
            const double medio = m_estilo == EstiloDashlet::tpHorizStack ? base + v / 2 : base + v;
            base += v;
            // Categories lie at whole numbers on their axis, so the index c serves as the
            // coordinate.
            const QPointF punto =
                chart()->mapToPosition(horizontal ? QPointF(medio, c) : QPointF(c, medio), series);
            const QString texto =
                m_estilo == EstiloDashlet::tpHorizStack ? quitaSigno(floatToStr(v)) : floatToStr(v);
            const int ancho = fm.horizontalAdvance(texto);
            QPointF donde;
            if (m_estilo == EstiloDashlet::tpHorizStack) {
                // drawText starts at the left end of the baseline; moving back half the width and
                // down half the ascent centres the text on the point.
                donde = QPointF(punto.x() - ancho / 2.0, punto.y() + fm.ascent() / 2.0);
                painter->setPen(Qt::white);
            } else if (horizontal) {
                donde = QPointF(punto.x() + 4, punto.y() + fm.ascent() / 2.0);
                painter->setPen(QColor(62, 62, 62));
            } else {
                donde = QPointF(punto.x() - ancho / 2.0, punto.y() - 4);
                painter->setPen(QColor(62, 62, 62));
            }
            painter->drawText(donde, texto);
        }
    }
    painter->restore();
}

} // namespace cardo
