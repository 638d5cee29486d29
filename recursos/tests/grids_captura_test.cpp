#include "recursos/grids_captura.h"

#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/field.h"

#include <gtest/gtest.h>

namespace cardo {

namespace {

// A capture grid as read from the server: code, name and amount, in name order.
void gcGrid(ClientDataSet &g, int filas)
{
    g.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    g.addFieldDef({QStringLiteral("PRETTYNAME"), FieldType::String, 40});
    g.addFieldDef({QStringLiteral("PR_MONTO"), FieldType::Currency});
    g.createDataSet();
    const char *const nombres[] = {"Núñez, Íñigo", "Martínez, José", "Martín, Sofía", "Peña, María Inés"};
    for (int i = 0; i < filas; ++i) {
        g.append();
        g.field(QStringLiteral("CB_CODIGO")).setAsInteger(i + 1);
        g.field(QStringLiteral("PRETTYNAME")).setAsString(QString::fromUtf8(nombres[i % 4]));
        g.field(QStringLiteral("PR_MONTO")).setAsCurrency(Currency::fromRaw(1000000 * (i + 1)));
        g.post();
    }
    g.mergeChangeLog();
    g.setIndexFieldNames(QStringLiteral("PRETTYNAME;CB_CODIGO"));
}

void gcEdita(ClientDataSet &g, int codigo, const QString &nombre)
{
    ASSERT_TRUE(g.locate(QStringLiteral("CB_CODIGO"), OleVariant(codigo)));
    g.edit();
    g.field(QStringLiteral("PRETTYNAME")).setAsString(nombre);
    g.post();
}

} // namespace

// Rows typed back to what they held and new rows left blank leave the changes; what the user
// really changed stays, with the cursor on its row.
TEST(PodaGridCaptura, dropsTheRowsThatCarryNothingAndKeepsTheRest)
{
    ClientDataSet g;
    gcGrid(g, 8);
    gcEdita(g, 2, QStringLiteral("Otro"));
    gcEdita(g, 2, QString::fromUtf8("Martínez, José")); // typed back
    gcEdita(g, 5, QString::fromUtf8("Núñez, Íñigo"));   // the same text written again
    gcEdita(g, 3, QString::fromUtf8("Martín Ávila, Sofía"));
    ASSERT_TRUE(g.locate(QStringLiteral("CB_CODIGO"), OleVariant(7)));
    g.deleteRecord();
    g.append(); // blank
    g.post();
    g.append(); // typed and cleared again
    g.field(QStringLiteral("PR_MONTO")).setAsCurrency(Currency::fromRaw(5));
    g.field(QStringLiteral("PR_MONTO")).clear();
    g.post();
    g.append();
    g.field(QStringLiteral("CB_CODIGO")).setAsInteger(20);
    g.post();
    ASSERT_TRUE(g.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
    const RecordId cursor = g.bookmark();
    g.edit(); // left in edit with nothing typed

    EXPECT_EQ(podaGridCaptura(g), 4);
    EXPECT_EQ(g.bookmark(), cursor);
    EXPECT_EQ(g.recordCount(), 8);
    const PacketContent d = DataPacket::decode(g.delta());
    ASSERT_EQ(d.status.size(), 4u);
    EXPECT_EQ(d.status[0], DeltaStatus::Original);
    EXPECT_EQ(d.rows.int32At(0, 0), 3);
    EXPECT_EQ(d.status[1], DeltaStatus::Modified);
    EXPECT_EQ(d.status[2], DeltaStatus::Inserted);
    EXPECT_EQ(d.rows.int32At(0, 2), 20);
    EXPECT_EQ(d.status[3], DeltaStatus::Deleted);
    EXPECT_EQ(d.rows.int32At(0, 3), 7);
    EXPECT_EQ(podaGridCaptura(g), 0);
}

// A grid where only blank rows were added has nothing left to send, and the cursor is on a row.
TEST(PodaGridCaptura, aGridOfBlankNewRowsHasNoChangesLeft)
{
    ClientDataSet g;
    gcGrid(g, 3);
    for (int i = 0; i < 3; ++i) {
        g.append();
        g.post();
    }
    EXPECT_EQ(podaGridCaptura(g), 3);
    EXPECT_EQ(g.changeCount(), 0);
    EXPECT_EQ(g.recordCount(), 3);
    EXPECT_FALSE(g.eof());
    EXPECT_EQ(DataPacket::decode(g.delta()).status.size(), 0u);
}

} // namespace cardo
