/*
 * Draws a report's rows as bar, pie, line, area or scatter charts in a dialog, with a tree of the
 * report's groups beside them. generaGrafica checks that there is something to draw, construye
 * sets up series, combos, pages and tree, and dibuja paints the current state from scratch.
 * Choosing a tree node filters the shared data set, so the row count, the page size and the totals
 * all follow the node. m_series, m_pagina, m_maxPoints, m_tipo and m_lastSeries hold the view;
 * methods that change them fix the scroll bar with its signals blocked and then redraw. Labels on
 * axis charts are separate text items, placed by colocaEtiquetas from the anchors that dibuja
 * leaves. prepara must come before generaGrafica.
 */
#include "reportes/widgets/grafica.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"
#include "reportes/campo_master.h"
#include "reportes/widgets/reporte_grafica.h"
#include "reportes/sql_agente_client.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace cardo {

namespace {

const QString kCaptionGrafica = QStringLiteral("Gráfica");
const QString kSinColumnas = QStringLiteral("No Hay Ninguna Columna para Graficar");
// The mark is replaced by the title of the column that has nothing a pie can show.
const QString kSinDatos = QStringLiteral("El Campo <%1> No tiene Datos Para Graficar");
const QString kTodos = QStringLiteral("Todos");
const QString kIndefinido = QStringLiteral("< Indefinido >");
const QString kEmpresa = QStringLiteral("Empresa");
const QString kDescripcion = QStringLiteral("Descripción");
const QString kOtros = QStringLiteral("Otros");
// The position in this list is cast to EstiloEtiqueta by estiloDeEtiquetas, so the texts must stay
// in the order of that enum.
const char *const kEtiquetas[] = {
    "No Mostrar Etiqueta", "Valor",   "Porcentaje",       "Descripción y Porcentaje",
    "Descripción y Valor", "Leyenda", "Porcentaje Total", "Descripción y Porcentaje Total",
};
// Each caption carries its own type, so the menu order can change without touching the enum.
const struct
{
    const char *caption;
    TipoGrafica tipo;
} kTipos[] = {
    {"Barra Vertical", TipoGrafica::tgBarraVertical},
    {"Barra Horizontal", TipoGrafica::tgBarraHorizontal},
    {"Pastel", TipoGrafica::tgPie},
    {"Línea", TipoGrafica::tgLinea},
    {"Área", TipoGrafica::tgArea},
    {"Dispersión", TipoGrafica::tgPuntos},
};
// Points that one page shares among all the series shown; puntosPorPagina divides it.
constexpr int kPuntosPantalla = 30;
// Slices below this percentage of the page's total are joined into one slice.
constexpr double kPorcentajeOtros = 5.0;

// The static lives inside the function, so it exists from the first call, whatever the order in
// which other globals are built. When set, generaGrafica calls it in place of exec.
std::function<void(Grafica &)> &muestraGrafica()
{
    static std::function<void(Grafica &)> f;
    return f;
}

// Holds one pending action between preparaGraficaPreview and tomaGraficaPreview; empty means there
// is none.
std::function<void(QWidget *)> &graficaPendiente()
{
    static std::function<void(QWidget *)> f;
    return f;
}

// Wraps the work started from menus, combos and the tree, so that an Error ends in a dialog and
// does not travel through Qt's event loop. Other exception types pass through.
template <typename F> void graficaProtegida(F &&accion)
{
    try {
        accion();
    } catch (const Error &e) {
        dsDialogoError(kCaptionGrafica, e.message());
    }
}

QString textoNumeroGrafica(double valor)
{
    return formatFloat(QStringLiteral("#,0.##"), valor);
}

// A literal of the field's type that the filter grammar reads.
QString literalFiltroGrafica(const Field &campo, const OleVariant &valor)
{
    // Dates are written month first, and the time is added when it is not midnight: 5 March 2024
    // gives '3/5/2024', and the same day at 14:05 gives '3/5/2024 14:05:00'.
    if (campo.isDateTimeField()) {
        const DateTime fecha = valor.toDateTime();
        const QDateTime dt = fecha.toQDateTime();
        return u'\'' +
               (fecha.timeFraction() == 0 ? dt.date().toString(QStringLiteral("M/d/yyyy"))
                                          : dt.toString(QStringLiteral("M/d/yyyy H:mm:ss"))) +
               u'\'';
    }
    if (campo.dataType() == FieldType::Boolean)
        return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (campo.isIntegerField())
        return QString::number(valor.toInt64());
    if (campo.isNumericField()) {
        // Fixed notation avoids an exponent in the filter text. The trailing zeros go first and
        // then a bare point: 12.500000 becomes 12.5 and 100.000000 becomes 100, because the point
        // stops the loop before the whole digits.
        QString texto = QString::number(valor.toDouble(), 'f', 6);
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
        return texto;
    }
    // An inner quote is doubled so it does not end the literal: O'Neil becomes 'O''Neil'.
    return u'\'' + valor.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Categories must differ: a repeated label gets invisible marks.
QStringList categoriasUnicas(const QStringList &etiquetas)
{
    QStringList unicas;
    QSet<QString> vistas;
    // The copy is lengthened until it is new, so a third equal label carries two marks.
    // QBarCategoryAxis does not take a category twice; without the marks the later labels would
    // move onto the wrong points.
    for (QString e : etiquetas) {
        while (vistas.contains(e))
            e += QChar(0x200B);
        vistas.insert(e);
        unicas << e;
    }
    return unicas;
}

// The colours repeat after the twelfth: series 12 gets the colour of series 0. The index must not
// be negative.
QColor colorSerie(int i)
{
    static const QColor paleta[] = {
        QColor(0x2E, 0x8D, 0x73), QColor(0x93, 0xD2, 0x50), QColor(0x64, 0x4E, 0x5D),
        QColor(0x00, 0xAB, 0xDC), QColor(0x7F, 0xAA, 0xD8), QColor(0xE9, 0xB2, 0x00),
        QColor(0xCC, 0x58, 0x48), QColor(0xFF, 0x99, 0x33), QColor(0x4D, 0x3B, 0x4B),
        QColor(0xF5, 0x62, 0x81), QColor(0xF3, 0x6F, 0x56), QColor(0x8C, 0x81, 0x8B),
    };
    return paleta[i % int(std::size(paleta))];
}

QBrush brochaGrafica(const QColor &color, bool tresD, bool horizontal)
{
    if (!tresD)
        return color;
    // ObjectMode makes the coordinates run from 0 to 1 over each painted item, so one brush fits
    // bars of any size. The shading crosses the bar: left to right for vertical ones, top to
    // bottom for horizontal ones.
    QLinearGradient g(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, color.lighter(150));
    g.setColorAt(0.45, color);
    g.setColorAt(1, color.darker(170));
    return g;
}

} // namespace

// An index outside the list, such as the -1 of a combo with no selection, hides the labels, so the
// cast is made just for values the enum has.
EstiloEtiqueta estiloDeEtiquetas(int indice)
{
    return indice <= 0 || indice > int(EstiloEtiqueta::DescripcionPorcentajeTotal) ? EstiloEtiqueta::Oculta
                                                                                   : EstiloEtiqueta(indice);
}

// porcentaje is the share of the page shown and porcentajeTotal the share of all the filtered
// rows; the caller works out both. For a value of 25 on a page that adds up to 50, out of 200 in
// all, the two read 50 % and 12.5 %.
QString textoEtiqueta(EstiloEtiqueta estilo, double valor, const QString &descripcion, double porcentaje,
                      double porcentajeTotal, const QString &serie)
{
    const QString v = textoNumeroGrafica(valor);
    const QString p = formatFloat(QStringLiteral("0.#"), porcentaje) + QStringLiteral(" %");
    const QString pt = formatFloat(QStringLiteral("0.#"), porcentajeTotal) + QStringLiteral(" %");
    switch (estilo) {
    case EstiloEtiqueta::Oculta:
        return {};
    case EstiloEtiqueta::Valor:
        return v;
    case EstiloEtiqueta::Porcentaje:
        return p;
    case EstiloEtiqueta::DescripcionPorcentaje:
        return descripcion + u' ' + p;
    case EstiloEtiqueta::DescripcionValor:
        return descripcion + u' ' + v;
    case EstiloEtiqueta::Leyenda:
        return serie + QStringLiteral(": ") + v;
    case EstiloEtiqueta::PorcentajeTotal:
        return pt;
    case EstiloEtiqueta::DescripcionPorcentajeTotal:
        return descripcion + u' ' + pt;
    }
    return {};
}

// A field can be drawn when it has an operation and a numeric type. A constant column is refused
// in a detail chart but accepted in a totals chart. creaSeries and llenaCombos both rely on this
// test, which keeps the combo tags in step with m_series.
bool esGraficable(const CampoOpciones &item, bool soloTotales)
{
    if (item.opImp == TipoOperacionCampo::ocNinguno)
        return false;
    if (item.tipoImp != TipoGlobal::tgFloat && item.tipoImp != TipoGlobal::tgNumero)
        return false;
    return soloTotales || item.sqlColumna == nullptr || !item.sqlColumna->esConstante();
}

int puntosPorPagina(int series, int renglones)
{
    // One series gets 30 points, two get 15 each, and four get 7: 30 / 4 - 1 is 6.5, cut to 6,
    // plus 1. With more than 30 series the cut gives 0, so one point is left.
    const int porSerie =
        series > 0 ? int(std::trunc(double(kPuntosPantalla) / series - 1)) + 1 : kPuntosPantalla;
    // No more points than rows, yet at least 1 even with no rows, because the page count divides
    // by this number.
    return std::max(1, std::min(porSerie, renglones));
}

int ultimaPosicionScroll(int renglones, int puntos)
{
    if (puntos < 1 || renglones <= 0)
        return 0;
    // Pages are rounded up and counted from 0: 65 rows at 30 per page make three pages, so the
    // last position is 2; 60 rows end at position 1.
    return (renglones + puntos - 1) / puntos - 1;
}

// Pairs each column with the value at the same position and joins the conditions with AND. A
// column the data set lacks is passed over, and extra entries in the longer list are ignored. With
// no usable pair the result is an empty text, which filters nothing.
QString filtroValoresGrafica(const ClientDataSet &dataSet, const QStringList &columnas,
                             const std::vector<OleVariant> &valores)
{
    QStringList partes;
    for (qsizetype i = 0; i < columnas.size() && i < qsizetype(valores.size()); ++i) {
        const Field *campo = dataSet.findField(columnas[i]);
        if (campo == nullptr)
            continue;
        const OleVariant &valor = valores[std::size_t(i)];
        const QString nombre = campo->fieldName();
        const bool vacio =
            valor.isNull() || valor.isEmpty() || (campo->isTextField() && valor.toString().isEmpty());
        if (!vacio) {
            partes << nombre + QStringLiteral(" = ") + literalFiltroGrafica(*campo, valor);
        } else if (campo->isTextField()) {
            // A null value compares false both ways: this keeps the empty texts and the nulls.
            partes << QStringLiteral("NOT (") + nombre + QStringLiteral(" <> '')");
        } else {
            // A null is neither equal to a constant nor different from it, so denying both
            // comparisons keeps just the nulls. A real value makes one of the two true whatever
            // the constant is; the constant has only to be of the field's type.
            const QString cero = campo->isDateTimeField()                  ? QStringLiteral("'1/1/2000'")
                                 : campo->dataType() == FieldType::Boolean ? QStringLiteral("TRUE")
                                                                           : QStringLiteral("0");
            partes << QStringLiteral("(NOT (%1 = %2) AND NOT (%1 <> %2))").arg(nombre, cero);
        }
    }
    return partes.join(QStringLiteral(" AND "));
}

// A second call before the first action is taken replaces it.
void preparaGraficaPreview(std::function<void(QWidget *)> abre)
{
    graficaPendiente() = std::move(abre);
}

// Hands over the pending action and leaves the holder empty, so one preparation serves one
// preview; a further call gets an empty function, which must be tested before it is called.
std::function<void(QWidget *)> tomaGraficaPreview()
{
    return std::exchange(graficaPendiente(), {});
}

// Replaces the modal showing for every chart window, as the holder is shared by the whole program.
// An empty function brings exec back.
void Grafica::setMuestra(std::function<void(Grafica &)> muestra)
{
    muestraGrafica() = std::move(muestra);
}

// The view needs the chart, and the message label is a child of the view, so m_chart, m_vista and
// m_noGraficar must be initialised in that order. The signals are connected after the combos have
// their texts, since their slots end in dibuja, which uses the chart's axes.
Grafica::Grafica(QWidget *parent)
    : QDialog(parent)
    , m_arbol(new QTreeWidget(this))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_chart(new QChart)
    , m_vista(new QChartView(m_chart, this))
    , m_scroll(new QScrollBar(Qt::Horizontal, this))
    , m_noGraficar(new QLabel(m_vista))
    , m_campos(new QComboBox(this))
    , m_descripciones(new QComboBox(this))
    , m_etiquetas(new QComboBox(this))
{
    setWindowTitle(kCaptionGrafica);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setObjectName(QStringLiteral("Grafica"));
    m_arbol->setObjectName(QStringLiteral("Arbol"));
    m_arbol->setHeaderHidden(true);
    m_arbol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vista->setObjectName(QStringLiteral("Chart"));
    m_vista->setRenderHint(QPainter::Antialiasing);
    m_scroll->setObjectName(QStringLiteral("ScrollGrafica"));
    m_noGraficar->setObjectName(QStringLiteral("LblNoGraficar"));
    m_noGraficar->setAlignment(Qt::AlignCenter);
    m_noGraficar->setAutoFillBackground(true);
    m_noGraficar->setStyleSheet(QStringLiteral("background: white; color: #800000; font-size: 14pt;"));
    m_noGraficar->hide();
    m_campos->setObjectName(QStringLiteral("BSeries"));
    m_campos->setToolTip(QStringLiteral("Seleccionar campo a mostrar"));
    m_campos->setMinimumContentsLength(10);
    // Ties the width to the fixed number of characters set above, so a long column title does not
    // push the rest of the bar out of sight.
    m_campos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_descripciones->setObjectName(QStringLiteral("BDescripcion"));
    m_descripciones->setToolTip(QStringLiteral("Cambiar descripción"));
    m_descripciones->setMinimumContentsLength(10);
    m_descripciones->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_etiquetas->setObjectName(QStringLiteral("cbMostrarEtiquetas"));
    m_etiquetas->setToolTip(QStringLiteral("Mostrar Etiquetas"));
    m_etiquetas->setMinimumContentsLength(12);
    m_etiquetas->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Added before the combo is connected: the first item changes the current index, which would
    // otherwise start a redraw during construction.
    for (const char *e : kEtiquetas)
        m_etiquetas->addItem(QString::fromUtf8(e));

    m_chart->setBackgroundBrush(Qt::white);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->legend()->setBackgroundVisible(true);
    m_chart->legend()->setBrush(QColor(0xFF, 0xFF, 0xE1));
    m_chart->legend()->setPen(Qt::NoPen);
    QFont fuenteTitulo = m_chart->titleFont();
    fuenteTitulo.setPointSize(11);
    fuenteTitulo.setBold(true);
    m_chart->setTitleFont(fuenteTitulo);
    m_chart->setTitleBrush(Qt::black);

    auto *barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("BarraNavegacion"));
    barra->setMovable(false);
    barra->setContextMenuPolicy(Qt::PreventContextMenu);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds a bar button that opens its menu on a single click and returns the menu to be filled.
    // The menu is a child of its button.
    const auto menu = [&](const QString &texto, const QString &hint) {
        auto *boton = new QToolButton(barra);
        boton->setText(texto);
        boton->setToolTip(hint);
        boton->setPopupMode(QToolButton::InstantPopup);
        boton->setStyleSheet(QStringLiteral("QToolButton { padding-right: 14px; }"));
        auto *m = new QMenu(boton);
        boton->setMenu(m);
        barra->addWidget(boton);
        return m;
    };
    QMenu *imprimir = menu(QStringLiteral("Imprimir"), QStringLiteral("Seleccionar opción de impresión"));
    QAction *actual = imprimir->addAction(QStringLiteral("Gráfica Actual"));
    actual->setObjectName(QStringLiteral("GraficaActual"));
    actual->setToolTip(QStringLiteral("Imprimir la gráfica actual"));
    connect(actual, &QAction::triggered, this, [this] { imprime(false); });
    QAction *todas = imprimir->addAction(QStringLiteral("Todas las Gráficas"));
    todas->setObjectName(QStringLiteral("TodasLasGraficas"));
    todas->setToolTip(QStringLiteral("Imprimir todas las gráficas"));
    connect(todas, &QAction::triggered, this, [this] { imprime(true); });
    QMenu *tipo = menu(QStringLiteral("Tipo"), QStringLiteral("Cambiar Tipo de Gráfica"));
    for (const auto &t : kTipos) {
        QAction *a = tipo->addAction(QString::fromUtf8(t.caption));
        // Copied into the lambda by value, since the slot runs long after this loop has ended.
        const TipoGrafica tg = t.tipo;
        connect(a, &QAction::triggered, this, [this, tg] { graficaProtegida([&] { cambiaTipo(tg); }); });
    }
    QMenu *opciones = menu(QStringLiteral("Opciones"), QStringLiteral("Opciones de configuración"));
    m_accion3D = opciones->addAction(QStringLiteral("3-D"));
    m_accion3D->setObjectName(QStringLiteral("op3D"));
    m_accion3D->setCheckable(true);
    connect(m_accion3D, &QAction::toggled, this, &Grafica::set3D);
    m_acercar = barra->addAction(QStringLiteral("Acercar"));
    m_acercar->setObjectName(QStringLiteral("BAcercar"));
    m_acercar->setToolTip(QStringLiteral("Aumentar el tamaño de la gráfica"));
    connect(m_acercar, &QAction::triggered, this, &Grafica::acercar);
    m_alejar = barra->addAction(QStringLiteral("Alejar"));
    m_alejar->setObjectName(QStringLiteral("BAlejar"));
    m_alejar->setToolTip(QStringLiteral("Disminuir el tamaño de la gráfica"));
    connect(m_alejar, &QAction::triggered, this, &Grafica::alejar);

