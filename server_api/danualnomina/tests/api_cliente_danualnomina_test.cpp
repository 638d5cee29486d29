/*
 * Drives the module's facade against a ModuleTestServer and checks both directions of the
 * protocol. The first test compares resource names and request bodies as exact text, the second
 * feeds prepared replies and checks the decoded values, and the third feeds replies of the wrong
 * form and expects a ServerError of kind BadReply. In the last two a reply is set with answer()
 * before the call that consumes it. The facade is a singleton and the format settings are global,
 * so the first test restores the settings it changes.
 */
#include "server_api/codec/server_error.h"
#include "server_api/core/tests/module_test_server.h"
#include "server_api/danualnomina/api_cliente_danualnomina.h"

#include "foundation/format_settings.h"
#include "foundation/vela_params.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

// Every member of this module is a bare form: the record a bare variant array, the list and the
// delta bare stream arrays, the parameters the bare parameter-list object.
TEST(APIClienteDAnualNomina, sendsEachRequestShape)
{
    const APIClienteDAnualNomina &api = APIClienteDAnualNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    // Left without its closing brace on purpose: each case that uses it appends its remaining
    // members and the brace, and getDeclaracionGlobales appends the brace alone.
    const std::string e = R"({"Empresa":)" + ModuleTestServer::empresaArrayJson();
    const FormatSettings saved = FormatSettings::current();
    FormatSettings comma = saved;
    // With a comma as the current separator, a number formatted by the user's settings would show
    // up as "1,5" or "0,25". The expected bodies hold "1.5" and "0.25", so they pass only if the
    // requests ignore the setting.
    comma.decimalSeparator = QLatin1Char(',');
    FormatSettings::setCurrent(comma);
    VelaParams params;
    params.addInteger(QStringLiteral("Year"), 2024);
    params.addFloat(QStringLiteral("Factor"), 1.5);
    const OleVariant parametros = params.varValues();
    // The parameter list is an object keyed by position, "0" for the first parameter added and "1"
    // for the second. Values travel as text beside their type, so the integer 2024 becomes
    // "valor":"2024" with "tipoDato":"int".
    const std::string paramsJson = R"({"0":{"key":"Year","tipoDato":"int","valor":"2024"},)"
                                   R"("1":{"key":"Factor","tipoDato":"float","valor":"1.5"}})";
    // "QUJD" is the base64 of these three bytes; the cases below expect it inside a one-element
    // array, both for Lista and for oDelta.
    const OleVariant packet = OleVariant::fromByteArray("ABC");
    // A value other than zero, so that the check at the end can tell an untouched count from one
    // that was reset.
    int errorCount = 6;
    ModuleTestServer server;
    server.expectGoldenRequests(
        ServerModule::DAnualNomina,
        {
            // Resource names letter for letter: lower case for some, the operation's capitals for others.
            {"calcularrepartoahorro", [&] { api.calcularRepartoAhorro(empresa, parametros); },
             e + R"(,"Parametros":)" + paramsJson + "}"},
            {"CalcularAguinaldo", [&] { api.calcularAguinaldo(empresa, parametros); },
             e + R"(,"Parametros":)" + paramsJson + "}"},
            {"ptupagogetlista", [&] { api.ptuPagoGetLista(empresa, parametros); },
             e + R"(,"Parametros":)" + paramsJson + "}"},
            {"pagarahorrolista", [&] { api.pagarAhorroLista(empresa, packet, parametros); },
             e + R"(,"Lista":["QUJD"],"Parametros":)" + paramsJson + "}"},
            {"ISPTPagoLista", [&] { api.isptPagoLista(empresa, OleVariant::null(), parametros); },
             e + R"(,"Lista":["NULL"],"Parametros":)" + paramsJson + "}"},
            {"getdeclaracionglobales", [&] { api.getDeclaracionGlobales(empresa); }, e + "}"},
            // The out count is not sent.
            {"grabadeclaracionglobales", [&] { api.grabaDeclaracionGlobales(empresa, packet, errorCount); },
             e + R"(,"oDelta":["QUJD"]})"},
            // A double of the record goes out with ".".
            {"PrevioISR", [&] { api.previoISR(varArrayOf({OleVariant(0.25)}), parametros); },
             R"({"Empresa":[{"Valor":"0.25","Tipo":"Double"},0],"Parametros":)" + paramsJson + "}"},
        });
    // Put back before the last check, since the settings are shared with whatever test runs next
    // in the process.
    FormatSettings::setCurrent(saved);
    EXPECT_EQ(errorCount, 6);
}

