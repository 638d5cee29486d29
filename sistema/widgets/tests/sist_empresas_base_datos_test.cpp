/*
 * Tests the catalogues of companies and of databases end to end, both as table screens and as edit
 * dialogs, together with the two small dialogs that set a database's location and its login. A
 * fixture logs in, creates one DmSistema and builds the windows on it as each test asks for them.
 * Modal dialogs are handled by a ModalScript queued before the click that opens them, and message
 * boxes by a DialogScript. Edits made in a small dialog only change the open row; they reach the
 * server with the OK of the dialog behind it, and the tests confirm that by reading the tables
 * with SQL.
 */
#include "appserver/core/sql_exec.h"
#include "foundation/cifrado.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/sistema_test_support.h"
#include "sistema/widgets/sist_base_datos.h"
#include "sistema/widgets/sist_empresas.h"
#include "test_support/captura_skin.h"
#include "test_support/teclado.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_grid.h"
#include "ui/forms/barra_edicion.h"
#include "ui/forms/servicios_forma.h"
#include "ui/forms/tests/ui_forms_test_support.h"
#include "ui/tablas/check_tabla.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace cardo {

// The companies' and the databases' catalogues against the stand-in server, as the demo's
// administrator.
class SistEmpresasBaseDatosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        DataSetDialogs::install(&cajas);
        // Looks the pair up on each question, so a test can withdraw rights after the login and
        // before it builds a screen.
        ServiciosForma::actuales().tieneDerecho = [this](int indice, int bit) {
            return !sinDerecho.contains(qMakePair(indice, bit));
        };
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = creaDmSistemaPrueba(1, 1);
    }

    void TearDown() override
    {
        // The windows were built on *dm, so they are destroyed before it. The services and the box
        // collector refer to this fixture and are removed before it ends.
        empresas.reset();
        bases.reset();
        pantalla.reset();
        dm.reset();
        ServiciosForma::limpia();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    // The company dialog with a chooser that records its calls and answers elegir.
    SistEditEmpresas &abreEmpresas()
    {
        // Stands in for the dialog that chooses levels. Each call is written down as its four
        // arguments joined by "|", with the offered levels separated by ";" and the catalogue flag
        // as S or N.
        empresas = std::make_unique<SistEditEmpresas>(*dm, [this](const QString &actuales,
                                                                  const QStringList &valores, bool catalogo,
                                                                  const QString &confidencialidad) {
            // One arg() call with all four texts replaces the markers in a single pass, so a
            // percent sign inside a value is not taken for another marker.
            llamadas.append(QStringLiteral("%1|%2|%3|%4")
                                .arg(actuales, valores.join(u';'),
                                     catalogo ? QStringLiteral("S") : QStringLiteral("N"), confidencialidad));
            // Without a value in elegir the current levels come back unchanged, which is how the
            // tests play a cancelled chooser.
            return elegir.value_or(actuales);
        });
        dm->cdsEmpresas().conectar();
        empresas->show();
        // EXPECT and not ASSERT, because the fatal form returns without a value and this function
        // must return a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(empresas.get()));
        return *empresas;
    }

    EditSistBaseDatos &abreBases(const QString &codigo)
    {
        VelaLookupDataSet &ds = dm->cdsSistBaseDatos();
        ds.conectar();
        // The cursor is placed before the dialog is built, so it opens on the entry asked for.
        EXPECT_TRUE(ds.locate(QStringLiteral("DB_CODIGO"), OleVariant(codigo)));
        bases = std::make_unique<EditSistBaseDatos>(*dm);
        bases->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(bases.get()));
        return *bases;
    }

    // Both accessors read the current row of their data set, so what they return follows the
    // cursor.
    Field &empresa(const char *nombre) { return dm->cdsEmpresas().field(QLatin1String(nombre)); }
    Field &base(const char *nombre) { return dm->cdsSistBaseDatos().field(QLatin1String(nombre)); }

    // The whole table in a fixed order, so that two readings can be compared to show that nothing
    // was saved.
    QStringList empresasServidor()
    {
        return filasDe(sistema(),
                       QStringLiteral("SELECT CM_CODIGO, CM_NOMBRE, DB_CODIGO, CM_DIGITO, CM_KCLASIFI, "
                                      "CM_NIVEL0 FROM COMPANY ORDER BY 1"));
    }

    // Every box shown since the last call, by the dialog or by the data set.
    QStringList mensajes(DialogScript &script)
    {
        QStringList r;
        // Continues from the box after the last one returned. The position is kept in the fixture,
        // so it fits only one DialogScript per test.
        for (std::size_t i = vistos; i < script.shown().size(); ++i) {
            r.append(script.shown()[i].mensaje);
        }
        vistos = script.shown().size();
        r.append(cajas.vistas);
        cajas.vistas.clear();
        return r;
    }

    CajasSistemaPrueba cajas;
    std::unique_ptr<DmSistema> dm;
    std::unique_ptr<SistEditEmpresas> empresas;
    std::unique_ptr<EditSistBaseDatos> bases;
    // Holds either screen through the base class; the databases' screen is cast back where its own
    // buttons are needed.
    std::unique_ptr<PantallaTabla> pantalla;
    QSet<QPair<int, int>> sinDerecho;
    // The chooser's calls in the order they were made.
    QStringList llamadas;
    // What the chooser answers next; empty means cancelled.
    std::optional<QString> elegir;
    std::size_t vistos = 0;
};

