/*
 * Works the editors of forms and journals through their widgets, over report definitions of the
 * demo company. A fixture's abre reads a definition into the shared data module and then builds
 * and shows an editor on it. The saving tests close that editor and read the definition again, so
 * what they compare comes from storage. Editor and test share the datasets cdsEditReporte and
 * cdsCampoRep, whose cursor and filter therefore matter to both. Message boxes are recorded by
 * VcdsTestDialogs and nested dialogs are answered by a ModalScript, both in place before the
 * action that opens them.
 */
#include "reportes/widgets/formas.h"

#include "foundation/tests/vcds_test_dialogs.h"
#include "reportes/widgets/configurar_poliza.h"
#include "reportes/widgets/lista_conceptos.h"
#include "reportes/widgets/poliza.h"
#include "reportes/widgets/tests/listado_demo_prueba.h"
#include "test_support/captura_skin.h"
#include "test_support/texto_pdf.h"
#include "ui/core/modal_script.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace cardo {

namespace {

// Gives the value as stored, where displayText may give a word: CR_OPER reads "0" here while the
// open journal editor displays "Cargo".
QString reTexto(ClientDataSet &ds, const char *campo)
{
    return ds.field(QString::fromLatin1(campo)).asString();
}

} // namespace

// The form and label editor over the demo's employment certificate (report 1), against the
// stand-in server.
class FormasEditorTest : public ListadoDemoTest
{
protected:
    void SetUp() override
    {
        ListadoDemoTest::SetUp();
        const int empleado = sqlScalar(server->storage().empresa(QStringLiteral("DEMO")),
                                       QStringLiteral("SELECT MIN(CB_CODIGO) FROM COLABORA"))
                                 .toInt();
        // Whatever active value a filter asks for, it gets the lowest employee number, so a run
        // has one existing employee. The number is captured by copy because these lambdas outlive
        // SetUp.
        dm->contexto().contextoFiltros = [empleado] {
            ContextoReporte c;
            c.valorActivo = [empleado](RDDValorActivo) { return QString::number(empleado); };
            return c;
        };
        // A fixed list in place of the machine's printers, with the second one as default, so
        // positions and captions are the same everywhere.
        formas.impresoras = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("Matriz")}; };
        formas.impresoraDefault = [] { return QStringLiteral("Matriz"); };
    }

    // The definition is read first because the editor shows what the data module holds when it is
    // built. The caller owns the editor and must drop it before the fixture goes.
    std::unique_ptr<Formas> abre(int reporte = 1)
    {
        dm->leeDefinicion(reporte);
        auto editor = std::make_unique<Formas>(*dm, servicios, formas);
        editor->show();
        return editor;
    }

    ServiciosEditorReportes servicios;
    // A test that changes these services does so before it builds the editor that receives them.
    ServiciosFormas formas;
};

