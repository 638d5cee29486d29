/*
 * Checks a data grid bound to a ClientDataSet: footers, ordering by title, filter lists, saved
 * column settings, best fit, painting, grouping and layout. Changes go in through the data set,
 * grid calls or simulated input; results are read from the grid's model, summaries, groups and
 * widget geometry. Several tests hold the grid against a plainer reference: a fresh GridSummary
 * for the footers, Qt's own measuring and painting, a row-by-row walk for the groups. The
 * VelaGridTest cases share one fixture and mostly name columns by position, so its rows and field
 * order are built into their expected values.
 */
#include "ui/data/vela_grid.h"

#include "foundation/field.h"
#include "session/ini_file.h"
#include "ui/data/grid_settings_store.h"
#include "ui/data/ini_grid_settings_store.h"
#include "ui_data_test_support.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace cardo {

// Column settings kept in memory, for the grid tests.
class VelaGridTestStore final : public GridSettingsStore
{
public:
    QString readString(const QString &section, const QString &ident,
                       const QString &defaultValue) const override
    {
        // The ident is upper-cased here and in writeString, so field names match in any letter
        // case, while the section must match exactly. A missing key gives the caller's default; a
        // stored empty text is returned as it is.
        const auto it = values.find(section + QLatin1Char('/') + ident.toUpper());
        return it == values.end() ? defaultValue : it->second;
    }
    void writeString(const QString &section, const QString &ident, const QString &value) override
    {
        values[section + QLatin1Char('/') + ident.toUpper()] = value;
    }
    // Public so that a test can read what the grid saved or plant a broken value under a key such
    // as "Empleados/CB_FEC_ING".
    std::map<QString, QString> values;
};

// The rows come in code order 3, 1, 2, 4, so an ordering by code shows at once. Row 2 has no date
// and no CB_CHECA, row 4 has no salary, and rows 1 and 4 share a date and a CB_CHECA, which gives
// the tests nulls, ties and repeated values. The salaries 1234.5, 800 and -20.25 add up to
// 2,014.25.
class VelaGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uiDataLlenaEmpleados(ds, {
                                     QStringLiteral("3|Pérez Luis|2020-03-05|1234.5|0930|S"),
                                     QStringLiteral("1|Álvarez Ana|2019-01-15|800|0800|N"),
                                     QStringLiteral("2|Gómez Eva||-20.25||S"),
                                     QStringLiteral("4|Ruiz Leo|2019-01-15||0800|N"),
                                 });
        ds.field(QStringLiteral("CB_SALARIO")).setDisplayFormat(QStringLiteral("#,0.00"));
        ds.field(QStringLiteral("CB_FEC_ING")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // Hiding the field leaves five columns of text, so the row texts expected in these tests
        // end with CB_CHECA.
        ds.field(QStringLiteral("CB_ACTIVO")).setVisible(false);
        grid = std::make_unique<VelaGrid>();
        grid->setObjectName(QStringLiteral("grid"));
        grid->resize(640, 240);
        // Attached while the grid has no data set yet, so the change made by setDataSet is checked
        // along with those of the test itself. In Fatal mode a breach of the model rules ends the
        // run instead of only being logged.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->tableModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid->setDataSet(&ds);
    }

    // Reads the rows through the model as they are shown, in the current order and with display
    // formats applied, the cells joined by '|'.
    QStringList filas() const
    {
        QStringList out;
        for (int r = 0; r < grid->tableModel()->rowCount(); ++r) {
            out << grid->tableModel()->rowText(r);
        }
        return out;
    }
    // Takes the text before the first '|' of each row, so it gives codes only while CB_CODIGO is
    // the first column.
    QStringList codigos() const
    {
        QStringList out;
        for (const QString &f : filas()) {
            out << f.section(QLatin1Char('|'), 0, 0);
        }
        return out;
    }
    // Clicks the middle of the title, away from the edges where a press would start resizing the
    // section. The position comes from the header's own geometry, so the grid has to be shown and
    // its events processed first. The click goes to the header's viewport, the widget that
    // receives the mouse events.
    void clicTitulo(int column)
    {
        QHeaderView *h = grid->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }

    // Members are destroyed in reverse order: the tester goes before the model it watches, and the
    // grid before the data set it shows. Keep the declarations in this order.
    ClientDataSet ds;
    std::unique_ptr<VelaGrid> grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Builds a format from caption, format number and kind, then renders a value with it. An empty
// caption falls back to a text that depends on the kind, followed by two spaces; a caption of the
// caller's own is followed by one. The custom captions are full of characters that mean something
// in a number format, such as 0, #, the comma, % and the semicolon, and must come out literally,
// for negative values too.
TEST(GridSummaryFormat, quotesTheCaptionAndKeepsItOnNegatives)
{
    const struct
    {
        const char *caption;
        // Number 0 shows no decimals, 1 shows thousands separators and two decimals, and 2 shows
        // two decimals and a percent sign without multiplying: 12.5 gives 12.50%.
        int formato;
        TipoSumatoria kind;
        double value;
        const char *text;
    } cases[] = {
        {"", 0, TipoSumatoria::Registros, 5, "Registros:  5"},
        {"", 1, TipoSumatoria::Suma, 1234.5, "Total:  1,234.50"},
        {"", 1, TipoSumatoria::Suma, -20.25, "Total:  -20.25"},
        {"", 0, TipoSumatoria::Suma, -7, "Total:  -7"},
        {"", 1, TipoSumatoria::Minimo, -1234567.891, " Mínimo:  -1,234,567.89"},
        {"", 2, TipoSumatoria::Promedio, 12.5, "Promedio:  12.50%"},
        {"Neto 0.0#,%;E+0", 1, TipoSumatoria::Suma, -1234.5, "Neto 0.0#,%;E+0 -1,234.50"},
        {"Neto 0.0#,%;E+0", 1, TipoSumatoria::Suma, 1234.5, "Neto 0.0#,%;E+0 1,234.50"},
        {"Dice \"sí\" y 'no'", 0, TipoSumatoria::Suma, 3, "Dice \"sí\" y 'no' 3"},
        {"", 1, TipoSumatoria::Maximo, 0, " Máximo:  0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        GridSummaryItem item{QStringLiteral("X"), c.kind,
                             GridSummary::formato(QString::fromUtf8(c.caption), c.formato, c.kind), c.value};
        EXPECT_EQ(GridSummary::texto(item), QString::fromUtf8(c.text));
    }
    // A format number outside the known ones gives an empty format, and an item with an empty
    // format shows its plain value, here 46.5.
    EXPECT_EQ(GridSummary::formato(QString(), 7, TipoSumatoria::Suma), QString());
    EXPECT_EQ(GridSummary::texto({QStringLiteral("X"), TipoSumatoria::Suma, QString(), 46.5}),
              QStringLiteral("46.5"));
    // A null value gives an empty text even with a format, so a minimum over no values does not
    // read as 0.
    EXPECT_EQ(
        GridSummary::texto({QStringLiteral("X"), TipoSumatoria::Minimo, QStringLiteral("0"), QVariant()}),
        QString());
}

