/*
 * Holds a number with a null flag and shows it in the edit mask while mascaraActiva is true, in
 * the display format otherwise. Typed text stays pending, marked by modificado, until validaTexto
 * reads it with leeTextoNumero and hands it to guarda. Setting, clearing and pasting end in guarda
 * too, the one place that writes the value, redraws it and emits valueChanged. When the text
 * cannot be read as the focus leaves, the mask stays active and the stored value is kept.
 */
#include "ui/core/vela_numero.h"

#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/rounding.h"
#include "foundation/text_utils.h"
#include "ui/core/sonido.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

namespace cardo {

static const char *const kNumeroInvalido = "¡ Número Inválido !";
static constexpr int kNumeroAnchoInicial = 121;

// The kinds in the order of MascaraNumerica. Literal suffixes are quoted inside the display
// formats. Every negative section shows the sign (a minus or parentheses), so that a negative
// count never reads like a positive one.
static const MascaraNumericaInfo kNumeroMascaras[kNumMascarasNumericas] = {
    {3, 2, "!999.99;1; ", "##0.00;(##0.00)"},
    {3, 0, "!#99;0; ", "##0;(##0)"},
    {5, 2, "!#9999.99;1; ", "##,##0.00;(##,##0.00)"},
    {10, 2, "!#999999999.99;1; ", "#,###,###,##0.00;(#,###,###,##0.00)"},
    {13, 2, "!#999999999999.99;1; ", "#,###,###,###,##0.00;(#,###,###,###,##0.00)"},
    {3, 5, "!#99.99999;1; ", "##0.0####\" %\";(##0.00###)\" %\""},
    {5, 0, "!#9999;0; ", "####0;(####0)"},
    {3, 2, "!999.99;1; ", "##0.00;(##0.00)"},
    {9, 0, "!999999999;0; ", "#########"},
    {12, 5, "!#99999999999.99999;1; ", "###,###,###,##0.00###;(###,###,###,##0.00###)"},
    {3, 4, "!999.9900;1; ", "##0.00##\" SMGDF\""},
    {6, 3, "!999999.999;1; ", "#,0.000 %"},
    {9, 3, "!999999999.999;1; ", "#,0.000"},
    {9, 5, "!999999999.99999;1; ", "#,0.00000"},
    {6, 5, "!999999.99999;1; ", "#,0.00000 %"},
    {9, 4, "!999999999.9999;1; ", "#,0.0000"},
    {5, 0, "!99999;0; ", "####0;-####0"},
    {3, 4, "!999.9900;1; ", "##0.00##\" UMA\""},
    {3, 4, "!999.9900;1; ", "##0.00##\" FD\""},
    {3, 0, "!999;0; ", "###"},
};

const MascaraNumericaInfo &mascaraNumericaInfo(MascaraNumerica mascara)
{
    const int index = int(mascara);
    Q_ASSERT(index >= 0 && index < kNumMascarasNumericas);
    // A release build falls back to the first row for an index out of range, so the reference is
    // always valid. It points into a static table, which lets m_info keep its address.
    return kNumeroMascaras[index >= 0 && index < kNumMascarasNumericas ? index : 0];
}

// The integer part (sign included) of the value written with the kind's decimals fits the kind.
static bool numeroCabe(double valor, const MascaraNumericaInfo &info)
{
    if (!std::isfinite(valor)) {
        return false;
    }
    const QString texto = formatFixedFloat(valor, info.decimales, false);
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    // The sign takes up a position: with 3 integer positions, -99.5 has "-99" before the point and
    // fits, while -100 needs 4 and is refused.
    return (punto < 0 ? texto.size() : punto) <= info.enteros;
}

VelaNumero::VelaNumero(QWidget *parent)
    : MaskEdit(parent)
    , m_info(&mascaraNumericaInfo(MascaraNumerica::mnHoras))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The mask has to be set before sizeHint, which counts its positions.
    setMascara(QString::fromUtf8(m_info->editMask));
    resize(kNumeroAnchoInicial, sizeHint().height());
    muestraValor();
}

bool VelaNumero::cabeValor(double valor) const
{
    return numeroCabe(valor, *m_info);
}

void VelaNumero::setValue(double valor)
{
    if (!cabeValor(valor)) {
        throw ValidationError(QString::fromUtf8(kNumeroInvalido));
    }
    guarda(valor, false);
}

void VelaNumero::clear()
{
    guarda(0.0, m_opcional);
}

void VelaNumero::setOpcional(bool opcional)
{
    m_opcional = opcional;
    // A null cannot outlive the optional state. It becomes 0 and valueChanged is emitted, although
    // value() already returned 0 for the null.
    if (!opcional && m_nulo) {
        guarda(0.0, false);
    }
}

void VelaNumero::guarda(double valor, bool nulo)
{
    // Compared before the members are overwritten. Two nulls count as equal whatever number comes
    // with them.
    const bool cambio = nulo != m_nulo || (!nulo && valor != m_valor);
    m_valor = nulo ? 0.0 : valor;
    m_nulo = nulo;
    // Redraws even without a change, so that pending text gives way to the stored value, and
    // before the signal, so that a slot finds the new text in place.
    muestraValor();
    if (cambio) {
        emit valueChanged(value());
    }
}

