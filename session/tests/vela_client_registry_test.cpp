#include "session/vela_client_registry.h"

#include "foundation/cifrado.h"
#include "session/ini_file.h"
#include "foundation/os_utils.h"
#include "test_support/permisos_archivo.h"
#include "test_support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace cardo {

// Dialogs that answer as the test says and remember what they were shown.
class ClientRegistryDialogosGuion final : public ClientRegistryDialogos
{
public:
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        errores.append(caption + QStringLiteral(" | ") + mensaje);
    }
    bool configuraServidor(ConfiguracionServidor &datos) override
    {
        ++vecesServidor;
        mostrado = datos;
        if (aceptar) {
            datos = respuesta;
        }
        return aceptar;
    }

    QStringList errores;
    int vecesServidor = 0;
    bool aceptar = false;
    ConfiguracionServidor mostrado;
    ConfiguracionServidor respuesta;
};

class VelaClientRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { setCarpetaBaseConfiguracion(m_dir.path()); }
    void TearDown() override
    {
        destruyeClientRegistry();
        setCarpetaBaseConfiguracion(QString());
    }

    QString path() const { return rutaArchivoConfiguracion(); }
    VelaClientRegistry::Opciones opciones()
    {
        VelaClientRegistry::Opciones o;
        o.dialogos = &m_dialogos;
        o.timbradoUrl = QStringLiteral("https://timbrado.local/servicio");
        return o;
    }
    static QString client()
    {
        return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vireo\\CardoWin\\Client");
    }
    static QString user() { return QStringLiteral("HKEY_CURRENT_USER\\Software\\Vireo\\CardoWin\\Client"); }
    static int clientRegTestMode(const QString &file)
    {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

    cardo::testing::TempDir m_dir;
    ClientRegistryDialogosGuion m_dialogos;
};

TEST_F(VelaClientRegistryTest, freshFileReadsTheDefaults)
{
    const VelaClientRegistry reg(opciones());
    EXPECT_EQ(path(), m_dir.path() + QStringLiteral("/Vireo/ConfiguracionSistemaCARDO_64bits.ini"));
    EXPECT_EQ(clientRegTestMode(path()), 0600);
    EXPECT_EQ(clientRegTestMode(m_dir.path() + QStringLiteral("/Vireo")), 0700);
    EXPECT_TRUE(reg.avisoArchivo().isEmpty());
    EXPECT_TRUE(m_dialogos.errores.isEmpty());
    EXPECT_TRUE(reg.canWrite());
    EXPECT_TRUE(reg.canWriteUser());

    EXPECT_EQ(reg.tipoConexion(), TipoConexion::conxHTTP);
    EXPECT_EQ(reg.url(), QStringLiteral("CardoHTTPSrvr.dll"));
    EXPECT_EQ(reg.urlRestful(), QStringLiteral("http://localhost/SistemaCardoAPI/"));
    EXPECT_EQ(reg.usarCardoApiRestful(), 1);
    EXPECT_EQ(reg.computerName(), QString());
    EXPECT_EQ(reg.password(), QString());
    EXPECT_EQ(reg.passwordRestful(), QString());
    EXPECT_EQ(reg.timbradoUrl(), QStringLiteral("https://timbrado.local/servicio"));
    EXPECT_EQ(reg.recibosPath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(reg.timbradoPaqueteSize(), 100);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutConnect(), 30000);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutSend(), 120000);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutReceive(), 240000);
    EXPECT_EQ(reg.timbradoPaqueteIntentos(), 5);
    EXPECT_EQ(reg.timbradoPaqueteEspera(), 60000);
    EXPECT_EQ(reg.timbradoClienteId(), 0);
    EXPECT_FALSE(reg.cacheSistemaActive());
    EXPECT_FALSE(reg.cacheActive());
    EXPECT_EQ(reg.cacheFecha(), QStringLiteral("No se Ha Refrescado"));
    EXPECT_EQ(reg.registryRoot(), RegistryRoot::hkeyLocalMachine);
    EXPECT_EQ(reg.registryKey(), QString());
    // The user's section exists from the first run, so the user's own defaults apply.
    EXPECT_EQ(reg.vsPresentacion(), QStringLiteral("0"));
    EXPECT_TRUE(reg.homeSistema());
    EXPECT_EQ(reg.impresoraDefault(), 1);
    EXPECT_EQ(reg.getAccesoDirecto(3), -1);
    EXPECT_EQ(reg.tipoNomina(), 1);
    EXPECT_EQ(reg.regPatronal(), QString());
    EXPECT_EQ(reg.filtroCursosProgramados(), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(reg.getLastEmpresa(12), QString());
}

