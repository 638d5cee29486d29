#include "session/basico_cliente.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"
#include "server_api/codec/server_module.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/login/api_cliente_login.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "session/crea_servidor_rest_api.h"
#include "session/rest_settings_registro.h"
#include "session/vela_client_registry.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

namespace cardo {

// A session whose company list and user row are built here, without a server. Calls that would
// reach a server go to a closed loopback port and fail at once.
class BasicoClienteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRestSettingsSource([] {
            RestSettings settings;
            settings.serverUrl = QStringLiteral("http://127.0.0.1:1/SistemaCardoAPI/");
            settings.connectTimeoutMs = 2'000;
            settings.totalTimeoutMs = 5'000;
            return settings;
        });
        setConnectionProblemHandler({});
        sesion.setManejadorExcepcion([this](const Error &error) { mostrados.append(error.message()); });
    }
    void TearDown() override { setRestSettingsSource({}); }

    void companias(std::initializer_list<std::array<const char *, 6>> filas)
    {
        ClientDataSet &cds = sesion.cdsCompany();
        cds.close();
        cds.clearFieldDefs();
        for (const char *name :
             {"CM_CODIGO", "CM_NOMBRE", "CM_DATOS", "CM_USRNAME", "CM_PASSWRD", "CM_NIVEL0"}) {
            cds.addFieldDef({QString::fromLatin1(name), FieldType::String, 60});
        }
        cds.createDataSet();
        for (const auto &fila : filas) {
            cds.append();
            for (int i = 0; i < 6; ++i) {
                cds.fieldAt(i).setAsString(QString::fromUtf8(fila[std::size_t(i)]));
            }
            cds.post();
        }
        cds.first();
    }

    void usuario(int codigo, int grupo, const char *loginAD = "N", int timeOut = 0)
    {
        ClientDataSet &cds = sesion.cdsUsuario();
        cds.close();
        cds.clearFieldDefs();
        cds.addFieldDef({QStringLiteral("US_CODIGO"), FieldType::Integer});
        cds.addFieldDef({QStringLiteral("US_CORTO"), FieldType::String, 20});
        cds.addFieldDef({QStringLiteral("GR_CODIGO"), FieldType::Integer});
        cds.addFieldDef({QStringLiteral("LOGIN_AD"), FieldType::String, 1});
        cds.addFieldDef({QStringLiteral("US_NIVEL"), FieldType::Integer});
        cds.createDataSet();
        cds.append();
        cds.field(QStringLiteral("US_CODIGO")).setAsInteger(codigo);
        cds.field(QStringLiteral("US_CORTO")).setAsString(QStringLiteral("PRUEBA"));
        cds.field(QStringLiteral("GR_CODIGO")).setAsInteger(grupo);
        cds.field(QStringLiteral("LOGIN_AD")).setAsString(QString::fromLatin1(loginAD));
        cds.field(QStringLiteral("US_NIVEL")).setAsInteger(3);
        cds.post();
        sesion.setUsuario(codigo);
    }

    BasicoCliente sesion;
    QStringList mostrados;
};

TEST_F(BasicoClienteTest, theCompanyRecordHasItsEightElementsInOrderWithTheirTypes)
{
    companias({{"DEMO", "Empresa de demostración", "servidor:demo", "sa", "secreto", "A,B"}});
    usuario(7, 3);
    sesion.setApplicationID(5);
    const OleVariant empresa = sesion.setCompany();
    EXPECT_EQ(sesion.empresa(), empresa);

    JsonWriter out;
    oleVariantToJson(out, empresa);
    EXPECT_EQ(QString::fromUtf8(out.data()),
              QStringLiteral(R"({"Content":[{"Valor":"servidor:demo","Tipo":"OleStr"},)"
                             R"({"Valor":"sa","Tipo":"OleStr"},{"Valor":"secreto","Tipo":"OleStr"},)"
                             R"({"Valor":"7","Tipo":"Integer"},{"Valor":"A,B","Tipo":"OleStr"},)"
                             R"({"Valor":"DEMO","Tipo":"OleStr"},{"Valor":"3","Tipo":"Integer"},)"
                             R"({"Valor":"5","Tipo":"Integer"},0],"tipo":"VarArray"})"));

    ASSERT_EQ(empresa.lowBound(), 0);
    ASSERT_EQ(empresa.highBound(), 7);
    const VarType tipos[] = {varOleStr, varOleStr, varOleStr,  varInteger,
                             varOleStr, varOleStr, varInteger, varInteger};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(empresa.at(i).varType(), tipos[i]) << i;
    }
}

