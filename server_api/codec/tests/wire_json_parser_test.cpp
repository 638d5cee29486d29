#include "server_api/codec/wire_json_parser.h"

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "server_api/codec/json_values.h"
#include "server_api/codec/json_writer.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/server_error.h"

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

namespace {

// Whether a document parsed with its long texts kept out reads as Qt's once every stand-in is
// seen through; counts the stand-ins.
bool wireJsonTestSameThrough(const QJsonValue &ours, const QJsonValue &qt, int &standIns)
{
    if (ours.isString()) {
        LongTextBytes bytes;
        if (findLongText(ours.toString(), bytes)) {
            ++standIns;
        }
        return qt.isString() && wireText(ours) == qt.toString();
    }
    if (ours.isArray()) {
        const QJsonArray a = ours.toArray();
        const QJsonArray b = qt.toArray();
        if (!qt.isArray() || a.size() != b.size()) {
            return false;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!wireJsonTestSameThrough(a.at(i), b.at(i), standIns)) {
                return false;
            }
        }
        return true;
    }
    if (ours.isObject()) {
        const QJsonObject a = ours.toObject();
        const QJsonObject b = qt.toObject();
        if (!qt.isObject() || a.keys() != b.keys()) {
            return false;
        }
        for (const QString &key : a.keys()) {
            if (!wireJsonTestSameThrough(a.value(key), b.value(key), standIns)) {
                return false;
            }
        }
        return true;
    }
    return ours == qt;
}

} // namespace

// Only a value text of at least kLongTextBytes of Base64 characters and "\/" escapes is kept out;
// any other text, a key, a shorter one, one with another escape or a character outside Base64
// stays in the document. Seen through its stand-ins the document is Qt's, and a stand-in names
// the exact bytes of its text.
TEST(WireJsonParser, keepsOnlyLongBase64TextsOutOfTheDocument)
{
    std::mt19937 random(31);
    QByteArray packet(60000, Qt::Uninitialized);
    for (char &b : packet) {
        b = char(random() & 0xFF);
    }
    const QByteArray base64 = packet.toBase64();
    const QByteArray wire = QByteArray(base64).replace("/", "\\/");
    const QByteArray slashes = QByteArray(kLongTextBytes, '/').replace("/", "\\/");
    const struct
    {
        const char *what;
        QByteArray text; // the string's characters between its quotes, as on the wire
        bool kept;
        bool decoded; // its bytes decoded as it was parsed
    } cases[] = {
        {"Base64 escaped as the wire does", wire, true, true},
        {"Base64 without escapes", base64, true, true},
        {"only escaped slashes, across every block", "A" + slashes, true, false},
        {"only escaped slashes, a whole number of groups", slashes, true, true},
        {"exactly the least length", QByteArray(kLongTextBytes, 'Q'), true, true},
        {"Base64 characters whose fill bits are not zero", wire + "QR==", true, false},
        {"fill bits that are not zero behind an escape", wire + "Q\\/==", true, false},
        {"a last group of escaped slashes", wire + "\\/\\/8=", true, true},
        {"Base64 characters with a padding inside", wire.left(40000) + "QQ==" + wire.mid(40000), true, false},
        {"one character short", QByteArray(kLongTextBytes - 1, 'Q'), false, false},
        {"a blank inside", wire.left(40000) + ' ' + wire.mid(40000), false, false},
        {"another escape", wire.left(40000) + "\\n" + wire.mid(40000), false, false},
        {"an escaped backslash before a slash", wire.left(40000) + "\\\\/" + wire.mid(40000), false, false},
        {"an escaped quote at the end", wire + "\\\"", false, false},
        {"an accent", wire.left(40000) + "\xC3\xB1" + wire.mid(40000), false, false},
        {"a \\u escape of a letter", wire.left(40000) + "\\u0041" + wire.mid(40000), false, false},
    };
    // The text parsed as the caller keeps it, given up by the caller (then each packet is decoded
    // over its characters), and given up while another copy of it is alive (then it is not).
    enum class Text { Kept, Given, GivenShared };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const int shift : {0, 1, 7, 15}) {
            SCOPED_TRACE(shift);
            // The text as an array element (after a key that moves it within the blocks), then
            // as a key and as the value of that key.
            const QByteArray lista = "lista" + QByteArray(shift, 'k');
            const QByteArray json =
                "{\"" + lista + "\":[\"" + c.text + "\",1,\"corto\"],\"" + c.text + "\":\"" + c.text + "\"}";
            const QJsonDocument qt = QJsonDocument::fromJson(json);
            ASSERT_FALSE(qt.isNull());
            for (const Text given : {Text::Kept, Text::Given, Text::GivenShared}) {
                SCOPED_TRACE(int(given));
                QJsonDocument ours;
                LongTextsHandle texts;
                QByteArray mine(json.constData(), json.size()); // a buffer of its own
                const QByteArray other = given == Text::GivenShared ? mine : QByteArray();
                ASSERT_TRUE(given == Text::Kept ? parseLargeJson(json, ours, &texts)
                                                : parseLargeJson(std::move(mine), ours, &texts));
                EXPECT_EQ(other, given == Text::GivenShared ? json : QByteArray());
                int standIns = 0;
                EXPECT_TRUE(wireJsonTestSameThrough(ours.object(), qt.object(), standIns));
                EXPECT_EQ(standIns, c.kept ? 2 : 0);
                EXPECT_EQ(texts != nullptr, c.kept);
                const QString first = ours.object().value(QLatin1String(lista)).toArray().at(0).toString();
                LongTextBytes bytes;
                ASSERT_EQ(findLongText(first, bytes), c.kept);
                if (c.kept) {
                    const QString asQt = qt.object().value(QLatin1String(lista)).toArray().at(0).toString();
                    const bool overwritten = given == Text::Given && c.decoded;
                    EXPECT_EQ(bytes.overwritten, overwritten);
                    if (!overwritten) {
                        EXPECT_EQ(bytes.raw(), c.text);
                    }
                    EXPECT_EQ(bytes.length, asQt.size());
                    EXPECT_EQ(!bytes.decoded.isNull(), c.decoded);
                    if (c.decoded) {
                        EXPECT_EQ(bytes.decoded, QByteArray::fromBase64(asQt.toLatin1()));
                        EXPECT_EQ(bytes.decoded.constData()[bytes.decoded.size()], '\0');
                        // Decoded over its characters, its bytes are where they were.
                        EXPECT_EQ(bytes.decoded.constData() == bytes.source.constData() + bytes.begin,
                                  overwritten);
                    }
                }
            }
            // Cut off inside the long text, or after the texts without the closing brace:
            // declined, as Qt refuses it, and a text given up is left as it came.
            for (const qsizetype keep : {json.size() / 2, json.size() - 1}) {
                QJsonDocument cut;
                LongTextsHandle none;
                EXPECT_FALSE(parseLargeJson(json.left(keep), cut, &none));
                QByteArray mine(json.constData(), keep);
                EXPECT_FALSE(parseLargeJson(std::move(mine), cut, &none));
                EXPECT_EQ(mine, json.left(keep));
            }
        }
    }
}

