/*
 * Checks both directions of the stamping facade against fixed JSON. The first test compares the
 * request bodies of representative calls, covering typed variants, plain text, integers and a
 * matrix. The second hands prepared replies to the facade and checks the return values, the
 * by-reference parameters and the failures. The string constants at the top are fragments shared
 * by both tests.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

// This is only the start of a body: the object stays open so that each expectation can append its
// own members and the closing brace. A request without a company record cannot use it.
static const std::string kTimbradoNominaTestEmpresa =
    R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// A byte packet in this module is an object with its type beside the content, unlike the bare
// array form of the catalogue module. QUJD is the base64 text of ABC.
static const std::string kTimbradoNominaTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// An empty variant is still written out in full as an object; it is neither null nor a left-out
// member.
static const std::string kTimbradoNominaTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";

TEST(APIClienteTimbradoNomina, sendsEachRequestShape)
{
    const APIClienteTimbradoNomina &api = APIClienteTimbradoNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant packet = OleVariant::fromByteArray("ABC");
    VelaParams params;
    params.addInteger(QStringLiteral("Year"), 2024);
    OleVariant parametros = params.varValues();
    // The integer 2024 is expected as quoted text, with its type given separately as "int".
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Year","tipoDato":"int","valor":"2024"}},"tipo":"VelaParams"})";
    // Starts with a packet so that the look-up has something to clear; the expected body shows an
    // empty variant in its place.
    OleVariant datos = packet;
    OleVariant params2 = params.varValues();
    QString xml = QStringLiteral("<a/>");
    QString error;
    // The bounds are inclusive, so 0, 1, 0, 1 makes two rows of two columns. The expected JSON is
    // one inner array per row, with the integers 2 and 3 turned into text.
    OleVariant matriz = OleVariant::createArray(0, 1, 0, 1);
    matriz.setAt(0, 0, OleVariant("C1"));
    matriz.setAt(0, 1, OleVariant(2));
    matriz.setAt(1, 0, OleVariant("C2"));
    matriz.setAt(1, 1, OleVariant(3));
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::TimbradoNomina,
        {
            {"TimbrarNominasLista", [&] { api.timbrarNominasLista(empresa, packet, parametros); },
             kTimbradoNominaTestEmpresa + R"(,"Lista":)" + kTimbradoNominaTestPacket + R"(,"Parametros":)" +
                 paramsJson + "}"},
            {"GetLookupEmpleado", [&] { api.getLookupEmpleado(empresa, 15, datos, 0); },
             kTimbradoNominaTestEmpresa + R"(,"Empleado":"15","Datos":)" + kTimbradoNominaTestEmpty +
                 R"(,"TipoLookup":"0"})"},
            {"GetEmpleadosBuscados_DevExTimbradoAvanzada",
             [&] {
                 api.getEmpleadosBuscadosDevExTimbradoAvanzada(empresa, QStringLiteral("Núñez"), QString(),
                                                               QStringLiteral("Ana"), QStringLiteral("RFC1"),
                                                               QString(), QStringLiteral("001"));
             },
             kTimbradoNominaTestEmpresa + R"(,"sPaterno":"N\u00FA\u00F1ez","sMaterno":"","sNombre":"Ana",)"
                                          R"("sRFC":"RFC1","sNSS":"","sBanca":"001"})"},
            // No company record.
            {"IniciarConciliacionTimbradoPeriodos",
             [&] { api.iniciarConciliacionTimbradoPeriodos(parametros); },
             R"({"Parametros":)" + paramsJson + "}"},
            // By-reference values go out as the caller holds them.
            {"ObtenerXMLEmpleadosAConciliarTimbrado",
             [&] { api.obtenerXMLEmpleadosAConciliarTimbrado(empresa, params2, xml, error); },
             kTimbradoNominaTestEmpresa + R"(,"Params":)" + paramsJson + R"(,"XML":"<a\/>","Error":""})"},
            {"GetXMLAutidoriaConceptoTimbrado", [&] { api.getXMLAutidoriaConceptoTimbrado(empresa, matriz); },
             kTimbradoNominaTestEmpresa + R"(,"Params":[["C1","2"],["C2","3"]]})"},
            {"ObtenerPeriodosAConciliarTimbrado",
             [&] { api.obtenerPeriodosAConciliarTimbrado(empresa, 2024, 6, QStringLiteral("RS")); },
             kTimbradoNominaTestEmpresa + R"(,"iYear":"2024","iMes":"6","sRsCodigo":"RS"})"},
        });
    // The look-up empties datos before it sends, so this holds although no reply data was read.
    EXPECT_TRUE(datos.isEmpty());
    // A refused call leaves the by-reference values as they were.
    EXPECT_EQ(parametros.dimCount(), 2);
    // Had the reply been read, xml would have been replaced; the old text shows that the
    // assignments were not reached.
    EXPECT_EQ(xml, QStringLiteral("<a/>"));
}

TEST(APIClienteTimbradoNomina, decodesEachReplyShape)
{
    const APIClienteTimbradoNomina &api = APIClienteTimbradoNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // Holds a value beforehand, so that the empty result below must come from the call and not
    // from the start state.
    OleVariant datos = OleVariant(1);
    server.answer(
        ModuleTestServer::envelopeB(R"({"Datos":)" + kTimbradoNominaTestEmpty + R"(,"Result":false})"));
    EXPECT_FALSE(api.getLookupEmpleado(empresa, 15, datos, 0));
    EXPECT_TRUE(datos.isEmpty());
    server.answer(
        ModuleTestServer::envelopeB(R"({"Datos":)" + kTimbradoNominaTestPacket + R"(,"Result":true})"));
    EXPECT_TRUE(api.getLookupEmpleado(empresa, 15, datos, 0));
    EXPECT_EQ(datos, OleVariant::fromByteArray("ABC"));

    // The parameters come back replaced.
    VelaParams back;
    // Not passed to the next call: the list is kept for the refused call at the end of the test.
    back.addString(QStringLiteral("Estado"), QStringLiteral("Listo"));
    // Goes out with no entries, so the single Estado entry found afterwards can only come from the
    // reply.
    OleVariant parametros = VelaParams().varValues();
    server.answer(ModuleTestServer::envelopeB(
        R"({"Parametros":{"Content":{"0":{"key":"Estado","tipoDato":"string","valor":"Listo"}},)"
        R"("tipo":"VelaParams"},"Result":true})"));
    EXPECT_TRUE(api.aplicarConciliacionTimbradoPeriodos(parametros));
    VelaParams read;
    read.setVarValues(parametros);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.at(0).value, OleVariant("Listo"));

    OleVariant params = OleVariant();
    QString xml;
    // A non-empty start value proves that an empty Error in the reply overwrites the old text
    // instead of being skipped.
    QString error = QStringLiteral("antes");
    server.answer(ModuleTestServer::envelopeB(R"({"Params":)" + kTimbradoNominaTestEmpty +
                                              R"(,"XML":"<x/>","Error":"","Result":)" +
                                              kTimbradoNominaTestPacket + "}"));
    EXPECT_EQ(api.obtenerXMLEmpleadosAConciliarTimbrado(empresa, params, xml, error),
              OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(xml, QStringLiteral("<x/>"));
    EXPECT_EQ(error, QString());

    // The Boolean of the cloud error handler comes back as a variant.
    server.answer(
        ModuleTestServer::envelopeB(R"({"Params":)" + kTimbradoNominaTestEmpty + R"(,"Result":true})"));
    // The expected value is a variant holding true, not a bare bool, which pins the wrapping done
    // by the facade.
    EXPECT_EQ(api.timbradoConciliaManejarErrorNube(empresa, params), OleVariant(true));

    // A Result that is no JSON Boolean fails; a refused call leaves the parameters as they were.
    server.answer(
        ModuleTestServer::envelopeB(R"({"Datos":)" + kTimbradoNominaTestEmpty + R"(,"Result":"true"})"));
    EXPECT_THROW(api.getLookupEmpleado(empresa, 15, datos, 0), ServerError);
    // Refilled with one known entry, so that the check on its name after the refusal has something
    // to find.
    parametros = back.varValues();
    server.answer(ModuleTestServer::failureB(QStringLiteral("Sin conexión con el servicio")));
    EXPECT_THROW(api.iniciarConciliacionTimbradoPeriodos(parametros), ServerError);
    read.setVarValues(parametros);
    EXPECT_EQ(read.at(0).name, QStringLiteral("Estado"));
}

} // namespace cardo
