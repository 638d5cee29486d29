/*
 * Ties the stamping operation table to its facade. Each operation constant is paired with a lambda
 * that makes the matching facade call with minimal arguments, and the test server compares these
 * pairs with the table. The values sent and returned do not matter here; the request and reply
 * contents have their own tests.
 */
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "server_api/timbradonomina/timbradonomina_operations.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(TimbradoNominaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteTimbradoNomina &api = APIClienteTimbradoNomina::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    // Shared by the lambdas that need a by-reference argument. They capture it by reference, so v
    // and s must outlive the list of calls and may change from one call to the next.
    OleVariant v;
    QString s;
    const std::vector<ModuleOperationCall> calls = {
        {&kTimbradoNominaTimbrarNominasLista,
         [&] { api.timbrarNominasLista(e, OleVariant(), OleVariant()); }},
        {&kTimbradoNominaTimbrarNominasGetLista, [&] { api.timbrarNominasGetLista(e, OleVariant()); }},
        {&kTimbradoNominaGetLookupEmpleado, [&] { api.getLookupEmpleado(e, 0, v, 0); }},
        {&kTimbradoNominaGetEmpleadosBuscadosDevExTimbrado,
         [&] { api.getEmpleadosBuscadosDevExTimbrado(e, QString()); }},
        {&kTimbradoNominaGetEmpleadosBuscadosDevExTimbradoAvanzada,
         [&] {
             api.getEmpleadosBuscadosDevExTimbradoAvanzada(e, QString(), QString(), QString(), QString(),
                                                           QString(), QString());
         }},
        {&kTimbradoNominaIniciarConciliacionTimbradoPeriodos,
         [&] { api.iniciarConciliacionTimbradoPeriodos(v); }},
        {&kTimbradoNominaAplicarConciliacionTimbradoPeriodos,
         [&] { api.aplicarConciliacionTimbradoPeriodos(v); }},
        {&kTimbradoNominaObtenerPeriodosAConciliarTimbrado,
         [&] { api.obtenerPeriodosAConciliarTimbrado(e, 0, 0, QString()); }},
        {&kTimbradoNominaObtenerXMLEmpleadosAConciliarTimbrado,
         [&] { api.obtenerXMLEmpleadosAConciliarTimbrado(e, v, s, s); }},
        {&kTimbradoNominaSetEmpleadosPendienteTimbrado,
         [&] { api.setEmpleadosPendienteTimbrado(e, OleVariant(), OleVariant()); }},
        {&kTimbradoNominaGetXMLAutidoriaConceptoTimbrado,
         [&] { api.getXMLAutidoriaConceptoTimbrado(e, OleVariant::createArray(0, -1, 0, -1)); }},
        {&kTimbradoNominaTimbradoConciliaManejarErrorNube,
         [&] { api.timbradoConciliaManejarErrorNube(e, v); }},
    };
    ModuleTestServer server;
    // The two names at the end are the operations whose member lists have no Empresa, so the
    // server is told about them separately.
    server.expectFacadeReachesEveryOperation(ServerModule::TimbradoNomina, timbradoNominaOperations(), calls,
                                             {QLatin1String("IniciarConciliacionTimbradoPeriodos"),
                                              QLatin1String("AplicarConciliacionTimbradoPeriodos")});
    server.expectSavesRefuseACountWithoutRows(ServerModule::TimbradoNomina, calls);
    // Catches an operation added to the table without raising the module's declared count, or the
    // reverse.
    EXPECT_EQ(int(timbradoNominaOperations().size()),
              serverModuleInfo(ServerModule::TimbradoNomina).operationCount);
}

} // namespace cardo
