/*
 * Runs a date edit that keeps a stored date apart from the text on screen. Typed digits stay mere
 * text until validaTexto reads them with leeTextoFecha and hands the date to setValue, which
 * stores, redraws and signals. Day steps, the calendar and paste go through cambiaValor, which
 * asks for permission and takes the focus before calling setValue. Gaining the focus turns the
 * mask on; losing it validates first and turns the mask off only when the text is accepted. While
 * the modified flag is clear, validaTexto accepts the text without reading it.
 */
#include "ui/core/vela_fecha.h"

#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"
#include "ui/core/calendario.h"
#include "ui/core/control_glyphs.h"
#include "ui/core/sonido.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace cardo {

static const char *const kFechaMascara = "!09/09/0999;1; ";
static const char *const kFechaHintCalendario = "Buscar Fecha ( Ctrl-F )";
static const char *const kFechaHintUpDown = "Aumentar/Disminuir Fecha";
static const char *const kFechaInvalida = "Fecha Inválida";
static const char *const kFechaFormatoIdle = "dd/mmm/yyyy";
static const char *const kFechaFormatoMascara = "dd/mm/yyyy";
static constexpr int kFechaAnchoCalendario = 20;
static constexpr int kFechaAnchoUpDown = 16;
static constexpr int kFechaAltoBoton = 17;
static constexpr int kFechaAnchoInicial = 115;
static constexpr int kFechaPrimerAnio = 1900;
static constexpr int kFechaUltimoAnio = 2099;

// The button must not take the focus: a click would otherwise run focusOutEvent and validate a
// half-typed date before the button acts.
static QToolButton *fechaCreaBoton(const char *nombre, const char *hint, const QPixmap &glyph,
                                   QWidget *parent)
{
    auto *boton = new QToolButton(parent);
    boton->setObjectName(QString::fromUtf8(nombre));
    boton->setToolTip(QString::fromUtf8(hint));
    boton->setIcon(QIcon(glyph));
    boton->setIconSize(glyph.size());
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setCursor(Qt::ArrowCursor);
    boton->setAutoRaise(true);
    return boton;
}

// Digits only, one or more.
static bool fechaSonDigitos(const QString &parte)
{
    if (parte.isEmpty()) {
        return false;
    }
    for (QChar c : parte) {
        if (!esDigito(c)) {
            return false;
        }
    }
    return true;
}

VelaFecha::VelaFecha(QWidget *parent)
    : MaskEdit(parent)
{
    setMascara(QString::fromUtf8(kFechaMascara));
    setCursor(Qt::ArrowCursor);
    m_valor = DateTime::fromQDate(QDate::currentDate());

    m_dlgBtn = fechaCreaBoton("DialogButton", kFechaHintCalendario, glyphBotonFecha(), this);
    m_upDownBtn = fechaCreaBoton("UpDownButton", kFechaHintUpDown, glyphBotonUpDown(), this);
    // The clicked signal does not tell which half was hit, so eventFilter takes the mouse position
    // from the release.
    m_upDownBtn->installEventFilter(this);
    connect(m_dlgBtn, &QToolButton::clicked, this, &VelaFecha::abreCalendario);
    setTextMargins(0, 0, kFechaAnchoCalendario + kFechaAnchoUpDown + 2, 0);
    resize(kFechaAnchoInicial, sizeHint().height());
    muestraValor();
}

void VelaFecha::setEpoca(int epoca)
{
    if (epoca < 1900 || epoca > 2100 || epoca == m_epoca) {
        return;
    }
    m_epoca = epoca;
}

void VelaFecha::setTexto(const QString &texto)
{
    if (texto != text()) {
        setText(texto);
    }
}

QString VelaFecha::valorAsText() const
{
    if (m_valor.isEmpty()) {
        return textoEnBlanco();
    }
    return formatDateTime(QString::fromUtf8(kFechaFormatoMascara), m_valor);
}

// The check comes before any change, so a refused date leaves value and text alone. Only date
// parts are compared: 14/02/2024 18:30 over a stored 14/02/2024 raises no signal. The text is
// redrawn even then, which turns a typed 5/3/24 into 05/03/2024. The signal goes last, so handlers
// find the new value stored and shown.
void VelaFecha::setValue(DateTime fecha)
{
    if (!fecha.isValid()) {
        throw ConversionError(QString::fromUtf8(kFechaInvalida));
    }
    const DateTime nueva = fecha.datePart();
    const bool cambio = nueva != m_valor;
    if (cambio) {
        guardaValor(nueva);
        setModificado(true);
    }
    muestraValor();
    if (cambio) {
        emit valueChanged(m_valor);
    }
}

