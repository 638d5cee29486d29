// The edit buffer holds only the values written since edit(); every other value of the row is read
// from where the row lies. These cases check that readers, posts, the change log and clones see
// exactly what a full copy of the row would have given them.
#include "foundation/client_data_set.h"
#include "foundation/column_buffer.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/huge_pages.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <vector>

namespace cardo {

struct CdsEditBufferKit
{
    // Rows ID 1..n, NOMBRE "N<id>", MONTO id * 1.5, NOTA null on even rows, else "nota<id>".
    static void fill(ClientDataSet &ds, int n)
    {
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("NOTA"), FieldType::String, 20});
        ds.createDataSet();
        ds.setLogChanges(false);
        for (int i = 1; i <= n; ++i) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(i);
            ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N%1").arg(i));
            ds.field(QStringLiteral("MONTO")).setAsFloat(i * 1.5);
            if (i % 2 != 0) {
                ds.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("nota%1").arg(i));
            }
            ds.post();
        }
        ds.setLogChanges(true);
        ds.first();
    }

    // The current row as "ID|NOMBRE|MONTO|NOTA", a null shown as "~".
    static QString row(const ClientDataSet &ds)
    {
        QStringList out;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field &f = ds.fieldAt(i);
            out << (f.isNull() ? QStringLiteral("~") : f.asString());
        }
        return out.join(QLatin1Char('|'));
    }

    // Every row of the view, in view order, separated by ";".
    static QString rows(ClientDataSet &ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            out << row(ds);
        }
        return out.join(QLatin1Char(';'));
    }

    // The delta as "status:ID|NOMBRE|MONTO|NOTA" entries, unchanged values as "=", nulls as "~".
    static QString delta(const ClientDataSet &ds)
    {
        const PacketContent d = DataPacket::decode(ds.delta());
        QStringList out;
        for (ColumnStore::Slot r = 0; r < d.rows.slotCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < int(d.fields.size()); ++c) {
                if (d.isUnchanged(r, c)) {
                    cells << QStringLiteral("=");
                } else if (d.rows.isNull(c, r)) {
                    cells << QStringLiteral("~");
                } else if (d.rows.kind(c) == StorageKind::Int32) {
                    cells << QString::number(d.rows.int32At(c, r));
                } else if (d.rows.kind(c) == StorageKind::Double) {
                    cells << QString::number(d.rows.doubleAt(c, r));
                } else {
                    const std::string_view b = d.rows.bytesAt(c, r);
                    cells << QString::fromUtf8(b.data(), qsizetype(b.size()));
                }
            }
            out << QStringLiteral("%1:%2").arg(int(d.status[r])).arg(cells.join(QLatin1Char('|')));
        }
        return out.join(QLatin1Char(';'));
    }
};

TEST(ClientDataSetEditBuffer, unwrittenValuesReadTheRowAndWrittenOnesTheBuffer)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 3);
    ds.setRecNo(2);
    ds.edit();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("2|N2|3|~"));
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Nuevo"));
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("2|Nuevo|3|~"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).oldValue().toString(), QStringLiteral("N2"));
    EXPECT_TRUE(ds.field(QStringLiteral("NOMBRE")).hasNewValue());
    EXPECT_FALSE(ds.field(QStringLiteral("MONTO")).hasNewValue());
    // Other rows read through the grid's row access are not the buffer's.
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).displayText(0), QStringLiteral("N1"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).displayText(1), QStringLiteral("Nuevo"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("1|N1|1.5|nota1;2|Nuevo|3|~;3|N3|4.5|nota3"));
    EXPECT_EQ(CdsEditBufferKit::delta(ds), QStringLiteral("1:2|N2|3|~;2:=|Nuevo|=|="));
}

