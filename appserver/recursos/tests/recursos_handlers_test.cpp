/*
 * Exercises the server module Recursos through HTTP posts and checks both the answers and the rows
 * left in the demo company's database. The usual path is to read a grid packet into a
 * ClientDataSet, edit it there, post its delta back, then compare the refused-row messages and the
 * stored columns. The fixture resets accounts and loans before each test, and the numbers and
 * counts asserted rest on that seed. The request helpers send whatever `empresa` holds at the time
 * of the call, so a test that works as administrator changes it first. Rights are assigned on the
 * running server, in places between two posts of the same client.
 */
#include "appserver/recursos/recursos_handlers.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/sql_exec.h"
#include "appserver/recursos/prestamos_servidor.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/date_time.h"
#include "foundation/field.h"

#include <QDate>

namespace cardo {

// The account grids, the account check and the loan saves of the module "recursos", through HTTP.
class RecursosHandlersTest : public AppserverModuleTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because demo() reaches the database through `server`, and
        // the known employees must be in place before the UPDATEs below can find their rows.
        AppserverModuleTest::SetUp();
        dejaEmpleadosConocidos();
        // The loan tests count the loans they write: the demo's are left out.
        sqlExec(demo(), QStringLiteral("DELETE FROM PCAR_ABO"));
        sqlExec(demo(), QStringLiteral("DELETE FROM PRESTAMO"));
        // Employee 8 is not in this list, so no account is written for it here. A null `vales` is
        // bound as an empty QVariant and stored as SQL NULL, not as an empty text.
        const struct
        {
            int empleado;
            const char *banca;
            const char *vales;
        } cuentas[] = {{1, "1001", "V-1"}, {2, "1002", "V-2"}, {3, "1003", nullptr}, {5, "1005", nullptr}};
        for (const auto &c : cuentas) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE EMPLEADO SET CB_BAN_ELE = ?, CB_CTA_VAL = ? WHERE CB_CODIGO = ?"),
                    {QString::fromLatin1(c.banca),
                     c.vales ? QVariant(QString::fromLatin1(c.vales)) : QVariant(), c.empleado});
        }
    }

    // Sent as the Empresa parameter of each request. It starts as the ordinary user's, and has to
    // match the client in use: tests that post with admin() assign demoAdmin() to it.
    OleVariant empresa = demoUsuario();

    // Direct access to the tables, past the HTTP layer, so that a check on stored data does not
    // depend on the handlers under test.
    QSqlDatabase demo() { return server->storage().empresa(QStringLiteral("DEMO")); }

    // The column name is pasted into the statement because an identifier cannot be bound as a
    // parameter, so pass only literals from the tests. NULL and an empty text both come back as an
    // empty string.
    QString columna(const char *campo, int empleado)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(QLatin1String(campo)),
                   {empleado})
            .toString();
    }

    // `campo` is sent exactly as given, with no check on this side, which lets the tests ask for
    // names the server must refuse.
    AppserverTestReply getBanca(AppserverModuleClient &c, bool soloAltas, const QString &campo)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addBoolean(QLatin1String("lSoloAltas"), soloAltas);
        request.addText(QLatin1String("Campo"), campo);
        return c.post(ServerModule::Recursos, "GetBancaElectronica", request);
    }

    // ASSERT_FALSE returns only from this helper, not from the test that called it: on an error
    // answer the failure is recorded, `data` stays unloaded and the test goes on. Here the whole
    // result is the packet, while in a save's answer the packet is one member among the output
    // parameters.
    static void carga(ClientDataSet &data, const AppserverTestReply &reply)
    {
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        data.setData(jsonToOleVariant(reply.result()).toByteArray());
    }

    // Takes the delta as bytes and leaves the caller's grid as it was, so the same edits can be
    // posted again after the rights change.
    AppserverTestReply grabaBanca(AppserverModuleClient &c, const QByteArray &delta, const QString &campo)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(delta), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        request.addText(QLatin1String("Campo"), campo);
        return c.post(ServerModule::Recursos, "GrabaBancaElectronica", request);
    }

    // Mensaje goes out empty and is read back from the result under the same name, next to the yes
    // or no in Result.
    AppserverTestReply existe(AppserverModuleClient &c, const QString &banca, int empleado,
                              const QString &campo)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addText(QLatin1String("Banca"), banca);
        request.addInteger(QLatin1String("Empleado"), empleado);
        request.addText(QLatin1String("Mensaje"), QString());
        request.addText(QLatin1String("Campo"), campo);
        return c.post(ServerModule::Recursos, "ExisteBancaElectronica", request);
    }

    // The refused rows of a reconcile answer: their messages, in order.
    static QStringList rechazos(const AppserverTestReply &reply)
    {
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void.
        // After an error answer the decoding below therefore still runs.
        EXPECT_FALSE(reply.error()) << reply.body.constData();
        const PacketContent reconcile = DataPacket::decode(
            jsonToOleVariant(reply.result().value(QStringLiteral("Result")).toObject()).toByteArray());
        EXPECT_EQ(reconcile.kind, PacketKind::Reconcile);
        // The -1 default makes a missing ErrorCount fail even when there are no messages, where a
        // default of 0 would match the empty list.
        EXPECT_EQ(reply.result().value(QStringLiteral("ErrorCount")).toInt(-1),
                  int(reconcile.messages.size()));
        return QStringList(reconcile.messages.begin(), reconcile.messages.end());
    }

    // Adds one row to the local grid only; nothing reaches the server until a save posts the
    // delta. Status 0 makes it an active loan, the same value prestamoActivo() inserts.
    static void nuevoPrestamo(ClientDataSet &grid, int empleado, const char *tipo, const char *referencia)
    {
        grid.append();
        grid.field(QStringLiteral("CB_CODIGO")).setAsInteger(empleado);
        grid.field(QStringLiteral("PR_TIPO")).setAsString(QString::fromLatin1(tipo));
        grid.field(QStringLiteral("PR_REFEREN")).setAsString(QString::fromLatin1(referencia));
        grid.field(QStringLiteral("PR_FECHA")).setAsDateTime(DateTime::fromQDate(QDate(2026, 3, 2)));
        grid.field(QStringLiteral("PR_STATUS")).setAsInteger(0);
        grid.field(QStringLiteral("PR_MONTO")).setAsFloat(1500);
        grid.field(QStringLiteral("PR_SALDO_I")).setAsFloat(0);
        grid.field(QStringLiteral("PR_SALDO")).setAsFloat(1500);
        // A user number that is not the session's, put here so that a test can tell whether the
        // server stores its own value or the row's.
        grid.field(QStringLiteral("US_CODIGO")).setAsInteger(99);
        grid.post();
    }

    // Fetches the grid for its columns and expects no rows, even when PRESTAMO already holds
    // loans. Starting empty means the delta posted later holds just the rows the test appended.
    void gridPrestamos(AppserverModuleClient &c, ClientDataSet &grid)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        request.addBoolean(QLatin1String("SoloAltas"), true);
        carga(grid, c.post(ServerModule::Recursos, "GetGridPrestamos", request));
        EXPECT_EQ(grid.recordCount(), 0);
    }

    // `forzar` only asks for the rules to be skipped. Whether that is granted depends on the
    // user's rights, which the callers vary.
    AppserverTestReply grabaGrid(AppserverModuleClient &c, const ClientDataSet &grid, bool forzar)
    {
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(grid.delta()),
                         true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), OleVariant(), true);
        request.addInteger(QLatin1String("ErrorCount"), 0);
        request.addBoolean(QLatin1String("ForzarGrabarPrestamos"), forzar);
        return c.post(ServerModule::Recursos, "GrabaGridPrestamos", request);
    }

    // Counts loans of every status, including paid-off ones and those inserted straight into the
    // table, so expected totals must include the seeded rows.
    int prestamos(int empleado)
    {
        return sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE CB_CODIGO = ?"),
                         {empleado})
            .toInt();
    }

    // Inserts by SQL so that no loan rule can refuse the row. The reference 'VIEJO' marks it as
    // seeded, which lets a later query leave it out.
    void prestamoActivo(int empleado, const char *tipo)
    {
        sqlExec(demo(),
                QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_STATUS, PR_MONTO) "
                               "VALUES (?, ?, 'VIEJO', 0, 800)"),
                {empleado, QString::fromLatin1(tipo)});
    }
};

