/*
 * Converts OleVariant values to and from the JSON forms of the server calls: variant objects,
 * arrays, byte streams, parameter lists and matrices. Scalars travel as texts, and the type that
 * reads one back comes from a name beside it, a tag or the caller. Writers put their output in a
 * JsonWriter and raise ConversionError for a value without a form; readers descend a QJsonValue
 * with a JsvPath and raise ServerError with the place of the problem. The public functions at the
 * end wrap readers in jsvGuard, and writers that may fail part-way in jsvWriteWhole. Long texts
 * and variants kept out of the document by parseWireJson are looked up and read from their raw
 * bytes.
 */
#include "server_api/codec/json_values.h"

#include "foundation/date_format.h"

#include "foundation/error.h"
#include "foundation/field_type.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/vela_params.h"
#include "server_api/codec/base64.h"
#include "server_api/codec/server_error.h"
#include "server_api/codec/wire_json_parser.h"

#include <QCborArray>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <array>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace cardo {

namespace {

// ---- where in a value a decoder is, for its messages ----

// One step of the way from the value given to a decoder down to the part being read: a member
// name or an array index. Built on the stack as the decoders descend; turned into text only
// for an error.
struct JsvPath
{
    // Points at the caller's own JsvPath, which must outlive this one. That holds while paths are
    // passed down as arguments; a path stored, returned past its parent, or made from a temporary
    // and kept would dangle.
    const JsvPath *parent = nullptr;
    QString member;
    // From 0 for an array step. At -1 the step is a member name, or the root when parent is null
    // as well, and the root adds nothing to the text.
    qsizetype index = -1;

    JsvPath child(const QString &name) const { return JsvPath{this, name, -1}; }
    JsvPath child(QLatin1String name) const { return JsvPath{this, QString(name), -1}; }
    JsvPath child(qsizetype i) const { return JsvPath{this, QString(), i}; }
};

// Walks from the innermost step up to the root and prepends, so the text reads from the outside
// in: root, "Content", 2, "Valor" gives "Content/2/Valor". The root alone gives an empty text,
// which jsvBad takes as the sign to leave the place out of its message.
QString jsvPathText(const JsvPath &at)
{
    QStringList steps;
    for (const JsvPath *p = &at; p != nullptr; p = p->parent) {
        if (p->index >= 0) {
            steps.prepend(QString::number(p->index));
        } else if (p->parent != nullptr) {
            steps.prepend(p->member);
        }
    }
    return steps.join(QLatin1Char('/'));
}

// Every problem found in a reply ends here as ServerError of kind BadReply. Being noreturn, it
// lets functions that return a value, such as jsvReadVariant, end on a call to it.
[[noreturn]] void jsvBad(const JsvPath &at, const QString &what)
{
    const QString path = jsvPathText(at);
    if (path.isEmpty()) {
        throw ServerError(ServerError::Kind::BadReply, QStringLiteral("Valor JSON inválido: %1").arg(what));
    }
    // Both texts go in with one arg call. With two chained calls, a "%2" inside the path or inside
    // a quoted server text would be taken for a placeholder by the second one.
    throw ServerError(ServerError::Kind::BadReply,
                      QStringLiteral("Valor JSON inválido en \"%1\": %2").arg(path, what));
}

// A text quoted in a message, cut short: a bad Base64 text may be megabytes long.
QString jsvQuote(QStringView text)
{
    // The limit counts the characters shown, not the message: a text of 40 is quoted whole, one of
    // 41 shows its first 40 and then its full length.
    constexpr qsizetype kShown = 40;
    if (text.size() <= kShown) {
        return QLatin1Char('\'') + text.toString() + QLatin1Char('\'');
    }
    return QLatin1Char('\'') + text.left(kShown).toString() +
           QStringLiteral("…' (%1 caracteres)").arg(text.size());
}

QString jsvKindName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("un valor lógico");
    case QJsonValue::Double:
        return QStringLiteral("un número");
    case QJsonValue::String:
        return QStringLiteral("un texto");
    case QJsonValue::Array:
        return QStringLiteral("un arreglo");
    case QJsonValue::Object:
        return QStringLiteral("un objeto");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nada");
}

// The kind must match exactly; nothing is converted, so the number 5 where a text is due is
// refused. The check has to come before toArray or toObject, because those answer an empty
// container for a value of another kind, which here would pass for a valid empty form.
void jsvExpect(const QJsonValue &value, QJsonValue::Type type, const JsvPath &at)
{
    if (value.type() != type) {
        jsvBad(at,
               QStringLiteral("se esperaba %1 y llegó %2").arg(jsvKindName(type), jsvKindName(value.type())));
    }
}

QJsonArray jsvArray(const QJsonValue &value, const JsvPath &at)
{
    jsvExpect(value, QJsonValue::Array, at);
    return value.toArray();
}

QJsonObject jsvObject(const QJsonValue &value, const JsvPath &at)
{
    jsvExpect(value, QJsonValue::Object, at);
    return value.toObject();
}

// Reads through wireText rather than QJsonValue::toString. The Base64 readers take toString()
// instead, because jsvBytesOf itself looks that string up with findLongText.
QString jsvText(const QJsonValue &value, const JsvPath &at)
{
    jsvExpect(value, QJsonValue::String, at);
    return wireText(value);
}

// Undefined means that the member is absent. A member that is present with the value null passes,
// and is refused later by whichever reader expects a text, an array or an object, with its own
// path.
QJsonValue jsvMember(const QJsonObject &object, QLatin1String name, const JsvPath &at)
{
    const QJsonValue value = object.value(name);
    if (value.isUndefined()) {
        jsvBad(at, QStringLiteral("falta el miembro \"%1\"").arg(name));
    }
    return value;
}

// Foundation errors met while a decoder builds its result (an array too large, a value that an
// array of typed elements refuses) become the decoders' own error.
template <typename Decode> OleVariant jsvGuard(Decode decode)
{
    try {
        return decode();
    } catch (const ServerError &) {
        // An error raised by jsvBad already has its wording and its path. This handler stands
        // before the one for Error so that such an error goes on unchanged instead of being
        // wrapped in a second message.
        throw;
    } catch (const Error &e) {
        throw ServerError(ServerError::Kind::BadReply,
                          QStringLiteral("Valor JSON inválido: %1").arg(e.message()));
    }
}

// A ConversionError, not a ServerError: the value came from the program's side, so no reply is to
// blame. Writers call it as soon as they meet a type they have no text or layout for.
[[noreturn]] void jsvNoForm(const OleVariant &value)
{
    throw ConversionError(
        QStringLiteral("No hay forma JSON para una variante de tipo (%1)").arg(value.typeName()));
}

// ---- numbers ----

bool jsvParseInt64(QStringView text, qint64 &value)
{
    // Takes an optional sign and then decimal digits to the end of the text; blanks, separators
    // and a sign alone are refused. The caller's value is written on success alone.
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size()) {
        return false;
    }
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return false;
        }
        // Accumulated as a negative number, whose range reaches the minimum.
        if (__builtin_mul_overflow(result, qint64(10), &result) ||
            __builtin_sub_overflow(result, qint64(c - u'0'), &result)) {
            return false;
        }
    }
    if (!negative) {
        // "9223372036854775808" accumulates to exactly the minimum, which has no positive
        // counterpart, so it must be refused before the negation below overflows.
        // "-9223372036854775808" gives the same result and is kept, as it skips this branch.
        if (result == std::numeric_limits<qint64>::min()) {
            return false;
        }
        result = -result;
    }
    value = result;
    return true;
}

// Also serves as the test for an integer type: it answers false, leaving min and max alone, for
// any type not listed. jsvValueOfText and the bytes reader ask it first and go on to the other
// types on false.
bool jsvIntegerRange(VarType type, qint64 &min, qint64 &max)
{
    switch (type) {
    case varShortInt:
        min = -128;
        max = 127;
        return true;
    case varByte:
        min = 0;
        max = 255;
        return true;
    case varSmallint:
        min = -32768;
        max = 32767;
        return true;
    case varWord:
        min = 0;
        max = 65535;
        return true;
    case varInteger:
        min = std::numeric_limits<qint32>::min();
        max = std::numeric_limits<qint32>::max();
        return true;
    case varLongWord:
        min = 0;
        max = 4294967295LL;
        return true;
    case varInt64:
        min = std::numeric_limits<qint64>::min();
        max = std::numeric_limits<qint64>::max();
        return true;
    default:
        return false;
    }
}

// The value must already have been checked against jsvIntegerRange for the same type, since the
// casts drop high bits without notice: 300 as varByte would become 44. varInt64 is the type that
// reaches the default.
OleVariant jsvIntegerOf(qint64 value, VarType type)
{
    switch (type) {
    case varShortInt:
        return OleVariant::fromShortInt(qint8(value));
    case varByte:
        return OleVariant::fromByte(quint8(value));
    case varSmallint:
        return OleVariant::fromSmallint(qint16(value));
    case varWord:
        return OleVariant::fromWord(quint16(value));
    case varInteger:
        return OleVariant(int(value));
    case varLongWord:
        return OleVariant::fromLongWord(quint32(value));
    default:
        return OleVariant(value);
    }
}