TEST_F(VelaGridTest, footersSummariseTheWholeViewByFieldName)
{
    // Several summaries on one column share its footer, joined by a space in the order they were
    // created. The default minimum and maximum captions start with a space of their own, which is
    // why two spaces precede them in the expected text and only one precedes "Media". The average
    // is 2,014.25 / 3 = 671.42, as only three rows have a salary.
    grid->creaSumatoriaColumna(3, 1, QString(), TipoSumatoria::Suma);
    grid->creaSumatoriaColumna(0, 0, QString(), TipoSumatoria::Registros);
    grid->creaSumatoriaColumna(3, 1, QString(), TipoSumatoria::Minimo);
    grid->creaSumatoriaColumna(3, 1, QString(), TipoSumatoria::Maximo);
    grid->creaSumatoriaColumna(3, 1, QStringLiteral("Media"), TipoSumatoria::Promedio);
    EXPECT_TRUE(grid->isFooterVisible());
    EXPECT_EQ(grid->textoPie(0), QStringLiteral("Registros:  4"));
    EXPECT_EQ(grid->textoPie(3),
              QString::fromUtf8("Total:  2,014.25  Mínimo:  -20.25  Máximo:  1,234.50 Media 671.42"))
        << "the null salary counts for nothing in the minimum and the average";
    EXPECT_EQ(grid->textoPie(1), QString());
    EXPECT_EQ(ds.recNo(), 1) << "the grid's cursor stays where it was";

    // Moving and hiding columns or relabelling fields never points a footer at another field.
    grid->horizontalHeader()->moveSection(3, 0);
    grid->setColumnHidden(1, true);
    ds.field(QStringLiteral("CB_SALARIO")).setDisplayLabel(QStringLiteral("Salario"));
    EXPECT_TRUE(grid->textoPie(3).startsWith(QStringLiteral("Total:  2,014.25")));

    // New values and a filter recompute the footers; a total below zero keeps its caption.
    QSignalSpy resets(grid->tableModel(), &QAbstractItemModel::modelReset);
    // The first row is code 3, so 1234.5 is replaced by -5000: 2,014.25 - 1,234.50 - 5,000 =
    // -4,220.25.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(-5000);
    ds.post();
    EXPECT_TRUE(grid->textoPie(3).startsWith(QStringLiteral("Total:  -4,220.25")))
        << grid->textoPie(3).toStdString();
    // Codes 1 and 2 stay, giving 800 - 20.25 = 779.75. The edited row drops out of both the count
    // and the total.
    ds.setFilter(QStringLiteral("CB_CODIGO < 3"));
    ds.setFiltered(true);
    EXPECT_EQ(grid->textoPie(0), QStringLiteral("Registros:  2"));
    EXPECT_TRUE(grid->textoPie(3).startsWith(QStringLiteral("Total:  779.75")));
    // The edit and the filter may have reset the model already, so the count is noted here and
    // only a further reset would fail the check.
    const int hechos = int(resets.count());
    (void)grid->sumatorias();
    EXPECT_EQ(resets.count(), hechos) << "computing the footers does not reset the model";

    // While a row is being inserted the footers show the posted rows; the post adds it.
    ds.setFiltered(false);
    ds.append();
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(20.25);
    // Recomputing must neither post nor cancel the pending row: the count stays at 4 and the data
    // set stays in Insert. After the post the total is -4,220.25 + 20.25 = -4,200.00.
    grid->calculaSumatoriasGrid();
    EXPECT_EQ(grid->textoPie(0), QStringLiteral("Registros:  4"));
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.post();
    EXPECT_EQ(grid->textoPie(0), QStringLiteral("Registros:  5"));
    EXPECT_TRUE(grid->textoPie(3).startsWith(QStringLiteral("Total:  -4,200.00")))
        << grid->textoPie(3).toStdString();
}

// After each posted edit, insert or delete, whether the grid took the row alone or walked the rows
// again, its footers equal a computation from scratch over the same rows.
TEST_F(VelaGridTest, footersAfterPostsEqualAFullComputation)
{
    const TipoSumatoria tipos[] = {TipoSumatoria::Suma, TipoSumatoria::Minimo, TipoSumatoria::Maximo,
                                   TipoSumatoria::Promedio};
    for (TipoSumatoria tipo : tipos) {
        grid->creaSumatoriaColumna(3, 1, QString(), tipo);
    }
    grid->creaSumatoriaColumna(0, 0, QString(), TipoSumatoria::Registros);
    // Ordering by the very field being edited makes a post move rows, so the footers are also
    // tested when a row changes its place.
    ds.setIndexFieldNames(QStringLiteral("CB_SALARIO"));
    // The fixed seed and the direct use of the generator's output, with no distribution in
    // between, give the same steps on each run, so the step number in a failure message can be
    // reproduced.
    std::mt19937 random(7);
    // Gives amounts from -500.00 to 1499.99 in steps of a cent, so minimum, maximum and total
    // change sign and owner along the way.
    const auto importe = [&random]() { return double(int(random() % 200000) - 50000) / 100.0; };
    int codigo = 100;
    for (int paso = 0; paso < 120; ++paso) {
        SCOPED_TRACE(paso);
        (void)grid->sumatorias(); // computed, so that the next post can be taken by itself
        // Out of six values, 0 to 2 edit, 3 and 4 append and 5 deletes. When the data set is
        // empty, 0 to 2 fall through to the append and 5 does nothing.
        const int accion = int(random() % 6);
        if (accion <= 2 && !ds.isEmpty()) {
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
            ds.edit();
            Field &salario = ds.field(QStringLiteral("CB_SALARIO"));
            // About one edit in five clears the salary. A null leaves the average's divisor and
            // may remove the current minimum or maximum, which a simple add or subtract cannot
            // follow.
            random() % 5 == 0 ? salario.clear() : salario.setAsFloat(importe());
            ds.post();
        } else if (accion <= 4) {
            ds.append();
            ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(codigo++);
            if (random() % 5 != 0) {
                ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(importe());
            }
            ds.post();
        } else if (!ds.isEmpty()) {
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
            ds.deleteRecord();
        }
        // The reference copies only the definitions, with null values, and then computes over the
        // data set; nothing the grid has accumulated can leak into it.
        GridSummary completa;
        for (const GridSummaryItem &item : grid->sumatorias().items()) {
            completa.add({item.fieldName, item.kind, item.displayFormat, QVariant()});
        }
        completa.calcula(ds);
        for (int i = 0; i < completa.count(); ++i) {
            EXPECT_EQ(grid->sumatorias().at(i).value, completa.at(i).value) << "footer " << i;
            EXPECT_EQ(GridSummary::texto(grid->sumatorias().at(i)), GridSummary::texto(completa.at(i)));
        }
    }
}

