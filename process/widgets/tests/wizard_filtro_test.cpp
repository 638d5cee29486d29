/*
 * Follows an employee list from the wizard's filter page to a finished process, and checks the
 * pieces along that way: filter texts, the grid for taking employees out, the import of text files
 * and the joining of filters on the server side. The kit fills client data sets and reads or
 * selects grid rows, so the grid tests need no server. The end-to-end tests log in first and then
 * let the wizard ask the server for its list, verify it in the grid and start the run. Modal forms
 * are driven by scripts that must be queued before the click that opens them.
 */
#include "appserver/procesos/lista_verificacion.h"
#include "appserver/core/process_recorder.h"
#include "foundation/ascii_server.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/widgets/dialog_script.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/base_cx_wizard_filtro.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/confirma_verificacion.h"
#include "process/widgets/empleado_grid_select.h"
#include "reportes/motor/salida_reporte.h"
#include "process/widgets/log_show.h"
#include "process/widgets/muestra_grid_select.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "settings/dm_global.h"
#include "settings/widgets/controles_globales.h"
#include "server_api/global/api_cliente_global.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/skin.h"
#include "ui/data/vela_grid.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTextDocument>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QStyle>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QScrollBar>
#include <QTest>

namespace cardo {

// A retroactive-pay wizard as the payroll subsystem builds it: its list is the one the server
// gives for the filters, verified in the employee grid (only a changed list counts), and its
// run goes to the process module with the verified list.
class RetroactivoFiltroPrueba final : public BaseCxWizardFiltro
{
public:
    // The process module is not owned and must outlive the wizard. It may be null while a test
    // stays with the filter pages, because it is used only to load, verify or run the list.
    RetroactivoFiltroPrueba(DmProcesos *dm, OleVariant empresa)
        : m_dm(dm)
        , m_empresa(std::move(empresa))
    {
        setWindowTitle(QStringLiteral("Calcular Retroactivos"));
        setEncabezado(paginaParametros(), QStringLiteral("Calcular Retroactivos"),
                      QStringLiteral("Calcula los retroactivos de los empleados."));
        seleccionar()->show();
    }

