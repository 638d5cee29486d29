/*
 * Shows one month as a grid of days and keeps the selected date, the year and month fields and the
 * status bar in step with it. Every change of date, from a cell, an arrow or a typed year, ends in
 * asignaFecha, the one place that writes m_fecha. It refills the grid through llenaCalendario when
 * the month or year differs, and then seleccionaDia marks the day. That order matters, because
 * filling sets m_startPos and the cell data that selecting reads. Year steps go through pasoAnio
 * first, which clips the year and switches the arrows.
 */
#include "ui/forms/base_calendario_ritmo.h"

#include "foundation/date_utils.h"
#include "foundation/listas_fijas.h"
#include "foundation/text_utils.h"
#include "ui/core/calendario.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace cardo {

static const char *const kCalRitmoCaption = "Calendario de Turno";
static const char *const kCalRitmoNinguno = "Ninguno";
static const char *const kCalRitmoVacacion = "Vacación";
static const char *const kCalRitmoAnio = "Año";
static const char *const kCalRitmoMes = "Mes";
static const char *const kCalRitmoYearBefore = "Ir al año anterior";
static const char *const kCalRitmoYearNext = "Ir al siguiente año";
static const char *const kCalRitmoMonthBefore = "Ir al mes anterior";
static const char *const kCalRitmoMonthNext = "Ir al siguiente mes";
static const char *const kCalRitmoOk = "&OK";
static const char *const kCalRitmoOkHint = "Aceptar Fecha Seleccionada";

