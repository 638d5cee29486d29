/*
 * Checks APIClienteSuper against a ModuleTestServer: first the request bodies of the time card
 * calls, then the decoding of prepared answers, and last an answer whose count has the wrong name.
 * One iErrorCount runs through the whole test, so the later expectations rest on what the earlier
 * calls left in it.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/super/api_cliente_super.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClienteSuper, sendsAndReadsTheTimeCardsOfAPeriod)
{
    const APIClienteSuper &api = APIClienteSuper::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // Left without its closing brace, so that each expected body can append its further members
    // and then close the object.
    const std::string e = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
    VelaParams params;
    params.addBoolean(QStringLiteral("EsSupervisores"), true);
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"EsSupervisores","tipoDato":"boolean","valor":"True"}},"tipo":"VelaParams"})";
    // Not zero, so that the save's body shows the caller's own value going out, as the text "2".
    int iErrorCount = 2;
    {
        // The block ends this server before the next one is made.
        ModuleTestServer server;
        server.expectGoldenRequests(
            ServerModule::Super,
            {
                {"GetTarjetasPeriodo", [&] { api.getTarjetasPeriodo(empresa, params.varValues()); },
                 e + R"(,"Parametros":)" + paramsJson + "}"},
                // The count is named "iErrorCount" and goes before the delta.
                {"GrabaTarjetaPeriodo",
                 [&] {
                     api.grabaTarjetaPeriodo(empresa, params.varValues(), iErrorCount,
                                             OleVariant::fromByteArray("ABC"));
                 },
                 e + R"(,"Parametros":)" + paramsJson +
                     R"(,"iErrorCount":"2","oDelta":{"Content":"QUJD","tipo":"VarStream"}})"},
            });
    }
    ModuleTestServer server;
    // For a read the value itself is the result. The save's answer below wraps its value in an
    // object, beside the count.
    server.answer(ModuleTestServer::envelopeB(R"({"Content":"QUJD","tipo":"VarStream"})"));
    EXPECT_EQ(api.getEmpleados(empresa, params.varValues()), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeB(R"({"iErrorCount":"1","Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    // A count of 1 together with a reconcile packet is accepted: the packet is returned and the
    // count replaces the caller's.
    EXPECT_EQ(api.grabaTarjetaPeriodo(empresa, params.varValues(), iErrorCount, OleVariant()),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(iErrorCount, 1);
    // An answer that names the count "ErrorCount" fails.
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":{"Content":[],"tipo":"varEmpty"}})"));
    EXPECT_THROW(api.grabaTarjetaPeriodo(empresa, params.varValues(), iErrorCount, OleVariant()),
                 ServerError);
    // Still the 1 of the answer before, since the 0 under the other name was not stored.
    EXPECT_EQ(iErrorCount, 1);
}

} // namespace cardo