    // Counts the requests for a list, so that a test can tell a reload from a list kept.
    int listasPedidas = 0;
    // Handed to the grid as its rule for OK: when true, closing it without having taken anyone out
    // does not count as verified.
    bool soloCambios = true;

protected:
    void cargaListaVerificacion() override
    {
        // Raised before the call, so a request that the server refuses is counted too.
        ++listasPedidas;
        ClientDataSet &ds = m_dm->cdsDataSet();
        // Closed before asking: if the call below raises, setData is not reached and the data set
        // holds no list from earlier filters.
        ds.close();
        ds.setData(APIClienteDCalcNomina::getSingleton()
                       .calculaRetroactivoGetLista(m_empresa, parameterList().varValues())
                       .toByteArray());
    }
    bool verificar() override { return muestraGridEmpleados(m_dm->cdsDataSet(), soloCambios); }
    bool ejecutarWizard() override
    {
        // The result says whether the run was started; how it ended arrives later through
        // procesoTerminado.
        return m_dm->inicia(81, parameterList(), ListaProceso::Verificada, verificacion());
    }

private:
    DmProcesos *m_dm;
    OleVariant m_empresa;
};

// Helpers shared by the grid and wizard tests; the rows they take are positions in the grid, not
// employee numbers.
struct WizardFiltroKit
{
    // Builds the two columns that the employee grid shows, with the names given in UTF-8. The data
    // set stays the caller's and is returned for chaining; it is closed first, so it can be filled
    // again.
    static ClientDataSet &empleados(ClientDataSet &ds,
                                    std::initializer_list<std::pair<int, const char *>> filas)
    {
        ds.close();
        ds.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 60});
        ds.createDataSet();
        for (const auto &[numero, nombre] : filas) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
            ds.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(nombre));
            ds.post();
        }
        // Turns the appended rows into the original state. Otherwise they would count as changes
        // themselves, and a test could not tell an untouched list from one with an employee taken
        // out.
        ds.mergeChangeLog();
        // Appending leaves the cursor on the last row; the tests that remove the current row count
        // on a known start.
        ds.first();
        return ds;
    }

    // Reads the first column through the model, so the result holds the rows left by filters and
    // exclusions, in the grid's order.
    static QStringList numeros(VelaGrid *grid)
    {
        QStringList filas;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            filas << grid->model()->index(r, 0).data().toString();
        }
        return filas;
    }

    // Replaces the selection with these rows. The Rows flag extends each index to its whole row,
    // which is what a user's selection in the grid would give.
    static void selecciona(VelaGrid *grid, std::initializer_list<int> filas)
    {
        grid->clearSelection();
        for (const int r : filas) {
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    static void captura(QWidget &w, const char *nombre)
    {
        testing::capturaSiSePide(&w, QString::fromLatin1(nombre));
    }
};

TEST(BaseCxWizardFiltro, rangeListAndFormulaGiveTheFilterTexts)
{
    // No module and no company are needed, as the test neither asks for a list nor runs.
    RetroactivoFiltroPrueba w(nullptr, OleVariant());
    w.show();
    // A range with one end gives one comparison and with both ends two joined by AND; with none it
    // gives no filter. Blanks around the numbers go, so " 5" and "9 " become 5 and 9, while the
    // list keeps its inner blanks. The first row has values in the three boxes and must give
    // nothing, because "all" is chosen.
    const struct
    {
        QRadioButton *boton;
        const char *inicial;
        const char *final;
        const char *lista;
        const char *texto;
    } casos[] = {
        {w.rbTodos(), "5", "9", "1", ""},
        {w.rbRango(), "5", "", "", "(@TABLA.CB_CODIGO>= 5)"},
        {w.rbRango(), "", "9", "", "(@TABLA.CB_CODIGO<= 9)"},
        {w.rbRango(), " 5", "9 ", "", "(@TABLA.CB_CODIGO>= 5) AND (@TABLA.CB_CODIGO<= 9)"},
        {w.rbRango(), "", "", "", ""},
        {w.rbLista(), "5", "9", "1,4, 7", "(@TABLA.CB_CODIGO in ( 1,4, 7 ))"},
        {w.rbLista(), "", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // The choice is made before the boxes are filled. setText works on disabled boxes too, so
        // values left in the boxes of another choice show that they are ignored.
        c.boton->click();
        w.eInicial()->setText(QString::fromLatin1(c.inicial));
        w.eFinal()->setText(QString::fromLatin1(c.final));
        w.eLista()->setText(QString::fromLatin1(c.lista));
        EXPECT_EQ(w.filtroRangoLista(), QString::fromLatin1(c.texto));
        const bool rango = c.boton == w.rbRango();
        const bool lista = c.boton == w.rbLista();
        EXPECT_EQ(w.eInicial()->isEnabled(), rango);
        EXPECT_EQ(w.bFinal()->isEnabled(), rango);
        EXPECT_EQ(w.eLista()->isEnabled(), lista);
        EXPECT_EQ(w.bLista()->isEnabled(), lista);
    }
    // The number edits take digits only (the list also commas and blanks), so nothing else can
    // reach the filter.
    w.rbRango()->click();
    // The text is typed key by key because setText does not pass through a validator. Of "1') OR
    // (1=1" just the three ones remain, hence 111.
    w.eInicial()->clear();
    QTest::keyClicks(w.eInicial(), QStringLiteral("1') OR (1=1"));
    EXPECT_EQ(w.eInicial()->text(), QStringLiteral("111"));
    w.rbLista()->click();
    w.eLista()->clear();
    QTest::keyClicks(w.eLista(), QStringLiteral("3, 4;DROP"));
    EXPECT_EQ(w.eLista()->text(), QStringLiteral("3, 4"));
    // Nine digits reach 999,999,999 at most, which still fits a 32-bit integer.
    EXPECT_EQ(w.eInicial()->maxLength(), 9);

    // The summary page starts after the three filter descriptions.
    w.sFiltro()->setPlainText(QStringLiteral("  CB_SALARIO > 100 \n"));
    QPushButton *siguiente = w.siguiente();
    // Walks through the pages without counting them. The loop ends only if each page accepts Next.
    while (w.wizardControl()->currentWidget() != w.paginaEjecucion()) {
        siguiente->click();
    }
    const VelaParams &p = w.parameterList();
    ASSERT_GE(p.count(), 3);
    EXPECT_EQ(p.at(0).name, QStringLiteral("RangoLista"));
    EXPECT_EQ(p.at(0).value.toString(), QStringLiteral("(@TABLA.CB_CODIGO in ( 3, 4 ))"));
    EXPECT_EQ(p.at(1).name, QStringLiteral("Condicion"));
    EXPECT_EQ(p.at(2).name, QStringLiteral("Filtro"));
    EXPECT_EQ(p.at(2).value.toString(), QStringLiteral("CB_SALARIO > 100"));
    EXPECT_EQ(w.descripciones().at(0).name, QStringLiteral("Lista"));
    // Entries 0 to 2 are the range or list, the condition and the formula; the summary begins at
    // index 3. This wizard adds no parameters of its own, so no label is built.
    EXPECT_EQ(w.paramInicial(), 3);
    EXPECT_TRUE(w.grupoParametros()->findChildren<QLabel *>().isEmpty()); // nothing after the filters

    // Every show starts again from all employees, no condition, no formula, not verified.
    w.hide();
    // The same object is shown a second time, with the list choice and the formula still set from
    // the first.
    w.show();
    EXPECT_TRUE(w.rbTodos()->isChecked());
    EXPECT_EQ(w.tipoRango(), TipoRangoActivo::raTodos);
    EXPECT_TRUE(w.sFiltro()->toPlainText().isEmpty());
    EXPECT_FALSE(w.verificacion());
    EXPECT_EQ(w.bAjusteIsr()->pos(), w.sFiltro()->pos() + QPoint(315, 1));
}

// Under the program's skin the search and formula buttons show their whole "...": the text fits the
// button's contents rectangle.
TEST(BaseCxWizardFiltro, theEllipsisButtonsShowTheirWholeText)
{
    RetroactivoFiltroPrueba w(nullptr, OleVariant());
    // Set before show, so that the buttons are laid out with the skin's borders and padding.
    w.setStyleSheet(skinStyleSheet());
    w.show();
    for (const char *nombre : {"BInicial", "BFinal", "BLista", "bAjusteISR"}) {
        SCOPED_TRACE(nombre);
        auto *boton = w.findChild<QPushButton *>(QString::fromLatin1(nombre));
        ASSERT_NE(boton, nullptr);
        // The style answers for an option, not for the widget. initFrom copies the rectangle,
        // state and font metrics but not the text, which is added by hand.
        QStyleOptionButton opcion;
        opcion.initFrom(boton);
        opcion.text = boton->text();
        // This rectangle is what remains for the text once the style has taken off frame and
        // padding; comparing the button's full width would miss a text that is cut.
        const QRect contenido = boton->style()->subElementRect(QStyle::SE_PushButtonContents, &opcion, boton);
        EXPECT_GE(contenido.width(), boton->fontMetrics().horizontalAdvance(boton->text()));
    }
}

TEST(BasicoGridSelect, rowsTakenOutComeBackOneChangeAtATime)
{
    using K = WizardFiltroKit;
    ClientDataSet ds;
    K::empleados(
        ds, {{1, "ALVAREZ LUNA, ANA"}, {4, "PEREZ SOTO, JUAN"}, {7, "RUIZ PEREZ, LUIS"}, {9, "ZAPATA, EVA"}});
    EmpleadoGridSelect grid;
    // Watches the model for inconsistent signals while rows leave, return and are filtered. In
    // Warning mode it writes to the log and does not fail the test by itself.
    QAbstractItemModelTester tester(grid.grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    grid.setDataset(&ds);
    grid.show();
    EXPECT_EQ(grid.windowTitle(), QStringLiteral("Seleccione Los Empleados Deseados"));
    EXPECT_EQ(grid.grid()->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Código"));
    EXPECT_EQ(grid.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_GE(grid.grid()->columnWidth(1), 150);
    EXPECT_FALSE(grid.revertir()->isEnabled());
    K::captura(grid, "empleado_grid_select");

    // Positions 1 and 2 are the employees 4 and 7, so 1 and 9 remain.
    K::selecciona(grid.grid(), {1, 2});
    grid.excluir()->click();
    EXPECT_EQ(K::numeros(grid.grid()), (QStringList{QStringLiteral("1"), QStringLiteral("9")}));
    EXPECT_TRUE(grid.revertir()->isEnabled());
    // Without a selection the current row goes.
    grid.grid()->clearSelection();
    // Puts the cursor on employee 1, the row that goes when nothing is selected.
    ds.first();
    grid.borraSeleccionados();
    EXPECT_EQ(K::numeros(grid.grid()), (QStringList{QStringLiteral("9")}));
    // Each click undoes one row and not one exclusion: 4 and 7 left together but come back singly,
    // so three clicks are needed for three rows. The button then turns itself off.
    grid.revertir()->click();
    grid.revertir()->click();
    grid.revertir()->click();
    EXPECT_EQ(K::numeros(grid.grid()).size(), 4);
    EXPECT_FALSE(grid.revertir()->isEnabled());

    // The search: a number, a part of the name; the grid's own filter stays joined to it.
    const struct
    {
        const char *pista;
        const char *filtro;
        QStringList filas;
    } busquedas[] = {
        {"4", "( CB_CODIGO = 4 )", {QStringLiteral("4")}},
        {"perez", "( Upper( PRETTYNAME ) like '%PEREZ%' )", {QStringLiteral("4"), QStringLiteral("7")}},
        {"O'B", "( Upper( PRETTYNAME ) like '%O''B%' )", {}},
        {"", "", {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7"), QStringLiteral("9")}},
    };
    // A number is compared with the code, and other text is looked for within the upper-case name.
    // A quote is doubled so that it stays inside the literal: O'B becomes O''B and finds nobody.
    // An empty text removes the filter and brings the four rows back.
    for (const auto &b : busquedas) {
        SCOPED_TRACE(b.pista);
        grid.pista()->setText(QString::fromLatin1(b.pista));
        EXPECT_EQ(grid.pista()->text(), QString::fromLatin1(b.pista).toUpper());
        EXPECT_EQ(grid.btnFiltrar()->isEnabled(), *b.pista != 0);
        grid.aplicaBusqueda();
        EXPECT_EQ(ds.filter(), QString::fromLatin1(b.filtro));
        EXPECT_EQ(K::numeros(grid.grid()), b.filas);
    }
    // Enter in the search filters when there is text, and otherwise goes to the grid.
    grid.pista()->setFocus();
    grid.pista()->setText(QStringLiteral("9"));
    // Return is sent twice, first with a text and then without. The second time the filter must be
    // gone and the focus on the grid.
    QTest::keyClick(grid.pista(), Qt::Key_Return);
    EXPECT_EQ(ds.filter(), QStringLiteral("( CB_CODIGO = 9 )"));
    grid.pista()->clear();
    QTest::keyClick(grid.pista(), Qt::Key_Return);
    EXPECT_TRUE(ds.filter().isEmpty());
    EXPECT_EQ(grid.focusWidget(), grid.grid());
    grid.setDataset(nullptr);

    const struct
    {
        int suma;
        int ancho;
    } anchos[] = {{300, 550}, {549, 550}, {550, 569}, {1260, 1279}, {1261, 1280}, {2000, 1280}};
    // The width is the columns' sum plus 19, but only from 550 on: 549 gives the minimum 550 and
    // 550 gives 569. The upper limit is 1280, reached exactly by 1261 + 19.
    for (const auto &a : anchos) {
        EXPECT_EQ(BasicoGridSelect::anchoForma(a.suma), a.ancho) << a.suma;
    }
}

TEST(BasicoGridSelect, columnsThatFitTheFormShowNoHorizontalScrollBar)
{
    // Here the frame's width is given and added, and the sum is then held between 550 and 1280. So
    // 530 + 40 = 570, 300 + 40 rises to 550 and 1250 + 45 = 1295 falls to 1280. With 549 and 19
    // the result is 568, where anchoForma stays at 550.
    const struct
    {
        int suma;
        int marco;
        int ancho;
    } anchos[] = {{300, 40, 550}, {530, 40, 570},   {549, 19, 568},   {700, 19, 719},
                  {700, 45, 745}, {1250, 45, 1280}, {1261, 45, 1280}, {2000, 45, 1280}};
    for (const auto &a : anchos) {
        EXPECT_EQ(BasicoGridSelect::anchoFormaSinBarra(a.suma, a.marco), a.ancho) << a.suma << " " << a.marco;
    }

    using K = WizardFiltroKit;
    // Names of growing length widen the second column from one pass to the next; M is a wide
    // letter in proportional fonts.
    for (const int largo : {10, 60, 90}) {
        SCOPED_TRACE(largo);
        ClientDataSet ds;
        const QByteArray nombre(largo, 'M');
        K::empleados(ds, {{1, nombre.constData()}, {2, nombre.constData()}, {3, "CORTO"}});
        EmpleadoGridSelect grid;
        grid.setDataset(&ds);
        grid.show();
        // Lets the pending layout events run, since the viewport and the scroll bar are measured
        // below.
        QCoreApplication::processEvents();
        int suma = 0;
        for (int c = 0; c < grid.grid()->model()->columnCount(); ++c) {
            // A hidden column takes no room in the viewport, so it adds 0.
            suma += grid.grid()->isColumnHidden(c) ? 0 : grid.grid()->columnWidth(c);
        }
        // The form stops growing at 1280 pixels. Above 1200 the columns plus the frame may no
        // longer fit, and a scroll bar is then allowed.
        if (suma <= 1200) {
            EXPECT_GE(grid.grid()->viewport()->width(), suma);
            EXPECT_FALSE(grid.grid()->horizontalScrollBar()->isVisible());
        }
        K::captura(grid, largo == 90 ? "empleado_grid_select_ancho" : "empleado_grid_select_medio");
        grid.setDataset(nullptr);
    }
}

TEST(MuestraGridSelect, resultFollowsTheButtonAndTheChangesAndTheFilterComesBack)
{
    using K = WizardFiltroKit;
    // OK counts as verified if a row was taken out or if changes are not demanded; Cancel gives
    // false even after a change. The first and third rows differ just in that demand.
    const struct
    {
        const char *nombre;
        bool borra;
        bool ok;
        bool soloCambios;
        bool resultado;
    } casos[] = {
        {"OK sin cambios, solo cambios", false, true, true, false},
        {"OK con un cambio, solo cambios", true, true, true, true},
        {"OK sin cambios", false, true, false, true},
        {"Cancelar con un cambio", true, false, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ClientDataSet ds;
        K::empleados(ds, {{1, "ALVAREZ LUNA, ANA"}, {4, "PEREZ SOTO, JUAN"}, {7, "RUIZ PEREZ, LUIS"}});
        // The data set comes with a filter of its own in force, which hides employee 1. The grid
        // has to respect it while it is open and leave it behind as it was.
        ds.setFilter(QStringLiteral("CB_CODIGO > 1"));
        ds.setFiltered(true);
        ModalScript script;
        script.answer([&c](QDialog &form) {
            auto &grid = static_cast<EmpleadoGridSelect &>(form);
            // The own filter is joined to the search, each in its parentheses.
            grid.pista()->setText(QStringLiteral("PEREZ"));
            // PEREZ is part of the names of 4 and 7. Both are above 1, so the two conditions
            // joined leave both rows, and the removal below has a current row to take.
            grid.aplicaBusqueda();
            EXPECT_EQ(grid.dataset()->filter(),
                      QStringLiteral("(CB_CODIGO > 1) AND (( Upper( PRETTYNAME ) like '%PEREZ%' ))"));
            if (c.borra) {
                // Nothing is selected, so one row goes: the current one.
                grid.borraSeleccionados();
            }
            (c.ok ? grid.ok() : grid.cancelar())->click();
        });
        // The form opens and closes inside this call, so the filter can be compared right after
        // it, whichever button was used.
        EXPECT_EQ(muestraGridEmpleados(ds, c.soloCambios), c.resultado);
        EXPECT_EQ(ds.filter(), QStringLiteral("CB_CODIGO > 1"));
        EXPECT_TRUE(ds.isFiltered());
    }

    // An empty list shows its box and no grid.
    ClientDataSet vacio;
    K::empleados(vacio, {});
    DialogScript cajas;
    // One answer for each of the two calls below; their texts differ in capitals, and so are
    // compared separately.
    cajas.answer({mrOk, mrOk});
    EXPECT_FALSE(muestraGridEmpleados(vacio, false));
    EXPECT_FALSE(muestraGridShow(vacio, [] { return std::make_unique<BaseGridShow>(); }));
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("¡ Atención !"));
    EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("La Lista A Verificar Está Vacía"));
    EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8("La Lista a verificar está vacía"));
}

TEST(ImportaArchivo, fileRowsErrorsAndTheirFilter)
{
    testing::TempDir dir;
    const QString archivo = dir.filePath(QStringLiteral("importa.txt"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte F1 is ñ in Windows-1252, the page used when none is given, so the third line
        // must come back as Año.
        f.write("1,10,100\r\n2,20,200\r\nA\xf1o,3\r\n");
    }
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("RENGLON"), FieldType::String, 200});
    // Just the field is defined here; loading creates the data set itself and puts one line of the
    // file in each row, without its line end.
    ImportaArchivo::cargaArchivoEnDataSet(ds, archivo);
    ASSERT_EQ(ds.recordCount(), 3);
    QStringList renglones;
    for (ds.first(); !ds.eof(); ds.next()) {
        renglones << ds.field(QStringLiteral("RENGLON")).asString();
    }
    EXPECT_EQ(renglones, (QStringList{QStringLiteral("1,10,100"), QStringLiteral("2,20,200"),
                                      QString::fromUtf8("Año,3")}));
    EXPECT_THROW(ImportaArchivo::cargaArchivoEnDataSet(ds, dir.filePath(QStringLiteral("no.txt"))), Error);

    ClientDataSet errores;
    errores.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    errores.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    errores.createDataSet();
    int numero = 0;
    // Employees 1 to 4 get the error counts 0, 2, 0 and 1, so 2 and 4 are the rows in error.
    for (const int e : {0, 2, 0, 1}) {
        errores.append();
        errores.field(QStringLiteral("CB_CODIGO")).setAsInteger(++numero);
        errores.field(QStringLiteral("NUM_ERROR")).setAsInteger(e);
        errores.post();
    }
    // With true just the rows in error stay visible; with false the filter text is removed and the
    // four are back.
    ImportaArchivo::filtraErrores(errores, true);
    EXPECT_EQ(errores.recordCount(), 2);
    ImportaArchivo::filtraErrores(errores, false);
    EXPECT_EQ(errores.recordCount(), 4);
    EXPECT_TRUE(errores.filter().isEmpty());
    // Removes 2 and 4 for good and leaves the cursor on the first row that stays, employee 1.
    ImportaArchivo::borraRenglonesConError(errores);
    ASSERT_EQ(errores.recordCount(), 2);
    EXPECT_EQ(errores.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
}

// The lines of a text-field data set are read in blocks: they must be exactly those the file
// reader gives line by line, across a block's end, with every kind of line end, in both code
// pages; a line too long is refused with its number wherever it is.
TEST(ImportaArchivo, linesReadInBlocksAreThoseOfTheLineReader)
{
    testing::TempDir dir;
    QByteArray grande;
    // Passes 1 MiB by 5000 bytes, so the text crosses the end of a block. The number that opens
    // each line makes it distinct, and a line lost, doubled or split at the border shows up in the
    // comparison.
    for (int i = 0; grande.size() < (1 << 20) + 5000; ++i) {
        // The literal is cut after the escapes because a hex escape takes as many hex digits as
        // follow: joined, \xA4 and the letter a would be read as one escape.
        grande += QByteArray::number(i).rightJustified(9) + " Pe\xA4"
                                                            "a N\xA3\xA4"
                                                            "ez \x80\x81\xFF";
        // One line in three ends in \n alone, so both kinds of line end meet in the same file.
        grande += i % 3 == 0 ? "\n" : "\r\n";
    }
    // The small files hold the edges: no bytes at all, a lone line end, a last line without one,
    // an empty line in the middle and a carriage return that no \n follows.
    const struct
    {
        const char *nombre;
        QByteArray contenido;
    } casos[] = {
        {"vacio", QByteArray()},
        {"un salto", QByteArray("\n")},
        {"sin salto final", QByteArray("a\r\nb")},
        {"renglon vacio", QByteArray("a\n\nb\r\n")},
        {"retorno suelto", QByteArray("a\rb\r\n\r")},
        {"grande", grande},
    };
    for (const auto &c : casos) {
        for (const CodePage page : {CodePage::Windows1252, CodePage::Cp850}) {
            SCOPED_TRACE(std::string(c.nombre) + (page == CodePage::Cp850 ? " 850" : " 1252"));
            const QString archivo = dir.filePath(QStringLiteral("bloques.txt"));
            {
                QFile f(archivo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(c.contenido);
            }
            QStringList esperados;
            AsciiServer lector;
            lector.setCodePage(page);
            // open already reads the first line and read moves to the next, each telling whether
            // there is one; so data is taken before read is called.
            for (bool hay = lector.open(archivo); hay; hay = lector.read()) {
                esperados << lector.data();
            }
            lector.close();
            ClientDataSet ds;
            // The field's size is also the longest line accepted, as the message checked at the
            // end shows.
            ds.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
            ImportaArchivo::cargaArchivoEnDataSet(ds, archivo, page);
            QStringList leidos;
            for (ds.first(); !ds.eof(); ds.next()) {
                leidos << ds.field(QStringLiteral("Renglon")).asString();
            }
            ASSERT_EQ(leidos.size(), esperados.size());
            EXPECT_EQ(leidos, esperados);
            // The packet sent is that of the same lines posted one by one.
            ClientDataSet porRenglon;
            porRenglon.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
            porRenglon.createDataSet();
            for (const QString &linea : esperados) {
                porRenglon.append();
                porRenglon.field(QStringLiteral("Renglon")).setAsString(linea);
                porRenglon.post();
            }
            // The loaded data set carries no change log. Without this merge the rows posted here
            // would be marked as inserted, and the two packets would differ.
            porRenglon.mergeChangeLog();
            EXPECT_EQ(ds.data(), porRenglon.data());
        }
    }
    // A line too long past the first block: its number.
    const QString archivo = dir.filePath(QStringLiteral("largo.txt"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 5000 characters against a limit of 4096, placed after the large text so that the lines
        // already read have to be counted in.
        f.write(grande + QByteArray(5000, 'x') + "\r\nfin\r\n");
    }
    // Each line of the large text ends in \n, so the number of \n is the number of lines before
    // the long one, which is the next.
    const int renglon = int(grande.count('\n')) + 1;
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("Renglon"), FieldType::String, 4096});
    // Caught by hand and not with EXPECT_THROW, because the message with its line number is what
    // matters.
    try {
        ImportaArchivo::cargaArchivoEnDataSet(ds, archivo, CodePage::Cp850);
        ADD_FAILURE() << "the long line was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("El renglón %1 del archivo tiene 5000 caracteres; un renglón no "
                                    "puede tener más de 4096. No se envió el archivo.")
                      .arg(renglon));
    }
}

TEST(ListaVerificacion, filtersJoinInParenthesesWithTheTableNameTakenOut)
{
    // Empty parts are left out, so no AND stands without a neighbour. The table mark goes in
    // either case of letters, and blanks around a part are trimmed. Each part gets its own
    // parentheses, which keeps an OR inside one from reaching the others; a range that already has
    // a pair ends up with two.
    const struct
    {
        const char *rango;
        const char *condicion;
        const char *filtro;
        const char *texto;
    } casos[] = {
        {"", "", "", ""},
        {"(@TABLA.CB_CODIGO>= 5)", "", "", "((CB_CODIGO>= 5))"},
        {"(@tabla.CB_CODIGO in ( 1,4 ))", "CB_ACTIVO = 'S'", " CB_SALARIO > 100 ",
         "((CB_CODIGO in ( 1,4 ))) AND (CB_ACTIVO = 'S') AND (CB_SALARIO > 100)"},
    };
    for (const auto &c : casos) {
        // The names are those the wizard gives its first three parameters, by which the filter
        // finds its parts.
        VelaParams p;
        p.addString(QStringLiteral("RangoLista"), QString::fromLatin1(c.rango));
        p.addString(QStringLiteral("Condicion"), QString::fromLatin1(c.condicion));
        p.addString(QStringLiteral("Filtro"), QString::fromLatin1(c.filtro));
        EXPECT_EQ(ListaVerificacion::filtro(p), QString::fromLatin1(c.texto));
    }
}

class WizardFiltroEndToEndTest : public EndToEndTest
{
protected:
    // Takes the expected numbers from the demo's own table, so the test does not depend on which
    // employees exist. The order by number is the one the grid is compared with.
    std::vector<int> empleadosEntre(int desde, int hasta)
    {
        std::vector<int> numeros;
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_CODIGO FROM EMPLEADO WHERE CB_CODIGO BETWEEN ? AND ? "
                                             "ORDER BY CB_CODIGO"),
                              {desde, hasta});
        while (q.next()) {
            numeros.push_back(q.value(0).toInt());
        }
        return numeros;
    }
};

TEST_F(WizardFiltroEndToEndTest, filterVerifySelectAndRunWithTheVerifiedList)
{
    using K = WizardFiltroKit;
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const std::vector<int> esperados = empleadosEntre(1, 6);
    // With three or more, a list with one employee taken out still has rows to show again and to
    // run.
    ASSERT_GE(esperados.size(), 3u);

    std::vector<ProcessInfo> terminados;
    DmProcesos dm([] { return ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E")); });
    // Stands in for the result dialog, which would otherwise wait for a user; 0 means that no log
    // is asked for.
    dm.setMuestraResultado([](const ProcessInfo &, const QString &, bool) { return 0; });
    QObject::connect(&dm, &DmProcesos::procesoTerminado, &dm,
                     [&terminados](const ProcessInfo &info) { terminados.push_back(info); });

    RetroactivoFiltroPrueba w(&dm, demoUsuario());
    w.show();
    w.siguiente()->click();
    ASSERT_EQ(w.wizardControl()->currentWidget(), w.paginaFiltros());
    w.rbRango()->click();
    w.eInicial()->setText(QStringLiteral("1"));
    w.eFinal()->setText(QStringLiteral("6"));
    K::captura(w, "wizard_filtro");

    // Verify: the server's list for the range; one employee taken out.
    QStringList vistos;
    {
        ModalScript script;
        script.answer([&vistos](QDialog &form) {
            auto &grid = static_cast<EmpleadoGridSelect &>(form);
            // Read before the exclusion, so it holds the server's full list for the range.
            vistos = K::numeros(grid.grid());
            // Number and name only, whatever else the server's list carries.
            for (int c = 0; c < grid.grid()->model()->columnCount(); ++c) {
                EXPECT_EQ(grid.grid()->isColumnHidden(c), c > 1) << c;
            }
            K::captura(grid, "wizard_filtro_verificacion");
            K::selecciona(grid.grid(), {0});
            grid.excluir()->click();
            grid.ok()->click();
        });
        // Loads the list and opens the grid within the click; when it returns, the script above
        // has run and the result is known.
        w.seleccionar()->click();
    }
    QStringList esperadosTexto;
    for (const int n : esperados) {
        esperadosTexto << QString::number(n);
    }
    EXPECT_EQ(vistos, esperadosTexto);
    EXPECT_TRUE(w.verificacion());
    EXPECT_EQ(w.listasPedidas, 1);

    // Again: the question; keeping the list shows the same rows without asking the server.
    {
        ModalScript script;
        script.answer([](QDialog &form) {
            // With a verified list the click asks first. The two answers are used in the order in
            // which the forms open: the question, then the grid.
            auto &pregunta = static_cast<ConfirmaVerificacion &>(form);
            EXPECT_EQ(pregunta.mensaje()->text(),
                      QString::fromUtf8("¡ La lista de Empleados ya ha sido verificada !"));
            K::captura(pregunta, "confirma_verificacion");
            // OK keeps the list held; the other way, crearLista, is taken further down.
            pregunta.ok()->click();
        });
        script.answer([&vistos](QDialog &form) {
            vistos = K::numeros(static_cast<EmpleadoGridSelect &>(form).grid());
            static_cast<EmpleadoGridSelect &>(form).ok()->click();
        });
        w.seleccionar()->click();
        EXPECT_EQ(script.shown(), (std::vector<QString>{QStringLiteral("ConfirmaVerificacion"),
                                                        QStringLiteral("EmpleadoGridSelect")}));
    }
    // The employee at position 0 was taken out the first time and must still be missing.
    EXPECT_EQ(vistos, esperadosTexto.mid(1));
    EXPECT_EQ(w.listasPedidas, 1);
    EXPECT_TRUE(w.verificacion());

    // A formula outside the server's grammar never reaches its statement: the error is shown.
    {
        w.sFiltro()->setPlainText(QStringLiteral("1=1; DELETE FROM EMPLEADO"));
        ModalScript script;
        // Asks for a new list, so this time the formula does travel to the server.
        script.answer([](QDialog &form) { static_cast<ConfirmaVerificacion &>(form).crearLista()->click(); });
        DialogScript cajas;
        cajas.answer(mrOk);
        w.seleccionar()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        // The error names the server method that refused the formula.
        EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QStringLiteral("CalculaRetroactivoGetLista")))
            << cajas.shown()[0].mensaje.toStdString();
        // The employees are read again from the database: nothing was deleted.
        EXPECT_EQ(empleadosEntre(1, 6), esperados);
        EXPECT_FALSE(w.verificacion()); // the list held went with the failed reload
        // The formula would be sent again with the next list and refused again.
        w.sFiltro()->clear();
    }

    // Verified again, then run: the process starts with the verified list.
    {
        ModalScript script;
        // One answer is enough here: the failed reload left no verified list, so the question is
        // not asked and the grid opens directly.
        script.answer([](QDialog &form) {
            auto &grid = static_cast<EmpleadoGridSelect &>(form);
            K::selecciona(grid.grid(), {0});
            grid.excluir()->click();
            grid.ok()->click();
        });
        w.seleccionar()->click();
    }
    EXPECT_TRUE(w.verificacion());
    // The first list, the one refused and this one; the list kept in between made no request.
    EXPECT_EQ(w.listasPedidas, 3);
    while (w.wizardControl()->currentWidget() != w.paginaEjecucion()) {
        w.siguiente()->click();
    }
    w.ejecutar()->click();
    // Says that the run was started, not that it has ended, which is why the test waits next.
    EXPECT_TRUE(w.wizard().ejecutado());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !terminados.empty(); }, 60'000));
    EXPECT_EQ(terminados.at(0).proceso(), 81);
    EXPECT_EQ(terminados.at(0).status(), ProcessStatus::epsOK) << terminados.at(0).error().toStdString();
    // Looks the folio up in the company's own storage, so that the check does not rest on what the
    // client was told.
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    const std::optional<ProcesoRegistro> registro = recorder.lee(terminados.at(0).folio());
    ASSERT_TRUE(registro.has_value());
    EXPECT_EQ(registro->proceso, 81);
}