qint64 VelaNumero::valorEntero() const
{
    return qint64(roundHalfEven(value()));
}

QString VelaNumero::valorAsText() const
{
    if (m_nulo) {
        return {};
    }
    // The width covers the whole text, decimals included. With 3 integer digits, 7 in a kind
    // without decimals gets two leading blanks, while "7.50" is already longer and gets none.
    return formatFixedFloat(m_valor, m_info->decimales, false)
        .rightJustified(m_info->enteros, QLatin1Char(' '));
}

void VelaNumero::setMascaraNumerica(MascaraNumerica mascara)
{
    if (mascara == m_mascara) {
        return;
    }
    const MascaraNumericaInfo &info = mascaraNumericaInfo(mascara);
    // Checked against the new kind before any member changes, so a refusal leaves the old kind and
    // mask intact. A null fits every kind.
    if (!m_nulo && !numeroCabe(m_valor, info)) {
        throw ValidationError(QString::fromUtf8(kNumeroInvalido));
    }
    m_mascara = mascara;
    m_info = &info;
    setMascara(QString::fromUtf8(info.editMask));
    muestraValor();
}

QString VelaNumero::formateaMascara(const QString &texto) const
{
    // With 3 integer and 2 decimal digits, "12.5" becomes a blank, "12.5" and another blank: six
    // characters, one for each mask position. "1234.5" and "1.234" both give an empty result.
    const qsizetype punto = texto.indexOf(QLatin1Char('.'));
    const QString entera = punto < 0 ? texto : texto.left(punto);
    const QString decimal = punto < 0 ? QString() : texto.mid(punto + 1);
    if (entera.size() > m_info->enteros) {
        return {};
    }
    QString result = entera.rightJustified(m_info->enteros, QLatin1Char(' '));
    if (m_info->decimales == 0) {
        // A kind without decimals takes "12." as 12 but refuses "12.5".
        return trimControls(decimal).isEmpty() ? result : QString();
    }
    if (decimal.size() > m_info->decimales) {
        return {};
    }
    return result + QLatin1Char('.') + decimal.leftJustified(m_info->decimales, QLatin1Char(' '));
}

QString VelaNumero::textoLimpio() const
{
    QString limpio = trimControls(text());
    // Gaps inside the number close up as well: "1 2" reads as 12.
    limpio.remove(QLatin1Char(' '));
    limpio.remove(mascara().blank());
    return limpio;
}

bool VelaNumero::leeTextoNumero(const QString &texto, double &valor, bool &nulo) const
{
    QString limpio = trimControls(texto);
    limpio.remove(QLatin1Char(' '));
    limpio.remove(mascara().blank());
    // Starts true so that a text with nothing left counts as empty. An untouched mask may leave
    // just its "." behind, which is empty too, whereas ".5" goes on to be read as a number.
    bool soloLiterales = true;
    for (QChar c : limpio) {
        bool literal = false;
        for (const MaskPosition &p : mascara().positions()) {
            literal = literal || (p.literal && p.literalChar == c);
        }
        soloLiterales = soloLiterales && literal;
    }
    if (soloLiterales) {
        valor = 0.0;
        nulo = m_opcional;
        return true;
    }
    // Read into a local first: on failure the caller's valor and nulo stay untouched.
    double leido = 0.0;
    if (!tryStrToFloat(limpio, leido) || !cabeValor(leido)) {
        return false;
    }
    valor = leido;
    nulo = false;
    return true;
}

bool VelaNumero::validaTexto()
{
    // Unmodified text must not be read back, because it carries only the kind's decimals: a stored
    // 1.2345 shown with two decimals would turn into 1.23.
    if (!modificado()) {
        return true;
    }
    double valor = 0.0;
    bool nulo = false;
    if (leeTextoNumero(text(), valor, nulo)) {
        guarda(valor, nulo);
        setModificado(false);
        return true;
    }
    // The value stays as it was; the rejected text is laid out on the mask again for correction,
    // or left as typed when it does not fit there.
    const QString limpio = formateaMascara(textoLimpio());
    if (!limpio.isEmpty()) {
        muestraTextoEnMascara(limpio);
    }
    return false;
}

// Apart from validaTexto so that a subclass can change the check on leaving without changing what
// Enter does.
bool VelaNumero::validaAlSalir()
{
    return validaTexto();
}

void VelaNumero::muestraValor()
{
    if (mascaraActiva()) {
        muestraTextoEnMascara(m_nulo ? textoEnBlanco() : formateaMascara(valorAsText()));
        // The text now comes from the value, so nothing is pending.
        setModificado(false);
        if (hasFocus()) {
            // With everything selected, the next typed character replaces the old number.
            selectAll();
        }
    } else {
        muestraTexto(textoEnReposo());
    }
}

QString VelaNumero::textoEnReposo() const
{
    return m_nulo ? QString() : formatFloat(QString::fromUtf8(m_info->displayFormat), m_valor);
}

