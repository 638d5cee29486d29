/*
 * A line editor that lets the user enter only the characters its rule allows. Keys, input method
 * text and pasted text each pass through caracterValido, and changes by the user also ask
 * puedeEditarValor; setValue does neither. Any change of the text, whoever makes it, goes out as
 * valueChanged. An attached look-up button is clicked with Ctrl+F.
 */
#include "ui/core/vela_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace cardo {

VelaEdit::VelaEdit(QWidget *parent)
    : VelaLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &VelaEdit::valueChanged);
}

void VelaEdit::setValue(const QString &valor)
{
    // Setting an equal text would still move the cursor and drop the selection and the undo
    // history.
    if (valor != text()) {
        setText(valor);
    }
}

void VelaEdit::setLookUpBtn(QAbstractButton *boton)
{
    m_lookUpBtn = boton;
    if (boton != nullptr) {
        // Clicking the button leaves the focus in the editor.
        boton->setFocusPolicy(Qt::NoFocus);
    }
}

const ConjuntoCaracteres &VelaEdit::caracteresProhibidosCodigo()
{
    static const ConjuntoCaracteres conjunto =
        conjuntoDe(QString::fromUtf8("!$%'()+,./;<>?@[\\]^¿\"`") + QChar(0x93));
    return conjunto;
}

// Control characters, below 32 and from 127 to 0x9F, are refused under every rule. Under Codigo a
// "/" is refused but "€" (U+20AC) passes, because codes above 255 are accepted without looking in
// the set.
bool VelaEdit::caracterValido(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 32 || (u >= 127 && u < 0xA0)) {
        return false;
    }
    switch (m_regla) {
    case ReglaCaracteres::Cualquiera:
        return true;
    case ReglaCaracteres::SinApostrofo:
        return c != QLatin1Char('\'');
    case ReglaCaracteres::Codigo:
        return u > 255 || !caracteresProhibidosCodigo().test(u);
    }
    return true;
}

// Under Codigo, "A\r\nB/C" becomes "A  BC": CR and LF give a blank each and the slash is dropped.
// Trimming comes before the cut, so what it removes does not use up maxLength.
QString VelaEdit::textoPegado(const QString &texto) const
{
    QString result;
    result.reserve(texto.size());
    for (QChar c : texto) {
        // Line breaks and tabs of a pasted block stand for the blanks between its pieces.
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (caracterValido(QLatin1Char(' '))) {
                result.append(QLatin1Char(' '));
            }
        } else if (caracterValido(c)) {
            result.append(c);
        }
    }
    if (m_trimAfterPaste) {
        result = trimControls(result);
    }
    if (result.size() > maxLength()) {
        result.truncate(maxLength());
    }
    return result;
}

// Takes the whole text, not just the selection; cutToClipboard likewise empties the whole editor.
void VelaEdit::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(text());
}

void VelaEdit::cutToClipboard()
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    copyToClipboard();
    setText(QString());
}

void VelaEdit::pegaTexto(const QString &texto)
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    // Replaces the whole text instead of inserting at the cursor.
    setText(textoPegado(texto));
}

bool VelaEdit::esCtrlF(const QKeyEvent *event) const
{
    return event->key() == Qt::Key_F && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool VelaEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && !m_lookUpBtn.isNull() &&
        esCtrlF(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Ctrl+F arrive as a key press here instead of setting off a
        // shortcut of the window.
        event->accept();
        return true;
    }
    return VelaLineEdit::event(event);
}

void VelaEdit::keyPressEvent(QKeyEvent *event)
{
    if (esCtrlF(event) && !m_lookUpBtn.isNull()) {
        m_lookUpBtn->click();
        event->accept();
        return;
    }
    if (esTeclaPortapapeles(event)) {
        VelaLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    // Passed on before the character tests, so the rule never swallows Return.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        VelaLineEdit::keyPressEvent(event);
        return;
    }
    // Keys that change the text without typing a character: they need permission to edit but skip
    // the character rule.
    const bool borra =
        key == Qt::Key_Backspace || key == Qt::Key_Delete ||
        (!esCaracter(event) &&
         (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
          event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
          event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine)));
    if (borra && !puedeEditarValor()) {
        event->accept();
        return;
    }
    if (tieneTextoImprimible(event) && !borra) {
        const QString texto = event->text();
        // One refused character discards the whole key press, and puedeEditarValor is not asked
        // then.
        for (QChar c : texto) {
            if (!caracterValido(c)) {
                event->accept();
                return;
            }
        }
        if (!puedeEditarValor()) {
            event->accept();
            return;
        }
    }
    VelaLineEdit::keyPressEvent(event);
}

void VelaEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    QString filtrado;
    for (QChar c : commit) {
        if (caracterValido(c)) {
            filtrado.append(c);
        }
    }
    // Text still being composed, with nothing committed, passes without asking for permission.
    if (filtrado == commit || event->commitString().isEmpty()) {
        if (commit.isEmpty() || puedeEditarValor()) {
            VelaLineEdit::inputMethodEvent(event);
        }
        return;
    }
    if (!puedeEditarValor()) {
        event->accept();
        return;
    }
    // Unlike a key press, a commit keeps its valid part: "O'B" under SinApostrofo enters as "OB".
    // The copy carries the same composition and replacement range.
    QInputMethodEvent copia(event->preeditString(), event->attributes());
    copia.setCommitString(filtrado, event->replacementStart(), event->replacementLength());
    VelaLineEdit::inputMethodEvent(&copia);
    event->accept();
}

void VelaEdit::mousePressEvent(QMouseEvent *event)
{
    VelaLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Comes after the base handler, which places the cursor and would undo the selection.
        selectAll();
    }
}

void VelaEdit::focusInEvent(QFocusEvent *event)
{
    VelaLineEdit::focusInEvent(event);
    // Coming back from another window or a popup keeps the cursor and selection as they were.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

} // namespace cardo
