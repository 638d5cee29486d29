/*
 * Runs a clock-time edit whose value is a string of digits without separators, shown through a
 * mask. Typed digits are completed by textoCompletoHora and checked by horaValida when validaTexto
 * runs, on leaving the edit or on Enter; setValue and paste go through leeHora, which also takes
 * separators. Accepted times meet in setValue, which stores them with guardaValor, lets the
 * optional handler adjust them, redraws and signals. The hour limit and the use of seconds steer
 * both completion and checking.
 */
#include "ui/core/vela_hora.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"
#include "ui/core/sonido.h"

#include <QApplication>
#include <QKeyEvent>

namespace cardo {

static const char *const kHoraMascara = "99:99;0";
static const char *const kHoraMascaraSegundos = "99:99:99;0";
static const char *const kHoraTopeInvalido = "Tope Puede Ser 24 ó 48";
static const char *const kHoraInvalida = "Hora Inválida";

// An empty text passes, so callers test emptiness or length themselves.
static bool horaSonDigitos(const QString &texto)
{
    for (QChar c : texto) {
        if (!esDigito(c)) {
            return false;
        }
    }
    return true;
}

VelaHora::VelaHora(QWidget *parent)
    : MaskEdit(parent)
{
    setMascara(QString::fromUtf8(kHoraMascara));
    setMascaraActiva(true);
    muestraValor();
}

void VelaHora::setTope(int tope)
{
    if (tope == m_tope) {
        return;
    }
    if (tope != 24 && tope != 48) {
        throw ValidationError(QString::fromUtf8(kHoraTopeInvalido));
    }
    m_tope = tope;
}

void VelaHora::setUseSeconds(bool use)
{
    if (use == m_useSeconds) {
        return;
    }
    m_useSeconds = use;
    setMascara(QString::fromUtf8(use ? kHoraMascaraSegundos : kHoraMascara));
    muestraValor();
}

int VelaHora::horas() const
{
    return textoAEntero(m_valor.mid(0, 2));
}

int VelaHora::minutos() const
{
    return textoAEntero(m_valor.mid(2, 2));
}

int VelaHora::segundos() const
{
    return textoAEntero(m_valor.mid(4, 2));
}

DateTime VelaHora::hourValue() const
{
    // An empty value also gives midnight; isNull tells the two apart.
    return DateTime::encodeTime(horas(), minutos(), segundos());
}

QString VelaHora::buildTime(int horas, int minutos, int segundos) const
{
    // Seconds are ignored when not in use: 9, 5, 99 then gives 0905.
    if (horas < 0 || horas >= m_tope || minutos < 0 || minutos > 59 ||
        (m_useSeconds && (segundos < 0 || segundos > 59))) {
        return {};
    }
    QString texto = numeroConCeros(horas, 2) + numeroConCeros(minutos, 2);
    if (m_useSeconds) {
        texto += numeroConCeros(segundos, 2);
    }
    return texto;
}

// Only completes digits; the result may still be no time, so horaValida must follow. An empty
// string means a cleared value, nullopt a text that cannot be completed. Two digits depend on the
// limit: 24 becomes 0024 under a limit of 24 but 2400 under 48, and 75 becomes 0075, which
// horaValida then refuses.
std::optional<QString> VelaHora::textoCompletoHora(const QString &t) const
{
    const QString segundos = m_useSeconds ? QStringLiteral("00") : QString();
    switch (t.size()) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("0") + t + QStringLiteral("00") + segundos;
    case 2:
        if (textoAEntero(t) < m_tope) {
            return t + QStringLiteral("00") + segundos;
        }
        return QStringLiteral("00") + t + segundos;
    case 3:
        return QStringLiteral("0") + t + segundos;
    case 4:
        return t + segundos;
    case 5:
        if (m_useSeconds) {
            return t + QStringLiteral("0");
        }
        return std::nullopt;
    case 6:
        if (m_useSeconds) {
            return t;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool VelaHora::horaValida(QString &hora) const
{
    if (hora.isEmpty()) {
        return true;
    }
    if (!horaSonDigitos(hora) || hora.size() != (m_useSeconds ? 6 : 4)) {
        return false;
    }
    return m_useSeconds ? validaHoraHHMMSS(m_tope, hora) : validaHoraHHMM(m_tope, hora);
}

std::optional<QString> VelaHora::leeHora(const QString &texto) const
{
    const QString limpio = trimControls(texto);
    if (limpio.isEmpty()) {
        return QString();
    }
    QString digitos;
    const QChar separador =
        mascara().positions().size() > 2 ? mascara().positions().at(2).literalChar : QLatin1Char(':');
    // With a separator only the hours may be short: 9:30 gives 0930, while 9:3 is refused instead
    // of being guessed. Without one, 930 is completed to 0930 like typed digits.
    if (limpio.contains(separador)) {
        // Hours of one or two digits, then minutes (and seconds) of exactly two each.
        const QStringList partes = limpio.split(separador);
        if (partes.size() != (m_useSeconds ? 3 : 2)) {
            return std::nullopt;
        }
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const QString &parte = partes.at(i);
            const bool largoValido = i == 0 ? (parte.size() == 1 || parte.size() == 2) : parte.size() == 2;
            if (!largoValido || !horaSonDigitos(parte)) {
                return std::nullopt;
            }
            digitos += i == 0 ? parte.rightJustified(2, QLatin1Char('0')) : parte;
        }
    } else {
        if (!horaSonDigitos(limpio)) {
            return std::nullopt;
        }
        const std::optional<QString> completo = textoCompletoHora(limpio);
        if (!completo) {
            return std::nullopt;
        }
        digitos = *completo;
    }
    if (!horaValida(digitos)) {
        return std::nullopt;
    }
    return digitos;
}

void VelaHora::setValue(const QString &hora)
{
    const std::optional<QString> leida = leeHora(hora);
    if (!leida) {
        throw ValidationError(QString::fromUtf8(kHoraInvalida));
    }
    if (*leida != m_valor) {
        guardaValor(*leida);
        setModificado(true);
        muestraValor();
        // Sends m_valor, not the text read, because the handler called from guardaValor may have
        // changed it.
        emit valueChanged(m_valor);
        return;
    }
    muestraValor();
}

void VelaHora::guardaValor(const QString &hora)
{
    // Stored before the check, since revisaHora takes its hours, minutes and seconds from m_valor.
    m_valor = hora;
    if (m_check) {
        revisaHora();
    }
}

void VelaHora::revisaHora()
{
    if (!m_checkTime || m_valor.isEmpty()) {
        return;
    }
    int h = horas();
    int m = minutos();
    int s = segundos();
    // Changes count only when the handler returns true: 09:07 altered to 9 and 0 is stored as
    // 0900, and numbers that are no time empty the value. Writing m_valor directly keeps the
    // handler from being called again.
    if (m_checkTime(h, m, s)) {
        m_valor = buildTime(h, m, s);
    }
}

void VelaHora::muestraValor()
{
    muestraTextoEnMascara(mascara().formatText(m_valor));
    if (hasFocus()) {
        selectAll();
    }
}

bool VelaHora::validaTexto()
{
    if (!modificado()) {
        return true;
    }
    const std::optional<QString> completo = textoCompletoHora(caracteresTecleados());
    if (!completo) {
        return false;
    }
    QString hora = *completo;
    if (horaValida(hora)) {
        setValue(hora);
        return true;
    }
    // Shows the user how the digits were understood: a typed 75 appears as 00:75 while the edit
    // reports it as wrong.
    muestraTextoEnMascara(mascara().formatText(hora));
    return false;
}

void VelaHora::copyToClipboard()
{
    QString texto = m_valor;
    if (hasFocus()) {
        // A half-typed 930 is copied as 0930; digits that cannot be completed are copied as typed.
        texto = textoCompletoHora(caracteresTecleados()).value_or(caracteresTecleados());
    }
    QGuiApplication::clipboard()->setText(texto);
}

void VelaHora::cutToClipboard()
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    copyToClipboard();
    setValue(QString());
}

void VelaHora::pegaTexto(const QString &texto)
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    // A text that is no time is refused as a whole; it never becomes 00:00, and a blank one does
    // not clear the time.
    if (trimControls(texto).isEmpty()) {
        return;
    }
    if (const std::optional<QString> hora = leeHora(texto)) {
        // setValue reads the text again, but one that leeHora has returned passes a second time,
        // so a paste raises no ValidationError.
        setValue(*hora);
    }
}

