/*
 * Checks that the table of operations and the facade cover each other, by pairing each descriptor
 * with a lambda that calls its facade method. The pairs go to the test server's helpers together
 * with danualnominaOperations(), and the size of that table is finally compared with the count
 * registered for the module.
 */
#include "server_api/danualnomina/api_cliente_danualnomina.h"
#include "server_api/danualnomina/danualnomina_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(DAnualNominaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteDAnualNomina &api = APIClienteDAnualNomina::getSingleton();
    // The lambdas below capture this record, the facade and the counter by reference and run only
    // inside the helpers, so these locals have to be declared ahead of the list and outlive it.
    const OleVariant e = ModuleTestServer::empresa();
    // Exists because grabaDeclaracionGlobales needs a variable in which to return its count; the
    // value is not checked here.
    int n = 0;
    // Rows follow the order of the operations table, which makes a gap easy to spot. The first
    // field is the address of the named constant, which is the same in every source file because
    // the constants are inline. Calls with a list or a delta pass an empty OleVariant, and the
    // others that take parameters build an empty parameter list.
    const std::vector<ModuleOperationCall> calls = {
        {&kDAnualNominaCalcularRepartoAhorro,
         [&] { api.calcularRepartoAhorro(e, VelaParams().varValues()); }},
        {&kDAnualNominaPagarAhorroGetLista, [&] { api.pagarAhorroGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaPagarAhorroLista,
         [&] { api.pagarAhorroLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaPagarAhorro, [&] { api.pagarAhorro(e, VelaParams().varValues()); }},
        {&kDAnualNominaCerrarAhorros, [&] { api.cerrarAhorros(e, VelaParams().varValues()); }},
        {&kDAnualNominaCerrarPrestamos, [&] { api.cerrarPrestamos(e, VelaParams().varValues()); }},
        {&kDAnualNominaCalcularPTU, [&] { api.calcularPTU(e, VelaParams().varValues()); }},
        {&kDAnualNominaPTUPago, [&] { api.ptuPago(e, VelaParams().varValues()); }},
        {&kDAnualNominaPTUPagoGetLista, [&] { api.ptuPagoGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaPTUPagoLista, [&] { api.ptuPagoLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaDeclaracionAnual, [&] { api.declaracionAnual(e, VelaParams().varValues()); }},
        {&kDAnualNominaDeclaracionAnualGetLista,
         [&] { api.declaracionAnualGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaDeclaracionAnualLista,
         [&] { api.declaracionAnualLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaGetDeclaracionGlobales, [&] { api.getDeclaracionGlobales(e); }},
        {&kDAnualNominaGrabaDeclaracionGlobales, [&] { api.grabaDeclaracionGlobales(e, OleVariant(), n); }},
        {&kDAnualNominaDeclaracionAnualCierre,
         [&] { api.declaracionAnualCierre(e, VelaParams().varValues()); }},
        {&kDAnualNominaDeclaraCredito, [&] { api.declaraCredito(e, VelaParams().varValues()); }},
        {&kDAnualNominaCreditoAplicado, [&] { api.creditoAplicado(e, VelaParams().varValues()); }},
        {&kDAnualNominaCreditoAplicadoGetLista,
         [&] { api.creditoAplicadoGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaCreditoAplicadoLista,
         [&] { api.creditoAplicadoLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaCalcularAguinaldo, [&] { api.calcularAguinaldo(e, VelaParams().varValues()); }},
        {&kDAnualNominaPagarAguinaldoGetLista,
         [&] { api.pagarAguinaldoGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaPagarAguinaldoLista,
         [&] { api.pagarAguinaldoLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaPagarAguinaldo, [&] { api.pagarAguinaldo(e, VelaParams().varValues()); }},
        {&kDAnualNominaISPTAnual, [&] { api.isptAnual(e, VelaParams().varValues()); }},
        {&kDAnualNominaISPTPagoGetLista, [&] { api.isptPagoGetLista(e, VelaParams().varValues()); }},
        {&kDAnualNominaISPTPagoLista, [&] { api.isptPagoLista(e, OleVariant(), VelaParams().varValues()); }},
        {&kDAnualNominaISPTPago, [&] { api.isptPago(e, VelaParams().varValues()); }},
        {&kDAnualNominaPrevioISR, [&] { api.previoISR(e, VelaParams().varValues()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::DAnualNomina, danualnominaOperations(), calls);
    // Receives the same list as the helper before it, so a lambda must be repeatable. Building the
    // parameters inside the lambda gives each run a fresh list.
    server.expectSavesRefuseACountWithoutRows(ServerModule::DAnualNomina, calls);
    // Catches an operation left out of the table: with 29 entries, operationCount has to be 29
    // too. The cast avoids comparing the span's unsigned size with a signed number.
    EXPECT_EQ(int(danualnominaOperations().size()),
              serverModuleInfo(ServerModule::DAnualNomina).operationCount);
}

} // namespace cardo
