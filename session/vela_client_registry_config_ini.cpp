#include "session/vela_client_registry_config_ini.h"

#include "foundation/os_utils.h"
#include "session/tipo_conexion.h"
#include "session/url_servidor.h"
#include "session/vela_ini_file_cliente.h"

#include <QFileInfo>

#include <exception>

namespace cardo {

namespace {

QString cfgIniValueText(const RegistrySource::Value &value)
{
    switch (value.kind) {
    case RegistrySource::ValueKind::string:
    case RegistrySource::ValueKind::expandString:
        return value.text;
    case RegistrySource::ValueKind::integer:
        return QString::number(value.integer);
    case RegistrySource::ValueKind::binary:
    case RegistrySource::ValueKind::other:
        break;
    }
    return QString::fromLatin1(value.bytes.toHex(',').toUpper());
}

} // namespace

QString claveRegistroCliente()
{
    return QStringLiteral("Software\\Vireo\\CardoWin\\Client");
}

VelaClientRegistryConfigIni::VelaClientRegistryConfigIni(const QString &fileName,
                                                         const RegistrySource &registro, bool)
    : m_iniFile(fileName)
{
    if (!QFileInfo::exists(fileName)) {
        const QString vireo = QStringLiteral("Software\\Vireo");
        for (const RegistryRoot root : {RegistryRoot::hkeyCurrentUser, RegistryRoot::hkeyLocalMachine}) {
            try {
                if (registro.keyExists(root, vireo)) {
                    outputRegKey(registro, root, vireo);
                }
            } catch (const std::exception &) {
                // A registry that cannot be read adds nothing.
            }
        }
    }
    configuracionInicial();
}

void VelaClientRegistryConfigIni::outputRegKey(const RegistrySource &registro, RegistryRoot root,
                                               const QString &path)
{
    try {
        const QStringList subKeys = registro.subKeyNames(root, path);
        for (const QString &name : subKeys) {
            const QString subPath = path + QLatin1Char('\\') + name;
            try {
                if (registro.keyExists(root, subPath)) {
                    outputRegKey(registro, root, subPath);
                }
            } catch (const std::exception &) {
                // Go on with the next sibling.
            }
        }
        processValueNames(registro, root, path);
    } catch (const std::exception &) {
        // What could not be listed is not copied.
    }
}

void VelaClientRegistryConfigIni::processValueNames(const RegistrySource &registro, RegistryRoot root,
                                                    const QString &path)
{
    const QString section = prefijoRaiz(root) + path;
    for (const RegistrySource::Value &value : registro.values(root, path)) {
        QString text = cfgIniValueText(value);
        if (value.name == QLatin1String("ServerUserName_RESTful") ||
            value.name == QLatin1String("ServerPassword_RESTful")) {
            text = codificaValorIni(text);
        }
        try {
            m_iniFile.writeString(section, value.name, text);
        } catch (const std::exception &) {
            // Only the value that cannot be written is lost.
        }
    }
}

void VelaClientRegistryConfigIni::configuracionInicial()
{
    configuracionInicialPorAplicacion(claveRegistroCliente());
    configuracionInicialPorAplicacion(QStringLiteral("Software\\Vireo\\Vuverivadi"));
    configuracionInicialPorAplicacion(QStringLiteral("Software\\Vireo\\CardoCafe"));

    // The user's own section: it must exist for the user settings to be writable.
    const QString user = prefijoRaiz(RegistryRoot::hkeyCurrentUser) + claveRegistroCliente();
    const QStringList present = m_iniFile.readSection(user);
    const auto missing = [&](const char *name) {
        return !present.contains(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (missing("VsPresentacion")) {
        m_iniFile.writeString(user, QStringLiteral("VsPresentacion"), QStringLiteral("0"));
    }
    if (missing("Impresora Default")) {
        m_iniFile.writeInteger(user, QStringLiteral("Impresora Default"), 1);
    }
    if (missing("vsHomeSistema")) {
        m_iniFile.writeBool(user, QStringLiteral("vsHomeSistema"), true);
    }
}

void VelaClientRegistryConfigIni::configuracionInicialPorAplicacion(const QString &sPathRegistry)
{
    const QString section = prefijoRaiz(RegistryRoot::hkeyLocalMachine) + sPathRegistry;
    const QStringList present = m_iniFile.readSection(section);
    const auto missing = [&](const char *name) {
        return !present.contains(QLatin1String(name), Qt::CaseInsensitive);
    };

    if (missing("ServerURL_RESTful")) {
        // Carry an older installation's server over before the local default can hide it.
        const int stored = m_iniFile.readInteger(section, QStringLiteral("TipoConexion"), 1);
        const auto tipo = TipoConexion(quint8(stored & 0xFF));
        m_iniFile.writeString(section, QStringLiteral("ServerURL_RESTful"),
                              urlRestfulDeServidorAnterior(
                                  tipo, m_iniFile.readString(section, QStringLiteral("ServerURL")),
                                  m_iniFile.readString(section, QStringLiteral("Server Computer Name"))));
    }
    if (missing("ServerUserName_RESTful")) {
        m_iniFile.writeString(section, QStringLiteral("ServerUserName_RESTful"), QString());
    }
    if (missing("ServerPassword_RESTful")) {
        m_iniFile.writeString(section, QStringLiteral("ServerPassword_RESTful"), QString());
    }
    if (missing("UsarCardoApi_RESTful")) {
        m_iniFile.writeInteger(section, QStringLiteral("UsarCardoApi_RESTful"), 1);
    }
    if (missing("TipoConexion")) {
        m_iniFile.writeInteger(section, QStringLiteral("TipoConexion"), int(TipoConexion::conxHTTP));
    }
    if (missing("ServerURL")) {
        m_iniFile.writeString(section, QStringLiteral("ServerURL"), QStringLiteral("CardoHTTPSrvr.dll"));
    }
    if (missing("ServerUserName")) {
        m_iniFile.writeString(section, QStringLiteral("ServerUserName"), QString());
    }
    if (missing("ServerPassword")) {
        m_iniFile.writeString(section, QStringLiteral("ServerPassword"), QString());
    }
}

void configuraIniInicial()
{
    configuraIniInicial(rutaArchivoConfiguracion());
}

void configuraIniInicial(const QString &fileName, const RegistrySource &registro)
{
    const VelaClientRegistryConfigIni seeding(fileName, registro);
}

} // namespace cardo
