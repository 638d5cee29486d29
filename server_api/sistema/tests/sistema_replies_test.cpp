/*
 * Checks how the sistemaReply readers turn the members of a decoded reply into texts, Booleans,
 * byte streams and parameter lists, and that a member of the wrong form raises a ServerError. No
 * server takes part: a helper builds each reply straight from a JSON literal. The first two tests
 * walk tables in which a marker, nullptr or -1, stands for an input that must be refused.
 */
#include "server_api/codec/server_error.h"
#include "server_api/sistema/sistema_operations.h"
#include "server_api/sistema/sistema_replies.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace cardo {

// Builds the reply as an answer of GetServer, which is why the message for a missing member below
// names that operation. The text must be a JSON object: for anything else object() gives an empty
// one, and every member would count as missing.
static OperationReply sistemaRepliesTestReply(const char *json)
{
    OperationReply reply;
    reply.operation = &kSistemaGetServer;
    reply.envelope = Envelope::B;
    reply.object = QJsonDocument::fromJson(json).object();
    return reply;
}

TEST(SistemaReplies, readsTextsOfEveryScalar)
{
    const struct
    {
        const char *json;
        const char *text; // nullptr: the member is no text
    } cases[] = {
        {R"({"Result":"Niño"})", "Niño"}, {R"({"Result":""})", ""},       {R"({"Result":42})", "42"},
        {R"({"Result":-1.5})", "-1.5"},   {R"({"Result":true})", "true"}, {R"({"Result":null})", nullptr},
        {R"({"Result":[]})", nullptr},    {R"({"Result":{}})", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const OperationReply reply = sistemaRepliesTestReply(c.json);
        if (c.text != nullptr) {
            // The case texts are UTF-8 bytes, so "Niño" needs fromUtf8 to compare as four
            // characters.
            EXPECT_EQ(sistemaReplyText(reply, "Result"), QString::fromUtf8(c.text));
        } else {
            EXPECT_THROW(sistemaReplyText(reply, "Result"), ServerError);
        }
    }
    // A try block and not EXPECT_THROW, because the kind and the message are compared too.
    try {
        sistemaReplyText(sistemaRepliesTestReply("{}"), "Result");
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        EXPECT_EQ(e.message(), QStringLiteral("A la respuesta de GetServer le falta el miembro \"Result\""));
    }
}

TEST(SistemaReplies, readsBooleansByTheirText)
{
    // Only the words true and false count, as JSON Booleans or as text in mixed case: "FaLsE"
    // reads as false, while 1, "1" and " true" with its leading space are refused.
    const struct
    {
        const char *json;
        int value; // -1: no Boolean
    } cases[] = {
        {R"({"B":true})", 1},    {R"({"B":false})", 0}, {R"({"B":"true"})", 1},
        {R"({"B":"FaLsE"})", 0}, {R"({"B":"1"})", -1},  {R"({"B":1})", -1},
        {R"({"B":""})", -1},     {R"({"B":null})", -1}, {R"({"B":" true"})", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const OperationReply reply = sistemaRepliesTestReply(c.json);
        if (c.value >= 0) {
            EXPECT_EQ(sistemaReplyTextBoolean(reply, "B"), c.value == 1);
        } else {
            EXPECT_THROW(sistemaReplyTextBoolean(reply, "B"), ServerError);
        }
    }
}

TEST(SistemaReplies, readsByteStreamsAndParameterLists)
{
    // A byte stream is an array with one Base64 text: "QUJD" decodes to the bytes ABC. The element
    // "NULL" gives a null variant instead, although its four letters would also decode as Base64.
    EXPECT_EQ(sistemaReplyByteStream(sistemaRepliesTestReply(R"({"R":["QUJD"]})"), "R"),
              OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(sistemaReplyByteStream(sistemaRepliesTestReply(R"({"R":["NULL"]})"), "R").isNull());
    // A bare text outside an array and an array that holds a number are both refused.
    EXPECT_THROW(sistemaReplyByteStream(sistemaRepliesTestReply(R"({"R":"QUJD"})"), "R"), ServerError);
    EXPECT_THROW(sistemaReplyByteStream(sistemaRepliesTestReply(R"({"R":[5]})"), "R"), ServerError);

    const OleVariant values = sistemaReplyParameterList(
        sistemaRepliesTestReply(R"({"0":{"key":"EMAIL","tipoDato":"string","valor":"a@b.mx"}})"));
    // Even a single parameter gives an array of two dimensions. An unknown "tipoDato" such as
    // "raro" fails the list.
    ASSERT_EQ(values.dimCount(), 2);
    EXPECT_THROW(sistemaReplyParameterList(
                     sistemaRepliesTestReply(R"({"0":{"key":"EMAIL","tipoDato":"raro","valor":1}})")),
                 ServerError);
}

} // namespace cardo