// Each check of the companies data set refuses the save with its message; nothing reaches the
// server and the dialog stays on the new row with what was typed.
TEST_F(SistEmpresasBaseDatosTest, eachRefusedCompanyPostShowsItsMessageAndSavesNothing)
{
    // Each row breaks exactly one rule and keeps the others: no code, no database, or a company
    // that accumulates into itself.
    const struct
    {
        const char *codigo;
        const char *base;
        const char *acumula;
        const char *mensaje;
    } casos[] = {
        {"", "DEMO", "", "El código de la empresa no puede quedar vacío"},
        {"NUEVA", "", "", "Base de datos no puede quedar vacío"},
        {"NUEVA", "DEMO", "NUEVA", "Código de empresa acumuladora debe ser diferente al código de empresa"},
    };
    DialogScript script;
    for (int i = 0; i < 10; ++i) {
        script.answer(mrOk);
    }
    SistEditEmpresas &d = abreEmpresas();
    // Taken before the first attempt, so every later comparison covers all the refused rows
    // together.
    const QStringList antes = empresasServidor();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensaje);
        // Each case begins with a new row. The cancel at the end of the loop ends the insert, so
        // the next one can start.
        d.barra()->agregar()->trigger();
        ASSERT_EQ(dm->cdsEmpresas().state(), DataSetState::Insert);
        testing::reescribeTexto(d.codigo(), QString::fromUtf8(c.codigo));
        testing::reescribeTexto(d.nombre(), QStringLiteral("Empresa nueva"));
        empresa("DB_CODIGO").setAsString(QString::fromUtf8(c.base));
        empresa("CM_ACUMULA").setAsString(QString::fromUtf8(c.acumula));
        d.ok()->click();
        // Exactly one box: the check that fails stops the save, and no second message follows it.
        EXPECT_EQ(mensajes(script), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(d.nombre()->text(), QStringLiteral("Empresa nueva"));
        testing::capturaSiSePide(&d, QStringLiteral("sist_edit_empresas_rechazo"));
        d.cancelar()->click();
        // Compared after the cancel, so neither the refused save nor the way out of it has written
        // a company.
        EXPECT_EQ(empresasServidor(), antes);
    }
}

