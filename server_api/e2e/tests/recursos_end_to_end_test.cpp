/*
 * Loads the account and loan grids through APIClienteRecursos, edits them in a ClientDataSet,
 * sends the delta back and checks the outcome both in the reply and with SQL against the demo
 * database. The account test follows one number from the edited row through CuentasGrabado to the
 * stored column, then tries to give the same number to another employee. The loan test sends the
 * same kind of loan before and after a change in the rights table. Both rely on the account
 * numbers and employees that SetUp prepares, and log in before the first client call.
 */
#include "appserver/recursos/recursos_handlers.h"
#include "appserver/core/rights_table.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/recursos/cuentas_grabado.h"

#include <QDate>

namespace cardo {

// The account grids and the loan grid of the human-resources module client against the stand-in
// server.
class RecursosEndToEndTest : public EndToEndTest
{
protected:
    // Account values are derived from the employee code, so employee 2 gets 1002 and V-2; the
    // account test compares with these exact strings. The loop skips code 4, and that test expects
    // four grid rows against five rows in EMPLEADO.
    void SetUp() override
    {
        EndToEndTest::SetUp();
        dejaEmpleadosConocidos();
        for (const int e : {1, 2, 3, 5}) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE EMPLEADO SET CB_BAN_ELE = ?, CB_CTA_VAL = ? WHERE CB_CODIGO = ?"),
                    {QStringLiteral("100%1").arg(e), QStringLiteral("V-%1").arg(e), e});
        }
    }

    // Reads the column straight from the database, so a check sees what was stored and not what
    // the grid holds. The column name is spliced into the SQL text because a placeholder can stand
    // only for a value; pass a literal column name.
    QString columna(const char *campo, int empleado)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(QLatin1String(campo)),
                   {empleado})
            .toString();
    }

    // The row is only posted in the grid; nothing is saved until the caller sends grid.delta().
    static void recursosNuevoPrestamo(ClientDataSet &grid, int empleado, const char *tipo,
                                      const char *referencia)
    {
        grid.append();
        grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        grid.field(QStringLiteral("PR_TIPO")).setAsString(QString::fromLatin1(tipo));
        grid.field(QStringLiteral("PR_REFEREN")).setAsString(QString::fromLatin1(referencia));
        grid.field(QStringLiteral("PR_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2026, 4, 6)));
        grid.field(QStringLiteral("PR_STATUS")).setAsInteger(0);
        grid.field(QStringLiteral("PR_MONTO")).setAsFloat(2000);
        grid.field(QStringLiteral("PR_SALDO_I")).setAsFloat(0);
        grid.field(QStringLiteral("PR_SALDO")).setAsFloat(2000);
        grid.field(QStringLiteral("US_CODIGO")).setAsInteger(2);
        grid.post();
    }
};

TEST_F(RecursosEndToEndTest, anEditedAccountIsSavedAloneAndNoEmployeeIsDeleted)
{
    entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
    const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
    ClientDataSet grid;
    endToEndLoad(grid, recursos.getBancaElectronica(demoAdmin(), true, QStringLiteral("CB_BAN_ELE")));
    ASSERT_EQ(grid.recordCount(), 4);

    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("2002"));
    grid.post();
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("1003")); // the number it had
    grid.post();

    // Two rows were posted, but employee 3 went from 1003 to 1003, so only the change of employee
    // 2 from 1002 to 2002 is left to send.
    EXPECT_EQ(CuentasGrabado::preparaDelta(grid, QStringLiteral("CB_BAN_ELE")), 1);
    const PacketContent delta = DataPacket::decode(grid.delta());
    ASSERT_EQ(delta.status.size(), 2u); // the original and the new values of employee 2 alone
    EXPECT_EQ(delta.status[0], DeltaStatus::Original);
    EXPECT_EQ(delta.status[1], DeltaStatus::Modified);
    EXPECT_EQ(delta.rows.int32At(0, 0), 2);

    // Starts at -1 so that the 0 expected below can only have been written by the call.
    int errorCount = -1;
    const std::optional<OleVariant> reconcile =
        CuentasGrabado::graba(recursos, demoAdmin(), grid, QStringLiteral("CB_BAN_ELE"), errorCount);
    ASSERT_TRUE(reconcile.has_value());
    EXPECT_EQ(errorCount, 0);
    // The grid is saved a second time further down, so the accepted change is reconciled first.
    EXPECT_TRUE(grid.reconcile(reconcile->toByteArray()));
    EXPECT_EQ(columna("CB_BAN_ELE", 2), QStringLiteral("2002"));
    EXPECT_EQ(columna("CB_CTA_VAL", 2), QStringLiteral("V-2"));
    EXPECT_EQ(columna("CB_BAN_ELE", 3), QStringLiteral("1003"));
    // The delta named one of the five employees; the count shows that the rows it left out were
    // not taken as deletions.
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(), 5);

    // The number now belongs to employee 2: another employee may not have it.
    QString mensaje = QStringLiteral("basura");
    // The third argument is the employee who wants the number, here 1. The message starts with
    // junk text, so the comparison proves that the call replaced it.
    EXPECT_TRUE(recursos.existeBancaElectronica(demoAdmin(), QStringLiteral("2002"), 1, mensaje,
                                                QStringLiteral("CB_BAN_ELE")));
    EXPECT_EQ(mensaje,
              QString::fromUtf8(
                  "Banca Electrónica: el número 2002 ya lo tiene el empleado 2, Hernández Ruiz, José"));
    // Employee 2 asking for the number he already has is no clash, and the message is emptied
    // instead of keeping the text of the previous call.
    EXPECT_FALSE(recursos.existeBancaElectronica(demoAdmin(), QStringLiteral("2002"), 2, mensaje,
                                                 QStringLiteral("CB_BAN_ELE")));
    EXPECT_EQ(mensaje, QString());
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(1)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("2002"));
    grid.post();
    // The save is sent without asking existeBancaElectronica first, so the server itself has to
    // refuse the duplicate. A refused row still gives back a reply; the failure shows in
    // errorCount, and employee 1 keeps 1001.
    const std::optional<OleVariant> refused =
        CuentasGrabado::graba(recursos, demoAdmin(), grid, QStringLiteral("CB_BAN_ELE"), errorCount);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(columna("CB_BAN_ELE", 1), QStringLiteral("1001"));
}

