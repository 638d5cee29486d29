/*
 * Prepares the grid columns and draws the bar and pie charts from the rows of a dataset, which are
 * read by row number so that the cursor shared with the grid does not move. Both charts are built
 * from scratch on each call, in a new QChart that replaces the one before. An inactive dataset
 * counts as having no rows.
 */
#include "organizacion/widgets/graficas_conteo.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "ui/data/vela_grid.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

namespace cardo {

namespace {

// Works from the display text, where thousands may be separated: "1,234" gives 1234. A missing
// field, a blank or a text that is not a whole number counts as 0.
int gcEntero(const ClientDataSet &ds, const char *campo, int row)
{
    const Field *f = ds.findField(QLatin1String(campo));
    if (f == nullptr) {
        return 0;
    }
    bool ok = false;
    const int v = f->displayText(row).remove(QLatin1Char(',')).toInt(&ok);
    return ok ? v : 0;
}

// Prefers the description and falls back to the code. A negative field index means the rows have
// no code of their own, and the company is named.
QString gcEtiqueta(const ClientDataSet &ds, int campoCodigo, int row)
{
    const Field *elemento = ds.findField(QStringLiteral("TB_ELEMENT"));
    const QString descripcion = elemento != nullptr ? elemento->displayText(row).trimmed() : QString();
    if (!descripcion.isEmpty()) {
        return descripcion;
    }
    return campoCodigo >= 0 ? ds.fieldAt(campoCodigo).displayText(row) : QStringLiteral("Empresa");
}

// A fresh chart in the view for new rows: series and axes of the rows before go with the old one.
QChart *nuevaGrafica(QChartView &vista)
{
    auto *grafica = new QChart;
    grafica->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands the previous chart back to the caller without deleting it, so it is deleted
    // here, once the view no longer uses it.
    QChart *anterior = vista.chart();
    vista.setChart(grafica);
    delete anterior;
    return grafica;
}

} // namespace

void muestraColumnasConteo(VelaGrid &grid, int nivel, const QString &criterio, bool esPresupuesto)
{
    // The code column depends on the level and takes the criterion's name as its title. Budget
    // rows and totals rows hold vacancies and excess under different field names, hence the two
    // choices below.
    grid.muestraSoloColumnas({{QStringLiteral("CT_NIVEL_%1").arg(nivel), criterio},
                              {QStringLiteral("TB_ELEMENT"), QString::fromUtf8("Descripción")},
                              {QStringLiteral("CT_CUANTOS"), QStringLiteral("Presupuesto")},
                              {QStringLiteral("CT_REAL"), QStringLiteral("Real")},
                              {esPresupuesto ? QStringLiteral("VACANTES") : QStringLiteral("CT_VACANTES"),
                               QStringLiteral("Vacantes")},
                              {esPresupuesto ? QStringLiteral("EXCEDENTE") : QStringLiteral("CT_EXCEDENTE"),
                               QStringLiteral("Excedentes")},
                              {QStringLiteral("CT_TASA"), QStringLiteral("Tasa")}});
    grid.resizeColumnsToContents();
}

QChartView *creaGraficaConteo(QWidget *parent, const QString &nombre)
{
    auto *vista = new QChartView(new QChart, parent);
    vista->setObjectName(nombre);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->chart()->legend()->setAlignment(Qt::AlignBottom);
    vista->setMinimumHeight(200);
    return vista;
}

void llenaBarrasConteo(QChartView &vista, ClientDataSet &ds, int campoCodigo)
{
    QChart *grafica = nuevaGrafica(vista);
    auto *presupuesto = new QBarSet(QStringLiteral("Presupuesto"));
    auto *real = new QBarSet(QStringLiteral("Real"));
    QStringList categorias;
    int maximo = 0;
    const int filas = ds.isActive() ? ds.recordCount() : 0;
    for (int row = 0; row < filas; ++row) {
        // Both sets and the categories grow by one for every row, zeros included, so bar i and
        // label i stay paired.
        const int cuantos = gcEntero(ds, "CT_CUANTOS", row);
        const int reales = gcEntero(ds, "CT_REAL", row);
        *presupuesto << cuantos;
        *real << reales;
        maximo = std::max({maximo, cuantos, reales});
        categorias << (campoCodigo >= 0 ? ds.fieldAt(campoCodigo).displayText(row)
                                        : QStringLiteral("Empresa"));
    }
    auto *serie = new QBarSeries;
    serie->append(presupuesto);
    serie->append(real);
    // The series and each axis must be in the chart before attachAxis can join them, which fixes
    // the order of the calls below.
    grafica->addSeries(serie);
    auto *ejeX = new QBarCategoryAxis;
    ejeX->append(categorias);
    grafica->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    auto *ejeY = new QValueAxis;
    // With no rows or only zeros the range would be 0 to 0; a top of at least 1 keeps the axis
    // drawable. applyNiceNumbers may then widen it to round ticks.
    ejeY->setRange(0, std::max(maximo, 1));
    ejeY->setLabelFormat(QStringLiteral("%d"));
    ejeY->applyNiceNumbers();
    grafica->addAxis(ejeY, Qt::AlignLeft);
    serie->attachAxis(ejeY);
}

bool llenaPastelConteo(QChartView &vista, ClientDataSet &ds, int campoCodigo)
{
    // Replaced before the total is known, so that a result of false still leaves no old pie in the
    // view.
    QChart *grafica = nuevaGrafica(vista);
    const int filas = ds.isActive() ? ds.recordCount() : 0;
    int total = 0;
    // The shares need the total first, hence two passes over the rows. False tells the caller that
    // there is nobody to show.
    for (int row = 0; row < filas; ++row) {
        total += gcEntero(ds, "CT_REAL", row);
    }
    if (total <= 0) {
        return false;
    }
    auto *serie = new QPieSeries;
    int otros = 0;
    for (int row = 0; row < filas; ++row) {
        const int reales = gcEntero(ds, "CT_REAL", row);
        if (reales <= 0) {
            continue;
        }
        // Slices under 5 percent are gathered into one: of 200 employees, 9 are 4.5 percent and
        // join "Otros", while 10 are exactly 5 and keep their own slice.
        if (double(reales) * 100.0 / double(total) < 5.0) {
            otros += reales;
            continue;
        }
        serie->append(gcEtiqueta(ds, campoCodigo, row), reales);
    }
    if (otros > 0) {
        serie->append(QStringLiteral("Otros"), otros);
    }
    // The labels sit outside the pie: a smaller pie leaves them room inside the plot, where a
    // label that reaches past its edge is not drawn at all.
    serie->setPieSize(0.5);
    // A slice's percentage depends on all the others, so the labels are written only after the
    // last one is added. A slice "Ventas" of 30 out of 120 reads "Ventas 25.0 %".
    for (QPieSlice *rebanada : serie->slices()) {
        rebanada->setLabel(
            QStringLiteral("%1 %2 %").arg(rebanada->label()).arg(rebanada->percentage() * 100.0, 0, 'f', 1));
        rebanada->setLabelVisible(true);
    }
    grafica->addSeries(serie);
    return true;
}

} // namespace cardo
