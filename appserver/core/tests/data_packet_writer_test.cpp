/*
 * Tests DataPacketWriter by adding rows and reading the packet back with DataPacket::decode, or
 * comparing it with what DataPacket::encode makes of the same rows. The first two tests try values
 * one at a time, where a misfit must raise an Error and leave no trace in the packet. The last one
 * covers whole packets of growing size and the order of use: rows first, then packet, after which
 * addRow throws a logic_error.
 */
#include "appserver/core/data_packet_writer.h"

#include "foundation/data_packet.h"
#include "foundation/error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cardo {

namespace {

// Each field type against the values at the edges of what it holds: a value that fits is added,
// one that does not is an Error that leaves the rows before it as they were, and the packet holds
// exactly the rows taken.
TEST(DataPacketWriter, checksEachValueAgainstItsField)
{
    // Kept as qint64 so that adding 1 in the cases gives a value just out of range and does not
    // overflow.
    constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
    const struct
    {
        // Integer types are tried at their last value and one past it, such as 65535 and 65536 for
        // Word. For the floating types not a number, infinity and a date of 1e12 must be refused,
        // though 1e12 is finite. The cell without a value is a null, which is taken.
        FieldType type;
        PacketCell cell;
        bool taken;
    } cases[] = {
        {FieldType::SmallInt, PacketCell::ofInteger(32767), true},
        {FieldType::SmallInt, PacketCell::ofInteger(-32768), true},
        {FieldType::SmallInt, PacketCell::ofInteger(32768), false},
        {FieldType::SmallInt, PacketCell::ofInteger(-32769), false},
        {FieldType::Word, PacketCell::ofInteger(65535), true},
        {FieldType::Word, PacketCell::ofInteger(-1), false},
        {FieldType::Word, PacketCell::ofInteger(65536), false},
        {FieldType::Integer, PacketCell::ofInteger(kInt32Max), true},
        {FieldType::Integer, PacketCell::ofInteger(kInt32Max + 1), false},
        {FieldType::LargeInt, PacketCell::ofInteger(std::numeric_limits<qint64>::min()), true},
        {FieldType::Boolean, PacketCell::ofInteger(1), true},
        {FieldType::Float, PacketCell::ofNumber(-1.5e300), true},
        {FieldType::Float, PacketCell::ofNumber(std::nan("")), false},
        {FieldType::Float, PacketCell::ofNumber(INFINITY), false},
        {FieldType::Date, PacketCell::ofNumber(46000), true},
        {FieldType::DateTime, PacketCell::ofNumber(1e12), false},
        {FieldType::String, PacketCell::ofBytes("Núñez"), true},
        {FieldType::Blob, PacketCell::ofBytes(std::string_view("\0\xFF", 2)), true},
        {FieldType::Integer, PacketCell(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        DataPacketWriter writer(
            {{QStringLiteral("CODIGO"), FieldType::Integer}, {QStringLiteral("VALOR"), c.type}});
        // A null fits each type tried here, so this row is always taken and shows whether a later
        // refusal disturbs it.
        const PacketCell first[] = {PacketCell::ofInteger(1), PacketCell()};
        writer.addRow(first, 2);
        // The good CODIGO comes before the value under test, so a refusal has to undo a row
        // already begun.
        const PacketCell row[] = {PacketCell::ofInteger(2), c.cell};
        bool refused = false;
        try {
            writer.addRow(row, 2);
        } catch (const Error &e) {
            refused = true;
            // The message must name VALOR, the field that failed, and not the first one of the
            // row.
            EXPECT_EQ(e.message(), QStringLiteral("El valor no cabe en el campo VALOR del paquete de datos"));
        }
        EXPECT_EQ(refused, !c.taken);
        // Decoding after a refusal shows that the bytes are still a well-formed packet: one row if
        // the value was refused, two if it was taken.
        const PacketContent back = DataPacket::decode(writer.packet());
        EXPECT_EQ(back.rows.slotCount(), c.taken ? 2u : 1u);
        EXPECT_EQ(writer.rowCount(), c.taken ? 2 : 1);
    }
}

// A Currency field keeps its amount in ten-thousandths: an amount as it is, a money column's
// double rounded to the nearest ten-thousandth, an integer as whole units; what no money column
// keeps exactly is refused.
TEST(DataPacketWriter, writesAmountsInTenThousandths)
{
    // The largest amount, in ten-thousandths, that a money column keeps exactly; it limits doubles
    // but not cells that already hold a Currency, where even the smallest qint64 passes.
    constexpr qint64 kMaxima = qint64(1) << 51;
    const struct
    {
        PacketCell cell;
        // The expected ten-thousandths, or nullopt for a refusal. 0.1 + 0.2 is slightly above 0.3
        // and must give 3000; the integer -25 gives -250000. Dividing the limit by 5000 instead of
        // 10000 makes an amount twice too large, and the limit taken as whole units would not even
        // fit a qint64 once scaled.
        std::optional<qint64> raw;
    } cases[] = {
        {PacketCell::ofCurrency(Currency::fromRaw(12345678)), 12345678},
        {PacketCell::ofCurrency(Currency::fromRaw(std::numeric_limits<qint64>::min())),
         std::numeric_limits<qint64>::min()},
        {PacketCell::ofNumber(1234.5678), 12345678},
        {PacketCell::ofNumber(0.1 + 0.2), 3000},
        {PacketCell::ofNumber(-0.30000000000000004), -3000},
        {PacketCell::ofNumber(double(kMaxima) / 10000), kMaxima},
        {PacketCell::ofNumber(double(kMaxima) / 5000), std::nullopt},
        {PacketCell::ofNumber(std::nan("")), std::nullopt},
        {PacketCell::ofInteger(-25), -250000},
        {PacketCell::ofInteger(kMaxima), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.number << " " << c.cell.integer);
        DataPacketWriter writer({{QStringLiteral("MONTO"), FieldType::Currency}});
        bool refused = false;
        try {
            writer.addRow(&c.cell, 1);
        } catch (const Error &) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.raw.has_value());
        const PacketContent back = DataPacket::decode(writer.packet());
        EXPECT_EQ(back.fields.at(0).type, FieldType::Currency);
        // An ASSERT, because reading row 0 below needs it to exist. With a single field, a refused
        // value leaves a packet with no rows.
        ASSERT_EQ(back.rows.slotCount(), c.raw ? 1u : 0u);
        if (c.raw) {
            // Compared as integers, so an error of one ten-thousandth would show.
            EXPECT_EQ(back.rows.int64At(0, 0), *c.raw);
        }
    }
}

// The rows go straight into the packet as they are added: the packet is the codec's own bytes for
// the same rows whatever the form of their count (one, two, three or five bytes), with a key
// field, and nothing may be added once the packet has been given.
TEST(DataPacketWriter, writesTheCodecsBytesForEveryRowCount)
{
    const std::vector<FieldDef> fields = {{QStringLiteral("CB_CODIGO"), FieldType::Integer},
                                          {QStringLiteral("PRETTYNAME"), FieldType::String, 60},
                                          {QStringLiteral("CB_SALARIO"), FieldType::Currency},
                                          {QStringLiteral("CB_FEC_ING"), FieldType::Date},
                                          {QStringLiteral("CB_ACTIVO"), FieldType::Boolean},
                                          {QStringLiteral("CB_FOTO"), FieldType::Blob}};
    // The counts sit on both sides of each change of form: 23 is the last in one byte, 255 in two
    // and 65535 in three, while 65536 takes five.
    for (const int rows : {0, 1, 23, 24, 255, 256, 65535, 65536}) {
        SCOPED_TRACE(rows);
        // The list holds positions in fields, so 0 makes CB_CODIGO the key; encode is given the
        // same list below.
        DataPacketWriter writer(fields, {0});
        // One storage kind for each field, in the same order: a Currency is kept as an Int64 and a
        // Date as a Double.
        ColumnStore store({StorageKind::Int32, StorageKind::Text, StorageKind::Int64, StorageKind::Double,
                           StorageKind::Bool, StorageKind::Bytes});
        for (int r = 0; r < rows; ++r) {
            const std::string name = "Núñez " + std::to_string(r);
            const PacketCell cells[] = {PacketCell::ofInteger(r),
                                        PacketCell::ofBytes(name),
                                        PacketCell::ofNumber(r * 0.25),
                                        PacketCell::ofNumber(45000 + r % 400),
                                        PacketCell::ofInteger(r % 2),
                                        r % 3 == 0 ? PacketCell()
                                                   : PacketCell::ofBytes(std::string_view("\0\xFF", 2))};
            writer.addRow(cells, std::size(cells));
            store.appendInt32(0, r);
            store.appendBytes(1, name);
            // The same amount as the writer's r * 0.25, already in ten-thousandths: row 3 is 0.75
            // there and 7500 here.
            store.appendInt64(2, qint64(r) * 2500);
            store.appendDouble(3, 45000 + r % 400);
            store.appendBool(4, r % 2 != 0);
            // Every third row has a null photo. The others hold a zero byte, so their length of 2
            // is given explicitly; without it the text would end at that zero.
            if (r % 3 == 0) {
                store.appendNull(5);
            } else {
                store.appendBytes(5, std::string_view("\0\xFF", 2));
            }
            store.endSlot();
        }
        std::vector<ColumnStore::Slot> lista(store.slotCount());
        // The list names the slots to encode and their order; 0, 1, 2 and so on takes every row as
        // it was added.
        std::iota(lista.begin(), lista.end(), ColumnStore::Slot(0));
        const QByteArray codec = DataPacket::encode(PacketKind::Data, fields, {0}, store, lista);
        EXPECT_EQ(writer.rowCount(), rows);
        EXPECT_TRUE(writer.packet() == codec);
        EXPECT_TRUE(writer.packet() == codec); // asked again, the same packet
        // These values would fit their fields, so the exception can only come from adding after
        // the packet was given. It is a logic_error, a misuse of the writer, and not the Error of
        // a bad value.
        const PacketCell more[] = {
            PacketCell::ofInteger(1), PacketCell(), PacketCell(), PacketCell(), PacketCell(), PacketCell()};
        EXPECT_THROW(writer.addRow(more, std::size(more)), std::logic_error);
        // The refused late row must not have changed the packet.
        EXPECT_EQ(DataPacket::decode(writer.packet()).rows.slotCount(), std::size_t(rows));
    }
}

} // namespace

} // namespace cardo
