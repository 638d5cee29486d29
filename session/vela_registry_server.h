#pragma once

#include "session/vela_ini_file_cliente.h"

#include <QString>
#include <QStringList>

namespace cardo {

// The settings that the application server's installation keeps for the machine, in the key
// "Software\Vireo\CardoWin\ServerMSSQL" of the machine root. The client reads them only for the
// support diagnostics export. Writes through an object opened read-only are refused.
class VelaRegistryServer final
{
public:
    // lReadWrite asks for write access, which holds when the settings file can be written.
    explicit VelaRegistryServer(bool lReadWrite, const QString &archivo = QString());

    bool canWrite() const { return m_canWrite; }

    QString aliasComparte() const;
    void setAliasComparte(const QString &value);
    // Default: the client's own folder. Always ends in a path separator unless blank.
    QString binarios() const;
    void setBinarios(const QString &value);
    QString installation() const;
    QString database() const;
    void setDatabase(const QString &value);
    QString dataBaseADO() const;
    void setDataBaseADO(const QString &value);
    QString userName() const;
    void setUserName(const QString &value);
    QString passwordRaw() const;
    void setPasswordRaw(const QString &value);
    // Kept scrambled with the first key.
    QString password() const;
    void setPassword(const QString &value);
    QString checksumRaw() const;
    void setChecksumRaw(const QString &value);
    // Kept scrambled with the alternate key.
    QString checksum() const;
    void setChecksum(const QString &value);
    QString pathConfig() const;
    void setPathConfig(const QString &value);
    QString pathServerConfig() const;
    void setPathServerConfig(const QString &value);
    QString pathMSSQL() const;
    void setPathMSSQL(const QString &value);
    QString ws3DTURL() const;
    void setWs3DTURL(const QString &value);
    QString rutaAPI() const;
    void setRutaAPI(const QString &value);
    int tipoLogin() const;
    void setTipoLogin(int value);
    QString serverDB() const;
    void setServerDB(const QString &value);
    // The stored provider, or the newest native SQL Server client among the installed database
    // providers (stored when writable); empty when there is none.
    QString sqlNcliProvider();
    void setSqlNcliProvider(const QString &value);

    // The database client providers installed on the machine. This system has none; the list can
    // be given for installations (and tests) that do.
    void setProveedoresInstalados(const QStringList &proveedores) { m_proveedores = proveedores; }

private:
    QString lee(const char *name) const;
    void escribe(const char *name, const QString &value);
    QString carpetaConSeparador(const char *name) const;

    VelaIniFileCliente m_registry;
    QStringList m_proveedores;
    bool m_canWrite = false;
};

} // namespace cardo
