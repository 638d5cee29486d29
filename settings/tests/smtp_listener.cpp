/*
 * Runs a small SMTP server on the loopback address that records what its clients send. The
 * constructor prepares the certificate if TLS is wanted, binds a free port and starts a thread in
 * atiende, which gives each connection its own thread in sesion. A session works on its own Sesion
 * and publishes it into m_sesiones under m_mutex, from which tests get copies. The destructor
 * raises m_fin and waits for the threads before it releases the socket and the TLS context they
 * use.
 */
#include "smtp_listener.h"

#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <sys/time.h>

namespace cardo {

namespace {

// A TLS context with a self-signed certificate for 127.0.0.1, valid from an hour ago for a day,
// whose PEM text goes to pem.
SSL_CTX *contextoTls(QByteArray &pem)
{
    // An elliptic-curve key is made almost at once, unlike an RSA one, so each listener can have
    // its own.
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    SSL_CTX *contexto = SSL_CTX_new(TLS_server_method());
    if (key == nullptr || cert == nullptr || contexto == nullptr) {
        throw std::runtime_error("no key or certificate for the SMTP listener");
    }
    // The field counts from zero, so 2 means X.509 version 3, the one that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    // Clients that connect to an IP address look for it in the alternative names. CA:TRUE lets the
    // certificate act as its own authority once a client is told to trust it.
    for (const auto &[nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, nullptr, nid, valor);
        // The certificate takes a copy of the extension, so this one is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // The signature covers all the fields set above, so a later change to them would invalidate
    // it.
    X509_sign(cert, key, EVP_sha256());
    // The context takes its own references to certificate and key, which is why both can be freed
    // before returning.
    SSL_CTX_use_certificate(contexto, cert);
    SSL_CTX_use_PrivateKey(contexto, key);
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char *datos = nullptr;
    // datos points into the memory of the BIO, so its bytes must be copied before the BIO is
    // freed.
    const long largo = BIO_get_mem_data(bio, &datos);
    pem = QByteArray(datos, qsizetype(largo));
    BIO_free(bio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return contexto;
}

} // namespace

// Throws when the certificate or the socket cannot be set up, so a constructed listener is already
// accepting connections.
SmtpListener::SmtpListener(QByteArray usuario, QByteArray clave, Tls tls)
    : m_usuario(std::move(usuario))
    , m_clave(std::move(clave))
    , m_tls(tls)
{
    if (m_tls != Tls::Ninguno) {
        QByteArray pem;
        m_contexto = contextoTls(pem);
        // Kept as a member because the file is deleted with its object, and clients open it by
        // name while the listener lives.
        m_archivoCertificado = std::make_unique<QTemporaryFile>();
        if (!m_archivoCertificado->open() || m_archivoCertificado->write(pem) != pem.size() ||
            !m_archivoCertificado->flush()) {
            throw std::runtime_error("the SMTP listener cannot write its certificate");
        }
        m_certificado = m_archivoCertificado->fileName();
    }
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so listeners can run side by side; getsockname then
    // reads which it was.
    dir.sin_port = 0;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0 ||
        ::listen(m_socket, 8) != 0) {
        throw std::runtime_error("SMTP listener cannot listen");
    }
    socklen_t largo = sizeof dir;
    ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&dir), &largo);
    m_port = ntohs(dir.sin_port);
    // Comes last, since the thread uses the socket and the TLS context at once.
    m_hilo = std::thread([this] { atiende(); });
}

SmtpListener::~SmtpListener()
{
    // The order matters: the flag ends the loops, the join waits for atiende and, through it, for
    // the sessions, and only then are socket and context released.
    m_fin = true;
    m_hilo.join();
    ::close(m_socket);
    SSL_CTX_free(static_cast<SSL_CTX *>(m_contexto));
}

std::vector<SmtpListener::Sesion> SmtpListener::sesiones() const
{
    // The copy is made under the lock, so callers can go through it while sessions keep writing.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sesiones;
}

// Gives one entry for each session that completed a message. A session that sends several keeps
// the last one in datos.
std::vector<SmtpListener::Sesion> SmtpListener::mensajes() const
{
    std::vector<Sesion> con;
    for (const Sesion &s : sesiones()) {
        if (!s.datos.isEmpty()) {
            con.push_back(s);
        }
    }
    return con;
}