TEST_F(FormasEditorTest, outputSettingsAreStoredAndShownAgainWithTheDefaultPrinterAsAWord)
{
    VcdsTestDialogs dialogos;
    {
        auto editor = abre();
        // The default line plus the two printers. The line's text names the current default in
        // brackets, which is for display only.
        EXPECT_EQ(editor->impresora()->count(), 3);
        EXPECT_EQ(editor->impresora()->itemText(0), QStringLiteral("IMPRESORA DEFAULT:(Matriz)"));
        EXPECT_EQ(editor->impresora()->currentIndex(), 0) << "a report without a printer takes the default";
        EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peFiltros));
        editor->impresora()->setCurrentIndex(2);
        editor->copias()->setValue(3);
        editor->plantilla()->setText(QStringLiteral("CONSTANCIA"));
        ASSERT_TRUE(editor->grabar()) << dialogos.shown.join(u'\n').toStdString();
    }
    {
        auto editor = abre();
        EXPECT_EQ(reTexto(dm->cdsEditReporte(), "RE_PRINTER"), QStringLiteral("Matriz"));
        EXPECT_EQ(editor->impresora()->currentIndex(), 2);
        EXPECT_EQ(editor->copias()->value(), 3);
        EXPECT_EQ(editor->plantilla()->text(), QStringLiteral("CONSTANCIA"));
        EXPECT_EQ(editor->opciones().impresora, 1) << "the position among the installed printers";
        editor->impresora()->setCurrentIndex(0);
        EXPECT_TRUE(editor->ok()->isEnabled()) << "another printer is a change";
        ASSERT_TRUE(editor->grabar());
        // Storing the word keeps the report tied to whichever printer is the default later on;
        // with "(Matriz)" in it, the text would fix one printer.
        EXPECT_EQ(reTexto(dm->cdsEditReporte(), "RE_PRINTER"), QStringLiteral("IMPRESORA DEFAULT:"))
            << "the default printer is stored as the word, not the line's text";
        ASSERT_TRUE(editor->grabar()) << "a second save of the same report";
    }
    auto editor = abre();
    EXPECT_EQ(editor->impresora()->currentIndex(), 0);
    EXPECT_EQ(editor->opciones().impresora, -1);
    testing::capturaPestanasSiSePide(editor.get(), editor->paginas(), QStringLiteral("formas"));
    // The general page's code sits on its caption's line, not in the page's spare height.
    editor->paginas()->setCurrentIndex(0);
    // Positions are compared below, so the page must be current and its pending layout work done
    // before they are read.
    QApplication::processEvents();
    const auto *generales = editor->paginas()->widget(0)->findChild<QFormLayout *>();
    ASSERT_NE(generales, nullptr);
    QWidget *codigo = editor->findChild<QLabel *>(QStringLiteral("RE_CODIGO"));
    ASSERT_NE(codigo, nullptr);
    const QWidget *titulo = generales->labelForField(codigo);
    ASSERT_NE(titulo, nullptr);
    // Both widgets belong to one form layout, so their coordinates share a parent and can be
    // compared. Four pixels of difference between the centres are allowed for unequal heights.
    EXPECT_LE(std::abs(codigo->geometry().center().y() - titulo->geometry().center().y()), 4)
        << codigo->geometry().top() << " " << titulo->geometry().top();
}

TEST_F(FormasEditorTest, theOutputKindEnablesItsControlsAndProposesTheFileName)
{
    auto editor = abre();
    // A name is proposed only into an empty field, so the stored one is cleared first.
    editor->archivo()->clear();
    editor->salida()->setCurrentIndex(7);
    EXPECT_EQ(editor->archivo()->text(), QStringLiteral("Constancia de empleo.PDF"));
    EXPECT_FALSE(editor->impresora()->isEnabled());
    EXPECT_FALSE(editor->copias()->isEnabled());
    EXPECT_TRUE(editor->archivo()->isEnabled());
    EXPECT_TRUE(editor->configuracion()->isEnabled());
    editor->salida()->setCurrentIndex(2);
    // The proposal from the earlier choice now counts as a given name and keeps its extension,
    // although the kind of output has changed.
    EXPECT_EQ(editor->archivo()->text(), QStringLiteral("Constancia de empleo.PDF")) << "a name given stays";
    EXPECT_FALSE(editor->configuracion()->isEnabled()) << "the preview file has no options";
    // Back at the printer the enabled controls are reversed: printer on, file name and options
    // off.
    editor->salida()->setCurrentIndex(0);
    EXPECT_TRUE(editor->impresora()->isEnabled());
    EXPECT_FALSE(editor->archivo()->isEnabled());
    EXPECT_FALSE(editor->configuracion()->isEnabled());
}

