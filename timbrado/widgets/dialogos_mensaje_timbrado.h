#pragma once

#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "timbrado/mensajes_timbrado.h"

#include <QString>

#include <memory>

class QDialog;
class QUrl;

namespace cardo {

// Opens a link of a stamping service's message in the user's browser: only an http or https
// address with a host gets there; a local file, a bare path, a folder or any other scheme is
// ignored, so that a message can never start a program or open a file of this machine. True when
// the address was handed to the desktop and it took it.
bool abreLigaServicioTimbrado(const QUrl &url);

// The two dialogs of the stamping service's messages, built on the system's message box: the
// notice dialog shows a plain text, the web dialog a local HTML page in a browser that runs no
// script and fetches nothing (no image or style sheet from anywhere). Their accept button takes
// its caption, hint and link from the service; their Cancel button its caption and hint ("&Cerrar"
// when the service gives no caption). The accept button's link and every link of the page go
// through abreLigaServicioTimbrado; the page stays. Main thread only; while a DialogScript lives no
// window opens: the box records itself (a web dialog with the page's text as its message) and an
// OK answer follows the accept button's link as the button would.
class DialogoMensajeTimbrado final
{
public:
    enum class Clase { aviso, web };

    // The most of a page that is read: a larger page shows its beginning.
    static constexpr qint64 kMaxBytesPagina = 1024 * 1024;
    // How many resources the pages have named (images, style sheets, other files) and were given
    // nothing, since the program started; for the tests.
    static int recursosNegados();

    explicit DialogoMensajeTimbrado(Clase clase)
        : m_clase(clase)
    {}

    Clase clase() const { return m_clase; }
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // Notice: the text; web: the full path of the page.
    const QString &linkTemporal() const { return m_link; }
    void setLinkTemporal(const QString &link) { m_link = link; }
    MsgDlgType tipo() const { return m_tipo; }
    void setTipo(MsgDlgType tipo) { m_tipo = tipo; }
    MsgDlgButtons botones() const { return m_botones; }
    void setBotones(MsgDlgButtons botones) { m_botones = botones; }
    const InfoBotonOKDialogo &botonOK() const { return m_botonOK; }
    void setBotonOK(const InfoBotonOKDialogo &boton) { m_botonOK = boton; }
    const InfoBotonCLOSEDialogo &botonCLOSE() const { return m_botonCLOSE; }
    void setBotonCLOSE(const InfoBotonCLOSEDialogo &boton) { m_botonCLOSE = boton; }
    MsgDlgBtn defaultBoton() const { return m_defaultBoton; }
    void setDefaultBoton(MsgDlgBtn boton) { m_defaultBoton = boton; }
    // A context above 0 also adds the help button.
    int helpCtx() const { return m_helpCtx; }
    void setHelpCtx(int helpCtx);
    ModalResult modalResult() const { return m_modalResult; }

    ModalResult execute();
    // The accept button's click: its link, when it has one, through abreLigaServicioTimbrado.
    void linkClick() const;

    // The title: the caption, or the kind's title when it is empty.
    QString titulo() const;
    // The captions of the accept and Cancel buttons, with their "&".
    QString captionOK() const;
    QString captionCancel() const;
    // What the window shows: the web dialog's message is its page as plain text.
    ShownDialog descripcion() const;
    // The window execute shows, built and not shown: the widgets "Image", "Message" (notice) or
    // "WebBrowser" (web, a QTextBrowser) and the buttons by their control names.
    std::unique_ptr<QDialog> creaVentana() const;

private:
    Clase m_clase;
    QString m_caption;
    QString m_link;
    MsgDlgType m_tipo = MsgDlgType::mtInformation;
    MsgDlgButtons m_botones;
    InfoBotonOKDialogo m_botonOK;
    InfoBotonCLOSEDialogo m_botonCLOSE;
    MsgDlgBtn m_defaultBoton = MsgDlgBtn::mbOK;
    int m_helpCtx = 0;
    ModalResult m_modalResult = mrNone;
};

// The shared dialogs, made on first use and kept for the whole run.
DialogoMensajeTimbrado &obtieneDialogoAvisosTimbrado();
DialogoMensajeTimbrado &obtieneDialogoWebTimbrado();

// Set every property of the shared dialog and execute it.
ModalResult muestraDialogoAvisosTimbrado(const QString &caption, const QString &texto, MsgDlgType tipo,
                                         MsgDlgButtons botones, const InfoBotonOKDialogo &botonOK,
                                         const InfoBotonCLOSEDialogo &botonCLOSE, int helpCtx,
                                         MsgDlgBtn defaultBoton);
ModalResult muestraDialogoWebTimbrado(const QString &caption, const QString &archivo, MsgDlgType tipo,
                                      MsgDlgButtons botones, const InfoBotonOKDialogo &botonOK,
                                      const InfoBotonCLOSEDialogo &botonCLOSE, int helpCtx,
                                      MsgDlgBtn defaultBoton);
// The same with OK as the default button.
void dialogoAvisosTimbrado(const DatosDialogoTimbrado &datos, int helpCtx = 0);
void dialogoWebTimbrado(const DatosDialogoTimbrado &datos, int helpCtx = 0);

} // namespace cardo