static constexpr int kCalRitmoAncho = 60;
static constexpr int kCalRitmoAlto = 35;
// A day's cell can be selected; a cell outside the month cannot.
static constexpr Qt::ItemFlags kCalRitmoFlagsDia = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// Draws a day: its kind's colour, the day number in bold at the top right and the schedule code
// below it at the left; a cell outside the month in the tooltip colour, with nothing written.
class CalRitmoDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 is no week of the month: days start in row 1, so this row keeps the standard
        // drawing.
        if (index.row() == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const QString texto = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        // Blank text is the mark of a cell outside the month, set by llenaCalendario. This early
        // exit needs its own restore to balance the save above.
        if (texto.trimmed().isEmpty()) {
            painter->fillRect(r, option.palette.color(QPalette::ToolTipBase));
            painter->restore();
            return;
        }
        painter->fillRect(
            r, BaseCalendarioRitmo::colorStatus(index.data(BaseCalendarioRitmo::kStatusRole).toInt()));
        painter->setPen(option.palette.color(QPalette::WindowText));
        QFont negrita = option.font;
        negrita.setBold(true);
        painter->setFont(negrita);
        // The first two characters are the day padded with a space, so " 5M1" gives "5". The
        // schedule is taken from its role and not cut from the text.
        painter->drawText(r.adjusted(2, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, texto.left(2).trimmed());
        painter->setFont(option.font);
        // Starts 18 pixels below the top of the cell, under the line of the day number.
        painter->drawText(r.adjusted(2, 18, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(BaseCalendarioRitmo::kHorarioRole).toString());
        if (option.state & QStyle::State_Selected) {
            QPen marco(option.palette.color(QPalette::Highlight));
            marco.setWidth(2);
            painter->setPen(marco);
            // The inset keeps the two-pixel pen within the cell: a stroke on the cell's very edge
            // would spill into its neighbours.
            painter->drawRect(r.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }
};

static QToolButton *calRitmoBoton(const char *nombre, Qt::ArrowType flecha, const char *hint, QWidget *parent)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setArrowType(flecha);
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setAutoRaise(true);
    return boton;
}

static QFrame *calRitmoMuestra(const char *nombre, const QColor &color, QWidget *parent)
{
    auto *muestra = new QFrame(parent);
    muestra->setObjectName(QString::fromLatin1(nombre));
    muestra->setFixedSize(16, 16);
    muestra->setFrameShape(QFrame::Box);
    muestra->setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; border: 1px solid gray; }").arg(color.name()));
    return muestra;
}

BaseCalendarioRitmo::BaseCalendarioRitmo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("BaseCalendarioRitmo"));
    setWindowTitle(QString::fromUtf8(kCalRitmoCaption));
    setModal(true);

    m_panelSuperior = new QLabel(this);
    m_panelSuperior->setObjectName(QStringLiteral("PanelSuperior"));
    m_panelSuperior->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_panelSuperior->setMinimumHeight(24);
    m_panelSuperior->setContentsMargins(6, 0, 6, 0);
    QFont negrita = m_panelSuperior->font();
    negrita.setBold(true);
    m_panelSuperior->setFont(negrita);

    m_grid = creaGridMes(this, kCalRitmoAncho, kCalRitmoAlto);
    m_grid->setRowHeight(0, 22);
    // Seven columns of 60 make 420 pixels, and the heading row with six weeks makes 22 + 6 × 35 =
    // 232; the frame is added on both sides, so the whole month fits without scrolling.
    m_grid->setFixedSize(7 * kCalRitmoAncho + 2 * m_grid->frameWidth(),
                         22 + 6 * kCalRitmoAlto + 2 * m_grid->frameWidth());
    m_grid->setItemDelegate(new CalRitmoDelegate(m_grid));
    // The 42 day items are made once and reused for every month. llenaCalendario uses them without
    // a null check, so they must exist before the first date is assigned.
    for (int row = 1; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            m_grid->setItem(row, column, new QTableWidgetItem);
        }
    }

    auto *panelInferior = new QWidget(this);
    panelInferior->setObjectName(QStringLiteral("PanelInferior"));
    auto *leyenda = new QHBoxLayout;
    leyenda->setSpacing(4);
    const auto agregaLeyenda = [&](const char *muestra, const char *etiqueta, int status,
                                   const QString &texto) {
        QFrame *cuadro = calRitmoMuestra(muestra, colorStatus(status), panelInferior);
        auto *lbl = new QLabel(texto, panelInferior);
        lbl->setObjectName(QString::fromLatin1(etiqueta));
        leyenda->addWidget(cuadro);
        leyenda->addWidget(lbl);
        leyenda->addSpacing(6);
        return std::pair{cuadro, lbl};
    };
    // The number is both the day's kind and its position in lfStatusAusencia, so the colour and
    // the text of an entry come from the same value. Kind -1 has no place in the list and brings
    // its own text.
    agregaLeyenda("PanelShowHabil", "LblHabil", 0, obtieneElemento(ListasFijas::lfStatusAusencia, 0));
    agregaLeyenda("PanelShowDescanso", "LblDescanso", 2, obtieneElemento(ListasFijas::lfStatusAusencia, 2));
    agregaLeyenda("PanelShowSabado", "LblSabado", 1, obtieneElemento(ListasFijas::lfStatusAusencia, 1));
    const auto [ninguno, lblNinguno] =
        agregaLeyenda("PanelShowNinguno", "LblNinguno", -1, QString::fromUtf8(kCalRitmoNinguno));
    m_panelShowNinguno = ninguno;
    m_lblNinguno = lblNinguno;
    leyenda->addStretch(1);

    m_btnYearBefore = calRitmoBoton("btnYearBefore", Qt::LeftArrow, kCalRitmoYearBefore, panelInferior);
    m_yearValue = new QLineEdit(panelInferior);
    m_yearValue->setObjectName(QStringLiteral("YearValue"));
    // Up to four digits, and also fewer, so that the field can be emptied while typing; the range
    // of years is enforced later by pasoAnio.
    m_yearValue->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_yearValue));
    m_yearValue->setFixedWidth(48);
    m_yearValue->setAlignment(Qt::AlignCenter);
    m_btnYearNext = calRitmoBoton("btnYearNext", Qt::RightArrow, kCalRitmoYearNext, panelInferior);
    m_btnMonthBefore = calRitmoBoton("btnMonthBefore", Qt::LeftArrow, kCalRitmoMonthBefore, panelInferior);
    m_monthValue = new QLineEdit(panelInferior);
    m_monthValue->setObjectName(QStringLiteral("MonthValue"));
    m_monthValue->setReadOnly(true);
    m_monthValue->setFixedWidth(90);
    m_monthValue->setAlignment(Qt::AlignCenter);
    m_btnMonthNext = calRitmoBoton("btnMonthNext", Qt::RightArrow, kCalRitmoMonthNext, panelInferior);
    m_ok = new QPushButton(QString::fromUtf8(kCalRitmoOk), panelInferior);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setToolTip(QString::fromUtf8(kCalRitmoOkHint));

    auto *navegacion = new QHBoxLayout;
    navegacion->setSpacing(2);
    navegacion->addWidget(new QLabel(QString::fromUtf8(kCalRitmoAnio), panelInferior));
    navegacion->addWidget(m_btnYearBefore);
    navegacion->addWidget(m_yearValue);
    navegacion->addWidget(m_btnYearNext);
    navegacion->addSpacing(10);
    navegacion->addWidget(new QLabel(QString::fromUtf8(kCalRitmoMes), panelInferior));
    navegacion->addWidget(m_btnMonthBefore);
    navegacion->addWidget(m_monthValue);
    navegacion->addWidget(m_btnMonthNext);
    navegacion->addStretch(1);
    navegacion->addWidget(m_ok);

    auto *inferior = new QVBoxLayout(panelInferior);
    inferior->setContentsMargins(6, 4, 6, 4);
    inferior->addLayout(leyenda);
    inferior->addLayout(navegacion);

    // The status bar and its layout must exist before agregaPanel is called, which casts that
    // layout to QHBoxLayout.
    m_statusBar = new QWidget(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    auto *status = new QHBoxLayout(m_statusBar);
    status->setContentsMargins(2, 2, 2, 2);
    status->setSpacing(2);
    // These become panels 0, 1 and 2, which seleccionaDia fills with the date, the kind and the
    // schedule's description. A panel added by a descendant after this constructor is numbered
    // from 3.
    agregaPanel(120);
    agregaPanel(110);
    agregaPanel(0);

    auto *forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(m_panelSuperior);
    forma->addWidget(m_grid, 0, Qt::AlignHCenter);
    forma->addWidget(panelInferior);
    forma->addWidget(m_statusBar);
    forma->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnYearBefore, &QToolButton::clicked, this, &BaseCalendarioRitmo::anioAnterior);
    connect(m_btnYearNext, &QToolButton::clicked, this, &BaseCalendarioRitmo::anioSiguiente);
    connect(m_btnMonthBefore, &QToolButton::clicked, this, &BaseCalendarioRitmo::mesAnterior);
    connect(m_btnMonthNext, &QToolButton::clicked, this, &BaseCalendarioRitmo::mesSiguiente);
    // textEdited reports typing only, so the setText calls in asignaFecha and alEscribirAnio do
    // not come back here as input.
    connect(m_yearValue, &QLineEdit::textEdited, this, &BaseCalendarioRitmo::alEscribirAnio);
    connect(m_grid, &QTableWidget::cellClicked, this, &BaseCalendarioRitmo::alEscogerCelda);
    // Covers moves by keyboard, which give no click. A mouse click on another day can arrive
    // through both signals; the second call finds the date already set and asignaFecha returns at
    // once.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { alEscogerCelda(row, column); });
}