// The drop-down of a text column lists each value once, in Spanish alphabetical order.
TEST_F(VelaGridTest, filterListsOfTextsInSpanishOrder)
{
    // Refilling the fixture's data set replaces its four rows. One name appears twice, one is
    // empty, and one differs from another only in capital and accent.
    uiDataLlenaEmpleados(ds, {
                                 QStringLiteral("1|Zúñiga||||S"),
                                 QStringLiteral("2|Ñúñez||||S"),
                                 QStringLiteral("3|Núñez||||S"),
                                 QStringLiteral("4|Ángel||||S"),
                                 QStringLiteral("5|Zúñiga||||S"),
                                 QStringLiteral("6|angel||||S"),
                                 QStringLiteral("7|||||S"),
                                 QStringLiteral("8|Andrés||||S"),
                             });
    // The empty name has an entry of its own and comes first, and the repeated name appears once.
    // The unaccented "angel" precedes its accented form, and Ñ counts as a letter after N, which a
    // comparison by character code would place after Z.
    EXPECT_EQ(
        grid->obtieneValoresFiltro(1).displayTexts(),
        (QStringList{QString(), QString::fromUtf8("Andrés"), "angel", QString::fromUtf8("Ángel"),
                     QString::fromUtf8("Núñez"), QString::fromUtf8("Ñúñez"), QString::fromUtf8("Zúñiga")}));
}

TEST_F(VelaGridTest, runningSumsKeepFifteenDigits)
{
    uiDataLlenaEmpleados(ds, {
                                 QStringLiteral("1|A||0.1||S"),
                                 QStringLiteral("2|B||0.2||S"),
                             });
    // In binary floating point 0.1 + 0.2 gives 0.30000000000000004, which differs from 0.3, so the
    // sum has to be rounded to 15 digits to pass. Format number 7 yields an empty format, so the
    // footer shows the plain value and would reveal the stray digits.
    grid->creaSumatoriaColumna(3, 7, QString(), TipoSumatoria::Suma);
    EXPECT_EQ(grid->sumatorias().at(0).value.toDouble(), 0.3);
    EXPECT_EQ(grid->textoPie(3), QStringLiteral("0.3"));
}

// A request for a hidden column, or for one out of range such as 99, is ignored and leaves no item
// behind. The grid is never shown here, so isVisible would be false either way; isVisibleTo tells
// whether the footer would appear along with the grid.
TEST_F(VelaGridTest, aHiddenColumnGetsNoFooter)
{
    grid->setColumnHidden(3, true);
    grid->creaSumatoriaColumna(3, 1, QString(), TipoSumatoria::Suma);
    grid->creaSumatoriaColumna(99, 1, QString(), TipoSumatoria::Suma);
    EXPECT_FALSE(grid->isFooterVisible());
    EXPECT_TRUE(grid->sumatorias().isEmpty());
    EXPECT_FALSE(grid->findChild<QWidget *>(QStringLiteral("pie"))->isVisibleTo(grid.get()));
}

// The first click on a title orders ascending and a repeated click turns the order round. Clicking
// another title starts ascending again and replaces the previous index, so one definition remains,
// named after the field plus "Index".
TEST_F(VelaGridTest, titleClicksToggleTheOrderAndKeepOneIndex)
{
    grid->show();
    uiDataProcesa();
    clicTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3", "4"}));
    clicTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    clicTitulo(0);
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3", "4"}));
    clicTitulo(1);
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"),
                           QStringLiteral("2|Gómez Eva||-20.25|"),
                           QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"),
                           QStringLiteral("4|Ruiz Leo|15/01/2019||0800"),
                       }))
        << "texts in Spanish order, accents beside their letter";
    ASSERT_EQ(ds.indexDefs().size(), 1U);
    EXPECT_EQ(ds.indexName(), QStringLiteral("PRETTYNAMEIndex"));
    EXPECT_FALSE(ds.indexDefs().front().descending);

    // After the data set was ordered by code elsewhere, the old index name is taken again.
    clicTitulo(0);
    ds.setIndexFieldNames(QStringLiteral("CB_CHECA"));
    // Plants a definition under the name the grid would use for column 3, but over CB_CODIGO. Had
    // the grid picked it up as it stood, the rows would follow their codes; the expected 4, 2, 1,
    // 3 follows the salaries null, -20.25, 800, 1234.5, so the definition must be replaced.
    ds.addIndex({QStringLiteral("CB_SALARIOIndex"), QStringLiteral("CB_CODIGO"), QString(), true});
    grid->ordenarPor(3);
    EXPECT_EQ(codigos(), (QStringList{"4", "2", "1", "3"})) << "nulls first, ascending";

    // The index takes its name from the column, here CB_CODIGO, and its keys from the third
    // argument. Row 2 comes first with its null date, rows 1 and 4 tie on 15/01/2019 and are
    // settled by code, and row 3 is last.
    grid->ordenarPor(0, ds, QStringLiteral("CB_FEC_ING;CB_CODIGO"));
    EXPECT_EQ(ds.indexName(), QStringLiteral("CB_CODIGOIndex"));
    EXPECT_EQ(codigos(), (QStringList{"2", "1", "4", "3"}));
}