TEST_F(BasicoClienteTest, withNobodyLoggedInTheRecordAndTheRightsCarryNoUserAndNoGroup)
{
    companias({{"DEMO", "Demo", "", "", "", ""}});
    EXPECT_EQ(sesion.getGrupoActivo(), 0);
    const OleVariant empresa = sesion.setCompany();
    EXPECT_EQ(empresa.at(BasicoCliente::kEmpresaUsuario), OleVariant(0));
    EXPECT_EQ(empresa.at(BasicoCliente::kEmpresaGrupo), OleVariant(0));

    sesion.derechos().todosLosDerechos();
    sesion.cargaArregloDerechos();
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(1));
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(130));

    // A user row left behind by a failed login is no session either.
    usuario(1, 1);
    sesion.setUsuario(0);
    EXPECT_EQ(sesion.getGrupoActivo(), 0);
    sesion.cargaArregloDerechos();
    EXPECT_FALSE(sesion.derechos().tieneAlgunDerecho(1));
}

TEST_F(BasicoClienteTest, theAdministratorsGroupHasEveryRightWithoutAskingTheServer)
{
    companias({{"DEMO", "Demo", "", "", "", ""}});
    usuario(1, 1);
    sesion.cargaArregloDerechos(); // the server is unreachable: asking would raise
    EXPECT_TRUE(sesion.derechos().tieneDerecho(1, 1));
    EXPECT_TRUE(sesion.derechos().tieneDerecho(800, 16));
    EXPECT_FALSE(sesion.derechos().tieneDerecho(801, 1));

    // Any other group asks, and a failing call leaves the table as it was.
    usuario(2, 2);
    EXPECT_THROW(sesion.cargaArregloDerechos(), Error);
    EXPECT_TRUE(sesion.derechos().tieneDerecho(1, 1));
}

TEST_F(BasicoClienteTest, confidentialityLevelsOfTheCurrentCompany)
{
    const struct
    {
        const char *nivel0, *listaIN, *unico;
        bool multiple;
    } cases[] = {
        {"", "", "", false},
        {"   ", "", "", false},
        {"A", "('A')", "A", false},
        {"A,B", "('A','B')", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nivel0);
        companias({{"DEMO", "Demo", "", "", "", c.nivel0}});
        EXPECT_EQ(sesion.confidencialidad(), QString::fromUtf8(c.nivel0));
        EXPECT_EQ(sesion.confidencialidadListaIN(), QString::fromUtf8(c.listaIN));
        EXPECT_EQ(sesion.confidencialidadDefault(), QString::fromUtf8(c.unico));
        EXPECT_EQ(sesion.esMultipleConfidencialidad(), c.multiple);
    }
}

TEST_F(BasicoClienteTest, findsCompaniesAndTellsTheActiveOne)
{
    companias({{"DEMO", "Demo", "", "", "", ""}, {"OTRA", "Otra", "", "", "", ""}});
    EXPECT_TRUE(sesion.findCompany(QStringLiteral("OTRA")));
    EXPECT_EQ(sesion.compania(), QStringLiteral("OTRA"));
    EXPECT_EQ(sesion.getDatosEmpresaActiva().nombre, QStringLiteral("Otra"));
    EXPECT_FALSE(sesion.findCompany(QStringLiteral("NADA")));
    BasicoCliente vacia;
    EXPECT_EQ(vacia.compania(), QString());
    EXPECT_FALSE(vacia.findCompany(QStringLiteral("DEMO")));
    EXPECT_EQ(vacia.getDatosEmpresaActiva().codigo, QString());
}

