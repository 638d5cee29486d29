#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;

namespace cardo {

// The password recovery box: it asks for the user's e-mail address and has the server send a
// temporary password to it. It holds the properties of the box; each execute builds the window,
// shows it modally and frees it.
class VDialogoLink final
{
public:
    // Sends a temporary password of the user to the address: true when the server did. The
    // session reports its own failures and answers false.
    using MandarClaveTemporal = std::function<bool(const QString &usuario, const QString &correo)>;

    // Empty: the title of the kind.
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &value) { m_caption = value; }
    // The user name.
    const QString &mensajeLink() const { return m_mensajeLink; }
    void setMensajeLink(const QString &value) { m_mensajeLink = value; }
    const QString &mensajeCompleto() const { return m_mensajeCompleto; }
    void setMensajeCompleto(const QString &value) { m_mensajeCompleto = value; }
    // 0 warning, 1 error, 2 information, 3 confirmation; other values show no image.
    int tipo() const { return m_tipo; }
    void setTipo(int value) { m_tipo = value; }
    MsgDlgButtons botones() const { return m_botones; }
    void setBotones(MsgDlgButtons value) { m_botones = value; }
    MsgDlgBtn defaultBoton() const { return m_defaultBoton; }
    void setDefaultBoton(MsgDlgBtn value) { m_defaultBoton = value; }
    // A context above 0 adds the help bit to the buttons.
    int helpCtx() const { return m_helpCtx; }
    void setHelpCtx(int value);
    // Negative: not set. The window is then centred on the screen in every case.
    int col() const { return m_col; }
    void setCol(int value) { m_col = value; }
    int row() const { return m_row; }
    void setRow(int value) { m_row = value; }
    ModalResult modalResult() const { return m_modalResult; }

    void setMandarClaveTemporal(MandarClaveTemporal mandar) { m_mandar = std::move(mandar); }

    // Builds the window, beeps, shows it modally and frees it; the window's modal result.
    ModalResult execute();
    // The window execute shows, built and not shown. Its OK sends the request and then closes it
    // with mrOk whatever happened.
    std::unique_ptr<QDialog> creaVentana() const;

    // Whether the whole text is an e-mail address of lower-case letters, digits, "_" and "-":
    // name parts joined by dots, the at sign, domain parts joined by dots, and a final part of
    // two to four letters.
    static bool esCorreoValido(const QString &texto);

private:
    QString m_caption;
    QString m_mensajeLink;
    QString m_mensajeCompleto;
    int m_tipo = 0;
    MsgDlgButtons m_botones;
    MsgDlgBtn m_defaultBoton = MsgDlgBtn::mbOK;
    int m_helpCtx = 0;
    int m_col = -1;
    int m_row = -1;
    ModalResult m_modalResult = mrNone;
    MandarClaveTemporal m_mandar;
};

// The application's box, created on first use and kept for the run.
VDialogoLink &dialogoLink();
// Sets the seven properties of the application's box and executes it.
ModalResult muestraDialogoLink(const QString &caption, const QString &mensajeLink,
                               const QString &mensajeCompleto, int tipo, MsgDlgButtons botones, int helpCtx,
                               MsgDlgBtn defaultBoton);
// The recovery box for a user, with OK and Cancel; true when it closed with OK.
bool dialogoRecuperaClave(const QString &caption, const QString &usuario, int helpCtx,
                          VDialogoLink::MandarClaveTemporal mandar);

} // namespace cardo