// Fixes the decimal point for currency texts whatever the user's regional settings are, to match
// the "." that jsvParseCurrency requires. Built on first use and then shared.
const FormatSettings &jsvPointSettings()
{
    static const FormatSettings settings = [] {
        FormatSettings s;
        s.decimalSeparator = QLatin1Char('.');
        s.thousandSeparator = QLatin1Char(',');
        return s;
    }();
    return settings;
}

// An amount exactly as written: sign, digits, and up to four decimals after a ".".
bool jsvParseCurrency(QStringView text, Currency &value)
{
    // Works in whole ten-thousandths, the raw unit of Currency, and never goes through a double,
    // so no amount is rounded. "-12.5" accumulates -125 with one decimal, and the three missing
    // decimals scale it to -125000. As in jsvParseInt64, the sum is kept negative until the end so
    // that the minimum can be reached.
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 raw = 0;
    int digits = 0;
    // Stays at -1 until the "." is seen, then counts the digits after it. This tells "12" from
    // "12." and lets a second "." fall through to the digit test, which refuses it.
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // A fifth decimal is refused even when it is zero, so "1.0000" is read and "1.00000" is
        // not.
        if (c < u'0' || c > u'9' || decimals == 4) {
            return false;
        }
        if (__builtin_mul_overflow(raw, qint64(10), &raw) ||
            __builtin_sub_overflow(raw, qint64(c - u'0'), &raw)) {
            return false;
        }
        ++digits;
        if (decimals >= 0) {
            ++decimals;
        }
    }
    // Refuses an empty text, a sign alone and "." alone. Digits on one side of the point are
    // enough: ".5" gives a raw 5000 and "5." gives 50000.
    if (digits == 0) {
        return false;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (__builtin_mul_overflow(raw, qint64(10), &raw)) {
            return false;
        }
    }
    if (!negative) {
        if (raw == std::numeric_limits<qint64>::min()) {
            return false;
        }
        raw = -raw;
    }
    value = Currency::fromRaw(raw);
    return true;
}

// Infinity and NaN raise an error here because the reading side, jsvValueOfText, refuses numbers
// that are not finite; sending one would make a text that cannot come back.
QString jsvFloatText(double value)
{
    if (!std::isfinite(value)) {
        throw ConversionError(
            QStringLiteral("No hay forma JSON para el número %1").arg(floatToWireText(value)));
    }
    return floatToWireText(value);
}

// ---- dates ----

QString jsvIsoDateText(DateTime value)
{
    return dateTimeToIsoText(value);
}

bool jsvReadIsoDate(QStringView t, DateTime &value)
{
    return tryIsoTextToDateTimeExact(t, value);
}

// An empty text is a valid date here, the default DateTime, and not a problem. jsonToDate follows
// the same rule for a text without a path.
DateTime jsvDateAt(const QString &text, const JsvPath &at)
{
    if (text.isEmpty()) {
        return DateTime();
    }
    DateTime value;
    if (!jsvReadIsoDate(text, value)) {
        jsvBad(at, QStringLiteral("%1 no es una fecha ISO 8601").arg(jsvQuote(text)));
    }
    return value;
}

// ---- Base64 ----

// Standard Base64 only (see base64Decode), read straight from the UTF-16 text, without a
// Latin-1 copy of what may be megabytes.
bool jsvDecodeBase64(QStringView text, QByteArray &bytes, QString &problem)
{
    const Base64Problem bad = base64Decode(text, bytes);
    switch (bad.kind) {
    case Base64Problem::Kind::None:
        return true;
    case Base64Problem::Kind::Length:
        problem =
            QStringLiteral("el texto Base64 tiene %1 caracteres, que no son múltiplo de 4").arg(text.size());
        break;
    // Positions from base64Decode count from 0 and the message counts from 1, so a bad first
    // character is reported as position 1.
    case Base64Problem::Kind::Character:
        problem = QStringLiteral("el texto Base64 tiene un carácter inválido en la posición %1")
                      .arg(bad.position + 1);
        break;
    case Base64Problem::Kind::FillBits:
        problem = QStringLiteral("el texto Base64 termina con bits de relleno distintos de cero");
        break;
    }
    return false;
}

// The first element of the array (a text) decoded from its bytes as the array holds them, for
// texts of megabytes: the text as a QString would be a UTF-16 copy twice its size, read back two
// bytes a character. An ASCII text is held as it is, and its CBOR form is a head and those bytes;
// any other goes to UTF-8 in that form. Answers false, leaving bytes empty, for a short text or
// one that does not decode: the caller then decodes the QString, which words the problem by
// character.
bool jsvDecodeLongBase64(const QJsonArray &elements, QByteArray &bytes)
{
    // Compared with the whole CBOR form, head included, so the limit on the text itself is a few
    // bytes lower. Below it the caller's QString path does the work.
    constexpr qsizetype kLong = 64 * 1024;
    const QCborValue text = QCborArray::fromJsonArray(elements).at(0);
    if (!text.isString()) {
        return false;
    }
    const QByteArray cbor = text.toCbor();
    if (cbor.size() < kLong) {
        return false;
    }
    // The head byte tells how many length bytes follow, most significant first. A text of 70000
    // bytes starts 7A 00 01 11 70: four length bytes that the loop below folds into 70000. Texts
    // shorter than 24 bytes keep their length in the head itself, and chunked ones have another
    // head; both go to the default.
    const auto head = static_cast<unsigned char>(cbor[0]);
    // A text string (major type 3) of a length in 1, 2, 4 or 8 bytes after the head.
    qsizetype lengthBytes = 0;
    switch (head) {
    case 0x78:
        lengthBytes = 1;
        break;
    case 0x79:
        lengthBytes = 2;
        break;
    case 0x7A:
        lengthBytes = 4;
        break;
    case 0x7B:
        lengthBytes = 8;
        break;
    default:
        return false;
    }
    quint64 length = 0;
    for (qsizetype k = 1; k <= lengthBytes; ++k) {
        length = (length << 8) | static_cast<unsigned char>(cbor[k]);
    }
    // The length must account for everything after the head, here 70005 - 1 - 4 = 70000. This
    // guarantees that the slice decoded below is the text and nothing else.
    if (length != quint64(cbor.size() - 1 - lengthBytes)) {
        return false;
    }
    // A Base64Problem converts to true when there is one, so this branch is the failure. A text
    // with non-ASCII characters ends here too, since its UTF-8 bytes are outside the alphabet.
    if (base64Decode(QByteArrayView(cbor).sliced(1 + lengthBytes), bytes)) {
        bytes = QByteArray();
        return false;
    }
    return true;
}

// Turns Base64 into a byte array by the cheapest way open to it: bytes already decoded when the
// text was kept out of the document, then the kept raw characters, then the UTF-16 text itself. An
// empty text decodes to an array of no bytes.
OleVariant jsvBytesOf(QStringView base64, const JsvPath &at)
{
    QByteArray bytes;
    QString problem;
    LongTextBytes kept;
    if (findLongText(base64, kept)) {
        // Tests for null, not for empty: a kept text whose decoded form has no bytes but is not
        // null still counts as decoded.
        if (!kept.decoded.isNull()) {
            return OleVariant::fromByteArray(kept.decoded);
        }
        // Straight from the parsed bytes; a text that does not decode is worded from its
        // characters.
        if (!base64DecodeJsonText(kept.raw(), kept.length, bytes)) {
            return OleVariant::fromByteArray(bytes);
        }
        // Reached when the raw decoding failed. That decoder tells the kind of problem but not its
        // position, so the text is rebuilt and decoded once more to have a character position for
        // the message.
        if (!jsvDecodeBase64(longTextString(kept), bytes, problem)) {
            jsvBad(at, problem);
        }
        return OleVariant::fromByteArray(bytes);
    }
    if (!jsvDecodeBase64(base64, bytes, problem)) {
        jsvBad(at, problem);
    }
    return OleVariant::fromByteArray(bytes);
}

// ---- the text of one value, as array elements, matrix cells and parameters carry it ----

QString jsvWireText(const OleVariant &value)
{
    // Arrays have a layout, not a text, so they are refused first, byte arrays included. The
    // callers that can meet arrays as elements handle them before coming here.
    if (value.isArray()) {
        jsvNoForm(value);
    }
    switch (value.varType()) {
    case varEmpty:
    // Empty and Null both give an empty text. In an element the type name written beside it tells
    // them apart; a matrix cell carries no type name.
    case varNull:
        return QString();
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return QString::number(value.toInt64());
    case varSingle:
    case varDouble:
        return jsvFloatText(value.toDouble());
    case varCurrency:
        return currToStr(value.toCurrency(), jsvPointSettings());
    case varDate:
        return jsvIsoDateText(value.toDateTime());
    case varBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case varOleStr:
    case varString:
    case varUString:
        return value.toString();
    default:
        jsvNoForm(value);
    }
}

