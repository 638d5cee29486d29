#include "session/vela_ini_file_cliente.h"

#include "test_support/temp_dir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace cardo {

class VelaIniFileClienteTest : public ::testing::Test
{
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("config.ini")); }

    cardo::testing::TempDir m_dir;
};

TEST_F(VelaIniFileClienteTest, rootsGiveTheirSectionPrefixes)
{
    const struct
    {
        RegistryRoot root;
        const char *prefix;
    } cases[] = {
        {RegistryRoot::hkeyClassesRoot, "HKEY_CLASSES_ROOT\\"},
        {RegistryRoot::hkeyCurrentUser, "HKEY_CURRENT_USER\\"},
        {RegistryRoot::hkeyLocalMachine, "HKEY_LOCAL_MACHINE\\"},
        {RegistryRoot::hkeyUsers, "HKEY_USERS\\"},
        {RegistryRoot::hkeyPerformanceData, "HKEY_PERFORMANCE_DATA\\"},
        {RegistryRoot::hkeyCurrentConfig, "HKEY_CURRENT_CONFIG\\"},
        {RegistryRoot::hkeyDynData, "HKEY_DYN_DATA\\"},
        {RegistryRoot(0x12345u), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        VelaIniFileCliente store(path());
        store.setRootKey(c.root);
        EXPECT_EQ(store.rootKeyCadena(), QString::fromLatin1(c.prefix));
        store.openKey(QStringLiteral("Software\\Vireo"), true);
        EXPECT_EQ(store.seccionIniOpen(), QString::fromLatin1(c.prefix) + QStringLiteral("Software\\Vireo"));
    }
}

TEST_F(VelaIniFileClienteTest, openKeyAnswersWhetherTheSectionHoldsValues)
{
    VelaIniFileCliente store(path());
    store.setRootKey(RegistryRoot::hkeyLocalMachine);
    EXPECT_FALSE(store.openKey(QStringLiteral("Software\\Vireo\\CardoWin\\Client"), true));
    EXPECT_FALSE(QFileInfo::exists(path()));

    m_dir.writeFile(QStringLiteral("config.ini"),
                    "[HKEY_LOCAL_MACHINE\\Software\\Vacia]\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client]\nTipoConexion=1\n");
    EXPECT_FALSE(store.openKey(QStringLiteral("Software\\Vacia"), true));
    EXPECT_TRUE(store.openKeyReadOnly(QStringLiteral("software\\vireo\\cardowin\\client")));
    store.setRootKey(RegistryRoot::hkeyCurrentUser);
    EXPECT_FALSE(store.openKey(QStringLiteral("Software\\Vireo\\CardoWin\\Client"), true));
}

TEST_F(VelaIniFileClienteTest, sectionArgumentIsResolvedAgainstTheOpenKey)
{
    const QString open = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client");
    const struct
    {
        const char *argument;
        const char *section;
    } cases[] = {
        {"", "HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client"},
        {"   ", "HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client"},
        {"Sistema", "HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client\\Sistema"},
        {"Last Company", "HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client\\Last Company"},
        {"HKEY_CURRENT_USER\\Software\\X", "HKEY_CURRENT_USER\\Software\\X"},
        {"hkey_users\\Y", "hkey_users\\Y"},
        {"WHKEY", "HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client\\WHKEY"},
    };
    VelaIniFileCliente store(path());
    store.setRootKey(RegistryRoot::hkeyLocalMachine);
    store.openKey(QStringLiteral("Software\\Vireo\\CardoWin\\Client"), true);
    EXPECT_EQ(store.rootKeyFull(), open);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        const QString argument = QString::fromLatin1(c.argument);
        store.writeInteger(argument, QStringLiteral("Valor"), 5);
        EXPECT_EQ(store.seccionIni(), QString::fromLatin1(c.section));
        EXPECT_EQ(store.rootKeyFull(), QString::fromLatin1(c.section));
        EXPECT_EQ(IniFile(path()).readInteger(QString::fromLatin1(c.section), QStringLiteral("Valor"), 0), 5);
        store.deleteKey(QString::fromLatin1(c.section), QStringLiteral("Valor"));
        EXPECT_EQ(store.readInteger(argument, QStringLiteral("Valor"), -1), -1);
    }
}

TEST_F(VelaIniFileClienteTest, valueExistsLooksInTheLastResolvedSection)
{
    m_dir.writeFile(
        QStringLiteral("config.ini"),
        "[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client]\nServer Computer Name=SRV\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client\\Sistema]\nFiles Cache Folder=/c\n");
    VelaIniFileCliente store(path());
    store.setRootKey(RegistryRoot::hkeyLocalMachine);
    ASSERT_TRUE(store.openKey(QStringLiteral("Software\\Vireo\\CardoWin\\Client"), true));
    EXPECT_TRUE(store.valueExists(QStringLiteral("Server Computer Name")));
    EXPECT_EQ(store.readString(QStringLiteral("Sistema"), QStringLiteral("Files Cache Folder")),
              QStringLiteral("/c"));
    EXPECT_FALSE(store.valueExists(QStringLiteral("Server Computer Name")));
    EXPECT_TRUE(store.valueExists(QStringLiteral("files cache folder")));
    // Opening a key keeps the section of the last read.
    store.openKey(QStringLiteral("Software\\Vireo\\CardoWin\\Client"), true);
    EXPECT_FALSE(store.valueExists(QStringLiteral("Server Computer Name")));
    EXPECT_TRUE(store.valueExists(store.seccionIniOpen(), QStringLiteral("Server Computer Name")));
    store.readString(QString(), QStringLiteral("x"));
    EXPECT_TRUE(store.valueExists(QStringLiteral("Server Computer Name")));
}

TEST_F(VelaIniFileClienteTest, typedValuesGoThroughTheResolvedSection)
{
    VelaIniFileCliente store(path());
    store.setRootKey(RegistryRoot::hkeyCurrentUser);
    store.openKey(QStringLiteral("Software\\Vireo"), true);
    store.writeBool(QStringLiteral("A"), QStringLiteral("b"), true);
    store.writeFloat(QStringLiteral("A"), QStringLiteral("f"), 2.5);
    store.writeDate(QStringLiteral("A"), QStringLiteral("d"), DateTime::encodeDate(2023, 12, 31));
    store.writeBinaryStream(QStringLiteral("A"), QStringLiteral("x"), QByteArray::fromHex("0102"));
    const QString full = QStringLiteral("HKEY_CURRENT_USER\\Software\\Vireo\\A");
    const IniFile plain(path());
    EXPECT_EQ(plain.readSection(full), (QStringList{QStringLiteral("b"), QStringLiteral("f"),
                                                    QStringLiteral("d"), QStringLiteral("x")}));
    EXPECT_TRUE(store.readBool(QStringLiteral("a"), QStringLiteral("B"), false));
    EXPECT_DOUBLE_EQ(store.readFloat(QStringLiteral("A"), QStringLiteral("f"), 0), 2.5);
    EXPECT_EQ(store.readDate(full, QStringLiteral("d"), DateTime()), DateTime::encodeDate(2023, 12, 31));
    EXPECT_EQ(store.readBinaryStream(QStringLiteral("A"), QStringLiteral("x")), QByteArray::fromHex("0102"));
}

TEST(CodificaValorIni, leavesTheTextAsItIs)
{
    EXPECT_EQ(codificaValorIni(QStringLiteral("usuario")), QStringLiteral("usuario"));
    EXPECT_EQ(decodificaValorIni(QStringLiteral("A1B2")), QStringLiteral("A1B2"));
}

} // namespace cardo
