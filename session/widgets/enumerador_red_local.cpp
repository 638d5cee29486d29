#include "session/widgets/enumerador_red_local.h"

#include "foundation/error.h"
#include "foundation/os_utils.h"

#include <QFile>
#include <QRegularExpression>

namespace cardo {

// Files of the system are small; anything beyond this is not a hosts or printcap file.
static constexpr qint64 kEnumRedMaxArchivo = 4 * 1024 * 1024;

static bool enumRedLeeArchivo(const QString &ruta, QString &texto)
{
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    texto = QString::fromUtf8(file.read(kEnumRedMaxArchivo));
    return true;
}

static NetResA enumRedRecurso(const QString &nombre, int tipo, int display, int usage)
{
    NetResA r;
    r.setScope(recurso_red::kScopeGlobalNet);
    r.setResourceType(tipo);
    r.setDisplayType(display);
    r.setUsage(usage);
    r.setRemoteName(nombre);
    return r;
}

EnumeradorRedLocal::EnumeradorRedLocal() = default;

EnumeradorRedLocal::EnumeradorRedLocal(Archivos archivos)
    : m_archivos(std::move(archivos))
{}

QString EnumeradorRedLocal::computadora() const
{
    if (!m_archivos.computadora.isEmpty()) {
        return m_archivos.computadora;
    }
    try {
        return nombreComputadora();
    } catch (const Error &) {
        return {};
    }
}

QStringList EnumeradorRedLocal::hostsDeTexto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    QStringList hosts;
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        const qsizetype comentario = linea.indexOf(QLatin1Char('#'));
        if (comentario >= 0) {
            linea.truncate(comentario);
        }
        const QStringList campos = linea.split(blancos, Qt::SkipEmptyParts);
        if (campos.size() < 2) {
            continue;
        }
        const QString &direccion = campos.front();
        const bool interna = direccion.startsWith(QLatin1String("127.")) ||
                             direccion == QLatin1String("::1") ||
                             direccion.startsWith(QLatin1String("ff0"), Qt::CaseInsensitive) ||
                             direccion.startsWith(QLatin1String("fe00:"), Qt::CaseInsensitive) ||
                             direccion == QLatin1String("0.0.0.0");
        if (interna) {
            continue;
        }
        for (qsizetype i = 1; i < campos.size(); ++i) {
            const QString &nombre = campos.at(i);
            if (nombre.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                nombre.startsWith(QLatin1String("ip6-"), Qt::CaseInsensitive) ||
                hosts.contains(nombre, Qt::CaseInsensitive)) {
                continue;
            }
            hosts.append(nombre);
        }
    }
    return hosts;
}

QStringList EnumeradorRedLocal::colasDeTexto(const QString &texto)
{
    QStringList colas;
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        if (linea.isEmpty() || linea.front().isSpace() || linea.startsWith(QLatin1Char('#')) ||
            linea.startsWith(QLatin1Char(':'))) {
            continue;
        }
        qsizetype fin = linea.size();
        for (QChar separador : {QLatin1Char('|'), QLatin1Char(':')}) {
            const qsizetype p = linea.indexOf(separador);
            if (p >= 0 && p < fin) {
                fin = p;
            }
        }
        const QString nombre = linea.left(fin).trimmed();
        if (!nombre.isEmpty() && !colas.contains(nombre)) {
            colas.append(nombre);
        }
    }
    return colas;
}

int EnumeradorRedLocal::enumera(const NetResA *padre, bool impresoras, std::vector<NetResA> &recursos)
{
    using namespace recurso_red;
    const QString esta = computadora();
    if (padre == nullptr) {
        if (impresoras) {
            if (esta.isEmpty()) {
                return kErrorNoMoreItems;
            }
            recursos.push_back(enumRedRecurso(esta, kTypeAny, kDisplayServer, kUsageContainer));
            return 0;
        }
        QStringList servidores;
        if (!esta.isEmpty()) {
            servidores.append(esta);
        }
        QString texto;
        if (enumRedLeeArchivo(m_archivos.hosts, texto)) {
            for (const QString &host : hostsDeTexto(texto)) {
                if (!servidores.contains(host, Qt::CaseInsensitive)) {
                    servidores.append(host);
                }
            }
        }
        for (const QString &servidor : servidores) {
            recursos.push_back(enumRedRecurso(servidor, kTypeAny, kDisplayServer, kUsageContainer));
        }
        return 0;
    }
    // Only this computer's queues are known; other machines list nothing.
    if (!impresoras || padre->displayType() != kDisplayServer ||
        padre->remoteName().compare(esta, Qt::CaseInsensitive) != 0) {
        return kErrorNoMoreItems;
    }
    for (const QString &ruta : m_archivos.printcap) {
        QString texto;
        if (enumRedLeeArchivo(ruta, texto)) {
            for (const QString &cola : colasDeTexto(texto)) {
                recursos.push_back(enumRedRecurso(cola, kTypePrint, kDisplayShare, kUsageConnectable));
            }
            return 0;
        }
    }
    return 0;
}

} // namespace cardo