    barra->addSeparator();
    barra->addWidget(new QLabel(QStringLiteral(" Campos: "), barra));
    barra->addWidget(m_campos);
    barra->addWidget(new QLabel(QStringLiteral(" Descripciones: "), barra));
    barra->addWidget(m_descripciones);
    barra->addWidget(new QLabel(QStringLiteral(" Etiquetas: "), barra));
    barra->addWidget(m_etiquetas);
    auto *panel = new QWidget(m_splitter);
    auto *columna = new QVBoxLayout(panel);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(m_vista, 1);
    columna->addWidget(m_scroll);
    m_splitter->addWidget(m_arbol);
    m_splitter->addWidget(panel);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 800});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_splitter, 1);

    connect(m_campos, &QComboBox::currentIndexChanged, this,
            [this](int i) { graficaProtegida([&] { seleccionaCampo(i); }); });
    connect(m_descripciones, &QComboBox::currentIndexChanged, this,
            [this](int i) { graficaProtegida([&] { seleccionaDescripcion(i); }); });
    connect(m_etiquetas, &QComboBox::currentIndexChanged, this, &Grafica::seleccionaEtiquetas);
    connect(m_scroll, &QScrollBar::valueChanged, this, &Grafica::irAPagina);
    // The current item turns null when the tree is emptied, and there is no node to filter by
    // then.
    connect(m_arbol, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *nodo) {
        if (nodo != nullptr)
            graficaProtegida([&] { seleccionaNodo(nodo); });
    });
    // Label positions are worked out in pixels, so they are placed again each time the plot area
    // moves or changes size. The no-data message is stretched over the whole view at the same
    // moment.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        colocaEtiquetas();
        m_noGraficar->setGeometry(m_vista->rect());
    });
    // There are two pairs of axes, one with the categories below and one with them at the left for
    // horizontal bars. They are added once, all hidden, and dibuja shows the pair it needs.
    m_ejeCategorias = new QBarCategoryAxis(m_chart);
    m_ejeValores = new QValueAxis(m_chart);
    m_ejeCategoriasH = new QBarCategoryAxis(m_chart);
    m_ejeValoresH = new QValueAxis(m_chart);
    for (QValueAxis *eje : {m_ejeValores, m_ejeValoresH}) {
        eje->setGridLineVisible(false);
        // Axis marks are written without decimals, whatever the decimals of the values.
        eje->setLabelFormat(QStringLiteral("%.0f"));
    }
    for (QBarCategoryAxis *eje : {m_ejeCategorias, m_ejeCategoriasH})
        eje->setGridLineVisible(false);
    m_chart->addAxis(m_ejeCategorias, Qt::AlignBottom);
    m_chart->addAxis(m_ejeValores, Qt::AlignLeft);
    m_chart->addAxis(m_ejeCategoriasH, Qt::AlignLeft);
    m_chart->addAxis(m_ejeValoresH, Qt::AlignBottom);
    for (QAbstractAxis *eje : m_chart->axes())
        eje->setVisible(false);
    resize(1000, 680);
}

