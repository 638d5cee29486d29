/*
 * Checks the payroll-calculation facade against a ModuleTestServer, in both directions. One test
 * pairs every declared operation with a facade call, one compares the request each call sends with
 * its expected JSON, and one feeds prepared replies and checks the decoded values. In the last two
 * the server's answer has to be set before the call that consumes it, and an answer stays in force
 * until the next one is set.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"
#include "server_api/dcalcnomina/dcalcnomina_operations.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// The start of a request body, left open on purpose: each expected body appends its other members
// and the closing brace.
static const std::string kDCalcTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();

TEST(DCalcNominaOperations, everyOperationIsReachableFromTheFacade)
{
    const APIClienteDCalcNomina &api = APIClienteDCalcNomina::getSingleton();
    const OleVariant e = ModuleTestServer::empresa();
    // Bound to the reference arguments of rastreaConcepto and calculaNetoBruto; its value is not
    // checked. The lambdas capture it by reference, so it has to outlive their calls.
    OleVariant v;
    // The pointers name the separate operation constants, while dcalcnominaOperations() spans an
    // array of copies. The two have different addresses, so entries can be matched to that span by
    // content but not by pointer.
    const std::vector<ModuleOperationCall> calls = {
        {&kDCalcNominaCalculaNomina, [&] { api.calculaNomina(e, OleVariant()); }},
        {&kDCalcNominaRastreaConcepto, [&] { api.rastreaConcepto(e, OleVariant(), v); }},
        {&kDCalcNominaCalculaNetoBruto, [&] { api.calculaNetoBruto(e, v); }},
        {&kDCalcNominaCalculaPreNomina, [&] { api.calculaPreNomina(e, OleVariant()); }},
        {&kDCalcNominaPoll, [&] { api.poll(e, OleVariant(), OleVariant()); }},
        {&kDCalcNominaProcesarTarjetasPendientes, [&] { api.procesarTarjetasPendientes(e, OleVariant()); }},
        {&kDCalcNominaRecalcularTarjetas, [&] { api.recalcularTarjetas(e, OleVariant()); }},
        {&kDCalcNominaRegistrosAutomaticos, [&] { api.registrosAutomaticos(e, OleVariant()); }},
        {&kDCalcNominaTransferencia, [&] { api.transferencia(e, OleVariant(), OleVariant()); }},
        {&kDCalcNominaCalculaRetroactivo, [&] { api.calculaRetroactivo(e, OleVariant()); }},
        {&kDCalcNominaCalculaRetroactivoGetLista, [&] { api.calculaRetroactivoGetLista(e, OleVariant()); }},
        {&kDCalcNominaCalculaRetroactivoLista,
         [&] { api.calculaRetroactivoLista(e, OleVariant(), OleVariant()); }},
        {&kDCalcNominaGetPeriodosSimulacion, [&] { api.getPeriodosSimulacion(e, OleVariant()); }},
    };
    ModuleTestServer server;
    server.expectFacadeReachesEveryOperation(ServerModule::DCalcNomina, dcalcnominaOperations(), calls);
    server.expectSavesRefuseACountWithoutRows(ServerModule::DCalcNomina, calls);
    // Ties the operation array to the count in the module table: a new operation has to be added
    // to both, and to the calls above.
    EXPECT_EQ(int(dcalcnominaOperations().size()),
              serverModuleInfo(ServerModule::DCalcNomina).operationCount);
}

TEST(APIClienteDCalcNomina, sendsEachRequestShape)
{
    const APIClienteDCalcNomina &api = APIClienteDCalcNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // A float parameter goes out with "." under settings whose decimal separator is ",".
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    // With these separators a number written by the local settings would show a comma, as in
    // 1234,5, and could not pass for the expected 1234.5.
    comma.decimalSeparator = QLatin1Char(',');
    comma.thousandSeparator = QLatin1Char('.');
    // Set before the parameters are built and kept until the last request is checked, so both
    // storing the float and writing it happen under the comma.
    FormatSettings::setCurrent(comma);
    VelaParams params;
    params.addInteger(QStringLiteral("Numero"), 3);
    params.addFloat(QStringLiteral("Salario"), 1234.5);
    const OleVariant parametros = params.varValues();
    // The parameter list is an object keyed by position, "0" and "1", not by name. Values are text
    // even for numbers: the integer 3 goes out as "3" with tipoDato "int".
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Numero","tipoDato":"int","valor":"3"},)"
        R"("1":{"key":"Salario","tipoDato":"float","valor":"1234.5"}},"tipo":"VelaParams"})";
    // The three bytes of ABC are exactly one base64 group, so they appear as QUJD without padding
    // in the expected bodies.
    const OleVariant lista = OleVariant::fromByteArray("ABC");
    // Starts with a text so that clearing can be seen: the request must carry varEmpty for
    // Rastreo, and the variable must be empty at the end.
    OleVariant rastreo = OleVariant("lo de antes");
    // A variant of its own, because calculaNetoBruto takes it by reference and the later cases
    // still send parametros.
    OleVariant netoBruto = parametros;
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"CalculaNomina", [&] { api.calculaNomina(empresa, parametros); },
         kDCalcTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
        {"RastreaConcepto", [&] { api.rastreaConcepto(empresa, parametros, rastreo); },
         kDCalcTestEmpresa + R"(,"Parametros":)" + paramsJson +
             R"(,"Rastreo":{"Content":[],"tipo":"varEmpty"}})"},
        {"CalculaNetoBruto", [&] { api.calculaNetoBruto(empresa, netoBruto); },
         kDCalcTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
        {"Poll", [&] { api.poll(empresa, parametros, lista); },
         kDCalcTestEmpresa + R"(,"Parametros":)" + paramsJson +
             R"(,"ListaASCII":{"Content":"QUJD","tipo":"VarStream"}})"},
        {"Transferencia", [&] { api.transferencia(empresa, empresa, parametros); },
         kDCalcTestEmpresa + R"(,"EmpresaDestino":)" + ModuleTestServer::empresaObjectJson() +
             R"(,"Parametros":)" + paramsJson + "}"},
        {"CalculaRetroactivoLista", [&] { api.calculaRetroactivoLista(empresa, lista, parametros); },
         kDCalcTestEmpresa + R"(,"Lista":{"Content":"QUJD","tipo":"VarStream"},"Parametros":)" + paramsJson +
             "}"},
        // The array form: the same text for the record and the list, a byte array in its array.
        {"GetPeriodosSimulacion", [&] { api.getPeriodosSimulacion(empresa, parametros); },
         kDCalcTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
        {"GetPeriodosSimulacion", [&] { api.getPeriodosSimulacion(empresa, lista); },
         kDCalcTestEmpresa + R"(,"Parametros":{"Content":["QUJD"],"tipo":"VarStream"}})"},
    };
    ModuleTestServer server;
    // Set once and used by all the cases. A failure reply suits every operation, whatever its
    // reply shape, so the test can look at the requests without preparing a valid result for each.
    server.answer(ModuleTestServer::failureB(QStringLiteral("Falta iniciar parámetros del proceso")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        try {
            c.call();
            // A non-fatal failure, so a call that returns normally is reported and its request is
            // still compared below.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("Falta iniciar parámetros del proceso"));
        }
        server.expectLastRequest(ServerModule::DCalcNomina, QLatin1String(c.resource), c.body);
    }
    FormatSettings::setCurrent(saved);
    // A refused call leaves the list as it went out; the out trace was cleared before it.
    EXPECT_EQ(netoBruto.dimCount(), 2);
    EXPECT_TRUE(rastreo.isEmpty());
}

TEST(APIClienteDCalcNomina, decodesEachReplyShape)
{
    const APIClienteDCalcNomina &api = APIClienteDCalcNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    VelaParams params;
    params.addInteger(QStringLiteral("Numero"), 3);
    ModuleTestServer server;

    // The process result, a variant array of the process protocol.
    const std::string resultJson =
        R"({"Content":[{"Valor":"15","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},0],"tipo":"VarArray"})";
    server.answer(ModuleTestServer::envelopeB(resultJson));
    const OleVariant result = api.calculaNomina(empresa, params.varValues());
    // Fatal on purpose: the element reads below make sense only on a one-dimensional array.
    ASSERT_EQ(result.dimCount(), 1);
    // The reply holds the text "15" with Tipo "Integer", and the element must compare equal to the
    // integer 15.
    EXPECT_EQ(result.at(0), OleVariant(15));
    EXPECT_EQ(result.at(1), OleVariant(2));

    // The trace beside the process result.
    OleVariant rastreo;
    // Here the body is an object with the out value and the function value side by side. The plain
    // function replies above have the value itself as the body.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Rastreo":{"Content":"Sueldo = 100","tipo":"varOleStr"},"Result":)" + resultJson + "}"));
    EXPECT_EQ(api.rastreaConcepto(empresa, params.varValues(), rastreo).at(0), OleVariant(15));
    EXPECT_EQ(rastreo, OleVariant("Sueldo = 100"));

    // The parameter list computed by the server replaces the one sent.
    OleVariant parametros = params.varValues();
    // One parameter, Numero, goes out and two others, Neto and Bruto, come back. The count of 2
    // below shows replacement, since merging would give 3.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Parametros":{"Content":{"0":{"key":"Neto","tipoDato":"float","valor":"1234.5"},)"
        R"("1":{"key":"Bruto","tipoDato":"float","valor":"1500.25"}},"tipo":"VelaParams"},)"
        R"("Result":{"Content":[],"tipo":"varEmpty"}})"));
    EXPECT_TRUE(api.calculaNetoBruto(empresa, parametros).isEmpty());
    VelaParams back;
    // Loading the variant into a VelaParams shows that the decoded list has the form varValues
    // produces, so a caller can read it by name and value.
    back.setVarValues(parametros);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(0).name, QStringLiteral("Neto"));
    EXPECT_EQ(back.at(1).value, OleVariant(1500.25));

    // A data packet.
    server.answer(ModuleTestServer::envelopeB(R"({"Content":"QUJD","tipo":"VarStream"})"));
    // Both calls get the same answer. getPeriodosSimulacion must accept the packet as a plain
    // string here, although its request writes a byte array inside an array.
    EXPECT_EQ(api.calculaRetroactivoGetLista(empresa, params.varValues()), OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(api.getPeriodosSimulacion(empresa, params.varValues()), OleVariant::fromByteArray("ABC"));

    // A list member that is no parameter list fails and leaves the caller's list as it was.
    parametros = params.varValues();
    // The reply has a Result but no Parametros member, so there is no list to hand back.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":{"Content":[],"tipo":"varEmpty"}})"));
    EXPECT_THROW(api.calculaNetoBruto(empresa, parametros), ServerError);
    // Two dimensions are the shape varValues gives a parameter list; an Empty value written over
    // it would not have them.
    EXPECT_EQ(parametros.dimCount(), 2);
}

} // namespace cardo
