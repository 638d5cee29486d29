#include "server_api/core/tests/proceso_corrida_check.h"
#include "server_api/imss/imss_procesos.h"

namespace cardo {

TEST(ImssProcesos, callsTheOperationOfEachProcessNumber)
{
    const std::string resultado = R"({"Content":[{"Valor":"15","Tipo":"Integer"},0],"tipo":"VarArray"})";
    const std::string plain = ModuleTestServer::envelopeB(resultado);
    const OleVariant lista = OleVariant::fromByteArray("LISTA");
    const ProcesoCorridaCase cases[] = {
        {39, OleVariant(), "CalcularPagosIMSS", R"("Parametros")", plain},
        {40, OleVariant(), "CalcularRecargosIMSS", R"("Parametros")", plain},
        {41, OleVariant(), "RevisarSUA", R"("Parametros")", plain},
        {42, OleVariant(), "ExportarSUA", R"("Incapacidades")",
         ModuleTestServer::envelopeB(
             R"({"Empleados":{"Content":"QQ==","tipo":"VarStream"},"Movimientos":{"Content":"Qg==","tipo":"VarStream"},)"
             R"("Infonavit":{"Content":["NULL"],"tipo":"varNull"},"Incapacidades":{"Content":"RA==","tipo":"VarStream"},)"
             R"("Result":)" +
             resultado + "}")},
        {43, OleVariant(), "CalcularPrimaRiesgo", R"("Datos")",
         ModuleTestServer::envelopeB(R"({"Datos":{"Content":"Prima","tipo":"varOleStr"},"Result":)" +
                                     resultado + "}")},
        {44, OleVariant(), "CalcularTasaINFONAVIT", R"("Parametros")", plain},
        {149, OleVariant::null(), "AjusteRetInfonavit", R"("Parametros")", plain},
        {149, OleVariant(), "AjusteRetInfonavit", R"("Parametros")", plain},
        {149, OleVariant::fromByteArray(""), "AjusteRetInfonavitLista", R"("Lista")", plain},
        {149, lista, "AjusteRetInfonavitLista", R"("Lista":{"Content":"TElTVEE=")", plain},
        {166, lista, "ValidarMovimientosIDSE", R"("Lista":{"Content":"TElTVEE=")", plain},
    };
    const OleVariant parametros = varArrayOf({OleVariant(QStringLiteral("RegistroPatronal")), OleVariant(3)});
    const std::vector<ProcesoCorrida> corridas = procesoCorridaRunCases(
        ServerModule::Imss, cases, parametros, &ImssProcesos::atiende, &ImssProcesos::ejecuta);
    ASSERT_EQ(corridas.size(), std::size(cases));
    for (size_t i = 0; i < corridas.size(); ++i) {
        SCOPED_TRACE(cases[i].resource);
        const OleVariant &datos = corridas[i].datos;
        EXPECT_EQ(corridas[i].resultado.at(0), OleVariant(15));
        const int low = datos.isArray() ? datos.lowBound() : 0;
        if (cases[i].proceso == 42) {
            ASSERT_EQ(datos.highBound() - low, 4);
            EXPECT_EQ(datos.at(low), parametros);
            EXPECT_EQ(datos.at(low + 1), OleVariant::fromByteArray("A"));
            EXPECT_EQ(datos.at(low + 2), OleVariant::fromByteArray("B"));
            EXPECT_TRUE(datos.at(low + 3).isNull());
            EXPECT_EQ(datos.at(low + 4), OleVariant::fromByteArray("D"));
        } else if (cases[i].proceso == 43) {
            ASSERT_EQ(datos.highBound() - low, 1);
            EXPECT_EQ(datos.at(low), parametros);
            EXPECT_EQ(datos.at(low + 1), OleVariant("Prima"));
        } else {
            EXPECT_TRUE(datos.isEmpty());
        }
    }
}

TEST(ImssProcesos, aNumberOfNoOperationEndsWithAnErrorAndSendsNothing)
{
    procesoCorridaExpectRefused({0, -1, 10, 17, 45, 81, 165, 100000}, &ImssProcesos::atiende,
                                &ImssProcesos::ejecuta, [](int proceso) {
                                    return QString::fromUtf8("El proceso %1 no es un proceso de IMSS; no se "
                                                             "ejecutó.")
                                        .arg(proceso);
                                });
}

} // namespace cardo