TEST(ClientDataSetEditBuffer, editSequencesKeepTheRowAndTheLogRight)
{
    struct Case
    {
        const char *name;
        void (*run)(ClientDataSet &);
        const char *rows;
        const char *delta;
    };
    const Case cases[] = {
        {"edit then cancel",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.cancel();
         },
         "1|N1|1.5|nota1;2|N2|3|~", ""},
        {"edit twice, the second edit over the first post",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.post();
             ds.edit();
             ds.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("otra"));
             ds.post();
         },
         "10|N1|1.5|otra;2|N2|3|~", "1:1|N1|1.5|nota1;2:10|=|=|otra"},
        {"edit with no change posts nothing",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.post();
         },
         "1|N1|1.5|nota1;2|N2|3|~", ""},
        {"a value set back to the original is no change in the delta",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N1"));
             ds.field(QStringLiteral("MONTO")).setAsFloat(7);
             ds.post();
         },
         "1|N1|7|nota1;2|N2|3|~", "1:1|N1|1.5|nota1;2:=|=|7|="},
        {"edit then delete",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.deleteRecord();
         },
         "2|N2|3|~", "4:1|N1|1.5|nota1"},
        {"edit, post, then delete",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.post();
             ds.deleteRecord();
         },
         "2|N2|3|~", "4:1|N1|1.5|nota1"},
        {"insert then edit",
         [](ClientDataSet &ds) {
             ds.append();
             ds.field(QStringLiteral("ID")).setAsInteger(3);
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("N3"));
             ds.post();
             ds.edit();
             ds.field(QStringLiteral("MONTO")).setAsFloat(9);
             ds.post();
         },
         "1|N1|1.5|nota1;2|N2|3|~;3|N3|9|~", "3:3|N3|9|~"},
        {"nulls set and cleared",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("NOTA")).clear();
             ds.post();
             ds.next();
             ds.edit();
             ds.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("ya"));
             ds.post();
         },
         "1|N1|1.5|~;2|N2|3|ya", "1:1|N1|1.5|nota1;2:=|=|=|~;1:2|N2|3|~;2:=|=|=|ya"},
        {"revert of an edited row",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.post();
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
             ds.revertRecord();
         },
         "1|N1|1.5|nota1;2|N2|3|~", ""},
        {"undo of the last change only",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.post();
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
             ds.post();
             ds.undoLastChange(true);
         },
         "10|N1|1.5|nota1;2|N2|3|~", "1:1|N1|1.5|nota1;2:10|=|=|="},
        {"delta after merge holds only the later edit",
         [](ClientDataSet &ds) {
             ds.edit();
             ds.field(QStringLiteral("ID")).setAsInteger(10);
             ds.post();
             ds.mergeChangeLog();
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
             ds.post();
         },
         "10|x|1.5|nota1;2|N2|3|~", "1:10|N1|1.5|nota1;2:=|x|=|="},
        {"a refused value keeps the row's own",
         [](ClientDataSet &ds) {
             ds.edit();
             EXPECT_THROW(ds.field(QStringLiteral("ID")).setAsString(QStringLiteral("no")), ConversionError);
             EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 1);
             ds.field(QStringLiteral("MONTO")).setAsFloat(2);
             ds.post();
         },
         "1|N1|2|nota1;2|N2|3|~", "1:1|N1|1.5|nota1;2:=|=|2|="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds;
        CdsEditBufferKit::fill(ds, 2);
        c.run(ds);
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(CdsEditBufferKit::delta(ds), QString::fromUtf8(c.delta));
        EXPECT_EQ(CdsEditBufferKit::rows(ds), QString::fromUtf8(c.rows));
    }
}

TEST(ClientDataSetEditBuffer, validateThatRaisesGivesBackTheRowsValue)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 2);
    ds.field(QStringLiteral("NOMBRE")).events().onValidate = [](Field &f) {
        if (f.asString() == QStringLiteral("malo")) {
            throw DataSetError(QStringLiteral("no"));
        }
    };
    ds.edit();
    EXPECT_THROW(ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("malo")), DataSetError);
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("N1"));
    ds.field(QStringLiteral("MONTO")).setAsFloat(5);
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("1|N1|5|nota1"));
}

TEST(ClientDataSetEditBuffer, requiredAndKeyChecksReadTheUnwrittenValues)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 3);
    ds.setUniqueKeyFields(QStringLiteral("ID"));
    ds.field(QStringLiteral("NOTA")).setRequired(true);
    // Row 1 has a note it keeps: the required check reads it from the row.
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(1);
    ds.post();
    // Row 2 has none.
    ds.next();
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(1);
    EXPECT_THROW(ds.post(), DataSetError);
    ds.cancel();
    ds.field(QStringLiteral("NOTA")).setRequired(false);
    // The unchanged key of the row itself is no violation; another row's is.
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(2);
    ds.post();
    ds.edit();
    ds.field(QStringLiteral("ID")).setAsInteger(3);
    EXPECT_THROW(ds.post(), DataSetError);
    ds.cancel();
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("1|N1|1|nota1;2|N2|2|~;3|N3|4.5|nota3"));
}