// A stand-in leads to its text only while a handle to its texts lives; then it is a text of its
// own, which no Base64 decoder takes.
TEST(WireJsonParser, standInsLiveAsLongAsTheirTexts)
{
    const QByteArray text(kLongTextBytes, 'Q');
    const QByteArray json = "[\"" + text + "\"]";
    QJsonDocument document;
    LongTextsHandle texts;
    ASSERT_TRUE(parseLargeJson(json, document, &texts));
    const QJsonValue standIn = document.array().at(0);
    EXPECT_EQ(wireText(standIn), QString::fromLatin1(text));
    LongTextsHandle copy = texts;
    texts.reset();
    EXPECT_EQ(wireText(standIn), QString::fromLatin1(text));
    copy.reset();
    LongTextBytes bytes;
    EXPECT_FALSE(findLongText(standIn.toString(), bytes));
    EXPECT_EQ(wireText(standIn), standIn.toString());
    EXPECT_THROW(jsonToOleVariantStream(document.array()), ServerError);
}

namespace {

// An array of n arrays of one element of every plain type (texts with accents, quotes,
// backslashes and line ends among them), an empty array and bounds other than 1: what a query
// description and its lists carry, and more.
OleVariant wireJsonTestArreglos(int n)
{
    OleVariant lista = OleVariant::createArray(0, n - 1);
    for (int i = 0; i < n; ++i) {
        OleVariant e = OleVariant::createArray(1, 18);
        e.setAt(1, OleVariant::fromSmallint(qint16(i - 300)));
        e.setAt(2, i * 1000);
        e.setAt(3, OleVariant::fromByte(quint8(i % 256)));
        e.setAt(4, OleVariant::fromShortInt(qint8(i % 100 - 50)));
        e.setAt(5, OleVariant::fromWord(quint16(i * 7)));
        e.setAt(6, OleVariant::fromLongWord(4000000000u));
        e.setAt(7, qint64(i) * 10000000000LL);
        e.setAt(8, OleVariant::fromSingle(float(i) / 4));
        e.setAt(9, double(i) / 3);
        e.setAt(10, Currency::fromRaw(i * 12345));
        e.setAt(11, DateTime(45000.5 + i));
        e.setAt(12, i % 2 == 0);
        e.setAt(13, QString::fromUtf8("Título \"%1\" de Nuñez\\Ávila/\r\n\t").arg(i));
        e.setAt(14, OleVariant());
        e.setAt(15, OleVariant::null());
        e.setAt(16, OleVariant::createArray(1, 0));
        e.setAt(17, varArrayOf({i, QStringLiteral("Pérez")}));
        e.setAt(18, QString());
        lista.setAt(i, e);
    }
    return lista;
}

QByteArray wireJsonTestTexto(const OleVariant &value)
{
    JsonWriter out;
    oleVariantToJson(out, value);
    return out.data();
}

// A reply of envelope B whose "Result" has the variant as member "V"; padded with blanks where
// JSON allows them, so that a short one reaches the length kept out.
QByteArray wireJsonTestRespuesta(const QByteArray &variante)
{
    return "{\"Result\":{\"Antes\":1,\"V\":" + variante + ",\"Despues\":\"x\"},\"Error\":false," +
           "\"Relleno\":\"" + QByteArray(kLongVariantBytes, 'r') + "\"}";
}

// What reading member "V" gives: its value re-encoded (so that element types count), or the error.
QString wireJsonTestLectura(const QJsonObject &result)
{
    try {
        return QStringLiteral("valor ") +
               QString::fromLatin1(wireJsonTestTexto(jsonToOleVariant(result.value(QLatin1String("V")))));
    } catch (const Error &e) {
        return QStringLiteral("error ") + e.message();
    }
}

} // namespace

