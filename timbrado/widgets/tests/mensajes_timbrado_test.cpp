/*
 * Exercises the two checks a wizard makes with the stamping service, the notices and the letter,
 * and the dialogs that show their replies. Typically a test programs a reply per operation in
 * servicio, queues the answers to the expected boxes in a DialogScript, runs the check and
 * compares its result, the boxes shown, the links opened and the request sent. Small builders at
 * the top compose the reply XML. Other tests work directly on the object that writes the page to a
 * temporary file and on the dialog that reads it, so that object must outlive the reading.
 */
#include "timbrado/mensajes_timbrado.h"

#include "appserver/timbrado/servicio_timbrado.h"
#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/widgets/dialogos_mensaje_timbrado.h"
#include "timbrado/widgets/mensajes_servicio_timbrado.h"
#include "timbrado/widgets/tests/timbrado_sesion_test.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace cardo {

namespace {

// Adds the root element of a reply. The body goes in as it is, so the caller must supply
// well-formed XML.
QString respuesta(const QString &cuerpo)
{
    return QStringLiteral("<RESPUESTA>") + cuerpo + QStringLiteral("</RESPUESTA>");
}

// Builds a letter reply with one message. tipo is its severity; tipoOK and tipoClose say with 1 or
// 0 whether the button is wanted. The html sits in a CDATA section, so its tags need no escaping,
// but it must not contain the section's end mark. Chained arg() calls replace the lowest marker
// left, so html goes in last, as %4, and a percent sequence in it is not taken for a marker.
QString mensajeCarta(int tipo, int tipoOK, int tipoClose, const QString &html)
{
    return respuesta(QStringLiteral("<BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"1\" TX_STATUS=\"1\" "
                                    "Errores=\"false\"/><SALIDA><MENSAJE VerboID=\"50004\" Tipo=\"%1\" "
                                    "Titulo=\"Contrato de timbrado\"><HTML><![CDATA[%4]]></HTML>"
                                    "<BotonDialogoOK Label=\"Acepto\" Caption=\"Aceptar el contrato\" "
                                    "Tipo=\"%2\" URL=\"https://timbrado.example.com/contrato\"/>"
                                    "<BotonDialogoCLOSE Label=\"No acepto\" Caption=\"Salir sin aceptar\" "
                                    "Tipo=\"%3\"/></MENSAJE></SALIDA>")
                         .arg(tipo)
                         .arg(tipoOK)
                         .arg(tipoClose)
                         .arg(html));
}

// Both texts become attribute values, so they are escaped: a quoted word in the detail would
// otherwise end the attribute. The two-string arg() fills %2 and %3 in one pass, so marker-like
// text in the detail is not replaced by the url.
QString aviso(int tipoAviso, const QString &detalle, const QString &url = QString())
{
    return QStringLiteral("<AVISO TipoAvisoID=\"%1\" AviCteID=\"3\" AvisoDetalle=\"%2\" AvisoURL=\"%3\"/>")
        .arg(tipoAviso)
        .arg(detalle.toHtmlEscaped(), url.toHtmlEscaped());
}

QString avisos(const QString &lista)
{
    return respuesta(QStringLiteral("<BITACORA Cuantos=\"0\"/><RESULTADO TX_ID=\"1\" TX_STATUS=\"1\" "
                                    "Errores=\"false\"/><AVISOS>") +
                     lista + QStringLiteral("</AVISOS>"));
}

// Gives a braced list the type std::vector, because EXPECT_EQ cannot deduce a type from bare
// braces.
std::vector<MsgDlgBtn> botones(std::initializer_list<MsgDlgBtn> lista)
{
    return lista;
}

} // namespace