TEST_F(VelaGridTest, filterListsHoldTheDistinctValuesOfTheWholeDataSet)
{
    // The list must show what the cells show, so the handler's "h" prefix appears in the entries
    // for column 4.
    ds.field(QStringLiteral("CB_CHECA")).events().onGetText = [](const Field &f, bool) {
        return f.isNull() ? QString() : QStringLiteral("h") + f.asString();
    };
    // With this filter only one row is visible, yet the lists below hold values from all four, and
    // the filter and the order must be intact afterwards.
    ds.setFilter(QStringLiteral("CB_CODIGO = 3"));
    ds.setFiltered(true);
    ds.setIndexFieldNames(QStringLiteral("PRETTYNAME"));
    const FilterValueList fechas = grid->obtieneValoresFiltro(2);
    EXPECT_EQ(fechas.displayTexts(), (QStringList{"15/01/2019", "05/03/2020"})) << "no null, each value once";
    ASSERT_EQ(fechas.count(), 2);
    EXPECT_EQ(fechas.at(0).value, QVariant(QDate(2019, 1, 15)));
    EXPECT_EQ(fechas.at(0).kind, TipoValorFiltro::Valor);
    EXPECT_TRUE(fechas.at(0).unique);
    EXPECT_EQ(grid->obtieneValoresFiltro(4).displayTexts(), (QStringList{"h0800", "h0930"}));
    // Numbers are ordered by value, not by shown text: as texts, "1,234.50" would come before
    // "800.00".
    EXPECT_EQ(grid->obtieneValoresFiltro(3).displayTexts(), (QStringList{"-20.25", "800.00", "1,234.50"}));
    // An entry carries the typed value next to its text, here the integer 3 and above a QDate, so
    // a filter need not parse the display format.
    EXPECT_EQ(grid->obtieneValoresFiltro(0).at(2).value, QVariant(qint64(3)));
    EXPECT_EQ(ds.recordCount(), 1) << "the data set's filter and order stay";
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("PRETTYNAME"));
    // A column that does not exist gives an empty list.
    EXPECT_TRUE(grid->obtieneValoresFiltro(42).isEmpty());

    FilterValueList lista;
    lista.add({TipoValorFiltro::Vacios, {}, QStringLiteral("(Vacíos)"), false});
    lista.add({TipoValorFiltro::Personalizado, {}, QStringLiteral("(Personalizado)"), false});
    lista.add({TipoValorFiltro::Valor, 1, QStringLiteral("1"), true});
    lista.add({TipoValorFiltro::NoVacios, {}, QStringLiteral("(No vacíos)"), false});
    lista.add({TipoValorFiltro::Vacios, {}, QStringLiteral("(Vacíos 2)"), false});
    // Takes out the first entry of each special kind, wherever it stands. The second Vacios entry
    // therefore stays, as does the ordinary value.
    lista.quitaFiltrosEspeciales();
    EXPECT_EQ(lista.displayTexts(), (QStringList{"1", QString::fromUtf8("(Vacíos 2)")}));
}

TEST_F(VelaGridTest, lookupColumnsListEachKeyOnceByDescription)
{
    ClientDataSet horarios;
    horarios.addFieldDef({QStringLiteral("HO_CODIGO"), FieldType::String, 4});
    horarios.addFieldDef({QStringLiteral("HO_DESCRIP"), FieldType::String, 30});
    horarios.createDataSet();
    for (const auto &[codigo, descripcion] : {std::pair{"0930", "Mixto"}, std::pair{"0800", "Diurno"}}) {
        horarios.append();
        horarios.field(QStringLiteral("HO_CODIGO")).setAsString(QString::fromLatin1(codigo));
        horarios.field(QStringLiteral("HO_DESCRIP")).setAsString(QString::fromLatin1(descripcion));
        horarios.post();
    }
    // The grid is detached while the field is added and attached again afterwards, so that its
    // columns are built with the lookup field among them.
    grid->setDataSet(nullptr);
    ds.addLookupField(QStringLiteral("HORARIO"), horarios, QStringLiteral("CB_CHECA"),
                      QStringLiteral("HO_CODIGO"), QStringLiteral("HO_DESCRIP"));
    grid->setDataSet(&ds);
    const int col = grid->tableModel()->columnOf(QStringLiteral("HORARIO"));
    ASSERT_GE(col, 0);
    FilterValueList lista = grid->obtieneValoresFiltro(col);
    EXPECT_EQ(lista.displayTexts(), (QStringList{"", "Diurno", "Mixto"}))
        << "the row without a schedule has its key";
    ASSERT_EQ(lista.count(), 3);
    // The entry shows the description but holds the key, which is what the rows store in CB_CHECA.
    EXPECT_EQ(lista.at(1).value, QVariant(QStringLiteral("0800")));

    // Kept until freed.
    horarios.first();
    horarios.edit();
    horarios.field(QStringLiteral("HO_DESCRIP")).setAsString(QStringLiteral("Nocturno"));
    horarios.post();
    EXPECT_EQ(grid->obtieneValoresFiltro(col).displayTexts(), (QStringList{"", "Diurno", "Mixto"}));
    grid->liberaListasFiltro();
    EXPECT_EQ(grid->obtieneValoresFiltro(col).displayTexts(), (QStringList{"", "Diurno", "Nocturno"}));

    grid->show();
    uiDataProcesa();
    // A lookup column has no stored values to index, so its title orders by the key field. Row 2
    // has no key and comes first, then 1 and 4 with 0800, then 3 with 0930.
    clicTitulo(col);
    EXPECT_EQ(ds.indexName(), QStringLiteral("CB_CHECAIndex"));
    EXPECT_EQ(codigos(), (QStringList{"2", "1", "4", "3"}));
}