TEST_F(RecursosHandlersTest, anAccountSaveWritesOnlyTheEditedColumnAndDeletesNoEmployee)
{
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoCuentas,
                                   RecursosHandlers::kCuentaBancaElectronica);
    const auto c = usuario();
    ClientDataSet todos;
    // Without the filter the grid also brings employee 5, who has left, hence five rows against
    // the four of the next request.
    carga(todos, getBanca(*c, false, QStringLiteral("CB_BAN_ELE")));
    EXPECT_EQ(todos.recordCount(), 5);
    ClientDataSet grid;
    // The lower-case name is deliberate: the server has to accept the column in either case.
    carga(grid, getBanca(*c, true, QStringLiteral("cb_ban_ele")));
    ASSERT_EQ(grid.recordCount(), 4); // the active ones: 1, 2, 3 and 8
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(2)));
    EXPECT_EQ(grid.field(QStringLiteral("BANCAOLD")).asString(), QStringLiteral("1002"));
    EXPECT_EQ(grid.field(QStringLiteral("PRETTYNAME")).asString(), QString::fromUtf8("Hernández Ruiz, José"));
    // Only the requested account column travels, so a save from this grid has no value to offer
    // for the other one.
    EXPECT_EQ(grid.findField(QStringLiteral("CB_CTA_VAL")), nullptr);

    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("2002"));
    grid.post();
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(3)));
    // One delta now mixes an update, a deletion and a first number for employee 8. The deletion
    // must neither be refused nor reach the table.
    grid.deleteRecord();
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(8)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("1008"));
    grid.post();

    EXPECT_EQ(rechazos(grabaBanca(*c, grid.delta(), QStringLiteral("CB_BAN_ELE"))), QStringList());
    EXPECT_EQ(columna("CB_BAN_ELE", 2), QStringLiteral("2002"));
    // The other account and the surname, read from the same row, show that the update touched one
    // column.
    EXPECT_EQ(columna("CB_CTA_VAL", 2), QStringLiteral("V-2"));
    EXPECT_EQ(columna("CB_APE_PAT", 2), QString::fromUtf8("Hernández"));
    EXPECT_EQ(columna("CB_BAN_ELE", 8), QStringLiteral("1008"));
    // The deletion row changed nothing: the employee and the number are there.
    EXPECT_EQ(columna("CB_BAN_ELE", 3), QStringLiteral("1003"));
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM EMPLEADO")).toInt(), 5);
    EXPECT_EQ(columna("CB_BAN_ELE", 1), QStringLiteral("1001"));
}

