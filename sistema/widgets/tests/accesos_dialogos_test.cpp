/*
 * Drives the rights editor, the copy chooser and the groups' dialog with clicks and keys, then
 * reads the server's rights and tables to see what was really saved. The fixture logs in and
 * builds one DmSistema with one editor on top of it, and edita() places the data sets on a group
 * and on the DEMO company before the editor runs. A modal dialog blocks its caller, so the answers
 * are queued beforehand in a ModalScript or DialogScript, and a queued lambda then works inside
 * the open dialog. Group 3 starts with known masks, from which the expected values follow.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/escoger_grupo_empresa.h"
#include "sistema/widgets/sist_edit_accesos.h"
#include "sistema/widgets/sist_edit_grupos.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/tablas/check_tabla.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace cardo {

// The groups' dialog, the rights editor and the copy chooser against the stand-in server, as the
// administrator of the demo with a third group that has rights of its own.
class AccesosDialogosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        DataSetDialogs::install(&cajas);
        sqlExec(
            sistema(),
            QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (3, 'Nómina', 1)"));
        // Starting masks of group 3: right 3 holds 1 | 8 = 9 and right 17 holds 1 | 32 = 33. The
        // tests count from these: ticking Imprimir adds 16 and gives 25, and taking 32 off the
        // Kardex leaves 1.
        for (const auto &[numero, mascara] : {std::pair{3, 1 | 8}, {17, 1 | 32}}) {
            server->rights().asignaDerecho(3, QStringLiteral("DEMO"), numero, mascara);
        }
        creaModulo(QStringLiteral("ADMIN"), appserverTestAdminClave(), 1, 1);
    }

    // Logs in and rebuilds the module and the editor for that session. SetUp calls it for the
    // administrator, and a test may call it again to go on as another user.
    void creaModulo(const QString &nombre, const QString &clave, int usuario, int grupo)
    {
        // The editor goes before the module because it was built on a reference to it.
        editor.reset();
        dm.reset();
        endToEndEntra(nombre, clave);
        dm = creaDmSistemaPrueba(usuario, grupo);
        ServiciosEditAccesos servicios;
        servicios.usaPlazas = [] { return false; };
        // Stands in for the search: it notes the name of the tree it was handed, so a test can
        // tell which tree the button chose.
        servicios.buscaEnArbol = [this](QTreeWidget *arbol, const QString &) {
            buscados.append(arbol->objectName());
        };
        editor = std::make_unique<SistEditAccesos>(*dm, std::move(servicios));
    }

    void TearDown() override
    {
        // Same order as in creaModulo, editor before module. The box handler is uninstalled after
        // both, since cajas is a member and its address dies with the fixture.
        editor.reset();
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Puts the cursors on the group and then on its DEMO company, the pair whose rights the editor
    // shows; call it before running the editor. A failed ASSERT leaves this helper but not the
    // calling test, which goes on with the failure recorded.
    void edita(int grupo)
    {
        dm->cdsGrupos().conectar();
        ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), grupo));
        dm->cdsEmpresasAccesos().refrescar();
        ASSERT_TRUE(dm->cdsEmpresasAccesos().locate(QStringLiteral("CM_CODIGO"), QStringLiteral("DEMO")));
    }

    // Walks the tree one caption at a time: for "Empleados>Datos" it looks for Empleados among the
    // top items and then for Datos among its children. The first item with the same text in column
    // 0 wins. A missing step records a failure with the whole path and returns null, so callers
    // that go on to use the item check it first.
    static QTreeWidgetItem *item(QTreeWidget *arbol, const QString &ruta)
    {
        QTreeWidgetItem *actual = nullptr;
        for (const QString &caption : ruta.split(u'>')) {
            QTreeWidgetItem *encontrado = nullptr;
            // While actual is null the search is still at the root, where QTreeWidget has its own
            // calls for counting and fetching items.
            const int n = actual != nullptr ? actual->childCount() : arbol->topLevelItemCount();
            for (int i = 0; i < n && encontrado == nullptr; ++i) {
                QTreeWidgetItem *hijo = actual != nullptr ? actual->child(i) : arbol->topLevelItem(i);
                if (hijo->text(0) == caption) {
                    encontrado = hijo;
                }
            }
            if (encontrado == nullptr) {
                ADD_FAILURE() << ruta.toStdString();
                return nullptr;
            }
            actual = encontrado;
        }
        return actual;
    }

    static void clicDerecho(QTreeWidget *arbol, QTreeWidgetItem *nodo)
    {
        // visualItemRect gives viewport coordinates, and an item scrolled out of sight has no
        // point there to click. Hence the scroll first, and the click on the viewport instead of
        // on the tree itself.
        arbol->scrollToItem(nodo);
        QTest::mouseClick(arbol->viewport(), Qt::RightButton, {}, arbol->visualItemRect(nodo).center());
    }

    // Reads the mask from the editor's own tree and not from the icons or the server, so it shows
    // changes that are not saved yet. The path is UTF-8 because captions carry accents.
    qint16 mascara(const char *ruta)
    {
        ArbolAccesos &a = editor->editor().pantallas();
        return a.derechoNodo(a.buscaRuta(QString::fromUtf8(ruta).split(u'>')));
    }

    CajasSistemaPrueba cajas;
    // Declared before the editor so that it is also destroyed after it.
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistEditAccesos> editor;
    QStringList buscados;
};

// Changes one mask by mouse and another by keyboard, saves with OK and compares the server's
// values with the editor's; a second run of the same editor then checks loading and Cancel.
TEST_F(AccesosDialogosTest, theEditorTicksByRightClickAndEnterSavesOnOkAndShowsTheSameTicksAgain)
{
    edita(3);
    ModalScript script;
    // Runs while ejecutaModal has the dialog open. An ASSERT in here returns from the lambda
    // alone.
    script.answer([&](QDialog &forma) {
        auto &e = static_cast<SistEditAccesos &>(forma);
        EXPECT_EQ(e.findChild<QLineEdit *>(QStringLiteral("Grupo"))->text(), QString::fromUtf8("Nómina"));
        QTreeWidgetItem *imprimir =
            item(e.arbolBase(), QString::fromUtf8("Empleados>Datos>Identificación>Imprimir"));
        ASSERT_NE(imprimir, nullptr);
        clicDerecho(e.arbolBase(), imprimir);
        EXPECT_EQ(e.arbolBase()->currentItem(), imprimir) << "a right click selects the node";
        // Enter toggles the selected node: the Kardex's special bit goes off.
        QTreeWidgetItem *kardex =
            item(e.arbolBase(), QStringLiteral("Empleados>Expediente>Kardex>Borrar/Modif. Movs. Sistema"));
        ASSERT_NE(kardex, nullptr);
        e.arbolBase()->setCurrentItem(kardex);
        QTest::keyClick(e.arbolBase(), Qt::Key_Return);
        EXPECT_EQ(mascara("Empleados>Datos>Identificación"), 1 | 8 | 16);
        EXPECT_EQ(mascara("Empleados>Expediente>Kardex"), 1);
        // QIcon has no equality operator; equal cache keys show that parent and child carry the
        // same picture.
        EXPECT_EQ(imprimir->parent()->icon(0).cacheKey(), imprimir->icon(0).cacheKey()) << "both show ticked";
        e.findChild<QPushButton *>(QStringLiteral("Buscar"))->click();
        // Chosen while its page is still hidden; once page 1 comes up, the selected tree is the
        // entities' one. The second search must therefore receive another tree than the first.
        e.reporteador()->setCurrentIndex(1);
        e.pageControl()->setCurrentIndex(1);
        EXPECT_EQ(e.arbolSeleccionado(), ArbolDerechos::adEntidades);
        e.findChild<QPushButton *>(QStringLiteral("Buscar"))->click();
        e.pageControl()->setCurrentIndex(0);
        testing::capturaPestanasSiSePide(&e, e.pageControl(), QStringLiteral("sist_edit_accesos"));
        e.pageControl()->setCurrentIndex(1);
        e.reporteador()->setCurrentIndex(0);
        testing::capturaSiSePide(&e, QStringLiteral("sist_edit_accesos_clasificaciones"));
        e.ok()->click();
    });
    EXPECT_EQ(ejecutaModal(*editor), mrOk);
    // One entry per click on Buscar, in click order: the first page's tree, then the entities'
    // tree.
    EXPECT_EQ(buscados, (QStringList{QStringLiteral("ArbolBase"), QStringLiteral("ArbolEntidades")}));
    EXPECT_EQ(server->rights().derecho(3, QStringLiteral("DEMO"), 3), 1 | 8 | 16);
    EXPECT_EQ(server->rights().derecho(3, QStringLiteral("DEMO"), 17), 1);

    // Shown again, the same ticks; Cancel leaves the server as it was.
    script.answer([&](QDialog &forma) {
        auto &e = static_cast<SistEditAccesos &>(forma);
        EXPECT_EQ(mascara("Empleados>Datos>Identificación"), 1 | 8 | 16);
        // Alters the mask in the editor so that Cancel has something to throw away; the server
        // must still hold 25 afterwards.
        clicDerecho(e.arbolBase(), item(e.arbolBase(), QString::fromUtf8("Empleados>Datos>Identificación")));
        e.cancelar()->click();
    });
    EXPECT_EQ(ejecutaModal(*editor), mrCancel);
    EXPECT_EQ(server->rights().derecho(3, QStringLiteral("DEMO"), 3), 1 | 8 | 16);
}

// Makes the save break halfway by dropping a table while the editor is open. What was saved before
// the break stays saved, and the ticks that did not reach the server stay in the editor.
TEST_F(AccesosDialogosTest, aSaveThatFailsKeepsTheEditorOpenAndNamesTheTrees)
{
    edita(3);
    ModalScript script;
    DialogScript cajasDialogo;
    script.answer([&](QDialog &forma) {
        auto &e = static_cast<SistEditAccesos &>(forma);
        clicDerecho(e.arbolBase(),
                    item(e.arbolBase(), QString::fromUtf8("Empleados>Datos>Identificación>Imprimir")));
        QTreeWidgetItem *clasificacion = e.arbolClasifi()->topLevelItem(0);
        ASSERT_NE(clasificacion, nullptr);
        // The classifications' tree lies on the second page, which has to be in front before its
        // node can be clicked.
        e.pageControl()->setCurrentIndex(1);
        clicDerecho(e.arbolClasifi(), clasificacion);
        // Dropped after the editor has loaded, so that loading works and the save is what fails.
        sqlExec(demo(), QStringLiteral("DROP TABLE R_ACC_CLAS"));
        // The error box opens inside the click on OK, so its answer has to be waiting by then.
        cajasDialogo.answer(mrOk);
        e.ok()->click();
        EXPECT_TRUE(e.isVisible()) << "the editor stays open";
        ASSERT_EQ(cajasDialogo.shown().size(), 1u);
        // Entidades is reported as not saved although the test never touched it: the save does not
        // go on past the tree that failed.
        EXPECT_TRUE(cajasDialogo.shown()[0].mensaje.contains(
            QStringLiteral("Grabados: Cardo, Adicionales\nSin grabar: Clasificaciones, Entidades")))
            << cajasDialogo.shown()[0].mensaje.toStdString();
        EXPECT_TRUE(e.editor().clasificaciones().nodo(0).prendido);
        EXPECT_EQ(mascara("Empleados>Datos>Identificación"), 1 | 8 | 16);
        testing::capturaSiSePide(&e, QStringLiteral("sist_edit_accesos_error"));
        e.cancelar()->click();
    });
    EXPECT_EQ(ejecutaModal(*editor), mrCancel);
    // Cancel does not take back the part that was saved: 9 | 16 = 25 is already on the server
    // although the dialog ended with mrCancel.
    EXPECT_EQ(server->rights().derecho(3, QStringLiteral("DEMO"), 3), 1 | 8 | 16)
        << "the first tree was saved";
}

// Tries the chooser alone with made-up rows, then through the editor's copy button, first refusing
// the confirmation and then accepting it.
TEST_F(AccesosDialogosTest, theChooserSplitsAGroupKeepsAGroupNodeOpenAndCopiesOnConfirmation)
{
    EscogerGrupoEmpresa escoger(*dm);
    // Attached before the rows are filled in, so that it watches the model through every
    // insertion.
    QAbstractItemModelTester tester(escoger.arbol()->model());
    // A group node covers neighbouring rows of one group. Group 3 comes back after group 4 and so
    // gets a second node, which makes three nodes with one company each. The last argument, 4, is
    // the edited group, whose node ends up current and open.
    escoger.llena({{3, QStringLiteral("Nómina"), QStringLiteral("DEMO"), QStringLiteral("Demo")},
                   {4, QStringLiteral("Ventas"), QStringLiteral("DEMO"), QStringLiteral("Demo")},
                   {3, QStringLiteral("Nómina"), QStringLiteral("OTRA"), QStringLiteral("Otra")}},
                  4);
    QStringList nodos;
    for (int i = 0; i < escoger.arbol()->topLevelItemCount(); ++i) {
        nodos.append(escoger.arbol()->topLevelItem(i)->text(0) + u':' +
                     QString::number(escoger.arbol()->topLevelItem(i)->childCount()));
    }
    EXPECT_EQ(nodos, (QStringList{QString::fromUtf8("Grupo: Nómina:1"), QStringLiteral("Grupo: Ventas:1"),
                                  QString::fromUtf8("Grupo: Nómina:1")}));
    EXPECT_EQ(escoger.arbol()->currentItem(), escoger.arbol()->topLevelItem(1)) << "the edited group's node";
    EXPECT_TRUE(escoger.arbol()->topLevelItem(1)->isExpanded());
    escoger.show();
    escoger.accept();
    EXPECT_TRUE(escoger.isVisible()) << "OK on a group node keeps the chooser open";
    // -1 means that nothing has been chosen; the refused OK must not leave half a choice behind.
    EXPECT_EQ(escoger.grupo(), -1);
    // The company under the third node comes from the third row, hence group 3 and company OTRA
    // below.
    escoger.arbol()->setCurrentItem(escoger.arbol()->topLevelItem(2)->child(0));
    testing::capturaSiSePide(&escoger, QStringLiteral("escoger_grupo_empresa"));
    escoger.accept();
    EXPECT_FALSE(escoger.isVisible());
    EXPECT_EQ(escoger.grupo(), 3);
    EXPECT_EQ(escoger.empresa(), QStringLiteral("OTRA"));

    // From the editor: the server's sources, the confirmation, then the copy in the editor only.
    edita(2);
    ModalScript script;
    DialogScript cajasDialogo;
    script.answer([&](QDialog &forma) {
        auto &e = static_cast<SistEditAccesos &>(forma);
        const qint16 antes = mascara("Empleados>Datos>Identificación");
        // Group 2 has to start from another mask than Nómina's 9, or the copy could not be told
        // from no change.
        EXPECT_NE(antes, 1 | 8);
        // Queued from inside the editor's own answer, because the chooser opens within the click
        // on Copiar and blocks until it is closed.
        script.answer([&](QDialog &chooser) {
            auto &c = static_cast<EscogerGrupoEmpresa &>(chooser);
            QTreeWidgetItem *grupo = nullptr;
            for (int i = 0; i < c.arbol()->topLevelItemCount(); ++i) {
                if (c.arbol()->topLevelItem(i)->text(0) == QString::fromUtf8("Grupo: Nómina")) {
                    grupo = c.arbol()->topLevelItem(i);
                }
            }
            ASSERT_NE(grupo, nullptr);
            c.arbol()->setCurrentItem(grupo->child(0));
            c.ok()->click();
        });
        cajasDialogo.answer(mrNo);
        e.findChild<QPushButton *>(QStringLiteral("Copiar"))->click();
        EXPECT_EQ(mascara("Empleados>Datos>Identificación"), antes)
            << "No to the confirmation copies nothing";
        script.answer([&](QDialog &chooser) {
            auto &c = static_cast<EscogerGrupoEmpresa &>(chooser);
            for (int i = 0; i < c.arbol()->topLevelItemCount(); ++i) {
                if (c.arbol()->topLevelItem(i)->text(0) == QString::fromUtf8("Grupo: Nómina")) {
                    c.arbol()->setCurrentItem(c.arbol()->topLevelItem(i)->child(0));
                }
            }
            c.ok()->click();
        });
        cajasDialogo.answer(mrYes);
        e.findChild<QPushButton *>(QStringLiteral("Copiar"))->click();
        // The script keeps both confirmations: index 0 was answered No and index 1 Yes.
        ASSERT_EQ(cajasDialogo.shown().size(), 2u);
        EXPECT_EQ(
            cajasDialogo.shown()[1].mensaje,
            QString::fromUtf8(
                "¿Desea importar los Derechos de Acceso de la Empresa\r\nEmpresa de "
                "Demostración, S.A. de C.V.\r\ndel Grupo Nómina?\r\nSólo se copiarán los Derechos de la "
                "Pestaña Seleccionada."));
        EXPECT_EQ(mascara("Empleados>Datos>Identificación"), 1 | 8);
        e.cancelar()->click();
    });
    // Read before the editor runs: the lambda above has been queued but not executed yet.
    const int antes = server->rights().derecho(2, QStringLiteral("DEMO"), 3);
    EXPECT_EQ(ejecutaModal(*editor), mrCancel);
    EXPECT_EQ(server->rights().derecho(2, QStringLiteral("DEMO"), 3), antes)
        << "Cancel after a copy changes nothing";
}

// Checks the empty case twice, once on the chooser's own load and once through the function that
// wraps it; each shows its box and returns false.
TEST_F(AccesosDialogosTest, withoutASourceTheChooserSaysSoAndTheEditorChangesNothing)
{
    // The limited user's session sees the groups but may copy from none.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 205, 1);
    // Drops the administrator's module and editor and logs in as user 2 of group 2.
    creaModulo(QStringLiteral("USUARIO"), appserverTestUsuarioClave(), 2, 2);
    dm->datos().cdsGruposAdic().conectar(); // the session works in the demo company from now on
    dm->cdsGrupos().conectar();
    ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), 2));
    EscogerGrupoEmpresa escoger(*dm);
    DialogScript cajasDialogo;
    cajasDialogo.answer(mrOk);
    EXPECT_FALSE(escoger.cargar());
    ASSERT_EQ(cajasDialogo.shown().size(), 1u);
    EXPECT_EQ(cajasDialogo.shown()[0].titulo, QStringLiteral("Escoger Derechos de Acceso a Copiar"));
    EXPECT_EQ(cajasDialogo.shown()[0].mensaje, QStringLiteral("No Hay Otro Grupo Con Derechos De Acceso"));
    // Must still be 0 after the call: without a choice the output is left alone.
    int grupo = 0;
    QString empresa;
    cajasDialogo.answer(mrOk);
    EXPECT_FALSE(escogeDerechosACopiar(*dm, grupo, empresa));
    EXPECT_EQ(grupo, 0);
}

// Runs a table of cases, each with a fresh dialog. Group 1 is refused whatever the rights are. For
// another group than the active one bit 32 decides, so 64 alone is refused; for the active group
// itself bit 64 decides, so 32 alone is refused.
TEST_F(AccesosDialogosTest, theGroupsDialogOpensTheEditorOnlyWhereTheGroupsRightAllows)
{
    const struct
    {
        int grupo;
        int grupoActivo;
        int bits;
        const char *mensaje; // nullptr: the editor opens
    } casos[] = {
        {1, 1, 32 | 64, "¡ El Grupo 1 Tiene Todos Los Derechos: No Se Permite Cambiarle Accesos !"},
        {1, 2, 32 | 64, "¡ El Grupo 1 Tiene Todos Los Derechos: No Se Permite Cambiarle Accesos !"},
        {3, 2, 32, nullptr},
        {3, 2, 32 | 64, nullptr},
        {3, 2, 64, "¡ No tiene Permiso para Modificar Accesos !"},
        {3, 2, 0, "¡ No tiene Permiso para Modificar Accesos !"},
        {2, 2, 64, nullptr},
        {2, 2, 32, "¡ No tiene Permiso para Modificar Accesos !"},
    };
    // A new additional-data group without access rows, so that opening the editor has a row to
    // prepare.
    sqlExec(demo(),
            QStringLiteral(
                "INSERT INTO GRUPO_AD (GX_CODIGO, GX_TITULO, GX_POSICIO) VALUES ('NUEVO', 'Nuevo', 9)"));
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("grupo %1, activo %2, bits %3")
                         .arg(c.grupo)
                         .arg(c.grupoActivo)
                         .arg(c.bits)
                         .toStdString());
        // Declared before the dialog, whose service holds a reference to it.
        int abiertos = 0;
        ServiciosEditGrupos servicios;
        servicios.grupoActivo = [&c] { return c.grupoActivo; };
        // Lower case, yet the dialog has to end up on the DEMO row checked below.
        servicios.compania = [] { return QStringLiteral("demo"); };
        // All the bits asked for must be present: with bits 64, a question for 32 gives 64 & 32 =
        // 0 and so false.
        servicios.tieneDerecho = [&c](int indice, int bit) { return indice == 205 && (c.bits & bit) == bit; };
        servicios.abreEditorAccesos = [&abiertos] { ++abiertos; };
        SistEditGrupos dialogo(*dm, std::move(servicios));
        dialogo.show();
        ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), c.grupo));
        EXPECT_EQ(dm->cdsEmpresasAccesos().field(QStringLiteral("CM_CODIGO")).asString(),
                  QStringLiteral("DEMO"));
        // The button is enabled even where the editor will be refused; the refusal comes as a box
        // after the click.
        EXPECT_TRUE(dialogo.accesos()->isEnabled());
        EXPECT_EQ(dialogo.padre()->isEnabled(), c.grupo != c.grupoActivo);
        const auto preparados = [&] {
            return sqlScalar(
                       demo(),
                       QStringLiteral(
                           "SELECT COUNT(*) FROM ACCESO_AD WHERE GX_CODIGO = 'NUEVO' AND GR_CODIGO = ?"),
                       {c.grupo})
                .toInt();
        };
        // A refusal is compared with this count and not with 0, because earlier cases may have
        // prepared the row: (3, 2, 64) starts with the one left by (3, 2, 32). Opening twice must
        // not double it either.
        const int antes = preparados();
        DialogScript cajasDialogo;
        if (c.mensaje != nullptr) {
            cajasDialogo.answer(mrOk);
        }
        dialogo.accesos()->click();
        if (c.mensaje == nullptr) {
            EXPECT_EQ(abiertos, 1);
            EXPECT_TRUE(cajasDialogo.shown().empty());
            EXPECT_EQ(preparados(), 1) << "the editor's additional-data rows are prepared";
        } else {
            EXPECT_EQ(abiertos, 0);
            ASSERT_EQ(cajasDialogo.shown().size(), 1u);
            EXPECT_EQ(cajasDialogo.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(preparados(), antes) << "a refusal writes nothing";
        }
        if (c.grupo == 3 && c.bits == 32) {
            testing::capturaSiSePide(&dialogo, QStringLiteral("sist_edit_grupos"));
        }
        dialogo.hide();
    }
}

// Clicks the ticked box for a group with a supervisor and for one without: the first click is
// undone with a message, the second goes through.
TEST_F(AccesosDialogosTest, aGroupWithRelatedSupervisorsKeepsApplyingToSupervisors)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM SUPER"));
    // User 2 belongs to group 2, so this row relates a supervisor to group 2 and leaves group 3
    // with none.
    sqlExec(demo(), QStringLiteral("INSERT INTO SUPER (US_CODIGO, CB_NIVEL) VALUES (2, 'A1')"));
    // The dialog's own rights: the groups' modify right lets the box change.
    ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
    // The services are shared by the whole program, so the guard clears the right even when an
    // ASSERT ends the test early.
    const auto sinDerechos = qScopeGuard([] { ServiciosForma::actuales().tieneDerecho = {}; });
    ServiciosEditGrupos servicios;
    servicios.grupoActivo = [] { return 1; };
    servicios.compania = [] { return QStringLiteral("DEMO"); };
    SistEditGrupos dialogo(*dm, std::move(servicios));
    dialogo.show();
    for (const auto &[grupo, relacionados] : {std::pair{2, true}, {3, false}}) {
        SCOPED_TRACE(grupo);
        ASSERT_TRUE(dm->cdsGrupos().locate(QStringLiteral("GR_CODIGO"), grupo));
        dm->cdsGrupos().edit();
        // Ticks the box through its field, so that the click below is an attempt to untick it in
        // both cases.
        dm->cdsGrupos().field(QStringLiteral("GR_A_SUPER")).setAsString(QStringLiteral("S"));
        ASSERT_TRUE(dialogo.aplicaSupervisores()->isChecked());
        EXPECT_FALSE(dialogo.accesos()->isEnabled()) << "no rights editor while the group is edited";
        DialogScript cajasDialogo;
        if (relacionados) {
            cajasDialogo.answer(mrOk);
        }
        dialogo.aplicaSupervisores()->click();
        EXPECT_EQ(dialogo.aplicaSupervisores()->isChecked(), relacionados);
        EXPECT_EQ(dm->cdsGrupos().field(QStringLiteral("GR_A_SUPER")).asString(),
                  relacionados ? QStringLiteral("S") : QStringLiteral("N"));
        ASSERT_EQ(cajasDialogo.shown().size(), relacionados ? 1u : 0u);
        if (relacionados) {
            EXPECT_EQ(cajasDialogo.shown()[0].mensaje,
                      QStringLiteral("No es posible inhabilitar \"Aplica a supervisores\" porque se tienen "
                                     "supervisores relacionados al grupo"));
        }
        // Drops the edit, so nothing is saved and the next group starts from a data set that is
        // not being edited.
        dm->cdsGrupos().cancel();
    }
}

} // namespace cardo