// A width of 0 or less makes a panel that stretches over the remaining space, never narrower than
// 50 pixels. The number returned is the one setTextoPanel and textoPanel expect.
int BaseCalendarioRitmo::agregaPanel(int ancho)
{
    auto *panel = new QLabel(m_statusBar);
    panel->setObjectName(QStringLiteral("Panel%1").arg(m_paneles.size()));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(3, 0, 3, 0);
    auto *layout = static_cast<QHBoxLayout *>(m_statusBar->layout());
    if (ancho > 0) {
        panel->setFixedWidth(ancho);
        layout->addWidget(panel);
    } else {
        panel->setMinimumWidth(50);
        layout->addWidget(panel, 1);
    }
    m_paneles.push_back(panel);
    return int(m_paneles.size()) - 1;
}

void BaseCalendarioRitmo::setTextoPanel(int panel, const QString &texto)
{
    // The sign is tested before the cast, since a negative number turned into size_t would become
    // a huge one. A number without a panel is ignored.
    if (panel >= 0 && std::size_t(panel) < m_paneles.size()) {
        m_paneles[std::size_t(panel)]->setText(texto);
    }
}

QString BaseCalendarioRitmo::textoPanel(int panel) const
{
    return panel >= 0 && std::size_t(panel) < m_paneles.size() ? m_paneles[std::size_t(panel)]->text()
                                                               : QString();
}

