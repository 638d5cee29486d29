#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/delta_apply.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <random>

namespace cardo {

// A master (ID, NOMBRE) whose DETALLE field holds lines (LINEA, TEXTO, MONTO) per row.
struct NestedTestKit
{
    static std::vector<FieldDef> lineFields()
    {
        return {{QStringLiteral("LINEA"), FieldType::Integer},
                {QStringLiteral("TEXTO"), FieldType::String, 8},
                {QStringLiteral("MONTO"), FieldType::Currency}};
    }

    static void define(ClientDataSet &ds)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 10});
        FieldDef detail{QStringLiteral("DETALLE"), FieldType::DataSet};
        detail.nestedFields = lineFields();
        ds.addFieldDef(detail);
        ds.createDataSet();
    }

    static void addLine(ClientDataSet &detail, int line, const QString &text)
    {
        detail.append();
        detail.field(QStringLiteral("LINEA")).setAsInteger(line);
        detail.field(QStringLiteral("TEXTO")).setAsString(text);
        detail.post();
    }

    // Masters with 0, 1, 2... lines, merged: the original data.
    static void fill(ClientDataSet &ds, int rows)
    {
        ClientDataSet detail;
        detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
        for (int i = 1; i <= rows; ++i) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(i);
            ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("M%1").arg(i));
            for (int l = 1; l < i; ++l) {
                addLine(detail, l, QStringLiteral("L%1.%2").arg(i).arg(l));
            }
            ds.post();
        }
        ds.mergeChangeLog();
    }

    static QString lines(ClientDataSet &detail)
    {
        QStringList out;
        for (detail.first(); !detail.eof(); detail.next()) {
            out << detail.field(QStringLiteral("LINEA")).asString() + QLatin1Char('=') +
                       detail.field(QStringLiteral("TEXTO")).asString() + QLatin1Char('=') +
                       detail.field(QStringLiteral("MONTO")).asString();
        }
        out.sort();
        return out.join(QLatin1Char(','));
    }

    // Every master row with its lines, in a form that does not depend on the order of either.
    static QStringList rows(ClientDataSet &ds)
    {
        ClientDataSet detail;
        detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
        QStringList out;
        const RecordId at = ds.bookmark();
        for (ds.first(); !ds.eof(); ds.next()) {
            out << ds.field(QStringLiteral("ID")).asString() + QLatin1Char('|') +
                       ds.field(QStringLiteral("NOMBRE")).asString() + QLatin1Char('|') + lines(detail);
        }
        if (ds.bookmarkValid(at)) {
            ds.gotoBookmark(at);
        }
        out.sort();
        return out;
    }

    static void randomLine(ClientDataSet &detail, std::mt19937 &random)
    {
        detail.field(QStringLiteral("LINEA")).setAsInteger(int(random() % 50));
        if (random() % 5 == 0) {
            detail.field(QStringLiteral("TEXTO")).clear();
        } else {
            detail.field(QStringLiteral("TEXTO")).setAsString(QStringLiteral("tó%1").arg(random() % 1000));
        }
        detail.field(QStringLiteral("MONTO"))
            .setAsCurrency(Currency::fromRaw(qint64(random() % 100000) - 500));
    }

    // One random step on the master or on the current master row's lines.
    static void randomStep(ClientDataSet &ds, ClientDataSet &detail, std::mt19937 &random)
    {
        const int choice = int(random() % 100);
        if (!ds.isEmpty() && random() % 3 == 0) {
            ds.setRecNo(1 + int(random() % std::uint32_t(ds.recordCount())));
        }
        if (choice < 15 && !ds.isEmpty()) {
            ds.edit();
            ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("e%1").arg(random() % 100));
            ds.post();
        } else if (choice < 25) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(100 + int(random() % 100));
            if (random() % 2) {
                randomLine(detail, random); // not in insert state: refused
            }
            ds.post();
        } else if (choice < 32 && !ds.isEmpty()) {
            ds.deleteRecord();
        } else if (choice < 55 && !ds.isEmpty()) {
            detail.append();
            randomLine(detail, random);
            detail.post();
        } else if (choice < 70 && !detail.isEmpty()) {
            detail.setRecNo(1 + int(random() % std::uint32_t(detail.recordCount())));
            detail.edit();
            randomLine(detail, random);
            detail.post();
        } else if (choice < 80 && !detail.isEmpty()) {
            detail.setRecNo(1 + int(random() % std::uint32_t(detail.recordCount())));
            detail.deleteRecord();
        } else if (choice < 85) {
            ds.cancel(); // drops the lines changed since the master's edit began
        } else if (choice < 90) {
            detail.undoLastChange(true);
        } else if (choice < 94) {
            ds.undoLastChange(random() % 2 == 0);
        } else if (choice < 97) {
            detail.cancelUpdates();
        } else if (!ds.isEmpty()) {
            ds.first(); // posts
        }
    }
};