TEST_F(VelaClientRegistryTest, userSettingsAreSavedFromTheFirstRun)
{
    {
        VelaClientRegistry reg(opciones());
        reg.setLastEmpresa(12, QStringLiteral("EMP"));
        reg.setVsPresentacion(QStringLiteral("2021.1"));
        reg.setHomeSistema(false);
        reg.setImpresoraDefault(3);
        reg.setAccesosDirecto(5, 42);
        EXPECT_EQ(reg.estructuraCuenta(), QString()) << "never kept";
        reg.setEstructuraCuenta(QStringLiteral("#CO-#G2-00"));
    }
    const IniFile ini(path());
    EXPECT_EQ(ini.readString(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vireo\\Contabilix"),
                             QStringLiteral("Estructura")),
              QStringLiteral("#CO-#G2-00"))
        << "the journal accounts' structure has its own section";
    EXPECT_EQ(ini.readString(user() + QStringLiteral("\\Last Company"), QStringLiteral("12")),
              QStringLiteral("EMP"));
    EXPECT_EQ(
        ini.readInteger(user() + QStringLiteral("\\Accesos Directos"), QStringLiteral("AccesoDirecto5"), 0),
        42);
    const VelaClientRegistry reg(opciones());
    EXPECT_EQ(reg.getLastEmpresa(12), QStringLiteral("EMP"));
    EXPECT_EQ(reg.vsPresentacion(), QStringLiteral("2021.1"));
    EXPECT_FALSE(reg.homeSistema());
    EXPECT_EQ(reg.impresoraDefault(), 3);
    EXPECT_EQ(reg.getAccesoDirecto(5), 42);
    EXPECT_EQ(reg.estructuraCuenta(), QStringLiteral("#CO-#G2-00"));
}