TEST_F(RecursosHandlersTest, aNumberHeldByAnotherEmployeeIsFoundAndRefusedInASave)
{
    // Company and client are switched together, so the requests below run as administrator,
    // including the one for CB_FONACOT.
    empresa = demoAdmin();
    const auto c = admin();
    // Number 1002 belongs to employee 2: it is taken for employee 1, also with blanks around it,
    // but not for employee 2 itself. An empty number is never taken, and the search stays within
    // the given column, so 1002 is free under CB_FONACOT.
    const struct
    {
        const char *banca;
        int empleado;
        const char *campo;
        bool tomado;
    } cases[] = {
        {"1002", 1, "CB_BAN_ELE", true},  {" 1002 ", 1, "CB_BAN_ELE", true}, {"1002", 2, "CB_BAN_ELE", false},
        {"", 1, "CB_BAN_ELE", false},     {"9999", 1, "CB_BAN_ELE", false},  {"V-1", 3, "CB_CTA_VAL", true},
        {"1002", 1, "CB_FONACOT", false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << k.banca << " " << k.empleado << " " << k.campo);
        const AppserverTestReply reply =
            existe(*c, QString::fromLatin1(k.banca), k.empleado, QString::fromLatin1(k.campo));
        ASSERT_FALSE(reply.error()) << reply.body.constData();
        EXPECT_EQ(reply.result().value(QStringLiteral("Result")), QJsonValue(k.tomado));
        // The message must be present exactly when the number is taken, so a text left over on a
        // negative answer fails too.
        EXPECT_EQ(reply.result().value(QStringLiteral("Mensaje")).toString().isEmpty(), !k.tomado);
    }
    EXPECT_EQ(existe(*c, QStringLiteral("1002"), 1, QStringLiteral("CB_BAN_ELE"))
                  .result()
                  .value(QStringLiteral("Mensaje"))
                  .toString(),
              QString::fromUtf8(
                  "Banca Electrónica: el número 1002 ya lo tiene el empleado 2, Hernández Ruiz, José"));

    ClientDataSet grid;
    carga(grid, getBanca(*c, true, QStringLiteral("CB_BAN_ELE")));
    ASSERT_TRUE(grid.locate(QStringLiteral("CB_CODIGO"), OleVariant(1)));
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("1003"));
    grid.post();
    const QStringList refused = rechazos(grabaBanca(*c, grid.delta(), QStringLiteral("CB_BAN_ELE")));
    // Has to stop the test on a wrong size, since the next line reads element 0.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.at(0).contains(QStringLiteral("empleado 3"))) << refused.at(0).toStdString();
    EXPECT_EQ(columna("CB_BAN_ELE", 1), QStringLiteral("1001"));

    // A number changed by someone else since the grid was read is not overwritten.
    sqlExec(demo(), QStringLiteral("UPDATE EMPLEADO SET CB_BAN_ELE = '7777' WHERE CB_CODIGO = 1"));
    // No new locate is made: the cursor is still on employee 1. The grid was read when the number
    // was 1001 and the table now says 7777, so the save must report a changed record instead of
    // storing 4444.
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("4444"));
    grid.post();
    EXPECT_EQ(rechazos(grabaBanca(*c, grid.delta(), QStringLiteral("CB_BAN_ELE"))),
              QStringList{DataSetOperations::mensajeRegistroCambiado()});
    EXPECT_EQ(columna("CB_BAN_ELE", 1), QStringLiteral("7777"));
}

