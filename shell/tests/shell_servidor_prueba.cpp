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
#include "reportes/motor/zip_partes.h"
#include "ui/data/data_set_table_model.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QDateTime>
#include <QPushButton>

namespace cardo {

void ShellServidorTest::TearDown()
{
    shell.reset();
    dm.reset();
    SessionCookies::processWide().clear();
    setRestSettingsSource({});
    server->stop();
}

QString ShellServidorTest::preparaCliente(bool conTablero)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port);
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
    dm = std::make_unique<DataModules>();
    shell = arrancaVentanaPrincipal(
        *dm,
        CardoShell::Opciones{registro, credenciales.isEmpty() ? QStringList{} : QStringList{credenciales}});
}

bool ShellServidorTest::entra(const QString &usuario, const QString &clave)
{
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto *login = qobject_cast<VUserLogin *>(&form);
        ASSERT_NE(login, nullptr) << form.objectName().toStdString();
        login->setUserName(usuario);
        login->setUserPassword(clave);
        testing::capturaSiSePide(login, QStringLiteral("shell_login"));
        login->ok()->click();
    });
    return shell->login(false);
}

void ShellServidorTest::entraEmpresaDemo()
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->resize(1456, 921);
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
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
    dm->cliente().setHoy([hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date()] { return hoy; });
}

QStringList textosGrid(const QTableView &grid, int renglones, bool soloTextos)
{
    QStringList textos;
    const QAbstractItemModel &m = *grid.model();
    const auto *modelo = qobject_cast<const DataSetTableModel *>(&m);
    for (int c = 0; c < m.columnCount(); ++c) {
        if (grid.isColumnHidden(c)) {
            continue;
        }
        textos << m.headerData(c, Qt::Horizontal).toString();
        const Field *campo = modelo != nullptr ? modelo->fieldAt(c) : nullptr;
        if (soloTextos && (campo == nullptr || campo->dataType() != FieldType::String)) {
            continue;
        }
        for (int r = 0; r < qMin(renglones, m.rowCount()); ++r) {
            const QString celda = m.index(r, c).data().toString().trimmed();
            if (!celda.isEmpty()) {
                textos << celda;
            }
        }
    }
    return textos;
}

void esperaGridEnXlsx(const QTableView &grid, const QString &archivo)
{
    PaqueteZip libro;
    ASSERT_TRUE(libro.abre(archivo)) << archivo.toStdString();
    QByteArray hoja = libro.parte(QStringLiteral("xl/worksheets/sheet1.xml")).value_or(QByteArray());
    hoja += libro.parte(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray());
    const QString contenido = QString::fromUtf8(hoja);
    for (const QString &t : textosGrid(grid, 2, true)) {
        EXPECT_TRUE(contenido.contains(t.toHtmlEscaped())) << t.toStdString();
    }
}

} // namespace cardo
