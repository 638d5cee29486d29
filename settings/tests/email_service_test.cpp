/*
 * Sends mail through EmailService to an SmtpListener on the loopback address and compares what
 * sendEmail returns with what the listener recorded. Each test calls prepara, which resets the
 * service and fills in a complete message, and then changes the settings it is about. The listener
 * is built first because its port is known only once it is listening. Message bytes are then cut
 * up by hand: encabezado reads the top headers, cuerpo what follows them, and searches for part
 * headers and boundaries do the rest.
 */
#include "settings/email_service.h"

#include "smtp_listener.h"
#include "test_support/temp_dir.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cardo {

// The helpers are static and the fixture has no members, so a test shares neither service nor
// listener with another.
class EmailServiceTest : public ::testing::Test
{
protected:
    // Can be called again on a service already used: newEmail comes first, so a login method or
    // message type set earlier does not leak into the next attempt.
    static void prepara(EmailService &s, int port)
    {
        s.newEmail();
        s.mailServer = QStringLiteral("127.0.0.1");
        s.port = port;
        s.timeOut = 10;
        // Goes on in clear when the server offers no STARTTLS, which lets the tests use a listener
        // without TLS.
        s.seguridad = SeguridadEmail::Intenta;
        s.fromAddress = QStringLiteral("nomina@demo.com.mx");
        s.fromName = QStringLiteral("Nómina Demo");
        // The blank second entry must vanish: the tests that keep this list expect neither an
        // empty address in To nor an extra RCPT.
        s.toAddress = {QStringLiteral("ana@demo.com.mx"), QStringLiteral("   ")};
        s.toCarbonCopy = {QStringLiteral("luis@demo.com.mx")};
        s.toBlindCarbonCopy = {QStringLiteral("auditor@demo.com.mx")};
        s.subject = QStringLiteral("Recibo de nómina");
        // SMTP sends a line that starts with a dot with that dot doubled. The listener takes one
        // off again, so the expected body has a single dot.
        s.messageText = {QStringLiteral("Hola Ana:"), QStringLiteral(".punto al inicio"),
                         QStringLiteral("Saludos")};
    }
    // Needs a message with a blank line. In "A: b\r\n\r\nHola" the separator is at 4, so the body
    // starts at 8, past its four characters.
    static QByteArray cuerpo(const QByteArray &datos) { return datos.mid(datos.indexOf("\r\n\r\n") + 4); }
    // Looks only above the first blank line, so the Content-Type of an inner part is never taken
    // for the message's own. The name is matched with its case, and of a header folded over
    // several lines only the first line comes back.
    static QByteArray encabezado(const QByteArray &datos, const QByteArray &nombre)
    {
        for (const QByteArray &linea : datos.left(datos.indexOf("\r\n\r\n")).split('\n')) {
            if (linea.startsWith(nombre + ": ")) {
                // Splitting at the line feed leaves a carriage return at the end of each line,
                // which trimmed removes. For "To" the value starts at 4: two letters, the colon
                // and the space.
                return linea.mid(nombre.size() + 2).trimmed();
            }
        }
        // Differs from the empty result of a header that is there without a value.
        return "<none>";
    }
};

