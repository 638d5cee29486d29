#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace cardo {

// The base of the system's one-line edits. Every way of putting text in from outside goes
// through the control's own rules: the copy, cut and paste keys and the context menu call the
// control's clipboard operations, the middle-button paste of the selection goes through the same
// paste, and nothing can be dropped on the control.
class VelaLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit VelaLineEdit(QWidget *parent = nullptr);

    virtual void copyToClipboard();
    virtual void cutToClipboard();
    // Takes the clipboard's text through pegaTexto; nothing when it holds no text.
    void pasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    // What the control makes of a pasted text (the control decides whether to take it).
    virtual void pegaTexto(const QString &texto) = 0;
    // Whether the control's text may change now: false keeps every key, paste and cut out.
    virtual bool puedeEditarValor();

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // The key is one of the clipboard keys; they are handled by keyPressEvent.
    static bool esTeclaPortapapeles(const QKeyEvent *event);
    // A typed character (a printable text without Ctrl, Alt or Meta). No standard editing
    // shortcut (clipboard, undo, deleting words or lines) is one: the look-up of a key among the
    // platform's key bindings, which builds their lists anew on every call, is left for the
    // other keys.
    static bool esCaracter(const QKeyEvent *event);
    // The key carries a printable text, whatever its modifiers (the line edit would insert it).
    static bool tieneTextoImprimible(const QKeyEvent *event);
};

} // namespace cardo
