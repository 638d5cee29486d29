#include "session/vela_client_registry_config_ini.h"

#include "foundation/error.h"
#include "session/ini_file.h"
#include "test_support/temp_dir.h"

#include <QMap>

#include <gtest/gtest.h>

#include <stdexcept>

namespace cardo {

// A registry held in memory for the first-run copy; keys named in `rotas` fail when read.
class RegistroDePruebaConfigIni final : public RegistrySource
{
public:
    struct Clave
    {
        QStringList subClaves;
        QList<Value> valores;
    };

    void agrega(RegistryRoot root, const QString &path, const QStringList &subClaves,
                const QList<Value> &valores)
    {
        m_claves[nombre(root, path)] = Clave{subClaves, valores};
    }
    void rompe(RegistryRoot root, const QString &path) { m_rotas.append(nombre(root, path)); }

    bool keyExists(RegistryRoot root, const QString &path) const override
    {
        return m_claves.contains(nombre(root, path)) || m_rotas.contains(nombre(root, path));
    }
    QStringList subKeyNames(RegistryRoot root, const QString &path) const override
    {
        revisa(root, path);
        return m_claves.value(nombre(root, path)).subClaves;
    }
    QList<Value> values(RegistryRoot root, const QString &path) const override
    {
        revisa(root, path);
        return m_claves.value(nombre(root, path)).valores;
    }

    static Value texto(const char *name, const char *text)
    {
        Value v;
        v.name = QString::fromLatin1(name);
        v.kind = ValueKind::string;
        v.text = QString::fromLatin1(text);
        return v;
    }
    static Value entero(const char *name, qint32 integer)
    {
        Value v;
        v.name = QString::fromLatin1(name);
        v.kind = ValueKind::integer;
        v.integer = integer;
        return v;
    }
    static Value binario(const char *name, const QByteArray &bytes, ValueKind kind = ValueKind::binary)
    {
        Value v;
        v.name = QString::fromLatin1(name);
        v.kind = kind;
        v.bytes = bytes;
        return v;
    }

private:
    static QString nombre(RegistryRoot root, const QString &path) { return prefijoRaiz(root) + path; }
    void revisa(RegistryRoot root, const QString &path) const
    {
        if (m_rotas.contains(nombre(root, path))) {
            throw std::runtime_error("registry key cannot be read");
        }
    }

    QMap<QString, Clave> m_claves;
    QStringList m_rotas;
};

class VelaClientRegistryConfigIniTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }

    static QString maquina(const char *path)
    {
        return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\") + QString::fromLatin1(path);
    }
    static QString usuario(const char *path)
    {
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Vireo\\") + QString::fromLatin1(path);
    }

    cardo::testing::TempDir m_dir;
};

TEST_F(VelaClientRegistryConfigIniTest, freshFileGetsTheDefaultsOfEveryApplicationAndOfTheUser)
{
    configuraIniInicial(path());
    const IniFile ini(path());
    for (const char *app : {"CardoWin\\Client", "Vuverivadi", "CardoCafe"}) {
        SCOPED_TRACE(app);
        EXPECT_EQ(
            ini.readSectionValues(maquina(app)),
            (QStringList{QStringLiteral("ServerURL_RESTful=http://localhost/SistemaCardoAPI/"),
                         QStringLiteral("ServerUserName_RESTful="), QStringLiteral("ServerPassword_RESTful="),
                         QStringLiteral("UsarCardoApi_RESTful=1"), QStringLiteral("TipoConexion=1"),
                         QStringLiteral("ServerURL=CardoHTTPSrvr.dll"), QStringLiteral("ServerUserName="),
                         QStringLiteral("ServerPassword=")}));
    }
    EXPECT_EQ(ini.readSectionValues(usuario("CardoWin\\Client")),
              (QStringList{QStringLiteral("VsPresentacion=0"), QStringLiteral("Impresora Default=1"),
                           QStringLiteral("vsHomeSistema=1")}));
}