void VelaHora::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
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
    // esCaracter is tested first, so the first character is read only for a key that types one.
    const bool prepara = (key == Qt::Key_Delete && !(event->modifiers() & Qt::ShiftModifier)) ||
                         key == Qt::Key_Backspace || (esCaracter(event) && esDigito(event->text().at(0)));
    if (prepara && !puedeEditarValor()) {
        event->accept();
        return;
    }
    MaskEdit::keyPressEvent(event);
}

void VelaHora::focusOutEvent(QFocusEvent *event)
{
    // Switching windows or opening a popup is not leaving the edit, so a half-typed time is not
    // judged yet.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        MaskEdit::focusOutEvent(event);
        return;
    }
    if (validaTexto()) {
        // Cleared only after validaTexto, because setValue sets the flag when the time changes.
        setModificado(false);
        muestraValor();
        MaskEdit::focusOutEvent(event);
        return;
    }
    MaskEdit::focusOutEvent(event);
    avisaError(true);
}

QSize VelaHora::sizeHint() const
{
    const QSize base = MaskEdit::sizeHint();
    const QString muestra = m_useSeconds ? QStringLiteral("00:00:00") : QStringLiteral("00:00");
    // A sample text 30 pixels wide gives 44; narrower ones stop at 40.
    return {std::max(40, fontMetrics().horizontalAdvance(muestra) + 14), base.height()};
}

} // namespace cardo
