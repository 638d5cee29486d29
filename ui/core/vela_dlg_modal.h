#pragma once

#include "foundation/widgets/msg_dlg_types.h"
#include "ui/core/modal_script.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QFrame;
class QPushButton;

namespace cardo {

// The base of every dialog that the system shows modally: a client area for the descendant's
// controls over a bottom button panel with OK and Cancelar. Enter moves the focus to the next
// control (Shift+Enter to the previous one) instead of pressing the default button, except where
// Enter has a meaning of its own: on a button, in a list or grid (and in a cell editor of one),
// in a multi-line text and in a widget whose property "enterPropio" is true; in a widget whose
// property "enterAcepta" is true Enter presses OK. OK closes with mrOk, Cancelar, Esc and the title
// bar with mrCancel.
class VelaDlgModal : public QDialog
{
    Q_OBJECT
public:
    explicit VelaDlgModal(QWidget *parent = nullptr);
    ~VelaDlgModal() override;

    // Where descendants put their controls.
    QWidget *areaCliente() const { return m_areaCliente; }
    QFrame *panelBotones() const { return m_panelBotones; }
    QPushButton *ok() const { return m_ok; }
    QPushButton *cancelar() const { return m_cancelar; }

    void accept() override;
    void reject() override;
    // Ends the modal run by hiding the dialog (terminaDialogo).
    void done(int resultado) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Whether Enter keeps its own meaning in the widget that has the focus.
    virtual bool enterEsDelControl(const QWidget *widget) const;

private:
    // Where Qt centred the dialog and what it centred it by: the dialog's size, the window it
    // belongs to (its parent's, or the one the window system keeps it over) and the screen's
    // free area.
    struct Colocacion
    {
        QPoint posicion;
        QSize tamano;
        QRect ventana;
        QRect pantalla;
        bool operator==(const Colocacion &) const = default;
    };
    Colocacion colocacionActual() const;

    QWidget *m_areaCliente;
    QFrame *m_panelBotones;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
    bool m_filtroInstalado = false;
    std::optional<Colocacion> m_colocacion;
};

// Ends a dialog's modal run with the result as QDialog::done does, by hiding it: a dialog the
// program keeps and shows again keeps its window of the window system (QDialog::done closes the
// dialog, which destroys that window and has the next show make it anew). A dialog deleted on
// close, or one not shown, goes through QDialog::done.
void terminaDialogo(QDialog &dialogo, int resultado);
// The program's rule for the notices that a modal dialog blocks or frees the other windows: they
// reach each shown window itself, never a hidden one (a dialog the program keeps) nor the
// controls inside a window. Qt sends them on every show and hide of a modal dialog to every
// window the program has made, and a widget does nothing with them but hand them to each of its
// controls, all the way down: the input of a window and of all its controls (those with a window
// of the window system of their own too) is blocked by Qt's windows themselves, whatever the
// widgets hear. Installed once on the application.
void avisaBloqueoSoloAVentanas();

// A form created by abreDlgModal lives until the application quits or the session's window goes
// (liberaFormasDeAplicacion), unless its caller frees it. A kept form edits the data modules of the
// session that made it, so none may outlive them; its variable is a QPointer and the next opening
// makes it again.
void registraFormaDeAplicacion(QWidget *forma);
// Frees every kept form still alive.
void liberaFormasDeAplicacion();

// Opens a dialog kept in a form variable: creates the form the first time (when the variable is
// empty) and shows the same form modally on every call; the result is its modal result. Callers
// that want a fresh form each time delete it themselves.
template <class Forma> ModalResult abreDlgModal(QPointer<Forma> &forma)
{
    if (forma.isNull()) {
        forma = new Forma();
        registraFormaDeAplicacion(forma.data());
    }
    return ejecutaModal(*forma);
}

} // namespace cardo