TEST_F(VelaClientRegistryTest, serverValuesRoundTripAndPasswordsStayScrambled)
{
    {
        VelaClientRegistry reg(opciones());
        reg.setComputerName(QStringLiteral("SERVIDOR"));
        reg.setTipoConexion(TipoConexion::conxDCOM);
        reg.setUrl(QStringLiteral("http://srv/cardo/CardoHTTPSrvr.dll"));
        reg.setUserName(QStringLiteral("usuario"));
        reg.setPassword(QStringLiteral("secreto"));
        reg.setUrlRestful(QStringLiteral("https://srv/SistemaCardoAPI/"));
        reg.setUserNameRestful(QStringLiteral("api"));
        reg.setPasswordRestful(QString::fromUtf8("contraseña QXZ"));
        reg.setUsarCardoApiRestful(0);
        reg.setInvocaApp(QStringLiteral("app"));
        reg.setTimbradoUrl(QStringLiteral("https://timbra"));
        reg.setRecibosPath(QStringLiteral("/srv/recibos"));
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("secreto"));
    EXPECT_FALSE(text.contains("QXZ"));

    const IniFile ini(path());
    const QString stored = ini.readString(client(), QStringLiteral("ServerPassword"));
    EXPECT_EQ(stored.size(), 2 * 7 + 2);
    EXPECT_EQ(descifraConClave(stored, ClavesCifrado::current().cliente), QStringLiteral("secreto"));
    EXPECT_EQ(descifraClaveIni(ini.readString(client(), QStringLiteral("ServerPassword_RESTful"))),
              QString::fromUtf8("contraseña QXZ"));
    EXPECT_EQ(ini.readInteger(client(), QStringLiteral("UsarCardoApi_RESTful"), 9), 0);

    const VelaClientRegistry reg(opciones());
    EXPECT_EQ(reg.computerName(), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(reg.tipoConexion(), TipoConexion::conxDCOM);
    EXPECT_EQ(reg.url(), QStringLiteral("http://srv/cardo/CardoHTTPSrvr.dll"));
    EXPECT_EQ(reg.userName(), QStringLiteral("usuario"));
    EXPECT_EQ(reg.password(), QStringLiteral("secreto"));
    EXPECT_EQ(reg.urlRestful(), QStringLiteral("https://srv/SistemaCardoAPI/"));
    EXPECT_EQ(reg.userNameRestful(), QStringLiteral("api"));
    EXPECT_EQ(reg.passwordRestful(), QString::fromUtf8("contraseña QXZ"));
    EXPECT_EQ(reg.usarCardoApiRestful(), 1);
    EXPECT_EQ(reg.invocaApp(), QStringLiteral("app"));
    EXPECT_EQ(reg.timbradoUrl(), QStringLiteral("https://timbra"));
    EXPECT_EQ(reg.recibosPath(), QStringLiteral("/srv/recibos"));
}

// The dialogs name the server by its address over HTTP and by its computer name otherwise.
TEST_F(VelaClientRegistryTest, serverNameFollowsTheConnectionType)
{
    VelaClientRegistry reg(opciones());
    reg.setComputerName(QStringLiteral("SERVIDOR-QRO"));
    reg.setUrl(QStringLiteral("https://nomina.ejemplo.mx/cardo/CardoHTTPSrvr.dll"));
    reg.setTipoConexion(TipoConexion::conxHTTP);
    EXPECT_EQ(reg.servidorName(), QStringLiteral("https://nomina.ejemplo.mx/cardo/CardoHTTPSrvr.dll"));
    reg.setTipoConexion(TipoConexion::conxDCOM);
    EXPECT_EQ(reg.servidorName(), QStringLiteral("SERVIDOR-QRO"));
}

TEST_F(VelaClientRegistryTest, storedNumbersAreCheckedOnReading)
{
    VelaClientRegistry reg(opciones());
    IniFile ini(path());
    const struct
    {
        int stored;
        int read;
    } sizes[] = {{-5, 100}, {0, 100}, {7, 7}};
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.stored);
        reg.setTimbradoPaqueteSize(c.stored);
        EXPECT_EQ(reg.timbradoPaqueteSize(), c.read);
    }
    reg.setTimbradoPaqueteTimeoutConnect(-1);
    reg.setTimbradoPaqueteTimeoutSend(1);
    reg.setTimbradoPaqueteTimeoutReceive(0);
    reg.setTimbradoPaqueteIntentos(2);
    reg.setTimbradoPaqueteEspera(-60000);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutConnect(), 30000);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutSend(), 1);
    EXPECT_EQ(reg.timbradoPaqueteTimeoutReceive(), 240000);
    EXPECT_EQ(reg.timbradoPaqueteIntentos(), 2);
    EXPECT_EQ(reg.timbradoPaqueteEspera(), 60000);
    reg.setTimbradoClienteId(4127);
    EXPECT_EQ(reg.timbradoClienteId(), 4127);

    ini.writeInteger(client(), QStringLiteral("TipoConexion"), 256);
    EXPECT_EQ(reg.tipoConexion(), TipoConexion::conxDCOM);
    ini.writeString(client(), QStringLiteral("TipoConexion"), QStringLiteral("0x101"));
    EXPECT_EQ(reg.tipoConexion(), TipoConexion::conxHTTP);
    ini.writeString(client(), QStringLiteral("ConsolaUsuario"), QStringLiteral("consola"));
    ini.writeString(client(), QStringLiteral("ConsolaClave"), QStringLiteral("clave"));
    EXPECT_EQ(reg.consolaUsuario(), QStringLiteral("consola"));
    EXPECT_EQ(reg.consolaContrasena(), QStringLiteral("clave"));
    ini.writeString(client(), QStringLiteral("ServerPassword"), QStringLiteral("4Fzz"));
    EXPECT_EQ(reg.password(), QString());
}