// A new company: the code in capitals, the badge digit takes a capital for a small letter and
// refuses other signs, the kiosk's choice is stored by its code ("Sin Restricción" as -1), and
// the levels group offers every level to the chooser and stores the codes it gives back.
TEST_F(SistEmpresasBaseDatosTest, aNewCompanySavesItsDigitKioskChoiceAndLevels)
{
    // No answers are queued, since nothing in this test should raise a box; each save is followed
    // by a check that none was shown.
    DialogScript script;
    SistEditEmpresas &d = abreEmpresas();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Empresas"));
    EXPECT_EQ(d.confidencialidad()->title(), QStringLiteral(" Conf&idencialidad: "));
    EXPECT_EQ(d.confidencialidad()->todas()->text(), QStringLiteral("Sin Confidencialidad"));
    d.barra()->agregar()->trigger();
    ASSERT_EQ(dm->cdsEmpresas().state(), DataSetState::Insert);
    EXPECT_TRUE(d.confidencialidad()->todas()->isChecked());
    EXPECT_EQ(d.kiosco()->itemText(0), QString::fromUtf8("Sin Restricción"));
    QTest::keyClicks(d.codigo(), QStringLiteral("nva"));
    EXPECT_EQ(d.codigo()->text(), QStringLiteral("NVA"));
    testing::reescribeTexto(d.nombre(), QStringLiteral("Nueva, S.A."));
    empresa("DB_CODIGO").setAsString(QStringLiteral("DEMO"));
    // The digit: a small letter becomes its capital, a sign is refused, a digit is taken.
    const struct
    {
        const char *tecleado;
        const char *queda;
    } teclas[] = {{"b", "B"}, {"-", ""}, {"7", "7"}, {"Q", "Q"}, {"/", ""}};
    for (const auto &t : teclas) {
        SCOPED_TRACE(t.tecleado);
        // Emptied before each key, so the text left afterwards comes from this key alone and an
        // empty edit means it was refused.
        d.digito()->clear();
        QTest::keyClicks(d.digito(), QString::fromUtf8(t.tecleado));
        EXPECT_EQ(d.digito()->text(), QString::fromUtf8(t.queda));
    }
    // Typed small and expected as Z in the saved row, so the capital reaches the field and not
    // just the screen.
    QTest::keyClicks(d.digito(), QStringLiteral("z"));

    // "Aplica algunas": the chooser gets the row's levels and every level, as a company's.
    elegir = QStringLiteral("A,S");
    d.confidencialidad()->algunas()->click();
    ASSERT_EQ(llamadas.size(), 1);
    // Nothing before the first bar, because the new row has no levels yet. Then come the four
    // levels as code and name, N for a company instead of a catalogue, and an empty
    // confidentiality.
    EXPECT_EQ(llamadas.value(0),
              QString::fromUtf8("|A=Administración;D=Dirección;O=Operación;S=Sindicalizados|N|"));
    // The chooser gave back only the codes A and S; the group looks up their names to show them.
    EXPECT_EQ(d.confidencialidad()->lineas(),
              (QStringList{QString::fromUtf8("A=Administración"), QStringLiteral("S=Sindicalizados")}));
    EXPECT_TRUE(d.confidencialidad()->algunas()->isChecked());
    // The demo company's report classifications follow "Sin Restricción".
    ASSERT_GT(d.kiosco()->count(), 1);
    d.kiosco()->setCurrentIndex(1);
    // The code comes from the data of the item, so the test does not depend on which
    // classification the demo lists first.
    const int kiosco = d.kiosco()->currentData().toInt();
    EXPECT_NE(kiosco, DmSistema::kSinRestriccion);
    testing::capturaSiSePide(&d, QStringLiteral("sist_edit_empresas"));
    d.ok()->click();
    EXPECT_EQ(mensajes(script), QStringList());
    EXPECT_FALSE(d.editando());
    // The fields are code, name, database, digit, kiosk and levels. The list is searched and not
    // compared whole, as the demo's companies are in it too.
    EXPECT_TRUE(empresasServidor().contains(QStringLiteral("NVA|Nueva, S.A.|DEMO|Z|%1|A,S").arg(kiosco)));

    // Cancelling the chooser writes nothing; "Sin Confidencialidad" empties the levels; the kiosk
    // back on "Sin Restricción" is stored as -1.
    elegir.reset();
    d.confidencialidad()->seleccionar()->click();
    EXPECT_FALSE(d.editando());
    // The second call was given the levels just saved, so the group reads them from the row.
    EXPECT_EQ(llamadas.value(1).section(u'|', 0, 0), QStringLiteral("A,S"));
    d.confidencialidad()->todas()->click();
    EXPECT_TRUE(d.editando());
    EXPECT_TRUE(d.confidencialidad()->lineas().isEmpty());
    d.kiosco()->setCurrentIndex(0);
    d.ok()->click();
    EXPECT_EQ(mensajes(script), QStringList());
    // The last column is empty: choosing no confidentiality clears the levels instead of leaving
    // "A,S" behind.
    EXPECT_TRUE(empresasServidor().contains(QStringLiteral("NVA|Nueva, S.A.|DEMO|Z|-1|")));

    // "Aplica algunas" cancelled on a row without levels shows "Sin Confidencialidad" again.
    d.confidencialidad()->algunas()->click();
    EXPECT_TRUE(d.confidencialidad()->todas()->isChecked());
    EXPECT_FALSE(d.editando());
}