TEST_F(VelaClientRegistryConfigIniTest, laterRunsFillInOnlyWhatIsMissing)
{
    configuraIniInicial(path());
    IniFile ini(path());
    ini.writeString(maquina("CardoWin\\Client"), QStringLiteral("ServerURL"),
                    QStringLiteral("http://srv/x.dll"));
    ini.writeString(usuario("CardoWin\\Client"), QStringLiteral("VsPresentacion"), QStringLiteral("7"));
    ini.deleteKey(maquina("CardoWin\\Client"), QStringLiteral("TipoConexion"));
    ini.deleteKey(maquina("CardoCafe"), QStringLiteral("ServerPassword"));
    const QByteArray userBefore =
        ini.readSectionValues(usuario("CardoWin\\Client")).join(QLatin1Char('|')).toUtf8();

    configuraIniInicial(path());
    EXPECT_EQ(ini.readString(maquina("CardoWin\\Client"), QStringLiteral("ServerURL")),
              QStringLiteral("http://srv/x.dll"));
    EXPECT_EQ(ini.readInteger(maquina("CardoWin\\Client"), QStringLiteral("TipoConexion"), 0), 1);
    EXPECT_TRUE(ini.valueExists(maquina("CardoCafe"), QStringLiteral("ServerPassword")));
    EXPECT_EQ(ini.readSectionValues(usuario("CardoWin\\Client")).join(QLatin1Char('|')).toUtf8(), userBefore);
}