Grafica::~Grafica() = default;

// Keeps the pointers to the data set and to the field and group items without taking ownership, so
// they must outlive the window's use. titulo becomes the chart's title, while nombre goes to the
// window caption with its line breaks removed.
bool Grafica::prepara(const QString &titulo, const QString &nombre, bool soloTotales, ClientDataSet *dataSet,
                      QList<CampoOpciones *> campos, QList<GrupoOpciones *> grupos)
{
    m_itemsCampos = std::move(campos);
    m_itemsGrupos = std::move(grupos);
    m_dataSet = dataSet;
    m_nombre = titulo;
    m_soloTotales = soloTotales;
    setWindowTitle(QStringLiteral("Gráfica: ") + quitaSaltosLinea(nombre));
    setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// Shares the printing object with the caller; without one, imprime makes its own the first time it
// is needed.
void Grafica::setReporte(std::shared_ptr<ReporteGrafica> reporte)
{
    m_reporte = std::move(reporte);
}

// Throws when no field can be drawn or no data set was given, so construye can count on a valid
// m_dataSet and at least one column.
bool Grafica::generaGrafica()
{
    const bool alguna =
        std::any_of(m_itemsCampos.begin(), m_itemsCampos.end(), [this](const CampoOpciones *c) {
            return c != nullptr && esGraficable(*c, m_soloTotales);
        });
    if (!alguna || m_dataSet == nullptr)
        throw Error(kSinColumnas);
    // Takes the node's filter off the shared data set on every way out, an exception included. Any
    // filter the caller had set beforehand is not put back, since construye clears it too.
    const auto sinFiltro = qScopeGuard([this] {
        m_dataSet->setFiltered(false);
        m_dataSet->setFilter({});
    });
    construye(true);
    if (muestraGrafica())
        muestraGrafica()(*this);
    else
        exec();
    return true;
}

// Brings the window to its opening state: vertical bars, first page, hidden labels. The order
// matters: the counts feed the combos, the filter is cleared before the groups are read, and the
// series exist before the tree picks a node and applies its filter. With false, the group rows
// already read are used again.
void Grafica::construye(bool reconstruyeGrupos)
{
    // The first entry of the list is not counted as a level: three entries give two levels, taken
    // from positions 1 and 2.
    m_groupCount = std::max(0, int(m_itemsGrupos.size()) - 1);
    m_columnCount = 0;
    for (const CampoOpciones *c : m_itemsCampos) {
        if (c != nullptr && esGraficable(*c, m_soloTotales))
            ++m_columnCount;
    }
    m_titulo = m_nombre;
    m_lastSeries = 0;
    m_pagina = 0;
    m_tipo = TipoGrafica::tgBarraVertical;
    m_puedeGraficar = false;
    llenaCombos(m_tipo);
    m_dataSet->setFilter({});
    m_dataSet->setFiltered(false);
    // There is no tree without group levels, nor for totals of one column over one level, where
    // each row is already a group.
    const bool sinArbol = m_groupCount == 0 || (m_groupCount == 1 && m_columnCount == 1 && m_soloTotales);
    if (sinArbol) {
        m_arbolVisible = false;
        creaSeries();
        ajustaPaginas(m_columnCount);
    } else {
        // Reading the groups goes through the whole data set, so a rebuild after printing skips it
        // when the rows are there.
        if (reconstruyeGrupos || m_filas.empty())
            construyeGrupos();
        creaSeries();
        ajustaPaginas(m_columnCount);
        // In a totals chart with one level the categories are the groups themselves, so the tree
        // is not shown; the group rows are still read.
        m_arbolVisible = !(m_soloTotales && m_groupCount == 1);
        if (m_arbolVisible)
            construyeArbol();
    }
    m_arbol->setVisible(m_arbolVisible);
    if (m_campos->count() > 0) {
        // The first line is selected in silence; the choice that counts is made below, once
        // m_puedeGraficar allows it.
        const QSignalBlocker bloqueo(m_campos);
        m_campos->setCurrentIndex(0);
    }
    // The window opens on one column when it offers a choice ("Todos" and at least two).
    m_puedeGraficar = true;
    if (m_campos->count() > 2 && m_campos->currentIndex() == 0)
        m_campos->setCurrentIndex(1);
    else
        seleccionaCampo(m_campos->currentIndex());
    if (m_descripciones->count() > 0) {
        const QSignalBlocker bloqueo(m_descripciones);
        // A description chosen earlier is kept when the refilled list still has that many lines.
        m_descripciones->setCurrentIndex(std::min(m_descIndex, int(m_descripciones->count()) - 1));
    }
    {
        const QSignalBlocker bloqueo(m_etiquetas);
        m_etiquetas->setCurrentIndex(0);
        m_estilo = EstiloEtiqueta::Oculta;
    }
    actualizaBotones();
    dibuja();
}

void Grafica::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    colocaEtiquetas();
}

