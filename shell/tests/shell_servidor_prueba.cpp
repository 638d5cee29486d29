/*
 * Sets up and tears down a client session against the test server: settings first, then data
 * modules and main window, then login. Calls must follow that order, because creaShell uses the
 * settings path that preparaCliente fills in. TearDown undoes the process-wide state and reports
 * windows that the session left behind.
 */
#include "shell/tests/shell_servidor_prueba.h"

#include "shell/arranque_programa.h"

#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "foundation/field.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace cardo {

void ShellServidorTest::TearDown()
{
    // Noted before the reset; without a session there is no list of earlier windows to compare
    // with.
    const bool huboSesion = shell != nullptr;
    // The window goes before the data modules it was started with.
    shell.reset();
    dm.reset();
    if (huboSesion) {
        // A window kept by the session edits its data modules: none outlives them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deferred deletions have just been flushed, so a window merely waiting for deleteLater is
        // not reported.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (std::find(m_ventanasPrevias.begin(), m_ventanasPrevias.end(), w) == m_ventanasPrevias.end()) {
                ADD_FAILURE() << "a window of the session outlives it: " << w->metaObject()->className()
                              << " " << w->objectName().toStdString() << " «"
                              << w->windowTitle().toStdString() << "»";
            }
        }
    }
    // Cookies and the settings source are shared by the process and would carry over into the next
    // test.
    SessionCookies::processWide().clear();
    setRestSettingsSource({});
    if (server) { // none when the back end of the test could not run here
        server->stop();
    }
}

QString ShellServidorTest::preparaCliente(bool conTablero)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
    // The URL is captured by value because the source is called after this function returns.
    setRestSettingsSource([url] {
        RestSettings settings;
        settings.serverUrl = url;
        settings.connectTimeoutMs = 5'000;
        settings.totalTimeoutMs = 60'000;
        return settings;
    });
    setConnectionProblemHandler({});
    SessionCookies::processWide().clear();
    registro = dir.path() + QStringLiteral("/cliente.ini");
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = registro;
    VelaClientRegistry settings(opciones);
    settings.setComputerName(QStringLiteral("127.0.0.1"));
    settings.setTipoConexion(TipoConexion::conxHTTP);
    settings.setUrlRestful(url);
    if (!conTablero) {
        settings.setHomeSistema(false);
    }
    return registro;
}

void ShellServidorTest::creaShell(const QString &credenciales)
{
    // Taken before the window exists, so TearDown can tell the session's windows from earlier
    // ones.
    m_ventanasPrevias.clear();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        m_ventanasPrevias.emplace_back(w);
    }
    dm = std::make_unique<DataModules>();
    // Empty credentials become an empty list, not a list with one empty argument.
    shell = arrancaVentanaPrincipal(
        *dm,
        CardoShell::Opciones{registro, credenciales.isEmpty() ? QStringList{} : QStringList{credenciales}});
}

bool ShellServidorTest::entra(const QString &usuario, const QString &clave)
{
    return entraPorDialogo(*shell, usuario, clave);
}

void ShellServidorTest::entraEmpresaDemo()
{
    entraAdministrador(*dm, *shell, appserverTestAdminClave());
}

void ShellServidorTest::arrancaEnEmpresaDemo()
{
    preparaCliente(false);
    creaShell();
    entraEmpresaDemo();
}

void ShellServidorTest::preparaEnElDiaDelServidor()
{
    preparaCliente(false);
    creaShell();
    // The date is computed once, in UTC, from the test clock; moving the clock later doesn't
    // change the client's today.
    dm->cliente().setHoy([hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
}

} // namespace cardo
