/*
 * Checks a table model laid over a ClientDataSet; every test starts from the same three employee
 * records, with a strict model tester attached. Changes are driven from both ends: through the
 * model, where sort, setData and submit must land in the data set, and through the data set, where
 * insert, post, filter or close must come out as rows and signals of the model. Results are mostly
 * compared as whole rows of text joined by "|", so one comparison covers column order, display
 * format and record order together. Model rows count from 0 while the data set's record numbers
 * count from 1.
 */
#include "ui/data/data_set_table_model.h"

#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "ui_data_test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace cardo {

class DataSetTableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The codes are stored in the order 3, 1, 2, so ordering by CB_CODIGO gives every record a
        // different row. The last record has no date and no fifth value, which exercises empty
        // cells.
        uiDataLlenaEmpleados(ds, {
                                     QStringLiteral("3|Pérez Luis|2020-03-05|1234.5|0930|S"),
                                     QStringLiteral("1|Álvarez Ana|2019-01-15|800|0800|N"),
                                     QStringLiteral("2|Gómez Eva||-20.25||S"),
                                 });
        ds.field(QStringLiteral("CB_SALARIO")).setDisplayFormat(QStringLiteral("#,0.00"));
        ds.field(QStringLiteral("CB_FEC_ING")).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // Six values are loaded and this one is hidden, so the tests expect five columns and the
        // trailing S or N appears in no row text.
        ds.field(QStringLiteral("CB_ACTIVO")).setVisible(false);
        ds.field(QStringLiteral("PRETTYNAME")).setDisplayLabel(QStringLiteral("Nombre"));
        model = std::make_unique<DataSetTableModel>(&ds);
        // In Fatal mode a breach of the item model rules ends the run at once, so each test also
        // checks the signals and indexes it has no expectation for.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    QStringList filas() const
    {
        QStringList out;
        // Rows are read afresh on each call, so a test can compare the whole content before and
        // after a change without keeping any state.
        for (int r = 0; r < model->rowCount(); ++r) {
            out << model->rowText(r);
        }
        return out;
    }

    // Declared in order of dependence: the model gets the address of the data set and the tester
    // watches the model. Destruction runs in reverse, so neither outlives what it points to.
    ClientDataSet ds;
    std::unique_ptr<DataSetTableModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DataSetTableModelTest, showsRowsByTheFieldsFormatsAndHidesInvisibleFields)
{
    ASSERT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CB_CODIGO"));
    // Stored values pass through each field's format: 2020-03-05 becomes 05/03/2020 and 1234.5
    // becomes 1,234.50, while an empty date stays an empty text instead of some default day.
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"),
                           QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"),
                           QStringLiteral("2|Gómez Eva||-20.25|"),
                       }));
    const auto alineacion = [this](int c) {
        return model->data(model->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // The numeric salary column goes to the right and the name column to the left. The bitwise
    // test ignores any vertical alignment flag that comes along.
    EXPECT_TRUE(alineacion(3) & Qt::AlignRight);
    EXPECT_TRUE(alineacion(1) & Qt::AlignLeft);
}

// Named visible fields come first in the order given, the other visible ones after in the data
// set's order; every read and write of a column goes to its field.
TEST_F(DataSetTableModelTest, aColumnOrderPutsTheNamedFieldsFirst)
{
    // Of the five names only two give columns: cb_salario matches regardless of case, CB_ACTIVO is
    // hidden, NADA matches no field, and the last name repeats the first.
    model->setColumnOrder({QStringLiteral("cb_salario"), QStringLiteral("CB_ACTIVO"), QStringLiteral("NADA"),
                           QStringLiteral("PRETTYNAME"), QStringLiteral("CB_SALARIO")});
    const auto nombres = [this] {
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c) {
            out << model->fieldAt(c)->fieldName();
        }
        return out;
    };
    const QStringList esperado{QStringLiteral("CB_SALARIO"), QStringLiteral("PRETTYNAME"),
                               QStringLiteral("CB_CODIGO"), QStringLiteral("CB_FEC_ING"),
                               ds.fieldAt(4).fieldName()};
    EXPECT_EQ(nombres(), esperado) << "a hidden, unknown or repeated name adds no column";
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_EQ(model->rowText(0), QStringLiteral("1,234.50|Pérez Luis|3|05/03/2020|0930"));
    EXPECT_EQ(model->columnOf(QStringLiteral("cb_codigo")), 2);

    // Column 0 is now the salary, although the data set's first field is the code. A model that
    // mixed up the two positions would write 950 over the code, which the check on CB_CODIGO would
    // catch.
    ASSERT_TRUE(model->setData(model->index(1, 0), 950));
    ASSERT_TRUE(model->submit());
    EXPECT_EQ(ds.field(QStringLiteral("CB_SALARIO")).asFloat(), 950.0);
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);

    // Detaching leaves the model without columns, so the order has to be remembered by field name
    // and applied again when a data set returns.
    model->setDataSet(nullptr);
    model->setDataSet(&ds);
    EXPECT_EQ(nombres(), esperado) << "kept for the next data set";

    // Only the named fields: the others are no columns, the order and the reads stay.
    model->setColumnOrder(
        {QStringLiteral("PRETTYNAME"), QStringLiteral("cb_codigo"), QStringLiteral("CB_ACTIVO")}, true);
    EXPECT_EQ(nombres(), (QStringList{QStringLiteral("PRETTYNAME"), QStringLiteral("CB_CODIGO")}));
    EXPECT_EQ(model->rowText(0), QStringLiteral("Pérez Luis|3"));
    // A visible field left out of the columns is answered with -1, so callers must test the result
    // before using it as a column.
    EXPECT_EQ(model->columnOf(QStringLiteral("CB_SALARIO")), -1);
    // Without the second argument the same list only sets who comes first: two named columns plus
    // the three other visible fields make 5.
    model->setColumnOrder(
        {QStringLiteral("PRETTYNAME"), QStringLiteral("cb_codigo"), QStringLiteral("CB_ACTIVO")});
    EXPECT_EQ(model->columnCount(), 5) << "the others come back";
}