TEST(NestedDataSet, showsAndFollowsTheLinesOfTheCurrentMasterRow)
{
    ClientDataSet ds;
    NestedTestKit::define(ds);
    NestedTestKit::fill(ds, 3);
    ClientDataSet detail;
    int opened = 0;
    detail.events().onCreateFields = [&opened](ClientDataSet &) { ++opened; };
    ds.first();
    detail.setDataSetField(&ds.field(QStringLiteral("detalle")));
    EXPECT_EQ(detail.masterDataSet(), &ds);
    EXPECT_EQ(detail.fieldCount(), 3);
    EXPECT_TRUE(detail.isEmpty()); // master 1 has no lines
    ds.last();
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=L3.1=,2=L3.2="));
    detail.setIndexFieldNames(QStringLiteral("LINEA"));
    ds.prior();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.indexFieldNames(), QStringLiteral("LINEA"));
    EXPECT_EQ(opened, 1);

    // The packet carries the nested rows; new data keeps the link.
    const QByteArray packet = ds.data();
    ClientDataSet copy;
    copy.setData(packet);
    EXPECT_EQ(copy.field(QStringLiteral("DETALLE")).def().nestedFields, NestedTestKit::lineFields());
    EXPECT_EQ(NestedTestKit::rows(copy), NestedTestKit::rows(ds));
    EXPECT_EQ(copy.data(), packet);
    ds.setData(packet);
    ds.last();
    EXPECT_EQ(detail.recordCount(), 2);
    ds.close();
    EXPECT_FALSE(detail.isActive());

    EXPECT_THROW(detail.setDataSetField(&copy.field(QStringLiteral("ID"))), DataSetError);
    EXPECT_THROW(copy.field(QStringLiteral("DETALLE")).setAsBytes(QByteArray("x")), DataSetError);
}

TEST(NestedDataSet, lineChangesAreTheMastersChanges)
{
    ClientDataSet ds;
    NestedTestKit::define(ds);
    NestedTestKit::fill(ds, 3);
    ClientDataSet detail;
    detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
    ds.setRecNo(2);
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("cambio"));
    NestedTestKit::addLine(detail, 9, QStringLiteral("nueva"));
    EXPECT_TRUE(ds.isEditing());
    EXPECT_EQ(detail.changeCount(), 1);
    // Cancelling the master's edit cancels the lines' changes with it.
    ds.cancel();
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=L2.1="));
    EXPECT_EQ(ds.changeCount(), 0);

    // A post on the lines puts the master in edit; moving the master posts it.
    detail.first();
    detail.edit();
    detail.field(QStringLiteral("TEXTO")).setAsString(QStringLiteral("editada"));
    detail.post();
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    NestedTestKit::addLine(detail, 2, QStringLiteral("otra"));
    EXPECT_EQ(detail.changeCount(), 2);
    ds.next();
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=L3.1=,2=L3.2="));
    EXPECT_EQ(detail.changeCount(), 0);
    ds.prior();
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=editada=,2=otra="));
    EXPECT_EQ(detail.changeCount(), 2);

    // The lines' own undo and cancel act on this master row's lines only.
    EXPECT_TRUE(detail.undoLastChange(true));
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=editada="));
    ds.post();

    // The master's delta carries the lines' delta; a server applying it ends with the same rows.
    ClientDataSet server;
    {
        ClientDataSet original;
        NestedTestKit::define(original);
        NestedTestKit::fill(original, 3);
        server.setData(original.data());
    }
    const QByteArray delta = ds.delta();
    const PacketContent d = DataPacket::decode(delta);
    ASSERT_EQ(d.status.size(), 2u);
    const int nestedColumn = 2;
    const std::string_view linesDelta = d.rows.bytesAt(nestedColumn, 1);
    const PacketContent nested =
        DataPacket::decode(QByteArray(linesDelta.data(), qsizetype(linesDelta.size())));
    EXPECT_EQ(nested.kind, PacketKind::Delta);
    ASSERT_EQ(nested.status.size(), 2u);
    EXPECT_EQ(nested.status[0], DeltaStatus::Original);
    EXPECT_TRUE(DataPacket::decode(applyDelta(server, delta)).status.empty());
    EXPECT_EQ(NestedTestKit::rows(server), NestedTestKit::rows(ds));

    // Merging makes the lines original too.
    ds.mergeChangeLog();
    EXPECT_EQ(detail.changeCount(), 0);
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=editada="));
    EXPECT_TRUE(DataPacket::decode(ds.delta()).status.empty());
    EXPECT_EQ(ds.data(), server.data());

    // A refused line refuses its master row.
    detail.first();
    detail.deleteRecord();
    ds.post();
    server.setRecNo(2);
    ClientDataSet serverLines;
    serverLines.setDataSetField(&server.field(QStringLiteral("DETALLE")));
    serverLines.first();
    serverLines.edit();
    serverLines.field(QStringLiteral("TEXTO")).setAsString(QStringLiteral("otro"));
    serverLines.post();
    server.post();
    const PacketContent answer = DataPacket::decode(applyDelta(server, ds.delta()));
    ASSERT_EQ(answer.status.size(), 1u);
    EXPECT_EQ(answer.status[0], DeltaStatus::Modified);
}

