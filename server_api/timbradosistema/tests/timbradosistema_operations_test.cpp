#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"
#include "server_api/timbradosistema/timbradosistema_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(TimbradoSistemaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteTimbradoSistema &api = APIClienteTimbradoSistema::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    int n = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kTimbradoSistemaGetCuentasTimbrado, [&] { api.getCuentasTimbrado(); }},
        {&kTimbradoSistemaGrabaCuentasTimbrado, [&] { api.grabaCuentasTimbrado(OleVariant(), n); }},
        {&kTimbradoSistemaCrearBitacora, [&] { api.crearBitacora(e, 0, OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(
        ServerModule::TimbradoSistema, timbradoSistemaOperations(), calls,
        {QLatin1String("GetCuentasTimbrado"), QLatin1String("GrabaCuentasTimbrado")});
    EXPECT_EQ(int(timbradoSistemaOperations().size()),
              serverModuleInfo(ServerModule::TimbradoSistema).operationCount);
}

} // namespace cardo
