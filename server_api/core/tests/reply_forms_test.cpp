#include "server_api/codec/server_error.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

constexpr ServerOperation kReplyFormsOut{
    QLatin1String("GrabaCafDiarias"), QLatin1String("GrabaCafDiarias"), {}, ReplyShape::OutParameters};
constexpr ServerOperation kReplyFormsStream{
    QLatin1String("GetRSocial"), QLatin1String("GetRSocial"), {}, ReplyShape::Stream};

static OperationReply replyFormsA(const ServerOperation &operation, const char *text)
{
    OperationReply reply;
    reply.operation = &operation;
    reply.envelope = Envelope::A;
    reply.text = QString::fromUtf8(text);
    return reply;
}

static OperationReply replyFormsB(const char *json)
{
    OperationReply reply;
    reply.operation = &kReplyFormsOut;
    reply.envelope = Envelope::B;
    reply.object = QJsonDocument::fromJson(QByteArray(json)).object();
    return reply;
}

static bool replyFormsIsBadReply(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ServerError &e) {
        return e.kind() == ServerError::Kind::BadReply;
    }
    return false;
}

// Envelope A carries the out parameters in the text of "Result", which must be a JSON object.
TEST(ReplyMembers, readsTheObjectInTheTextOfEnvelopeA)
{
    const ReplyMembers reply(replyFormsA(kReplyFormsOut, R"({"ErrorCount":"2","Result":["QUJD"]})"));
    EXPECT_EQ(reply.integer("ErrorCount"), 2);
    EXPECT_EQ(reply.stream("Result"), OleVariant::fromByteArray("ABC"));
    for (const char *text : {R"(["QUJD"])", "no es JSON", "", R"("texto")"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(replyFormsIsBadReply([&] { ReplyMembers{replyFormsA(kReplyFormsOut, text)}; }));
    }
}

TEST(ReplyMembers, readsDatesStreamsAndBareArrays)
{
    const ReplyMembers reply(replyFormsB(R"({"Vacia":"","Fecha":"2024-01-02T03:04:00.000Z","Numero":5,)"
                                         R"("Nada":[],"Nulo":["NULL"],"Datos":["QUJD"],"Objeto":{},)"
                                         R"("Arreglo":[{"Valor":"1.5","Tipo":"Double"},0],"Texto":"x"})"));
    EXPECT_EQ(reply.date("Vacia"), DateTime());
    EXPECT_EQ(reply.date("Fecha"), DateTime::encodeDate(2024, 1, 2) + DateTime::encodeTime(3, 4, 0).days());
    EXPECT_TRUE(reply.stream("Nada").isEmpty());
    EXPECT_TRUE(reply.stream("Nulo").isNull());
    EXPECT_EQ(reply.stream("Datos"), OleVariant::fromByteArray("ABC"));
    const OleVariant array = reply.variantArray("Arreglo");
    ASSERT_EQ(array.dimCount(), 1);
    EXPECT_EQ(array.at(0), OleVariant(1.5));
    const struct
    {
        const char *what;
        std::function<void()> read;
    } bad[] = {
        {"date of a number", [&] { reply.date("Numero"); }},
        {"date of another text", [&] { reply.date("Texto"); }},
        {"stream of an object", [&] { reply.stream("Objeto"); }},
        {"stream of a text", [&] { reply.stream("Texto"); }},
        {"array of an object", [&] { reply.variantArray("Objeto"); }},
        {"missing member", [&] { reply.stream("Falta"); }},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(replyFormsIsBadReply(c.read));
    }
}

TEST(DecodeStream, readsTheBareStreamOfEnvelopeA)
{
    EXPECT_EQ(decodeStream(replyFormsA(kReplyFormsStream, R"(["QUJD"])")), OleVariant::fromByteArray("ABC"));
    EXPECT_TRUE(decodeStream(replyFormsA(kReplyFormsStream, R"(["NULL"])")).isNull());
    EXPECT_TRUE(decodeStream(replyFormsA(kReplyFormsStream, "[]")).isEmpty());
    for (const char *text : {R"({"Content":"QUJD","tipo":"VarStream"})", "", "[", R"(["no base64 *"])"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(replyFormsIsBadReply([&] { decodeStream(replyFormsA(kReplyFormsStream, text)); }));
    }
}

} // namespace cardo
