#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace cardo {

// A small SMTP server on 127.0.0.1 for tests: it greets, answers EHLO with AUTH PLAIN, checks
// the login against the one given, accepts MAIL, RCPT and DATA and keeps what each session
// received. Each session is served on its own thread; every wait is bounded.
class SmtpListener final
{
public:
    struct Sesion
    {
        QByteArray usuario; // empty without a login
        QByteArray clave;
        QByteArray remitente;
        std::vector<QByteArray> destinatarios;
        QByteArray datos; // the message as received, dot-stuffing undone
    };

    // With an empty user no login is asked for, and any login is refused.
    explicit SmtpListener(QByteArray usuario = {}, QByteArray clave = {});
    ~SmtpListener();
    SmtpListener(const SmtpListener &) = delete;
    SmtpListener &operator=(const SmtpListener &) = delete;

    int port() const { return m_port; }
    std::vector<Sesion> sesiones() const;
    // The sessions that delivered a message.
    std::vector<Sesion> mensajes() const;

private:
    void atiende();
    void sesion(int cliente);

    QByteArray m_usuario;
    QByteArray m_clave;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_fin{false};
    std::thread m_hilo;
    std::vector<std::thread> m_atendiendo; // one per session, joined when the listener ends
    mutable std::mutex m_mutex;
    std::vector<Sesion> m_sesiones;
};

} // namespace cardo
