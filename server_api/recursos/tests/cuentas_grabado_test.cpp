/*
 * Checks how a grid of account numbers is reduced to its real changes before it is saved. The
 * fixture builds and commits four rows, the tests edit them through cambia or directly,
 * preparaDelta removes rows whose number equals the previous one, and enDelta decodes what is
 * left. The second test covers the field names that are refused and a save with nothing to send.
 */
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/cuentas_grabado.h"

#include <gtest/gtest.h>

namespace cardo {

// A grid of electronic-banking accounts as the server gives it: employees 1 to 4 with their
// numbers, employee 4 without one.
class CuentasGrabadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer, 0});
        grid.addFieldDef({QStringLiteral("CB_BAN_ELE"), FieldType::String, 30});
        grid.addFieldDef({QStringLiteral("BANCAOLD"), FieldType::String, 30});
        grid.createDataSet();
        for (int e = 1; e <= 4; ++e) {
            grid.append();
            grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(e);
            // Employee 4 keeps both fields unset, which gives the tests a row whose current and
            // previous numbers are both empty.
            if (e < 4) {
                grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("100%1").arg(e));
                // BANCAOLD starts equal to CB_BAN_ELE and cambia never touches it, so it still
                // holds the old number after an edit: for employee 2, 1002.
                grid.field(QStringLiteral("BANCAOLD")).setAsString(QStringLiteral("100%1").arg(e));
            }
            grid.post();
        }
        // Merging the log makes the four rows the original state. Without it they would still
        // count as insertions, and the delta would hold more than the edits of each test.
        grid.mergeChangeLog();
    }

    // Edits and posts one number, leaving the cursor on that employee. It returns void because
    // ASSERT_TRUE needs that, and a failed locate ends this helper, not the calling test.
    void cambia(int empleado, const QString &numero)
    {
        ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado)));
        grid.edit();
        grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(numero);
        grid.post();
    }

    // The delta's rows: status and employee.
    std::vector<std::pair<DeltaStatus, int>> enDelta() const
    {
        const PacketContent delta = DataPacket::decode(grid.delta());
        std::vector<std::pair<DeltaStatus, int>> rows;
        for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
            if (delta.status[s] != DeltaStatus::Original) {
                // A modified row comes right after its original and marks the columns that did not
                // change. Column 0 is CB_CODIGO, so when only the number changed the employee is
                // read from slot s - 1. An inserted row has its own value in slot s.
                const bool usaOriginal = delta.status[s] == DeltaStatus::Modified && delta.isUnchanged(s, 0);
                rows.emplace_back(delta.status[s], delta.rows.int32At(0, usaOriginal ? s - 1 : s));
            }
        }
        return rows;
    }

    ClientDataSet grid;
};

TEST_F(CuentasGrabadoTest, rowsBackToTheirPreviousNumberLeaveTheDeltaAndNoneIsDeleted)
{
    cambia(1, QStringLiteral("2001"));
    cambia(2, QStringLiteral("9999"));
    cambia(2, QStringLiteral("1002")); // edited back to the number it had
    cambia(3, QStringLiteral("1003")); // the same number typed again
    cambia(4, QString());              // no number before, none now
    grid.append();                     // a new row whose number equals its empty previous value
    grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(9);
    grid.post();
    grid.append();
    grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(8);
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("8008"));
    grid.post();
    // The cursor is left on employee 1 with an open edit, to show that preparaDelta includes the
    // pending value and keeps the user's place.
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(1)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("3001")); // left unposted

    // The four rows taken out are employees 2, 3, 4 and the new 9. The field name is in lower case
    // here and in upper case further down, and both are accepted.
    EXPECT_EQ(CuentasGrabado::preparaDelta(grid, QStringLiteral("cb_ban_ele")), 4);
    const std::vector<std::pair<DeltaStatus, int>> esperado = {{DeltaStatus::Modified, 1},
                                                               {DeltaStatus::Inserted, 8}};
    EXPECT_EQ(enDelta(), esperado);
    // Employees 1 to 4 and 8 remain. Row 9 leaves the grid together with its insertion, while 2, 3
    // and 4 lose only their change.
    EXPECT_EQ(grid.recordCount(), 5);
    EXPECT_EQ(grid.field(QStringLiteral("CB_CODIGO")).asInteger(), 1);
    EXPECT_EQ(grid.field(QStringLiteral("CB_BAN_ELE")).asString(), QStringLiteral("3001"));
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    EXPECT_EQ(grid.field(QStringLiteral("CB_BAN_ELE")).asString(), QStringLiteral("1002"));

    // A row the user deleted stays a deletion: what the server does with it is its own.
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
    grid.deleteRecord();
    EXPECT_EQ(CuentasGrabado::preparaDelta(grid, QStringLiteral("CB_BAN_ELE")), 0);
    // The three rows are the modified 1, the inserted 8 and the deleted 3.
    EXPECT_EQ(enDelta().size(), 3u);
}

TEST_F(CuentasGrabadoTest, refusesOtherFieldsAndSendsNothingWithoutChanges)
{
    EXPECT_EQ(CuentasGrabado::campoAnterior(QStringLiteral("CB_CTA_VAL")), QStringLiteral("CTAVALOLD"));
    EXPECT_EQ(CuentasGrabado::campoAnterior(QStringLiteral("cb_cta_gas")), QStringLiteral("CTAGASOLD"));
    for (const char *campo : {"CB_FONACOT", "CB_SALARIO", ""}) {
        SCOPED_TRACE(campo);
        EXPECT_THROW(CuentasGrabado::campoAnterior(QString::fromLatin1(campo)), Error);
    }
    cambia(1, QStringLiteral("2001"));
    // CB_CTA_VAL is an accepted name, but this grid has no such field. The error must leave the
    // pending change of employee 1 in place, as the next count shows.
    EXPECT_THROW(CuentasGrabado::preparaDelta(grid, QStringLiteral("CB_CTA_VAL")), Error);
    EXPECT_EQ(grid.changeCount(), 1);

    ModuleTestServer server;
    const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
    // Back to 1001, the number in BANCAOLD, so no change is left to save.
    cambia(1, QStringLiteral("1001"));
    // Starts at 7 so that the 0 expected below proves graba wrote the count even though it sent
    // nothing.
    int errorCount = 7;
    EXPECT_FALSE(CuentasGrabado::graba(recursos, ModuleTestServer::empresa(), grid,
                                       QStringLiteral("CB_BAN_ELE"), errorCount));
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace cardo
