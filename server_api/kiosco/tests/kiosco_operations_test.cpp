#include "server_api/kiosco/api_cliente_kiosco.h"
#include "server_api/kiosco/kiosco_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(KioscoOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteKiosco &api = APIClienteKiosco::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    OleVariant v;
    int n = 0;
    // The carousels' information count in a variable of its own, so that it is checked by itself.
    int n2 = 0;
    const std::vector<ModuleOperationCall> calls = {
        {&kKioscoGetGlobales, [&] { api.getGlobales(); }},
        {&kKioscoGrabaGlobales, [&] { api.grabaGlobales(OleVariant(), n); }},
        {&kKioscoGetTabla, [&] { api.getTabla(0); }},
        {&kKioscoGetCarruselesInfo, [&] { api.getCarruselesInfo(QString()); }},
        {&kKioscoGrabaCarruseles,
         [&] { api.grabaCarruseles(OleVariant(), OleVariant(), QString(), v, n, n2); }},
        {&kKioscoReseteaPassword, [&] { api.reseteaPassword(e, OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Kiosco, kioscoOperations(), calls,
                                             {QLatin1String("GetGlobales"), QLatin1String("GrabaGlobales"),
                                              QLatin1String("GetTabla"), QLatin1String("GetCarruselesInfo"),
                                              QLatin1String("GrabaCarruseles")});
    server.expectSavesRefuseACountWithoutRows(ServerModule::Kiosco, calls);
    EXPECT_EQ(int(kioscoOperations().size()), serverModuleInfo(ServerModule::Kiosco).operationCount);
}

} // namespace cardo
