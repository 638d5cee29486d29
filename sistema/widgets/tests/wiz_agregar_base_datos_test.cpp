/*
 * Drives the wizards that add a selection, visitors, company, test or budget database through
 * their own widgets, and checks both what the user sees and what ends up registered. Tests fill in
 * a page, press Next through siguiente and compare the box texts it returns, with pagina telling
 * which page the wizard stands on. From the page Ejecucion, aplica runs the whole chain of steps
 * and returns the closing message. The step and status memos are then compared line by line, and
 * DB_INFO is read directly through sistema(). The wizards and the direct calls that prepare
 * databases share the data module dm, so a test's databases must exist before the page that offers
 * them is used.
 */
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/bases_servidor.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/widgets/wiz_agregar_base_datos_empleados.h"
#include "sistema/widgets/wiz_agregar_base_datos_presupuestos.h"
#include "sistema/widgets/wiz_agregar_base_datos_pruebas.h"
#include "sistema/widgets/wiz_agregar_base_datos_seleccion.h"
#include "test_support/captura_skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

#include <future>

namespace cardo {

// The add-database wizards against the stand-in server, as the demo's administrator; the message
// boxes are scripted.
class WizAgregarBaseDatosTest : public DmSistemaAdministradorTest
{
protected:
    // The hook is static and so outlives each wizard, and a test may install one that captures its
    // own locals by reference. It is cleared here, before the base class takes its part down, so
    // that no later call reaches variables of a finished test.
    void TearDown() override
    {
        WizBasicoAgregarBaseDatos::setAntesDeLlamada({});
        DmSistemaAdministradorTest::TearDown();
    }

    // Pages are told apart by the object name of the stacked widget's current page, so renaming a
    // page in a wizard breaks these expectations even when nothing visible changes.
    static QString pagina(WizBasicoAgregarBaseDatos &w)
    {
        return w.wizardControl()->currentWidget()->objectName();
    }

    // Next, answering each box with OK; the messages the boxes showed.
    static QStringList siguiente(WizBasicoAgregarBaseDatos &w, int cajas = 0)
    {
        // The script must exist before the click, because click() runs the page's checks and their
        // boxes before it returns. An answer that no box uses up does no harm: several tests pass
        // 1 and expect an empty list, which proves that the page raised no objection.
        DialogScript script;
        for (int i = 0; i < cajas; ++i) {
            script.answer(mrOk);
        }
        w.siguiente()->click();
        QStringList vistas;
        for (const ShownDialog &d : script.shown()) {
            vistas.append(d.mensaje);
        }
        return vistas;
    }

    // Runs the chain from Ejecucion to its end with one OK ready for the closing box, whether that
    // reports success or an error. The click returns only after that box, so callers can read the
    // memos straight away; a second box would show up as an extra item in the list.
    static QStringList aplica(WizBasicoAgregarBaseDatos &w)
    {
        DialogScript script;
        script.answer(mrOk);
        w.ejecutar()->click();
        QStringList vistas;
        for (const ShownDialog &d : script.shown()) {
            vistas.append(d.mensaje);
        }
        return vistas;
    }

    // Empty parts are dropped, so a line break at the end of the memo adds no item and the count
    // equals the lines really written.
    static QStringList lineas(const QPlainTextEdit *memo)
    {
        return memo->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }

    // The DB_DATOS of the entry with this code. The wizards register it as the server and the
    // database name joined by a dot, for example LOCAL.SEL_WIZ, so one comparison checks both
    // parts.
    QVariant entrada(const char *codigo)
    {
        return sqlScalar(sistema(), QStringLiteral("SELECT DB_DATOS FROM DB_INFO WHERE DB_CODIGO = ?"),
                         {QString::fromLatin1(codigo)});
    }