// Many records appended in one call: the first takes the new-record event's values, each one
// after it the values of the record before, and every one is checked and posted on its own.
TEST(ClientDataSetEditBuffer, appendedRecordsStartWithTheRecordBeforeAndPostOneByOne)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 1);
    ds.setUniqueKeyFields(QStringLiteral("ID"));
    int nuevos = 0;
    int revisados = 0;
    ds.events().onNewRecord = [&nuevos](ClientDataSet &d) {
        ++nuevos;
        d.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("nueva"));
    };
    ds.events().beforePost = [&revisados](ClientDataSet &) { ++revisados; };
    QList<bool> frescos;
    ds.appendRecords(3, [&](qsizetype i, bool fresco) {
        frescos << fresco;
        if (fresco) {
            ds.field(QStringLiteral("MONTO")).setAsFloat(7);
        }
        ds.field(QStringLiteral("ID")).setAsInteger(int(i) + 2);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("A%1").arg(i));
    });
    EXPECT_EQ(frescos, (QList<bool>{true, false, false}));
    EXPECT_EQ(nuevos, 1);
    EXPECT_EQ(revisados, 3);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(CdsEditBufferKit::rows(ds),
              QStringLiteral("1|N1|1.5|nota1;2|A0|7|nueva;3|A1|7|nueva;4|A2|7|nueva"));
    EXPECT_EQ(CdsEditBufferKit::delta(ds), QStringLiteral("3:2|A0|7|nueva;3:3|A1|7|nueva;3:4|A2|7|nueva"));

    // A handler that edits while a record is posted: the next record starts afresh.
    bool editado = false;
    ds.events().afterPost = [&editado](ClientDataSet &d) {
        if (!editado) {
            editado = true;
            d.edit();
            d.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("B"));
            d.post();
        }
    };
    frescos.clear();
    ds.appendRecords(3, [&](qsizetype i, bool fresco) {
        frescos << fresco;
        ds.field(QStringLiteral("ID")).setAsInteger(int(i) + 5);
    });
    EXPECT_EQ(frescos, (QList<bool>{true, true, false}));
    EXPECT_EQ(nuevos, 3);
    ds.events().afterPost = nullptr;

    // A repeated key stops the batch: the records before it stay posted, the failing one waits
    // in insert mode as a post of it would leave it.
    EXPECT_THROW(ds.appendRecords(3,
                                  [&](qsizetype i, bool) {
                                      ds.field(QStringLiteral("ID")).setAsInteger(i == 1 ? 2 : 8 + int(i));
                                  }),
                 DataSetError);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 8);
    ds.last();
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 8);
}

TEST(ClientDataSetEditBuffer, sortFilterAndLocateSeePostedValues)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 4);
    ds.setIndexFieldNames(QStringLiteral("NOMBRE"));
    ds.setFilter(QStringLiteral("MONTO > 2"));
    ds.setFiltered(true);
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("2|N2|3|~;3|N3|4.5|nota3;4|N4|6|~"));
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Z"));
    ds.post();
    ds.locate(QStringLiteral("ID"), OleVariant(3));
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(1);
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("4|N4|6|~;2|Z|3|~"));
    EXPECT_TRUE(ds.locate(QStringLiteral("NOMBRE"), OleVariant(QStringLiteral("Z"))));
    EXPECT_EQ(ds.field(QStringLiteral("ID")).asInteger(), 2);
    EXPECT_FALSE(ds.locate(QStringLiteral("NOMBRE"), OleVariant(QStringLiteral("N2"))));
    ds.setFiltered(false);
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("1|N1|1.5|nota1;3|N3|1|nota3;4|N4|6|~;2|Z|3|~"));
}

TEST(ClientDataSetEditBuffer, clonesSeeAPostedEditAndNotAnUnpostedOne)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 3);
    ClientDataSet clone;
    clone.cloneCursor(ds, true, false);
    ds.setRecNo(2);
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Nuevo"));
    EXPECT_EQ(CdsEditBufferKit::rows(clone), QStringLiteral("1|N1|1.5|nota1;2|N2|3|~;3|N3|4.5|nota3"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::rows(clone), QStringLiteral("1|N1|1.5|nota1;2|Nuevo|3|~;3|N3|4.5|nota3"));
    // A clone's post to the row another cursor edits does not show in that cursor's edit.
    ds.edit();
    clone.setRecNo(2);
    clone.edit();
    clone.field(QStringLiteral("MONTO")).setAsFloat(8);
    clone.post();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("2|Nuevo|3|~"));
    ds.field(QStringLiteral("NOTA")).setAsString(QStringLiteral("n"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("2|Nuevo|3|n"));
    EXPECT_EQ(CdsEditBufferKit::delta(ds), QStringLiteral("1:2|N2|3|~;2:=|Nuevo|=|n"));
    // Started on the original row, an edit posted over a clone's post gives back the clone's value.
    ds.first();
    ds.edit();
    clone.first();
    clone.edit();
    clone.field(QStringLiteral("MONTO")).setAsFloat(8);
    clone.post();
    EXPECT_EQ(CdsEditBufferKit::delta(clone),
              QStringLiteral("1:1|N1|1.5|nota1;2:=|=|8|=;1:2|N2|3|~;2:=|Nuevo|=|n"));
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::row(clone), QStringLiteral("1|x|1.5|nota1"));
    EXPECT_EQ(CdsEditBufferKit::delta(clone),
              QStringLiteral("1:1|N1|1.5|nota1;2:=|x|=|=;1:2|N2|3|~;2:=|Nuevo|=|n"));
}

