/*
 * Checks the data packet, the CBOR form in which a ClientDataSet hands its fields and rows to
 * another, along with the column store, the row stream and the file that carry the same bytes.
 * Most tests fill a data set with known rows, send it through one route (packet, direct copy,
 * column store or file) and compare the rows as text, or the packets byte for byte. The refusal
 * tests go the other way: they take a hand-written packet that decodes, spoil one part of it and
 * expect DataSetError. The stream tests hold rows written value by value against a packet encoded
 * from a column store. The last tests cover the reconcile packet, which brings a server's refusals
 * and the values it set back to the rows that were sent.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <QCborStreamWriter>
#include <QStringList>

#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace cardo {

// Shared by the tests below, with two independent halves. fill() and rows() work through
// ClientDataSet and give real rows and their text. build(), field(), Parts and packet() write CBOR
// directly, so a test can produce a packet that no data set would write.
struct DataPacketTestKit
{
    // Gives an empty data set ten fields and the wanted rows, with ID running from -2 up. Rows
    // where i % 3 is 1 (1, 4, 7, 10) get an ID and nothing else, so nulls sit between full rows.
    // Other tests rely on these positions, on the field order and on the field count of ten, so a
    // change here reaches most of them.
    static void fill(ClientDataSet &ds, int rows)
    {
        // ID is required, so any row that a test appends later must set it before post().
        ds.addFieldDef({QStringLiteral("ID"), FieldType::Integer, 0, true});
        ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 30});
        ds.addFieldDef({QStringLiteral("MONTO"), FieldType::Float});
        ds.addFieldDef({QStringLiteral("FECHA"), FieldType::DateTime});
        // ACTIVO is read-only. Together with the required ID it gives the round trip two flags to
        // carry, besides names, types and sizes.
        ds.addFieldDef({QStringLiteral("ACTIVO"), FieldType::Boolean, 0, false, true});
        ds.addFieldDef({QStringLiteral("NIVEL"), FieldType::SmallInt});
        ds.addFieldDef({QStringLiteral("TOTAL"), FieldType::LargeInt});
        ds.addFieldDef({QStringLiteral("PESOS"), FieldType::Currency});
        ds.addFieldDef({QStringLiteral("NOTAS"), FieldType::Memo});
        ds.addFieldDef({QStringLiteral("FOTO"), FieldType::Blob});
        ds.createDataSet();
        for (int i = 0; i < rows; ++i) {
            ds.append();
            ds.field(QStringLiteral("ID")).setAsInteger(i - 2);
            if (i % 3 != 1) {
                ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Muñoz Ávila %1 ✓").arg(i));
                // Subtracting 0.1 gives values that binary floating point can't hold exactly, such
                // as -0.1 in row 0, so a loss of digits on the way through a packet shows up.
                ds.field(QStringLiteral("MONTO")).setAsFloat(i * 1.25 - 0.1);
                ds.field(QStringLiteral("FECHA")).setAsDateTime(DateTime(44201.5 + i));
                // Starts at the lowest 16-bit value. TOTAL below likewise starts one above the
                // lowest 64-bit value, so both columns work at the edge of their range.
                ds.field(QStringLiteral("NIVEL")).setAsInteger(-32768 + i);
                ds.field(QStringLiteral("TOTAL")).setAsLargeInt(-9223372036854775807LL + i);
                // The product is worked out in int. With 12 rows it reaches 1481481468, and it
                // fits up to 17 rows (2098765413), so a larger fill needs a wider type here.
                ds.field(QStringLiteral("PESOS")).setAsCurrency(Currency::fromRaw(123456789 * (i + 1)));
                ds.field(QStringLiteral("NOTAS"))
                    .setAsString(i % 2 ? QString() : QStringLiteral("línea\nsegunda"));
                // The blob is as long as the row number and filled with a byte from 0xF0 up: row 0
                // has an empty one, row 2 has two bytes F2 F2. These bytes aren't valid UTF-8, so
                // a blob treated as text would not survive.
                ds.field(QStringLiteral("FOTO")).setAsBytes(QByteArray(i, char(0xF0 + i % 16)));
            }
            ds.post();
            if (i % 3 == 0) {
                // ACTIVO is read-only, so the flag is lifted for the assignment and put back
                // afterwards. The value is set in a second edit after the row was posted, so rows
                // 0, 3, 6 and so on have an edit in the change log besides their insert. A test
                // below counts on that: three rows give 3 + 1 changes.
                ds.field(QStringLiteral("ACTIVO")).setReadOnly(false);
                ds.edit();
                ds.field(QStringLiteral("ACTIVO")).setAsBoolean(i % 2 == 0);
                ds.post();
                ds.field(QStringLiteral("ACTIVO")).setReadOnly(true);
            }
        }
    }

    // Every row as one text, every value shown so that two data sets compare exactly.
    static QStringList rows(ClientDataSet &ds)
    {
        QStringList out;
        // Walks with the data set's own cursor, so the text follows the active index and filter,
        // and the cursor is left at the end. A caller that needs a certain current row must
        // position it again.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int i = 0; i < ds.fieldCount(); ++i) {
                const Field &f = ds.fieldAt(i);
                if (f.isNull()) {
                    // Nulls have a mark of their own, so that a null and an empty text, which
                    // would both print as nothing, don't compare equal.
                    cells << QStringLiteral("<null>");
                } else if (f.dataType() == FieldType::Float || f.isDateTimeField()) {
                    // Seventeen significant digits are enough to tell any two different doubles
                    // apart. Date fields go the same way, so a difference too small for a
                    // formatted date is still seen.
                    cells << QString::number(f.asFloat(), 'g', 17);
                } else if (f.isBlobField()) {
                    // Hex keeps every byte visible, including zeros and bytes that form no valid
                    // text.
                    cells << QString::fromLatin1(f.asBytes().toHex());
                } else {
                    cells << f.asString();
                }
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Runs the body against a writer that appends to a local byte array and returns the bytes.
    // Nothing checks that the body closes its arrays or writes as many elements as it announced,
    // which leaves a test free to write malformed rows.
    static QByteArray build(const std::function<void(QCborStreamWriter &)> &body)
    {
        QByteArray out;
        QCborStreamWriter w(&out);
        body(w);
        return out;
    }

    // A field's description: its name, type and size, no flags, and the counts of its values and
    // bytes.
    static void field(QCborStreamWriter &w, const QString &name, quint64 type, quint64 size, quint64 values,
                      quint64 bytes)
    {
        w.startArray(6);
        w.append(name);
        w.append(type);
        w.append(size);
        w.append(quint64(0));
        w.append(values);
        w.append(bytes);
        w.endArray();
    }

    // A well-formed one-field packet whose parts can be replaced one at a time.
    struct Parts
    {
        std::function<void(QCborStreamWriter &)> signature = [](QCborStreamWriter &w) {
            w.append(QLatin1StringView("CardoDP"));
        };
        quint64 version = 1;
        quint64 kind = 0;
        quint64 rowCount = 1;
        std::function<void(QCborStreamWriter &)> fields = [](QCborStreamWriter &w) {
            w.startArray(1);
            field(w, QStringLiteral("A"), 1, 10, 1, 2);
            w.endArray();
        };
        std::function<void(QCborStreamWriter &)> rows = [](QCborStreamWriter &w) {
            w.startArray(1);
            w.startArray(1);
            w.append(QLatin1StringView("ab"));
            w.endArray();
            w.endArray();
        };
        // Bytes put after the closed outer array, outside the CBOR item itself.
        QByteArray trailing;
    };

    // Puts the parts together in the order the format fixes: signature, version, kind, row count,
    // fields, an array left empty here, and rows, seven elements in all. The functions stored in
    // Parts run only now, so whatever they captured must still be alive at this call.
    static QByteArray packet(const Parts &p)
    {
        QByteArray out = build([&p](QCborStreamWriter &w) {
            w.startArray(7);
            p.signature(w);
            w.append(p.version);
            w.append(p.kind);
            w.append(p.rowCount);
            p.fields(w);
            w.startArray(0);
            w.endArray();
            p.rows(w);
            w.endArray();
        });
        return out + p.trailing;
    }

    static std::function<void(QCborStreamWriter &)>
    oneRow(const std::function<void(QCborStreamWriter &)> &cell)
    {
        // The cell is captured by value. Callers pass a lambda that is turned into a temporary
        // function object, and the returned function runs later, inside packet(), when that
        // temporary is gone.
        return [cell](QCborStreamWriter &w) {
            w.startArray(1);
            w.startArray(1);
            cell(w);
            w.endArray();
            w.endArray();
        };
    }

    // Replaces the field list with one field A of the given type, size 0, and the given value and
    // byte counts. The counts are the caller's to get right or wrong: with the default row "ab",
    // (1, 1, 2) would agree, while (1, 1, 3) announces a byte too many.
    static std::function<void(QCborStreamWriter &)> oneField(quint64 type, quint64 values, quint64 bytes)
    {
        return [=](QCborStreamWriter &w) {
            w.startArray(1);
            field(w, QStringLiteral("A"), type, 0, values, bytes);
            w.endArray();
        };
    }
};

TEST(DataPacket, roundTripsEveryTypeExactly)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 12);
    // The text is taken before data() is called and compared with the copy's, so the check rests
    // on the rows as they were filled and not on the packet.
    const QStringList expected = DataPacketTestKit::rows(source);
    const QByteArray packet = source.data();

    ClientDataSet copy;
    copy.setData(packet);
    EXPECT_EQ(DataPacketTestKit::rows(copy), expected);
    // A data packet brings rows without their change log: the source still has its inserts and
    // edits pending, while the copy starts with none.
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(copy.fieldCount(), source.fieldCount());
    for (int i = 0; i < copy.fieldCount(); ++i) {
        SCOPED_TRACE(i);
        // Compares whole definitions, so a name, type, size or flag lost in the packet's field
        // list fails here with the field's index in the trace.
        EXPECT_EQ(copy.fieldAt(i).def(), source.fieldAt(i).def());
    }
    EXPECT_TRUE(copy.field(QStringLiteral("ACTIVO")).isReadOnly());
    EXPECT_TRUE(copy.field(QStringLiteral("ID")).isRequired());
    // Writing it again gives the same bytes.
    EXPECT_EQ(copy.data(), packet);
}

// The column copy gives what a trip through a packet gives: as loaded, after changes (edits,
// deletions, inserts, a pending edit), seen through an index and a filter, and empty.
TEST(DataPacket, copiaDatosEqualsLoadingTheSourcesPacket)
{
    const struct
    {
        const char *caso;
        int rows;
        std::function<void(ClientDataSet &)> prepara;
    } casos[] = {
        {"recién cargado", 12, [](ClientDataSet &ds) { ds.setData(ds.data()); }},
        {"con cambios", 12,
         [](ClientDataSet &ds) {
             // Deletes the second row, edits the last one and inserts one before the first. The
             // inserted row is then edited again and left unposted on purpose, so both ways of
             // copying meet a source in the middle of an edit.
             ds.first();
             ds.next();
             ds.deleteRecord();
             ds.last();
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Ñandú"));
             ds.post();
             ds.first();
             ds.insert();
             ds.field(QStringLiteral("ID")).setAsInteger(99);
             ds.post();
             ds.edit();
             ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("pendiente"));
         }},
        {"con índice y filtro", 12,
         [](ClientDataSet &ds) {
             ds.setData(ds.data());
             ds.setIndexFieldNames(QStringLiteral("NOMBRE"));
             ds.setFilter(QStringLiteral("ID > 3"));
             ds.setFiltered(true);
         }},
        {"vacío", 0, [](ClientDataSet &) {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ClientDataSet source;
        // Each case starts from freshly filled rows with a unique key set, and only then is
        // prepared, so no case sees the state of another.
        DataPacketTestKit::fill(source, c.rows);
        source.setUniqueKeyFields(QStringLiteral("ID"));
        c.prepara(source);
        ClientDataSet viaPacket;
        viaPacket.setData(source.data());
        ClientDataSet copy;
        // The target already has two rows and a change log of its own, so the checks below also
        // show that the copy replaces what was there and doesn't add to it.
        DataPacketTestKit::fill(copy, 2);
        copy.copiaDatos(source);
        EXPECT_EQ(copy.data(), viaPacket.data());
        EXPECT_EQ(DataPacketTestKit::rows(copy), DataPacketTestKit::rows(viaPacket));
        EXPECT_EQ(copy.changeCount(), 0);
        // The target was never given a key, so this value can only have come with the copy.
        EXPECT_EQ(copy.uniqueKeyFields(), QStringLiteral("ID"));
        // The copy is its own: changing it leaves the source as it was.
        const QByteArray before = source.isEditing() ? QByteArray() : source.data();
        copy.append();
        // 1000 is clear of the IDs already there (-2 to 9, and 99 in one case), since the copied
        // unique key on ID now applies to this row too.
        copy.field(QStringLiteral("ID")).setAsInteger(1000);
        copy.post();
        if (!before.isEmpty()) {
            EXPECT_EQ(source.data(), before);
        }
        // A data set copied onto itself must keep its rows, which an implementation that empties
        // the target before reading the source would lose. The count is one above the packet's
        // because of the row just appended.
        copy.copiaDatos(copy);
        EXPECT_EQ(copy.recordCount(), viaPacket.recordCount() + 1);
    }
    // Neither of these has been created or loaded. Copying from an inactive source is an error and
    // does not give an empty copy.
    ClientDataSet closed;
    ClientDataSet copy;
    EXPECT_THROW(copy.copiaDatos(closed), DataSetError);
}

// Rows handed over in column form make the data set that their packet makes; a store whose columns
// do not follow the fields is refused and changes nothing.
TEST(DataPacket, setRowsEqualsLoadingTheRowsPacket)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 12);
    const QByteArray packet = source.data();
    ClientDataSet target;
    DataPacketTestKit::fill(target, 2);
    // The store takes the place of the two rows already there, while the fields stay the target's
    // own. That works because both were made by fill(), so the columns follow the fields in number
    // and storage.
    target.setRows(DataPacket::decode(packet).rows);
    EXPECT_EQ(target.data(), packet);
    EXPECT_EQ(DataPacketTestKit::rows(target), DataPacketTestKit::rows(source));
    EXPECT_EQ(target.changeCount(), 0);
    // Edits a row that came from the store, to show that the data set can go on changing the rows
    // it was handed and logs one change for it.
    target.last();
    target.edit();
    target.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Ñandú"));
    target.post();
    EXPECT_EQ(target.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Ñandú"));
    EXPECT_EQ(target.changeCount(), 1);

    target.mergeChangeLog();
    const QByteArray before = target.data();
    // The last of these has the right number of columns, ten as in fill(), but all of them are
    // text. It shows that the storage of the columns is compared with the fields, not just their
    // count.
    const struct
    {
        const char *caso;
        std::vector<StorageKind> kinds;
    } malos[] = {
        {"sin columnas", {}},
        {"una columna", {StorageKind::Int32}},
        {"tipos cambiados", std::vector<StorageKind>(10, StorageKind::Text)},
    };
    for (const auto &m : malos) {
        SCOPED_TRACE(m.caso);
        EXPECT_THROW(target.setRows(ColumnStore(m.kinds)), DataSetError);
        EXPECT_EQ(target.data(), before);
    }
}

// The copy of a view holds the rows a grid over the source lists: its filter's, in its index's order,
// with the changes made to them.
TEST(DataPacket, copiaVistaTakesTheRowsTheSourceShowsInItsOrder)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 12);
    // The edited row is the last, with ID 9, so it passes the filter ID > 3 and its new name is
    // part of the view that gets copied. With 12 rows the filter leaves the six with IDs 4 to 9.
    source.last();
    source.edit();
    source.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Ñandú"));
    source.post();
    source.setIndexFieldNames(QStringLiteral("NOMBRE"));
    source.setFilter(QStringLiteral("ID > 3"));
    source.setFiltered(true);
    // Stops the test if the filter drops nothing, because then the copy of a view and the copy of
    // the whole data set would look alike.
    ASSERT_LT(source.recordCount(), 12);
    ClientDataSet copy;
    copy.copiaVista(source);
    EXPECT_EQ(copy.recordCount(), source.recordCount());
    EXPECT_EQ(DataPacketTestKit::rows(copy), DataPacketTestKit::rows(source));
    EXPECT_FALSE(copy.isFiltered()) << "the copy shows every row it holds";
    // With the filter off and the index still set, the view is the whole data set again, so the
    // copy has all 12 rows.
    source.setFiltered(false);
    ClientDataSet todas;
    todas.copiaVista(source);
    EXPECT_EQ(todas.recordCount(), 12);
}

TEST(DataPacket, anEmptyDataSetKeepsItsFields)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 0);
    ClientDataSet copy;
    copy.setData(source.data());
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(copy.fieldCount(), 10);
}

TEST(DataPacket, theHeaderCountsValuesAndBytes)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 4);
    const PacketContent content = DataPacket::decode(source.data());
    EXPECT_EQ(content.kind, PacketKind::Data);
    // Rows 0 and 3 were edited after they were posted, but a data packet has one slot for each row
    // as it now stands, so the count is 4.
    EXPECT_EQ(content.rows.slotCount(), 4u);
    // NOMBRE holds three texts: rows 0, 2 and 3.
    const int nombre = 1;
    std::size_t bytes = 0;
    for (ColumnStore::Slot s = 0; s < 4; ++s) {
        bytes += content.rows.bytesAt(nombre, s).size();
    }
    // The column's total must be the sum of its slots in UTF-8 bytes, not characters. "Muñoz Ávila
    // 0 ✓" has 15 characters in 19 bytes, because ñ and Á take two each and ✓ takes three. The
    // three texts here make 57, and the null in row 1 adds nothing.
    EXPECT_EQ(content.rows.columnBytes(nombre), bytes);
    EXPECT_TRUE(content.rows.isNull(nombre, 1));
}

TEST(DataPacket, refusesPacketsThatBreakTheFormat)
{
    using Kit = DataPacketTestKit;
    using W = QCborStreamWriter;
    // Each case changes one thing and leaves the rest in agreement where it can. The cells with
    // wrong content are still two bytes long, for example, so the announced byte total isn't what
    // gives them away: C3 28 is an opening byte of a two-byte character followed by one that can't
    // continue it.
    const struct
    {
        const char *name;
        std::function<void(Kit::Parts &)> change;
    } cases[] = {
        {"signature", [](Kit::Parts &p) { p.signature = [](W &w) { w.append(QLatin1StringView("XXX")); }; }},
        {"signature type", [](Kit::Parts &p) { p.signature = [](W &w) { w.append(quint64(5)); }; }},
        {"version", [](Kit::Parts &p) { p.version = 2; }},
        {"kind", [](Kit::Parts &p) { p.kind = 7; }},
        {"absurd row count", [](Kit::Parts &p) { p.rowCount = quint64(1) << 40; }},
        {"row count mismatch", [](Kit::Parts &p) { p.rowCount = 0; }},
        {"more rows than the bytes could hold",
         [](Kit::Parts &p) {
             // The zeros bring the packet to 88 bytes, so 40 rows looks possible against the total
             // size. But a row of one field takes at least two bytes, its array head and its
             // value, so 40 rows need 80, and only 65 bytes follow the fields and the empty array.
             p.rowCount = 40;
             p.trailing = QByteArray(60, '\0');
         }},
        {"byte totals beyond the packet",
         [](Kit::Parts &p) {
             // Each of the three fields announces 40 bytes, which on its own fits in the packet's
             // 46. Together they announce 120, so the totals have to be held against the packet as
             // a sum.
             p.fields = [](W &w) {
                 w.startArray(3);
                 for (const char *name : {"A", "B", "C"}) {
                     w.startArray(6);
                     w.append(QLatin1StringView(name));
                     w.append(quint64(1));
                     w.append(quint64(0));
                     w.append(quint64(0));
                     w.append(quint64(1));
                     w.append(quint64(40));
                     w.endArray();
                 }
                 w.endArray();
             };
         }},
        {"no fields",
         [](Kit::Parts &p) {
             p.fields = [](W &w) {
                 w.startArray(0);
                 w.endArray();
             };
         }},
        {"unknown type", [](Kit::Parts &p) { p.fields = Kit::oneField(99, 1, 0); }},
        {"variant type", [](Kit::Parts &p) { p.fields = Kit::oneField(32, 1, 0); }},
        {"byte total too small", [](Kit::Parts &p) { p.fields = Kit::oneField(1, 1, 1); }},
        {"byte total too large", [](Kit::Parts &p) { p.fields = Kit::oneField(1, 1, 3); }},
        {"absurd byte total", [](Kit::Parts &p) { p.fields = Kit::oneField(1, 1, quint64(1) << 50); }},
        {"value count", [](Kit::Parts &p) { p.fields = Kit::oneField(1, 0, 2); }},
        {"integer for text", [](Kit::Parts &p) { p.rows = Kit::oneRow([](W &w) { w.append(qint64(3)); }); }},
        {"bytes for text",
         [](Kit::Parts &p) { p.rows = Kit::oneRow([](W &w) { w.appendByteString("ab", 2); }); }},
        {"undefined in a data row",
         [](Kit::Parts &p) { p.rows = Kit::oneRow([](W &w) { w.appendUndefined(); }); }},
        {"invalid UTF-8",
         [](Kit::Parts &p) { p.rows = Kit::oneRow([](W &w) { w.appendTextString("\xc3\x28", 2); }); }},
        {"nesting for a value",
         [](Kit::Parts &p) {
             p.rows = Kit::oneRow([](W &w) {
                 // Five thousand arrays, one inside another, stand where a text belongs. A reader
                 // that called itself for each level would use stack in proportion to what the
                 // packet says.
                 for (int i = 0; i < 5000; ++i) {
                     w.startArray(1);
                 }
                 w.append(QLatin1StringView("ab"));
                 for (int i = 0; i < 5000; ++i) {
                     w.endArray();
                 }
             });
         }},
        {"indefinite row",
         [](Kit::Parts &p) {
             p.rows = [](W &w) {
                 w.startArray(1);
                 // startArray() without a length writes an array of indefinite length, closed by a
                 // break mark. The row has the right value, so what is refused is the form of the
                 // array.
                 w.startArray();
                 w.append(QLatin1StringView("ab"));
                 w.endArray();
                 w.endArray();
             };
         }},
        {"short row",
         [](Kit::Parts &p) {
             p.rows = [](W &w) {
                 w.startArray(1);
                 // The row is empty although the packet has one field. A value that is absent must
                 // be written as a null and can't simply be left out.
                 w.startArray(0);
                 w.endArray();
                 w.endArray();
             };
         }},
        {"tagged value",
         [](Kit::Parts &p) {
             p.rows = Kit::oneRow([](W &w) {
                 w.append(QCborTag(1));
                 w.append(QLatin1StringView("ab"));
             });
         }},
        {"trailing bytes", [](Kit::Parts &p) { p.trailing = QByteArray("\x01", 1); }},
    };
    // The unchanged parts make a good packet.
    EXPECT_NO_THROW(DataPacket::decode(Kit::packet(Kit::Parts())));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Kit::Parts parts;
        c.change(parts);
        try {
            DataPacket::decode(Kit::packet(parts));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataSetError &e) {
            // The common beginning of the message shows that the packet reader refused the bytes,
            // and not some other part that also throws DataSetError.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("El paquete de datos está dañado: ")))
                << e.what();
        }
    }
}

// A packet names each field once, in any case, as a data set finds its fields: a name folded to
// another one's (upper and lower case, an accented letter, a letter whose folding is plain ASCII)
// is refused, at the top and among a nested field's rows; names that only look alike are not.
TEST(DataPacket, refusesAFieldNamedTwiceInAnyCase)
{
    using Kit = DataPacketTestKit;
    using W = QCborStreamWriter;
    // A text field of ten characters.
    const auto campo = [](W &w, const QString &name) { Kit::field(w, name, 1, 10, 0, 0); };
    const auto campos = [campo](const QStringList &names) {
        // The names are copied into the returned function, because the list passed in may be gone
        // by the time packet() runs it.
        return [names, campo](W &w) {
            w.startArray(quint64(names.size()));
            for (const QString &name : names) {
                campo(w, name);
            }
            w.endArray();
        };
    };
    // A DataSet field (type 29) whose nested rows have the names given.
    const auto anidados = [campo](const QStringList &names) {
        return [names, campo](W &w) {
            w.startArray(1);
            // A field with nested rows has a seventh element, the list of its nested fields, which
            // are described in the same way as the outer ones.
            w.startArray(7);
            w.append(QLatin1StringView("DETALLE"));
            w.append(quint64(29));
            w.append(quint64(0));
            w.append(quint64(0));
            w.append(quint64(0));
            w.append(quint64(0));
            w.startArray(quint64(names.size()));
            for (const QString &name : names) {
                campo(w, name);
            }
            w.endArray();
            w.endArray();
            w.endArray();
        };
    };
    // Three hundred names, so that a repeat is also found in a long list. The case built from this
    // list adds "cb_campo_0" at the end, which has to be matched with the very first name in spite
    // of its case.
    QStringList muchos;
    for (int i = 0; i < 300; ++i) {
        muchos << QStringLiteral("CB_CAMPO_%1").arg(i);
    }
    const struct
    {
        const char *name;
        QStringList names;
        bool refused;
    } cases[] = {
        {"distinct",
         {QStringLiteral("CB_CODIGO"), QStringLiteral("CB_NOMBRES"), QStringLiteral("CB_CODIGO2")},
         false},
        {"same name",
         {QStringLiteral("CB_CODIGO"), QStringLiteral("CB_NOMBRES"), QStringLiteral("CB_CODIGO")},
         true},
        {"other case", {QStringLiteral("CB_CODIGO"), QStringLiteral("cb_Codigo")}, true},
        {"accented, other case", {QString::fromUtf8("AÑO"), QString::fromUtf8("año")}, true},
        {"accented and plain", {QString::fromUtf8("AÑO"), QStringLiteral("ANO")}, false},
        {"long s and s", {QStringLiteral("FECHA_S"), QString::fromUtf8("fecha_ſ")}, true},
        {"Kelvin sign and k", {QString::fromUtf8("\u212A1"), QStringLiteral("K1")}, true},
        {"many distinct", muchos, false},
        {"many, the last repeats the first", muchos + QStringList{QStringLiteral("cb_campo_0")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool nested : {false, true}) {
            SCOPED_TRACE(nested ? "nested" : "top");
            Kit::Parts parts;
            // No rows are sent, in keeping with the zero counts that the field descriptions
            // announce, so the names are the only thing left to refuse.
            parts.rowCount = 0;
            parts.rows = [](W &w) {
                w.startArray(0);
                w.endArray();
            };
            // The two lambdas have unrelated types, so each is wrapped in the same function type
            // to let the conditional choose between them.
            parts.fields = nested ? std::function<void(W &)>(anidados(c.names))
                                  : std::function<void(W &)>(campos(c.names));
            bool refused = false;
            try {
                const PacketContent content = DataPacket::decode(Kit::packet(parts));
                const std::vector<FieldDef> &fields =
                    nested ? content.fields.at(0).nestedFields : content.fields;
                ASSERT_EQ(fields.size(), std::size_t(c.names.size()));
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    // Names that are accepted come back spelled as they were sent; folding serves
                    // the comparison and must not reach the result.
                    EXPECT_EQ(fields[i].name, c.names.at(qsizetype(i)));
                }
            } catch (const DataSetError &e) {
                refused = true;
                // The word in the message ties the refusal to the repeated name, so a packet
                // refused for another reason fails the test.
                EXPECT_TRUE(e.message().contains(QStringLiteral("repetido"))) << e.what();
            }
            EXPECT_EQ(refused, c.refused);
        }
    }
}

// A record read again and again, as a screen refreshes one employee: each packet of one row is
// read into the store of the row before when their columns are the same, and shows its own
// values only, nulls, shorter and longer texts and blobs included, between packets of no row, of
// several rows, of other columns and bad ones.
TEST(DataPacket, aRowReadAgainShowsItsOwnValuesOnly)
{
    using Kit = DataPacketTestKit;
    // The packet of row `row` of Kit::fill's rows alone, and its rows as Kit::rows shows them.
    const auto oneRow = [](int row, QStringList &shown) {
        ClientDataSet ds;
        Kit::fill(ds, 6);
        ds.setLogChanges(false);
        ds.first();
        // Keeps one row of six. deleteRecord() leaves the cursor on the row that follows, so the
        // loop steps over a row by itself only for the one it keeps. For row 2 it deletes twice,
        // moves on once, then deletes three times.
        for (int i = 0; i < 6; ++i) {
            if (i == row) {
                ds.next();
            } else {
                ds.deleteRecord();
            }
        }
        shown = Kit::rows(ds);
        return ds.data();
    };
    const auto packetOf = [](int rows, QStringList &shown) {
        ClientDataSet ds;
        Kit::fill(ds, rows);
        shown = Kit::rows(ds);
        return ds.data();
    };
    // The same row count and names with other types: the store's columns differ.
    const auto otherColumns = [] {
        ClientDataSet ds;
        for (const char *name :
             {"ID", "NOMBRE", "MONTO", "FECHA", "ACTIVO", "NIVEL", "TOTAL", "PESOS", "NOTAS", "FOTO"}) {
            ds.addFieldDef({QLatin1String(name), FieldType::String, 10});
        }
        ds.createDataSet();
        ds.append();
        ds.fieldAt(0).setAsString(QStringLiteral("texto"));
        ds.post();
        return ds.data();
    };
    // One target serves the whole test. What is checked is what remains in it from one load to the
    // next, so a new data set for each packet would take away the point.
    ClientDataSet target;
    QStringList expected;
    const auto loads = [&](const QByteArray &packet) {
        // Compares with the text that oneRow() or packetOf() has just stored in `expected`: the
        // argument is worked out before this body runs, and `expected` is captured by reference.
        target.setData(packet);
        EXPECT_EQ(Kit::rows(target), expected);
    };
    // The order matters. Rows 1 and 4 hold nulls except for the ID, so going from 2 to 1 puts
    // nulls over values and going from 4 to 0 puts values over nulls. Row 5 followed by row 2
    // replaces a blob of five bytes with one of two, so anything left of the longer value would
    // show.
    for (const int row : {0, 1, 2, 1, 4, 0, 3, 5, 2}) {
        SCOPED_TRACE(row);
        loads(oneRow(row, expected));
    }
    loads(packetOf(0, expected));
    loads(oneRow(3, expected));
    loads(packetOf(4, expected));
    loads(oneRow(1, expected));
    {
        SCOPED_TRACE("other columns");
        // Written out by hand, because otherColumns() gives no text of its own: the first of the
        // ten fields has a value and the other nine are null.
        expected = {QStringLiteral("texto|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>")};
        loads(otherColumns());
        loads(oneRow(2, expected));
    }
    // A bad packet leaves the row as it was, and the next one still comes whole.
    const QByteArray bueno = oneRow(4, expected);
    loads(bueno);
    // The packet lacks just its last byte, so the refusal can come after most of the row has been
    // read. Even then the row held before must be intact.
    EXPECT_THROW(target.setData(bueno.left(bueno.size() - 1)), DataSetError);
    EXPECT_EQ(Kit::rows(target), expected);
    loads(oneRow(0, expected));
    loads(oneRow(5, expected));
}

TEST(DataPacket, checksRangesOfTypedValues)
{
    using Kit = DataPacketTestKit;
    using W = QCborStreamWriter;
    // Types are given by their number in the packet. The values sit on both sides of a limit:
    // -32768 and -32769 for a small integer, 2^31 as the first value too large for an integer, and
    // -2^63 with the one below it for a large integer. QCborNegativeInteger takes the absolute
    // value, which is how -2^63 - 1, beyond qint64, can be written at all. A value of another
    // kind, such as an integer in a Float or Boolean field, is refused and not converted.
    const struct
    {
        const char *name;
        quint64 type;
        std::function<void(W &)> cell;
        bool ok;
    } cases[] = {
        {"smallint in range", 2, [](W &w) { w.append(qint64(-32768)); }, true},
        {"smallint too small", 2, [](W &w) { w.append(qint64(-32769)); }, false},
        {"word negative", 4, [](W &w) { w.append(qint64(-1)); }, false},
        {"integer too large", 3, [](W &w) { w.append(qint64(1) << 31); }, false},
        {"largeint beyond 64 bits", 25, [](W &w) { w.append(quint64(1) << 63); }, false},
        {"largeint most negative", 25, [](W &w) { w.append(QCborNegativeInteger(quint64(1) << 63)); }, true},
        {"largeint below 64 bits", 25, [](W &w) { w.append(QCborNegativeInteger((quint64(1) << 63) + 1)); },
         false},
        {"float from integer", 6, [](W &w) { w.append(qint64(1)); }, false},
        {"float nan", 6, [](W &w) { w.append(std::numeric_limits<double>::quiet_NaN()); }, false},
        {"float single", 6, [](W &w) { w.append(1.5f); }, true},
        {"date out of range", 9, [](W &w) { w.append(1e9); }, false},
        {"boolean", 5, [](W &w) { w.append(true); }, true},
        {"boolean from integer", 5, [](W &w) { w.append(qint64(1)); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Kit::Parts parts;
        // One value and a byte total of 0: the total counts texts and blobs, and a number adds
        // nothing to it.
        parts.fields = Kit::oneField(c.type, 1, 0);
        parts.rows = Kit::oneRow(c.cell);
        const QByteArray bytes = Kit::packet(parts);
        if (c.ok) {
            EXPECT_NO_THROW(DataPacket::decode(bytes));
        } else {
            EXPECT_THROW(DataPacket::decode(bytes), DataSetError);
        }
    }
}

// A list of fields written from a text: names by commas, a name's nested fields in braces after it
// ("A,D{A,B},C"); the names shown by the decoded fields in the same form.
struct ListaCamposTexto
{
    // Writes the list that starts at position i and moves i past it. The names are first collected
    // and written afterwards, because a CBOR array announces its length before its elements. A
    // nested list is cut out as text and written by a call to this same method. Empty braces would
    // give a plain text field, since an empty nested text means there is no nested list.
    static void escribe(QCborStreamWriter &w, const QString &texto, qsizetype &i)
    {
        std::vector<std::pair<QString, QString>> campos; // name, its nested text
        while (i < texto.size() && texto.at(i) != u'}') {
            QString nombre;
            while (i < texto.size() && texto.at(i) != u',' && texto.at(i) != u'{' && texto.at(i) != u'}') {
                nombre += texto.at(i++);
            }
            QString anidados;
            if (i < texto.size() && texto.at(i) == u'{') {
                // Finds the matching brace by counting levels. In "A,D{A,B},C" the nested text
                // starts at 4, the count falls to zero at the brace at 7, and i ends at 8, so
                // mid(4, 3) gives "A,B". Braces have to be balanced, because the loop doesn't look
                // for the end of the text.
                const qsizetype desde = ++i;
                for (int nivel = 1; nivel > 0; ++i) {
                    nivel += texto.at(i) == u'{' ? 1 : texto.at(i) == u'}' ? -1 : 0;
                }
                anidados = texto.mid(desde, i - desde - 1);
            }
            campos.emplace_back(nombre, anidados);
            if (i < texto.size() && texto.at(i) == u',') {
                ++i;
            }
        }
        w.startArray(quint64(campos.size()));
        for (const auto &[nombre, anidados] : campos) {
            w.startArray(anidados.isEmpty() ? 6 : 7);
            w.append(nombre);
            // A plain name becomes a text field of size 10, and a name with braces becomes a
            // DataSet field (29) of size 0 with a seventh element. The loop below writes the
            // flags, values and bytes as zeros.
            w.append(quint64(anidados.isEmpty() ? 1 : 29));
            w.append(quint64(anidados.isEmpty() ? 10 : 0));
            for (int k = 0; k < 3; ++k) {
                w.append(quint64(0));
            }
            if (!anidados.isEmpty()) {
                qsizetype j = 0;
                escribe(w, anidados, j);
            }
            w.endArray();
        }
        w.endArray();
    }

    static QString lee(const std::vector<FieldDef> &campos)
    {
        QStringList nombres;
        for (const FieldDef &f : campos) {
            // Reverses escribe(): braces appear only where there are nested fields, and no spaces
            // are added, so the result can be compared directly with the text that the packet was
            // written from.
            nombres << f.name + (f.nestedFields.empty() ? QString() : u'{' + lee(f.nestedFields) + u'}');
        }
        return nombres.join(u',');
    }
};

// A nested list of fields has names of its own, and the names after it are still held against
// those before it, at every level. The names come back as each packet spells them, whatever
// packets came before.
TEST(DataPacket, aNestedListOfFieldsHasItsOwnNamesAndTheNamesAfterItAreHeldAgainstThoseBefore)
{
    // In "A,D{A},A" the nested A is allowed and the last A is not, because it repeats the first
    // one of its own list. A reader that forgot the outer names on leaving the nested list would
    // accept it. "A,D{B,E{A,B}},E" is good, because the two E belong to different lists.
    const struct
    {
        const char *campos;
        bool buena;
    } casos[] = {
        {"A,B", true},
        {"CB_CODIGO,D{CB_CODIGO,B},B", true},
        {"A,D{B},A", false},
        {"A,D{A},A", false},
        {"A,D{B},B", true},
        {"A,D{B,b}", false},
        {"A,D{B,E{B},B}", false},
        {"A,D{B,E{A}},a", false},
        {"A,D{B,E{A,B}},E", true},
        {"a,b", true},
    };
    // In the second round the names have all been read before, some of them in packets that were
    // refused. "A,B" and "a,b" must still come back in their own spelling, which a reader that
    // kept names by their folded form would get wrong.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.campos);
            DataPacketTestKit::Parts partes;
            const QString texto = QString::fromUtf8(caso.campos);
            partes.fields = [&texto](QCborStreamWriter &w) {
                qsizetype i = 0;
                ListaCamposTexto::escribe(w, texto, i);
            };
            partes.rowCount = 0;
            partes.rows = [](QCborStreamWriter &w) {
                w.startArray(0);
                w.endArray();
            };
            try {
                const PacketContent leido = DataPacket::decode(DataPacketTestKit::packet(partes));
                EXPECT_TRUE(caso.buena);
                EXPECT_EQ(ListaCamposTexto::lee(leido.fields), texto);
            } catch (const DataSetError &e) {
                EXPECT_FALSE(caso.buena) << e.what();
            }
        }
    }
}

TEST(DataPacket, aBadPacketLeavesTheDataSetAsItWas)
{
    ClientDataSet ds;
    DataPacketTestKit::fill(ds, 3);
    const QStringList before = DataPacketTestKit::rows(ds);
    QByteArray broken = ds.data();
    broken.chop(1);
    EXPECT_THROW(ds.setData(broken), DataSetError);
    EXPECT_TRUE(ds.isActive());
    EXPECT_EQ(DataPacketTestKit::rows(ds), before);
    // Of three rows only row 0 is edited by fill(), and that edit counts beside its insert. The
    // failed load therefore kept the log as well as the rows.
    EXPECT_EQ(ds.changeCount(), 3 + 1); // the inserts and the one edit of the fill
}

// Truncations at every length and random byte changes of valid packets: each gives a data set or
// a DataSetError, never a crash, a hang or another exception.
TEST(DataPacket, survivesTruncationsAndByteFlips)
{
    ClientDataSet source;
    DataPacketTestKit::fill(source, 7);
    // One packet of each kind: data, delta and reconcile. The last one takes its fields from the
    // delta and has two refusals, one of them without a context.
    const QByteArray packets[] = {
        source.data(), source.delta(),
        DataPacket::encodeReconcile(
            DataPacket::decode(source.delta()).fields,
            {{DeltaStatus::Inserted, 3, QStringLiteral("Violación de llave"), QStringLiteral("ID")},
             {DeltaStatus::Deleted, 9, QStringLiteral("No existe"), QString()}})};
    // A fixed seed with a generator whose sequence the standard defines, so a failing round
    // happens again in the next run.
    std::mt19937 random(20240611);
    int refused = 0;
    int accepted = 0;
    for (const QByteArray &valid : packets) {
        for (qsizetype n = 0; n < valid.size(); ++n) {
            // The packet is a single CBOR item that closes at its very last byte, so any shorter
            // piece of it, the empty one included, is incomplete and must be refused.
            EXPECT_THROW(DataPacket::decode(valid.left(n)), DataSetError) << "length " << n;
        }
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = valid;
            const int flips = 1 + int(random() % 3);
            for (int k = 0; k < flips; ++k) {
                // The position is drawn in its own statement, before the new byte, which fixes the
                // order of the two draws. The new byte may equal the old one, and a packet left
                // unchanged that way counts as accepted.
                const auto at = qsizetype(random() % std::uint32_t(bytes.size()));
                bytes[at] = char(random() % 256);
            }
            try {
                ClientDataSet target;
                const PacketContent content = DataPacket::decode(bytes);
                // Decoding alone isn't enough, since a damaged packet that is accepted must also
                // be usable. Data is loaded and read row by row, a reconcile is applied, and a
                // delta stops after decoding.
                if (content.kind == PacketKind::Data) {
                    target.setData(bytes);
                    (void)DataPacketTestKit::rows(target);
                } else if (content.kind == PacketKind::Reconcile) {
                    // A new data set in each round, because reconcile() changes the one it is
                    // called on and the damage of one packet would reach the next.
                    ClientDataSet copy;
                    copy.setData(source.data());
                    copy.events().onReconcileError = [](ClientDataSet &, UpdateKind, const ReconcileError &) {
                        return ReconcileAction::Cancel;
                    };
                    (void)copy.reconcile(bytes);
                }
                ++accepted;
            } catch (const DataSetError &) {
                ++refused;
            } catch (const Error &) {
                // A value read back through its text may not convert; the packet itself was read.
                ++accepted;
            }
        }
    }
    // Both outcomes must occur. If everything were refused, the code behind the decoder would
    // never have run; if nothing were, the changes would have done no harm.
    EXPECT_GT(refused, 0);
    EXPECT_GT(accepted, 0);
}

} // namespace cardo

namespace cardo {

TEST(DataPacketFile, isWrittenAndReadWholeAndAFailedWriteKeepsTheOldFile)
{
    testing::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("cdsPuesto.cds"));
    ClientDataSet source;
    DataPacketTestKit::fill(source, 5);
    source.saveToFile(path);
    ClientDataSet copy;
    copy.loadFromFile(path);
    EXPECT_EQ(DataPacketTestKit::rows(copy), DataPacketTestKit::rows(source));
    EXPECT_EQ(copy.changeCount(), 0);

    const QByteArray before = dir.readFile(QStringLiteral("cdsPuesto.cds"));
    ClientDataSet closed;
    // A data set that was never created can't be saved, and the attempt must not empty the file
    // already at that path. The next check compares its bytes.
    EXPECT_THROW(closed.saveToFile(path), DataSetError);
    EXPECT_EQ(dir.readFile(QStringLiteral("cdsPuesto.cds")), before);
    try {
        // The directory doesn't exist, so this save can't begin, and the message has to say that
        // writing failed.
        source.saveToFile(dir.filePath(QStringLiteral("no/existe/x.cds")));
        FAIL() << "written";
    } catch (const DataSetError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("No se pudo escribir el archivo '"))) << e.what();
    }
    EXPECT_THROW(copy.loadFromFile(dir.filePath(QStringLiteral("falta.cds"))), DataSetError);
    // Half of a good file stands for one that was cut short. After this load and the one of a
    // missing file, the copy still shows the rows of its first load.
    dir.writeFile(QStringLiteral("roto.cds"), before.left(before.size() / 2));
    EXPECT_THROW(copy.loadFromFile(dir.filePath(QStringLiteral("roto.cds"))), DataSetError);
    EXPECT_EQ(DataPacketTestKit::rows(copy), DataPacketTestKit::rows(source));
}

} // namespace cardo

namespace cardo {

TEST(ColumnStoreUtf8, acceptsWellFormedTextOnly)
{
    // Lengths and positions are chosen around a check that works in blocks: after 15 letters the ñ
    // takes bytes 15 and 16, on both sides of a 16-byte edge. F4 8F BF BF is the last code point,
    // U+10FFFF, and F4 90 80 80 is the first value past it. Some literals are split in two because
    // a hex escape takes in every hex digit that follows: "\xb1a" would be one escape, not ñ's
    // last byte and an a.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"empty", QByteArray(), true},
        {"ascii block", QByteArray(40, 'a'), true},
        {"accents across a block edge", QByteArray(15, 'a') + "\xc3\xb1" + QByteArray(20, 'b'), true},
        {"three and four bytes", QByteArray("\xe2\x9c\x93 \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf"),
         true},
        {"lone continuation", QByteArray(17, 'a') + "\x80", false},
        {"overlong two bytes", QByteArray("\xc0\xaf"), false},
        {"overlong three bytes", QByteArray("\xe0\x80\xaf"), false},
        {"surrogate", QByteArray(20, 'x') + "\xed\xa0\x80", false},
        {"above U+10FFFF", QByteArray("\xf4\x90\x80\x80"), false},
        {"cut at the end", QByteArray(16, 'a') + "\xe2\x9c", false},
        {"cut before ascii", QByteArray("\xc3") + QByteArray(20, 'a'), false},
        {"byte F5", QByteArray("\xf5\x80\x80\x80"), false},
        // A block whose ASCII before its first other byte is skipped.
        {"accent inside a block", QByteArray(10, 'a') + "\xc3\xb1" + QByteArray(30, 'b'), true},
        {"four bytes after ascii", QByteArray(9, 'a') + "\xf0\x9f\x98\x80" + QByteArray(40, 'c'), true},
        {"accent every few bytes", QByteArray("abc\xc3\xb1").repeated(25), true},
        {"continuation near the end", QByteArray(30, 'a') + "\x80" + QByteArray(3, 'a'), false},
        {"cut inside a block", QByteArray(12, 'a') + "\xe2\x9c" + QByteArray(20, 'a'), false},
        {"bad second byte", QByteArray(7, 'a') + "\xc3\x28" + QByteArray(20, 'a'), false},
        {"surrogate after ascii", QByteArray(5, 'x') + "\xed\xa0\x80" + QByteArray(20, 'x'), false},
        // Short texts, whose ASCII is looked at in two words that overlap.
        {"short code", QByteArray("B00XK"), true},
        {"short name with an accent",
         QByteArray("Pe\xc3\xb1"
                    "a"),
         true},
        {"continuation in the middle of a short text",
         QByteArray("ab\x80"
                    "cd"),
         false},
        {"continuation in the middle of fifteen bytes", QByteArray(7, 'a') + "\x80" + QByteArray(7, 'a'),
         false},
        {"short text cut at the end", QByteArray(7, 'a') + "\xc3", false},
        {"three bytes", QByteArray("ab\x80"), false},
        {"three bytes with an accent",
         QByteArray("\xc3\xb1"
                    "a"),
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColumnStore::isValidUtf8(c.bytes.constData(), std::size_t(c.bytes.size())), c.ok);
    }
}

} // namespace cardo

namespace cardo {

namespace {

// One value for a stream or a store: which storage and what.
struct DataPacketStreamValue
{
    enum Kind { Null, Integer, Real, Boolean, Text, Bytes } kind = Null;
    qint64 integer = 0;
    double real = 0;
    std::string text = {};
};

using Dpsv = DataPacketStreamValue;

void dataPacketStreamWrite(DataPacketStream &stream, int field, const Dpsv &v)
{
    switch (v.kind) {
    case Dpsv::Null:
        // A null goes in without a field number, so the stream must know its place from the order
        // of the calls. Callers therefore write one value for each field, from the first to the
        // last.
        stream.null();
        break;
    case Dpsv::Integer:
        stream.integer(field, v.integer);
        break;
    case Dpsv::Real:
        stream.real(field, v.real);
        break;
    case Dpsv::Boolean:
        stream.boolean(field, v.integer != 0);
        break;
    case Dpsv::Text:
        stream.text(field, v.text);
        break;
    case Dpsv::Bytes:
        stream.bytes(field, v.text);
        break;
    }
}

// The packet of the same rows through a column store, each value already in its field's storage.
QByteArray dataPacketStreamExpected(const std::vector<FieldDef> &fields,
                                    const std::vector<std::vector<Dpsv>> &rows)
{
    std::vector<StorageKind> kinds;
    for (const FieldDef &f : fields) {
        // storageKindOf() is dereferenced without a check, so the fields passed here must have a
        // type that a column store can hold.
        kinds.push_back(*storageKindOf(f.type));
    }
    ColumnStore store(kinds);
    for (const auto &row : rows) {
        for (int c = 0; c < int(row.size()); ++c) {
            const Dpsv &v = row[std::size_t(c)];
            if (v.kind == Dpsv::Null) {
                store.appendNull(c);
                continue;
            }
            // The column's storage decides which member is read, not the value's own kind. An
            // integer given for a Float column would be stored as 0, because its `real` is unset,
            // so callers pass rows already converted to their field's storage.
            switch (store.kind(c)) {
            case StorageKind::Int32:
                store.appendInt32(c, std::int32_t(v.integer));
                break;
            case StorageKind::Int64:
                store.appendInt64(c, v.integer);
                break;
            case StorageKind::Double:
                store.appendDouble(c, v.real);
                break;
            case StorageKind::Bool:
                store.appendBool(c, v.integer != 0);
                break;
            case StorageKind::Text:
            case StorageKind::Bytes:
                store.appendBytes(c, v.text);
                break;
            }
        }
        store.endSlot();
    }
    std::vector<ColumnStore::Slot> slotList(rows.size());
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        slotList[i] = ColumnStore::Slot(i);
    }
    // Slots are listed from 0 up, so the rows come out in the order they were written. The {1}
    // must be the same as the one given to the stream, or the packets would differ for a reason
    // other than their rows.
    return DataPacket::encode(PacketKind::Data, fields, {1}, store, slotList);
}

} // namespace

// Rows written value by value give the bytes of the codec's own encoding: every storage, nulls,
// the edges of the integer forms, accents, empty texts, no rows at all; and a value written in
// another storage than its field's comes out converted as the field takes it.
TEST(DataPacketStream, writesTheBytesOfTheCodecAndConvertsMixedColumns)
{
    const std::vector<FieldDef> fields = {
        {QStringLiteral("ENTERO"), FieldType::Integer, 0},
        {QStringLiteral("GRANDE"), FieldType::LargeInt, 0},
        {QStringLiteral("MONTO"), FieldType::Float, 0},
        {QStringLiteral("ACTIVO"), FieldType::Boolean, 0},
        {QStringLiteral("NOMBRE"), FieldType::WideString, 12},
        {QStringLiteral("FOTO"), FieldType::Blob, 0},
        {QStringLiteral("FECHA"), FieldType::Date, 0},
    };
    const Dpsv null;
    const auto integer = [](qint64 v) { return Dpsv{Dpsv::Integer, v}; };
    const auto real = [](double v) { return Dpsv{Dpsv::Real, 0, v}; };
    const auto text = [](const char *v) { return Dpsv{Dpsv::Text, 0, 0, v}; };
    // Takes a std::string where text() takes a C string, because a blob may contain zeros:
    // std::string("\0\xff", 2) keeps both bytes.
    const auto bytes = [](std::string v) { return Dpsv{Dpsv::Bytes, 0, 0, std::move(v)}; };
    const Dpsv yes{Dpsv::Boolean, 1};
    // 23 and -24 are the last integers that CBOR puts in a single byte, 255 is the last with one
    // more byte, and 65536 is the first to need four. In the third case the column is what counts:
    // 3 in the Float field becomes 3.0, 42 in the text field "42", and -7 in the blob field the
    // bytes "-7".
    const struct
    {
        const char *what;
        std::vector<std::vector<Dpsv>> written;
        std::vector<std::vector<Dpsv>> stored; // empty: as written
    } cases[] = {
        {"no rows", {}, {}},
        {"every storage and nulls",
         {{integer(23), integer(-24), real(1.5), yes, text("Peña Núñez"), bytes(std::string("\0\xff", 2)),
           real(45000.25)},
          {null, null, null, null, null, null, null},
          {integer(-2147483647 - 1), integer(9000000000000LL), real(-0.0), Dpsv{Dpsv::Boolean, 0}, text(""),
           bytes(""), real(1)},
          {integer(255), integer(65536), real(1e300), yes, text("Ávila"), bytes("x"), null}},
         {}},
        {"numbers in a Float, text and blob field, texts in a blob field",
         {{integer(1), integer(2), integer(3), null, integer(42), text("ab"), null},
          {integer(1), integer(2), real(2.5), null, real(0.1), integer(-7), null},
          {integer(1), integer(2), null, null, text("uno"), real(2.5), null}},
         {{integer(1), integer(2), real(3), null, text("42"), bytes("ab"), null},
          {integer(1), integer(2), real(2.5), null, text("0.1"), bytes("-7"), null},
          {integer(1), integer(2), null, null, text("uno"), bytes("2.5"), null}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // This stream knows how many fields there are but not their types, which come with
        // finish(). Values are therefore taken as they are written, and a mixed column can be
        // settled only at the end.
        DataPacketStream stream(fields.size(), 16);
        for (const auto &row : c.written) {
            stream.beginRow();
            for (int f = 0; f < int(row.size()); ++f) {
                dataPacketStreamWrite(stream, f, row[std::size_t(f)]);
            }
        }
        EXPECT_EQ(stream.rowCount(), c.written.size());
        const QByteArray packet = stream.finish(fields, {1});
        EXPECT_EQ(packet, dataPacketStreamExpected(fields, c.stored.empty() ? c.written : c.stored));
        EXPECT_NO_THROW(DataPacket::decode(packet));
    }
    // Rows of more megabytes than the stream keeps in one piece, with and without a conversion.
    for (const bool mixed : {false, true}) {
        SCOPED_TRACE(mixed);
        const std::vector<FieldDef> two = {{QStringLiteral("N"), FieldType::Float, 0},
                                           {QStringLiteral("T"), FieldType::WideString, 3000}};
        std::vector<std::vector<Dpsv>> written;
        std::vector<std::vector<Dpsv>> stored;
        for (int r = 0; r < 3000; ++r) {
            // The texts are 2000 to 2006 bytes long, about six million bytes over the 3000 rows.
            // Length and letter change from row to row, so a piece put back in the wrong place
            // would alter the packet.
            const std::string long_(std::size_t(2000 + r % 7), char('a' + r % 26));
            // In the mixed round only the very last row has an integer in the Float field. The
            // need to convert thus appears after all the rows before it have been written.
            written.push_back(
                {mixed && r == 2999 ? integer(r) : real(r + 0.5), Dpsv{Dpsv::Text, 0, 0, long_}});
            stored.push_back({real(mixed && r == 2999 ? r : r + 0.5), Dpsv{Dpsv::Text, 0, 0, long_}});
        }
        DataPacketStream stream(two.size(), 1024);
        for (const auto &row : written) {
            stream.beginRow();
            for (int f = 0; f < 2; ++f) {
                dataPacketStreamWrite(stream, f, row[std::size_t(f)]);
            }
        }
        EXPECT_EQ(stream.finish(two, {1}), dataPacketStreamExpected(two, stored));
    }
    // A text where the field takes numbers is the writer's fault.
    DataPacketStream wrong(1, 16);
    wrong.beginRow();
    // text() itself accepts the value. The mismatch is reported by finish(), once the field is
    // known to be an Integer, and as std::logic_error and not as DataSetError, which the tests
    // expect for bad packets.
    wrong.text(0, "uno");
    EXPECT_THROW(wrong.finish({{QStringLiteral("N"), FieldType::Integer, 0}}), std::logic_error);
}

// A stream with its fields first writes the rows after the header in one buffer, blobs in place,
// a row taken back leaving nothing of it; a data set reads it as the codec's own packet of the
// rows kept, whether the estimate held it or the buffer grew.
TEST(DataPacketStream, withItsFieldsFirstGivesTheRowsKeptInPlace)
{
    const std::vector<FieldDef> fields = {
        {QStringLiteral("ENTERO"), FieldType::Integer, 0},
        {QStringLiteral("MONTO"), FieldType::Float, 0},
        {QStringLiteral("ACTIVO"), FieldType::Boolean, 0},
        {QStringLiteral("NOMBRE"), FieldType::WideString, 12},
        {QStringLiteral("FOTO"), FieldType::Blob, 0},
    };
    const auto integer = [](qint64 v) { return Dpsv{Dpsv::Integer, v}; };
    const auto text = [](const char *v) { return Dpsv{Dpsv::Text, 0, 0, v}; };
    const auto bytes = [](std::string v) { return Dpsv{Dpsv::Bytes, 0, 0, std::move(v)}; };
    const std::vector<std::vector<Dpsv>> rows = {
        {integer(1), Dpsv{Dpsv::Real, 0, 1.5}, Dpsv{Dpsv::Boolean, 1}, text("Peña"),
         bytes(std::string("\0\xff", 2))},
        {integer(-2), Dpsv{}, Dpsv{}, text(""), Dpsv{}},
        {integer(300), Dpsv{Dpsv::Real, 0, -0.25}, Dpsv{Dpsv::Boolean, 0}, text("Núñez"),
         bytes(std::string(70000, 'x'))},
    };
    const auto dataOf = [](const QByteArray &packet) {
        ClientDataSet ds;
        ds.setData(packet);
        return ds.data();
    };
    // A row, its blobs in place, then taken back when asked.
    const auto writeRow = [&fields](DataPacketStream &stream, const std::vector<Dpsv> &row, bool drop) {
        stream.beginRow();
        for (int f = 0; f < int(fields.size()); ++f) {
            const Dpsv &v = row[std::size_t(f)];
            if (v.kind == Dpsv::Bytes) {
                // bytesRoom() gives a place for the blob inside the packet itself. It is filled at
                // once, before another write that may make the buffer grow and move.
                std::memcpy(stream.bytesRoom(f, v.text.size()), v.text.data(), v.text.size());
            } else {
                dataPacketStreamWrite(stream, f, v);
            }
        }
        if (drop) {
            stream.dropRow();
        }
    };
    // The blob of 70000 bytes doesn't fit in an estimate of 16, so the buffer has to grow, while
    // 1048576 bytes hold the whole packet from the start.
    for (const std::size_t estimate : {std::size_t(16), std::size_t(1) << 20}) {
        SCOPED_TRACE(estimate);
        DataPacketStream stream(fields, {1}, estimate);
        for (std::size_t r = 0; r <= rows.size(); ++r) {
            // A row that goes after its blob is written, then the next ones.
            const bool dropped = r == 1;
            // Four writes for three rows: r = 0 writes row 0, r = 1 writes row 2 and takes it
            // back, and r = 2 and r = 3 write rows 1 and 2. The row taken back is the one with the
            // large blob, so with the small estimate the buffer has already grown when the row
            // goes.
            const std::vector<Dpsv> &row = rows[dropped ? 2 : r - (r > 1)];
            writeRow(stream, row, dropped);
        }
        EXPECT_EQ(stream.rowCount(), rows.size());
        // Both packets are loaded and written again before they are compared, so this check holds
        // them to the same contents. The one further down compares bytes.
        EXPECT_EQ(dataOf(stream.finish()), dataOf(dataPacketStreamExpected(fields, rows)));
    }
    // Rows of every kind taken back, the first and the last too: the packet is byte for byte that
    // of the rows kept written alone, the counts and totals of its header included.
    const auto written = [&](const std::vector<bool> &drops) {
        DataPacketStream stream(fields, {}, 64);
        for (const bool drop : drops) {
            for (const std::vector<Dpsv> &row : rows) {
                writeRow(stream, row, drop);
            }
        }
        return stream.finish();
    };
    // Seven passes over the three rows, with the first, third, fifth and seventh taken back, leave
    // nine rows, the same nine that three kept passes write.
    EXPECT_EQ(written({true, false, true, false, true, false, true}), written({false, false, false}));
    DataPacketStream wrong(fields, {}, 64);
    wrong.beginRow();
    wrong.text(0, "uno");
    EXPECT_THROW(wrong.finish(), std::logic_error);
    // A stream made with only a number of fields can't offer room in place, and says so at the
    // call and not in finish().
    DataPacketStream firstOnly(fields.size(), 16);
    EXPECT_THROW(firstOnly.bytesRoom(4, 1), std::logic_error);
}

// Texts and blobs of every length up to past two words come back as they went, each byte in its
// place, through the stream and through a data set's own packet.
TEST(DataPacketStream, textsAndBlobsOfEveryShortLengthComeBackWhole)
{
    const std::vector<FieldDef> fields = {{QStringLiteral("T"), FieldType::WideString, 40},
                                          {QStringLiteral("B"), FieldType::Blob, 0}};
    DataPacketStream stream(fields.size(), 16);
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 40; ++n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
            // Neighbouring bytes are seven letters apart, and since 7 and 26 have no common
            // factor, any 26 in a row are different. A byte that is moved, repeated or lost
            // changes the text. Adding n also makes each length start with another letter than the
            // one before it.
            text += char('A' + (i * 7 + n) % 26);
        }
        texts.push_back(text);
        stream.beginRow();
        stream.text(0, text);
        stream.bytes(1, text);
    }
    ClientDataSet ds;
    ds.setData(stream.finish(fields));
    ASSERT_EQ(ds.recordCount(), int(texts.size()));
    // The first pass reads the packet of the stream, the second the one that the data set wrote
    // itself at the end of the first.
    for (int pass = 0; pass < 2; ++pass) {
        ds.first();
        for (const std::string &text : texts) {
            SCOPED_TRACE(text.size());
            EXPECT_EQ(ds.field(QStringLiteral("T")).asString().toStdString(), text);
            EXPECT_EQ(ds.field(QStringLiteral("B")).value().toByteArray().toStdString(), text);
            ds.next();
        }
        // The data set's own packet, written by the codec, reads back the same.
        const QByteArray again = ds.data();
        ds.setData(again);
    }
}

} // namespace cardo

namespace cardo {

// A reconcile packet may carry, as its eighth element, the delta of the values the server set in
// the rows it took: read back as it was written, and merged into those rows by the data set
// without a change of their own. Any other packet with eight elements, or values that are not new
// rows, is refused.
TEST(DataPacket, aReconcileCarriesTheValuesTheServerSet)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
    ds.addFieldDef({QStringLiteral("USUARIO"), FieldType::Integer});
    ds.createDataSet();
    for (int i = 1; i <= 2; ++i) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsInteger(i);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Uno"));
        ds.post();
    }
    // Makes the two rows the settled state, so that the delta taken below holds nothing but the
    // edit that follows.
    ds.mergeChangeLog();
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("Otro"));
    ds.post();
    const PacketContent delta = DataPacket::decode(ds.delta());
    // One edited row takes two records in the delta. The second one's id is what the server's
    // values refer to below.
    ASSERT_EQ(delta.recordIds.size(), 2u);

    const std::vector<FieldDef> campos = {{QStringLiteral("USUARIO"), FieldType::Integer}};
    ColumnStore store({StorageKind::Int32});
    store.appendInt32(0, 7);
    store.endSlot();
    // The server's values are a delta in their own right: a field list with just the fields that
    // were set, the status Inserted for each row, and the record id that says which sent row they
    // belong to.
    const QByteArray valores = DataPacket::encode(PacketKind::Delta, campos, {}, store, {0},
                                                  {DeltaStatus::Inserted}, {delta.recordIds[1]});
    const QByteArray reconcile = DataPacket::encodeReconcile(delta.fields, {});
    const QByteArray respuesta = DataPacket::withServerValues(reconcile, valores);
    // With no values to add the packet stays as it was, byte for byte, so it keeps its seven
    // elements.
    EXPECT_EQ(DataPacket::withServerValues(reconcile, {}), reconcile);
    EXPECT_EQ(DataPacket::decode(respuesta).serverValues, valores);

    ASSERT_TRUE(ds.reconcile(respuesta));
    // USUARIO has changed in the first row, but the value came from the server, so it isn't logged
    // and won't be sent back in the next delta.
    EXPECT_EQ(ds.changeCount(), 0);
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("USUARIO")).asInteger(), 7);
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("Otro"));
    ds.next();
    // The second row wasn't sent, so no value reaches it and its null stays.
    EXPECT_TRUE(ds.field(QStringLiteral("USUARIO")).isNull());
    EXPECT_TRUE(DataPacket::decode(ds.delta()).recordIds.empty());

    // Eight elements outside a reconcile, and values that are not new rows.
    const QByteArray comoDatos = DataPacket::encode(PacketKind::Data, campos, {}, store, {0});
    QByteArray ocho = comoDatos;
    // 0x88 is the CBOR head of an array of eight, and the 0x40 added below is an empty byte
    // string. The result is well-formed CBOR with an eighth element, so what is refused is that
    // element in a packet that isn't a reconcile.
    ocho[0] = char(0x88);
    ocho.append(char(0x40));
    EXPECT_THROW(DataPacket::decode(ocho), DataSetError);
    // Here the eighth element is allowed but holds a data packet, whose rows don't say which sent
    // rows they are for.
    EXPECT_THROW(DataPacket::decode(DataPacket::withServerValues(reconcile, comoDatos)), DataSetError);
    EXPECT_THROW(DataPacket::decode(respuesta.left(respuesta.size() - 1)), DataSetError);
}

// The texts that the server sets go into every row it took, not only the store's last one.
TEST(DataPacket, theServersTextsReachEveryNewRow)
{
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), FieldType::String, 20});
    ds.createDataSet();
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsInteger(i);
        ds.post();
    }
    const PacketContent delta = DataPacket::decode(ds.delta());
    ASSERT_EQ(delta.recordIds.size(), 3u);
    const std::vector<FieldDef> campos = {{QStringLiteral("NOMBRE"), FieldType::String, 20}};
    ColumnStore store({StorageKind::Text});
    // The first text is empty on purpose, and the third row gets none at all. The expected lines
    // tell the two apart: "1=" for the empty text and "3=null" for the row left alone.
    for (const char *nombre : {"", "Dos"}) {
        store.appendBytes(0, nombre);
        store.endSlot();
    }
    const QByteArray valores = DataPacket::encode(PacketKind::Delta, campos, {}, store, {0, 1},
                                                  {DeltaStatus::Inserted, DeltaStatus::Inserted},
                                                  {delta.recordIds[0], delta.recordIds[1]});
    ASSERT_TRUE(
        ds.reconcile(DataPacket::withServerValues(DataPacket::encodeReconcile(delta.fields, {}), valores)));
    EXPECT_EQ(ds.changeCount(), 0);
    QStringList filas;
    for (ds.first(); !ds.eof(); ds.next()) {
        const Field &nombre = ds.field(QStringLiteral("NOMBRE"));
        filas << ds.field(QStringLiteral("CODIGO")).asString() + QLatin1Char('=') +
                     (nombre.isNull() ? QStringLiteral("null") : nombre.asString());
    }
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1="), QStringLiteral("2=Dos"), QStringLiteral("3=null")}));
    // A later change of those rows starts from the server's values.
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("CODIGO")).setAsInteger(10);
    ds.post();
    // Two checks, because a null value also turns into an empty text. Together they say that the
    // old value is the server's empty text and not the null the row had when it was sent.
    EXPECT_TRUE(ds.field(QStringLiteral("NOMBRE")).oldValue().toString().isEmpty());
    EXPECT_FALSE(ds.field(QStringLiteral("NOMBRE")).oldValue().isNull());
}

// A server refusing many rows for one reason sends the same message for each: a message or
// context equal to the one before it is read into the same string, any other one, the empty text
// included, as it came.
TEST(DataPacket, aReconcileSharesEachRepeatedTextWithTheOneBefore)
{
    const std::vector<FieldDef> campos = {{QStringLiteral("CODIGO"), FieldType::Integer}};
    const QString a = QStringLiteral("Violación de llave primaria: código ñandú repetido");
    const QString b = QStringLiteral("Otro motivo");
    // Both lists have repeats, empty texts and a change back to an earlier text, at different
    // positions, so messages and contexts must each be compared with the one before them in their
    // own list.
    const std::vector<QString> mensajes = {a, a, QString(), QString(), b, a, a};
    const std::vector<QString> contextos = {QString(), QString(), b, b, b, QString(), a};
    std::vector<ReconcileEntry> rechazos;
    for (std::size_t i = 0; i < mensajes.size(); ++i) {
        rechazos.push_back({DeltaStatus::Inserted, quint64(10 + i), mensajes[i], contextos[i]});
    }
    const PacketContent leido = DataPacket::decode(DataPacket::encodeReconcile(campos, rechazos));
    ASSERT_EQ(leido.messages.size(), mensajes.size());
    ASSERT_EQ(leido.contexts.size(), contextos.size());
    for (std::size_t i = 0; i < mensajes.size(); ++i) {
        EXPECT_EQ(leido.messages[i], mensajes[i]) << i;
        EXPECT_EQ(leido.contexts[i], contextos[i]) << i;
        EXPECT_EQ(leido.recordIds[i], quint64(10 + i)) << i;
    }
    // Repeated texts share the string before them; a text that differs does not.
    for (const std::size_t i : {1u, 6u}) {
        // isSharedWith() asks whether two strings use the same block of memory, which equal
        // contents alone don't show. The repeated empty texts, such as message 3, are compared by
        // value above and not tested for sharing.
        EXPECT_TRUE(leido.messages[i].isSharedWith(leido.messages[i - 1])) << i;
    }
    EXPECT_TRUE(leido.contexts[3].isSharedWith(leido.contexts[2]));
    EXPECT_TRUE(leido.contexts[4].isSharedWith(leido.contexts[3]));
    EXPECT_FALSE(leido.messages[5].isSharedWith(leido.messages[4]));
    EXPECT_FALSE(leido.contexts[6].isSharedWith(leido.contexts[5]));
}

} // namespace cardo
