/*
 * Lets the user pick a day from a month grid with a year box and a month list below it.
 * escogeFecha() runs one shared instance modally and hands the date back only on OK. Inside, cell
 * clicks, arrow keys, month and year each work out a date and pass it to setFecha(), which stores
 * it and brings the controls into line. Those updates emit signals that lead back to the same
 * handlers, so m_changing turns them away meanwhile. Day names fill row 0 of the grid; days take
 * positions 7 to 48, counted from m_startPos.
 */
#include "ui/core/calendario.h"

#include "foundation/date_utils.h"
#include "foundation/format_settings.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/dialog_glyphs.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kCalendarioCaption = "Escoja la Fecha Deseada";
static const char *const kCalendarioAnio = "Año:";
static const char *const kCalendarioMes = "Mes:";
static const char *const kCalendarioOkCaption = "&OK";
static const char *const kCalendarioOkHint = "Aceptar Fecha Seleccionada";
static const char *const kCalendarioCancelarCaption = "&Cancelar";
static const char *const kCalendarioCancelarHint = "Salir Sin Aceptar Fecha";

// The years the calendar offers are those a date edit accepts.
static constexpr int kCalendarioPrimerAnio = 1900;
// Both ends serve the year box and the check in setFecha(), and must agree: the box would clamp
// 2150 to 2099 and show a year that is not the date's.
static constexpr int kCalendarioUltimoAnio = 2099;
static constexpr int kCalendarioAnchoCelda = 40;
static constexpr int kCalendarioAltoCelda = 18;
static const QColor kCalendarioCeldaVacia(0xFF, 0xFF, 0xE1);

static DateTime s_uiFechaDefaultCalendario;
// Turns null if the dialog is destroyed elsewhere, and calendarioActual() then makes a new one
// instead of using a dead pointer.
static QPointer<Calendario> s_uiCalendario;