// A view's delegate asks every role of a cell in one request; the answers are those of data().
TEST_F(DataSetTableModelTest, oneRequestForAllRolesAnswersWhatEachRoleAnswers)
{
    const std::vector<int> roles = {
        Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole,
        Qt::CheckStateRole, Qt::DecorationRole,    Qt::DisplayRole,
        Qt::BackgroundRole, Qt::EditRole,          DataSetTableModel::RecordIdRole};
    // The same request list serves every cell without being cleared. A role that has no answer
    // must therefore overwrite what the previous cell left, or the comparison with data() fails.
    std::vector<QModelRoleData> pedidos;
    for (int role : roles) {
        pedidos.emplace_back(role);
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            model->multiData(i, pedidos);
            for (std::size_t k = 0; k < roles.size(); ++k) {
                EXPECT_EQ(pedidos[k].data(), model->data(i, roles[k]))
                    << r << "," << c << " role " << roles[k];
            }
        }
    }
    // Fills the list with real answers again, so that the foreign index below has something to
    // clear. Position 5 is the display role in the list of roles above.
    model->multiData(model->index(0, 1), pedidos);
    EXPECT_EQ(pedidos[5].data().toString(), QStringLiteral("Pérez Luis"));

    DataSetTableModel otro(&ds);
    otro.multiData(model->index(0, 1), pedidos);
    for (const QModelRoleData &p : pedidos) {
        EXPECT_FALSE(p.data().isValid()) << "an index of another model answers nothing";
    }
    // Valid rows are 0 to 2 and valid columns 0 to 4; the first position past either end, or a
    // negative one, yields an invalid index.
    EXPECT_FALSE(model->index(3, 0).isValid());
    EXPECT_FALSE(model->index(0, 5).isValid());
    EXPECT_FALSE(model->index(-1, 0).isValid());
}

