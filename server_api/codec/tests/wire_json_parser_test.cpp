#include "server_api/codec/wire_json_parser.h"

#include "server_api/codec/json_values.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <random>

namespace cardo {

// What the parser takes it reads as Qt does; what it declines Qt refuses too (or reads in a way
// of its own, such as "-0"), and then the caller falls back to Qt.
TEST(WireJsonParser, readsWhatQtReadsAndDeclinesTheRest)
{
    const struct
    {
        const char *text;
        bool taken;
    } cases[] = {
        {R"({"Result":{"Content":"QUJD","tipo":"VarStream"},"Error":false})", true},
        {R"( [ 1 , -2 , 3.25 , -1e-3 , 6.02E23 , 0 , 9223372036854775807 , 12345678901234567890 ] )", true},
        {R"({"a":true,"b":false,"c":null,"d":[],"e":{}})", true},
        {R"({"a":"x\/y\"z\\w\b\f\n\r\t"})", true},
        {R"(["\u00F1\u00E1 \uD83D\uDE00 \u0000 \u001F"])", true},
        {"[\"ñandú y acción\"]", true},
        {R"({"k":1,"k":2})", true},
        {R"({"Ñ\u00D1":["\/\/"]})", true},
        {"[\"\x7F\"]", true},
        {"[-0]", false},
        {"", false},
        {"\"texto\"", false},
        {"42", false},
        {"[1,]", false},
        {"{\"a\":1,}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[1e]", false},
        {"[+1]", false},
        {"[1e999]", false},
        {"[tru]", false},
        {"[\"a\tb\"]", false},
        {"[\"a\\x\"]", false},
        {"[\"\\uD83D\"]", false},
        {"[\"\\uDE00\"]", false},
        {"[\"\\u12\"]", false},
        {"[\"sin cierre]", false},
        {"[\"\xC3\x28\"]", false},
        {"[\"\xED\xA0\x80\"]", false},
        {"{\"a\" 1}", false},
        {"{1:2}", false},
        {"[1] [2]", false},
        {"[1] x", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QJsonDocument ours;
        const bool taken = parseLargeJson(QByteArrayView(c.text, qsizetype(qstrlen(c.text))), ours);
        EXPECT_EQ(taken, c.taken);
        QJsonParseError error;
        const QJsonDocument qt = QJsonDocument::fromJson(QByteArray(c.text), &error);
        if (taken) {
            EXPECT_EQ(error.error, QJsonParseError::NoError);
            EXPECT_EQ(ours, qt);
        } else {
            EXPECT_TRUE(ours.isNull());
        }
    }
}

// Texts are copied sixteen bytes at a time between their escapes: each kind of escape at every
// place around those blocks, with a second one after it, reads as Qt reads it, and a text cut off
// right after a block is declined.
TEST(WireJsonParser, escapesAtEveryPlaceOfTheBlocks)
{
    const char *const escapes[] = {R"(\/)", R"(\")", R"(\\)", R"(\n)", R"(\u00F1)", R"(\uD83D\uDE00)", "ñ"};
    for (const char *first : escapes) {
        for (const char *second : escapes) {
            for (int before = 0; before < 36; ++before) {
                const QByteArray text = "[\"" + QByteArray(before, 'a') + first +
                                        QByteArray(before % 17, 'b') + second + QByteArray(20, 'c') +
                                        "\",\"z\"]";
                SCOPED_TRACE(text.constData());
                QJsonDocument ours;
                ASSERT_TRUE(parseLargeJson(text, ours));
                EXPECT_EQ(ours, QJsonDocument::fromJson(text));
                QJsonDocument cut;
                EXPECT_FALSE(parseLargeJson(text.left(text.size() - 7), cut));
            }
        }
    }
}

TEST(WireJsonParser, nestingDeeperThanQtAllowsIsDeclined)
{
    const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
    QJsonDocument ours;
    EXPECT_FALSE(parseLargeJson(deep, ours));
    const QByteArray fine = QByteArray(500, '[') + QByteArray(500, ']');
    ASSERT_TRUE(parseLargeJson(fine, ours));
    EXPECT_EQ(ours, QJsonDocument::fromJson(fine));
}

// A large reply as the server writes it (a packet of random bytes, "/" escaped), through the wire
// parse: the same document as Qt's and the same bytes back.
TEST(WireJsonParser, largeReplyThroughTheWireParse)
{
    std::mt19937 random(27);
    QByteArray packet(1024 * 1024 + 1, Qt::Uninitialized);
    for (char &b : packet) {
        b = char(random() & 0xFF);
    }
    JsonWriter writer;
    writer.beginObject().name(QLatin1String("Result"));
    oleVariantToJson(writer, OleVariant::fromByteArray(packet), true);
    writer.name(QLatin1String("Texto")).string(QStringLiteral("Añadido \"al final\" \\ /"));
    writer.name(QLatin1String("Error")).boolean(false).endObject();
    ASSERT_GE(writer.data().size(), kLargeJsonBytes);
    ASSERT_TRUE(writer.data().contains("\\/"));

    QJsonParseError error;
    const QJsonDocument ours = parseWireJson(writer.data(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(ours, QJsonDocument::fromJson(writer.data()));
    EXPECT_EQ(jsonToOleVariant(ours.object().value(QLatin1String("Result"))).toByteArray(), packet);
    EXPECT_EQ(ours.object().value(QLatin1String("Texto")).toString(),
              QStringLiteral("Añadido \"al final\" \\ /"));
}

} // namespace cardo
