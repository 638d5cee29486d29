/*
 * Drives the user, group and group-map widgets through their real data module and compares three
 * views of the same data: what the widget shows, what the client dataset holds, and what the
 * server's database stores. Rows are written straight into the database with SQL, so a test either
 * inserts them before the dataset loads or refreshes it afterwards. The widgets reach rights,
 * company and dialogs through callbacks that read fixture members, which lets a test change an
 * answer between two steps. Message boxes and modal windows take their answers from scripts queued
 * before the action that raises them. The second fixture extends the first with a deep chain of
 * groups and the map drawn over them.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/tests/appserver_module_support.h"
#include "appserver/tests/usuarios_prueba.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_usuarios.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/forms/cerrar_edicion.h"
#include "ui/forms/servicios_forma.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <set>

namespace cardo {

// The users and groups screens and the group map against the stand-in server, as the
// administrator of the demo company, over the users and groups of siembraUsuariosDePrueba.
class SistUsuariosTest : public EndToEndTest
{
protected:
    // The order matters: the base class provides the server, the users are seeded before the login
    // that needs them, and the data module is created once the session exists.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        siembraUsuariosDePrueba(server->storage());
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // The callback reads sinDerecho on each call, so a test can grant or withdraw a right
        // while a screen is already open.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !sinDerecho.contains(qMakePair(indice, bit));
        };
        dm = creaDmSistemaPrueba(1, 1);
    }

    // Undoes SetUp from the outside in. The widgets hold a reference to the data module and go
    // first; the rights callback captures this fixture and the dialog hook points at its cajas
    // member, so both are cleared before the fixture dies.
    void TearDown() override
    {
        pantalla.reset();
        grupos.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Opens the users screen for a given active group. A second call replaces the screen, and the
    // new one is built before the assignment destroys the old one. The ASSERT at the end returns
    // from this helper alone, so the calling test goes on after a failure.
    void abreUsuarios(int grupoActivo = 1)
    {
        ServiciosUsuarios s;
        s.edicion.compania = [this] { return compania; };
        s.edicion.disponible = [](const QString &) { return true; };
        // Records the class name asked for and returns false without opening anything, so a test
        // can check which dialogs were requested.
        s.edicion.abreDialogo = [this](const QString &clase) {
            abiertos.append(clase);
            return false;
        };
        s.grupoActivo = [grupoActivo] { return grupoActivo; };
        s.grabaBloqueoSistema = [this](bool bloquear) { bloqueos.append(bloquear); };
        pantalla = std::make_unique<SistUsuarios>(*dm, std::move(s));
        pantalla->resize(1100, 500);
        pantalla->show();
        ASSERT_TRUE(pantalla->doConnect());
    }

    void usuario(int codigo, const QString &corto, const QString &nombre, int grupo, const char *activo)
    {
        // The values travel as bound parameters, which lets names such as Pat O'Brien and Cien %
        // reach the table unchanged.
        sqlExec(
            sistema(),
            QStringLiteral("INSERT INTO USUARIO (US_CODIGO, US_CORTO, US_NOMBRE, GR_CODIGO, US_ACTIVO, "
                           "US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER) VALUES (?, ?, ?, ?, ?, '', '', 0)"),
            {codigo, corto, nombre, grupo, QLatin1String(activo)});
    }

    // The parent need not exist yet: the inverted chain below inserts 100 under 101 before 101 is
    // there.
    void grupo(int codigo, const QString &nombre, int padre)
    {
        sqlExec(sistema(),
                QStringLiteral("INSERT INTO GRUPO (GR_CODIGO, GR_DESCRIP, GR_PADRE) VALUES (?, ?, ?)"),
                {codigo, nombre, padre});
    }

    // The short names of the users the grid shows.
    std::set<QString> visibles()
    {
        // Walks the dataset itself, so the current row is lost and the cursor ends past the last
        // one. The set makes the comparison independent of the grid's order.
        std::set<QString> r;
        VelaLookupDataSet &ds = dm->cdsUsuarios();
        for (ds.first(); !ds.eof(); ds.next()) {
            r.insert(ds.field(QStringLiteral("US_CORTO")).asString());
        }
        return r;
    }

    CajasSistemaPrueba cajas;
    // Declared before the widgets that refer to it, so that the reverse order of destruction also
    // removes them first.
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistUsuarios> pantalla;
    std::unique_ptr<SistGrupos> grupos;
    // Pairs of right index and bit that are denied; whatever is not listed is granted, so the
    // empty set grants everything.
    QSet<QPair<int, int>> sinDerecho;
    // Read through a callback whenever the screen asks for the company; an empty text stands for
    // no company open.
    QString compania = QStringLiteral("DEMO");
    QStringList abiertos;
    QList<bool> bloqueos;
};

TEST_F(SistUsuariosTest, theFiltersWorkAloneAndTogetherAndTakeQuotesAndPercentSignsAsText)
{
    // The rows go in before the screen opens, since nothing in this test refreshes the users
    // later.
    grupo(3, QStringLiteral("Ventas"), 1);
    usuario(10, QStringLiteral("OBRIEN"), QStringLiteral("Pat O'Brien"), 3, "S");
    usuario(11, QStringLiteral("CIEN"), QStringLiteral("Cien %"), 2, "S");
    usuario(12, QStringLiteral("BAJA"), QStringLiteral("Ana Baja"), 3, "N");
    abreUsuarios();
    const std::set<QString> activos{QStringLiteral("ADMIN"), QStringLiteral("USUARIO"),
                                    QStringLiteral("OBRIEN"), QStringLiteral("CIEN")};
    // Each row gives the whole state of the four controls. The last filtered row combines them
    // all: text "a", inactive and group Ventas leave BAJA alone. For "%" just CIEN is expected;
    // taken as a wildcard it would match all five users.
    const struct
    {
        const char *texto;
        bool boton;
        int status; // 0 active, 1 inactive, 2 all
        const char *grupo;
        std::set<QString> esperados;
    } casos[] = {
        {"", false, 0, "<Todos>", activos},
        {"", false, 2, "<Todos>", {"ADMIN", "USUARIO", "OBRIEN", "CIEN", "BAJA"}},
        {"", false, 1, "<Todos>", {"BAJA"}},
        {"", false, 2, "Ventas", {"OBRIEN", "BAJA"}},
        {"", false, 0, "Ventas", {"OBRIEN"}},
        {"o'b", true, 2, "<Todos>", {"OBRIEN"}},
        {"'", true, 2, "<Todos>", {"OBRIEN"}},
        {"%", true, 2, "<Todos>", {"CIEN"}},
        {"a", true, 1, "Ventas", {"BAJA"}},
        // Released, the search text does not filter.
        {"o'b", false, 2, "<Todos>", {"ADMIN", "USUARIO", "OBRIEN", "CIEN", "BAJA"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.texto) + "/" + std::to_string(caso.status) + "/" + caso.grupo);
        // The text is set before the button because typing presses the button by itself. In the
        // reverse order the last case, with text but a released button, could not be set up.
        pantalla->busca()->setText(QString::fromUtf8(caso.texto));
        pantalla->botonBusca()->setChecked(caso.boton);
        pantalla->status()->setCurrentIndex(caso.status);
        // The combo is searched by the visible name, because the position of a group depends on
        // the rows loaded. findText gives -1 when the name is missing, which the ASSERT stops
        // before it clears the selection.
        const int indice = pantalla->grupos()->findText(QString::fromUtf8(caso.grupo));
        ASSERT_GE(indice, 0);
        pantalla->grupos()->setCurrentIndex(indice);
        EXPECT_EQ(visibles(), caso.esperados);
    }
    // Typing presses the search button, emptying the box releases it.
    pantalla->botonBusca()->setChecked(false);
    // The button was released just before, so finding it pressed now can come from nothing but the
    // typing.
    pantalla->busca()->setText(QStringLiteral("x"));
    EXPECT_TRUE(pantalla->botonBusca()->isChecked());
    pantalla->busca()->clear();
    EXPECT_FALSE(pantalla->botonBusca()->isChecked());
    testing::capturaSiSePide(pantalla.get(), QStringLiteral("sist_usuarios"));
    // Leaving the screen leaves the users unfiltered for the others.
    pantalla->doDisconnect();
    EXPECT_FALSE(dm->cdsUsuarios().isFiltered());
}

TEST_F(SistUsuariosTest, theButtonsFollowTheRightsTheCompanyAndTheGroup)
{
    // The second row denies the activation right and uses a group other than 1, which hides the
    // system lock. The third has no company, which disables the four company buttons while the
    // lock stays visible for group 1.
    const struct
    {
        int grupoActivo;
        bool conEmpresa;
        bool activa;
        bool bloquea;
    } casos[] = {
        {1, true, true, true},
        {2, true, false, true},
        {1, false, true, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.grupoActivo);
        sinDerecho.clear();
        if (!caso.activa) {
            sinDerecho.insert(qMakePair(int(SistEditUsuarios::kDerechoActivaUsuarios), int(kBitConsulta)));
        }
        if (!caso.bloquea) {
            sinDerecho.insert(qMakePair(int(SistEditUsuarios::kDerechoBloqueaUsuarios), int(kBitConsulta)));
        }
        // Rights and company are both settled before the screen opens, because the button states
        // are checked right after opening.
        compania = caso.conEmpresa ? QStringLiteral("DEMO") : QString();
        abreUsuarios(caso.grupoActivo);
        EXPECT_EQ(pantalla->activaTodos()->isEnabled(), caso.activa);
        EXPECT_EQ(pantalla->bloqueaTodos()->isEnabled(), caso.bloquea);
        EXPECT_EQ(pantalla->bloqueoSistema()->isVisible(), caso.grupoActivo == 1);
        for (QPushButton *b : {pantalla->supervisores(), pantalla->superSupervisores(), pantalla->areas(),
                               pantalla->ccosto()}) {
            EXPECT_EQ(b->isEnabled(), caso.conEmpresa) << b->objectName().toStdString();
        }
        EXPECT_EQ(pantalla->estado()->text(), QStringLiteral("Sistema Habilitado"));
    }
    // The screen left by the last round is the one for group 1, where this button is visible. The
    // list must hold exactly one true: one click, one request to lock.
    pantalla->bloqueoSistema()->click();
    EXPECT_EQ(bloqueos, QList<bool>{true});

    // Without a supervisors' level in the globals the supervisors' buttons say so.
    DialogScript script;
    // The answer is queued first, since the box is raised and answered inside the click handler.
    script.answer(mrOk);
    pantalla->supervisoresClick(false);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("No es posible configurar supervisores a su cargo porque no "
                             "se ha definido un nivel supervisor en globales."));
    // The message replaces the dialog: no dialog class was requested.
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(SistUsuariosTest, theSupervisorUsersAreSearchedByNameLoginOrEmailAndNeverDeletedHere)
{
    usuario(10, QStringLiteral("OBRIEN"), QStringLiteral("Pat O'Brien"), 2, "S");
    usuario(11, QStringLiteral("CIEN"), QStringLiteral("Cien %"), 2, "S");
    // The address goes to user 10 alone, so a match on it cannot come from the other user.
    sqlExec(sistema(),
            QStringLiteral("UPDATE USUARIO SET US_EMAIL = 'pat@correo.example' WHERE US_CODIGO = 10"));
    EmpConsultaSupervisores supervisores(*dm);
    supervisores.show();
    ASSERT_TRUE(supervisores.doConnect());
    VelaLookupDataSet &ds = dm->cdsUsuariosSupervisorEmp();
    const auto cortos = [&ds] {
        std::set<QString> r;
        for (ds.first(); !ds.eof(); ds.next()) {
            r.insert(ds.field(QStringLiteral("US_CORTO")).asString());
        }
        return r;
    };
    // The unfiltered list is taken as the baseline that must come back later. The check after it
    // asks for the two users added here and leaves the rest of the seeded list open.
    const std::set<QString> todos = cortos();
    ASSERT_TRUE(todos.count(QStringLiteral("OBRIEN")) == 1 && todos.count(QStringLiteral("CIEN")) == 1);
    const struct
    {
        const char *texto;
        std::set<QString> esperados;
    } casos[] = {
        {"o'b", {"OBRIEN"}}, {"@CORREO", {"OBRIEN"}}, {"%", {"CIEN"}}, {"cien", {"CIEN"}}, {"''", {}}};
    for (const auto &c : casos) {
        supervisores.busca()->setText(QString::fromUtf8(c.texto));
        EXPECT_TRUE(supervisores.botonBusca()->isChecked());
        EXPECT_EQ(cortos(), c.esperados) << c.texto;
    }
    // The box still holds the last text, so the full list returns because of the button and not
    // because the search was emptied.
    supervisores.botonBusca()->setChecked(false);
    EXPECT_EQ(cortos(), todos);
    DialogScript script;
    script.answer(mrOk);
    supervisores.doDelete();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje, QStringLiteral("No se puede borrar en esta pantalla"));
    supervisores.doDisconnect();
    EXPECT_FALSE(ds.isFiltered());
}

// The group map: groups 1 > 2 > 10 > 11 > ... a chain, and two siblings under 1.
class SistArbolGruposTest : public SistUsuariosTest
{
protected:
    void SetUp() override
    {
        SistUsuariosTest::SetUp();
        // Each group becomes the parent of the next: 10 hangs from 2, 11 from 10, and so on to 39
        // under 38. The dataset is connected after the inserts so that the map finds all of them.
        int padre = 2;
        for (int g = 10; g < 40; ++g) {
            grupo(g, QStringLiteral("Cadena %1").arg(g), padre);
            padre = g;
        }
        grupo(50, QStringLiteral("Hermano A"), 1);
        grupo(51, QStringLiteral("Hermano B"), 1);
        dm->cdsGrupos().conectar();
        mapa = std::make_unique<SistArbolGrupos>(*dm, 1);
    }

    // The map refers to the data module, which the base TearDown destroys, so it has to go first.
    void TearDown() override
    {
        mapa.reset();
        SistUsuariosTest::TearDown();
    }

    // Gives the parent as drawn in the tree, which can differ from the stored one while a move is
    // pending. The item must not be null, and nodo gives null for a group that was not placed.
    int padreDe(QTreeWidgetItem *item) { return SistArbolGrupos::llave(item->parent()); }

    // Gives the parent as the database has it, bypassing the client dataset and its pending
    // changes.
    int padreGuardado(int g)
    {
        return sqlScalar(sistema(), QStringLiteral("SELECT GR_PADRE FROM GRUPO WHERE GR_CODIGO = ?"), {g})
            .toInt();
    }

    std::unique_ptr<SistArbolGrupos> mapa;
};

TEST_F(SistArbolGruposTest, aDeepTreeIsBuiltWholeAndACycleStopsWithTheGroupsPlacedSoFar)
{
    ASSERT_TRUE(mapa->construye());
    QTreeWidgetItem *hoja = mapa->nodo(39);
    ASSERT_NE(hoja, nullptr);
    int profundidad = 0;
    for (QTreeWidgetItem *p = hoja; p->parent() != nullptr; p = p->parent()) {
        ++profundidad;
    }
    // 29 steps lead from 39 up to 10, one more to 2 and one more to the root 1, which makes 31.
    EXPECT_EQ(profundidad, 31);
    EXPECT_EQ(hoja->text(0), QStringLiteral("39 = Cadena 39"));
    EXPECT_EQ(mapa->arbol()->topLevelItemCount(), 1);
    EXPECT_EQ(SistArbolGrupos::llave(mapa->arbol()->topLevelItem(0)), 1);

    // A chain deeper than a hundred whose rows come before their parents' (each group's parent
    // has the next code) is placed whole, without the warning.
    for (int g = 100; g < 250; ++g) {
        grupo(g, QStringLiteral("Invertido %1").arg(g), g == 249 ? 1 : g + 1);
    }
    // The rows were inserted behind the dataset's back, so it must be read again before the tree
    // is built.
    dm->cdsGrupos().refrescar();
    {
        // No answer is queued because no box is expected. The block ends this script before the
        // next one is created.
        DialogScript sinAviso;
        ASSERT_TRUE(mapa->construye());
        EXPECT_TRUE(sinAviso.shown().empty());
    }
    profundidad = 0;
    for (QTreeWidgetItem *p = mapa->nodo(100); p->parent() != nullptr; p = p->parent()) {
        ++profundidad;
    }
    // From 100 up to 249 there are 149 steps, and one more to the root 1.
    EXPECT_EQ(profundidad, 150);

    // 60 and 61 hang on each other: the warning, and every other group still placed.
    grupo(60, QStringLiteral("Ciclo A"), 61);
    grupo(61, QStringLiteral("Ciclo B"), 60);
    dm->cdsGrupos().refrescar();
    DialogScript script;
    script.answer(mrOk);
    EXPECT_FALSE(mapa->construye());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Aviso"));
    EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8("¡ Existe una Relación Circular !"));
    EXPECT_NE(mapa->nodo(39), nullptr);
    EXPECT_NE(mapa->nodo(51), nullptr);
    // Neither group of the cycle can be reached from the root, so nodo finds no item for 60.
    EXPECT_EQ(mapa->nodo(60), nullptr);
}

TEST_F(SistArbolGruposTest, aDropOnADescendantIsRefusedAndAMoveIsSentWithOkOrUndoneWithCancel)
{
    DialogScript script;
    mapa->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa.get()));
    EXPECT_FALSE(mapa->ok()->isEnabled());
    EXPECT_EQ(mapa->cancelar()->text(), QStringLiteral("&Salir"));
    // A drop is refused on a descendant (10 on 20), on the group itself (10 on 10) and for the
    // root on its own child (1 on 50). Moving 20 to another branch, or the leaf 51 to the end of
    // the chain, closes no loop.
    const struct
    {
        int arrastrado;
        int destino;
        bool acepta;
    } casos[] = {{10, 20, false}, {10, 10, false}, {1, 50, false}, {20, 50, true}, {51, 39, true}};
    for (const auto &caso : casos) {
        EXPECT_EQ(SistArbolGrupos::aceptaSoltar(mapa->nodo(caso.arrastrado), mapa->nodo(caso.destino)),
                  caso.acepta)
            << caso.arrastrado << " > " << caso.destino;
    }
    // Refused: nothing moves.
    EXPECT_FALSE(mapa->suelta(mapa->nodo(10), mapa->nodo(20)));
    EXPECT_EQ(padreDe(mapa->nodo(10)), 2);
    EXPECT_EQ(dm->cdsGrupos().changeCount(), 0);

    // Moved and cancelled: the tree is built again as stored.
    ASSERT_TRUE(mapa->suelta(mapa->nodo(20), mapa->nodo(50)));
    EXPECT_EQ(padreDe(mapa->nodo(20)), 50);
    // The groups below 20 travel with it: 39 is still under 38.
    EXPECT_EQ(padreDe(mapa->nodo(39)), 38);
    EXPECT_TRUE(mapa->ok()->isEnabled());
    EXPECT_EQ(mapa->cancelar()->text(), QStringLiteral("&Cancelar"));
    // With a move pending this button undoes it and leaves the window open; it closes the map when
    // its text is Salir.
    mapa->cancelar()->click();
    EXPECT_TRUE(mapa->isVisible());
    // The node is looked up again because cancelling rebuilds the tree, so item pointers taken
    // earlier must not be reused.
    EXPECT_EQ(padreDe(mapa->nodo(20)), 19);
    EXPECT_EQ(dm->cdsGrupos().changeCount(), 0);

    // Moved and sent.
    ASSERT_TRUE(mapa->suelta(mapa->nodo(20), mapa->nodo(50)));
    testing::capturaSiSePide(mapa.get(), QStringLiteral("sist_arbol_grupos"));
    mapa->ok()->click();
    EXPECT_EQ(dm->cdsGrupos().changeCount(), 0);
    EXPECT_EQ(padreGuardado(20), 50);
    EXPECT_FALSE(mapa->ok()->isEnabled());
    EXPECT_TRUE(script.shown().empty());

    // Another user moved 50 under 10 meanwhile: 10 under 20 is then a cycle (10 > 50 > 20 > 10),
    // and the stand-in refuses it; the change stays pending.
    sqlExec(sistema(), QStringLiteral("UPDATE GRUPO SET GR_PADRE = 10 WHERE GR_CODIGO = 50"));
    // The dataset was not refreshed after the direct UPDATE, so the map still has 50 under 1. From
    // its point of view 20 is outside the branch of 10 and the drop is accepted; the conflict
    // appears when it is sent.
    ASSERT_TRUE(mapa->suelta(mapa->nodo(10), mapa->nodo(20)));
    // More answers than needed are queued, because the refusal may be reported in one or several
    // boxes. The check below accepts a report through either of the two dialog hooks.
    for (int i = 0; i < 4; ++i) {
        script.answer(mrOk);
    }
    cajas.vistas.clear();
    mapa->ok()->click();
    EXPECT_GT(dm->cdsGrupos().changeCount(), 0);
    EXPECT_EQ(padreGuardado(10), 2);
    EXPECT_FALSE(cajas.vistas.isEmpty() && script.shown().empty());
    EXPECT_TRUE(mapa->ok()->isEnabled());
}

// Closing the map by its title bar with a move not sent asks first: staying keeps the map and
// the move, leaving without saving drops it, saving sends it; the map closes in both last cases.
TEST_F(SistArbolGruposTest, closingWithAPendingMoveAsksWhetherToSaveIt)
{
    DialogScript script;
    // The method pointer chooses the button to press in the question. padre is the stored parent
    // of 20 afterwards: it stays 19 unless the move is saved, when it becomes 50.
    const struct
    {
        QPushButton *(CerrarEdicion::*boton)() const;
        bool abierto;
        int padre;
    } casos[] = {{&CerrarEdicion::noSalir, true, 19},
                 {&CerrarEdicion::salirSinGuardar, false, 19},
                 {&CerrarEdicion::guardar, false, 50}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.padre);
        // Rounds build on each other. After staying, the map is still visible with its move
        // pending, so neither this step nor the drop below is repeated; after leaving without
        // saving both are needed.
        if (!mapa->isVisible()) {
            mapa->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa.get()));
        }
        if (dm->cdsGrupos().changeCount() == 0) {
            ASSERT_TRUE(mapa->suelta(mapa->nodo(20), mapa->nodo(50)));
        }
        ModalScript aviso;
        // close() runs the question modally, so its answer has to be queued beforehand. The ASSERT
        // inside leaves just the lambda.
        aviso.answer([&caso](QDialog &d) {
            auto *w = qobject_cast<CerrarEdicion *>(&d);
            ASSERT_NE(w, nullptr);
            (w->*caso.boton)()->click();
        });
        mapa->close();
        // Nothing left in the queue proves that the question was really asked.
        EXPECT_EQ(aviso.pendingAnswers(), 0);
        EXPECT_EQ(mapa->isVisible(), caso.abierto);
        EXPECT_EQ(dm->cdsGrupos().changeCount() > 0, caso.abierto);
        EXPECT_EQ(padreGuardado(20), caso.padre);
    }
    // Without changes it closes at once.
    mapa->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mapa.get()));
    // No answer is queued here: with nothing pending, closing must not open a window.
    ModalScript nada;
    mapa->close();
    EXPECT_FALSE(mapa->isVisible());
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(SistArbolGruposTest, theGroupsScreenOpensTheMapOnlyWithTheModifyRight)
{
    grupos = std::make_unique<SistGrupos>(*dm, [] { return 1; });
    grupos->show();
    ASSERT_TRUE(grupos->doConnect());
    EXPECT_TRUE(grupos->mapa()->isEnabled());
    {
        ModalScript ventanas;
        ventanas.answer([](QDialog &forma) {
            auto *m = qobject_cast<SistArbolGrupos *>(&forma);
            ASSERT_NE(m, nullptr);
            EXPECT_NE(m->nodo(39), nullptr);
            // The map is modal, so mapaClick returns once this click has closed it.
            m->cancelar()->click();
        });
        grupos->mapaClick();
        EXPECT_EQ(ventanas.pendingAnswers(), 0);
    }
    EXPECT_TRUE(grupos->isEnabled());
    // The right is withdrawn with the screen already open and the handler is called directly,
    // which shows that the handler checks the right itself and does not rely on the state of the
    // button.
    sinDerecho.insert(qMakePair(int(DmBaseSistema::kDerechoGrupos), int(kBitModificacion)));
    DialogScript script;
    script.answer(mrOk);
    grupos->mapaClick();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].mensaje,
              QStringLiteral("No tiene permiso para consultar o modificar el mapa de grupos."));
}

} // namespace cardo