TEST_F(DataSetTableModelTest, recordIdsFollowTheRecordsNotTheRows)
{
    std::vector<RecordId> ids;
    for (int r = 0; r < 3; ++r) {
        ids.push_back(model->data(model->index(r, 0), DataSetTableModel::RecordIdRole).value<RecordId>());
        EXPECT_NE(ids.back(), kNoRecord);
        // Id and row must convert both ways: the id read from a row leads back to that same row.
        EXPECT_EQ(model->rowOf(ids.back()), r);
    }
    EXPECT_EQ(ds.recNo(), 1) << "reading ids leaves the cursor where it was";
    ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    EXPECT_EQ(filas().at(0), QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"));
    // Ids were taken in the stored order 3, 1, 2. Ordered by code the records stand as 1, 2, 3, so
    // the second id is now at row 0, the third at row 1 and the first at row 2.
    EXPECT_EQ(model->rowOf(ids[1]), 0);
    EXPECT_EQ(model->rowOf(ids[2]), 1);
    EXPECT_EQ(model->rowOf(ids[0]), 2);
}

TEST_F(DataSetTableModelTest, postedInsertAndDeleteBecomeRowSignals)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    (void)model->recordId(0);

    // Record number 2 is model row 1, and an insert goes in front of the current record, so the
    // new row is expected at 1.
    ds.setRecNo(2);
    ds.insert();
    EXPECT_EQ(model->rowCount(), 4) << "the row being added is a row of its own";
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(7);
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Núñez Iris"));
    ds.post();
    // The only signal comes from the insert itself; the post must not announce the row a second
    // time. Argument 1 of rowsInserted and rowsRemoved is the first row affected.
    ASSERT_EQ(inserted.count(), 1) << "the posted record keeps the row that stood for it";
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(filas().at(1), QStringLiteral("7|Núñez Iris|||"));
    EXPECT_EQ(model->rowOf(ds.bookmark()), 1);
    EXPECT_EQ(model->recordId(1), ds.bookmark());

    ds.setRecNo(1);
    ds.deleteRecord();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("7|Núñez Iris|||"),
                           QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"),
                           QStringLiteral("2|Gómez Eva||-20.25|"),
                       }));
    // A reset makes views drop their selection and current cell, so single inserts and deletes
    // have to be reported row by row.
    EXPECT_EQ(resets.count(), 0);
}

// While a record is being added the grid shows it as one more row, where the data set will put
// it, and every other row as it is; the new row is the current one until it is posted or given up.
TEST_F(DataSetTableModelTest, aRecordBeingAddedIsAnExtraRowBesideAllOthers)
{
    const QString perez = QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930");
    const QString alvarez = QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800");
    const QString gomez = QStringLiteral("2|Gómez Eva||-20.25|");
    const QString nueva = QStringLiteral("9|Ruiz Sol|||");
    // Each case pairs a starting record and a way of adding with the rows expected during and
    // after the add. Appending from record 2 or 3 gives row 3 both times, while inserting at
    // record n gives row n - 1.
    const struct
    {
        const char *nombre;
        int actual;   // the data set's row when the add starts
        bool alFinal; // append, else insert
        bool graba;   // post, else cancel
        int renglon;  // the model's row of the new record
        QStringList durante;
        QStringList despues;
    } cases[] = {
        {.nombre = "agregar al final desde el segundo",
         .actual = 2,
         .alFinal = true,
         .graba = false,
         .renglon = 3,
         .durante = {perez, alvarez, gomez, nueva},
         .despues = {perez, alvarez, gomez}},
        {.nombre = "insertar en el segundo y grabar",
         .actual = 2,
         .alFinal = false,
         .graba = true,
         .renglon = 1,
         .durante = {perez, nueva, alvarez, gomez},
         .despues = {perez, nueva, alvarez, gomez}},
        {.nombre = "insertar en el primero y cancelar",
         .actual = 1,
         .alFinal = false,
         .graba = false,
         .renglon = 0,
         .durante = {nueva, perez, alvarez, gomez},
         .despues = {perez, alvarez, gomez}},
        {.nombre = "agregar al final y grabar",
         .actual = 3,
         .alFinal = true,
         .graba = true,
         .renglon = 3,
         .durante = {perez, alvarez, gomez, nueva},
         .despues = {perez, alvarez, gomez, nueva}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        // Each case needs untouched records, so the fixture is rebuilt by hand. The tester goes
        // before the model it watches, and both go before SetUp refills the data set, so no old
        // model reacts to the reload.
        tester.reset();
        model.reset();
        SetUp();
        ds.setRecNo(c.actual);
        c.alFinal ? ds.append() : ds.insert();
        EXPECT_EQ(model->rowCount(), 4);
        EXPECT_EQ(model->currentRow(), c.renglon);
        // The record gets an id only when posted, so until then code that looks rows up by id has
        // to cope with kNoRecord.
        EXPECT_EQ(model->recordId(c.renglon), kNoRecord);
        // Five empty columns joined by a separator leave four bars.
        EXPECT_EQ(model->rowText(c.renglon), QStringLiteral("||||"));
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
        ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Ruiz Sol"));
        EXPECT_EQ(filas(), c.durante);
        // Every row of the data set keeps its record.
        for (int r = 0; r < model->rowCount(); ++r) {
            if (r != c.renglon) {
                // Rows above the new one keep their number and rows below it are shifted by one.
                // With the new record at row 1, model row 2 is row 1 of the data set.
                EXPECT_EQ(ds.rowOf(model->recordId(r)), r < c.renglon ? r : r - 1) << r;
                EXPECT_EQ(model->rowOf(model->recordId(r)), r) << r;
            }
        }
        c.graba ? ds.post() : ds.cancel();
        EXPECT_EQ(filas(), c.despues);
        // Posting turns the extra row into a real record and cancelling removes it, so both counts
        // agree again either way.
        EXPECT_EQ(model->rowCount(), ds.recordCount());
    }
}

TEST_F(DataSetTableModelTest, aNewRecordPostedIntoAnOrderMovesToItsPlace)
{
    ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    ds.last();
    ds.append();
    EXPECT_EQ(model->rowCount(), 4);
    // While being added, the record stands at the end even though an order is active. Its key is
    // only taken into account on the post, when code 0 sorts before 1 and the row goes from 3 to 0
    // with the current row following.
    EXPECT_EQ(model->currentRow(), 3);
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(0);
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Ruiz Sol"));
    ds.post();
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("0|Ruiz Sol|||"),
                           QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"),
                           QStringLiteral("2|Gómez Eva||-20.25|"),
                           QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"),
                       }));
    EXPECT_EQ(model->currentRow(), 0);
}

