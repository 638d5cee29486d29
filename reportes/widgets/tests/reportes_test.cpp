/*
 * Drives the report explorer's window through its tabs, searches, favourites, rights, deletions,
 * export and import. The fixture answers the explorer's questions with lambdas that read its own
 * fields, so a test can change derechos, modoSuper or aImportar while the window is open. Explorer
 * and helpers share the dataset of dm: the helpers read from it what the current tab and search
 * leave visible, and turn a report's name into its row. Boxes are answered and recorded by
 * DialogScript or VcdsTestDialogs, and the tests check their exact text and order.
 */
#include "reportes/widgets/reportes.h"

#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"
#include "test_support/captura_skin.h"
#include "ui/data/vela_grid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// The report explorer over the demo company's catalogue (classification 4 "Empleados" holds the
// employees' reports, 2 the payroll's), with rights per classification that each test sets.
class ReportesExploradorTest : public ListadoDemoTest
{
protected:
    // Builds a connected, visible explorer that the caller owns. Its services point back to the
    // fixture, so it must be gone before the fixture is. The connection is checked with EXPECT
    // because ASSERT can't be used in a function that returns a value.
    std::unique_ptr<Reportes> abre()
    {
        ServiciosExplorador s;
        s.clasificaciones = [] {
            return QList<std::pair<QString, int>>{{QStringLiteral("Empleados"), 4},
                                                  {QString::fromUtf8("Nómina"), 2}};
        };
        // A classification missing from the map gets 0, that is, no right at all.
        s.derechosClasifi = [this](int clasifi) { return derechos.value(clasifi, 0); };
        s.usuario = [this] { return sesion.usuario(); };
        s.modoSuper = [this] { return modoSuper; };
        // An empty aImportar plays the user who cancels the choice of files.
        s.escogeArchivosImportar = [this](const QString &, QStringList &archivos) {
            archivos = aImportar;
            return !archivos.isEmpty();
        };
        s.carpetaDefault = [this] { return carpeta.path(); };
        auto explorador = std::make_unique<Reportes>(*dm, s);
        explorador->resize(1000, 600);
        EXPECT_TRUE(explorador->doConnect());
        explorador->show();
        return explorador;
    }

