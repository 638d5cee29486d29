/*
 * Checks the JSON forms of variants, arrays, parameter lists, matrices, dates and bytes against
 * exact wire texts. Tables of cases drive the tests: a value is written through a JsonWriter, its
 * bytes are compared with the expected text, and the text is parsed and decoded back. Tables of
 * bad input compare the whole message, with the path of the faulty member, so rewording a message
 * in the codec fails them. Helpers at the top run one call and turn a raised error into text. The
 * last tests join the forms into requests, reply envelopes and the parsers that keep long texts
 * out of the document.
 */
#include "server_api/codec/json_values.h"

#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/vela_params.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/server_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace cardo {

// The JSON text that one encoder call writes.
static QByteArray jsonValuesTestWrite(const std::function<void(JsonWriter &)> &encode)
{
    JsonWriter writer;
    encode(writer);
    // Checked here so that each test that writes through this helper also proves that its encoder
    // left the writer complete, not only that the bytes look right.
    EXPECT_TRUE(writer.isComplete());
    return writer.data();
}

// One JSON value from its text (any kind, a bare string or number included).
static QJsonValue jsonValuesTestJson(const QByteArray &text)
{
    QJsonParseError error;
    // The brackets make a bare value acceptable, since QJsonDocument takes only an array or an
    // object at the top: the text "5" with its quotes is parsed as an array of one string, and
    // element 0 is handed back. A text that does not parse fails the expectation and yields an
    // undefined value.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    return document.array().at(0);
}

// The message of the ServerError that a decoder raises; "(sin error)" when it raises none.
static std::string jsonValuesTestDecodeError(const std::function<void()> &decode)
{
    try {
        // ServerError derives from Error, so its handler has to stand first; the handler for Error
        // would otherwise take it and put the wrong prefix on the message.
        decode();
    } catch (const ServerError &e) {
        // A decoder must blame the content of the reply. An error of kind Reported or HttpStatus
        // fails here even when its message is the expected one.
        EXPECT_EQ(e.kind(), ServerError::Kind::BadReply);
        return e.message().toStdString();
    } catch (const Error &e) {
        // The prefix keeps an error of another class from equalling an expected message, unless a
        // test spells the prefix out.
        return "(otro error) " + e.message().toStdString();
    }
    return "(sin error)";
}

// The message of the ConversionError that an encoder raises, checking that nothing was written.
static std::string jsonValuesTestEncodeError(const std::function<void(JsonWriter &)> &encode)
{
    JsonWriter writer;
    try {
        encode(writer);
    } catch (const ConversionError &e) {
        // An encoder has to find out that a value has no form before it writes the first byte, or
        // a half-written member would stay in the request. This check gives that rule to each test
        // that expects a ConversionError.
        EXPECT_TRUE(writer.data().isEmpty()) << writer.data().constData();
        return e.message().toStdString();
    } catch (const Error &e) {
        // On this path the writer is not looked at; only the message, with its prefix, goes back
        // to the test.
        return "(otro error) " + e.message().toStdString();
    }
    return "(sin error)";
}

static DateTime jsonValuesTestDate(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0)
{
    // The tests expect these same clock digits with a "Z" behind them: 13:05:09.123 goes out as
    // 13:05:09.123Z, with no shift by the zone of the machine.
    return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s, ms)));
}

static OleVariant jsonValuesTestArray(int low, std::initializer_list<OleVariant> items)
{
    // The sum is made in 64 bits because low may be the largest int: 2147483647 + 1 item - 1 fits
    // again, but the step in between does not. An empty list gives a high bound one below low,
    // such as 5 and 4, which is an array without elements.
    OleVariant array = OleVariant::createArray(low, int(qint64(low) + qint64(items.size()) - 1));
    // Also 64 bits wide, since the increment after the last item may step past the largest int;
    // the value is narrowed only for an index that exists.
    qint64 i = low;
    for (const OleVariant &item : items) {
        array.setAt(int(i++), item);
    }
    return array;
}

// Decimal comma in the process settings and a German default locale, restored at the end: the wire
// texts must not change.
struct JsonValuesTestCommaSettings
{
    // Both members are filled before the constructor body runs, and a default QLocale takes the
    // default locale of that moment, so they hold the settings from before the change.
    FormatSettings saved = FormatSettings::current();
    QLocale savedLocale;
    JsonValuesTestCommaSettings()
    {
        FormatSettings comma = saved;
        comma.decimalSeparator = QLatin1Char(',');
        comma.thousandSeparator = QLatin1Char('.');
        FormatSettings::setCurrent(comma);
        // German writes a decimal comma as well, so a number formatted through QLocale's default
        // would show up just as one formatted through FormatSettings would.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT, so
    // the comma cannot leak into the tests that run after it.
    ~JsonValuesTestCommaSettings()
    {
        FormatSettings::setCurrent(saved);
        QLocale::setDefault(savedLocale);
    }
};

// ---- date text ----

TEST(JsonValuesDate, writesIsoTextWithMillisecondsInUtc)
{
    // The default DateTime is written as an empty text and read back from it. The 1850 case lies
    // before the zero day, 1899-12-30, and carries a time of day; the last two cases are the first
    // and the last day with a four-digit year from 0001 on.
    const struct
    {
        DateTime value;
        const char *text;
    } cases[] = {
        {DateTime(), ""},
        {jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123), "2021-02-04T13:05:09.123Z"},
        {jsonValuesTestDate(2021, 2, 4), "2021-02-04T00:00:00.000Z"},
        {jsonValuesTestDate(1850, 6, 1, 8, 0, 0, 7), "1850-06-01T08:00:00.007Z"},
        {jsonValuesTestDate(1, 1, 1), "0001-01-01T00:00:00.000Z"},
        {jsonValuesTestDate(9999, 12, 31, 23, 59, 59, 999), "9999-12-31T23:59:59.999Z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateToJson(c.value), QString::fromLatin1(c.text));
        // The same table serves both directions, so each value has to survive the round trip to
        // the millisecond.
        EXPECT_EQ(jsonToDate(QString::fromLatin1(c.text)), c.value);
    }
    // Counted from 1899-12-30, three million days reach beyond the year 10000 and 700 000 days
    // back fall before the year 1. Neither fits the four-digit year, and NaN is no day at all.
    for (double days : {3.0e6, -7.0e5, std::nan("")}) {
        SCOPED_TRACE(days);
        EXPECT_THROW(dateToJson(DateTime(days)), ConversionError);
    }
}

TEST(JsonValuesDate, readsIsoTextAndAppliesItsOffset)
{
    // Eight of the cases spell this one moment differently. An offset is taken off to reach UTC:
    // 08:05 at -05:00 is 13:05, 14:35 at +0130 is 13:05, and 00:05 on the 5th at +11 is 13:05 on
    // the 4th.
    const DateTime moment = jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123);
    const struct
    {
        const char *text;
        DateTime value;
    } cases[] = {
        {"2021-02-04T13:05:09.123Z", moment},
        {"2021-02-04T13:05:09.123", moment},
        {"2021-02-04T13:05:09.1234567Z", moment},
        {"2021-02-04T13:05:09,123Z", moment},
        {"2021-02-04T08:05:09.123-05:00", moment},
        {"2021-02-04T14:35:09.123+0130", moment},
        {"2021-02-05T00:05:09.123+11", moment},
        {"2021-02-04T13:05:09.5Z", jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 500)},
        {"2021-02-04T13:05Z", jsonValuesTestDate(2021, 2, 4, 13, 5)},
        {"2021-02-04", jsonValuesTestDate(2021, 2, 4)},
        {"1899-12-30T00:00:00.000Z", DateTime()},
        {"1899-12-29T18:00:00.000-06:00", DateTime()},
    };
    // The digits after the seconds are a fraction, so ".5" means 500 milliseconds and not 5, and
    // digits beyond the third do not change the result. A time may stop at the minutes, and a date
    // may come without a time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(jsonToDate(QString::fromLatin1(c.text)), c.value);
    }
    // Each text breaks one rule: a day or month that does not exist, hour 24, second 60, a missing
    // digit, a blank for the "T", characters left over. The one dated 9999-12-31 is well formed,
    // but its offset of -05:00 moves it to 04:00 on the first day of the year 10000, out of range.
    for (const char *bad :
         {"2021-02-30", "2021-13-01", "2021-02-04T24:00:00Z", "20210204", "2021-2-4", "2021-02-04T13:05:09.Z",
          "2021-02-04 13:05", "0000-01-01", "2021-02-04T13:05:09Zx", "9999-12-31T23:00:00-05:00",
          "2021-02-04T13:05:60Z", "2021-02-04T13:05+25:00", "04/02/2021", " 2021-02-04"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(jsonValuesTestDecodeError([&] { jsonToDate(QString::fromLatin1(bad)); }),
                  "Valor JSON inválido: '" + std::string(bad) + "' no es una fecha ISO 8601");
    }
}

// ---- byte-array form ----