void Grafica::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// Picks the column behind the category labels and builds one series per field that can be drawn.
// Totals with groups take the labels from the last group's first header item, or from the group
// itself when it has none; otherwise the report's first field gives them. The position in m_series
// is what the tags of llenaCombos refer to.
void Grafica::creaSeries()
{
    m_series.clear();
    if (m_soloTotales && m_groupCount > 0) {
        const GrupoOpciones *ultimo = m_itemsGrupos.last();
        if (!ultimo->listaEncabezado.isEmpty()) {
            m_xSeries = ultimo->listaEncabezado.first()->nombreCampo();
            m_menuDescripcion = ultimo->listaEncabezado.first()->titulo;
        } else {
            m_xSeries = ultimo->nombreCampo();
            m_menuDescripcion = ultimo->titulo;
        }
    } else if (!m_itemsCampos.isEmpty()) {
        m_xSeries = m_itemsCampos.first()->nombreCampo();
        m_menuDescripcion = m_itemsCampos.first()->titulo;
    } else {
        m_xSeries.clear();
        m_menuDescripcion = kIndefinido;
    }
    for (const CampoOpciones *c : m_itemsCampos) {
        if (c == nullptr || !esGraficable(*c, m_soloTotales))
            continue;
        // A totals chart reads the field's total column. If the data set lacks the column, the
        // pointer is null and valor gives 0 for each row.
        const QString columna = m_soloTotales ? c->nombreTotal() : c->nombreCampo();
        m_series.push_back({.titulo = c->titulo,
                            .columna = columna,
                            .campo = m_dataSet->findField(columna),
                            .activa = true});
    }
}

// Refills both combos with their signals blocked, so the caller must set the index and select the
// series afterwards. Each line has a tag: -1 for all the series, otherwise a position in m_series;
// in the descriptions, a position in the fields or in the last group's header.
void Grafica::llenaCombos(TipoGrafica tipo)
{
    const QSignalBlocker b1(m_campos);
    const QSignalBlocker b2(m_descripciones);
    m_campos->clear();
    m_descripciones->clear();
    m_tagsCampos.clear();
    m_tagsDesc.clear();
    // With a single column there is nothing to choose: its title is shown with tag 0 and both
    // combos are disabled.
    if (m_columnCount < 2) {
        for (const CampoOpciones *c : m_itemsCampos) {
            if (c != nullptr && esGraficable(*c, m_soloTotales)) {
                m_campos->addItem(c->titulo);
                m_tagsCampos.push_back(0);
                break;
            }
        }
        m_campos->setEnabled(false);
        m_descripciones->setEnabled(false);
        return;
    }
    m_campos->setEnabled(true);
    // A pie draws one series, so it is not offered the line for all of them. This moves the other
    // lines up by one, which cambiaTipo takes into account.
    if (tipo != TipoGrafica::tgPie) {
        m_campos->addItem(kTodos);
        m_tagsCampos.push_back(-1);
    }
    m_agregaDesc = !m_soloTotales;
    int candidatos = 0;
    for (int i = 0; i < m_itemsCampos.size(); ++i) {
        const CampoOpciones *c = m_itemsCampos[i];
        if (c == nullptr)
            continue;
        // In a detail chart the first two report fields can serve as category labels, whether or
        // not they can be drawn.
        if (m_agregaDesc && i <= 1) {
            m_descripciones->addItem(c->titulo);
            m_tagsDesc.push_back(i);
            if (i == 0)
                m_descIndex = 0;
        }
        if (esGraficable(*c, m_soloTotales)) {
            m_campos->addItem(c->titulo);
            // Counts just the fields that can be drawn, in the same order as creaSeries. With
            // text, amount, text, amount, the two amounts get tags 0 and 1.
            m_tagsCampos.push_back(candidatos++);
        }
    }
    m_descripciones->setEnabled(!(m_soloTotales && m_itemsGrupos.isEmpty()));
    // In a totals chart the labels come from up to two header items of the last group.
    if (!m_agregaDesc && m_groupCount > 0) {
        const GrupoOpciones *ultimo = m_itemsGrupos.last();
        for (int i = 0; i < std::min<qsizetype>(2, ultimo->listaEncabezado.size()); ++i) {
            m_descripciones->addItem(ultimo->listaEncabezado[i]->titulo);
            m_tagsDesc.push_back(i);
        }
    }
    if (m_descripciones->count() == 0)
        m_descripciones->setEnabled(false);
}

