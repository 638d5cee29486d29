/*
 * Ties the operation table of the module to its facade: each operation constant is paired with a
 * facade call that should send it, and the shared test server checks the pairs. A new operation
 * needs an entry here and in the table, and the table size must agree with the operation count of
 * the module's info record.
 */
#include "server_api/timbradocatalogos/api_cliente_timbrado_catalogos.h"
#include "server_api/timbradocatalogos/timbradocatalogos_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(TimbradoCatalogosOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteTimbradoCatalogos &api = APIClienteTimbradoCatalogos::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    int n = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kTimbradoCatalogosGetRSocial, [&] { api.getRSocial(e); }},
        {&kTimbradoCatalogosGrabaCatalogoRazonesSociales,
         [&] { api.grabaCatalogoRazonesSociales(e, 0, OleVariant(), n, VelaParams().varValues()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::TimbradoCatalogos, timbradoCatalogosOperations(),
                                             calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::TimbradoCatalogos, calls);
    EXPECT_EQ(int(timbradoCatalogosOperations().size()),
              serverModuleInfo(ServerModule::TimbradoCatalogos).operationCount);
}

} // namespace cardo