// The screen lists the companies under its captions and opens the dialog on modify.
TEST_F(SistEmpresasBaseDatosTest, theCompaniesScreenShowsItsColumns)
{
    pantalla = std::make_unique<PantallaTabla>(configPantallaEmpresas(*dm));
    QStringList abiertas;
    // Keeps the class name the data module asks for in place of opening the dialog, so modify can
    // be checked without a window.
    dm->setAbreEdicion([&abiertas](const QString &clase) { abiertas.append(clase); });
    ASSERT_TRUE(pantalla->doConnect());
    pantalla->resize(900, 400);
    pantalla->show();
    EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Empresas"));
    // The order matters as well as the names: these are the visible columns from left to right.
    EXPECT_EQ(titulosVisibles(*pantalla->grid()),
              (QStringList{QString::fromUtf8("Código"), QStringLiteral("Nombre"), QStringLiteral("Tipo"),
                           QString::fromUtf8("Dígito"), QString::fromUtf8("Cafetería"),
                           QStringLiteral("Caseta"), QStringLiteral("Base de Datos")}));
    testing::capturaSiSePide(pantalla.get(), QStringLiteral("sist_empresas"));
    pantalla->doEdit();
    EXPECT_EQ(abiertas, QStringList{SistEditEmpresas::clase()});
    pantalla->doDisconnect();
}

