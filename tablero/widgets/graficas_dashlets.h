#pragma once

#include "tablero/dashlet_tipos.h"

#include <QChartView>
#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class QAbstractBarSeries;
class QLabel;

namespace cardo {

class VelaClientDataSet;

// One point of a drawn chart, as the widget keeps it: the series, the category label, the value
// and the colour of the palette entry it took.
struct PuntoGrafica final
{
    int serie = 0;
    QString etiqueta;
    double valor = 0;
    QColor color;
    int indiceColor = 0;
    int renglon = 0; // the row of the result, the category
};

// The chart dashlet, in one of the four styles of a dashlet definition: columns, horizontal bars,
// pie or stacked horizontal bars. A result with at most three columns draws the field
// "Cantidad" as one series whose points take the palette in turn; a wider result draws every
// column from the third on as a series of its own. Stacked bars read their negative values
// without the sign, in point labels and axis labels alike. The board layout creates it named
// "GRAFICA_<id>"; the start page draws a result into it.
class GraficasDashlets final : public QChartView
{
    Q_OBJECT
public:
    static constexpr int kColoresPaleta = 16;
    static constexpr int kSeriesMaximas = kColoresPaleta;

    GraficasDashlets(EstiloDashlet estilo, const QString &controlName, QWidget *parent);
    ~GraficasDashlets() override;

    EstiloDashlet estilo() const { return m_estilo; }
    // The palette entry of the style; an index outside 0..15 wraps.
    static QColor colorPaleta(EstiloDashlet estilo, int index);
    // "$00BBGGRR" as a colour.
    static QColor colorDeTexto(const QString &texto);
    // A text that reads as a number below zero loses its minus signs.
    static QString quitaSigno(const QString &texto);

    // The look of a template chart (title font and colour, background, margins).
    void copiaPlantilla(const QChart &plantilla);
    void definirPropiedades();
    QString titulo() const { return m_titulo; }
    void setTitulo(const QString &value);
    void borrarSeries();
    void initChart();
    void mensajeEspera();
    void valoresDefaulPanel();
    void propiedadesChart(bool lDisable);

    const std::shared_ptr<VelaClientDataSet> &dataSet() const { return m_dataSet; }
    void setDataSet(std::shared_ptr<VelaClientDataSet> dataSet) { m_dataSet = std::move(dataSet); }
    void graficar();

    QString mensajeChart() const { return m_mensajeChart; }
    QLabel *panelMensajeThread() const { return m_panelMensajeThread; }
    const std::vector<PuntoGrafica> &puntos() const { return m_puntos; }
    const std::vector<QString> &titulosSeries() const { return m_titulosSeries; }
    // The point labels as drawn (stacked bars without the sign).
    std::vector<QString> etiquetasPuntos() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    void llenarSeries(bool serieUnica);
    void agregarValor(int serie, double valor, const QString &etiqueta, int k);
    void construyeSeries();
    // One bar set per value column, one value per category.
    void agregaSeriesPorColumna(QAbstractBarSeries &series) const;
    void colocaMensaje();

    EstiloDashlet m_estilo;
    QString m_titulo;
    QString m_mensajeChart;
    QLabel *m_panelMensajeThread;
    QLabel *m_etiquetaMensaje;
    std::shared_ptr<VelaClientDataSet> m_dataSet;
    std::vector<PuntoGrafica> m_puntos;
    std::vector<QString> m_titulosSeries;
    std::vector<QString> m_categorias;
    bool m_serieUnica = true;
};

} // namespace cardo