TEST_F(VelaClientRegistryTest, cacheAndCompanyValuesUseTheirSubSections)
{
    VelaClientRegistry reg(opciones());
    reg.setCacheSistemaActive(true);
    reg.setCacheSistemaFolder(QStringLiteral("/var/cache/cardo"));
    reg.setCompania(QStringLiteral("EMP1"));
    reg.setCacheActive(true);
    reg.setCacheFolder(QStringLiteral("/c/emp1"));
    reg.setCacheFecha(QStringLiteral("   "));
    reg.setTipoNomina(3);
    reg.setRegPatronal(QStringLiteral("Y1234567890"));
    reg.setFiltroCursosProgramados(QStringLiteral("2,4"));

    const IniFile ini(path());
    EXPECT_TRUE(
        ini.readBool(client() + QStringLiteral("\\Sistema"), QStringLiteral("Files Cache Active"), false));
    EXPECT_EQ(ini.readString(client() + QStringLiteral("\\Sistema"), QStringLiteral("Files Cache Folder")),
              QStringLiteral("/var/cache/cardo"));
    EXPECT_EQ(ini.readString(client() + QStringLiteral("\\EMP1"), QStringLiteral("Files Cache Folder")),
              QStringLiteral("/c/emp1"));
    EXPECT_EQ(ini.readInteger(user() + QStringLiteral("\\EMP1"), QStringLiteral("Tipo de Nomina"), 0), 3);
    EXPECT_EQ(reg.cacheFecha(), QStringLiteral("No se Ha Refrescado"));
    reg.setCacheFecha(QStringLiteral("01/Ene/2024"));
    EXPECT_EQ(reg.cacheFecha(), QStringLiteral("01/Ene/2024"));
    EXPECT_TRUE(reg.cacheActive());
    EXPECT_EQ(reg.tipoNomina(), 3);
    EXPECT_EQ(reg.regPatronal(), QStringLiteral("Y1234567890"));
    EXPECT_EQ(reg.filtroCursosProgramados(), QStringLiteral("2,4"));

    reg.setCompania(QStringLiteral("EMP2"));
    EXPECT_FALSE(reg.cacheActive());
    EXPECT_EQ(reg.tipoNomina(), 1);
    reg.setCompania(QString());
    reg.setCacheFolder(QStringLiteral("/sin/empresa"));
    EXPECT_EQ(ini.readString(client(), QStringLiteral("Files Cache Folder")), QStringLiteral("/sin/empresa"));
}

TEST_F(VelaClientRegistryTest, serverCheckLooksAtTheClientKeyWhateverWasReadBefore)
{
    VelaClientRegistry reg(opciones());
    reg.setComputerName(QStringLiteral("SERVIDOR"));
    EXPECT_EQ(reg.cacheSistemaFolder(), QString());
    reg.setCompania(QStringLiteral("EMP1"));
    EXPECT_FALSE(reg.cacheActive());
    EXPECT_TRUE(reg.initComputerName());
    EXPECT_EQ(m_dialogos.vecesServidor, 0);
}

TEST_F(VelaClientRegistryTest, unconfiguredServerOpensTheServerDialog)
{
    VelaClientRegistry reg(opciones());
    EXPECT_FALSE(reg.initComputerName());
    ASSERT_EQ(m_dialogos.vecesServidor, 1);
    EXPECT_EQ(m_dialogos.mostrado.webPage, QStringLiteral("CardoHTTPSrvr.dll"));
    EXPECT_EQ(m_dialogos.mostrado.connectionType, TipoConexion::conxHTTP);
    EXPECT_EQ(m_dialogos.mostrado.webPageRestful, QStringLiteral("http://localhost/SistemaCardoAPI/"));
    EXPECT_EQ(m_dialogos.mostrado.webUsarCardoApiRestful, 1);
    EXPECT_FALSE(IniFile(path()).valueExists(client(), QStringLiteral("Server Computer Name")));

    m_dialogos.aceptar = true;
    m_dialogos.respuesta.servidor = QStringLiteral("SRV");
    m_dialogos.respuesta.connectionType = TipoConexion::conxHTTP;
    m_dialogos.respuesta.webPage = QStringLiteral("http://srv/cardo/");
    m_dialogos.respuesta.webUser = QStringLiteral("u");
    m_dialogos.respuesta.webPassword = QStringLiteral("p");
    m_dialogos.respuesta.webPageRestful = QStringLiteral("https://srv/SistemaCardoAPI/");
    m_dialogos.respuesta.webUserRestful = QStringLiteral("ru");
    m_dialogos.respuesta.webPasswordRestful = QStringLiteral("rp");
    EXPECT_TRUE(reg.initComputerName());
    EXPECT_EQ(reg.computerName(), QStringLiteral("SRV"));
    EXPECT_EQ(reg.url(), QStringLiteral("http://srv/cardo/CardoHTTPSrvr.dll"));
    EXPECT_EQ(reg.password(), QStringLiteral("p"));
    EXPECT_EQ(reg.urlRestful(), QStringLiteral("https://srv/SistemaCardoAPI/"));
    EXPECT_EQ(reg.userNameRestful(), QStringLiteral("ru"));
    EXPECT_EQ(reg.passwordRestful(), QStringLiteral("rp"));
    EXPECT_TRUE(reg.initComputerName());
    EXPECT_EQ(m_dialogos.vecesServidor, 2);
}

