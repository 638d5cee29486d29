/*
 * Builds a signed-in session in stages: connection settings go to a file, the main window is
 * created over new data modules and logs in, then the demo company is opened. The fixture runs
 * this before each test, then selects an employee and starts a box script. A fatal assertion
 * leaves only the function it is in, so SetUp checks the outcome after the helper returns.
 */
#include "recursos/tests/sesion_demo_support.h"

#include "appserver/tests/appserver_test_support.h"
#include "foundation/cifrado.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/vela_client_data_set.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "settings/dm_global.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/forms/servicios_forma.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

void abreEmpresaDemo(DmCliente &cliente, DataModules &dm)
{
    ASSERT_GE(cliente.initCompany(), 1);
    ASSERT_TRUE(cliente.findCompany(QStringLiteral("DEMO")));
    ASSERT_TRUE(cliente.checkVersion());
    cliente.setCompany();
    cliente.setCacheLookup();
    cliente.cargaArregloDerechos();
    cliente.setEmpresaAbierta(true);
    dm.global().conectar();
    VelaClientDataSet::globales().nivelesConfidencialidad = cliente.confidencialidad();
    cliente.initActivosSistema();
    cliente.initArrayTPeriodo();
    cliente.initActivosAsistencia();
    cliente.initActivosEmpleado();
    cliente.initActivosPeriodo();
    cliente.initActivosIMSS();
    ASSERT_TRUE(cliente.empresaAbierta());
}

} // namespace

void abreSesionDemo(const QString &baseUrl, const QString &registro, QDate hoy,
                    std::unique_ptr<DataModules> &dm, std::unique_ptr<CardoShell> &shell)
{
    {
        // The block ends this settings object's life before the main window is given the same
        // file.
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = registro;
        VelaClientRegistry settings(opciones);
        settings.setComputerName(QStringLiteral("127.0.0.1"));
        settings.setTipoConexion(TipoConexion::conxHTTP);
        settings.setUrlRestful(baseUrl);
    }
    dm = std::make_unique<DataModules>();
    dm->cliente().setHoy([hoy] { return hoy; });
    // The password is enciphered first, then joined to the user name and enciphered again as a
    // whole.
    const QString credenciales =
        cifraClave(QStringLiteral("ADMIN||") + cifraClave(appserverTestAdminClave()));
    auto nuevo = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {credenciales}});
    ASSERT_TRUE(nuevo->login(false));
    // Ownership passes to the caller only after login succeeds; a failed login destroys the window
    // but leaves dm filled.
    shell = std::move(nuevo);
    abreEmpresaDemo(dm->cliente(), *dm);
}

void SesionDemoTest::SetUp()
{
    EndToEndTest::SetUp();
    abreSesionDemo(baseUrl, dir.path() + QStringLiteral("/cliente.ini"), hoy(), dm, shell);
    ASSERT_NE(shell, nullptr);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(dm->cliente().setEmpleadoNumero(1));
    cajas = std::make_unique<DialogScript>();
}

void SesionDemoTest::TearDown()
{
    // Reverse order of creation: the window was built over *dm, so it goes before the modules.
    cajas.reset();
    shell.reset();
    dm.reset();
    ServiciosForma::limpia();
    EndToEndTest::TearDown();
}

void SesionDemoTest::nuevasCajas()
{
    // Assigning alone would construct the new script while the old one still lived.
    cajas.reset();
    cajas = std::make_unique<DialogScript>();
}

} // namespace cardo