TEST_F(VelaClientRegistryConfigIniTest, firstRunCopiesTheRegistryDepthFirst)
{
    using V = RegistrySource::ValueKind;
    RegistroDePruebaConfigIni registro;
    const auto hkcu = RegistryRoot::hkeyCurrentUser;
    const auto hklm = RegistryRoot::hkeyLocalMachine;
    registro.agrega(hkcu, QStringLiteral("Software\\Vireo"), {QStringLiteral("CardoWin")}, {});
    registro.agrega(hkcu, QStringLiteral("Software\\Vireo\\CardoWin"), {QStringLiteral("Client")}, {});
    registro.agrega(hkcu, QStringLiteral("Software\\Vireo\\CardoWin\\Client"),
                    {QStringLiteral("Rota"), QStringLiteral("Last Company")},
                    {RegistroDePruebaConfigIni::texto("VsPresentacion", "2019.0")});
    registro.rompe(hkcu, QStringLiteral("Software\\Vireo\\CardoWin\\Client\\Rota"));
    registro.agrega(hkcu, QStringLiteral("Software\\Vireo\\CardoWin\\Client\\Last Company"), {},
                    {RegistroDePruebaConfigIni::texto("12", "EMP")});
    registro.agrega(hklm, QStringLiteral("Software\\Vireo"), {QStringLiteral("CardoWin")}, {});
    registro.agrega(hklm, QStringLiteral("Software\\Vireo\\CardoWin"), {QStringLiteral("Client")}, {});
    registro.agrega(
        hklm, QStringLiteral("Software\\Vireo\\CardoWin\\Client"), {},
        {RegistroDePruebaConfigIni::texto("ServerURL", "http://srv.empresa.mx/cardo/CardoHTTPSrvr.dll"),
         RegistroDePruebaConfigIni::entero("TipoConexion", 1),
         RegistroDePruebaConfigIni::entero("Todos", qint32(0xFFFFFFFFu)),
         RegistroDePruebaConfigIni::binario("Bytes", QByteArray::fromHex("0AFF01")),
         RegistroDePruebaConfigIni::binario("Lista", QByteArray("a\0b", 3), V::other),
         RegistroDePruebaConfigIni::texto("ServerUserName_RESTful", "api"),
         RegistroDePruebaConfigIni::texto("mal=nombre", "se pierde"),
         RegistroDePruebaConfigIni::texto("Despues", "sigue")});

    configuraIniInicial(path(), registro);
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(usuario("CardoWin\\Client\\Last Company"), QStringLiteral("12")),
              QStringLiteral("EMP"));
    EXPECT_EQ(ini.readString(usuario("CardoWin\\Client"), QStringLiteral("VsPresentacion")),
              QStringLiteral("2019.0"));
    const QString client = maquina("CardoWin\\Client");
    EXPECT_EQ(ini.readString(client, QStringLiteral("Todos")), QStringLiteral("-1"));
    EXPECT_EQ(ini.readString(client, QStringLiteral("Bytes")), QStringLiteral("0A,FF,01"));
    EXPECT_EQ(ini.readString(client, QStringLiteral("Lista")), QStringLiteral("61,00,62"));
    EXPECT_EQ(ini.readString(client, QStringLiteral("ServerUserName_RESTful")), QStringLiteral("api"));
    EXPECT_EQ(ini.readString(client, QStringLiteral("Despues")), QStringLiteral("sigue"));
    // The older server address is carried over instead of the local default.
    EXPECT_EQ(ini.readString(client, QStringLiteral("ServerURL_RESTful")),
              QStringLiteral("https://srv.empresa.mx/SistemaCardoAPI/"));
    // Sub-keys first: the user's sub-section comes before the key's own values.
    const QStringList sections = ini.readSections();
    EXPECT_LT(sections.indexOf(usuario("CardoWin\\Client\\Last Company")),
              sections.indexOf(usuario("CardoWin\\Client")));
    EXPECT_LT(sections.indexOf(usuario("CardoWin\\Client")), sections.indexOf(client));

    // The registry is read on the first run only.
    registro.agrega(
        hkcu, QStringLiteral("Software\\Vireo\\CardoWin\\Client\\Last Company"), {},
        {RegistroDePruebaConfigIni::texto("12", "CAMBIO"), RegistroDePruebaConfigIni::texto("13", "N")});
    configuraIniInicial(path(), registro);
    EXPECT_EQ(ini.readSection(usuario("CardoWin\\Client\\Last Company")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(ini.readString(usuario("CardoWin\\Client\\Last Company"), QStringLiteral("12")),
              QStringLiteral("EMP"));
}

TEST_F(VelaClientRegistryConfigIniTest, olderServerAddressIsCarriedOverBeforeTheDefault)
{
    const struct
    {
        const char *stored;
        const char *rest;
    } cases[] = {
        {"TipoConexion=1\nServerURL=http://srv.empresa.mx/cardo/CardoHTTPSrvr.dll\n",
         "https://srv.empresa.mx/SistemaCardoAPI/"},
        {"ServerURL=srv/cardo/CardoHTTPSrvr.dll\n", "https://srv/SistemaCardoAPI/"},
        {"TipoConexion=0\nServer Computer Name=\\\\SERVIDOR\n", "http://SERVIDOR/SistemaCardoAPI/"},
        {"TipoConexion=0\n", "http://localhost/SistemaCardoAPI/"},
        {"ServerURL=CardoHTTPSrvr.dll\n", "http://localhost/SistemaCardoAPI/"},
        {"ServerURL_RESTful=https://api.empresa.mx/\nServerURL=http://viejo/x.dll\n",
         "https://api.empresa.mx/"},
        {"ServerURL_RESTful=\nServerURL=http://viejo/x.dll\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        m_dir.writeFile(QStringLiteral("config.ini"),
                        QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client]\n") + c.stored);
        configuraIniInicial(path());
        EXPECT_EQ(IniFile(path()).readString(maquina("CardoWin\\Client"), QStringLiteral("ServerURL_RESTful"),
                                             QStringLiteral("falta")),
                  QString::fromLatin1(c.rest));
    }
}

TEST_F(VelaClientRegistryConfigIniTest, defaultsThatCannotBeWrittenFailTheStep)
{
    m_dir.writeFile(QStringLiteral("archivo"), "x");
    EXPECT_THROW(configuraIniInicial(m_dir.filePath(QStringLiteral("archivo/config.ini"))), Error);
}

} // namespace cardo