TEST_F(VelaGridTest, enterAndDoubleClickTellTheOwner)
{
    UiDataVentana ventana(grid.get());
    QSignalSpy acciones(grid.get(), &VelaGrid::recordActivated);
    ventana.enfoca(grid.get());
    // The Down key moves the data set from record 1 to 2. Return then reports the action for that
    // record, and the double click on model row 2 moves to record 3, as records count from 1 and
    // model rows from 0.
    uiDataTecla(grid.get(), Qt::Key_Down);
    EXPECT_EQ(ds.recNo(), 2);
    uiDataTecla(grid.get(), Qt::Key_Return);
    const QRect celda = grid->visualRect(grid->tableModel()->index(2, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    uiDataProcesa();
    ASSERT_EQ(acciones.count(), 2);
    EXPECT_EQ(acciones.at(0).at(0).toInt(), int(VelaGrid::Enter));
    EXPECT_EQ(acciones.at(1).at(0).toInt(), int(VelaGrid::DobleClick));
    EXPECT_EQ(ds.recNo(), 3);
    grid->setParent(nullptr); // the fixture owns the grid, not the window
}

TEST_F(VelaGridTest, columnSettingsAreKeptByFieldName)
{
    VelaGridTestStore store;
    grid->setSettingsStore(&store, QStringLiteral("Empleados"));
    grid->horizontalHeader()->moveSection(3, 0);
    grid->setColumnWidth(1, 210);
    grid->setColumnHidden(4, true);
    grid->guardaColumnas();
    EXPECT_EQ(store.values.at(QStringLiteral("Empleados/CB_SALARIO")).section(QLatin1Char(','), 0, 0),
              QStringLiteral("0"));

    VelaGrid otra;
    otra.setDataSet(&ds);
    otra.setSettingsStore(&store, QStringLiteral("Empleados"));
    // A value that cannot be read affects only its own column: CB_FEC_ING stays visible while the
    // other columns still get their saved place, width and visibility.
    store.values[QStringLiteral("Empleados/CB_FEC_ING")] = QStringLiteral("basura");
    otra.restauraColumnas();
    const QHeaderView *h = otra.horizontalHeader();
    EXPECT_EQ(h->logicalIndex(0), 3);
    EXPECT_EQ(otra.columnWidth(1), 210);
    EXPECT_TRUE(otra.isColumnHidden(4));
    EXPECT_FALSE(otra.isColumnHidden(2));

    // The same through the client's settings file.
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("cliente.ini")));
    IniGridSettingsStore iniStore(ini);
    grid->setSettingsStore(&iniStore, QStringLiteral("Grids\\Empleados"));
    grid->guardaColumnas();
    // The value is visual position, width, hidden flag. Moving logical column 3 to the front gives
    // the visual order 3, 0, 1, 2, 4, so PRETTYNAME, logical column 1, is at position 2 with width
    // 210 and not hidden.
    EXPECT_EQ(ini.readString(QStringLiteral("Grids\\Empleados"), QStringLiteral("PRETTYNAME")),
              QStringLiteral("2,210,0"));
    VelaGrid tercera;
    tercera.setDataSet(&ds);
    tercera.setSettingsStore(&iniStore, QStringLiteral("Grids\\Empleados"));
    tercera.restauraColumnas();
    EXPECT_EQ(tercera.horizontalHeader()->logicalIndex(0), 3);
    EXPECT_TRUE(tercera.isColumnHidden(4));
}

} // namespace cardo

namespace cardo {

// The grid with both measures of a column at hand: its own and the view's.
class VelaGridMedida final : public VelaGrid
{
public:
    int propia(int column) const { return sizeHintForColumn(column); }
    // The qualified name bypasses the virtual call, so this is Qt's own measure even though the
    // object is a VelaGrid.
    int deLaVista(int column) const { return QTableView::sizeHintForColumn(column); }
    // Every column measured both ways.
    void compara(const char *caso) const
    {
        SCOPED_TRACE(caso);
        for (int c = 0; c < model()->columnCount(); ++c) {
            EXPECT_EQ(propia(c), deLaVista(c)) << "column " << c;
        }
    }
};

// Names that share prefixes, with accents, wide and narrow letters, kerning pairs and texts the
// estimate cannot take (line breaks, tabs, other scripts).
static QStringList vgMedidaFilas(int renglones)
{
    const char *const nombres[] = {"Operador de máquina", "Operador de montacargas", "Ñandú Íñiguez",
                                   "WWWWWWWWWW",          "iiiiiiiiiiiiiiiiiiii",    "AVAVAVAVAVAVAVTo",
                                   "Jefe de logística",   "Técnico eléctrico",       ""};
    // A fixed seed keeps the rows the same from run to run. The bounds 0 to 8 index the nine names
    // above, so they have to change along with the array.
    std::mt19937 random(37);
    std::uniform_int_distribution<int> nombre(0, 8);
    QStringList filas;
    for (int i = 0; i < renglones; ++i) {
        // Each fifth salary and each third CB_CHECA is empty. The remaining codes end in i % 9
        // with i not divisible by 3, so only 01, 02, 04, 05, 07 and 08 occur; the grouping test
        // relies on 03 and 09 being new. No name contains a % marker, which the chained arg calls
        // would otherwise replace.
        filas << QStringLiteral("%1|%2|2020-03-%3|%4|%5|S")
                     .arg(i * 37)
                     .arg(QString::fromUtf8(nombres[nombre(random)]))
                     .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                     .arg(i % 5 == 0 ? QString() : QString::number(i * 13.7))
                     .arg(i % 3 == 0 ? QString() : QStringLiteral("0%1").arg(i % 9));
    }
    return filas;
}

// Takes the grid through states that change what a column's width depends on: the rows sampled,
// hidden rows, font, style margins, text handlers and a pending row. After each one the grid's
// measure must equal Qt's to the pixel, so any width it remembers has to be dropped at the right
// moment.
TEST(VelaGridAjuste, columnsFitAsTheViewItselfMeasuresThem)
{
    ClientDataSet ds;
    QStringList filas = vgMedidaFilas(400);
    // The widest texts far down the rows, beyond what a small sample reaches.
    filas[350] = QStringLiteral("9|Administración de nóminas y prestaciones|2020-01-01|99999999|MMMM|S");
    filas[7] = QStringLiteral("7|línea uno\nlínea dos más larga que la primera|2020-01-01|1|\t|S");
    filas[9] = QStringLiteral("8|日本語のテキスト|2020-01-01|1|ÀÉÎ|S");
    uiDataLlenaEmpleados(ds, filas);
    ds.field(QStringLiteral("CB_SALARIO")).setDisplayFormat(QStringLiteral("#,0.00"));
    // Day and month names give the dates different widths, whereas an all-digit format would make
    // them nearly alike.
    ds.field(QStringLiteral("CB_FEC_ING")).setDisplayFormat(QStringLiteral("dddd d mmmm yyyy"));
    ds.field(QStringLiteral("CB_ACTIVO")).setVisible(false);
    VelaGridMedida grid;
    grid.resize(640, 240);
    grid.setDataSet(&ds);
    grid.compara("hidden: every row up to the sample");
    // Forty rows do not reach the wide row 350, so the grid has to stop where the view stops;
    // measuring more rows would be as wrong as measuring fewer.
    grid.horizontalHeader()->setResizeContentsPrecision(40);
    grid.compara("hidden, forty rows");
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.scrollTo(grid.model()->index(200, 0), QAbstractItemView::PositionAtTop);
    grid.compara("shown from row 200, forty rows around it");
    grid.setRowHidden(201, true);
    grid.setRowHidden(230, true);
    grid.compara("with hidden rows");
    grid.horizontalHeader()->setResizeContentsPrecision(-1);
    grid.compara("every row");
    grid.horizontalHeader()->setResizeContentsPrecision(0);
    grid.compara("the shown rows only");
    grid.horizontalHeader()->setResizeContentsPrecision(1000);
    QFont grande = grid.font();
    grande.setPointSize(grande.pointSize() + 5);
    grande.setItalic(true);
    grid.setFont(grande);
    grid.compara("another font");
    // The cells' margins from a style sheet, then other margins under the same kind of style.
    grid.setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 7px; }"));
    grid.compara("a style sheet");
    grid.setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 15px; }"));
    grid.compara("another style sheet");
    grid.setStyleSheet(QString());
    grid.compara("no style sheet");
    ds.field(QStringLiteral("PRETTYNAME")).events().onGetText = [](const Field &f, bool) {
        return f.asString() + QStringLiteral(" (texto más ancho)");
    };
    grid.compara("a text handler");
    // A row being added is one more row, measured with the rest.
    ds.append();
    ds.field(QStringLiteral("CB_CHECA")).setAsString(QStringLiteral("WWWW"));
    ds.field(QStringLiteral("PRETTYNAME")).events().onGetText = nullptr;
    ds.field(QStringLiteral("PRETTYNAME"))
        .setAsString(QStringLiteral("Renglón nuevo, el más ancho de todos ellos"));
    grid.compara("while adding");
    ds.cancel();
}

