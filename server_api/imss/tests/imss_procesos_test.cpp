#include "foundation/error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/imss/imss_procesos.h"

#include <gtest/gtest.h>

namespace cardo {

static const std::string kImssProcesosResult =
    R"({"Content":[{"Valor":"15","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},0],"tipo":"VarArray"})";

TEST(ImssProcesos, callsTheOperationOfEachProcessNumber)
{
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant parametros = varArrayOf({OleVariant(QStringLiteral("Numero")), OleVariant(3)});
    const OleVariant lista = OleVariant::fromByteArray("LISTA");
    const std::string plain = ModuleTestServer::envelopeB(kImssProcesosResult);
    const struct
    {
        int proceso;
        OleVariant lista;
        const char *resource;
        const char *member; // a member that the request must carry
        std::string answer;
    } cases[] = {
        {39, OleVariant(), "CalcularPagosIMSS", R"("Parametros")", plain},
        {40, OleVariant(), "CalcularRecargosIMSS", R"("Parametros")", plain},
        {41, OleVariant(), "RevisarSUA", R"("Parametros")", plain},
        {42, OleVariant(), "ExportarSUA", R"("Incapacidades")",
         ModuleTestServer::envelopeB(
             R"({"Empleados":{"Content":"QQ==","tipo":"VarStream"},"Movimientos":{"Content":"Qg==","tipo":"VarStream"},)"
             R"("Infonavit":{"Content":["NULL"],"tipo":"varNull"},"Incapacidades":{"Content":"RA==","tipo":"VarStream"},)"
             R"("Result":)" + kImssProcesosResult + "}")},
        {43, OleVariant(), "CalcularPrimaRiesgo", R"("Datos")",
         ModuleTestServer::envelopeB(R"({"Datos":{"Content":"Prima","tipo":"varOleStr"},"Result":)" +
                                     kImssProcesosResult + "}")},
        {44, OleVariant(), "CalcularTasaINFONAVIT", R"("Parametros")", plain},
        {149, OleVariant::null(), "AjusteRetInfonavit", R"("Parametros")", plain},
        {149, OleVariant(), "AjusteRetInfonavit", R"("Parametros")", plain},
        {149, OleVariant::fromByteArray(""), "AjusteRetInfonavitLista", R"("Lista")", plain},
        {149, lista, "AjusteRetInfonavitLista", R"("Lista":{"Content":"TElTVEE=")", plain},
        {166, lista, "ValidarMovimientosIDSE", R"("Lista":{"Content":"TElTVEE=")", plain},
    };
    ModuleTestServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_TRUE(ImssProcesos::atiende(c.proceso));
        server.answer(c.answer);
        const size_t before = server.requests().size();
        const ImssProcesos::Corrida corrida =
            ImssProcesos::ejecuta(c.proceso, empresa, parametros, c.lista);
        ASSERT_EQ(server.requests().size(), before + 1);
        const RestTestServer::SeenRequest request = server.lastRequest();
        EXPECT_EQ(request.path, ModuleTestServer::pathOf(ServerModule::Imss, QLatin1String(c.resource)));
        EXPECT_NE(request.body.find(c.member), std::string::npos) << request.body;
        EXPECT_EQ(corrida.resultado.at(0), OleVariant(15));
        const int low = corrida.datos.isArray() ? corrida.datos.lowBound() : 0;
        if (c.proceso == 42) {
            ASSERT_EQ(corrida.datos.highBound() - low, 4);
            EXPECT_EQ(corrida.datos.at(low), parametros);
            EXPECT_EQ(corrida.datos.at(low + 1), OleVariant::fromByteArray("A"));
            EXPECT_EQ(corrida.datos.at(low + 2), OleVariant::fromByteArray("B"));
            EXPECT_TRUE(corrida.datos.at(low + 3).isNull());
            EXPECT_EQ(corrida.datos.at(low + 4), OleVariant::fromByteArray("D"));
        } else if (c.proceso == 43) {
            ASSERT_EQ(corrida.datos.highBound() - low, 1);
            EXPECT_EQ(corrida.datos.at(low), parametros);
            EXPECT_EQ(corrida.datos.at(low + 1), OleVariant("Prima"));
        } else {
            EXPECT_TRUE(corrida.datos.isEmpty());
        }
    }
}

TEST(ImssProcesos, aNumberOfNoOperationEndsWithAnErrorAndSendsNothing)
{
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeB(kImssProcesosResult));
    for (const int proceso : {0, -1, 10, 17, 45, 81, 165, 100000}) {
        SCOPED_TRACE(proceso);
        EXPECT_FALSE(ImssProcesos::atiende(proceso));
        try {
            ImssProcesos::ejecuta(proceso, ModuleTestServer::empresa(), OleVariant(), OleVariant());
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(),
                      QString::fromUtf8("El proceso %1 no es un proceso de IMSS; no se ejecutó.")
                          .arg(proceso));
        }
    }
    EXPECT_TRUE(server.requests().empty());
}

} // namespace cardo