void VelaNumero::alineaTexto()
{
    // The "." replaces a selection like any typed character, so what it aligns is what is left.
    if (hasSelectedText()) {
        QString texto = text();
        const int inicio = selectionStart();
        const int fin = std::min<int>(inicio + selectedText().size(), int(texto.size()));
        const auto &positions = mascara().positions();
        // Positions are blanked instead of removed, because index i of the text has to remain
        // position i of the mask. Literals keep their place.
        for (int i = inicio; i < fin && i < positions.size(); ++i) {
            if (!positions.at(i).literal) {
                texto[i] = mascara().blank();
            }
        }
        // Marked before setText, which emits textChanged at once, so that a slot already finds the
        // text modified.
        setModificado(true);
        setText(texto);
    }
    // With 3 integer positions, "12" typed at the left end moves one position right, up against
    // the point.
    const QString alineado = formateaMascara(textoLimpio());
    // The size test drops the empty result that formateaMascara gives for text that does not fit.
    if (alineado.size() == mascara().positions().size() && alineado != text()) {
        setModificado(true);
        setText(alineado);
    }
    // keyPressEvent passes the same "." to tecleaCaracter next, which then starts from the first
    // position.
    setCursorPosition(0);
}

void VelaNumero::copyToClipboard()
{
    // While focused it copies what is being typed; idle it copies the plain number, without the
    // suffix or parentheses of the display format.
    QGuiApplication::clipboard()->setText(hasFocus() ? text() : valorAsText());
}

void VelaNumero::cutToClipboard()
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    copyToClipboard();
    // Changes the value at once, where the base class would empty just the text.
    clear();
}

void VelaNumero::pegaTexto(const QString &texto)
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    double valor = 0.0;
    bool nulo = false;
    // Unreadable text is dropped and the edit stays as it was. A paste of blanks alone counts as
    // empty and sets null or 0.
    if (leeTextoNumero(texto, valor, nulo)) {
        guarda(valor, nulo);
    }
}

void VelaNumero::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!m_useEnterKey) {
            // An ignored Enter goes on to the parent, where a dialog can press its default button.
            event->ignore();
            return;
        }
        if (!validaTexto()) {
            avisaError(false);
        }
        event->accept();
        return;
    }
    // Tested before the deleting keys, since Shift+Delete is a Cut shortcut on some platforms;
    // borra leaves that combination out for the same reason.
    if (esTeclaPortapapeles(event)) {
        MaskEdit::keyPressEvent(event);
        return;
    }
    const bool borra =
        (key == Qt::Key_Delete && !(event->modifiers() & Qt::ShiftModifier)) || key == Qt::Key_Backspace;
    if (borra) {
        if (!puedeEditarValor()) {
            event->accept();
            return;
        }
        MaskEdit::keyPressEvent(event);
        return;
    }
    if (esCaracter(event)) {
        for (QChar c : event->text()) {
            const bool admitido = esDigito(c) || c == QLatin1Char('-') || c == QLatin1Char('.');
            // The character is judged before puedeEditarValor is asked, so a refused letter sounds
            // without reaching it. The rest of the event's text is dropped at the first refusal.
            if (!admitido) {
                sonidoExclamacion();
                break;
            }
            if (!puedeEditarValor()) {
                break;
            }
            if (c == QLatin1Char('.')) {
                alineaTexto();
            }
            if (!tecleaCaracter(c)) {
                break;
            }
        }
        event->accept();
        return;
    }
    MaskEdit::keyPressEvent(event);
}

void VelaNumero::mousePressEvent(QMouseEvent *event)
{
    MaskEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Comes after the base class, whose handling of the click places the cursor and would undo
        // the selection.
        selectAll();
    }
}

void VelaNumero::focusInEvent(QFocusEvent *event)
{
    MaskEdit::focusInEvent(event);
    // The mask is still active after a popup, a window switch or a failed check. The pending text
    // must survive then, so the value is not shown over it.
    if (!mascaraActiva()) {
        setMascaraActiva(true);
        muestraValor();
        selectAll();
    }
}

void VelaNumero::focusOutEvent(QFocusEvent *event)
{
    // Going to another window or opening a popup, the context menu included, does not count as
    // leaving: the text stays pending and unchecked.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        MaskEdit::focusOutEvent(event);
        return;
    }
    if (validaAlSalir()) {
        // Switched off first, because muestraValor picks the mask or the display format by this
        // state.
        setMascaraActiva(false);
        muestraValor();
        MaskEdit::focusOutEvent(event);
        return;
    }
    MaskEdit::focusOutEvent(event);
    avisaError(true);
}

QSize VelaNumero::sizeHint() const
{
    const QSize base = MaskEdit::sizeHint();
    // A mask of 6 positions is measured as 10 zeros plus 12 pixels, and the result is never
    // narrower than the initial width.
    const QString muestra(mascara().positions().size() + 4, QLatin1Char('0'));
    return {std::max(kNumeroAnchoInicial, fontMetrics().horizontalAdvance(muestra) + 12), base.height()};
}

} // namespace cardo
