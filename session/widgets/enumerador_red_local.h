#pragma once

#include "session/widgets/enumerador_red.h"

#include <QString>
#include <QStringList>

namespace cardo {

// The network as this machine knows it, without a network-wide browsing service: the servers
// are this computer and the hosts named in the hosts file; the printers are this computer's
// print queues, listed in the printcap file of the print system, below this computer's node.
class EnumeradorRedLocal final : public EnumeradorRed
{
public:
    // The files read; the first printcap file that exists is used.
    struct Archivos
    {
        QString hosts = QStringLiteral("/etc/hosts");
        QStringList printcap = {QStringLiteral("/etc/printcap"), QStringLiteral("/run/cups/printcap")};
        QString computadora; // empty: this computer's name
    };

    EnumeradorRedLocal();
    explicit EnumeradorRedLocal(Archivos archivos);

    int enumera(const NetResA *padre, bool impresoras, std::vector<NetResA> &recursos) override;

    // The host names of a hosts file's text, in order and without repeats, leaving out the
    // loopback and multicast entries.
    static QStringList hostsDeTexto(const QString &texto);
    // The queue names of a printcap file's text, in order.
    static QStringList colasDeTexto(const QString &texto);

private:
    QString computadora() const;

    Archivos m_archivos;
};

} // namespace cardo