// Case does not matter, so "TRUE" and "true" are both read, but numbers, blanks and an empty text
// are not taken as booleans. The caller's value is left alone on false.
bool jsvReadBoolean(QStringView text, bool &value)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    return false;
}

// The value of the given type that a text of jsvWireText stands for. varVariant keeps the text.
OleVariant jsvValueOfText(const QString &text, VarType type, const JsvPath &at)
{
    // Integers come first, with the range of the very type asked for: "300" is refused as varByte
    // and "-1" as varWord, instead of being wrapped. An empty text is refused as well, because it
    // has no digits.
    qint64 min = 0;
    qint64 max = 0;
    if (jsvIntegerRange(type, min, max)) {
        qint64 number = 0;
        if (!jsvParseInt64(text, number) || number < min || number > max) {
            jsvBad(at, QStringLiteral("%1 no es un número entero de tipo %2")
                           .arg(jsvQuote(text), varTypeName(type)));
        }
        return jsvIntegerOf(number, type);
    }
    switch (type) {
    // For Empty and Null the text plays no part, so the "NULL" that nested arrays write as the
    // value of a Null element is read here without being looked at.
    case varEmpty:
        return OleVariant();
    case varNull:
        return OleVariant::null();
    case varSingle:
    case varDouble: {
        double number = 0;
        // The range test for varSingle must precede the cast to float: 1e39 is a finite double but
        // lies beyond FLT_MAX, and converting it would not give a usable float.
        if (!tryWireTextToFloat(text, number) || !std::isfinite(number) ||
            (type == varSingle && std::fabs(number) > double(FLT_MAX))) {
            jsvBad(at,
                   QStringLiteral("%1 no es un número de tipo %2").arg(jsvQuote(text), varTypeName(type)));
        }
        return type == varSingle ? OleVariant::fromSingle(float(number)) : OleVariant(number);
    }
    case varCurrency: {
        Currency amount;
        if (!jsvParseCurrency(text, amount)) {
            jsvBad(at, QStringLiteral("%1 no es un importe de tipo Currency").arg(jsvQuote(text)));
        }
        return OleVariant(amount);
    }
    case varDate:
        return OleVariant(jsvDateAt(text, at));
    case varBoolean: {
        bool flag = false;
        if (!jsvReadBoolean(text, flag)) {
            jsvBad(at, QStringLiteral("%1 no es True ni False").arg(jsvQuote(text)));
        }
        return OleVariant(flag);
    }
    // All text types, and varVariant, build the same OleVariant from a QString; which of the
    // string names was on the wire is not kept in the result.
    case varOleStr:
    case varString:
    case varUString:
    case varVariant:
        return OleVariant(text);
    default:
        jsvBad(at, QStringLiteral("no se puede leer un valor de tipo %1").arg(varTypeName(type)));
    }
}

// ---- type names of array elements ----

struct JsvTypeName
{
    const char *name;
    VarType type;
    bool element; // may be the element type of an array
};

// Used in both directions, by jsvPlainTypeName to write and by jsvTypeOfName and
// JsvBytesReader::typeOfName to read, each taking the first row that matches. Names and codes must
// therefore stay unique, and the names must agree with typeName(), which the writer uses for
// elements that are arrays.
constexpr JsvTypeName kJsvTypeNames[] = {
    {"Empty", varEmpty, false},      {"Null", varNull, false},      {"Smallint", varSmallint, true},
    {"Integer", varInteger, true},   {"Single", varSingle, true},   {"Double", varDouble, true},
    {"Currency", varCurrency, true}, {"Date", varDate, true},       {"OleStr", varOleStr, true},
    {"Boolean", varBoolean, true},   {"Variant", varVariant, true}, {"ShortInt", varShortInt, true},
    {"Byte", varByte, true},         {"Word", varWord, true},       {"Cardinal", varLongWord, true},
    {"Int64", varInt64, true},       {"String", varString, false},  {"UnicodeString", varUString, false},
};

// The type code of a name written by varTypeName: a value's type, or "Array " and an element
// type. False for any other name.
bool jsvTypeOfName(QStringView name, VarType &type)
{
    const QLatin1String arrayPrefix("Array ");
    const bool array = name.startsWith(arrayPrefix);
    const QStringView basic = array ? name.mid(arrayPrefix.size()) : name;
    for (const JsvTypeName &entry : kJsvTypeNames) {
        if (basic == QLatin1String(entry.name)) {
            // For an array name the row must allow array elements; for a plain name the one row
            // refused is "Variant", since a single value has a concrete type. So "Array Variant"
            // gives varArray | varVariant, while "Variant" and "Array String" are unknown. On
            // false, type keeps what the caller put there.
            if (array ? !entry.element : entry.type == varVariant) {
                return false;
            }
            type = array ? VarType(varArray | entry.type) : entry.type;
            return true;
        }
    }
    return false;
}

// ---- variant arrays ----

const QLatin1String kJsvValor("Valor");
// Capitalised in array elements, while parameters use "valor" and variant objects use "tipo".
// Member lookup is case-sensitive, so these constants are not interchangeable.
const QLatin1String kJsvTipo("Tipo");

// Declared ahead because the two writers call each other: an array writes its elements, and an
// element of a nested array may itself be an array.
void jsvWriteVarArray(JsonWriter &out, const OleVariant &value, bool nested);

// The name varTypeName gives a plain value's type, without building it; empty for another type.
QLatin1String jsvPlainTypeName(VarType type)
{
    for (const JsvTypeName &entry : kJsvTypeNames) {
        if (entry.type == type && type != varVariant) {
            return QLatin1String(entry.name);
        }
    }
    return QLatin1String();
}

// The quoted text of jsvWireText, the common types without a QString in between.
void jsvAppendWireText(QByteArray &piece, const OleVariant &value)
{
    // Must give the same characters as jsvWireText for each type it handles directly. Digits and
    // the two boolean words need no escaping, so their quotes are added by hand; texts go through
    // appendQuoted.
    switch (value.varType()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64: {
        // The longest qint64 text, "-9223372036854775808", has 20 characters, so to_chars cannot
        // run out of room and its error code need not be looked at.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value.toInt64());
        piece.append('"').append(digits, qsizetype(written.ptr - digits)).append('"');
        return;
    }
    case varBoolean:
        piece.append(value.toBool() ? "\"True\"" : "\"False\"");
        return;
    case varOleStr:
    case varString:
    case varUString:
        JsonWriter::appendQuoted(piece, value.toString());
        return;
    default:
        JsonWriter::appendQuoted(piece, jsvWireText(value));
        return;
    }
}

// {"Valor": ..., "Tipo": ...} of one element. A plain element is put together in piece (kept by
// the caller from one element to the next) and written in one go.
void jsvWriteElement(JsonWriter &out, const OleVariant &element, bool nested, QByteArray &piece)
{
    // An array gets an empty name so that it takes the longer way below. So does a scalar whose
    // type is not in the table, and for that one jsvWireText raises the error.
    const QLatin1String plainName = element.isArray() ? QLatin1String() : jsvPlainTypeName(element.varType());
    if (!plainName.isEmpty()) {
        // truncate(0) keeps the buffer's capacity for the next element, whereas clear() would give
        // it up and bring back one allocation per element.
        piece.truncate(0);
        piece.append("{\"Valor\":");
        // In nested arrays a Null element has the text "NULL", elsewhere an empty one. Both have
        // "Null" as their type name, and that name is what the readers go by.
        if (nested && element.isNull()) {
            piece.append("\"NULL\"");
        } else {
            jsvAppendWireText(piece, element);
        }
        piece.append(",\"Tipo\":\"").append(plainName.data(), plainName.size()).append("\"}");
        out.raw(piece);
        return;
    }
    out.beginObject().name(kJsvValor);
    if (element.isArray()) {
        // An array may be an element in the nested form alone, and with one dimension. The object
        // has already been opened by now, which is why the callers that can get here with an array
        // write to a scratch writer.
        if (!nested || element.dimCount() != 1) {
            jsvNoForm(element);
        }
        jsvWriteVarArray(out, element, true);
    } else if (nested && element.isNull()) {
        out.string(QLatin1String("NULL"));
    } else {
        out.string(jsvWireText(element));
    }
    out.name(kJsvTipo).string(element.typeName());
    out.endObject();
}

// For a single element on its own, as a variant parameter has, where there is no buffer to carry
// from one element to the next.
void jsvWriteElement(JsonWriter &out, const OleVariant &element, bool nested)
{
    QByteArray piece;
    jsvWriteElement(out, element, nested, piece);
}

