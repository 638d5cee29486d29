/*
 * Builds a MIME message from the service's properties and sends it over SMTP through libcurl,
 * which is reached through curlLibrary(). sendEmail first tries the connection with
 * conectaServidor, then builds the text with mensajeMime and hands it to a second handle, from
 * which curl reads it piece by piece through mailLee. Both handles are set up by mailNuevo, so the
 * check and the sending use the same protection, login and time-outs. Header recipients and
 * envelope recipients are made separately, which is how blind copies are delivered without showing
 * in the message. The stored form of the mail password is converted here as well.
 */
#include "settings/email_service.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "server_api/core/curl_library.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace cardo {

// Named outside the anonymous namespace: the service's connection keeps one.
struct MailCurlDeleter
{
    // unique_ptr calls its deleter only for a handle that is not null, so no test is needed here.
    void operator()(CURL *c) const { curlLibrary().easyCleanup(c); }
};
using MailCurl = std::unique_ptr<CURL, MailCurlDeleter>;

namespace {

// Owns a curl string list. curl does not copy a list given as an option, so this object has to
// live until the transfer that uses it has ended.
struct MailSlist
{
    curl_slist *lista = nullptr;
    ~MailSlist()
    {
        if (lista != nullptr) {
            curlLibrary().slistFreeAll(lista);
        }
    }
    // curl copies the text, so a temporary may be passed. The head of the list is returned and
    // stored again, because the first append is what creates it.
    void agrega(const QByteArray &valor) { lista = curlLibrary().slistAppend(lista, valor.constData()); }
};

bool mailEsAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        // char may be signed, in which case a byte such as 0xC3 would compare as negative and pass
        // for ASCII without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// A header text: as it is when ASCII, else an RFC 2047 encoded word in UTF-8.
QByteArray mailEncabezado(const QString &texto)
{
    QString limpio = texto;
    // A header ends at its line break, so a break inside the text would cut it and turn the rest
    // into another header line.
    limpio.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray utf8 = limpio.toUtf8();
    if (mailEsAscii(utf8)) {
        return utf8;
    }
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

// The display name of "Name <address>" (its quotes taken off); empty without one.
QString mailNombre(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'\r').remove(u'\n');
    const qsizetype abre = t.lastIndexOf(u'<');
    // With the bracket at position 0 there is no name in front of it. For "Ventas" <x>, quotes
    // included, the bracket is at 9 and the text before it, trimmed and without its quotes, gives
    // Ventas.
    if (abre <= 0 || t.lastIndexOf(u'>') < abre) {
        return {};
    }
    QString nombre = t.left(abre).trimmed();
    if (nombre.size() >= 2 && nombre.startsWith(u'"') && nombre.endsWith(u'"')) {
        nombre = nombre.mid(1, nombre.size() - 2).trimmed();
    }
    return nombre;
}

// The address inside "Name <address>", or the whole text trimmed.
QByteArray mailDireccion(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(u'\r').remove(u'\n');
    const qsizetype abre = t.lastIndexOf(u'<');
    const qsizetype cierra = t.lastIndexOf(u'>');
    // Position 0 is accepted here, unlike in mailNombre: <x> has an address but no name. The last
    // brackets count, so a "<" inside the name does no harm to the result.
    const QString direccion = abre >= 0 && cierra > abre ? t.mid(abre + 1, cierra - abre - 1).trimmed() : t;
    return direccion.toUtf8();
}

// A mailbox as a header holds it: the address, or the name (an encoded word when it is not
// ASCII, quoted otherwise) and the address between angle brackets.
QByteArray mailBuzon(const QString &nombre, const QString &direccion)
{
    const QByteArray dir = mailDireccion(direccion);
    QString limpio = nombre.trimmed();
    // The name is put between double quotes below, so a double quote within it would end it early;
    // it becomes an apostrophe.
    limpio.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'"', u'\'');
    if (limpio.isEmpty()) {
        return dir;
    }
    const QByteArray utf8 = limpio.toUtf8();
    return (mailEsAscii(utf8) ? "\"" + utf8 + "\"" : "=?UTF-8?B?" + utf8.toBase64() + "?=") + " <" + dir +
           ">";
}

