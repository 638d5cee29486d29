#pragma once

// A throw-away PostgreSQL cluster in a folder of the caller's, as the tests and the benchmarks
// make theirs: initdb, a postmaster on a free loopback port with its socket in that folder, trust
// authentication for the superuser "postgres", no fsync. As root, initdb and the server run as the
// system user "postgres" (initdb refuses to run as root). Stopped when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cardo {

class PostgresCluster final
{
public:
    PostgresCluster() = default;
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;
    ~PostgresCluster() { detiene(); }

    // Starts the cluster in the folder (which must exist and stay while it runs), with the
    // options after the server's own on its command line; empty when it runs, else the reason.
    QString arranca(const QString &carpeta, const QString &opciones = {})
    {
        m_dir = carpeta;
        m_bin = binarios();
        if (m_bin.isEmpty()) {
            return QStringLiteral("the PostgreSQL server binaries (/usr/lib/postgresql/*/bin, package "
                                  "postgresql) are not installed");
        }
        if (geteuid() == 0) {
            const passwd *user = getpwnam("postgres");
            if (user == nullptr) {
                return QStringLiteral(
                    "running as root and there is no system user \"postgres\" to run initdb");
            }
            if (chown(QFile::encodeName(m_dir).constData(), user->pw_uid, user->pw_gid) != 0) {
                return QStringLiteral("cannot hand the cluster's folder to the user \"postgres\"");
            }
            m_comoPostgres = true;
        }
        m_data = m_dir + QStringLiteral("/data");
        QString salida;
        if (!corre(QStringLiteral("initdb"),
                   {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("postgres"),
                    QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                    QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                   &salida)) {
            return QStringLiteral("initdb failed: ") + salida;
        }
        // A port found free may be taken before the server binds it: try a few.
        for (int intento = 0; intento < 3 && !m_corriendo; ++intento) {
            m_port = puertoLibre();
            QString todas = QStringLiteral("-k %1 -p %2 -h 127.0.0.1 -c fsync=off -c full_page_writes=off")
                                .arg(m_dir)
                                .arg(m_port);
            if (!opciones.isEmpty()) {
                todas += QLatin1Char(' ') + opciones;
            }
            m_corriendo = corre(QStringLiteral("pg_ctl"),
                                {QStringLiteral("-D"), m_data, QStringLiteral("-l"), log(),
                                 QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                                 QStringLiteral("-o"), todas, QStringLiteral("start")},
                                &salida);
        }
        return m_corriendo ? QString() : QStringLiteral("the PostgreSQL server did not start: ") + salida;
    }

    // Stops a running cluster at once (its data is thrown away anyway).
    void detiene()
    {
        if (m_corriendo) {
            corre(QStringLiteral("pg_ctl"),
                  {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                   QStringLiteral("-w"), QStringLiteral("stop")},
                  nullptr);
            m_corriendo = false;
        }
    }

    bool corriendo() const { return m_corriendo; }
    int port() const { return m_port; }
    // The server's log.
    QString log() const { return m_dir + QStringLiteral("/server.log"); }

private:
    // The newest installed server's binaries.
    static QString binarios()
    {
        const QDir root(QStringLiteral("/usr/lib/postgresql"));
        QStringList versiones = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versiones.begin(), versiones.end(),
                  [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &v : std::as_const(versiones)) {
            const QString bin = root.filePath(v + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb")) &&
                QFile::exists(bin + QStringLiteral("/pg_ctl"))) {
                return bin;
            }
        }
        return {};
    }

    static int puertoLibre()
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0) {
            return 0;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = 0;
        if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
        ::close(probe);
        return port;
    }

    bool corre(const QString &tool, const QStringList &argumentos, QString *salida) const
    {
        QProcess proceso;
        proceso.setWorkingDirectory(m_dir); // the user "postgres" may not enter the current one
        proceso.setProcessChannelMode(QProcess::MergedChannels);
        const QString programa = m_bin + QLatin1Char('/') + tool;
        if (m_comoPostgres) {
            proceso.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                      programa} +
                              argumentos);
        } else {
            proceso.start(programa, argumentos);
        }
        const bool termino = proceso.waitForFinished(120'000);
        if (salida != nullptr) {
            *salida = QString::fromLocal8Bit(proceso.readAll());
        }
        return termino && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    }

    QString m_dir;
    QString m_bin;
    QString m_data;
    int m_port = 0;
    bool m_comoPostgres = false;
    bool m_corriendo = false;
};

} // namespace cardo
