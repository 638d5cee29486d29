/*
 * Exercises the change log of a client data set: how edits, inserts and deletes are counted,
 * undone, reverted, merged, packed as a delta and reconciled with a server's answer. Tests mostly
 * load rows, merge them so that they count as originals, make changes, and compare a text dump of
 * the rows, the change count or the decoded delta. applyDelta plays the server on a second data
 * set, and its answer goes back into reconcile, which calls a handler for refused changes. The
 * randomised tests use fixed seeds, so a failing seed can be run again, and they compare two ways
 * of reaching the same state.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/delta_apply.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

namespace cardo {

// Stateless helpers that build, dump and randomly edit a data set owned by the caller. The dumps
// are the yardstick of most comparisons here, so a change in their format must keep different rows
// different.
struct DeltaTestKit
{
    // The order of the fields matters: tests read ID as column 0 and NOMBRE as column 1 of a
    // decoded packet. The fields must be defined before createDataSet is called.
    static void define(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 12});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::DateTime});
        ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean});
        ds.addFieldDef({QStringLiteral("PESOS"), FieldType::Currency});
        ds.addFieldDef({QStringLiteral("NOTAS"), FieldType::Memo});
        ds.addFieldDef({QStringLiteral("FOTO"), FieldType::Blob});
        ds.createDataSet();
    }

    // Leaves the cursor on the new row, and callers rely on this to take its bookmark or delete it
    // straight afterwards. Fields other than ID and NOMBRE stay null.
    static void add(ClientDataSet &ds, int id, const QString &name)
    {
        ds.append();
        ds.field(QStringLiteral("ID")).setAsInteger(id);
        ds.field(QStringLiteral("NOMBRE")).setAsString(name);
        ds.post();
    }

    // Fills the data set with IDs 1 to rows, named N1, N2 and so on, and returns the address of
    // the caller's object. Zero rows gives an open, empty table.
    static ClientDataSet *table(ClientDataSet &ds, int rows)
    {
        define(ds);
        for (int i = 1; i <= rows; ++i) {
            add(ds, i, QStringLiteral("N%1").arg(i));
        }
        // Without the merge the loaded rows would be pending inserts: the change count would not
        // start at zero and their old values would be null.
        ds.mergeChangeLog();
        return &ds;
    }

    // Gives one text per visible row, in view order, with the cells joined by a bar. It walks the
    // cursor and puts it back; since moving posts an open edit, calling it in the middle of an
    // edit ends that edit.
    static QStringList rows(ClientDataSet &ds)
    {
        QStringList out;
        const RecordId at = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int i = 0; i < ds.fieldCount(); ++i) {
                const Field &f = ds.fieldAt(i);
                if (f.isNull()) {
                    // A mark of its own keeps a null apart from an empty text.
                    cells << QStringLiteral("~");
                } else if (f.dataType() == FieldType::Float || f.isDateTimeField()) {
                    // Seventeen significant digits tell any two different doubles apart, so a
                    // value that changes in its last bit on the way through a packet shows up.
                    cells << QString::number(f.asFloat(), 'g', 17);
                } else if (f.isBlobField()) {
                    // Hexadecimal keeps binary content printable and free of the bar that
                    // separates the cells.
                    cells << QString::fromLatin1(f.asBytes().toHex());
                } else {
                    cells << f.asString();
                }
            }
            out << cells.join(QLatin1Char('|'));
        }
        // If the bookmark names no row, the cursor stays at the end, where the loop left it.
        if (ds.bookmarkValid(at)) {
            ds.gotoBookmark(at);
        }
        return out;
    }

    // Works on its own copy, so the caller's list keeps its order. It serves where two data sets
    // must hold the same rows but may place them differently.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // A short dump for tests that care only about which rows are there and in what order, such as
    // "1,3,4". It moves and restores the cursor as rows() does.
    static QString ids(ClientDataSet &ds)
    {
        QStringList out;
        const RecordId at = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("ID")).asString();
        }
        if (ds.bookmarkValid(at)) {
            ds.gotoBookmark(at);
        }
        return out.join(QLatin1Char(','));
    }

    // The number of draws depends on the field type and the generator, never on the value already
    // in the field. Two data sets fed from equal seeds therefore stay in step; a draw that
    // depended on old contents would break the comparisons between twins.
    static void randomValue(Field &f, std::mt19937 &random)
    {
        // About one value in six is null.
        if (random() % 6 == 0) {
            f.clear();
            return;
        }
        const int n = int(random() % 1000);
        switch (f.dataType()) {
        case FieldType::Integer:
            f.setAsInteger(n - 500);
            break;
        case FieldType::String: {
            static const QString letters = QStringLiteral("aeiouáéñÑü ");
            QString text;
            // Lengths run from 0 to 12, the size declared for NOMBRE. The accented letters take
            // two bytes each in UTF-8, so characters and bytes do not count the same.
            const int len = int(random() % 13);
            for (int i = 0; i < len; ++i) {
                text += letters[qsizetype(random() % std::uint32_t(letters.size()))];
            }
            f.setAsString(text);
            break;
        }
        case FieldType::Float:
            // Sevenths mostly have no exact binary form, so rounding on the way through a packet
            // would be noticed.
            f.setAsFloat(n / 7.0);
            break;
        case FieldType::DateTime:
            // The day is 40000 + n and the fraction whole hours: n = 30 gives 40030.25, which is
            // six in the morning.
            f.setAsDateTime(DateTime(40000 + n + (n % 24) / 24.0));
            break;
        case FieldType::Boolean:
            f.setAsBoolean(n % 2 == 0);
            break;
        case FieldType::Currency:
            // Uses all four decimals and both signs: n = 0 gives raw -77, or -0.0077, and n = 1
            // gives raw 12268, or 1.2268.
            f.setAsCurrency(Currency::fromRaw(qint64(n) * 12345 - 77));
            break;
        case FieldType::Memo:
            // When n is a multiple of 40 the text is empty.
            f.setAsString(QString(n % 40, QChar(u'ó')));
            break;
        case FieldType::Blob:
            // From 0 to 8 copies of the low byte of n: n = 300 gives three bytes of 0x2C.
            f.setAsBytes(QByteArray(n % 9, char(n)));
            break;
        default:
            break;
        }
    }

    // With all set, each field gets a draw of its own; otherwise about a third of them do. It may
    // then touch no field at all, and the post that follows logs nothing. The caller must have put
    // the row in edit or insert state.
    static void randomRow(ClientDataSet &ds, std::mt19937 &random, bool all)
    {
        for (int i = 0; i < ds.fieldCount(); ++i) {
            if (all || random() % 3 == 0) {
                randomValue(ds.fieldAt(i), random);
            }
        }
    }

    // One random step of editing: the mix that screens and processes produce.
    static void randomStep(ClientDataSet &ds, std::mt19937 &random)
    {
        // Out of 100: 35 edits, 20 inserts, 10 appends, 23 deletes, 8 undos and 4 edits posted by
        // moving. On an empty data set the guarded branches fall through, so 0 to 34 becomes an
        // insert, 65 to 87 an undo, and 96 to 99 does nothing.
        const int choice = int(random() % 100);
        if (!ds.isEmpty()) {
            // Record numbers start at 1, hence the added one. An empty data set has no row to go
            // to, and the modulo would divide by zero.
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
        }
        if (choice < 35 && !ds.isEmpty()) {
            ds.edit();
            randomRow(ds, random, false);
            // One edit in eight is abandoned and must leave no trace in the log.
            if (random() % 8 == 0) {
                ds.cancel();
            } else {
                ds.post();
            }
        } else if (choice < 55) {
            ds.insert();
            randomRow(ds, random, true);
            ds.post();
        } else if (choice < 65) {
            ds.append();
            randomRow(ds, random, true);
            if (random() % 2) {
                ds.post();
            } else {
                ds.next(); // moving off posts it
            }
        } else if (choice < 88 && !ds.isEmpty()) {
            ds.deleteRecord();
        } else if (choice < 96) {
            // The result is ignored, since the log may be empty at this point. Half of the undos
            // move the cursor to the row concerned and half leave it.
            ds.undoLastChange(random() % 2 == 0);
        } else if (!ds.isEmpty()) {
            ds.edit();
            randomRow(ds, random, false);
            ds.first(); // posts
        }
    }
};

// Counts what enters the log: a post that alters something, a delete and an insert are one change
// each.
TEST(ChangeLog, countsPostsAndDeletesUnlessLoggingIsOff)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 3);
    EXPECT_EQ(ds.changeCount(), 0);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
    ds.post();
    ds.edit();
    ds.post(); // nothing set: no change
    ds.deleteRecord();
    DeltaTestKit::add(ds, 9, QStringLiteral("nuevo"));
    // The edit of row 1, its later delete and the insert of row 9 make three; deleting an edited
    // row does not swallow the edit.
    EXPECT_EQ(ds.changeCount(), 3);

    ClientDataSet quiet;
    DeltaTestKit::table(quiet, 2);
    // Turned off after loading, so the changes that follow reach the rows but leave neither a
    // count nor a delta.
    quiet.setLogChanges(false);
    DeltaTestKit::add(quiet, 3, QStringLiteral("c"));
    quiet.first();
    quiet.deleteRecord();
    // The delete left the cursor on row 2, which is the row renamed here.
    quiet.edit();
    quiet.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("otro"));
    quiet.post();
    EXPECT_EQ(quiet.changeCount(), 0);
    // A delta without changes is still a valid packet that decodes to no rows.
    EXPECT_EQ(DataPacket::decode(quiet.delta()).rows.slotCount(), 0u);
    EXPECT_EQ(DeltaTestKit::ids(quiet), QStringLiteral("2,3"));
}

TEST(ChangeLog, oldValuesAreTheOriginalDataAndNullForNewRows)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 2);
    ds.first();
    // The reference is taken once and used across edits, posts and moves: it follows the data
    // set's current row, not the row it was taken on.
    Field &name = ds.field(QStringLiteral("NOMBRE"));
    ds.edit();
    name.setAsString(QStringLiteral("uno"));
    // The old value can be read while the edit is still open, before any post.
    EXPECT_EQ(name.oldCell().asString(), QStringLiteral("N1"));
    ds.post();
    ds.edit();
    name.setAsString(QStringLiteral("dos"));
    ds.post();
    // Still the loaded value after two posts.
    EXPECT_EQ(name.oldCell().asString(), QStringLiteral("N1"));
    EXPECT_EQ(name.asString(), QStringLiteral("dos"));

    ds.append();
    name.setAsString(QStringLiteral("nuevo"));
    EXPECT_TRUE(name.oldCell().isNull());
    ds.post();
    ds.edit();
    EXPECT_TRUE(name.oldCell().isNull()); // always differs for a new row
    ds.cancel();

    ds.mergeChangeLog();
    // The merge turns current values into originals, so the new row now has an old value and row 1
    // has the text of its second post.
    EXPECT_EQ(name.oldCell().asString(), QStringLiteral("nuevo"));
    ds.first();
    EXPECT_EQ(name.oldCell().asString(), QStringLiteral("dos"));
}

// Fixes the layout of a delta: an edited row takes two slots, its original and then its new
// values, while an insert or a delete takes one.
TEST(ChangeLog, deltaCarriesKindsAndOriginalValues)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 3);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("cambio"));
    ds.post();
    ds.next();
    ds.deleteRecord();
    DeltaTestKit::add(ds, 4, QStringLiteral("alta"));

    const PacketContent d = DataPacket::decode(ds.delta());
    ASSERT_EQ(d.kind, PacketKind::Delta);
    // One edit, one insert and one delete make 2 + 1 + 1 slots. The delete comes last although it
    // was made before the insert.
    ASSERT_EQ(d.status.size(), 4u);
    EXPECT_EQ(d.status[0], DeltaStatus::Original);
    EXPECT_EQ(d.status[1], DeltaStatus::Modified);
    EXPECT_EQ(d.status[2], DeltaStatus::Inserted);
    EXPECT_EQ(d.status[3], DeltaStatus::Deleted);
    const int id = 0;
    const int nombre = 1;
    EXPECT_EQ(d.rows.bytesAt(nombre, 0), "N1");
    EXPECT_EQ(d.rows.bytesAt(nombre, 1), "cambio");
    // Unchanged cells of a Modified slot are marked, which lets a reader tell an untouched field
    // from one that was set. Here only NOMBRE was edited.
    EXPECT_TRUE(d.isUnchanged(1, id));
    EXPECT_FALSE(d.isUnchanged(1, nombre));
    EXPECT_EQ(d.rows.int32At(id, 2), 4);
    EXPECT_EQ(d.rows.int32At(id, 3), 2);
    // A deleted row travels with its original values, so the receiver can find the row to delete.
    EXPECT_EQ(d.rows.bytesAt(nombre, 3), "N2");
}

TEST(ChangeLog, mergeMakesTheRowsOriginal)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 3);
    ds.first();
    ds.deleteRecord();
    // The cursor went to row 2 after the delete. This edit is left open on purpose of the merge
    // below, which has to post it.
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
    // Merging posts the edit first.
    ds.mergeChangeLog();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(DataPacket::decode(ds.delta()).rows.slotCount(), 0u);
    // Merged changes have left the log for good, so there is nothing to take back.
    EXPECT_FALSE(ds.undoLastChange(true));
    // The whole packet after a merge has the deleted row gone and the edit kept.
    ClientDataSet copy;
    copy.setData(ds.data());
    EXPECT_EQ(DeltaTestKit::ids(copy), QStringLiteral("2,3"));
    copy.first();
    EXPECT_EQ(copy.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("x"));
}

// Mixes changes at several positions, because going back has to restore the order of the rows as
// well as their values.
TEST(ChangeLog, cancelUpdatesRevertsEverything)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 4);
    const QStringList original = DeltaTestKit::rows(ds);
    ds.setRecNo(2);
    ds.deleteRecord();
    ds.first();
    ds.insert();
    ds.field(QStringLiteral("ID")).setAsInteger(7);
    ds.post();
    ds.last();
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(3.25);
    ds.post();
    // After the delete of 2 and the insert of 7 in front, the view reads 7,1,3,4, so record number
    // 3 is ID 3.
    ds.setRecNo(3);
    ds.deleteRecord();
    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(DeltaTestKit::rows(ds), original);
}

TEST(ChangeLog, undoTakesBackOneChangeAtATime)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 4);
    // Two deleted rows come back after two undos, each where it stood.
    ds.setRecNo(2);
    ds.deleteRecord();
    // The first delete moved the cursor to ID 3, so this one removes ID 3.
    ds.deleteRecord();
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,4"));
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,3,4"));
    // Passing true makes the cursor follow the undo to the row that came back.
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_EQ(ds.changeCount(), 0);

    // An edit of an inserted row is undone first, then the insert itself.
    ds.first();
    ds.insert();
    ds.field(QStringLiteral("ID")).setAsInteger(10);
    ds.post();
    ds.edit();
    ds.field(QStringLiteral("ID")).setAsInteger(11);
    ds.post();
    // Moves away from the edited row, so that the record number 1 checked below proves that the
    // undo went there.
    ds.last();
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 10);
    EXPECT_EQ(ds.recNo(), 1);
    const RecordId inserted = ds.bookmark();
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3,4"));
    // Undoing an insert removes the row itself, and a bookmark taken on it names nothing any more.
    EXPECT_FALSE(ds.bookmarkValid(inserted));

    // A deleted new row comes back as a new row: no original values, an insert in the delta.
    DeltaTestKit::add(ds, 20, QStringLiteral("nuevo"));
    // add() left the cursor on row 20, so the delete takes the row just inserted.
    ds.deleteRecord();
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 20);
    EXPECT_TRUE(ds.field(QStringLiteral("ID")).oldCell().isNull());
    const PacketContent d = DataPacket::decode(ds.delta());
    ASSERT_EQ(d.status.size(), 1u);
    EXPECT_EQ(d.status[0], DeltaStatus::Inserted);

    // Without following, the cursor stays on its row.
    ds.first();
    EXPECT_TRUE(ds.undoLastChange(false));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 1);
    // The insert of 20 was the one change left and the call before took it back, so this one
    // answers false.
    EXPECT_FALSE(ds.undoLastChange(false));
}

TEST(ChangeLog, revertRecordsTakesBackTheNamedRowsAndKeepsTheCursor)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 5);
    ds.setRecNo(2);
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Núñez"));
    ds.post();
    const RecordId editado = ds.bookmark();
    ds.setRecNo(4);
    const RecordId borrado = ds.bookmark();
    ds.deleteRecord();
    DeltaTestKit::add(ds, 6, QStringLiteral("Peña"));
    const RecordId nuevo = ds.bookmark();
    // Row 5 is edited but left out of the list below, so its change must survive the revert.
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), OleVariant(5)));
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(12.5);
    ds.post();
    ds.setRecNo(1);
    const RecordId intacto = ds.bookmark();
    // The cursor stands on ID 3, which the revert does not touch, so both its row and its bookmark
    // have to stay.
    ds.setRecNo(3);
    const RecordId cursor = ds.bookmark();

    // The deleted row is no row of the data set and the untouched one has nothing to take back;
    // a repeated bookmark counts once.
    EXPECT_EQ(ds.revertRecords({editado, borrado, nuevo, intacto, editado, RecordId(9999)}), 2);
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3,5"));
    EXPECT_EQ(ds.bookmark(), cursor);
    ds.setRecNo(2);
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("N2"));
    // The row deleted and the one edited apart stay in the log and the delta.
    EXPECT_EQ(ds.changeCount(), 2);
    const PacketContent d = DataPacket::decode(ds.delta());
    // Two slots for the edit of row 5 and one for the delete of row 4.
    ASSERT_EQ(d.status.size(), 3u);
    EXPECT_EQ(d.status[0], DeltaStatus::Original);
    EXPECT_EQ(d.rows.int32At(0, 0), 5);
    EXPECT_EQ(d.status[1], DeltaStatus::Modified);
    EXPECT_EQ(d.status[2], DeltaStatus::Deleted);
    EXPECT_EQ(d.rows.int32At(0, 2), 4);
    // The edit of row 5 was made last and goes first; the second undo brings row 4 back to its
    // place.
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_TRUE(ds.undoLastChange(true));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(ds.changeCount(), 0);

    // Reverting the row under the cursor, a new one, leaves the cursor on a row.
    DeltaTestKit::add(ds, 7, QStringLiteral("Ávila"));
    EXPECT_EQ(ds.revertRecords({ds.bookmark()}), 1);
    EXPECT_FALSE(ds.eof());
    // The reverted row was the last one, so the cursor falls back to the row before it.
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 5);
    // An unposted edit is cancelled first, as revertRecord does.
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("sin grabar"));
    // Even an empty list cancels the open edit, although it reverts no row and answers 0.
    EXPECT_EQ(ds.revertRecords({}), 0);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("N5"));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST(ChangeLog, revertRecordsMatchesRevertingTheRowsOneByOne)
{
    const char *const orders[] = {"", "NOMBRE;ID", "MONTO"};
    // The remainders by 3 and by 2 choose the order and the filter, so the 30 seeds run each of
    // the six combinations five times.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const QString order = QString::fromLatin1(orders[seed % 3]);
        // Two data sets taken through the same edits, inserts and deletes.
        ClientDataSet junto;
        ClientDataSet uno;
        ClientDataSet clone;
        for (ClientDataSet *ds : {&junto, &uno}) {
            // Each twin gets its own generator with the same seed, which puts both through
            // identical steps. One generator shared by the two would make them diverge.
            std::mt19937 random(seed * 104729);
            DeltaTestKit::define(*ds);
            for (int i = 0; i < 12; ++i) {
                ds->append();
                DeltaTestKit::randomRow(*ds, random, true);
                ds->post();
            }
            ds->mergeChangeLog();
            ds->setIndexFieldNames(order);
            if (seed % 2) {
                ds->setFilter(QStringLiteral("ID > -300"));
                ds->setFiltered(true);
            }
            for (int step = 0; step < 30; ++step) {
                DeltaTestKit::randomStep(*ds, random);
            }
            // Half of the rows, and record ids of every kind: deleted, filtered out, never given.
            std::vector<RecordId> elegidos;
            // The walk picks only rows that the current view shows, and both twins pick the same
            // ones because their generators are in step.
            for (ds->first(); !ds->eof(); ds->next()) {
                if (random() % 2 == 0) {
                    elegidos.push_back(ds->bookmark());
                }
            }
            // Starts 50 below the first id picked: from 3 it adds -47, -40 and so on up to 58.
            // With nothing picked it starts at 0. Ids that happen to name a picked row are repeats
            // and must do no harm.
            for (RecordId id = elegidos.empty() ? 0 : elegidos.front() - 50; id < 60; id += 7) {
                elegidos.push_back(id);
            }
            if (ds == &uno) {
                for (const RecordId id : elegidos) {
                    // Checked for each id in turn, since a revert made earlier in the loop can
                    // have removed the row.
                    if (uno.bookmarkValid(id)) {
                        uno.gotoBookmark(id);
                        uno.revertRecord();
                    }
                }
            } else {
                // The clone exists before the revert, so its view has to be kept up to date by the
                // revert and is not simply built after it.
                clone.cloneCursor(junto, true, false);
                clone.setIndexFieldNames(QStringLiteral("ID"));
                junto.revertRecords(elegidos);
            }
        }
        EXPECT_EQ(DeltaTestKit::rows(junto), DeltaTestKit::rows(uno));
        EXPECT_EQ(junto.changeCount(), uno.changeCount());
        // The packets must agree byte for byte, which covers the order of their rows as well as
        // the values.
        EXPECT_EQ(junto.delta(), uno.delta());
        // The clone follows: its view is the one it would build afresh.
        const QStringList cloned = DeltaTestKit::rows(clone);
        // Setting the index again builds the view from scratch, and the dump taken before must
        // match it.
        clone.setIndexFieldNames(QStringLiteral("ID"));
        EXPECT_EQ(DeltaTestKit::rows(clone), cloned);
        // What is left in the log undoes the same way.
        while (uno.undoLastChange(false)) {
            ASSERT_TRUE(junto.undoLastChange(false));
            ASSERT_EQ(DeltaTestKit::rows(junto), DeltaTestKit::rows(uno));
        }
        EXPECT_FALSE(junto.undoLastChange(false));
    }
}

TEST(ChangeLog, emptyDataSetClearsRowsAndLog)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 3);
    ds.first();
    // Leaves a logged delete behind, which must vanish together with the rows.
    ds.deleteRecord();
    ds.emptyDataSet();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.changeCount(), 0);
    // The fields survive the emptying, so a row can be added at once, and the delta holds that
    // insert alone.
    DeltaTestKit::add(ds, 5, QStringLiteral("e"));
    const PacketContent d = DataPacket::decode(ds.delta());
    ASSERT_EQ(d.status.size(), 1u);
    EXPECT_EQ(d.status[0], DeltaStatus::Inserted);
}

// Piles up 30 edits per row on average, so the log grows far beyond the data, then checks that
// both half the history and all of it can still be taken back.
TEST(ChangeLog, manyEditsAreCompactedWithoutLosingHistory)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 100);
    const QStringList original = DeltaTestKit::rows(ds);
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i) {
        ds.setRecNo(1 + int(random() % 100));
        ds.edit();
        DeltaTestKit::randomRow(ds, random, false);
        // Set after the random cells so that it wins over a random ID: the number tells which edit
        // wrote the row last.
        ds.field(QStringLiteral("ID")).setAsInteger(i);
        ds.post();
    }
    // Measured while the old versions of the rows are still held; after everything is cancelled
    // the store must be smaller.
    const std::size_t grown = ds.allocatedBytes();
    QStringList afterHalf;
    for (int i = 0; i < 1500; ++i) {
        ASSERT_TRUE(ds.undoLastChange(false));
    }
    afterHalf = DeltaTestKit::rows(ds);
    // Edits 0..1499 remain: every ID is below 1500 or original.
    for (const QString &row : afterHalf) {
        EXPECT_LT(row.section(QLatin1Char('|'), 0, 0).toInt(), 1500) << row.toStdString();
    }
    ds.cancelUpdates();
    EXPECT_EQ(DeltaTestKit::rows(ds), original);
    EXPECT_LT(ds.allocatedBytes(), grown);
}

// Merging frees the versions that changes left behind, and the store is compacted once enough of
// it is garbage; an inserted row leaves nothing behind, so merging many of them copies nothing.
TEST(ChangeLog, mergingCompactsOnlyWhatChangesLeftBehind)
{
    // Each case is a kind of change, a way of accepting it, and whether the store should shrink as
    // a result.
    const struct
    {
        const char *name;
        bool edited;
        bool reconciled;
        bool compacts;
    } cases[] = {
        {"inserted rows merged", false, false, false},
        {"inserted rows reconciled", false, true, false},
        {"edited rows merged", true, false, true},
        {"edited rows reconciled", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds;
        if (c.edited) {
            // table() merges its rows, so each edit that follows leaves one old version behind,
            // 3000 in all.
            DeltaTestKit::table(ds, 3000);
            for (ds.first(); !ds.eof(); ds.next()) {
                ds.edit();
                ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Núñez"));
                ds.post();
            }
        } else {
            // Here the rows are not merged after being added, so they are still pending inserts
            // when the merge or the reconcile comes.
            DeltaTestKit::define(ds);
            for (int i = 1; i <= 3000; ++i) {
                DeltaTestKit::add(ds, i, QStringLiteral("N%1").arg(i));
            }
        }
        const QStringList rows = DeltaTestKit::rows(ds);
        const std::size_t bytes = ds.allocatedBytes();
        if (c.reconciled) {
            const PacketContent delta = DataPacket::decode(ds.delta());
            // An answer with no entries means that the server refused nothing: the whole log is
            // merged and reconcile returns true.
            EXPECT_TRUE(ds.reconcile(DataPacket::encodeReconcile(delta.fields, {})));
        } else {
            ds.mergeChangeLog();
        }
        EXPECT_EQ(ds.changeCount(), 0);
        EXPECT_EQ(DeltaTestKit::rows(ds), rows);
        if (c.compacts) {
            EXPECT_LT(ds.allocatedBytes(), bytes);
        } else {
            // Equality and not just a limit: a copy of the store would be expected to show as a
            // different size.
            EXPECT_EQ(ds.allocatedBytes(), bytes);
        }
    }
}

// Any sequence of edits, inserts, deletes and undos gives a delta that, applied to the packet the
// data set started from, makes exactly the edited rows; cancelling gives back the start.
TEST(ChangeLog, deltaAppliedToTheOriginalGivesTheEditedRows)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        ClientDataSet ds;
        DeltaTestKit::define(ds);
        // From 0 to 11 rows, so some seeds can start with an empty table.
        const int rows = int(random() % 12);
        for (int i = 0; i < rows; ++i) {
            ds.append();
            DeltaTestKit::randomRow(ds, random, true);
            ds.post();
        }
        ds.mergeChangeLog();
        // Taken after the merge, so the packet holds the rows exactly as the log's originals
        // describe them. applyDelta looks for those originals on the server side.
        const QByteArray start = ds.data();
        const QStringList startRows = DeltaTestKit::rows(ds);
        const int steps = 10 + int(random() % 50);
        for (int i = 0; i < steps; ++i) {
            DeltaTestKit::randomStep(ds, random);
        }
        ds.first();

        ClientDataSet server;
        server.setData(start);
        // An empty status list in the answer means that no change was refused.
        EXPECT_TRUE(DataPacket::decode(applyDelta(server, ds.delta())).status.empty());
        // Sorted, because a delta gives the changed rows and not where each one stands in the
        // client's view.
        EXPECT_EQ(DeltaTestKit::sorted(DeltaTestKit::rows(server)),
                  DeltaTestKit::sorted(DeltaTestKit::rows(ds)));

        // The delta survives its own packet round trip.
        const PacketContent d = DataPacket::decode(ds.delta());
        EXPECT_EQ(d.kind, PacketKind::Delta);

        ds.cancelUpdates();
        // Compared unsorted: cancelling must also bring back the order of the rows.
        EXPECT_EQ(DeltaTestKit::rows(ds), startRows);
    }
}

TEST(DeltaApply, listsTheChangesItCannotMake)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 2);
    const QByteArray start = ds.data();
    ds.first();
    ds.deleteRecord();
    // The lambda runs on the spot, so the constant gets the bookmark of the row added inside it.
    const RecordId inserted = [&ds] {
        DeltaTestKit::add(ds, 3, QStringLiteral("tres"));
        return ds.bookmark();
    }();
    const QByteArray delta = ds.delta();

    ClientDataSet other;
    DeltaTestKit::table(other, 0);
    other.setUniqueKeyFields(QStringLiteral("ID"));
    // This table holds only ID 3, so the insert of 3 meets a taken key and the delete of row 1
    // finds no row.
    DeltaTestKit::add(other, 3, QStringLiteral("ya estaba"));
    const PacketContent answer = DataPacket::decode(applyDelta(other, delta));
    ASSERT_EQ(answer.kind, PacketKind::Reconcile);
    ASSERT_EQ(answer.status.size(), 2u);
    EXPECT_EQ(answer.status[0], DeltaStatus::Inserted);
    // The record id of the sender comes back in the answer, and with it the client finds the row
    // that was refused.
    EXPECT_EQ(answer.recordIds[0], quint64(inserted));
    EXPECT_EQ(answer.messages[0], QStringLiteral("Key violation."));
    EXPECT_EQ(answer.status[1], DeltaStatus::Deleted);
    EXPECT_EQ(answer.messages[1], QStringLiteral("No se encontró el registro a borrar"));
    // A refused insert must not leave the target data set in the middle of an edit.
    EXPECT_EQ(other.state(), DataSetState::Browse);

    EXPECT_THROW(applyDelta(other, start), DataSetError); // a data packet is not a delta
    ClientDataSet renamed;
    renamed.addFieldDef({QStringLiteral("OTRO"), FieldType::Integer});
    renamed.createDataSet();
    // Fields that do not match are an error for the whole packet, not a refusal listed row by row.
    EXPECT_THROW(applyDelta(renamed, delta), DataSetError);
}

TEST(Reconcile, mergesAcceptedChangesAndAsksAboutRefusedOnes)
{
    ClientDataSet server;
    DeltaTestKit::table(server, 3);
    ClientDataSet ds;
    // Both sides start from the same packet, so the originals in the client's delta are found on
    // the server.
    ds.setData(server.data());
    server.setUniqueKeyFields(QStringLiteral("ID")); // only the server knows the key

    // A good edit, an insert that duplicates a key, and a delete that the server refuses because
    // the row is gone there.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("bien"));
    ds.post();
    DeltaTestKit::add(ds, 2, QStringLiteral("doble"));
    // The new row went to the end, so record number 3 is still ID 3.
    ds.setRecNo(3);
    ds.deleteRecord();
    server.last();
    server.deleteRecord();

    QStringList asked;
    // The handler gets a row holding the refused change, the kind of change and the server's
    // message. Its return value decides what happens to that change.
    ds.events().onReconcileError = [&asked](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        asked << QStringLiteral("%1:%2:%3")
                     .arg(int(kind))
                     .arg(row.field(QStringLiteral("ID")).asString(), e.message);
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    };
    // False means that changes are still pending.
    EXPECT_FALSE(ds.reconcile(applyDelta(server, ds.delta())));
    // The abort on the insert stopped before the delete: both stay pending.
    EXPECT_EQ(asked.join(QLatin1Char(',')), QStringLiteral("1:2:Key violation."));
    const PacketContent pending = DataPacket::decode(ds.delta());
    ASSERT_EQ(pending.status.size(), 2u);
    EXPECT_EQ(pending.status[0], DeltaStatus::Inserted);
    EXPECT_EQ(pending.status[1], DeltaStatus::Deleted);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).oldCell().asString(), QStringLiteral("bien")); // merged

    // Now cancel both: the insert goes, the deleted row comes back where it was.
    asked.clear();
    ds.events().onReconcileError = [&asked](ClientDataSet &, UpdateKind kind, const ReconcileError &) {
        asked << QString::number(int(kind));
        return ReconcileAction::Cancel;
    };
    // The delta is built again and now carries just the two pending changes. The accepted edit is
    // already on the server and is not sent twice.
    EXPECT_TRUE(ds.reconcile(applyDelta(server, ds.delta())));
    // UpdateKind 1 is the insert and 2 the delete, the order in which the delta lists them.
    EXPECT_EQ(asked.join(QLatin1Char(',')), QStringLiteral("1,2"));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3"));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST(Reconcile, aCorrectionKeepsTheChangePendingWithTheEditedValues)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 2);
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("malo"));
    ds.post();
    const RecordId id = ds.bookmark();
    // The answer is made by hand, without a server: the entry gives the kind of change, the record
    // id, the message and a context, and the last two reach the handler.
    const QByteArray answer = DataPacket::encodeReconcile(
        DataPacket::decode(ds.delta()).fields,
        {{DeltaStatus::Modified, quint64(id), QStringLiteral("Nombre inválido"), QStringLiteral("NOMBRE")}});
    ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &e) {
        EXPECT_EQ(kind, UpdateKind::Modify);
        EXPECT_EQ(e.context, QStringLiteral("NOMBRE"));
        Field &name = row.field(QStringLiteral("NOMBRE"));
        // The row holds the new value, the old one behind it; only changed fields are new.
        EXPECT_EQ(name.asString(), QStringLiteral("malo"));
        EXPECT_EQ(name.oldCell().asString(), QStringLiteral("N1"));
        EXPECT_TRUE(name.hasNewValue());
        EXPECT_FALSE(row.field(QStringLiteral("ID")).hasNewValue());
        // Edits the handler's row, not the data set. The values go over to the data set once the
        // handler returns Correct.
        row.edit();
        name.setAsString(QStringLiteral("corregido"));
        row.post();
        return ReconcileAction::Correct;
    };
    // The corrected change has not been accepted by anyone yet, so the answer is false.
    EXPECT_FALSE(ds.reconcile(answer));
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("corregido"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).oldCell().asString(), QStringLiteral("N1"));
    // The correction is one more change to undo.
    EXPECT_TRUE(ds.undoLastChange(true));
    // The undo takes back the correction alone and leaves the first edit in place.
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("malo"));
    // A delta is not an answer, and reconcile refuses a packet of the wrong kind.
    EXPECT_THROW(ds.reconcile(ds.delta()), DataSetError);
}

// Many refused changes share one reconcile row: each shows its own values with its own originals,
// whatever the handler did with the one before (a posted correction, an edit left open, a close).
TEST(Reconcile, eachRefusedChangeSeesOnlyItsOwnValues)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 4);
    // Edits one row and returns its record id in the type that the answer entries use.
    const auto cambia = [&ds](int recNo, const QString &nombre) {
        ds.setRecNo(recNo);
        ds.edit();
        ds.field(QStringLiteral("NOMBRE")).setAsString(nombre);
        ds.post();
        return quint64(ds.bookmark());
    };
    const quint64 uno = cambia(1, QStringLiteral("m1"));
    const quint64 tres = cambia(3, QStringLiteral("m3"));
    DeltaTestKit::add(ds, 5, QStringLiteral("N5"));
    const quint64 cinco = quint64(ds.bookmark());
    DeltaTestKit::add(ds, 6, QStringLiteral("N6"));
    const quint64 seis = quint64(ds.bookmark());
    const QString rechazo = QStringLiteral("rechazado");
    // Edited and inserted rows alternate, so an original left over from an edited row would show
    // as an old value of the next inserted one.
    const QByteArray answer = DataPacket::encodeReconcile(
        DataPacket::decode(ds.delta()).fields, {{DeltaStatus::Modified, uno, rechazo, QString()},
                                                {DeltaStatus::Inserted, cinco, rechazo, QString()},
                                                {DeltaStatus::Modified, tres, rechazo, QString()},
                                                {DeltaStatus::Inserted, seis, rechazo, QString()}});
    QStringList vistos;
    ds.events().onReconcileError = [&vistos](ClientDataSet &row, UpdateKind kind, const ReconcileError &) {
        Field &nombre = row.field(QStringLiteral("NOMBRE"));
        const int id = row.field(QStringLiteral("ID")).asInteger();
        // Each record reads kind, ID, name, old name, and 1 if the row arrives in browse state as
        // the single record. The last digit would be 0 if an edit left open had carried over to
        // the next call.
        vistos << QStringLiteral("%1:%2:%3:%4:%5")
                      .arg(int(kind))
                      .arg(id)
                      .arg(nombre.asString(),
                           nombre.oldCell().isNull() ? QStringLiteral("~") : nombre.oldCell().asString())
                      .arg(row.state() == DataSetState::Browse && row.recordCount() == 1 ? 1 : 0);
        switch (id) {
        case 1: // corrected
            row.edit();
            nombre.setAsString(QStringLiteral("c1"));
            row.post();
            return ReconcileAction::Correct;
        case 5: // an edit left open changes nothing
            row.edit();
            nombre.setAsString(QStringLiteral("abierto"));
            return ReconcileAction::Correct;
        case 3: // a handler that closes the row
            // Nothing was posted before the close, so Correct brings no new value and row 3 keeps
            // m3. The next call must still find the row open.
            row.close();
            return ReconcileAction::Correct;
        default:
            // Reached by ID 6: cancelling a refused insert removes the row.
            return ReconcileAction::Cancel;
        }
    };
    EXPECT_FALSE(ds.reconcile(answer));
    EXPECT_EQ(vistos.join(u','), QStringLiteral("0:1:m1:N1:1,1:5:N5:~:1,0:3:m3:N3:1,1:6:N6:~:1"));
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3,4,5"));
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("c1"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).oldCell().asString(), QStringLiteral("N1"));
    ds.setRecNo(3);
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("m3"));
    ds.last();
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("N5"));
    const PacketContent pending = DataPacket::decode(ds.delta());
    int insertados = 0;
    for (DeltaStatus st : pending.status) {
        insertados += st == DeltaStatus::Inserted ? 1 : 0;
    }
    EXPECT_EQ(insertados, 1);
    // Row 1 keeps its change and its correction; rows 3 and 5 their changes; row 6 is gone.
    EXPECT_EQ(ds.changeCount(), 4);
}

} // namespace cardo

namespace cardo {

// Through any edits the filtered and sorted view holds what building it afresh would give.
TEST(ChangeLog, viewsStayConsistentThroughRandomEdits)
{
    // The first entry leaves the rows without a sort order.
    const char *const orders[] = {"", "NOMBRE;ID", "MONTO"};
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed * 7919);
        ClientDataSet ds;
        DeltaTestKit::define(ds);
        for (int i = 0; i < 10; ++i) {
            ds.append();
            DeltaTestKit::randomRow(ds, random, true);
            ds.post();
        }
        const QString order = QString::fromLatin1(orders[seed % 3]);
        ds.setIndexFieldNames(order);
        if (seed % 2) {
            ds.setFilter(QStringLiteral("ID > -200 OR NOMBRE LIKE '%a%'"));
            ds.setFiltered(true);
        }
        // A clone in another order edits the same rows.
        ClientDataSet clone;
        // The clone works on the same rows but keeps an order of its own, so each edit has to
        // update two views.
        clone.cloneCursor(ds, true, false);
        clone.setIndexFieldNames(QStringLiteral("ID"));
        for (int step = 0; step < 40; ++step) {
            // One step in three goes through the clone, so each side must also follow changes that
            // it did not make.
            DeltaTestKit::randomStep(step % 3 == 0 ? clone : ds, random);
            const QStringList shown = DeltaTestKit::rows(ds);
            // Giving the same order again builds the view anew. The dump taken before it shows the
            // view as the edits had maintained it.
            ds.setIndexFieldNames(order);
            ASSERT_EQ(DeltaTestKit::rows(ds), shown) << "step " << step;
            const QStringList cloned = DeltaTestKit::rows(clone);
            clone.setIndexFieldNames(QStringLiteral("ID"));
            ASSERT_EQ(DeltaTestKit::rows(clone), cloned) << "step " << step;
        }
        ClientDataSet fresh;
        // Loading the packet into an empty data set checks that the rows also survive outside the
        // shared store.
        fresh.setData(clone.data());
        EXPECT_EQ(DeltaTestKit::sorted(DeltaTestKit::rows(fresh)),
                  DeltaTestKit::sorted(DeltaTestKit::rows(clone)));
    }
}

// Corrections of one cell and of several, inserted and edited rows, a record named twice and a
// cancel in one reconcile: each row ends with its own correction, and the corrections are undone
// one at a time, the last made first.
TEST(Reconcile, correctionsComeBackWithTheirRowsAndUndoInTheOrderMade)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 4);
    std::vector<quint64> ids;
    for (int recNo = 1; recNo <= 4; ++recNo) {
        // Each row gets a first edit, so the corrections below come second and have a value to go
        // back to.
        ds.setRecNo(recNo);
        ds.edit();
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("m%1").arg(recNo));
        ds.post();
        ids.push_back(quint64(ds.bookmark()));
    }
    for (int id : {7, 8}) {
        DeltaTestKit::add(ds, id, QStringLiteral("N%1").arg(id));
        ids.push_back(quint64(ds.bookmark()));
    }
    const QString rechazo = QStringLiteral("rechazado");
    std::vector<ReconcileEntry> entries;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // The first four ids are the edited rows and the other two the inserted ones, in the order
        // in which they were collected.
        entries.push_back(
            {k < 4 ? DeltaStatus::Modified : DeltaStatus::Inserted, ids[k], rechazo, QString()});
    }
    // Row 2 is named again at the end, after the other rows have been corrected.
    entries.push_back({DeltaStatus::Modified, ids[1], rechazo, QString()});
    const QByteArray answer = DataPacket::encodeReconcile(DataPacket::decode(ds.delta()).fields, entries);
    QStringList vistos;
    ds.events().onReconcileError = [&vistos](ClientDataSet &row, UpdateKind, const ReconcileError &) {
        const int id = row.field(QStringLiteral("ID")).asInteger();
        Field &monto = row.field(QStringLiteral("MONTO"));
        vistos << QStringLiteral("%1:%2:%3")
                      .arg(id)
                      .arg(row.field(QStringLiteral("NOMBRE")).asString(),
                           monto.isNull() ? QStringLiteral("~") : monto.asString());
        if (id == 8) {
            return ReconcileAction::Cancel;
        }
        row.edit();
        switch (id) {
        case 1:
            row.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("c1"));
            break;
        case 2:
            // The amount tells the two looks at row 2 apart: it is null at the first and 2.5 at
            // the second, so the second correction goes to another field.
            if (monto.isNull()) {
                monto.setAsFloat(2.5);
            } else {
                // Raw 90000 is 9.0000, shown as 9 in the expected text.
                row.field(QStringLiteral("PESOS")).setAsCurrency(Currency::fromRaw(90000));
            }
            break;
        case 3:
            // Two cells set in one edit form a single correction, undone in one step.
            row.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("c3"));
            row.field(QStringLiteral("ACTIVO")).setAsBoolean(true);
            break;
        case 4:
            row.field(QStringLiteral("NOTAS")).setAsString(QStringLiteral("nota cuatro"));
            break;
        default:
            row.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("c%1").arg(id));
            break;
        }
        row.post();
        return ReconcileAction::Correct;
    };
    EXPECT_FALSE(ds.reconcile(answer));
    // The second look at row 2 shows its first correction.
    EXPECT_EQ(vistos.join(u','), QStringLiteral("1:m1:~,2:m2:~,3:m3:~,4:m4:~,7:N7:~,8:N8:~,2:m2:2.5"));
    // Writes six fields per row separated by blanks, with a null as nothing between them: "1 c1"
    // followed by four blanks is a row with four nulls. It moves the cursor and does not put it
    // back.
    const auto valores = [&ds] {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(ds.field(QStringLiteral("ID")).asString(),
                            ds.field(QStringLiteral("NOMBRE")).asString(),
                            ds.field(QStringLiteral("MONTO")).asString(),
                            ds.field(QStringLiteral("ACTIVO")).asString(),
                            ds.field(QStringLiteral("PESOS")).asString(),
                            ds.field(QStringLiteral("NOTAS")).asString());
        }
        return out.join(u'|');
    };
    EXPECT_EQ(valores(), QStringLiteral("1 c1    |2 m2 2.5  9 |3 c3  True  |4 m4    nota cuatro|7 c7    "));
    // The delta carries every correction, with the originals behind the edited rows.
    EXPECT_EQ(DataPacket::decode(ds.delta()).status.size(), 9u);
    // Four edits, the insert of 7 and the six corrections.
    EXPECT_EQ(ds.changeCount(), 11);
    QStringList deshechos;
    // Goes back over row 2's second correction, then 7, 4, 3, row 2's first and row 1. The last
    // line still shows m1 to m4, because the original edits are not reached.
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(ds.undoLastChange(false));
        deshechos << valores();
    }
    EXPECT_EQ(deshechos.join(u'\n'),
              QStringLiteral("1 c1    |2 m2 2.5   |3 c3  True  |4 m4    nota cuatro|7 c7    \n"
                             "1 c1    |2 m2 2.5   |3 c3  True  |4 m4    nota cuatro|7 N7    \n"
                             "1 c1    |2 m2 2.5   |3 c3  True  |4 m4    |7 N7    \n"
                             "1 c1    |2 m2 2.5   |3 m3    |4 m4    |7 N7    \n"
                             "1 c1    |2 m2    |3 m3    |4 m4    |7 N7    \n"
                             "1 m1    |2 m2    |3 m3    |4 m4    |7 N7    "));
}

// correctField on the handler's row leaves the data set exactly as edit, setAsLargeInt and post
// would: the same values, delta, change count and undo steps, whatever the handler does around it
// (a record named twice, the value it already had, an edit after it, a cancel, a refused delete, a
// value out of range, required fields, which take the three steps themselves).
TEST(Reconcile, aCorrectedFieldEndsAsAnEditAndPostOfIt)
{
    // One value for each thing done around the correction; each case is run by both ways of
    // correcting.
    enum class Caso { Plain, SameValue, EditAfter, Cancel, OutOfRange, Required };
    // Runs one case from a new table and returns what can be observed as a list: the outcome, what
    // the handler saw, the rows, the change count, the delta, and the rows after each undo.
    // directo chooses correctField instead of the three separate steps.
    const auto corre = [](Caso caso, bool directo) {
        ClientDataSet ds;
        DeltaTestKit::table(ds, 4);
        if (caso == Caso::Required) {
            ds.field(QStringLiteral("NOMBRE")).setRequired(true);
        }
        std::vector<ReconcileEntry> entries;
        for (int recNo : {1, 2}) {
            ds.setRecNo(recNo);
            ds.edit();
            ds.field(QStringLiteral("MONTO")).setAsFloat(recNo * 1.5);
            ds.post();
            entries.push_back(
                {DeltaStatus::Modified, quint64(ds.bookmark()), QStringLiteral("no"), QString()});
        }
        ds.setRecNo(3);
        const quint64 borrado = quint64(ds.bookmark());
        ds.deleteRecord();
        entries.push_back({DeltaStatus::Deleted, borrado, QStringLiteral("no"), QString()});
        for (int id : {7, 8}) {
            DeltaTestKit::add(ds, id, QStringLiteral("N%1").arg(id));
            entries.push_back(
                {DeltaStatus::Inserted, quint64(ds.bookmark()), QStringLiteral("no"), QString()});
        }
        // Names row 1 a second time, so the handler sees it once more after its first correction.
        entries.push_back(entries.front());
        const QByteArray answer = DataPacket::encodeReconcile(DataPacket::decode(ds.delta()).fields, entries);
        QStringList vistos;
        ds.events().onReconcileError = [&](ClientDataSet &row, UpdateKind kind, const ReconcileError &) {
            Field &id = row.field(QStringLiteral("ID"));
            Field &pesos = row.field(QStringLiteral("PESOS"));
            vistos << QStringLiteral("%1:%2").arg(id.asString(), pesos.asString());
            // The one place where the two ways differ; the rest of the scenario must stay common
            // to both for the comparison to mean anything.
            const auto corrige = [&](Field &f, qint64 v) {
                if (directo) {
                    row.correctField(f, v);
                } else {
                    row.edit();
                    f.setAsLargeInt(v);
                    row.post();
                }
            };
            const int n = id.asInteger();
            if (caso == Caso::OutOfRange && n == 7) {
                // Two to the power of 40 does not fit the 32-bit ID field. Both ways must fail
                // alike and leave the same state.
                corrige(id, qint64(1) << 40);
            } else if (caso == Caso::SameValue || kind == UpdateKind::Delete) {
                // Writes back the value that the field already has. The refused delete takes this
                // branch in the other cases too.
                corrige(id, n);
            } else {
                // A null amount reads as 0 here: row 1 goes from null to 10 at the first look and
                // from 10 to 20 at the second.
                corrige(pesos, pesos.asLargeInt() + n * 10);
            }
            // Row 2 is left out, so the same run has rows with a further edit after the correction
            // and one without.
            if (caso == Caso::EditAfter && n != 2) {
                row.edit();
                row.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("e%1").arg(n));
                row.post();
            }
            return caso == Caso::Cancel && n == 7 ? ReconcileAction::Cancel : ReconcileAction::Correct;
        };
        QStringList estado;
        try {
            estado << (ds.reconcile(answer) ? QStringLiteral("limpio") : QStringLiteral("pendiente"));
        } catch (const std::exception &) {
            // The failure becomes part of the state instead of ending the run, so the rows, count,
            // delta and undo steps left after it are compared as well.
            estado << QStringLiteral("error");
        }
        estado << vistos.join(u',') << DeltaTestKit::rows(ds).join(u'/') << QString::number(ds.changeCount())
               << QString::fromLatin1(ds.delta().toHex());
        // Takes the log back to its start, noting the rows at each step, so a difference in how
        // changes were split would show.
        while (ds.undoLastChange(false)) {
            estado << DeltaTestKit::rows(ds).join(u'/');
        }
        return estado;
    };
    for (const Caso caso :
         {Caso::Plain, Caso::SameValue, Caso::EditAfter, Caso::Cancel, Caso::OutOfRange, Caso::Required}) {
        SCOPED_TRACE(int(caso));
        // The three-step way gives the expected list, and the direct way must match it entry by
        // entry.
        const QStringList pasos = corre(caso, false);
        EXPECT_EQ(corre(caso, true), pasos);
        if (caso == Caso::Plain) {
            // Row 1 was named twice: the second look sees its first correction.
            EXPECT_EQ(pasos[1], QStringLiteral("1:,2:,3:,7:,8:,1:10"));
            EXPECT_TRUE(pasos[2].contains(QStringLiteral("|20|"))) << pasos[2].toStdString();
        }
    }
}

// A handler that fails half way: the corrections made before it stay, each a change of its own,
// and the data set is whole (its delta reads, every change undoes).
TEST(Reconcile, aHandlerThatThrowsKeepsTheCorrectionsBeforeIt)
{
    ClientDataSet ds;
    DeltaTestKit::table(ds, 3);
    std::vector<ReconcileEntry> entries;
    // Three pending inserts, all refused. The handler corrects the first two and fails on the
    // third.
    for (int id : {4, 5, 6}) {
        DeltaTestKit::add(ds, id, QStringLiteral("N%1").arg(id));
        entries.push_back({DeltaStatus::Inserted, quint64(ds.bookmark()), QStringLiteral("no"), QString()});
    }
    const QByteArray answer = DataPacket::encodeReconcile(DataPacket::decode(ds.delta()).fields, entries);
    ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind, const ReconcileError &) {
        Field &nombre = row.field(QStringLiteral("NOMBRE"));
        if (row.field(QStringLiteral("ID")).asInteger() == 6) {
            throw DataSetError(QStringLiteral("sin respuesta"));
        }
        row.edit();
        nombre.setAsString(nombre.asString() + QStringLiteral("c"));
        row.post();
        return ReconcileAction::Correct;
    };
    // The exception of the handler reaches the caller of reconcile unchanged in type.
    EXPECT_THROW(ds.reconcile(answer), DataSetError);
    // Three inserts and the two corrections made before the failure.
    EXPECT_EQ(ds.changeCount(), 5);
    const PacketContent pendiente = DataPacket::decode(ds.delta());
    const int nombre = 1;
    QStringList nombres;
    // Every pending change is an insert or a correction of one, so each row takes one slot with
    // its latest values.
    for (ColumnStore::Slot s = 0; s < pendiente.rows.slotCount(); ++s) {
        const std::string_view v = pendiente.rows.bytesAt(nombre, s);
        // The view points into the decoded packet; fromUtf8 makes a copy that does not depend on
        // it.
        nombres << QString::fromUtf8(v.data(), qsizetype(v.size()));
    }
    EXPECT_EQ(nombres.join(u','), QStringLiteral("N4c,N5c,N6"));
    // Undoes the five changes until the log answers that nothing is left, which brings back the
    // three loaded rows.
    while (ds.undoLastChange(false)) {
    }
    EXPECT_EQ(DeltaTestKit::ids(ds), QStringLiteral("1,2,3"));
}

} // namespace cardo
