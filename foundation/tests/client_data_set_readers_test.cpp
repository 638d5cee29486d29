/*
 * Checks that rows can be read by position without moving the cursor, and that observers, clones
 * and nested details hear exactly what they should. The reading tests compare access by row or by
 * record id with a plain walk of the cursor over the same view. The clone test changes a source
 * and compares the clone, after each change, with a new clone set up the same way. The last test
 * sends a master's delta through a refusing answer and looks at what stays pending. Observers are
 * attached after the set-up and removed before they are destroyed.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/data_set_observer.h"
#include "foundation/field.h"
#include "foundation/vela_client_data_set.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace cardo {

// Rows with predictable values and two independent ways of listing a view. idsOfView puts the
// cursor back where it was, while walk leaves it at the end, so a caller that needs its position
// must restore it.
struct CdsReadersKit
{
    // Rows ID 1..n with NOMBRE "N<id>".
    static void fill(ClientDataSet &ds, int n)
    {
        // The definitions must be complete before createDataSet, and the rows can be appended only
        // after it.
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
        ds.createDataSet();
        for (int i = 1; i <= n; ++i) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(i);
            ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N%1").arg(i));
            ds.post();
        }
    }

    // The IDs of the view, read through recordIdAt and moving to each bookmark.
    static QString idsOfView(ClientDataSet &ds)
    {
        QStringList out;
        // An empty view has no current record, so the bookmark may be kNoRecord, and then there is
        // nothing to return to.
        const RecordId saved = ds.bookmark();
        for (int row = 0; row < ds.recordCount(); ++row) {
            ds.gotoBookmark(ds.recordIdAt(row));
            out << ds.field(QStringLiteral("ID")).asString();
        }
        if (saved != kNoRecord) {
            ds.gotoBookmark(saved);
        }
        return out.join(QLatin1Char(','));
    }

    // Every ID the way a walk from first to last sees it.
    static QString walk(ClientDataSet &ds)
    {
        QStringList out;
        // Visits the rows by cursor movement alone, without recordIdAt, which is what makes it a
        // fair check of the other listing.
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("ID")).asString();
        }
        return out.join(QLatin1Char(','));
    }
};

// Focus requests reach observers through a callback of their own, apart from the data events,
// which this spy ignores. The names are kept in the order asked, so a repeated request would show.
struct CdsReadersFocusSpy final : DataSetObserver
{
    QStringList focused;
    void dataSetEvent(ClientDataSet &, const DataEventInfo &) override {}
    void focusFieldRequested(ClientDataSet &, const Field &field) override { focused << field.fieldName(); }
};

TEST(ClientDataSetReaders, recordIdsAndRowsFollowTheViewWithoutMovingTheCursor)
{
    ClientDataSet ds;
    CdsReadersKit::fill(ds, 5);
    ds.setIndexFieldNames(QStringLiteral("NOMBRE"));
    // Leaves IDs 1, 2, 4 and 5 in rows 0 to 3, so from the third row on the position no longer
    // follows from the ID.
    ds.setFilter(QStringLiteral("ID <> 3"));
    ds.setFiltered(true);
    ds.setRecNo(2);
    const RecordId current = ds.bookmark();
    std::vector<RecordId> ids;
    for (int row = 0; row < ds.recordCount(); ++row) {
        ids.push_back(ds.recordIdAt(row));
        // recordIdAt and rowOf must be inverses over the whole view. The cursor is checked after
        // the loop, since reading must not have moved it.
        EXPECT_EQ(ds.rowOf(ids.back()), row);
    }
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.bookmark(), current);
    EXPECT_EQ(ds.recordIdAt(-1), kNoRecord);
    EXPECT_EQ(ds.recordIdAt(ds.recordCount()), kNoRecord);
    EXPECT_EQ(CdsReadersKit::idsOfView(ds), CdsReadersKit::walk(ds));

    // The filtered-out row has an id but no row; a deleted one neither.
    ds.setFiltered(false);
    // The filter is lifted only to reach ID 3 and take its record id; with the filter back, that
    // id is still a valid value but has no row.
    ds.first();
    ds.locate(QStringLiteral("ID"), OleVariant(3));
    const RecordId three = ds.bookmark();
    ds.setFiltered(true);
    EXPECT_EQ(ds.rowOf(three), -1);
    // Goes to a known row before deleting, as the row the cursor stood on has just been filtered
    // out.
    ds.first();
    const RecordId first = ds.bookmark();
    ds.deleteRecord();
    EXPECT_EQ(ds.rowOf(first), -1);
    EXPECT_EQ(ds.rowOf(kNoRecord), -1);
}

// A stretch of rows read at once gives what each row read alone gives: the view's order and filter,
// the edit buffer of the row being edited, and nulls past either end of the view.
TEST(ClientDataSetReaders, aStretchOfRowsReadsAsEachRowAlone)
{
    ClientDataSet ds;
    CdsReadersKit::fill(ds, 12);
    ds.setIndexFieldNames(QStringLiteral("NOMBRE"));
    // Twelve rows less one leave rows 0 to 10. The cursor goes to record 4, which is row 3, and
    // the edit is left open so that its text exists only in the edit buffer.
    ds.setFilter(QStringLiteral("ID <> 3"));
    ds.setFiltered(true);
    ds.setRecNo(4);
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("editado"));
    const Field &nombre = ds.field(QStringLiteral("NOMBRE"));
    // The same vector serves all the calls on purpose: it goes from 11 cells to 5, 4 and 0, so
    // each call must resize it and leave nothing of the call before.
    std::vector<CellView> celdas;
    // Pairs of first row and count. From -2, five cells cover rows -2 to 2 and the first two are
    // null; from 9, four cells cover rows 9 to 12 and the last two are null; a count of zero must
    // give an empty vector.
    for (const auto &[desde, cuantos] :
         {std::pair{0, 11}, std::pair{-2, 5}, std::pair{9, 4}, std::pair{3, 0}}) {
        SCOPED_TRACE(desde);
        nombre.cellsFrom(desde, cuantos, celdas);
        ASSERT_EQ(celdas.size(), std::size_t(cuantos));
        for (int i = 0; i < cuantos; ++i) {
            const CellView sola = nombre.cellAt(desde + i);
            // Null is compared apart from the bytes, so that a null cannot pass for an empty text.
            EXPECT_EQ(celdas[std::size_t(i)].isNull(), sola.isNull()) << i;
            EXPECT_EQ(celdas[std::size_t(i)].rawBytes(), sola.rawBytes()) << i;
        }
    }
    // The loop only shows that both readers agree. These fixed values show that they agree on the
    // right thing: the unposted text at row 3 and a null at row 11, one past the end.
    nombre.cellsFrom(3, 1, celdas);
    EXPECT_EQ(celdas.at(0).rawBytes(), std::string_view("editado"));
    nombre.cellsFrom(11, 1, celdas);
    EXPECT_TRUE(celdas.at(0).isNull());
}

TEST(ClientDataSetReaders, editTextAtARowUsesTheEditFormOfTheHandler)
{
    ClientDataSet ds;
    CdsReadersKit::fill(ds, 3);
    // The handler builds its text from f.asString(), so the field must answer for the row asked
    // about while the cursor is elsewhere. With the cursor on row 0, asking for row 2 has to give
    // N3.
    ds.field(QStringLiteral("NOMBRE")).events().onGetText = [](const Field &f, bool display) {
        return (display ? QStringLiteral("ver ") : QStringLiteral("editar ")) + f.asString();
    };
    ds.setRecNo(1);
    const struct
    {
        int row;
        const char *display;
        const char *edit;
    } cases[] = {
        {0, "ver N1", "editar N1"},
        {2, "ver N3", "editar N3"},
        {3, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).displayText(c.row), QString::fromUtf8(c.display));
        EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).editText(c.row), QString::fromUtf8(c.edit));
    }
    EXPECT_EQ(ds.recNo(), 1);
}

TEST(ClientDataSetReaders, pendingInsertRowIsWhereTheNewRowStands)
{
    ClientDataSet ds;
    CdsReadersKit::fill(ds, 4);
    EXPECT_EQ(ds.pendingInsertRow(), -1);
    ds.setRecNo(3);
    ds.insert();
    // Record 3 is row 2, and the new row takes that place, pushing ID 3 down. Once posted it is an
    // ordinary row, so the answer goes back to -1 and the walk shows 9 between 2 and 3.
    EXPECT_EQ(ds.pendingInsertRow(), 2);
    ds.field(QStringLiteral("ID")).setAsInteger(9);
    ds.post();
    EXPECT_EQ(ds.pendingInsertRow(), -1);
    EXPECT_EQ(CdsReadersKit::walk(ds), QStringLiteral("1,2,9,3,4"));
    ds.append();
    // Five rows fill 0 to 4, so an appended one stands at 5. Cancelling clears the answer just as
    // posting does.
    EXPECT_EQ(ds.pendingInsertRow(), 5);
    ds.cancel();
    EXPECT_EQ(ds.pendingInsertRow(), -1);
}

TEST(ClientDataSetReaders, aRefusingCheckAsksForTheFocusOfItsField)
{
    VelaClientDataSet ds;
    ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
    ds.createDataSet();
    CdsReadersFocusSpy spy;
    ds.addObserver(&spy);
    ds.append();
    // Zero is the value the check refuses. The new record stays unposted throughout, so the check
    // reads the value being edited.
    ds.field(QStringLiteral("MONTO")).setAsFloat(0);
    {
        // Asked also while the controls are disabled.
        ClientDataSet::ControlsDisabled quiet(ds);
        EXPECT_THROW(ds.campoNoCero(QStringLiteral("MONTO"), QStringLiteral("Monto")), Error);
    }
    // Exactly one request, made before the error left the call and not held back by the disabled
    // controls.
    EXPECT_EQ(spy.focused, QStringList{QStringLiteral("MONTO")});
    ds.field(QStringLiteral("MONTO")).setAsFloat(2);
    // With 2 in the field the check returns normally and the number of requests stays at 1.
    ds.campoNoCero(QStringLiteral("MONTO"), QStringLiteral("Monto"));
    EXPECT_EQ(spy.focused.size(), 1);
    ds.removeObserver(&spy);
}

// Turns each event into a word so that a failed comparison can be read. The names are indexed by
// the numeric value of DataEvent and must follow the order of its enumerators; a new event needs
// its name at the same position, or the lookup names the wrong one or runs past the array.
struct CdsCloneEventSpy final : DataSetObserver
{
    QStringList events;
    void dataSetEvent(ClientDataSet &, const DataEventInfo &info) override
    {
        static const char *const names[] = {"changed", "scrolled", "state",   "field", "inserted",
                                            "row",     "moved",    "deleted", "update"};
        events << QString::fromLatin1(names[int(info.event)]);
    }
};

TEST(ClientDataSetCloneFollow, aCloneUpdatesItsViewRowByRow)
{
    ClientDataSet source;
    CdsReadersKit::fill(source, 8);
    // Used for the clone under test and for each fresh one, so both have the same order and
    // filter. Any difference then comes from how the first one followed the changes.
    auto setUp = [&source](ClientDataSet &clone) {
        clone.cloneCursor(source, true, false);
        clone.setIndexFieldNames(QStringLiteral("NOMBRE"));
        clone.setFilter(QStringLiteral("ID > 2"));
        clone.setFiltered(true);
    };
    ClientDataSet clone;
    setUp(clone);
    // No case below touches the row of ID 8, so the clone's cursor must stay on it while rows
    // around it move, come and go.
    clone.locate(QStringLiteral("ID"), OleVariant(8));
    const RecordId eight = clone.bookmark();
    CdsCloneEventSpy spy;
    clone.addObserver(&spy);

    // Moves the cursor of the source, not that of the clone. The ASSERT inside leaves only this
    // lambda, so a row not found shows both as its own failure and as a missing event.
    auto editId = [&source](int id, const std::function<void()> &change) {
        ASSERT_TRUE(source.locate(QStringLiteral("ID"), OleVariant(id)));
        source.edit();
        change();
        source.post();
    };
    // The cases build on one another and their order matters. The clone starts with IDs 3 to 8; by
    // the end, sorted by NOMBRE, it shows 5, 9, 7, 3, 7, 8. The second 7 is the old ID 1, which
    // still has the name N1.
    const struct
    {
        const char *name;
        std::function<void()> change;
        const char *event;
    } cases[] = {
        {"an edit that the order moves",
         [&] { editId(5, [&] { source.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("A")); }); },
         "moved"},
        {"an edit in place",
         [&] {
             // Writes the text the row already has, so neither its place nor its passing the
             // filter changes, and the clone reports just the row.
             editId(6, [&] { source.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N6")); });
         },
         "row"},
        {"an edit that enters the filter",
         [&] { editId(1, [&] { source.field(QStringLiteral("ID")).setAsInteger(7); }); }, "inserted"},
        {"an edit that leaves the filter",
         [&] { editId(6, [&] { source.field(QStringLiteral("ID")).setAsInteger(0); }); }, "deleted"},
        {"an insert",
         [&] {
             source.append();
             source.field(QStringLiteral("ID")).setAsInteger(9);
             source.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("M"));
             source.post();
         },
         "inserted"},
        {"a delete",
         [&] {
             ASSERT_TRUE(source.locate(QStringLiteral("ID"), OleVariant(4)));
             source.deleteRecord();
         },
         "deleted"},
        {"a delete of a row the clone does not show",
         [&] {
             ASSERT_TRUE(source.locate(QStringLiteral("ID"), OleVariant(2)));
             source.deleteRecord();
         },
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        spy.events.clear();
        c.change();
        // Checked before the walk below, which moves the clone's cursor and is heard by the spy as
        // well. For the same reason the cursor is put back and the list cleared after it.
        EXPECT_EQ(spy.events, c.event ? QStringList{QString::fromLatin1(c.event)} : QStringList());
        EXPECT_EQ(clone.bookmark(), eight);
        ClientDataSet fresh;
        setUp(fresh);
        EXPECT_EQ(CdsReadersKit::walk(clone), CdsReadersKit::walk(fresh));
        clone.gotoBookmark(eight);
        spy.events.clear();
    }
    clone.removeObserver(&spy);
}

struct CdsNestedReconcileKit
{
    static QString lines(ClientDataSet &detail)
    {
        QStringList out;
        for (detail.first(); !detail.eof(); detail.next()) {
            out << detail.field(QStringLiteral("LINEA")).asString() + QLatin1Char('=') +
                       detail.field(QStringLiteral("TEXTO")).asString();
        }
        // Sorted so that the expected text does not depend on where inserted lines stand in the
        // detail. The walk leaves the cursor of the detail at the end.
        out.sort();
        return out.join(QLatin1Char(','));
    }

    // The delta's modified master row and the nested delta in its DETALLE cell.
    static PacketContent nestedDelta(const PacketContent &delta, ColumnStore::Slot &modified)
    {
        // Hands back the slot of the last modified row through the parameter, or kNoSlot if there
        // is none. The delta must hold a modified row for the cell to be read. Column 2 is
        // DETALLE, the third field the test defines.
        modified = ColumnStore::kNoSlot;
        for (std::size_t r = 0; r < delta.status.size(); ++r) {
            if (delta.status[r] == DeltaStatus::Modified) {
                modified = ColumnStore::Slot(r);
            }
        }
        const std::string_view cell = delta.rows.bytesAt(2, modified);
        // QByteArray copies the bytes, so the decoding does not depend on the view into the rows
        // of the outer delta.
        return DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size())));
    }
};

TEST(ClientDataSetNestedReconcile, refusedDetailRowsStayPendingAndTheRestIsTaken)
{
    // The same list defines the nested rows and later encodes the answer about them, so both sides
    // agree on the columns.
    const std::vector<FieldDef> lineFields = {{QStringLiteral("LINEA"), FieldType::Integer},
                                              {QStringLiteral("TEXTO"), FieldType::String, 8}};
    ClientDataSet master;
    master.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
    master.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 10});
    FieldDef detailDef{QStringLiteral("DETALLE"), FieldType::DataSet};
    detailDef.nestedFields = lineFields;
    master.addFieldDef(detailDef);
    master.createDataSet();
    ClientDataSet detail;
    detail.setDataSetField(&master.field(QStringLiteral("DETALLE")));
    auto addLine = [&detail](int line, const char *text) {
        detail.append();
        detail.field(QStringLiteral("LINEA")).setAsInteger(line);
        detail.field(QStringLiteral("TEXTO")).setAsString(QString::fromLatin1(text));
        detail.post();
    };
    master.append();
    master.field(QStringLiteral("ID")).setAsInteger(1);
    master.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Uno"));
    addLine(1, "L1");
    addLine(2, "L2");
    addLine(3, "L3");
    master.post();
    // Makes the master and its three lines the base, so that the delta holds only the changes made
    // from here on.
    master.mergeChangeLog();

    // A change of the master's own value and three of its lines: a modify, an insert, a delete.
    master.edit();
    master.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Nuevo"));
    master.post();
    ASSERT_TRUE(detail.locate(QStringLiteral("LINEA"), OleVariant(1)));
    detail.edit();
    detail.field(QStringLiteral("TEXTO")).setAsString(QStringLiteral("X1"));
    detail.post();
    addLine(4, "L4");
    ASSERT_TRUE(detail.locate(QStringLiteral("LINEA"), OleVariant(3)));
    detail.deleteRecord();
    master.post();

    const PacketContent delta = DataPacket::decode(master.delta());
    ColumnStore::Slot modified = 0;
    const PacketContent lines = CdsNestedReconcileKit::nestedDelta(delta, modified);
    ReconcileEntry refusedInsert;
    ReconcileEntry refusedEdit;
    for (std::size_t r = 0; r < lines.status.size(); ++r) {
        if (lines.status[r] == DeltaStatus::Inserted) {
            refusedInsert = {DeltaStatus::Inserted, lines.recordIds[r], QStringLiteral("Línea repetida"),
                             QStringLiteral("LINEA")};
        } else if (lines.status[r] == DeltaStatus::Modified) {
            refusedEdit = {DeltaStatus::Modified, lines.recordIds[r], QStringLiteral("Texto inválido"),
                           QStringLiteral("TEXTO")};
        }
    }
    // The master row has an entry only because of its lines: it names no field of its own and
    // carries their answer as a nested packet for field 2. The edit goes before the insert, and
    // the handler is expected to meet them in that order.
    ReconcileEntry entry{DeltaStatus::Modified, delta.recordIds[modified],
                         QStringLiteral("Renglones rechazados"), QString()};
    entry.nestedField = 2;
    entry.nested = DataPacket::encodeReconcile(lineFields, {refusedEdit, refusedInsert});
    const QByteArray answer = DataPacket::encodeReconcile(delta.fields, {entry});
    EXPECT_EQ(DataPacket::decode(answer).nestedFields, std::vector<int>{2});
    // Cuts the answer at every length short of the whole, zero included. Each piece must be
    // refused with DataSetError and never taken as a shorter valid answer.
    for (qsizetype n = 0; n < answer.size(); ++n) {
        EXPECT_THROW(DataPacket::decode(answer.left(n)), DataSetError) << "length " << n;
    }

    // The edit is dropped; the insert is corrected and stays pending.
    QStringList seen;
    master.events().onReconcileError = [&seen](ClientDataSet &row, UpdateKind kind,
                                               const ReconcileError &error) {
        // The row passed in is a detail line, not the master. LINEA is noted before the
        // correction, so the insert appears as 4 although it ends as 5.
        seen << error.message + QLatin1Char(':') + row.field(QStringLiteral("LINEA")).asString();
        if (kind == UpdateKind::Modify) {
            return ReconcileAction::Cancel;
        }
        row.edit();
        row.field(QStringLiteral("LINEA")).setAsInteger(5);
        row.post();
        return ReconcileAction::Correct;
    };
    EXPECT_FALSE(master.reconcile(answer));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Texto inválido:1"), QStringLiteral("Línea repetida:4")}));
    EXPECT_EQ(CdsNestedReconcileKit::lines(detail), QStringLiteral("1=L1,2=L2,5=L4"));
    EXPECT_EQ(master.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Nuevo"));

    // What remains to send: the master row with its own value taken and the corrected insert only.
    const PacketContent again = DataPacket::decode(master.delta());
    ColumnStore::Slot still = 0;
    const PacketContent pending = CdsNestedReconcileKit::nestedDelta(again, still);
    // Must hold before still - 1 is used below, as that arithmetic makes sense only on a real
    // slot.
    ASSERT_NE(still, ColumnStore::kNoSlot);
    EXPECT_TRUE(again.isUnchanged(still, 1));
    // The row before a modified one holds its original values. Finding the new name there shows
    // that it has become the base, so column 1 no longer counts as changed.
    EXPECT_EQ(again.rows.bytesAt(1, still - 1), "Nuevo");
    // The whole status list is compared: neither the dropped edit nor the accepted delete may be
    // sent again.
    ASSERT_EQ(pending.status, std::vector<DeltaStatus>{DeltaStatus::Inserted});
    EXPECT_EQ(pending.rows.int32At(0, 0), 5);

    // Merging takes the rest.
    master.mergeChangeLog();
    EXPECT_EQ(master.changeCount(), 0);
    EXPECT_EQ(CdsNestedReconcileKit::lines(detail), QStringLiteral("1=L1,2=L2,5=L4"));
}

} // namespace cardo