TEST_F(RecursosHandlersTest, refusesFieldsOutsideTheListAndSavesWithoutTheColumnsRight)
{
    const auto c = usuario();
    // The second entry starts with a listed name and goes on with more SQL, so comparing only the
    // beginning would let it through. The whole text has to match a permitted column.
    for (const char *campo : {"CB_SALARIO", "CB_BAN_ELE = NULL, CB_SALARIO", "", "CB_FONACOT"}) {
        SCOPED_TRACE(campo);
        EXPECT_TRUE(getBanca(*c, true, QString::fromLatin1(campo)).error());
    }
    EXPECT_TRUE(existe(*c, QStringLiteral("1"), 1, QStringLiteral("CB_SALARIO")).error());

    ClientDataSet grid;
    carga(grid, getBanca(*c, true, QStringLiteral("CB_BAN_ELE")));
    grid.first();
    grid.edit();
    grid.field(QStringLiteral("CB_BAN_ELE")).setAsString(QStringLiteral("5555"));
    grid.post();
    // The limited group holds right 25 and the others below 31, not the accounts right.
    const AppserverTestReply sinDerecho = grabaBanca(*c, grid.delta(), QStringLiteral("CB_BAN_ELE"));
    // A missing right fails the whole request with an error, unlike a number already taken, which
    // comes back as a refused row in a normal answer.
    EXPECT_TRUE(sinDerecho.error());
    EXPECT_TRUE(sinDerecho.message().contains(QString::fromUtf8("Banca Electrónica")))
        << sinDerecho.body.constData();
    // The right of another account does not let this one be changed.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoCuentas,
                                   RecursosHandlers::kCuentaTarjetaGasolina);
    // The same delta is posted again, so the only thing that differs from the first attempt is the
    // right just assigned.
    EXPECT_TRUE(grabaBanca(*c, grid.delta(), QStringLiteral("CB_BAN_ELE")).error());
    EXPECT_EQ(columna("CB_BAN_ELE", 1), QStringLiteral("1001"));
}

