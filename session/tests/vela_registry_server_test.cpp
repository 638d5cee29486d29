/*
 * Exercises VelaRegistryServer on an INI file in a temporary directory: what its setters store,
 * what a second object reads back, how a read-only object answers a write and which provider is
 * picked from a list. The fixture supplies the path and the full section name, so a test can also
 * open the same file through IniFile and look at the stored text itself.
 */
#include "session/vela_registry_server.h"

#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "session/ini_file.h"
#include "test_support/temp_dir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace cardo {

class VelaRegistryServerTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }
    static QString key()
    {
        // Spelled out here rather than obtained from the class, so the checks made through IniFile
        // fail if the class starts writing to another section.
        return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\ServerMSSQL");
    }

    cardo::testing::TempDir m_dir;
};

TEST_F(VelaRegistryServerTest, valuesRoundTripWithTheirScramblers)
{
    {
        // The inner scope destroys the writing object before the file is opened again, so the
        // checks below rest on the file and not on values held in memory.
        VelaRegistryServer reg(true, path());
        ASSERT_TRUE(reg.canWrite());
        reg.setAliasComparte(QStringLiteral("alias"));
        reg.setDatabase(QStringLiteral("db"));
        reg.setDataBaseADO(QStringLiteral("Provider=SQLNCLI11;Data Source=srv"));
        reg.setUserName(QStringLiteral("sa"));
        reg.setPassword(QStringLiteral("clave"));
        reg.setChecksum(QStringLiteral("suma"));
        reg.setPathConfig(QStringLiteral("/etc/cardo"));
        reg.setRutaAPI(QStringLiteral("https://srv/SistemaCardoAPI/"));
        reg.setTipoLogin(2);
        reg.setServerDB(QStringLiteral("srv\\sql"));
        reg.setBinarios(QStringLiteral("/opt/cardo"));
    }
    const IniFile ini(path());
    // Password and Checksum are undone by different functions. If the class swapped the two
    // schemes its own getters would still round-trip, and only these two checks would notice.
    EXPECT_EQ(descifraClave(ini.readString(key(), QStringLiteral("Password"))), QStringLiteral("clave"));
    EXPECT_EQ(descifraClaveAlterna(ini.readString(key(), QStringLiteral("Checksum"))),
              QStringLiteral("suma"));
    EXPECT_EQ(ini.readString(key(), QStringLiteral("Binaries")), QStringLiteral("/opt/cardo/"));

    const VelaRegistryServer reg(false, path());
    EXPECT_FALSE(reg.canWrite());
    EXPECT_EQ(reg.aliasComparte(), QStringLiteral("alias"));
    EXPECT_EQ(reg.database(), QStringLiteral("db"));
    EXPECT_EQ(reg.dataBaseADO(), QStringLiteral("Provider=SQLNCLI11;Data Source=srv"));
    EXPECT_EQ(reg.userName(), QStringLiteral("sa"));
    EXPECT_EQ(reg.password(), QStringLiteral("clave"));
    EXPECT_NE(reg.passwordRaw(), QStringLiteral("clave"));
    EXPECT_EQ(reg.checksum(), QStringLiteral("suma"));
    EXPECT_EQ(reg.pathConfig(), QStringLiteral("/etc/cardo"));
    EXPECT_EQ(reg.rutaAPI(), QStringLiteral("https://srv/SistemaCardoAPI/"));
    EXPECT_EQ(reg.tipoLogin(), 2);
    EXPECT_EQ(reg.serverDB(), QStringLiteral("srv\\sql"));
    EXPECT_EQ(reg.binarios(), QStringLiteral("/opt/cardo/"));
    EXPECT_EQ(reg.installation(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST_F(VelaRegistryServerTest, readOnlyObjectRefusesWrites)
{
    VelaRegistryServer reg(false, path());
    EXPECT_THROW(reg.setDatabase(QStringLiteral("x")), Error);
    EXPECT_EQ(reg.tipoLogin(), 0);
    EXPECT_EQ(reg.database(), QString());
}

TEST_F(VelaRegistryServerTest, providerIsTheNewestNativeClient)
{
    // The expected choice is the highest SQLNCLI name whatever its place in the list. A name with
    // a leading space is passed over, and MSOLEDBSQL alone gives an empty provider.
    const struct
    {
        QStringList installed;
        const char *provider;
    } cases[] = {
        {{}, ""},
        {{QStringLiteral("SQLOLEDB"), QStringLiteral("SQLNCLI10"), QStringLiteral("SQLNCLI11")}, "SQLNCLI11"},
        {{QStringLiteral("SQLNCLI"), QStringLiteral("SQLNCLI10")}, "SQLNCLI10"},
        {{QStringLiteral("SQLNCLI12"), QStringLiteral(" SQLNCLI99"), QStringLiteral("MSOLEDBSQL")},
         "SQLNCLI12"},
        {{QStringLiteral("MSOLEDBSQL")}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.provider);
        // Emptying the file removes the Provider stored by the previous case, so that each list is
        // judged from a clean start.
        m_dir.writeFile(QStringLiteral("config.ini"), "");
        VelaRegistryServer reg(true, path());
        reg.setProveedoresInstalados(c.installed);
        EXPECT_EQ(reg.sqlNcliProvider(), QString::fromLatin1(c.provider));
        EXPECT_EQ(IniFile(path()).readString(key(), QStringLiteral("Provider")),
                  QString::fromLatin1(c.provider));
    }
    VelaRegistryServer reg(true, path());
    // A provider set explicitly wins over detection: the installed list alone would give
    // SQLNCLI11.
    reg.setSqlNcliProvider(QStringLiteral("MSOLEDBSQL"));
    reg.setProveedoresInstalados({QStringLiteral("SQLNCLI11")});
    EXPECT_EQ(reg.sqlNcliProvider(), QStringLiteral("MSOLEDBSQL"));
}

} // namespace cardo
