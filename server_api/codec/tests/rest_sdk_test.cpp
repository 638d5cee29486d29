#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/server_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace cardo {

TEST(RestRequest, writesMembersInOrderAsTheServerReadsThem)
{
    RestRequest request;
    request.addInteger(QLatin1String("Empresa"), 5)
        .addText(QLatin1String("sFiltro"), u"Ruta/Niño \"A\"")
        .addBoolean(QLatin1String("lActivo"), true)
        .addInteger(QLatin1String("iNegativo"), -42);
    request.addMember(QLatin1String("oDatos")).beginArray().string(u"x").number(1).endArray();
    request.addBoolean(QLatin1String("lNo"), false);
    request.finish();
    request.finish();
    EXPECT_EQ(
        request.body(),
        QByteArray(R"({"Empresa":"5","sFiltro":"Ruta\/Ni\u00F1o \"A\"","lActivo":true,"iNegativo":"-42",)"
                   R"("oDatos":["x",1],"lNo":false})"));
    EXPECT_EQ(request.memberNames(),
              QStringList({"Empresa", "sFiltro", "lActivo", "iNegativo", "oDatos", "lNo"}));
}

TEST(RestRequest, anEmptyRequestIsAnEmptyObject)
{
    RestRequest request;
    request.finish();
    EXPECT_EQ(request.body(), QByteArray("{}"));
    EXPECT_TRUE(request.memberNames().isEmpty());
}

// Outcome of reading one reply: the value, or the kind and message of the failure.
struct RestSdkTestOutcome
{
    std::optional<QString> value;
    ServerError::Kind kind = ServerError::Kind::BadReply;
    QString message;
};

template <typename Read> static RestSdkTestOutcome restSdkTestRead(Read read)
{
    RestSdkTestOutcome outcome;
    try {
        outcome.value = read();
    } catch (const ServerError &e) {
        outcome.kind = e.kind();
        outcome.message = e.message();
    }
    return outcome;
}

TEST(ResponseHandling, readsEnvelopeA)
{
    using K = ServerError::Kind;
    const struct
    {
        const char *reply;
        const char *result;
        K kind;
        const char *message;
    } cases[] = {
        {R"({"Result":"[]","Error":false})", "[]", K::BadReply, ""},
        {R"({"Result":"{\"a\":1}","Error":"false"})", R"({"a":1})", K::BadReply, ""},
        {R"({"Error":false,"Result":"orden libre"})", "orden libre", K::BadReply, ""},
        {"{\"Result\":\"Pe\303\261a\",\"Error\":false}", "Peña", K::BadReply, ""}, // UTF-8, not a code page
        {R"({"Result":"Pe\u00F1a","Error":false})", "Peña", K::BadReply, ""},
        {"\xEF\xBB\xBF{\"Result\":\"bom\",\"Error\":false}", "bom", K::BadReply, ""},
        {R"({"Result":"No existe la empresa","Error":true})", nullptr, K::Reported, "No existe la empresa"},
        {R"({"Result":"Falló","Error":"true"})", nullptr, K::Reported, "Falló"},
        {R"({"Result":"","Error":true})", nullptr, K::Reported,
         "El servidor informó un error sin descripción"},
        {R"({"Result":"x","Error":"True"})", nullptr, K::BadReply,
         "El miembro \"Error\" de la respuesta del servidor no es un valor lógico (true o false)"},
        {R"({"Result":"x","Error":1})", nullptr, K::BadReply,
         "El miembro \"Error\" de la respuesta del servidor no es un valor lógico (true o false)"},
        {R"({"Result":"x"})", nullptr, K::BadReply,
         "A la respuesta del servidor le falta el miembro \"Error\""},
        {R"({"Error":false})", nullptr, K::BadReply,
         "A la respuesta del servidor le falta el miembro \"Result\""},
        {R"({"Result":[],"Error":false})", nullptr, K::BadReply,
         "El miembro \"Result\" de la respuesta del servidor no es un texto"},
        {R"({"Result":null,"Error":true})", nullptr, K::BadReply,
         "El miembro \"Result\" de la respuesta del servidor no es un texto"},
        {R"(["Result","Error"])", nullptr, K::BadReply, "La respuesta del servidor no es un objeto JSON"},
        {"", nullptr, K::BadReply, "La respuesta del servidor está vacía"},
        {"<html>Service Unavailable</html>", nullptr, K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 1)"},
        {R"({"Result":"cortado","Err)", nullptr, K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 25)"},
        // Escaped slashes: undone in the text, and the position of an error still counts them.
        {R"({"Result":"a\/b\\\/c","Error":false})", "a/b\\/c", K::BadReply, ""},
        {R"({"Result":"a\/b\/c","Err)", nullptr, K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 25)"},
        {"{\"Result\":\"\xC3\",\"Error\":false}", nullptr, K::BadReply,
         "La respuesta del servidor no es un texto JSON válido (posición 11)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        const RestSdkTestOutcome outcome =
            restSdkTestRead([&] { return responseHandling(QByteArray(c.reply)); });
        if (c.result != nullptr) {
            EXPECT_EQ(outcome.value, QString::fromUtf8(c.result)) << outcome.message.toStdString();
        } else {
            EXPECT_FALSE(outcome.value.has_value());
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.message.toStdString(), c.message);
        }
    }
}

