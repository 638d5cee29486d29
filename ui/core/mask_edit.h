#pragma once

#include "foundation/edit_mask.h"
#include "ui/core/vela_line_edit.h"

namespace cardo {

// A one-line edit that, while its mask is on, keeps its text laid out on an edit mask: typing
// overwrites the typed position at the cursor (skipping the literals), refuses with the
// exclamation sound a character that the position does not accept, and jumps past a literal
// when that literal is typed; Backspace and Delete blank positions instead of removing them.
// With the mask off the control shows whatever text its owner gives it and takes no typing.
// The date, number and time edits build on it.
class MaskEdit : public VelaLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr);

    const EditMask &mascara() const { return m_mask; }
    // A mask in the platform's syntax ("!09/09/0999;1; ").
    void setMascara(const QString &mask);
    bool mascaraActiva() const { return m_mascaraActiva; }

    // The mask with every typed position blank.
    QString textoEnBlanco() const;
    // The characters typed in the typed positions, in order, blanks left out.
    QString caracteresTecleados() const;
    // Whether the text changed by typing since the flag was last cleared.
    bool modificado() const { return m_modificado; }
    void setModificado(bool modificado) { m_modificado = modificado; }

protected:
    // A refused value: the warning sound and the text selected. When the focus was leaving, it
    // comes back once the move is over.
    void avisaError(bool perdioFoco);
    void setMascaraActiva(bool activa);
    // Puts a text laid out on the mask (blanks and literals included) in the edit.
    void muestraTextoEnMascara(const QString &texto);
    // Shows a text given from outside, as setText leaves it: the cursor at its end, nothing
    // selected, nothing to undo. An edit that shows that very text already and has nothing
    // selected or to undo keeps it, as the plain edit and the key lookup do: QLineEdit lays its
    // text out and shapes it again on every setText (a record told again after its post and its
    // reconcile shows the same texts).
    void muestraTexto(const QString &texto);

    // The mask's typing: each character as typed at the cursor. False (and the sound) when the
    // mask refuses it.
    bool tecleaCaracter(QChar c);
    void borraAtras();
    void borraAdelante();

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString textoCompleto() const;
    void ponTexto(const QString &texto, int cursor);
    // Blanks the typed positions of the selection; the cursor goes to its start.
    bool borraSeleccion(QString &texto, int &cursor) const;

    EditMask m_mask;
    bool m_mascaraActiva = false;
    bool m_modificado = false;
};

} // namespace cardo
