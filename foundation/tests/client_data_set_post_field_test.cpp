// postFieldStrings writes one field of many rows at once; whatever path it takes, the rows, the
// change log, the delta and every undo step must be those of editing and posting each row.
#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace cardo {

// Stateless helpers shared by the tests below. A packet built from a generator is loaded into
// several data sets, a list of (record id, text) pairs is drawn from one of them, and the same
// list goes both to postFieldStrings and to rowByRow. Record ids drawn from one data set are used
// on the others, so all of them must have loaded the same packet and gone through the same earlier
// changes.
struct CdsPostFieldKit
{
    // A catalogue of positions as a packet: codes all distinct, names and classes that repeat
    // (so that the loaded columns keep their texts shared), an amount, a count and a note that is
    // null on some rows.
    static QByteArray packet(std::mt19937 &random, int rows)
    {
        // Draws from the caller's generator and leaves it advanced, so whatever the caller draws
        // next depends on the row count too. Changing the number of draws per row changes all the
        // later cases of a seed.
        ClientDataSet d;
        d.addFieldDef({QStringLiteral("CODIGO"), FieldType::String, 8});
        d.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 30});
        d.addFieldDef({QStringLiteral("CLASE"), FieldType::String, 6});
        d.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        d.addFieldDef({QStringLiteral("CUENTA"), FieldType::Integer});
        d.addFieldDef({QStringLiteral("NOTA"), FieldType::String, 20});
        d.createDataSet();
        // Turned off before the first append, so that the rows are base data and a data set
        // loading the packet starts with no changes to undo.
        d.setLogChanges(false);
        const char *const nombres[] = {"Operador de máquina", "Auxiliar de almacén", "Técnico eléctrico",
                                       "Jefe de logística"};
        const char *const clases[] = {"ADM", "OPE", "TEC", "SUP"};
        for (int i = 0; i < rows; ++i) {
            d.append();
            // Padded to four digits: row 7 becomes P0007 and row 120 becomes P0120. Up to 10000
            // rows the codes have one length, so their text order is also their numeric order.
            d.fieldAt(0).setAsString(QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
            d.fieldAt(1).setAsString(QString::fromUtf8(nombres[random() % 4]));
            d.fieldAt(2).setAsString(QString::fromLatin1(clases[random() % 4]));
            // Quarters between 0 and 2499.75 have an exact binary form, so no rounding can make
            // two packets differ.
            d.fieldAt(3).setAsFloat(double(random() % 10000) / 4);
            d.fieldAt(4).setAsInteger(int(random() % 50));
            // About one row in three never sets the note, which therefore stays null; the number
            // of the note is drawn only for the others.
            if (random() % 3 != 0) {
                d.fieldAt(5).setAsString(QStringLiteral("nota %1").arg(random() % 7));
            }
            d.post();
        }
        return d.data();
    }

    // Changes pending before the bulk write, the same on both data sets: edits, an insert and a
    // delete drawn from the seed.
    static void earlierChanges(ClientDataSet &ds, unsigned seed)
    {
        // A generator of its own, rebuilt from the seed, gives each data set the same sequence.
        // Sharing the caller's generator would give each one different changes.
        std::mt19937 random(seed);
        for (int i = 0; i < 6; ++i) {
            // The draw is zero-based and setRecNo counts from 1, hence the added 1. The view must
            // not be empty, as the remainder divides by its size; six changes cannot empty the 120
            // rows or more that the caller loads.
            ds.setRecNo(int(random() % unsigned(ds.recordCount())) + 1);
            switch (random() % 3) {
            case 0:
                ds.edit();
                ds.fieldAt(1).setAsString(QStringLiteral("Cambio %1").arg(i));
                ds.post();
                break;
            case 1:
                ds.insert();
                // Codes N0 to N5 cannot meet the P codes of the packet. The fields not set here
                // stay null, so the bulk write also meets rows that lack most values.
                ds.fieldAt(0).setAsString(QStringLiteral("N%1").arg(i));
                ds.fieldAt(1).setAsString(QStringLiteral("Nuevo puesto"));
                ds.post();
                break;
            default:
                ds.deleteRecord();
                break;
            }
        }
    }

    // Some rows of the view (repeats included) with values the field takes, as UTF-8: few distinct
    // ones, some new to the column, accented, beyond the field's size, outside the BMP or not
    // well formed.
    static std::vector<std::pair<RecordId, QByteArray>> utf8Values(ClientDataSet &ds, const Field &field,
                                                                   std::mt19937 &random, int count)
    {
        std::vector<std::pair<RecordId, QByteArray>> out;
        for (int i = 0; i < count; ++i) {
            // Drawn with replacement, so a row may come up twice with different texts. The order
            // of the pairs then matters: the last one is the value that remains, and the earlier
            // one is still a change that undo has to go through.
            const RecordId id = ds.recordIdAt(int(random() % unsigned(ds.recordCount())));
            QByteArray value;
            if (field.dataType() == FieldType::Integer) {
                // From 0 to 999, always text that an integer field accepts; refused values have
                // their own test.
                value = QByteArray::number(int(random() % 1000));
            } else {
                // Four of the twelve outcomes are the odd values. The other eight share 80 texts,
                // two prefixes with 40 numbers each, so in a long list many pairs carry the same
                // text.
                switch (random() % 12) {
                case 0:
                    break;
                case 1:
                    // 32 characters but 36 bytes, since each ñ takes two: over the 20 of NOTA and
                    // the 6 of CLASE, and a case where cutting by bytes and cutting by characters
                    // would not agree.
                    value = QByteArray("Peñasco ").repeated(4);
                    break;
                case 2:
                    // One code point of four bytes in UTF-8 that becomes two QString units, so the
                    // two input forms measure it differently.
                    value = "Clave \xF0\x9D\x84\x9E " + QByteArray::number(int(random() % 3));
                    break;
                case 3:
                    // Neither byte can occur in UTF-8. QString::fromUtf8 puts replacement
                    // characters in their place, and the byte overload has to end with that same
                    // stored text.
                    value = "Mal \xFF\xFE";
                    break;
                default:
                    value = (random() % 2 == 0 ? QByteArray("6100-") : QByteArray("Almacén ")) +
                            QByteArray::number(int(random() % 40));
                    break;
                }
            }
            out.emplace_back(id, value);
        }
        return out;
    }

    static std::vector<std::pair<RecordId, QString>> values(ClientDataSet &ds, const Field &field,
                                                            std::mt19937 &random, int count)
    {
        // Makes the same draws as utf8Values, so from an equal generator state both give the same
        // rows and texts.
        std::vector<std::pair<RecordId, QString>> out;
        for (const auto &[id, bytes] : utf8Values(ds, field, random, count)) {
            out.emplace_back(id, QString::fromUtf8(bytes));
        }
        return out;
    }

    static void rowByRow(ClientDataSet &ds, Field &field,
                         const std::vector<std::pair<RecordId, QString>> &values)
    {
        // The reference behaviour. Pairs are applied in list order, a repeated row being edited
        // and posted again. The field must belong to ds, because setAsString writes to the current
        // record of its own data set, and the cursor ends on the last row written.
        for (const auto &[id, value] : values) {
            ds.gotoBookmark(id);
            ds.edit();
            field.setAsString(value);
            ds.post();
        }
    }

    static void expectSame(ClientDataSet &bulk, ClientDataSet &reference, const char *step)
    {
        // The count goes first because it gives the clearest failure. An ASSERT here leaves only
        // this function, so the calling test goes on after a mismatch.
        ASSERT_EQ(bulk.changeCount(), reference.changeCount()) << step;
        ASSERT_EQ(bulk.delta(), reference.delta()) << step;
        ASSERT_EQ(bulk.data(), reference.data()) << step;
    }
};