void jsvWriteVarArray(JsonWriter &out, const OleVariant &value, bool nested)
{
    // Empty is written as [], which differs from an array without elements: the latter still
    // carries its low bound, for example [0].
    if (value.isEmpty()) {
        out.beginArray().endArray();
        return;
    }
    // Null has a form at the top level only. In the nested form it falls to the check below and is
    // refused, because it is not an array.
    if (!nested && value.isNull()) {
        out.beginArray().string(QLatin1String("NULL")).endArray();
        return;
    }
    if (!value.isArray() || value.dimCount() != 1) {
        jsvNoForm(value);
    }
    const int low = value.lowBound();
    const int high = value.highBound();
    out.beginArray();
    QByteArray piece;
    piece.reserve(256);
    // 64-bit indexes: a high bound of INT_MAX must end the loop.
    for (qint64 i = low; i <= high; ++i) {
        jsvWriteElement(out, value.at(int(i)), nested, piece);
    }
    // The low bound closes the array as a bare number. Bounds 5 to 6 give two element objects and
    // then 5; the reader gets the high bound from the count, so it is not written.
    out.number(low);
    out.endArray();
}

// Declared ahead for the recursion on the reading side: jsvReadElement calls it for an element
// that is an array, and it reads its own elements through jsvReadElement.
OleVariant jsvReadNested(const QJsonValue &json, VarType elementType, const JsvPath &at);

OleVariant jsvReadElement(const QJsonValue &json, bool nested, const JsvPath &at)
{
    // The type name is read and checked before the value, because it decides whether "Valor" must
    // be a text or an array. Outside the nested form an array type is refused as unknown.
    const QJsonObject element = jsvObject(json, at);
    const JsvPath tipoAt = at.child(kJsvTipo);
    const QString tipo = jsvText(jsvMember(element, kJsvTipo, at), tipoAt);
    VarType type = varEmpty;
    if (!jsvTypeOfName(tipo, type) || (!nested && (type & varArray) != 0)) {
        jsvBad(tipoAt, QStringLiteral("tipo de elemento desconocido %1").arg(jsvQuote(tipo)));
    }
    const JsvPath valorAt = at.child(kJsvValor);
    const QJsonValue valor = jsvMember(element, kJsvValor, at);
    if ((type & varArray) != 0) {
        // The array flag is masked off, so that "Array Integer" creates an array whose elements
        // are varInteger rather than variants.
        return jsvReadNested(valor, VarType(type & varTypeMask), valorAt);
    }
    return jsvValueOfText(jsvText(valor, valorAt), type, valorAt);
}

// The low bound after n elements; the high bound must fit as well.
int jsvLowBound(const QJsonValue &json, qsizetype count, const JsvPath &at)
{
    if (!json.isDouble()) {
        jsvBad(at, QStringLiteral("se esperaba el límite inferior del arreglo (un número) y llegó %1")
                       .arg(jsvKindName(json.type())));
    }
    const double low = json.toDouble();
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // Works in doubles, where int bounds and the sum are exact, so nothing overflows before the
    // test. A low bound of 2147483647 serves one element but not two, as the high bound would be
    // 2147483648; -2147483648 with no elements fails too, because its high bound would be one
    // below the minimum.
    if (!(low == std::trunc(low) && low >= kMin && low <= kMax) || low + double(count) - 1 > kMax ||
        low + double(count) - 1 < kMin) {
        jsvBad(at, QStringLiteral("el límite inferior %1 no sirve para un arreglo de %2 elementos")
                       .arg(QString::number(low, 'g', 17), QString::number(count)));
    }
    return int(low);
}

void jsvStoreElement(OleVariant &array, int index, const OleVariant &element, const JsvPath &at)
{
    // An array of typed elements cannot hold Null or Empty: such an element leaves its zero.
    if (array.elementType() != varVariant && (element.isNull() || element.isEmpty())) {
        return;
    }
    // setAt may refuse a value that does not convert to the element type. It is caught here, where
    // the path is known; left to jsvGuard, the message would not say which element was at fault.
    try {
        array.setAt(index, element);
    } catch (const Error &e) {
        jsvBad(at, e.message());
    }
}

// The elements must not be empty, since the last one is taken as the low bound; both callers deal
// with [] first. Two objects followed by 5 give count 2 and bounds 5 to 6, and [0] gives bounds 0
// to -1, an array without elements.
OleVariant jsvReadElements(const QJsonArray &elements, VarType elementType, bool nested, const JsvPath &at)
{
    const qsizetype count = elements.size() - 1;
    const int low = jsvLowBound(elements.at(count), count, at.child(count));
    OleVariant result = OleVariant::createArray(low, int(low + count - 1), elementType);
    for (qsizetype i = 0; i < count; ++i) {
        const JsvPath elementAt = at.child(i);
        jsvStoreElement(result, int(low + i), jsvReadElement(elements.at(i), nested, elementAt), elementAt);
    }
    return result;
}

OleVariant jsvReadVarArray(const QJsonValue &json, VarType elementType, const JsvPath &at)
{
    const QJsonArray elements = jsvArray(json, at);
    if (elements.isEmpty()) {
        return OleVariant();
    }
    // A lone text cannot be mistaken for an array with elements, whose last entry is a number. Any
    // lone text other than "NULL" goes on and is refused as a low bound.
    if (elements.size() == 1 && elements.at(0).isString()) {
        if (elements.at(0).toString() == QLatin1String("NULL")) {
            return OleVariant::null();
        }
    }
    return jsvReadElements(elements, elementType, false, at);
}

// Has no Null form, in step with the writer: ["NULL"] here fails because a text stands where the
// low bound should be.
OleVariant jsvReadNested(const QJsonValue &json, VarType elementType, const JsvPath &at)
{
    const QJsonArray elements = jsvArray(json, at);
    if (elements.isEmpty()) {
        return OleVariant();
    }
    return jsvReadElements(elements, elementType, true, at);
}

// ---- byte arrays ----

void jsvWriteStream(JsonWriter &out, const OleVariant &value)
{
    // Every check comes before the first write, so the public function can hand over the caller's
    // own writer without a scratch one.
    if (value.isEmpty()) {
        out.beginArray().endArray();
        return;
    }
    if (value.isNull()) {
        out.beginArray().string(QLatin1String("NULL")).endArray();
        return;
    }
    if (!value.isByteArray() || value.dimCount() != 1) {
        jsvNoForm(value);
    }
    const QByteArray bytes = value.toByteArray();
    out.beginArray().base64String(bytes);
    // The Base64 text of the bytes 35 42 CB is "NULL", which by itself would read back as Null. A
    // second text makes the array two long, and the readers take ["NULL"] for Null when it is the
    // sole entry.
    if (bytes.size() == 3 && toBase64(bytes) == "NULL") {
        out.string(QLatin1String(""));
    }
    out.endArray();
}

// The Null form only: ["NULL"].
OleVariant jsvReadNullForm(const QJsonValue &json, const JsvPath &at)
{
    // Takes exactly one element. With the tag already saying Null, any other content is a
    // contradiction and is reported rather than ignored.
    const QJsonArray elements = jsvArray(json, at);
    if (elements.size() != 1 || elements.at(0) != QJsonValue(QLatin1String("NULL"))) {
        jsvBad(at, QStringLiteral("se esperaba la forma de Null, [\"NULL\"]"));
    }
    return OleVariant::null();
}

// The byte-array form where the tag already says bytes: the first text is Base64 whatever it is.
OleVariant jsvReadStreamBytes(const QJsonValue &json, const JsvPath &at)
{
    // Entries after the first are not looked at, which is what lets the writer add a second text
    // to bytes whose Base64 is "NULL".
    const QJsonArray elements = jsvArray(json, at);
    if (elements.isEmpty()) {
        jsvBad(at, QStringLiteral("falta el texto Base64 de los bytes"));
    }
    const JsvPath first = at.child(qsizetype(0));
    // Checked before any decoding, because toString() answers an empty text for a number or an
    // object, and that would pass as zero bytes.
    jsvExpect(elements.at(0), QJsonValue::String, first);
    QByteArray bytes;
    if (jsvDecodeLongBase64(elements, bytes)) {
        return OleVariant::fromByteArray(bytes);
    }
    // A long text kept out of the document is decoded there.
    return jsvBytesOf(elements.at(0).toString(), first);
}

OleVariant jsvReadStream(const QJsonValue &json, const JsvPath &at)
{
    const QJsonArray elements = jsvArray(json, at);
    if (elements.isEmpty()) {
        return OleVariant();
    }
    // Must come before the decoding: "NULL" is itself valid Base64 of three bytes, so decoding
    // first would never give Null.
    if (elements.size() == 1 && elements.at(0) == QJsonValue(QLatin1String("NULL"))) {
        return OleVariant::null();
    }
    return jsvReadStreamBytes(json, at);
}

// ---- parameter lists ----

const QLatin1String kJsvKey("key");
const QLatin1String kJsvTipoDato("tipoDato");
// In lower case, unlike the "Valor" of array elements; the two forms meet in the "variant"
// parameter, whose "valor" member holds an object with a "Valor".
const QLatin1String kJsvValorParam("valor");

// A blob as text: each byte one character (U+0000 to U+00FF), so that any bytes come back exact.
QString jsvBlobText(const OleVariant &value)
{
    if (value.isNull() || value.isEmpty()) {
        return QString();
    }
    if (value.isByteArray()) {
        return QString::fromLatin1(value.toByteArray());
    }
    // A value that is not bytes goes as its UTF-8 bytes, one character each: "é" becomes U+00C3
    // U+00A9. The receiver therefore gets UTF-8 bytes, not the original characters.
    return QString::fromLatin1(value.toString().toUtf8());
}

