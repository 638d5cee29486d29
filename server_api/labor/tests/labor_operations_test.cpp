#include "server_api/labor/api_cliente_labor.h"
#include "server_api/labor/labor_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(LaborOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteLabor &api = APIClienteLabor::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    const std::vector<ModuleOperationCall> calls = {
        {&kLaborGetAreas, [&] { api.getAreas(e); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Labor, laborOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::Labor, calls);
    EXPECT_EQ(int(laborOperations().size()), serverModuleInfo(ServerModule::Labor).operationCount);
}

} // namespace cardo
