/*
 * Starts the shell with its data modules over an in-process server, then checks the names and
 * level lists that reach the lookup tables from the settings and the session. SetUp points the
 * REST settings and a temporary client registry at the same local address before the modules and
 * the main window are built. A test prepares its rows in the DEMO database first and then calls
 * abreEmpresa, since the tables take their names as the company opens. From there it reads the
 * tables through the shared data modules, which also serve the settings page and the table screen
 * it opens.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "settings/dm_global.h"
#include "settings/widgets/global_niveles.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/pantallas_tablas.h"
#include "ui/tablas/pantalla_tabla.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"

#include <QLineEdit>
#include <QPushButton>

namespace cardo {

// The names and the confidentiality levels that the program's modules give the lookup tables,
// with the shell, its data modules and the stand-in server in process.
class ShellNombresTablasTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        AppserverModuleTest::SetUp();
        const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
        // The lambda holds its own copy of the address, so it can still be called after SetUp has
        // returned.
        setRestSettingsSource([url] {
            RestSettings settings;
            settings.serverUrl = url;
            settings.connectTimeoutMs = 5'000;
            settings.totalTimeoutMs = 60'000;
            return settings;
        });
        // Both are cleared because they can outlive a single test: a handler or a session cookie
        // left by an earlier one would otherwise be in force here.
        setConnectionProblemHandler({});
        SessionCookies::processWide().clear();
        registro = dir.path() + QStringLiteral("/cliente.ini");
        {
            // The block destroys this registry object before the shell starts. The shell receives
            // the same path in its options, so the address and the HTTP connection type must be
            // set by then.
            VelaClientRegistry::Opciones opciones;
            opciones.archivo = registro;
            VelaClientRegistry settings(opciones);
            settings.setComputerName(QStringLiteral("127.0.0.1"));
            settings.setTipoConexion(TipoConexion::conxHTTP);
            settings.setUrlRestful(url);
            settings.setHomeSistema(false);
        }
        dm = std::make_unique<DataModules>();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    }

    void TearDown() override
    {
        // The shell was started on top of *dm, so it goes before the modules, and the server stops
        // only when neither of its clients is left.
        shell.reset();
        dm.reset();
        SessionCookies::processWide().clear();
        setRestSettingsSource({});
        server->stop();
    }

    // Logs in as the administrator and opens the demo company.
    void abreEmpresa()
    {
        // The answer is queued before shell->login because the login form is modal and the call
        // does not return until the form is closed. A failed ASSERT here leaves only this helper
        // or the lambda, so tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ModalScript forms;
        forms.answer([](QDialog &form) {
            auto *login = qobject_cast<VUserLogin *>(&form);
            ASSERT_NE(login, nullptr) << form.objectName().toStdString();
            login->setUserName(QStringLiteral("ADMIN"));
            login->setUserPassword(appserverTestAdminClave());
            login->ok()->click();
        });
        ASSERT_TRUE(shell->login(false));
        shell->show();
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
    }

    QString registro;
    // Declared before shell so that, even without TearDown, reverse destruction order would
    // destroy the shell first.
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
};

// The org levels take their names when the company opens, the additional tables the captions of
// the additional fields in use; a level renamed on the settings page renames its table and the
// caption of its screen.
TEST_F(ShellNombresTablasTest, theLevelNamesFollowTheGlobalSettings)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Both statements must run before abreEmpresa. They put the field CB_G_TAB_1 in the new group
    // SIN with a caption of its own, and cdsExtra1 is expected to take that caption, while
    // cdsExtra2, whose field is not touched, stays Extra2.
    sqlExec(demo, QStringLiteral("INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('SIN', "
                                 "'Sindicato', 1)"));
    sqlExec(demo, QString::fromUtf8("UPDATE CAMPO_AD SET GX_CODIGO = 'SIN', CX_TITULO = 'Sección Sindical' "
                                    "WHERE CX_NOMBRE = 'CB_G_TAB_1'"));
    ASSERT_NO_FATAL_FAILURE(abreEmpresa());
    DmTablas &tablas = dm->tablas();
    for (int nivel = 1; nivel <= 9; ++nivel) {
        SCOPED_TRACE(nivel);
        EXPECT_EQ(tablas.lookup(QStringLiteral("cdsNivel%1").arg(nivel))->lookupName(),
                  dm->global().nombreNivel(nivel));
    }
    EXPECT_EQ(tablas.lookup(QStringLiteral("cdsExtra1"))->lookupName(),
              QString::fromUtf8("Sección Sindical"));
    // The spare table fields out of use leave their tables' names alone.
    EXPECT_EQ(tablas.lookup(QStringLiteral("cdsExtra2"))->lookupName(), QStringLiteral("Extra2"));

    {
        // The page lives only in this block, so the checks after it read the new name from the
        // data modules and not from an open form. Its callback answers true to every query.
        GlobalNiveles pagina(dm->global(), [](int, int) { return true; });
        pagina.show();
        // Global13 is the edit for level 1: the text typed here must come back from nombreNivel(1)
        // and from cdsNivel1.
        auto *nivel1 = pagina.findChild<QLineEdit *>(QStringLiteral("Global13"));
        ASSERT_NE(nivel1, nullptr);
        nivel1->setText(QStringLiteral("Planta Norte"));
        pagina.ok()->click();
        EXPECT_FALSE(pagina.isVisible());
    }
    EXPECT_EQ(dm->global().nombreNivel(1), QStringLiteral("Planta Norte"));
    EXPECT_EQ(tablas.lookup(QStringLiteral("cdsNivel1"))->lookupName(), QStringLiteral("Planta Norte"));
    // Built after the rename, so its title has to come from the table's current name.
    PantallaTabla pantalla(*configPantallaTabla(tablas, QStringLiteral("cdsNivel1")));
    ASSERT_TRUE(pantalla.doConnect());
    EXPECT_EQ(pantalla.windowTitle(), QStringLiteral("Planta Norte"));
}

// The lookup-table dialogs get the levels of the system's catalogue and the session's own.
TEST_F(ShellNombresTablasTest, theTableDialogsGetTheLevelCatalogueAndTheSessionsLevels)
{
    ASSERT_NO_FATAL_FAILURE(abreEmpresa());
    const ContextoTablas &contexto = dm->tablas().contexto();
    // Each member of the context is checked for being set before it is called, and an ASSERT ends
    // the test where the call could not be made.
    ASSERT_TRUE(contexto.valoresConfidencialidad);
    // Entries have the form code=description, and the comparison covers their order too.
    EXPECT_EQ(contexto.valoresConfidencialidad(),
              (QStringList{QStringLiteral("A=Administración"), QStringLiteral("D=Dirección"),
                           QStringLiteral("O=Operación"), QStringLiteral("S=Sindicalizados")}));
    ASSERT_TRUE(contexto.confidencialidad);
    EXPECT_EQ(contexto.confidencialidad(), dm->cliente().confidencialidad());
    ASSERT_TRUE(contexto.seleccionaConfidencialidad);
    ModalScript forms;
    // Cancelling must keep the value passed in: the dialog opens with D, is cancelled, and D comes
    // back.
    forms.answer([](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Seleccione Confidencialidad"));
        static_cast<VelaDlgModal &>(form).cancelar()->click();
    });
    EXPECT_EQ(contexto.seleccionaConfidencialidad(QStringLiteral("D"), contexto.valoresConfidencialidad(),
                                                  true, QString()),
              QStringLiteral("D"));
}

} // namespace cardo