// A long variant object of a reply's "Result" members stays in the reply's bytes: one as the
// writer gives it, long enough, among the members; any other stays in the document. Read through
// its stand-in it gives what the document gives, the value or the same error.
TEST(WireJsonParser, longVariantMembersReadAsTheDocumentReadsThem)
{
    const QByteArray largo = wireJsonTestTexto(wireJsonTestArreglos(40));
    ASSERT_GT(largo.size(), kLongVariantBytes);
    const QByteArray plano = wireJsonTestTexto(varArrayOf({1, QStringLiteral("dos"), 3.5, true}));
    const QByteArray blancos(kLongVariantBytes, ' ');
    const auto cambia = [&largo](const char *de, const char *a) {
        EXPECT_TRUE(largo.contains(de)) << de;
        return QByteArray(largo).replace(de, a);
    };
    const struct
    {
        const char *what;
        QByteArray variante;
        bool kept;
    } cases[] = {
        {"arrays of every element type", largo, true},
        {"a flat array, padded", plano.left(12) + blancos + plano.mid(12), true},
        {"Null as a variant array", "{\"Content\":[\"NULL\"" + blancos + "],\"tipo\":\"VarArray\"}", true},
        {"Empty as a nested array", "{\"Content\":[" + blancos + "],\"tipo\":\"VarArrayC\"}", true},
        {"Null as a nested array", "{\"Content\":[\"NULL\"" + blancos + "],\"tipo\":\"VarArrayC\"}", true},
        {"an array of typed elements",
         cambia("\"Valor\":[1],\"Tipo\":\"Array Variant\"",
                "\"Valor\":[{\"Valor\":\"5\",\"Tipo\":\"Integer\"},"
                "{\"Valor\":\"\",\"Tipo\":\"Empty\"},-3],"
                "\"Tipo\":\"Array Integer\""),
         true},
        {"arrays under the flat tag", QByteArray(largo).replace("\"VarArrayC\"}", "\"VarArray\"}"), true},
        {"a low bound with a fraction", cambia(",0],\"tipo\"", ",0.5],\"tipo\""), true},
        {"a low bound written 0.0", cambia(",0],\"tipo\"", ",0.0],\"tipo\""), true},
        {"letters in an integer", cambia("\"Valor\":\"1000\"", "\"Valor\":\"1000x\""), true},
        {"a byte out of range",
         cambia("\"Valor\":\"7\",\"Tipo\":\"Byte\"", "\"Valor\":\"700\",\"Tipo\":\"Byte\""), true},
        {"a sign twice", cambia("\"Valor\":\"1000\"", "\"Valor\":\"+-1000\""), true},
        {"an unknown type", cambia("\"Tipo\":\"Int64\"", "\"Tipo\":\"Int65\""), true},
        {"a Boolean in capitals", cambia("\"Valor\":\"True\"", "\"Valor\":\"TRUE\""), true},
        {"a Boolean that is no word", cambia("\"Valor\":\"True\"", "\"Valor\":\"Cierto\""), true},
        {"a bad date", cambia("\"Tipo\":\"Date\"", "\"Tipo\":\"Date\",\"Extra\":1"), true},
        {"an element without its type", cambia(",\"Tipo\":\"Currency\"", ""), true},
        {"members in the other order",
         cambia("{\"Valor\":\"1000\",\"Tipo\":\"Integer\"}", "{\"Tipo\":\"Integer\",\"Valor\":\"1000\"}"),
         true},
        {"a text as a nested array",
         cambia("\"Valor\":[1],\"Tipo\":\"Array Variant\"", "\"Valor\":\"\",\"Tipo\":\"Array Variant\""),
         true},
        {"too short", plano, false},
        {"blanks before its first member", "{ \"Content\"" + largo.mid(10), false},
        {"another tag", QByteArray(largo).replace("\"VarArrayC\"}", "\"VelaParams\"}"), false},
        {"an accent as it is", cambia("\\u00ED", "\xC3\xAD"), false},
        {"a surrogate pair", cambia("\\u00ED", "\\uD83D\\uDE00"), false},
        {"a number with an exponent", cambia(",0],\"tipo\"", ",0e0],\"tipo\""), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray reply = wireJsonTestRespuesta(c.variante);
        const QJsonDocument qt = QJsonDocument::fromJson(reply);
        ASSERT_TRUE(qt.isObject());
        LongTextsHandle texts;
        const QJsonObject result = responseHandlingSj(reply, &texts);
        LongTextBytes bytes;
        EXPECT_EQ(findLongVariant(result.value(QLatin1String("V")).toString(), bytes), c.kept);
        EXPECT_EQ(result.value(QLatin1String("Antes")), QJsonValue(1));
        EXPECT_EQ(result.value(QLatin1String("Despues")), QJsonValue(QLatin1String("x")));
        const QString nuestra = wireJsonTestLectura(result);
        EXPECT_EQ(nuestra, wireJsonTestLectura(qt.object().value(QLatin1String("Result")).toObject()));
        if (c.variante == largo) {
            EXPECT_EQ(nuestra, QStringLiteral("valor ") + QString::fromLatin1(largo));
        }
    }
}

// Only where the caller asks: the top-level members of a reply (a function's value is "Result"
// itself) and any reply parsed without the depth keep their variant objects in the document, and
// cut short the reply is declined.
TEST(WireJsonParser, longVariantsStayInTheDocumentElsewhere)
{
    const QByteArray largo = wireJsonTestTexto(wireJsonTestArreglos(40));
    const QByteArray reply = "{\"Result\":" + largo + ",\"Error\":false}";
    LongTextsHandle texts;
    const QJsonObject result = responseHandlingSj(reply, &texts);
    EXPECT_TRUE(result.value(QLatin1String("Content")).isArray());
    EXPECT_EQ(wireJsonTestTexto(jsonToOleVariant(result)), largo);

    const QByteArray miembro = wireJsonTestRespuesta(largo);
    QJsonDocument document;
    ASSERT_TRUE(parseLargeJson(miembro, document, &texts));
    EXPECT_TRUE(
        document.object().value(QLatin1String("Result")).toObject().value(QLatin1String("V")).isObject());
    ASSERT_TRUE(parseLargeJson(miembro, document, &texts, 2));
    EXPECT_TRUE(
        document.object().value(QLatin1String("Result")).toObject().value(QLatin1String("V")).isString());
    for (const qsizetype corte : {qsizetype(40), miembro.indexOf("tipo") + 2}) {
        SCOPED_TRACE(corte);
        const QByteArray cortada = miembro.left(corte + 20) + miembro.mid(miembro.indexOf(",\"Despues\""));
        EXPECT_FALSE(parseLargeJson(cortada, document, &texts, 2));
    }
}

} // namespace cardo