    // A copy of the demo company's database under the name, on the server and unregistered.
    void copiaDemo(const QString &nombre)
    {
        // An ASSERT that fails here leaves only this helper and not the test that called it; the
        // failure is recorded, but the test goes on without the copy.
        const QString conexion = DmSistema::construyeConexion(QStringLiteral("LOCAL"), QString(), QString());
        // The single quotes are part of the value, as they are in the four short arguments of
        // restoreDB: these calls take text that is already quoted. Backup and restore must be
        // given the same path, which is why it is built once.
        const QString respaldo = QStringLiteral("'%1%2.bak'").arg(dm->getPathSQLServer(), nombre);
        ASSERT_TRUE(dm->backupDB(conexion, QStringLiteral("DEMO"), respaldo, QString()));
        ASSERT_TRUE(dm->restoreDB(conexion, nombre, respaldo, QStringLiteral("'d'"), QStringLiteral("'p'"),
                                  QStringLiteral("'l'"), QStringLiteral("'q'")));
    }
};

// Walks the full path of a new database: Parametros, NuevaBD1, NuevaBD2, Estructura and Ejecucion.
// Each refusal is tried before the value that passes, so the wizard also has to recover on the
// same page.
TEST_F(WizAgregarBaseDatosTest, createsASelectionDatabaseStepByStep)
{
    using W = WizAgregarBaseDatosSeleccion;
    W w(*dm, W::Tipo::Seleccion);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_parametros"));
    // The refusals of a new name, each before any call.
    const struct
    {
        // Two blanks count as an empty name, and demo collides with DEMO, so the comparison
        // ignores case. SEL WIZ also breaks the rule on letters and digits, yet it gets the
        // message about spaces: that check comes first.
        const char *nombre;
        const char *mensaje;
    } malos[] = {
        {"  ", "El campo nombre de base de datos no puede quedar vacío."},
        {"demo", "La base de datos: demo ya existe. Proporcione otro nombre."},
        {"SEL WIZ", "El nombre de la base de datos no puede contener espacios"},
        {"1SEL;X",
         "El nombre de la base de datos sólo puede tener letras, dígitos y \"_\", y debe empezar con "
         "una letra."},
    };
    // The trace adds the name being tried to a failure's output, since all rounds share the same
    // two expectations.
    for (const auto &m : malos) {
        SCOPED_TRACE(m.nombre);
        w.txtBaseDatos()->setText(QString::fromUtf8(m.nombre));
        EXPECT_EQ(siguiente(w, 1), QStringList{QString::fromUtf8(m.mensaje)});
        EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
    }
    w.txtBaseDatos()->setText(QStringLiteral("SEL_WIZ"));
    // No box is scripted and none may be shown: the corrected name has to pass on the page that
    // has just refused four others.
    EXPECT_TRUE(siguiente(w).isEmpty());
    EXPECT_EQ(pagina(w), QStringLiteral("NuevaBD1"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_nuevabd1"));
    w.tbEmpleados()->setValue(5000);
    w.tbDocumentos()->setValue(12);
    // The size is in MB and the texts derive from it: 15859.375 / 1024 gives 15.49 GB, and the log
    // is a quarter of it, 3964.84 MB or 3.87 GB. maxSize is the whole number of MB, 15859.
    EXPECT_DOUBLE_EQ(w.paramTamanioDB(), 15859.375);
    EXPECT_EQ(w.tamanio(), QStringLiteral("15.49 GB"));
    EXPECT_EQ(w.log(), QStringLiteral("3.87 GB"));
    EXPECT_EQ(w.maxSize(), 15859);
    w.tbEmpleados()->setValue(300);
    w.tbDocumentos()->setValue(1);
    // Below 1024 MB the text stays in MB, and the log is again a quarter: 629.30 / 4 gives 157.32.
    EXPECT_EQ(w.tamanio(), QStringLiteral("629.30 MB"));
    EXPECT_EQ(w.log(), QStringLiteral("157.32 MB"));
    siguiente(w);
    EXPECT_EQ(pagina(w), QStringLiteral("NuevaBD2"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_nuevabd2"));
    siguiente(w);
    EXPECT_EQ(pagina(w), QStringLiteral("Estructura"));
    // The page reports one fault at a time, code before description: both fields are empty here
    // and only the code is named. Once the code is filled in, the same press names the
    // description.
    EXPECT_EQ(siguiente(w, 1), QStringList{QString::fromUtf8("El campo Código no puede quedar vacío.")});
    w.txtCodigo()->setText(QStringLiteral("SELWIZ"));
    EXPECT_EQ(siguiente(w, 1), QStringList{QString::fromUtf8("El campo Descripción no puede quedar vacío.")});
    w.txtDescripcion()->setText(QString::fromUtf8("Selección del asistente"));
    // A registered code is refused on this page already, before any step has run. The expected
    // text has two blanks before the quoted code, and the comparison is exact.
    w.txtCodigo()->setText(QStringLiteral("DEMO"));
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QString::fromUtf8("El código  'DEMO' ya se encuentra agregado al sistema.")});
    w.txtCodigo()->setText(QStringLiteral("SELWIZ"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_estructura"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_ejecucion"));

    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    EXPECT_EQ(
        lineas(w.memoPasos()),
        (QStringList{QStringLiteral("Creando base de datos... "), QStringLiteral("Definiendo estructura... "),
                     QStringLiteral("Valores iniciales... "), QStringLiteral("Diccionario de datos... "),
                     QStringLiteral("Registrando base de datos en sistema... "),
                     QStringLiteral("Proceso terminado.")}));
    // Five statuses against six lines of steps: the closing line of the step memo is not a step
    // and has no status of its own.
    EXPECT_EQ(lineas(w.memoStatus()), QStringList(5, QStringLiteral("  Terminado")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_seleccion_terminado"));
    EXPECT_EQ(entrada("SELWIZ").toString(), QStringLiteral("LOCAL.SEL_WIZ"));
}

TEST_F(WizAgregarBaseDatosTest, refusesExistingDatabasesOfAnotherKindOrAlreadyRegistered)
{
    // This call makes the database only; its structure takes a separate call to crearEstructuraBD.
    // VIS_LIBRE therefore exists on the server, empty and unregistered, which is the case wanted
    // below.
    ASSERT_TRUE(dm->crearBDEmpleados([] {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 2);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("VIS_LIBRE"));
        return p;
    }()));
    using W = WizAgregarBaseDatosSeleccion;
    W w(*dm, W::Tipo::Seleccion);
    w.show();
    w.rbBDExistente()->setChecked(true);
    // Picks a database by its visible text and presses Next. A name missing from the list gives
    // index -1, which clears the choice, so the wizard would answer that a database must be
    // selected and the comparison would show it.
    const auto elige = [&](const char *nombre) {
        w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QString::fromLatin1(nombre)));
        return siguiente(w, 1);
    };
    EXPECT_EQ(siguiente(w, 1), QStringList{QStringLiteral("Seleccionar una base de datos para continuar.")});
    EXPECT_EQ(elige("DEMO"),
              QStringList{QStringLiteral("La base de datos 'DEMO' ya se encuentra agregada al sistema.")});
    sqlExec(sistema(),
            QStringLiteral("DELETE FROM DB_INFO WHERE DB_CODIGO NOT IN (SELECT DB_CODIGO FROM COMPANY)"));
    // An empty database of the server is taken with its structure to build.
    EXPECT_TRUE(elige("VIS_LIBRE").isEmpty());
    EXPECT_EQ(pagina(w), QStringLiteral("Estructura"));
    EXPECT_FALSE(w.tieneEstructura());
    // Back from Estructura lands on Parametros directly: the two pages about a new database's size
    // and files are passed over in both directions when an existing one is chosen.
    w.anterior()->click();
    EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));

    // The visitors wizard takes the same database, whose structure is still to build.
    W visitas(*dm, W::Tipo::Visitantes);
    visitas.show();
    visitas.rbBDExistente()->setChecked(true);
    visitas.cbBasesDatos()->setCurrentIndex(visitas.cbBasesDatos()->findText(QStringLiteral("VIS_LIBRE")));
    EXPECT_TRUE(siguiente(visitas, 1).isEmpty());
    EXPECT_FALSE(visitas.tieneEstructura());
}

