/*
 * Shows a query result as a titled, read-only grid. mostrarDatos gives the fields their masks and
 * readable headings, hands the data set to the grid and takes away the waiting look; a change of
 * m_dataSet reaches the grid only through that call. The grid works on a plain pointer, so
 * m_mostrado shares ownership of the data set on display until the grid has moved to another.
 * While waiting, the grid is hidden and the panel around it, itself a label, carries the message.
 */
#include "tablero/widgets/indicadores_listado.h"

#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"
#include "ui/data/vela_db_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace cardo {

namespace {

const QString kListadoEspera = QStringLiteral("REFRESCANDO...");

void listadoFondo(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
}

QFont listadoFuente(int puntos, bool negrita)
{
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(puntos);
    font.setBold(negrita);
    return font;
}

} // namespace

IndicadoresListado::IndicadoresListado(const QString &controlName, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(controlName);
    resize(150, 87);
    listadoFondo(this, Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    m_labelTitulo = new QLabel(this);
    m_labelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    m_labelTitulo->setMinimumHeight(15);
    m_labelTitulo->setFont(listadoFuente(10, true));
    QPalette p = m_labelTitulo->palette();
    p.setColor(QPalette::WindowText, QColor(62, 62, 62));
    m_labelTitulo->setPalette(p);
    m_panelGridContenedor = new QLabel(this);
    m_panelGridContenedor->setObjectName(QStringLiteral("PanelGridContenedor"));
    m_panelGridContenedor->setAlignment(Qt::AlignCenter);
    listadoFondo(m_panelGridContenedor, Qt::white);
    auto *contenedor = new QVBoxLayout(m_panelGridContenedor);
    contenedor->setContentsMargins(5, 5, 5, 5);
    m_grid = new VelaDbGrid(m_panelGridContenedor);
    m_grid->setObjectName(controlName + QStringLiteral("_GRID"));
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setIndicatorShown(false);
    contenedor->addWidget(m_grid);
    layout->addWidget(m_labelTitulo);
    layout->addWidget(m_panelGridContenedor, 1);
    setIniPropiedadesGrid();
}

// Members are released after this body, and the grid, a child widget, is deleted later still by
// the QWidget base. Detaching it here keeps it from pointing to a data set that is freed in
// between.
IndicadoresListado::~IndicadoresListado()
{
    m_grid->setDataSet(nullptr);
}

void IndicadoresListado::setTitulo(const QString &value)
{
    m_labelTitulo->setText(value);
}

QString IndicadoresListado::titulo() const
{
    return m_labelTitulo->text();
}

void IndicadoresListado::setBorde()
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    setPalette(p);
}

void IndicadoresListado::setIniPropiedadesGrid()
{
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->resizeColumnsToContents();
}

// Turns marks in a field name into accented vowels: one underscore before a vowel gives an acute
// accent, two give a diaeresis. "Descripci_on" becomes "Descripción" and "Ping__uino" becomes
// "Pingüino".
QString IndicadoresListado::decodificaEncabezado(const QString &text)
{
    // The three strings run in parallel: the position of a vowel in the first picks its accented
    // form in the other two, so their order must stay the same.
    static const QString vocales = QStringLiteral("aeiouAEIOU");
    static const QString agudas = QStringLiteral("áéíóúÁÉÍÓÚ");
    static const QString dieresis = QStringLiteral("äëïöüÄËÏÖÜ");
    // The first underscore alone decides. If no vowel follows it, as in "Total_Neto", the whole
    // text comes back unchanged, whatever comes later.
    const qsizetype i = text.indexOf(QLatin1Char('_'));
    if (i < 0) {
        return text;
    }
    const bool doble = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('_');
    const qsizetype iv = doble ? i + 2 : i + 1;
    // A name that ends in its mark, such as "Total_", has no letter left to read.
    if (iv >= text.size()) {
        return text;
    }
    const qsizetype k = vocales.indexOf(text.at(iv));
    if (k < 0) {
        return text;
    }
    QString result = text;
    const QString marca = doble ? QStringLiteral("__") : QStringLiteral("_");
    // Replaces each occurrence of the same mark and vowel, so "Cami_on Avi_on" becomes "Camión
    // Avión"; marks before other vowels stay.
    result.replace(marca + vocales.at(k), QString((doble ? dieresis : agudas).at(k)));
    return result;
}

void IndicadoresListado::mostrarDatos()
{
    if (m_dataSet) {
        VelaClientDataSet &ds = *m_dataSet;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            Field &field = ds.fieldAt(i);
            switch (field.dataType()) {
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::BCD:
            case FieldType::FMTBcd:
                ds.maskPesos(field.fieldName());
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                ds.maskFecha(field.fieldName());
                break;
            default:
                break;
            }
            // Starts from the field name and not from the current label, so showing the same data
            // set again gives the same heading.
            field.setDisplayLabel(decodificaEncabezado(field.fieldName()));
        }
    }
    // The grid lets go of the data set it showed before that one may be freed.
    const std::shared_ptr<VelaClientDataSet> anterior = m_mostrado;
    m_grid->setDataSet(m_dataSet.get());
    // From here m_mostrado keeps alive what the grid points to, even if m_dataSet is replaced
    // before the next call. Without a data set both are empty and the grid is detached.
    m_mostrado = m_dataSet;
    valoresDefaulPanel();
}

void IndicadoresListado::applyMinWidth()
{
    const QFontMetrics fm(m_grid->horizontalHeader()->font());
    const QAbstractItemModel *model = m_grid->model();
    for (int c = 0; model != nullptr && c < model->columnCount(); ++c) {
        // The heading's width plus 40 pixels is the floor. A heading of 60 asks for 100: a column
        // whose contents need 75 is widened to 100, one that needs 140 keeps 140.
        const int minimo = fm.horizontalAdvance(model->headerData(c, Qt::Horizontal).toString()) + 40;
        m_grid->resizeColumnToContents(c);
        if (m_grid->columnWidth(c) < minimo) {
            m_grid->setColumnWidth(c, minimo);
        }
    }
}

void IndicadoresListado::limpiarIndicador()
{
    m_dataSet.reset();
    // Makes the grid let go of the old data set and, through valoresDefaulPanel, also ends the
    // waiting look.
    mostrarDatos();
}

void IndicadoresListado::valoresDefaulPanel()
{
    listadoFondo(m_panelGridContenedor, Qt::white);
    m_panelGridContenedor->clear();
    m_grid->setVisible(true);
}

void IndicadoresListado::mensajeEspera()
{
    // Hidden so that the panel's text is not covered. The data set stays attached, and
    // valoresDefaulPanel shows the grid again.
    m_grid->setVisible(false);
    listadoFondo(m_panelGridContenedor, QColor(244, 244, 244));
    m_panelGridContenedor->setFont(listadoFuente(10, true));
    QPalette p = m_panelGridContenedor->palette();
    p.setColor(QPalette::WindowText, QColor(166, 166, 166));
    m_panelGridContenedor->setPalette(p);
    m_panelGridContenedor->setText(kListadoEspera);
}

} // namespace cardo
