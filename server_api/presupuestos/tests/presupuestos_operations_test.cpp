/*
 * Checks that the budget facade, its operation list and the registered operation count agree, with
 * the same helpers that larger modules use.
 */
#include "server_api/presupuestos/api_cliente_presupuestos.h"
#include "server_api/presupuestos/presupuestos_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(PresupuestosOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClientePresupuestos &api = APIClientePresupuestos::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    int n = 0;
    // The row points at the named descriptor, whereas presupuestosOperations() holds a copy of it,
    // so the two addresses differ although they describe one operation.
    const std::vector<ModuleOperationCall> calls = {
        {&kPresupuestosGrabaEscenarios, [&] { api.grabaEscenarios(e, OleVariant(), n); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Presupuestos, presupuestosOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::Presupuestos, calls);
    EXPECT_EQ(int(presupuestosOperations().size()),
              serverModuleInfo(ServerModule::Presupuestos).operationCount);
}

} // namespace cardo