TEST_F(RecursosHandlersTest, theLoanGridForcesTheRulesOnlyWithTheLoanRulesRight)
{
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos,
                                   1 | 2 | 8 | 16);
    // This loan is what makes the type "A" row for employee 1 break the rules in each round.
    prestamoActivo(1, "A");
    const auto c = usuario();
    // Neither the right nor the flag is enough alone: only the last case, with both, may store the
    // rows that break the rules.
    const struct
    {
        bool conDerecho;
        bool forzar;
        bool grabado;
    } cases[] = {{false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    int referencia = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << "derecho " << k.conDerecho << " forzar " << k.forzar);
        server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos,
                                       1 | 2 | 8 | 16 |
                                           (k.conDerecho ? RecursosHandlers::kPrestamoSinReglas : 0));
        ClientDataSet grid;
        gridPrestamos(*c, grid);
        const QByteArray ref = QByteArray::number(++referencia);
        nuevoPrestamo(grid, 1, "A", ref.constData()); // a second active loan of the type
        nuevoPrestamo(grid, 5, "B", ref.constData()); // an employee who left
        // Employee 2 gets B, C, D and E in rounds 1 to 4, so that its row never becomes a second
        // active loan of one type. A further case needs another letter in this string.
        const QByteArray tipo(1, "BCDE"[referencia - 1]);
        nuevoPrestamo(grid, 2, tipo.constData(), ref.constData()); // within the rules
        // Counted before the save, because the seeded loan and earlier rounds remain in the table.
        // In the last round employee 1 goes from 1 to 2 and employee 5 from 0 to 1.
        const int antes1 = prestamos(1);
        const int antes5 = prestamos(5);
        const QStringList refused = rechazos(grabaGrid(*c, grid, k.forzar));
        EXPECT_EQ(refused.size(), k.grabado ? 0 : 2);
        // Keeps the at() calls within range when the size check above has already failed without
        // stopping the test.
        if (!k.grabado && refused.size() == 2) {
            EXPECT_EQ(refused.at(0),
                      QString::fromUtf8("El empleado 1 ya tiene un préstamo activo del tipo A"));
            EXPECT_EQ(refused.at(1), QString::fromUtf8("El empleado 5 está dado de baja"));
        }
        EXPECT_EQ(prestamos(1), antes1 + (k.grabado ? 1 : 0));
        EXPECT_EQ(prestamos(5), antes5 + (k.grabado ? 1 : 0));
        // The row within the rules is stored in every round, even beside two refused ones, so the
        // total equals the round number. A refusal therefore does not undo the rest of the save.
        EXPECT_EQ(prestamos(2), referencia);
    }
    // The user that recorded the loans is the session's, whatever the rows said.
    EXPECT_EQ(sqlScalar(demo(),
                        QStringLiteral("SELECT COUNT(*) FROM PRESTAMO WHERE US_CODIGO <> 2 AND PR_REFEREN <> "
                                       "'VIEJO'"))
                  .toInt(),
              0);

    // Without the right to add loans nothing is saved.
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos,
                                   1 | 16 | 32);
    ClientDataSet grid;
    gridPrestamos(*c, grid);
    nuevoPrestamo(grid, 3, "A", "X");
    // Forcing does not replace the right to add: the request itself fails, so there is no
    // reconcile answer to read.
    EXPECT_TRUE(grabaGrid(*c, grid, true).error());
    EXPECT_EQ(prestamos(3), 0);
}