TEST_F(FormasEditorTest, pageRangeAndTemplateOfARun)
{
    auto editor = abre();
    const struct
    {
        const char *inicial;
        const char *final;
        int desde;
        int hasta;
    } rangos[] = {{"1", "9999", 1, 9999}, {"3", "5", 3, 5}, {"x", "", 1, 9999}, {" 2 ", "7a", 2, 9999}};
    for (const auto &r : rangos) {
        SCOPED_TRACE(r.inicial);
        editor->ePaginaInicial()->setText(QString::fromLatin1(r.inicial));
        editor->ePaginaFinal()->setText(QString::fromLatin1(r.final));
        const DatosImpresion datos = editor->corrida().datosImpresion(editor->opciones(), false);
        EXPECT_EQ(datos.pagInicial, r.desde);
        EXPECT_EQ(datos.pagFinal, r.hasta);
    }
    const struct
    {
        const char *plantilla;
        const char *archivo;
    } plantillas[] = {{"CONSTANCIA", "CONSTANCIA.QR2"}, {"otra.qr2", "otra.qr2"}};
    for (const auto &p : plantillas) {
        SCOPED_TRACE(p.plantilla);
        editor->plantilla()->setText(QString::fromLatin1(p.plantilla));
        EXPECT_EQ(editor->corrida().datosImpresion(editor->opciones(), true).archivo,
                  carpeta.path() + u'/' + QString::fromLatin1(p.archivo));
    }
    // A template outside the templates folder is never opened: the run stops on the template's page.
    for (const char *fuera : {"/tmp/x/F", "../../etc/passwd", "C:\\F.QR2", "\\\\servidor\\F.QR2"}) {
        SCOPED_TRACE(fuera);
        editor->plantilla()->setText(QString::fromLatin1(fuera));
        try {
            editor->corrida().datosImpresion(editor->opciones(), true);
            // Reached only when the call returns instead of throwing. It does not end the test, so
            // the remaining names are still tried.
            ADD_FAILURE() << "the template's path was taken";
        } catch (const ErrorEnPagina &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("carpeta de plantillas")))
                << e.message().toStdString();
        }
    }
}

TEST_F(FormasEditorTest, aRunWithoutATemplateOrWithAMissingOneShowsItsMessage)
{
    VcdsTestDialogs dialogos;
    auto editor = abre();
    // A template made of blanks counts as none.
    editor->plantilla()->setText(QStringLiteral("  "));
    editor->ejecutaReporte(1);
    EXPECT_EQ(dialogos.shown,
              QStringList{QStringLiteral("error|Forma: Constancia de empleo|La Forma no se Puede "
                                         "Generar si no se Indica una Plantilla")});
    // The error brings forward the page where the template is entered, so the user lands on the
    // field to fill in.
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peImpresora));
    EXPECT_TRUE(previews.empty());

    // The record of messages accumulates; cleared, it holds only those of the second run.
    dialogos.shown.clear();
    editor->plantilla()->setText(QStringLiteral("NOEXISTE"));
    editor->ejecutaReporte(1);
    ASSERT_EQ(dialogos.shown.size(), 1);
    // The message names the file with the extension that was added to the typed name.
    EXPECT_TRUE(dialogos.shown.front().contains(QStringLiteral("NOEXISTE.QR2")))
        << dialogos.shown.front().toStdString();
    EXPECT_TRUE(previews.empty());
}

TEST_F(FormasEditorTest, aRunToPdfWritesTheFormsOfTheReport)
{
    VcdsTestDialogs dialogos;
    auto editor = abre();
    const QString pdf = carpeta.filePath(QStringLiteral("constancia.pdf"));
    editor->salida()->setCurrentIndex(7);
    // Set after the output kind, so the full path replaces any name that the choice proposed.
    editor->archivo()->setText(pdf);
    editor->ejecutaReporte(0);
    ASSERT_EQ(dialogos.shown.size(), 1);
    EXPECT_TRUE(dialogos.shown.front().contains(QStringLiteral("fue Exportado con Exito")))
        << dialogos.shown.front().toStdString();
    dialogos.shown.clear();
    // The text is extracted from the written file, so a PDF that exists but lacks the form's
    // content fails.
    const QString texto = testing::textoDePdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("CONSTANCIA DE EMPLEO"))) << texto.toStdString();
    EXPECT_EQ(editor->corrida().exportaUser(), pdf);

    // A name without folder asks for the file again; cancelling stops the run.
    QFile::remove(pdf);
    editor->archivo()->setText(QStringLiteral("otra.pdf"));
    // setText does not emit textEdited, which Qt keeps for typing, so it is emitted by hand.
    emit editor->archivo()->textEdited(editor->archivo()->text());
    int preguntas = 0;
    // The comma expression counts the question and then returns false, which stands for a
    // cancelled file dialog. It is set before the second editor is built, because that editor
    // receives the services at construction.
    formas.corrida.escogeArchivo = [&](TipoFormato, QString &) { return ++preguntas, false; };
    Formas segundo(*dm, servicios, formas);
    segundo.show();
    segundo.archivo()->setText(QStringLiteral("otra.pdf"));
    segundo.salida()->setCurrentIndex(7);
    segundo.ejecutaReporte(0);
    // Cancelling must end the run: asking a second time would show here as 2.
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(dialogos.shown.join(u'\n').contains(QStringLiteral("Forma cancelada por el usuario")));
    EXPECT_FALSE(QFile::exists(pdf));
}