void BaseCalendarioRitmo::setDescripcionHorario(std::function<QString(const QString &)> descripcion)
{
    m_descripcionHorario = std::move(descripcion);
}

// Any negative kind is grey. Kind 0 has no case of its own: it shares the default yellow with
// every number above 3.
QColor BaseCalendarioRitmo::colorStatus(int status)
{
    if (status < 0) {
        return {192, 192, 192};
    }
    switch (status) {
    case 1:
        return {144, 255, 128};
    case 2:
        return {255, 255, 255};
    case 3:
        return {166, 202, 240};
    default:
        return {255, 255, 128};
    }
}

void BaseCalendarioRitmo::init()
{
    m_ok->setDefault(true);
    m_ok->setFocus();
}

void BaseCalendarioRitmo::asignaFecha(DateTime fecha)
{
    // An empty date never replaces a shown one, and a call made while another is still running,
    // say from an override of llenaCalendario, is dropped.
    if (fecha == m_fecha || m_changing || fecha.isEmpty()) {
        return;
    }
    m_changing = true;
    // The flag is cleared on every way out, even when asignaDia throws; left set, it would make
    // the calendar ignore all later dates.
    const auto fin = qScopeGuard([this] { m_changing = false; });
    // The comparison is with the old m_fecha and not with m_actualYear, which pasoAnio may already
    // have moved to the new year. For the first date -1 matches no year or month, so everything is
    // filled.
    const int anioViejo = m_fecha.isEmpty() ? -1 : anioDeFecha(m_fecha);
    const int mesViejo = m_fecha.isEmpty() ? -1 : mesDeFecha(m_fecha);
    m_fecha = fecha;
    const int anio = anioDeFecha(fecha);
    const int mes = mesDeFecha(fecha);
    if (anio != anioViejo) {
        m_actualYear = anio;
        m_yearValue->setText(QString::number(anio));
    }
    if (mes != mesViejo || m_actualMonth < 0) {
        // The date's month counts from 1 and m_actualMonth from 0, as does the list of month
        // names: March is 3 in the date and 2 here.
        m_actualMonth = mes - 1;
        m_monthValue->setText(obtieneElemento(ListasFijas::lfMeses, mes - 1));
    }
    // Choosing another day of the same month skips the refill and only moves the selection.
    if (anio != anioViejo || mes != mesViejo) {
        llenaCalendario();
    }
    seleccionaDia(diaDeFecha(fecha));
}

