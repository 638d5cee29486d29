#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/labor/api_cliente_labor.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClienteLabor, readsTheAreasInTheArrayFormOfByteArrays)
{
    const APIClienteLabor &api = APIClienteLabor::getSingleton();
    // A byte-array element of the record goes in the nested array form.
    const OleVariant empresa = varArrayOf({OleVariant("Demo"), OleVariant::fromByteArray("ABC")});
    {
        ModuleTestServer server;
        server.expectGoldenRequests(
            ServerModule::Labor,
            {
                {"GetAreas", [&] { api.getAreas(empresa); },
                 R"({"Empresa":{"Content":[{"Valor":"Demo","Tipo":"OleStr"},{"Valor":[{"Valor":"65",)"
                 R"("Tipo":"Byte"},{"Valor":"66","Tipo":"Byte"},{"Valor":"67","Tipo":"Byte"},0],)"
                 R"("Tipo":"Array Byte"},0],"tipo":"VarArrayC"}})"},
            });
    }
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"Content":["QUJD"],"tipo":"VarStream"})")));
    EXPECT_EQ(api.getAreas(ModuleTestServer::empresa()), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["QUJD"])")));
    EXPECT_THROW(api.getAreas(ModuleTestServer::empresa()), ServerError);
}

} // namespace cardo