// Over random catalogues, earlier changes and values, in each of the shapes the data set may
// have, the bulk write leaves exactly what row by row leaves, and so does each undo after it.
TEST(ClientDataSetPostFieldTest, matchesEditingEachRowOverRandomCases)
{
    // Each shape is applied after the packet and the earlier changes, so those run in natural
    // order, unfiltered and logged. With the log turned off, the bulk write therefore still finds
    // logged changes from before it.
    const struct
    {
        const char *name;
        const char *field;
        std::function<void(ClientDataSet &)> shape;
    } shapes[] = {
        {"text field, natural order", "NOTA", [](ClientDataSet &) {}},
        {"shared text field", "CLASE", [](ClientDataSet &) {}},
        {"integer field", "CUENTA", [](ClientDataSet &) {}},
        {"ordered by another field", "NOTA",
         [](ClientDataSet &ds) { ds.setIndexFieldNames(QStringLiteral("CLASE;CODIGO")); }},
        {"ordered by the field itself", "CLASE",
         [](ClientDataSet &ds) { ds.setIndexFieldNames(QStringLiteral("CLASE")); }},
        {"filtered", "NOTA",
         [](ClientDataSet &ds) {
             ds.setFilter(QStringLiteral("CLASE <> 'ADM'"));
             ds.setFiltered(true);
         }},
        {"the field in the unique key", "CODIGO",
         [](ClientDataSet &ds) { ds.setUniqueKeyFields(QStringLiteral("CODIGO;NOTA")); }},
        {"another field in the unique key", "NOTA",
         [](ClientDataSet &ds) { ds.setUniqueKeyFields(QStringLiteral("CODIGO")); }},
        {"a post handler", "NOTA",
         [](ClientDataSet &ds) { ds.events().beforePost = [](ClientDataSet &) {}; }},
        {"change log off", "NOTA", [](ClientDataSet &ds) { ds.setLogChanges(false); }},
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(shape.name);
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(seed);
            std::mt19937 random(seed);
            // Between 120 and 319 rows.
            const QByteArray packet = CdsPostFieldKit::packet(random, 120 + int(random() % 200));
            ClientDataSet bulk;
            ClientDataSet bytes;
            ClientDataSet reference;
            for (ClientDataSet *ds : {&bulk, &bytes, &reference}) {
                ds->setData(packet);
                // Compared as a string_view so that the characters count; two const char pointers
                // would be compared by address. In this shape the data sets reach the write with
                // nothing pending.
                if (shape.name != std::string_view("the field in the unique key")) {
                    CdsPostFieldKit::earlierChanges(*ds, seed);
                }
                shape.shape(*ds);
            }
            // This Field belongs to bulk. The other two data sets look up their own by name, as a
            // write through this one would land in bulk.
            Field &field = bulk.field(QString::fromLatin1(shape.field));
            // A code of the unique key gets distinct values, each taken once.
            std::vector<std::pair<RecordId, QByteArray>> utf8;
            if (field.fieldName() == QLatin1String("CODIGO")) {
                // Rows 0, 3, 6 and so on get X0, X3, X6. No P code starts with X, so no new code
                // meets one still held by another row.
                for (int row = 0; row < bulk.recordCount(); row += 3) {
                    utf8.emplace_back(bulk.recordIdAt(row), "X" + QByteArray::number(row));
                }
            } else {
                // From 1 to 150 pairs. Under the filter the ids come from the visible rows only.
                utf8 = CdsPostFieldKit::utf8Values(bulk, field, random, 1 + int(random() % 150));
            }
            std::vector<std::pair<RecordId, QString>> values;
            std::vector<std::pair<RecordId, std::string_view>> views;
            for (const auto &[id, b] : utf8) {
                values.emplace_back(id, QString::fromUtf8(b));
                // The views point into the byte arrays held by utf8, which must stay alive and
                // unmodified until the byte overload has returned. The explicit size also keeps an
                // empty value as a view of length zero.
                views.emplace_back(id, std::string_view(b.constData(), std::size_t(b.size())));
            }
            // The bookmark is an id, not a position. When the view is ordered by the written field
            // the rows change places, and the cursor has to stay on its record rather than on row
            // 2.
            bulk.setRecNo(2);
            bytes.setRecNo(2);
            const RecordId at = bulk.bookmark();
            bulk.postFieldStrings(field, values);
            bytes.postFieldStrings(bytes.field(field.fieldName()), views);
            CdsPostFieldKit::rowByRow(reference, reference.field(field.fieldName()), values);
            // The reference is left out of this check because rowByRow moves its cursor to the
            // last pair.
            EXPECT_EQ(bulk.bookmark(), at);
            EXPECT_EQ(bytes.bookmark(), at);
            CdsPostFieldKit::expectSame(bulk, reference, "written");
            CdsPostFieldKit::expectSame(bytes, reference, "written as UTF-8");
            for (int step = 0; bulk.changeCount() > 0; ++step) {
                // The three are undone in step, and bulk's count decides when to stop. An ASSERT
                // failing here ends the whole test, so a data set that cannot undo does not leave
                // the loop running forever.
                ASSERT_TRUE(bulk.undoLastChange(false));
                ASSERT_TRUE(bytes.undoLastChange(false));
                ASSERT_TRUE(reference.undoLastChange(false));
                // Comparing encodes the whole data set twice over, so it is done on some steps
                // only. With 40 changes, one undone per turn, those are steps 0, 17 and 34, and
                // step 39, where the count reaches zero.
                if (step % 17 == 0 || bulk.changeCount() == 0) {
                    CdsPostFieldKit::expectSame(bulk, reference, "undone");
                    CdsPostFieldKit::expectSame(bytes, reference, "undone as UTF-8");
                }
            }
        }
    }
}