// Reads the data set once and keeps one entry for each run of rows with the same group keys, with
// the values for filtering and the texts for the tree. The rows must come ordered by the groups: a
// key that returns after another one would be entered again.
void Grafica::construyeGrupos()
{
    m_filas.clear();
    m_columnasGrupo.clear();
    struct Nivel
    {
        QString clave;
        QString descripcion;
        QString descripcion2;
    };
    std::vector<Nivel> niveles;
    for (int g = 1; g <= m_groupCount; ++g) {
        const GrupoOpciones *grupo = m_itemsGrupos[g];
        Nivel n;
        n.clave = grupo->nombreCampo();
        // Without header items the key itself describes the group when the derived column is
        // not in the result.
        if (!grupo->listaEncabezado.isEmpty()) {
            n.descripcion = grupo->listaEncabezado[0]->nombreCampo();
        } else {
            // The derived column is the key's name followed by the level number, so a key named
            // CLAVE at level 2 looks for CLAVE2.
            const QString derivada = grupo->nombreCampo() + QString::number(g);
            n.descripcion = m_dataSet->findField(derivada) != nullptr ? derivada : n.clave;
        }
        if (grupo->listaEncabezado.size() >= 2)
            n.descripcion2 = grupo->listaEncabezado[1]->nombreCampo();
        niveles.push_back(n);
        m_columnasGrupo << n.clave;
    }
    const auto texto = [this](const QString &columna) {
        const Field *f = columna.isEmpty() ? nullptr : m_dataSet->findField(columna);
        if (f == nullptr)
            return QString();
        // Dates go through the field's display format, while other types use their plain text.
        if (f->isDateTimeField())
            return f->isNull() ? QString() : f->displayTextOf(f->cell());
        return f->asString();
    };
    // Keeps linked controls still while the loop moves the cursor, and frees them when the method
    // ends, also after an exception.
    const ClientDataSet::ControlsDisabled sinControles(*m_dataSet);
    m_dataSet->first();
    // The body runs at least once, so an empty data set still leaves one entry with null values
    // and blank texts. That is why each read tests eof.
    do {
        FilaGrupo fila;
        for (const Nivel &n : niveles) {
            const Field &clave = m_dataSet->field(n.clave); // a missing key column is the report's error
            fila.valores.push_back(m_dataSet->eof() ? OleVariant::null() : clave.value());
            fila.claves << (m_dataSet->eof() ? QString() : clave.asString());
            fila.descripciones << (m_dataSet->eof() ? QString() : texto(n.descripcion));
            fila.descripciones2 << (m_dataSet->eof() ? QString() : texto(n.descripcion2));
        }
        // Compares all the levels with the last entry kept, so a change at any level starts a new
        // one.
        if (m_filas.empty() || fila.claves != m_filas.back().claves)
            m_filas.push_back(std::move(fila));
        if (!m_dataSet->eof())
            m_dataSet->next();
    } while (!m_dataSet->eof());
    m_dataSet->first();
}

// Turns the flat group rows into nested nodes. Each node stores the number of its first row plus
// one, which leaves 0 for the root, meaning the whole data set.
void Grafica::construyeArbol()
{
    // Signals stay blocked so that setCurrentItem does not apply a filter of its own;
    // seleccionaNodo is called once at the end.
    const QSignalBlocker bloqueo(m_arbol);
    m_arbol->clear();
    auto *raiz = new QTreeWidgetItem(m_arbol, {kEmpresa});
    raiz->setData(0, Qt::UserRole, 0);
    QStringList guardadas(m_groupCount);
    std::vector<QTreeWidgetItem *> camino(std::size_t(m_groupCount) + 1, nullptr);
    camino[0] = raiz;
    for (std::size_t r = 0; r < m_filas.size(); ++r) {
        const FilaGrupo &fila = m_filas[r];
        int nivel = -1;
        // Finds the outermost level whose key differs from the last node made there; the levels
        // above it keep their nodes.
        for (int g = 0; g < m_groupCount; ++g) {
            if (camino[std::size_t(g) + 1] == nullptr || fila.claves[g] != guardadas[g]) {
                nivel = g;
                break;
            }
        }
        if (nivel < 0)
            continue;
        // The deeper levels are made again even when their own key repeats: after (A, 1), the row
        // (B, 1) needs a new node 1 under B, not the one under A.
        for (int g = nivel; g < m_groupCount; ++g) {
            QString textoNodo = fila.descripciones[g];
            if (!fila.descripciones2[g].trimmed().isEmpty())
                textoNodo += QStringLiteral(": ") + fila.descripciones2[g];
            auto *nodo = new QTreeWidgetItem(camino[std::size_t(g)], {textoNodo});
            nodo->setData(0, Qt::UserRole, int(r) + 1);
            guardadas[g] = fila.claves[g];
            camino[std::size_t(g) + 1] = nodo;
        }
    }
    raiz->setExpanded(true);
    QTreeWidgetItem *primero = raiz->childCount() > 0 ? raiz->child(0) : raiz;
    m_arbol->setCurrentItem(primero);
    seleccionaNodo(primero);
}

// Filters the chart by the node and by all its ancestors, and writes one title line for each of
// them. The root, or a number outside the rows, clears the title and the filter.
void Grafica::seleccionaNodo(QTreeWidgetItem *nodo)
{
    m_titulo.clear();
    const int fila = nodo->data(0, Qt::UserRole).toInt();
    if (fila <= 0 || fila > int(m_filas.size())) {
        aplicaFiltro({});
        return;
    }
    int nivel = 0;
    // The count of ancestors equals the count of conditions: the root has 0, its children 1, their
    // children 2.
    for (QTreeWidgetItem *p = nodo->parent(); p != nullptr; p = p->parent())
        ++nivel;
    const FilaGrupo &f = m_filas[std::size_t(fila) - 1];
    QStringList lineas;
    for (int g = 0; g < nivel && g < m_groupCount; ++g) {
        // Levels count from 0 here, while the group list has the skipped entry in front, hence the
        // shift by one.
        const GrupoOpciones *grupo = m_itemsGrupos[g + 1];
        const QString etiqueta =
            grupo->listaEncabezado.isEmpty() ? grupo->titulo : grupo->listaEncabezado.first()->titulo;
        QString desc = f.descripciones[g];
        if (!f.descripciones2[g].trimmed().isEmpty())
            desc += QStringLiteral(": ") + f.descripciones2[g];
        lineas << etiqueta + QStringLiteral(": ") + desc;
    }
    m_titulo = lineas.join(u'\n');
    // The row also holds the keys of deeper levels, which would narrow the result to its first
    // subgroup, so just the node's own levels are taken.
    const std::vector<OleVariant> valores(f.valores.begin(), f.valores.begin() + nivel);
    aplicaFiltro(filtroValoresGrafica(*m_dataSet, m_columnasGrupo.mid(0, nivel), valores));
}

// The number of rows changes with the filter, so paging starts again at the first page. The series
// on show is selected once more because a pie may have data in one group and none in the next.
void Grafica::aplicaFiltro(const QString &filtro)
{
    m_dataSet->setFilter(filtro);
    m_dataSet->setFiltered(true);
    m_pagina = 0;
    if (m_lastSeries > 0)
        muestraSerie(m_lastSeries - 1);
    else
        ajustaPaginas(m_columnCount);
    dibuja();
}

void Grafica::setTitulo(const QString &titulo)
{
    m_titulo = titulo;
    dibuja();
}

// Sets how many points a page holds. The value lasts until ajustaPaginas works it out again, which
// a change of series or group does.
void Grafica::setPuntos(int puntos)
{
    m_maxPoints = std::max(1, puntos);
    m_pagina = 0;
    ajustaScroll();
    dibuja();
}

bool Grafica::tieneArbol() const
{
    return m_arbolVisible;
}

// Leaves 0 in m_lastSeries, the mark for all the series. It does not draw; the caller calls
// dibuja.
void Grafica::muestraTodas()
{
    m_noGraficar->hide();
    for (Serie &s : m_series)
        s.activa = true;
    ajustaPaginas(m_columnCount);
    m_lastSeries = 0;
}

// Looks for one value above zero in all the filtered rows, not just the page, since a pie cannot
// show zeros or negatives.
bool Grafica::tieneDatos(int serie) const
{
    for (int r = 0; r < m_dataSet->recordCount(); ++r) {
        if (valor(serie, r) > 0)
            return true;
    }
    return false;
}