// Adds two members to an object that the caller has opened and will close; it serves the tags
// whose value is one text.
void jsvWriteParamText(JsonWriter &out, QLatin1String tag, const QString &text)
{
    out.name(kJsvTipoDato).string(tag).name(kJsvValorParam).string(text);
}

void jsvWriteVariantParam(JsonWriter &out, const VelaParam &param)
{
    const OleVariant &value = param.value;
    // Tested before any member is written, and with the parameter's name in the message, which
    // jsvNoForm does not have.
    if (value.isArray() && value.dimCount() != 1) {
        throw ConversionError(QStringLiteral("No hay forma JSON para el parámetro \"%1\" de tipo (%2)")
                                  .arg(param.name, value.typeName()));
    }
    if (value.isNull()) {
        out.name(kJsvTipoDato).string(QLatin1String("variantNull")).name(kJsvValorParam);
        // The order of the tests matters: a byte array is an array as well, so it has to be
        // recognised first to go as Base64 instead of element by element. An Empty value matches
        // none of the three and goes as a plain element named "Empty".
        jsvWriteStream(out, value);
    } else if (value.isByteArray()) {
        out.name(kJsvTipoDato).string(QLatin1String("variantByte")).name(kJsvValorParam);
        jsvWriteStream(out, value);
    } else if (value.isArray()) {
        out.name(kJsvTipoDato).string(QLatin1String("variantArray")).name(kJsvValorParam);
        jsvWriteVarArray(out, value, true);
    } else {
        out.name(kJsvTipoDato).string(QLatin1String("variant")).name(kJsvValorParam);
        jsvWriteElement(out, value, true);
    }
}

void jsvWriteParam(JsonWriter &out, const VelaParam &param)
{
    // The platform reads a parameter without a value as 0, the empty text or false.
    const OleVariant plain = param.value.isNull() ? OleVariant() : param.value;
    // Several field types share a tag, and the exact one is not kept: SmallInt, Integer and Word
    // all go as "int" and come back through addInteger. A blob is given param.value itself because
    // jsvBlobText handles Null on its own.
    switch (param.fieldType) {
    case FieldType::String:
    case FieldType::WideString:
        jsvWriteParamText(out, QLatin1String("string"), plain.toString());
        return;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
        jsvWriteParamText(out, QLatin1String("int"), QString::number(plain.toInt()));
        return;
    case FieldType::Boolean:
        jsvWriteParamText(out, QLatin1String("boolean"),
                          plain.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return;
    case FieldType::Float:
        jsvWriteParamText(out, QLatin1String("float"), jsvFloatText(plain.toDouble()));
        return;
    case FieldType::Date:
        jsvWriteParamText(out, QLatin1String("date"), jsvIsoDateText(plain.toDateTime()));
        return;
    case FieldType::DateTime:
        jsvWriteParamText(out, QLatin1String("datetime"), jsvIsoDateText(plain.toDateTime()));
        return;
    case FieldType::Blob:
        jsvWriteParamText(out, QLatin1String("blob"), jsvBlobText(param.value));
        return;
    case FieldType::Memo:
        jsvWriteParamText(out, QLatin1String("memo"), plain.toString());
        return;
    default:
        // Variant parameters, and those of field types without a tag of their own, keep their
        // value with its type; the other end gets a variant parameter.
        jsvWriteVariantParam(out, param);
        return;
    }
}

// Writes an object with a member per parameter, named by its position: {"0": {...}, "1": {...}}.
// VelaParams turns the variant into names, field types and values first; its errors, and those of
// a value without a form, may come part-way, so the callers pass a scratch writer.
void jsvWriteParams(JsonWriter &out, const OleVariant &values)
{
    VelaParams params;
    params.setVarValues(values);
    out.beginObject();
    for (int i = 0; i < params.count(); ++i) {
        const VelaParam &param = params.at(i);
        out.name(QString::number(i)).beginObject().name(kJsvKey).string(param.name);
        jsvWriteParam(out, param);
        out.endObject();
    }
    out.endObject();
}

OleVariant jsvReadParams(const QJsonValue &json, const JsvPath &at)
{
    const QJsonObject entries = jsvObject(json, at);
    VelaParams params;
    // Looks members up by number instead of walking the object, because QJsonObject keeps its keys
    // sorted as texts, where "10" comes before "2". The count comes from the object's size, so a
    // gap cannot pass: with members "0" and "2", position 1 is reported as missing.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString memberName = QString::number(i);
        const JsvPath entryAt = at.child(memberName);
        const QJsonValue entryValue = entries.value(memberName);
        if (entryValue.isUndefined()) {
            jsvBad(at, QStringLiteral("falta el miembro \"%1\" (los parámetros van numerados desde 0)")
                           .arg(memberName));
        }
        const QJsonObject entry = jsvObject(entryValue, entryAt);
        const QString key = jsvText(jsvMember(entry, kJsvKey, entryAt), entryAt.child(kJsvKey));
        const JsvPath tagAt = entryAt.child(kJsvTipoDato);
        const QString tag = jsvText(jsvMember(entry, kJsvTipoDato, entryAt), tagAt);
        const JsvPath valorAt = entryAt.child(kJsvValorParam);
        const QJsonValue valor = jsvMember(entry, kJsvValorParam, entryAt);
        // Run by the tags whose value is a text. The variant tags hand over the JSON value itself,
        // as theirs is an array or an object and the text check would refuse it.
        const auto text = [&] { return jsvText(valor, valorAt); };
        if (tag == QLatin1String("int")) {
            params.addInteger(key, jsvValueOfText(text(), varInteger, valorAt).toInt());
        } else if (tag == QLatin1String("string")) {
            params.addString(key, text());
        } else if (tag == QLatin1String("memo")) {
            params.addMemo(key, text());
        } else if (tag == QLatin1String("boolean")) {
            params.addBoolean(key, jsvValueOfText(text(), varBoolean, valorAt).toBool());
        } else if (tag == QLatin1String("float")) {
            params.addFloat(key, jsvValueOfText(text(), varDouble, valorAt).toDouble());
        } else if (tag == QLatin1String("date")) {
            params.addDate(key, jsvDateAt(text(), valorAt));
        } else if (tag == QLatin1String("datetime")) {
            params.addDateTime(key, jsvDateAt(text(), valorAt));
        } else if (tag == QLatin1String("blob")) {
            const QString blob = text();
            // toLatin1 would replace a character above U+00FF without notice and change the blob,
            // so the whole text is checked before it is converted.
            for (QChar c : blob) {
                if (c.unicode() > 0xFF) {
                    jsvBad(valorAt,
                           QStringLiteral("el texto de un blob lleva un carácter que no es un byte"));
                }
            }
            params.addBlob(key, blob.toLatin1());
        } else if (tag == QLatin1String("variantNull")) {
            params.addVariant(key, jsvReadNullForm(valor, valorAt));
        } else if (tag == QLatin1String("variantByte")) {
            params.addVariant(key, jsvReadStreamBytes(valor, valorAt));
        } else if (tag == QLatin1String("variantArray")) {
            params.addVariant(key, jsvReadNested(valor, varVariant, valorAt));
        } else if (tag == QLatin1String("variant")) {
            params.addVariant(key, jsvReadElement(valor, true, valorAt));
        } else {
            jsvBad(tagAt, QStringLiteral("tipo de dato desconocido %1").arg(jsvQuote(tag)));
        }
    }
    return params.varValues();
}

// ---- matrices ----

void jsvWriteMatrix(JsonWriter &out, const OleVariant &value)
{
    // Writes rows of plain texts, with neither bounds nor types. The reader numbers rows and
    // columns from 0 and is told the element type by its caller, so a matrix with rows 1 to 2
    // comes back with rows 0 to 1.
    if (!value.isArray() || value.dimCount() != 2) {
        jsvNoForm(value);
    }
    out.beginArray();
    for (qint64 r = value.lowBound(1); r <= value.highBound(1); ++r) {
        out.beginArray();
        for (qint64 c = value.lowBound(2); c <= value.highBound(2); ++c) {
            out.string(jsvWireText(value.at(int(r), int(c))));
        }
        out.endArray();
    }
    out.endArray();
}