// Numbers, dates and flags repeat down a column; a value is weighed once, and the widest of a
// column may be a value that differs from a repeated one only past the units (a currency's
// ten-thousandths), or a text that a handler makes from another field.
TEST(VelaGridAjuste, repeatedValuesFitAsTheViewMeasuresThem)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Currency});
    ds.addFieldDef({QStringLiteral("FECHA"), FieldType::Date});
    ds.addFieldDef({QStringLiteral("NIVEL"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean});
    ds.addFieldDef({QStringLiteral("FACTOR"), FieldType::Float});
    ds.createDataSet();
    for (int i = 0; i < 300; ++i) {
        ds.append();
        // Row 250 holds 7.0001, as the raw value counts ten-thousandths, and the other rows hold
        // 7. Treating values as equal by their whole part would miss the wider text.
        ds.fieldAt(0).setAsCurrency(i == 250 ? Currency::fromRaw(70001) : Currency::fromInt(7));
        ds.fieldAt(1).setAsDateTime(DateTime(43000 + i % 4));
        if (i % 7 != 0) {
            ds.fieldAt(2).setAsInteger(i % 3);
        }
        ds.fieldAt(3).setAsBoolean(i % 2 == 0);
        // -0.0 compares equal to 0.0 although its sign bit differs, so recognising repeats with ==
        // could pass over a text that differs. Row 290 adds a value with many digits, far down the
        // column.
        ds.fieldAt(4).setAsFloat(i == 280 ? -0.0 : (i == 290 ? 1.0 / 3.0 : 0.0));
        ds.post();
    }
    VelaGridMedida grid;
    grid.resize(640, 240);
    grid.setDataSet(&ds);
    grid.compara("stored values");
    ds.field(QStringLiteral("MONTO")).setDisplayFormat(QStringLiteral("#,0.0000"));
    grid.compara("a display format");
    // Row 250 is the only one whose amount is not 7, so it alone gets the long text. Its NIVEL is
    // 250 % 3 = 1, a value already met in row 1, so weighing each stored value once is wrong as
    // soon as a handler is set.
    ds.field(QStringLiteral("NIVEL")).events().onGetText = [&ds](const Field &f, bool) {
        return ds.field(QStringLiteral("MONTO")).asCurrency() == Currency::fromInt(7)
                   ? f.asString()
                   : QStringLiteral("Nivel del renglón más ancho");
    };
    grid.compara("a text handler reading another field");
}

// A data set read from a packet keeps each distinct short text once, and the best fit weighs such
// a text once; the row being edited shows its edit buffer, which the sample reads too.
TEST(VelaGridAjuste, sharedTextsAndTheRowBeingEditedFitAsTheViewMeasuresThem)
{
    ClientDataSet origen;
    QStringList filas = vgMedidaFilas(400);
    // The widest name far down, after a narrow one of as many bytes.
    filas[10] = QStringLiteral("8|iiiiiiiiiiiiiiiiiiiiiiiiiii|2020-01-01|1|ii|S");
    filas[300] = QStringLiteral("9|Administración de nóminas|2020-01-01|99999.5|MMMM|S");
    uiDataLlenaEmpleados(origen, filas);
    ClientDataSet ds;
    // Loading through a packet is what brings about the shared texts; filling this data set row by
    // row would not exercise that path.
    ds.setData(origen.data());
    VelaGridMedida grid;
    grid.resize(640, 240);
    grid.setDataSet(&ds);
    grid.compara("shared texts");
    // Nothing is posted, so the new texts exist only in the edit buffer. Cancelling must bring
    // back the widths of the stored row, so nothing measured during the edit may be kept.
    ds.setRecNo(6);
    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Renglón editado, más ancho"));
    ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(-123456789.125);
    ds.field(QStringLiteral("CB_FEC_ING")).clear();
    ds.field(QStringLiteral("CB_CHECA")).setAsString(QStringLiteral("WWWW"));
    grid.compara("a row being edited");
    ds.cancel();
    grid.compara("the edit cancelled");
}

