/*
 * Runs CalcNominaProcesos through the shared process-run helpers and checks which operation each
 * number calls, what it sends and what it keeps. atiende and ejecuta are passed as function
 * pointers, so both switches are exercised with the same numbers. Accepted numbers are compared
 * case by case, and refused ones must give the exact error text.
 */
#include "server_api/core/tests/proceso_corrida_check.h"
#include "server_api/dcalcnomina/calc_nomina_procesos.h"

namespace cardo {

TEST(CalcNominaProcesos, callsTheOperationOfEachProcessNumber)
{
    const std::string resultado =
        R"({"Content":[{"Valor":"15","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},0],"tipo":"VarArray"})";
    const std::string plain = ModuleTestServer::envelopeB(resultado);
    const OleVariant lista = OleVariant::fromByteArray("LISTA");
    // Each row gives the process number, the thread's list, the expected operation, a fragment of
    // the request and the reply. Fragments that carry the list name its member too: LISTA is
    // TElTVEE= in base64, so in process 50 it must arrive as EmpresaDestino and not as Parametros.
    const ProcesoCorridaCase cases[] = {
        {10, lista, "Poll", R"("ListaASCII":{"Content":"TElTVEE=")", plain},
        {11, OleVariant(), "ProcesarTarjetasPendientes", R"("Parametros")", plain},
        {12, OleVariant(), "CalculaPreNomina", R"("Parametros")", plain},
        {14, OleVariant(), "RegistrosAutomaticos", R"("Parametros")", plain},
        {16, OleVariant(), "RecalcularTarjetas", R"("Parametros")", plain},
        {17, OleVariant(), "CalculaNomina", R"("Parametros")", plain},
        {30, OleVariant(), "RastreaConcepto", R"("Rastreo")",
         ModuleTestServer::envelopeB(R"({"Rastreo":{"Content":"Sueldo","tipo":"varOleStr"},"Result":)" +
                                     resultado + "}")},
        {50, lista, "Transferencia", R"("EmpresaDestino":{"Content":"TElTVEE=")", plain},
        {81, OleVariant::null(), "CalculaRetroactivo", R"("Parametros")", plain},
        {81, OleVariant(), "CalculaRetroactivo", R"("Parametros")", plain},
        {81, OleVariant::fromByteArray(""), "CalculaRetroactivoLista", R"("Lista")", plain},
        {81, lista, "CalculaRetroactivoLista", R"("Lista":{"Content":"TElTVEE=")", plain},
    };
    const OleVariant parametros = varArrayOf({OleVariant(QStringLiteral("Numero")), OleVariant(3)});
    const std::vector<ProcesoCorrida> corridas =
        procesoCorridaRunCases(ServerModule::DCalcNomina, cases, parametros, &CalcNominaProcesos::atiende,
                               &CalcNominaProcesos::ejecuta);
    // Fatal, because the loop uses one index for both corridas and cases.
    ASSERT_EQ(corridas.size(), std::size(cases));
    for (size_t i = 0; i < corridas.size(); ++i) {
        SCOPED_TRACE(cases[i].resource);
        const OleVariant &datos = corridas[i].datos;
        EXPECT_EQ(corridas[i].resultado.at(0), OleVariant(15));
        if (cases[i].proceso == 30) {
            // Bounds that differ by 1 mean two elements. Reading from lowBound avoids assuming
            // that the array starts at 0.
            ASSERT_EQ(datos.highBound() - datos.lowBound(), 1);
            EXPECT_EQ(datos.at(datos.lowBound()), parametros);
            EXPECT_EQ(datos.at(datos.lowBound() + 1), OleVariant("Sueldo"));
        } else {
            // Only process 30 fills datos; the others must leave it Empty.
            EXPECT_TRUE(datos.isEmpty());
        }
    }
}

TEST(CalcNominaProcesos, aNumberOfNoOperationEndsWithAnErrorAndSendsNothing)
{
    // The numbers include gaps beside valid ones: 13 lies between 12 and 14, and 29 is just below
    // 30. The lambda builds the message expected for each number.
    procesoCorridaExpectRefused({0, -1, 13, 29, 39, 149, 100000}, &CalcNominaProcesos::atiende,
                                &CalcNominaProcesos::ejecuta, [](int proceso) {
                                    return QString::fromUtf8("El proceso %1 no es un proceso de cálculo de "
                                                             "nómina; no se ejecutó.")
                                        .arg(proceso);
                                });
}

} // namespace cardo