TEST_F(VelaClientRegistryTest, serverDialogProposesRestValuesFromTheOlderOnes)
{
    const struct
    {
        TipoConexion tipo;
        const char *url;
        const char *computer;
        const char *page;
        const char *user;
    } cases[] = {
        {TipoConexion::conxHTTP, "http://srv/cardo/CardoHTTPSrvr.dll", "", "http://srv/cardo/", "u"},
        {TipoConexion::conxDCOM, "", "\\\\SERVIDOR", "http://SERVIDOR", ""},
        {TipoConexion::conxDCOM, "", "SERVIDOR\\SQL", "http://SERVIDOR", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.computer);
        VelaClientRegistry reg(opciones());
        reg.setTipoConexion(c.tipo);
        reg.setUrl(QString::fromLatin1(c.url));
        reg.setComputerName(QString::fromLatin1(c.computer));
        reg.setUserName(QStringLiteral("u"));
        reg.setPassword(QStringLiteral("p"));
        reg.setUrlRestful(QString());
        reg.setUserNameRestful(QString());
        reg.setPasswordRestful(QString());
        EXPECT_FALSE(reg.buscaServidor(true));
        EXPECT_EQ(m_dialogos.mostrado.webPageRestful, QString::fromLatin1(c.page));
        EXPECT_EQ(m_dialogos.mostrado.webUserRestful, QString::fromLatin1(c.user));
        EXPECT_EQ(m_dialogos.mostrado.webPasswordRestful,
                  c.tipo == TipoConexion::conxHTTP ? QStringLiteral("p") : QString());
        EXPECT_EQ(reg.urlRestful(), QString());
    }
}

