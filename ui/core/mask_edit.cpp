#include "ui/core/mask_edit.h"

#include "foundation/text_utils.h"
#include "ui/core/sonido.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace cardo {

MaskEdit::MaskEdit(QWidget *parent)
    : VelaLineEdit(parent)
{
    // Every character comes as a key with its text, so that the mask sees each one.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void MaskEdit::setMascara(const QString &mask)
{
    m_mask = EditMask(mask);
    if (m_mascaraActiva) {
        muestraTextoEnMascara(textoEnBlanco());
    }
}

void MaskEdit::setMascaraActiva(bool activa)
{
    m_mascaraActiva = activa;
}

QString MaskEdit::textoEnBlanco() const
{
    QString texto;
    for (const MaskPosition &p : m_mask.positions()) {
        texto.append(p.literal ? p.literalChar : m_mask.blank());
    }
    return texto;
}

QString MaskEdit::caracteresTecleados() const
{
    const QString texto = textoCompleto();
    const auto &positions = m_mask.positions();
    QString result;
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (!positions.at(i).literal && texto.at(i) != m_mask.blank() && texto.at(i) != QLatin1Char(' ')) {
            result.append(texto.at(i));
        }
    }
    return result;
}

QString MaskEdit::textoCompleto() const
{
    // The edit always holds a text of the mask's length while the mask is on; anything else
    // (a text set from outside) is read position by position and padded with blanks.
    const auto &positions = m_mask.positions();
    QString texto = text();
    if (texto.size() > positions.size()) {
        texto.truncate(positions.size());
    }
    for (qsizetype i = texto.size(); i < positions.size(); ++i) {
        texto.append(positions.at(i).literal ? positions.at(i).literalChar : m_mask.blank());
    }
    return texto;
}

void MaskEdit::muestraTextoEnMascara(const QString &texto)
{
    muestraTexto(texto);
    setCursorPosition(0);
}

void MaskEdit::muestraTexto(const QString &texto)
{
    if (texto == text() && !hasSelectedText() && !isModified() && !isUndoAvailable() && !isRedoAvailable()) {
        setCursorPosition(int(texto.size()));
        return;
    }
    setText(texto);
}

void MaskEdit::ponTexto(const QString &texto, int cursor)
{
    if (texto != text()) {
        // Marked before the text changes: whoever follows textChanged sees a typed change.
        m_modificado = true;
        setText(texto);
    }
    setCursorPosition(cursor);
}

bool MaskEdit::borraSeleccion(QString &texto, int &cursor) const
{
    if (!hasSelectedText()) {
        return false;
    }
    const auto &positions = m_mask.positions();
    const int inicio = selectionStart();
    const int fin = std::min<int>(inicio + selectedText().size(), int(positions.size()));
    for (int i = inicio; i < fin; ++i) {
        if (!positions.at(i).literal) {
            texto[i] = m_mask.blank();
        }
    }
    cursor = inicio;
    return true;
}

bool MaskEdit::tecleaCaracter(QChar c)
{
    const auto &positions = m_mask.positions();
    if (!m_mascaraActiva || isReadOnly() || positions.isEmpty()) {
        sonidoExclamacion();
        return false;
    }
    QString texto = textoCompleto();
    int cursor = cursorPosition();
    QString sinSeleccion = texto;
    int cursorSinSeleccion = cursor;
    borraSeleccion(sinSeleccion, cursorSinSeleccion);

    int p = cursorSinSeleccion;
    while (p < positions.size() && positions.at(p).literal) {
        ++p;
    }
    if (p < positions.size()) {
        const MaskPosition &pos = positions.at(p);
        QChar caracter = c;
        if (pos.letterCase == MaskCase::Upper) {
            caracter = upperLatin(c);
        } else if (pos.letterCase == MaskCase::Lower) {
            caracter = c.toLower();
        }
        if (maskClassAccepts(pos.charClass, caracter)) {
            sinSeleccion[p] = caracter;
            int siguiente = p + 1;
            while (siguiente < positions.size() && positions.at(siguiente).literal) {
                ++siguiente;
            }
            ponTexto(sinSeleccion, siguiente);
            return true;
        }
    }
    // A literal typed moves past the next occurrence of it.
    for (int q = cursorSinSeleccion; q < positions.size(); ++q) {
        if (positions.at(q).literal && positions.at(q).literalChar == c) {
            ponTexto(sinSeleccion, q + 1);
            return true;
        }
    }
    sonidoExclamacion();
    return false;
}

void MaskEdit::borraAtras()
{
    if (!m_mascaraActiva || isReadOnly()) {
        return;
    }
    const auto &positions = m_mask.positions();
    QString texto = textoCompleto();
    int cursor = cursorPosition();
    if (!borraSeleccion(texto, cursor)) {
        int p = cursor - 1;
        while (p >= 0 && positions.at(p).literal) {
            --p;
        }
        if (p < 0) {
            return;
        }
        texto[p] = m_mask.blank();
        cursor = p;
    }
    ponTexto(texto, cursor);
}

void MaskEdit::borraAdelante()
{
    if (!m_mascaraActiva || isReadOnly()) {
        return;
    }
    const auto &positions = m_mask.positions();
    QString texto = textoCompleto();
    int cursor = cursorPosition();
    if (!borraSeleccion(texto, cursor)) {
        int p = cursor;
        while (p < positions.size() && positions.at(p).literal) {
            ++p;
        }
        if (p >= positions.size()) {
            return;
        }
        texto[p] = m_mask.blank();
    }
    ponTexto(texto, cursor);
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (esTeclaPortapapeles(event)) {
        VelaLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        borraAtras();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && !(event->modifiers() & ~Qt::ShiftModifier)) {
        borraAdelante();
        event->accept();
        return;
    }
    if (esCaracter(event)) {
        for (QChar c : event->text()) {
            if (!tecleaCaracter(c)) {
                break;
            }
        }
        event->accept();
        return;
    }
    // The line edit's other editing keys (undo, redo, deleting words or lines) would change the
    // text behind the mask's back; navigation and selection go on as usual.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine) ||
        event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete || tieneTextoImprimible(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    for (QChar c : event->commitString()) {
        if (!tecleaCaracter(c)) {
            break;
        }
    }
    event->accept();
}

void MaskEdit::avisaError(bool perdioFoco)
{
    sonidoExclamacion();
    selectAll();
    if (!perdioFoco) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && isEnabled()) {
                setFocus(Qt::OtherFocusReason);
                selectAll();
            }
        },
        Qt::QueuedConnection);
}

} // namespace cardo