// The journal editors over the demo's payroll journal (report 13: three accounts, a group and the
// filters of the net pay and the active period) and its journal by concept (report 16).
class PolizaEditorTest : public ListadoDemoTest
{
protected:
    void SetUp() override
    {
        ListadoDemoTest::SetUp();
        for (const auto &[campo, tipo, size] :
             std::initializer_list<std::tuple<const char *, FieldType, int>>{
                 {"CO_NUMERO", FieldType::Integer, 0},
                 {"CO_TIPO", FieldType::Integer, 0},
                 {"CO_DESCRIP", FieldType::String, 30},
                 {"CO_SUB_CTA", FieldType::String, 30}}) {
            // The columns must all be defined before createDataSet builds the in-memory table from
            // them.
            conceptos.addFieldDef({.name = QString::fromLatin1(campo), .type = tipo, .size = size});
        }
        conceptos.createDataSet();
        // Types 1 and 2 are those the import checks by default; concept 90, of type 3, is there to
        // be left out. Concept 52 is absent on purpose of the list, though the journal by concept
        // has a row for it.
        for (const auto &[numero, tipo, nombre] :
             std::initializer_list<std::tuple<int, int, const char *>>{{1, 1, "Sueldo"},
                                                                       {2, 1, "Tiempo extra"},
                                                                       {5, 1, "Bono"},
                                                                       {51, 2, "ISR"},
                                                                       {60, 2, "Fonacot"},
                                                                       {90, 3, "IMSS patronal"}}) {
            conceptos.append();
            conceptos.field(QStringLiteral("CO_NUMERO")).setAsInteger(numero);
            conceptos.field(QStringLiteral("CO_TIPO")).setAsInteger(tipo);
            conceptos.field(QStringLiteral("CO_DESCRIP")).setAsString(QString::fromLatin1(nombre));
            conceptos.post();
        }
        // Lends the fixture's own dataset; the fixture keeps ownership and outlives the editors.
        poliza.conceptos = [this] { return &conceptos; };
    }

    // Serves both journal editors, which take the same arguments; Poliza is opened on report 13
    // and PolizaConcepto on 16.
    template <typename Editor> std::unique_ptr<Editor> abre(int reporte = 13)
    {
        dm->leeDefinicion(reporte);
        auto editor = std::make_unique<Editor>(*dm, servicios, poliza);
        editor->show();
        return editor;
    }

    // Each row becomes one text, its columns joined by a bar. Only rows that pass the dataset's
    // filter appear, with their display texts: under an open editor just the accounts, with
    // "Cargo" or "Abono"; after a fresh read without one, every row, with 0 or 1. The cursor is
    // left at the end.
    QStringList cuentas(const char *campos = "CR_TITULO|CR_FORMULA|CR_OPER")
    {
        QStringList filas;
        ClientDataSet &ds = dm->cdsCampoRep();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList v;
            for (const QString &c : QString::fromLatin1(campos).split(u'|')) {
                v.append(ds.field(c).displayText());
            }
            filas.append(v.join(u'|'));
        }
        return filas;
    }

    // The grid's keys act by column and on the current record, so each key press is preceded by
    // this; it also brings the dataset back after cuentas has moved it.
    void celda(VelaDbGrid *grid, int fila, int columna)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(fila, columna));
    }

    ClientDataSet conceptos;
    ServiciosEditorReportes servicios;
    ServiciosPoliza poliza;
};