TEST(VelaGridPintura, cellsLookExactlyAsTheStylePaintsThem)
{
    // Texts that fit and one that is cut short, left and right aligned, a multi-line one, the
    // selected and current row, a hidden focus and a grouped column: the grid's pixels are the
    // style's own.
    ClientDataSet ds;
    uiDataLlenaEmpleados(
        ds, {
                QStringLiteral("3|Pérez Luis|2020-03-05|1234.5|0930|S"),
                QStringLiteral("1|Álvarez Ana María de los Ángeles Ordóñez|2019-01-15|800|0800|N"),
                QStringLiteral("2|Gómez Eva||-20.25||S"),
                QStringLiteral("4|línea uno\nlínea dos|2019-01-15||0800|N"),
                QStringLiteral("5|日本語のテキスト|2019-01-15|7|ÀÉÎ|N"),
            });
    ds.field(QStringLiteral("CB_SALARIO")).setDisplayFormat(QStringLiteral("#,0.00"));
    ds.field(QStringLiteral("CB_FEC_ING")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    VelaGrid grid;
    grid.resize(520, 200);
    grid.setDataSet(&ds);
    // 150 pixels are too few for the long name in the second row, so that cell is drawn cut short.
    grid.setColumnWidth(1, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Pending events are processed first so that layout and selection changes have taken effect
    // before the viewport is drawn into the image.
    const auto pinta = [&grid] {
        QCoreApplication::processEvents();
        return grid.viewport()->grab().toImage();
    };
    // Paints the same state twice, first with the grid's delegate and then with a plain
    // QStyledItemDelegate, and compares the images pixel by pixel. setItemDelegate takes no
    // ownership, so the original is put back before the local one goes out of scope, and ahead of
    // the ASSERT, which returns from the lambda early.
    const auto compara = [&](const char *caso) {
        SCOPED_TRACE(caso);
        QAbstractItemDelegate *propio = grid.itemDelegate();
        const QImage delGrid = pinta();
        QStyledItemDelegate estilo;
        grid.setItemDelegate(&estilo);
        const QImage delEstilo = pinta();
        grid.setItemDelegate(propio);
        ASSERT_EQ(delGrid.size(), delEstilo.size());
        EXPECT_TRUE(delGrid == delEstilo);
    };
    compara("first row current");
    // The second record is the one with the long name, so current row and selection fall on the
    // cut-short text.
    ds.next();
    grid.selectRow(1);
    compara("a cut-short text selected");
    grid.setFocus();
    compara("with the focus");
    grid.setEnabled(false);
    compara("disabled");
}

// Grouping with its rows read one by one, as the group's first row shows them.
static std::vector<VelaGrid::Grupo> vgGruposUnoPorUno(const VelaGrid &grid, int column)
{
    std::vector<VelaGrid::Grupo> grupos;
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        const QString valor = grid.model()->data(grid.model()->index(r, column)).toString();
        if (grupos.empty() || grupos.back().valor != valor) {
            grupos.push_back({valor, r, 0});
        }
        ++grupos.back().renglones;
    }
    return grupos;
}

TEST(VelaGridGrupos, groupsAreTheRunsOfShownValues)
{
    ClientDataSet ds;
    uiDataLlenaEmpleados(ds, vgMedidaFilas(60));
    // Amounts that differ but show alike fall in one group.
    ds.field(QStringLiteral("CB_SALARIO")).setDisplayFormat(QStringLiteral("#,0"));
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ds.recNo() % 4 == 0) {
            ds.edit();
            // The fifteen edited rows get 100.25, 100.35 or 100.45 according to recNo % 3, and
            // with the format "#,0" they all show as 100.
            ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(100.25 + ds.recNo() % 3 * 0.1);
            ds.post();
        }
    }
    ds.field(QStringLiteral("CB_ACTIVO")).setVisible(false);
    VelaGrid grid;
    grid.setDataSet(&ds);
    grid.setAgrupamiento(true);
    const auto compara = [&grid](const char *caso, int column) {
        SCOPED_TRACE(caso);
        ASSERT_TRUE(grid.agrupaPor(column));
        // Read after agrupaPor, so that the reference and the grid's groups describe the same row
        // order.
        const std::vector<VelaGrid::Grupo> esperados = vgGruposUnoPorUno(grid, column);
        const std::vector<VelaGrid::Grupo> &grupos = grid.grupos();
        ASSERT_EQ(grupos.size(), esperados.size());
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            EXPECT_EQ(grupos[g].valor, esperados[g].valor) << g;
            EXPECT_EQ(grupos[g].primero, esperados[g].primero) << g;
            EXPECT_EQ(grupos[g].renglones, esperados[g].renglones) << g;
            // The reverse lookup has to agree as well: each row of a group, from its first to its
            // last, must lead back to that group's index.
            for (int r = grupos[g].primero; r < grupos[g].primero + grupos[g].renglones; ++r) {
                EXPECT_EQ(grid.grupoDe(r), int(g)) << r;
            }
        }
    };
    const int nombre = grid.tableModel()->columnOf(QStringLiteral("PRETTYNAME"));
    const int checa = grid.tableModel()->columnOf(QStringLiteral("CB_CHECA"));
    const int salario = grid.tableModel()->columnOf(QStringLiteral("CB_SALARIO"));
    compara("names with accents and empty ones", nombre);
    compara("codes with nulls", checa);
    compara("amounts through a display format", salario);
    // Refers to the amounts grouped just above, so it must stay ahead of the next comparison. It
    // makes sure that some group really holds several rows; with one row per group the test would
    // prove little.
    EXPECT_LT(grid.grupos().size(), std::size_t(ds.recordCount()));
    compara("dates", grid.tableModel()->columnOf(QStringLiteral("CB_FEC_ING")));
    // A post that moves a row changes the groups.
    grid.agrupaPor(checa);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CB_CHECA")).setAsString(QStringLiteral("09"));
    ds.post();
    compara("after a post", checa);
    // With only the first character shown, all the codes read "0" and fall together, although
    // their stored values differ.
    ds.field(QStringLiteral("CB_CHECA")).events().onGetText = [](const Field &f, bool) {
        return f.asString().left(1);
    };
    compara("a text handler", checa);
    ds.field(QStringLiteral("CB_CHECA")).events().onGetText = nullptr;
    ds.append();
    ds.field(QStringLiteral("CB_CHECA")).setAsString(QStringLiteral("03"));
    compara("while adding", checa);
    ds.cancel();
    // Codes are multiples of 37, so from 518 on 46 of the 60 rows remain, and the groups must
    // count only those.
    ds.setFilter(QStringLiteral("CB_CODIGO > 500"));
    ds.setFiltered(true);
    compara("filtered", nombre);
}

} // namespace cardo

