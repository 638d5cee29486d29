#pragma once

#include "foundation/widgets/msg_dlg_types.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace cardo {

class DmTimbrado;
class TimbresFiscalesSoap;

// The legal entity that a check asks about: its account, its taxpayer number at the stamping
// service and, for the notices, its name.
struct ParametrosPeticionMensajes final
{
    QString ctCodigo{};
    int rsContId = 0;
    QString nombreContribuyente{};
};

// The accept button of a service message: caption, hint, whether it is wanted (non-zero) and the
// address it opens.
struct InfoBotonOKDialogo final
{
    QString label{};
    QString caption{};
    qint8 tipo = 0;
    QString url{};
    friend bool operator==(const InfoBotonOKDialogo &, const InfoBotonOKDialogo &) = default;
};

// The close button of a service message: caption, hint and whether it is wanted.
struct InfoBotonCLOSEDialogo final
{
    QString label{};
    QString caption{};
    qint8 tipo = 0;
    friend bool operator==(const InfoBotonCLOSEDialogo &, const InfoBotonCLOSEDialogo &) = default;
};

// What a notice or message dialog is told to show: its title, its text (notice) or the path of its
// page (message), its kind, its buttons and their data.
struct DatosDialogoTimbrado final
{
    QString titulo;
    QString texto;
    MsgDlgType tipo = MsgDlgType::mtInformation;
    MsgDlgButtons botones;
    InfoBotonOKDialogo botonOK;
    InfoBotonCLOSEDialogo botonCLOSE;
};

// The stamping service's letter (a message to read or accept before stamping) and the taxpayer's
// notices (the approaching expiry of the stamp certificate) for one legal entity: the requests,
// their sending, and from the replies the dialog's title, kind, buttons and text. A message's page
// is written, in UTF-8, to a temporary file that this object owns and removes when it is destroyed.
// One object per check, on the main thread; the calls go straight to the service and wait for it.
class MensajesTimbradoWebServices final
{
public:
    static constexpr int kVerboCarta = 50004;
    static constexpr int kAvisoVencimientoCSD = 1;

    // The requests' headers come from dm's current legal entity and its account.
    MensajesTimbradoWebServices(DmTimbrado &dm, ParametrosPeticionMensajes parametros);
    ~MensajesTimbradoWebServices();
    MensajesTimbradoWebServices(const MensajesTimbradoWebServices &) = delete;
    MensajesTimbradoWebServices &operator=(const MensajesTimbradoWebServices &) = delete;

    const ParametrosPeticionMensajes &parametros() const { return m_parametros; }
    const QString &peticion() const { return m_peticion; }
    const QString &respuestaHTML() const { return m_respuesta; }
    void setRespuestaHTML(const QString &respuesta) { m_respuesta = respuesta; }
    // The full path of the page's temporary file; it holds the page once formarHTMLMensajeDialogo
    // has written it, and is gone once this object is.
    QString linkTemp() const;
    const QStringList &plantillaHTML() const { return m_plantilla; }
    int tipoError() const { return m_tipoError; }
    const QString &tituloDialogo() const { return m_titulo; }
    MsgDlgButtons botonesDialogoUI() const { return m_botones; }
    const InfoBotonOKDialogo &infoBotonOKDialogo() const { return m_botonOK; }
    const InfoBotonCLOSEDialogo &infoBotonCLOSEDialogo() const { return m_botonCLOSE; }
    const QString &textoAvisoNube() const { return m_textoAviso; }
    const QString &textoURLNube() const { return m_urlAviso; }
    // The dialog kinds of tipoError: of a message, and of a notice.
    MsgDlgType tipoDialogoUI() const;
    MsgDlgType tipoDialogoUIAvisos() const;
    // What the web dialog of a message shows (the page's path as its text).
    DatosDialogoTimbrado dialogoMensaje() const;

    // Where a notice is shown; without one the notice is stored but not shown.
    void setMuestraAviso(std::function<void(const DatosDialogoTimbrado &)> muestra)
    {
        m_muestraAviso = std::move(muestra);
    }

    void formarPeticionCartaTimbrado();
    void formarPeticionAvisosContribuyenteTimbrado(int txTipo);
    // Send the request (ContribuyenteValidar, ContribuyenteAvisosGet) and keep the reply; false with
    // the reason in sErrores when there is no service address or the call fails.
    bool solicitarPeticion(QString &sErrores);
    bool solicitarAvisosContribuyentePeticion(QString &sErrores);

    // Reads a message reply: the body to show (the log's events, or the message of the verb), empty
    // when there is nothing to show. A reply that cannot be read raises its Error.
    QString getHTML(const QString &xml, int verboId);
    // getHTML on the reply; with something to show, the page is written to linkTemp() and the
    // answer is true. A page that cannot be written raises an Error.
    bool formarHTMLMensajeDialogo(int verboId);
    // Reads a notices reply; the first certificate-expiry notice is stored and shown. True.
    bool getHTMLAvisosContribuyente(const QString &xml);
    bool formarHTMLMensajeAvisosContribuyenteDialogo() { return getHTMLAvisosContribuyente(m_respuesta); }

    void setBotonesDialogoUI(qint8 tipoOK, qint8 tipoCLOSE);
    void generarInfoBotonesDialogoUI(const InfoBotonOKDialogo &ok, const InfoBotonCLOSEDialogo &close);
    void generarInfoBotonesDialogoUIAvisos(const QString &url);
    // The certificate-expiry text, with the legal entity's name and the notice's date (the first
    // word of the detail that holds a "/"; a part in double quotes is one word).
    QString getMensajeAvisoFormateadoCARDOContribuyente(const QString &mensajeNube) const;

    // The page around a message's body ("##MENSAJEHTML"), one line per entry.
    static QStringList plantillaPagina();

private:
    bool solicita(bool avisos, QString &sErrores);

    DmTimbrado &m_dm;
    ParametrosPeticionMensajes m_parametros;
    QString m_peticion;
    QString m_respuesta;
    std::unique_ptr<QTemporaryFile> m_archivo;
    QStringList m_plantilla;
    int m_tipoError = 0;
    QString m_titulo;
    MsgDlgButtons m_botones;
    InfoBotonOKDialogo m_botonOK;
    InfoBotonCLOSEDialogo m_botonCLOSE;
    QString m_textoAviso;
    QString m_urlAviso;
    std::function<void(const DatosDialogoTimbrado &)> m_muestraAviso;
};

} // namespace cardo
