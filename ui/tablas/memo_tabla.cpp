/*
 * Keeps a plain-text editor and one field in step through m_link. A change of data fills the
 * editor, a change of the text marks the link as modified, and the link's request for an update
 * writes the text to the field. Keys that write and pastes first ask the link for edit mode, then
 * are measured against m_maxLength.
 */
#include "ui/tablas/memo_tabla.h"

#include "foundation/field.h"
#include "ui/data/bound_control_support.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace cardo {

MemoTabla::MemoTabla(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    m_link.onDataChange = [this] { muestraCampo(); };
    m_link.onUpdateData = [this] { escribeCampo(); };
    // Text set by muestraCampo or while the link loads is no edit; without this test, showing a
    // record would mark it as modified.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando && !m_link.loading()) {
            m_link.modified();
        }
    });
}

MemoTabla::~MemoTabla()
{
    // The link's callbacks use this editor, so it leaves its source while the editor is still
    // whole.
    m_link.setDataSource(nullptr);
}

bool MemoTabla::pideEdicion()
{
    return m_link.field() != nullptr && m_link.edit();
}

void MemoTabla::keyPressEvent(QKeyEvent *event)
{
    // Moving keys carry no text and pass without edit mode. Tab and Escape do carry text, hence
    // their exclusion below.
    const bool escribe =
        !event->text().isEmpty() || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (escribe && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Escape && !pideEdicion()) {
        event->ignore();
        return;
    }
    // A key that adds text (Enter adds a line break) when nothing more fits is dropped; erasing
    // and moving keys pass.
    const bool agrega = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                         !(event->modifiers() & Qt::ControlModifier));
    if (m_maxLength > 0 && agrega && cabe() < 1) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

int MemoTabla::cabe() const
{
    const QTextCursor cursor = textCursor();
    // The selection counts as room because the new text replaces it: with a limit of 10, 10
    // characters held and 3 selected, 10 - 10 + 3 leaves 3.
    return m_maxLength - int(toPlainText().size()) + int(cursor.selectionEnd() - cursor.selectionStart());
}

void MemoTabla::insertFromMimeData(const QMimeData *source)
{
    if (!pideEdicion()) {
        return;
    }
    if (m_maxLength <= 0 || source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // A paste keeps only what fits.
    QString texto = source->text();
    // The pairs go first; otherwise each would become two line breaks and take up twice the room.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A field's text may already be longer than the limit, which makes cabe() negative; that
    // counts as no room.
    const int espacio = qMax(0, cabe());
    if (texto.size() > espacio) {
        texto.truncate(espacio);
    }
    textCursor().insertText(texto);
}

void MemoTabla::muestraCampo()
{
    const Field *f = m_link.field();
    const QString texto = f == nullptr || f->isNull() ? QString() : f->asString();
    // Setting the text resets the cursor and the undo history, so an equal text is left alone.
    if (texto != toPlainText()) {
        m_mostrando = true;
        setPlainText(texto);
        m_mostrando = false;
    }
}

void MemoTabla::escribeCampo()
{
    Field *f = m_link.field();
    if (f == nullptr) {
        return;
    }
    escribeTextoEnlazado(*f, toPlainText());
}

} // namespace cardo
