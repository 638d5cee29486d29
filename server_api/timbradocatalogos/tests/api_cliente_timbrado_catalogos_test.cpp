/*
 * Checks the exact JSON that the catalogue facade sends and how it reads the replies. The first
 * half compares request bodies with golden text, the second feeds prepared envelopes to the same
 * calls. One errorCount variable runs through the whole test, so each expectation on it depends on
 * the calls before it.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/timbradocatalogos/api_cliente_timbrado_catalogos.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClienteTimbradoCatalogos, sendsBareFormsAndReadsStreams)
{
    const APIClienteTimbradoCatalogos &api = APIClienteTimbradoCatalogos::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // The object is left open on purpose: each expected body appends its remaining members and the
    // closing brace.
    const std::string e = R"({"Empresa":)" + ModuleTestServer::empresaArrayJson();
    VelaParams params;
    params.addBoolean(QStringLiteral("Activo"), true);
    int errorCount = 8;
    {
        // The inner scope ends this server before the next one is created for the replies.
        ModuleTestServer server;
        server.expectGoldenRequests(
            ServerModule::TimbradoCatalogos,
            {
                {"GetRSocial", [&] { api.getRSocial(empresa); }, e + "}"},
                // The count is not sent; the delta and the parameters in their bare forms.
                {"GrabaCatalogoRazonesSociales",
                 [&] {
                     api.grabaCatalogoRazonesSociales(empresa, 3, OleVariant::fromByteArray("ABC"),
                                                      errorCount, params.varValues());
                 },
                 e + R"(,"iCatalogo":"3","oDelta":["QUJD"],"Parametros":)"
                     R"({"0":{"key":"Activo","tipoDato":"boolean","valor":"True"}}})"},
            });
    }
    // The starting value 8 survives because the golden calls never got as far as reading a count
    // from a reply.
    EXPECT_EQ(errorCount, 8);

    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["QUJD"])")));
    EXPECT_EQ(api.getRSocial(empresa), OleVariant::fromByteArray("ABC"));
    // The count travels as quoted text and is read as the integer 2, while the rejected rows
    // travel as base64 in a one-element array.
    server.answer(ModuleTestServer::envelopeA(
        QStringLiteral(R"({"ErrorCount":"2","Result":[")") +
        QString::fromStdString(ModuleTestServer::reconcileRechazo().toBase64().toStdString()) +
        QStringLiteral(R"("]})")));
    EXPECT_EQ(api.grabaCatalogoRazonesSociales(empresa, 3, OleVariant(), errorCount, params.varValues()),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 2);
    // An empty object in place of the rows makes the save throw, yet the count has already gone
    // from 2 to 0.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"ErrorCount":"0","Result":{}})")));
    EXPECT_THROW(api.grabaCatalogoRazonesSociales(empresa, 3, OleVariant(), errorCount, params.varValues()),
                 ServerError);
    EXPECT_EQ(errorCount, 0);
}

} // namespace cardo