// Any edits, inserts and deletes of masters and lines, in any order: the delta applied to a copy
// of the original packet gives exactly the edited rows.
TEST(NestedDataSet, deltaAppliedToTheOriginalGivesTheEditedRowsAndLines)
{
    int nestedChanges = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        ClientDataSet ds;
        NestedTestKit::define(ds);
        NestedTestKit::fill(ds, int(random() % 6));
        const QByteArray start = ds.data();
        const QStringList startRows = NestedTestKit::rows(ds);
        ClientDataSet detail;
        detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
        const int steps = 10 + int(random() % 40);
        for (int i = 0; i < steps; ++i) {
            try {
                NestedTestKit::randomStep(ds, detail, random);
            } catch (const DataSetError &) {
                // a step that the state refuses (editing lines of no row); nothing changed
            }
        }
        if (ds.isActive() && ds.isEditing()) {
            ds.post();
        }

        const PacketContent d = DataPacket::decode(ds.delta());
        for (ColumnStore::Slot r = 0; r < d.rows.slotCount(); ++r) {
            if ((d.status[r] == DeltaStatus::Modified || d.status[r] == DeltaStatus::Inserted) &&
                !d.isUnchanged(r, 2) && !d.rows.isNull(2, r)) {
                const std::string_view cell = d.rows.bytesAt(2, r);
                nestedChanges +=
                    int(DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size()))).status.size());
            }
        }
        ClientDataSet server;
        server.setData(start);
        EXPECT_TRUE(DataPacket::decode(applyDelta(server, ds.delta())).status.empty());
        EXPECT_EQ(NestedTestKit::rows(server), NestedTestKit::rows(ds));

        ClientDataSet copy;
        copy.setData(ds.data());
        EXPECT_EQ(NestedTestKit::rows(copy), NestedTestKit::rows(ds));

        ds.cancelUpdates();
        EXPECT_EQ(NestedTestKit::rows(ds), startRows);
    }
    // The sequences did reach the lines.
    EXPECT_GT(nestedChanges, 100);
}