TEST_F(WizardFiltroEndToEndTest, wizardDefaultsComeFromTheGlobalSettingsAndGoBackAfterARun)
{
    endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const OleVariant empresa = demoAdmin();
    DmGlobal global(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    global.conectar();
    // The SUA program's folder, the setting the SUA export wizard keeps.
    global.descargar(
        [] {
            // Settings travel as parameters named by their number, here 67.
            VelaParams p;
            p.addString(QStringLiteral("67"), QStringLiteral("C:\\SUA\\"));
            return p;
        }(),
        false);

    DmProcesos dm([] { return ContextoProceso::de(demoAdmin(), 1, QStringLiteral("PC-E2E")); });
    dm.setMuestraResultado([](const ProcessInfo &, const QString &, bool) { return 0; });
    RetroactivoFiltroPrueba w(&dm, empresa);
    // The page becomes its parent and deletes it with the wizard.
    auto *carpeta = new QLineEdit(w.paginaParametros());
    carpeta->setObjectName(QStringLiteral("CarpetaSUA"));
    // Ties the box to setting 67, by which the wizard finds what to load and what to save.
    setNumeroGlobal(carpeta, 67);
    // Must come before show, which fills the box from the settings.
    w.setGlobal(&global);
    w.show();
    EXPECT_EQ(carpeta->text(), QStringLiteral("C:\\SUA\\"));
    // Changed after loading, so the value read back at the end can only come from the run's
    // saving.
    carpeta->setText(QStringLiteral("D:\\SUA2020\\"));
    while (w.wizardControl()->currentWidget() != w.paginaEjecucion()) {
        w.siguiente()->click();
    }
    w.ejecutar()->click();
    ASSERT_TRUE(w.wizard().ejecutado());
    // The run goes on after the wizard has started it; waiting until none is pending lets it
    // finish while dm still exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dm.procesosPendientes() == 0; }, 60'000));

    // A second object starts without loaded values and reads them from the server; asking the
    // first could return what it merely holds in memory.
    DmGlobal otra(APIClienteGlobal::getSingleton(), [empresa] { return empresa; });
    otra.conectar();
    EXPECT_EQ(otra.getGlobalString(67), QStringLiteral("D:\\SUA2020\\"));
}

TEST_F(WizardFiltroEndToEndTest, theLogViewerPrintsItsLinesToAPdf)
{
    appserverTestDerechosProcesos(*server);
    endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    // The log is written straight into the storage, so there is something to print without running
    // a process.
    const int folio = int(recorder.inicia(17, 2));
    recorder.agregaMensaje(folio, 0, QString::fromUtf8("Cálculo iniciado"));
    recorder.agregaMensaje(folio, 3, QStringLiteral("Empleado sin salario"));
    recorder.termina(folio, ProcessStatus::epsError);
    ConsultaProcesos consultas([] { return demoUsuario(); });
    // Replaces the log window with nothing, as reading the process would open it; the viewer is
    // built by hand below.
    consultas.setMuestraBitacora([](int) {});
    ASSERT_TRUE(consultas.leerUnProceso(folio, false));

    LogShow viewer(consultas, 17);
    viewer.setPuedeImprimir(true);
    std::vector<std::shared_ptr<ReportePreparado>> previews;
    // Catches the prepared report in place of opening a preview. The services are shared by the
    // whole program, so this holds until they are set back.
    ServiciosSalida::actuales().preview = [&](std::shared_ptr<ReportePreparado> r, const QString &, bool) {
        previews.push_back(std::move(r));
    };
    const struct
    {
        ModalResult respuesta;
        bool impreso;
    } casos[] = {{mrNo, false}, {mrYes, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impreso);
        // Each answer is counted from zero. The case with Yes comes last, so its report is still
        // there for the check after the loop.
        previews.clear();
        DialogScript cajas;
        cajas.answer(c.respuesta);
        viewer.findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Imprimir..."));
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QStringLiteral("¿ Desea Imprimir El Grid De ") + nombreProceso(17) + QStringLiteral("?"));
        EXPECT_EQ(previews.size(), c.impreso ? 1u : 0u);
    }
    // Puts the default services back before the local list, to which the lambda refers, goes out
    // of scope.
    ServiciosSalida::actuales() = ServiciosSalida{};

    // The listing previews the log's lines.
    ASSERT_EQ(previews.size(), 1u);
    QStringList textos;
    for (const ItemPagina *i : previews[0]->textosEnOrden(0))
        textos << i->texto;
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Cálculo iniciado")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Empleado sin salario")));
}

} // namespace cardo
