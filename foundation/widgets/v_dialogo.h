#pragma once

#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"

#include <QDialog>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace cardo {

// The measures of a message box, from the average width (X, over the 52 basic Latin letters) and
// the height (Y) of its window's font: margins, spacings and the width and height of the buttons.
struct MetricasDialogo final
{
    int charX = 0;
    int charY = 0;
    int margenH = 0;
    int margenV = 0;
    int espacioH = 0;
    int espacioV = 0;
    int anchoBoton = 0;
    int altoFilaBotones = 0;
    int espacioBotones = 0;

    static MetricasDialogo de(const QFont &fuente);
    // a * b / c rounded to the nearest integer, halves away from zero.
    static int mulDiv(int a, int b, int c);
};

// The window of a message box: the title-bar close gives mrCancel and Esc presses botonEsc, or
// does nothing when there is none.
class VentanaDialogo final : public QDialog
{
public:
    QPushButton *botonEsc = nullptr;

    void reject() override { done(mrCancel); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A button of a box with its control name and glyph and the caption given, pushed right of the
// glyph for a button anchoBoton wide; the caller places it and wires it.
QPushButton *creaBotonDialogo(const MsgDlgBtnInfo &info, const QString &caption, int anchoBoton,
                              QWidget *parent);

// The system's message box. It holds the properties of a box; each execute builds a modal
// window from them (text, an image for the kind, a row of buttons with Spanish captions),
// shows it, frees it and returns the modal result of the button that closed it. The layout is
// computed from the current font and screen each time; nothing of the window is kept.
// Main thread only. While a DialogScript is active no window is shown (see dialog_script.h).
class VDialogo final
{
public:
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // May hold line breaks (CR LF).
    const QString &mensaje() const { return m_mensaje; }
    void setMensaje(const QString &mensaje) { m_mensaje = mensaje; }
    MsgDlgType tipo() const { return m_tipo; }
    void setTipo(MsgDlgType tipo) { m_tipo = tipo; }
    MsgDlgButtons botones() const { return m_botones; }
    void setBotones(MsgDlgButtons botones) { m_botones = botones; }
    // A context above 0 adds the help button; 0 or less never removes it.
    int helpCtx() const { return m_helpCtx; }
    void setHelpCtx(int helpCtx);
    // Kept for callers that set them; the window is always centred on the screen, which
    // prevails over an explicit position.
    int col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    // The Enter button and the control focused first; a button that is not shown leaves the box
    // without a default button.
    MsgDlgBtn defaultBoton() const { return m_defaultBoton; }
    void setDefaultBoton(MsgDlgBtn boton) { m_defaultBoton = boton; }
    // The result of the last execute.
    ModalResult modalResult() const { return m_modalResult; }

    // Shows the box modally. Closing it by its title bar gives mrCancel.
    ModalResult execute();

    // The title: the caption, or the kind's title when the caption is empty.
    QString titulo() const;
    std::optional<MsgDlgBtn> botonDefault() const;
    // The Esc button: Cancel when shown, else No when shown, else OK when shown, else none.
    std::optional<MsgDlgBtn> botonCancelar() const;
    // What the window of the current properties shows.
    ShownDialog descripcion() const;

    // The window execute shows, built and not shown. Its widgets are named "Image", "Message" and
    // by the buttons' control names; each button closes it with its modal result.
    std::unique_ptr<QDialog> creaVentana() const;

    // Opens the help topic of a context; the application sets it at start-up. Without one the
    // help button only closes the box.
    static void setHelpHandler(std::function<void(int helpCtx)> handler);
    // Opens the help topic of a context through that handler; nothing without one.
    static void muestraAyuda(int helpCtx);

    // Where a box goes when no DialogScript is active. Test programs set it at start: the box then
    // opens no window, is handed to the function (which fails the test, naming the box's text) and
    // answers mrCancel, as if closed by its title bar, so a test that meets an unexpected box fails
    // at once instead of waiting for a user. Empty (the program's case) shows the window. Gives the
    // function it replaces.
    static std::function<void(const ShownDialog &)>
    setSinGuion(std::function<void(const ShownDialog &)> destino);
    // The function set by setSinGuion; empty in the program.
    static const std::function<void(const ShownDialog &)> &sinGuion();

private:
    QString m_caption;
    QString m_mensaje;
    MsgDlgType m_tipo = MsgDlgType::mtWarning;
    MsgDlgButtons m_botones;
    int m_helpCtx = 0;
    int m_col = 0;
    int m_row = 0;
    ModalResult m_modalResult = mrNone;
    MsgDlgBtn m_defaultBoton = MsgDlgBtn::mbYes;
};

// textoOrigen with leading blanks that push it to the right of a glyph inside a button of width
// anchocaja drawn in fuente.
QString getStringWidth(const QString &textoOrigen, int anchocaja, const QFont &fuente);

// The warning confirmation "¡ Atención !" with OK and Cancel, Cancel being the default: true
// exactly when the user presses OK. It keeps its own box for the whole run.
bool dialogoAtencion(const QString &mensaje);

} // namespace cardo
