/*
 * Drives a complete main window against an in-process server and checks what a user would see:
 * captions, tabs, message boxes and navigation. A test sets up rights or rows in the server's
 * databases, logs in through entra or ciphered credentials, and then calls beforeRun, which opens
 * the company and fills the navigation; later steps rest on that order. Screens are opened through
 * the tree or by number, and are read back from the window's tab widget. Modal boxes and dialogs
 * are answered by scripts queued before the call that raises them. The window works on the data
 * modules held in dm, so several tests drop and rebuild it over the same modules to imitate a new
 * run.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/nomina/demo_finiquitos.h"
#include "appserver/tests/appserver_module_support.h"
#include "catalogos/dm_catalogos.h"
#include "recursos/dm_recursos.h"
#include "foundation/cifrado.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "session/widgets/v_user_suspend.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/formas_tablas.h"
#include "ui/tablas/edita_tabla.h"
#include "ui/tablas/pantalla_tabla.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/tab_form.h"
#include "shell/acciones_shell.h"
#include "shell/data_modules.h"
#include "catalogos/dm_catalogos.h"
#include "recursos/dm_recursos.h"
#include "tablas/dm_tablas.h"
#include "shell/ribbon_shell.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "settings/dm_global.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "tablero/widgets/generador_links_tableros.h"
#include "tablero/widgets/inicio_tablero.h"
#include "ui/core/modal_script.h"
#include "ui/core/v_system_working.h"
#include "process/dm_procesos.h"
#include "process/process_info.h"
#include "foundation/vela_params.h"
#include "foundation/error.h"
#include "nomina/dm_nomina.h"
#include "nomina/widgets/simula_montos_global.h"

#include <QApplication>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>

#include <sys/stat.h>

namespace cardo {

// Writes down the message of every busy window that is shown.
class ShellEsperaVista final : public QObject
{
public:
    // A filter on the application object sees events on their way to the objects of the main
    // thread, so a window made deep inside a process is noticed without the test holding a pointer
    // to it. It watches for exactly as long as this object lives.
    ShellEsperaVista() { qApp->installEventFilter(this); }
    ~ShellEsperaVista() override { qApp->removeEventFilter(this); }
    // The answer is false on every path, so the event goes on to its receiver and the watching
    // changes nothing in the program.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Show events arrive for ordinary widgets as well, and the cast drops those. The
            // message is read at the moment the window is shown, so a text set on it afterwards
            // would not be recorded.
            if (auto *espera = qobject_cast<VSystemWorking *>(watched)) {
                mensajes << espera->mensaje();
            }
        }
        return false;
    }
    // Messages in the order the windows appeared, one entry per showing. A test that runs several
    // rounds has to clear the list itself, or earlier messages stay in the comparison.
    QStringList mensajes;
};

// The shell against the stand-in server in process: the program's start-up, its login dialog
// answered by the test, the demo company and its navigation.
class ShellEndToEndTest : public ShellServidorTest
{
protected:
    // The base fixture goes first because the client preparation and the window both use what it
    // sets up. No company is open yet at this point, which is why the screen helper gets a
    // function that asks for the company when it is needed, and not a value taken now.
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        // The start page's own tests open it; here the tabs hold only the screens opened.
        preparaCliente(false);
        creaShell();
        pantalla = std::make_unique<ShellPantallaPrueba>([this] { return dm->cliente().empresa(); });
    }

    // Runs in the opposite direction to the set-up: the window goes while the data modules it
    // works on still exist, then the helper whose function reads dm, and the base fixture last. A
    // test may already have dropped the window; resetting an empty pointer does nothing.
    void TearDown() override
    {
        shell.reset();
        pantalla.reset();
        ShellServidorTest::TearDown();
    }

    // Finds a navigation page by its exact caption, accents and case included, and gives the first
    // match. The result is -1 when the user has no such page, so callers check it before using it
    // as an index; one test expects the -1 itself.
    int grupo(const QString &caption) const
    {
        for (int i = 0; i < shell->navBar()->count(); ++i) {
            if (shell->navBar()->itemText(i) == caption) {
                return i;
            }
        }
        return -1;
    }

    // Walks the whole tree of page g, nested nodes included, and returns the first whose first
    // column equals the caption exactly. Null means the node is not in the tree, which the rights
    // tests use as proof that a screen is hidden. The tree keeps ownership of the item.
    QTreeWidgetItem *nodo(int g, const QString &caption) const
    {
        QTreeWidgetItemIterator it(shell->arbolGrupo(g));
        for (; *it; ++it) {
            if ((*it)->text(0) == caption) {
                return *it;
            }
        }
        return nullptr;
    }

    // A double click on the node, as the user opens a screen from the tree.
    void activa(int g, QTreeWidgetItem *item)
    {
        QTreeWidget *arbol = shell->arbolGrupo(g);
        // The item is made current before the signal goes out, so a slot that looks at the tree's
        // current item and one that uses the signal's argument see the same node. Emitting the
        // signal directly needs no mouse position and no visible tree.
        arbol->setCurrentItem(item);
        emit arbol->itemActivated(item, 0);
    }

    // Gives user USUARIO's side of the demo company exactly the group rights a test names. Call it
    // before logging in, as the tests do; the one that changes rights midway logs out first and in
    // again afterwards.
    void derechosUsuario(std::initializer_list<std::pair<int, int>> derechos)
    {
        // These nine rights are zeroed first so that the list given by the caller has the last
        // word: with {164, 1}, right 164 goes to 0 here and to 1 below. A right outside the nine,
        // such as 133 or 166, keeps its earlier value unless the caller names it.
        for (const int g : {1, 53, 69, 112, 471, 129, 134, 164, 201}) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), g, 0);
        }
        for (const auto &[indice, bits] : derechos) {
            server->rights().asignaDerecho(2, QStringLiteral("DEMO"), indice, bits);
        }
    }

    // Made anew for each test after the window and released after it. The function inside captures
    // this fixture, so it must not outlive the fixture's data modules.
    std::unique_ptr<ShellPantallaPrueba> pantalla;
};

// One long session in the order a user would live it: login, company, search, screen, refused
// edit, closing, logout. The steps build on each other, so a failed ASSERT early on ends the test
// before later lines read pages or items that are not there.
TEST_F(ShellEndToEndTest, logsInOpensTheCompanyAScreenFromTheTreeAndClosesEverything)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    EXPECT_EQ(shell->textoPanel(0), dm->cliente().getDatosUsuarioActivo().nombreCorto);
    EXPECT_FALSE(shell->textoPanel(0).isEmpty());
    // Login and company are separate stages. After login the user's short name is in panel 0, but
    // the title still says that no company is selected; that changes with beforeRun.
    EXPECT_EQ(shell->windowTitle(), QStringLiteral("CARDO : < NO HAY EMPRESA SELECCIONADA >"));

    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    EXPECT_FALSE(shell->modoSistema());
    EXPECT_EQ(shell->windowTitle(),
              QStringLiteral("CARDO : ") + dm->cliente().getDatosEmpresaActiva().nombre);
    // The administrator sees every group, the classic tree last.
    ASSERT_EQ(shell->navBar()->count(), 10);
    EXPECT_EQ(shell->navBar()->itemText(0), QStringLiteral("Empleados"));
    EXPECT_EQ(shell->navBar()->itemText(9), QStringLiteral("Árbol Clásico"));
    EXPECT_TRUE(shell->textoPanel(1).startsWith(QStringLiteral("Empleado: ")));
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_principal"));

    const int tablas = grupo(QStringLiteral("Tablas"));
    ASSERT_GE(tablas, 0);
    // The search box finds captions without regard to accents or case, one match after another.
    ASSERT_TRUE(shell->buscaForma(QStringLiteral("en donde")));
    EXPECT_EQ(shell->navBar()->currentIndex(), tablas);
    EXPECT_EQ(shell->arbolGrupo(tablas)->currentItem()->text(0), QStringLiteral("En Dónde Vive"));
    ASSERT_TRUE(shell->buscaForma(QStringLiteral("ESTADO CIVIL")));
    // Remembers the first match by address, so the next search can be shown to land on another
    // node even though both captions contain the same words. The page index is read afresh because
    // a match may be on a different page.
    const QTreeWidgetItem *primero = shell->arbolGrupo(shell->navBar()->currentIndex())->currentItem();
    ASSERT_TRUE(shell->buscaForma(QStringLiteral("ESTADO CIVIL")));
    EXPECT_NE(shell->arbolGrupo(shell->navBar()->currentIndex())->currentItem(), primero);
    {
        // Past the last match the user is told there is no other, and the next search starts over;
        // a text that matches nothing says there is none.
        DialogScript boxes;
        // Two answers for the two searches that will fail: the one that ends the loop and the one
        // for the unknown text. The successful search between them shows no box and uses none.
        boxes.answer({mrOk, mrOk});
        // Each call moves one match further, so the empty loop runs until the first false.
        // Starting from the second match, it uses up the remaining ones whatever their number, and
        // the call that fails consumes the first queued answer.
        while (shell->buscaForma(QStringLiteral("ESTADO CIVIL"))) {
        }
        ASSERT_TRUE(shell->buscaForma(QStringLiteral("ESTADO CIVIL")));
        EXPECT_EQ(shell->arbolGrupo(shell->navBar()->currentIndex())->currentItem(), primero);
        EXPECT_FALSE(shell->buscaForma(QStringLiteral("no existe tal forma")));
        ASSERT_EQ(boxes.shown().size(), 2U);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Explorador de Formas"));
        // The box quotes the search text in upper case: "no existe tal forma" is typed in lower
        // case and comes back as "NO EXISTE TAL FORMA" in the second message.
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QStringLiteral("No hay otra Forma que contenga la palabra \r\n< ESTADO CIVIL >"));
        EXPECT_EQ(boxes.shown()[1].mensaje,
                  QStringLiteral("No hay ninguna Forma que contenga la palabra \r\n< NO EXISTE TAL FORMA >"));
    }
    // The searches may have left another page current, so the Tablas page is chosen again before
    // its tree is used.
    shell->navBar()->setCurrentIndex(tablas);
    QTreeWidgetItem *estadoCivil = nodo(tablas, QStringLiteral("Estado Civil"));
    ASSERT_NE(estadoCivil, nullptr);
    // The node hangs under a folder, so it has a parent to open; at the top level parent() would
    // be null and this line would crash.
    estadoCivil->parent()->setExpanded(true);
    activa(tablas, estadoCivil);
    ASSERT_EQ(shell->paginas()->count(), 1);
    EXPECT_EQ(shell->paginas()->tabText(0), QStringLiteral("Estado Civil"));
    // A text picture of the active screen's rows, one row per line with the fields separated by
    // bars. It is kept for comparison after the refused edit.
    const QString filas = ShellPantallaPrueba::filasActiva(*shell->paginas());
    EXPECT_TRUE(filas.contains(QStringLiteral("Soltero(a)"))) << filas.toStdString();
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_pantalla"));

    // Opening it again brings the open screen forward.
    activa(tablas, estadoCivil);
    EXPECT_EQ(shell->paginas()->count(), 1);

    // A row edited into a code that exists: the server's refusal reaches the user.
    const QStringList renglones = filas.split(u'\n');
    ASSERT_GE(renglones.size(), 2);
    // Takes the code of the second row, the part before the first bar: a line "B|text" gives "B".
    // At least two rows are needed, hence the ASSERT above. Writing this code into another row
    // must collide with the primary key, because the second row already holds it.
    const QString otroCodigo = renglones.at(1).section(u'|', 0, 0);
    const QString rechazo = ShellPantallaPrueba::modificaCodigo(*shell->paginas(), otroCodigo);
    EXPECT_TRUE(rechazo.toUpper().contains(QStringLiteral("VIOLATION OF PRIMARY KEY")))
        << rechazo.toStdString();
    // A refused change must not stay on the screen either: the rows read now have to match the
    // picture taken before the edit.
    EXPECT_EQ(ShellPantallaPrueba::filasActiva(*shell->paginas()), filas);

    // Closing the company takes down tabs, navigation, the employee panel and the company's name
    // in the title, but the user stays logged in. Only logoutUsuario brings the user number to 0.
    shell->cierraEmpresa();
    EXPECT_FALSE(dm->cliente().empresaAbierta());
    EXPECT_EQ(shell->paginas()->count(), 0);
    EXPECT_EQ(shell->navBar()->count(), 0);
    EXPECT_TRUE(shell->textoPanel(1).isEmpty());
    EXPECT_EQ(shell->windowTitle(), QStringLiteral("CARDO : < NO HAY EMPRESA SELECCIONADA >"));
    shell->logoutUsuario();
    EXPECT_EQ(dm->cliente().usuario(), 0);
}

TEST_F(ShellEndToEndTest, aUserWithoutTheConsultRightIsRefusedTheScreen)
{
    // Right 166 is named with 0 because it is not among the rights the helper clears; left out, it
    // would keep its demo value. The other three stay on, so the Tablas page still exists and only
    // one of its screens is missing.
    derechosUsuario({{164, 1}, {165, 1}, {167, 1}, {166, 0}});
    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    const int tablas = grupo(QStringLiteral("Tablas"));
    ASSERT_GE(tablas, 0);
    EXPECT_EQ(grupo(QStringLiteral("Empleados")), -1);
    EXPECT_NE(nodo(tablas, QStringLiteral("En Dónde Vive")), nullptr);
    EXPECT_EQ(nodo(tablas, QStringLiteral("Estado Civil")), nullptr);

    DialogScript boxes;
    boxes.answer(mrOk);
    // Goes past the tree and asks for the screen by number, since its node is hidden. This shows
    // that the right is tested again when a screen is opened, and that hiding the node is not the
    // only barrier.
    shell->abreFormaConsulta(84);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].tipo, MsgDlgType::mtError);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("¡ Error al crear forma !"));
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QStringLiteral("¡ No tiene derechos de consulta para esta ventana !"));
    EXPECT_EQ(shell->paginas()->count(), 0);
}

// "Consulta SQL" opens the free query screen under right 133 only.
TEST_F(ShellEndToEndTest, theFreeSqlScreenOpensOnlyWithRight133)
{
    // Right 133 is neither given here nor cleared by the helper, so this half relies on the demo
    // not granting it to the user. The second half grants it and changes nothing else.
    derechosUsuario({{164, 1}, {165, 1}, {167, 1}});
    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    shell->beforeRun();
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        shell->abreFormaConsulta(54);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].mensaje,
                  QStringLiteral("¡ No tiene derechos de consulta para esta ventana !"));
        EXPECT_EQ(shell->paginas()->count(), 0);
    }
    // The company is closed and the user logged out before the rights change, so that the second
    // login starts from the new rights and not from those the session already had.
    shell->cierraEmpresa();
    shell->logoutUsuario();
    derechosUsuario({{164, 1}, {165, 1}, {167, 1}, {133, 1}});
    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    shell->beforeRun();
    // No answer is queued because no box is expected; the check that shown() is empty states it.
    DialogScript boxes;
    shell->abreFormaConsulta(54);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(shell->paginas()->count(), 1);
    EXPECT_NE(shell->paginas()->findChild<QWidget *>(QStringLiteral("QueryGral")), nullptr);
}

TEST_F(ShellEndToEndTest, aUserWithoutAnyGroupRightCannotUseTheCompany)
{
    // With an empty list the helper only clears, which leaves the user without a single navigation
    // group. Login still succeeds, since the refusal belongs to the company and comes from
    // beforeRun.
    derechosUsuario({});
    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    DialogScript boxes;
    boxes.answer(mrOk);
    shell->beforeRun();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Error al Conectar"));
    EXPECT_EQ(
        boxes.shown()[0].mensaje,
        QStringLiteral("Empresa: DEMO\nNo tiene derechos para utilizar este ejecutable en esta Empresa"));
    EXPECT_FALSE(dm->cliente().empresaAbierta());
    EXPECT_EQ(shell->navBar()->count(), 0);
}

TEST_F(ShellEndToEndTest, theLoginBringsTheUsersOwnTreeChoiceAndDefaultNodeToTheNavigation)
{
    const QSqlDatabase sistema = server->storage().sistema();
    // Each row is one round: the user's tree flag, the default screen, the number of pages
    // expected and the node that must be selected. With "S" the ten standard pages follow the
    // user's own one, giving 11; with "N" the own page stands alone, giving 1.
    const struct
    {
        const char *arbol;
        int forma;
        int grupos;
        const char *actual;
    } casos[] = {
        // The standard groups follow the own tree, whose default node is selected.
        {"S", 166, 11, "Mi Estado Civil"},
        {"N", 17, 1, "Mi Kardex"},
    };
    bool primera = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arbol);
        // The flag and the default screen are changed before the login, because the login is what
        // carries them into the session's user data, as the next checks show.
        sqlExec(sistema, QStringLiteral("UPDATE USUARIO SET US_ARBOL = ?, US_FORMA = ? WHERE US_CODIGO = 1"),
                {QString::fromLatin1(c.arbol), c.forma});
        ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
        EXPECT_EQ(dm->cliente().getDatosUsuarioActivo().tieneArbol,
                  QLatin1String(c.arbol) == QLatin1String("S"));
        // exchange returns the old value and stores false, so the block runs in the first round
        // only. The tree rows stay in the database for the second round, and inserting them again
        // would double them. They go in after login, but before beforeRun builds the navigation
        // from them.
        if (std::exchange(primera, false)) {
            const int app = dm->cliente().getAppNumber();
            const struct
            {
                int orden;
                int nodo;
                // The row with order 0 gives the page its caption; the others become nodes.
                // AB_NODO is matched with the user's default screen: 166 selects "Mi Estado Civil"
                // in the first round, and 17 selects "Mi Kardex" in the second.
                const char *descripcion;
            } filas[] = {{0, 0, "Mis Pantallas"}, {1, 17, "Mi Kardex"}, {2, 166, "Mi Estado Civil"}};
            for (const auto &f : filas) {
                sqlExec(sistema,
                        QStringLiteral("INSERT INTO ARBOL (US_CODIGO, AB_EXE, AB_ORDEN, AB_NIVEL, AB_NODO, "
                                       "AB_DESCRIP) VALUES (1, ?, ?, 1, ?, ?)"),
                        {app, f.orden, f.nodo, QString::fromLatin1(f.descripcion)});
            }
        }
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
        ASSERT_EQ(shell->navBar()->count(), c.grupos);
        EXPECT_EQ(shell->navBar()->itemText(0), QStringLiteral("Mis Pantallas"));
        if (c.grupos > 1) {
            EXPECT_EQ(shell->navBar()->itemText(1), QStringLiteral("Empleados"));
        }
        const QTreeWidgetItem *actual = shell->arbolGrupo(0)->currentItem();
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(actual->text(0), QLatin1String(c.actual));
        shell->cierraEmpresa();
        shell->logoutUsuario();
    }
}

TEST_F(ShellEndToEndTest, theWindowHandsItsMenuHookAndBusyWindowToTheProcesses)
{
    // Taken before the window is dropped at the end, and still valid then, because the process
    // module belongs to dm and not to the window. That makes it possible to ask it whether the
    // hook has gone.
    DmProcesos &procesos = dm->procesos();
    EXPECT_TRUE(procesos.tieneReconectaMenu());
    // The SUA export shows the program's busy window and closes it, also when it fails.
    ShellEsperaVista vista;
    VelaParams p;
    p.addString(QStringLiteral("NumeroRegistro"), QStringLiteral("A1234567890"));
    for (const char *nombre : {"EnviarEmpleados", "BorrarEmpleados", "EnviarMovimientos", "BorrarMovimientos",
                               "EsBimestral", "IncluirLicencia140"}) {
        p.addBoolean(QString::fromLatin1(nombre), false);
    }
    p.addInteger(QStringLiteral("Year"), 2026);
    p.addInteger(QStringLiteral("Mes"), 3);
    p.addInteger(QStringLiteral("VersionSUA"), 0);
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        vista.mensajes.clear();
        OleVariant cargo = OleVariant::createArray(0, 4);
        // The failing round hands over an empty parameter set in place of the filled one, and the
        // export then throws. Everything else is equal in both rounds, so the busy window checks
        // below apply to success and failure alike.
        cargo.setAt(0, falla ? VelaParams().varValues() : p.varValues());
        ProcessInfo info;
        info.setProceso(42);
        info.setCargo(cargo);
        if (falla) {
            EXPECT_THROW(procesos.getMensajesProceso(info), Error);
        } else {
            EXPECT_EQ(procesos.getMensajesProceso(info), QString());
        }
        // Exactly one message per round: the window has to appear even when the export is about to
        // throw. The check after it makes sure that no busy window is left current once the call
        // has ended.
        EXPECT_EQ(vista.mensajes, QStringList{QStringLiteral("Exportando SUA")});
        EXPECT_EQ(systemWorkingActual(), nullptr);
    }
    // The hook holds the window: it goes with it.
    shell.reset();
    EXPECT_FALSE(procesos.tieneReconectaMenu());
}

TEST_F(ShellEndToEndTest, withoutACompanyTheAdministratorEntersSystemModeAndOthersGetNothing)
{
    // Done before any login, so both users meet a system without companies. The row is not put
    // back between rounds, as both need it gone.
    sqlExec(server->storage().sistema(), QStringLiteral("DELETE FROM COMPANY"));
    for (const bool administrador : {true, false}) {
        SCOPED_TRACE(administrador);
        ASSERT_TRUE(administrador ? entra(QStringLiteral("ADMIN"), appserverTestAdminClave())
                                  : entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
        DialogScript boxes;
        // Two answers are queued in both rounds, but the administrator's start uses one and the
        // other user's start uses both.
        boxes.answer({mrOk, mrOk});
        shell->beforeRun();
        // Another user's rights are asked of the server without a company: its refusal is shown.
        ASSERT_EQ(boxes.shown().size(), administrador ? 1u : 2u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("¡ No Hay Compañías !"));
        if (!administrador) {
            EXPECT_EQ(boxes.shown()[1].titulo, QStringLiteral("Error en CARDO"));
        }
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("No Hay Empresas En El Sistema"));
        EXPECT_EQ(shell->modoSistema(), administrador);
        EXPECT_FALSE(dm->cliente().empresaAbierta());
        if (administrador) {
            ASSERT_EQ(shell->navBar()->count(), 1);
            EXPECT_EQ(shell->navBar()->itemText(0), QStringLiteral("Sistema"));
            EXPECT_NE(nodo(0, QStringLiteral("Empresas")), nullptr);
            // A screen that the program has no class for never passes the rights test.
            EXPECT_EQ(nodo(0, QStringLiteral("Actualización de Bases de Datos")), nullptr);
            EXPECT_EQ(nodo(0, QStringLiteral("Reportes email")), nullptr);
            testing::capturaSiSePide(shell.get(), QStringLiteral("shell_modo_sistema"));
        } else {
            EXPECT_EQ(shell->navBar()->count(), 0);
        }
        shell->logoutUsuario();
        // The next user gets a new window, so the system mode of the administrator's round cannot
        // carry over. The old one is destroyed before the new one is made, which keeps two windows
        // from working on the same data modules at once.
        shell.reset();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    }
}

TEST_F(ShellEndToEndTest, closingAsksFirstAndTheSuspensionGivesTheSessionBack)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());

    // The right password brings the window back with the company open.
    {
        ModalScript forms;
        // The function runs while the dialog is open, in place of the user: it types the password
        // and presses the button that continues. An ASSERT in here leaves only this function, not
        // the test, so the checks after suspendeSistema are still needed.
        forms.answer([](QDialog &form) {
            ASSERT_NE(qobject_cast<VUserSuspend *>(&form), nullptr);
            form.findChild<QLineEdit *>(QStringLiteral("PassWord"))->setText(appserverTestAdminClave());
            form.findChild<QPushButton *>(QStringLiteral("ContinuarBtn_DevEx"))->click();
        });
        // Does not return until the dialog has been answered, so the script has to be in place
        // first. The lines after it see the window as it is once the suspension is over.
        shell->suspendeSistema();
        EXPECT_TRUE(shell->isVisible());
        EXPECT_TRUE(dm->cliente().empresaAbierta());
        EXPECT_TRUE(shell->suspension().encendido());
    }
    {
        DialogScript boxes;
        boxes.answer(mrNo);
        // close() reports whether the window really closed. Answering no makes it false and leaves
        // the company open, so the same window can be closed again below with the other answer.
        EXPECT_FALSE(shell->close());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Salir de CARDO"));
        EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("¿ Desea salir de CARDO ?"));
        EXPECT_TRUE(dm->cliente().empresaAbierta());
    }
    {
        DialogScript boxes;
        boxes.answer(mrYes);
        EXPECT_TRUE(shell->close());
        EXPECT_FALSE(dm->cliente().empresaAbierta());
    }
}

TEST_F(ShellEndToEndTest, aWindowFreedWithAScreenOpenLetsItGoFirst)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    shell->abreFormaConsulta(84);
    ASSERT_EQ(shell->paginas()->count(), 1);
    EXPECT_EQ(ShellPantallaPrueba::tituloActiva(*shell->paginas()), QStringLiteral("Estado Civil"));
    // Destroys the window directly, with no close, no question and no logout from the test. The
    // screen still open has to be let go on the way, and the user number of 0 afterwards shows
    // that the destruction also ended the session.
    shell.reset();
    EXPECT_EQ(dm->cliente().usuario(), 0);
}

TEST_F(ShellEndToEndTest, theLookupTableScreensOpenFromTheRegistryWithTheirEditDialogs)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    // Every screen the program has for a lookup table opens under its registry name.
    for (const FormaTabla &forma : formasTablas()) {
        EXPECT_TRUE(CardoShell::formaRegistrada(QString::fromLatin1(forma.clase))) << forma.clase;
    }
    shell->abreFormaConsulta(209);
    ASSERT_EQ(shell->paginas()->count(), 1);
    // A tab holds a TabForm that wraps the real screen, so two casts are needed: first to the
    // wrapper, then from its forma() to the screen type whose table is examined.
    auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    auto *bancos = qobject_cast<PantallaTabla *>(tab->forma());
    ASSERT_NE(bancos, nullptr);
    EXPECT_EQ(bancos->windowTitle(), QStringLiteral("Bancos"));
    ASSERT_NE(bancos->tabla(), nullptr);
    EXPECT_GT(bancos->tabla()->recordCount(), 0);
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_bancos"));

    // Adding opens the table's edit dialog on a new row; cancelling leaves the table as it was.
    const int antes = bancos->tabla()->recordCount();
    // Filled in by the dialog's answer and checked afterwards. It also proves that the answer ran
    // at all: if no dialog opened, or it was of another type, the title stays empty and the check
    // fails.
    QString titulo;
    {
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr) << form.objectName().toStdString();
            titulo = form.windowTitle();
            // The first Cancelar drops the new row, the second closes the dialog.
            d->cancelar()->click();
            d->cancelar()->click();
        });
        // Blocks until the scripted function has closed the dialog, so the captured title and the
        // row count can be read straight after it.
        bancos->doInsert();
        EXPECT_EQ(forms.pendingAnswers(), 0);
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_FALSE(titulo.isEmpty());
    EXPECT_EQ(bancos->tabla()->recordCount(), antes);
}

// Every browse screen of the catalogues opens from its navigation entry as its own screen, with
// its caption, on the demo company's rows.
TEST_F(ShellEndToEndTest, theCatalogueScreensOpenFromTheirNavigationEntries)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    const struct
    {
        int forma;
        const char *clase;
        const char *caption;
    } pantallas[] = {
        {56, "CatPuestos", "Puestos"},
        {57, "CatClasifi", "Clasificaciones"},
        {58, "CatOtrasPer", "Percepciones Fijas"},
        {59, "CatTurnos", "Turnos"},
        {60, "CatHorarios", "Horarios"},
        {61, "CatPrestaciones", "Prestaciones"},
        {62, "CatContratos", "Tipo de Contrato"},
        {64, "NomParams", "Parámetros de Nómina"},
        {66, "CatFolios", "Folios de Recibos"},
        {67, "CatRSocial", "Razones Sociales"},
        {68, "CatRPatron", "Registros Patronales"},
        {69, "CatFestGrales", "Días Festivos Generales"},
        {70, "CatFestTurno", "Días Festivos Por Turno"},
        {152, "CatTiposPoliza", "Tipos de Póliza"},
        {153, "CatTPeriodos", "Tipos de Periodo"},
        {173, "ReglasPrestamos", "Reglas de Préstamos"},
        {181, "Establecimientos", "Establecimientos"},
        {184, "CosteoGrupos", "Grupos de Costeo"},
        {185, "CosteoCriterios", "Criterios de Costeo"},
        {186, "CosteoCriteriosPorConcepto", "Conceptos de Costeo"},
        {190, "CatTiposPension", "Tipos de Pensión"},
        {192, "CatSegurosGastosMedicos", "Seguros de Gastos Médicos"},
    };
    for (const auto &p : pantallas) {
        SCOPED_TRACE(p.clase);
        EXPECT_TRUE(CardoShell::formaRegistrada(QString::fromLatin1(p.clase)));
        // A new script for each screen keeps a box raised by one from being counted against the
        // next. If one does appear, its text becomes the failure message.
        DialogScript boxes;
        shell->abreFormaConsulta(p.forma);
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        // The screens stay open from round to round, so the tabs pile up. The current tab is
        // therefore the one to read, as opening a screen must bring it forward.
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        ASSERT_NE(tab, nullptr);
        auto *forma = qobject_cast<PantallaTabla *>(tab->forma());
        ASSERT_NE(forma, nullptr);
        // The captions hold accented letters, so they are decoded as UTF-8; the class names are
        // plain ASCII, for which Latin-1 is enough. Reading the captions as Latin-1 would break
        // comparisons such as "Tipos de Póliza".
        EXPECT_EQ(forma->windowTitle(), QString::fromUtf8(p.caption));
        ASSERT_NE(forma->tabla(), nullptr);
        // The per-shift holidays show those of the shift the shifts' catalogue stands on.
        if (QLatin1String(p.clase) != QLatin1String("CatFestTurno")) {
            EXPECT_GT(forma->grid()->model()->rowCount(), 0);
        }
        testing::capturaSiSePide(shell.get(), QStringLiteral("shell_") + QString::fromLatin1(p.clase));
    }
}

// The payroll screens open from the registry on the session's active employee and period, and the
// ribbon's deletion of the active payroll has its command.
TEST_F(ShellEndToEndTest, thePayrollScreensOpenWithTheActiveEmployeesPayroll)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    const struct
    {
        int forma;
        const char *clase;
        const char *caption;
    } pantallas[] = {
        {36, "NomTotales", "Totales de Nómina"},
        {37, "NomDiasHoras", "Días / Horas"},
        {38, "NomMontos", "Montos"},
        {39, "NomDatosClasifi", "Nómina: Clasificación"},
    };
    for (const auto &p : pantallas) {
        SCOPED_TRACE(p.clase);
        EXPECT_TRUE(CardoShell::formaRegistrada(QString::fromLatin1(p.clase)));
        DialogScript boxes;
        shell->abreFormaConsulta(p.forma);
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        ASSERT_NE(tab, nullptr);
        // Here only the presence of a screen and its caption are checked, not that it is a
        // PantallaTabla, so a payroll screen built on another base type passes as well.
        ASSERT_NE(tab->forma(), nullptr);
        EXPECT_EQ(tab->forma()->windowTitle(), QString::fromUtf8(p.caption));
        testing::capturaSiSePide(shell.get(), QStringLiteral("shell_") + QString::fromLatin1(p.clase));
    }
    // Only asks whether the command can be used. It is not triggered, so the demo's payroll
    // remains in place.
    EXPECT_TRUE(shell->acciones().disponible(QStringLiteral("_Per_BorrarNominaActiva")));
}

// "Modificar" of the global simulation screen (176) opens the row's simulation in the per-employee
// screen (162), the row's employee and payroll type made the session's active ones.
TEST_F(ShellEndToEndTest, theGlobalSimulationScreenOpensARowsSimulationForItsEmployee)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    // The demo's simulations are of the demo year; the session's year is today's.
    const int year = dm->cliente().getDatosPeriodoActivo().year;
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // The periods of the session's year are created first, and then the payroll and movement rows
    // of period 200 are moved into that year, so the moved rows find their period already there.
    DemoFiniquitos::creaPeriodos(demo, year);
    for (const char *tabla : {"NOMINA", "MOVIMIEN"}) {
        // The table name is put into the text because SQL parameters stand for values only. It
        // comes from the fixed pair in the loop, while the year is bound as a parameter.
        sqlExec(demo,
                QStringLiteral("UPDATE %1 SET PE_YEAR = ? WHERE PE_NUMERO = 200").arg(QLatin1String(tabla)),
                {year});
    }
    // A precondition for the check further down: starting from payroll type 1, finding type 3
    // afterwards can only come from opening the row.
    ASSERT_EQ(dm->cliente().periodoTipo(), 1);
    DialogScript boxes;
    shell->abreFormaConsulta(176);
    auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    auto *global = qobject_cast<SimulaMontosGlobal *>(tab->forma());
    ASSERT_NE(global, nullptr);
    // Places the data set on employee 8's row. doEdit takes no argument and works on the row the
    // cursor stands on, so without this step another employee's simulation could open.
    ASSERT_TRUE(dm->nomina().cdsSimulaGlobales().locate(QStringLiteral("CB_CODIGO"), 8));
    global->doEdit();
    EXPECT_TRUE(boxes.shown().empty())
        << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
    EXPECT_EQ(dm->cliente().empleado(), 8);
    EXPECT_EQ(dm->cliente().periodoTipo(), 3);
    // Looked up again because the edit brought a different screen to the front; the earlier
    // pointer still refers to the tab of the global simulation.
    tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->forma(), nullptr);
    EXPECT_EQ(tab->forma()->windowTitle(), QString::fromUtf8("Simulación de Finiquitos"));
    EXPECT_EQ(dm->nomina().cdsSimulaTotales().field(QStringLiteral("CB_CODIGO")).asInteger(), 8);
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_simulacion_por_empleado"));
}

// The credit institute's screens open from the registry; without the loan type of the credits
// (setting 211) the totals screen says so and leaves no tab behind.
TEST_F(ShellEndToEndTest, theFonacotScreensOpenAndTheTotalsOnesNeedTheLoanType)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    for (const auto &[forma, caption] :
         {std::pair{169, "Totales de Fonacot"}, std::pair{170, "Fonacot: Totales por Empleado"}}) {
        SCOPED_TRACE(forma);
        DialogScript boxes;
        shell->abreFormaConsulta(forma);
        EXPECT_TRUE(boxes.shown().empty())
            << (boxes.shown().empty() ? "" : boxes.shown()[0].mensaje.toStdString());
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(tab->forma(), nullptr);
        EXPECT_EQ(tab->forma()->windowTitle(), QString::fromUtf8(caption));
    }
    // Counted before the tabs are closed and checked at the end: two numbers must have given at
    // least two tabs, not one tab reused.
    const int abiertas = shell->paginas()->count();
    shell->cierraTodas();
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("UPDATE GLOBALES SET GL_FORMULA = '' WHERE GL_CODIGO = 211"));
    // The setting was changed directly in the database, behind the back of the client's settings
    // module. Connecting it again makes it read the new value; without that the totals screen
    // could still work with the old one.
    dm->global().conectar();
    DialogScript boxes;
    boxes.answer(mrOk);
    // Taken after cierraTodas and just before the refused opening, so equality afterwards means
    // that the failed screen added no tab.
    const int antes = shell->paginas()->count();
    shell->abreFormaConsulta(169);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QString::fromUtf8("No ha definido el Tipo de préstamo Fonacot en Globales de Nómina."));
    EXPECT_EQ(shell->paginas()->count(), antes);
    EXPECT_GE(abiertas, 2);
}

TEST_F(ShellEndToEndTest, theAboutBoxOpensFromTheHelpTab)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    QAction *acerca = shell->acciones().accion(QStringLiteral("_H_AcercaDe"));
    ASSERT_NE(acerca, nullptr);
    EXPECT_TRUE(acerca->isEnabled()) << acerca->toolTip().toStdString();
    ModalScript forms;
    // Closes the box as soon as it appears. The answer has to be queued before the trigger,
    // because the trigger returns only when the modal dialog is finished.
    forms.answer([](QDialog &form) { form.reject(); });
    acerca->trigger();
    EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("VAcercaDe")}));
}

TEST_F(ShellEndToEndTest, theLookupsCheckInactiveAndConfidentialCodesAsTheOpenCompanySays)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Deleting before inserting leaves exactly one row for setting 291, whether or not the demo
    // already had it. Both statements run before the login, so the company opens with the value in
    // place.
    sqlExec(demo, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 291"));
    sqlExec(demo, QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (291, 'S')"));
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    // These settings are reached without an object, so all data sets share them and they outlive
    // any one company. Opening a company has to fill them, and closing it has to put them back, or
    // the next company would inherit the rules of the last one.
    EXPECT_TRUE(VelaClientDataSet::globales().validaActivos);
    EXPECT_EQ(VelaClientDataSet::globales().nivelesConfidencialidad, dm->cliente().confidencialidad());
    shell->cierraEmpresa();
    EXPECT_FALSE(VelaClientDataSet::globales().validaActivos);
    EXPECT_TRUE(VelaClientDataSet::globales().nivelesConfidencialidad.isEmpty());
}

// The costing processes of the demo, from the ribbon: the administrator's group holds every
// right, theirs too; the limited user's group holds only consult and print of the first rights,
// as for every other process. A company without the cost level refuses the transfer and cancel
// wizards when they are opened, with the level's text; the costing wizard needs no level.
TEST_F(ShellEndToEndTest, theCostingProcessesOpenForTheAdministratorAndAskForTheCostLevel)
{
    const char *const acciones[] = {"_Per_TransferenciasCosteo", "_Per_Cancelacion_Transferencias",
                                    "_Per_Calculo_Costeo"};
    // Removes the cost level before the company is opened, so both wizards that depend on it
    // refuse in the first part of the test.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = 294"));
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    for (const char *accion : acciones) {
        SCOPED_TRACE(accion);
        QAction *a = shell->acciones().accion(QString::fromLatin1(accion));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << a->toolTip().toStdString();
        ModalScript forms;
        forms.answer([](QDialog &form) { form.reject(); });
        // Both kinds of script are prepared because one loop covers both outcomes: a wizard,
        // closed at once by the answer above, or a message box. The checks below then say which of
        // the two had to appear.
        DialogScript cajas;
        cajas.answer(mrOk);
        a->trigger();
        // Compares action pointers to pick out the one process that opens its wizard without a
        // cost level. The other two must show no dialog and exactly one box.
        if (a == shell->acciones().accion(QStringLiteral("_Per_Calculo_Costeo"))) {
            EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("WizNomCalculaCosteo")}));
            EXPECT_TRUE(cajas.shown().empty());
            continue;
        }
        EXPECT_TRUE(forms.shown().empty());
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Procesos de Nómina"));
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("El Nivel de Organigrama para Costeo no ha sido definido."));
    }
    shell->cierraEmpresa();
    shell->logoutUsuario();

    ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    for (const char *accion : acciones) {
        // For the limited user the ribbon itself stops the processes: the actions exist but are
        // disabled, so nothing is triggered here.
        EXPECT_FALSE(shell->acciones().accion(QString::fromLatin1(accion))->isEnabled()) << accion;
    }
}

TEST_F(ShellEndToEndTest, commandLineCredentialsLogInWithoutTheDialog)
{
    for (const bool buena : {false, true}) {
        SCOPED_TRACE(buena);
        const QString clave = buena ? appserverTestAdminClave() : QStringLiteral("equivocada");
        shell.reset();
        // The password is ciphered first, appended to the user name and two bars, and the whole is
        // ciphered again. The program has to undo both layers. It receives the text when the
        // window is built, so each round needs a window of its own.
        shell = arrancaVentanaPrincipal(
            *dm, CardoShell::Opciones{registro, {cifraClave(QStringLiteral("ADMIN||") + cifraClave(clave))}});
        ModalScript forms; // any login dialog would fail the test instead of waiting
        DialogScript boxes;
        // An answer is queued only for the wrong password. In the good round no box may appear.
        if (!buena) {
            boxes.answer(mrOk);
        }
        // login returns whether the user got in, which here equals the round's flag. With the
        // wrong password it must not fall back to the login dialog either, as the next line
        // checks.
        EXPECT_EQ(shell->login(false), buena);
        EXPECT_TRUE(forms.shown().empty());
        if (buena) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_EQ(dm->cliente().usuario(), 1);
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("¡ Contraseña Incorrecta !"));
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("La contraseña es incorrecta."));
            EXPECT_TRUE(shell->textoPanel(0).isEmpty());
        }
    }
}

// A start makes the tree of the first navigation page only; every other page makes and fills its
// tree when it is first shown, or searched, and keeps it.
TEST_F(ShellEndToEndTest, theNavigationPagesMakeTheirTreesWhenFirstShownOrSearched)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    QToolBox *barra = shell->navBar();
    ASSERT_EQ(barra->count(), 10);
    // Draws the pages as one character each, x where a tree exists and a dot where it does not;
    // "x........." means that only the first of ten has one. It searches the page widgets directly
    // instead of asking the shell for a tree, so the look itself does not go through the code
    // under test.
    const auto arboles = [barra] {
        QString hechos;
        for (int i = 0; i < barra->count(); ++i) {
            hechos += barra->widget(i)->findChild<QTreeWidget *>() ? u'x' : u'.';
        }
        return hechos;
    };
    EXPECT_EQ(arboles(), QStringLiteral("x........."));
    EXPECT_GT(barra->widget(0)->findChild<QTreeWidget *>()->topLevelItemCount(), 0);

    const int tablas = grupo(QStringLiteral("Tablas"));
    // Greater than 0, not merely found: page 0 already has its tree, so the test needs a later
    // page to see one being made.
    ASSERT_GT(tablas, 0);
    barra->setCurrentIndex(tablas);
    QTreeWidget *arbol = barra->widget(tablas)->findChild<QTreeWidget *>();
    ASSERT_NE(arbol, nullptr);
    // The names of tree and page carry the same ending. Dropping the first 8 characters of one and
    // the first 11 of the other must leave equal texts, which ties the tree to its own page.
    EXPECT_EQ(arbol->objectName().mid(8), barra->widget(tablas)->objectName().mid(11));
    EXPECT_TRUE(arbol->isVisible());
    EXPECT_NE(nodo(tablas, QStringLiteral("Estado Civil")), nullptr);
    // Leaves the page and comes back. The same address afterwards shows that the tree was kept and
    // not built a second time.
    barra->setCurrentIndex(0);
    barra->setCurrentIndex(tablas);
    EXPECT_EQ(barra->widget(tablas)->findChild<QTreeWidget *>(), arbol);

    // A search looks through every page, making the trees it needs.
    {
        DialogScript boxes;
        boxes.answer(mrOk);
        // A text without a match is what forces the search through to the last page; a hit could
        // stop it earlier and leave some pages without a tree.
        EXPECT_FALSE(shell->buscaForma(QStringLiteral("no existe tal forma")));
    }
    EXPECT_EQ(arboles(), QStringLiteral("xxxxxxxxxx"));
}

// A start stores the company it opened; a start that finds the settings as it would leave them
// saves nothing, and the file stays the same file (a save puts a new one in its place).
TEST_F(ShellEndToEndTest, aStartOverUnchangedSettingsLeavesTheSettingsFileAsItIs)
{
    const QString credenciales =
        cifraClave(QStringLiteral("ADMIN||") + cifraClave(appserverTestAdminClave()));
    // One whole run of the program: window, login from the given credentials, company, and the end
    // of the window. Clearing the session cookies, which are shared by the process, makes the next
    // run log in afresh as a new process would.
    const auto arranca = [&] {
        shell.reset();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {credenciales}});
        ASSERT_TRUE(shell->login(false));
        shell->show();
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
        shell.reset();
        SessionCookies::processWide().clear();
    };
    // Returns the file's inode number together with its bytes. The bytes alone would not reveal a
    // save that writes the same text again; the inode does, since a save replaces the file.
    const auto archivo = [this] {
        struct stat info
        {
        };
        // Plain EXPECTs, because this function returns a value and an ASSERT, which returns
        // nothing, would not compile in it.
        EXPECT_EQ(::stat(QFile::encodeName(registro).constData(), &info), 0);
        QFile file(registro);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return std::pair(info.st_ino, file.readAll());
    };
    const auto [idAntes, textoAntes] = archivo();
    // The first run must have something to store. If the company were already in the file, that
    // run could rightly save nothing, and the check for a new inode would fail.
    ASSERT_FALSE(textoAntes.contains("DEMO"));
    arranca();
    const auto [idPrimero, textoPrimero] = archivo();
    EXPECT_NE(idPrimero, idAntes);
    EXPECT_TRUE(textoPrimero.contains("DEMO"));
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = registro;
    // Reads the file through a new registry object, so the answer comes from what was stored and
    // not from the memory of a window that no longer exists. The argument 1 is the administrator's
    // user number.
    EXPECT_EQ(VelaClientRegistry(opciones).getLastEmpresa(1), QStringLiteral("DEMO"));

    // The same run once more over the settings the first one left. Now both the inode and the text
    // must stay as they were.
    arranca();
    const auto [idSegundo, textoSegundo] = archivo();
    EXPECT_EQ(idSegundo, idPrimero);
    EXPECT_EQ(textoSegundo, textoPrimero);
}

TEST_F(ShellEndToEndTest, theRibbonFollowsTheCompanyAndKeepsItsUsageCountersAcrossRuns)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    RibbonShell *ribbon = shell->ribbon();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FALSE(ribbon->tabVisible(QStringLiteral("TabEmpleado")));
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    for (const char *tab :
         {"TabArchivo", "TabEditar", "TabEmpleado", "TabNomina", "TabSistema", "TabAyuda"}) {
        EXPECT_TRUE(ribbon->tabVisible(QString::fromLatin1(tab))) << tab;
    }
    EXPECT_EQ(ribbon->currentWidget(), ribbon->tab(QStringLiteral("TabEditar")));
    // The edit actions wait for a screen; the open screen enables them, closing it disables them.
    QAction *agregar = shell->acciones().accion(QStringLiteral("_E_Agregar"));
    EXPECT_FALSE(agregar->isEnabled());
    shell->abreFormaConsulta(84);
    // Lets pending events run before the action is read, so an update of the action states that
    // was queued by opening the screen has taken place. The same is done after closing the screen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(agregar->isEnabled());
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_ribbon_editar"));
    for (const char *tab :
         {"TabArchivo", "TabEmpleado", "TabNomina", "TabAsistencia", "TabSistema", "TabVentana"}) {
        ribbon->setCurrentWidget(ribbon->tab(QString::fromLatin1(tab)));
        testing::capturaSiSePide(ribbon, QStringLiteral("shell_ribbon_") + QString::fromLatin1(tab));
    }
    shell->acciones().accion(QStringLiteral("_V_Cerrar"))->trigger();
    EXPECT_EQ(shell->paginas()->count(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(agregar->isEnabled());

    const int servidor = ribbon->itemDeAccion(QStringLiteral("_A_Servidor"));
    ASSERT_TRUE(ribbon->itemUsable(servidor));
    // Two clicks are counted on the item that belongs to the action. If its number were 12, the
    // list read at the end would be the single entry "12:2".
    shell->contadoresRibbon().click(servidor);
    shell->contadoresRibbon().click(servidor);
    {
        DialogScript boxes;
        boxes.answer(mrYes);
        // The window is closed as a user would do it, with the question answered yes, before it is
        // destroyed. The counters have to survive this ending and reach the next window through
        // the settings.
        EXPECT_TRUE(shell->close());
    }
    shell.reset();
    shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    // The new window starts with no counters. They come back only once the user has logged in and
    // beforeRun has been called, as the last check shows.
    EXPECT_TRUE(shell->contadoresRibbon().lista().isEmpty());
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    EXPECT_EQ(shell->contadoresRibbon().lista(), QStringList({QStringLiteral("%1:2").arg(servidor)}));
}

TEST(ShellDataModules, createsAndFreesTheModulesInTheirOrder)
{
    QStringList orden;
    // The log function holds a reference to the local list, and setBitacora is called on the
    // class, not on an object. It is therefore emptied again after the block, since a module
    // created later would write into a list that no longer exists.
    DataModules::setBitacora([&orden](const char *modulo, bool creado) {
        orden.append(QString::fromLatin1(modulo) + (creado ? QStringLiteral("+") : QStringLiteral("-")));
    });
    {
        // Created and destroyed within the block, so the list holds both halves, with plus signs
        // for creation and minus signs for release, before it is compared.
        DataModules dm;
    }
    DataModules::setBitacora({});
    // The release is not a plain reversal. From dmProcesos back to dmGlobal it runs exactly
    // backwards, but dmConteo goes before dmCalculoNomimaContinua although it was created earlier,
    // and dmTimbrado goes last of all, after dmGlobal. Moving a member in DataModules shows up
    // here.
    EXPECT_EQ(
        orden.join(u' '),
        QStringLiteral(
            "dmGlobal+ dmCliente+ dmSistema+ dmTablas+ dmCatalogos+ "
            "dmRecursos+ dmAsistencia+ dmNomina+ dmIMSS+ dmReportes+ dmCafeteria+ dmDiccionario+ dmProcesos+ "
            "dmConteo+ "
            "dmTimbrado+ dmCalculoNomimaContinua+ dmConteo- dmCalculoNomimaContinua- "
            "dmProcesos- dmDiccionario- dmCafeteria- dmReportes- dmIMSS- dmNomina- dmAsistencia- dmRecursos- "
            "dmCatalogos- "
            "dmTablas- dmSistema- dmCliente- dmGlobal- dmTimbrado-"));
}

// The employee records module reads the session, the tables, the catalogues and the shell through
// its context: with a company open every member answers from the object it stands for.
TEST_F(ShellEndToEndTest, fillsTheEmployeeRecordsContext)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    const ContextoRecursos &c = dm->recursos().contexto();
    // Pairs each member's name with whether it has been set. The conversion to bool only asks for
    // that and calls nothing. A member added to the context needs its own row here, or it stays
    // unchecked.
    const struct
    {
        const char *miembro;
        bool puesto;
    } miembros[] = {
        {"empresa", bool(c.empresa)},
        {"empleado", bool(c.empleado)},
        {"fechaDefault", bool(c.fechaDefault)},
        {"usuario", bool(c.usuario)},
        {"tieneDerecho", bool(c.tieneDerecho)},
        {"yearDefault", bool(c.yearDefault)},
        {"setYearDefault", bool(c.setYearDefault)},
        {"periodoTipo", bool(c.periodoTipo)},
        {"setPeriodoTipo", bool(c.setPeriodoTipo)},
        {"setPeriodoNumero", bool(c.setPeriodoNumero)},
        {"periodoActivo", bool(c.periodoActivo)},
        {"periodoInicialTipoNomina", bool(c.periodoInicialTipoNomina)},
        {"globalEntero", bool(c.globalEntero)},
        {"globalBooleano", bool(c.globalBooleano)},
        {"globalTexto", bool(c.globalTexto)},
        {"proyectoEspecial", bool(c.proyectoEspecial)},
        {"nordlake", bool(c.nordlake)},
        {"usaPlazas", bool(c.usaPlazas)},
        {"confidencialidadUsuario", bool(c.confidencialidadUsuario)},
        {"infoEmpleado", bool(c.infoEmpleado)},
        {"empleadoDescripcion", bool(c.empleadoDescripcion)},
        {"empresaSeleccion", bool(c.empresaSeleccion)},
        {"cdsEmpleado", bool(c.cdsEmpleado)},
        {"cdsTPeriodos", bool(c.cdsTPeriodos)},
        {"empleadoLookup", bool(c.empleadoLookup)},
        {"cursorEspera", bool(c.cursorEspera)},
        {"cargaEmpleadoActivos", bool(c.cargaEmpleadoActivos)},
        {"refrescaEmpleado", bool(c.refrescaEmpleado)},
        {"cambiaEmpleadoActivos", bool(c.cambiaEmpleadoActivos)},
        {"cambiaSistemaActivos", bool(c.cambiaSistemaActivos)},
        {"cambiaPeriodoActivos", bool(c.cambiaPeriodoActivos)},
        {"reconectaFormaActiva", bool(c.reconectaFormaActiva)},
        {"lookupTablas", bool(c.lookupTablas)},
        {"dataSetCatalogos", bool(c.dataSetCatalogos)},
        {"agregarSupervisor", bool(c.agregarSupervisor)},
        {"estadoCURP", bool(c.estadoCURP)},
        {"codigoEstudio", bool(c.codigoEstudio)},
    };
    for (const auto &m : miembros) {
        EXPECT_TRUE(m.puesto) << m.miembro;
    }
    // Addresses are compared, not contents: the context has to hand out the session's own data
    // set, since a copy would stop following the active employee.
    EXPECT_EQ(c.cdsEmpleado(), &dm->cliente().cdsEmpleado());
    EXPECT_EQ(dm->recursos().cdsDatosEmpleado(), &dm->cliente().cdsEmpleado());
    EXPECT_EQ(c.cdsTPeriodos(), &dm->cliente().cdsTPeriodos());
    EXPECT_EQ(c.empleado(), dm->cliente().empleado());
    EXPECT_EQ(c.periodoTipo(), int(dm->cliente().periodoTipo()));
    EXPECT_EQ(c.yearDefault(), dm->cliente().yearDefault());
    ASSERT_NE(c.lookupTablas(QStringLiteral("cdsMovKardex")), nullptr);
    EXPECT_EQ(c.lookupTablas(QStringLiteral("cdsMovKardex")),
              dm->tablas().lookup(QStringLiteral("cdsMovKardex")));
    ASSERT_NE(c.dataSetCatalogos(QStringLiteral("cdsPuestos")), nullptr);
    EXPECT_EQ(c.dataSetCatalogos(QStringLiteral("cdsPuestos")),
              dm->catalogos().dataSet(QStringLiteral("cdsPuestos")));
    QString descripcion;
    EXPECT_TRUE(c.empleadoLookup(dm->cliente().empleado(), descripcion));
    EXPECT_FALSE(descripcion.isEmpty());
    // A code that no demo employee is expected to have must give false, which shows that the true
    // above came from a real lookup.
    EXPECT_FALSE(c.empleadoLookup(987654, descripcion));
    // These two have no result to compare. Calling them shows that they can run with a company
    // open and no screen in the tabs.
    c.cambiaEmpleadoActivos();
    c.reconectaFormaActiva();
}

TEST_F(ShellEndToEndTest, opensTheStartPageWhenTheCompanyOpensAndClosesItWithTheCompany)
{
    {
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = registro;
        VelaClientRegistry settings(opciones);
        settings.setHomeSistema(true);
    }
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->resize(1366, 768);
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    ASSERT_EQ(shell->paginas()->count(), 1);
    EXPECT_EQ(shell->paginas()->tabText(0), QStringLiteral("Tablero de Inicio"));
    auto *inicio = shell->paginas()->findChild<InicioTablero *>();
    ASSERT_NE(inicio, nullptr);
    ASSERT_NE(inicio->links(), nullptr);
    ASSERT_TRUE(inicio->links()->existenLinks());
    ThreadIndicadoresGraficasCardo *loader = inicio->links()->getArrayThreadGraficas(0);
    ASSERT_NE(loader, nullptr);
    // Waits in steps of one millisecond, at most 20000 of them, so a loader that hangs fails the
    // test instead of stopping it. Events are handled in between because a single long wait would
    // block this thread and anything the loader sends to it.
    for (int i = 0; i < 20000 && !loader->isFinished(); ++i) {
        QCoreApplication::processEvents();
        loader->wait(1);
    }
    ASSERT_TRUE(loader->isFinished());
    testing::capturaSiSePide(shell.get(), QStringLiteral("shell_tablero_inicio"));
    shell->cierraEmpresa();
    EXPECT_EQ(shell->paginas()->count(), 0);
    // Closing the company must leave no loader running. The question goes to the class as a whole,
    // so it does not touch the loader pointer, whose page has just been closed.
    EXPECT_TRUE(ThreadIndicadoresGraficasCardo::esperaInactivos(60000));
}

TEST_F(ShellEndToEndTest, changeNoticesAndActiveValuesReachEveryDataModule)
{
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    shell->beforeRun();
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    VelaClientDataSet &kardex = dm->recursos().cdsHisKardex();
    VelaClientDataSet &folios = dm->catalogos().cdsFolios();
    VelaClientDataSet &herramientas = dm->recursos().cdsHisTools();
    // A refresh flag stays up until it is reset, so each step begins with all three lowered;
    // otherwise a flag from the step before would pass for a new one.
    const auto limpia = [&] {
        for (VelaClientDataSet *ds : {&kardex, &folios, &herramientas}) {
            ds->resetDataChange();
        }
    };

    // Entities named after a save: each module flags what they concern, and only that.
    limpia();
    // Entity 25 concerns the folios and not the employee's history, while 158 below concerns the
    // tools and not the folios. Checking one flag up and another down in each step shows that a
    // notice is sorted by entity and not simply sent to all.
    shell->setDataChange({25});
    EXPECT_TRUE(folios.hayQueRefrescar());
    EXPECT_FALSE(kardex.hayQueRefrescar());
    limpia();
    shell->setDataChange({158});
    EXPECT_TRUE(herramientas.hayQueRefrescar());
    EXPECT_FALSE(folios.hayQueRefrescar());

    // Another active employee: every history of the employee is stale, the catalogues are not.
    limpia();
    shell->cambioValorActivo(TipoEstado::stEmpleado);
    EXPECT_TRUE(kardex.hayQueRefrescar());
    EXPECT_TRUE(herramientas.hayQueRefrescar());
    EXPECT_FALSE(folios.hayQueRefrescar());
}

} // namespace cardo
