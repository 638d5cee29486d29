#include "smtp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace cardo {

SmtpListener::SmtpListener(QByteArray usuario, QByteArray clave)
    : m_usuario(std::move(usuario))
    , m_clave(std::move(clave))
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    dir.sin_port = 0;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&dir), sizeof dir) != 0 ||
        ::listen(m_socket, 8) != 0) {
        throw std::runtime_error("SMTP listener cannot listen");
    }
    socklen_t largo = sizeof dir;
    ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&dir), &largo);
    m_port = ntohs(dir.sin_port);
    m_hilo = std::thread([this] { atiende(); });
}

SmtpListener::~SmtpListener()
{
    m_fin = true;
    m_hilo.join();
    ::close(m_socket);
}

std::vector<SmtpListener::Sesion> SmtpListener::sesiones() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sesiones;
}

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
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const int cliente = ::accept(m_socket, nullptr, nullptr);
        if (cliente >= 0) {
            m_atendiendo.emplace_back([this, cliente] {
                sesion(cliente);
                ::close(cliente);
            });
        }
    }
    for (std::thread &t : m_atendiendo) {
        t.join();
    }
}

namespace {

// Reads one line (without its CRLF); false when the peer went away or stayed silent 10 s.
bool smtpLinea(int cliente, QByteArray &pendiente, QByteArray &linea, const std::atomic<bool> &fin)
{
    for (int esperas = 0; esperas < 200 && !fin;) {
        const qsizetype fin_ = pendiente.indexOf("\r\n");
        if (fin_ >= 0) {
            linea = pendiente.left(fin_);
            pendiente.remove(0, fin_ + 2);
            return true;
        }
        pollfd p{cliente, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            ++esperas;
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::recv(cliente, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        pendiente.append(buffer, qsizetype(n));
    }
    return false;
}

void smtpDice(int cliente, const QByteArray &texto)
{
    const QByteArray linea = texto + "\r\n";
    ::send(cliente, linea.constData(), size_t(linea.size()), MSG_NOSIGNAL);
}

} // namespace

void SmtpListener::sesion(int cliente)
{
    Sesion s;
    QByteArray pendiente;
    QByteArray linea;
    // The session is kept from its start and brought up to date before every reply, so that
    // a client that has its answer finds what the listener received.
    std::size_t indice = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        indice = m_sesiones.size();
        m_sesiones.push_back(s);
    }
    const auto guarda = [&] {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sesiones[indice] = s;
    };
    smtpDice(cliente, "220 127.0.0.1 ESMTP prueba");
    const auto revisaLogin = [&](const QByteArray &b64) {
        const QList<QByteArray> partes = QByteArray::fromBase64(b64).split('\0');
        if (partes.size() == 3) {
            s.usuario = partes[1];
            s.clave = partes[2];
        }
        const bool bien = !m_usuario.isEmpty() && s.usuario == m_usuario && s.clave == m_clave;
        guarda();
        smtpDice(cliente, bien ? "235 2.7.0 Authentication successful"
                               : "535 5.7.8 Authentication credentials invalid");
    };
    while (smtpLinea(cliente, pendiente, linea, m_fin)) {
        const QByteArray orden = linea.left(4).toUpper();
        if (orden == "EHLO" || orden == "HELO") {
            if (m_usuario.isEmpty()) {
                smtpDice(cliente, "250 127.0.0.1");
            } else {
                smtpDice(cliente, "250-127.0.0.1");
                smtpDice(cliente, "250 AUTH PLAIN");
            }
        } else if (linea.toUpper().startsWith("AUTH PLAIN")) {
            const QByteArray inicial = linea.mid(10).trimmed();
            if (!inicial.isEmpty()) {
                revisaLogin(inicial);
            } else {
                smtpDice(cliente, "334 ");
                if (!smtpLinea(cliente, pendiente, linea, m_fin)) {
                    break;
                }
                revisaLogin(linea);
            }
        } else if (orden == "MAIL") {
            s.remitente = linea.mid(linea.indexOf(':') + 1).trimmed();
            guarda();
            smtpDice(cliente, "250 2.1.0 Ok");
        } else if (orden == "RCPT") {
            s.destinatarios.push_back(linea.mid(linea.indexOf(':') + 1).trimmed());
            guarda();
            smtpDice(cliente, "250 2.1.5 Ok");
        } else if (orden == "DATA") {
            smtpDice(cliente, "354 End data with <CR><LF>.<CR><LF>");
            QByteArray datos;
            bool completo = false;
            while (smtpLinea(cliente, pendiente, linea, m_fin)) {
                if (linea == ".") {
                    completo = true;
                    break;
                }
                datos += (linea.startsWith("..") ? linea.mid(1) : linea) + "\r\n";
            }
            if (!completo) {
                break;
            }
            s.datos = datos;
            guarda();
            smtpDice(cliente, "250 2.0.0 Ok: queued");
        } else if (orden == "QUIT") {
            smtpDice(cliente, "221 2.0.0 Bye");
            break;
        } else if (orden == "RSET" || orden == "NOOP") {
            smtpDice(cliente, "250 2.0.0 Ok");
        } else {
            smtpDice(cliente, "502 5.5.2 Error: command not recognized");
        }
    }
    guarda();
}

} // namespace cardo