// Many changes that leave no log make the shared store compact itself, renumbering its slots,
// and emptying it drops them: a cursor editing at that moment keeps the values it had.
TEST(ClientDataSetEditBuffer, anEditSurvivesTheStoreBeingCompactedOrEmptiedByAClone)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 50);
    ClientDataSet clone;
    clone.cloneCursor(ds, true, false);
    ds.setRecNo(50);
    ds.edit();
    ds.field(QStringLiteral("MONTO")).setAsFloat(99);
    clone.setLogChanges(false);
    for (int pass = 0; pass < 60; ++pass) {
        for (clone.first(); !clone.eof(); clone.next()) {
            clone.edit();
            clone.field(QStringLiteral("ID"))
                .setAsInteger(clone.field(QStringLiteral("ID")).asInteger() + 1000);
            clone.post();
        }
    }
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("50|N50|99|~"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("50|N50|99|~"));
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("x"));
    clone.emptyDataSet();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("50|x|99|~"));
    ds.cancel();
    EXPECT_TRUE(ds.isEmpty());
}

// A setter writes its cell into the buffer without copying the row's value first: the buffer's
// cell still holds whatever an earlier edit left there until the write is done. A write that
// fails, or whose validation raises, must leave the row's value showing, not that leftover.
TEST(ClientDataSetEditBuffer, aFailedWriteShowsTheRowsValueNotAnEarlierEdits)
{
    ClientDataSet ds;
    CdsEditBufferKit::fill(ds, 3);
    ds.field(QStringLiteral("NOMBRE")).events().onValidate = [](Field &f) {
        if (f.asString() == QStringLiteral("malo")) {
            throw DataSetError(QStringLiteral("no"));
        }
    };
    // Row 1 leaves 99 and "Otro" in the buffer's cells.
    ds.edit();
    ds.field(QStringLiteral("ID")).setAsInteger(99);
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Otro"));
    ds.post();
    ds.next();
    ds.edit();
    EXPECT_THROW(ds.field(QStringLiteral("ID")).setAsString(QStringLiteral("abc")), ConversionError);
    EXPECT_THROW(ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("malo")), DataSetError);
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("2|N2|3|~"));
    EXPECT_FALSE(ds.field(QStringLiteral("ID")).hasNewValue());
    ds.field(QStringLiteral("MONTO")).setAsFloat(7);
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::rows(ds), QStringLiteral("99|Otro|1.5|nota1;2|N2|7|~;3|N3|4.5|nota3"));
    EXPECT_EQ(CdsEditBufferKit::delta(ds),
              QStringLiteral("1:1|N1|1.5|nota1;2:99|Otro|=|=;1:2|N2|3|~;2:=|=|7|="));
    // A cell written once and then refused keeps the value written first.
    ds.next();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Bueno"));
    EXPECT_THROW(ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("malo")), DataSetError);
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("3|Bueno|4.5|nota3"));
    ds.post();
    EXPECT_EQ(CdsEditBufferKit::row(ds), QStringLiteral("3|Bueno|4.5|nota3"));
}

// Texts are stored as UTF-8, short ones encoded by the data set itself: every kind of character,
// and the cut at the field's size, must give the bytes Qt's own encoder gives.
TEST(ClientDataSetEditBuffer, textsAreStoredAsTheirUtf8)
{
    const QString longText = QString(300, QChar(u'é'));
    struct Case
    {
        const char *name;
        FieldType type;
        int size;
        QString value;
        QString stored;
    };
    const Case cases[] = {
        {"ascii", FieldType::String, 20, QStringLiteral("Editado"), QStringLiteral("Editado")},
        {"two and three bytes", FieldType::String, 20, QString::fromUtf8("Año €"),
         QString::fromUtf8("Año €")},
        {"surrogate pair", FieldType::String, 20, QString::fromUtf8("a😀b"), QString::fromUtf8("a😀b")},
        {"lone surrogate", FieldType::String, 20, QString(QChar(0xD800)) + QStringLiteral("x"),
         QString::fromUtf8(QString(QChar(0xD800)).append(QStringLiteral("x")).toUtf8())},
        {"cut at the size", FieldType::String, 3, QString::fromUtf8("ÁÉÍÓ"), QString::fromUtf8("ÁÉÍ")},
        {"cut inside a pair", FieldType::String, 2, QString::fromUtf8("a😀"), QStringLiteral("a")},
        {"empty", FieldType::String, 20, QString(), QString()},
        {"long memo", FieldType::Memo, 0, longText, longText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds;
        ds.addFieldDef({QStringLiteral("T"), c.type, c.size});
        ds.createDataSet();
        ds.append();
        ds.field(QStringLiteral("T")).setAsString(c.value);
        ds.post();
        EXPECT_EQ(ds.field(QStringLiteral("T")).asString(), c.stored);
        const PacketContent data = DataPacket::decode(ds.data());
        const std::string_view b = data.rows.bytesAt(0, 0);
        EXPECT_EQ(QByteArray(b.data(), qsizetype(b.size())), c.stored.toUtf8());
    }
}

} // namespace cardo