// The location dialog lists the server's databases with the entry's own selected, and OK writes
// the location; an entry whose database left the server is reported and no dialog opens.
TEST_F(SistEmpresasBaseDatosTest, theLocationDialogListsTheServersDatabasesOrSaysTheEntrysIsMissing)
{
    DialogScript script;
    // The one answer is for the notice about the missing database in the second half; the first
    // half must not use it.
    script.answer(mrOk);
    EditSistBaseDatos &d = abreBases(QStringLiteral("DEMO"));
    QStringList vistas;
    {
        // Queued before the click, since the dialog runs modally inside click() and the test gets
        // control back only once it has closed. What the handler sees is kept in vistas and
        // checked afterwards. The block ends this script before the second one is made.
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto &u = static_cast<EditUbicaBaseDatos &>(form);
            vistas.append(u.servidor()->text());
            for (int i = 0; i < u.basesDatos()->count(); ++i) {
                vistas.append(u.basesDatos()->itemText(i));
            }
            // The mark sets the selected database apart from the listed ones: with DEMO as the
            // only one the list would be LOCAL, DEMO, =DEMO. That is why at least three entries
            // are required.
            vistas.append(QStringLiteral("=") + u.basesDatos()->currentText());
            testing::capturaSiSePide(&u, QStringLiteral("edit_ubica_base_datos"));
            u.ok()->click();
        });
        d.cambiarUbicacion()->click();
        // Shows that the dialog did open; otherwise the handler would still be waiting.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    ASSERT_GE(vistas.size(), 3);
    EXPECT_EQ(vistas.first(), QStringLiteral("LOCAL"));
    EXPECT_TRUE(vistas.contains(QStringLiteral("DEMO")));
    EXPECT_EQ(vistas.last(), QStringLiteral("=DEMO"));
    EXPECT_TRUE(d.editando());
    // The location is stored as server and database joined by a point. It is in the open row only,
    // and the cancel below drops it.
    EXPECT_EQ(base("DB_DATOS").asString(), QStringLiteral("LOCAL.DEMO"));
    d.cancelar()->click();
    EXPECT_TRUE(mensajes(script).isEmpty());

    // The entry's database is dropped from the server meanwhile.
    sqlExec(sistema(),
            QStringLiteral("UPDATE DB_INFO SET DB_DATOS = 'LOCAL.BORRADA' WHERE DB_CODIGO = 'DEMO'"));
    // Reads the changed location into the data set; the next step puts the cursor on DEMO again
    // before the button is used.
    dm->cdsSistBaseDatos().refrescar();
    ASSERT_TRUE(
        dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), OleVariant(QStringLiteral("DEMO"))));
    // Has no handler queued, as no modal dialog should open here.
    ModalScript ninguna;
    d.cambiarUbicacion()->click();
    // The message names only the part of LOCAL.BORRADA after the point, the database, since the
    // server itself is found.
    EXPECT_EQ(mensajes(script), QStringList{QString::fromUtf8(
                                    "No se ha encontrado la Base de Datos 'BORRADA' en el servidor.")});
    EXPECT_FALSE(d.editando());
}

// A new entry starts on the server's name with no database chosen; OK without one warns; an
// emptied server name warns and empties the list.
TEST_F(SistEmpresasBaseDatosTest, aNewEntrysLocationStartsOnTheServerWithNothingChosen)
{
    DialogScript script;
    // One OK for each of the two warnings raised inside the dialog.
    script.answer({mrOk, mrOk});
    EditSistBaseDatos &d = abreBases(QStringLiteral("DEMO"));
    d.barra()->agregar()->trigger();
    ASSERT_EQ(dm->cdsSistBaseDatos().state(), DataSetState::Insert);
    EXPECT_TRUE(d.tipo()->isEnabled());
    ModalScript forms;
    forms.answer([&](QDialog &form) {
        auto &u = static_cast<EditUbicaBaseDatos &>(form);
        EXPECT_EQ(u.servidor()->text(), QStringLiteral("LOCAL"));
        // -1 is the combo box's own value for no selection, so the user has to choose a database
        // on purpose.
        EXPECT_EQ(u.basesDatos()->currentIndex(), -1);
        // The refusal leaves the dialog open, which is why the handler can go on working with it.
        u.ok()->click();
        EXPECT_EQ(mensajes(script),
                  QStringList{QString::fromUtf8("Campo Base de Datos no puede quedar vacío")});
        u.servidor()->clear();
        // Runs the check on the server name directly, without moving the focus out of the edit.
        // The databases listed belonged to the old name, so they go too.
        u.servidorSalida();
        EXPECT_EQ(mensajes(script), QStringList{QString::fromUtf8("Campo Servidor No Puede Estar Vacío")});
        EXPECT_EQ(u.basesDatos()->count(), 0);
        u.cancelar()->click();
    });
    d.cambiarUbicacion()->click();
    EXPECT_EQ(forms.pendingAnswers(), 0);
    // Cancelling the location dialog writes nothing to the new row, not even the server's name it
    // started with.
    EXPECT_EQ(base("DB_DATOS").asString(), QString());
    d.cancelar()->click();
}