// Turns on one series, n counting from 0, and keeps n + 1 in m_lastSeries because 0 there stands
// for all. A pie with nothing to show turns the series off again and puts the message over the
// chart. Drawing is left to the caller.
void Grafica::muestraSerie(int n)
{
    m_noGraficar->hide();
    for (int i = 0; i < int(m_series.size()); ++i)
        m_series[std::size_t(i)].activa = i == n;
    if (m_tipo == TipoGrafica::tgPie && n >= 0 && n < int(m_series.size()) && !tieneDatos(n)) {
        m_series[std::size_t(n)].activa = false;
        m_noGraficar->setText(kSinDatos.arg(m_series[std::size_t(n)].titulo));
        m_noGraficar->setGeometry(m_vista->rect());
        m_noGraficar->show();
    }
    ajustaPaginas(1);
    m_lastSeries = n + 1;
}

void Grafica::ajustaPaginas(int series)
{
    // The qualified name reaches the free function above and not a class member. Whatever zoom was
    // set with acercar or alejar is replaced here.
    m_maxPoints = cardo::puntosPorPagina(series, m_dataSet->recordCount());
    ajustaScroll();
}

// The bar moves by pages, not rows. Its signals are blocked so that changing the range does not
// redraw halfway, and the current page is pulled back when fewer pages remain: on page 4 with a
// new last position of 2, it moves to 2.
void Grafica::ajustaScroll()
{
    const QSignalBlocker bloqueo(m_scroll);
    const int maximo = ultimaPosicionScroll(m_dataSet->recordCount(), m_maxPoints);
    m_scroll->setRange(0, maximo);
    m_scroll->setPageStep(1);
    m_pagina = std::min(m_pagina, maximo);
    m_scroll->setValue(m_pagina);
    m_scroll->setEnabled(maximo > 0 && m_tipo != TipoGrafica::tgPie);
}

int Grafica::posicion() const
{
    return m_pagina;
}

int Grafica::maximoScroll() const
{
    return m_scroll->maximum();
}

bool Grafica::scrollHabilitado() const
{
    return m_scroll->isEnabled();
}

void Grafica::seleccionaCampo(int indice)
{
    if (indice < 0 || indice >= int(m_tagsCampos.size()))
        return;
    const int tag = m_tagsCampos[std::size_t(indice)];
    if (tag < 0) {
        // During set-up and type changes the request for all the series is ignored, so a
        // half-built state is not drawn.
        if (!m_puedeGraficar)
            return;
        muestraTodas();
    } else {
        muestraSerie(tag);
    }
    dibuja();
}

// Changes the column behind the category labels and the axis title, leaving the series alone.
// m_agregaDesc tells which list the tag refers to: the report fields, or the last group's header
// items.
void Grafica::seleccionaDescripcion(int indice)
{
    if (!m_puedeGraficar || indice < 0 || indice >= int(m_tagsDesc.size()))
        return;
    const int tag = m_tagsDesc[std::size_t(indice)];
    const CampoOpciones *item = nullptr;
    if (m_agregaDesc) {
        item = tag < m_itemsCampos.size() ? m_itemsCampos[tag] : nullptr;
    } else if (m_groupCount > 0) {
        const GrupoOpciones *ultimo = m_itemsGrupos.last();
        item = tag < ultimo->listaEncabezado.size() ? ultimo->listaEncabezado[tag] : nullptr;
    }
    if (item == nullptr)
        return;
    m_xSeries = item->nombreCampo();
    m_menuDescripcion = item->titulo;
    m_descIndex = indice;
    dibuja();
}

void Grafica::seleccionaEtiquetas(int indice)
{
    m_estilo = estiloDeEtiquetas(indice);
    dibuja();
}

void Grafica::set3D(bool on)
{
    m_3d = on;
    {
        // set3D also runs from the action's own toggled signal; blocking it keeps one change from
        // causing a second redraw.
        const QSignalBlocker bloqueo(m_accion3D);
        m_accion3D->setChecked(on);
    }
    dibuja();
}

// Fewer points on the page make each one larger. The page number is kept and not the first row:
// page 2 starts at row 20 with ten points and at row 18 with nine.
void Grafica::acercar()
{
    if (m_maxPoints > 1) {
        --m_maxPoints;
        ajustaScroll();
    }
    actualizaBotones();
    dibuja();
}

// Stops once a single page holds all the rows.
void Grafica::alejar()
{
    if (m_maxPoints < m_dataSet->recordCount()) {
        ++m_maxPoints;
        ajustaScroll();
    }
    actualizaBotones();
    dibuja();
}

// A pie has no zoom or paging, so its controls are disabled. Must be called after m_tipo,
// m_maxPoints or the scroll range changes.
void Grafica::actualizaBotones()
{
    const bool pie = m_tipo == TipoGrafica::tgPie;
    m_acercar->setEnabled(!pie && m_maxPoints > 1);
    m_alejar->setEnabled(!pie && m_maxPoints < m_dataSet->recordCount());
    m_scroll->setEnabled(!pie && m_scroll->maximum() > 0);
}

// Serves both the scroll bar and direct calls. A direct call has to move the bar, with its signals
// blocked so that the chart is drawn once.
void Grafica::irAPagina(int posicion)
{
    m_pagina = std::clamp(posicion, 0, m_scroll->maximum());
    if (m_scroll->value() != m_pagina) {
        const QSignalBlocker bloqueo(m_scroll);
        m_scroll->setValue(m_pagina);
    }
    dibuja();
}

// Refills the combos for the new type and brings back the series that was showing. A pie starts
// with the first series; leaving the pie keeps the one it showed.
void Grafica::cambiaTipo(TipoGrafica tipo)
{
    m_tipo = tipo;
    m_puedeGraficar = false;
    llenaCombos(tipo);
    if (tipo == TipoGrafica::tgPie) {
        muestraSerie(0);
        if (m_campos->count() > 0) {
            const QSignalBlocker bloqueo(m_campos);
            m_campos->setCurrentIndex(0);
        }
        m_puedeGraficar = true;
    } else {
        m_puedeGraficar = true;
        const int ultima = m_lastSeries;
        if (m_campos->count() > 2) {
            const QSignalBlocker bloqueo(m_campos);
            // With the line for all the series on top, series n sits at line n + 1, which is just
            // what m_lastSeries holds; 0 selects that top line.
            m_campos->setCurrentIndex(ultima > 0 ? ultima : 0);
        }
        if (ultima > 0)
            muestraSerie(ultima - 1);
        else
            muestraTodas();
    }
    if (m_descripciones->count() > 0) {
        const QSignalBlocker bloqueo(m_descripciones);
        m_descripciones->setCurrentIndex(std::min(m_descIndex, int(m_descripciones->count()) - 1));
    }
    actualizaBotones();
    dibuja();
}

// A missing column or a null cell counts as 0, so totals and scales need no special case.
double Grafica::valor(int serie, int renglon) const
{
    const Field *f = m_series[std::size_t(serie)].campo;
    if (f == nullptr)
        return 0;
    const CellView c = f->cellAt(renglon);
    return c.isNull() ? 0.0 : c.asFloat();
}

QString Grafica::descripcion(int renglon) const
{
    const Field *f = m_xSeries.isEmpty() ? nullptr : m_dataSet->findField(m_xSeries);
    if (f == nullptr)
        return {};
    const CellView c = f->cellAt(renglon);
    return c.isNull() ? QString() : f->displayTextOf(c);
}

QStringList Grafica::titulosSeries() const
{
    QStringList t;
    for (const Serie &s : m_series) {
        if (s.activa)
            t << s.titulo;
    }
    return t;
}

QStringList Grafica::etiquetasPagina() const
{
    QStringList t;
    const int inicio = m_pagina * m_maxPoints;
    const int fin = std::min(inicio + m_maxPoints, m_dataSet->recordCount());
    for (int r = inicio; r < fin; ++r)
        t << descripcion(r);
    return t;
}

