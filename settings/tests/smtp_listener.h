#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTemporaryFile;

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cardo {

// A small SMTP server on 127.0.0.1 for tests: it greets, answers EHLO with AUTH PLAIN, checks
// the login against the one given, accepts MAIL, RCPT and DATA and keeps what each session
// received. With TLS it offers STARTTLS, or speaks TLS from the first byte, with a self-signed
// certificate for 127.0.0.1 made when it starts (written to certificado() for the client to trust).
// Each session is served on its own thread; every wait is bounded.
class SmtpListener final
{
public:
    enum class Tls { Ninguno, Starttls, Implicito };

    struct Sesion
    {
        bool cifrada = false; // TLS was on when the session ended
        QByteArray usuario;   // empty without a login
        QByteArray clave;
        QByteArray remitente;
        std::vector<QByteArray> destinatarios;
        QByteArray datos; // the message as received, dot-stuffing undone
    };

    // With an empty user no login is asked for, and any login is refused.
    explicit SmtpListener(QByteArray usuario = {}, QByteArray clave = {}, Tls tls = Tls::Ninguno);
    ~SmtpListener();
    SmtpListener(const SmtpListener &) = delete;
    SmtpListener &operator=(const SmtpListener &) = delete;

    int port() const { return m_port; }
    // The PEM file of the server's certificate; empty without TLS.
    QString certificado() const { return m_certificado; }
    std::vector<Sesion> sesiones() const;
    // The sessions that delivered a message.
    std::vector<Sesion> mensajes() const;

private:
    void atiende();
    void sesion(int cliente);

    QByteArray m_usuario;
    QByteArray m_clave;
    Tls m_tls = Tls::Ninguno;
    void *m_contexto = nullptr; // the TLS context (SSL_CTX)
    std::unique_ptr<QTemporaryFile> m_archivoCertificado;
    QString m_certificado;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
    std::vector<std::thread> m_atendiendo; // one per session, joined when the listener ends
    mutable std::mutex m_mutex;
    std::vector<Sesion> m_sesiones;
};

} // namespace cardo