OleVariant jsvReadMatrix(const QJsonValue &json, VarType elementType, const JsvPath &at)
{
    const QJsonArray rows = jsvArray(json, at);
    if (rows.isEmpty()) {
        jsvBad(at, QStringLiteral("la matriz no tiene renglones"));
    }
    // The first row sets the number of columns. A shorter row is refused below; in a longer one
    // the cells past that number are not read. This is also why a matrix without rows cannot be
    // read.
    const qsizetype columns = jsvArray(rows.at(0), at.child(qsizetype(0))).size();
    // Comes before the casts to int in createArray, which would cut a larger count down to a wrong
    // one.
    if (rows.size() > std::numeric_limits<int>::max() || columns > std::numeric_limits<int>::max()) {
        jsvBad(at, QStringLiteral("la matriz es demasiado grande"));
    }
    OleVariant result = OleVariant::createArray(0, int(rows.size() - 1), 0, int(columns - 1), elementType);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const JsvPath rowAt = at.child(r);
        const QJsonArray row = jsvArray(rows.at(r), rowAt);
        if (row.size() < columns) {
            jsvBad(rowAt, QStringLiteral("el renglón tiene %1 celdas y el primero %2")
                              .arg(QString::number(row.size()), QString::number(columns)));
        }
        for (qsizetype c = 0; c < columns; ++c) {
            const JsvPath cellAt = rowAt.child(c);
            const OleVariant cell = jsvValueOfText(jsvText(row.at(c), cellAt), elementType, cellAt);
            // As in jsvStoreElement, the error is caught here to report the row and the cell,
            // written as "3/1" for the second cell of the fourth row.
            try {
                result.setAt(int(r), int(c), cell);
            } catch (const Error &e) {
                jsvBad(cellAt, e.message());
            }
        }
    }
    return result;
}

// ---- variant objects ----

const QLatin1String kJsvContent("Content");
// Follows "Content" in what is written, and JsvBytesReader relies on that order; jsvReadVariant,
// which looks members up by name, does not.
const QLatin1String kJsvTipoVariante("tipo");

// Decides between the tags "VarArray" and "VarArrayC": one element that is an array is enough for
// the nested form. It looks at the direct elements alone, as deeper levels must sit inside one of
// them.
bool jsvHasArrayElement(const OleVariant &array)
{
    for (qint64 i = array.lowBound(); i <= array.highBound(); ++i) {
        if (array.at(int(i)).isArray()) {
            return true;
        }
    }
    return false;
}

// The plain values that a variant object carries as the text of their array element form, each
// under a tag of its own type, so that it comes back as it went.
struct JsvScalarTag
{
    const char *tipo;
    VarType type;
};

// varInteger and the text types are absent because oleVariantToJson and jsvReadVariant have
// branches of their own for them. A row added here takes effect in both directions at once.
constexpr JsvScalarTag kJsvScalarTags[] = {
    {"varSmallint", varSmallint}, {"varShortInt", varShortInt}, {"varByte", varByte},
    {"varWord", varWord},         {"varLongWord", varLongWord}, {"varInt64", varInt64},
    {"varSingle", varSingle},     {"varDouble", varDouble},     {"varCurrency", varCurrency},
    {"varDate", varDate},         {"varBoolean", varBoolean},
};

const JsvScalarTag *jsvScalarTagOf(VarType type)
{
    for (const JsvScalarTag &tag : kJsvScalarTags) {
        if (tag.type == type) {
            return &tag;
        }
    }
    return nullptr;
}

const JsvScalarTag *jsvScalarTagNamed(const QString &tipo)
{
    for (const JsvScalarTag &tag : kJsvScalarTags) {
        if (tipo == QLatin1String(tag.tipo)) {
            return &tag;
        }
    }
    return nullptr;
}

OleVariant jsvReadVariant(const QJsonValue &json, const JsvPath &at)
{
    const QJsonObject object = jsvObject(json, at);
    const JsvPath tipoAt = at.child(kJsvTipoVariante);
    const QString tipo = jsvText(jsvMember(object, kJsvTipoVariante, at), tipoAt);
    // Answers before "Content" is looked up, so an Empty variant is read with any content or none.
    // For the other tags the member must be there.
    if (tipo == QLatin1String("varEmpty")) {
        return OleVariant();
    }
    const JsvPath contentAt = at.child(kJsvContent);
    const QJsonValue content = jsvMember(object, kJsvContent, at);
    if (tipo == QLatin1String("varNull")) {
        return jsvReadNullForm(content, contentAt);
    }
    if (tipo == QLatin1String("varInteger")) {
        return jsvValueOfText(jsvText(content, contentAt), varInteger, contentAt);
    }
    if (tipo == QLatin1String("varOleStr")) {
        return OleVariant(jsvText(content, contentAt));
    }
    if (const JsvScalarTag *scalar = jsvScalarTagNamed(tipo)) {
        return jsvValueOfText(jsvText(content, contentAt), scalar->type, contentAt);
    }
    if (tipo == QLatin1String("VarArray")) {
        return jsvReadVarArray(content, varVariant, contentAt);
    }
    if (tipo == QLatin1String("VarArrayC")) {
        return jsvReadNested(content, varVariant, contentAt);
    }
    if (tipo == QLatin1String("VelaParams")) {
        return jsvReadParams(content, contentAt);
    }
    if (tipo == QLatin1String("VarStream")) {
        // Both forms that oleVariantToJson writes are taken: the bare text of its single mode and
        // the array of jsvWriteStream. Under this tag ["NULL"] means three bytes, since Null has a
        // tag of its own.
        if (content.isString()) {
            return jsvBytesOf(content.toString(), contentAt);
        }
        if (content.isArray()) {
            return jsvReadStreamBytes(content, contentAt);
        }
        jsvBad(
            contentAt,
            QStringLiteral("se esperaba un texto o un arreglo y llegó %1").arg(jsvKindName(content.type())));
    }
    jsvBad(tipoAt, QStringLiteral("tipo de variante desconocido %1").arg(jsvQuote(tipo)));
}

// ---- variant arrays read straight from the parsed bytes ----

// Raised by the reader below for anything it leaves to the document readers, which word the
// problem (or read a form it does not take).
struct JsvLeftToDocument
{
};