// The login dialog: its refusals, then an own login saved with its password kept scrambled on
// the server and never read back; the default login clears the password.
TEST_F(SistEmpresasBaseDatosTest, theLoginDialogRefusesBadInputAndThePasswordNeverComesBack)
{
    DialogScript script;
    // The answers cover the missing user and the wrong confirmation; the third OK must pass
    // without a box.
    script.answer({mrOk, mrOk});
    EditSistBaseDatos &d = abreBases(QStringLiteral("DEMO"));
    // Opens the login dialog and runs the given steps inside it. The steps are queued first
    // because click() returns only when the dialog is closed, and the final check fails if it
    // never opened.
    const auto conDialogo = [&](const std::function<void(EditUsuarioBaseDatos &)> &haz) {
        ModalScript forms;
        forms.answer([&](QDialog &form) { haz(static_cast<EditUsuarioBaseDatos &>(form)); });
        d.cambiarUsuario()->click();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    };
    conDialogo([&](EditUsuarioBaseDatos &u) {
        EXPECT_TRUE(u.porDefault()->isChecked());
        EXPECT_FALSE(u.usuario()->isEnabled());
        u.otro()->click();
        EXPECT_TRUE(u.usuario()->isEnabled());
        EXPECT_EQ(u.clave()->echoMode(), QLineEdit::Password);
        u.ok()->click();
        EXPECT_EQ(mensajes(script), QStringList{QString::fromUtf8("Campo Usuario no puede quedar vacío")});
        QTest::keyClicks(u.usuario(), QStringLiteral("nomina"));
        QTest::keyClicks(u.clave(), QStringLiteral("S3creta"));
        // One letter short of the password, so it is refused. The missing letter is then added at
        // the end of the same text, which also shows that the refusal did not clear the edits.
        QTest::keyClicks(u.confirmacion(), QStringLiteral("S3cret"));
        u.ok()->click();
        EXPECT_EQ(mensajes(script),
                  QStringList{QStringLiteral("Por favor, confirme su clave correctamente")});
        QTest::keyClicks(u.confirmacion(), QStringLiteral("a"));
        testing::capturaSiSePide(&u, QStringLiteral("edit_usuario_base_datos"));
        u.ok()->click();
        EXPECT_TRUE(mensajes(script).isEmpty());
    });
    // The login is so far only in the open row; the OK of this dialog sends it.
    EXPECT_TRUE(d.editando());
    EXPECT_EQ(d.usuario()->text(), QStringLiteral("nomina"));
    testing::capturaSiSePide(&d, QStringLiteral("edit_sist_base_datos"));
    d.ok()->click();
    EXPECT_TRUE(mensajes(script).isEmpty());
    // Asks the server again on each call, so it can be used before and after a save. The columns
    // come as default flag, user and password, joined by "|".
    const auto guardado = [this] {
        return filasDe(sistema(), QStringLiteral("SELECT DB_USRDFLT, DB_USRNAME, DB_PASSWRD FROM DB_INFO "
                                                 "WHERE DB_CODIGO = 'DEMO'"))
            .value(0);
    };
    EXPECT_EQ(guardado().section(u'|', 0, 1), QStringLiteral("N|nomina"));
    // Takes everything from the third column to the end, so a bar inside the scrambled text would
    // not cut it. Unscrambled, it is the password that was typed.
    EXPECT_EQ(descifraClave(guardado().section(u'|', 2)), QStringLiteral("S3creta"));
    // The rows are fetched again first, so the empty passwords are what the server sends and not
    // what the local row held.
    dm->cdsSistBaseDatos().refrescar();
    for (dm->cdsSistBaseDatos().first(); !dm->cdsSistBaseDatos().eof(); dm->cdsSistBaseDatos().next()) {
        EXPECT_EQ(base("DB_PASSWRD").asString(), QString());
    }

    // The loop left the cursor at the end of the data set, and the login dialog works on the
    // current row.
    ASSERT_TRUE(
        dm->cdsSistBaseDatos().locate(QStringLiteral("DB_CODIGO"), OleVariant(QStringLiteral("DEMO"))));
    // Accepted without touching anything, yet the entry goes from its own login to the default
    // one: the dialog opens with the default chosen even when another login is stored. The flag
    // becomes S, and user and password are emptied.
    conDialogo([](EditUsuarioBaseDatos &u) { u.ok()->click(); });
    d.ok()->click();
    EXPECT_EQ(guardado(), QStringLiteral("S||"));
}