namespace cardo {

// After new data, and after a best fit, each shown column still reads its whole title and its
// whole footer (the row count's "Registros:" under a narrow code column).
TEST_F(VelaGridTest, titlesAndFootersStayWholeThroughNewDataAndABestFit)
{
    ds.field(QStringLiteral("CB_FEC_ING")).setDisplayLabel(QStringLiteral("Fecha de Ingreso a la Empresa"));
    grid->show();
    grid->creaSumatoriaColumna(0, 0, QString(), TipoSumatoria::Registros);
    // The footer text is measured in bold, which is wider than the grid's plain font, with 8
    // pixels added for margins.
    QFont negrita = grid->font();
    negrita.setBold(true);
    const QFontMetrics medidas(negrita);
    const auto enteros = [&](const char *paso) {
        SCOPED_TRACE(paso);
        QHeaderView *h = grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c) {
            // Hidden sections are left out, since their size is 0 and could never reach the hint.
            if (!h->isSectionHidden(c)) {
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
            }
        }
        EXPECT_GE(h->sectionSize(0), medidas.horizontalAdvance(grid->textoPie(0)) + 8);
    };
    // Makes the code column far too narrow for its footer, then loads the same data again. The
    // load has to widen the column, as nothing else does before the first check.
    grid->setColumnWidth(0, 10);
    ds.setData(ds.data());
    enteros("new data");
    grid->resizeColumnsToContents();
    enteros("best fit");
}

} // namespace cardo

namespace cardo {

// Counts the resize events of a widget.
class CuentaRedimensiones final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            ++veces;
        }
        // Returning false lets the event go on to the widget, so counting does not alter the
        // layout under test.
        return false;
    }
    int veces = 0;
};

// The footer takes a strip between the viewport and the horizontal scroll bar, as wide as the
// viewport, in either direction and with the titles shown or hidden; scrolled to the end, the
// last row shows whole above it. A change of the grid's size resizes the viewport once.
TEST_F(VelaGridTest, theFooterSitsUnderTheViewportAndTheLastRowStaysReachable)
{
    struct Caso
    {
        Qt::LayoutDirection direccion;
        bool titulos;
        bool pie;
    };
    const Caso casos[] = {
        {Qt::LeftToRight, true, true},  {Qt::RightToLeft, true, true},  {Qt::LeftToRight, false, true},
        {Qt::RightToLeft, false, true}, {Qt::LeftToRight, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "rtl " << (c.direccion == Qt::RightToLeft) << " titulos "
                                        << c.titulos << " pie " << c.pie);
        QStringList filas;
        for (int i = 1; i <= 30; ++i) {
            // A single arg call replaces each %1, so code, name and salary all carry the row
            // number.
            filas << QStringLiteral("%1|Nombre %1|2020-03-05|%1|0930|S").arg(i);
        }
        ClientDataSet datos;
        uiDataLlenaEmpleados(datos, filas);
        VelaGrid g;
        g.setLayoutDirection(c.direccion);
        g.horizontalHeader()->setVisible(c.titulos);
        g.setDataSet(&datos);
        g.resize(220, 200);
        for (int col = 0; col < g.tableModel()->columnCount(); ++col) {
            // Three columns of 90 pixels already exceed the grid's width of 220, and thirty rows
            // exceed its height, so both scroll bars are needed.
            g.horizontalHeader()->resizeSection(col, 90);
        }
        if (c.pie) {
            g.creaSumatoriaColumna(0, 0, QString(), TipoSumatoria::Registros);
        }
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        uiDataProcesa();

        QWidget *pie = g.findChild<QWidget *>(QStringLiteral("pie"));
        const auto revisa = [&] {
            const QRect vp = g.viewport()->geometry();
            // The scroll area keeps its scroll bar inside a container widget, and it is the
            // container whose geometry is in the grid's coordinates, like the viewport's.
            const QWidget *barra = g.horizontalScrollBar()->parentWidget();
            ASSERT_TRUE(barra->isVisible());
            EXPECT_EQ(pie->isVisible(), c.pie);
            const int alto = c.pie ? g.fontMetrics().height() + 8 : 0;
            if (c.pie) {
                // QRect::bottom() is the last row of pixels inside the rectangle, so the strip
                // starts one below it. It is as high as a line of text plus 8 pixels, and the
                // scroll bar follows with no gap; without a footer the height is 0 and the bar
                // touches the viewport.
                EXPECT_EQ(pie->geometry(), QRect(vp.left(), vp.bottom() + 1, vp.width(), alto));
            }
            EXPECT_EQ(vp.bottom() + 1 + alto, barra->geometry().top());
            if (c.titulos) {
                EXPECT_EQ(g.horizontalHeader()->geometry().bottom() + 1, vp.top());
                EXPECT_EQ(g.horizontalHeader()->geometry().left(), vp.left());
                EXPECT_EQ(g.horizontalHeader()->width(), vp.width());
            } else {
                EXPECT_EQ(vp.top(), g.contentsRect().top());
            }
            QScrollBar *vbar = g.verticalScrollBar();
            // If the scroll range ignored the height taken by the footer, the maximum would leave
            // the last row partly below the viewport's edge.
            vbar->setValue(vbar->maximum());
            uiDataProcesa();
            const QRect ultimo = g.visualRect(g.tableModel()->index(g.tableModel()->rowCount() - 1, 0));
            EXPECT_TRUE(ultimo.isValid());
            EXPECT_LE(ultimo.bottom(), g.viewport()->height() - 1) << "the last row shows whole";
            // Scrolls back to the top, so the second round after the resize starts from the same
            // state.
            vbar->setValue(0);
        };
        revisa();
        CuentaRedimensiones cuenta;
        g.viewport()->installEventFilter(&cuenta);
        g.resize(230, 210);
        // Read right after the resize, before further events are processed. Laying out the
        // viewport first and then making room for the footer in a second pass would count 2.
        EXPECT_EQ(cuenta.veces, 1) << "the viewport is resized once";
        uiDataProcesa();
        revisa();
        g.viewport()->removeEventFilter(&cuenta);
    }
}

} // namespace cardo