TEST_F(EmailServiceTest, plainMessageWithLoginReachesTheServer)
{
    // Giving the listener a user also makes it announce AUTH PLAIN; without one it offers no
    // login.
    SmtpListener smtp("nomina", "s3creta!");
    EmailService s;
    prepara(s, smtp.port());
    s.authMethod = AuthCardoEmail::authLogin;
    s.user = QStringLiteral("nomina");
    s.password = QStringLiteral("s3creta!");
    QString error;
    ASSERT_TRUE(s.sendEmail(error)) << error.toStdString();
    const auto mensajes = smtp.mensajes();
    // Stops the test here on a mismatch, since the next line takes the first element.
    ASSERT_EQ(mensajes.size(), 1u);
    const SmtpListener::Sesion &m = mensajes[0];
    EXPECT_EQ(m.usuario, "nomina");
    EXPECT_EQ(m.remitente, "<nomina@demo.com.mx>");
    // The envelope lists To, then Cc, then the blind copies, each with its own RCPT. This is where
    // the blind recipient shows up, as the headers must not name it.
    EXPECT_EQ(m.destinatarios,
              (std::vector<QByteArray>{"<ana@demo.com.mx>", "<luis@demo.com.mx>", "<auditor@demo.com.mx>"}));
    // The accented letter makes the name an encoded word; the address stays outside it in plain
    // characters, as an address inside would not be read as one.
    EXPECT_EQ(encabezado(m.datos, "From"),
              "=?UTF-8?B?" + QStringLiteral("Nómina Demo").toUtf8().toBase64() + "?= <nomina@demo.com.mx>");
    EXPECT_EQ(encabezado(m.datos, "To"), "ana@demo.com.mx");
    EXPECT_EQ(encabezado(m.datos, "Cc"), "luis@demo.com.mx");
    EXPECT_EQ(encabezado(m.datos, "Subject"),
              "=?UTF-8?B?" + QStringLiteral("Recibo de nómina").toUtf8().toBase64() + "?=");
    EXPECT_EQ(encabezado(m.datos, "Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_FALSE(m.datos.contains("auditor")) << "blind copies are not in the message";
    // Each entry of messageText becomes one line ended by CRLF, the last one too.
    EXPECT_EQ(cuerpo(m.datos), "Hola Ana:\r\n.punto al inicio\r\nSaludos\r\n");
}

// Of the two attachments one does not exist. It must be left out without failing the send, and its
// name must not appear anywhere in the message.
TEST_F(EmailServiceTest, htmlWithAttachmentIsMixedWithAlternativeParts)
{
    cardo::testing::TempDir dir;
    const QString adjunto = dir.path() + QStringLiteral("/recibo.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before the service reads it.
        QFile f(adjunto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
    }
    SmtpListener smtp;
    EmailService s;
    prepara(s, smtp.port());
    s.subType = EmailType::emtHTML;
    s.messageText = {QStringLiteral("<p>Su recibo</p>")};
    s.attachments = {adjunto, dir.path() + QStringLiteral("/no-existe.pdf")};
    QString error;
    ASSERT_TRUE(s.sendEmail(error)) << error.toStdString();
    ASSERT_EQ(smtp.mensajes().size(), 1u);
    const QByteArray datos = smtp.mensajes()[0].datos;
    EXPECT_TRUE(encabezado(datos, "Content-Type").startsWith("multipart/mixed; boundary="));
    // The two versions of the text are nested as one alternative part inside the mixed message,
    // beside the attachment.
    EXPECT_EQ(datos.count("Content-Type: multipart/alternative"), 1);
    const qsizetype plano = datos.indexOf("Content-Type: text/plain");
    const qsizetype html = datos.indexOf("Content-Type: text/html");
    const qsizetype pdf = datos.indexOf("Content-Disposition: attachment; filename=\"recibo.pdf\"");
    // Plain text goes before HTML because mail readers show the last alternative they can handle.
    // The chain also catches a part not found: its index would be -1, which breaks one of the
    // comparisons.
    EXPECT_TRUE(plano > 0 && plano < html && html < pdf) << datos.toStdString();
    // The 15 bytes encode to 20 characters, short enough to stay on one base64 line, so a plain
    // search finds them.
    EXPECT_TRUE(datos.contains(QByteArray("%PDF-1.4 prueba").toBase64()));
    EXPECT_FALSE(datos.contains("no-existe"));
}

// A recipient written with a name goes as that name, encoded apart from its address; the message
// has a Message-ID of the sender's domain; an HTML message of plain lines goes as the text and as
// its HTML.
TEST_F(EmailServiceTest, namedRecipientsAMessageIdAndTheTextAndItsHtml)
{
    SmtpListener smtp;
    EmailService s;
    prepara(s, smtp.port());
    // The recipients use another domain than the sender, so the Message-ID check below can tell
    // which of the two was taken.
    s.toAddress = {QString::fromUtf8("José Hernández <jose@demo.example>")};
    s.toCarbonCopy = {QStringLiteral("\"Luis Pérez\" <luis@demo.example>"),
                      QStringLiteral("Ana <ana@demo.example>")};
    s.subType = EmailType::emtHTML;
    // Holds an empty line, which the plain part is expected to drop, and the characters &, < and
    // >, which must be escaped in the HTML part and left alone in the plain one.
    s.messageText = {QString::fromUtf8("Hola José:"), QString(), QString::fromUtf8("Su recibo & más <aquí>")};
    QString error;
    ASSERT_TRUE(s.sendEmail(error)) << error.toStdString();
    ASSERT_EQ(smtp.mensajes().size(), 1u);
    const QByteArray datos = smtp.mensajes()[0].datos;
    // Captures the base64 of the name and then the address. The anchors make the whole value a
    // single encoded word followed by one address.
    const QRegularExpression buzon(QStringLiteral("^=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?= <([^>]+)>$"));
    const QRegularExpressionMatch para = buzon.match(QString::fromLatin1(encabezado(datos, "To")));
    ASSERT_TRUE(para.hasMatch()) << encabezado(datos, "To").toStdString();
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(para.captured(1).toLatin1())),
              QString::fromUtf8("José Hernández"));
    EXPECT_EQ(para.captured(2), QStringLiteral("jose@demo.example"));
    // The quotes typed around the first name are not part of it and are gone before encoding. The
    // second name is plain ASCII, so it goes readable and in quotes.
    EXPECT_EQ(encabezado(datos, "Cc"), "=?UTF-8?B?" + QString::fromUtf8("Luis Pérez").toUtf8().toBase64() +
                                           "?= <luis@demo.example>, \"Ana\" <ana@demo.example>");
    // Only the bare addresses reach the envelope; the blind copy is the one prepara left in place.
    EXPECT_EQ(smtp.mensajes()[0].destinatarios,
              (std::vector<QByteArray>{"<jose@demo.example>", "<luis@demo.example>", "<ana@demo.example>",
                                       "<auditor@demo.com.mx>"}));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<[^@<>]+@demo\\.com\\.mx>$"))
                    .match(QString::fromLatin1(encabezado(datos, "Message-ID")))
                    .hasMatch())
        << encabezado(datos, "Message-ID").toStdString();
    // With no attachment there is no mixed wrapper, and the alternative is the message itself.
    EXPECT_TRUE(encabezado(datos, "Content-Type").startsWith("multipart/alternative; boundary="));
    // Each part's text, its base64 read.
    const auto parte = [&datos](const QByteArray &tipo) {
        const qsizetype inicio = datos.indexOf("Content-Type: " + tipo);
        // The text starts after the blank line that closes the part's headers and ends before the
        // next boundary. Base64 has no hyphen, so "\r\n--" cannot occur inside it, and fromBase64
        // skips the line breaks.
        const qsizetype cuerpo = datos.indexOf("\r\n\r\n", inicio) + 4;
        const qsizetype fin = datos.indexOf("\r\n--", cuerpo);
        return QString::fromUtf8(QByteArray::fromBase64(datos.mid(cuerpo, fin - cuerpo)));
    };
    EXPECT_EQ(parte("text/plain"), QString::fromUtf8("Hola José:\r\nSu recibo & más <aquí>"));
    const QString html = parte("text/html");
    EXPECT_TRUE(html.contains(QString::fromUtf8("<p>Hola José:</p>"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QString::fromUtf8("<p>Su recibo &amp; más &lt;aquí&gt;</p>")))
        << html.toStdString();
}

// Against a server that offers no STARTTLS: no security and "if offered" deliver, "required" refuses
// before any login is sent, implicit TLS cannot open its connection; the refusals in Spanish and
// within the time-out.
TEST_F(EmailServiceTest, eachSecurityChoiceAgainstAServerWithoutStarttls)
{
    // mensaje is null where delivery is expected and is read only for a refusal. In the implicit
    // case the listener greets in plain text, which a client waiting for a TLS handshake cannot
    // use.
    const struct
    {
        SeguridadEmail seguridad;
        bool entrega;
        const char *mensaje;
    } casos[] = {
        {SeguridadEmail::Ninguna, true, nullptr},
        {SeguridadEmail::Intenta, true, nullptr},
        {SeguridadEmail::Requiere, false, "no ofrece una conexión segura (STARTTLS); no se envió nada."},
        {SeguridadEmail::Implicito, false, "No se pudo abrir la conexión segura (TLS)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.seguridad));
        // A fresh listener for each case starts with no sessions, so the counts below belong to
        // this case alone.
        SmtpListener smtp("nomina", "s3creta!");
        EmailService s;
        prepara(s, smtp.port());
        s.timeOut = 5;
        s.seguridad = c.seguridad;
        s.authMethod = AuthCardoEmail::authLogin;
        s.user = QStringLiteral("nomina");
        s.password = QStringLiteral("s3creta!");
        QString error;
        EXPECT_EQ(s.sendEmail(error), c.entrega) << error.toStdString();
        // Can be read right after sendEmail: the listener stores a message before it answers that
        // it was queued.
        EXPECT_EQ(smtp.mensajes().size(), c.entrega ? 1u : 0u);
        if (!c.entrega) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
            EXPECT_FALSE(error.contains(QStringLiteral("s3creta!")));
            // Goes through sesiones, not mensajes, because a refused attempt leaves a session
            // without a message, and that is where a password sent too early would show.
            for (const SmtpListener::Sesion &sesion : smtp.sesiones()) {
                EXPECT_TRUE(sesion.clave.isEmpty()) << "no password went in clear";
            }
        }
    }
}

// Against servers that speak TLS, their certificate trusted: each choice that can reach the server
// delivers, over TLS where it asks for it (the login inside it), with the named recipient, the
// Message-ID and both parts of an HTML message; a choice that cannot refuses in Spanish; and where
// the certificate is not trusted, nothing is sent.
TEST_F(EmailServiceTest, eachSecurityChoiceAgainstServersThatSpeakTls)
{
    using Tls = SmtpListener::Tls;
    // confiable says whether the client is given the listener's certificate; cifrada is how a
    // delivered session must have travelled. With Ninguna the mail goes in clear even though
    // STARTTLS is on offer, and only cifrada tells that case from the next one.
    const struct
    {
        Tls servidor;
        SeguridadEmail seguridad;
        bool confiable;
        bool entrega;
        bool cifrada;
        const char *mensaje;
    } casos[] = {
        {Tls::Starttls, SeguridadEmail::Ninguna, true, true, false, nullptr},
        {Tls::Starttls, SeguridadEmail::Intenta, true, true, true, nullptr},
        {Tls::Starttls, SeguridadEmail::Requiere, true, true, true, nullptr},
        {Tls::Starttls, SeguridadEmail::Implicito, true, false, false,
         "No se pudo abrir la conexión segura (TLS)"},
        {Tls::Implicito, SeguridadEmail::Implicito, true, true, true, nullptr},
        {Tls::Starttls, SeguridadEmail::Requiere, false, false, false,
         "El certificado del servidor de correo"},
        {Tls::Implicito, SeguridadEmail::Implicito, false, false, false,
         "El certificado del servidor de correo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "server " << int(c.servidor) << ", choice " << int(c.seguridad)
                                        << (c.confiable ? ", trusted" : ", not trusted"));
        SmtpListener smtp("nomina", "s3creta!", c.servidor);
        EmailService s;
        prepara(s, smtp.port());
        s.timeOut = 5;
        s.seguridad = c.seguridad;
        s.authMethod = AuthCardoEmail::authLogin;
        s.user = QStringLiteral("nomina");
        s.password = QStringLiteral("s3creta!");
        // The certificate is self-signed, so no authority known to the system vouches for it.
        // Without this setting its check has to fail, which the last two cases rely on.
        if (c.confiable) {
            s.certificadosConfiables = smtp.certificado();
        }
        s.toAddress = {QString::fromUtf8("José Hernández <jose@demo.example>")};
        s.subType = EmailType::emtHTML;
        QString error;
        EXPECT_EQ(s.sendEmail(error), c.entrega) << error.toStdString();
        const std::vector<SmtpListener::Sesion> mensajes = smtp.mensajes();
        ASSERT_EQ(mensajes.size(), c.entrega ? 1u : 0u);
        if (c.entrega) {
            const SmtpListener::Sesion &m = mensajes[0];
            EXPECT_EQ(m.cifrada, c.cifrada);
            EXPECT_EQ(m.usuario, "nomina");
            EXPECT_EQ(encabezado(m.datos, "To"), "=?UTF-8?B?" +
                                                     QString::fromUtf8("José Hernández").toUtf8().toBase64() +
                                                     "?= <jose@demo.example>");
            EXPECT_NE(encabezado(m.datos, "Message-ID"), "<none>");
            // Both parts hold the text (plain ASCII, so sent as it is), the HTML one marked up.
            for (const auto &[tipo, texto] :
                 {std::pair{QByteArray("text/plain"), QByteArray("\r\nHola Ana:\r\n")},
                  std::pair{QByteArray("text/html"), QByteArray("<p>Hola Ana:</p>")}}) {
                const qsizetype inicio = m.datos.indexOf("Content-Type: " + tipo);
                ASSERT_GE(inicio, 0) << tipo.constData();
                // Adds 2, not 4, to keep the line break just before the text. The expected plain
                // text begins with "\r\n" and so matches a whole first line.
                const qsizetype cuerpo = m.datos.indexOf("\r\n\r\n", inicio) + 2;
                EXPECT_TRUE(m.datos.mid(cuerpo, m.datos.indexOf("\r\n--", cuerpo) - cuerpo).contains(texto))
                    << tipo.constData() << "\n"
                    << m.datos.constData();
            }
        } else {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << error.toStdString();
            EXPECT_FALSE(error.contains(QStringLiteral("s3creta!")));
            // Covers the untrusted certificate too: the login must wait until the certificate is
            // accepted, not just until the channel is encrypted.
            for (const SmtpListener::Sesion &sesion : smtp.sesiones()) {
                EXPECT_TRUE(sesion.clave.isEmpty()) << "no password sent";
            }
        }
    }
}

TEST_F(EmailServiceTest, failuresAndNoRecipient)
{
    SmtpListener smtp("nomina", "s3creta!");
    EmailService s;
    prepara(s, smtp.port());

    // All recipient lines blank: nothing is sent and no reason is given.
    s.toAddress = {QStringLiteral(" "), QString()};
    // A marker, not an empty text, shows that sendEmail did not touch the variable. Cc and Bcc
    // still hold the addresses from prepara, so blank To lines alone are enough to send nothing.
    QString error = QStringLiteral("sin cambio");
    EXPECT_FALSE(s.sendEmail(error));
    EXPECT_EQ(error, QStringLiteral("sin cambio"));

    // A refused login.
    prepara(s, smtp.port());
    s.authMethod = AuthCardoEmail::authLogin;
    s.user = QStringLiteral("nomina");
    s.password = QStringLiteral("equivocada-123");
    error.clear();
    EXPECT_FALSE(s.sendEmail(error));
    EXPECT_FALSE(error.isEmpty());
    // The reason may be shown to the user, so it must not repeat the password.
    EXPECT_FALSE(error.contains(QStringLiteral("equivocada-123")));
    // Counts over both attempts so far, as they share this listener.
    EXPECT_TRUE(smtp.mensajes().empty());

    // Nobody listening.
    const int libre = [] {
        // The listener takes a free port and gives it up when the lambda returns, which leaves a
        // port number with nobody behind it.
        SmtpListener temporal;
        return temporal.port();
    }();
    prepara(s, libre);
    error.clear();
    EXPECT_FALSE(s.sendEmail(error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(EmailServiceTest, newEmailEmptiesSettingsAndMessage)
{
    EmailService s;
    // Differs from the default port 25 checked below, so that check proves a reset; the login
    // method and message type are changed for the same reason.
    prepara(s, 2525);
    s.authMethod = AuthCardoEmail::authLogin;
    s.subType = EmailType::emtHTML;
    s.newEmail();
    EXPECT_EQ(s.port, 25);
    EXPECT_EQ(s.subType, EmailType::emtTexto);
    EXPECT_EQ(s.authMethod, AuthCardoEmail::authSinLogin);
    EXPECT_TRUE(s.mailServer.isEmpty() && s.fromAddress.isEmpty() && s.toAddress.isEmpty() &&
                s.toBlindCarbonCopy.isEmpty() && s.messageText.isEmpty() && s.subject.isEmpty());
}

} // namespace cardo