void BaseCalendarioRitmo::llenaCalendario()
{
    const int anio = anioDeFecha(m_fecha);
    const int mes = mesDeFecha(m_fecha);
    const int dias = diasDelMes(anio, mes);
    // Column 0 is Sunday.
    const int primera = QDate(anio, mes, 1).dayOfWeek() % 7;
    // The 7 skips the heading row. If day 1 is a Wednesday, primera is 3 and m_startPos is 10,
    // which is row 1, column 3. Even a 31-day month starting on Saturday needs only 6 + 31 = 37 of
    // the 42 cells.
    m_startPos = 7 + primera;
    for (int row = 1; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            QTableWidgetItem *item = m_grid->item(row, column);
            // With m_startPos at 10, row 2, column 0 gives 14 - 10 + 1 = 5. Cells before day 1
            // come out as 0 or less and those after the month's end above dias.
            const int dia = row * 7 + column - m_startPos + 1;
            // Each value set is told to the view, the flags even when they are the same: only what
            // changed is set (an item's data already keeps a value that did not change).
            if (dia < 1 || dia > dias) {
                // Clears what the previous month left in the cell. The empty text is also what the
                // delegate and alEscogerCelda go by to recognise a cell without a day.
                item->setText(QString());
                item->setData(kStatusRole, QVariant());
                item->setData(kHorarioRole, QVariant());
                if (item->flags() != Qt::NoItemFlags) {
                    item->setFlags(Qt::NoItemFlags);
                }
                continue;
            }
            const DiaCalendario d = asignaDia(DateTime::encodeDate(anio, mes, dia));
            // The day takes two places even below 10, because alEscogerCelda and the delegate read
            // it back from the first two characters. Day 5 with code "M1" is stored as " 5M1".
            item->setText(rellenaIzqEspacios(QString::number(dia), 2) + d.horario);
            item->setData(kStatusRole, d.status);
            item->setData(kHorarioRole, d.horario);
            if (item->flags() != kCalRitmoFlagsDia) {
                item->setFlags(kCalRitmoFlagsDia);
            }
        }
    }
    m_grid->viewport()->update();
}

// Expects m_fecha and m_startPos to belong to the shown month already: the date panel is written
// from m_fecha, not from dia.
void BaseCalendarioRitmo::seleccionaDia(int dia)
{
    // The inverse of the numbering in llenaCalendario: day 5 with m_startPos at 10 gives 14, so
    // row 2, column 0.
    const int p = dia + m_startPos - 1;
    {
        // Without the blocker, moving the current cell would emit currentCellChanged and call
        // alEscogerCelda again. Only the grid's signals are held back; its selection model is
        // another object and still updates the view.
        const QSignalBlocker bloqueo(m_grid);
        m_grid->setCurrentCell(p / 7, p % 7);
    }
    const QTableWidgetItem *item = m_grid->item(p / 7, p % 7);
    const int status = item == nullptr ? -1 : item->data(kStatusRole).toInt();
    const QString horario = item == nullptr ? QString() : item->data(kHorarioRole).toString();
    setTextoPanel(0, fechaCorta(m_fecha));
    QString tipo;
    if (status < 0) {
        tipo = QString::fromUtf8(kCalRitmoNinguno);
    } else if (status == 3) {
        // Vacation is named by its own text instead of being looked up in lfStatusAusencia.
        tipo = QString::fromUtf8(kCalRitmoVacacion);
    } else {
        tipo = obtieneElemento(ListasFijas::lfStatusAusencia, status);
    }
    setTextoPanel(1, tipo);
    // The panel is emptied when the day has no schedule or no description function was given, so
    // the text of the day before does not linger.
    setTextoPanel(2, m_descripcionHorario && !horario.isEmpty() ? m_descripcionHorario(horario) : QString());
}

void BaseCalendarioRitmo::alEscogerCelda(int row, int column)
{
    const QTableWidgetItem *item = m_grid->item(row, column);
    if (row < 1 || item == nullptr || item->text().trimmed().isEmpty()) {
        // Only days can be selected: the selection goes back to the shown date's day.
        if (!m_fecha.isEmpty()) {
            seleccionaDia(diaDeFecha(m_fecha));
        }
        return;
    }
    // Reads only the day: " 5M1" gives 5, whatever digits the schedule code holds.
    const int dia = item->text().left(2).trimmed().toInt();
    if (diaValidoEnMes(anioDeFecha(m_fecha), mesDeFecha(m_fecha), dia)) {
        asignaFecha(DateTime::encodeDate(anioDeFecha(m_fecha), mesDeFecha(m_fecha), dia));
    }
}

void BaseCalendarioRitmo::habilitaNavegacion(bool habilita)
{
    for (QToolButton *b : {m_btnYearBefore, m_btnYearNext, m_btnMonthBefore, m_btnMonthNext}) {
        b->setEnabled(habilita);
    }
}