// Truncations and byte changes of packets with nested rows: each gives a data set (whose lines
// read) or a DataSetError, never a crash or a half-filled data set.
TEST(NestedDataSet, damagedNestedRowsAreRefused)
{
    ClientDataSet ds;
    NestedTestKit::define(ds);
    NestedTestKit::fill(ds, 4);
    const QByteArray start = ds.data();
    ClientDataSet detail;
    detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
    ds.last();
    detail.first();
    detail.deleteRecord();
    NestedTestKit::addLine(detail, 7, QStringLiteral("ñ"));
    ds.post();
    const QByteArray packets[] = {start, ds.data(), ds.delta()};
    std::mt19937 random(515);
    int refused = 0;
    int accepted = 0;
    for (const QByteArray &valid : packets) {
        for (qsizetype n = 0; n < valid.size(); ++n) {
            EXPECT_THROW(DataPacket::decode(valid.left(n)), DataSetError) << "length " << n;
        }
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = valid;
            const int flips = 1 + int(random() % 2);
            for (int k = 0; k < flips; ++k) {
                const auto at = qsizetype(random() % std::uint32_t(bytes.size()));
                bytes[at] = char(random() % 256);
            }
            ClientDataSet target;
            try {
                const PacketContent content = DataPacket::decode(bytes);
                if (content.kind == PacketKind::Data) {
                    target.setData(bytes);
                    if (target.findField(QStringLiteral("DETALLE")) != nullptr &&
                        target.field(QStringLiteral("DETALLE")).dataType() == FieldType::DataSet) {
                        (void)NestedTestKit::rows(target);
                    }
                } else if (content.kind == PacketKind::Delta) {
                    target.setData(start);
                    (void)applyDelta(target, bytes);
                }
                ++accepted;
            } catch (const DataSetError &) {
                ++refused;
            } catch (const Error &) {
                ++accepted; // read, but a value did not convert where the test reads it
            }
        }
    }
    EXPECT_GT(refused, 1000);
    EXPECT_GT(accepted, 0);

    // Nesting deeper than the format allows.
    FieldDef inner{QStringLiteral("X"), FieldType::Integer};
    for (int level = 0; level < 20; ++level) {
        FieldDef outer{QStringLiteral("N%1").arg(level), FieldType::DataSet};
        outer.nestedFields = {inner};
        inner = outer;
    }
    ClientDataSet deep;
    deep.addFieldDef(inner);
    deep.createDataSet();
    EXPECT_THROW(ClientDataSet().setData(deep.data()), DataSetError);
}

// While held, the detail does not follow the master (no reload per row added or visited); on the
// last release it shows the current row's lines once, and the rows added meanwhile carry none of
// the lines it was still showing.
TEST(NestedDataSet, recordsAppendedTogetherStartWithoutTheLinesOfTheOneBefore)
{
    ClientDataSet ds;
    NestedTestKit::define(ds);
    ClientDataSet detail;
    detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
    ds.appendRecords(3, [&](qsizetype i, bool) {
        ds.field(QStringLiteral("ID")).setAsInteger(int(i) + 1);
        if (i == 0) {
            NestedTestKit::addLine(detail, 1, QStringLiteral("uno"));
        }
    });
    EXPECT_EQ(NestedTestKit::rows(ds),
              (QStringList{QStringLiteral("1||1=uno="), QStringLiteral("2||"), QStringLiteral("3||")}));
}

TEST(NestedDataSet, heldDetailsFollowTheMasterOnceWhenReleased)
{
    ClientDataSet ds;
    NestedTestKit::define(ds);
    NestedTestKit::fill(ds, 3);
    ClientDataSet detail;
    detail.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
    int reloads = 0;
    detail.events().afterOpen = [&reloads](ClientDataSet &) { ++reloads; };
    ds.last();
    ASSERT_EQ(detail.recordCount(), 2);
    reloads = 0;
    {
        const ClientDataSet::DetailsHeld outer(ds);
        {
            const ClientDataSet::DetailsHeld inner(ds);
            for (int i = 10; i < 60; ++i) {
                ds.append();
                ds.field(QStringLiteral("ID")).setAsInteger(i);
                ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N%1").arg(i));
                ds.post();
            }
            ds.first();
        }
        EXPECT_EQ(reloads, 0); // the outer hold is still in force
        ds.next();
        try {
            const ClientDataSet::DetailsHeld failing(ds);
            ds.next();
            throw DataSetError(QStringLiteral("falla"));
        } catch (const DataSetError &) {
        }
        EXPECT_EQ(reloads, 0);
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(NestedTestKit::lines(detail), QStringLiteral("1=L3.1=,2=L3.2="));
    const QStringList all = NestedTestKit::rows(ds);
    ASSERT_EQ(all.size(), 53);
    EXPECT_EQ(all.filter(QStringLiteral("|N")).join(QString()).count(QLatin1Char('=')), 0);
    ds.last();
    EXPECT_EQ(detail.recordCount(), 0);
}

} // namespace cardo