TEST_F(PolizaEditorTest, theAccountsGridKeys)
{
    VcdsTestDialogs dialogos;
    auto editor = abre<Poliza>();
    VelaDbGrid *grid = editor->grid();
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peCampos));
    EXPECT_EQ(cuentas(), (QStringList{QStringLiteral("2101-001|NOMINA.NO_NETO|Abono"),
                                      QStringLiteral("2105-001|NOMINA.NO_DEDUCCI|Abono"),
                                      QStringLiteral("6101-001|NOMINA.NO_PERCEPC|Cargo")}))
        << "only the accounts, by account";
    EXPECT_EQ(editor->totalCuentas()->text(), QStringLiteral("3"));

    // "A" and "C" in "Tipo Cuenta"; any other key there changes nothing.
    celda(grid, 2, 2);
    // Row 2 is account 6101-001 and column 2 its "Tipo Cuenta", which holds 0, so an ignored key
    // leaves 0.
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(reTexto(dm->cdsCampoRep(), "CR_OPER"), QStringLiteral("0"));
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(dm->cdsCampoRep().field(QStringLiteral("CR_OPER")).displayText(), QStringLiteral("Abono"));
    EXPECT_TRUE(editor->ok()->isEnabled());
    QTest::keyClick(grid, Qt::Key_C);
    EXPECT_EQ(reTexto(dm->cdsCampoRep(), "CR_OPER"), QStringLiteral("0"));

    // Enter in "Fórmula" on the last row appends a row from the last account and goes to "Cuenta".
    celda(grid, 2, 1);
    // Starts from row 2, the last of three, so the new row is row 3 and begins with that account's
    // number.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().column(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(reTexto(dm->cdsCampoRep(), "CR_TITULO"), QStringLiteral("6101-001"));
    // The appended row may already be in an editing state; edit is called only when it is not.
    if (!dm->cdsCampoRep().isEditing()) {
        dm->cdsCampoRep().edit();
    }
    // The copied number is replaced so that the new row can be told from its source after the
    // save.
    dm->cdsCampoRep().field(QStringLiteral("CR_TITULO")).setAsString(QStringLiteral("6101-003"));
    dm->cdsCampoRep().field(QStringLiteral("CR_FORMULA")).setAsString(QStringLiteral("NOMINA.NO_X_ISPT"));
    dm->cdsCampoRep().post();

    // Shift+Delete asks first; "No" keeps the row.
    celda(grid, 0, 0);
    dialogos.answer = false;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    // The recorded text is the kind of box, its title and its message, separated by bars.
    EXPECT_EQ(dialogos.shown.back(), QString::fromUtf8("sino|Póliza: Póliza de nómina|¿Desea Borrar la "
                                                       "Cuenta  2101-001?"));
    dialogos.answer = true;
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ShiftModifier);
    // Four rows less one. Had the refused deletion gone through as well, this would read 2.
    EXPECT_EQ(editor->totalCuentas()->text(), QStringLiteral("3"));

    // Saved twice; the group and the filter come back with the accounts.
    ASSERT_TRUE(editor->grabar()) << dialogos.shown.join(u'\n').toStdString();
    ASSERT_TRUE(editor->grabar());
    // Closed before the definition is read again, so the rows below are seen without the editor's
    // filter on accounts and its words for CR_OPER.
    editor.reset();
    dm->leeDefinicion(13);
    // CR_TIPO tells the rows apart: 0 an account, 2 a group, 5 a filter. They come in stored order
    // and not by account, which is why 6101-001 stands before 2105-001.
    EXPECT_EQ(cuentas("CR_TIPO|CR_TITULO|CR_FORMULA|CR_OPER"),
              (QStringList{QStringLiteral("0|6101-001|NOMINA.NO_PERCEPC|0"),
                           QStringLiteral("0|2105-001|NOMINA.NO_DEDUCCI|1"),
                           QStringLiteral("0|6101-003|NOMINA.NO_X_ISPT|0"),
                           QString::fromUtf8("2|Número de empleado|NOMINA.CB_CODIGO|0"),
                           QStringLiteral("5|Neto a pagar|NOMINA.NO_NETO|0"),
                           QString::fromUtf8("5|Año|NOMINA.PE_YEAR|0"),
                           QStringLiteral("5|Tipo de periodo|NOMINA.PE_TIPO|0"),
                           QString::fromUtf8("5|Número de periodo|NOMINA.PE_NUMERO|0")}));
}