// The stamping service's letter and notices for the demo's registered legal entity (BAJIO), over
// the stand-in service; the pages go into a temporary folder of the test and what would reach the
// desktop is recorded.
class MensajesTimbradoTest : public TimbradoSesionTest
{
protected:
    // Runs the base set-up first, then redirects the temporary folder and the desktop opener. It
    // ends with BAJIO as the current row of cdsRSocial, the legal entity whose name the notices
    // test expects in the text.
    void SetUp() override
    {
        TimbradoSesionTest::SetUp();
        tmpAnterior = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix, so the pages land in carpeta, where
        // leftovers can be looked for.
        qputenv("TMPDIR", carpeta.path().toLocal8Bit());
        // Records the link and reports success without starting a browser. It captures this, so
        // TearDown() has to remove it before the fixture is destroyed.
        instalaAbridorEscritorio([this](const QUrl &url) {
            abiertas << url;
            return true;
        });
        VelaLookupDataSet &razones = timbrado->cdsRSocial();
        razones.conectar();
        ASSERT_TRUE(razones.locate(QStringLiteral("RS_CODIGO"), QStringLiteral("BAJIO")));
    }
    // Undoes the set-up in reverse: the opener first, then the environment, which the whole
    // process shares, and the base class last.
    void TearDown() override
    {
        instalaAbridorEscritorio({});
        qputenv("TMPDIR", tmpAnterior);
        TimbradoSesionTest::TearDown();
    }

    // Lists the message pages still on disk, recognised by the start of their file name. An empty
    // list after a check means that its page was removed.
    QStringList paginasQuedan() const
    {
        return QDir(carpeta.path()).entryList({QStringLiteral("MENSAJESTIMBRADO*")}, QDir::Files);
    }

    // Returns the first parameter of the latest request for the operation, as each match
    // overwrites the one before. It is empty when the operation was not asked for or carried no
    // parameters.
    QString enviada(const QString &operacion) const
    {
        QString texto;
        for (const ServicioTimbrado::Peticion &p : servicio.peticiones()) {
            if (p.operacion == operacion && !p.parametros.empty()) {
                texto = p.parametros.front().second;
            }
        }
        return texto;
    }

    QTemporaryDir carpeta;
    QByteArray tmpAnterior;
    QList<QUrl> abiertas;
};

