/*
 * Checks the global settings client against ModuleTestServer, which is given a reply in advance
 * and records the requests it receives. One test compares the operation table with the module's
 * registered data; the others cover the exact request bodies, the decoding of good replies, the
 * read that keeps its previous reply, and replies of the wrong shape. An answer has to be set
 * before the call that consumes it, and it stays in force for later calls until another replaces
 * it.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/global/api_cliente_global.h"
#include "server_api/global/global_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace cardo {

static OleVariant globalTestEmpresa()
{
    return ModuleTestServer::empresa();
}
// The same company record in its two wire forms: the write requests below expect the array and the
// reads the object.
static const std::string kGlobalTestEmpresaArray = ModuleTestServer::empresaArrayJson();
static const std::string kGlobalTestEmpresaObject = ModuleTestServer::empresaObjectJson();

// The count is compared with the module's registered one and the resources as a set, so two
// operations sharing a resource would leave the set short of the six names.
TEST(GlobalOperations, listEveryOperationOfTheModule)
{
    const auto operations = globalOperations();
    EXPECT_EQ(int(operations.size()), serverModuleInfo(ServerModule::Global).operationCount);
    std::set<std::string> resources;
    for (const ServerOperation &operation : operations) {
        // A QLatin1String is a pointer with a length and need not end in a null character, so the
        // text is copied by its size.
        resources.insert(std::string(operation.resource.data(), size_t(operation.resource.size())));
        EXPECT_FALSE(operation.members.empty());
        EXPECT_EQ(operation.members[0].name, QLatin1String("Empresa"));
    }
    EXPECT_EQ(resources, (std::set<std::string>{"GetGlobales", "globales", "GetFechaLimite", "fechalimite",
                                                "descripcionesgv", "GetDescripcionesGV"}));
}

TEST(APIClienteGlobal, sendsEachRequestShape)
{
    const APIClienteGlobal &api = APIClienteGlobal::getSingleton();
    EXPECT_EQ(&api, &APIClienteGlobal::getSingleton());
    // The bounds run from 1 to show that they do not reach the wire: the expected body holds just
    // the two rows in order.
    OleVariant descripciones = OleVariant::createArray(1, 2, 1, 2);
    descripciones.setAt(1, 1, OleVariant("1"));
    descripciones.setAt(1, 2, OleVariant("Uno"));
    descripciones.setAt(2, 1, OleVariant("2"));
    descripciones.setAt(2, 2, OleVariant("Dos/2"));
    // Handed to both writes below; since each call fails, 99 must survive to the end.
    int errorCount = 99;
    // The calls are stored as closures so that they run later, inside the try block. Each body is
    // the whole expected JSON text, including member order and escapes.
    const struct
    {
        const char *resource;
        std::function<void()> call;
        std::string body;
    } cases[] = {
        {"GetGlobales", [&] { api.getGlobales(globalTestEmpresa()); },
         R"({"Empresa":)" + kGlobalTestEmpresaObject + "}"},
        {"GetFechaLimite", [&] { api.getFechaLimite(globalTestEmpresa()); },
         R"({"Empresa":)" + kGlobalTestEmpresaObject + "}"},
        {"GetDescripcionesGV", [&] { api.getDescripcionesGV(globalTestEmpresa()); },
         R"({"Empresa":)" + kGlobalTestEmpresaObject + "}"},
        // errorCount is an out value only: it is not sent.
        {"globales",
         [&] {
             api.grabaGlobales(globalTestEmpresa(), varArrayOf({OleVariant(2001), OleVariant("Sí")}), true,
                               errorCount);
         },
         R"({"Empresa":)" + kGlobalTestEmpresaArray +
             R"(,"Delta":[{"Valor":"2001","Tipo":"Integer"},{"Valor":"S\u00ED","Tipo":"OleStr"},0],)"
             R"("ActualizaDiccion":true})"},
        {"fechalimite", [&] { api.setFechaLimite(globalTestEmpresa(), DateTime::encodeDate(2024, 12, 31)); },
         R"({"Empresa":)" + kGlobalTestEmpresaArray + R"(,"Fecha":"2024-12-31T00:00:00.000Z"})"},
        {"fechalimite", [&] { api.setFechaLimite(globalTestEmpresa(), DateTime()); },
         R"({"Empresa":)" + kGlobalTestEmpresaArray + R"(,"Fecha":""})"},
        {"descripcionesgv",
         [&] { api.grabaDescripcionesGV(globalTestEmpresa(), descripciones, false, errorCount); },
         R"({"Empresa":)" + kGlobalTestEmpresaArray +
             R"(,"Delta":[["1","Uno"],["2","Dos\/2"]],"ActualizaDiccion":false})"},
    };
    ModuleTestServer server;
    // Every call fails with the server's message, after its request has been recorded.
    server.answer(ModuleTestServer::failureA(QStringLiteral("La empresa Demo no existe")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        try {
            c.call();
            // Reached only if the call returns normally, which would mean that the server's
            // failure was swallowed.
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            // Reported marks an error that the server itself stated, as opposed to the BadReply of
            // an answer that cannot be decoded.
            EXPECT_EQ(e.kind(), ServerError::Kind::Reported);
            EXPECT_EQ(e.message(), QStringLiteral("La empresa Demo no existe"));
        }
        // Only the latest request is compared, so this has to run before the next case makes its
        // call.
        server.expectLastRequest(ServerModule::Global, QLatin1String(c.resource), c.body);
    }
    EXPECT_EQ(errorCount, 99);
    // One request per case, so a failed call is not sent again.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST(APIClienteGlobal, decodesEachReplyShape)
{
    const APIClienteGlobal &api = APIClienteGlobal::getSingleton();
    ModuleTestServer server;

    // A variant array of texts, whatever the elements' types, with the reply's low bound.
    server.answer(ModuleTestServer::envelopeA(QString::fromUtf8(
        R"([{"Valor":"12","Tipo":"Integer"},{"Valor":"2024-01-31T00:00:00.000Z","Tipo":"Date"},)"
        R"({"Valor":"Peña","Tipo":"OleStr"},1])")));
    const OleVariant globales = api.getGlobales(globalTestEmpresa());
    EXPECT_EQ(globales.varType(), varArray | varOleStr);
    // The 1 that ends the reply's array is the low bound and not an element, so its three objects
    // take the indexes 1 to 3.
    EXPECT_EQ(globales.lowBound(), 1);
    EXPECT_EQ(globales.highBound(), 3);
    EXPECT_EQ(globales.at(1), OleVariant("12"));
    // A date becomes its text in the program's date format.
    EXPECT_EQ(globales.at(2), OleVariant(DateTime::encodeDate(2024, 1, 31)).asType(varOleStr));
    EXPECT_EQ(globales.at(3), OleVariant("Peña"));

    // The write reply: nothing rejected, then one row rejected.
    int errorCount = 99;
    // ErrorCount comes as a text here and as a number in the next reply, and both must be read.
    // Reconcile is a JSON text inside the JSON; its empty list gives Null.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"ErrorCount":"0","Reconcile":"[]"})")));
    EXPECT_TRUE(
        api.grabaGlobales(globalTestEmpresa(), varArrayOf({OleVariant(1)}), false, errorCount).isNull());
    EXPECT_EQ(errorCount, 0);
    server.answer(
        ModuleTestServer::envelopeA(QStringLiteral(R"({"ErrorCount":1,"Reconcile":"[\"QUJD\"]"})")));
    // The single element of the reconcile list comes back as a byte array, the form in which a
    // caller gets a packet of rejected rows.
    EXPECT_EQ(
        api.grabaDescripcionesGV(globalTestEmpresa(), OleVariant::createArray(0, 0, 0, 0), false, errorCount),
        OleVariant::fromByteArray("ABC"));
    EXPECT_EQ(errorCount, 1);

    // A variant object.
    server.answer(
        ModuleTestServer::envelopeA(QStringLiteral(R"({"Content":"2024-06-30","tipo":"varOleStr"})")));
    // The value is taken from Content, and the type varOleStr keeps it a text although it looks
    // like a date.
    EXPECT_EQ(api.getFechaLimite(globalTestEmpresa()), OleVariant("2024-06-30"));

    // The Boolean of "Response".
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"Response":false})")));
    EXPECT_FALSE(api.setFechaLimite(globalTestEmpresa(), DateTime()));
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"Response":true})")));
    EXPECT_TRUE(api.setFechaLimite(globalTestEmpresa(), DateTime()));

    // A matrix with bounds from 0.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"([["1","Uno"],["2","Dos"]])")));
    const OleVariant descripciones = api.getDescripcionesGV(globalTestEmpresa());
    // Two rows of two columns give bounds 0 to 1 in both dimensions, so the cell (1, 1) is the
    // second text of the second row.
    EXPECT_EQ(descripciones.lowBound(1), 0);
    EXPECT_EQ(descripciones.highBound(1), 1);
    EXPECT_EQ(descripciones.highBound(2), 1);
    EXPECT_EQ(descripciones.at(1, 1), OleVariant("Dos"));
}

// A read that keeps the reply before: each read asks the server; the same bytes again give the
// values read before, other bytes their own values, and a failed read still fails.
TEST(APIClienteGlobal, readsTheSettingsAgainFromTheServerKeepingTheReplyBefore)
{
    const APIClienteGlobal &api = APIClienteGlobal::getSingleton();
    ModuleTestServer server;
    // Shared by all the reads of this test. It starts empty, so the first read has nothing to
    // match and is decoded.
    APIClienteGlobal::GlobalesLeidos anterior;
    // Two settings, the first "S" or "N", the second a name.
    const auto lee = [&](const char *primero, const char *segundo) {
        // The reply depends only on the two texts, so equal arguments produce the same bytes. Its
        // low bound 0 is why the values are read at 0 and 1.
        server.answer(ModuleTestServer::envelopeA(
            QStringLiteral(R"([{"Valor":"%1","Tipo":"OleStr"},{"Valor":"%2","Tipo":"OleStr"},0])")
                .arg(QLatin1String(primero), QLatin1String(segundo))));
        return api.getGlobales(globalTestEmpresa(), anterior);
    };
    // The second read repeats the first and can reuse its values. The third differs, and the
    // fourth equals the first but not the one just before it, so it is decoded again: only one
    // reply is kept.
    const struct
    {
        const char *primero;
        const char *segundo;
    } lecturas[] = {{"S", "Uno"}, {"S", "Uno"}, {"S", "Dos"}, {"S", "Uno"}};
    for (const auto &l : lecturas) {
        SCOPED_TRACE(l.segundo);
        const OleVariant valores = lee(l.primero, l.segundo);
        EXPECT_EQ(valores.at(0), OleVariant(QString::fromLatin1(l.primero)));
        EXPECT_EQ(valores.at(1), OleVariant(QString::fromLatin1(l.segundo)));
    }
    // Four reads make four requests: a matching reply saves the decoding, not the trip to the
    // server.
    EXPECT_EQ(server.requests().size(), std::size(lecturas));

    // Two ways to fail after a good read: an error stated by the server, then an object where the
    // array is due. Neither may fall back on the values kept from before.
    server.answer(ModuleTestServer::failureA(QStringLiteral("Sin acceso")));
    EXPECT_THROW(api.getGlobales(globalTestEmpresa(), anterior), ServerError);
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"({"Valor":"1"})")));
    EXPECT_THROW(api.getGlobales(globalTestEmpresa(), anterior), ServerError);
    // A good reply after the failures is decoded as usual, so a failed read does not block later
    // ones.
    EXPECT_EQ(lee("N", "Uno").at(0), OleVariant("N"));
}

TEST(APIClienteGlobal, failsOnRepliesOfTheWrongShape)
{
    const APIClienteGlobal &api = APIClienteGlobal::getSingleton();
    ModuleTestServer server;
    int errorCount = 5;
    // The JSON is well formed in each case and only its shape is wrong: a matrix without rows, the
    // text "true" for a Boolean, a count that is not a number, and an object in place of an array.
    const struct
    {
        const char *result;
        std::function<void()> call;
    } cases[] = {
        {"[]", [&] { api.getDescripcionesGV(globalTestEmpresa()); }},
        {R"({"Response":"true"})", [&] { api.setFechaLimite(globalTestEmpresa(), DateTime()); }},
        {R"({"ErrorCount":"uno","Reconcile":"[]"})",
         [&] { api.grabaGlobales(globalTestEmpresa(), OleVariant(), true, errorCount); }},
        {R"({"Valor":"1"})", [&] { api.getGlobales(globalTestEmpresa()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        server.answer(ModuleTestServer::envelopeA(QString::fromUtf8(c.result)));
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        }
    }
    // The count is assigned after the whole write reply has been decoded, so the unreadable "uno"
    // leaves the 5 in place.
    EXPECT_EQ(errorCount, 5);
}

} // namespace cardo
