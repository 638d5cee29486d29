#include "server_api/core/dm_base_api.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/servermedico/api_cliente_server_medico.h"

#include "foundation/error.h"

#include <gtest/gtest.h>

namespace cardo {

// The medical-service module offers no operation: its facade names the module, and a call made
// through it anyway fails before anything is posted.
TEST(APIClienteServerMedico, namesAModuleWithoutOperations)
{
    const APIClienteServerMedico &api = APIClienteServerMedico::getSingleton();
    EXPECT_EQ(&api, &APIClienteServerMedico::getSingleton());
    EXPECT_EQ(api.module(), ServerModule::ServerMedico);
    EXPECT_EQ(api.moduleInfo().applicationName, QLatin1String("servermedico"));
    EXPECT_EQ(api.moduleInfo().libraryName, QLatin1String("ServerMedicoAPI"));
    EXPECT_EQ(api.moduleInfo().operationCount, 0);

    ModuleTestServer server;
    constexpr ServerOperation kServerMedicoNinguna{
        QLatin1String("Ninguna"), QLatin1String("Ninguna"), {}, ReplyShape::None};
    DMBaseAPI client(api.module());
    EXPECT_THROW(callOperation(client, kServerMedicoNinguna, RequestWriter()), Error);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace cardo