// A variant object kept out of a parsed document (findLongVariant), read from its bytes: the
// arrays of arrays of the writer, with elements of every plain type, in the order the writer
// gives members. Anything else, a problem included, is left to jsvReadVariant on the document of
// those bytes, so that both give the same value or the same error.
class JsvBytesReader final
{
public:
    // Keeps pointers into the caller's bytes without owning them; they must stay in place until
    // variant() has returned.
    JsvBytesReader(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    {}

    OleVariant variant()
    {
        // The tag comes after the content, so the array is read before it is known which form it
        // should have; the two flags record what was met along the way.
        literal("{\"Content\":");
        blanks();
        bool nullForm = false;
        bool arrays = false;
        OleVariant content = elements(&nullForm, &arrays);
        blanks();
        literal(",\"tipo\":\"");
        const std::string_view tipo = plainText();
        literal("}");
        if (m_p != m_end) {
            leave();
        }
        // Takes the pairs that the document readers would accept too. ["NULL"] is Null under
        // "VarArray" but an error under "VarArrayC", and an array among the elements is an error
        // under "VarArray"; those cases are left, so that the error is worded with its path.
        if (tipo == "VarArrayC" && !nullForm) {
            return content;
        }
        if (tipo == "VarArray" && !arrays) {
            return nullForm ? OleVariant::null() : content;
        }
        leave();
    }

private:
    [[noreturn]] static void leave() { throw JsvLeftToDocument{}; }

    void blanks()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            ++m_p;
        }
    }

    void literal(std::string_view text)
    {
        // The size is compared first, so that the view never reaches past m_end when few
        // characters remain.
        if (std::size_t(m_end - m_p) < text.size() || std::string_view(m_p, text.size()) != text) {
            leave();
        }
        m_p += text.size();
    }

    void expect(char c)
    {
        blanks();
        if (m_p == m_end || *m_p != c) {
            leave();
        }
        ++m_p;
    }

    // The characters of a text after its opening quote, which must hold no escape; m_p is left
    // after the closing quote.
    std::string_view plainText()
    {
        const char *start = m_p;
        const void *quote = std::memchr(m_p, '"', std::size_t(m_end - m_p));
        if (quote == nullptr) {
            leave();
        }
        const char *stop = static_cast<const char *>(quote);
        // The quote found above is the closing one only if no backslash comes before it. An
        // escaped quote has its backslash inside this range, so that case is caught as well.
        if (std::memchr(start, '\\', std::size_t(stop - start)) != nullptr) {
            leave();
        }
        m_p = stop + 1;
        return std::string_view(start, std::size_t(stop - start));
    }

    // A text from its opening quote, as its raw characters and whether any is escaped.
    std::string_view rawText(bool &escaped)
    {
        if (m_p == m_end || *m_p != '"') {
            leave();
        }
        const char *start = ++m_p;
        escaped = false;
        // Steps over the character after a backslash, so that an escaped quote does not end the
        // text. The check for two remaining characters keeps that step inside the bytes, and also
        // guarantees textOf a character after every backslash.
        while (m_p != m_end && *m_p != '"') {
            if (*m_p == '\\') {
                if (m_end - m_p < 2) {
                    leave();
                }
                escaped = true;
                ++m_p;
            }
            ++m_p;
        }
        if (m_p == m_end) {
            leave();
        }
        return std::string_view(start, std::size_t(m_p++ - start));
    }

    // The bytes were checked when they were kept out: ASCII, and escapes without surrogates.
    static QString textOf(std::string_view raw, bool escaped)
    {
        if (!escaped) {
            return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
        }
        // Room for the raw length is enough: an escape takes at least two characters and gives
        // one. The excess is cut off at the end.
        QString text(qsizetype(raw.size()), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c != '\\') {
                *out++ = char16_t(static_cast<unsigned char>(c));
                continue;
            }
            const char e = raw[++i];
            switch (e) {
            case 'b':
                *out++ = u'\b';
                break;
            case 'f':
                *out++ = u'\f';
                break;
            case 'n':
                *out++ = u'\n';
                break;
            case 'r':
                *out++ = u'\r';
                break;
            case 't':
                *out++ = u'\t';
                break;
            case 'u': {
                char16_t unit = 0;
                for (int k = 1; k <= 4; ++k) {
                    const char h = raw[i + std::size_t(k)];
                    unit = char16_t(unit * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10));
                }
                *out++ = unit;
                i += 4;
                break;
            }
            // The quote, the backslash and the slash stand for themselves when escaped.
            default:
                *out++ = char16_t(e);
                break;
            }
        }
        text.truncate(qsizetype(out - reinterpret_cast<char16_t *>(text.data())));
        return text;
    }

    // jsvTypeOfName over bytes, spared a QString per element. The two must follow the same rules,
    // or a variant would be read differently depending on its size.
    static bool typeOfName(std::string_view name, VarType &type)
    {
        constexpr std::string_view arrayPrefix = "Array ";
        const bool array = name.starts_with(arrayPrefix);
        const std::string_view basic = array ? name.substr(arrayPrefix.size()) : name;
        for (const JsvTypeName &entry : kJsvTypeNames) {
            if (basic == entry.name) {
                if (array ? !entry.element : entry.type == varVariant) {
                    return false;
                }
                type = array ? VarType(varArray | entry.type) : entry.type;
                return true;
            }
        }
        return false;
    }

    // An optional sign and decimal digits, as jsvParseInt64 takes them.
    static bool integerOf(std::string_view text, qint64 &value)
    {
        // from_chars takes a leading "-" but not a "+", so the plus is removed first. "+-5" then
        // fails the digit test below, as it does in jsvParseInt64. Requiring the end to be reached
        // refuses "12a", and a number beyond 64 bits comes back as an error.
        if (text.starts_with('+')) {
            text.remove_prefix(1);
        } else if (text.starts_with('-') && text.size() > 1 && text[1] != '-') {
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            return error == std::errc() && end == text.data() + text.size();
        }
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return false;
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size();
    }

    static OleVariant valueOf(std::string_view raw, bool escaped, VarType type)
    {
        qint64 min = 0;
        qint64 max = 0;
        // Digits written as escapes are valid JSON but are left to the document reader, which
        // undoes them before parsing.
        if (jsvIntegerRange(type, min, max)) {
            qint64 number = 0;
            if (escaped || !integerOf(raw, number) || number < min || number > max) {
                leave();
            }
            return jsvIntegerOf(number, type);
        }
        switch (type) {
        case varEmpty:
            return OleVariant();
        case varNull:
            return OleVariant::null();
        case varOleStr:
        case varString:
        case varUString:
            return OleVariant(textOf(raw, escaped));
        case varBoolean: {
            const QLatin1String text(raw.data(), qsizetype(raw.size()));
            if (!escaped && text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                return OleVariant(true);
            }
            if (!escaped && text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                return OleVariant(false);
            }
            leave();
        }
        default:
            // Floats, currencies and dates share the parsing of the document readers. The path is
            // empty here, so an error is dropped and the slower reading raises it again with the
            // right place.
            try {
                return jsvValueOfText(textOf(raw, escaped), type, JsvPath{});
            } catch (const Error &) {
                leave();
            }
        }
    }

    // {"Valor": ..., "Tipo": ...}
    OleVariant element(bool &array)
    {
        expect('{');
        blanks();
        literal("\"Valor\":");
        blanks();
        OleVariant nested;
        std::string_view valor;
        bool escaped = false;
        // The value comes before its type, so its first character decides how it is read: an array
        // at once, a text as a view of the raw bytes that is converted when "Tipo" is known.
        array = m_p != m_end && *m_p == '[';
        if (array) {
            bool nullForm = false;
            bool inner = false;
            nested = elements(&nullForm, &inner);
            if (nullForm) {
                leave();
            }
        } else {
            valor = rawText(escaped);
        }
        expect(',');
        blanks();
        literal("\"Tipo\":\"");
        const std::string_view tipo = plainText();
        expect('}');
        VarType type = varEmpty;
        // The shape found and the type named must agree. A text under an array type, or an array
        // under a plain one, is left for the document reader to report.
        if (!typeOfName(tipo, type) || array != ((type & varArray) != 0)) {
            leave();
        }
        if (array) {
            if (type != (varArray | varVariant)) {
                leave(); // arrays of typed elements are few: the document reader converts them
            }
            return nested;
        }
        return valueOf(valor, escaped, type);
    }

    // An array of elements and its low bound; [] is Empty, and ["NULL"] is noted for the caller.
    OleVariant elements(bool *nullForm, bool *arrays)
    {
        expect('[');
        blanks();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return OleVariant();
        }
        // The one text allowed at the start of an array is "NULL". Whether Null is acceptable
        // depends on the level, so the flag leaves that to the caller: element() refuses it and
        // variant() goes by the tag.
        if (m_p != m_end && *m_p == '"') {
            literal("\"NULL\"");
            expect(']');
            *nullForm = true;
            return OleVariant::null();
        }
        std::vector<OleVariant> items;
        items.reserve(16);
        for (;;) {
            blanks();
            if (m_p == m_end) {
                leave();
            }
            if (*m_p == '{') {
                bool array = false;
                items.push_back(element(array));
                *arrays = *arrays || array;
                // A comma has to follow every element, because the low bound closes the array; an
                // array that ends after an object is left to the document reader.
                expect(',');
                continue;
            }
            const char *start = m_p;
            // Takes an integer without point or exponent. Of 1.5 it would read the 1 and then find
            // "." where "]" must be, so the document reader gets to judge it.
            while (m_p != m_end && (*m_p == '-' || (*m_p >= '0' && *m_p <= '9'))) {
                ++m_p;
            }
            qint64 low = 0;
            if (!integerOf(std::string_view(start, std::size_t(m_p - start)), low) ||
                low < std::numeric_limits<int>::min() || low > std::numeric_limits<int>::max() ||
                low + qint64(items.size()) - 1 > std::numeric_limits<int>::max()) {
                leave();
            }
            expect(']');
            OleVariant result = OleVariant::createArray(int(low), int(low + qint64(items.size()) - 1));
            for (std::size_t k = 0; k < items.size(); ++k) {
                result.setAt(int(low + qint64(k)), items[k]);
            }
            return result;
        }
    }

    // The next character not read yet. It moves forward only, and the methods compare it with
    // m_end before looking at it, since nothing says that the bytes end in a zero.
    const char *m_p;
    const char *m_end;
};

OleVariant jsvReadKeptVariant(const LongTextBytes &kept)
{
    const QByteArrayView raw = kept.raw();
    // Both handlers are empty on purpose: whatever stopped the quick reader, the reading starts
    // again from the first byte below, and that second pass gives the value or the error. Nothing
    // of the first attempt is kept.
    try {
        return JsvBytesReader(raw.data(), raw.data() + raw.size()).variant();
    } catch (const JsvLeftToDocument &) {
    } catch (const Error &) {
    }
    const QJsonDocument document = QJsonDocument::fromJson(raw.toByteArray());
    if (!document.isObject()) {
        jsvBad(JsvPath{}, QStringLiteral("el texto de la variante no es un objeto JSON"));
    }
    return jsvReadVariant(document.object(), JsvPath{});
}

// Forms that may fail part-way are written to a scratch writer first, so that on an error the
// caller's writer has nothing of the value.
template <typename Write> void jsvWriteWhole(JsonWriter &out, Write write)
{
    JsonWriter scratch;
    write(scratch);
    // Reached if write did not throw. On an error the scratch writer is dropped with its partial
    // text and out has not been touched.
    out.fragment(scratch);
}

} // namespace

// ---- public functions ----

QJsonDocument parseWireJson(const QByteArray &text, QJsonParseError *error)
{
    return parseWireJson(text, error, nullptr);
}