// Moves m_actualYear only; the caller then assigns the date. An arrow is disabled by a step past
// the bound, not on reaching it: going on from 2050 gives 2051, which is clipped to 2050 and
// disables the next-year arrow. A year within the range enables all four arrows again.
void BaseCalendarioRitmo::pasoAnio(PasoAnio paso, int desde)
{
    const int nuevo = desde + (paso == PasoAnio::Atras ? -1 : paso == PasoAnio::Adelante ? 1 : 0);
    if (nuevo > kUltimoAnio) {
        m_actualYear = kUltimoAnio;
        m_btnYearNext->setEnabled(false);
    } else if (nuevo < kPrimerAnio) {
        m_actualYear = kPrimerAnio;
        m_btnYearBefore->setEnabled(false);
    } else {
        m_actualYear = nuevo;
        habilitaNavegacion(true);
    }
}

void BaseCalendarioRitmo::mesSiguiente()
{
    if (m_fecha.isEmpty()) {
        return;
    }
    if (m_actualMonth + 1 < 12) {
        m_btnMonthBefore->setEnabled(true);
        m_btnMonthNext->setEnabled(true);
        // m_actualMonth counts from 0 and fechaEnMes from 1, hence the 2: from March, stored as 2,
        // it asks for month 4, April.
        asignaFecha(fechaEnMes(m_fecha, m_actualMonth + 2));
        return;
    }
    pasoAnio(PasoAnio::Adelante, m_actualYear);
    // After December the year has to advance. A disabled year arrow is how pasoAnio tells that the
    // step was clipped, so the calendar stays at December 2050 and the month arrow is disabled
    // too.
    if (!m_btnYearNext->isEnabled()) {
        m_btnMonthNext->setEnabled(false);
        return;
    }
    // The year is changed first and then the month to January, in one assignment, so the grid is
    // filled once.
    asignaFecha(fechaEnMes(fechaEnAnio(m_fecha, m_actualYear), 1));
}

void BaseCalendarioRitmo::mesAnterior()
{
    if (m_fecha.isEmpty()) {
        return;
    }
    if (m_actualMonth - 1 >= 0) {
        m_btnMonthBefore->setEnabled(true);
        m_btnMonthNext->setEnabled(true);
        // No adjustment is needed here: the position of the current month counted from 0 is the
        // number of the previous one counted from 1. March is stored as 2, which asks for
        // February.
        asignaFecha(fechaEnMes(m_fecha, m_actualMonth));
        return;
    }
    pasoAnio(PasoAnio::Atras, m_actualYear);
    // Mirrors mesSiguiente at the lower bound: a step back from January 1899 is clipped and the
    // date stays.
    if (!m_btnYearBefore->isEnabled()) {
        m_btnMonthBefore->setEnabled(false);
        return;
    }
    asignaFecha(fechaEnMes(fechaEnAnio(m_fecha, m_actualYear), 12));
}

void BaseCalendarioRitmo::anioSiguiente()
{
    // Steps from the number in the year field, not from the shown date. pasoAnio clips the result,
    // so an empty field, which reads as 0, leads to 1899.
    pasoAnio(PasoAnio::Adelante, m_yearValue->text().toInt());
    asignaFecha(fechaEnAnio(m_fecha, m_actualYear));
}

void BaseCalendarioRitmo::anioAnterior()
{
    pasoAnio(PasoAnio::Atras, m_yearValue->text().toInt());
    asignaFecha(fechaEnAnio(m_fecha, m_actualYear));
}

void BaseCalendarioRitmo::alEscribirAnio(const QString &texto)
{
    // Waits for the fourth digit, so that "20" on the way to "2024" does not move the calendar.
    if (texto.size() != 4 || m_fecha.isEmpty()) {
        return;
    }
    pasoAnio(PasoAnio::Fija, texto.toInt());
    // If 3000 is typed while 2050 is shown, the clipped date equals the current one and
    // asignaFecha returns without touching the field, so the text has to be put back separately
    // afterwards.
    asignaFecha(fechaEnAnio(m_fecha, m_actualYear));
    // A year outside the bounds shows the bound it was clipped to.
    m_yearValue->setText(QString::number(anioDeFecha(m_fecha)));
}

} // namespace cardo