static QPushButton *calendarioBoton(const char *nombre, const char *caption, const char *hint,
                                    const char *glyph, QWidget *parent)
{
    auto *boton = new QPushButton(QString::fromUtf8(caption), parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    const QPixmap imagen = glyphBoton(QString::fromUtf8(glyph));
    if (!imagen.isNull()) {
        boton->setIcon(QIcon(imagen));
        // Without this the icon would be drawn at the style's icon size and not at the picture's
        // own.
        boton->setIconSize(imagen.size());
    }
    return boton;
}

// Builds the day names in row 0 and leaves rows 1 to 6 without items for the caller to fill; ancho
// and alto are the size of one cell. Six rows always suffice: 31 days starting in the last column
// end at position 7 + 6 + 30 = 43, which is in row 6.
QTableWidget *creaGridMes(QWidget *parent, int ancho, int alto)
{
    auto *grid = new QTableWidget(7, 7, parent);
    grid->setObjectName(QStringLiteral("StringGrid"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Lowers the smallest size allowed, so that the style's minimum cannot override small cells
    // such as 40 by 18 pixels.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setDefaultSectionSize(ancho);
    grid->verticalHeader()->setDefaultSectionSize(alto);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    const FormatSettings &fs = FormatSettings::current();
    for (int column = 0; column < 7; ++column) {
        // llenaDias() puts a day in column dayOfWeek() - 1, so the list of names has to begin on
        // the weekday that dayOfWeek() numbers 1.
        auto *item = new QTableWidgetItem(fs.shortDayNames.at(size_t(column)));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled);
        QFont fuente = item->font();
        fuente.setBold(true);
        item->setFont(fuente);
        item->setBackground(QColor(0xE9, 0xE1, 0xF5));
        grid->setItem(0, column, item);
    }
    return grid;
}

Calendario::Calendario(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Calendario"));
    setWindowTitle(QString::fromUtf8(kCalendarioCaption));
    setModal(true);

    m_panelFecha = new QLabel(this);
    m_panelFecha->setObjectName(QStringLiteral("PanelFecha"));
    m_panelFecha->setAlignment(Qt::AlignCenter);
    m_panelFecha->setFixedHeight(25);
    QFont negrita = m_panelFecha->font();
    negrita.setBold(true);
    m_panelFecha->setFont(negrita);

    m_grid = creaGridMes(this, kCalendarioAnchoCelda, kCalendarioAltoCelda);
    m_grid->setFrameShape(QFrame::NoFrame);
    // The size is exactly that of the cells, 7 x 40 = 280 by 7 x 18 = 126 pixels. With the scroll
    // bars off, anything larger would be cut.
    m_grid->setFixedSize(7 * kCalendarioAnchoCelda, 7 * kCalendarioAltoCelda);

    auto *panelInferior = new QWidget(this);
    panelInferior->setObjectName(QStringLiteral("PanelInferior"));
    m_yearLbl = new QLabel(QString::fromUtf8(kCalendarioAnio), panelInferior);
    m_yearLbl->setObjectName(QStringLiteral("YearLBL"));
    m_yearValue = new QSpinBox(panelInferior);
    m_yearValue->setObjectName(QStringLiteral("YearValue"));
    m_yearValue->setRange(kCalendarioPrimerAnio, kCalendarioUltimoAnio);
    m_yearLbl->setBuddy(m_yearValue);
    m_monthLbl = new QLabel(QString::fromUtf8(kCalendarioMes), panelInferior);
    m_monthLbl->setObjectName(QStringLiteral("MonthLBL"));
    m_monthValue = new QComboBox(panelInferior);
    m_monthValue->setObjectName(QStringLiteral("MonthValue"));
    QStringList meses;
    llenaListaFija(ListasFijas::lfMeses, meses);
    m_monthValue->addItems(meses);
    m_monthValue->setMaxVisibleItems(12);
    m_monthLbl->setBuddy(m_monthValue);
    m_ok = calendarioBoton("OK", kCalendarioOkCaption, kCalendarioOkHint, "okGlyph", panelInferior);
    m_cancelar = calendarioBoton("Cancelar", kCalendarioCancelarCaption, kCalendarioCancelarHint,
                                 "CancelGlyph", panelInferior);

    auto *inferior = new QHBoxLayout(panelInferior);
    inferior->setContentsMargins(4, 4, 4, 4);
    inferior->setSpacing(4);
    inferior->addWidget(m_yearLbl);
    inferior->addWidget(m_yearValue);
    inferior->addSpacing(4);
    inferior->addWidget(m_monthLbl);
    inferior->addWidget(m_monthValue, 1);
    inferior->addSpacing(4);
    inferior->addWidget(m_ok);
    inferior->addWidget(m_cancelar);

    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(m_panelFecha);
    forma->addWidget(m_grid, 0, Qt::AlignHCenter);
    forma->addWidget(panelInferior);
    forma->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_grid, m_yearValue);
    setTabOrder(m_yearValue, m_monthValue);
    setTabOrder(m_monthValue, m_ok);
    setTabOrder(m_ok, m_cancelar);

    // Both signals are needed: this one misses the arrow keys, the next misses a click on the cell
    // already current. When a click raises both, the second call brings the same date and
    // setFecha() returns at once.
    connect(m_grid, &QTableWidget::cellClicked, this, &Calendario::alEscogerCelda);
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { alEscogerCelda(row, column); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Day names are enabled and do send double clicks, hence the test on the row. Blank cells
        // are disabled and send none.
        if (row > 0 && m_grid->item(row, column) != nullptr) {
            m_ok->click();
        }
    });
    // activated comes only from the user's choice, while the year box's valueChanged also follows
    // setValue().
    connect(m_monthValue, &QComboBox::activated, this, &Calendario::alCambiarMes);
    connect(m_yearValue, &QSpinBox::valueChanged, this, [this] { alCambiarAnio(); });
    connect(m_ok, &QPushButton::clicked, this, &Calendario::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &Calendario::reject);

    // Fills the grid for the first time and leaves m_fecha with a date, which the handlers need to
    // work out theirs.
    const DateTime inicial = DateTime::fromQDate(QDate::currentDate());
    setFecha(inicial);
}

void Calendario::accept()
{
    // Ends with mrOk because escogeFecha() compares the modal result with that value.
    done(mrOk);
}

// Esc and the title bar's close button arrive here too, so they count as Cancelar.
void Calendario::reject()
{
    done(mrCancel);
}

// Refills all 42 day cells. If the month's first day has dayOfWeek() 4, columnaInicio is 3 and
// m_startPos 10: position 10 gives 10 - 10 + 1 = day 1, while positions 7 to 9 give -2 to 0 and
// stay blank.
void Calendario::llenaDias(int year, int month)
{
    const DateTime inicio = inicioMes(codificaFechaValida(year, month, 1));
    const int dias = diasDelMes(year, month);
    const int columnaInicio = inicio.dayOfWeek() - 1;
    m_startPos = 7 + columnaInicio;
    for (int pos = 7; pos < 49; ++pos) {
        const int row = pos / 7;
        const int column = pos % 7;
        const int dia = pos - m_startPos + 1;
        auto *item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignCenter);
        if (dia >= 1 && dia <= dias) {
            item->setText(QString::number(dia));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            item->setFlags(Qt::NoItemFlags);
            item->setBackground(kCalendarioCeldaVacia);
        }
        // The table takes ownership of the item and deletes the one it replaces.
        m_grid->setItem(row, column, item);
    }
}