// Each reply of the letter request: whether a dialog shows and with what kind, title, buttons and
// page; whether the wizard goes on; the page's file is gone once the dialog has closed.
TEST_F(MensajesTimbradoTest, theLetterShowsWhatTheReplySaysAndTellsWhetherTheWizardGoesOn)
{
    const QString titulo0 = QStringLiteral("Notificación del Sistema de Timbrado ");
    // Severity 0 gives an information box, 1 a warning, 2 and 3 an error, and of these 0 and 1 let
    // the wizard go on. The button that closes the box does not change that: 1 is cancelled and
    // goes on, 3 is accepted and stays. A log event with text stops the wizard as well, while one
    // without text counts as nothing to show.
    const struct
    {
        const char *caso;
        QString reply;
        ModalResult respuesta; // mrNone: no dialog is expected
        MsgDlgType tipo;
        QString titulo;
        std::vector<MsgDlgBtn> botones;
        QString textoPagina; // part of the page's text
        // A label of the reply gains an accelerator, so No acepto becomes &No acepto; the reply of
        // log events brings no label and falls back to &Cerrar. Empty means that the button is not
        // checked.
        QString captionCancel;
        bool sigue;
    } casos[] = {
        {"log events with text",
         respuesta(QStringLiteral("<BITACORA Cuantos=\"1\"><EVENTO Tipo=\"E\" ID=\"4\">El contrato no está "
                                  "firmado</EVENTO></BITACORA>")),
         mrCancel, MsgDlgType::mtError, titulo0, botones({MsgDlgBtn::mbCancel}),
         QStringLiteral("El contrato no está firmado"), QStringLiteral("&Cerrar"), false},
        {"a log event without text",
         respuesta(
             QStringLiteral("<BITACORA Cuantos=\"1\"><EVENTO Tipo=\"E\" ID=\"4\"></EVENTO></BITACORA>")),
         mrNone,
         MsgDlgType::mtInformation,
         {},
         {},
         {},
         {},
         true},
        {"a warning with both buttons goes on whichever closes it",
         mensajeCarta(1, 1, 1, QStringLiteral("<h2>Firma</h2><p>Contraseña y señal: áéíóú</p>")), mrCancel,
         MsgDlgType::mtWarning, QStringLiteral("Contrato de timbrado"),
         botones({MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel}), QString::fromUtf8("Contraseña y señal: áéíóú"),
         QStringLiteral("&No acepto"), true},
        {"severity 3 stays whatever is pressed",
         mensajeCarta(3, 1, 0, QStringLiteral("<p>Bloqueado</p>")),
         mrOk,
         MsgDlgType::mtError,
         QStringLiteral("Contrato de timbrado"),
         botones({MsgDlgBtn::mbOK}),
         QStringLiteral("Bloqueado"),
         {},
         false},
        {"severity 2 stays", mensajeCarta(2, 0, 1, QStringLiteral("<p>Saldo agotado</p>")), mrCancel,
         MsgDlgType::mtError, QStringLiteral("Contrato de timbrado"), botones({MsgDlgBtn::mbCancel}),
         QStringLiteral("Saldo agotado"), QStringLiteral("&No acepto"), false},
        {"no button wanted: closed by its title bar",
         mensajeCarta(0, 0, 0, QStringLiteral("<p>Aviso general</p>")),
         mrCancel,
         MsgDlgType::mtInformation,
         QStringLiteral("Contrato de timbrado"),
         {},
         QStringLiteral("Aviso general"),
         {},
         true},
        {"no message for the verb",
         ServicioTimbrado::respuestaVacia(),
         mrNone,
         MsgDlgType::mtInformation,
         {},
         {},
         {},
         {},
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        servicio.programa(QStringLiteral("ContribuyenteValidar"), c.reply);
        DialogScript cajas;
        if (c.respuesta != mrNone) {
            cajas.answer(c.respuesta);
        }
        EXPECT_EQ(revisaCartaServicioTimbrado(*timbrado, QStringLiteral("Validar Timbrado")), c.sigue);
        if (c.respuesta == mrNone) {
            EXPECT_TRUE(cajas.shown().empty());
        } else {
            ASSERT_EQ(cajas.shown().size(), 1U);
            const ShownDialog &d = cajas.shown().front();
            EXPECT_EQ(d.tipo, c.tipo);
            EXPECT_EQ(d.titulo, c.titulo);
            EXPECT_EQ(d.botones, c.botones);
            EXPECT_TRUE(d.mensaje.contains(c.textoPagina)) << d.mensaje.toStdString();
            if (!c.captionCancel.isEmpty()) {
                // The dialog object still holds the last message's captions after its run, so
                // another window is built from it to read the button.
                const std::unique_ptr<QDialog> ventana = obtieneDialogoWebTimbrado().creaVentana();
                const auto *cancelar = ventana->findChild<QPushButton *>(QStringLiteral("Cancel"));
                ASSERT_NE(cancelar, nullptr);
                EXPECT_EQ(cancelar->text().trimmed(), c.captionCancel);
            }
        }
        EXPECT_TRUE(paginasQuedan().isEmpty()) << paginasQuedan().join(u' ').toStdString();
    }
    const QString peticion = enviada(QStringLiteral("ContribuyenteValidar"));
    EXPECT_TRUE(
        peticion.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><PROCESS> ")));
    EXPECT_TRUE(peticion.endsWith(QStringLiteral("<DATA></DATA></PROCESS> "))) << peticion.toStdString();
    // The OK answer of the severity-3 message followed its button's link.
    EXPECT_EQ(abiertas, QList<QUrl>{QUrl(QStringLiteral("https://timbrado.example.com/contrato"))});
}

// The page is written in UTF-8, which is the only encoding it declares, and it names no resource
// outside itself.
TEST_F(MensajesTimbradoTest, thePageIsWrittenInUtf8AndItsFileGoesWithTheObject)
{
    // Outside the block, so that the path can be tried after the object that owns the file is
    // gone.
    QString ruta;
    {
        MensajesTimbradoWebServices m(*timbrado, {.ctCodigo = QStringLiteral("PRUEBA"), .rsContId = 25});
        m.setRespuestaHTML(mensajeCarta(1, 1, 1, QStringLiteral("<p>Año de la señal</p>")));
        ASSERT_TRUE(m.formarHTMLMensajeDialogo(MensajesTimbradoWebServices::kVerboCarta));
        ruta = m.linkTemp();
        // Declared after m and so destroyed before it, which closes the file by the time m removes
        // it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Compares raw bytes and not decoded text, so the encoding itself is tested: the ñ of Año
        // must be the two bytes C3 B1.
        EXPECT_TRUE(bytes.contains(QString::fromUtf8("<p>Año de la señal</p>").toUtf8()));
        EXPECT_TRUE(bytes.contains("charset=UTF-8"));
        EXPECT_FALSE(bytes.contains("utf-16"));
        EXPECT_TRUE(bytes.contains("\r\n"));
        EXPECT_FALSE(bytes.contains("##MENSAJEHTML"));
    }
    EXPECT_FALSE(QFile::exists(ruta));
}

// Each reply of the notices request: the first certificate-expiry notice is shown and kept for the
// stamping request with its date; other notices and the log's events show nothing.
TEST_F(MensajesTimbradoTest, theNoticesShowTheFirstCertificateExpiryWithItsDate)
{
    // Starts with an old notice, because a check must replace or clear what an earlier one kept.
    // The case of another kind of notice depends on the clearing: it expects empty texts right
    // after a case that stored some.
    timbrado->avisoDetalle = QStringLiteral("anterior");
    const QString inicio =
        QStringLiteral("Estimado usuario, el CSD registrado con el contribuyente %1 está\r\n"
                       "próximo a vencerse en la fecha %2. Inicie su proceso de "
                       "actualización lo más pronto posible.");
    const QString nombre = timbrado->cdsRSocial().field(QStringLiteral("RS_NOMBRE")).asString();
    // The date is the word of the detail that contains it: Su CSD vence el 15/03/2027 renueve
    // gives 15/03/2027. A quoted part counts as one word, so vence el 15/03/2027 in quotes enters
    // the text whole. A detail without a date still shows the notice, with nothing in the date's
    // place. In the case of two, the leading notice of kind 2 is passed over and the second of
    // kind 1 is ignored.
    const struct
    {
        const char *caso;
        QString reply;
        QString texto; // empty: no dialog
        QString url;
    } casos[] = {
        {"one notice",
         avisos(aviso(1, QStringLiteral("Su CSD vence el 15/03/2027 renueve"), "https://sat/x")),
         inicio.arg(nombre, QStringLiteral("15/03/2027")), QStringLiteral("https://sat/x")},
        {"only the first of two",
         avisos(aviso(2, QStringLiteral("saldo 01/01/2027")) + aviso(1, QStringLiteral("vence 20/04/2027")) +
                aviso(1, QStringLiteral("vence 30/05/2027"))),
         inicio.arg(nombre, QStringLiteral("20/04/2027")), QString()},
        {"a quoted part is one word", avisos(aviso(1, QStringLiteral("CSD \"vence el 15/03/2027\" pronto"))),
         inicio.arg(nombre, QStringLiteral("vence el 15/03/2027")), QString()},
        {"no date in the detail", avisos(aviso(1, QStringLiteral("vence pronto"))),
         inicio.arg(nombre, QString()), QString()},
        {"another kind of notice", avisos(aviso(2, QStringLiteral("saldo 01/01/2027"))), QString(),
         QString()},
        {"log events", respuesta(QStringLiteral("<BITACORA Cuantos=\"1\"><EVENTO>Falla</EVENTO></BITACORA>")),
         QString(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        servicio.programa(QStringLiteral("ContribuyenteAvisosGet"), c.reply);
        DialogScript cajas;
        if (!c.texto.isEmpty()) {
            cajas.answer(mrOk);
        }
        // True in each case here: a notice informs but does not stop the wizard, and neither does
        // a log event, unlike in the letter.
        EXPECT_TRUE(revisaAvisosServicioTimbrado(*timbrado, QStringLiteral("Validar Timbrado")));
        EXPECT_EQ(timbrado->avisoDetalle, c.texto);
        EXPECT_EQ(timbrado->avisoURL, c.url);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(cajas.shown().empty());
            continue;
        }
        ASSERT_EQ(cajas.shown().size(), 1U);
        const ShownDialog &d = cajas.shown().front();
        EXPECT_EQ(d.tipo, MsgDlgType::mtWarning);
        EXPECT_EQ(d.titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(d.mensaje, c.texto);
        EXPECT_EQ(d.botones, botones({MsgDlgBtn::mbOK}));
        EXPECT_EQ(obtieneDialogoAvisosTimbrado().captionOK(), QStringLiteral("&OK  "));
    }
    EXPECT_TRUE(enviada(QStringLiteral("ContribuyenteAvisosGet"))
                    .endsWith(QStringLiteral("<DATA><TX_TIPO>1</TX_TIPO></DATA></PROCESS> ")));
    // The first notice has a URL and was accepted with OK, yet nothing opened: the address is only
    // kept in avisoURL.
    EXPECT_TRUE(abiertas.isEmpty());
}

// A service that cannot be asked stops the wizard with the reason; so does a reply that is no
// answer.
TEST_F(MensajesTimbradoTest, aServiceThatCannotBeAskedStopsTheWizardWithTheReason)
{
    // The cases run in this order and build on each other: prepara changes the shared service
    // state and nothing resets it between turns. carta and avisos are the starts the two messages
    // must have; empty ones match any text.
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        QString carta;  // the start of the letter's error
        QString avisos; // the start of the notices' error
    } casos[] = {
        {"no service address", [] { clientRegistry()->setTimbradoUrl(QString()); },
         QStringLiteral("No hay conectividad:  No hay servidor "),
         QStringLiteral("No hay conectividad con el Sistema de Timbrado.  No hay servidor especificado")},
        {"a fault of the service",
         [this] {
             // Restores the address that the case before emptied; without it this case would fail
             // for the missing server and not for the fault. The third case depends on it as well.
             clientRegistry()->setTimbradoUrl(servicio.origen());
             servicio.programa(QStringLiteral("ContribuyenteValidar"),
                               ServicioTimbrado::Respuesta{.falla = QStringLiteral("Servicio detenido")});
             servicio.programa(QStringLiteral("ContribuyenteAvisosGet"),
                               ServicioTimbrado::Respuesta{.falla = QStringLiteral("Servicio detenido")});
         },
         QStringLiteral("No hay conectividad: "),
         QStringLiteral("No hay conectividad con el Sistema de Timbrado. ")},
        {"a reply that is no answer",
         [this] {
             // Well-formed XML with a root other than RESPUESTA: the service was reached, but what
             // it said is no answer.
             servicio.programa(QStringLiteral("ContribuyenteValidar"), QStringLiteral("<OTRA/>"));
             servicio.programa(QStringLiteral("ContribuyenteAvisosGet"), QStringLiteral("<OTRA/>"));
         },
         QString(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        DialogScript cajas;
        // One answer for each check, used in the order of the calls, so shown()[0] is the letter's
        // error and shown()[1] the notices'.
        cajas.answer({mrOk, mrOk});
        EXPECT_FALSE(revisaCartaServicioTimbrado(*timbrado, QStringLiteral("Validar Timbrado")));
        EXPECT_FALSE(revisaAvisosServicioTimbrado(*timbrado, QStringLiteral("Validar Timbrado")));
        ASSERT_EQ(cajas.shown().size(), 2U);
        for (const ShownDialog &d : cajas.shown()) {
            EXPECT_EQ(d.tipo, MsgDlgType::mtError);
            EXPECT_EQ(d.titulo, QStringLiteral("Validar Timbrado"));
            EXPECT_FALSE(d.mensaje.isEmpty());
        }
        EXPECT_TRUE(cajas.shown()[0].mensaje.startsWith(c.carta)) << cajas.shown()[0].mensaje.toStdString();
        EXPECT_TRUE(cajas.shown()[1].mensaje.startsWith(c.avisos)) << cajas.shown()[1].mensaje.toStdString();
        // startsWith() with an empty text is true, so this case needs a check of its own: a
        // service that did reply must not be reported as lacking connection.
        if (c.carta.isEmpty()) {
            EXPECT_FALSE(cajas.shown()[0].mensaje.startsWith(QStringLiteral("No hay conectividad")));
        }
    }
}

// The wizard's one entry runs the notices first and the letter after them, titled with the wizard's
// caption; notices that cannot be read stop it before the letter is asked for.
TEST_F(MensajesTimbradoTest, theWizardsEntryAsksTheNoticesThenTheLetter)
{
    QWidget asistente;
    asistente.setWindowTitle(QStringLiteral("Validar Timbrado"));
    {
        DialogScript cajas;
        EXPECT_TRUE(muestraMensajesServicioTimbrado(*timbrado, &asistente));
        EXPECT_TRUE(cajas.shown().empty());
    }
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("ContribuyenteAvisosGet")), 1);
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("ContribuyenteValidar")), 1);
    servicio.programa(QStringLiteral("ContribuyenteAvisosGet"), QStringLiteral("<OTRA/>"));
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        EXPECT_FALSE(muestraMensajesServicioTimbrado(*timbrado, &asistente));
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Validar Timbrado"));
    }
    // Still the one request of the first run: the failed notices ended the second run before the
    // letter.
    EXPECT_EQ(servicio.cuentaPeticiones(QStringLiteral("ContribuyenteValidar")), 1);
}

