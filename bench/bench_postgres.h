#pragma once

// A throw-away PostgreSQL cluster for a benchmark program, made as the tests make theirs: initdb
// in a temporary folder (under /dev/shm when there is one, so the disk's speed is not what is
// measured), a postmaster on a free loopback port with its socket in that folder, trust
// authentication for the superuser "postgres", no fsync. As root, initdb and the server run as
// the system user "postgres". Stopped when the object goes. To look into a run, the environment's
// CARDO_BENCH_PG_OPCIONES goes to the server's command line (say "-c log_min_duration_statement=50")
// and CARDO_BENCH_PG_LOG names a file that the server's log is copied to when it stops.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cardo {

class BenchPostgres final
{
public:
    BenchPostgres() = default;
    BenchPostgres(const BenchPostgres &) = delete;
    BenchPostgres &operator=(const BenchPostgres &) = delete;
    ~BenchPostgres() { detiene(); }

    // Empty when the cluster runs, else why it does not.
    QString arranca()
    {
        m_bin = binarios();
        if (m_bin.isEmpty()) {
            return QStringLiteral("no PostgreSQL server binaries under /usr/lib/postgresql");
        }
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/cardo-bench-pg-XXXXXX"));
        if (!m_dir->isValid()) {
            return QStringLiteral("no temporary folder for the cluster");
        }
        if (geteuid() == 0) {
            const passwd *user = getpwnam("postgres");
            if (user == nullptr ||
                chown(QFile::encodeName(m_dir->path()).constData(), user->pw_uid, user->pw_gid) != 0) {
                return QStringLiteral("running as root without a system user \"postgres\"");
            }
            m_comoPostgres = true;
        }
        m_data = m_dir->filePath(QStringLiteral("data"));
        QString salida;
        if (!corre(QStringLiteral("initdb"),
                   {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("postgres"),
                    QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
                    QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
                   &salida)) {
            return QStringLiteral("initdb failed: ") + salida;
        }
        for (int intento = 0; intento < 3 && !m_corriendo; ++intento) {
            m_port = puertoLibre();
            const QString opciones =
                QStringLiteral("-k %1 -p %2 -h 127.0.0.1 -c fsync=off -c full_page_writes=off")
                    .arg(m_dir->path())
                    .arg(m_port) +
                QLatin1Char(' ') + qEnvironmentVariable("CARDO_BENCH_PG_OPCIONES");
            m_corriendo = corre(QStringLiteral("pg_ctl"),
                                {QStringLiteral("-D"), m_data, QStringLiteral("-l"),
                                 m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                 QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"), opciones,
                                 QStringLiteral("start")},
                                &salida);
        }
        return m_corriendo ? QString() : QStringLiteral("the server did not start: ") + salida;
    }

    // The URL of a system database of that name on the cluster (the server makes it).
    QString url(const QString &database) const
    {
        return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_port).arg(database);
    }

    void detiene()
    {
        if (m_corriendo) {
            corre(QStringLiteral("pg_ctl"),
                  {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                   QStringLiteral("-w"), QStringLiteral("stop")},
                  nullptr);
            m_corriendo = false;
            const QString log = qEnvironmentVariable("CARDO_BENCH_PG_LOG");
            if (!log.isEmpty()) {
                QFile::remove(log);
                QFile::copy(m_dir->filePath(QStringLiteral("server.log")), log);
            }
        }
    }

private:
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
        proceso.setWorkingDirectory(m_dir->path());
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

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
    QString m_data;
    int m_port = 0;
    bool m_comoPostgres = false;
    bool m_corriendo = false;
};

} // namespace cardo