// Needs m_startPos of the month shown, so llenaDias() must have run for it. With m_startPos 10,
// day 31 is position 40: row 5, column 5. Callers hold m_changing, since moving the current cell
// emits a signal.
void Calendario::seleccionaDia(int day)
{
    const int pos = m_startPos + day - 1;
    m_grid->setCurrentCell(pos / 7, pos % 7);
}

void Calendario::setFecha(DateTime fecha)
{
    if (!fecha.isValid()) {
        return;
    }
    // Drops the time, so that the comparison with m_fecha is by day alone.
    fecha = fecha.datePart();
    if (fecha == m_fecha || m_changing) {
        return;
    }
    const int year = anioDeFecha(fecha);
    if (year < kCalendarioPrimerAnio || year > kCalendarioUltimoAnio) {
        return;
    }
    m_changing = true;
    // Both answers compare with the old date, so they are worked out before m_fecha is replaced.
    const bool nuevoAnio = m_fecha.isEmpty() || anioDeFecha(m_fecha) != year;
    const bool nuevoMes = m_fecha.isEmpty() || mesDeFecha(m_fecha) != mesDeFecha(fecha);
    m_fecha = fecha;
    if (nuevoAnio || m_yearValue->value() != year) {
        m_yearValue->setValue(year);
    }
    if (nuevoMes || m_monthValue->currentIndex() < 0) {
        m_monthValue->setCurrentIndex(mesDeFecha(fecha) - 1);
    }
    // Within the same month only the selection moves. A refill has to come before seleccionaDia(),
    // which uses the new m_startPos.
    if (nuevoAnio || nuevoMes) {
        llenaDias(year, mesDeFecha(fecha));
    }
    seleccionaDia(diaDeFecha(fecha));
    m_panelFecha->setText(fechaLarga(fecha));
    m_changing = false;
}

void Calendario::init()
{
    // Repeated at each run because the shared dialog keeps the focus where the last use left it.
    m_ok->setDefault(true);
    m_ok->setFocus(Qt::OtherFocusReason);
}

void Calendario::alEscogerCelda(int row, int column)
{
    if (m_changing || row < 0 || column < 0) {
        return;
    }
    // The inverse of seleccionaDia(): with m_startPos 10, row 2 and column 3 give 14 + 3 - 10 + 1
    // = day 8.
    const int dia = row * 7 + column - m_startPos + 1;
    const int year = anioDeFecha(m_fecha);
    const int month = mesDeFecha(m_fecha);
    if (row > 0 && diaValidoEnMes(year, month, dia)) {
        setFecha(codificaFechaValida(year, month, dia));
    } else {
        // An empty cell or a day name cannot be chosen: the shown day stays selected.
        m_changing = true;
        seleccionaDia(diaDeFecha(m_fecha));
        m_changing = false;
    }
}

void Calendario::alCambiarMes(int index)
{
    if (!m_changing && index >= 0) {
        // The list counts from 0 and months from 1; setFecha() subtracts the same 1.
        setFecha(fechaEnMes(m_fecha, index + 1));
    }
}

void Calendario::alCambiarAnio()
{
    // Waits for four digits: with 202 typed, the date stays as it is.
    if (!m_changing && m_yearValue->cleanText().size() == 4) {
        setFecha(fechaEnAnio(m_fecha, m_yearValue->value()));
    }
}

Calendario &calendarioActual()
{
    if (s_uiCalendario.isNull()) {
        s_uiCalendario = new Calendario();
        registraFormaDeAplicacion(s_uiCalendario.data());
    }
    return *s_uiCalendario;
}

// Starts from fecha, or if that is empty from the default date, or else from today. On false,
// fecha is left untouched.
bool escogeFecha(DateTime &fecha)
{
    Calendario &calendario = calendarioActual();
    DateTime inicial = fecha.isEmpty() ? s_uiFechaDefaultCalendario : fecha;
    if (inicial.isEmpty()) {
        inicial = DateTime::fromQDate(QDate::currentDate());
    }
    calendario.setFecha(inicial);
    calendario.init();
    if (ejecutaModal(calendario) != mrOk || calendario.fecha().isEmpty()) {
        return false;
    }
    fecha = calendario.fecha();
    return true;
}

void setFechaDefaultCalendario(DateTime fecha)
{
    s_uiFechaDefaultCalendario = fecha.datePart();
}

DateTime fechaDefaultCalendario()
{
    return s_uiFechaDefaultCalendario;
}

} // namespace cardo