// Cuts the base64 text into lines of 76 characters, the longest MIME allows. 100 bytes make 136
// characters, so a line of 76 and one of 60. The last line ends with CRLF too, which lets a
// boundary follow directly; empty input gives no line.
QByteArray mailBase64Lineas(const QByteArray &bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QByteArray salida;
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        salida += b64.mid(i, 76) + "\r\n";
    }
    return salida;
}

QByteArray mailParteTexto(const QByteArray &tipo, const QStringList &lineas)
{
    QByteArray cuerpo = lineas.join(QStringLiteral("\r\n")).toUtf8();
    // The order matters: CRLF is first reduced to LF, so that it is not counted as two breaks when
    // the single CR is replaced. Only then does each LF become CRLF, the line end of mail.
    cuerpo.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    QByteArray parte = "Content-Type: " + tipo + "; charset=UTF-8\r\n";
    if (mailEsAscii(cuerpo)) {
        // The closing CRLF puts the next boundary at the start of a line. The base64 branch needs
        // none, since mailBase64Lineas ends its last line itself.
        parte += "Content-Transfer-Encoding: 7bit\r\n\r\n" + cuerpo + "\r\n";
    } else {
        parte += "Content-Transfer-Encoding: base64\r\n\r\n" + mailBase64Lineas(cuerpo);
    }
    return parte;
}

