/*
 * Checks the updating of company databases at three levels: the list of choices over rows held in
 * memory, the screen that shows that list, and the shell with a server in process. A run takes a
 * chosen row's values to the source's function, and its counts come back as the row's status and
 * version. The list tests need no server; the others log in first and script the modal forms
 * before the call that opens them, since that call returns only when the forms are closed. The
 * last fixture also holds runs on the server and steps the polling by hand, so progress does not
 * depend on the clock.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "appserver/sistema/actualiza_bds_handlers.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"
#include "foundation/widgets/dialog_script.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/core/session_cookies.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "session/widgets/v_user_login.h"
#include "shell/acciones_shell.h"
#include "sistema/widgets/actualiza_bd_confirma.h"
#include "sistema/actualizar_bds_lista.h"
#include "shell/arranque_programa.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "sistema/widgets/sist_actualizar_dbs.h"
#include "shell/tests/shell_pantalla_prueba.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_set_table_model.h"

#include <QAbstractItemModelTester>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace cardo {

// A list of the update screen over fixed rows: code, version, target version, special scripts.
struct ShellActBDsFila
{
    // Identifies the row and also steers the fake run: "FALLA" makes it throw and "MAL" makes it
    // report errors. Other codes succeed.
    const char *codigo;
    // The version the database is at. A run that does not throw overwrites it, so the next read of
    // the list shows the new one.
    int version;
    // The version to update to. The row also offers it and the one before as its choices: 20 gives
    // "19" and "20".
    int aplica;
    // "S" where the database has special scripts, "N" where it has none; with "N" the fourth mark
    // of the row can't be turned on.
    const char *espc;
};

// Builds both halves of a source over one set of rows: `consulta` packs them as the server would,
// and `ejecuta` changes them as a run would. `enviados` and `nuevaVersion` are kept as plain
// pointers, so the caller's variables must outlive the list that uses the source.
ActualizarBDsLista::Fuente shellActBDsFuente(std::vector<ShellActBDsFila> filas,
                                             std::vector<VelaParams> *enviados, int *nuevaVersion)
{
    // Shared by the two lambdas, and by copies of the source, so that a version changed by
    // `ejecuta` is seen by the next `consulta`. It also keeps the rows alive after this function
    // returns.
    auto datos = std::make_shared<std::vector<ShellActBDsFila>>(std::move(filas));
    ActualizarBDsLista::Fuente fuente;
    fuente.consulta = [datos] {
        // The values given to `addRow` below follow the order of these fourteen fields; a field
        // added or moved here has to be matched there.
        DataPacketWriter writer({{QStringLiteral("DB_APLICAPATCH"), FieldType::Boolean},
                                 {QStringLiteral("DB_CODIGO"), FieldType::String, 10},
                                 {QStringLiteral("DB_DESCRIP"), FieldType::String, 50},
                                 {QStringLiteral("DB_TIPO"), FieldType::SmallInt},
                                 {QStringLiteral("DB_VERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICAVERSION"), FieldType::Integer},
                                 {QStringLiteral("DB_APLICADICCIONARIO"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAREPORTES"), FieldType::Boolean},
                                 {QStringLiteral("DB_APLICAESPECIALES"), FieldType::Boolean},
                                 {QStringLiteral("DB_STATUS"), FieldType::String, 255},
                                 {QStringLiteral("DB_PROCESO"), FieldType::Integer},
                                 {QStringLiteral("DB_VERSIONESPATCH"), FieldType::String, 255},
                                 {QStringLiteral("DB_ESPC"), FieldType::String, 1},
                                 {QStringLiteral("DB_AVANCE"), FieldType::Float}});
        // Packs the rows as they are at the time of the call, with no mark set, an empty status
        // and process 0. Whatever the list shows as chosen or done is therefore the list's own
        // work, not something read from here.
        for (const ShellActBDsFila &f : *datos) {
            writer.addRow({false, QString::fromLatin1(f.codigo),
                           QStringLiteral("Base ") + QString::fromLatin1(f.codigo), 4, f.version, f.aplica,
                           false, false, false, QString(), 0,
                           QStringLiteral("%1\r\n%2").arg(f.aplica - 1).arg(f.aplica),
                           QString::fromLatin1(f.espc), 0.0});
        }
        return OleVariant::fromByteArray(writer.packet());
    };
    // Plays one run. `valores` brings the row's values in and takes the results out, so it is
    // unpacked into parameters first and packed again at the end.
    fuente.ejecuta = [datos, enviados, nuevaVersion](OleVariant &valores) {
        VelaParams parametros;
        parametros.setVarValues(valores);
        // Recorded before the results are added, so a test sees just what the list sent; a run
        // that throws is recorded too.
        enviados->push_back(parametros);
        const QString codigo =
            parametros.at(parametros.indexOf(QStringLiteral("DB_CODIGO"))).value.toString();
        // Thrown before the row is touched: a failed run leaves the version as it was, and the row
        // is still behind its target.
        if (codigo == QLatin1String("FALLA")) {
            throw Error(QStringLiteral("La base de datos no responde"));
        }
        for (ShellActBDsFila &f : *datos) {
            if (QString::fromLatin1(f.codigo) == codigo) {
                // Read through the pointer at the time of the run, so a test can change the
                // version that later runs reach.
                f.version = *nuevaVersion;
            }
        }
        // "MAL" ends with 2 errors and 1 warning but its version has already moved above: a run
        // with errors is still a finished run, unlike one that throws.
        parametros.addInteger(QStringLiteral("PRO_ERRORES"), codigo == QLatin1String("MAL") ? 2 : 0);
        parametros.addInteger(QStringLiteral("PRO_ADVERTENCIAS"), codigo == QLatin1String("MAL") ? 1 : 0);
        // Numbers the runs by how many have been sent: the first gets 41, the second 42. It is
        // never 0, the value of a row that has not run.
        parametros.addInteger(QStringLiteral("DB_PROCESO"), 40 + int(enviados->size()));
        valores = parametros.varValues();
        return true;
    };
    return fuente;
}

// Writes the marks of the list as one word of four letters per row, in the order patch,
// dictionary, reports, special scripts. "NNNN SSSN" is a first row with nothing chosen and a
// second with all but the special scripts.
QString shellActBDsMarcas(ClientDataSet &cds)
{
    QStringList filas;
    for (int row = 0; row < cds.recordCount(); ++row) {
        QString fila;
        for (const char *campo :
             {"DB_APLICAPATCH", "DB_APLICADICCIONARIO", "DB_APLICAREPORTES", "DB_APLICAESPECIALES"}) {
            fila += cds.field(QLatin1String(campo)).editText(row);
        }
        filas.append(fila);
    }
    return filas.join(u' ');
}

// Drives the list with no screen: single marks first, then the choosing of many at once, then a
// run. The state carries over from one part to the next, so the order of the calls matters.
TEST(ShellActualizarBDsLista, theChoicesFollowTheRulesOfTheList)
{
    std::vector<VelaParams> enviados;
    int nueva = 20;
    // AL_DIA is at its target, CON_ESPC has special scripts, VIEJA has none.
    ActualizarBDsLista lista(shellActBDsFuente(
        {{"AL_DIA", 20, 20, "S"}, {"CON_ESPC", 18, 20, "S"}, {"VIEJA", 19, 20, "N"}}, &enviados, &nueva));
    lista.conecta();
    ClientDataSet &cds = lista.dataSet();
    // The model stays attached while the list changes below, so the tester checks the signals and
    // indexes of those changes as well as the first load.
    DataSetTableModel modelo(&cds);
    QAbstractItemModelTester tester(&modelo);
    // Fewer columns than the packet's fourteen fields: some fields are kept for the list's use and
    // not shown.
    EXPECT_EQ(modelo.columnCount(), 11);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), QStringLiteral(" "));
    EXPECT_EQ(modelo.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Actualizar a"));
    // Eleven cells need ten separators. The first cell and the last five are blank because unset
    // marks, an empty status and process 0 show no text.
    EXPECT_EQ(modelo.rowText(0), QStringLiteral("|AL_DIA|Base AL_DIA|Cardo Prueba|20|20|||||"));

    // Each step starts from the marks the step before left, so `marcas` is the state of the three
    // rows after it, not the effect of that step alone. `empresa` is the company being opened, or
    // empty when there is none.
    const struct
    {
        int row;
        const char *campo;
        const char *empresa;
        const char *marcas;
    } pasos[] = {
        {1, "DB_APLICAPATCH", "", "NNNN SSSS NNNN"},         // the patch brings the other three
        {2, "DB_APLICAPATCH", "", "NNNN SSSS SSSN"},         // special scripts only where there are
        {0, "DB_APLICAPATCH", "", "NNNN SSSS SSSN"},         // nothing to patch: stays off
        {2, "DB_APLICAESPECIALES", "", "NNNN SSSS SSSN"},    // none to apply
        {2, "DB_APLICADICCIONARIO", "", "NNNN SSSS SNSN"},   // off on its own
        {2, "DB_APLICAPATCH", "", "NNNN SSSS NNNN"},         // unticking takes the others along
        {2, "DB_APLICAREPORTES", "", "NNNN SSSS NNNN"},      // not without the patch
        {2, "DB_APLICAPATCH", "CON_ESPC", "NNNN SSSS NNNN"}, // another company's row: off
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.marcas);
        // Record numbers start at 1 and the rows of the table at 0. `cambiaMarca` is given no row:
        // it works on the current record.
        cds.setRecNo(p.row + 1);
        lista.cambiaMarca(QString::fromLatin1(p.campo), QString::fromLatin1(p.empresa));
        EXPECT_EQ(shellActBDsMarcas(cds), QString::fromLatin1(p.marcas));
    }
    // Choosing everything keeps to the same rules as single marks: AL_DIA is at version 20 of 20
    // and stays off, and VIEJA gets no special scripts.
    lista.selecciona(true, {});
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN SSSS SSSN"));
    lista.selecciona(false, {});
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN NNNN"));
    // With a code, only that company's row is chosen, and "vieja" finds VIEJA: codes are compared
    // without regard to case.
    lista.selecciona(true, QStringLiteral("vieja"));
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN SSSN"));
    // VIEJA is at 19, short of the 20 asked for. The same question is put again after the run,
    // when it has to be true.
    EXPECT_FALSE(lista.empresaActualizada(QStringLiteral("vieja"), 20));

    // A run sends every field of the row and leaves the result in it; the list is read again.
    EXPECT_EQ(lista.inicia(), 1);
    // Asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(enviados.size(), 1u);
    // Every field, and the mark of the run.
    EXPECT_EQ(enviados[0].count(), cds.fieldCount() + 1);
    EXPECT_EQ(enviados[0].at(1).name, QStringLiteral("DB_CODIGO"));
    EXPECT_EQ(enviados[0].at(1).value.toString(), QStringLiteral("VIEJA"));
    cds.setRecNo(3);
    EXPECT_EQ(cds.field(QStringLiteral("DB_STATUS")).asString(),
              QStringLiteral("Actualizada correctamente."));
    // The cell shows a fixed text, with its trailing space, in place of the process number it
    // holds; the number is what opens the log.
    EXPECT_EQ(cds.field(QStringLiteral("DB_PROCESO")).displayText(), QStringLiteral("Ver detalle "));
    EXPECT_EQ(cds.field(QStringLiteral("DB_VERSION")).asInteger(), 20);
    // The row has reached its target, so its marks are gone, and `inicia` below finds nothing left
    // to run and answers 0.
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("NNNN NNNN NNNN"));
    EXPECT_TRUE(lista.empresaActualizada(QStringLiteral("Vieja"), 20));
    // A code that is not in the list counts as not updated, whatever the version asked for.
    EXPECT_FALSE(lista.empresaActualizada(QStringLiteral("NO_ESTA"), 20));
    EXPECT_EQ(lista.inicia(), 0);
}

// Three rows at 19 of 20, one for each ending: a throw, a run with errors and a good one. The
// failing row comes first, so the other two prove that the loop goes on after it.
TEST(ShellActualizarBDsLista, aFailedRunLeavesItsMessageAndTheOthersGoOn)
{
    std::vector<VelaParams> enviados;
    int nueva = 20;
    ActualizarBDsLista lista(shellActBDsFuente(
        {{"FALLA", 19, 20, "N"}, {"MAL", 19, 20, "N"}, {"OTRA", 19, 20, "N"}}, &enviados, &nueva));
    lista.conecta();
    lista.selecciona(true, {});
    int avances = 0;
    // The answer counts the runs started, not those that went well, so the failed one is among the
    // three.
    EXPECT_EQ(lista.inicia([&avances] { ++avances; }), 3);
    // Two calls for each of the three rows make six; the row that fails gives its two as well, so
    // a caller that counts calls for a progress display still reaches the end.
    EXPECT_EQ(avances, 6);
    ClientDataSet &cds = lista.dataSet();
    const Field &status = cds.field(QStringLiteral("DB_STATUS"));
    EXPECT_EQ(status.displayText(0), QStringLiteral("La base de datos no responde"));
    EXPECT_EQ(status.displayText(1), QStringLiteral("2 error(es) con 1 advertencia(s)"));
    EXPECT_EQ(status.displayText(2), QStringLiteral("Actualizada correctamente."));
    // The failed row stays chosen for another try.
    EXPECT_EQ(shellActBDsMarcas(cds), QStringLiteral("SSSN NNNN NNNN"));

    // The endings the runs above do not give: none of either, warnings alone and errors alone.
    // Together with MAL's text they cover the four combinations.
    const struct
    {
        int errores;
        int advertencias;
        const char *texto;
    } casos[] = {{0, 0, "Actualizada correctamente."},
                 {0, 3, "Actualizada con 3 advertencia(s)"},
                 {4, 0, "4 error(es)"}};
    for (const auto &c : casos) {
        EXPECT_EQ(ActualizarBDsLista::estadoResultado(c.errores, c.advertencias),
                  QString::fromLatin1(c.texto));
    }
}

// The version list stands over the target version's cell of a chosen row only, offers the
// row's versions, and what is chosen there is the row's target.
TEST(ShellActualizarBDsLista, theVersionListSitsOverTheTargetOfAChosenRow)
{
    // No run is started in this test: the source needs somewhere to write, but `enviados` and
    // `nuevaVersion` are not looked at.
    std::vector<VelaParams> enviados;
    int nuevaVersion = 0;
    SistActualizarDBs pantalla(
        [] { return 20; }, nullptr,
        shellActBDsFuente({{"NUEVA", 20, 20, "N"}, {"VIEJA", 10, 20, "N"}}, &enviados, &nuevaVersion));
    pantalla.show();
    // Chooses VIEJA only, as NUEVA is already at its target. That gives one row where the version
    // list may appear and one where it may not.
    pantalla.actTodos()->trigger();
    QTableView &grid = *pantalla.grid();
    // The column number comes from the model under the grid's proxy and is then used on the proxy
    // itself, which works as long as the proxy keeps the columns in their order.
    const int columna =
        static_cast<DataSetTableModel *>(static_cast<QAbstractProxyModel *>(grid.model())->sourceModel())
            ->columnOf(QStringLiteral("DB_APLICAVERSION"));
    // The right column but a row not chosen. The next position is the chosen row on another
    // column; both conditions must hold before the list shows.
    grid.setCurrentIndex(grid.model()->index(0, columna));
    EXPECT_FALSE(pantalla.cmbVersion()->isVisible());
    grid.setCurrentIndex(grid.model()->index(1, 0));
    EXPECT_FALSE(pantalla.cmbVersion()->isVisible());
    grid.setCurrentIndex(grid.model()->index(1, columna));
    ASSERT_TRUE(pantalla.cmbVersion()->isVisible());
    // `visualRect` answers in the coordinates of the grid's viewport, so the list has to be placed
    // in those too, or it would be off by the size of the headers.
    EXPECT_EQ(pantalla.cmbVersion()->geometry(), grid.visualRect(grid.currentIndex()));
    ASSERT_EQ(pantalla.cmbVersion()->count(), 2);
    EXPECT_EQ(pantalla.cmbVersion()->currentText(), QStringLiteral("20"));
    testing::capturaSiSePide(&pantalla, QStringLiteral("shell_actualizar_bds_version"));
    pantalla.cmbVersion()->setCurrentIndex(0);
    // Qt emits `activated` for a choice made by the user, not for `setCurrentIndex`, so the test
    // emits it. Index 0 is "19", the lower of the two versions offered for a target of 20.
    emit pantalla.cmbVersion()->activated(0);
    EXPECT_EQ(pantalla.lista().dataSet().field(QStringLiteral("DB_APLICAVERSION")).editText(1),
              QStringLiteral("19"));

    // A key typed on the cell reaches the list, which takes the focus; Enter there goes back to
    // the grid on the next column the user changes.
    const auto *modelo =
        static_cast<DataSetTableModel *>(static_cast<QAbstractProxyModel *>(grid.model())->sourceModel());
    // Of "19" and "20" only the second begins with 2, so one key is enough to choose it and store
    // it in the row.
    QTest::keyClick(&grid, Qt::Key_2);
    EXPECT_EQ(pantalla.lista().dataSet().field(QStringLiteral("DB_APLICAVERSION")).editText(1),
              QStringLiteral("20"));
    EXPECT_EQ(grid.currentIndex().column(), columna) << "a typed key does not leave the cell";
    // Sent to the list and not to the grid, because the key before moved the focus there. The
    // columns between, which the user can't change, are skipped.
    QTest::keyClick(pantalla.cmbVersion(), Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.currentIndex().column(), modelo->columnOf(QStringLiteral("DB_APLICADICCIONARIO")));
    EXPECT_FALSE(pantalla.cmbVersion()->isVisible());
    // Tab on the cell is the grid's own.
    grid.setCurrentIndex(grid.model()->index(1, columna));
    ASSERT_TRUE(pantalla.cmbVersion()->isVisible());
    // The version must still be 20 afterwards: a Tab passed on to the list as if it were typed
    // text could change the choice.
    QTest::keyClick(&grid, Qt::Key_Tab);
    EXPECT_EQ(pantalla.lista().dataSet().field(QStringLiteral("DB_APLICAVERSION")).editText(1),
              QStringLiteral("20"));
}

// A refresh copies each fresh row into the row of its own database, whatever order the server
// gives them in; a database the fresh list lacks keeps its row as it was.
TEST(ShellActualizarBDsLista, aRefreshMatchesTheRowsByTheirDatabaseCode)
{
    std::vector<VelaParams> enviados;
    int nuevaVersion = 0;
    ActualizarBDsLista::Fuente primera = shellActBDsFuente(
        {{"ALFA", 1, 3, "N"}, {"BETA", 1, 3, "N"}, {"GAMA", 1, 3, "N"}}, &enviados, &nuevaVersion);
    // Differs from the first list in four ways: another order, no ALFA, "beta" in lower case and
    // now at its target, and a higher target for GAMA.
    ActualizarBDsLista::Fuente fresca =
        shellActBDsFuente({{"GAMA", 1, 4, "N"}, {"beta", 3, 3, "N"}}, &enviados, &nuevaVersion);
    int lecturas = 0;
    ActualizarBDsLista::Fuente fuente = primera;
    // The first read, by `conecta`, gets the old rows and later reads get the fresh ones. The
    // lambda holds references, so the two sources and the counter must live as long as the list.
    fuente.consulta = [&] { return ++lecturas == 1 ? primera.consulta() : fresca.consulta(); };
    ActualizarBDsLista lista(fuente);
    lista.conecta();
    lista.selecciona(true, {});
    ClientDataSet &cds = lista.dataSet();
    cds.setRecNo(3);
    lista.refresca();
    // The refresh goes through the records to update them but has to leave the user on the one he
    // was on.
    EXPECT_EQ(cds.recNo(), 3);
    QStringList filas;
    for (int row = 0; row < cds.recordCount(); ++row) {
        filas.append(QStringLiteral("%1 %2>%3 %4")
                         .arg(cds.field(QStringLiteral("DB_CODIGO")).displayText(row),
                              cds.field(QStringLiteral("DB_VERSION")).displayText(row),
                              cds.field(QStringLiteral("DB_APLICAVERSION")).displayText(row),
                              cds.field(QStringLiteral("DB_APLICAPATCH")).editText(row)));
    }
    // ALFA, absent from the fresh list, is untouched. BETA is at 3 of 3 and loses its mark, while
    // GAMA takes the new target 4 and stays chosen because it is still behind.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("ALFA 1>3 S"), QStringLiteral("BETA 3>3 N"),
                                  QStringLiteral("GAMA 1>4 S")}));
}

// The screen and the shell against the stand-in server in process.
class ShellActualizaBDTest : public ShellServidorTest
{
protected:
    // The client and the window are made here, but nobody is logged in: each test does that
    // itself, after preparing the companies and rights it needs.
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        const std::vector<int> versiones = ServerStorage::versionesEmpresa();
        // The element before the last is read below, so there must be two versions at least. The
        // tests take the last one as the newest.
        ASSERT_GE(versiones.size(), 2u);
        penultima = versiones[versiones.size() - 2];
        ultima = versiones.back();
    }

    // The only company is one whose database an update has not reached.
    void soloEmpresaAnterior()
    {
        // Created one version behind, so an update of this company has a single step to do.
        appserverTestCreaEmpresa(server->storage(), QStringLiteral("ANTERIOR"),
                                 QStringLiteral("Empresa anterior"), penultima);
        // Takes DEMO off the table of companies, so that opening goes straight to ANTERIOR and no
        // form to choose a company has to be scripted.
        sqlExec(server->storage().sistema(), QStringLiteral("DELETE FROM COMPANY WHERE CM_CODIGO = 'DEMO'"));
    }

    // Version numbers taken from the server's own list in `SetUp`, so the tests still hold when a
    // version is added to it.
    int penultima = 0;
    int ultima = 0;
};

// The whole way through: warning, screen, run and opening happen inside one call of `beforeRun`,
// which goes on opening the company once the screen closes.
TEST_F(ShellActualizaBDTest, updatingTheCompanyFromTheWarningOpensItAndThenItOpensWithoutOne)
{
    soloEmpresaAnterior();
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    shell->show();
    {
        // The answers are used in the order given: the first form shown must be the warning and
        // the second the update screen. They are queued before `beforeRun`, which blocks while a
        // form is open.
        ModalScript forms;
        forms.answer([&](QDialog &form) {
            auto *aviso = qobject_cast<ActualizaBDConfirma *>(&form);
            ASSERT_NE(aviso, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(aviso->texto()->text(), ActualizaBDConfirma::mensaje(penultima, ultima));
            EXPECT_TRUE(aviso->actualizar()->isEnabled());
            // Updating is the choice already made when the warning opens, so pressing OK with
            // nothing else touched leads to the screen.
            EXPECT_TRUE(aviso->actualizar()->isChecked());
            aviso->ok()->click();
        });
        forms.answer([&](QDialog &form) {
            auto *pantalla = qobject_cast<SistActualizarDBs *>(&form);
            ASSERT_NE(pantalla, nullptr) << form.objectName().toStdString();
            EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Actualización de Base de Datos"));
            EXPECT_EQ(pantalla->empresa(), QStringLiteral("ANTERIOR"));
            QAbstractItemModelTester tester(pantalla->grid()->model());
            ClientDataSet &cds = pantalla->lista().dataSet();
            ASSERT_EQ(cds.recordCount(), 1);
            // Opened for one company, the screen comes with that row already chosen, and "Iniciar"
            // can be pressed at once.
            EXPECT_TRUE(cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean());
            EXPECT_EQ(pantalla->grid()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
            testing::capturaSiSePide(pantalla, QStringLiteral("shell_actualizar_bds_antes"));
            pantalla->actIniciar()->trigger();
            // The run goes on in the background and `trigger` returns before it ends. Stepping the
            // progress in each turn of the wait lets the test see the end without waiting for the
            // screen's own interval.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    pantalla->pasoAvance();
                    return !pantalla->actualizando();
                },
                60'000));
            EXPECT_EQ(cds.field(QStringLiteral("DB_STATUS")).asString(),
                      QStringLiteral("Actualizada correctamente."));
            EXPECT_EQ(cds.field(QStringLiteral("DB_VERSION")).asInteger(), ultima);
            EXPECT_FALSE(cds.field(QStringLiteral("DB_APLICAPATCH")).asBoolean());
            // At its target the row has nothing to apply, so its check box is disabled as well as
            // unticked.
            EXPECT_FALSE(pantalla->grid()->model()->flags(pantalla->grid()->model()->index(0, 0)) &
                         Qt::ItemIsEnabled);
            testing::capturaSiSePide(pantalla, QStringLiteral("shell_actualizar_bds_despues"));
            pantalla->findChild<QPushButton *>(QStringLiteral("btnSalir"))->click();
        });
        shell->beforeRun();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    ASSERT_TRUE(dm->cliente().empresaAbierta());
    // Asked of the server's storage, not of the screen, so it proves that the database itself was
    // updated.
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), ultima);

    // Opened again, the company asks nothing.
    shell->cierraEmpresa();
    {
        ModalScript forms;
        // The script has no answers this time; that it saw no form shows that the version is
        // compared anew at each opening.
        shell->abreEmpresa(false);
        EXPECT_TRUE(forms.shown().empty());
    }
    EXPECT_TRUE(dm->cliente().empresaAbierta());
}

// Accepting the warning is not enough: what decides is whether the database was brought up to date
// by the time the screen closes. If it was not, the company stays closed and the shell is left in
// system mode.
TEST_F(ShellActualizaBDTest, leavingTheScreenWithoutUpdatingKeepsTheCompanyClosed)
{
    soloEmpresaAnterior();
    ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
    {
        ModalScript forms;
        forms.answer([](QDialog &form) { static_cast<VelaDlgModal &>(form).ok()->click(); });
        forms.answer([](QDialog &form) {
            auto &pantalla = static_cast<SistActualizarDBs &>(form);
            // Only the opening company's database can be chosen: unticked, nothing runs.
            pantalla.actNinguno()->trigger();
            DialogScript boxes;
            // The message box blocks too, so its answer has to be ready before `actIniciar` is
            // triggered.
            boxes.answer(mrOk);
            pantalla.actIniciar()->trigger();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].titulo, QStringLiteral("Actualización de Base de Datos"));
            EXPECT_EQ(boxes.shown()[0].mensaje, QStringLiteral("Seleccionar al menos una Base de Datos"));
            pantalla.actSalir()->trigger();
        });
        shell->beforeRun();
        // The forms above are cast without a check, so this list of names, in order, is what
        // confirms that they were the ones expected.
        EXPECT_EQ(forms.shown(), (std::vector<QString>{QStringLiteral("ActualizaBDConfirma_DevEx"),
                                                       QStringLiteral("SistActualizarDBs_DevEx")}));
    }
    EXPECT_FALSE(dm->cliente().empresaAbierta());
    EXPECT_TRUE(shell->modoSistema());
    EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), penultima);
}

// Opening the outdated only company: an administrator's answers (and the title bar's close) do
// what each says; another user is not asked and works with the company as it is.
TEST_F(ShellActualizaBDTest, eachAnswerAtOpeningAnOutdatedCompanyDoesWhatItSays)
{
    soloEmpresaAnterior();
    // Gives the right on the new company to number 2, the one USUARIO works under, as the test of
    // right 717 below shows by switching it. The user's case needs the company to open for him.
    server->rights().asignaDerecho(2, QStringLiteral("ANTERIOR"), 1, 1);
    // No case updates anything, so each one finds the company as outdated as the first did. With a
    // single company, "otra" and "cerrar" come back to the same warning, which is why they need a
    // second answer.
    const struct
    {
        const char *usuario;
        std::vector<const char *> respuestas; // in turn: the choice, "cerrar" for the title bar
        bool abierta;
        bool modoSistema;
    } casos[] = {
        {"ADMIN", {"continuar"}, true, false},
        {"ADMIN", {"otra", "continuar"}, true, false},
        {"ADMIN", {"cerrar", "continuar"}, true, false},
        {"ADMIN", {"configurar"}, false, true},
        {"USUARIO", {}, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + (c.respuestas.empty() ? "" : c.respuestas.front()));
        const bool admin = QByteArray(c.usuario) == "ADMIN";
        ASSERT_TRUE(
            entra(QLatin1String(c.usuario), admin ? appserverTestAdminClave() : appserverTestUsuarioClave()));
        {
            ModalScript forms;
            for (const char *r : c.respuestas) {
                // `r` is captured by value because the lambda runs later, inside `beforeRun`, when
                // the loop has moved on.
                forms.answer([r](QDialog &form) {
                    auto *aviso = qobject_cast<ActualizaBDConfirma *>(&form);
                    ASSERT_NE(aviso, nullptr) << form.objectName().toStdString();
                    const QByteArray respuesta(r);
                    if (respuesta == "cerrar") {
                        aviso->reject();
                        return;
                    }
                    // Whatever is not "continuar" or "otra" ends as "configurar", so a misspelt
                    // word in the table would choose that one.
                    QRadioButton *opcion = respuesta == "continuar" ? aviso->continuar()
                                           : respuesta == "otra"    ? aviso->seleccionarOtra()
                                                                    : aviso->configurar();
                    ASSERT_TRUE(opcion->isEnabled());
                    opcion->setChecked(true);
                    aviso->ok()->click();
                });
            }
            shell->beforeRun();
            // No answer may be left over: it would mean that the warning came up fewer times than
            // the case says. For USUARIO there are none to begin with.
            EXPECT_EQ(forms.pendingAnswers(), 0);
        }
        EXPECT_EQ(dm->cliente().empresaAbierta(), c.abierta);
        EXPECT_EQ(shell->modoSistema(), c.modoSistema);
        EXPECT_EQ(server->storage().versionEmpresa(QStringLiteral("ANTERIOR")), penultima);
        shell->logoutUsuario();
        // The old window is destroyed before the new one is built. With the assignment alone both
        // would exist for a moment over the same data modules, since the right side is evaluated
        // first.
        shell.reset();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    }
}

// Checks the right on both sides: the window disables the action, and the server refuses the list
// even when the screen is built without going through the action.
TEST_F(ShellActualizaBDTest, theSystemActionFollowsRight717AndTheServerRefusesWithoutIt)
{
    // Clears a set of other rights, of which 164 is then given back, so the two passes differ in
    // right 717 alone.
    for (const int g : {1, 53, 69, 112, 471, 129, 134, 164, 201}) {
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), g, 0);
    }
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 164, 1);
    for (const bool conDerecho : {false, true}) {
        SCOPED_TRACE(conDerecho);
        // Set before the login, so that the session starts with the right as this pass wants it.
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), 717, conDerecho ? 1 : 0);
        ASSERT_TRUE(entra(QStringLiteral("USUARIO"), appserverTestUsuarioClave()));
        shell->beforeRun();
        ASSERT_TRUE(dm->cliente().empresaAbierta());
        QAction *accion = shell->acciones().accion(QStringLiteral("_Sist_Actualizar_BDs"));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->isEnabled(), conDerecho);
        if (conDerecho) {
            ModalScript forms;
            forms.answer([](QDialog &form) {
                auto &pantalla = static_cast<SistActualizarDBs &>(form);
                // From the system action there is no company being opened, so the screen has no
                // company of its own and offers the whole list, here DEMO alone.
                EXPECT_TRUE(pantalla.empresa().isEmpty());
                EXPECT_EQ(pantalla.lista().dataSet().recordCount(), 1);
                pantalla.actSalir()->trigger();
            });
            accion->trigger();
            EXPECT_EQ(forms.shown(), std::vector<QString>{QStringLiteral("SistActualizarDBs_DevEx")});
        } else {
            try {
                // The list is read in the constructor, so the refusal comes out of it as an
                // exception. Reaching the next line means that the server answered.
                SistActualizarDBs pantalla([] { return 0; });
                ADD_FAILURE() << "the list was read without the right";
            } catch (const Error &error) {
                EXPECT_EQ(error.message(), QString::fromUtf8("No tiene derecho para esta operación"));
            }
        }
        shell->logoutUsuario();
        shell.reset();
        shell = arrancaVentanaPrincipal(*dm, CardoShell::Opciones{registro, {}});
    }
}

// Two databases, two steps from the newest version each, updated side by side from the system
// action: the runs hold after their first step until the test lets them go, and the screen's
// progress threads poll only when stepped.
class ShellActualizaBDsSimultaneasTest : public ShellActualizaBDTest
{
protected:
    void SetUp() override
    {
        ShellActualizaBDTest::SetUp();
        const std::vector<int> versiones = ServerStorage::versionesEmpresa();
        ASSERT_GE(versiones.size(), 3u);
        // The third from the end: two steps to the newest, so a run held after the first stands at
        // 50 percent.
        const int anterior = versiones[versiones.size() - 3];
        for (const char *codigo : {"ALFA", "BETA"}) {
            appserverTestCreaEmpresa(server->storage(), QLatin1String(codigo),
                                     QStringLiteral("Empresa ") + QLatin1String(codigo), anterior);
        }
        sqlExec(server->storage().sistema(), QStringLiteral("DELETE FROM COMPANY WHERE CM_CODIGO = 'DEMO'"));
        // The interval is a static setting that outlives this screen and this test, so the old
        // value is kept for `TearDown` to put back.
        intervalo = SistActualizarDBs::intervaloAvance();
        // The threads poll when the test steps them, never by the clock.
        SistActualizarDBs::setIntervaloAvance(24 * 3600 * 1000);
    }

    void TearDown() override
    {
        // Comes first because held runs wait on this fixture's mutex and condition. A test that
        // failed halfway would otherwise leave them waiting while the server and the fixture are
        // taken down.
        suelta();
        // The hooks hold pointers into this fixture, so they are removed before it goes away.
        ActualizaBDsHandlers::setPruebas({});
        SistActualizarDBs::setIntervaloAvance(intervalo);
        ShellActualizaBDTest::TearDown();
    }

    // The runs wait after their first step while retenidas.
    ActualizaBDsHandlers::Pruebas reteniendo()
    {
        // Only the hook that holds the runs is filled in; a test adds its own to the copy it gets
        // and then passes it to `setPruebas`.
        ActualizaBDsHandlers::Pruebas p;
        p.trasPaso = [this](const QString &, int paso, int) {
            std::unique_lock lock(m_mutex);
            // Step 1 waits while `retenidas` is true and later steps pass. The condition is
            // checked before waiting, so a run that arrives after the release does not stop. It
            // blocks the thread that runs the update, which must not be the test's own.
            m_cambio.wait(lock, [this, paso] { return !retenidas || paso > 1; });
        };
        return p;
    }

    // Lets go of the runs waiting now and of those still to come. `retenidas` is not set back, so
    // a second call, such as the one in `TearDown`, changes nothing.
    void suelta()
    {
        const std::lock_guard lock(m_mutex);
        retenidas = false;
        m_cambio.notify_all();
    }

    // Steps the progress threads until the condition holds.
    static bool hasta(SistActualizarDBs &pantalla, const std::function<bool()> &condicion)
    {
        // `qWaitFor` handles events between its tries, which is how the threads' news reaches the
        // rows. Without the step in each try the percentages would stand still, as the interval is
        // a whole day.
        return QTest::qWaitFor(
            [&] {
                pantalla.pasoAvance();
                return condicion();
            },
            60'000);
    }

    static QString celda(SistActualizarDBs &pantalla, const char *codigo, const char *campo)
    {
        ClientDataSet &cds = pantalla.lista().dataSet();
        const int fila = pantalla.lista().filaDe(QLatin1String(codigo));
        // `filaDe` counts from 1 and gives less than 1 for a code it doesn't find, while
        // `displayText` counts from 0. The "?" matches no expected status and reads as 0 percent,
        // so a lost row fails the check.
        return fila < 1 ? QStringLiteral("?") : cds.field(QLatin1String(campo)).displayText(fila - 1);
    }

    // Opens the screen from the system action, as the administrator in a company.
    // visores: the forms that the screen opens in turn, each closed at once.
    void abrePantalla(const std::function<void(SistActualizarDBs &)> &haz, int visores = 0)
    {
        ASSERT_TRUE(entra(QStringLiteral("ADMIN"), appserverTestAdminClave()));
        ModalScript forms;
        // `haz` runs inside the `trigger` below and has to close the screen itself, or the call
        // would not return.
        forms.answer([&](QDialog &form) { haz(static_cast<SistActualizarDBs &>(form)); });
        for (int i = 0; i < visores; ++i) {
            forms.answer([this](QDialog &form) {
                vistos.append(form.objectName());
                form.reject();
            });
        }
        QAction *accion = shell->acciones().accion(QStringLiteral("_Sist_Actualizar_BDs"));
        ASSERT_NE(accion, nullptr);
        accion->trigger();
        // Fails if fewer viewers opened than `visores` says, as each one uses up one answer.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }

    int intervalo = 500;
    // The names of the viewers closed so far; a test compares its size before and after to see
    // that one opened.
    QStringList vistos;
    // True from the start, so the first run is already held. It is read by the threads of the runs
    // and written by the test, both under `m_mutex`.
    bool retenidas = true;
    std::mutex m_mutex;
    std::condition_variable m_cambio;
};

// Both bars advance while both runs are held, the screen refuses to close until both end, and
// each status follows its run's counts; "Ver detalle " then opens that run's log.
TEST_F(ShellActualizaBDsSimultaneasTest, twoDatabasesUpdateSideBySide)
{
    // The counts are added to the hooks before `setPruebas`, and that before the screen starts the
    // runs. Only BETA reports errors, which shows that the results of the two runs are not mixed
    // up.
    ActualizaBDsHandlers::Pruebas p = reteniendo();
    p.errores = [](const QString &codigo) { return codigo == QLatin1String("BETA") ? 2 : 0; };
    p.advertencias = [](const QString &codigo) { return codigo == QLatin1String("BETA") ? 1 : 0; };
    ActualizaBDsHandlers::setPruebas(p);
    const int ultimaVersion = ServerStorage::ultimaVersionEmpresa();
    abrePantalla(
        [&](SistActualizarDBs &pantalla) {
            pantalla.actTodos()->trigger();
            pantalla.actIniciar()->trigger();
            ASSERT_TRUE(pantalla.actualizando());
            // Both at 50 at the same time is the proof that they run side by side: one after the
            // other, the second would be at 0 while the first is held.
            ASSERT_TRUE(hasta(pantalla, [&] {
                return celda(pantalla, "ALFA", "DB_AVANCE").toDouble() == 50 &&
                       celda(pantalla, "BETA", "DB_AVANCE").toDouble() == 50;
            }));
            for (QAction *a : {pantalla.actTodos(), pantalla.actNinguno(), pantalla.actIniciar(),
                               pantalla.actSalir(), pantalla.actActualizarTabla()}) {
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            }
            // A refused close leaves the form open with its runs going on; the same call closes it
            // when nothing is running.
            pantalla.reject();
            EXPECT_TRUE(pantalla.isVisible());
            EXPECT_EQ(celda(pantalla, "ALFA", "DB_STATUS"), QStringLiteral("Iniciando..."));
            EXPECT_NE(celda(pantalla, "ALFA", "DB_PROCESO"), QString());
            testing::capturaSiSePide(&pantalla, QStringLiteral("shell_actualizar_bds_avance"));
            // Released only after the checks above, which need the runs to be still going.
            suelta();
            ASSERT_TRUE(hasta(pantalla, [&] { return !pantalla.actualizando(); }));
            EXPECT_EQ(celda(pantalla, "ALFA", "DB_STATUS"), QStringLiteral("Actualizada correctamente."));
            EXPECT_EQ(celda(pantalla, "BETA", "DB_STATUS"),
                      QStringLiteral("2 error(es) con 1 advertencia(s)"));
            EXPECT_EQ(celda(pantalla, "ALFA", "DB_VERSION").toInt(), ultimaVersion);
            EXPECT_TRUE(pantalla.actSalir()->isEnabled());
            testing::capturaSiSePide(&pantalla, QStringLiteral("shell_actualizar_bds_fin"));

            // Each run's log, from its own database.
            for (const char *codigo : {"ALFA", "BETA"}) {
                SCOPED_TRACE(codigo);
                ClientDataSet &lista = pantalla.lista().dataSet();
                // The number from `filaDe` goes in as it is, since `setRecNo` counts from 1 too.
                lista.setRecNo(pantalla.lista().filaDe(QLatin1String(codigo)));
                const int folio = lista.field(QStringLiteral("DB_PROCESO")).asInteger();
                ASSERT_GT(folio, 0);
                const qsizetype antes = vistos.size();
                pantalla.verDetalle(pantalla.lista().filaDe(QLatin1String(codigo)));
                // The viewer is modal and the script closes it at once, so it has already been
                // seen when `verDetalle` returns.
                EXPECT_EQ(vistos.size(), antes + 1);
                ClientDataSet &procesos = dm->procesos().consultas().cdsProcesos();
                ASSERT_EQ(procesos.recordCount(), 1);
                EXPECT_EQ(procesos.field(QStringLiteral("PC_NUMERO")).asInteger(), folio);
            }
            pantalla.actSalir()->trigger();
        },
        2);
    // Checked after the screen has gone, in each database: the newest version, and a process row
    // with "2|2", two steps done of two.
    for (const char *codigo : {"ALFA", "BETA"}) {
        EXPECT_EQ(server->storage().versionEmpresa(QLatin1String(codigo)), ultimaVersion);
        EXPECT_EQ(sqlScalar(server->storage().empresa(QLatin1String(codigo)),
                            QStringLiteral(
                                "SELECT PC_PASO || '|' || PC_MAXIMO FROM PROCESO WHERE PC_PROCESO = 183"))
                      .toString(),
                  QStringLiteral("2|2"));
    }
}

// A run the server refuses to start leaves its message on its row while the other one ends;
// a poll that fails ends its thread, its row keeps the last percentage, and the screen is usable
// again once the runs have ended.
TEST_F(ShellActualizaBDsSimultaneasTest, aFailingStartOrPollEndsOnlyItsOwnRun)
{
    ActualizaBDsHandlers::Pruebas p = reteniendo();
    // Throws for ALFA alone, before its run begins, so BETA starts and is held as usual.
    p.alIniciar = [](const QString &codigo) {
        if (codigo == QLatin1String("ALFA")) {
            throw Error(QStringLiteral("La base de datos ALFA está en uso"));
        }
    };
    // Atomic because the test changes it while other threads may be reading it in the hook. It
    // begins false so that BETA's polls work until the row shows 50.
    std::atomic<bool> fallaAvance{false};
    p.alAvance = [&fallaAvance](const QString &codigo) {
        if (codigo == QLatin1String("BETA") && fallaAvance) {
            throw Error(QStringLiteral("Sin respuesta"));
        }
    };
    ActualizaBDsHandlers::setPruebas(p);
    // The refused run ends as a failed process, which says so.
    DialogScript cajas;
    cajas.answer(mrOk);
    abrePantalla([&](SistActualizarDBs &pantalla) {
        pantalla.actTodos()->trigger();
        pantalla.actIniciar()->trigger();
        ASSERT_TRUE(hasta(pantalla, [&] {
            return celda(pantalla, "ALFA", "DB_STATUS") ==
                       QStringLiteral("La base de datos ALFA está en uso") &&
                   celda(pantalla, "BETA", "DB_AVANCE").toDouble() == 50;
        }));
        // One run has failed and the other is held: the screen stays busy as long as one of them
        // is being followed.
        EXPECT_TRUE(pantalla.actualizando());
        fallaAvance = true;
        // BETA's run is still held on the server here, so the screen is freed by the end of the
        // polling, not by the end of the run.
        ASSERT_TRUE(hasta(pantalla, [&] { return !pantalla.actualizando(); }));
        EXPECT_TRUE(pantalla.actIniciar()->isEnabled());
        EXPECT_EQ(celda(pantalla, "ALFA", "DB_STATUS"), QStringLiteral("La base de datos ALFA está en uso"));
        testing::capturaSiSePide(&pantalla, QStringLiteral("shell_actualizar_bds_fallas"));
        // Has to come after the check that the screen is free again; released earlier, the run
        // could have ended by itself and proved nothing about the failed poll.
        suelta();
        // The held run still ends on the server and its result reaches its row.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // No `pasoAvance` here: the polling of BETA is over, and the result comes by the
                // run's own answer, which needs only the event loop.
                return celda(pantalla, "BETA", "DB_STATUS") == QStringLiteral("Actualizada correctamente.");
            },
            60'000));
        pantalla.actSalir()->trigger();
    });
}

} // namespace cardo