// Merged, sent as a delta and reconciled, or cancelled: the same as row by row.
TEST(ClientDataSetPostFieldTest, mergesAndCancelsAsEditingEachRow)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const QByteArray packet = CdsPostFieldKit::packet(random, 3000);
        ClientDataSet bulk;
        ClientDataSet reference;
        bulk.setData(packet);
        reference.setData(packet);
        Field &field = bulk.field(QStringLiteral("NOMBRE"));
        // Most rows, so that merging them compacts the rows.
        const auto values = CdsPostFieldKit::values(bulk, field, random, 2500);
        bulk.postFieldStrings(field, values);
        CdsPostFieldKit::rowByRow(reference, reference.field(QStringLiteral("NOMBRE")), values);
        CdsPostFieldKit::expectSame(bulk, reference, "written");
        // Even seeds merge the log and odd ones cancel it, three of each.
        if (seed % 2 == 0) {
            bulk.mergeChangeLog();
            reference.mergeChangeLog();
        } else {
            bulk.cancelUpdates();
            reference.cancelUpdates();
        }
        CdsPostFieldKit::expectSame(bulk, reference, "merged or cancelled");
        // Adds something for the odd seeds only: after cancelling, the data must be byte for byte
        // the packet loaded, which had nothing pending. For the even ones it repeats the
        // comparison just made.
        EXPECT_EQ(bulk.data(), seed % 2 == 0 ? reference.data() : packet);
    }
}