TEST_F(DataSetTableModelTest, filterAndOrderOfTheDataSetResetTheModel)
{
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    ds.setFilter(QStringLiteral("CB_CODIGO > 1"));
    // Setting the filter text and switching it on are separate steps. Codes 3 and 2 pass the
    // condition and keep their stored order.
    ds.setFiltered(true);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"),
                                    QStringLiteral("2|Gómez Eva||-20.25|")}));
    ds.setFiltered(false);
    EXPECT_EQ(model->rowCount(), 3);
    // A lower bound: one reset for switching the filter on and one for switching it off, with room
    // for more.
    EXPECT_GE(resets.count(), 2);
}

TEST_F(DataSetTableModelTest, sortGoesThroughTheDataSet)
{
    model->sort(3, Qt::AscendingOrder);
    EXPECT_EQ(filas().at(0), QStringLiteral("2|Gómez Eva||-20.25|"));
    // Descending order shows that values are compared as numbers: 1234.5 comes before 800, whereas
    // the texts shown would put 800.00 ahead of 1,234.50.
    model->sort(3, Qt::DescendingOrder);
    EXPECT_EQ(filas().at(0), QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"));
    // The index is named after the field with "Index" appended. Each new sort replaces the model's
    // earlier one, so repeated header clicks do not pile up definitions in the data set.
    EXPECT_EQ(ds.indexName(), QStringLiteral("CB_SALARIOIndex"));
    ASSERT_EQ(ds.indexDefs().size(), 1u) << "only the model's last sort index is kept";
    model->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(ds.indexDefs().size(), 1u);
    EXPECT_EQ(filas().at(0), QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"));
}

// A header sort leaves its index in the data set: a second grid over the same rows, and this
// grid once it is given the data set again, must still sort by that column without an error.
TEST_F(DataSetTableModelTest, aHeaderSortWorksAgainFromAnotherGridAndAfterSetDataSet)
{
    DialogScript script; // an error box would record itself here and throw for lack of an answer
    model->sort(3, Qt::AscendingOrder);
    ASSERT_EQ(filas().at(0), QStringLiteral("2|Gómez Eva||-20.25|"));

    // This second model did not create the index that already carries the name it needs, so it has
    // to get along with one that is there.
    DataSetTableModel otro(&ds);
    otro.sort(3, Qt::DescendingOrder);
    EXPECT_EQ(otro.rowText(0), QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"));

    model->setDataSet(nullptr);
    model->setDataSet(&ds);
    model->sort(3, Qt::AscendingOrder);
    EXPECT_EQ(filas().at(0), QStringLiteral("2|Gómez Eva||-20.25|"));
    // The accented name must sort under A. By bare character codes Á comes after P, and the record
    // with code 1 would end up last.
    model->sort(1, Qt::AscendingOrder);
    EXPECT_EQ(filas().at(0), QStringLiteral("1|Álvarez Ana|15/01/2019|800.00|0800"));
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(ds.indexName(), QStringLiteral("PRETTYNAMEIndex"));
}

TEST_F(DataSetTableModelTest, editsThroughTheModelReachTheDataSet)
{
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model->setData(model->index(1, 1), QStringLiteral("Álvarez Ana María")));
    // Writing a cell moves the data set's cursor to that row, model row 1 being record 2, and
    // opens an edit that stays pending until submit.
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model->rowText(1), QStringLiteral("1|Álvarez Ana María|15/01/2019|800.00|0800"));
    EXPECT_EQ(model->data(model->index(1, 1), Qt::EditRole).toString(), QStringLiteral("Álvarez Ana María"));
    ASSERT_TRUE(model->submit());
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("PRETTYNAME")).asString(), QStringLiteral("Álvarez Ana María"));
    EXPECT_EQ(ds.changeCount(), 1);

    // Editing another row posts the pending edit first.
    ASSERT_TRUE(model->setData(model->index(0, 3), QStringLiteral("99.5")));
    ASSERT_TRUE(model->setData(model->index(2, 3), QStringLiteral("10")));
    // Only posted records count: the record edited earlier and row 0, which was posted when row 2
    // was touched. The edit on row 2 is still pending, so revert undoes it alone and 99.50 stays.
    EXPECT_EQ(ds.changeCount(), 2);
    model->revert();
    EXPECT_EQ(filas().at(0), QStringLiteral("3|Pérez Luis|05/03/2020|99.50|0930"));
    EXPECT_EQ(filas().at(2), QStringLiteral("2|Gómez Eva||-20.25|"));
}