TEST_F(VelaClientRegistryTest, restAddressIsDerivedWhenNoneIsStored)
{
    const struct
    {
        int tipo;
        const char *serverUrl;
        const char *computer;
        const char *restful;
        const char *result;
    } cases[] = {
        {1, "http://srv.mx/cardo/CardoHTTPSrvr.dll", "", "", "https://srv.mx/SistemaCardoAPI/"},
        {1, "srv.mx/CardoHTTPSrvr.dll", "", "  ", "https://srv.mx/SistemaCardoAPI/"},
        {1, "", "", "", "http://localhost/SistemaCardoAPI/"},
        {0, "", "\\\\SERVIDOR", "", "http://SERVIDOR/SistemaCardoAPI/"},
        {0, "", "", "", "http://localhost/SistemaCardoAPI/"},
        {1, "http://srv.mx/x.dll", "", "https://ya/", "https://ya/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serverUrl);
        VelaClientRegistry reg(opciones());
        reg.setTipoConexion(TipoConexion(c.tipo));
        reg.setUrl(QString::fromLatin1(c.serverUrl));
        reg.setComputerName(QString::fromLatin1(c.computer));
        reg.setUrlRestful(QString::fromLatin1(c.restful));
        reg.initServidorAPI();
        EXPECT_EQ(reg.urlRestful(), QString::fromLatin1(c.result));
    }
}

TEST_F(VelaClientRegistryTest, unwritableFileIsToldAndStartUpGoesOn)
{
    m_dir.writeFile(QStringLiteral("no_es_carpeta"), "x");
    setCarpetaBaseConfiguracion(m_dir.filePath(QStringLiteral("no_es_carpeta")));
    ASSERT_NO_THROW(creaClientRegistry(opciones()));
    const VelaClientRegistry *reg = clientRegistry();
    ASSERT_NE(reg, nullptr);
    EXPECT_TRUE(reg->avisoArchivo().startsWith(
        QStringLiteral("No se puede escribir en el archivo de configuración")));
    EXPECT_TRUE(reg->avisoArchivo().contains(path()));
    ASSERT_EQ(m_dialogos.errores.size(), 1);
    EXPECT_TRUE(m_dialogos.errores.first().startsWith(QStringLiteral("Archivo de Configuración | ")));
    EXPECT_FALSE(reg->canWrite());
    EXPECT_FALSE(reg->canWriteUser());
    EXPECT_EQ(reg->urlRestful(), QString());
    EXPECT_EQ(reg->vsPresentacion(), QStringLiteral("2020.0"));
    EXPECT_FALSE(reg->homeSistema());

    VelaClientRegistry *writable = clientRegistry();
    EXPECT_NO_THROW(writable->setUsarCardoApiRestful(1));
    EXPECT_NO_THROW(writable->setComputerName(QStringLiteral("SRV")));
    EXPECT_NO_THROW(writable->setLastEmpresa(1, QStringLiteral("E")));
    EXPECT_NO_THROW(writable->setTimbradoPaqueteSize(5));
    EXPECT_FALSE(writable->initComputerName());
    EXPECT_EQ(
        m_dialogos.errores.last(),
        QStringLiteral("Acceso al Sistema | No tiene configurado Acceso\nRequiere derechos de escritura en "
                       "Registry\npara realizar esta configuración"));
    EXPECT_EQ(m_dialogos.vecesServidor, 0);
    destruyeClientRegistry();
    EXPECT_EQ(clientRegistry(), nullptr);
}

TEST_F(VelaClientRegistryTest, unreadableFileIsToldAndNotReplaced)
{
    ASSERT_TRUE(QDir().mkpath(path()));
    VelaClientRegistry::Opciones o = opciones();
    o.dialogos = nullptr;
    const VelaClientRegistry reg(o);
    EXPECT_TRUE(
        reg.avisoArchivo().startsWith(QStringLiteral("No se puede leer el archivo de configuración")));
    EXPECT_EQ(reg.tipoConexion(), TipoConexion::conxDCOM);
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_TRUE(m_dialogos.errores.isEmpty());
}

TEST_F(VelaClientRegistryTest, readOnlyFileKeepsWhatItHolds)
{
    {
        VelaClientRegistry reg(opciones());
        reg.setComputerName(QStringLiteral("SERVIDOR"));
        reg.setLastEmpresa(7, QStringLiteral("EMP"));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0400), 0);
    // Held to the permission bits even as root (CI runs as root), so the file is read-only here.
    const testing::PermisosDeArchivo permisos;
    ASSERT_FALSE(QFile(path()).open(QIODevice::WriteOnly | QIODevice::Append));
    VelaClientRegistry reg(opciones());
    EXPECT_FALSE(reg.avisoArchivo().isEmpty());
    EXPECT_EQ(reg.computerName(), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(reg.getLastEmpresa(7), QStringLiteral("EMP"));
    EXPECT_FALSE(reg.canWrite());
    EXPECT_TRUE(reg.initComputerName());
}

TEST_F(VelaClientRegistryTest, eachObjectSeesTheOthersWrites)
{
    VelaClientRegistry main(opciones());
    VelaClientRegistry worker;
    main.setTimbradoPaqueteIntentos(9);
    EXPECT_EQ(worker.timbradoPaqueteIntentos(), 9);
    worker.setCacheSistemaActive(true);
    EXPECT_TRUE(main.cacheSistemaActive());
    EXPECT_EQ(worker.timbradoUrl(), QString());
}

TEST(CifraClaveIni, scramblesWithTheClientSettingsKey)
{
    const QString plain = QString::fromUtf8("Contraseña 123");
    const QString a = cifraClaveIni(plain);
    EXPECT_EQ(a.size(), 2 * plain.size() + 2);
    EXPECT_EQ(descifraClaveIni(a), plain);
    EXPECT_EQ(descifraConClave(a, ClavesCifrado::current().cliente), plain);
    EXPECT_EQ(ClavesCifrado::current().cliente.size(), 10);
    EXPECT_EQ(cifraClaveIni(QStringLiteral("   ")), QString());
    EXPECT_EQ(descifraClaveIni(QString()), QString());
}

} // namespace cardo