void SmtpListener::atiende()
{
    while (!m_fin) {
        pollfd p{m_socket, POLLIN, 0};
        // Waits at most 50 ms, so the loop soon notices m_fin even when nobody connects.
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const int cliente = ::accept(m_socket, nullptr, nullptr);
        if (cliente >= 0) {
            // A thread for each client keeps a slow or silent one from holding up the others. The
            // socket is closed after sesion returns, when its Canal has already ended the TLS.
            m_atendiendo.emplace_back([this, cliente] {
                sesion(cliente);
                ::close(cliente);
            });
        }
    }
    // Only this thread touches m_atendiendo, so it needs no lock.
    for (std::thread &t : m_atendiendo) {
        t.join();
    }
}

namespace {

// A session's connection: the socket, and its TLS once that is on.
struct Canal
{
    int socket = -1;
    SSL *tls = nullptr;

    // Ends the TLS but leaves the socket open, as that belongs to the thread that accepted it.
    ~Canal()
    {
        if (tls != nullptr) {
            SSL_shutdown(tls);
            SSL_free(tls);
        }
    }

    // TLS on over the socket (its handshake bounded by the socket's time-outs); false when it failed.
    bool cifra(SSL_CTX *contexto)
    {
        // Stored before the handshake, so the destructor frees it after a failure too. From then
        // on tls is set even though nothing is encrypted, and callers must stop using the channel
        // when this returns false.
        tls = SSL_new(contexto);
        SSL_set_fd(tls, socket);
        return SSL_accept(tls) == 1;
    }
};

// Reads one line (without its CRLF); false when the peer went away or stayed silent 10 s.
bool smtpLinea(Canal &canal, QByteArray &pendiente, QByteArray &linea, const std::atomic<bool> &fin)
{
    // 200 waits of 50 ms make the 10 s. Only silent waits count, and they add up over the whole
    // call.
    for (int esperas = 0; esperas < 200 && !fin;) {
        const qsizetype fin_ = pendiente.indexOf("\r\n");
        if (fin_ >= 0) {
            // What follows the line stays in pendiente for the next call: from "NOOP\r\nQU" the
            // line is "NOOP" and "QU" waits for its end.
            linea = pendiente.left(fin_);
            pendiente.remove(0, fin_ + 2);
            return true;
        }
        pollfd p{canal.socket, POLLIN, 0};
        // OpenSSL may hold bytes it has already decrypted, which poll cannot see on the socket;
        // waiting then could stall with the data at hand.
        if ((canal.tls == nullptr || SSL_pending(canal.tls) == 0) && ::poll(&p, 1, 50) <= 0) {
            ++esperas;
            continue;
        }
        char buffer[4096];
        const ssize_t n = canal.tls != nullptr ? SSL_read(canal.tls, buffer, int(sizeof buffer))
                                               : ::recv(canal.socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        pendiente.append(buffer, qsizetype(n));
    }
    return false;
}

void smtpDice(Canal &canal, const QByteArray &texto)
{
    const QByteArray linea = texto + "\r\n";
    // On the plain socket MSG_NOSIGNAL turns writing to a client that hung up into an error, not a
    // signal that would end the test program.
    if (canal.tls != nullptr) {
        SSL_write(canal.tls, linea.constData(), int(linea.size()));
    } else {
        ::send(canal.socket, linea.constData(), size_t(linea.size()), MSG_NOSIGNAL);
    }
}

} // namespace

void SmtpListener::sesion(int cliente)
{
    Canal canal{cliente};
    // Every read and write, the TLS handshake's too, gives up after 10 s.
    const timeval espera{10, 0};
    ::setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    ::setsockopt(cliente, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    Sesion s;
    QByteArray pendiente;
    QByteArray linea;
    // The session is kept from its start and brought up to date before every reply, so that
    // a client that has its answer finds what the listener received.
    std::size_t indice = 0;
    {
        // An index is kept, not a reference, because sessions added by other threads can move the
        // elements of the vector.
        std::lock_guard<std::mutex> lock(m_mutex);
        indice = m_sesiones.size();
        m_sesiones.push_back(s);
    }
    const auto guarda = [&] {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sesiones[indice] = s;
    };
    auto *contexto = static_cast<SSL_CTX *>(m_contexto);
    // Here the handshake precedes the greeting. If it fails, the session stays on record,
    // unencrypted and empty.
    if (m_tls == Tls::Implicito && !canal.cifra(contexto)) {
        guarda();
        return;
    }
    s.cifrada = canal.tls != nullptr;
    smtpDice(canal, "220 127.0.0.1 ESMTP prueba");
    // The decoded text is an identity, the user and the password parted by zero bytes: an empty
    // identity with "nomina" and "s3creta!" gives three parts. They are recorded even when
    // refused, so a test can see whether a password was sent at all.
    const auto revisaLogin = [&](const QByteArray &b64) {
        const QList<QByteArray> partes = QByteArray::fromBase64(b64).split('\0');
        if (partes.size() == 3) {
            s.usuario = partes[1];
            s.clave = partes[2];
        }
        // A listener built without a user refuses any login.
        const bool bien = !m_usuario.isEmpty() && s.usuario == m_usuario && s.clave == m_clave;
        guarda();
        smtpDice(canal, bien ? "235 2.7.0 Authentication successful"
                             : "535 5.7.8 Authentication credentials invalid");
    };
    while (smtpLinea(canal, pendiente, linea, m_fin)) {
        // Commands may come in any case, and four letters tell them apart, so STARTTLS is compared
        // as "STAR".
        const QByteArray orden = linea.left(4).toUpper();
        if (orden == "EHLO" || orden == "HELO") {
            QList<QByteArray> extensiones;
            // Offered only while the connection is in clear; the EHLO a client repeats after the
            // handshake no longer lists it.
            if (m_tls == Tls::Starttls && canal.tls == nullptr) {
                extensiones << "STARTTLS";
            }
            if (!m_usuario.isEmpty()) {
                extensiones << "AUTH PLAIN";
            }
            smtpDice(canal, QByteArray(extensiones.isEmpty() ? "250 " : "250-") + "127.0.0.1");
            for (qsizetype i = 0; i < extensiones.size(); ++i) {
                smtpDice(canal, QByteArray(i + 1 == extensiones.size() ? "250 " : "250-") + extensiones[i]);
            }
        } else if (orden == "STAR" && m_tls == Tls::Starttls && canal.tls == nullptr) {
            smtpDice(canal, "220 2.0.0 Ready to start TLS");
            // Drops anything sent in clear after STARTTLS, so it is not taken for part of the
            // encrypted session.
            pendiente.clear();
            if (!canal.cifra(contexto)) {
                break;
            }
            s.cifrada = true;
            guarda();
        } else if (linea.toUpper().startsWith("AUTH PLAIN")) {
            // The credentials may come on the same line, after the 10 characters of the command,
            // or on the next one, once the client has been answered with 334.
            const QByteArray inicial = linea.mid(10).trimmed();
            if (!inicial.isEmpty()) {
                revisaLogin(inicial);
            } else {
                smtpDice(canal, "334 ");
                if (!smtpLinea(canal, pendiente, linea, m_fin)) {
                    break;
                }
                revisaLogin(linea);
            }
        } else if (orden == "MAIL") {
            // Keeps everything after the colon, angle brackets included: "MAIL FROM:<a@b>" is
            // stored as "<a@b>".
            s.remitente = linea.mid(linea.indexOf(':') + 1).trimmed();
            guarda();
            smtpDice(canal, "250 2.1.0 Ok");
        } else if (orden == "RCPT") {
            s.destinatarios.push_back(linea.mid(linea.indexOf(':') + 1).trimmed());
            guarda();
            smtpDice(canal, "250 2.1.5 Ok");
        } else if (orden == "DATA") {
            smtpDice(canal, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray datos;
            bool completo = false;
            while (smtpLinea(canal, pendiente, linea, m_fin)) {
                if (linea == ".") {
                    completo = true;
                    break;
                }
                // Undoes the doubled dot: "..punto" is stored as ".punto". A lone dot never gets
                // here, as it ends the message.
                datos += (linea.startsWith("..") ? linea.mid(1) : linea) + "\r\n";
            }
            // A message cut off halfway is not stored, so mensajes gives back complete ones only.
            if (!completo) {
                break;
            }
            s.datos = datos;
            guarda();
            smtpDice(canal, "250 2.0.0 Ok: queued");
        } else if (orden == "QUIT") {
            smtpDice(canal, "221 2.0.0 Bye");
            break;
        } else if (orden == "RSET" || orden == "NOOP") {
            // RSET is just acknowledged; the sender and recipients recorded so far stay.
            smtpDice(canal, "250 2.0.0 Ok");
        } else {
            smtpDice(canal, "502 5.5.2 Error: command not recognized");
        }
    }
    guarda();
}

} // namespace cardo