// The lines of an HTML message: as they are when they are HTML already, else each one a paragraph
// of escaped text.
QStringList mailHtml(const QStringList &lineas)
{
    const QString todo = lineas.join(u'\n');
    // Only known tag names count, so a plain text such as "2 < 3" is still escaped. One tag found
    // anywhere makes the whole message HTML, and no line of it is escaped.
    static const QRegularExpression etiqueta(
        QStringLiteral("<\\s*/?\\s*(html|body|head|p|br|div|span|table|tr|td|th|b|i|u|a|h[1-6]|ul|ol|li|font|"
                       "strong|em|img|style|pre|hr)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    if (etiqueta.match(todo).hasMatch()) {
        return lineas;
    }
    QStringList html{QStringLiteral("<html><body>")};
    for (const QString &l : lineas) {
        html << (l.trimmed().isEmpty() ? QStringLiteral("<br>")
                                       : QStringLiteral("<p>") + l.toHtmlEscaped() + QStringLiteral("</p>"));
    }
    html << QStringLiteral("</body></html>");
    return html;
}

// The plain text of HTML lines: the tags taken off (a paragraph or line break ends a line), the
// entities read.
QStringList mailTextoDeHtml(const QStringList &lineas)
{
    QString t = lineas.join(u'\n');
    static const QRegularExpression fin(QStringLiteral("<\\s*(br|/p|/div|/tr|/h[1-6]|/li)\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression etiqueta(QStringLiteral("<[^>]*>"));
    // The closing tags have to become line breaks before the other tags are removed; otherwise
    // neighbouring paragraphs would run together.
    t.replace(fin, QStringLiteral("\n"));
    t.remove(etiqueta);
    // The ampersand is read last: "&amp;lt;" has to end as the text "&lt;", and reading it first
    // would turn it into "<".
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QStringList salida;
    for (const QString &l : t.split(u'\n')) {
        if (!l.trimmed().isEmpty()) {
            salida << l.trimmed();
        }
    }
    return salida;
}

// An underscore does not occur in base64, so the mark cannot match an encoded line. The new UUID
// in each call gives nested multiparts different boundaries, which a reader needs to tell them
// apart.
QByteArray mailFrontera()
{
    return "=_CardoParte_" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

// Each part must bring its own headers and end with CRLF, because the boundary is added straight
// after it. The result opens with its own Content-Type, so it can in turn be a part of another
// multipart, as the "alternative" text is inside "mixed".
QByteArray mailMultiparte(const QByteArray &subtipo, const std::vector<QByteArray> &partes)
{
    const QByteArray frontera = mailFrontera();
    QByteArray salida = "Content-Type: multipart/" + subtipo + "; boundary=\"" + frontera + "\"\r\n\r\n";
    for (const QByteArray &parte : partes) {
        salida += "--" + frontera + "\r\n" + parte;
    }
    salida += "--" + frontera + "--\r\n";
    return salida;
}

// Read callback of curl: user points to the message and the position reached in it. It copies no
// more than the buffer holds and moves the position on. A message of 40000 bytes and a buffer of
// 16384 give 16384, 16384, 7232 and then 0, which tells curl that the message has ended.
size_t mailLee(char *destino, size_t tamano, size_t cuenta, void *user)
{
    auto *fuente = static_cast<std::pair<const QByteArray *, qsizetype> *>(user);
    const qsizetype resta = fuente->first->size() - fuente->second;
    const qsizetype n = qMin<qsizetype>(resta, qsizetype(tamano * cuenta));
    memcpy(destino, fuente->first->constData() + fuente->second, size_t(n));
    fuente->second += n;
    return size_t(n);
}

} // namespace

QStringList textosSeguridadEmail()
{
    // The position of a text is the number of its SeguridadEmail value, so the order here must
    // follow the enumeration.
    return {QString::fromUtf8("STARTTLS si el servidor lo ofrece"), QString::fromUtf8("STARTTLS obligatorio"),
            QString::fromUtf8("TLS implícito (puerto 465)"), QString::fromUtf8("Ninguna (sin cifrar)")};
}

QString claveCorreoGuardada(const QString &clave)
{
    return clave.isEmpty() ? QString() : cifraClave(clave);
}

QString claveCorreoLeida(const QString &guardada)
{
    // Scrambled text is taken to be pairs of hexadecimal digits, at least two pairs. "A1B2" goes
    // to descifraClave; "A1B", with an odd count, and "A1", with one pair, are returned unchanged.
    static const QRegularExpression cifrada(QStringLiteral("^(?:[0-9A-Fa-f]{2}){2,}$"));
    return cifrada.match(guardada).hasMatch() ? descifraClave(guardada) : guardada;
}

// Defined here so that the header needs no curl types.
struct EmailService::Conexion
{
    MailCurl curl;
};

// The constructor and destructor must stay below Conexion: unique_ptr can delete it only where the
// type is complete.
EmailService::EmailService() = default;
EmailService::~EmailService() = default;

void EmailService::newEmail()
{
    mailServer.clear();
    user.clear();
    password.clear();
    fromAddress.clear();
    fromName.clear();
    replyTo.clear();
    port = 25;
    subType = EmailType::emtTexto;
    timeOut = 0;
    certificadosConfiables.clear();
    authMethod = AuthCardoEmail::authSinLogin;
    newBodyMessage();
}

void EmailService::newBodyMessage()
{
    toAddress.clear();
    toCarbonCopy.clear();
    toBlindCarbonCopy.clear();
    subject.clear();
    messageText.clear();
    attachments.clear();
}

namespace {

// A handle with the server, the protection and the login of the service; none, with the reason in
// error, when the mail library cannot be used.
MailCurl mailNuevo(const EmailService &s, char *errores, QString &error)
{
    // curlLibrary() may throw an Error, which becomes a message for the caller here. A pointer is
    // used because a reference could not be declared before the try block and bound inside it.
    const CurlLibrary *biblioteca = nullptr;
    try {
        biblioteca = &curlLibrary();
    } catch (const Error &problema) {
        error = problema.message();
        return nullptr;
    }
    const CurlLibrary &lib = *biblioteca;
    MailCurl curl(lib.easyInit());
    if (!curl) {
        error = QStringLiteral("No se pudo preparar la conexión de correo.");
        return curl;
    }
    CURL *c = curl.get();
    const QByteArray esquema = s.seguridad == SeguridadEmail::Implicito ? "smtps://" : "smtp://";
    const QByteArray url = esquema + s.mailServer.trimmed().toUtf8() + ':' + QByteArray::number(s.port);
    // curl keeps a copy of string options, so the local byte arrays may end with this function.
    lib.easySetopt(c, CURLOPT_URL, url.constData());
    lib.easySetopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // TRY goes on without TLS when the server does not offer it. Requiere and Implicito both fall
    // to ALL, which makes the transfer fail instead.
    lib.easySetopt(c, CURLOPT_USE_SSL,
                   long(s.seguridad == SeguridadEmail::Intenta   ? CURLUSESSL_TRY
                        : s.seguridad == SeguridadEmail::Ninguna ? CURLUSESSL_NONE
                                                                 : CURLUSESSL_ALL));
    lib.easySetopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easySetopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file the option is left unset, and curl goes on with its default certificates.
    const QByteArray certificados = QFile::encodeName(s.certificadosConfiables);
    if (!certificados.isEmpty())
        lib.easySetopt(c, CURLOPT_CAINFO, certificados.constData());
    // Keeps curl from using signals for its time-outs, which do not suit a program with several
    // threads.
    lib.easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    // The asterisk matches every host, so a proxy set in the environment is not used for mail.
    lib.easySetopt(c, CURLOPT_NOPROXY, "*");
    // curl reads numeric options as long, hence the type. A timeOut of 10 allows 10 seconds to
    // connect and 40 for the whole transfer; 0 or a negative value gives 30 and 120.
    const long espera = s.timeOut > 0 ? s.timeOut : 30;
    lib.easySetopt(c, CURLOPT_CONNECTTIMEOUT, espera);
    lib.easySetopt(c, CURLOPT_TIMEOUT, espera * 4);
    lib.easySetopt(c, CURLOPT_ERRORBUFFER, errores);
    // With another method the user and password are not handed to curl, even when they are filled
    // in.
    if (s.authMethod == AuthCardoEmail::authLogin) {
        const QByteArray usuario = s.user.toUtf8();
        const QByteArray clave = s.password.toUtf8();
        lib.easySetopt(c, CURLOPT_USERNAME, usuario.constData()); // curl keeps its own copies
        lib.easySetopt(c, CURLOPT_PASSWORD, clave.constData());
    }
    return curl;
}

// The reason of a failure in the user's words; the library's own text only for what has none.
QString mailError(CURLcode rc, const char *errores, const EmailService &s)
{
    const QString servidor = QStringLiteral("%1:%2").arg(s.mailServer.trimmed()).arg(s.port);
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QString::fromUtf8("No se encontró el servidor de correo %1.").arg(s.mailServer.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8("El servidor de correo %1 no acepta conexiones.").arg(servidor);
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromUtf8("El servidor de correo %1 no respondió a tiempo.").arg(servidor);
    case CURLE_USE_SSL_FAILED:
        return QString::fromUtf8("El servidor de correo %1 no ofrece una conexión segura (STARTTLS); "
                                 "no se envió nada.")
            .arg(servidor);
    // With implicit TLS these codes often mean that the port speaks plain SMTP and the handshake
    // broke, so the text points to the port. With the other protections they are told as a lost
    // connection.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return s.seguridad == SeguridadEmail::Implicito
                   ? QString::fromUtf8(
                         "No se pudo abrir la conexión segura (TLS) con el servidor de correo %1: "
                         "revise que el puerto sea el de TLS implícito (usualmente 465).")
                         .arg(servidor)
                   : QString::fromUtf8("Se perdió la conexión con el servidor de correo %1.").arg(servidor);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QString::fromUtf8("El certificado del servidor de correo %1 no es válido para ese nombre.")
            .arg(servidor);
    case CURLE_LOGIN_DENIED:
        return QString::fromUtf8("El servidor de correo rechazó el usuario o la clave.");
    case CURLE_SEND_FAIL_REWIND:
    case CURLE_ABORTED_BY_CALLBACK:
        break;
    default:
        break;
    }
    // curl's error buffer is more exact than the general text of the code, but it can be empty;
    // then easyStrerror supplies the reason.
    const QString detalle = QString::fromUtf8(errores).trimmed();
    return QString::fromUtf8("No se pudo enviar el correo por %1: %2")
        .arg(servidor, detalle.isEmpty() ? QString::fromUtf8(curlLibrary().easyStrerror(rc)) : detalle);
}

} // namespace

bool EmailService::conectaServidor(QString &error)
{
    // The old connection goes first, so after a failed attempt conectado() answers false.
    m_conexion.reset();
    char errores[CURL_ERROR_SIZE] = {};
    MailCurl curl = mailNuevo(*this, errores, error);
    if (!curl) {
        return false;
    }
    const CurlLibrary &lib = curlLibrary();
    // Makes easyPerform stop once the connection is set up, before any message is sent.
    lib.easySetopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    const CURLcode rc = lib.easyPerform(curl.get());
    if (rc != CURLE_OK) {
        error = mailError(rc, errores, *this);
        return false;
    }
    m_conexion = std::make_unique<Conexion>();
    m_conexion->curl = std::move(curl);
    return true;
}

bool EmailService::conectado() const
{
    // Tells that the last connection succeeded and has not been let go; the server is not asked
    // again.
    return m_conexion != nullptr;
}

QStringList EmailService::destinatariosSobre() const
{
    QStringList todos;
    // Blank lines are left out, but an address found in two lists appears twice.
    for (const QStringList *lista : {&toAddress, &toCarbonCopy, &toBlindCarbonCopy}) {
        for (const QString &linea : *lista) {
            if (!linea.trimmed().isEmpty()) {
                todos << QString::fromUtf8(mailDireccion(linea));
            }
        }
    }
    return todos;
}

QByteArray EmailService::mensajeMime() const
{
    const auto lista = [](const QStringList &lineas) {
        QByteArrayList partes;
        for (const QString &linea : lineas) {
            if (!linea.trimmed().isEmpty()) {
                // The line is passed whole as the address, since mailBuzon takes the part between
                // the brackets itself.
                partes << mailBuzon(mailNombre(linea), linea);
            }
        }
        return partes.join(", ");
    };
    QByteArray m;
    // fromName goes before a name written inside fromAddress, which is used only when fromName is
    // blank.
    m +=
        "From: " + mailBuzon(fromName.trimmed().isEmpty() ? mailNombre(fromAddress) : fromName, fromAddress) +
        "\r\n";
    if (!replyTo.trimmed().isEmpty()) {
        m += "Reply-To: " + mailBuzon(mailNombre(replyTo), replyTo) + "\r\n";
    }
    m += "To: " + lista(toAddress) + "\r\n";
    const QByteArray copias = lista(toCarbonCopy);
    if (!copias.isEmpty()) {
        m += "Cc: " + copias + "\r\n";
    }
    m += "Subject: " + mailEncabezado(subject) + "\r\n";
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // Without an "@" the search gives -1, so the cut starts at 0 and the whole text is the domain.
    // If the result is empty or still holds an "@", the fixed name takes its place.
    const QByteArray dominio = mailDireccion(fromAddress).mid(mailDireccion(fromAddress).indexOf('@') + 1);
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" +
         (dominio.isEmpty() || dominio.contains('@') ? QByteArray("cardo.local") : dominio) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";

    const QByteArray tipoTexto = subType == EmailType::emtHTML ? "text/html" : "text/plain";
    std::vector<QByteArray> archivos;
    QMimeDatabase tipos;
    for (const QString &ruta : attachments) {
        const QFileInfo info(ruta.trimmed());
        QFile archivo(info.filePath());
        if (ruta.trimmed().isEmpty() || !info.isFile() || !archivo.open(QIODevice::ReadOnly)) {
            continue; // a missing attachment is skipped
        }
        // The name goes between double quotes in two headers, so quotes within it become
        // apostrophes.
        const QByteArray nombre = mailEncabezado(info.fileName()).replace('"', "'");
        archivos.push_back(
            "Content-Type: " + tipos.mimeTypeForFile(info).name().toLatin1() + "; name=\"" + nombre +
            "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
            nombre + "\"\r\n\r\n" + mailBase64Lineas(archivo.readAll()));
    }
    // An HTML text travels with its plain text as the alternative.
    const QByteArray texto =
        subType == EmailType::emtHTML
            ? mailMultiparte("alternative",
                             {mailParteTexto("text/plain", mailTextoDeHtml(mailHtml(messageText))),
                              mailParteTexto("text/html", mailHtml(messageText))})
            : mailParteTexto(tipoTexto, messageText);
    // Without files the text part, with its own Content-Type, completes the headers and no "mixed"
    // wrapper is needed.
    if (archivos.empty()) {
        m += texto;
        return m;
    }
    // The files go beside the text.
    std::vector<QByteArray> partes;
    // The text goes in first, because mail readers show the first part as the body.
    partes.push_back(texto);
    partes.insert(partes.end(), archivos.begin(), archivos.end());
    m += mailMultiparte("mixed", partes);
    return m;
}

bool EmailService::sendEmail(QString &error)
{
    errorMsg.clear();
    QString fallo;
    // A failed connection is tried once more; fallo then holds the reason of the second attempt.
    if (!conectaServidor(fallo) && !conectaServidor(fallo)) {
        error = fallo;
        return false;
    }
    const QStringList sobre = destinatariosSobre();
    bool hayDestinatario = false;
    for (const QString &linea : toAddress) {
        hayDestinatario = hayDestinatario || !linea.trimmed().isEmpty();
    }
    // Only toAddress counts here: copies or blind copies alone do not make a message that can be
    // sent.
    if (!hayDestinatario) {
        return false;
    }
    const QByteArray mensaje = mensajeMime();
    // The checked connection is let go before the message goes on a connection of its own, so a
    // server that takes one connection per client is not kept waiting.
    m_conexion.reset();
    char errores[CURL_ERROR_SIZE] = {};
    MailCurl curl = mailNuevo(*this, errores, error);
    if (!curl) {
        return false;
    }
    const CurlLibrary &lib = curlLibrary();
    const QByteArray remitente = "<" + mailDireccion(fromAddress) + ">";
    lib.easySetopt(curl.get(), CURLOPT_MAIL_FROM, remitente.constData());
    // The recipient list, the message and the read position are given to curl as pointers, so they
    // must all live until easyPerform returns.
    MailSlist destinatarios;
    for (const QString &d : sobre) {
        destinatarios.agrega("<" + d.toUtf8() + ">");
    }
    lib.easySetopt(curl.get(), CURLOPT_MAIL_RCPT, destinatarios.lista);
    std::pair<const QByteArray *, qsizetype> lectura{&mensaje, 0};
    lib.easySetopt(curl.get(), CURLOPT_READFUNCTION, mailLee);
    lib.easySetopt(curl.get(), CURLOPT_READDATA, &lectura);
    // For SMTP this is what makes curl send a message, reading it through mailLee.
    lib.easySetopt(curl.get(), CURLOPT_UPLOAD, 1L);
    const CURLcode rc = lib.easyPerform(curl.get());
    if (rc != CURLE_OK) {
        error = errorMsg.isEmpty() ? mailError(rc, errores, *this) : errorMsg;
        return false;
    }
    return true;
}

} // namespace cardo