// A step that fails after the database was made: its status reads "  Error", the chain stops, no
// entry is registered and the server drops the database, so that the same name works again.
TEST_F(WizAgregarBaseDatosTest, aFailedStepStopsTheChainAndLeavesNoHalfRegisteredDatabase)
{
    using W = WizAgregarBaseDatosSeleccion;
    W w(*dm, W::Tipo::Visitantes);
    w.show();
    w.txtBaseDatos()->setText(QStringLiteral("VIS_WIZ"));
    // Three presses take the defaults of Parametros, NuevaBD1 and NuevaBD2 and end on Estructura,
    // where the code and description are entered.
    siguiente(w);
    siguiente(w);
    siguiente(w);
    w.txtCodigo()->setText(QStringLiteral("VISWIZ"));
    w.txtDescripcion()->setText(QStringLiteral("Visitas"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    // Another administrator registers the code meanwhile.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO DB_INFO (DB_CODIGO, DB_DESCRIP, DB_DATOS, DB_USRNAME, DB_PASSWRD, "
                           "DB_TIPO, DB_USRDFLT, DB_ESPC) VALUES ('VISWIZ', 'Otra', 'LOCAL.OTRA', '', '', "
                           "2, 'S', 'N')"));
    EXPECT_EQ(aplica(w),
              QStringList{QString::fromUtf8(
                  "Error al agregar base de datos:\r\nEl código de base de datos: VISWIZ ya se encuentra "
                  "dado de alta")});
    // Four steps done and the fifth failed: the statuses keep the order of the steps, so the
    // position of the error tells which one stopped the chain.
    EXPECT_EQ(lineas(w.memoStatus()),
              (QStringList{QStringLiteral("  Terminado"), QStringLiteral("  Terminado"),
                           QStringLiteral("  Terminado"), QStringLiteral("  Terminado"),
                           QStringLiteral("  Error")}));
    EXPECT_EQ(lineas(w.memoPasos()).last(), QStringLiteral("Proceso con errores."));
    // The other administrator's row must be left as it was; reading LOCAL.VIS_WIZ here would mean
    // that the failed wizard had overwritten it.
    EXPECT_EQ(entrada("VISWIZ").toString(), QStringLiteral("LOCAL.OTRA"));
    // The list of databases is asked for again before the search, because one loaded earlier would
    // say nothing about whether VIS_WIZ is still on the server.
    dm->getBasesDatos(QStringLiteral("LOCAL"), QString(), QString());
    EXPECT_FALSE(dm->cdsBasesDatos().locate(QStringLiteral("NAME"), QStringLiteral("VIS_WIZ")));
}