// The screen's tools follow their special rights and open the import wizards; a test database
// cannot change its type.
TEST_F(SistEmpresasBaseDatosTest, theDatabasesScreenOpensTheToolsItsRightsAllow)
{
    QList<int> procesos;
    int exportados = 0;
    // Builds the screen anew on each call, replacing the one before, so the second call shows the
    // buttons under the rights withdrawn in between.
    const auto abre = [&] {
        pantalla = std::make_unique<SistBaseDatos>(
            *dm,
            ServiciosBaseDatos{.muestraWizardProceso = [&procesos](int proceso) { procesos.append(proceso); },
                               .exportarTablas = [&exportados] { ++exportados; }});
        // Not an ASSERT, as this lambda returns a pointer.
        EXPECT_TRUE(pantalla->doConnect());
        pantalla->resize(1100, 400);
        pantalla->show();
        return static_cast<SistBaseDatos *>(pantalla.get());
    };
    SistBaseDatos *p = abre();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Bases de Datos"));
    EXPECT_EQ(titulosVisibles(*p->grid()),
              (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Descripción"),
                           QString::fromUtf8("Ubicación"), QStringLiteral("Tipo"),
                           QString::fromUtf8("Versión"), QStringLiteral("Empleados"),
                           QString::fromUtf8("Tamaño MB"), QString::fromUtf8("¿Es Especial?"),
                           QString::fromUtf8("¿Conexión?"), QStringLiteral("Error")}));
    testing::capturaSiSePide(p, QStringLiteral("sist_base_datos"));
    p->botonImportar()->click();
    p->botonImportarCSV()->click();
    p->botonExportar()->click();
    // The two imports share one callback and differ in the process number they pass, in the order
    // clicked. The export has a callback of its own, so it is counted apart.
    EXPECT_EQ(procesos, (QList<int>{SistBaseDatos::kProcesoImportarXML, SistBaseDatos::kProcesoImportarCSV}));
    EXPECT_EQ(exportados, 1);
    p->doDisconnect();

    for (int bit :
         {SistBaseDatos::kBitExportarXML, SistBaseDatos::kBitImportarXML, SistBaseDatos::kBitImportarCSV}) {
        // The three tools are separate bits of the databases' right, so each can be withdrawn
        // without the others.
        sinDerecho.insert(qMakePair(DmBaseSistema::kDerechoBasesDatos, bit));
    }
    // The pointer must be taken again, because the screen it pointed to is destroyed when the new
    // one takes its place.
    p = abre();
    EXPECT_FALSE(p->botonImportar()->isEnabled());
    EXPECT_FALSE(p->botonExportar()->isEnabled());
    EXPECT_FALSE(p->botonImportarCSV()->isEnabled());
    p->doDisconnect();
    pantalla.reset();

    sqlExec(sistema(), QStringLiteral("UPDATE DB_INFO SET DB_TIPO = 4 WHERE DB_CODIGO = 'DEMO'"));
    // The screen has already loaded the rows, so they are read again for the dialog to see type 4,
    // which the combo shows as "Cardo Prueba".
    dm->cdsSistBaseDatos().refrescar();
    EditSistBaseDatos &d = abreBases(QStringLiteral("DEMO"));
    EXPECT_FALSE(d.tipo()->isEnabled());
    EXPECT_EQ(d.tipo()->currentText(), QStringLiteral("Cardo Prueba"));
}

} // namespace cardo
