/*
 * Checks the lookup tables facade and its operation list, with a ModuleTestServer for the calls.
 * One test sends every call and compares the bodies, another decodes prepared answers, and the
 * last two cover an answer without one of its members and counts that come without rows. Within a
 * test the same count variables pass from call to call, so later expectations depend on the
 * earlier calls.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/tablas/api_cliente_tablas.h"
#include "server_api/tablas/tablas_operations.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// The open start of each expected body. A case adds its own members and the closing brace, or the
// brace alone when the company is all that is sent.
static const std::string kTablasTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The wire form of the bytes ABC, which are "QUJD" in Base64.
static const std::string kTablasTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";

// Walks the list without naming operations, so a new entry is checked with no change here.
// members[0] requires that each operation has at least one member.
TEST(TablasOperations, listEveryOperationByItsName)
{
    const auto operations = tablasOperations();
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::Tablas).operationCount);
    for (const ServerOperation &operation : operations) {
        EXPECT_EQ(operation.resource, operation.name);
        EXPECT_EQ(operation.members[0].name, QLatin1String("Empresa"));
    }
}

TEST(APIClienteTablas, sendsEachRequestShape)
{
    const APIClienteTablas &api = APIClienteTablas::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    // The counts are not zero and the variants not empty, so that the end of the test can tell a
    // parameter left alone from one that was cleared.
    int errorCount = 4;
    int errorArt80 = 6;
    OleVariant oArt80 = OleVariant("lo que tenía");
    OleVariant oArt80Result = OleVariant(1);
    const struct
    {
        const char *resource;
        // Each lambda has a type of its own; std::function gives them one type that the table can
        // hold.
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"GetTabla", [&] { api.getTabla(empresa, 18); }, kTablasTestEmpresa + R"(,"iTabla":"18"})"},
        {"GrabaTabla", [&] { api.grabaTabla(empresa, 18, delta, errorCount); },
         kTablasTestEmpresa + R"(,"iTabla":"18","oDelta":)" + kTablasTestPacket + R"(,"ErrorCount":"4"})"},
        // The out parameter goes out, always empty.
        {"GetNumerica", [&] { api.getNumerica(empresa, -2, oArt80); },
         kTablasTestEmpresa + R"(,"Codigo":"-2","oArt80":{"Content":[],"tipo":"varEmpty"}})"},
        // Three members: the counters are not sent.
        {"GrabaNumerica",
         [&] { api.grabaNumerica(empresa, delta, OleVariant::null(), errorCount, errorArt80, oArt80Result); },
         kTablasTestEmpresa + R"(,"oDelta":)" + kTablasTestPacket +
             R"(,"oArt80":{"Content":["NULL"],"tipo":"varNull"}})"},
        {"GetPrioridadDescuento", [&] { api.getPrioridadDescuento(empresa); }, kTablasTestEmpresa + "}"},
        {"GrabaPrioridadDescuento", [&] { api.grabaPrioridadDescuento(empresa, delta, errorCount); },
         kTablasTestEmpresa + R"(,"oDelta":)" + kTablasTestPacket + R"(,"ErrorCount":"4"})"},
        {"GetUMA", [&] { api.getUMA(empresa); }, kTablasTestEmpresa + "}"},
    };
    // Seven rows for seven operations. An operation added to the list without a row here fails
    // this line.
    EXPECT_EQ(std::size(cases), tablasOperations().size());
    ModuleTestServer server;
    // One failure answers all the calls below. Because failed calls leave the counts alone,
    // errorCount is still 4 when GrabaPrioridadDescuento sends it, though two earlier rows passed
    // the same variable.
    server.answer(ModuleTestServer::failureB(QStringLiteral("La tabla 18 no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        try {
            c.call();
            // Records the failure and goes on, so that the request is still compared and the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // Reported is the kind for an error that the server states itself, whose text arrives
            // unchanged. An answer that lacks a member gives BadReply instead.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("La tabla 18 no existe"));
        }
        // The request has gone out by now although the call failed, so its body can be compared
        // after the catch.
        server.expectLastRequest(ServerModule::Tablas, QLatin1String(c.resource), c.body);
    }
    // A failed call changes no var parameter; the out parameters were cleared before it.
    EXPECT_EQ(errorCount, 4);
    EXPECT_EQ(errorArt80, 6);
    EXPECT_TRUE(oArt80.isEmpty());
    EXPECT_TRUE(oArt80Result.isEmpty());
}

TEST(APIClienteTablas, decodesEachReplyShape)
{
    const APIClienteTablas &api = APIClienteTablas::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // The whole "Result" is the function value.
    server.answer(ModuleTestServer::envelopeB(kTablasTestPacket));
    EXPECT_EQ(api.getUMA(empresa), OleVariant::fromByteArray("ABC"));

    // Out parameters, then "Result".
    int errorCount = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"2","Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    // The same packet is accepted with a count of 2 here and of 1 further down, so a save does not
    // need the count to match one exact packet.
    EXPECT_EQ(api.grabaTabla(empresa, 3, OleVariant::fromByteArray("d"), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 2);

    OleVariant oArt80;
    // "QQ==" is the single byte A and the packet is ABC, so swapping oArt80 with the result would
    // show.
    server.answer(ModuleTestServer::envelopeB(R"({"oArt80":{"Content":"QQ==","tipo":"VarStream"},"Result":)" +
                                              kTablasTestPacket + "}"));
    EXPECT_EQ(api.getNumerica(empresa, 1, oArt80), OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(oArt80, OleVariant::fromByteArray("A"));

    int errorArt80 = 0;
    OleVariant oArt80Result;
    // ErrorCount comes as the JSON number 0 and ErrorArt80 as the text "1", and both forms are
    // read as integers. A count of 0 goes with a null result, while the Article 80 count of 1
    // brings its own packet.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":0,"ErrorArt80":"1","oArt80Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() +
                                              R"(,"Result":{"Content":["NULL"],"tipo":"varNull"}})"));
    EXPECT_TRUE(api.grabaNumerica(empresa, OleVariant(), OleVariant(), errorCount, errorArt80, oArt80Result)
                    .isNull());
    // Held 2 from the save above, so 0 shows that the answer replaced it.
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(errorArt80, 1);
    EXPECT_EQ(oArt80Result, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
}

TEST(APIClienteTablas, failsOnAMissingMemberAfterStoringThoseBefore)
{
    const APIClienteTablas &api = APIClienteTablas::getSingleton();
    ModuleTestServer server;
    // Leaves out "ErrorArt80", the second member that grabaNumerica reads.
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":"3","oArt80Result":{"Content":[],"tipo":"varEmpty"},)"
                                    R"("Result":{"Content":[],"tipo":"varEmpty"}})"));
    int errorCount = 0;
    // The 9 must survive the call, while the 1 in the variant below must be gone after it.
    int errorArt80 = 9;
    OleVariant oArt80Result = OleVariant(1);
    try {
        api.grabaNumerica(ModuleTestServer::empresa(), OleVariant(), OleVariant(), errorCount, errorArt80,
                          oArt80Result);
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        EXPECT_EQ(e.message(),
                  QStringLiteral("A la respuesta de GrabaNumerica le falta el miembro \"ErrorArt80\""));
    }
    // ErrorCount was read before the gap, so its 3 stays with the caller. That 3 comes without
    // rows, but the missing member ends the call before the counts are checked.
    EXPECT_EQ(errorCount, 3);
    EXPECT_EQ(errorArt80, 9);
    // Empty because it was cleared before the call and not because of the answer, whose
    // "oArt80Result" is read after the missing member.
    EXPECT_TRUE(oArt80Result.isEmpty());

    // A reply whose "Result" is no object fails before anything is read.
    server.answer(R"({"Result":[],"Error":false})");
    EXPECT_THROW(api.grabaTabla(ModuleTestServer::empresa(), 1, OleVariant(), errorCount), ServerError);
    // Still the 3 that the numeric save stored.
    EXPECT_EQ(errorCount, 3);
}

// Each save's counts: the table's, and of the numeric tables the Article 80 table's too, whose
// counts come only in the answer.
TEST(APIClienteTablas, savesRefuseACountWithoutRows)
{
    const APIClienteTablas &api = APIClienteTablas::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    OleVariant v;
    int n = 0;
    int art80 = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kTablasGrabaTabla, [&] { api.grabaTabla(e, 7, OleVariant(), n); }},
        {&kTablasGrabaNumerica, [&] { api.grabaNumerica(e, OleVariant(), OleVariant(), n, art80, v); }},
        {&kTablasGrabaPrioridadDescuento, [&] { api.grabaPrioridadDescuento(e, OleVariant(), n); }},
    };
    ModuleTestServer server;
    // GrabaNumerica is named apart because its request has neither counter, whereas the other two
    // saves send "ErrorCount".
    server.expectSavesRefuseACountWithoutRows(ServerModule::Tablas, calls, {},
                                              {QLatin1String("GrabaNumerica")});
}

} // namespace cardo