TEST_F(PolizaEditorTest, accountFiltersAndConfigurationNeedAGroup)
{
    VcdsTestDialogs dialogos;
    auto editor = abre<Poliza>();
    editor->filtraCuenta()->setChecked(true);
    // This choice excludes accounts by their beginning: with "2" typed, 2101-001 and 2105-001 go
    // and 6101-001 stays.
    editor->tipoFiltroCuenta()->setCurrentIndex(3);
    editor->valorCuenta()->setText(QStringLiteral("2"));
    EXPECT_EQ(dm->cdsCampoRep().filter(), QStringLiteral("CR_TIPO =0 AND  NOT (CR_TITULO LIKE '2%')"));
    EXPECT_EQ(cuentas("CR_TITULO"), (QStringList{QStringLiteral("6101-001")}));
    EXPECT_EQ(editor->totalCuentas()->text(), QStringLiteral("1"));
    editor->valorCuenta()->setText(QStringLiteral("O'B"));
    // No account begins with O'B, so the exclusion removes nothing and all three show; a quote
    // that ended the literal would break the filter.
    EXPECT_EQ(cuentas("CR_TITULO").size(), 3) << "a quote typed is one more character of the value";
    editor->tipoCuenta()->button(2)->click();
    // The account type is combined with the filter still set: of the three accounts, the two
    // "Abono" ones remain.
    EXPECT_EQ(cuentas("CR_TITULO"), (QStringList{QStringLiteral("2101-001"), QStringLiteral("2105-001")}));
    EXPECT_TRUE(dialogos.shown.isEmpty()) << dialogos.shown.join(u'\n').toStdString();

    // Another main table asks first; "Cancelar" keeps the table, the groups and the filters.
    dialogos.answer = false;
    editor->tablaPrincipal()->setCurrentIndex(1);
    // The question is answered inside setCurrentIndex, so the combo is already back on its old
    // table here.
    EXPECT_EQ(editor->tablaPrincipal()->currentIndex(), 0);
    EXPECT_EQ(editor->definicion().ordenes.size(), 1u);
    EXPECT_EQ(editor->definicion().filtros.size(), 4u);
    dialogos.shown.clear();

    // Taken out directly in the definition the editor works on, to reach the refusal without going
    // through the groups page.
    editor->definicion().ordenes.clear();
    editor->configuraCuentas();
    EXPECT_EQ(dialogos.shown,
              QStringList{QString::fromUtf8("error|Póliza: Póliza de nómina|La Póliza Debe de "
                                            "Tener por lo Menos un Criterio de Agrupación")});
    EXPECT_EQ(editor->paginas()->currentWidget(), editor->pagina(PaginaEditor::peOrden));
    // The group is checked before the configuration dialog is built, so none exists after the
    // refusal.
    EXPECT_EQ(editor->configurador(), nullptr);
}

TEST_F(PolizaEditorTest, conceptImportSkipsTheConceptsThatHaveARow)
{
    VcdsTestDialogs dialogos;
    auto editor = abre<PolizaConcepto>(16);
    EXPECT_FALSE(
        editor->paginas()->isTabVisible(editor->paginas()->indexOf(editor->pagina(PaginaEditor::peOrden))))
        << "a journal by concept has no groups";
    // The description is looked up in the list of concepts; 52 is not in it, so its row stays with
    // an empty name.
    EXPECT_EQ(cuentas("CR_CALC|CO_DESCRIP"),
              (QStringList{QStringLiteral("1|Sueldo"), QStringLiteral("2|Tiempo extra"),
                           QStringLiteral("51|ISR"), QStringLiteral("52|")}));
    {
        ModalScript script;
        script.answer([](QDialog &d) {
            auto &lista = static_cast<ListaConceptos &>(d);
            // One bit for each concept type, 1 and 2 here, which makes 6; type 3 would add 8.
            EXPECT_EQ(lista.conceptos(), (1U << 1) | (1U << 2)) << "perceptions and deductions checked";
            testing::capturaSiSePide(&lista, QStringLiteral("lista_conceptos"));
            lista.ok()->click();
        });
        // Blocks until the script has pressed OK; the rows are added by the time it returns.
        editor->importaConceptos();
    }
    // Concepts 5 and 60 are new; 1, 2 and 51 are not repeated, 90 is left out by its type, and 52
    // survives although the list lacks it. The new row for 5, of type 1, is a "Cargo", and the one
    // for 60, of type 2, an "Abono".
    EXPECT_EQ(
        cuentas("CR_CALC|CR_OPER"),
        (QStringList{QStringLiteral("1|Cargo"), QStringLiteral("2|Cargo"), QStringLiteral("5|Cargo"),
                     QStringLiteral("51|Abono"), QStringLiteral("52|Abono"), QStringLiteral("60|Abono")}));
    EXPECT_TRUE(editor->ok()->isEnabled());
    testing::capturaSiSePide(editor.get(), QStringLiteral("poliza_concepto"));
}