TEST_F(RecursosEndToEndTest, theForcingFlagOfTheLoanGridCountsOnlyWithTheLoanRulesRight)
{
    RightsTable &rights = server->rights();
    // The first argument is the group of USUARIO. The mask 1 + 2 + 8 + 16 = 27 leaves out
    // kPrestamoSinReglas.
    rights.asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos, 1 | 2 | 8 | 16);
    sqlExec(demo(),
            QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_STATUS, PR_MONTO) "
                           "VALUES (1, 'A', 'VIEJO', 0, 500)"));
    entraComo(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
    const APIClienteRecursos &recursos = APIClienteRecursos::getSingleton();
    // Sends one new loan with the forcing flag, the last argument, set to true, and returns the
    // error count. A fresh grid for each call keeps a refused loan out of the next delta.
    const auto graba = [&](const char *referencia) {
        ClientDataSet grid;
        // Comes back with no rows although employee 1 already has a loan; it supplies the fields
        // that the new row is appended to.
        endToEndLoad(grid, recursos.getGridPrestamos(demoUsuario(), true));
        EXPECT_EQ(grid.recordCount(), 0);
        recursosNuevoPrestamo(grid, 1, "A", referencia);
        int errorCount = -1;
        recursos.grabaGridPrestamos(demoUsuario(), OleVariant::fromByteArray(grid.delta()), OleVariant(),
                                    errorCount, true);
        return errorCount;
    };
    const auto guardados = [&] {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = 1")).toInt();
    };
    const int antes = guardados();
    EXPECT_EQ(graba("NUEVO1"), 1);
    EXPECT_EQ(guardados(), antes);

    // Assigns the mask again with the extra bit while the session stays open, so the second
    // attempt differs from the first only in this right and the reference.
    rights.asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos,
                         1 | 2 | 8 | 16 | RecursosHandlers::kPrestamoSinReglas);
    EXPECT_EQ(graba("NUEVO2"), 0);
    EXPECT_EQ(guardados(), antes + 1);
}

} // namespace cardo