// Past the constructor, the date changes only here. m_valor is private, so an override has to call
// this version for the date to be stored.
void VelaFecha::guardaValor(DateTime fecha)
{
    m_valor = fecha.datePart();
}

void VelaFecha::muestraValor()
{
    if (mascaraActiva()) {
        muestraTextoEnMascara(valorAsText());
        if (hasFocus()) {
            selectAll();
        }
    } else if (m_valor.isEmpty()) {
        muestraTexto(QString());
    } else {
        muestraTexto(formatDateTime(QString::fromUtf8(kFechaFormatoIdle), m_valor));
    }
}

// For 5/3/24 the first cut gives day 5 and rest 3/24, the second month 3 and year 24. A third
// slash stays in the year, which then fails the digit test. fecha is written only on success, so a
// caller keeps its own date after a failure.
bool VelaFecha::leeTextoFecha(const QString &texto, DateTime &fecha) const
{
    const QChar separador = QLatin1Char('/');
    QString dia;
    QString resto = texto;
    if (const qsizetype corte = texto.indexOf(separador); corte >= 0) {
        dia = texto.left(corte);
        resto = texto.mid(corte + 1);
    }
    QString mes;
    QString anio = resto;
    if (const qsizetype corte = resto.indexOf(separador); corte >= 0) {
        mes = resto.left(corte);
        anio = resto.mid(corte + 1);
    }
    dia = trimControls(dia);
    mes = trimControls(mes);
    anio = trimControls(anio);
    if (m_opcional && dia.isEmpty() && mes.isEmpty() && anio.isEmpty()) {
        fecha = DateTime();
        return true;
    }
    // A part left blank is refused rather than read as 0: a blank year would otherwise become
    // 2000 through the two-digit window.
    if (!fechaSonDigitos(dia) || !fechaSonDigitos(mes) || !fechaSonDigitos(anio)) {
        return false;
    }
    int d = 0;
    int m = 0;
    int y = 0;
    if (!tryTextoAEntero(dia, d) || !tryTextoAEntero(mes, m) || !tryTextoAEntero(anio, y)) {
        return false;
    }
    const DateTime leida = codificaFechaValida(y, m, d);
    if (leida.isEmpty()) {
        return false;
    }
    fecha = leida;
    return true;
}

bool VelaFecha::validaTexto()
{
    // An untouched text is not read, so the user can pass through an edit holding the empty date
    // even when opcional is false.
    if (!modificado()) {
        return true;
    }
    DateTime fecha;
    if (!leeTextoFecha(text(), fecha)) {
        return false;
    }
    setValue(fecha);
    return true;
}

void VelaFecha::cambiaValor(DateTime fecha)
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    // Taking the focus first lets focusInEvent turn the mask on, so setValue then shows the date
    // in the masked form.
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    setValue(fecha);
}

void VelaFecha::pasoDia(int dias)
{
    if (isReadOnly() || m_valor.isEmpty()) {
        return;
    }
    // The step starts from the stored date, not from digits still being typed.
    const DateTime nueva = m_valor + dias;
    const int anio = anioDeFecha(nueva);
    // Tested before cambiaValor, so a refused step changes nothing: one day up from 31/12/2099
    // falls in 2100 and only sounds.
    if (anio < kFechaPrimerAnio || anio > kFechaUltimoAnio) {
        sonidoExclamacion();
        return;
    }
    cambiaValor(nueva);
}

void VelaFecha::abreCalendario()
{
    if (isReadOnly()) {
        return;
    }
    DateTime fecha = m_valor;
    // A typed date is stored first so that the calendar opens on it; when the text is no date, the
    // stored one is used.
    if (validaTexto()) {
        fecha = m_valor;
    }
    if (escogeFecha(fecha)) {
        cambiaValor(fecha);
    }
}

void VelaFecha::copyToClipboard()
{
    // The idle text holds a month name, which leeTextoFecha cannot read back, so the masked form
    // is copied instead.
    QGuiApplication::clipboard()->setText(hasFocus() ? text() : valorAsText());
}

void VelaFecha::cutToClipboard()
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    copyToClipboard();
    setValue(DateTime());
}

void VelaFecha::pegaTexto(const QString &texto)
{
    // An unreadable text is ignored without a sound; a blank one clears the date on an optional
    // edit.
    DateTime fecha;
    if (!isReadOnly() && leeTextoFecha(texto, fecha)) {
        cambiaValor(fecha);
    }
}