TEST_F(BasicoClienteTest, employeeListsComeInChunksOfAtMost999Codes)
{
    const struct
    {
        int filas;
        std::vector<int> trozos;
    } cases[] = {{1, {1}}, {999, {999}}, {1000, {999, 1}}, {2500, {999, 1000, 501}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filas);
        ClientDataSet empleados;
        empleados.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        empleados.createDataSet();
        for (int i = 1; i <= c.filas; ++i) {
            empleados.append();
            empleados.fieldAt(0).setAsInteger(i);
            empleados.post();
        }
        empleados.setRecNo(std::min(c.filas, 17));
        const QString lista = BasicoCliente::construyeListaEmpleados(empleados, QStringLiteral("CB_CODIGO"));
        const QStringList trozos = lista.split(QStringLiteral(" OR "));
        ASSERT_EQ(trozos.size(), qsizetype(c.trozos.size()));
        int siguiente = 1;
        for (std::size_t t = 0; t < c.trozos.size(); ++t) {
            const QString &trozo = trozos[qsizetype(t)];
            ASSERT_TRUE(trozo.startsWith(QStringLiteral("CB_CODIGO IN (")) &&
                        trozo.endsWith(QLatin1Char(')')));
            const QStringList codigos = trozo.mid(14, trozo.size() - 15).split(QLatin1Char(','));
            EXPECT_EQ(codigos.size(), c.trozos[t]);
            EXPECT_EQ(codigos.first().toInt(), siguiente);
            siguiente += int(codigos.size());
        }
        EXPECT_EQ(empleados.fieldAt(0).asInteger(), std::min(c.filas, 17));
        EXPECT_FALSE(empleados.controlsDisabled());
    }
    ClientDataSet vacio;
    vacio.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    vacio.createDataSet();
    try {
        BasicoCliente::construyeListaEmpleados(vacio, QStringLiteral("CB_CODIGO"));
        ADD_FAILURE() << "an empty list was accepted";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Supervisor no Tiene Lista de Empleados"));
    }
}

TEST_F(BasicoClienteTest, passwordCharacterRules)
{
    companias({{"DEMO", "Demo", "", "", "", ""}});
    usuario(2, 2);
    OleVariant seguridad = OleVariant::createArray(0, 8);
    for (int i = 0; i <= 8; ++i) {
        seguridad.setAt(i, OleVariant(0));
    }
    seguridad.setAt(5, OleVariant(2)); // letters
    seguridad.setAt(6, OleVariant(1)); // digits
    // The server refuses (unreachable): the rules stay as they were.
    sesion.setSeguridad(seguridad);
    EXPECT_EQ(mostrados.size(), 1);
    EXPECT_EQ(sesion.datosSeguridad().passwordLetras, 0);
    // Read as the server's array.
    const DatosSeguridad reglas = BasicoCliente::leeSeguridad(seguridad, {});
    EXPECT_EQ(reglas.passwordLetras, 2);
    EXPECT_EQ(reglas.passwordDigitos, 1);

    const struct
    {
        const char *clave;
        int letras, digitos;
        bool valida;
        const char *mensaje;
    } cases[] = {
        {"a1", 2, 1, false, "Clave De Acceso Debe Incluir Por Lo Menos 2 Letras"},
        {"ab", 2, 1, false, "Clave De Acceso Debe Incluir Por Lo Menos 1 Dígitos"},
        {"ab1", 2, 1, true, ""},
        {"ñáé1", 1, 1, false, "Clave De Acceso Debe Incluir Por Lo Menos 1 Letras"},
        {"ÁÉ", 0, 1, false, "Clave De Acceso Debe Incluir Por Lo Menos 1 Dígitos"},
        {"", 0, 0, true, ""},
        {"Zz99", 2, 2, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clave);
        QString mensaje;
        EXPECT_EQ(
            BasicoCliente::validaCaracteresPassword(QString::fromUtf8(c.clave), c.letras, c.digitos, mensaje),
            c.valida);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
    }
    // The session's own rules start with none.
    QString mensaje;
    EXPECT_TRUE(sesion.validaCaracteresPassword(QStringLiteral("x"), mensaje));
    sesion.setPasswordLongitud(4);
    try {
        sesion.actualizaClaveUsuario(QStringLiteral("anterior"), QStringLiteral("abc"));
        ADD_FAILURE() << "a short password was accepted";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Clave De Acceso Debe Tener Por Lo Menos 4 Caracteres"));
    }
    EXPECT_EQ(sesion.passwordUsuario(), QString());
}

TEST_F(BasicoClienteTest, settingsArraysOfAnotherShapeAreRefusedWhole)
{
    EXPECT_THROW(BasicoCliente::leeSeguridad(OleVariant::createArray(0, 7), {}), Error);
    EXPECT_THROW(BasicoCliente::leeSeguridad(OleVariant(5), {}), Error);
    EXPECT_THROW(BasicoCliente::leeNotificacionAdvertencia(OleVariant::createArray(0, 6)), Error);
    EXPECT_THROW(BasicoCliente::leeServicioReportesCorreos(OleVariant::createArray(0, 6)), Error);
    OleVariant conNulo = OleVariant::createArray(0, 8);
    conNulo.setAt(4, OleVariant::null());
    EXPECT_THROW(BasicoCliente::leeSeguridad(conNulo, {}), Error);

    const OleVariant reportes = varArrayOf({OleVariant("/r"), OleVariant("/i"), OleVariant("http://x"),
                                            OleVariant(3), OleVariant(true), OleVariant(37.5)});
    const DatosServicioReportesCorreos datos = BasicoCliente::leeServicioReportesCorreos(reportes);
    EXPECT_EQ(datos.directorioReportes, QStringLiteral("/r"));
    EXPECT_EQ(datos.urlImagenes, QStringLiteral("http://x"));
    EXPECT_EQ(datos.expiracionImagenes, 3);
    EXPECT_TRUE(datos.recuperarpwsserviciocorreos);
    EXPECT_DOUBLE_EQ(datos.temperaturaMaximaTerminales, 37.5);
}

