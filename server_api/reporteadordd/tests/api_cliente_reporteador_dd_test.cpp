/*
 * Checks the report-module client against a local test server, in both directions. The operation
 * list is tested first, then a table of calls compares the request each one posts with the
 * expected JSON text, and further tests feed canned replies and look at the decoded results. The
 * tests go through the shared client object, while a ModuleTestServer local to the test supplies
 * the answers. An answer has to be set before the call that consumes it, and the in/out variables
 * are checked afterwards to see what the call stored.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"
#include "server_api/reporteadordd/reporteadordd_operations.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// The text stops after the company object with the outer brace still open, so a case can append
// more members. Adding "}" gives a body with the company alone; adding ,"Entidad":"10"} gives a
// body with two members.
static const std::string kRddTestEmpresa = R"({"Empresa":)" + ModuleTestServer::empresaObjectJson();
// The three bytes ABC as a stream variant in its JSON form. It serves both ways: as the expected
// encoding of a delta that is sent, and as a reply that must decode to the same bytes.
static const std::string kRddTestPacket = R"({"Content":"QUJD","tipo":"VarStream"})";
// An unassigned variant in its JSON form: an empty array as content. It is used as a reply to
// prove that a variable holding a value can be emptied by the answer.
static const std::string kRddTestEmpty = R"({"Content":[],"tipo":"varEmpty"})";

// Ties the operation list to the count declared for the module, so adding an operation means
// changing both. The resource must equal the name, which lets the request test look an operation
// up by one string.
TEST(ReporteadorDDOperations, listEveryOperationByItsName)
{
    // The loop below walks this copy, and the size is cast to int because the declared count is
    // compared as a signed number.
    const auto operations = reporteadorDDOperations();
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::ReporteadorDD).operationCount);
    for (const ServerOperation &operation : operations) {
        EXPECT_EQ(operation.resource, operation.name);
    }
}

// Table test of the request side. The server answers with a reported failure throughout, so a call
// ends in an exception right after posting and no case needs a reply of the right shape. What is
// compared is the resource and the exact body text.
TEST(APIClienteReporteadorDD, sendsEachRequestShape)
{
    const APIClienteReporteadorDD &api = APIClienteReporteadorDD::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant delta = OleVariant::fromByteArray("ABC");
    // Integers travel as quoted text and Booleans as bare words: this 3 is expected as
    // "ErrorCount":"3", while a false argument is expected as false without quotes.
    int errorCount = 3;
    int iReporte = 77;
    QString formula = QStringLiteral("CB_SALARIO / 30");
    QString lookup = QStringLiteral("TB_CODIGO");
    // Filled on purpose. generaSQL and evaluaParam are expected to post "Error":"" whatever the
    // caller's variable held, so a non-empty start shows that the old text is not sent.
    QString error = QStringLiteral("lo que tenía");
    // The opposite case from the text above: sqlValido posts the caller's current message, so the
    // expected body contains "previo".
    QString msgError = QStringLiteral("previo");
    QString extension = QStringLiteral("pdf");
    // Separate copies, because the calls take these by reference as in/out values and need
    // variables of their own.
    OleVariant campoRep = delta;
    OleVariant agente = delta;
    // A plain integer variant, expected on the wire as content "5" with the type varInteger.
    OleVariant parametros = OleVariant(5);
    // The lambdas capture the locals by reference, so the body is built from the values at the
    // time the loop makes the call, not from those present when the table is written.
    const struct
    {
        // Names the operation for the request check and also labels a failing case in the test
        // output.
        const char *resource;
        std::function<void()> call;
        // The complete expected body. Member order and escaping count as well: a slash in an
        // argument is expected as \/ in the posted text.
        std::string body;
    } cases[] = {
        {"GetListaFunciones", [&] { api.getListaFunciones(empresa); }, kRddTestEmpresa + "}"},
        {"GetListaGlobal", [&] { api.getListaGlobal(empresa); }, kRddTestEmpresa + "}"},
        {"GetDiccionario", [&] { api.getDiccionario(empresa, false, QStringLiteral("EN_CODIGO > 0")); },
         kRddTestEmpresa + R"(,"lverConfidencial":false,"Filtro":"EN_CODIGO > 0"})"},
        {"GetListaClasifi", [&] { api.getListaClasifi(empresa); }, kRddTestEmpresa + "}"},
        {"GetTablasPorClasifi", [&] { api.getTablasPorClasifi(empresa, 4); },
         kRddTestEmpresa + R"(,"Clasifi":"4"})"},
        {"GetRelaciones", [&] { api.getRelaciones(empresa, 10); }, kRddTestEmpresa + R"(,"Entidad":"10"})"},
        {"CamposPorTabla", [&] { api.camposPorTabla(empresa, 10); }, kRddTestEmpresa + R"(,"Entidad":"10"})"},
        {"GetDerechosClasifi", [&] { api.getDerechosClasifi(empresa, 2); },
         kRddTestEmpresa + R"(,"Grupo":"2"})"},
        {"GetDatosDefault", [&] { api.getDatosDefault(empresa, 10); },
         kRddTestEmpresa + R"(,"Entidad":"10"})"},
        {"GetDerechosEntidades", [&] { api.getDerechosEntidades(empresa, 2); },
         kRddTestEmpresa + R"(,"Grupo":"2"})"},
        {"GetListasFijas", [&] { api.getListasFijas(empresa); }, kRddTestEmpresa + "}"},
        {"EntidadesPorModulo", [&] { api.entidadesPorModulo(empresa); }, kRddTestEmpresa + "}"},
        {"GetModulos", [&] { api.getModulos(empresa); }, kRddTestEmpresa + "}"},
        {"GetListasFijasValores", [&] { api.getListasFijasValores(empresa); }, kRddTestEmpresa + "}"},
        {"GetEntidades", [&] { api.getEntidades(empresa); }, kRddTestEmpresa + "}"},
        {"GetReportes", [&] { api.getReportes(empresa, 3, 0, 1, QStringLiteral("1,2"), true); },
         kRddTestEmpresa +
             R"(,"iClasifActivo":"3","iFavoritos":"0","iSuscripciones":"1","sClasificaciones":"1,2","lverConfidencial":true})"},
        {"GetLookUpReportes", [&] { api.getLookUpReportes(empresa, true); },
         kRddTestEmpresa + R"(,"lverConfidencial":true})"},
        {"GetEscogeReporte", [&] { api.getEscogeReporte(empresa, 10, 2, false); },
         kRddTestEmpresa + R"(,"Entidad":"10","Tipo":"2","lverConfidencial":false})"},
        {"CampoRepFiltros", [&] { api.campoRepFiltros(empresa, 77); },
         kRddTestEmpresa + R"(,"Reporte":"77"})"},
        {"BorraReporte", [&] { api.borraReporte(empresa, 77); }, kRddTestEmpresa + R"(,"iReporte":"77"})"},
        {"BorraFavoritos", [&] { api.borraFavoritos(empresa, 77); },
         kRddTestEmpresa + R"(,"iReporte":"77"})"},
        {"GetPlantilla", [&] { api.getPlantilla(QStringLiteral("logos/Demo.bmp")); },
         R"({"Nombre":"logos\/Demo.bmp"})"},
        {"GetFoto", [&] { api.getFoto(empresa, 15, QStringLiteral("FOTO")); },
         kRddTestEmpresa + R"(,"Empleado":"15","Tipo":"FOTO"})"},
        {"GetReportesTodos", [&] { api.getReportesTodos(empresa, QString(), false); },
         kRddTestEmpresa + R"(,"sClasificaciones":"","lVerConfidencial":false})"},
        {"GrabaDiccion", [&] { api.grabaDiccion(empresa, delta, errorCount); },
         kRddTestEmpresa + R"(,"oDelta":)" + kRddTestPacket + R"(,"ErrorCount":"3"})"},
        {"GrabaAccesosEntidad", [&] { api.grabaAccesosEntidad(empresa, 2, delta, errorCount); },
         kRddTestEmpresa + R"(,"Grupo":"2","Delta":)" + kRddTestPacket + R"(,"ErrorCount":"3"})"},
        {"GrabaAccesosClasifi", [&] { api.grabaAccesosClasifi(empresa, 2, delta, errorCount); },
         kRddTestEmpresa + R"(,"Grupo":"2","Delta":)" + kRddTestPacket + R"(,"ErrorCount":"3"})"},
        {"GrabaReporte", [&] { api.grabaReporte(empresa, delta, OleVariant::null(), errorCount, iReporte); },
         kRddTestEmpresa + R"(,"oDelta":)" + kRddTestPacket +
             R"(,"oCampoRep":{"Content":["NULL"],"tipo":"varNull"},"ErrorCount":"3","iReporte":"77"})"},
        {"GrabaPoliza", [&] { api.grabaPoliza(empresa, delta, delta, errorCount, iReporte); },
         kRddTestEmpresa + R"(,"Delta":)" + kRddTestPacket + R"(,"CampoRep":)" + kRddTestPacket +
             R"(,"ErrorCount":"3","iReporte":"77"})"},
        {"PruebaFormula",
         [&] { api.pruebaFormula(empresa, varArrayOf({OleVariant(1)}), formula, 10, OleVariant()); },
         kRddTestEmpresa +
             R"(,"Parametros":{"Content":[{"Valor":"1","Tipo":"Integer"},0],"tipo":"VarArray"},"Formula":"CB_SALARIO \/ 30","Entidad":"10","ParamsRep":{"Content":[],"tipo":"varEmpty"}})"},
        {"GetTablaGenerica", [&] { api.getTablaGenerica(empresa, 10, lookup); },
         kRddTestEmpresa + R"(,"Entidad":"10","sDatosLookup":"TB_CODIGO"})"},
        {"GetEditReportes", [&] { api.getEditReportes(empresa, 77, campoRep); },
         kRddTestEmpresa + R"(,"iReporte":"77","CampoRep":)" + kRddTestPacket + "}"},
        {"AgregaFavoritos", [&] { api.agregaFavoritos(empresa, 77); },
         kRddTestEmpresa + R"(,"iReporte":"77"})"},
        {"GeneraSQL", [&] { api.generaSQL(empresa, agente, parametros, error); },
         kRddTestEmpresa + R"(,"AgenteSQL":)" + kRddTestPacket +
             R"(,"Parametros":{"Content":"5","tipo":"varInteger"},"Error":""})"},
        {"EvaluaParam", [&] { api.evaluaParam(empresa, agente, parametros, error); },
         kRddTestEmpresa + R"(,"AgenteSQL":)" + kRddTestPacket +
             R"(,"Parametros":{"Content":"5","tipo":"varInteger"},"Error":""})"},
        {"DirectorioPlantillas", [&] { api.directorioPlantillas(empresa); }, kRddTestEmpresa + "}"},
        {"SQLValido", [&] { api.sqlValido(empresa, QStringLiteral("CB_ACTIVO = 'S'"), 10, msgError); },
         kRddTestEmpresa + R"(,"Formula":"CB_ACTIVO = 'S'","Entidad":"10","MsgError":"previo"})"},
        {"GetDocumento", [&] { api.getDocumento(empresa, 15, QStringLiteral("CONTRATO"), extension); },
         kRddTestEmpresa + R"(,"Empleado":"15","Tipo":"CONTRATO","Extension":"pdf"})"},
    };
    // Makes the table grow with the module: an operation added without a case fails here. It
    // compares counts, so a duplicated case could still hide an absent one.
    EXPECT_EQ(std::size(cases), reporteadorDDOperations().size());
    ModuleTestServer server;
    // Set once before the loop; the cases all rely on this same answer and on its message.
    server.answer(ModuleTestServer::failureB(QStringLiteral("La entidad 10 no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.resource);
        // Refilled for each case. If generaSQL empties the text, evaluaParam would otherwise start
        // from an empty string and its "Error":"" expectation would prove nothing.
        error = QStringLiteral("lo que tenía");
        try {
            c.call();
            // Records the failure without leaving the loop, so the request of this case and the
            // remaining cases are still checked.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // The kind separates a failure stated by the server from a reply that could not be
            // decoded.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("La entidad 10 no existe"));
        }
        // Placed after the catch because the request has been posted even though the call threw.
        server.expectLastRequest(ServerModule::ReporteadorDD, QLatin1String(c.resource), c.body);
    }
    // A failed call must leave the in/out numbers alone. The table depends on it too: later cases
    // expect 3 and 77 in their bodies after earlier calls have failed with the same variables.
    EXPECT_EQ(errorCount, 3);
    EXPECT_EQ(iReporte, 77);
}

// Covers the reply side, one example for each way of returning values: whole packet, counter with
// packet, text, Boolean, integer and several variables at once. Starting values differ from the
// expected ones, so an assignment that did not happen shows up.
TEST(APIClienteReporteadorDD, decodesEachReplyShape)
{
    const APIClienteReporteadorDD &api = APIClienteReporteadorDD::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // The whole "Result".
    server.answer(ModuleTestServer::envelopeB(kRddTestPacket));
    EXPECT_EQ(api.getPlantilla(QStringLiteral("Demo.rpt")), OleVariant::fromByteArray("ABC"));

    // A write; with nothing rejected the reconcile packet is still decoded.
    int errorCount = 9;
    // The counter arrives here as a bare JSON number, whereas the next write sends it as the text
    // "1"; both forms must be accepted. The variable goes from 9 to 0.
    server.answer(
        ModuleTestServer::envelopeB(R"({"ErrorCount":0,"Result":{"Content":["NULL"],"tipo":"varNull"}})"));
    // A varNull packet decodes to a null variant, which is a different state from an unassigned
    // one.
    EXPECT_TRUE(api.grabaDiccion(empresa, OleVariant(), errorCount).isNull());
    EXPECT_EQ(errorCount, 0);

    // The report writes read the report's number between the counter and the packet.
    int iReporte = 0;
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"1","iReporte":"501","Result":)" +
                                              ModuleTestServer::reconcileRechazoJson() + "}"));
    // One rejected row does not turn into an exception here: the reconcile packet comes back as
    // raw bytes, equal to the ones the test server encoded.
    EXPECT_EQ(api.grabaReporte(empresa, OleVariant(), OleVariant(), errorCount, iReporte),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);
    EXPECT_EQ(iReporte, 501);

    // A text member and a Boolean "Result".
    QString formula = QStringLiteral("1/0");
    server.answer(ModuleTestServer::envelopeB(R"({"Formula":"Divisi\u00F3n entre cero","Result":false})"));
    // A false answer is a normal return. The formula variable then carries the explanation,
    // replacing the "1/0" that was sent.
    EXPECT_FALSE(api.pruebaFormula(empresa, OleVariant(), formula, 10, OleVariant()));
    EXPECT_EQ(formula, QString::fromUtf8("División entre cero"));

    // A variant member and the packet.
    OleVariant campoRep;
    server.answer(ModuleTestServer::envelopeB(
        R"({"CampoRep":{"Content":"QQ==","tipo":"VarStream"},"Result":)" + kRddTestPacket + "}"));
    EXPECT_EQ(api.getEditReportes(empresa, 7, campoRep), OleVariant::fromByteArray("ABC"));
    // The in/out variant takes the one-byte content A while the function value is ABC, so mixing
    // up the two members would be noticed.
    EXPECT_EQ(campoRep, OleVariant::fromByteArray("A"));

    // Integer and text "Result" members.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"3"})"));
    EXPECT_EQ(api.agregaFavoritos(empresa, 7), 3);
    // Two backslashes in the raw string are one escaped backslash in JSON. The expected C++
    // literal also stands for one, so both sides mean the same path.
    server.answer(ModuleTestServer::envelopeB(R"({"Result":"C:\\Plantillas"})"));
    EXPECT_EQ(api.directorioPlantillas(empresa), QStringLiteral("C:\\Plantillas"));

    // The query of a report: three var and out values, then the data.
    OleVariant agente;
    OleVariant parametros;
    QString error = QStringLiteral("viejo");
    // The empty "Error" has to replace the earlier text "viejo"; an untouched variable would fail
    // the last check of this test.
    server.answer(
        ModuleTestServer::envelopeB(R"({"AgenteSQL":{"Content":"QQ==","tipo":"VarStream"},)"
                                    R"("Parametros":{"Content":"2","tipo":"varInteger"},"Error":"",)"
                                    R"("Result":)" +
                                    kRddTestPacket + "}"));
    EXPECT_EQ(api.generaSQL(empresa, agente, parametros, error), OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(agente, OleVariant::fromByteArray("A"));
    EXPECT_EQ(parametros, OleVariant(2));
    EXPECT_TRUE(error.isEmpty());
}

// Fixes the order in which replies are read. Outputs are stored one at a time, so when a later
// member cannot be read, the earlier ones keep their new values and the rest keep the caller's.
TEST(APIClienteReporteadorDD, storesWhatWasReadBeforeAFailure)
{
    const APIClienteReporteadorDD &api = APIClienteReporteadorDD::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    ModuleTestServer server;

    // No "iReporte": the counter is stored, the number keeps its value.
    int errorCount = 0;
    int iReporte = 77;
    // "Result" is present and valid, so the exception can come from the absent number alone. The
    // counter moves from 0 to 2 before that happens.
    server.answer(ModuleTestServer::envelopeB(R"({"ErrorCount":"2","Result":)" + kRddTestPacket + "}"));
    EXPECT_THROW(api.grabaPoliza(empresa, OleVariant(), OleVariant(), errorCount, iReporte), ServerError);
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(iReporte, 77);

    // No "AgenteSQL": the message is stored and the answer was read.
    OleVariant agente = OleVariant(1);
    QString error;
    server.answer(ModuleTestServer::envelopeB(R"({"Error":"Falta el par\u00E1metro","Result":false})"));
    // The variant is read last: the message is already stored when the exception leaves, and the
    // variable still holds its 1.
    EXPECT_THROW(api.evaluaParam(empresa, agente, OleVariant(), error), ServerError);
    EXPECT_EQ(error, QString::fromUtf8("Falta el parámetro"));
    EXPECT_EQ(agente, OleVariant(1));
    // Here "AgenteSQL" stands last in the JSON, which shows that members are found by name and not
    // by their place.
    server.answer(
        ModuleTestServer::envelopeB(R"({"Error":"","Result":true,"AgenteSQL":)" + kRddTestEmpty + "}"));
    EXPECT_TRUE(api.evaluaParam(empresa, agente, OleVariant(), error));
    EXPECT_TRUE(agente.isEmpty());

    // A text "true" is no Boolean; a bare number is no "Result" object.
    QString msgError;
    server.answer(ModuleTestServer::envelopeB(R"({"MsgError":"","Result":"true"})"));
    // Numbers may come as text, as the "3" of agregaFavoritos does, but a Boolean written as text
    // is refused.
    EXPECT_THROW(api.sqlValido(empresa, QString(), 1, msgError), ServerError);
    // Sent without the envelope helper, so that "Result" itself is a number where an object with
    // members is expected.
    server.answer(R"({"Result":3,"Error":false})");
    EXPECT_THROW(api.agregaFavoritos(empresa, 7), ServerError);
    QString formula;
    server.answer(ModuleTestServer::envelopeB(R"({"Formula":"x","Result":"true"})"));
    EXPECT_THROW(api.pruebaFormula(empresa, OleVariant(), formula, 1, OleVariant()), ServerError);
}

} // namespace cardo