TEST_F(PolizaEditorTest, theConfigurationAddsTheGeneratedAccounts)
{
    VcdsTestDialogs dialogos;
    // Answers yes to the questions asked along the way, such as the one before the new entries are
    // added.
    dialogos.answer = true;
    auto editor = abre<Poliza>();
    testing::capturaSiSePide(editor.get(), QStringLiteral("poliza"));
    {
        ModalScript script;
        script.answer([&](QDialog &d) {
            auto &c = static_cast<ConfigurarPoliza &>(d);
            EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Configurar Póliza Contable # 13 Póliza de nómina"));
            EXPECT_EQ(c.grupo()->itemText(0), QString::fromUtf8("Número de empleado=NOMINA.CB_CODIGO"));
            DmConfigPoliza &datos = c.datos();
            // Two concepts share account 5100 and the third goes to 2100, so both the joining of
            // concepts and separate accounts are covered.
            for (const auto &[concepto, cuenta] :
                 {std::pair{1, "5100"}, std::pair{2, "5100"}, std::pair{51, "2100"}}) {
                datos.cdsCtaConcepto().append();
                datos.cdsCtaConcepto().field(QStringLiteral("CONCEPTO")).setAsInteger(concepto);
                datos.cdsCtaConcepto()
                    .field(QStringLiteral("SUBCUENTA"))
                    .setAsString(QString::fromLatin1(cuenta));
                // Concept 51 is entered as "A" and the others as "C", which end up as CR_OPER 1
                // and 0.
                datos.cdsCtaConcepto()
                    .field(QStringLiteral("ASIENTO"))
                    .setAsString(concepto == 51 ? QStringLiteral("A") : QStringLiteral("C"));
                datos.cdsCtaConcepto().post();
            }
            // #CO gives way to the account assigned to the concept and the rest is literal: 5100
            // becomes 5100-000.
            c.estructura()->setText(QStringLiteral("#CO-000"));
            c.generaAsientos();
            // One entry for each concept, so concepts 1 and 2 still count separately here.
            EXPECT_EQ(datos.cuantosAsientos(), 3);
            // The old accounts are cleared before the new ones are added; the other way round, the
            // clearing would come after the additions.
            c.borraFormulas();
            c.agregaAsientos();
            c.paginas()->setCurrentIndex(3);
            testing::capturaPestanasSiSePide(&c, c.paginas(), QStringLiteral("configurar_poliza"));
            c.ok()->click();
        });
        editor->configuraCuentas();
    }
    // The question counts the three generated entries, although two of them end in the same
    // account.
    EXPECT_TRUE(dialogos.shown.join(u'\n').contains(
        QString::fromUtf8("¿ Desea Agregar Los 3 Nuevos Asientos A La Póliza ?")));
    editor.reset();
    dm->leeDefinicion(13);
    // Concepts 1 and 2 have been joined in SUMA( "1,2" ) under 5100-000, and 51 stands alone under
    // 2100-000. The group and the four filters are unchanged, and the test itself never called
    // grabar.
    EXPECT_EQ(cuentas("CR_TIPO|CR_TITULO|CR_FORMULA|CR_OPER"),
              (QStringList{QStringLiteral("0|2100-000|SUMA( \"51\" )|1"),
                           QStringLiteral("0|5100-000|SUMA( \"1,2\" )|0"),
                           QString::fromUtf8("2|Número de empleado|NOMINA.CB_CODIGO|0"),
                           QStringLiteral("5|Neto a pagar|NOMINA.NO_NETO|0"),
                           QString::fromUtf8("5|Año|NOMINA.PE_YEAR|0"),
                           QStringLiteral("5|Tipo de periodo|NOMINA.PE_TIPO|0"),
                           QString::fromUtf8("5|Número de periodo|NOMINA.PE_NUMERO|0")}))
        << "saved on OK: the old accounts gone, one per generated account";
}

} // namespace cardo
