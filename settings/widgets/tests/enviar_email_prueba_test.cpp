/*
 * Drives the test mail dialog from its fields to a local SMTP listener and back to the message the
 * user sees. Each test fills an EmailService, gives the dialog its address, types the sender and
 * recipient, and queues an answer for the message box before clicking OK. The click runs the
 * validation and the send to the end, so the message, the dialog's state and what the listener
 * received can be checked right after it.
 */
#include "settings/widgets/enviar_email_prueba.h"

#include "foundation/widgets/dialog_script.h"
#include "settings/email_service.h"
#include "settings/tests/smtp_listener.h"
#include "test_support/captura_skin.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace cardo {

class EnviarEmailPruebaTest : public ::testing::Test
{
protected:
    // Leaves out the sender and recipient, which come from the dialog's fields. Login data is set
    // by the test that needs it, after this call.
    void prepara(EmailService &s, int port)
    {
        s.newEmail();
        s.mailServer = QStringLiteral("127.0.0.1");
        s.port = port;
        s.subject = QStringLiteral("Correo de prueba");
        s.messageText = {QStringLiteral("Prueba de notificaciones")};
    }
    // The name must be the objectName of a line edit in the dialog: findChild gives null for an
    // unknown name, and the result is used directly.
    static void escribe(EnviarEmailPrueba &d, const char *nombre, const QString &texto)
    {
        d.findChild<QLineEdit *>(QLatin1String(nombre))->setText(texto);
    }
};

TEST_F(EnviarEmailPruebaTest, invalidAddressesAreRefusedBeforeAnythingIsSent)
{
    SmtpListener smtp;
    EmailService s;
    prepara(s, smtp.port());
    // Each row has one bad field, so the message and the focus can be traced to it. A sender of
    // two blanks counts as empty, while "nomina@" counts as malformed. foco names the field that
    // must end up with the focus.
    struct Caso
    {
        const char *remitente;
        const char *destinatario;
        const char *mensaje;
        const char *foco;
    } casos[] = {
        {"  ", "ana@demo.com.mx", "Dirección De Correo Electrónico Del Remitente Vacía",
         "eRemitenteDireccion"},
        {"nomina@", "ana@demo.com.mx", "Por Favor Capture Una Dirección De Correo Electrónico Válida",
         "eRemitenteDireccion"},
        {"nomina@demo.com.mx", "", "Dirección De Correo Electrónico Del Destinatario Vacía", "eDestinatario"},
        {"nomina@demo.com.mx", "ana", "Por Favor Capture Una Dirección De Correo Electrónico Válida",
         "eDestinatario"},
    };
    for (const Caso &c : casos) {
        EnviarEmailPrueba d;
        d.setEmailPrueba(&s);
        d.show();
        // QApplication::focusWidget() gives null while the application has no active window, so
        // the focus check below depends on this.
        QApplication::setActiveWindow(&d);
        escribe(d, "eRemitenteDireccion", QString::fromUtf8(c.remitente));
        escribe(d, "eDestinatario", QString::fromUtf8(c.destinatario));
        // Has to exist before the click, because the message box opens inside it and needs its
        // answer ready.
        DialogScript script;
        script.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].titulo, QString::fromUtf8("Prueba de Envió de Correo-E"));
        EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QLatin1String(c.foco));
        EXPECT_TRUE(d.isVisible());
    }
    // Stronger than finding no mail: across all four rows no session was even opened.
    EXPECT_TRUE(smtp.sesiones().empty());
}

TEST_F(EnviarEmailPruebaTest, theTestMailReachesTheServerAndTheDialogCloses)
{
    SmtpListener smtp;
    EmailService s;
    prepara(s, smtp.port());
    EnviarEmailPrueba d;
    // s is declared before d and so outlives the dialog that is given its address.
    d.setEmailPrueba(&s);
    // A sender that is not a valid address is dropped, leaving the field empty for the user to
    // fill.
    d.setRemitenteDireccion(QStringLiteral("no es correo"));
    d.show();
    EXPECT_TRUE(d.findChild<QLineEdit *>(QStringLiteral("eRemitenteDireccion"))->text().isEmpty());
    escribe(d, "eRemitenteDireccion", QStringLiteral("nomina@demo.com.mx"));
    escribe(d, "eDestinatario", QStringLiteral("ana@demo.com.mx"));
    testing::capturaSiSePide(&d, QStringLiteral("enviar_email_prueba"));
    DialogScript script;
    script.answer(mrOk);
    d.ok()->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("El correo fue enviado de forma exitosa."));
    EXPECT_EQ(d.result(), mrOk);
    EXPECT_TRUE(d.ok()->isEnabled() && d.cancelar()->isEnabled());
    ASSERT_EQ(smtp.mensajes().size(), 1u);
    const QByteArray datos = smtp.mensajes()[0].datos;
    EXPECT_TRUE(datos.contains("From: nomina@demo.com.mx\r\n"));
    EXPECT_TRUE(datos.contains("To: ana@demo.com.mx\r\n"));
    EXPECT_TRUE(datos.contains("Subject: Correo de prueba\r\n"));
    // The empty line ends the headers, so the body is exactly the one line of messageText.
    EXPECT_TRUE(datos.endsWith("\r\n\r\nPrueba de notificaciones\r\n"));
    EXPECT_EQ(s.timeOut, 30);
}

TEST_F(EnviarEmailPruebaTest, aRefusedConnectionOrLoginIsShownWithItsDetail)
{
    SmtpListener smtp("nomina", "correcta");
    EmailService s;
    prepara(s, smtp.port());
    s.authMethod = AuthCardoEmail::authLogin;
    s.user = QStringLiteral("nomina");
    s.password = QStringLiteral("incorrecta");
    // The temporary listener is destroyed when the lambda returns, which releases its port, so a
    // connection to it finds nobody listening.
    const int libre = [] {
        SmtpListener temporal;
        return temporal.port();
    }();
    // The first pass reaches the listener and fails on the wrong password; the second fails to
    // connect at all.
    for (const int puerto : {smtp.port(), libre}) {
        s.port = puerto;
        EnviarEmailPrueba d;
        d.setEmailPrueba(&s);
        d.show();
        escribe(d, "eRemitenteDireccion", QStringLiteral("nomina@demo.com.mx"));
        escribe(d, "eDestinatario", QStringLiteral("ana@demo.com.mx"));
        DialogScript script;
        script.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(script.shown().size(), 1u);
        const QString mensaje = script.shown()[0].mensaje;
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("El correo no pudo ser enviado.\r\nDetalle: ")))
            << mensaje.toStdString();
        // The prefix check alone would also pass with an empty detail.
        EXPECT_GT(mensaje.size(), QStringLiteral("El correo no pudo ser enviado.\r\nDetalle: ").size());
        // The detail shown to the user must not reveal the password that was tried.
        EXPECT_FALSE(mensaje.contains(QStringLiteral("incorrecta")));
        EXPECT_TRUE(d.isVisible()) << "a failed send leaves the dialog open";
    }
}

} // namespace cardo