TEST(JsonValuesStream, writesEachShapeAndReadsItBack)
{
    // These three bytes are the awkward case of the form: their Base64 text is the very word that
    // stands for Null. The array form therefore adds a second, empty element to them, and a lone
    // "NULL" element is left to mean Null.
    const QByteArray bytesOfNull = QByteArray::fromHex("3542cb"); // Base64 "NULL"
    const struct
    {
        OleVariant value;
        const char *json;
        const char *single;
    } cases[] = {
        {OleVariant(), "[]", ""},
        {OleVariant::null(), R"(["NULL"])", "NULL"},
        {OleVariant::fromByteArray(QByteArray()), R"([""])", ""},
        {OleVariant::fromByteArray("Man"), R"(["TWFu"])", "TWFu"},
        {OleVariant::fromByteArray("Ma"), R"(["TWE="])", "TWE="},
        {OleVariant::fromByteArray(QByteArray(3, '\xFF')), R"(["\/\/\/\/"])", "////"},
        {OleVariant::fromByteArray(bytesOfNull), R"(["NULL",""])", "NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // Empty and an empty byte array also differ only by shape: no element at all against one
        // empty text.
        const QByteArray json =
            jsonValuesTestWrite([&](JsonWriter &w) { oleVariantStreamToJson(w, c.value); });
        EXPECT_EQ(json, QByteArray(c.json));
        const OleVariant back = jsonToOleVariantStream(jsonValuesTestJson(json));
        // The type is compared by itself, so that a value which merely compares equal to the
        // original is not enough.
        EXPECT_EQ(back.varType(), c.value.varType());
        EXPECT_EQ(back, c.value);
        // The bare text is only compared, not read back in this loop, because it loses
        // information: Empty and zero bytes both give an empty text, and Null and the three
        // special bytes both give "NULL". Its slashes are not escaped, as it is not JSON yet.
        EXPECT_EQ(oleVariantToStringStream(c.value), QByteArray(c.single));
    }
    // The text alone cannot carry those bytes; the array form and the variant object can.
    EXPECT_TRUE(stringStreamToOleVariant(u"NULL").isNull());
    // Read alone, a text gives bytes; an empty one gives an empty byte array and not Empty.
    EXPECT_EQ(stringStreamToOleVariant(u"TWFu"), OleVariant::fromByteArray("Man"));
    EXPECT_EQ(stringStreamToOleVariant(u"").toByteArray(), QByteArray());
    EXPECT_TRUE(stringStreamToOleVariant(u"").isByteArray());

    // Bytes from any low bound come back from 0.
    OleVariant shifted = OleVariant::createArray(5, 7, varByte);
    // The codes 77, 97 and 110 are "Man", stored at the indexes 5 to 7.
    shifted.setAt(5, OleVariant(77));
    shifted.setAt(6, OleVariant(97));
    shifted.setAt(7, OleVariant(110));
    const OleVariant back = jsonToOleVariantStream(
        jsonValuesTestJson(jsonValuesTestWrite([&](JsonWriter &w) { oleVariantStreamToJson(w, shifted); })));
    // The byte form, unlike the variant-array form, has no place for a low bound, so the 5 is lost
    // on the wire by design of the format.
    EXPECT_EQ(back.lowBound(), 0);
    EXPECT_EQ(back.toByteArray(), QByteArray("Man"));
    // Further elements are ignored.
    EXPECT_EQ(jsonToOleVariantStream(jsonValuesTestJson(R"(["TWFu","x",3])")).toByteArray(),
              QByteArray("Man"));
}

TEST(JsonValuesStream, refusesBadBase64AndWrongKinds)
{
    // The length is judged before the characters: "TWFu" with a line break has 5 characters and
    // gets the length message, while "TWFu TQ=" has 8 and gets the character message. Positions in
    // messages count from 1. In "TR==" the "R" is 17, binary 010001, and its low four bits are
    // filling that must be zero.
    const struct
    {
        const char *json;
        const char *message;
    } cases[] = {
        {R"(["TQ"])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene 2 caracteres, que no son múltiplo de 4"},
        {R"(["TQ="])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene 3 caracteres, que no son múltiplo de 4"},
        {R"(["TW!u"])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 3"},
        {R"(["TWFu\n"])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene 5 caracteres, que no son múltiplo de 4"},
        {R"(["TWFuTQ=="])", nullptr},
        {R"(["TWFu TQ="])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 5"},
        {R"(["T==="])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 2"},
        {R"(["TQ==TQ=="])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 3"},
        {R"(["TR=="])",
         "Valor JSON inválido en \"0\": el texto Base64 termina con bits de relleno distintos de cero"},
        {R"(["TWF\u00F1"])",
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 4"},
        {R"([5])", "Valor JSON inválido en \"0\": se esperaba un texto y llegó un número"},
        {R"([null])", "Valor JSON inválido en \"0\": se esperaba un texto y llegó null"},
        {R"("TWFu")", "Valor JSON inválido: se esperaba un arreglo y llegó un texto"},
        {R"({})", "Valor JSON inválido: se esperaba un arreglo y llegó un objeto"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const std::string message =
            jsonValuesTestDecodeError([&] { jsonToOleVariantStream(jsonValuesTestJson(c.json)); });
        // A case without a message is one that must decode; the helper then returns its text for
        // no error.
        EXPECT_EQ(message, c.message ? c.message : "(sin error)");
    }
    EXPECT_EQ(jsonValuesTestDecodeError([] { stringStreamToOleVariant(u"TWFu="); }),
              "Valor JSON inválido: el texto Base64 tiene 5 caracteres, que no son múltiplo de 4");
    // A long bad text is not copied whole into the message.
    const QString longBad = QString(4000, QLatin1Char('A')) + QStringLiteral("!AAA");
    // The text has 4004 characters, a multiple of 4, so the check goes on to the characters and
    // stops at the "!" behind the 4000 letters.
    EXPECT_EQ(jsonValuesTestDecodeError([&] { stringStreamToOleVariant(longBad); }),
              "Valor JSON inválido: el texto Base64 tiene un carácter inválido en la posición 4001");
    // Only Empty, Null and bytes are given a byte-array form in these tests; a text is refused
    // even though it could be turned into bytes.
    EXPECT_EQ(jsonValuesTestEncodeError([](JsonWriter &w) { oleVariantStreamToJson(w, OleVariant("x")); }),
              "No hay forma JSON para una variante de tipo (OleStr)");
}

// Texts of megabytes are decoded from the bytes the document holds, not from a UTF-16 copy: the
// same bytes come back, and a bad text gets the message of a short one, its position counted in
// characters also when one of them is not ASCII, whether Qt's parser or the wire's read it.
TEST(JsonValuesStream, longTextsDecodeAsShortOnes)
{
    // 299 999 bytes are 99 999 whole groups of three and two bytes more, hence 100 000 groups of
    // four characters and a single "=" at the end.
    QByteArray random(299999, Qt::Uninitialized);
    quint32 state = 1917;
    for (char &b : random) {
        // The unsigned product wraps, which is defined, and gives the same bytes in each run. The
        // top byte is used because the low bits of such a generator repeat after a short cycle.
        state = state * 1664525u + 1013904223u;
        b = char(state >> 24);
    }
    const QByteArray text = random.toBase64(); // 400 000 characters ending in "=", "/" among them
    const auto at = [&](qsizetype position, const char *replacement) {
        QByteArray changed = text;
        // One byte is replaced, but "ñ" takes two in UTF-8: the text then has 400 001 bytes and
        // still 400 000 characters. A length counted in bytes would give the message about
        // multiples of 4 instead of the one about the character.
        return changed.replace(position, 1, replacement);
    };
    const struct
    {
        QByteArray base64;
        const char *message;
    } cases[] = {
        {text, nullptr},
        {text + "=", "Valor JSON inválido en \"0\": el texto Base64 tiene 400001 caracteres, que no son "
                     "múltiplo de 4"},
        {at(200000, "!"),
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 200001"},
        {at(200000, "ñ"),
         "Valor JSON inválido en \"0\": el texto Base64 tiene un carácter inválido en la posición 200001"},
        {at(399998, "B"), // the character before the "=" with a fill bit set
         "Valor JSON inválido en \"0\": el texto Base64 termina con bits de relleno distintos de cero"},
    };
    // In the last case position 399998 is the third character of the final group, which has two
    // filling bits; "B" is 1, binary 000001, and sets one of them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message ? c.message : "good");
        // Slashes are escaped as the wire does it. The expected positions do not count the added
        // backslashes: they refer to the text, not to the JSON around it.
        const QByteArray json = "[\"" + QByteArray(c.base64).replace("/", "\\/") + "\"]";
        // The two parsers may hold the string in different ways, so each bad text is decoded from
        // both and must give one and the same message.
        const QJsonValue parsed[] = {jsonValuesTestJson(json), parseWireJson(json).array()};
        for (const QJsonValue &value : parsed) {
            // A fresh variant for each parser, so that a decode that fails cannot leave the bytes
            // of the one before to be compared.
            OleVariant back;
            const std::string message =
                jsonValuesTestDecodeError([&] { back = jsonToOleVariantStream(value); });
            EXPECT_EQ(message, c.message ? c.message : "(sin error)");
            if (c.message == nullptr) {
                EXPECT_EQ(back.toByteArray(), random);
            }
        }
    }
}

// ---- variant object ----

TEST(JsonValuesVariant, writesTheObjectOfEachTypeAndReadsItBack)
{
    // An array with plain elements gets the tag "VarArray" and the flat form. As soon as an
    // element is itself an array, as in the next value, the tag is "VarArrayC" and the nested form
    // is used.
    const OleVariant pair = jsonValuesTestArray(1, {OleVariant(5), OleVariant("x")});
    const OleVariant nested =
        jsonValuesTestArray(0, {OleVariant(1), jsonValuesTestArray(0, {OleVariant(2)})});
    VelaParams params;
    params.addInteger(QStringLiteral("Empresa"), 5);
    // The flag only changes how bytes are written: true gives the bare Base64 text, false an array
    // around it. Null and Empty appear with both values to show that they stay the same. Output is
    // pure ASCII: the face is U+1F600, beyond 16 bits, and goes out as the surrogate pair D83D and
    // DE00.
    const struct
    {
        OleVariant value;
        bool single;
        const char *json;
    } cases[] = {
        {OleVariant(5), false, R"({"Content":"5","tipo":"varInteger"})"},
        {OleVariant(std::numeric_limits<int>::min()), false,
         R"({"Content":"-2147483648","tipo":"varInteger"})"},
        {OleVariant::null(), false, R"({"Content":["NULL"],"tipo":"varNull"})"},
        {OleVariant::null(), true, R"({"Content":["NULL"],"tipo":"varNull"})"},
        {OleVariant(), false, R"({"Content":[],"tipo":"varEmpty"})"},
        {OleVariant(), true, R"({"Content":[],"tipo":"varEmpty"})"},
        {OleVariant(""), false, R"({"Content":"","tipo":"varOleStr"})"},
        {OleVariant("Niño/\"ü\"\n\t\x01\\"), false,
         R"({"Content":"Ni\u00F1o\/\"\u00FC\"\n\t\u0001\\","tipo":"varOleStr"})"},
        {OleVariant(QString::fromUtf8("€ 😀")), false,
         R"({"Content":"\u20AC \uD83D\uDE00","tipo":"varOleStr"})"},
        {pair, false,
         R"({"Content":[{"Valor":"5","Tipo":"Integer"},{"Valor":"x","Tipo":"OleStr"},1],"tipo":"VarArray"})"},
        {nested, false,
         R"({"Content":[{"Valor":"1","Tipo":"Integer"},{"Valor":[{"Valor":"2","Tipo":"Integer"},0],)"
         R"("Tipo":"Array Variant"},0],"tipo":"VarArrayC"})"},
        {params.varValues(), false,
         R"({"Content":{"0":{"key":"Empresa","tipoDato":"int","valor":"5"}},"tipo":"VelaParams"})"},
        {OleVariant::fromByteArray("Man"), false, R"({"Content":["TWFu"],"tipo":"VarStream"})"},
        {OleVariant::fromByteArray("Man"), true, R"({"Content":"TWFu","tipo":"VarStream"})"},
        {OleVariant::fromByteArray(QByteArray()), true, R"({"Content":"","tipo":"VarStream"})"},
        // The other plain values by their own type, numbers with "." whatever the settings.
        {OleVariant(2.5), true, R"({"Content":"2.5","tipo":"varDouble"})"},
        {OleVariant(-1e-7), false, R"({"Content":"-1E-7","tipo":"varDouble"})"},
        {OleVariant::fromSingle(0.5f), true, R"({"Content":"0.5","tipo":"varSingle"})"},
        {OleVariant(Currency::fromInt(3)), true, R"({"Content":"3","tipo":"varCurrency"})"},
        {OleVariant(jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123)), true,
         R"({"Content":"2021-02-04T13:05:09.123Z","tipo":"varDate"})"},
        {OleVariant(true), true, R"({"Content":"True","tipo":"varBoolean"})"},
        {OleVariant(false), false, R"({"Content":"False","tipo":"varBoolean"})"},
        {OleVariant::fromSmallint(-3), true, R"({"Content":"-3","tipo":"varSmallint"})"},
        {OleVariant(qint64(1) << 40), true, R"({"Content":"1099511627776","tipo":"varInt64"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json =
            jsonValuesTestWrite([&](JsonWriter &w) { oleVariantToJson(w, c.value, c.single); });
        EXPECT_EQ(json, QByteArray(c.json));
        // The decoder gets no flag; it tells the bare text from the array by the kind of
        // "Content".
        const OleVariant back = jsonToOleVariant(jsonValuesTestJson(json));
        EXPECT_EQ(back.varType(), c.value.varType());
        EXPECT_EQ(back, c.value);
    }
}

TEST(JsonValuesVariant, bytesWhoseBase64IsNullStayBytes)
{
    // The same three bytes as in the byte-array test. Here "tipo" already says that bytes follow,
    // so even the bare text "NULL" must not be taken for Null, as stringStreamToOleVariant takes
    // it.
    const OleVariant bytes = OleVariant::fromByteArray(QByteArray::fromHex("3542cb"));
    for (bool single : {false, true}) {
        SCOPED_TRACE(single);
        const QByteArray json =
            jsonValuesTestWrite([&](JsonWriter &w) { oleVariantToJson(w, bytes, single); });
        EXPECT_EQ(json, single ? QByteArray(R"({"Content":"NULL","tipo":"VarStream"})")
                               : QByteArray(R"({"Content":["NULL",""],"tipo":"VarStream"})"));
        EXPECT_EQ(jsonToOleVariant(jsonValuesTestJson(json)), bytes);
    }
    // The tag says bytes, whatever the shape of the content.
    EXPECT_EQ(jsonToOleVariant(jsonValuesTestJson(R"({"Content":["NULL"],"tipo":"VarStream"})")), bytes);
}

TEST(JsonValuesVariant, refusesTypesWithoutAForm)
{
    // An array of integers has no form at the top level, although the nested form accepts one as
    // an element. Among typed arrays, bytes in one dimension do have a form, and bytes in two
    // dimensions do not.
    OleVariant integers = OleVariant::createArray(0, 1, varInteger);
    const struct
    {
        OleVariant value;
        const char *message;
    } cases[] = {
        {OleVariant(std::nan("")), "No hay forma JSON para el número NAN"},
        {integers, "No hay forma JSON para una variante de tipo (Array Integer)"},
        {OleVariant::createArray(0, 1, 0, 1, varByte),
         "No hay forma JSON para una variante de tipo (Array Byte)"},
        // A failure deep inside leaves the writer as empty as one at the top.
        {jsonValuesTestArray(0, {OleVariant(1), OleVariant::createArray(0, 0, 0, 0)}),
         "No hay forma JSON para una variante de tipo (Array Variant)"},
        {jsonValuesTestArray(0, {OleVariant(std::nan(""))}), "No hay forma JSON para el número NAN"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // The helper also checks that the writer is empty. For the nested cases this means that
        // the good element 1 in front of the bad one must not have been written before the failure
        // was found.
        EXPECT_EQ(jsonValuesTestEncodeError([&](JsonWriter &w) { oleVariantToJson(w, c.value); }), c.message);
    }
}

TEST(JsonValuesVariant, refusesBadObjectsNamingWhatIsWrong)
{
    // A missing member is reported without a path of its own, a member of the wrong kind or value
    // with its path. Tags must match to the letter, so "VARINTEGER" is unknown. 2147483648 is one
    // above the largest Integer, and in "TWF=" the "F" is 5, binary 000101, with a filling bit
    // set.
    const struct
    {
        const char *json;
        const char *message;
    } cases[] = {
        {R"([])", "Valor JSON inválido: se esperaba un objeto y llegó un arreglo"},
        {R"({"Content":"5"})", "Valor JSON inválido: falta el miembro \"tipo\""},
        {R"({"Content":"5","tipo":3})",
         "Valor JSON inválido en \"tipo\": se esperaba un texto y llegó un número"},
        {R"({"Content":"5","tipo":"varDecimal"})",
         "Valor JSON inválido en \"tipo\": tipo de variante desconocido 'varDecimal'"},
        {R"({"Content":"2,5","tipo":"varDouble"})",
         "Valor JSON inválido en \"Content\": '2,5' no es un número de tipo Double"},
        {R"({"Content":"5","tipo":"VARINTEGER"})",
         "Valor JSON inválido en \"tipo\": tipo de variante desconocido 'VARINTEGER'"},
        {R"({"tipo":"varInteger"})", "Valor JSON inválido: falta el miembro \"Content\""},
        {R"({"Content":5,"tipo":"varInteger"})",
         "Valor JSON inválido en \"Content\": se esperaba un texto y llegó un número"},
        {R"({"Content":"5a","tipo":"varInteger"})",
         "Valor JSON inválido en \"Content\": '5a' no es un número entero de tipo Integer"},
        {R"({"Content":"2147483648","tipo":"varInteger"})",
         "Valor JSON inválido en \"Content\": '2147483648' no es un número entero de tipo Integer"},
        {R"({"Content":"99999999999999999999999999","tipo":"varInteger"})",
         "Valor JSON inválido en \"Content\": '99999999999999999999999999' no es un número entero de tipo "
         "Integer"},
        {R"({"Content":"","tipo":"varInteger"})",
         "Valor JSON inválido en \"Content\": '' no es un número entero de tipo Integer"},
        {R"({"Content":null,"tipo":"varOleStr"})",
         "Valor JSON inválido en \"Content\": se esperaba un texto y llegó null"},
        {R"({"Content":[],"tipo":"varNull"})",
         "Valor JSON inválido en \"Content\": se esperaba la forma de Null, [\"NULL\"]"},
        {R"({"Content":{},"tipo":"VarArray"})",
         "Valor JSON inválido en \"Content\": se esperaba un arreglo y llegó un objeto"},
        {R"({"Content":[],"tipo":"VelaParams"})",
         "Valor JSON inválido en \"Content\": se esperaba un objeto y llegó un arreglo"},
        {R"({"Content":7,"tipo":"VarStream"})",
         "Valor JSON inválido en \"Content\": se esperaba un texto o un arreglo y llegó un número"},
        {R"({"Content":[],"tipo":"VarStream"})",
         "Valor JSON inválido en \"Content\": falta el texto Base64 de los bytes"},
        {R"({"Content":"TWF=","tipo":"VarStream"})",
         "Valor JSON inválido en \"Content\": el texto Base64 termina con bits de relleno distintos de cero"},
        {R"({"Content":[{"Valor":"1","Tipo":"Integer"},{"Valor":"x","Tipo":"Dispatch"},0],"tipo":"VarArray"})",
         "Valor JSON inválido en \"Content/1/Tipo\": tipo de elemento desconocido 'Dispatch'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // Paths join member names and element indexes with a slash, and the indexes count from 0:
        // "Content/1/Tipo" is the tag of the second element.
        EXPECT_EQ(jsonValuesTestDecodeError([&] { jsonToOleVariant(jsonValuesTestJson(c.json)); }),
                  c.message);
    }
    // "varEmpty" does not look at its content.
    EXPECT_TRUE(jsonToOleVariant(jsonValuesTestJson(R"({"tipo":"varEmpty"})")).isEmpty());
}

// ---- variant-array forms ----

TEST(JsonValuesVarArray, writesEveryElementTypeWithPointAndIsoDates)
{
    // Lives until the end of the test, so both the writing and the reading below run with the
    // decimal comma in force.
    const JsonValuesTestCommaSettings comma;
    // The 17 elements run from index -2 to 14. Currency is made from ten-thousandths, so the raw
    // value -123456 is -12.3456. The default date has an empty text, as it has in the date form.
    const OleVariant array = jsonValuesTestArray(
        -2,
        {OleVariant(), OleVariant::null(), OleVariant(1234.5), OleVariant::fromSingle(0.5f),
         OleVariant(Currency::fromRaw(-123456)), OleVariant(jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123)),
         OleVariant(DateTime()), OleVariant(true), OleVariant(false), OleVariant::fromSmallint(-7),
         OleVariant::fromByte(200), OleVariant::fromWord(65535), OleVariant::fromShortInt(-128),
         OleVariant::fromLongWord(4294967295u), OleVariant(std::numeric_limits<qint64>::min()),
         OleVariant(1.0e-20), OleVariant("a/b ñ")});
    const QByteArray json = jsonValuesTestWrite([&](JsonWriter &w) { varArrayToJson(w, array); });
    // The last entry of the array is not an element but the low bound, -2. Empty and Null have the
    // same empty "Valor", and only "Tipo" tells them apart. The tag of a LongWord is "Cardinal",
    // not the name of the function that makes it.
    EXPECT_EQ(json,
              QByteArray(R"([{"Valor":"","Tipo":"Empty"},{"Valor":"","Tipo":"Null"},)"
                         R"({"Valor":"1234.5","Tipo":"Double"},{"Valor":"0.5","Tipo":"Single"},)"
                         R"({"Valor":"-12.3456","Tipo":"Currency"},)"
                         R"({"Valor":"2021-02-04T13:05:09.123Z","Tipo":"Date"},{"Valor":"","Tipo":"Date"},)"
                         R"({"Valor":"True","Tipo":"Boolean"},{"Valor":"False","Tipo":"Boolean"},)"
                         R"({"Valor":"-7","Tipo":"Smallint"},{"Valor":"200","Tipo":"Byte"},)"
                         R"({"Valor":"65535","Tipo":"Word"},{"Valor":"-128","Tipo":"ShortInt"},)"
                         R"({"Valor":"4294967295","Tipo":"Cardinal"},)"
                         R"({"Valor":"-9223372036854775808","Tipo":"Int64"},)"
                         R"({"Valor":"1E-20","Tipo":"Double"},{"Valor":"a\/b \u00F1","Tipo":"OleStr"},-2])"));
    // Every element comes back with its own type; Null as Null, not as a text.
    const OleVariant back = jsonToVarArray(jsonValuesTestJson(json));
    // Asserted rather than expected, since the loop below indexes both arrays with the same
    // bounds.
    ASSERT_EQ(back.lowBound(), -2);
    ASSERT_EQ(back.highBound(), array.highBound());
    for (int i = -2; i <= array.highBound(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.at(i).varType(), array.at(i).varType());
        EXPECT_EQ(back.at(i), array.at(i));
    }
    // Index -1 is the second element, the one that went out as an empty text with the tag "Null".
    EXPECT_TRUE(back.at(-1).isNull());
}

TEST(JsonValuesVarArray, writesEmptyNullAndBoundsAndReadsThemBack)
{
    // Three things that look alike stay apart: Empty has no entry, Null has the one text "NULL",
    // and an array without elements has only its low bound, so "[3]" comes back with the bounds 3
    // and 2. The last case puts its single element at the largest int.
    const struct
    {
        OleVariant value;
        const char *json;
    } cases[] = {
        {OleVariant(), "[]"},
        {OleVariant::null(), R"(["NULL"])"},
        {OleVariant::createArray(3, 2), "[3]"},
        {jsonValuesTestArray(1, {OleVariant(5), OleVariant("x")}),
         R"([{"Valor":"5","Tipo":"Integer"},{"Valor":"x","Tipo":"OleStr"},1])"},
        {jsonValuesTestArray(std::numeric_limits<int>::max(), {OleVariant("tope")}),
         R"([{"Valor":"tope","Tipo":"OleStr"},2147483647])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json = jsonValuesTestWrite([&](JsonWriter &w) { varArrayToJson(w, c.value); });
        EXPECT_EQ(json, QByteArray(c.json));
        const OleVariant back = jsonToVarArray(jsonValuesTestJson(json));
        EXPECT_EQ(back.varType(), c.value.varType());
        EXPECT_EQ(back, c.value);
    }
    // A typed array converts each element; Null and Empty leave the element's zero.
    const OleVariant texts = jsonToVarArray(
        jsonValuesTestJson(R"([{"Valor":"5","Tipo":"Integer"},{"Valor":"","Tipo":"Null"},)"
                           R"({"Valor":"True","Tipo":"Boolean"},{"Valor":"x","Tipo":"OleStr"},0])"),
        varOleStr);
    EXPECT_EQ(texts.varType(), VarType(varArray | varOleStr));
    EXPECT_EQ(texts, varArrayOf({"5", "", "True", "x"}).asType(varVariant));
    // Null was converted to the element type, so its trace is gone: at index 1 there is an empty
    // text and not a Null.
    EXPECT_EQ(texts.at(1), OleVariant(""));
    // The flat form has no way to write an array inside an array, not even an empty one; that is
    // left to varArrayToJsonC.
    EXPECT_EQ(jsonValuesTestEncodeError([](JsonWriter &w) {
                  varArrayToJson(w, jsonValuesTestArray(0, {OleVariant(1), jsonValuesTestArray(0, {})}));
              }),
              "No hay forma JSON para una variante de tipo (Array Variant)");
    // A plain value is refused too: the form needs an array, Null or Empty.
    EXPECT_EQ(jsonValuesTestEncodeError([](JsonWriter &w) { varArrayToJson(w, OleVariant(3)); }),
              "No hay forma JSON para una variante de tipo (Integer)");
}

TEST(JsonValuesVarArray, refusesBadElementsNamingWhereTheyAre)
{
    // The last entry is read as the low bound, and the high bound, low + count - 1, must fit in an
    // int. Two elements from 2147483647 would end at 2147483648, and no elements from -2147483648
    // would end at -2147483649, so both are refused. The numeric cases sit just outside their
    // types: Byte ends at 255, Single near 3.4e38, and Currency has four decimals and ends below
    // 922337203685478.
    const struct
    {
        const char *json;
        const char *message;
    } cases[] = {
        {R"(["x"])", "Valor JSON inválido en \"0\": se esperaba el límite inferior del arreglo (un número) y "
                     "llegó un texto"},
        {R"([{"Valor":"1","Tipo":"Integer"}])", "Valor JSON inválido en \"0\": se esperaba el límite "
                                                "inferior del arreglo (un número) y llegó un objeto"},
        {R"([1.5])",
         "Valor JSON inválido en \"0\": el límite inferior 1.5 no sirve para un arreglo de 0 elementos"},
        {R"([1e300])", "Valor JSON inválido en \"0\": el límite inferior 1.0000000000000001e+300 no sirve "
                       "para un arreglo de 0 elementos"},
        {R"([-2147483648])", "Valor JSON inválido en \"0\": el límite inferior -2147483648 no sirve para un "
                             "arreglo de 0 elementos"},
        {R"([{"Valor":"1","Tipo":"Integer"},{"Valor":"2","Tipo":"Integer"},2147483647])",
         "Valor JSON inválido en \"2\": el límite inferior 2147483647 no sirve para un arreglo de 2 "
         "elementos"},
        {R"([5,0])", "Valor JSON inválido en \"0\": se esperaba un objeto y llegó un número"},
        {R"([{"Tipo":"Integer"},0])", "Valor JSON inválido en \"0\": falta el miembro \"Valor\""},
        {R"([{"Valor":"1"},0])", "Valor JSON inválido en \"0\": falta el miembro \"Tipo\""},
        {R"([{"Valor":1,"Tipo":"Integer"},0])",
         "Valor JSON inválido en \"0/Valor\": se esperaba un texto y llegó un número"},
        {R"([{"Valor":"1","Tipo":"Variant"},0])",
         "Valor JSON inválido en \"0/Tipo\": tipo de elemento desconocido 'Variant'"},
        {R"([{"Valor":[0],"Tipo":"Array Variant"},0])",
         "Valor JSON inválido en \"0/Tipo\": tipo de elemento desconocido 'Array Variant'"},
        {R"([{"Valor":"12a","Tipo":"Integer"},0])",
         "Valor JSON inválido en \"0/Valor\": '12a' no es un número entero de tipo Integer"},
        {R"([{"Valor":" 12","Tipo":"Integer"},0])",
         "Valor JSON inválido en \"0/Valor\": ' 12' no es un número entero de tipo Integer"},
        {R"([{"Valor":"256","Tipo":"Byte"},0])",
         "Valor JSON inválido en \"0/Valor\": '256' no es un número entero de tipo Byte"},
        {R"([{"Valor":"-1","Tipo":"Word"},0])",
         "Valor JSON inválido en \"0/Valor\": '-1' no es un número entero de tipo Word"},
        {R"([{"Valor":"9223372036854775808","Tipo":"Int64"},0])",
         "Valor JSON inválido en \"0/Valor\": '9223372036854775808' no es un número entero de tipo Int64"},
        {R"([{"Valor":"1,5","Tipo":"Double"},0])",
         "Valor JSON inválido en \"0/Valor\": '1,5' no es un número de tipo Double"},
        {R"([{"Valor":"1e999","Tipo":"Double"},0])",
         "Valor JSON inválido en \"0/Valor\": '1e999' no es un número de tipo Double"},
        {R"([{"Valor":"1e39","Tipo":"Single"},0])",
         "Valor JSON inválido en \"0/Valor\": '1e39' no es un número de tipo Single"},
        {R"([{"Valor":"1.23456","Tipo":"Currency"},0])",
         "Valor JSON inválido en \"0/Valor\": '1.23456' no es un importe de tipo Currency"},
        {R"([{"Valor":"922337203685478","Tipo":"Currency"},0])",
         "Valor JSON inválido en \"0/Valor\": '922337203685478' no es un importe de tipo Currency"},
        {R"([{"Valor":"Si","Tipo":"Boolean"},0])",
         "Valor JSON inválido en \"0/Valor\": 'Si' no es True ni False"},
        {R"([{"Valor":"04/feb/2021","Tipo":"Date"},0])",
         "Valor JSON inválido en \"0/Valor\": '04/feb/2021' no es una fecha ISO 8601"},
        {R"({"0":1})", "Valor JSON inválido: se esperaba un arreglo y llegó un objeto"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The nested tags, such as "Array Variant", are unknown to this reader, so a nested array
        // that reaches it by mistake is refused and not flattened.
        EXPECT_EQ(jsonValuesTestDecodeError([&] { jsonToVarArray(jsonValuesTestJson(c.json)); }), c.message);
    }
    // The element itself is sound; only its conversion to the type asked for fails. The path
    // therefore stops at "0" and does not reach "0/Valor". The conversion's own message is kept
    // behind the path, and the error still has to arrive as a ServerError.
    EXPECT_EQ(jsonValuesTestDecodeError([] {
                  jsonToVarArray(jsonValuesTestJson(R"([{"Valor":"x","Tipo":"OleStr"},0])"), varInteger);
              }),
              "Valor JSON inválido en \"0\": No se puede convertir una variante de tipo (OleStr) al tipo "
              "(Integer): 'x'");
}

TEST(JsonValuesVarArrayC, writesNestedArraysAndReadsThemBack)
{
    // A typed array that does not start at 0, to show that both its element type and its low bound
    // travel with it.
    OleVariant integers = OleVariant::createArray(1, 2, varInteger);
    integers.setAt(1, OleVariant(10));
    integers.setAt(2, OleVariant(20));
    const OleVariant value =
        jsonValuesTestArray(0, {OleVariant(1), jsonValuesTestArray(0, {OleVariant(2), OleVariant::null()}),
                                OleVariant::null(), OleVariant(jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123)),
                                integers, OleVariant::fromByteArray("A"), jsonValuesTestArray(5, {})});
    const QByteArray json = jsonValuesTestWrite([&](JsonWriter &w) { varArrayToJsonC(w, value); });
    // Null carries the text "NULL" in this form, where the flat form leaves "Valor" empty. Each
    // inner array ends with its own low bound, and its tag names its element type. Bytes go out as
    // numbers, one object each, so "A" becomes 65, and not as Base64.
    EXPECT_EQ(json,
              QByteArray(R"([{"Valor":"1","Tipo":"Integer"},)"
                         R"({"Valor":[{"Valor":"2","Tipo":"Integer"},{"Valor":"NULL","Tipo":"Null"},0],)"
                         R"("Tipo":"Array Variant"},)"
                         R"({"Valor":"NULL","Tipo":"Null"},)"
                         R"({"Valor":"2021-02-04T13:05:09.123Z","Tipo":"Date"},)"
                         R"({"Valor":[{"Valor":"10","Tipo":"Integer"},{"Valor":"20","Tipo":"Integer"},1],)"
                         R"("Tipo":"Array Integer"},)"
                         R"({"Valor":[{"Valor":"65","Tipo":"Byte"},0],"Tipo":"Array Byte"},)"
                         R"({"Valor":[5],"Tipo":"Array Variant"},0])"));
    const OleVariant back = jsonToVarArrayC(jsonValuesTestJson(json));
    EXPECT_EQ(back, value);
    EXPECT_TRUE(back.at(1).at(1).isNull());
    // Without the tag "Array Integer" the inner array would come back as an array of variants
    // holding the same numbers.
    EXPECT_EQ(back.at(4).varType(), VarType(varArray | varInteger));
    EXPECT_EQ(back.at(4).lowBound(), 1);
    EXPECT_EQ(back.at(5).toByteArray(), QByteArray("A"));

    EXPECT_EQ(jsonValuesTestWrite([](JsonWriter &w) { varArrayToJsonC(w, OleVariant()); }), QByteArray("[]"));
    EXPECT_TRUE(jsonToVarArrayC(jsonValuesTestJson("[]")).isEmpty());

    // A deep nesting is read without trouble.
    QByteArray deep = "[0]";
    // Each turn wraps the text in one more array and one more object, so 200 turns give a little
    // over 400 levels of JSON, still under the 1024 levels that Qt's parser accepts.
    for (int i = 0; i < 200; ++i) {
        deep = R"([{"Valor":)" + deep + R"(,"Tipo":"Array Variant"},0])";
    }
    OleVariant inner = jsonToVarArrayC(jsonValuesTestJson(deep));
    for (int i = 0; i < 200; ++i) {
        inner = inner.at(0);
    }
    // After 200 steps inwards the array "[0]" is left: low bound 0, no elements, hence a high
    // bound of -1.
    EXPECT_EQ(inner.highBound(), -1);

    // This reader does not know the Null shape that the flat one accepts, so it takes the text
    // "NULL" for a wrong low bound. The value 300 is a fine Integer but overflows the Byte array
    // around it, so the message names the element and not its "Valor".
    const struct
    {
        const char *json;
        const char *message;
    } bad[] = {
        {R"(["NULL"])", "Valor JSON inválido en \"0\": se esperaba el límite inferior del arreglo (un "
                        "número) y llegó un texto"},
        {R"([{"Valor":"x","Tipo":"Array Variant"},0])",
         "Valor JSON inválido en \"0/Valor\": se esperaba un arreglo y llegó un texto"},
        {R"([{"Valor":[{"Valor":"x","Tipo":"Integer"},0],"Tipo":"Array Variant"},0])",
         "Valor JSON inválido en \"0/Valor/0/Valor\": 'x' no es un número entero de tipo Integer"},
        {R"([{"Valor":[{"Valor":"300","Tipo":"Integer"},0],"Tipo":"Array Byte"},0])",
         "Valor JSON inválido en \"0/Valor/0\": Desbordamiento al convertir una variante de tipo (Integer) "
         "al tipo (Byte)"},
        {R"([{"Valor":[0],"Tipo":"Array Null"},0])",
         "Valor JSON inválido en \"0/Tipo\": tipo de elemento desconocido 'Array Null'"},
        {R"([{"Valor":"","Tipo":"UInt64"},0])",
         "Valor JSON inválido en \"0/Tipo\": tipo de elemento desconocido 'UInt64'"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(jsonValuesTestDecodeError([&] { jsonToVarArrayC(jsonValuesTestJson(c.json)); }), c.message);
    }
    // The writer agrees with the reader: Empty has a nested form, Null has none.
    EXPECT_EQ(jsonValuesTestEncodeError([](JsonWriter &w) { varArrayToJsonC(w, OleVariant::null()); }),
              "No hay forma JSON para una variante de tipo (Null)");
}

// ---- parameter-list form ----

TEST(JsonValuesVelaParams, writesEachParameterWithItsTag)
{
    const JsonValuesTestCommaSettings comma;
    VelaParams params;
    params.addInteger(QStringLiteral("Empresa"), 5);
    params.addDate(QStringLiteral("Fecha"), jsonValuesTestDate(2021, 2, 4));
    params.addDateTime(QStringLiteral("Momento"), jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123));
    params.addString(QStringLiteral("Ruta"), QStringLiteral("C:/Niño"));
    params.addMemo(QStringLiteral("Nota"), QStringLiteral("a\r\nb"));
    params.addBoolean(QStringLiteral("lActivo"), true);
    params.addFloat(QStringLiteral("Factor"), 1234.5);
    // The length is given because the first byte is a zero, which would end the literal otherwise.
    // The literal is split in two because "\xFF" followed by "A" would be read as one longer
    // hexadecimal escape.
    params.addBlob(QStringLiteral("Foto"), QByteArray("\x00\xFF"
                                                      "A",
                                                      3));
    params.addVariant(QStringLiteral("Nada"), OleVariant::null());
    params.addVariant(QStringLiteral("Lista"), jsonValuesTestArray(1, {OleVariant(7)}));
    params.addVariant(QStringLiteral("Datos"), OleVariant::fromByteArray("Man"));
    params.addVariant(QStringLiteral("Numero"), OleVariant(7));
    params.addVariant(QStringLiteral("Texto"), OleVariant("x"));
    params.addVariant(QStringLiteral("Vacio"), OleVariant());
    // This parameter is created without a value; the expected text shows it written as the zero of
    // its type.
    params.findCreateParam(FieldType::Integer, QStringLiteral("SinValor"));
    const QByteArray json =
        jsonValuesTestWrite([&](JsonWriter &w) { velaParamsToJson(w, params.varValues()); });
    // Members are numbered in the order of the parameters. A blob is written as one character per
    // byte, so the byte FF is the character 00FF, while the bytes inside a variant use Base64.
    // Variants have four tags, chosen by the value: Null, an array, bytes, or any other value
    // wrapped with its own "Tipo".
    EXPECT_EQ(
        json,
        QByteArray(
            R"({"0":{"key":"Empresa","tipoDato":"int","valor":"5"},)"
            R"("1":{"key":"Fecha","tipoDato":"date","valor":"2021-02-04T00:00:00.000Z"},)"
            R"("2":{"key":"Momento","tipoDato":"datetime","valor":"2021-02-04T13:05:09.123Z"},)"
            R"("3":{"key":"Ruta","tipoDato":"string","valor":"C:\/Ni\u00F1o"},)"
            R"("4":{"key":"Nota","tipoDato":"memo","valor":"a\r\nb"},)"
            R"("5":{"key":"lActivo","tipoDato":"boolean","valor":"True"},)"
            R"("6":{"key":"Factor","tipoDato":"float","valor":"1234.5"},)"
            R"("7":{"key":"Foto","tipoDato":"blob","valor":"\u0000\u00FFA"},)"
            R"("8":{"key":"Nada","tipoDato":"variantNull","valor":["NULL"]},)"
            R"("9":{"key":"Lista","tipoDato":"variantArray","valor":[{"Valor":"7","Tipo":"Integer"},1]},)"
            R"("10":{"key":"Datos","tipoDato":"variantByte","valor":["TWFu"]},)"
            R"("11":{"key":"Numero","tipoDato":"variant","valor":{"Valor":"7","Tipo":"Integer"}},)"
            R"("12":{"key":"Texto","tipoDato":"variant","valor":{"Valor":"x","Tipo":"OleStr"}},)"
            R"("13":{"key":"Vacio","tipoDato":"variant","valor":{"Valor":"","Tipo":"Empty"}},)"
            R"("14":{"key":"SinValor","tipoDato":"int","valor":"0"}})"));

    // The same names, field types and values come back (a parameter without a value as its zero).
    VelaParams back;
    // Fifteen parameters are enough to test the order: QJsonObject sorts its keys as texts, so
    // "10" comes before "2", and a reader that walked the members would mix the parameters up. It
    // has to look each number up.
    back.setVarValues(jsonToVelaParams(jsonValuesTestJson(json)));
    ASSERT_EQ(back.count(), params.count());
    for (int i = 0; i < params.count(); ++i) {
        SCOPED_TRACE(params.at(i).name.toStdString());
        EXPECT_EQ(back.at(i).name, params.at(i).name);
        EXPECT_EQ(back.at(i).fieldType, params.at(i).fieldType);
        // The one parameter that does not come back as it went: it had no value and returns as the
        // Integer 0.
        const OleVariant expected =
            params.at(i).name == QLatin1String("SinValor") ? OleVariant(0) : params.at(i).value;
        EXPECT_EQ(back.at(i).value.varType(), expected.varType());
        EXPECT_EQ(back.at(i).value, expected);
    }
}

TEST(JsonValuesVelaParams, writesLoadedFieldTypesByTheirTag)
{
    // Small integers, words and wide texts arrive in arrays; other field types go as variants.
    const struct
    {
        FieldType fieldType;
        OleVariant value;
        const char *entry;
        FieldType backType;
    } cases[] = {
        {FieldType::SmallInt, OleVariant::fromSmallint(-3), R"("tipoDato":"int","valor":"-3")",
         FieldType::Integer},
        {FieldType::Word, OleVariant::fromWord(65535), R"("tipoDato":"int","valor":"65535")",
         FieldType::Integer},
        {FieldType::WideString, OleVariant("ü"), R"("tipoDato":"string","valor":"\u00FC")",
         FieldType::String},
        {FieldType::Currency, OleVariant(Currency::fromRaw(15000)),
         R"("tipoDato":"variant","valor":{"Valor":"1.5","Tipo":"Currency"})", FieldType::Variant},
        {FieldType::LargeInt, OleVariant(qint64(1) << 40),
         R"("tipoDato":"variant","valor":{"Valor":"1099511627776","Tipo":"Int64"})", FieldType::Variant},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // The array a parameter list is loaded from has three rows, the name, the field type and
        // the value, and one column per parameter, here a single one. It is filled by hand to
        // reach field types that the add methods used above do not produce.
        OleVariant array = OleVariant::createArray(0, 2, 0, 0);
        array.setAt(0, 0, "p");
        // The field type travels as a Smallint holding the number of the enumerator.
        array.setAt(1, 0, OleVariant::fromSmallint(qint16(c.fieldType)));
        array.setAt(2, 0, c.value);
        const QByteArray json = jsonValuesTestWrite([&](JsonWriter &w) { velaParamsToJson(w, array); });
        EXPECT_EQ(json, QByteArray(R"({"0":{"key":"p",)") + c.entry + "}}");
        VelaParams back;
        back.setVarValues(jsonToVelaParams(jsonValuesTestJson(json)));
        ASSERT_EQ(back.count(), 1);
        EXPECT_EQ(back.at(0).fieldType, c.backType);
        // Here only the field type and the value are compared. A SmallInt of -3 shares the tag
        // "int" with Integer and Word, so its narrower type cannot be told from the text.
        EXPECT_EQ(back.at(0).value, c.value);
    }
    // A well-formed list whose one value is a two-dimensional array. No tag fits it, and the
    // message names the parameter, so that the caller can tell which one of many is at fault.
    OleVariant flat = OleVariant::createArray(0, 2, 0, 0);
    flat.setAt(0, 0, "p");
    flat.setAt(1, 0, OleVariant::fromSmallint(qint16(FieldType::Variant)));
    flat.setAt(2, 0, OleVariant::createArray(0, 0, 0, 0));
    EXPECT_EQ(jsonValuesTestEncodeError([&](JsonWriter &w) { velaParamsToJson(w, flat); }),
              "No hay forma JSON para el parámetro \"p\" de tipo (Array Variant)");
    // An array with one dimension is no parameter list at all. That is reported as an error other
    // than ConversionError, hence the prefix in the expected text.
    EXPECT_EQ(
        jsonValuesTestEncodeError([](JsonWriter &w) { velaParamsToJson(w, jsonValuesTestArray(0, {})); }),
        "(otro error) La lista de parámetros no es un arreglo de dos dimensiones");
    // A list without parameters is an empty object, neither Null nor an array.
    EXPECT_EQ(jsonValuesTestWrite([](JsonWriter &w) { velaParamsToJson(w, VelaParams().varValues()); }),
              QByteArray("{}"));
}

TEST(JsonValuesVelaParams, refusesUnknownTagsAndBadEntries)
{
    // The numbering must start at 0 and have no gap: with the members "0" and "x" the reader
    // misses "1". A blob holds one character per byte, so 0100, which is 256, is the first one
    // refused. 3000000000 is above the largest Integer, and a Boolean must be spelt True or False,
    // so "1" does not do.
    const struct
    {
        const char *json;
        const char *message;
    } cases[] = {
        {R"({"0":{"key":"a","valor":"1"}})", "Valor JSON inválido en \"0\": falta el miembro \"tipoDato\""},
        {R"({"0":{"key":"a","tipoDato":"int","valor":"1"},"1":{"key":"b","tipoDato":"entero","valor":"1"}})",
         "Valor JSON inválido en \"1/tipoDato\": tipo de dato desconocido 'entero'"},
        {R"({"0":{"key":"a","tipoDato":"int","valor":"1"},"x":{}})",
         "Valor JSON inválido: falta el miembro \"1\" (los parámetros van numerados desde 0)"},
        {R"({"1":{"key":"a","tipoDato":"int","valor":"1"}})",
         "Valor JSON inválido: falta el miembro \"0\" (los parámetros van numerados desde 0)"},
        {R"({"0":[]})", "Valor JSON inválido en \"0\": se esperaba un objeto y llegó un arreglo"},
        {R"({"0":{"tipoDato":"int","valor":"1"}})", "Valor JSON inválido en \"0\": falta el miembro \"key\""},
        {R"({"0":{"key":5,"tipoDato":"int","valor":"1"}})",
         "Valor JSON inválido en \"0/key\": se esperaba un texto y llegó un número"},
        {R"({"0":{"key":"a","tipoDato":"int"}})", "Valor JSON inválido en \"0\": falta el miembro \"valor\""},
        {R"({"0":{"key":"a","tipoDato":"int","valor":1}})",
         "Valor JSON inválido en \"0/valor\": se esperaba un texto y llegó un número"},
        {R"({"0":{"key":"a","tipoDato":"int","valor":"3000000000"}})",
         "Valor JSON inválido en \"0/valor\": '3000000000' no es un número entero de tipo Integer"},
        {R"({"0":{"key":"a","tipoDato":"float","valor":"1,5"}})",
         "Valor JSON inválido en \"0/valor\": '1,5' no es un número de tipo Double"},
        {R"({"0":{"key":"a","tipoDato":"boolean","valor":"1"}})",
         "Valor JSON inválido en \"0/valor\": '1' no es True ni False"},
        {R"({"0":{"key":"a","tipoDato":"date","valor":"2021-02-31"}})",
         "Valor JSON inválido en \"0/valor\": '2021-02-31' no es una fecha ISO 8601"},
        {R"({"0":{"key":"a","tipoDato":"blob","valor":"\u0100"}})",
         "Valor JSON inválido en \"0/valor\": el texto de un blob lleva un carácter que no es un byte"},
        {R"({"0":{"key":"a","tipoDato":"variantNull","valor":["TWFu"]}})",
         "Valor JSON inválido en \"0/valor\": se esperaba la forma de Null, [\"NULL\"]"},
        {R"({"0":{"key":"a","tipoDato":"variantByte","valor":["TWFu!"]}})",
         "Valor JSON inválido en \"0/valor/0\": el texto Base64 tiene 5 caracteres, que no son múltiplo de "
         "4"},
        {R"({"0":{"key":"a","tipoDato":"variantArray","valor":[{"Valor":"1"},0]}})",
         "Valor JSON inválido en \"0/valor/0\": falta el miembro \"Tipo\""},
        {R"({"0":{"key":"a","tipoDato":"variant","valor":"7"}})",
         "Valor JSON inválido en \"0/valor\": se esperaba un objeto y llegó un texto"},
        {R"([])", "Valor JSON inválido: se esperaba un objeto y llegó un arreglo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(jsonValuesTestDecodeError([&] { jsonToVelaParams(jsonValuesTestJson(c.json)); }),
                  c.message);
    }
}

// ---- matrix form ----

TEST(JsonValuesMatrix, writesRowsOfTextsAndReadsThemFromZero)
{
    const JsonValuesTestCommaSettings comma;
    // The first dimension is the rows, 1 to 2, and the second the cells of a row, 1 to 3.
    OleVariant matrix = OleVariant::createArray(1, 2, 1, 3);
    matrix.setAt(1, 1, "a/ñ");
    matrix.setAt(1, 2, OleVariant(5));
    matrix.setAt(1, 3, OleVariant(jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123)));
    matrix.setAt(2, 1, OleVariant(2.5));
    matrix.setAt(2, 2, OleVariant::null());
    matrix.setAt(2, 3, OleVariant(false));
    const QByteArray json = jsonValuesTestWrite([&](JsonWriter &w) { varMatrixToJson(w, matrix); });
    // Each cell is only a text, with neither a tag nor the bounds. The Null cell becomes an empty
    // text, and the number keeps its point despite the comma settings.
    EXPECT_EQ(json, QByteArray(R"([["a\/\u00F1","5","2021-02-04T13:05:09.123Z"],["2.5","","False"]])"));
    const OleVariant back = jsonToVarMatrix(jsonValuesTestJson(json));
    // As the wire has no bounds, the matrix that went out from 1 is read from 0, and the cell at
    // (1, 1) is found at (0, 0).
    EXPECT_EQ(back.lowBound(1), 0);
    EXPECT_EQ(back.highBound(1), 1);
    EXPECT_EQ(back.lowBound(2), 0);
    EXPECT_EQ(back.highBound(2), 2);
    EXPECT_EQ(back.at(0, 0), OleVariant("a/ñ"));
    // The 5 left as an Integer and returns as the text "5"; a caller who needs numbers passes the
    // element type, as the next step does.
    EXPECT_EQ(back.at(0, 1), OleVariant("5"));
    EXPECT_EQ(back.at(1, 0), OleVariant("2.5"));
    EXPECT_EQ(back.at(1, 1), OleVariant(""));

    // Typed cells are converted; cells beyond the first row's count are ignored.
    const OleVariant numbers =
        jsonToVarMatrix(jsonValuesTestJson(R"([["1","2"],["3","4","5"]])"), varInteger);
    EXPECT_EQ(numbers.varType(), VarType(varArray | varInteger));
    // The first row fixes the width at two cells, so the "5" that ends the second row is dropped.
    EXPECT_EQ(numbers.highBound(2), 1);
    EXPECT_EQ(numbers.at(1, 1), OleVariant(4));
    const OleVariant noColumns = jsonToVarMatrix(jsonValuesTestJson("[[],[]]"));
    // Two rows without cells are a valid matrix with the bounds 0 to 1 and 0 to -1.
    EXPECT_EQ(noColumns.highBound(1), 1);
    EXPECT_EQ(noColumns.highBound(2), -1);

    // A row may be longer than the first but not shorter, because a missing cell would have no
    // value. A matrix without rows is refused, since there would be no first row to take the width
    // from.
    const struct
    {
        const char *json;
        VarType elementType;
        const char *message;
    } bad[] = {
        {"[]", varVariant, "Valor JSON inválido: la matriz no tiene renglones"},
        {R"([["a","b"],["c"]])", varVariant,
         "Valor JSON inválido en \"1\": el renglón tiene 1 celdas y el primero 2"},
        {R"([["a"],"b"])", varVariant,
         "Valor JSON inválido en \"1\": se esperaba un arreglo y llegó un texto"},
        {R"([{}])", varVariant, "Valor JSON inválido en \"0\": se esperaba un arreglo y llegó un objeto"},
        {R"([["a",5]])", varVariant,
         "Valor JSON inválido en \"0/1\": se esperaba un texto y llegó un número"},
        {R"([["1","x"]])", varInteger,
         "Valor JSON inválido en \"0/1\": 'x' no es un número entero de tipo Integer"},
        {R"({"0":[]})", varVariant, "Valor JSON inválido: se esperaba un arreglo y llegó un objeto"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(
            jsonValuesTestDecodeError([&] { jsonToVarMatrix(jsonValuesTestJson(c.json), c.elementType); }),
            c.message);
    }
    // The only cell sits at the largest int in both dimensions. A loop counting in int up to the
    // high bound would have to step past it to end, which overflows, so this case guards the loops
    // of the writer.
    OleVariant corner =
        OleVariant::createArray(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    corner.setAt(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), "x");
    EXPECT_EQ(jsonValuesTestWrite([&](JsonWriter &w) { varMatrixToJson(w, corner); }),
              QByteArray(R"([["x"]])"));
    // An array with one dimension has no rows of cells, so it is refused and not written as a
    // single row.
    EXPECT_EQ(
        jsonValuesTestEncodeError([](JsonWriter &w) { varMatrixToJson(w, jsonValuesTestArray(0, {})); }),
        "No hay forma JSON para una variante de tipo (Array Variant)");
}

// ---- whole requests and replies ----

TEST(JsonValuesWire, aRequestCarriesEachFormAsItsMember)
{
    VelaParams params;
    params.addString(QStringLiteral("sFiltro"), QStringLiteral("A/B"));
    // Each addMember names a member and returns the writer for its value, which has to be written
    // before the next member is added. The body is read only after finish has closed the object.
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Empresa")),
                     jsonValuesTestArray(0, {OleVariant(1), "Demo"}));
    oleVariantToJson(request.addMember(QLatin1String("oDelta")), OleVariant::fromByteArray("Man"), true);
    // Written bare, this list has neither "Content" nor "tipo", unlike the two variants before it,
    // so the receiver must know from the operation which decoder to use.
    velaParamsToJson(request.addMember(QLatin1String("Parametros")), params.varValues());
    request.addMember(QLatin1String("Fecha"))
        .string(dateToJson(jsonValuesTestDate(2021, 2, 4, 13, 5, 9, 123)));
    request.finish();
    EXPECT_EQ(
        request.body(),
        QByteArray(
            R"({"Empresa":{"Content":[{"Valor":"1","Tipo":"Integer"},{"Valor":"Demo","Tipo":"OleStr"},0],)"
            R"("tipo":"VarArray"},"oDelta":{"Content":"TWFu","tipo":"VarStream"},)"
            R"("Parametros":{"0":{"key":"sFiltro","tipoDato":"string","valor":"A\/B"}},)"
            R"("Fecha":"2021-02-04T13:05:09.123Z"})"));
    const QJsonObject object = parseWireJson(request.body()).object();
    EXPECT_EQ(jsonToOleVariant(object.value(QLatin1String("oDelta"))).toByteArray(), QByteArray("Man"));
    // The array was written from 0, so index 1 is its second element.
    EXPECT_EQ(jsonToOleVariant(object.value(QLatin1String("Empresa"))).at(1), OleVariant("Demo"));
}

TEST(JsonValuesWire, decodesRepliesOfBothEnvelopes)
{
    // Envelope B with the function value and out parameters.
    const QJsonObject result = responseHandlingSj(
        R"({"Result":{"Result":{"Content":["TWFu"],"tipo":"VarStream"},"ErrorCount":"0",)"
        R"("oParams":{"Content":{"0":{"key":"Folio","tipoDato":"int","valor":"12"}},"tipo":"VelaParams"}},)"
        R"("Error":false,"ErrorDescription":""})");
    // The object returned by responseHandlingSj has a "Result" of its own: the function's value,
    // next to the out parameters.
    EXPECT_EQ(jsonToOleVariant(result.value(QLatin1String("Result"))).toByteArray(), QByteArray("Man"));
    VelaParams out;
    // The tag "VelaParams" makes jsonToOleVariant return the array form of the list, which
    // setVarValues loads.
    out.setVarValues(jsonToOleVariant(result.value(QLatin1String("oParams"))));
    EXPECT_EQ(out.at(0).value, OleVariant(12));

    // Envelope A: the text of "Result" holds the variant-array form, read as texts.
    const QString text = responseHandling(
        R"({"Result":"[{\"Valor\":\"7\",\"Tipo\":\"Integer\"},{\"Valor\":\"S\\u00ED\",\"Tipo\":\"OleStr\"},1]",)"
        R"("Error":false})");
    // "Result" is JSON inside a JSON string, so it is parsed twice. The first pass turns the
    // doubled backslash into a single one, and the second turns the escape 00ED into "í". The
    // element type makes a text of the Integer 7 as well.
    const OleVariant globals = jsonToVarArray(parseWireJson(text.toUtf8()).array(), varOleStr);
    EXPECT_EQ(globals.lowBound(), 1);
    EXPECT_EQ(globals.at(1), OleVariant("7"));
    EXPECT_EQ(globals.at(2), OleVariant("Sí"));

    // The write reply's reconcile data in the byte-array form; nothing rejected is Null.
    const WriteReply rejected =
        jsonToResponse(QStringLiteral(R"({"ErrorCount":1,"Reconcile":"[\"QUJD\"]"})"));
    // "Reconcile" is once more JSON held as a text; jsonToResponse has already parsed it into the
    // array that the byte-array decoder takes. "QUJD" is the Base64 of "ABC".
    EXPECT_EQ(jsonToOleVariantStream(rejected.reconcile).toByteArray(), QByteArray("ABC"));
    const WriteReply none = jsonToResponse(QStringLiteral(R"({"ErrorCount":"0","Reconcile":"[\"NULL\"]"})"));
    // The count came as a number in the first reply and as a text in this one; both are accepted.
    // The array with "NULL" decodes to Null, so a caller can tell that there are no rejected rows.
    EXPECT_TRUE(jsonToOleVariantStream(none.reconcile).isNull());
}

// Every form that carries bytes, parsed with its long texts kept out as the server's router and
// the client's caller parse, decodes to what the document that holds them gives, and a bad text
// gives the same message (as a member of a request, a reply's variant object, a parameter).
TEST(JsonValuesWire, longTextsKeptOutDecodeAsTheDocumentDoes)
{
    // 100 000 bytes are 33 333 groups of three and one byte more, which gives 133 336 characters
    // ending in "==", long enough to be kept out of the document, as the check on the handle
    // confirms below.
    QByteArray packet(100000, Qt::Uninitialized);
    for (qsizetype i = 0; i < packet.size(); ++i) {
        packet[i] = char((i * 7919) >> 3);
    }
    const OleVariant bytes = OleVariant::fromByteArray(packet);
    VelaParams params;
    params.addVariant(QStringLiteral("Paquete"), bytes);
    RestRequest request;
    oleVariantToJson(request.addMember(QLatin1String("Sencillo")), bytes, true);
    oleVariantToJson(request.addMember(QLatin1String("Arreglo")), bytes, false);
    oleVariantStreamToJson(request.addMember(QLatin1String("Flujo")), bytes);
    velaParamsToJson(request.addMember(QLatin1String("Parametros")), params.varValues());
    request.finish();
    const QByteArray good = request.body();
    // The body must hold escaped slashes, or the test would not show that the decoders undo them
    // in long texts.
    ASSERT_TRUE(good.contains("\\/"));
    // The characters of the first member's Base64 text, and bodies with it spoilt.
    const qsizetype begin = good.indexOf(R"("Sencillo":{"Content":")") + 23;
    const qsizetype end = good.indexOf('"', begin);
    qsizetype middle = begin + 30000;
    // Moves on until the character belongs to no "\/" pair. Putting "=" in place of half a pair
    // would leave a broken escape, and the body would fail as JSON before the Base64 was looked
    // at.
    while (good[middle] == '/' || good[middle] == '\\' || good[middle - 1] == '\\') {
        ++middle;
    }
    // With "==" at the end, the character before it has four filling bits. The last case below
    // puts "B", binary 000001, there, which sets one of them. This check guards the offsets
    // counted back from the end.
    ASSERT_EQ(good.mid(end - 2, 2), QByteArray("=="));
    const bool slashLast = good[end - 3] == '/';
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"as written", good},
        {"one character cut", QByteArray(good).remove(begin, 1)},
        {"a \"=\" inside", QByteArray(good).replace(middle, 1, "=")},
        {"fill bits left", QByteArray(good).replace(slashLast ? end - 4 : end - 3, slashLast ? 2 : 1, "B")},
    };
    // Turns either outcome into one text, the decoded bytes as Base64 or the message behind
    // "error: ", so that the ways of parsing can be compared with a single check. The member's
    // name picks the decoder that fits its form.
    const auto decode = [](const QJsonObject &object, const char *member) -> QString {
        const QJsonValue value = object.value(QLatin1String(member));
        try {
            if (qstrcmp(member, "Flujo") == 0) {
                return QString::fromLatin1(jsonToOleVariantStream(value).toByteArray().toBase64());
            }
            if (qstrcmp(member, "Parametros") == 0) {
                VelaParams back;
                back.setVarValues(jsonToVelaParams(value));
                return QString::fromLatin1(back.at(0).value.toByteArray().toBase64());
            }
            return QString::fromLatin1(jsonToOleVariant(value).toByteArray().toBase64());
        } catch (const ServerError &e) {
            return QStringLiteral("error: ") + e.message();
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Has to stay alive while the members of the object are decoded, because the long texts
        // are readable only through it.
        LongTextsHandle texts;
        QJsonParseError error;
        const QJsonObject kept = parseWireJson(c.body, &error, &texts).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        // Without this, a parser that kept nothing out would pass the test by doing what the plain
        // one does.
        ASSERT_NE(texts, nullptr);
        const QJsonObject whole = parseWireJson(c.body).object();
        ASSERT_FALSE(whole.isEmpty());
        // A reply given up, as the client's caller gives it, whose packets are decoded in it.
        LongTextsHandle givenTexts;
        QJsonDocument givenDocument;
        // The packets are decoded inside the buffer handed over, which overwrites it. The
        // QByteArray is built from pointer and size to get its own copy, since an ordinary copy
        // would share its data with the body used in the other parses.
        ASSERT_TRUE(
            parseLargeJson(QByteArray(c.body.constData(), c.body.size()), givenDocument, &givenTexts));
        const QJsonObject given = givenDocument.object();
        // Only "Sencillo" was spoilt in the bad bodies, so the other three members must still
        // decode: one bad text must not harm the rest of the document.
        for (const char *member : {"Sencillo", "Arreglo", "Flujo", "Parametros"}) {
            SCOPED_TRACE(member);
            const QString ours = decode(kept, member);
            EXPECT_EQ(ours, decode(whole, member));
            EXPECT_EQ(decode(given, member), ours);
            // Equal results alone could be equally wrong, so for the untouched body they are also
            // compared with the packet itself.
            if (c.body == good) {
                EXPECT_EQ(ours, QString::fromLatin1(packet.toBase64()));
            }
        }
    }
}

TEST(JsonValuesWire, parseWireJsonReadsTheSameDocument)
{
    // The texts mix backslash pairs with escaped slashes. Two backslashes and a slash are one
    // escaped backslash and a plain slash, so a parser that treats "\/" specially has to step over
    // pairs from the left and not search for the two characters. Keys have escapes too, and the
    // last text has none.
    for (const char *text : {R"({"a":"x\/y"})", R"(["\\\/", "\\/", "\\\\\/\/", "a\"\/b"])",
                             R"({"a\/":["\/\/\/\/"]})", "[1,2]", R"(["\u00F1\/"])", R"(["sin escapes"])"}) {
        SCOPED_TRACE(text);
        QJsonParseError error;
        const QJsonDocument ours = parseWireJson(QByteArray(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(ours, QJsonDocument::fromJson(QByteArray(text)));
    }
    // A slash escape is legal only inside a string, so the ones after a colon or after the closing
    // bracket must stay errors. Other texts stop right after a backslash or an escape, where a
    // parser that looks one character ahead could run past the end.
    for (const char *bad : {R"(["a\)", R"(["\/)", "\\", R"({"a":\/})", "[\"x\"] \\/"}) {
        SCOPED_TRACE(bad);
        QJsonParseError error;
        // Failure shows in two ways that must agree: a null document and an error code.
        EXPECT_TRUE(parseWireJson(QByteArray(bad), &error).isNull());
        EXPECT_NE(error.error, QJsonParseError::NoError);
    }
}

} // namespace cardo
