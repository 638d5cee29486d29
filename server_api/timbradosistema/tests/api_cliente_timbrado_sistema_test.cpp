#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"

#include "foundation/vela_params.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClienteTimbradoSistema, sendsEachRequestShape)
{
    const APIClienteTimbradoSistema &api = APIClienteTimbradoSistema::getSingleton();
    VelaParams params;
    params.addString(QStringLiteral("Titulo"), QStringLiteral("Error de timbrado"));
    int errorCount = 1;
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::TimbradoSistema,
        {
            {"getcuentastimbrado", [&] { api.getCuentasTimbrado(); }, "{}"},
            {"grabacuentastimbrado",
             [&] { api.grabaCuentasTimbrado(OleVariant::fromByteArray("ABC"), errorCount); },
             R"({"oDelta":["QUJD"]})"},
            {"crearbitacora", [&] { api.crearBitacora(ModuleTestServer::empresa(), 2, params.varValues()); },
             R"({"Empresa":)" + ModuleTestServer::empresaArrayJson() +
                 R"(,"Tipo":"2","Parametros":{"Content":{"0":{"key":"Titulo","tipoDato":"string",)"
                 R"("valor":"Error de timbrado"}},"tipo":"VelaParams"}})"},
        });
    EXPECT_EQ(errorCount, 1);
}

TEST(APIClienteTimbradoSistema, decodesEachReplyShape)
{
    const APIClienteTimbradoSistema &api = APIClienteTimbradoSistema::getSingleton();
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeA(QStringLiteral("[]")));
    EXPECT_TRUE(api.getCuentasTimbrado().isEmpty());
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["QUJD"])")));
    EXPECT_EQ(api.getCuentasTimbrado(), OleVariant::fromByteArray("ABC"));
    int errorCount = 4;
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"ErrorCount":"0","Result":["NULL"]})")));
    EXPECT_TRUE(api.grabaCuentasTimbrado(OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);
}

// A process-log entry that the server did not keep is reported to the caller, never taken for one
// it kept.
TEST(APIClienteTimbradoSistema, reportsAProcessLogWriteThatFailed)
{
    const APIClienteTimbradoSistema &api = APIClienteTimbradoSistema::getSingleton();
    const OleVariant parametros = VelaParams().varValues();
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeA(QString()));
    EXPECT_NO_THROW(api.crearBitacora(ModuleTestServer::empresa(), 2, parametros));
    server.answer(ModuleTestServer::failureA(QStringLiteral("No se pudo escribir la bitácora")));
    try {
        api.crearBitacora(ModuleTestServer::empresa(), 2, parametros);
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
        EXPECT_EQ(e.message(), QStringLiteral("No se pudo escribir la bitácora"));
    }
    server.answer("no es JSON");
    EXPECT_THROW(api.crearBitacora(ModuleTestServer::empresa(), 2, parametros), ServerError);
}

} // namespace cardo