bool VelaFecha::event(QEvent *event)
{
    // Accepting the override makes Qt deliver Ctrl+F here as a key press instead of firing a
    // shortcut on the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
            key->accept();
            return true;
        }
    }
    return MaskEdit::event(event);
}

bool VelaFecha::eventFilter(QObject *watched, QEvent *event)
{
    // Acting on a release inside the button lets the user cancel by dragging off it. At a height
    // of 17 the middle is 8.5, so y 8 steps up and y 9 down.
    if (watched == m_upDownBtn && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_upDownBtn->rect().contains(mouse->position().toPoint())) {
            pasoDia(mouse->position().y() > m_upDownBtn->height() / 2.0 ? -1 : 1);
        }
    }
    return MaskEdit::eventFilter(watched, event);
}

void VelaFecha::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Arrows on the keypad carry this modifier and would not match NoModifier with it.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && mods == Qt::NoModifier) {
        pasoDia(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    if (key == Qt::Key_F && mods == Qt::ControlModifier) {
        abreCalendario();
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_useEnterKey) {
            event->ignore();
            return;
        }
        if (!validaTexto()) {
            avisaError(false);
        }
        event->accept();
        return;
    }
    if (esTeclaPortapapeles(event)) {
        MaskEdit::keyPressEvent(event);
        return;
    }
    const bool borra = (key == Qt::Key_Delete && !(mods & Qt::ShiftModifier)) || key == Qt::Key_Backspace;
    if (borra || esCaracter(event)) {
        if (esCaracter(event)) {
            for (QChar c : event->text()) {
                if (!esDigito(c)) {
                    sonidoExclamacion();
                    event->accept();
                    return;
                }
            }
        }
        // Asked only for keys that would change the text, so moving the cursor needs no
        // permission.
        if (!puedeEditarValor()) {
            event->accept();
            return;
        }
    }
    MaskEdit::keyPressEvent(event);
}

void VelaFecha::focusInEvent(QFocusEvent *event)
{
    MaskEdit::focusInEvent(event);
    // After a popup or a window switch the mask is still on, and the text typed so far must not be
    // replaced by the stored date.
    if (!mascaraActiva()) {
        setMascaraActiva(true);
        muestraValor();
        selectAll();
    }
}

void VelaFecha::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        MaskEdit::focusOutEvent(event);
        return;
    }
    // validaTexto may set the modified flag through setValue, so the flag is cleared afterwards,
    // and the mask goes off before muestraValor so that the idle form is drawn. On failure the
    // flag stays set and the next attempt to leave validates again.
    if (validaTexto()) {
        setModificado(false);
        setMascaraActiva(false);
        muestraValor();
        MaskEdit::focusOutEvent(event);
        return;
    }
    MaskEdit::focusOutEvent(event);
    avisaError(true);
}

void VelaFecha::resizeEvent(QResizeEvent *event)
{
    MaskEdit::resizeEvent(event);
    // At 115 by 22 the buttons are 19 high at y 1, the calendar button starts at x 93 and the
    // up/down button at 77.
    const int alto = std::max(kFechaAltoBoton, height() - 3);
    const int y = (height() - alto) / 2;
    const int x = width() - 2 - kFechaAnchoCalendario;
    m_dlgBtn->setGeometry(x, y, kFechaAnchoCalendario, alto);
    m_upDownBtn->setGeometry(x - kFechaAnchoUpDown, y, kFechaAnchoUpDown, alto);
}

void VelaFecha::changeEvent(QEvent *event)
{
    // A read-only edit neither steps nor opens the calendar, and its buttons say so.
    if (event->type() == QEvent::ReadOnlyChange) {
        m_dlgBtn->setEnabled(!isReadOnly());
        m_upDownBtn->setEnabled(!isReadOnly());
    }
    MaskEdit::changeEvent(event);
}

QSize VelaFecha::sizeHint() const
{
    const QSize base = MaskEdit::sizeHint();
    const int texto = fontMetrics().horizontalAdvance(QStringLiteral("00/Mmm/0000 "));
    const int ancho = std::max(kFechaAnchoInicial, texto + kFechaAnchoCalendario + kFechaAnchoUpDown + 16);
    // The least height, 17 + 3, leaves exactly the button height once resizeEvent takes off its 3.
    return {ancho, std::max(base.height(), kFechaAltoBoton + 3)};
}

QSize VelaFecha::minimumSizeHint() const
{
    const QSize base = MaskEdit::minimumSizeHint();
    return {base.width() + kFechaAnchoCalendario + kFechaAnchoUpDown,
            std::max(base.height(), kFechaAltoBoton + 3)};
}

} // namespace cardo
