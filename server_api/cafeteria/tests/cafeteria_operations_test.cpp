/*
 * Checks that the operation table and the facade cover each other. Each entry pairs the address of
 * an operation constant with a lambda that makes the matching facade call, and the test server
 * works through the list. A new operation needs its constant, its place in the table, a facade
 * method and an entry here.
 */
#include "server_api/cafeteria/api_cliente_cafeteria.h"
#include "server_api/cafeteria/cafeteria_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(CafeteriaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteCafeteria &api = APIClienteCafeteria::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    OleVariant v;
    int n = 0;
    // The values are placeholders, since it is the operation reached that counts. The elements of
    // kCafeteriaOperations are copies of these constants, so their addresses differ from the
    // pointers stored here.
    const std::vector<ModuleOperationCall> calls = {
        {&kCafeteriaGetCafDiarias, [&] { api.getCafDiarias(e, 0, DateTime()); }},
        {&kCafeteriaGetCafInvita, [&] { api.getCafInvita(e, 0, DateTime()); }},
        {&kCafeteriaGetCafPeriodo, [&] { api.getCafPeriodo(e, 0, DateTime(), DateTime(), v); }},
        {&kCafeteriaGetComidas, [&] { api.getComidas(e, DateTime(), false); }},
        {&kCafeteriaGrabaCafDiarias, [&] { api.grabaCafDiarias(e, OleVariant(), n); }},
        {&kCafeteriaGrabaCafInvita, [&] { api.grabaCafInvita(e, OleVariant(), n); }},
        {&kCafeteriaGrabaComidas, [&] { api.grabaComidas(e, OleVariant(), n); }},
        {&kCafeteriaComidasGrupales, [&] { api.comidasGrupales(e, OleVariant()); }},
        {&kCafeteriaComidasGrupalesGetLista, [&] { api.comidasGrupalesGetLista(e, OleVariant()); }},
        {&kCafeteriaComidasGrupalesLista, [&] { api.comidasGrupalesLista(e, OleVariant(), OleVariant()); }},
        {&kCafeteriaCorregirFechasCafe, [&] { api.corregirFechasCafe(e, OleVariant()); }},
        {&kCafeteriaGetCasDiarias, [&] { api.getCasDiarias(e, 0, DateTime()); }},
        {&kCafeteriaGrabaCasDiarias, [&] { api.grabaCasDiarias(e, OleVariant(), n); }},
        {&kCafeteriaGetCaseta, [&] { api.getCaseta(e, DateTime(), false); }},
        {&kCafeteriaGrabaCaseta, [&] { api.grabaCaseta(e, OleVariant(), n); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::Cafeteria, cafeteriaOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::Cafeteria, calls);
    // Guards the module's own description: with the present table of 15 operations, operationCount
    // must be 15 too.
    EXPECT_EQ(int(cafeteriaOperations().size()), serverModuleInfo(ServerModule::Cafeteria).operationCount);
}

} // namespace cardo
