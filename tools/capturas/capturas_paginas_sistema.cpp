/*
 * Runs an application server in process over a temporary folder, signs in to it through the
 * loopback address, and pictures settings pages and dialogs against it. The order is fixed: the
 * server starts first because its port goes into the REST settings, the settings precede the
 * login, and the login precedes the modules that use the session. A scope guard undoes the
 * cookies, the settings source and the server on normal return and on a thrown error. Two helpers
 * work modal dialogs through an answer prepared before the call that opens them.
 */
#include "tools/capturas/capturador.h"

#include "appserver/app_server.h"
#include "appserver/core/sql_exec.h"
#include "foundation/cifrado.h"
#include "foundation/error.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/login/api_cliente_login.h"
#include "settings/datos_sistema.h"
#include "settings/dm_global.h"
#include "settings/widgets/campos_cfg.h"
#include "settings/widgets/edit_clasificacion.h"
#include "settings/widgets/global_dispositivos.h"
#include "settings/widgets/global_mis_datos.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_edit.h"
#include "ui/search/vela_smart_list_box.h"
#include "ui/search/vela_smart_lists.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>

namespace cardo {

namespace {

// Used at both ends, as the server's administrator password and, enciphered, at the login, so the
// two agree.
const QString kCapturasClave = QStringLiteral("Capturas-ADMIN-1");

// The company record of the demo's administrator, as the session builds it.
OleVariant capturasDemoAdmin()
{
    // The values go by position: index 5 holds DEMO, the same code that contexto.codigoEmpresa
    // answers and the DISXCOM row carries.
    return varArrayOf({OleVariant(QString()), OleVariant(QString()), OleVariant(QString()), OleVariant(1),
                       OleVariant(QString()), OleVariant(QStringLiteral("DEMO")), OleVariant(1),
                       OleVariant(0)});
}

void capturasAgregaGrupo(CamposCfg &dlg, const QString &codigo, const QString &nombre)
{
    // The answer is prepared before the click because a modal dialog holds the click until it
    // closes. The script is a local, so it lasts until the click has returned.
    ModalScript script;
    script.answer([codigo, nombre](QDialog &form) {
        // The cast is unchecked: it relies on this button opening an EditClasificacion and no
        // other dialog.
        auto &e = static_cast<EditClasificacion &>(form);
        e.codigo()->setText(codigo);
        e.descripcion()->setText(nombre);
        e.ok()->click();
    });
    dlg.boton("btnAgregarGrupo")->click();
}

// Looks for the available field by the object attached to its row, the column name, and not by the
// visible text. It makes that row current and calls escoger(), whose dialog the script fills and
// accepts. The column has to be in the list: with no match the current row stays as it was and
// escoger() works from that.
void capturasEscogeCampo(CamposCfg &dlg, const QString &columna, const QString &letrero, const QString &valor)
{
    ModalScript script;
    script.answer([letrero, valor](QDialog &form) {
        auto &e = static_cast<CampoEdit &>(form);
        e.letrero()->setText(letrero);
        e.formulaTexto()->setText(valor);
        e.ok()->click();
    });
    VelaSmartListBox *lista = dlg.lbDisponibles();
    for (int i = 0; i < lista->count(); ++i) {
        if (VelaSmartListBox::objeto(lista->item(i)).toString() == columna) {
            lista->setCurrentRow(i);
            break;
        }
    }
    dlg.smartLists()->escoger();
}

} // namespace

// The pages that keep their data in the system data (devices, the self-service data) and the
// additional fields' dialogs, against the stand-in server with the demo company and a few
// devices, signed in as its administrator.
void capturaPaginasSistema(Capturador &capturador)
{
    // Declared before the server so that it is destroyed after it: the folder is removed only once
    // nothing runs over it.
    QTemporaryDir datos;
    if (!datos.isValid()) {
        throw Error(QStringLiteral("No se pudo crear la carpeta de datos del servidor"));
    }
    AppServerOptions opciones;
    opciones.dataDir = datos.path();
    opciones.adminPassword = kCapturasClave;
    AppServer servidor(std::move(opciones));
    const int puerto = servidor.start();
    // Being declared after servidor, the guard runs before that object is destroyed. The modules
    // and dialogs declared further down go before the guard does, while the server is still up.
    const auto limpia = qScopeGuard([&servidor] {
        SessionCookies::processWide().clear();
        setRestSettingsSource({});
        servidor.stop();
    });
    // The lambda keeps its own copy of the address, since it serves requests made long after this
    // statement.
    setRestSettingsSource([url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(puerto)] {
        RestSettings settings;
        settings.serverUrl = url;
        settings.connectTimeoutMs = 5'000;
        settings.totalTimeoutMs = 60'000;
        return settings;
    });
    setConnectionProblemHandler({});
    OleVariant usuario;
    OleVariant autorizacion;
    int intentos = 0;
    // Any reply but lrOK throws, and the guard then stops the server on the way out.
    if (APIClienteLogin::getSingleton().usuarioLogin(QStringLiteral("ADMIN"), cifraClave(kCapturasClave),
                                                     QStringLiteral("PC-CAPTURAS"), true, usuario,
                                                     autorizacion, intentos, true) != LogReply::lrOK) {
        throw Error(QStringLiteral("El servidor no aceptó al administrador"));
    }

    const QSqlDatabase sistema = servidor.storage().sistema();
    // Each text is a ready list of SQL values in the column order of the INSERT. It goes into the
    // statement as it stands, so a quote inside a value would have to be doubled.
    for (const char *fila : {"'RELOJ1', 0, 'Reloj de entrada', 0", "'RELOJ2', 0, 'Reloj de planta', 0",
                             "'CAF01', 1, 'Comedor', 2", "'OTRO1', 3, 'Otro equipo', 0",
                             "'KIOSCO1', 4, 'Kiosco del comedor', 0"}) {
        sqlExec(sistema,
                QStringLiteral("INSERT INTO DISPOSIT (DI_NOMBRE, DI_TIPO, DI_DESCRIP, STATUS) VALUES (%1)")
                    .arg(QString::fromLatin1(fila)));
    }
    // The name and type repeat RELOJ2's row above. It is the one device linked to DEMO, so the
    // devices page has both linked and unlinked ones to work with.
    sqlExec(sistema, QStringLiteral(
                         "INSERT INTO DISXCOM (CM_CODIGO, DI_NOMBRE, DI_TIPO) VALUES ('DEMO', 'RELOJ2', 0)"));

    DmGlobal global(APIClienteGlobal::getSingleton(), [] { return capturasDemoAdmin(); });
    global.conectar();
    ContextoSistema contexto;
    contexto.empresa = [] { return capturasDemoAdmin(); };
    contexto.codigoEmpresa = [] { return QStringLiteral("DEMO"); };
    contexto.grupoActivo = [] { return 1; };
    contexto.globalBooleano = [](int) { return false; };
    DatosSistema datosSistema(contexto);
    // Grants every right asked for, so that no page is pictured with something withheld for lack
    // of one.
    const BaseGlobal::TieneDerecho todos = [](int, int) { return true; };
    {
        GlobalDispositivos pagina(global, todos, datosSistema);
        capturador.guarda(pagina, QStringLiteral("global_dispositivos"));
    }
    {
        GlobalMisDatos pagina(global, todos, datosSistema);
        capturador.guarda(pagina, QStringLiteral("global_mis_datos"));
    }
    ListaCampos campos;
    ListaClasificaciones grupos;
    datosSistema.cargaCamposAdicionales(campos, grupos, false);
    CamposCfg dlg(datosSistema, todos, {});
    dlg.campos() = campos;
    dlg.clasificaciones() = grupos;
    dlg.show();
    capturasAgregaGrupo(dlg, QStringLiteral("PERS"), QStringLiteral("Personales"));
    capturasAgregaGrupo(dlg, QStringLiteral("SALUD"), QStringLiteral("Salud"));
    capturasEscogeCampo(dlg, QStringLiteral("CB_G_TEX_1"), QStringLiteral("Tipo de sangre"),
                        QStringLiteral("O+"));
    capturador.guarda(dlg, QStringLiteral("campos_cfg"));
    CampoEdit edita({});
    // The field comes from the dialog's own list, the one the step above worked on. As edita is
    // declared after dlg, it is destroyed before that list.
    edita.setCampo(dlg.campos().getCampoPorField(QStringLiteral("CB_G_TEX_1")));
    edita.setExcedeAlto(true);
    capturador.guarda(edita, QStringLiteral("campo_edit"));
    Clasificacion clasificacion{QStringLiteral("PERS"), QStringLiteral("Personales"), 1, 61};
    EditClasificacion editaClasificacion;
    editaClasificacion.setEsAlta(false);
    // The dialog gets the address of a local, which is declared before it and so outlives it.
    editaClasificacion.setClasificacion(&clasificacion);
    capturador.guarda(editaClasificacion, QStringLiteral("edit_clasificacion"));
}

} // namespace cardo