namespace cardo {

// Appends of every length up to past the inline copies keep each byte, one after another.
TEST(ColumnBufferAppend, everyLengthKeepsItsBytesInOrder)
{
    std::string fuente;
    for (int i = 0; i < 80; ++i) {
        fuente.push_back(char('A' + i % 53));
    }
    ColumnBuffer<char> buffer;
    std::string esperado;
    for (std::size_t n = 0; n <= fuente.size(); ++n) {
        // Each piece starts at another offset, so the source is seldom aligned.
        const std::size_t desde = n % 5;
        const std::size_t largo = std::min<std::size_t>(n, fuente.size() - 5);
        buffer.append(fuente.data() + desde, largo);
        esperado.append(fuente.data() + desde, largo);
    }
    ASSERT_EQ(buffer.size(), esperado.size());
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), esperado);

    ColumnBuffer<std::uint32_t> numeros;
    const std::uint32_t valores[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t n = 0; n <= std::size(valores); ++n) {
        numeros.append(valores, n);
    }
    std::size_t i = 0;
    for (std::size_t n = 0; n <= std::size(valores); ++n) {
        for (std::size_t k = 0; k < n; ++k, ++i) {
            ASSERT_EQ(numeros[i], valores[k]) << n << " " << k;
        }
    }
    EXPECT_EQ(i, numeros.size());
}

// Large columns keep every value through each remap of their pages: one sized at once as a load
// sizes it, then grown by the first edit's append, and one grown value by value to many megabytes
// and then at once to four times that (the next buffers of those sizes may take the first ones'
// mappings over).
TEST(ColumnBufferGrowth, aLargeColumnKeepsItsValuesThroughEveryRemap)
{
    constexpr std::uint32_t kValores = (3u << 20) + 12345; // 12 MB of values, not whole 2 MB pages
    const auto valor = [](std::uint32_t v) { return v * 2654435761u; };
    for (int ronda = 0; ronda < 2; ++ronda) {
        SCOPED_TRACE(ronda);
        ColumnBuffer<std::uint32_t> cargada;
        cargada.reserveExact(kValores);
        for (std::uint32_t v = 0; v < kValores; ++v) {
            cargada.push_back(valor(v));
        }
        cargada.push_back(7);
        ColumnBuffer<std::uint32_t> crecida;
        for (std::uint32_t v = 0; v < kValores; ++v) {
            crecida.push_back(valor(v));
        }
        crecida.reserve(std::size_t(kValores) * 4);
        crecida.push_back(7);
        for (const ColumnBuffer<std::uint32_t> *columna : {&cargada, &crecida}) {
            ASSERT_EQ(columna->size(), std::size_t(kValores) + 1);
            std::uint32_t distintos = 0;
            for (std::uint32_t v = 0; v < kValores; ++v) {
                distintos += (*columna)[v] != valor(v) ? 1 : 0;
            }
            EXPECT_EQ(distintos, 0u);
            EXPECT_EQ(columna->back(), 7u);
        }
    }
}

// Room asked for on huge pages keeps the values already there, and room already there is kept.
TEST(HugePages, reservingKeepsTheValues)
{
    std::vector<std::uint32_t> valores = {5, 4, 3};
    reserveOnHugePages(valores, std::size_t(3) << 20);
    EXPECT_GE(valores.capacity(), std::size_t(3) << 20);
    EXPECT_EQ(valores, (std::vector<std::uint32_t>{5, 4, 3}));
    const std::uint32_t *antes = valores.data();
    reserveOnHugePages(valores, 10);
    EXPECT_EQ(valores.data(), antes);
}

} // namespace cardo
