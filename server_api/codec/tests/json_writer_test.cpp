#include "server_api/codec/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

static QByteArray jsonWriterTestQuoted(const QString &text)
{
    JsonWriter writer;
    writer.string(text);
    return writer.data();
}

TEST(JsonWriter, escapesTextsAsTheServerReadsThem)
{
    const struct
    {
        const char16_t *text;
        const char *json;
    } cases[] = {
        {u"", R"("")"},
        {u"Pérez Niño", R"("P\u00E9rez Ni\u00F1o")"},
        {u"a/b", R"("a\/b")"},
        {u"\"\\", R"("\"\\")"},
        {u"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {u"\u0001\u001F\u000B", R"("\u0001\u001F\u000B")"},
        {u"\u007F~ ", "\"\x7F~ \""}, // DEL and everything up to it go out as they are
        {u"\u0080\u00FF\u20AC", R"("\u0080\u00FF\u20AC")"},
        {u"\U0001F600", R"("\uD83D\uDE00")"}, // outside the BMP: its two UTF-16 units
        {u"¿Qué?", R"("\u00BFQu\u00E9?")"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(jsonWriterTestQuoted(text), QByteArray(c.json));
    }
    // A NUL inside a text is a character like any other.
    EXPECT_EQ(jsonWriterTestQuoted(QString(QChar(0)) + u'x'), QByteArray(R"("\u0000x")"));
}

TEST(JsonWriter, everyCharacterIsPureAsciiAndReadsBack)
{
    QString all;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            all.append(QChar(char16_t(c)));
        }
    }
    all.append(QString::fromUtf16(u"\U0010FFFF\U0001F600"));
    JsonWriter writer;
    writer.beginArray().string(all).endArray();
    for (const char byte : writer.data()) {
        ASSERT_GE(byte, 0x20);
        ASSERT_LT(byte, 0x7F + 1);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(writer.data(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(document.array().at(0).toString(), all);
}

TEST(JsonWriter, latinTextsEscapeTheSameWay)
{
    JsonWriter writer;
    writer.beginArray()
        .string(QLatin1String("QUJD/+=="))
        .string(QLatin1String("\xF1\x7F\x1F", 3))
        .string(QLatin1String(""))
        .endArray();
    EXPECT_EQ(writer.data(), QByteArray("[\"QUJD\\/+==\",\"\\u00F1\x7F\\u001F\",\"\"]"));
}

TEST(JsonWriter, keepsMembersInTheOrderWritten)
{
    JsonWriter writer;
    writer.beginObject()
        .name(QLatin1String("zeta"))
        .string(u"1")
        .name(QLatin1String("alfa"))
        .beginArray()
        .number(1)
        .boolean(true)
        .boolean(false)
        .null()
        .endArray()
        .name(u"año")
        .beginObject()
        .endObject()
        .name(QLatin1String("vacio"))
        .beginArray()
        .endArray()
        .name(QLatin1String("a/b"))
        .number(qint64(-7))
        .endObject();
    EXPECT_TRUE(writer.isComplete());
    EXPECT_EQ(writer.data(),
              QByteArray(R"({"zeta":"1","alfa":[1,true,false,null],"a\u00F1o":{},"vacio":[],"a\/b":-7})"));
}

TEST(JsonWriter, writesNumbersWithAPointWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const struct
    {
        double value;
        const char *json;
    } cases[] = {
        {0.1, "0.1"}, {-2.5, "-2.5"},  {1234567.125, "1234567.125"},
        {0.0, "0"},   {1e20, "1e+20"}, {-1.5e-7, "-1.5e-07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        JsonWriter writer;
        writer.number(c.value);
        EXPECT_EQ(writer.data(), QByteArray(c.json));
        EXPECT_EQ(QJsonDocument::fromJson("[" + writer.data() + "]").array().at(0).toDouble(), c.value);
    }
    QLocale::setDefault(previous);

    JsonWriter limits;
    limits.beginArray()
        .number(std::numeric_limits<qint64>::min())
        .number(std::numeric_limits<qint64>::max())
        .number(0)
        .endArray();
    EXPECT_EQ(limits.data(), QByteArray("[-9223372036854775808,9223372036854775807,0]"));
}

TEST(JsonWriter, insertsFragmentsAsOneValue)
{
    JsonWriter inner;
    inner.beginArray().string(u"x").number(1).endArray();
    JsonWriter scalar;
    scalar.string(u"solo");

    JsonWriter outer;
    outer.beginObject().name(QLatin1String("a")).fragment(inner).name(QLatin1String("b")).fragment(scalar);
    EXPECT_FALSE(outer.isComplete());
    EXPECT_EQ(outer.depth(), 1);
    outer.endObject();
    EXPECT_TRUE(outer.isComplete());
    EXPECT_EQ(outer.data(), QByteArray(R"({"a":["x",1],"b":"solo"})"));
}

TEST(JsonWriter, tellsWhereItStands)
{
    JsonWriter writer;
    EXPECT_FALSE(writer.isComplete());
    writer.beginObject().name(QLatin1String("a"));
    EXPECT_TRUE(writer.expectsValue());
    writer.string(u"b");
    EXPECT_FALSE(writer.expectsValue());
    EXPECT_FALSE(writer.isComplete());
    writer.endObject();
    EXPECT_TRUE(writer.isComplete());

    JsonWriter top;
    top.boolean(false);
    EXPECT_TRUE(top.isComplete());
    EXPECT_EQ(top.data(), QByteArray("false"));
}

TEST(JsonWriter, writesLongTextsWhole)
{
    QByteArray base64(3 * 1024 * 1024, 'A');
    for (qsizetype i = 0; i < base64.size(); i += 7) {
        base64[i] = '/';
    }
    JsonWriter writer;
    writer.string(QLatin1String(base64));
    const QByteArray expected = '"' + QByteArray(base64).replace("/", "\\/") + '"';
    EXPECT_EQ(writer.data(), expected);
}

// The Base64 text encoded straight into the output is the escaped text of the bytes' Base64,
// in arrays and objects, with no "/" at all, only "/", and "/" at both ends.
TEST(JsonWriter, writesBase64AsTheEscapedTextOfTheBytes)
{
    QByteArray random(100000, Qt::Uninitialized);
    quint32 state = 2026;
    for (char &b : random) {
        state = state * 1664525u + 1013904223u;
        b = char(state >> 24);
    }
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\x00\x00\x00", 3),             // "AAAA"
        QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF", 6), // "////////"
        QByteArray("\xFF\xF0\x00\xFF", 4),         // "//AA/w=="
        QByteArray("\xFC\x0F\xC0", 3),             // "/A/A"
        random.left(1),
        random.left(2),
        random,
        QByteArray(200000, '\xFF'), // only "/", past the room any first reservation gives
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.size());
        JsonWriter expected;
        expected.beginArray().string(QLatin1String("x")).string(QLatin1String(bytes.toBase64())).endArray();
        JsonWriter ours;
        ours.beginArray().string(QLatin1String("x")).base64String(bytes).endArray();
        EXPECT_EQ(ours.data(), expected.data());
        EXPECT_TRUE(ours.isComplete());
    }
    JsonWriter member;
    member.beginObject().name(QLatin1String("a")).base64String(QByteArray("\xFF\xFF\xFF", 3)).endObject();
    EXPECT_EQ(member.data(), QByteArray(R"({"a":"\/\/\/\/"})"));
}

} // namespace cardo
