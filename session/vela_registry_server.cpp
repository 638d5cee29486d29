#include "session/vela_registry_server.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/text_utils.h"
#include "foundation/os_utils.h"

#include <QCoreApplication>

#include <algorithm>

namespace cardo {

namespace {

QString regServerAgregaSeparador(const QString &folder)
{
    if (textoVacio(folder) || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

} // namespace

VelaRegistryServer::VelaRegistryServer(bool lReadWrite, const QString &archivo)
    : m_registry(archivo.isEmpty() ? rutaArchivoConfiguracion() : archivo)
{
    m_registry.setRootKey(RegistryRoot::hkeyLocalMachine);
    const QString key = QStringLiteral("Software\\Vireo\\CardoWin\\ServerMSSQL");
    if (lReadWrite) {
        m_registry.openKey(key, true);
        m_canWrite = m_registry.archivoEscribible();
    } else {
        m_registry.openKeyReadOnly(key);
    }
}

QString VelaRegistryServer::lee(const char *name) const
{
    return m_registry.readString(QString(), QLatin1String(name));
}

void VelaRegistryServer::escribe(const char *name, const QString &value)
{
    if (!m_canWrite) {
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(QLatin1String(name)));
    }
    m_registry.writeString(QString(), QLatin1String(name), value);
}

QString VelaRegistryServer::carpetaConSeparador(const char *name) const
{
    const QString own = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return regServerAgregaSeparador(m_registry.readString(QString(), QLatin1String(name), own));
}

QString VelaRegistryServer::aliasComparte() const
{
    return lee("AliasName");
}
void VelaRegistryServer::setAliasComparte(const QString &value)
{
    escribe("AliasName", value);
}
QString VelaRegistryServer::binarios() const
{
    return carpetaConSeparador("Binaries");
}
void VelaRegistryServer::setBinarios(const QString &value)
{
    escribe("Binaries", regServerAgregaSeparador(value));
}
QString VelaRegistryServer::installation() const
{
    return carpetaConSeparador("Installation");
}
QString VelaRegistryServer::database() const
{
    return lee("DataBase");
}
void VelaRegistryServer::setDatabase(const QString &value)
{
    escribe("DataBase", value);
}
QString VelaRegistryServer::dataBaseADO() const
{
    return lee("DataBaseADO");
}
void VelaRegistryServer::setDataBaseADO(const QString &value)
{
    escribe("DataBaseADO", value);
}
QString VelaRegistryServer::userName() const
{
    return lee("UserName");
}
void VelaRegistryServer::setUserName(const QString &value)
{
    escribe("UserName", value);
}
QString VelaRegistryServer::passwordRaw() const
{
    return lee("Password");
}
void VelaRegistryServer::setPasswordRaw(const QString &value)
{
    escribe("Password", value);
}
QString VelaRegistryServer::password() const
{
    return descifraClave(lee("Password"));
}
void VelaRegistryServer::setPassword(const QString &value)
{
    escribe("Password", cifraClave(value));
}
QString VelaRegistryServer::checksumRaw() const
{
    return lee("Checksum");
}
void VelaRegistryServer::setChecksumRaw(const QString &value)
{
    escribe("Checksum", value);
}
QString VelaRegistryServer::checksum() const
{
    return descifraClaveAlterna(lee("Checksum"));
}
void VelaRegistryServer::setChecksum(const QString &value)
{
    escribe("Checksum", cifraClaveAlterna(value));
}
QString VelaRegistryServer::pathConfig() const
{
    return lee("PathConfig");
}
void VelaRegistryServer::setPathConfig(const QString &value)
{
    escribe("PathConfig", value);
}
QString VelaRegistryServer::pathServerConfig() const
{
    return lee("PathServerConfig");
}
void VelaRegistryServer::setPathServerConfig(const QString &value)
{
    escribe("PathServerConfig", value);
}
QString VelaRegistryServer::pathMSSQL() const
{
    return lee("PathMSSQL");
}
void VelaRegistryServer::setPathMSSQL(const QString &value)
{
    escribe("PathMSSQL", value);
}
QString VelaRegistryServer::ws3DTURL() const
{
    return lee("WS3DTURL");
}
void VelaRegistryServer::setWs3DTURL(const QString &value)
{
    escribe("WS3DTURL", value);
}
QString VelaRegistryServer::rutaAPI() const
{
    return lee("ServerURL_RESTful");
}
void VelaRegistryServer::setRutaAPI(const QString &value)
{
    escribe("ServerURL_RESTful", value);
}
QString VelaRegistryServer::serverDB() const
{
    return lee("ServerDB");
}
void VelaRegistryServer::setServerDB(const QString &value)
{
    escribe("ServerDB", value);
}

int VelaRegistryServer::tipoLogin() const
{
    return m_registry.readInteger(QString(), QStringLiteral("TipoLogin"), 0);
}

void VelaRegistryServer::setTipoLogin(int value)
{
    escribe("TipoLogin", QString::number(value));
}

QString VelaRegistryServer::sqlNcliProvider()
{
    QString provider = lee("Provider");
    if (!provider.isEmpty()) {
        return provider;
    }
    QStringList installed = m_proveedores;
    installed.sort();
    for (const char *preferred : {"SQLNCLI11", "SQLNCLI10", "SQLNCLI"}) {
        if (installed.contains(QLatin1String(preferred))) {
            provider = QLatin1String(preferred);
            break;
        }
    }
    if (provider.isEmpty()) {
        const auto found = std::find_if(installed.crbegin(), installed.crend(), [](const QString &name) {
            return trimControls(name).startsWith(QLatin1String("SQLNCLI"));
        });
        if (found != installed.crend()) {
            provider = *found;
        }
    }
    if (!provider.isEmpty() && m_canWrite) {
        escribe("Provider", provider);
    }
    return provider;
}

void VelaRegistryServer::setSqlNcliProvider(const QString &value)
{
    escribe("Provider", value);
}

} // namespace cardo