QJsonDocument parseWireJson(const QByteArray &text, QJsonParseError *error, LongTextsHandle *longTexts)
{
    // Done before anything else, so that a handle used for an earlier reply does not go on holding
    // its texts when this one is parsed the ordinary way.
    if (longTexts != nullptr) {
        longTexts->reset();
    }
    // A large text that parseLargeJson does not take falls through to the ordinary way below,
    // which then fills in the error. On success the error has to be cleared here, as fromJson
    // would have done.
    if (text.size() >= kLargeJsonBytes) {
        QJsonDocument document;
        if (longTexts != nullptr ? parseLargeJson(text, document, longTexts)
                                 : parseLargeJson(text, document)) {
            if (error != nullptr) {
                error->offset = 0;
                error->error = QJsonParseError::NoError;
            }
            return document;
        }
    }
    const char *begin = text.constData();
    const char *end = begin + text.size();
    // Below, each "\/" becomes "/", which means the same in JSON. A text without a backslash has
    // nothing to undo and is parsed as it is, without a copy.
    const char *backslash = static_cast<const char *>(std::memchr(begin, '\\', std::size_t(text.size())));
    if (backslash == nullptr) {
        return QJsonDocument::fromJson(text, error);
    }
    QByteArray plain;
    // The original length is enough, since the copy drops characters and adds none.
    plain.resize(text.size());
    char *out = plain.data();
    const char *p = begin;
    while (backslash != nullptr) {
        const std::size_t run = std::size_t(backslash - p);
        std::memcpy(out, p, run);
        out += run;
        // Escapes are handled in pairs. In x\\/y the two backslashes are copied together and the
        // search goes on from the "/", which stays as it is; looking at the second backslash by
        // itself would join it with the slash and spoil the text.
        if (backslash + 1 < end && backslash[1] == '/') {
            *out++ = '/';
        } else {
            // Any other escape is kept whole, so that the second character of "\\" does not
            // start an escape of its own.
            *out++ = '\\';
            if (backslash + 1 < end) {
                *out++ = backslash[1];
            }
        }
        // If the text ends in a lone backslash there is no second character to skip, so the
        // position is held at the end and the next search covers zero bytes.
        p = backslash + 2 < end ? backslash + 2 : end;
        backslash = static_cast<const char *>(std::memchr(p, '\\', std::size_t(end - p)));
    }
    std::memcpy(out, p, std::size_t(end - p));
    out += end - p;
    plain.truncate(out - plain.constData());
    return QJsonDocument::fromJson(plain, error);
}

QString dateToJson(DateTime value)
{
    return jsvIsoDateText(value);
}

DateTime jsonToDate(QStringView text)
{
    if (text.isEmpty()) {
        return DateTime();
    }
    DateTime value;
    if (!jsvReadIsoDate(text, value)) {
        jsvBad(JsvPath{}, QStringLiteral("%1 no es una fecha ISO 8601").arg(jsvQuote(text)));
    }
    return value;
}

void oleVariantStreamToJson(JsonWriter &out, const OleVariant &value)
{
    jsvWriteStream(out, value);
}

OleVariant jsonToOleVariantStream(const QJsonValue &json)
{
    return jsvGuard([&] { return jsvReadStream(json, JsvPath{}); });
}

// The stream as one bare text, without the array around it: nothing for Empty, NULL for Null,
// Base64 for bytes. A value of another type raises ConversionError.
QByteArray oleVariantToStringStream(const OleVariant &value)
{
    if (value.isEmpty()) {
        return QByteArray();
    }
    if (value.isNull()) {
        return QByteArrayLiteral("NULL");
    }
    if (!value.isByteArray() || value.dimCount() != 1) {
        jsvNoForm(value);
    }
    return toBase64(value.toByteArray());
}

OleVariant stringStreamToOleVariant(QStringView text)
{
    if (text == QLatin1String("NULL")) {
        return OleVariant::null();
    }
    return jsvGuard([&] { return jsvBytesOf(text, JsvPath{}); });
}

void oleVariantToJson(JsonWriter &out, const OleVariant &value, bool modoSingleJson)
{
    const VarType type = value.varType();
    // Writes to the caller's writer at once, so whatever may fail has to be done before it is
    // called. That is why the branches below make their digits and texts first.
    const auto variantObject = [&out](QLatin1String tipo, auto writeContent) {
        out.beginObject().name(kJsvContent);
        writeContent(out);
        out.name(kJsvTipoVariante).string(tipo).endObject();
    };
    if (type == varEmpty) {
        variantObject(QLatin1String("varEmpty"), [](JsonWriter &w) { w.beginArray().endArray(); });
    } else if (type == varNull) {
        variantObject(QLatin1String("varNull"),
                      [](JsonWriter &w) { w.beginArray().string(QLatin1String("NULL")).endArray(); });
    } else if (type == varInteger) {
        const QByteArray digits = QByteArray::number(value.toInt());
        variantObject(QLatin1String("varInteger"), [&](JsonWriter &w) { w.string(QLatin1String(digits)); });
    } else if (type == varOleStr || type == varString || type == varUString) {
        const QString text = value.toString();
        variantObject(QLatin1String("varOleStr"), [&](JsonWriter &w) { w.string(text); });
    } else if (const JsvScalarTag *scalar = jsvScalarTagOf(type)) {
        const QString text = jsvWireText(value); // raises before anything is written
        variantObject(QLatin1String(scalar->tipo), [&](JsonWriter &w) { w.string(text); });
    } else if (value.isByteArray() && value.dimCount() == 1) {
        // Single mode puts the Base64 text directly in "Content"; otherwise it goes in an array.
        // The checks above already meet what jsvWriteStream demands, so it does not refuse the
        // value half-way.
        if (modoSingleJson) {
            const QByteArray bytes = value.toByteArray();
            variantObject(QLatin1String("VarStream"), [&](JsonWriter &w) { w.base64String(bytes); });
        } else {
            variantObject(QLatin1String("VarStream"), [&](JsonWriter &w) { jsvWriteStream(w, value); });
        }
    } else if (type == (varArray | varVariant) && value.dimCount() == 1) {
        // The form is chosen by content: the nested one if some element is an array, else the
        // plain one. Elements can still fail deeper down, so this goes through the scratch writer.
        const bool nested = jsvHasArrayElement(value);
        jsvWriteWhole(out, [&](JsonWriter &scratch) {
            scratch.beginObject().name(kJsvContent);
            jsvWriteVarArray(scratch, value, nested);
            scratch.name(kJsvTipoVariante)
                .string(QLatin1String(nested ? "VarArrayC" : "VarArray"))
                .endObject();
        });
    } else if (type == (varArray | varVariant) && value.dimCount() == 2) {
        jsvWriteWhole(out, [&](JsonWriter &scratch) {
            scratch.beginObject().name(kJsvContent);
            jsvWriteParams(scratch, value);
            scratch.name(kJsvTipoVariante).string(QLatin1String("VelaParams")).endObject();
        });
    } else {
        // Arrays of typed elements other than bytes end here. varArrayToJson does write them, as
        // its caller chooses the element type again when reading.
        jsvNoForm(value);
    }
}

OleVariant jsonToOleVariant(const QJsonValue &json)
{
    // A text where an object is due may stand for a large variant that was kept out of the
    // document. If none is found for it, jsvReadVariant refuses the text as not being an object.
    if (json.isString()) {
        LongTextBytes kept;
        if (findLongVariant(json.toString(), kept)) {
            return jsvGuard([&] { return jsvReadKeptVariant(kept); });
        }
    }
    return jsvGuard([&] { return jsvReadVariant(json, JsvPath{}); });
}

void varArrayToJson(JsonWriter &out, const OleVariant &value)
{
    jsvWriteWhole(out, [&](JsonWriter &scratch) { jsvWriteVarArray(scratch, value, false); });
}

// elementType is the type of the array created, not of what is on the wire: each element is read
// by its own "Tipo" and then converted by setAt, with a refusal reported at that element.
OleVariant jsonToVarArray(const QJsonValue &json, VarType elementType)
{
    return jsvGuard([&] { return jsvReadVarArray(json, elementType, JsvPath{}); });
}

void varArrayToJsonC(JsonWriter &out, const OleVariant &value)
{
    // The nested form has no way to write Null, though Empty still goes as []. Refusing it here
    // spares the scratch writer.
    if (value.isNull()) {
        jsvNoForm(value);
    }
    jsvWriteWhole(out, [&](JsonWriter &scratch) { jsvWriteVarArray(scratch, value, true); });
}

OleVariant jsonToVarArrayC(const QJsonValue &json, VarType elementType)
{
    return jsvGuard([&] { return jsvReadNested(json, elementType, JsvPath{}); });
}

// The values are the two-dimensional variant that VelaParams understands, the same that
// jsonToVelaParams gives back through varValues().
void velaParamsToJson(JsonWriter &out, const OleVariant &values)
{
    jsvWriteWhole(out, [&](JsonWriter &scratch) { jsvWriteParams(scratch, values); });
}

OleVariant jsonToVelaParams(const QJsonValue &json)
{
    return jsvGuard([&] { return jsvReadParams(json, JsvPath{}); });
}

void varMatrixToJson(JsonWriter &out, const OleVariant &value)
{
    jsvWriteWhole(out, [&](JsonWriter &scratch) { jsvWriteMatrix(scratch, value); });
}

// The cells carry no type, so elementType alone decides how they are read: with varVariant each
// one stays a text, and with varInteger an empty cell is an error.
OleVariant jsonToVarMatrix(const QJsonValue &json, VarType elementType)
{
    return jsvGuard([&] { return jsvReadMatrix(json, elementType, JsvPath{}); });
}

} // namespace cardo