    // Walks the dataset with its own cursor and leaves it past the last record. A test that needs
    // a current report therefore sets the grid's row after calling this, or fila, which uses it.
    QStringList nombres()
    {
        QStringList lista;
        ClientDataSet &ds = dm->cdsReportes();
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(ds.field(QStringLiteral("RE_NOMBRE")).asString());
        }
        return lista;
    }

    // Moves the shared cursor in the same way as nombres.
    QList<int> codigos()
    {
        QList<int> lista;
        ClientDataSet &ds = dm->cdsReportes();
        for (ds.first(); !ds.eof(); ds.next()) {
            lista.append(ds.field(QStringLiteral("RE_CODIGO")).asInteger());
        }
        return lista;
    }

    // Needs at least one row, as the first of the list also becomes the current one. The rows must
    // be valid for the list as it stands now: a deletion or a search shifts them.
    void selecciona(Reportes &e, std::initializer_list<int> filas)
    {
        e.setSeleccionMultiple(true);
        e.grid()->selectionModel()->clearSelection();
        for (const int f : filas) {
            e.grid()->selectionModel()->select(e.grid()->model()->index(f, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the current index without touching the selection just made; the default
        // way of setting it could replace the several rows by one.
        e.grid()->selectionModel()->setCurrentIndex(e.grid()->model()->index(*filas.begin(), 0),
                                                    QItemSelectionModel::NoUpdate);
    }

    // The position in the dataset, counted from 0, is used as the grid's row, which holds while
    // the grid shows the records in the dataset's order. A name that is not visible gives -1.
    int fila(const char *nombre)
    {
        const QStringList lista = nombres();
        return int(lista.indexOf(QString::fromUtf8(nombre)));
    }

    // Rights as bits for each classification: 0x1F is 11111, the five bits set. The tests use 0x1
    // for consulting alone and 0x1B for everything but deleting.
    QMap<int, int> derechos{{4, 0x1F}, {2, 0x1F}};
    bool modoSuper = false;
    QStringList aImportar;
};

TEST_F(ReportesExploradorTest, tabsAndSearchesByNameCodePrefixClassificationAndTable)
{
    auto e = abre();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Explorador de Reportes"));
    EXPECT_EQ(e->pestanias()->currentIndex(), int(Reportes::tabReportes))
        << "no favourites: the catalogue first";
    EXPECT_EQ(e->grid()->currentIndex().row(), 0);
    // Kept to prove further down that clearing the search and changing tabs bring the whole
    // catalogue back.
    const int todos = dm->cdsReportes().recordCount();
    EXPECT_GT(todos, 10);
    testing::capturaSiSePide(e.get(), QStringLiteral("explorador_reportes"));

    e->busca()->setText(QStringLiteral("nómina"));
    EXPECT_TRUE(e->buscaBtn()->isChecked());
    for (const QString &n : nombres()) {
        EXPECT_TRUE(n.contains(QString::fromUtf8("nómina"), Qt::CaseInsensitive)) << n.toStdString();
    }
    // The loop above would also pass over an empty list; this makes sure the search found
    // something.
    EXPECT_GE(dm->cdsReportes().recordCount(), 2);

    e->tipoBusqueda()->setCurrentIndex(Reportes::buCodigo);
    // The code is matched from its first digit: "1" keeps 1 and 12 and leaves 2 out.
    e->busca()->setText(QStringLiteral("1"));
    for (const int c : codigos()) {
        EXPECT_TRUE(QString::number(c).startsWith(u'1')) << c;
    }
    EXPECT_TRUE(codigos().contains(1));
    EXPECT_TRUE(codigos().contains(12));
    EXPECT_FALSE(codigos().contains(2));

    e->tipoBusqueda()->setCurrentIndex(Reportes::buClasificacion);
    // Part of the classification's name is enough, in any case: "emple" finds the reports of
    // "Empleados".
    e->busca()->setText(QStringLiteral("emple"));
    EXPECT_TRUE(nombres().contains(QStringLiteral("Empleados activos")));
    EXPECT_FALSE(nombres().contains(QString::fromUtf8("Listado de nómina")));

    e->busca()->clear();
    EXPECT_FALSE(e->buscaBtn()->isChecked());

    // "Selección Multiple" of the grid's menu holds for the active tab only.
    QAction *seleccion = e->grid()->findChild<QAction *>(QStringLiteral("mSeleccion"));
    ASSERT_NE(seleccion, nullptr);
    seleccion->trigger();
    EXPECT_EQ(e->grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Going to another tab and back is what ends the multiple selection; the menu's mark and the
    // grid's mode have to fall back together.
    e->pestanias()->setCurrentIndex(Reportes::tabSuscripciones);
    e->pestanias()->setCurrentIndex(Reportes::tabReportes);
    EXPECT_FALSE(seleccion->isChecked());
    EXPECT_EQ(e->grid()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(dm->cdsReportes().recordCount(), todos);

    // Favourites: added from the catalogue, shown on their tab only.
    VcdsTestDialogs dialogos;
    e->grid()->setCurrentIndex(e->grid()->model()->index(fila("Empleados activos"), 0));
    e->agregaFavoritos();
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("informacion|Explorador de Reportes|Reporte \"Empleados "
                                         "activos\" Agregado a Favoritos")});
    e->doRefresh();
    e->pestanias()->setCurrentIndex(Reportes::tabFavoritos);
    EXPECT_EQ(nombres(), QStringList{QStringLiteral("Empleados activos")});
    EXPECT_FALSE(e->exportarBtn()->isEnabled());
    dialogos.shown.clear();
    e->agregaFavoritos();
    EXPECT_EQ(dialogos.shown,
              QStringList{QString::fromUtf8("informacion|Explorador de Reportes|Colocarse en Pestaña "
                                            "Reportes para Agregar a Favoritos")});

    // Reopened, the explorer starts on the favourites.
    e.reset();
    auto otro = abre();
    EXPECT_EQ(otro->pestanias()->currentIndex(), int(Reportes::tabFavoritos));
}

// A report whose main table has no name in the dictionary shows "< Tabla #n >" with the table's
// number under "Tabla Principal"; the others show the table's name.
TEST_F(ReportesExploradorTest, aMainTableWithoutANameShowsItsNumber)
{
    // Written straight into the company's database, and before the explorer opens, so that the
    // catalogue it loads already has the changed number.
    sqlExec(server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("UPDATE REPORTE SET RE_ENTIDAD = 9876 WHERE RE_CODIGO = 5"));
    auto e = abre();
    const QAbstractItemModel *m = e->grid()->model();
    // The columns are looked up by title, so their order may change freely. A title not found
    // leaves -1, and the assertions stop the test before it serves as an index.
    int columna = -1;
    int nombre = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (titulo == QLatin1String("Tabla Principal")) {
            columna = c;
        } else if (titulo == QLatin1String("Nombre")) {
            nombre = c;
        }
    }
    ASSERT_GE(columna, 0);
    ASSERT_GE(nombre, 0);
    // Keyed by the report's name; of two reports with the same name the later row would stay.
    QMap<QString, QString> tablas;
    for (int r = 0; r < m->rowCount(); ++r) {
        tablas.insert(m->index(r, nombre).data().toString(), m->index(r, columna).data().toString());
    }
    EXPECT_EQ(tablas.value(QStringLiteral("Empleados activos")), QStringLiteral("< Tabla #9876 >"));
    // An empty cell passes the check on "< Tabla" too. Counting the filled ones keeps the test
    // from passing when no table name is shown at all.
    int conNombre = 0;
    for (auto it = tablas.cbegin(); it != tablas.cend(); ++it) {
        if (it.key() != QLatin1String("Empleados activos")) {
            EXPECT_FALSE(it.value().startsWith(QStringLiteral("< Tabla"))) << it.key().toStdString();
            conNombre += it.value().isEmpty() ? 0 : 1;
        }
    }
    EXPECT_GT(conNombre, 0);
}

TEST_F(ReportesExploradorTest, theRightsOfEachClassificationAndTheSupervisorsMode)
{
    // The limited mask is on the classification of the report chosen below; the other keeps its
    // full rights, so a refusal shows that the row's own classification was asked.
    derechos = {{4, 0x1}, {2, 0x1F}};
    auto e = abre();
    e->grid()->setCurrentIndex(e->grid()->model()->index(fila("Empleados activos"), 0));
    {
        DialogScript script;
        // One answer for each of the three refusals, in the order of the calls. The braces end
        // this script before the second one is created further down.
        script.answer({mrOk, mrOk, mrOk});
        e->doDelete();
        e->doPrint();
        e->pestanias()->setCurrentIndex(Reportes::tabFavoritos);
        e->doInsert();
        ASSERT_EQ(script.shown().size(), 3U);
        EXPECT_EQ(script.shown()[0].mensaje,
                  QString::fromUtf8("Usuario no Posee Derecho para Borrar en esta Clasificación"));
        EXPECT_EQ(script.shown()[1].mensaje,
                  QString::fromUtf8("Usuario no Posee Derecho para Imprimir en esta Clasificación"));
        EXPECT_EQ(script.shown()[2].mensaje,
                  QString::fromUtf8("¡ No se Pueden Agregar Reportes desde Favoritos !"));
    }
    // Only the consult right: the report opens read-only, to be printed.
    e->pestanias()->setCurrentIndex(Reportes::tabReportes);
    e->grid()->setCurrentIndex(e->grid()->model()->index(fila("Empleados activos"), 0));
    std::vector<std::pair<bool, bool>> abiertos;
    // Registers a recorder as the editor of listings: instead of opening a window it notes the two
    // flags it was called with, first read-only, then print-only.
    dm->registraEditor(TipoReporte::trListado,
                       [&abiertos](DmReportes &, bool soloLectura, bool soloImpresion) {
                           abiertos.emplace_back(soloLectura, soloImpresion);
                       });
    e->doEdit();
    EXPECT_EQ(abiertos, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // The read-only state belongs to that one opening and must not stay on the data module.
    EXPECT_FALSE(dm->soloLectura());

    modoSuper = true;
    // Full rights again, so that the refusals below can come from the supervisors' mode alone. The
    // open explorer picks up both changes because its services read the fields on each call.
    derechos = {{4, 0x1F}, {2, 0x1F}};
    DialogScript script;
    script.answer({mrOk, mrOk});
    e->doInsert();
    e->doDelete();
    ASSERT_EQ(script.shown().size(), 2U);
    EXPECT_EQ(script.shown()[0].mensaje,
              QString::fromUtf8("No se Pueden Agregar Reportes en Módulo Supervisores"));
    EXPECT_EQ(script.shown()[1].mensaje,
              QString::fromUtf8("No se Pueden Borrar Reportes en Módulo Supervisores"));
    e->doEdit();
    EXPECT_EQ(abiertos.back(), std::make_pair(true, true)) << "a supervisor opens reports read-only";
}

TEST_F(ReportesExploradorTest, singleAndMultipleDeleteTestEachRowsClassification)
{
    // 0x1B is 11011: 0x1F without the bit 0x4.
    derechos = {{4, 0x1F}, {2, 0x1B}}; // no delete on the payroll's classification
    auto e = abre();
    const int antes = dm->cdsReportes().recordCount();
    VcdsTestDialogs dialogos;
    // Answers yes to the questions, so the deletions go ahead.
    dialogos.answer = true;
    e->grid()->setCurrentIndex(e->grid()->model()->index(fila("Gafete de identificación"), 0));
    e->doDelete();
    EXPECT_EQ(dialogos.shown.front(),
              QString::fromUtf8("sino|Explorador de Reportes|¿Desea Borrar el Reporte: \r\n "
                                "Gafete de identificación?"))
        << dialogos.shown.join('\n').toStdString();
    EXPECT_EQ(dm->cdsReportes().recordCount(), antes - 1);
    EXPECT_FALSE(nombres().contains(QString::fromUtf8("Gafete de identificación")));

    dialogos.shown.clear();
    // The rows are worked out after the first deletion and before anything is selected, so neither
    // the shorter list nor the moving cursor disturbs them. Two of the reports are in
    // classification 4, the other in 2.
    selecciona(*e, {fila("Empleados activos"), fila("Listado de nómina"), fila("Constancia de empleo")});
    e->doDelete();
    ASSERT_GE(dialogos.shown.size(), 2);
    EXPECT_EQ(dialogos.shown[0],
              QString::fromUtf8("sino|Explorador de Reportes|¿Desea Borrar los 3 Reportes Seleccionados?"));
    // The refusal names its report and does not stop the rest: the report listed after it is
    // deleted as well.
    EXPECT_TRUE(dialogos.shown[1].contains(QStringLiteral("Listado de nómina")))
        << dialogos.shown[1].toStdString();
    EXPECT_FALSE(nombres().contains(QStringLiteral("Empleados activos")));
    EXPECT_FALSE(nombres().contains(QStringLiteral("Constancia de empleo")));
    EXPECT_TRUE(nombres().contains(QString::fromUtf8("Listado de nómina")))
        << "its classification may not delete";
    // One from the single deletion and two of the three selected: 1 + 2 = 3.
    EXPECT_EQ(dm->cdsReportes().recordCount(), antes - 3);
}

TEST_F(ReportesExploradorTest, severalReportsExportedAndImportedWithOneClosingNotice)
{
    auto e = abre();
    VcdsTestDialogs dialogos;
    std::vector<PedidoArchivo> pedidos;
    const QString salida = carpeta.filePath(QStringLiteral("definiciones"));
    QDir().mkpath(salida);
    // Accepts the name the explorer proposes and just places it in the output folder, so the files
    // carry the reports' names.
    setDialogoArchivoPrueba([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return RespuestaArchivo{
            .aceptado = true, .nombre = QDir(salida).filePath(p.nombre), .indiceFiltro = 1};
    });
    // Runs on leaving the test, also when an ASSERT ends it early. The hook refers to local
    // variables and must not outlive them.
    const auto sinDialogo = qScopeGuard([] { setDialogoArchivoPrueba({}); });
    // A file already there is never overwritten by a report exported beside the first.
    QFile previo(QDir(salida).filePath(QStringLiteral("Empleados activos.RP1")));
    ASSERT_TRUE(previo.open(QIODevice::WriteOnly));
    previo.write("otro");
    previo.close();

    // The report whose file already exists is placed second, so its name is chosen by the explorer
    // and not by the dialog.
    selecciona(*e,
               {fila("Constancia de empleo"), fila("Empleados activos"), fila("Plantilla por departamento")});
    e->exportaDefiniciones();
    ASSERT_EQ(pedidos.size(), 1U) << "only the first report asks for its file";
    // The form's template is offered for copying (declined here), then the one closing notice.
    ASSERT_EQ(dialogos.shown.size(), 2) << dialogos.shown.join('\n').toStdString();
    const QString aviso = dialogos.shown.back();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("informacion|Explorador de Reportes|")));
    // A single notice carries the three results, hence the phrase is counted inside one text.
    EXPECT_EQ(aviso.count(QStringLiteral("fue exportado con éxito")), 3) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Empleados activos (2).RP1"))) << aviso.toStdString();
    QFile intacto(QDir(salida).filePath(QStringLiteral("Empleados activos.RP1")));
    ASSERT_TRUE(intacto.open(QIODevice::ReadOnly));
    EXPECT_EQ(intacto.readAll(), QByteArray("otro"));

    int aceptados = 0;
    // Stands for the form that asks for the details of an import. The prefix gives each report a
    // name the catalogue does not have yet, and true accepts it.
    dm->contexto().datosImport = [&aceptados](DatosImportacion &d) {
        d.ponNombreNuevo(QStringLiteral("IMP ") + d.nombreOriginal);
        ++aceptados;
        return true;
    };
    // Two real definitions and, at the end, the file that contains just "otro". That one is
    // refused before the details are asked, so the callback counts 2 and not 3.
    aImportar = {QDir(salida).filePath(QStringLiteral("Plantilla por departamento.RP1")),
                 QDir(salida).filePath(QStringLiteral("Empleados activos (2).RP1")),
                 QDir(salida).filePath(QStringLiteral("Empleados activos.RP1"))};
    dialogos.shown.clear();
    e->importaDefiniciones();
    EXPECT_EQ(aceptados, 2);
    ASSERT_FALSE(dialogos.shown.isEmpty());
    const QString cierre = dialogos.shown.back();
    EXPECT_EQ(dialogos.shown.filter(QStringLiteral("informacion|Explorador de Reportes|")).size(), 1)
        << dialogos.shown.join('\n').toStdString();
    EXPECT_EQ(cierre.count(QStringLiteral("fue importado con éxito")), 2) << cierre.toStdString();
    EXPECT_TRUE(cierre.contains(QStringLiteral("El Archivo:  'Empleados activos.RP1'  no se importó")))
        << cierre.toStdString();
    EXPECT_TRUE(nombres().contains(QStringLiteral("IMP Plantilla por departamento")));
    // The new name is built from the one inside the definition, not from the file's: the "(2)" of
    // the file name does not appear.
    EXPECT_TRUE(nombres().contains(QStringLiteral("IMP Empleados activos")));
}

} // namespace cardo