// While a step waits for the server, the window keeps handling its events and painting.
TEST_F(WizAgregarBaseDatosTest, theWindowPaintsWhileAStepWaitsForTheServer)
{
    using W = WizAgregarBaseDatosSeleccion;
    W w(*dm, W::Tipo::Seleccion);
    w.show();
    w.txtBaseDatos()->setText(QStringLiteral("SEL_LENTA"));
    siguiente(w);
    siguiente(w);
    siguiente(w);
    w.txtCodigo()->setText(QStringLiteral("LENTA"));
    w.txtDescripcion()->setText(QStringLiteral("Lenta"));
    siguiente(w);
    std::promise<void> suelta;
    // A shared future is used because the hook captures it by copy and a plain future cannot be
    // copied.
    std::shared_future<void> soltada = suelta.get_future().share();
    std::atomic<int> detenidas = 0;
    // Holds up the first call of the chain and lets the later ones through. The wait ends only
    // when the timer below has run on the window's thread, so the hook has to run on another
    // thread: called on the window's own, it would block the event loop and the test would hang.
    // The counter is atomic for the same reason.
    WizBasicoAgregarBaseDatos::setAntesDeLlamada([&, soltada] {
        if (detenidas++ == 0) {
            soltada.wait();
        }
    });
    QString vistoDurante;
    bool pintada = false;
    // Queued before the click, it fires once the wizard handles events while its first step is
    // held up. It notes the memo, repaints, and only then frees the step. The promise can be
    // fulfilled only once, which a single-shot timer guarantees.
    QTimer::singleShot(0, &w, [&] {
        vistoDurante = w.memoPasos()->toPlainText();
        w.repaint();
        pintada = true;
        suelta.set_value();
    });
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    EXPECT_TRUE(pintada);
    // Only the first step's line may be there: it is written before the call starts, and the
    // second step cannot begin while the first is held.
    EXPECT_EQ(vistoDurante, QStringLiteral("Creando base de datos... "));
}

