#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/kiosco/api_cliente_kiosco.h"

#include "foundation/format_settings.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(APIClienteKiosco, sendsEachRequestShape)
{
    const APIClienteKiosco &api = APIClienteKiosco::getSingleton();
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    comma.decimalSeparator = QLatin1Char(',');
    FormatSettings::setCurrent(comma);
    OleVariant carruselInfo = OleVariant::fromByteArray("ABC");
    int errorCount = 1;
    int errorCountInfo = 0;
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::Kiosco,
        {
            {"GetGlobales", [&] { api.getGlobales(); }, "{}"},
            // The settings array in the bare form, its double with ".".
            {"GrabaGlobales",
             [&] {
                 api.grabaGlobales(varArrayOf({OleVariant("K1"), OleVariant(7), OleVariant(1.5)}),
                                   errorCount);
             },
             R"({"Delta":[{"Valor":"K1","Tipo":"OleStr"},{"Valor":"7","Tipo":"Integer"},)"
             R"({"Valor":"1.5","Tipo":"Double"},0],"ErrorCount":"1"})"},
            {"GetTabla", [&] { api.getTabla(18); }, R"({"Tabla":"18"})"},
            {"GetCarruselesInfo", [&] { api.getCarruselesInfo(QStringLiteral("MDATOS")); },
             R"({"Codigo":"MDATOS"})"},
            {"GrabaCarruseles",
             [&] {
                 api.grabaCarruseles(OleVariant::null(), OleVariant::fromByteArray("ABC"),
                                     QStringLiteral("K1"), carruselInfo, errorCount, errorCountInfo);
             },
             R"({"Delta":{"Content":["NULL"],"tipo":"varNull"},"DeltaCarruselInfo":{"Content":"QUJD",)"
             R"("tipo":"VarStream"},"Codigo":"K1","CarruselInfo":{"Content":"QUJD","tipo":"VarStream"},)"
             R"("ErrorCount":"1","ErrorCountInfo":"0"})"},
            // The one operation with the company record.
            {"ReseteaPassword", [&] { api.reseteaPassword(ModuleTestServer::empresa(), OleVariant(15)); },
             R"({"Empresa":)" + ModuleTestServer::empresaObjectJson() +
                 R"(,"Empleados":{"Content":"15","tipo":"varInteger"}})"},
        });
    FormatSettings::setCurrent(saved);
}

TEST(APIClienteKiosco, decodesEachReplyShape)
{
    const APIClienteKiosco &api = APIClienteKiosco::getSingleton();
    ModuleTestServer server;

    // The settings are the array inside the Result object, not the object itself.
    server.answer(ModuleTestServer::envelopeB(
        R"({"Result":[{"Valor":"K1","Tipo":"OleStr"},{"Valor":"2.5","Tipo":"Double"},0]})"));
    const OleVariant globales = api.getGlobales();
    ASSERT_EQ(globales.dimCount(), 1);
    EXPECT_EQ(globales.at(0), OleVariant("K1"));
    EXPECT_EQ(globales.at(1), OleVariant(2.5));
    server.answer(ModuleTestServer::envelopeB(R"({"Content":[],"tipo":"varEmpty"})"));
    EXPECT_THROW(api.getGlobales(), ServerError);

    int errorCount = 5;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"0","Result":["NULL"]})"));
    EXPECT_TRUE(api.grabaGlobales(OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);

    OleVariant carruselInfo;
    int errorCountInfo = 9;
    server.answer(ModuleTestServer::envelopeB(R"({"CarruselInfo":{"Content":"QUJD","tipo":"VarStream"},)"
                                              R"("ErrorCount":"1","ErrorCountInfo":0,"Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    EXPECT_EQ(
        api.grabaCarruseles(OleVariant(), OleVariant(), QString(), carruselInfo, errorCount, errorCountInfo),
        OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(carruselInfo, OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(errorCountInfo, 0);

    server.answer(ModuleTestServer::envelopeB(R"({"Result":"3"})"));
    EXPECT_EQ(api.reseteaPassword(ModuleTestServer::empresa(), OleVariant(15)), 3);
}

} // namespace cardo
