/*
 * Exercises the user dialog end to end: the fixture logs in as ADMIN, builds a DmSistema and the
 * dialog on top of it, and each test then works through the widgets or the fields of the users
 * data set. Results are checked by SQL on the server's tables, by the boxes shown and by the state
 * of the data set. Rights are answered from one set, sinDerecho, which the forms, the data module
 * and the dialog all consult, so a test withdraws a right by inserting its pair. Dialogs that
 * would open from this one are only recorded by name in abiertos.
 */
#include "appserver/core/sql_exec.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/cifrado.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/login/api_cliente_login.h"
#include "session/basico_cliente.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_edit_usuarios.h"
#include "test_support/captura_skin.h"
#include "ui/data/data_source.h"
#include "ui/data/vela_db_edit.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/check_tabla.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace cardo {

// The user dialog against the stand-in server, as the administrator of the demo (or, where a test
// says so, with fewer rights), in the demo company.
class SistEditUsuariosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // Boxes raised by the data sets are collected in cajas from here on, separately from those
        // the dialog shows through a DialogScript.
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        // The set is looked up on each call, so a right withdrawn in the middle of a test counts
        // from the next question.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return derecho(indice, bit);
        };
        creaModulo();
    }

    // Takes things down in the reverse order of use: the dialog was built on *dm and goes first.
    // The rights callback captures this fixture and cajas is a member of it, so both are unhooked
    // before the fixture is destroyed.
    void TearDown() override
    {
        dialogo.reset();
        dm.reset();
        ServiciosForma::actuales().tieneDerecho = {};
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // Everything is granted unless its pair of index and bit is in the set, so an empty set means
    // full rights.
    bool derecho(int indice, int bit) const { return !sinDerecho.contains(qMakePair(indice, bit)); }

    void creaModulo()
    {
        // The dialog is released before the module it was built on, also when this is called again
        // to rebuild both.
        dialogo.reset();
        dm.reset();
        dm = creaDmSistemaPrueba(1, 1, {}, [this](ContextoAdministracion &c) {
            c.tieneDerecho = [this](int indice, int bit) { return derecho(indice, bit); };
            c.empleadoActivo = [this] { return empleadoActivo; };
            // value() gives an empty string for a global that is not in the hash, so a test sets
            // only those it needs.
            c.globalTexto = [this](int global) { return globalesTexto.value(global); };
            c.validaCaracteresClave = [](const QString &clave, QString &mensaje) {
                return BasicoCliente::validaCaracteresPassword(clave, 1, 1, mensaje);
            };
        });
        ServiciosEditUsuarios s;
        s.compania = [this] { return compania; };
        s.tieneDerecho = [this](int indice, int bit) { return derecho(indice, bit); };
        s.disponible = [](const QString &) { return true; };
        // Records the class asked for and returns false without opening a window, so the tests
        // never have to answer a second dialog here.
        s.abreDialogo = [this](const QString &clase) {
            abiertos.append(clase);
            return false;
        };
        s.abrePreferencias = [this](int usuario) {
            // The prefix keeps these entries apart from the class names in the same list; user 2
            // would be recorded as "Arbol:2".
            abiertos.append(QStringLiteral("Arbol:%1").arg(usuario));
        };
        dialogo = std::make_unique<SistEditUsuarios>(*dm, std::move(s));
    }

    // The dialog shown on a user of the users data set.
    void abreEn(int usuario)
    {
        // The data set is connected and placed on the row before the dialog is shown. Data a test
        // changes by SQL must therefore be written before this call, or the loaded rows will not
        // have it.
        VelaLookupDataSet &usuarios = dm->cdsUsuarios();
        usuarios.conectar();
        ASSERT_TRUE(usuarios.locate(QStringLiteral("US_CODIGO"), usuario));
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    }

    // Gives the field of whatever row is current, so the same call reads another user after a
    // locate().
    Field &campo(const char *nombre) { return dm->cdsUsuarios().field(QLatin1String(nombre)); }

    // Every box shown since the last call, by the dialog or by the data set.
    QStringList mensajes(DialogScript &script)
    {
        QStringList r;
        // vistos is the count of boxes already handed out: after one box has been read it is 1 and
        // the next call starts at index 1. It belongs to the fixture and not to the script, so a
        // test that uses this helper must keep to one DialogScript.
        for (std::size_t i = vistos; i < script.shown().size(); ++i) {
            r.append(script.shown()[i].mensaje);
        }
        vistos = script.shown().size();
        // Boxes of the data set come after those of the dialog whatever the order they appeared
        // in. They are cleared once taken, so each box is returned only once.
        r.append(cajas.vistas);
        cajas.vistas.clear();
        return r;
    }

    int empleadoDemo()
    {
        // Takes an employee that exists in the demo data, so that no code is fixed in the tests.
        // MIN over an empty table is null, which is why the first test checks that the result is
        // above 0.
        return sqlScalar(demo(), QStringLiteral("SELECT MIN(CB_CODIGO) FROM COLABORA")).toInt();
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistEditUsuarios> dialogo;
    // Rights withdrawn from the session, as pairs of index and bit.
    QSet<QPair<int, int>> sinDerecho;
    // Read through a callback, so emptying it affects a dialog that already exists.
    QString compania = QStringLiteral("DEMO");
    QStringList abiertos;
    int empleadoActivo = 0;
    QHash<int, QString> globalesTexto;
    std::size_t vistos = 0;
};

TEST_F(SistEditUsuariosTest, aUserAddedInTheDialogWithGroupEmployeeAndPasswordMustChangeItAtLogin)
{
    // The default roles: whole codes of one list split across the two settings, blanks aside; a
    // code that is only the start of another is none.
    sqlExec(sistema(), QStringLiteral("DELETE FROM ROL"));
    sqlExec(sistema(), QStringLiteral("INSERT INTO ROL (RO_CODIGO, RO_NOMBRE) VALUES ('JEF', 'Jefes'), "
                                      "('JEFE', 'Jefatura'), ('VTA', 'Ventas'), ('RH', 'Personal')"));
    // Joined, the two settings read " JEFE , RH ,VTA", so the cut falls inside RH. Split at the
    // commas and trimmed they give JEFE, RH and VTA; JEF is a role too but must not be assigned
    // just because JEFE starts with it.
    globalesTexto = {{DmSistema::kGlobalRolesDefault, QStringLiteral(" JEFE , R")},
                     {DmSistema::kGlobalRolesDefault2, QStringLiteral("H ,VTA")}};
    DialogScript script;
    // These answers are a reserve: no box is expected, and one that does appear is answered and
    // then reported by mensajes() instead of blocking the test.
    script.answer({mrOk, mrOk, mrOk, mrOk});
    abreEn(1);
    dialogo->barra()->agregar()->trigger();
    ASSERT_EQ(dm->cdsUsuarios().state(), DataSetState::Insert);
    // The code is already assigned on insert, before anything is saved, and is kept to find the
    // row on the server afterwards.
    const int nuevo = campo("US_CODIGO").asInteger();
    EXPECT_EQ(campo("US_CAMBIA").asString(), QStringLiteral("S"));
    // Typed key by key into the controls, so the way from the edit to the field is tested as well.
    // The group, company and employee are set on the fields directly.
    QTest::keyClicks(dialogo->corto(), QStringLiteral("nuevo"));
    QTest::keyClicks(dialogo->nombre(), QStringLiteral("Usuario Nuevo"));
    QTest::keyClicks(dialogo->clave(), QStringLiteral("Nuevo2026"));
    EXPECT_EQ(dialogo->clave()->echoMode(), QLineEdit::Password);
    campo("GR_CODIGO").setAsInteger(2);
    const int empleado = empleadoDemo();
    ASSERT_GT(empleado, 0);
    campo("CM_CODIGO").setAsString(QStringLiteral("DEMO"));
    campo("CB_CODIGO").setAsInteger(empleado);
    dialogo->ok()->click();
    EXPECT_EQ(mensajes(script), QStringList());
    // No pending change is left, so the post was also applied to the server.
    EXPECT_EQ(dm->cdsUsuarios().changeCount(), 0);
    // filasDe gives each row as its columns joined by "|". The short name typed in small letters
    // is stored in capitals.
    EXPECT_EQ(
        filasDe(sistema(), QStringLiteral("SELECT US_CORTO, GR_CODIGO, CM_CODIGO, CB_CODIGO, US_CAMBIA, "
                                          "US_A_CARDO FROM USUARIO WHERE US_CODIGO = %1")
                               .arg(nuevo)),
        QStringList{QStringLiteral("NUEVO|2|DEMO|%1|S|S").arg(empleado)});
    EXPECT_EQ(
        filasDe(sistema(),
                QStringLiteral("SELECT RO_CODIGO FROM USER_ROL WHERE US_CODIGO = %1 ORDER BY 1").arg(nuevo)),
        (QStringList{QStringLiteral("JEFE"), QStringLiteral("RH"), QStringLiteral("VTA")}));
    testing::capturaPestanasSiSePide(dialogo.get(), dialogo->paginas(), QStringLiteral("sist_edit_usuarios"));

    // No read of the users carries a password, not even the one just stored.
    dm->cdsUsuarios().refrescar();
    for (dm->cdsUsuarios().first(); !dm->cdsUsuarios().eof(); dm->cdsUsuarios().next()) {
        EXPECT_EQ(campo("US_PASSWRD").asString(), QString());
    }
    dialogo->hide();
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    // The name and password are the right ones, but US_CAMBIA was saved as S, so the login answers
    // with a request to change the password.
    EXPECT_EQ(APIClienteLogin::getSingleton().usuarioLogin(
                  QStringLiteral("NUEVO"), cifraClave(QStringLiteral("Nuevo2026")), QStringLiteral("PC-E2E"),
                  false, datos, autorizacion, intentos, true),
              LogReply::lrChangePassword);
}

TEST_F(SistEditUsuariosTest, aRefusedPostShowsItsMessageAndKeepsWhatWasTyped)
{
    // Passwords of at least 8 characters.
    SystemSettings(server->storage())
        .setSeguridad(varArrayOf({OleVariant(0), OleVariant(8), OleVariant(3), OleVariant(0), OleVariant(15),
                                  OleVariant(0), OleVariant(0), OleVariant(0), OleVariant(0)}));
    DialogScript script;
    // More answers than there are refusals, so that the script does not run out.
    for (int i = 0; i < 20; ++i) {
        script.answer(mrOk);
    }
    abreEn(1);
    dialogo->barra()->agregar()->trigger();
    ASSERT_EQ(dm->cdsUsuarios().state(), DataSetState::Insert);
    // Each row changes the new user's fields, then OK: the message shown, the row still new.
    const struct
    {
        std::vector<std::pair<const char *, const char *>> valores;
        // Null means that some message must appear but its text is not compared.
        const char *mensaje;
    } casos[] = {
        {{{"US_ES_EMP", "N"}, {"US_USA_QTZ", "N"}, {"US_A_CARDO", "N"}},
         "El usuario debe tener marcada al menos una casilla de \r\nEs Empleado, Usa Qtz o Acceso a CARDO "
         "para "
         "poder guardar el registro."},
        {{{"US_ES_EMP", "S"}},
         "El usuario debe tener marcada la casilla de \r\nUsa Qtz o Acceso a CARDO para poder guardar el "
         "registro."},
        {{{"US_A_CARDO", "S"}}, "El Nombre Del Usuario No Puede Quedar Vacío"},
        {{{"US_NOMBRE", "Rechazado"}}, "El Nombre Corto De Usuario No Puede Quedar Vacío"},
        {{{"US_CORTO", "rechazado"}}, "Se debe indicar un empleado para poder actualizar el registro."},
        {{{"US_ES_EMP", "N"}}, "Se debe indicar un Grupo de usuario para poder actualizar el registro."},
        {{{"GR_CODIGO", "2"}}, "La Clave De Acceso Del Usuario No Puede Quedar Vacía"},
        {{{"US_PASSWRD", "Corta1"}}, "Clave De Acceso Debe Tener Por Lo Menos 8 Caracteres"},
        {{{"US_PASSWRD", "12345678"}}, nullptr}, // the session's rule of letters and digits
        // A Qtz user needs an area in charge before anything is posted.
        {{{"US_USA_QTZ", "S"}, {"US_PASSWRD", "Corta1"}},
         "Se debe indicar al menos un área a su cargo para poder actualizar el registro."},
    };
    for (const auto &caso : casos) {
        for (const auto &[nombre, valor] : caso.valores) {
            // The values go straight to the fields, so a row can change several at once without
            // depending on which controls are enabled.
            campo(nombre).setAsString(QString::fromUtf8(valor));
        }
        dialogo->ok()->click();
        // Taken once and kept, because mensajes() forgets the boxes it returns.
        const QStringList vistas = mensajes(script);
        SCOPED_TRACE(vistas.join(QLatin1Char('|')).toStdString());
        // Must stop the test here: last() below may not be called on an empty list.
        ASSERT_FALSE(vistas.isEmpty());
        if (caso.mensaje != nullptr) {
            EXPECT_TRUE(vistas.last().contains(QString::fromUtf8(caso.mensaje)));
        }
        EXPECT_EQ(dm->cdsUsuarios().state(), DataSetState::Insert);
    }
    // What was typed is still there, in clear; nothing reached the server.
    EXPECT_EQ(dialogo->clave()->text(), QStringLiteral("Corta1"));
    EXPECT_EQ(dialogo->nombre()->text(), QStringLiteral("Rechazado"));
    EXPECT_EQ(
        filasDe(sistema(), QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE US_NOMBRE = 'Rechazado'")),
        QStringList());

    // The login name of another user is refused by the server; the row stays to be corrected,
    // and corrected it is saved.
    campo("US_USA_QTZ").setAsString(QStringLiteral("N"));
    // In small letters, though the existing login is ADMIN: the clash is found regardless of case.
    campo("US_CORTO").setAsString(QStringLiteral("admin"));
    // Nine characters with letters and digits, which meets both the minimum of 8 and the session's
    // own rule.
    campo("US_PASSWRD").setAsString(QStringLiteral("Clave2026"));
    dialogo->ok()->click();
    EXPECT_TRUE(mensajes(script)
                    .join(QLatin1Char('|'))
                    .contains(QString::fromUtf8("¡ Nombre De Usuario Ya Existe !")));
    // After a refusal by the server the row must be open again, or the correction below could not
    // be written.
    ASSERT_TRUE(dm->cdsUsuarios().isEditing());
    campo("US_CORTO").setAsString(QStringLiteral("rechazado"));
    dialogo->ok()->click();
    EXPECT_EQ(mensajes(script), QStringList());
    EXPECT_EQ(
        filasDe(sistema(), QStringLiteral("SELECT US_CORTO FROM USUARIO WHERE US_NOMBRE = 'Rechazado'")),
        QStringList{QStringLiteral("RECHAZADO")});
    // The login is stored as RECHAZADO and is still found when given in small letters, with the
    // password typed in the corrected row.
    EXPECT_TRUE(UserDirectory(server->storage())
                    .autentica(QStringLiteral("rechazado"), QStringLiteral("Clave2026"))
                    .has_value());
}

TEST_F(SistEditUsuariosTest, theAccessAndEmployeeBoxesEnableTheirFieldsAndClearThemWhenClearedByHand)
{
    // A click by hand and a value loaded from the row must be told apart: loading only shows the
    // state, while a click also empties the dependent fields.
    DialogScript script;
    script.answer({mrOk, mrOk});
    // A stored user with a group but without the access flag shows it ticked, group kept.
    sqlExec(sistema(),
            QStringLiteral("UPDATE USUARIO SET US_A_CARDO = 'N', US_DOMAIN = 'DOM\\USUARIO', "
                           "CM_CODIGO = 'DEMO', CB_CODIGO = ?, US_ES_EMP = 'S' WHERE US_CODIGO = 2"),
            {empleadoDemo()});
    abreEn(2);
    EXPECT_TRUE(dialogo->aCardo()->isChecked());
    // Ticking the box by hand leaves the group null, as seen further down. The 2 that is still
    // here shows that ticking it on load did not take that path.
    EXPECT_EQ(campo("GR_CODIGO").asInteger(), 2);
    EXPECT_TRUE(dialogo->nombre()->isEnabled());
    EXPECT_TRUE(dialogo->grupo()->isEnabled());
    EXPECT_TRUE(dialogo->empresa()->isEnabled());
    EXPECT_TRUE(dialogo->empleado()->isEnabled());

    // Cleared by hand: group 0, name and domain user emptied, their controls off.
    dialogo->aCardo()->click();
    // The click alone puts the data set in edit; nothing else has opened the row.
    ASSERT_TRUE(dm->cdsUsuarios().isEditing());
    EXPECT_FALSE(dialogo->aCardo()->isChecked());
    EXPECT_EQ(campo("US_A_CARDO").asString(), QStringLiteral("N"));
    // Clearing writes 0, while ticking again leaves null. The two are checked differently because
    // 0 stands for a user without access and null for a choice still to be made.
    EXPECT_EQ(campo("GR_CODIGO").asInteger(), 0);
    EXPECT_EQ(campo("US_NOMBRE").asString(), QString());
    EXPECT_EQ(campo("US_DOMAIN").asString(), QString());
    for (QWidget *w :
         std::initializer_list<QWidget *>{dialogo->nombre(), dialogo->dominio(), dialogo->clave(),
                                          dialogo->cambiaClave(), dialogo->grupo()}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    // Ticked again: the group is to be chosen, the fields open.
    dialogo->aCardo()->click();
    EXPECT_TRUE(campo("GR_CODIGO").isNull());
    EXPECT_TRUE(dialogo->grupo()->isEnabled());
    EXPECT_TRUE(dialogo->nombre()->isEnabled());

    // Clearing "Empleado" empties the company and the employee.
    dialogo->esEmpleado()->click();
    EXPECT_EQ(campo("CM_CODIGO").asString(), QString());
    EXPECT_EQ(campo("CB_CODIGO").asInteger(), 0);
    EXPECT_FALSE(dialogo->empresa()->isEnabled());
    EXPECT_FALSE(dialogo->empleado()->isEnabled());
    // Drops all the changes made by the clicks, so the stored user is left as it was.
    dialogo->cancelar()->click();
    EXPECT_FALSE(dm->cdsUsuarios().isEditing());
}

TEST_F(SistEditUsuariosTest, theDuplicateChecksLookAtTheOtherUsers)
{
    DialogScript script;
    for (int i = 0; i < 10; ++i) {
        script.answer(mrOk);
    }
    // Gives user 1 a domain name for the dialog on user 2 to collide with. It is written before
    // abreEn() loads the rows.
    sqlExec(sistema(), QStringLiteral("UPDATE USUARIO SET US_DOMAIN = 'DOM\\ADMIN' WHERE US_CODIGO = 1"));
    abreEn(2);
    // The row stays in edit for all the cases and is cancelled at the end, so none of the names
    // tried is saved.
    dm->cdsUsuarios().edit();
    const struct
    {
        bool dominio;
        const char *texto;
        const char *mensaje;
    } casos[] = {
        {false, "usuario", "No existe Usuario repetido"}, // its own, unchanged name
        {false, "admin", "El Usuario: ADMIN está repetido"},
        {false, "otro", "No existe Usuario repetido"},
        {true, "dom\\admin", "El Usuario del Dominio: DOM\\ADMIN está repetido"},
        {true, "dom\\otro", "No existe Usuario del Dominio repetido"},
    };
    for (const auto &caso : casos) {
        // The same flag picks the edit that gets the text and the check that reads it. Texts are
        // typed in small letters and the messages quote them in capitals.
        VelaDBEdit *edit = caso.dominio ? dialogo->dominio() : dialogo->corto();
        edit->setText(QString::fromUtf8(caso.texto));
        dialogo->revisaRepetido(caso.dominio);
        EXPECT_EQ(mensajes(script), QStringList{QString::fromUtf8(caso.mensaje)}) << caso.texto;
    }
    dm->cdsUsuarios().cancel();
}

TEST_F(SistEditUsuariosTest, ownRowIsReadOnlyWithoutTheRightForIt)
{
    // The casts make the pair a QPair<int, int>, the element type of the set. It is inserted
    // before the dialog is shown on the row it affects.
    sinDerecho.insert(
        qMakePair(int(DmBaseSistema::kDerechoUsuarios), int(DmBaseSistema::kBitModificaSuUsuario)));
    // Without the lock rights "Prohibir" is off; without a company the supervisor buttons too.
    sinDerecho.insert(qMakePair(int(SistEditUsuarios::kDerechoBloqueaUsuarios), int(kBitConsulta)));
    DialogScript script;
    script.answer({mrOk, mrOk, mrOk});
    abreEn(1);
    // User 1 is the one logged in, so the missing right to change one's own user applies here and
    // typing must not open the row.
    EXPECT_FALSE(dialogo->dataSource()->autoEdit());
    EXPECT_FALSE(dialogo->prohibir()->isEnabled());
    dialogo->barra()->modificar()->trigger();
    EXPECT_FALSE(dm->cdsUsuarios().isEditing());
    dialogo->supervisoresClick();
    dialogo->areasClick();
    // One refusal for each of the three attempts: the modify action, the supervisors and the
    // areas. No dialog may have been opened by them.
    EXPECT_EQ(mensajes(script), QStringList(3, QStringLiteral("No Tiene Permiso Para Modificar Registros")));
    EXPECT_TRUE(abiertos.isEmpty());

    // Another user's row may be changed, and its dialogs open.
    ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), 2));
    EXPECT_TRUE(dialogo->dataSource()->autoEdit());
    dialogo->areasClick();
    EXPECT_EQ(abiertos, QStringList{SistEditUsuarios::claseAreas()});
    dialogo->hide();

    // Emptied while the dialog is hidden, and abreEn() then shows it again on a user whose buttons
    // would otherwise be available.
    compania.clear();
    abreEn(2);
    for (QPushButton *b : {dialogo->botonSupervisores(), dialogo->botonAreas(), dialogo->botonCCosto(),
                           dialogo->botonSuscripciones()}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
}

// "Suscripciones" opens the user's report subscriptions as the two rights allow: 527 one's own
// row, 528 the others', both any row; each refusal says which right is missing, and with neither
// nothing happens.
TEST_F(SistEditUsuariosTest, subscriptionsOpenForTheRowsTheRightsReach)
{
    const int mismo = SistEditUsuarios::kDerechoSuscribeseMismo;
    const int otros = SistEditUsuarios::kDerechoSuscribeOtros;
    const struct
    {
        // The rights taken away in this case; an empty list keeps both.
        std::vector<int> sin;
        int usuario;
        const char *mensaje;
        bool abre;
    } casos[] = {
        {{}, 1, nullptr, true},
        {{}, 2, nullptr, true},
        {{otros}, 1, nullptr, true},
        {{otros}, 2, "No se tiene derecho de suscribir a otros usuarios", false},
        {{mismo}, 2, nullptr, true},
        {{mismo}, 1, "No se tiene derecho de suscribirse a un reporte", false},
        {{mismo, otros}, 2, nullptr, false},
    };
    abreEn(1);
    EXPECT_TRUE(dialogo->botonSuscripciones()->isEnabled());
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "usuario " << c.usuario << ", sin " << c.sin.size());
        // Starts each case with full rights; otherwise the withdrawals would add up and the later
        // cases would always have neither.
        sinDerecho.clear();
        for (const int indice : c.sin) {
            sinDerecho.insert(qMakePair(indice, int(kBitConsulta)));
        }
        ASSERT_TRUE(dm->cdsUsuarios().locate(QStringLiteral("US_CODIGO"), c.usuario));
        abiertos.clear();
        // Each case has its own script, so its boxes are read from shown() directly: the counter
        // behind mensajes() would carry over from one script to the next.
        DialogScript script;
        script.answer(mrOk);
        dialogo->botonSuscripciones()->click();
        if (c.mensaje != nullptr) {
            // Must hold before element 0 is read.
            ASSERT_EQ(script.shown().size(), 1U);
            EXPECT_EQ(script.shown()[0].titulo, QStringLiteral("Reportes"));
            EXPECT_EQ(script.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        } else {
            EXPECT_TRUE(script.shown().empty());
        }
        EXPECT_EQ(abiertos, c.abre ? QStringList{SistEditUsuarios::claseSuscripciones()} : QStringList{});
    }
}