TEST_F(DataSetTableModelTest, aValueTheFieldRefusesIsShownAndChangesNothing)
{
    DialogScript script;
    // The refusal raises an error box, which needs an answer queued beforehand. Exactly one box is
    // expected, and setData reports false.
    script.answer(mrOk);
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("abc")));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(filas().at(0), QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"));
}

TEST_F(DataSetTableModelTest, dataSetEditsUpdateTheModel)
{
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(model.get(), &QAbstractItemModel::rowsMoved);
    ds.setIndexFieldNames(QStringLiteral("CB_CODIGO"));
    // Kept to prove later that the id survives both the change of key and the move.
    const RecordId ana = model->recordId(0);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Ana"));
    EXPECT_EQ(model->rowText(0), QStringLiteral("1|Ana|15/01/2019|800.00|0800")) << "before the post";
    EXPECT_GE(changed.count(), 1);
    // Changing the key from 1 to 9 has its effect on the post: the record goes from row 0 to row 2
    // and is announced as one move.
    ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    ds.post();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(filas(), (QStringList{
                           QStringLiteral("2|Gómez Eva||-20.25|"),
                           QStringLiteral("3|Pérez Luis|05/03/2020|1,234.50|0930"),
                           QStringLiteral("9|Ana|15/01/2019|800.00|0800"),
                       }));
    EXPECT_EQ(model->rowOf(ana), 2);

    ds.edit();
    ds.field(QStringLiteral("PRETTYNAME")).setAsString(QStringLiteral("Otra"));
    // Cancelling must bring back the last posted name in the model too, not just in the data set.
    ds.cancel();
    EXPECT_EQ(model->rowText(2), QStringLiteral("9|Ana|15/01/2019|800.00|0800"));
}

TEST_F(DataSetTableModelTest, closingAndNewDataResetTheColumnsAndRows)
{
    ds.close();
    EXPECT_EQ(model->rowCount(), 0);
    // The new structure shares no field with the old one, so columns cached from before the close
    // would show up in the column count or in the row text.
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::String, 6});
    ds.createDataSet();
    ds.append();
    ds.field(QStringLiteral("CODIGO")).setAsString(QStringLiteral("A1"));
    ds.post();
    EXPECT_EQ(model->columnCount(), 1);
    EXPECT_EQ(filas(), QStringList{QStringLiteral("A1")});
    model->setDataSet(nullptr);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
}

} // namespace cardo
