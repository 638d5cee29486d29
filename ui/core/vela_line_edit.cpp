/*
 * Routes the clipboard work of a one-line edit through overridable operations instead of
 * QLineEdit's own. The event override claims the clipboard keys before they can fire as shortcuts,
 * and keyPressEvent then runs the matching operation. The middle button and the context menu end
 * in the same operations. Pasted text is handed to pegaTexto, which a subclass has to implement.
 */
#include "ui/core/vela_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace cardo {

static const char *const kLineEditCortar = "Cor&tar";
static const char *const kLineEditCopiar = "&Copiar";
static const char *const kLineEditPegar = "&Pegar";
static const char *const kLineEditSeleccionarTodo = "Seleccionar &todo";

VelaLineEdit::VelaLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit would insert dropped text itself, past pegaTexto. Dragging is off as well, since
    // moving a selection out would delete it without cutToClipboard.
    setAcceptDrops(false);
    setDragEnabled(false);
}

void VelaLineEdit::copyToClipboard()
{
    // Takes the whole text whatever the selection, which matches cutToClipboard emptying the whole
    // text.
    QGuiApplication::clipboard()->setText(text());
}

void VelaLineEdit::cutToClipboard()
{
    if (isReadOnly() || !puedeEditarValor()) {
        return;
    }
    copyToClipboard();
    setText(QString());
}

void VelaLineEdit::pasteFromClipboard(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Platforms without a mouse selection, such as Windows, stop here on a middle click.
    if (isReadOnly() || (mode == QClipboard::Selection && !clipboard->supportsSelection())) {
        return;
    }
    const QString texto = clipboard->text(mode);
    if (texto.isEmpty()) {
        return;
    }
    // puedeEditarValor is not asked on this path, so an implementation of pegaTexto has to ask it,
    // as the one in VelaNumero does.
    pegaTexto(texto);
}

bool VelaLineEdit::puedeEditarValor()
{
    return true;
}

bool VelaLineEdit::esTeclaPortapapeles(const QKeyEvent *event)
{
    return !esCaracter(event) && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
                                  event->matches(QKeySequence::Paste));
}

bool VelaLineEdit::esCaracter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString texto = event->text();
    if (texto.isEmpty()) {
        return false;
    }
    for (QChar c : texto) {
        // Return, Backspace and Escape carry control codes as their text; they must not count as
        // typed characters.
        if (c.unicode() < 32 || c.unicode() == 127) {
            return false;
        }
    }
    return true;
}

bool VelaLineEdit::tieneTextoImprimible(const QKeyEvent *event)
{
    for (QChar c : event->text()) {
        if (c.unicode() >= 32 && c.unicode() != 127) {
            return true;
        }
    }
    return false;
}

bool VelaLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (esTeclaPortapapeles(key)) {
            // Accepting the override makes Qt deliver the key as a normal key press, so a menu
            // shortcut on the same keys does not take it.
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void VelaLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (esCaracter(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
    } else if (event->matches(QKeySequence::Cut)) {
        cutToClipboard();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void VelaLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // QLineEdit inserts the selection by itself on this release, so the base class must not
        // see the event.
        pasteFromClipboard(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void VelaLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MenuEdicion"));
    const bool editable = !isReadOnly();
    QAction *cortar = menu.addAction(QString::fromUtf8(kLineEditCortar), this, [this] { cutToClipboard(); });
    cortar->setObjectName(QStringLiteral("Cortar"));
    // Only the read-only state is looked at here; cutToClipboard asks puedeEditarValor once the
    // entry is chosen.
    cortar->setEnabled(editable && !text().isEmpty());
    QAction *copiar = menu.addAction(QString::fromUtf8(kLineEditCopiar), this, [this] { copyToClipboard(); });
    copiar->setObjectName(QStringLiteral("Copiar"));
    copiar->setEnabled(!text().isEmpty());
    QAction *pegar =
        menu.addAction(QString::fromUtf8(kLineEditPegar), this, [this] { pasteFromClipboard(); });
    pegar->setObjectName(QStringLiteral("Pegar"));
    pegar->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addSeparator();
    QAction *todo = menu.addAction(QString::fromUtf8(kLineEditSeleccionarTodo), this, &QLineEdit::selectAll);
    todo->setObjectName(QStringLiteral("SeleccionarTodo"));
    todo->setEnabled(!text().isEmpty());
    menu.exec(event->globalPos());
    event->accept();
}

} // namespace cardo