TEST_F(SistEditUsuariosTest, withoutNavigationItEditsTheEmployeesUserOnly)
{
    DialogScript script;
    // Used in order: OK closes the notice from the insert, and No answers the question from the
    // delete.
    script.answer({mrOk, mrNo});
    // Set before the dialog is shown, because the right it goes by and the buttons of the bar
    // depend on it.
    dialogo->habilitaNavegacion(false);
    abreEn(2);
    EXPECT_EQ(dialogo->indexDerechos(), SistEditUsuarios::kDerechoEmpleadoUsuario);
    EXPECT_FALSE(dialogo->barra()->agregar()->isEnabled());
    EXPECT_FALSE(dialogo->barra()->siguiente()->isEnabled());
    // Called directly because the button is disabled. The attempt must end in a notice with the
    // data set still browsing.
    dialogo->doInsert();
    EXPECT_EQ(mensajes(script), QStringList{QStringLiteral("El Empleado ya tiene Acceso a Sistema Cardo")});
    EXPECT_EQ(dm->cdsUsuarios().state(), DataSetState::Browse);
    // Delete asks before the employee loses the access; No keeps it.
    dialogo->doDelete();
    const QStringList vistas = mensajes(script);
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("El Empleado puede estar como un Supervisor Enrolado")));
    // The user is still active on the server, so answering No stopped the delete before it changed
    // anything.
    EXPECT_EQ(filasDe(sistema(), QStringLiteral("SELECT US_ACTIVO FROM USUARIO WHERE US_CODIGO = 2")),
              QStringList{QStringLiteral("S")});
    dialogo->hide();

    // The same dialog goes back to the general users' right and its add button, so the restricted
    // mode does not stick.
    dialogo->habilitaNavegacion(true);
    abreEn(2);
    EXPECT_EQ(dialogo->indexDerechos(), DmBaseSistema::kDerechoUsuarios);
    EXPECT_TRUE(dialogo->barra()->agregar()->isEnabled());
}

} // namespace cardo