// serie counts the active series and not the positions in m_series: if the first of three is off,
// 0 means the second. It returns the values of the current page, or nothing when that series does
// not exist.
std::vector<double> Grafica::valoresSerie(int serie) const
{
    std::vector<double> v;
    int n = -1;
    for (int i = 0; i < int(m_series.size()); ++i) {
        if (m_series[std::size_t(i)].activa && ++n == serie) {
            const int inicio = m_pagina * m_maxPoints;
            const int fin = std::min(inicio + m_maxPoints, m_dataSet->recordCount());
            for (int r = inicio; r < fin; ++r)
                v.push_back(valor(i, r));
        }
    }
    return v;
}

QString Grafica::tituloGrafica() const
{
    return m_titulo;
}

QString Grafica::pie() const
{
    // A title made of just a colon tells nothing under the axis, so a general word takes its
    // place.
    return m_menuDescripcion.trimmed() == QStringLiteral(":") ? kDescripcion : m_menuDescripcion;
}

QString Grafica::mensajeSinDatos() const
{
    // isVisibleTo answers for the label itself even when the window has not been shown, which the
    // plain visibility test would not.
    return m_noGraficar->isVisibleTo(this) ? m_noGraficar->text() : QString();
}

// Axis charts keep their labels in the anchors; a pie keeps them in its slices, so those are read
// from the chart.
QStringList Grafica::textosEtiquetas() const
{
    QStringList t;
    for (const Ancla &a : m_anclas)
        t << a.texto;
    if (m_tipo == TipoGrafica::tgPie) {
        for (QAbstractSeries *s : m_chart->series()) {
            if (auto *pie = qobject_cast<QPieSeries *>(s)) {
                for (QPieSlice *slice : pie->slices()) {
                    if (slice->isLabelVisible())
                        t << slice->label();
                }
            }
        }
    }
    return t;
}

// Redraws everything from the current state: the old texts, anchors and series are removed first,
// and then just the rows of the page are read. It changes neither page nor selection, so it can be
// called after any change.
void Grafica::dibuja()
{
    for (QGraphicsSimpleTextItem *t : m_textos)
        delete t;
    m_textos.clear();
    m_anclas.clear();
    m_chart->removeAllSeries();
    for (QAbstractAxis *eje : m_chart->axes())
        eje->setVisible(false);
    // The chart title is read as HTML, so its text is escaped first and the line breaks are turned
    // into tags after that; the other way round, the tags would be escaped too.
    m_chart->setTitle(m_titulo.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    m_chart->setDropShadowEnabled(m_3d);
    if (m_dataSet == nullptr)
        return;
    const int filas = m_dataSet->recordCount();
    // With 25 rows, ten points and page 2, the range is rows 20 to 24. Both limits stop at the row
    // count, so an empty data set gives an empty range.
    const int inicio = std::min(m_pagina * m_maxPoints, filas);
    const int fin = std::min(inicio + m_maxPoints, filas);
    QStringList etiquetas;
    for (int r = inicio; r < fin; ++r)
        etiquetas << descripcion(r);
    std::vector<int> activas;
    for (int i = 0; i < int(m_series.size()); ++i) {
        if (m_series[std::size_t(i)].activa)
            activas.push_back(i);
    }
    // Adds up all the filtered rows, other pages included, as the base for the total percentages.
    const auto totalFiltrado = [this, filas](int serie) {
        double total = 0;
        for (int r = 0; r < filas; ++r)
            total += valor(serie, r);
        return total;
    };
    // numeroSerie is the place among the series drawn, which colocaEtiquetas uses to find the bar;
    // serie is the position in m_series, used for the title. A total of zero gives 0 percent and
    // no division.
    const auto anota = [&](int numeroSerie, int serie, int punto, double v, double totalPagina,
                           double total) {
        if (m_estilo == EstiloEtiqueta::Oculta)
            return;
        const QString texto =
            textoEtiqueta(m_estilo, v, etiquetas[punto], totalPagina != 0 ? v * 100 / totalPagina : 0,
                          total != 0 ? v * 100 / total : 0, m_series[std::size_t(serie)].titulo);
        m_anclas.push_back({.serie = numeroSerie, .punto = punto, .valor = v, .texto = texto});
    };
    m_chart->legend()->setVisible(true);
    if (m_tipo == TipoGrafica::tgPie) {
        // No active series means muestraSerie found no data, and its message is already covering
        // the chart.
        if (activas.empty())
            return;
        const int serie = activas.front();
        auto *pie = new QPieSeries;
        pie->setName(m_series[std::size_t(serie)].titulo);
        double totalPagina = 0;
        for (int r = inicio; r < fin; ++r)
            totalPagina += std::max(0.0, valor(serie, r));
        const double total = totalFiltrado(serie);
        double otros = 0;
        QPieSlice *mayor = nullptr;
        QStringList leyendas;
        for (int r = inicio; r < fin; ++r) {
            const double v = valor(serie, r);
            if (v <= 0)
                continue;
            // On a page that adds up to 200, a 9 is 4.5 percent and joins the rest, while a 10 is
            // exactly 5 percent and keeps its own slice.
            if (totalPagina > 0 && v * 100 / totalPagina < kPorcentajeOtros) {
                otros += v;
                continue;
            }
            QPieSlice *slice = pie->append(etiquetas[r - inicio], v);
            leyendas << etiquetas[r - inicio];
            const QString texto =
                m_estilo == EstiloEtiqueta::Oculta
                    ? QString()
                    : textoEtiqueta(m_estilo, v, etiquetas[r - inicio], v * 100 / totalPagina,
                                    total != 0 ? v * 100 / total : 0, pie->name());
            slice->setLabel(texto.isEmpty() ? etiquetas[r - inicio] : texto);
            slice->setLabelVisible(m_estilo != EstiloEtiqueta::Oculta);
            // The joined slice is added after the loop, so the one pulled out below is the largest
            // single point.
            if (mayor == nullptr || v > mayor->value())
                mayor = slice;
        }
        if (otros > 0) {
            QPieSlice *slice = pie->append(kOtros, otros);
            leyendas << kOtros;
            slice->setLabel(m_estilo == EstiloEtiqueta::Oculta
                                ? kOtros
                                : textoEtiqueta(m_estilo, otros, kOtros, otros * 100 / totalPagina,
                                                total != 0 ? otros * 100 / total : 0, pie->name()));
            slice->setLabelVisible(m_estilo != EstiloEtiqueta::Oculta);
        }
        int color = 0;
        for (QPieSlice *slice : pie->slices())
            slice->setBrush(brochaGrafica(colorSerie(color++), m_3d, false));
        if (mayor != nullptr) {
            mayor->setExploded(true);
            mayor->setExplodeDistanceFactor(0.25);
        }
        m_chart->addSeries(pie);
        // The legend names the points; the slices carry the chosen labels.
        const QList<QLegendMarker *> marcas = m_chart->legend()->markers(pie);
        for (qsizetype i = 0; i < marcas.size() && i < leyendas.size(); ++i)
            marcas[i]->setLabel(leyendas[i]);
        return;
    }
    const QStringList categorias = categoriasUnicas(etiquetas);
    const bool horizontal = m_tipo == TipoGrafica::tgBarraHorizontal;
    // The axes stay in the chart and are only hidden: an axis taken out leaves its drawing until
    // the event loop runs, which printing several charts in a row never lets it do.
    QBarCategoryAxis *ejeCategorias = horizontal ? m_ejeCategoriasH : m_ejeCategorias;
    QValueAxis *ejeValores = horizontal ? m_ejeValoresH : m_ejeValores;
    ejeCategorias->clear();
    ejeCategorias->append(categorias);
    ejeCategorias->setTitleText(pie());
    // Both limits start at 0, so the value axis includes zero even when all the values are above
    // or below it.
    double minimo = 0;
    double maximo = 0;
    for (int s : activas) {
        for (int r = inicio; r < fin; ++r) {
            minimo = std::min(minimo, valor(s, r));
            maximo = std::max(maximo, valor(s, r));
        }
    }
    // When all the values are zero the range would have no height; 0 to 1 is used.
    if (maximo <= minimo)
        maximo = minimo + 1;
    // The top is raised by 8 percent, which leaves space for a label over the highest point: 100
    // becomes 108 before applyNiceNumbers rounds the limits.
    ejeValores->setRange(minimo, maximo * 1.08);
    ejeValores->applyNiceNumbers();
    ejeCategorias->setVisible(true);
    ejeValores->setVisible(true);
    if (m_tipo == TipoGrafica::tgBarraVertical || horizontal) {
        QAbstractBarSeries *barras = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries)
                                                : static_cast<QAbstractBarSeries *>(new QBarSeries);
        int n = 0;
        for (int s : activas) {
            auto *set = new QBarSet(m_series[std::size_t(s)].titulo);
            // The colour goes with the position in m_series, so a column looks the same alone or
            // among the others.
            set->setBrush(brochaGrafica(colorSerie(s), m_3d, horizontal));
            set->setPen(QPen(colorSerie(s).darker(130)));
            double totalPagina = 0;
            for (int r = inicio; r < fin; ++r)
                totalPagina += valor(s, r);
            const double total = totalFiltrado(s);
            for (int r = inicio; r < fin; ++r) {
                *set << valor(s, r);
                anota(n, s, r - inicio, valor(s, r), totalPagina, total);
            }
            barras->append(set);
            ++n;
        }
        m_chart->addSeries(barras);
        // An axis can be attached just to a series that is already in the chart, so addSeries goes
        // first.
        barras->attachAxis(ejeCategorias);
        barras->attachAxis(ejeValores);
    } else {
        int n = 0;
        for (int s : activas) {
            auto *linea = new QLineSeries;
            double totalPagina = 0;
            for (int r = inicio; r < fin; ++r)
                totalPagina += valor(s, r);
            const double total = totalFiltrado(s);
            for (int r = inicio; r < fin; ++r) {
                // Category i of the axis is centred on x = i, so the points count from 0 on each
                // page.
                linea->append(r - inicio, valor(s, r));
                anota(n, s, r - inicio, valor(s, r), totalPagina, total);
            }
            QXYSeries *xy = nullptr;
            QAbstractSeries *serie = nullptr;
            if (m_tipo == TipoGrafica::tgArea) {
                auto *area = new QAreaSeries(linea);
                // The area draws the line's points but does not own it; as its child, the line is
                // freed when removeAllSeries deletes the area.
                linea->setParent(area);
                QColor c = colorSerie(s);
                // A little transparency lets the areas drawn earlier show through those on top.
                c.setAlpha(200);
                area->setBrush(brochaGrafica(c, m_3d, true));
                area->setPen(QPen(colorSerie(s).darker(130), 1.5));
                serie = area;
            } else if (m_tipo == TipoGrafica::tgPuntos) {
                auto *puntos = new QScatterSeries;
                // The scatter series takes a copy of the points, so the line, which was not added
                // to the chart, can be deleted at once.
                puntos->append(linea->points());
                delete linea;
                puntos->setMarkerSize(11);
                puntos->setColor(colorSerie(s));
                puntos->setBorderColor(colorSerie(s).darker(140));
                xy = puntos;
                serie = puntos;
            } else {
                linea->setPen(QPen(colorSerie(s), m_3d ? 4 : 2));
                xy = linea;
                serie = linea;
            }
            (void)xy;
            serie->setName(m_series[std::size_t(s)].titulo);
            m_chart->addSeries(serie);
            serie->attachAxis(ejeCategorias);
            serie->attachAxis(ejeValores);
            ++n;
        }
    }
    colocaEtiquetas();
}

