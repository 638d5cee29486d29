/*
 * Drives the enrolment wizards through their widgets, from the parameters page to the finished
 * run, and then checks the users the server stored. The fixture starts the server, stores the
 * settings that prefill the page and ties the data modules and lookups into one context that each
 * wizard receives. A test fills a page, scripts the answers to the modal dialogs before the click
 * that opens them, and lets the run go on until its result is appended to a shared vector. The
 * checks then read the user and process tables, the process log and a real login, so they don't
 * rest on what the wizard shows.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/process_recorder.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/system_settings.h"
#include "appserver/core/user_directory.h"
#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/basico_grid_select.h"
#include "recursos/widgets/tests/wizards_recursos_kit.h"
#include "reportes/motor/paginas.h"
#include "reportes/motor/salida_reporte.h"
#include "recursos/widgets/wizard_recursos.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/procesos/procesos_derechos.h"
#include "settings/dm_global.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_grid.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

// The mass enrolments of users against the stand-in server: the page as the settings fill it, the
// verification list without passwords, the run that creates the users, and what the server refuses.
class WizardsEnrolamientoTest : public EndToEndTest
{
protected:
    // The base set-up comes first because the storage, demo() and the login used below belong to
    // it. Rights, security values and settings are stored next, and the context is filled last,
    // once the objects it points to exist.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        dm = std::make_unique<DmProcesos>(
            [] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
        // Takes the place of showing the result: each finished run leaves its ProcessInfo here,
        // from which the tests read status, error and folio. A non-empty vector is also how corre
        // knows that a result has arrived.
        dm->setMuestraResultado([this](const ProcessInfo &info, const QString &error, bool) {
            mostrados.push_back(info);
            errores.push_back(error);
            return 0;
        });
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm);
        appserverTestDerechosProcesos(*server);
        // Under these values the tests expect the password abc to be refused, in the import with
        // "Por Lo Menos 8 Caracteres", and both Segura2024 and the generated passwords to be
        // accepted. Changing them changes those results.
        SystemSettings(server->storage())
            .setSeguridad(
                varArrayOf({OleVariant(0), OleVariant(8), OleVariant(0), OleVariant(0), OleVariant(0),
                            OleVariant(1), OleVariant(1), OleVariant(0), OleVariant(0)}));
        // A role whose code ends another default role's code.
        sqlExec(server->storage().sistema(),
                QStringLiteral("INSERT INTO ROL (RO_CODIGO, RO_NOMBRE) VALUES ('H', 'Una letra')"));
        // The settings must be stored before a wizard is built, since its page takes its first
        // values from them. This text is expected back unchanged in the "Usuario" box, as a
        // formula and not as its result.
        global(218, "LEFT(COLABORA.CB_NOMBRES,1) + COLABORA.CB_APE_PAT");
        // Gives each employee a different password: number 12 gets Clave12xyz. The first test
        // builds the same text from n(i) to log in, so the two must change together.
        global(219, "'Clave' + str(COLABORA.CB_CODIGO) + 'xyz'");
        global(220, "LOWER(LEFT(COLABORA.CB_NOMBRES,1)) + '@empresa.mx'");
        global(221, "");
        global(222, "2");
        global(223, "RH,");
        // The roles to tick are spread over two settings, with stray blanks and trailing commas,
        // and the page must still tick exactly DIR and RH. A plain text search would also tick H,
        // because "RH," contains "H,".
        global(224, " DIR ,");
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        // The ascending order lets the tests pair n(i) with row i of usuariosEmpleados, which
        // sorts by the same number.
        QSqlQuery q = sqlExec(demo(), QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO ORDER BY CB_CODIGO"));
        while (q.next()) {
            numeros.push_back(q.value(0).toInt());
        }
        // The helpers use positions 0 to 2. A fatal failure here makes GoogleTest skip the test
        // body but still call TearDown, where resetting the pointer not yet made does nothing.
        ASSERT_GE(numeros.size(), 3u);
        // The system module's lookups, as it reads them.
        lookup(roles, "SELECT RO_CODIGO, RO_NOMBRE FROM ROL ORDER BY RO_CODIGO", "RO_CODIGO", "RO_NOMBRE",
               false);
        lookup(grupos, "SELECT GR_CODIGO, GR_DESCRIP FROM GRUPO ORDER BY GR_CODIGO", "GR_CODIGO",
               "GR_DESCRIP", true);
        globales = std::make_unique<DmGlobal>(APIClienteGlobal::getSingleton(), [] { return demoUsuario(); });
        globales->conectar();
        // The context holds plain pointers, so the fixture keeps ownership. Wizards must be gone
        // before TearDown, which holds because the tests create them as local variables.
        contexto.procesos = dm.get();
        contexto.arrancadores = arrancadores.get();
        contexto.global = globales.get();
        // Every name that starts with cdsGrupos shares one data set, and a name that is neither a
        // group nor cdsRoles gets a null pointer.
        contexto.lookup = [this](const QString &nombre) -> VelaLookupDataSet * {
            if (nombre == QLatin1String("cdsRoles")) {
                return &roles;
            }
            return nombre.startsWith(QLatin1String("cdsGrupos")) ? &grupos : nullptr;
        };
    }
    void TearDown() override
    {
        // Released in the reverse order of creation: arrancadores was built on a reference to *dm,
        // so dm has to outlive it, and all three go before the base class takes down the server.
        globales.reset();
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    // Turns a query into a client data set with a key and a description. Columns are read by
    // position, so the SELECT must give the key first and the description second, whatever their
    // names.
    void lookup(VelaLookupDataSet &ds, const char *sql, const char *llave, const char *descripcion,
                bool entera)
    {
        // A text key is declared 6 wide and an integer key takes size 0. The packet's field names
        // are the same ones given below as key and description fields, which is how the lookup
        // finds its columns.
        DataPacketWriter writer(
            {{QLatin1String(llave), entera ? FieldType::Integer : FieldType::String, entera ? 0 : 6},
             {QLatin1String(descripcion), FieldType::String, 50}});
        QSqlQuery q = sqlExec(server->storage().sistema(), QString::fromLatin1(sql));
        while (q.next()) {
            writer.addRow({entera ? QVariant(q.value(0).toInt()) : QVariant(q.value(0).toString()),
                           q.value(1).toString()});
        }
        ds.setData(writer.packet());
        ds.setLookupKeyField(QLatin1String(llave));
        ds.setLookupDescriptionField(QLatin1String(descripcion));
    }
    // Inserts or overwrites, so a setting that the demo company already has is replaced instead of
    // breaking the unique code.
    void global(int numero, const char *texto)
    {
        sqlExec(demo(),
                QStringLiteral(
                    "INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (?, ?) ON CONFLICT (GL_CODIGO) "
                    "DO UPDATE SET GL_FORMULA = excluded.GL_FORMULA"),
                {numero, QString::fromUtf8(texto)});
    }
    // Takes 0, 1 or 2 for sure, thanks to the check in SetUp; at() throws for a position past the
    // end.
    QString n(int i) const { return QString::number(numeros.at(std::size_t(i))); }
    int procesos() { return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PROCESO")).toInt(); }
    // The users linked to employees of the demo company, "number|short|group|must change|roles".
    QStringList usuariosEmpleados()
    {
        return filasDe(
            server->storage().sistema(),
            QStringLiteral("SELECT U.CB_CODIGO, U.US_CORTO, U.GR_CODIGO, U.US_CAMBIA, U.US_A_CARDO, "
                           "U.US_USA_QTZ, COALESCE(U.US_EMAIL, ''), "
                           "(SELECT COALESCE(GROUP_CONCAT(RO_CODIGO, ';'), '') FROM (SELECT RO_CODIGO "
                           "FROM USER_ROL R WHERE R.US_CODIGO = U.US_CODIGO ORDER BY RO_CODIGO)) "
                           "FROM USUARIO U WHERE U.CM_CODIGO = 'DEMO' AND U.CB_CODIGO IN (%1, %2, %3) "
                           "ORDER BY U.CB_CODIGO")
                .arg(n(0), n(1), n(2)));
    }
    // Reads the log from the server's storage by the folio of the run, one message per line. A
    // folio without a record gives an empty text.
    QString bitacora(const ProcessInfo &info)
    {
        ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
        const std::optional<ProcesoRegistro> registro = recorder.lee(info.folio());
        QStringList textos;
        if (registro) {
            for (const auto &m : registro->mensajes) {
                textos << m.texto;
            }
        }
        return textos.join(u'\n');
    }
    // Leaves the parameters page, which must accept its values, and limits the run to a
    // comma-separated list of numbers. The assertion ends just this helper, not the test that
    // calls it.
    void soloEmpleados(WizardRecursos &w, const QString &lista)
    {
        w.siguiente()->click();
        ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
        w.rbLista()->click();
        w.eLista()->setText(lista);
    }
    // Runs from the filter page on; true when the wizard started its process and it ended.
    bool corre(WizardRecursos &w)
    {
        // Goes through the remaining pages; if one of them holds the wizard back, the execution
        // page is not reached and the result is false without starting anything.
        WizardsRecursosKit::alResumen(w);
        if (w.wizardControl()->currentWidget() != w.paginaEjecucion()) {
            return false;
        }
        testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_%1_resumen").arg(w.definicion().proceso));
        w.ejecutar()->click();
        // Waits up to 60 seconds while Qt keeps handling events. No active process is also true
        // before the start, so a delivered result is required too. Callers that run twice must
        // empty mostrados first, or the old result would end the wait.
        return QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000);
    }
    QString archivo(const QStringList &lineas)
    {
        const QString ruta = carpeta.path() + QStringLiteral("/usuarios.dat");
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Lines end in CR LF, the last one included, and are written as Latin-1. The QFile closes
        // when the function returns, so the text is on disk before the wizard opens the path.
        f.write((lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return ruta;
    }
    // Walks the grid's own data set, so it sees the stored values and not their display, and
    // leaves the cursor at the end.
    static QStringList columna(BasicoGridSelect &grid, const char *campo)
    {
        QStringList valores;
        ClientDataSet &ds = *grid.dataset();
        for (ds.first(); !ds.eof(); ds.next()) {
            valores << ds.field(QLatin1String(campo)).asString();
        }
        return valores;
    }

    testing::TempDir carpeta;
    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    std::unique_ptr<DmGlobal> globales;
    VelaLookupDataSet roles;
    VelaLookupDataSet grupos;
    ContextoWizardRecursos contexto;
    std::vector<ProcessInfo> mostrados;
    std::vector<QString> errores;
    std::vector<int> numeros;
};

// The enrolment by formulas: the settings fill the page (the default roles by whole codes), the
// verification list shows no password, and the run creates one user per chosen employee with the
// group, the ticked roles and the password of its formula, which it must change at the login.
TEST_F(WizardsEnrolamientoTest, theFormulaEnrolmentCreatesUsersThatMustChangeTheGeneratedPassword)
{
    WizardRecursos w(*definicionWizardRecursos(145), contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_masivo_parametros"));
    EXPECT_EQ(w.control<QPlainTextEdit>("Usuario")->toPlainText(),
              QStringLiteral("LEFT(COLABORA.CB_NOMBRES,1) + COLABORA.CB_APE_PAT"));
    EXPECT_EQ(w.entero("Grupo"), 2);
    EXPECT_TRUE(w.booleano("UsaPortal"));
    // The list shows "code : name" in code order, so DIR comes before RH although the settings
    // name RH first. Comparing the whole list also proves that H stays unticked.
    QStringList marcados;
    auto *lista = w.control<QListWidget>("Roles");
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() == Qt::Checked) {
            marcados << lista->item(i)->text();
        }
    }
    EXPECT_EQ(marcados,
              (QStringList{QStringLiteral("DIR : Dirección"), QStringLiteral("RH : Recursos Humanos")}))
        << marcados.join(u'|').toStdString();
    soloEmpleados(w, n(0) + u',' + n(1));
    testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_masivo_filtros"));
    QStringList claves;
    QStringList cortos;
    {
        // The script must be in place before seleccionar is clicked: the dialog is modal, so the
        // answer runs inside that click. The results are kept in variables outside this block.
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &grid = static_cast<BasicoGridSelect &>(form);
            claves = columna(grid, "US_PASSWRD");
            cortos = columna(grid, "US_CORTO");
            testing::capturaSiSePide(&form, QStringLiteral("enrolamiento_masivo_verificacion"));
            // The printed list leaves the password column out, and shows it again afterwards.
            std::vector<std::shared_ptr<ReportePreparado>> impresos;
            // Catches the prepared report instead of opening a preview, so its texts can be read.
            ServiciosSalida::actuales().preview = [&](std::shared_ptr<ReportePreparado> r, const QString &,
                                                      bool) { impresos.push_back(std::move(r)); };
            {
                DialogScript cajas;
                cajas.answer(mrYes);
                grid.imprimir()->click();
            }
            // The hook refers to the local vector impresos, so it is taken away before the
            // assertion below, which could leave the lambda early and let the hook outlive the
            // vector.
            ServiciosSalida::actuales() = ServiciosSalida{};
            ASSERT_EQ(impresos.size(), 1u);
            QStringList textos;
            for (const ItemPagina *i : impresos[0]->textosEnOrden(0)) {
                textos << i->texto;
            }
            // Finding the "Usuario" heading shows that the list was really printed, which gives
            // meaning to the missing "Clave" heading and mask after it.
            EXPECT_TRUE(textos.contains(QStringLiteral("Usuario"))) << textos.join(u'|').toStdString();
            EXPECT_FALSE(textos.contains(QStringLiteral("Clave"))) << textos.join(u'|').toStdString();
            EXPECT_FALSE(textos.contains(QStringLiteral("********")));
            // A negative index means that the column doesn't exist, so the check asks for a column
            // that is both present and visible after printing.
            const int clave = grid.grid()->tableModel()->columnOf(QStringLiteral("US_PASSWRD"));
            EXPECT_FALSE(clave < 0 || grid.grid()->isColumnHidden(clave));
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    ASSERT_EQ(claves.size(), 2);
    // The mask is in the data set itself, so the generated password doesn't reach the client
    // through this column.
    EXPECT_EQ(claves, (QStringList{QStringLiteral("********"), QStringLiteral("********")}));
    ASSERT_TRUE(corre(w));
    testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_masivo_ejecucion"));
    ASSERT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    const QStringList creados = usuariosEmpleados();
    ASSERT_EQ(creados.size(), 2) << bitacora(mostrados[0]).toStdString();
    for (int i = 0; i < 2; ++i) {
        // After the short name come group 2, must change S, US_A_CARDO S and US_USA_QTZ N. The
        // start of the mail depends on the employee's name, so the row is compared by its two
        // ends.
        EXPECT_TRUE(creados[i].startsWith(n(i) + u'|' + cortos[i] + QStringLiteral("|2|S|S|N|")))
            << creados[i].toStdString();
        EXPECT_TRUE(creados[i].endsWith(QStringLiteral("@empresa.mx|DIR;RH"))) << creados[i].toStdString();
        // Logging in with the formula's result proves that the server stored the real password and
        // not the mask shown in the list.
        const std::optional<Usuario> entra =
            UserDirectory(server->storage())
                .autentica(cortos[i], QStringLiteral("Clave") + n(i) + QStringLiteral("xyz"));
        ASSERT_TRUE(entra.has_value()) << cortos[i].toStdString();
        EXPECT_TRUE(entra->cambiaClave);
    }
    EXPECT_FALSE(bitacora(mostrados[0]).contains(QStringLiteral("Clave") + n(0) + QStringLiteral("xyz")));
}

// What the stand-in refuses whatever the client sends: a group the session may not give, a role
// that does not exist, a run without the process's right; each refusal creates no user and
// records no process. Cancel starts nothing. A password the settings refuse leaves that
// employee out, named in the log.
TEST_F(WizardsEnrolamientoTest, theServerRefusesWhatTheSessionMayNotGiveAndCancelStartsNothing)
{
    // The count taken before the refusals stays valid for all of them, because none may add a
    // process.
    const int antes = procesos();
    {
        WizardRecursos w(*definicionWizardRecursos(145), contexto);
        w.show();
        DialogScript cajas;
        // Leaving asks for confirmation once; the Yes closes the wizard without a run.
        cajas.answer({mrYes});
        w.salir()->click();
        EXPECT_EQ(cajas.shown().size(), 1u);
        EXPECT_FALSE(w.wizard().ejecutado());
    }
    const struct
    {
        const char *caso;
        const char *grupo;
        const char *rolExtra;
        bool sinDerecho;
        const char *error;
    } casos[] = {
        {"the administrators' group", "1", nullptr, false, "Sólo un administrador"},
        {"a group that does not exist", "77", nullptr, false, "El grupo 77 no existe"},
        {"an unknown role", "2", "ZZZ : Forjado", false, "El rol ZZZ no existe"},
        {"no right to the process", "2", nullptr, true, "No tiene derecho"},
    };
    // All cases share one server. The right is taken away in the last case and stays away until it
    // is given back after the loop, so a case added after it would be refused for that reason.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.sinDerecho) {
            server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 582, 0);
        }
        // Without this, corre would return on the previous case's result and mostrados[0] would
        // still be that one.
        mostrados.clear();
        errores.clear();
        WizardRecursos w(*definicionWizardRecursos(145), contexto);
        w.show();
        w.control<VelaKeyLookup>("Grupo")->setLlave(QString::fromLatin1(c.grupo));
        if (c.rolExtra != nullptr) {
            // Giving the list as parent adds the item to it. The text copies the "code : name"
            // form of the real roles, and the server's message names just ZZZ, the part before the
            // colon.
            auto *item = new QListWidgetItem(QString::fromUtf8(c.rolExtra), w.control<QListWidget>("Roles"));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        soloEmpleados(w, n(0));
        ASSERT_TRUE(corre(w));
        EXPECT_NE(mostrados[0].status(), ProcessStatus::epsOK);
        EXPECT_TRUE(mostrados[0].error().contains(QString::fromUtf8(c.error)))
            << mostrados[0].error().toStdString();
        EXPECT_TRUE(usuariosEmpleados().isEmpty());
        EXPECT_EQ(procesos(), antes);
    }
    // The last run needs the right again to get as far as checking the password.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 582, 1);
    mostrados.clear();
    errores.clear();
    WizardRecursos w(*definicionWizardRecursos(145), contexto);
    w.show();
    // The inner quotes make this a formula with a constant result, the password abc, which is too
    // weak for the settings made in SetUp.
    w.control<QPlainTextEdit>("Clave")->setPlainText(QStringLiteral("'abc'"));
    soloEmpleados(w, n(0));
    ASSERT_TRUE(corre(w));
    // An employee left out doesn't fail the process: it ends well, creates no user and explains
    // the omission in its log.
    EXPECT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    EXPECT_TRUE(usuariosEmpleados().isEmpty());
    EXPECT_TRUE(bitacora(mostrados[0]).contains(QStringLiteral("Empleado %1 no aplicado").arg(n(0))))
        << bitacora(mostrados[0]).toStdString();
}

// The file import: each bad line is reported by its line number with its reasons, OK goes on
// without them, and the run creates the users of the good lines with their roles, changing the
// password at the first login.
TEST_F(WizardsEnrolamientoTest, theFileImportReportsEachBadLineAndCreatesTheGoodOnes)
{
    WizardRecursos w(*definicionWizardRecursos(146), contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("importar_enrolamiento_parametros"));
    w.control<QLineEdit>("Archivo")->setText(archivo({
        n(0) + QStringLiteral(",NUEVOUNO,Segura2024,uno@empresa.mx,,0,2,RH;DIR"),
        QStringLiteral("999999,NADIE,Segura2024,,,0,2,"),
        n(1) + QStringLiteral(",CORTA,abc,,,0,2,"),
        n(2) + QStringLiteral(",NUEVOUNO,Segura2024,,,0,2,NOHAY"),
    }));
    QStringList renglones;
    QStringList motivos;
    {
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &lista = static_cast<BaseGridShow &>(form);
            ClientDataSet &ds = *lista.dataset();
            for (ds.first(); !ds.eof(); ds.next()) {
                renglones << ds.field(QStringLiteral("RENGLON")).asString();
                motivos << ds.field(QStringLiteral("DESC_ERROR")).asString();
            }
            testing::capturaSiSePide(&form, QStringLiteral("importar_enrolamiento_errores"));
            lista.ok()->click();
        });
        // Leaving the first page checks the file and opens the list of errors, so the script above
        // has to exist by now.
        w.siguiente()->click();
    }
    EXPECT_EQ(renglones, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    ASSERT_EQ(motivos.size(), 3);
    EXPECT_TRUE(motivos[0].contains(QStringLiteral("El empleado 999999 no existe")))
        << motivos[0].toStdString();
    EXPECT_TRUE(motivos[1].contains(QStringLiteral("Por Lo Menos 8 Caracteres"))) << motivos[1].toStdString();
    EXPECT_TRUE(motivos[2].contains(QStringLiteral("El usuario NUEVOUNO ya existe")))
        << motivos[2].toStdString();
    EXPECT_TRUE(motivos[2].contains(QStringLiteral("El rol NOHAY no existe"))) << motivos[2].toStdString();
    ASSERT_TRUE(corre(w));
    ASSERT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    EXPECT_EQ(usuariosEmpleados(),
              QStringList{n(0) + QStringLiteral("|NUEVOUNO|2|S|S|N|uno@empresa.mx|DIR;RH")});
    const std::optional<Usuario> entra =
        UserDirectory(server->storage()).autentica(QStringLiteral("NUEVOUNO"), QStringLiteral("Segura2024"));
    ASSERT_TRUE(entra.has_value());
    EXPECT_TRUE(entra->cambiaClave);
    EXPECT_FALSE(bitacora(mostrados[0]).contains(QStringLiteral("Segura2024")));
}

// The supervisors' enrolment: the page refuses to go on without "Usa Qtz" or "Acceso a CARDO" and
// without a group for the desktop system; with "Usa Qtz" alone the request carries no group and
// the users get no desktop access, in the company's default group of enrolled users.
TEST_F(WizardsEnrolamientoTest, theSupervisorEnrolmentNeedsAnAccessAndGivesNoGroupWithoutTheDesktop)
{
    WizardRecursos w(*definicionWizardRecursos(218), contexto);
    w.show();
    testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_supervisores_parametros"));
    // Qtz starts ticked and the desktop access unticked, which keeps the group and FormulaAD
    // disabled.
    EXPECT_TRUE(w.booleano("UsaQtz"));
    EXPECT_FALSE(w.booleano("AccesoCardo"));
    EXPECT_FALSE(w.control("Grupo")->isEnabled());
    EXPECT_FALSE(w.control("FormulaAD")->isEnabled());
    const struct
    {
        bool qtz;
        bool cardo;
        const char *grupo;
        const char *mensaje;
    } casos[] = {
        {false, false, "",
         "Se debe tener marcada la casilla Usa Qtz o Acceso a CARDO \r\npara poder continuar con el proceso"},
        {true, true, "", "Grupo Default no debe estar vacío"},
    };
    // One wizard serves both cases because a refusal leaves it on page 0. The second case ticks
    // both boxes, so the empty group is the one thing left to complain about.
    for (const auto &c : casos) {
        w.control<QCheckBox>("UsaQtz")->setChecked(c.qtz);
        w.control<QCheckBox>("AccesoCardo")->setChecked(c.cardo);
        w.control<VelaKeyLookup>("Grupo")->setLlave(QString::fromLatin1(c.grupo));
        DialogScript cajas;
        cajas.answer({mrOk});
        w.siguiente()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(w.wizardControl()->currentIndex(), 0);
    }
    w.control<QCheckBox>("AccesoCardo")->setChecked(true);
    EXPECT_TRUE(w.control("FormulaAD")->isEnabled());
    // A group is chosen and the desktop access is unticked afterwards, so the GrupoUsuarios of 0
    // checked below shows that the tick decides, not the group picked earlier.
    w.control<VelaKeyLookup>("Grupo")->setLlave(QStringLiteral("2"));
    w.control<QCheckBox>("AccesoCardo")->setChecked(false);
    soloEmpleados(w, n(0));
    // The steps of corre are done by hand here, so that the parameters can be read after the last
    // page is reached and before the run starts.
    WizardsRecursosKit::alResumen(w);
    EXPECT_TRUE(
        WizardsRecursosKit::propios(w.parameterList()).contains(QStringLiteral("GrupoUsuarios int=0")));
    testing::capturaSiSePide(&w, QStringLiteral("enrolamiento_supervisores_ejecucion"));
    w.ejecutar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dm->procesosActivos() == 0 && !mostrados.empty(); }, 60'000));
    ASSERT_EQ(mostrados[0].status(), ProcessStatus::epsOK) << mostrados[0].error().toStdString();
    const QStringList creados = usuariosEmpleados();
    ASSERT_EQ(creados.size(), 1);
    // Group 2 is stored although the request carried 0, so it comes from the server's side. The
    // other letters are must change S, US_A_CARDO N and US_USA_QTZ S, the last two being the
    // reverse of the enrolment by formulas.
    EXPECT_TRUE(creados[0].contains(QStringLiteral("|2|S|N|S|"))) << creados[0].toStdString();
}

} // namespace cardo