// Only http and https links reach the user's browser, from the page or from the OK button; a local
// file, a bare path, a folder or another scheme never does, and the page stays as it was.
TEST_F(MensajesTimbradoTest, onlyWebLinksOfAMessageReachTheBrowser)
{
    // Owns the page's file, so it stays in scope for as long as the dialogs below read it.
    MensajesTimbradoWebServices m(*timbrado, {.ctCodigo = QStringLiteral("PRUEBA"), .rsContId = 25});
    // Besides its link, the page names a local folder as an image and a style sheet on a server,
    // neither of which may be fetched.
    m.setRespuestaHTML(
        mensajeCarta(1, 1, 1,
                     QStringLiteral("<p>Lea el <a href=\"https://timbrado.example.com/c\">contrato"
                                    "</a>.</p><img src=\"%1\"><link rel=\"stylesheet\" "
                                    "href=\"http://127.0.0.1:9/estilo.css\">")
                         .arg(QUrl::fromLocalFile(QDir::rootPath()).toString())));
    ASSERT_TRUE(m.formarHTMLMensajeDialogo(MensajesTimbradoWebServices::kVerboCarta));
    // A link needs both a web scheme and a host: http:sinservidor has the first but not the
    // second. QUrl stores the scheme in lower case, so HTTPS opens like https. The empty link is
    // the case of a button without an address.
    const struct
    {
        const char *liga;
        bool abre;
    } casos[] = {
        {"https://timbrado.example.com/contrato", true},
        {"http://timbrado.example.com/ayuda?x=1", true},
        {"HTTPS://TIMBRADO.EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"/tmp/", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"ms-settings:privacy", false},
        {"javascript:alert(1)", false},
        {"http:sinservidor", false},
        {"", false},
    };
    DialogoMensajeTimbrado dialogo(DialogoMensajeTimbrado::Clase::web);
    dialogo.setLinkTemporal(m.linkTemp());
    dialogo.setTipo(MsgDlgType::mtWarning);
    dialogo.setBotones({MsgDlgBtn::mbOK, MsgDlgBtn::mbCancel});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.liga);
        const QUrl url(QString::fromUtf8(c.liga));
        const QList<QUrl> esperado = c.abre ? QList<QUrl>{url} : QList<QUrl>{};
        // A link of the page.
        abiertas.clear();
        const std::unique_ptr<QDialog> ventana = dialogo.creaVentana();
        auto *navegador = ventana->findChild<QTextBrowser *>(QStringLiteral("WebBrowser"));
        ASSERT_NE(navegador, nullptr);
        const QString antes = navegador->toPlainText();
        ASSERT_TRUE(antes.contains(QStringLiteral("Lea el contrato.")));
        // Emits the browser's signal itself, which takes the place of a click and lets any link be
        // tried, not just the one in the page.
        Q_EMIT navegador->anchorClicked(url);
        EXPECT_EQ(abiertas, esperado);
        // QTextBrowser follows links by itself unless told otherwise, so an unchanged text and an
        // empty source show that it did not navigate.
        EXPECT_EQ(navegador->toPlainText(), antes);
        EXPECT_TRUE(navegador->source().isEmpty());
        // The OK button's link.
        abiertas.clear();
        InfoBotonOKDialogo ok{.label = QStringLiteral("Acepto"), .tipo = 1, .url = QString::fromUtf8(c.liga)};
        dialogo.setBotonOK(ok);
        const std::unique_ptr<QDialog> otra = dialogo.creaVentana();
        auto *aceptar = otra->findChild<QPushButton *>(QStringLiteral("OK"));
        ASSERT_NE(aceptar, nullptr);
        aceptar->click();
        // A refused link does not hold the dialog open: OK still ends it with mrOk.
        EXPECT_EQ(otra->result(), mrOk);
        EXPECT_EQ(abiertas, esperado);
    }
    // No resource of the page is fetched, local or remote.
    const std::unique_ptr<QDialog> ventana = dialogo.creaVentana();
    auto *navegador = ventana->findChild<QTextBrowser *>(QStringLiteral("WebBrowser"));
    // An empty one of its kind: an image of one transparent point, a style sheet without text.
    const QVariant imagen =
        navegador->loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(m.linkTemp()));
    // A null QImage measures 0 by 0, so 1 by 1 tells the deliberate empty image from a failed
    // load.
    EXPECT_EQ(qvariant_cast<QImage>(imagen).size(), QSize(1, 1));
    EXPECT_EQ(navegador
                  ->loadResource(QTextDocument::StyleSheetResource,
                                 QUrl(QStringLiteral("http://127.0.0.1:9/e.css")))
                  .toString(),
              QString());
}