// A grid save's rules look at the loans each employee already holds: a limit over active loans
// counts an active one of the table and not a paid-off one, besides the save's own; an employee who
// does not exist is refused by number.
TEST_F(RecursosHandlersTest, theLoanGridRulesCountTheLoansEachEmployeeAlreadyHolds)
{
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos,
                                   1 | 2 | 8 | 16);
    // The existing rules are cleared so that the one inserted below is the only configured limit
    // that can refuse a row.
    sqlExec(demo(), QStringLiteral("DELETE FROM REGLAPREST"));
    // Deleting before inserting leaves one row for this setting, whatever the demo data held.
    sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"),
            {PrestamosServidor::kGlobalValidaReglas});
    sqlExec(demo(), QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (?, 'S')"),
            {PrestamosServidor::kGlobalValidaReglas});
    // The rule under test allows two loans and counts active ones. Its label 'Dos activos' is also
    // the refusal message expected below.
    sqlExec(demo(),
            QStringLiteral("INSERT INTO REGLAPREST (RP_CODIGO, RP_LETRERO, RP_ACTIVO, RP_LIMITE, RP_TOPE, "
                           "RP_PRE_STS, RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN, RP_ORDEN) VALUES (7, "
                           "'Dos activos', 'S', 2, '', 0, 'N', 2, 0, 0, 7)"));
    // Employee 3 starts with one active loan and employee 2 with a paid-off one, the only
    // difference between them before the save.
    prestamoActivo(3, "A");
    sqlExec(demo(),
            QStringLiteral("INSERT INTO PRESTAMO (CB_CODIGO, PR_TIPO, PR_REFEREN, PR_STATUS, PR_MONTO) "
                           "VALUES (2, 'A', 'SALDADO', 1, 800)"));
    const auto c = usuario();
    ClientDataSet grid;
    gridPrestamos(*c, grid);
    // Rows are judged in order, with earlier ones of the same save counted. Employee 3 has 1
    // active loan, reaches 2 with B and is refused at C; employee 2 starts from 0 and reaches 2
    // with both. Types B and C avoid the separate refusal for a repeated active type.
    nuevoPrestamo(grid, 3, "B", "1");
    nuevoPrestamo(grid, 2, "B", "1");
    nuevoPrestamo(grid, 3, "C", "2"); // the third active loan of employee 3
    nuevoPrestamo(grid, 2, "C", "2"); // the paid-off loan does not count
    nuevoPrestamo(grid, 99999, "B", "1");
    EXPECT_EQ(rechazos(grabaGrid(*c, grid, false)),
              QStringList({QStringLiteral("Dos activos"), QStringLiteral("El empleado 99999 no existe")}));
    // One seeded loan plus B for employee 3; the paid-off one plus B and C for employee 2.
    EXPECT_EQ(prestamos(3), 2);
    EXPECT_EQ(prestamos(2), 3);
    EXPECT_EQ(prestamos(99999), 0);
}

TEST_F(RecursosHandlersTest, theLoanHistorySaveReturnsTheRuleMessageAndHonoursItsFlagOnlyWithTheRight)
{
    prestamoActivo(3, "A");
    // Captures by reference, so `empresa` is read at each call and the later change to the
    // administrator's company takes effect here. The row repeats the type of the loan employee 3
    // already holds, so it breaks a rule every time.
    const auto graba = [&](AppserverModuleClient &c, bool grabaPrestamo) {
        ClientDataSet grid;
        gridPrestamos(c, grid);
        nuevoPrestamo(grid, 3, "A", "NUEVO");
        RestRequest request;
        oleVariantToJson(request.addMember(QLatin1String("Empresa")), empresa, true);
        oleVariantToJson(request.addMember(QLatin1String("Parametros")), OleVariant(), true);
        oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray(grid.delta()),
                         true);
        request.addBoolean(QLatin1String("GrabaPrestamo"), grabaPrestamo);
        // Sent with an old text on purpose: the server must replace it with the rule's message, or
        // empty it when the save succeeds.
        request.addText(QLatin1String("Mensaje"), QStringLiteral("de la vez anterior"));
        request.addInteger(QLatin1String("ErrorCount"), 0);
        return c.post(ServerModule::Recursos, "GrabaPrestamos", request);
    };
    server->rights().asignaDerecho(2, QStringLiteral("DEMO"), RecursosHandlers::kDerechoPrestamos, 1 | 2 | 8);
    const auto c = usuario();
    // Without the right, the flag must change nothing: both rounds give the same refusal and leave
    // only the seeded loan. That is also why the reference NUEVO can be sent again.
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        const AppserverTestReply reply = graba(*c, flag);
        EXPECT_EQ(rechazos(reply).size(), 1);
        EXPECT_EQ(reply.result().value(QStringLiteral("Mensaje")).toString(),
                  QString::fromUtf8("El empleado 3 ya tiene un préstamo activo del tipo A"));
        EXPECT_EQ(prestamos(3), 1);
    }
    empresa = demoAdmin();
    const auto a = admin();
    const AppserverTestReply reply = graba(*a, true);
    // The administrator's save with the flag set goes through, so the seeded loan and the new one
    // make two.
    EXPECT_EQ(rechazos(reply), QStringList());
    EXPECT_EQ(reply.result().value(QStringLiteral("Mensaje")).toString(), QString());
    EXPECT_EQ(prestamos(3), 2);
}

} // namespace cardo
