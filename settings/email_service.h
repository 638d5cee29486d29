#pragma once

#include "foundation/enumeraciones.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cardo {

// How the connection is protected: Intenta upgrades with STARTTLS when the server offers it;
// Requiere refuses a server that does not (before any login); Implicito speaks TLS from the first
// byte (smtps, usually port 465); Ninguna never uses TLS.
enum class SeguridadEmail { Intenta = 0, Requiere = 1, Implicito = 2, Ninguna = 3 };

// The choices as the mail settings show them, by the value of SeguridadEmail.
QStringList textosSeguridadEmail();
// The company setting that keeps it (a number, SeguridadEmail's value).
inline constexpr int kGlobalSeguridadCorreo = 309;

// The mail account's password as the company's settings keep it: scrambled as the other stored
// passwords are (never in clear), and read back; a password an older version stored in clear (one
// that is no scrambled text) is read as it is.
QString claveCorreoGuardada(const QString &clave);
QString claveCorreoLeida(const QString &guardada);

// Sends one e-mail message over SMTP with the settings and the message put into its properties.
// The server's certificate and name are verified whenever TLS is used; the password is never
// written to any log or message. Connecting and sending are bounded by the time-out (30 seconds
// when it is 0).
class EmailService final
{
public:
    EmailService();
    ~EmailService();
    EmailService(const EmailService &) = delete;
    EmailService &operator=(const EmailService &) = delete;

    QString mailServer;
    int port = 25;
    EmailType subType = EmailType::emtTexto;
    QString user;
    QString password;
    AuthCardoEmail authMethod = AuthCardoEmail::authSinLogin;
    SeguridadEmail seguridad = SeguridadEmail::Intenta;
    QString fromAddress;
    QString fromName;
    QString replyTo;
    QStringList toAddress;
    QStringList toCarbonCopy;
    QStringList toBlindCarbonCopy;
    QString subject;
    QStringList messageText;
    QStringList attachments;
    int timeOut = 0;
    // The certificates (a PEM file) a server's certificate is checked against in place of the
    // system's; empty: the system's.
    QString certificadosConfiables;
    QString errorMsg;

    // Empties the settings and the message; port 25, plain text, no login.
    void newEmail();
    // Empties the message: recipients, subject, body and attachments.
    void newBodyMessage();

    // Opens the connection to the server (closing the one open) and logs in when the method asks
    // for it; false with the reason in error when it fails.
    bool conectaServidor(QString &error);
    bool conectado() const;

    // True when the server accepted the message. False when it was not sent: with no recipient
    // (error unchanged), or with the reason in error.
    bool sendEmail(QString &error);

    // The message as it goes to the server: headers, a blank line and the MIME body, lines ended
    // by CRLF. Blind-copy recipients are not in it. A recipient written "Name <address>" goes with
    // its name encoded apart from its address; the message has its own Message-ID; an HTML message
    // goes as the text and its HTML (lines that are no HTML are marked up as paragraphs).
    QByteArray mensajeMime() const;
    // Every recipient of the envelope: recipients, copies and blind copies.
    QStringList destinatariosSobre() const;

private:
    struct Conexion;
    std::unique_ptr<Conexion> m_conexion;
};

} // namespace cardo
