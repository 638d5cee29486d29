/*
 * Checks that the super module's operation list, its facade and its entry in the module table
 * agree. Each operation is paired with a lambda that calls its facade method, and the test server
 * runs its checks over those pairs, so a new operation needs a pair here too.
 */
#include "server_api/super/api_cliente_super.h"
#include "server_api/super/super_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(SuperOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteSuper &api = APIClienteSuper::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    int n = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kSuperGetEmpleados, [&] { api.getEmpleados(e, OleVariant()); }},
        {&kSuperGetTarjetasPeriodo, [&] { api.getTarjetasPeriodo(e, OleVariant()); }},
        {&kSuperGrabaTarjetaPeriodo, [&] { api.grabaTarjetaPeriodo(e, OleVariant(), n, OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Super, superOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::Super, calls);
    // Compares the list with the count in the module table, so an operation added to just one of
    // them fails here.
    EXPECT_EQ(int(superOperations().size()), serverModuleInfo(ServerModule::Super).operationCount);
}

} // namespace cardo
