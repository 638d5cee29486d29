#include "server_api/asistencia/api_cliente_asistencia.h"
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

static const std::string kAsistenciaTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
static const std::string kAsistenciaTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
static const std::string kAsistenciaTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";
static const std::string kAsistenciaTestNull = R"({"Content":["NULL"],"tipo":"varNull"})";

// The client's number settings with "," as the decimal separator, for the length of a test.
class AsistenciaCommaSettings final
{
public:
    AsistenciaCommaSettings()
        : m_saved(FormatSettings::current())
    {
        FormatSettings comma = m_saved;
        comma.decimalSeparator = QLatin1Char(',');
        comma.thousandSeparator = QLatin1Char('.');
        FormatSettings::setCurrent(comma);
    }
    ~AsistenciaCommaSettings() { FormatSettings::setCurrent(m_saved); }
    AsistenciaCommaSettings(const AsistenciaCommaSettings &) = delete;
    AsistenciaCommaSettings &operator=(const AsistenciaCommaSettings &) = delete;

private:
    FormatSettings m_saved;
};

TEST(APIClienteAsistencia, sendsEachRequestShape)
{
    const APIClienteAsistencia &api = APIClienteAsistencia::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant packet = OleVariant::fromByteArray("ABC");
    const AsistenciaCommaSettings comma;
    VelaParams params;
    params.addInteger(QStringLiteral("Usuario"), 4);
    const OleVariant parametros = params.varValues();
    const std::string paramsJson =
        R"({"Content":{"0":{"key":"Usuario","tipoDato":"int","valor":"4"}},"tipo":"VelaParams"})";
    const DateTime fecha = DateTime::encodeDate(2024, 3, 1);
    const std::string fechaJson = R"("2024-03-01T00:00:00.000Z")";
    OleVariant checadas = packet;
    OleVariant valor = OleVariant(1);
    OleVariant oNewTarjeta = OleVariant(2);
    OleVariant oNewChecadas = OleVariant(3);
    OleVariant resultData = packet;
    int errorCount = 2;
    int errorChCount = 0;
    double diasRango = 1.25;
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::Asistencia,
        {
            {"GetTarjeta", [&] { api.getTarjeta(empresa, 15, fecha, checadas); },
             kAsistenciaTestEmpresa + R"(,"Empleado":"15","Fecha":)" + fechaJson + R"(,"Checadas":)" +
                 kAsistenciaTestEmpty + "}"},
            {"GetAutorizaciones", [&] { api.getAutorizaciones(empresa, DateTime(), true); },
             kAsistenciaTestEmpresa + R"(,"Fecha":"","lSoloAltas":true})"},
            {"GetHorarioTemp", [&] { api.getHorarioTemp(empresa, 15, fecha, fecha + 6); },
             kAsistenciaTestEmpresa + R"(,"Empleado":"15","FechaIni":)" + fechaJson +
                 R"(,"FechaFin":"2024-03-07T00:00:00.000Z"})"},
            {"GrabaAutorizaciones", [&] { api.grabaAutorizaciones(empresa, packet, errorCount, valor, 3); },
             kAsistenciaTestEmpresa + R"(,"oDelta":)" + kAsistenciaTestPacket +
                 R"(,"ErrorCount":"2","ErrorData":)" + kAsistenciaTestEmpty + R"(,"Operacion":"3"})"},
            // A card whose punches did not change: the punches null, their count "0".
            {"GrabaTarjeta",
             [&] {
                 api.grabaTarjeta(empresa, packet, OleVariant::null(), errorCount, errorChCount, valor,
                                  oNewTarjeta, oNewChecadas);
             },
             kAsistenciaTestEmpresa + R"(,"oDelta":)" + kAsistenciaTestPacket + R"(,"oChecadas":)" +
                 kAsistenciaTestNull + R"(,"ErrorCount":"2","ErrorChCount":"0","Valor":)" +
                 kAsistenciaTestEmpty + R"(,"oNewTarjeta":)" + kAsistenciaTestEmpty + R"(,"oNewChecadas":)" +
                 kAsistenciaTestEmpty + "}"},
            // The one operation without the company record.
            {"BorrarPoll", [&] { api.borrarPoll(7, parametros); },
             R"({"Usuario":"7","Parametros":)" + paramsJson + "}"},
            {"BorrarTarjetas", [&] { api.borrarTarjetas(empresa, parametros); },
             kAsistenciaTestEmpresa + R"(,"Parametros":)" + paramsJson + "}"},
            {"AutorizarHorasLista", [&] { api.autorizarHorasLista(empresa, packet, parametros); },
             kAsistenciaTestEmpresa + R"(,"Lista":)" + kAsistenciaTestPacket + R"(,"Parametros":)" +
                 paramsJson + "}"},
            {"RegistrarExcepcionesFestivoLista",
             [&] { api.registrarExcepcionesFestivoLista(empresa, parametros, packet); },
             kAsistenciaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Lista":)" +
                 kAsistenciaTestPacket + "}"},
            // A plain array; its double goes out with "." under the "," settings.
            {"GetHorarioStatus",
             [&] {
                 api.getHorarioStatus(empresa, varArrayOf({OleVariant("T1"), OleVariant(2.5)}));
             },
             kAsistenciaTestEmpresa +
                 R"(,"Parametros":{"Content":[{"Valor":"T1","Tipo":"OleStr"},{"Valor":"2.5","Tipo":"Double"},0],)"
                 R"("tipo":"VarArray"}})"},
            {"GetVacaDiasGozar", [&] { api.getVacaDiasGozar(empresa, 15, fecha, DateTime()); },
             kAsistenciaTestEmpresa + R"(,"Empleado":"15","FechaIni":)" + fechaJson + R"(,"FechaFin":""})"},
            // Floats as texts with ".", the out one with the caller's value.
            {"GetVacaFechaRegreso", [&] { api.getVacaFechaRegreso(empresa, 15, fecha, 2.5, diasRango); },
             kAsistenciaTestEmpresa + R"(,"Empleado":"15","FechaIni":)" + fechaJson +
                 R"(,"DiasGozo":"2.5","DiasRango":"1.25"})"},
            {"GetPermisoFechaRegreso",
             [&] { api.getPermisoFechaRegreso(empresa, 15, fecha, 0.333333333333333, diasRango); },
             kAsistenciaTestEmpresa + R"(,"Empleado":"15","FechaIni":)" + fechaJson +
                 R"(,"Dias":"0.333333333333333","DiasRango":"1.25"})"},
            // Three names for the Boolean.
            {"GetAutoXAprobar", [&] { api.getAutoXAprobar(empresa, fecha, false); },
             kAsistenciaTestEmpresa + R"(,"Fecha":)" + fechaJson + R"(,"Todos":false})"},
            {"GetClasificacionTemp",
             [&] { api.getClasificacionTemp(empresa, fecha, QStringLiteral("1,2,3"), true); },
             kAsistenciaTestEmpresa + R"(,"Fecha":)" + fechaJson +
                 R"(,"Empleados":"1,2,3","SoloAltas":true})"},
            {"PuedeCambiarTarjetaStatus", [&] { api.puedeCambiarTarjetaStatus(empresa, fecha, 15, 4); },
             kAsistenciaTestEmpresa + R"(,"Fecha":)" + fechaJson + R"(,"Empleado":"15","StatusLimite":"4"})"},
            {"GrabaCosteoTransferencias",
             [&] { api.grabaCosteoTransferencias(empresa, packet, parametros, resultData, errorCount); },
             kAsistenciaTestEmpresa + R"(,"oDelta":)" + kAsistenciaTestPacket + R"(,"Parametros":)" +
                 paramsJson + R"(,"ResultData":)" + kAsistenciaTestEmpty + R"(,"ErrorCount":"2"})"},
            {"GetClasificacionTempLista",
             [&] { api.getClasificacionTempLista(empresa, parametros, packet, errorCount); },
             kAsistenciaTestEmpresa + R"(,"Parametros":)" + paramsJson + R"(,"Lista":)" +
                 kAsistenciaTestPacket + R"(,"ErrorCount":"2"})"},
        });
    EXPECT_TRUE(checadas.isEmpty());
    EXPECT_TRUE(oNewTarjeta.isEmpty());
    EXPECT_TRUE(resultData.isEmpty());
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(diasRango, 1.25);
}