TEST(APIClienteDAnualNomina, decodesEachReplyShape)
{
    const APIClienteDAnualNomina &api = APIClienteDAnualNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant sinParametros = VelaParams().varValues();
    ModuleTestServer server;

    // A process result: a zero-based variant array.
    server.answer(ModuleTestServer::envelopeA(
        QStringLiteral(R"([{"Valor":"35","Tipo":"Integer"},{"Valor":"Listo","Tipo":"OleStr"},0])")));
    const OleVariant result = api.calcularPTU(empresa, sinParametros);
    // ASSERT rather than EXPECT, because the reads that follow make sense only on a
    // one-dimensional array. Dimensions are counted from 1, elements here from 0.
    ASSERT_EQ(result.dimCount(), 1);
    EXPECT_EQ(result.lowBound(1), 0);
    // The reply holds the text "35" with the type "Integer"; the comparison is with an integer
    // variant, so the stated type has to be applied to the text.
    EXPECT_EQ(result.at(0), OleVariant(35));
    EXPECT_EQ(result.at(1), OleVariant("Listo"));

    // A verification list: bytes, null or nothing.
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["QUJD"])")));
    EXPECT_EQ(api.declaracionAnualGetLista(empresa, sinParametros), OleVariant::fromByteArray("ABC"));
    server.answer(ModuleTestServer::envelopeA(QStringLiteral(R"(["NULL"])")));
    // Null and empty are kept apart: an element "NULL" gives a null variant, while an array with
    // no elements, as in the next reply, gives an empty one.
    EXPECT_TRUE(api.creditoAplicadoGetLista(empresa, sinParametros).isNull());
    server.answer(ModuleTestServer::envelopeA(QStringLiteral("[]")));
    EXPECT_TRUE(api.isptPagoGetLista(empresa, sinParametros).isEmpty());

    // The settings write: an object with the count and the reconcile stream.
    int errorCount = 0;
    server.answer(ModuleTestServer::envelopeA(
        QStringLiteral(R"({"ErrorCount":"1","Result":[")") +
        QString::fromStdString(ModuleTestServer::reconcileRechazo().toBase64().toStdString()) +
        QStringLiteral(R"("]})")));
    // The returned bytes are the decoded Result, and the count, sent as the text "1", reaches the
    // caller's variable as the number 1.
    EXPECT_EQ(api.grabaDeclaracionGlobales(empresa, OleVariant(), errorCount),
              OleVariant::fromByteArray(ModuleTestServer::reconcileRechazo()));
    EXPECT_EQ(errorCount, 1);

    // A refused write leaves the count as it was.
    server.answer(ModuleTestServer::failureA(QStringLiteral("No hay declaración")));
    EXPECT_THROW(api.grabaDeclaracionGlobales(empresa, OleVariant(), errorCount), ServerError);
    // The 1 comes from the successful write above. Had the refused call cleared the count before
    // failing, this would be 0.
    EXPECT_EQ(errorCount, 1);
}

TEST(APIClienteDAnualNomina, failsOnRepliesOfTheWrongForm)
{
    const APIClienteDAnualNomina &api = APIClienteDAnualNomina::getSingleton();
    const OleVariant empresa = ModuleTestServer::empresa();
    const OleVariant sinParametros = VelaParams().varValues();
    ModuleTestServer server;
    int errorCount = 0;
    // Pairs a reply text with a call that expects another form: text that is not JSON, an object
    // where a bare stream array is due, a stream array where an object is due, and a count that is
    // not a number.
    const struct
    {
        const char *result;
        std::function<void()> call;
    } cases[] = {
        {"no es JSON", [&] { api.cerrarAhorros(empresa, sinParametros); }},
        {R"({"Content":"QUJD","tipo":"VarStream"})",
         [&] { api.pagarAguinaldoGetLista(empresa, sinParametros); }},
        {R"(["QUJD"])", [&] { api.grabaDeclaracionGlobales(empresa, OleVariant(), errorCount); }},
        {R"({"ErrorCount":"x","Result":[]})",
         [&] { api.grabaDeclaracionGlobales(empresa, OleVariant(), errorCount); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.result);
        server.answer(ModuleTestServer::envelopeA(QString::fromUtf8(c.result)));
        // EXPECT_THROW would check only the type, and the kind matters here. A call that returns
        // normally is recorded by ADD_FAILURE, and the loop goes on to the next case.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        }
    }
    // Both write cases share this variable, so it also shows that an unreadable ErrorCount such as
    // "x" leaves the caller's value alone.
    EXPECT_EQ(errorCount, 0);
}

} // namespace cardo
