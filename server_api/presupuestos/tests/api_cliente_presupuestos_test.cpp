/*
 * Pins both directions of the budget save: the exact JSON that the facade sends, and the result
 * and count that it takes from a reply.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/presupuestos/api_cliente_presupuestos.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClientePresupuestos, savesTheBudgetScenarios)
{
    const APIClientePresupuestos &api = APIClientePresupuestos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // This starting value goes out in the request, hence "ErrorCount":"0" in the expected JSON,
    // where the bytes ABC appear as the base64 text QUJD.
    int errorCount = 0;
    {
        ModuleTestServer server;
        server.expectGoldenRequests(
            ServerModule::Presupuestos,
            {
                {"GrabaEscenarios",
                 [&] { api.grabaEscenarios(empresa, OleVariant::fromByteArray("ABC"), errorCount); },
                 R"({"Empresa":)" + ModuleTestServer::empresaObjectJson() +
                     R"(,"oDelta":{"Content":"QUJD","tipo":"VarStream"},"ErrorCount":"0"})"},
            });
    }
    // The block above has ended the first server's life, so the two never overlap.
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":3,"Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(api.grabaEscenarios(empresa, OleVariant(), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 3);
}

} // namespace cardo
