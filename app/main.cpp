#include "foundation/widgets/documentos_blob.h"
#include "server_api/codec/large_buffers.h"
#include "server_api/core/curl_library.h"
#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "foundation/os_utils.h"
#include "foundation/text_utils.h"
#include "server_api/login/api_cliente_login.h"
#include "session/basico_cliente.h"
#include "session/dm_cliente.h"
#include "session/login_anticipado.h"
#include "session/rest_settings_registro.h"
#include "session/widgets/ayuda_html.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/shell_application.h"
#include "ui/core/skin.h"

#include <QTimer>
#include <QUrl>

#include <cstddef>
#include <cstdio>

#include <memory>

namespace {

// "--servidor URL", "--timbrado URL" and "--registro FILE" are the program's own options; every
// other argument is a command-line parameter of the login.
struct MainOpciones
{
    QString servidor;
    QString timbrado;
    QString registro;
    QStringList parametros;
};

MainOpciones mainLeeOpciones(const QStringList &argumentos)
{
    MainOpciones opciones;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == QLatin1String("--servidor") && i + 1 < argumentos.size()) {
            opciones.servidor = argumentos.at(++i);
        } else if (a == QLatin1String("--timbrado") && i + 1 < argumentos.size()) {
            opciones.timbrado = argumentos.at(++i);
        } else if (a == QLatin1String("--registro") && i + 1 < argumentos.size()) {
            opciones.registro = argumentos.at(++i);
        } else {
            opciones.parametros.append(a);
        }
    }
    return opciones;
}

// The addresses of the application server and of the stamping service given at start go into the
// client settings, as the server settings dialog would store them.
void mainSiembraServidor(const MainOpciones &opciones)
{
    if (opciones.servidor.isEmpty() && opciones.timbrado.isEmpty()) {
        return;
    }
    cardo::VelaClientRegistry::Opciones registro;
    registro.archivo = opciones.registro;
    cardo::VelaClientRegistry settings(registro);
    if (!opciones.timbrado.isEmpty()) {
        settings.setTimbradoUrl(opciones.timbrado);
    }
    if (opciones.servidor.isEmpty()) {
        return;
    }
    const QUrl url(opciones.servidor);
    settings.setComputerName(url.host().isEmpty() ? opciones.servidor : url.host());
    settings.setTipoConexion(cardo::TipoConexion::conxHTTP);
    settings.setUrlRestful(opciones.servidor);
}

// The login of the credentials on the command line goes to the server while the window is built,
// where the window's login is known to send it: a server is set up with its address. Nothing
// otherwise, and the window's login sends its calls itself.
std::unique_ptr<cardo::LoginAnticipado> mainLoginAnticipado(const MainOpciones &opciones)
{
    QString usuario;
    QString claveCifrada;
    if (!cardo::credencialesLineaComandos(opciones.parametros, usuario, claveCifrada)) {
        return nullptr;
    }
    cardo::VelaClientRegistry::Opciones registro;
    registro.archivo = opciones.registro;
    const cardo::VelaClientRegistry settings(registro);
    const QString url = settings.urlRestful();
    if (settings.computerName().isEmpty() || !cardo::textoLleno(url)) {
        return nullptr;
    }
    cardo::LoginAnticipado::Datos datos;
    try {
        datos.clave = cardo::descifraClave(claveCifrada);
        datos.computadora = cardo::nombreComputadora();
    } catch (const std::exception &) {
        return nullptr;
    }
    datos.usuario = usuario;
    datos.usuarioDominio = cardo::BasicoCliente::loggedOnUserNameEx();
    datos.actualizacion = cardo::parametrosActualizacionCliente(url);
    return std::make_unique<cardo::LoginAnticipado>(cardo::APIClienteLogin::getSingleton(), std::move(datos));
}

} // namespace

int main(int argc, char **argv)
{
    // The HTTP library loads on a thread of its own while the window is built, ready for the
    // login.
    const cardo::CurlLibraryPreload cargaHttp;
    cardo::keepLargeBuffersForReuse();
    cardo::growHeapOnHugePages();
    cardo::ShellApplication app(argc, argv);
    // Documents opened for viewing live only as long as the program does.
    const cardo::LimpiaDocumentosAlSalir limpiaDocumentos;
    cardo::applySkin(app);
    const MainOpciones opciones = mainLeeOpciones(QCoreApplication::arguments());
    mainSiembraServidor(opciones);
    cardo::instalaRestSettingsRegistro(opciones.registro);
    std::unique_ptr<cardo::LoginAnticipado> login = mainLoginAnticipado(opciones);
    const bool loginEnviado = login != nullptr;

    cardo::DataModules dm;
    dm.cliente().setLoginAnticipado(std::move(login));
    std::unique_ptr<cardo::CardoShell> shell = cardo::arrancaVentanaPrincipal(
        dm, cardo::CardoShell::Opciones{opciones.registro, opciones.parametros});
    // While the login sent ahead is at the server, the heap that opening the company takes (about
    // 12 MB) is backed at once, instead of page by page as the company opens.
    if (loginEnviado) {
        cardo::backHeapStretch(std::size_t(16) << 20);
    }
    if (!shell->login(false)) {
        return 0;
    }
    shell->show();
    shell->showMaximized();
    shell->beforeRun();
    // CARDO_MIDE_ARRANQUE set: the start-up bench launches the program and times it to this line;
    // once the main window has been shown the program says so and ends, whether the company opened
    // or not (the exit status tells).
    if (!qEnvironmentVariableIsEmpty("CARDO_MIDE_ARRANQUE")) {
        QTimer::singleShot(0, &app, [&dm] {
            const bool abierta = dm.cliente().empresaAbierta();
            std::printf("ventana principal mostrada, empresa %s\n", abierta ? "abierta" : "sin abrir");
            std::fflush(stdout);
            QCoreApplication::exit(abierta ? 0 : 3);
        });
    }
    const int resultado = app.exec();
    shell.reset();
    cardo::finalizaAyuda();
    return resultado;
}