TEST_F(BasicoClienteTest, timeOutAndUserDataFollowTheUserRow)
{
    EXPECT_EQ(sesion.getDatosUsuarioActivo().codigo, 0);
    EXPECT_EQ(sesion.getDatosUsuarioActivo().nombreCorto, QString());
    EXPECT_FALSE(sesion.getDatosUsuarioActivo().loginAD);

    usuario(2, 2, "N");
    const InfoUsuario info = sesion.getDatosUsuarioActivo();
    EXPECT_EQ(info.codigo, 2);
    EXPECT_EQ(info.grupo, 2);
    EXPECT_EQ(info.nivel, NivelUsuario::nuPrioridadAlta);
    EXPECT_EQ(sesion.getSegundosTimeout(), 0);
    const OleVariant quince =
        varArrayOf({OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(15), OleVariant(0),
                    OleVariant(0), OleVariant(0), OleVariant(0)});
    // The record as setSeguridad loads it when the server accepts.
    EXPECT_EQ(BasicoCliente::leeSeguridad(quince, {}).timeOut, 15);
}

TEST_F(BasicoClienteTest, modesVersionsAndTheDefaultDate)
{
    const struct
    {
        bool devEx, caja, super;
        int numero;
    } cases[] = {
        {true, true, true, 0}, {false, true, true, 1}, {false, false, true, 2}, {false, false, false, 3}};
    for (const auto &c : cases) {
        sesion.setModoCardoDevEx(c.devEx);
        sesion.setModoCajaAhorro(c.caja);
        sesion.setModoSuper(c.super);
        EXPECT_EQ(sesion.getAppNumber(), c.numero);
    }
    sesion.setModoSuper(false);
    EXPECT_TRUE(sesion.modoCardo());
    sesion.setModoVisitantes(true);
    EXPECT_FALSE(sesion.modoCardo());

    // A failing version check reads as stale.
    companias({{"DEMO", "Demo", "", "", "", ""}});
    EXPECT_FALSE(sesion.checkVersion());
    EXPECT_EQ(sesion.versionDatos(), -1);
    EXPECT_EQ(sesion.ultimaVersion(), 0);

    bool loop = true;
    bool salir = true;
    QString mensaje = QStringLiteral("x");
    EXPECT_FALSE(sesion.validarConexionHTTP(loop, salir, mensaje, true));
    EXPECT_FALSE(loop);
    EXPECT_FALSE(salir);
    EXPECT_TRUE(mensaje.isEmpty());

    sesion.setHoy([] { return QDate(2024, 3, 15); });
    EXPECT_EQ(sesion.fechaDefault().toQDate(), QDate(2024, 3, 15));
    sesion.setFechaDefault(DateTime::fromQDateTime(QDateTime(QDate(2023, 1, 2), QTime(10, 30))));
    EXPECT_EQ(sesion.fechaDefault(), DateTime::fromQDate(QDate(2023, 1, 2)));
}

TEST_F(BasicoClienteTest, temporaryPasswordsHaveEightLettersOrDigits)
{
    for (int i = 0; i < 50; ++i) {
        const QString clave = BasicoCliente::generaClaveTemporal();
        ASSERT_EQ(clave.size(), 8);
        for (const QChar c : clave) {
            ASSERT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
                << clave.toStdString();
        }
    }
}

// Error boxes of the data set layer, remembered instead of shown.
class BasicoClienteCajas final : public DataSetDialogs
{
public:
    bool dialogoAtencion(const QString &) override { return false; }
    void mensajeError(const QString &mensaje) override { errores.append(mensaje); }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        errores.append(caption + QStringLiteral(" | ") + mensaje);
    }
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return false; }

    QStringList errores;
};