TEST_F(WizAgregarBaseDatosTest, registersAnExistingCompanyDatabaseAndBuildsANewOne)
{
    copiaDemo(QStringLiteral("EMP_COPIA"));
    ASSERT_TRUE(dm->crearBDEmpleados([] {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("SEL_AJENA"));
        return p;
    }()));
    // Creation names the database in NombreBDSQL and the structure call names it in BaseDatos.
    // With both done, SEL_AJENA carries a selection structure, which the company wizard must
    // refuse.
    VelaParams seleccion;
    seleccion.addInteger(QStringLiteral("Tipo"), 1);
    seleccion.addString(QStringLiteral("BaseDatos"), QStringLiteral("SEL_AJENA"));
    ASSERT_TRUE(dm->crearEstructuraBD(seleccion));
    // The catalogue's screen is open: it shows the database once the wizard ends.
    VelaLookupDataSet &catalogo = dm->cdsSistBaseDatos();
    // Opened before any wizard and never reopened by the test, so the entries found in it later
    // are there only because the wizard brought this dataset up to date. The check that EMPCOPIA
    // is absent makes the later find meaningful.
    catalogo.conectar();
    ASSERT_FALSE(catalogo.locate(QStringLiteral("DB_CODIGO"), OleVariant(QStringLiteral("EMPCOPIA"))));
    {
        WizAgregarBaseDatosEmpleados w(*dm);
        w.show();
        EXPECT_FALSE(w.chbEspeciales()->isEnabled());
        w.rbBDExistente()->setChecked(true);
        w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QStringLiteral("SEL_AJENA")));
        EXPECT_EQ(siguiente(w, 1),
                  QStringList{QString::fromUtf8("La base de datos seleccionada no puede "
                                                "configurarse.\r\nTiene definida una estructura "
                                                "diferente a Cardo.")});
        w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QStringLiteral("EMP_COPIA")));
        siguiente(w);
        // It has the company structure: no initial data to choose.
        EXPECT_EQ(pagina(w), QStringLiteral("Estructura"));
        w.txtCodigo()->setText(QStringLiteral("EMPCOPIA"));
        w.txtDescripcion()->setText(QStringLiteral("Copia de la demo"));
        siguiente(w);
        ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
        testing::capturaSiSePide(&w, QStringLiteral("wiz_empleados_existente"));
        EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
        // On this path the company wizard writes no line to the step memo although it registers
        // the database; the test wizard on an existing database does write one.
        EXPECT_TRUE(w.memoPasos()->toPlainText().isEmpty());
        EXPECT_EQ(entrada("EMPCOPIA").toString(), QStringLiteral("LOCAL.EMP_COPIA"));
        EXPECT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), OleVariant(QStringLiteral("EMPCOPIA"))));
    }

    // A second wizard, for a new database. Its path has one page more than the selection wizard's,
    // DefinirEstructura, where the source of the initial values is chosen.
    WizAgregarBaseDatosEmpleados w(*dm);
    w.show();
    w.txtBaseDatos()->setText(QStringLiteral("EMP_NUEVA"));
    siguiente(w);
    EXPECT_EQ(pagina(w), QStringLiteral("NuevaBD1"));
    siguiente(w);
    EXPECT_EQ(pagina(w), QStringLiteral("NuevaBD2"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("DefinirEstructura"));
    w.rbOtraBaseDatos()->setChecked(true);
    EXPECT_EQ(siguiente(w, 1), QStringList{QStringLiteral("Seleccionar una base de datos para continuar.")});
    // findData matches the value stored with the item and not the text shown, so the choice does
    // not depend on how the list words its entries.
    w.cbBasesDatosBase()->setCurrentIndex(w.cbBasesDatosBase()->findData(QStringLiteral("DEMO")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_empleados_definir_estructura"));
    siguiente(w);
    w.txtCodigo()->setText(QStringLiteral("EMP NUEVA"));
    // The description is still empty at this point, so the check for spaces in the code comes
    // before the check for a missing description.
    EXPECT_EQ(siguiente(w, 1), QStringList{QStringLiteral("El campo código no puede contener espacios")});
    w.txtCodigo()->setText(QStringLiteral("EMPNUEVA"));
    w.txtDescripcion()->setText(QStringLiteral("Nueva"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    EXPECT_EQ(
        lineas(w.memoPasos()),
        (QStringList{QStringLiteral("Creando base de datos... "), QStringLiteral("Definiendo estructura... "),
                     QStringLiteral("Valores iniciales... "), QStringLiteral("Valores sugeridos... "),
                     QStringLiteral("Diccionario de datos... "),
                     QStringLiteral("Registrando base de datos en sistema... ")}));
    // Six steps and six statuses: unlike the selection wizard, this one adds no closing line to
    // the step memo.
    EXPECT_EQ(lineas(w.memoStatus()), QStringList(6, QStringLiteral("  Terminado")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_empleados_terminado"));
    // DB_TIPO records the kind of database: 0 for the company wizard here, and in the other tests
    // 2 for visitors, 4 for tests and 5 for budgets.
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT DB_TIPO FROM DB_INFO WHERE DB_CODIGO = 'EMPNUEVA'"))
                  .toInt(),
              0);
    EXPECT_TRUE(dm->esBaseDatosEmpleados(QStringLiteral("EMP_NUEVA")));
    // The catalogue shows it with the version of the structure it was given.
    ASSERT_TRUE(catalogo.locate(QStringLiteral("DB_CODIGO"), OleVariant(QStringLiteral("EMPNUEVA"))));
    EXPECT_EQ(catalogo.field(QStringLiteral("DB_VERSION")).asInteger(),
              ServerStorage::ultimaVersionEmpresa());
}

TEST_F(WizAgregarBaseDatosTest, copiesACompanyDatabaseIntoANewTestDatabase)
{
    // A source whose entry is on another server.
    sqlExec(sistema(),
            QStringLiteral("INSERT INTO DB_INFO (DB_CODIGO, DB_DESCRIP, DB_DATOS, DB_USRNAME, DB_PASSWRD, "
                           "DB_TIPO, DB_USRDFLT, DB_ESPC) VALUES ('LEJANA', 'Lejana', 'OTRO.SRV.DEMO', '', "
                           "'', 0, 'S', 'N')"));
    WizAgregarBaseDatosPruebas w(*dm);
    w.show();
    w.txtBaseDatos()->setText(QStringLiteral("DEMO"));
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QStringLiteral("La base de datos: DEMO ya existe. Proporcione otro nombre.")});
    w.txtBaseDatos()->setText(QStringLiteral("PRUEBA_WIZ"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Estructura"));
    w.txtCodigo()->setText(QStringLiteral("PRUEBAWIZ"));
    w.txtDescripcion()->setText(QStringLiteral("Pruebas"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("CrearEmpresa"));
    // With this box cleared, the steps expected below contain two purges only, that of the
    // bitácora and that of the digital documents.
    w.chDepurarAsistencia()->setChecked(false);
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QStringLiteral("Seleccione una base de datos existente para continuar.")});
    w.cbEmpresas()->setCurrentIndex(w.cbEmpresas()->findData(QStringLiteral("LEJANA")));
    // value(0) gives an empty text when no box was shown, so a missing refusal fails the
    // expectation instead of reading past the end of the list.
    EXPECT_TRUE(siguiente(w, 1).value(0).startsWith(QStringLiteral("No se puede crear BD de Pruebas.")));
    w.cbEmpresas()->setCurrentIndex(w.cbEmpresas()->findData(QStringLiteral("DEMO")));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_pruebas_crear_empresa"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("NuevaBD2"));
    // With another user chosen, Next checks the user, then the password, and then tries the login
    // itself. A wrong password is therefore refused on this page, before the chain has started a
    // backup.
    w.rbOtroUser()->setChecked(true);
    EXPECT_EQ(siguiente(w, 1), QStringList{QString::fromUtf8("El campo Usuario no puede quedar vacío.")});
    w.txtUsuario()->setText(QStringLiteral("USUARIO"));
    EXPECT_EQ(siguiente(w, 1), QStringList{QString::fromUtf8("El campo Clave no puede quedar vacío.")});
    w.txtClave()->setText(QStringLiteral("mala"));
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QString::fromUtf8("Error de inicio de sesión del usuario 'USUARIO'.")});
    w.txtClave()->setText(appserverTestUsuarioClave());
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_pruebas_ejecucion"));
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    EXPECT_EQ(lineas(w.memoPasos()),
              (QStringList{QStringLiteral("Respaldando base de datos... "),
                           QStringLiteral("Restaurando base de datos... "),
                           QString::fromUtf8("Depurando bitácora... "),
                           QStringLiteral("Depurando documentos digitales... "),
                           QStringLiteral("Compactando base de datos... "),
                           QStringLiteral("Registrando base de datos en sistema... ")}));
    EXPECT_EQ(lineas(w.memoStatus()), QStringList(6, QStringLiteral("  Terminado")));
    EXPECT_EQ(entrada("PRUEBAWIZ").toString(), QStringLiteral("LOCAL.PRUEBA_WIZ"));
    EXPECT_TRUE(dm->esBaseDatosEmpleados(QStringLiteral("PRUEBA_WIZ")));
    // The copy travels through a backup, and no file may remain in this folder once the wizard has
    // ended.
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/respaldos")).entryList(QDir::Files).isEmpty());
}

TEST_F(WizAgregarBaseDatosTest, preparesABudgetDatabaseForTheYearAfterTheDefault)
{
    bool mensual = false;
    int year = 2024;
    // Both functions capture locals by reference, so year and mensual must be declared before the
    // wizard and outlive it.
    WizAgregarBaseDatosPresupuestos w(
        *dm, {.yearDefault = [&] { return year; }, .hayNominaMensual = [&] { return mensual; }});
    w.show();
    // The wizard proposes the year after the default: 2024 gives 2025.
    EXPECT_EQ(w.txtAnio()->value(), 2025);
    w.txtBaseDatos()->setText(QStringLiteral("PRESUP_WIZ"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("BaseAnio"));
    EXPECT_EQ(siguiente(w, 1), QStringList{QStringLiteral("Seleccionar una base de datos para continuar.")});
    w.cbBasesDatosBase()->setCurrentIndex(w.cbBasesDatosBase()->findData(QStringLiteral("DEMO")));
    w.txtAnio()->setValue(0);
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QString::fromUtf8("Proporcione año a presupuestar para continuar.")});
    w.txtAnio()->setValue(2025);
    testing::capturaSiSePide(&w, QStringLiteral("wiz_presupuestos_base_anio"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("FechaAlta"));
    // Both dates derive from the year to budget: for 2025 the first page proposes 1 January 2025
    // and the next one 1 January of the year before, 2024.
    EXPECT_EQ(w.fecAlta()->date(), QDate(2025, 1, 1));
    siguiente(w);
    EXPECT_EQ(w.fecBaja()->date(), QDate(2024, 1, 1));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("NominaMensual"));
    // The monthly payroll box starts checked while hayNominaMensual answers false, so Next
    // refuses. Clearing the box is enough to go on; the answer only matters while the change is
    // asked for.
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QString::fromUtf8("No se tiene configurado un tipo de nómina mensual\r\nPara "
                                            "cambiar a los empleados a nómina mensual requiere\r\nagregar "
                                            "ese tipo de periodo.")});
    w.chbNominaMensual()->setChecked(false);
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("NuevaBD2"));
    // The page NuevaBD1 is not on this path, so nobody enters employees or documents; the wizard
    // must have worked out a size by itself.
    EXPECT_GT(w.paramTamanioDB().toDouble(), 0.0);
    siguiente(w);
    w.txtCodigo()->setText(QStringLiteral("PRESUP"));
    w.txtDescripcion()->setText(QStringLiteral("Presupuesto 2025"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_presupuestos_ejecucion"));
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    EXPECT_EQ(
        lineas(w.memoPasos()),
        (QStringList{
            QStringLiteral("Creando base de datos... "), QStringLiteral("Definiendo estructura... "),
            QStringLiteral("Preparar presupuestos... "), QString::fromUtf8("Catálogos de presupuestos... "),
            QStringLiteral("Transferencia de empleados... "), QStringLiteral("Optimizar base de datos... "),
            QStringLiteral("Compactando base de datos... "),
            QStringLiteral("Registrando base de datos en sistema... ")}));
    EXPECT_EQ(lineas(w.memoStatus()), QStringList(8, QStringLiteral("  Terminado")));
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT DB_TIPO FROM DB_INFO WHERE DB_CODIGO = 'PRESUP'"))
                  .toInt(),
              5);

    // An existing database without the company structure is refused; the year is neither shown nor
    // checked on that path.
    ASSERT_TRUE(dm->crearBDEmpleados([] {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 5);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("VACIA"));
        return p;
    }()));
    // A default of 0 stays 0 instead of becoming 1. On the path of an existing database that must
    // not get in the way: the refusal expected below is about the structure and not about the
    // year. hayNominaMensual is left empty, as the wizard stops on its first page.
    year = 0;
    WizAgregarBaseDatosPresupuestos existente(*dm,
                                              {.yearDefault = [&] { return year; }, .hayNominaMensual = {}});
    existente.show();
    EXPECT_EQ(existente.txtAnio()->value(), 0);
    existente.rbBDExistente()->setChecked(true);
    existente.cbBasesDatos()->setCurrentIndex(existente.cbBasesDatos()->findText(QStringLiteral("VACIA")));
    EXPECT_TRUE(
        siguiente(existente, 1)
            .value(0)
            .startsWith(QStringLiteral("No se pudo configurar la base de datos para ser utilizada para ")));
    // Takes the MB as text and changes unit at 1024: 2048 / 1024 gives 2 GB, while 500 stays in
    // MB. Whole values are shown without decimals.
    EXPECT_EQ(WizAgregarBaseDatosPresupuestos::muestraTamanio(QStringLiteral("2048")),
              QStringLiteral("2 GB"));
    EXPECT_EQ(WizAgregarBaseDatosPresupuestos::muestraTamanio(QStringLiteral("500")),
              QStringLiteral("500 MB"));
}