TEST(APIClienteAsistencia, decodesEachReplyShape)
{
    const APIClienteAsistencia &api = APIClienteAsistencia::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const AsistenciaCommaSettings comma;
    ModuleTestServer server;

    // A data packet with a second one in an out variant.
    OleVariant checadas;
    server.answer(ModuleTestServer::envelopeB(R"({"Checadas":)" + kAsistenciaTestNull + R"(,"Result":)" +
                                              kAsistenciaTestPacket + "}"));
    EXPECT_EQ(api.getTarjeta(empresa, 1, DateTime(), checadas), OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(checadas.isNull());

    // The card write: both counts, three variants, the reconcile packet.
    int errorCount = 1;
    int errorChCount = 1;
    OleVariant valor;
    OleVariant oNewTarjeta;
    OleVariant oNewChecadas;
    server.answer(ModuleTestServer::envelopeB(
        R"({"ErrorCount":"0","ErrorChCount":2,"Valor":)" + ModuleTestServer::reconcileRechazoJson() +
        R"(,"oNewTarjeta":)" + kAsistenciaTestNull + R"(,"oNewChecadas":)" + kAsistenciaTestEmpty +
        R"(,"Result":)" + kAsistenciaTestNull + "}"));
    EXPECT_TRUE(api.grabaTarjeta(empresa, OleVariant(), OleVariant(), errorCount, errorChCount, valor,
                                 oNewTarjeta, oNewChecadas)
                    .isNull());
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(errorChCount, 2);
    EXPECT_EQ(valor, OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_TRUE(oNewTarjeta.isNull());
    EXPECT_TRUE(oNewChecadas.isEmpty());

    // Day counts as a number or as a text with ".", whatever the settings say.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":2.5})"));
    EXPECT_EQ(api.getVacaDiasGozar(empresa, 1, DateTime(), DateTime()), 2.5);
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"0.75"})"));
    EXPECT_EQ(api.getPermisoDiasHabiles(empresa, 1, DateTime(), DateTime()), 0.75);

    // A return date with the days of its range; the empty date text is the zero date.
    double diasRango = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"DiasRango":"3.5","Result":"2024-03-05T00:00:00.000Z"})"));
    EXPECT_EQ(api.getVacaFechaRegreso(empresa, 1, DateTime(), 3, diasRango),
              DateTime::encodeDate(2024, 3, 5));
    EXPECT_EQ(diasRango, 3.5);
    server.answer(ModuleTestServer::envelopeB(R"({"DiasRango":0,"Result":""})"));
    EXPECT_EQ(api.getPermisoFechaRegreso(empresa, 1, DateTime(), 3, diasRango), DateTime());
    EXPECT_EQ(diasRango, 0.0);

    server.answer(ModuleTestServer::envelopeB(R"({"Result":true})"));
    EXPECT_TRUE(api.puedeCambiarTarjetaStatus(empresa, DateTime(), 1, 2));

    // An array result whose double comes back with ".".
    server.answer(ModuleTestServer::envelopeB(
        R"({"Content":[{"Valor":"H1","Tipo":"OleStr"},{"Valor":"1.5","Tipo":"Double"},0],"tipo":"VarArray"})"));
    const OleVariant status = api.getHorarioStatus(empresa, OleVariant());
    ASSERT_EQ(status.dimCount(), 1);
    EXPECT_EQ(status.at(0), OleVariant("H1"));
    EXPECT_EQ(status.at(1), OleVariant(1.5));
}

TEST(APIClienteAsistencia, failsOnRepliesOfTheWrongForm)
{
    const APIClienteAsistencia &api = APIClienteAsistencia::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const AsistenciaCommaSettings comma;
    ModuleTestServer server;
    double diasRango = 4;
    const struct
    {
        const char *result;
        std::function<void()> call;
    } cases[] = {
        {R"({"Result":"true"})", [&] { api.puedeCambiarTarjetaStatus(empresa, DateTime(), 1, 2); }},
        // A day count written with the "," of the settings is not the wire's number.
        {R"({"Result":"2,5"})", [&] { api.getVacaDiasGozar(empresa, 1, DateTime(), DateTime()); }},
        {R"({"DiasRango":"1","Result":5})",
         [&] { api.getVacaFechaRegreso(empresa, 1, DateTime(), 3, diasRango); }},
        {R"({"ErrorCount":"uno","Result":{"Content":[],"tipo":"varEmpty"}})",
         [&] {
             int errorCount = 0;
             api.grabaHorarioTemp(empresa, OleVariant(), errorCount);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        server.answer(ModuleTestServer::envelopeB(c.result));
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        }
    }
    // The days read before the bad date keep their new value.
    EXPECT_EQ(diasRango, 1.0);
}

} // namespace cardo