// A value the field refuses, a row that is gone or a required value missing: an error naming it,
// and every row, the log and the cursor as they were. A handler refusing a row on the row-by-row
// path takes back the rows written before it too.
TEST(ClientDataSetPostFieldTest, aRefusedPairChangesNothing)
{
    std::mt19937 random(7);
    const QByteArray packet = CdsPostFieldKit::packet(random, 40);
    const struct
    {
        const char *name;
        const char *field;
        // Zero-based index of the pair that the call must report, not a row number.
        std::size_t failing;
        std::function<void(ClientDataSet &, std::vector<std::pair<RecordId, QString>> &)> prepare;
        QString message;
    } cases[] = {
        {"not an integer", "CUENTA", 3,
         [](ClientDataSet &, std::vector<std::pair<RecordId, QString>> &v) {
             // Pairs 0 to 2 hold valid numbers, so the refusal comes with good pairs before it.
             v[3].second = QStringLiteral("abc");
         },
         QStringLiteral("abc")},
        {"a deleted row", "NOTA", 4,
         [](ClientDataSet &ds, std::vector<std::pair<RecordId, QString>> &v) {
             // The id stays in the list after its row has gone. The deletion is itself a pending
             // change, and the refused call must keep it.
             ds.gotoBookmark(v[4].first);
             ds.deleteRecord();
         },
         QStringLiteral("Registro no encontrado")},
        {"a required value left empty", "CUENTA", 2,
         [](ClientDataSet &ds, std::vector<std::pair<RecordId, QString>> &v) {
             ds.field(QStringLiteral("CUENTA")).setRequired(true);
             // On an integer field an empty text means no value, which the required check then
             // refuses.
             v[2].second.clear();
         },
         QStringLiteral("debe tener un valor")},
        {"another required field null", "CLASE", 1,
         [](ClientDataSet &ds, std::vector<std::pair<RecordId, QString>> &v) {
             ds.gotoBookmark(v[1].first);
             ds.edit();
             ds.field(QStringLiteral("NOTA")).clear();
             // Posting with the log off makes the null note base data instead of one more pending
             // change. It is turned on again before the write under test.
             ds.setLogChanges(false);
             ds.post();
             ds.setLogChanges(true);
             // Rows before it hold a note.
             ds.gotoBookmark(v[0].first);
             ds.edit();
             ds.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("con nota"));
             ds.post();
             // Set only now: with the field already required, the post that left the note null
             // would have been refused. The write goes to CLASE, yet the error must name NOTA.
             ds.field(QStringLiteral("NOTA")).setRequired(true);
         },
         QStringLiteral("'NOTA' debe tener un valor")},
        {"a post handler refusing the third row", "NOTA", 2,
         [](ClientDataSet &ds, std::vector<std::pair<RecordId, QString>> &) {
             // The counter is shared because the handler outlives prepare and std::function copies
             // what it captures. The third post throws, which is pair index 2, after two rows have
             // been written.
             auto posts = std::make_shared<int>(0);
             ds.events().beforePost = [posts](ClientDataSet &) {
                 if (++*posts == 3) {
                     throw Error(QStringLiteral("Rechazado por la regla"));
                 }
             };
         },
         QStringLiteral("Rechazado por la regla")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds;
        ds.setData(packet);
        std::vector<std::pair<RecordId, QString>> values;
        for (int row = 0; row < 8; ++row) {
            values.emplace_back(ds.recordIdAt(row * 4), QString::number(row + 1));
        }
        // Runs once the ids are collected and before the state is recorded, so that its own edits
        // and deletions belong to what must survive.
        c.prepare(ds, values);
        // Record 5 is view row 4, the row of the second pair, so the cursor stands on a row of the
        // batch itself.
        ds.setRecNo(5);
        const RecordId at = ds.bookmark();
        const QByteArray delta = ds.delta();
        const QByteArray data = ds.data();
        const int changes = ds.changeCount();
        // Outside the eight pairs, so a call that throws without setting the index fails the check
        // below.
        std::size_t failing = 99;
        try {
            ds.postFieldStrings(ds.field(QString::fromLatin1(c.field)), values, &failing);
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        EXPECT_EQ(failing, c.failing);
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(ds.bookmark(), at);
        EXPECT_EQ(ds.changeCount(), changes);
        EXPECT_EQ(ds.delta(), delta);
        EXPECT_EQ(ds.data(), data);
    }
}

// The observers hear one DataSetChanged, and the field's own handlers run for each row.
TEST(ClientDataSetPostFieldTest, observersHearOnceAndFieldHandlersRunPerRow)
{
    struct Oyente : DataSetObserver
    {
        std::vector<DataEvent> heard;
        void dataSetEvent(ClientDataSet &, const DataEventInfo &info) override
        {
            heard.push_back(info.event);
        }
    };
    std::mt19937 random(3);
    ClientDataSet ds;
    ds.setData(CdsPostFieldKit::packet(random, 50));
    Oyente oyente;
    // Attached after setData so that loading is not heard. It is detached at the end because the
    // observer, declared later, is destroyed before the data set.
    ds.addObserver(&oyente);
    Field &nota = ds.field(QStringLiteral("NOTA"));
    std::vector<std::pair<RecordId, QString>> values;
    for (int row = 0; row < 10; ++row) {
        values.emplace_back(ds.recordIdAt(row), QStringLiteral("n%1").arg(row));
    }
    ds.postFieldStrings(nota, values);
    // The whole list is compared: ten rows give one event, with no scroll, state or field events
    // around it.
    EXPECT_EQ(oyente.heard, std::vector<DataEvent>{DataEvent::DataSetChanged});
    EXPECT_EQ(ds.changeCount(), 10);

    QStringList validated;
    // The handler reads the value through the field, so the new text must already be in place, row
    // by row, when it runs.
    nota.events().onValidate = [&validated](Field &f) { validated << f.asString(); };
    for (auto &v : values) {
        v.second += QStringLiteral("b");
    }
    ds.postFieldStrings(nota, values);
    EXPECT_EQ(validated.size(), 10);
    EXPECT_EQ(validated.front(), QStringLiteral("n0b"));
    // Ten more on the same ten rows: a second write to a row is logged as a change of its own and
    // not folded into the first.
    EXPECT_EQ(ds.changeCount(), 20);
    ds.removeObserver(&oyente);
}

} // namespace cardo