// The wizards on a database that the server already holds, in a suite of their own.
class WizAgregarBaseDatosExistenteTest : public WizAgregarBaseDatosTest
{
};

// The test wizard on a database the server already holds: a registered one and one without the
// company structure are refused; a copy of a company is registered as a test database in one
// step, with the new database's pages passed over.
TEST_F(WizAgregarBaseDatosExistenteTest, registersAnExistingCompanyCopyAsATestDatabase)
{
    copiaDemo(QStringLiteral("EMP_PRUEBA"));
    ASSERT_TRUE(dm->crearBDEmpleados([] {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), 1);
        p.addString(QStringLiteral("NombreBDSQL"), QStringLiteral("SEL_OTRA"));
        return p;
    }()));
    WizAgregarBaseDatosPruebas w(*dm);
    w.show();
    w.rbBDExistente()->setChecked(true);
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QStringLiteral("Seleccione una base de datos existente para continuar.")});
    // One answer is scripted for each choice, including the one that is accepted, where the empty
    // list proves that it was not needed.
    const auto elige = [&](const char *nombre) {
        w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QString::fromLatin1(nombre)));
        return siguiente(w, 1);
    };
    EXPECT_EQ(elige("DEMO"),
              QStringList{QStringLiteral("La base de datos 'DEMO' ya se encuentra agregada al sistema.")});
    EXPECT_EQ(elige("SEL_OTRA"),
              QStringList{
                  QStringLiteral("No se pudo configurar la base de datos para ser utilizada para pruebas ya "
                                 "que la estructura no es de empleados. Seleccione otra base de datos.")});
    // After four refusals the wizard must still stand on its first page, ready for another choice.
    EXPECT_EQ(pagina(w), QStringLiteral("Parametros"));
    EXPECT_TRUE(elige("EMP_PRUEBA").isEmpty());
    ASSERT_EQ(pagina(w), QStringLiteral("Estructura"));
    w.txtCodigo()->setText(QStringLiteral("EMPPRUEBA"));
    w.txtDescripcion()->setText(QStringLiteral("Pruebas de la demo"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_pruebas_existente"));
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    // Registration is the only step: the copy already has its data, so there is no backup, restore
    // or purge as there is when the wizard makes the test database itself.
    EXPECT_EQ(lineas(w.memoPasos()), QStringList{QStringLiteral("Registrando base de datos en sistema... ")});
    EXPECT_EQ(lineas(w.memoStatus()), QStringList{QStringLiteral("  Terminado")});
    EXPECT_EQ(entrada("EMPPRUEBA").toString(), QStringLiteral("LOCAL.EMP_PRUEBA"));
    EXPECT_EQ(
        sqlScalar(sistema(), QStringLiteral("SELECT DB_TIPO FROM DB_INFO WHERE DB_CODIGO = 'EMPPRUEBA'"))
            .toInt(),
        4);
    // Only registered: the employees of the copy are the demo's.
    EXPECT_TRUE(dm->esBaseDatosEmpleados(QStringLiteral("EMP_PRUEBA")));
}

// A visitors database that already has its structure is registered as it is: its rows stay and
// no structure step runs; a selection database is refused by the visitors wizard.
TEST_F(WizAgregarBaseDatosExistenteTest, registersAnExistingVisitorsDatabaseWithItsStructure)
{
    // Both databases get a structure of their own kind, type 2 for visitors and type 1 for
    // selection. One set of parameters serves both calls, since it carries the name under both
    // keys.
    for (const auto &[tipo, nombre] : {std::pair{2, "VIS_HECHA"}, std::pair{1, "SEL_HECHA"}}) {
        VelaParams p;
        p.addInteger(QStringLiteral("Tipo"), tipo);
        p.addString(QStringLiteral("NombreBDSQL"), QString::fromLatin1(nombre));
        p.addString(QStringLiteral("BaseDatos"), QString::fromLatin1(nombre));
        ASSERT_TRUE(dm->crearBDEmpleados(p));
        ASSERT_TRUE(dm->crearEstructuraBD(p));
    }
    // Reads the visitors straight from the server's storage, with a connection opened anew on each
    // call, so the result does not depend on the wizard or on dm. Had the table been rebuilt it
    // would be empty, and group_concat over no rows is null, which reads as an empty text.
    const auto visitantes = [&] {
        BasesServidor bases(server->storage());
        const auto conexion = bases.abre(QStringLiteral("VIS_HECHA"));
        return sqlScalar(conexion->db(), QStringLiteral("SELECT group_concat(VI_NOMBRE) FROM VISITANT"))
            .toString();
    };
    {
        // The block ends the use of this connection before the wizard starts working on the same
        // database.
        BasesServidor bases(server->storage());
        const auto conexion = bases.abre(QStringLiteral("VIS_HECHA"));
        sqlExec(conexion->db(),
                QStringLiteral("INSERT INTO VISITANT (VI_NUMERO, VI_NOMBRE) VALUES (1, 'Ana Ruiz')"));
    }

    using W = WizAgregarBaseDatosSeleccion;
    W w(*dm, W::Tipo::Visitantes);
    w.show();
    w.rbBDExistente()->setChecked(true);
    w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QStringLiteral("SEL_HECHA")));
    EXPECT_EQ(siguiente(w, 1),
              QStringList{QString::fromUtf8("La base de datos seleccionada no puede configurarse.\r\n"
                                            "Tiene definida una estructura diferente a Vuverivadi.")});
    w.cbBasesDatos()->setCurrentIndex(w.cbBasesDatos()->findText(QStringLiteral("VIS_HECHA")));
    EXPECT_TRUE(siguiente(w).isEmpty());
    ASSERT_EQ(pagina(w), QStringLiteral("Estructura"));
    EXPECT_TRUE(w.tieneEstructura());
    w.txtCodigo()->setText(QStringLiteral("VISHECHA"));
    // The description is still blank, so one box is scripted for the refusal and the page stays
    // where it is.
    siguiente(w, 1);
    w.txtDescripcion()->setText(QStringLiteral("Visitantes"));
    siguiente(w);
    ASSERT_EQ(pagina(w), QStringLiteral("Ejecucion"));
    testing::capturaSiSePide(&w, QStringLiteral("wiz_visitantes_existente"));
    EXPECT_EQ(aplica(w), QStringList{QStringLiteral("La base de datos fue agregada correctamente.")});
    // The row surviving at the end and this missing step confirm the same rule from two sides: a
    // structure that is already there is not built again.
    EXPECT_FALSE(w.memoPasos()->toPlainText().contains(QStringLiteral("Definiendo estructura")));
    EXPECT_EQ(entrada("VISHECHA").toString(), QStringLiteral("LOCAL.VIS_HECHA"));
    EXPECT_EQ(sqlScalar(sistema(), QStringLiteral("SELECT DB_TIPO FROM DB_INFO WHERE DB_CODIGO = 'VISHECHA'"))
                  .toInt(),
              2);
    EXPECT_EQ(visitantes(), QStringLiteral("Ana Ruiz"));
}

} // namespace cardo
