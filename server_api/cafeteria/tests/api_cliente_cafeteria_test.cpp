/*
 * Runs the cafeteria facade against a ModuleTestServer and checks both directions of the exchange.
 * The first test compares the request bodies, one for each distinct member table, with expected
 * JSON. The second sets an answer before each call and checks the decoded value, the parameters
 * that were replaced, and those that a failed call must leave alone.
 */
#include "server_api/cafeteria/api_cliente_cafeteria.h"
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

// Left without its closing brace on purpose: each expected body appends its further members,
// starting with a comma, and then closes the object.
static const std::string kCafeteriaTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The array form of a byte array inside the variant object.
static const std::string kCafeteriaTestPacket = R"({"Content":["QUJD"],"tipo":"VarStream"})";
static const std::string kCafeteriaTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";

TEST(APIClienteCafeteria, sendsEachRequestShape)
{
    const APIClienteCafeteria &api = APIClienteCafeteria::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant packet = OleVariant::fromByteArray("ABC");
    // One named string parameter is enough to show the form of a parameter set: entries are keyed
    // by their index, here "0", and hold the name, the type and the value.
    VelaParams params;
    params.addString(QStringLiteral("Tipo"), QStringLiteral("C"));
    const OleVariant parametros = params.varValues();
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Tipo","tipoDato":"string","valor":"C"}},"tipo":"VelaParams"})";
    const DateTime fecha = DateTime::encodeDate(2024, 5, 2);
    const std::string fechaJson = R"("2024-05-02T00:00:00.000Z")";
    // Starts with a packet so that the test can tell that it is emptied. The expected
    // GetCafPeriodo body below holds the empty variant and not these bytes.
    OleVariant totales = packet;
    int errorCount = 3;
    ModuleTestServer server;
    // The bodies fix how each kind is written: integers as quoted text (15 becomes "15"), booleans
    // bare, a default DateTime as an empty string. The period runs from May 2 to that date plus 14
    // days, which gives May 16.
    server.expectGoldenRequests(
        ServerModule::Cafeteria,
        {
            {"GetCafDiarias", [&] { api.getCafDiarias(empresa, 15, fecha); },
             kCafeteriaTestEmpresa + R"(,"Empleado":"15","dFecha":)" + fechaJson + "}"},
            {"GetCafInvita", [&] { api.getCafInvita(empresa, 4, DateTime()); },
             kCafeteriaTestEmpresa + R"(,"Invitador":"4","dFecha":""})"},
            {"GetCafPeriodo", [&] { api.getCafPeriodo(empresa, 15, fecha, fecha + 14, totales); },
             kCafeteriaTestEmpresa + R"(,"Empleado":"15","dFechaIni":)" + fechaJson +
                 R"(,"dFechaFin":"2024-05-16T00:00:00.000Z","Totales":)" + kCafeteriaTestEmpty + "}"},
            {"GetCaseta", [&] { api.getCaseta(empresa, fecha, false); },
             kCafeteriaTestEmpresa + R"(,"Fecha":)" + fechaJson + R"(,"lSoloAltas":false})"},
            {"GrabaComidas", [&] { api.grabaComidas(empresa, packet, errorCount); },
             kCafeteriaTestEmpresa + R"(,"oDelta":)" + kCafeteriaTestPacket + R"(,"ErrorCount":"3"})"},
            {"ComidasGrupales", [&] { api.comidasGrupales(empresa, parametros); },
             kCafeteriaTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
            {"ComidasGrupalesLista", [&] { api.comidasGrupalesLista(empresa, packet, parametros); },
             kCafeteriaTestEmpresa + R"(,"Lista":)" + kCafeteriaTestPacket + R"(,"Parametros":)" +
                 paramsJson + "}"},
        });
    // The lambdas capture by reference, so a change made during the calls would show here. The
    // count is still the 3 that was sent.
    EXPECT_TRUE(totales.isEmpty());
    EXPECT_EQ(errorCount, 3);
}

TEST(APIClienteCafeteria, decodesEachReplyShape)
{
    const APIClienteCafeteria &api = APIClienteCafeteria::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // A data packet in either form of its bytes.
    server.answer(ModuleTestServer::envelopeA(QString::fromStdString(kCafeteriaTestPacket)));
    EXPECT_EQ(api.getComidas(empresa, DateTime(), true), OleVariant::fromByteArray("ABC"));
    // Content is a plain string here and a one-element array above; both must give the same bytes.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"Content":"QUJD","tipo":"VarStream"})")));
    EXPECT_EQ(api.getCasDiarias(empresa, 1, DateTime()), OleVariant::fromByteArray("ABC"));

    // A write: the count, then a null reconcile packet.
    int errorCount = 5;
    // The count starts at 5, so the 0 below can only come from the reply, where it is quoted text.
    server.answer(ModuleTestServer::envelopeA(
        QStringLiteral(R"({"ErrorCount":"0","Result":{"tipo":"varNull","Content":["NULL"]}})")));
    EXPECT_TRUE(api.grabaCafDiarias(empresa, OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);

    // The records of a period with their totals.
    OleVariant totales;
    server.answer(ModuleTestServer::envelopeA(QString::fromStdString(
        R"({"Totales":)" + kCafeteriaTestPacket + R"(,"Result":{"Content":["NULL"],"tipo":"varNull"}})")));
    EXPECT_TRUE(api.getCafPeriodo(empresa, 1, DateTime(), DateTime(), totales).isNull());
    EXPECT_EQ(totales, OleVariant::fromByteArray("ABC"));

    // A write answered with an array, or a refused one, leaves the count as it was.
    errorCount = 2;
    // An array has no ErrorCount or Result to look up, so the save must throw before it assigns
    // the count.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["QUJD"])")));
    EXPECT_THROW(api.grabaCaseta(empresa, OleVariant(), errorCount), ServerError);
    server.answer(ModuleTestServer::failureA(QStringLiteral("Registro duplicado")));
    EXPECT_THROW(api.grabaCasDiarias(empresa, OleVariant(), errorCount), ServerError);
    EXPECT_EQ(errorCount, 2);
}

} // namespace cardo