TEST_F(BasicoClienteTest, aMissingCacheFolderSwitchesItsCacheOffWithAMessage)
{
    testing::TempDir dir;
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = dir.filePath(QStringLiteral("cardo.ini"));
    creaClientRegistry(opciones);
    BasicoClienteCajas cajas;
    DataSetDialogs::install(&cajas);
    companias({{"DEMO", "Demo", "", "", "", ""}});

    VelaClientRegistry &registro = *clientRegistry();
    registro.setCompania(QStringLiteral("DEMO"));
    registro.setCacheActive(true);
    registro.setCacheFolder(dir.path());
    registro.setCacheSistemaActive(true);
    registro.setCacheSistemaFolder(dir.filePath(QStringLiteral("no-existe")));
    sesion.setCacheLookup();
    EXPECT_EQ(cajas.errores,
              QStringList({QString::fromUtf8("Tablas Temporales | No Se Encontró El Directorio: ") +
                           dir.filePath(QStringLiteral("no-existe")) +
                           QStringLiteral("\nSe Desactivaran Las Tablas Temporales de Sistema")}));
    EXPECT_TRUE(VelaClientDataSet::globales().cacheActivo);
    EXPECT_EQ(VelaClientDataSet::globales().carpetaCache, dir.path());
    EXPECT_FALSE(VelaClientDataSet::globales().cacheSistemaActivo);
    EXPECT_FALSE(registro.cacheSistemaActive());

    cajas.errores.clear();
    registro.setCacheFolder(dir.filePath(QStringLiteral("tampoco")));
    sesion.setCacheLookup();
    EXPECT_EQ(cajas.errores,
              QStringList({QString::fromUtf8("Tablas Temporales | No Se Encontró El Directorio: ") +
                           dir.filePath(QStringLiteral("tampoco")) +
                           QStringLiteral("\nSe Desactivaran Las Tablas Temporales")}));
    EXPECT_FALSE(VelaClientDataSet::globales().cacheActivo);

    DataSetDialogs::install(nullptr);
    destruyeClientRegistry();
    VelaClientDataSet::limpiaGlobales();
}

TEST(CreaServidorRestApi, givesTheFacadeOfEveryModuleItKnowsAndNullOtherwise)
{
    EXPECT_EQ(creaServidorRestApi(serverModuleInfo(ServerModule::Login).classId),
              static_cast<APICliente *>(&APIClienteLogin::getSingleton()));
    EXPECT_EQ(creaServidorRestApi(serverModuleInfo(ServerModule::Tablas).classId),
              static_cast<APICliente *>(&APIClienteTablas::getSingleton()));
    EXPECT_EQ(creaServidorRestApi(serverModuleInfo(ServerModule::Consultas).classId),
              static_cast<APICliente *>(&APIClienteConsultas::getSingleton()));
    for (const ServerModuleInfo &info : serverModules()) {
        SCOPED_TRACE(info.applicationName.data());
        APICliente *facade = creaServidorRestApi(info.classId);
        if (facade) {
            EXPECT_EQ(facade->module(), info.module);
            EXPECT_EQ(facade, BasicoCliente::creaServidorRestApi(info.classId));
        }
    }
    EXPECT_EQ(creaServidorRestApi(QUuid()), nullptr);
    EXPECT_EQ(
        creaServidorRestApi(QUuid::fromString(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"))),
        nullptr);
}

TEST(RestSettingsRegistro, readsTheServerOfTheClientSettings)
{
    testing::TempDir dir;
    const QString archivo = dir.path() + QStringLiteral("/cardo.ini");
    {
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = archivo;
        VelaClientRegistry registro(opciones);
        registro.setUrlRestful(QStringLiteral("http://127.0.0.1:8080/SistemaCardoAPI/"));
        registro.setUserNameRestful(QStringLiteral("api"));
        registro.setPasswordRestful(QStringLiteral("clave ñ"));
    }
    instalaRestSettingsRegistro(archivo);
    const RestSettings settings = currentRestSettings();
    setRestSettingsSource({});
    EXPECT_EQ(settings.serverUrl, QStringLiteral("http://127.0.0.1:8080/SistemaCardoAPI/"));
    EXPECT_EQ(settings.credentials.userName, QStringLiteral("api"));
    EXPECT_EQ(settings.credentials.password, QStringLiteral("clave ñ"));
    EXPECT_GT(settings.connectTimeoutMs, 0);
    EXPECT_GT(settings.totalTimeoutMs, 0);
}

} // namespace cardo