TEST(ResponseHandlingSj, readsEnvelopeB)
{
    using K = ServerError::Kind;
    const struct
    {
        const char *reply;
        const char *result;
        K kind;
        const char *message;
    } cases[] = {
        {R"({"Result":{"Content":"5","tipo":"varInteger"},"Error":false})",
         R"({"Content":"5","tipo":"varInteger"})", K::BadReply, ""},
        {R"({"Result":{},"Error":"false","ErrorDescription":""})", "{}", K::BadReply, ""},
        {R"({"Result":{},"Error":true,"ErrorDescription":"Registro bloqueado"})", nullptr, K::Reported,
         "Registro bloqueado"},
        // A failure is the server's message whatever "Result" holds.
        {R"({"Result":null,"Error":true,"ErrorDescription":"Sin sesión"})", nullptr, K::Reported,
         "Sin sesión"},
        {R"({"Error":"true","ErrorDescription":"Sin \/ ruta"})", nullptr, K::Reported, "Sin / ruta"},
        {R"({"Result":{},"Error":true})", nullptr, K::BadReply,
         "A la respuesta del servidor le falta el miembro \"ErrorDescription\""},
        {R"({"Result":{},"Error":true,"ErrorDescription":7})", nullptr, K::BadReply,
         "El miembro \"ErrorDescription\" de la respuesta del servidor no es un texto"},
        {R"({"Result":null,"Error":false})", nullptr, K::BadReply,
         "El miembro \"Result\" de la respuesta del servidor no es un objeto"},
        {R"({"Result":"{}","Error":false})", nullptr, K::BadReply,
         "El miembro \"Result\" de la respuesta del servidor no es un objeto"},
        {R"({"Error":false})", nullptr, K::BadReply,
         "A la respuesta del servidor le falta el miembro \"Result\""},
        {R"({"Result":{}})", nullptr, K::BadReply,
         "A la respuesta del servidor le falta el miembro \"Error\""},
        {"[{}]", nullptr, K::BadReply, "La respuesta del servidor no es un objeto JSON"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply);
        const RestSdkTestOutcome outcome = restSdkTestRead([&] {
            return QString::fromUtf8(
                QJsonDocument(responseHandlingSj(QByteArray(c.reply))).toJson(QJsonDocument::Compact));
        });
        if (c.result != nullptr) {
            EXPECT_EQ(outcome.value, QString::fromUtf8(c.result)) << outcome.message.toStdString();
        } else {
            EXPECT_FALSE(outcome.value.has_value());
            EXPECT_EQ(outcome.kind, c.kind);
            EXPECT_EQ(outcome.message.toStdString(), c.message);
        }
    }
}

TEST(JsonToResponse, readsTheWriteReply)
{
    const WriteReply none = jsonToResponse(QStringLiteral(R"({"ErrorCount":"0","Reconcile":"[]"})"));
    EXPECT_EQ(none.errorCount, 0);
    EXPECT_TRUE(none.reconcile.isEmpty());

    const WriteReply three = jsonToResponse(QStringLiteral(R"({"ErrorCount":3,"Reconcile":"[\"QUJD\"]"})"));
    EXPECT_EQ(three.errorCount, 3);
    ASSERT_EQ(three.reconcile.size(), 1);
    EXPECT_EQ(three.reconcile.at(0).toString(), QStringLiteral("QUJD"));

    const struct
    {
        const char *text;
        const char *message;
    } bad[] = {
        {R"({"ErrorCount":"dos","Reconcile":"[]"})",
         "El miembro \"ErrorCount\" de la respuesta del servidor no es un número entero de 32 bits: 'dos'"},
        {R"({"Reconcile":"[]"})", "A la respuesta del servidor le falta el miembro \"ErrorCount\""},
        {R"({"ErrorCount":0})", "A la respuesta del servidor le falta el miembro \"Reconcile\""},
        {R"({"ErrorCount":0,"Reconcile":[]})",
         "El miembro \"Reconcile\" de la respuesta del servidor no es un texto"},
        {R"({"ErrorCount":0,"Reconcile":"{}"})",
         "El miembro \"Reconcile\" de la respuesta del servidor no es el texto de un arreglo JSON"},
        {R"({"ErrorCount":0,"Reconcile":"[1,"})",
         "El texto de \"Reconcile\" no es un texto JSON válido (posición 3)"},
        {R"([0])", "La respuesta de grabación del servidor no es un objeto JSON"},
        {"", "La respuesta de grabación del servidor está vacía"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.text);
        try {
            jsonToResponse(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
    }
}

TEST(ReadReplyInteger, takesNumbersAndDecimalTextsWithin32Bits)
{
    const struct
    {
        const char *json;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"3", 3},
        {"-4", -4},
        {"3.0", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {R"("17")", 17},
        {R"("-17")", -17},
        {R"("+8")", 8},
        {R"("007")", 7},
        {R"("2147483647")", 2147483647},
        {"2147483648", std::nullopt},
        {"1e300", std::nullopt},
        {"2.5", std::nullopt},
        {R"("2147483648")", std::nullopt},
        {R"("99999999999999999999")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("-")", std::nullopt},
        {R"(" 5")", std::nullopt},
        {R"("5 ")", std::nullopt},
        {R"("0x10")", std::nullopt},
        {R"("$10")", std::nullopt},
        {R"("1.5")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const QJsonValue value = QJsonDocument::fromJson(QByteArray("[") + c.json + "]").array().at(0);
        if (c.value) {
            EXPECT_EQ(readReplyInteger(value, QLatin1String("ErrorCount")), *c.value);
        } else {
            EXPECT_THROW(readReplyInteger(value, QLatin1String("ErrorCount")), ServerError);
        }
    }
}

} // namespace cardo