// The service's page names local files as images, style sheets and backgrounds, beside it and by
// absolute path: neither the dialog's text nor its window loads any of them (the loader is asked
// and gives an empty one: the painted window shows none of the page's red image), and a page
// larger than the bound is read up to it.
TEST(MensajeTimbradoPagina, loadsNoResourceThePageNamesAndReadsABoundedPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Pure red, a colour easy to find in the painted window. The page asks for it at 60 by 60, so
    // one loaded copy could paint up to 3600 pixels.
    QImage imagen(4, 4, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    ASSERT_TRUE(imagen.save(dir.filePath(QStringLiteral("foto.png"))));
    QFile estilo(dir.filePath(QStringLiteral("estilo.css")));
    ASSERT_TRUE(estilo.open(QIODevice::WriteOnly));
    estilo.write("p { color: red; }");
    estilo.close();
    const QString foto = QUrl::fromLocalFile(dir.filePath(QStringLiteral("foto.png"))).toString();
    const QString pagina = dir.filePath(QStringLiteral("mensaje.html"));
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Asks for the image as body background, as two img tags, one relative and one absolute, and
    // as a CSS background; arg() replaces every %1 with the same URL. The link and the @import add
    // two style sheets.
    f.write(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"estilo.css\"><style>@import "
                           "url(file:///etc/passwd);</style></head><body background=\"%1\"><p>Aviso del "
                           "servicio</p><img src=\"foto.png\" width=\"60\" height=\"60\"><img src=\"%1\" "
                           "width=\"60\" height=\"60\"><div style=\"background-image: url(%1)\">fin</div>"
                           "</body></html>")
                .arg(foto)
                .toUtf8());
    f.close();
    DialogoMensajeTimbrado dialogo(DialogoMensajeTimbrado::Clase::web);
    dialogo.setLinkTemporal(pagina);
    dialogo.setBotones({MsgDlgBtn::mbOK});

    // The counter is static and other tests may have raised it, so only the difference counts.
    const int antes = DialogoMensajeTimbrado::recursosNegados();
    const ShownDialog caja = dialogo.descripcion();
    EXPECT_TRUE(caja.mensaje.contains(QStringLiteral("Aviso del servicio"))) << caja.mensaje.toStdString();
    const std::unique_ptr<QDialog> ventana = dialogo.creaVentana();
    auto *navegador = ventana->findChild<QTextBrowser *>(QStringLiteral("WebBrowser"));
    ASSERT_NE(navegador, nullptr);
    ventana->resize(400, 300);
    // Laid out and painted, every image asked for: none of the page's red shows.
    const QImage pintada = ventana->grab().toImage();
    // Counts nearly red pixels and not just exact ones, so that scaling or blending would not hide
    // a loaded image: 255, 0, 0 counts, and so does 210, 50, 50.
    int rojos = 0;
    for (int y = 0; y < pintada.height(); ++y) {
        for (int x = 0; x < pintada.width(); ++x) {
            const QColor c = pintada.pixelColor(x, y);
            rojos += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    }
    EXPECT_EQ(rojos, 0) << "an image of the page was read";
    EXPECT_TRUE(navegador->toPlainText().contains(QStringLiteral("Aviso del servicio")));
    // Without this, the absence of red could also mean that nothing was ever asked for.
    EXPECT_GT(DialogoMensajeTimbrado::recursosNegados(), antes) << "the page's resources go to the loader";

    // A page beyond the bound: its beginning.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing emptied the file. The new page has 13 bytes of markup and text, then
    // twice the bound in x, each one byte and one character, so the length in characters below can
    // be compared with a bound in bytes.
    f.write("<p>Inicio</p>");
    f.write(QByteArray(int(2 * DialogoMensajeTimbrado::kMaxBytesPagina), 'x'));
    f.close();
    const ShownDialog grande = dialogo.descripcion();
    EXPECT_TRUE(grande.mensaje.startsWith(QStringLiteral("Inicio")));
    EXPECT_LE(grande.mensaje.size(), DialogoMensajeTimbrado::kMaxBytesPagina);
}

// The two dialogs as the user sees them: the service's captions, the notice's text left-justified
// beside its image.
TEST_F(MensajesTimbradoTest, theDialogsShowTheServicesCaptions)
{
    MensajesTimbradoWebServices m(*timbrado, {.ctCodigo = QStringLiteral("PRUEBA"), .rsContId = 25});
    m.setRespuestaHTML(
        mensajeCarta(1, 1, 1,
                     QStringLiteral("<h2>Contrato de servicio de timbrado</h2><p>Para continuar "
                                    "con el timbrado de sus recibos de nómina es necesario que "
                                    "acepte el <a href=\"https://timbrado.example.com/c\">contrato "
                                    "de prestación de servicios</a>.</p>")));
    ASSERT_TRUE(m.formarHTMLMensajeDialogo(MensajesTimbradoWebServices::kVerboCarta));
    DialogoMensajeTimbrado web(DialogoMensajeTimbrado::Clase::web);
    // datos.texto is the path of the page and not its text: the web kind reads the file, whereas
    // the aviso kind below takes the message itself through the same setter.
    const DatosDialogoTimbrado datos = m.dialogoMensaje();
    web.setCaption(datos.titulo);
    web.setLinkTemporal(datos.texto);
    web.setTipo(datos.tipo);
    web.setBotones(datos.botones);
    web.setBotonOK(datos.botonOK);
    web.setBotonCLOSE(datos.botonCLOSE);
    const std::unique_ptr<QDialog> ventana = web.creaVentana();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Contrato de timbrado"));
    const auto *ok = ventana->findChild<QPushButton *>(QStringLiteral("OK"));
    const auto *cancelar = ventana->findChild<QPushButton *>(QStringLiteral("Cancel"));
    ASSERT_TRUE(ok != nullptr && cancelar != nullptr);
    // Label gives the button's text, with an accelerator added, and Caption gives its tool tip;
    // trimmed() leaves blanks around the text out of the comparison.
    EXPECT_EQ(ok->text().trimmed(), QStringLiteral("&Acepto"));
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Aceptar el contrato"));
    EXPECT_EQ(cancelar->text().trimmed(), QStringLiteral("&No acepto"));
    EXPECT_EQ(cancelar->toolTip(), QStringLiteral("Salir sin aceptar"));
    EXPECT_TRUE(ventana->rect().contains(cancelar->geometry()));
    ventana->show();
    testing::capturaSiSePide(ventana.get(), QStringLiteral("dialogo_web_timbrado"));

    DialogoMensajeTimbrado aviso(DialogoMensajeTimbrado::Clase::aviso);
    aviso.setCaption(QStringLiteral("Advertencia"));
    aviso.setTipo(MsgDlgType::mtWarning);
    aviso.setBotones({MsgDlgBtn::mbOK});
    aviso.setBotonOK({.label = QStringLiteral("OK  ")});
    // A label of blanks counts as none, so the caption falls back to &Cerrar, checked below,
    // although this dialog asks for no Cancel button.
    aviso.setBotonCLOSE({.label = QStringLiteral("   ")});
    aviso.setLinkTemporal(
        QStringLiteral("Estimado usuario, el CSD registrado con el contribuyente EMPRESA DEL "
                       "BAJIO SA DE CV está\r\npróximo a vencerse en la fecha 15/03/2027. "
                       "Inicie su proceso de actualización lo más pronto posible."));
    EXPECT_EQ(aviso.captionCancel(), QStringLiteral("&Cerrar"));
    const std::unique_ptr<QDialog> caja = aviso.creaVentana();
    const auto *texto = caja->findChild<QLabel *>(QStringLiteral("Message"));
    ASSERT_NE(texto, nullptr);
    EXPECT_TRUE(texto->alignment().testFlag(Qt::AlignLeft));
    // The long text has to fit: its label may not stick out of the box.
    EXPECT_TRUE(caja->rect().contains(texto->geometry()));
    EXPECT_EQ(caja->findChild<QPushButton *>(QStringLiteral("OK"))->text().trimmed(), QStringLiteral("&OK"));
    caja->show();
    testing::capturaSiSePide(caja.get(), QStringLiteral("dialogo_avisos_timbrado"));
}

} // namespace cardo
