/*
 * Exercises the assignment of boards to user roles at three levels: the list screen with its
 * dialogs for adding and withdrawing, the data module with the server's refusals, and the start
 * board that a user of those roles sees. Each test logs in through abre() before it builds a
 * screen or data module on the session, then compares texts read back from the widgets or the
 * server with literal ones. Message boxes and modal forms are answered by scripts, which must hold
 * their answers before the call that opens the box or form.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/error.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/contexto_ayuda.h"
#include "foundation/widgets/dialog_script.h"
#include "session/tests/sesion_e2e_support.h"
#include "session/vela_client_registry.h"
#include "tablero/dm_tableros_roles.h"
#include "tablero/widgets/edit_sist_tableros_roles.h"
#include "tablero/widgets/generador_links_tableros.h"
#include "tablero/widgets/inicio_tablero.h"
#include "tablero/widgets/sist_tableros_roles.h"
#include "tablero/widgets/thread_indicadores_graficas.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"
#include "ui/forms/servicios_forma.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cardo {

// The boards by role against the stand-in server: the demo roles DIR (user ADMIN), RH (user
// USUARIO) and NOM hold the boards Plantilla and Movimientos of DEMO (NOM only Movimientos).
class TablerosRolesE2eTest : public SesionEndToEndTest
{
protected:
    void SetUp() override
    {
        SesionEndToEndTest::SetUp();
        VelaClientRegistry::Opciones opciones;
        // The registry keeps its file in this test's temporary folder, so what a screen stores
        // there cannot carry over into another test.
        opciones.archivo = carpeta.filePath(QStringLiteral("cardo.ini"));
        creaClientRegistry(opciones);
        clientRegistry()->setCompania(QStringLiteral("DEMO"));
        // The test clock is read once, in UTC, and the date is captured by value, so the session's
        // today stays the same for the whole test even if the clock moves on.
        const QDate hoy = QDateTime::fromMSecsSinceEpoch(clock.now(), Qt::UTC).date();
        sesion.setHoy([hoy] { return hoy; });
        // Passes the forms' questions about rights to this test's session. The lambda holds a
        // pointer to the fixture, so it must be removed before the fixture is destroyed.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return sesion.derechos().tieneDerecho(indice, bit);
        };
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp(): first the hook that points at this fixture, then
        // the registry, then the base class. The temporary folder is a member, so it still exists
        // while the registry is destroyed.
        ServiciosForma::limpia();
        destruyeClientRegistry();
        SesionEndToEndTest::TearDown();
    }

    // Takes the session through login, choice of company and loading of rights, in that order.
    // Rights granted on the server before this call are there when cargaArregloDerechos() runs. A
    // failed ASSERT leaves only this helper, not the calling test, which then goes on and reports
    // further failures.
    void abre(const QString &usuario, const QString &clave)
    {
        ASSERT_EQ(sesion.getUsuario(usuario, clave, QStringLiteral("PC-ROLES"), false, true), LogReply::lrOK);
        ASSERT_EQ(sesion.initCompany(), 1);
        ASSERT_TRUE(sesion.findCompany(QStringLiteral("DEMO")));
        sesion.setCompany();
        sesion.cargaArregloDerechos();
        sesion.initActivos();
    }

    // The grid's rows, each as its cells joined by "|".
    static QStringList renglones(SistTablerosRoles &pantalla)
    {
        // A grid without a model gives an empty list instead of a crash. The cells are read
        // through the model, so the result has the order and the filtering that the model
        // presents.
        QAbstractItemModel *m = pantalla.grid()->model();
        QStringList rows;
        for (int r = 0; m != nullptr && r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) {
                cells.append(m->index(r, c).data().toString());
            }
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    static void foto(QWidget &widget, const QString &nombre) { testing::capturaSiSePide(&widget, nombre); }

    // Opens a fresh start board for the logged-in user and returns the captions of its links in
    // order. The screen is built anew on each call, so a change of roles on the server shows in
    // the next call without a new login. It checks with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QStringList tablerosDeInicio()
    {
        InicioTablero inicio(sesion);
        EXPECT_EQ(contextoAyuda(&inicio), InicioTablero::kHelpContext);
        inicio.show();
        EXPECT_TRUE(inicio.doConnect());
        QStringList nombres;
        if (inicio.links() != nullptr) {
            for (int i = 0; i < inicio.links()->cuentaLinks(); ++i) {
                nombres.append(inicio.links()->getArrayLabelLink(i)->text());
            }
            const int activo = inicio.links()->tableroPosActivo();
            // A negative position means that no board is active, as when the user has none, and
            // then there is no loader to wait for.
            if (activo >= 0) {
                QThread *t = inicio.links()->getArrayThreadGraficas(activo);
                // The loader blocks until the main thread has run each call it queued, so waiting
                // for it without processing events would never end. The loop alternates the two,
                // and its 20000 turns of up to 1 ms keep a stuck loader from hanging the test. The
                // wait also lets the loader finish before the screen is destroyed on return.
                for (int i = 0; t != nullptr && i < 20000 && !t->isFinished(); ++i) {
                    QCoreApplication::processEvents();
                    t->wait(1);
                }
            }
        }
        return nombres;
    }

    testing::TempDir carpeta;
};

// Rows as renglones() gives them: company code and name, board, role code and name. They go by
// board and, within a board, by role code. The filter cases refer to them by position from 0, so a
// row added or moved here shifts the numbers in those cases.
const char *const kTablerosRolesDemo[] = {
    "DEMO|Empresa de Demostración, S.A. de C.V.|Plantilla|DIR|Dirección",
    "DEMO|Empresa de Demostración, S.A. de C.V.|Plantilla|RH|Recursos Humanos",
    "DEMO|Empresa de Demostración, S.A. de C.V.|Movimientos|DIR|Dirección",
    "DEMO|Empresa de Demostración, S.A. de C.V.|Movimientos|NOM|Nómina",
    "DEMO|Empresa de Demostración, S.A. de C.V.|Movimientos|RH|Recursos Humanos",
};

TEST_F(TablerosRolesE2eTest, listsTheAssignmentsByEveryFilter)
{
    abre(QStringLiteral("ADMIN"), appserverTestAdminClave());
    SistTablerosRoles pantalla(sesion);
    EXPECT_EQ(contextoAyuda(&pantalla), SistTablerosRoles::kHelpContext);
    pantalla.resize(1100, 500);
    pantalla.show();
    ASSERT_TRUE(pantalla.doConnect());
    // Stays attached to the model until the test ends, so the readings and searches below are also
    // checked for consistent model signals.
    QAbstractItemModelTester tester(pantalla.grid()->model());
    EXPECT_EQ(pantalla.empresa()->lista().join(u';'),
              QString::fromUtf8("0=Todas las empresas;DEMO=Empresa de Demostración, S.A. de C.V."));
    EXPECT_EQ(pantalla.tablero()->lista().join(u';'),
              QStringLiteral("0=Todos los tableros;1=Plantilla;2=Movimientos"));
    // The company starts at the session's own and the board at 0, the entry for all boards, so the
    // first list is the complete set of demo rows.
    EXPECT_EQ(pantalla.empresa()->llave(), QStringLiteral("DEMO"));
    EXPECT_EQ(pantalla.tablero()->valor(), 0);
    QStringList todos;
    for (const char *r : kTablerosRolesDemo) {
        todos.append(QString::fromUtf8(r));
    }
    EXPECT_EQ(renglones(pantalla), todos);
    EXPECT_EQ(pantalla.grid()->model()->headerData(0, Qt::Horizontal).toString(),
              QString::fromUtf8("Código"));
    QCoreApplication::processEvents();
    foto(pantalla, QStringLiteral("tableros_roles"));

    // The entry of all companies sends a blank company (a "0" would match nothing).
    pantalla.empresa()->setValor(0);
    EXPECT_EQ(renglones(pantalla), todos);

    const struct
    {
        int tablero;
        const char *rol;
        const char *buscar;
        std::vector<int> vistos;
    } cases[] = {
        {2, "", "", {2, 3, 4}},      {2, "NOM", "", {3}},           {0, "RH", "", {1, 4}},
        {0, "", "recursos", {1, 4}}, {0, "", "PLANTILLA dir", {0}}, {1, "NOM", "", {}},
        {0, "", "¿nadie?", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1/%2/%3").arg(c.tablero).arg(c.rol, QString::fromUtf8(c.buscar)).toStdString());
        // Each case sets the board, the role and the search text, so nothing is left over from the
        // case before.
        pantalla.tablero()->setValor(c.tablero);
        pantalla.roles()->setLlave(QString::fromLatin1(c.rol));
        pantalla.leeLista();
        // The text is set after the reading and leeLista() is not called again, so the search box
        // has to narrow the list by itself.
        pantalla.buscar()->setText(QString::fromUtf8(c.buscar));
        QStringList esperados;
        for (int i : c.vistos) {
            esperados.append(todos.at(i));
        }
        EXPECT_EQ(renglones(pantalla), esperados);
    }

    // Rows cannot be modified.
    pantalla.buscar()->clear();
    DialogScript boxes;
    boxes.answer(mrOk);
    pantalla.doEdit();
    // ASSERT rather than EXPECT, because the next line indexes the first box and would read past
    // the end if none had been shown.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].mensaje,
              QStringLiteral("No se pueden modificar tableros por roles de usuario"));
}

TEST_F(TablerosRolesE2eTest, addsRefusesWhatIsMissingAndWithdraws)
{
    abre(QStringLiteral("ADMIN"), appserverTestAdminClave());
    SistTablerosRoles pantalla(sesion);
    pantalla.show();
    ASSERT_TRUE(pantalla.doConnect());
    // All companies and all boards shown: the dialog preselects the session's company and the
    // first real board.
    pantalla.empresa()->setValor(0);
    pantalla.tablero()->setValor(0);

    DialogScript boxes;
    ModalScript script;
    // This function runs while doInsert() has the dialog open, not here, so the answers for the
    // boxes can still be loaded further down. The cast to a reference throws if some other form is
    // opened.
    script.answer([&](QDialog &form) {
        auto &dialogo = dynamic_cast<EditSistTablerosRoles &>(form);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Agregar Rol - Tablero"));
        EXPECT_EQ(contextoAyuda(&dialogo), 394004);
        EXPECT_EQ(dialogo.empresa()->llave(), QStringLiteral("DEMO"));
        EXPECT_EQ(dialogo.tablero()->llave(), QStringLiteral("1"));
        EXPECT_EQ(dialogo.tablero()->lista().join(u';'), QStringLiteral("1=Plantilla;2=Movimientos"));
        EXPECT_TRUE(dialogo.rol()->llave().isEmpty());
        foto(dialogo, QStringLiteral("tableros_roles_agregar"));
        // Each missing choice is refused in turn; the dialog stays open.
        dialogo.empresa()->setCurrentIndex(-1);
        dialogo.ok()->click();
        dialogo.empresa()->setCurrentIndex(0);
        dialogo.tablero()->setCurrentIndex(-1);
        dialogo.ok()->click();
        dialogo.tablero()->setCurrentIndex(0);
        dialogo.ok()->click();
        // An assignment that exists already: the server's refusal, still open.
        dialogo.rol()->setLlave(QStringLiteral("RH"));
        dialogo.ok()->click();
        EXPECT_TRUE(dialogo.isVisible());
        // NOM does not hold Plantilla yet, so this click saves and closes the dialog without a
        // box.
        dialogo.rol()->setLlave(QStringLiteral("NOM"));
        dialogo.ok()->click();
    });
    // One answer for each expected box: three for the missing choices and one for the duplicate.
    boxes.answer({mrOk, mrOk, mrOk, mrOk});
    pantalla.doInsert();
    // Zero pending answers proves that the dialog was really opened and the checks inside the
    // function were run.
    EXPECT_EQ(script.pendingAnswers(), 0);
    ASSERT_EQ(boxes.shown().size(), 4u);
    const char *const avisos[] = {"Se debe seleccionar la empresa", "Se debe seleccionar el tablero",
                                  "Se debe seleccionar el rol"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.shown()[i].titulo, QStringLiteral("Agregar Rol - Tablero"));
        EXPECT_EQ(boxes.shown()[i].mensaje, QString::fromLatin1(avisos[i]));
    }
    // The server's refusal carries a different title from the dialog's own three notices.
    EXPECT_EQ(boxes.shown()[3].titulo, QStringLiteral("Tableros por roles de usuario"));
    EXPECT_EQ(boxes.shown()[3].mensaje,
              QStringLiteral("El rol RH ya tiene el tablero Plantilla en la empresa DEMO"));
    // The list is read again with the new row.
    pantalla.roles()->setLlave(QStringLiteral("NOM"));
    pantalla.leeLista();
    EXPECT_EQ(renglones(pantalla),
              (QStringList{
                  QString::fromUtf8("DEMO|Empresa de Demostración, S.A. de C.V.|Plantilla|NOM|Nómina"),
                  QString::fromUtf8("DEMO|Empresa de Demostración, S.A. de C.V.|Movimientos|NOM|Nómina")}));

    // Withdrawing asks first; Cancel keeps the row, OK withdraws it.
    boxes.answer({mrCancel, mrOk});
    // Acts on the grid's current row, which after the reading is the first one, Plantilla. The
    // second call finds the same row because the cancelled one changed nothing.
    pantalla.doDelete();
    EXPECT_EQ(renglones(pantalla).size(), 2);
    pantalla.doDelete();
    // The script keeps the boxes from the whole test: four from adding and two questions here, so
    // the second question is at index 5.
    ASSERT_EQ(boxes.shown().size(), 6u);
    EXPECT_EQ(boxes.shown()[5].titulo, QString::fromUtf8("¡ Atención !"));
    EXPECT_EQ(boxes.shown()[5].mensaje,
              QString::fromUtf8(" ¿Desea quitar el tablero Plantilla \r\n al rol NOM en la \r\n empresa "
                                "Empresa de Demostración, S.A. de C.V. ?"));
    EXPECT_EQ(renglones(pantalla), QStringList{QString::fromUtf8(
                                       "DEMO|Empresa de Demostración, S.A. de C.V.|Movimientos|NOM|Nómina")});
    // The withdrawn row stays, inactive.
    EXPECT_EQ(sqlScalar(server->storage().sistema(),
                        QStringLiteral("SELECT RT_ACTIVO FROM ROL_TABLERO WHERE CM_CODIGO = 'DEMO' AND "
                                       "TABLERO_ID = 1 AND RO_CODIGO = 'NOM'"))
                  .toString(),
              QStringLiteral("N"));
}

TEST_F(TablerosRolesE2eTest, theServerRefusesBadAssignmentsAndUsersWithoutTheRight)
{
    abre(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    DmTablerosRoles datos(sesion);
    const struct
    {
        int tablero;
        const char *empresa;
        const char *rol;
        const char *activo;
        const char *error;
    } cases[] = {
        {1, "DEMO", "NOM", "S", "No tiene derecho de Consultar en «Tableros de Inicio por Roles de Usuario»"},
    };
    // The data module shows nothing: the server's refusal reaches the caller.
    const auto refusal = [&datos](const auto &c) {
        try {
            datos.grabaTableroRoles(c.tablero, QString::fromLatin1(c.empresa), QString::fromLatin1(c.rol),
                                    QString::fromLatin1(c.activo));
        } catch (const Error &e) {
            return e.message();
        }
        return QStringLiteral("(saved)");
    };
    DialogScript boxes;
    for (const auto &c : cases) {
        EXPECT_EQ(refusal(c), QString::fromUtf8(c.error));
    }
    // User 2 is USUARIO. The session loaded its rights in abre() and does not load them again, so
    // it is the server's own check that must see the grant.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistTablerosRoles::kIndexDerechos, 0xFF);
    // Each case has one thing wrong and the rest valid, so the message shows which check refused
    // it. The fourth withdraws a board that NOM does not hold: there is nothing to make inactive.
    const struct
    {
        int tablero;
        const char *empresa;
        const char *rol;
        const char *activo;
        const char *error;
    } conDerecho[] = {
        {1, "DEMO", "XYZ", "S", "El rol XYZ no existe"},
        {9, "DEMO", "NOM", "S", "El tablero 9 no existe"},
        {1, "OTRA", "NOM", "S", "La empresa OTRA no existe"},
        {1, "DEMO", "NOM", "N", "El rol NOM no tiene el tablero Plantilla en la empresa DEMO"},
        {1, "DEMO", "NOM", "X", "el valor de Activo debe ser S o N"},
    };
    for (const auto &c : conDerecho) {
        EXPECT_EQ(refusal(c), QString::fromUtf8(c.error));
    }
    EXPECT_TRUE(boxes.shown().empty());
    // The roles catalogue of the lookup.
    datos.cdsRoles().conectar();
    // The three demo roles: DIR, NOM and RH.
    EXPECT_EQ(datos.cdsRoles().recordCount(), 3);
    EXPECT_EQ(datos.cdsRoles().getDescripcion(QStringLiteral("NOM")), QString::fromUtf8("Nómina"));
}

TEST_F(TablerosRolesE2eTest, theStartBoardShowsTheBoardsOfTheUsersRoles)
{
    // Granted before abre(), so the rights that the session loads at login already include both
    // screens.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), InicioTablero::kIndexDerechos, 0xFF);
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), SistTablerosRoles::kIndexDerechos, 0xFF);
    abre(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    EXPECT_EQ(tablerosDeInicio(), (QStringList{QStringLiteral("Plantilla"), QStringLiteral("Movimientos")}));

    // RH loses Plantilla: the user of RH sees Movimientos only.
    DmTablerosRoles datos(sesion);
    // An assignment saved with N is a withdrawal. RH keeps Movimientos, which is why one board
    // remains.
    datos.grabaTableroRoles(1, QStringLiteral("DEMO"), QStringLiteral("RH"), QStringLiteral("N"));
    EXPECT_EQ(tablerosDeInicio(), QStringList{QStringLiteral("Movimientos")});

    // Given NOM as well, a board of two roles shows once; without roles, no board.
    const QSqlDatabase db = server->storage().sistema();
    // NOM and RH both hold Movimientos, so a plain join of roles and boards would list it twice.
    sqlExec(db, QStringLiteral("INSERT INTO USER_ROL (US_CODIGO, RO_CODIGO) VALUES (2, 'NOM')"));
    EXPECT_EQ(tablerosDeInicio(), QStringList{QStringLiteral("Movimientos")});
    sqlExec(db, QStringLiteral("DELETE FROM USER_ROL WHERE US_CODIGO = 2"));
    EXPECT_TRUE(tablerosDeInicio().isEmpty());
}

} // namespace cardo
