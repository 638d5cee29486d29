#include "foundation/error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/dcalcnomina/calc_nomina_procesos.h"

#include <gtest/gtest.h>

namespace cardo {

static const std::string kCalcProcesosResult =
    R"({"Content":[{"Valor":"15","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},0],"tipo":"VarArray"})";

TEST(CalcNominaProcesos, callsTheOperationOfEachProcessNumber)
{
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant parametros = varArrayOf({OleVariant(QStringLiteral("Numero")), OleVariant(3)});
    const OleVariant lista = OleVariant::fromByteArray("LISTA");
    const std::string plain = ModuleTestServer::envelopeB(kCalcProcesosResult);
    const struct
    {
        int proceso;
        OleVariant lista;
        const char *resource;
        const char *member; // a member that the request must carry
        std::string answer;
    } cases[] = {
        {10, lista, "Poll", R"("ListaASCII":{"Content":"TElTVEE=")", plain},
        {11, OleVariant(), "ProcesarTarjetasPendientes", R"("Parametros")", plain},
        {12, OleVariant(), "CalculaPreNomina", R"("Parametros")", plain},
        {14, OleVariant(), "RegistrosAutomaticos", R"("Parametros")", plain},
        {16, OleVariant(), "RecalcularTarjetas", R"("Parametros")", plain},
        {17, OleVariant(), "CalculaNomina", R"("Parametros")", plain},
        {30, OleVariant(), "RastreaConcepto", R"("Rastreo")",
         ModuleTestServer::envelopeB(R"({"Rastreo":{"Content":"Sueldo","tipo":"varOleStr"},"Result":)" +
                                     kCalcProcesosResult + "}")},
        {50, lista, "Transferencia", R"("EmpresaDestino":{"Content":"TElTVEE=")", plain},
        {81, OleVariant::null(), "CalculaRetroactivo", R"("Parametros")", plain},
        {81, OleVariant(), "CalculaRetroactivo", R"("Parametros")", plain},
        {81, OleVariant::fromByteArray(""), "CalculaRetroactivoLista", R"("Lista")", plain},
        {81, lista, "CalculaRetroactivoLista", R"("Lista":{"Content":"TElTVEE=")", plain},
    };
    ModuleTestServer server;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_TRUE(CalcNominaProcesos::atiende(c.proceso));
        server.answer(c.answer);
        const size_t before = server.requests().size();
        const CalcNominaProcesos::Corrida corrida =
            CalcNominaProcesos::ejecuta(c.proceso, empresa, parametros, c.lista);
        ASSERT_EQ(server.requests().size(), before + 1);
        const RestTestServer::SeenRequest request = server.lastRequest();
        EXPECT_EQ(request.path, ModuleTestServer::pathOf(ServerModule::DCalcNomina, QLatin1String(c.resource)));
        EXPECT_NE(request.body.find(c.member), std::string::npos) << request.body;
        EXPECT_EQ(corrida.resultado.at(0), OleVariant(15));
        if (c.proceso == 30) {
            ASSERT_EQ(corrida.datos.highBound() - corrida.datos.lowBound(), 1);
            EXPECT_EQ(corrida.datos.at(corrida.datos.lowBound()), parametros);
            EXPECT_EQ(corrida.datos.at(corrida.datos.lowBound() + 1), OleVariant("Sueldo"));
        } else {
            EXPECT_TRUE(corrida.datos.isEmpty());
        }
    }
}

TEST(CalcNominaProcesos, aNumberOfNoOperationEndsWithAnErrorAndSendsNothing)
{
    ModuleTestServer server;
    server.answer(ModuleTestServer::envelopeB(kCalcProcesosResult));
    for (const int proceso : {0, -1, 13, 29, 39, 149, 100000}) {
        SCOPED_TRACE(proceso);
        EXPECT_FALSE(CalcNominaProcesos::atiende(proceso));
        try {
            CalcNominaProcesos::ejecuta(proceso, ModuleTestServer::empresa(), OleVariant(), OleVariant());
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(),
                      QString::fromUtf8("El proceso %1 no es un proceso de cálculo de nómina; no se ejecutó.")
                          .arg(proceso));
        }
    }
    EXPECT_TRUE(server.requests().empty());
}

} // namespace cardo