// Places the label texts again without redrawing the series, so a change of size costs little. It
// deletes the earlier texts first; a pie leaves no anchors and ends here.
void Grafica::colocaEtiquetas()
{
    for (QGraphicsSimpleTextItem *t : m_textos)
        delete t;
    m_textos.clear();
    if (m_anclas.empty())
        return;
    const QList<QAbstractSeries *> series = m_chart->series();
    if (series.isEmpty())
        return;
    const bool barras = m_tipo == TipoGrafica::tgBarraVertical || m_tipo == TipoGrafica::tgBarraHorizontal;
    const bool horizontal = m_tipo == TipoGrafica::tgBarraHorizontal;
    int cuantas = 0;
    for (const Ancla &a : m_anclas)
        cuantas = std::max(cuantas, a.serie + 1);
    QFont fuente = m_chart->font();
    fuente.setPointSize(8);
    for (const Ancla &a : m_anclas) {
        QPointF punto;
        if (barras) {
            auto *b = qobject_cast<QAbstractBarSeries *>(series.front());
            const double ancho = b ? b->barWidth() : 0.5;
            // The bars of one category share a strip of width ancho centred on its number. With a
            // width of 0.5 and two series, the centres at category 3 are 2.875 and 3.125.
            const double centro = a.punto - ancho / 2 + (a.serie + 0.5) * ancho / std::max(1, cuantas);
            punto = m_chart->mapToPosition(horizontal ? QPointF(a.valor, centro) : QPointF(centro, a.valor),
                                           series.front());
        } else {
            // Here each active series is its own entry in the chart, in the order drawn, so the
            // anchor's number serves as the index. Bars share one entry, the first.
            if (a.serie >= series.size())
                continue;
            punto = m_chart->mapToPosition(QPointF(a.punto, a.valor), series[a.serie]);
        }
        auto *t = new QGraphicsSimpleTextItem(a.texto, m_chart);
        t->setFont(fuente);
        t->setBrush(Qt::black);
        const QRectF caja = t->boundingRect();
        // Beside the bar's end and centred on it for horizontal bars; otherwise centred above the
        // point.
        t->setPos(horizontal ? QPointF(punto.x() + 3, punto.y() - caja.height() / 2)
                             : QPointF(punto.x() - caja.width() / 2, punto.y() - caja.height() - 2));
        t->setZValue(10);
        m_textos.push_back(t);
    }
}

// Paints the chart at the size asked for and then puts the window's size back. The layout is
// activated after each resize because the label positions come from the plot area, which would
// otherwise still have the old size.
QImage Grafica::imagen(QSize tamano)
{
    const QSizeF antes = m_chart->size();
    m_chart->resize(tamano);
    if (m_chart->layout() != nullptr)
        m_chart->layout()->activate();
    colocaEtiquetas();
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    {
        QPainter painter(&imagen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The chart's own rectangle is mapped to the scene, so the picture takes in the chart
        // wherever it lies there.
        m_chart->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(tamano)),
                                 m_chart->mapRectToScene(QRectF(QPointF(0, 0), QSizeF(tamano))));
    }
    m_chart->resize(antes);
    if (m_chart->layout() != nullptr)
        m_chart->layout()->activate();
    colocaEtiquetas();
    return imagen;
}

// The printing object works on this very window and may change its filter, page and series, so the
// view is rebuilt afterwards, also when printing ended in an Error. The group rows are kept. The
// column choice and the labels go back to their opening state.
void Grafica::imprime(bool varias, bool esPreview)
{
    const TipoGrafica tipo = m_tipo;
    graficaProtegida([&] {
        if (!m_reporte)
            m_reporte = std::make_shared<ReporteGrafica>();
        if (varias)
            m_reporte->generaVariasGraficas(*this, esPreview);
        else
            m_reporte->generaUnaGrafica(*this, esPreview);
    });
    construye(false);
    // construye returns to vertical bars, so the type noted before printing is set again.
    if (tipo != m_tipo)
        cambiaTipo(tipo);
}

} // namespace cardo
