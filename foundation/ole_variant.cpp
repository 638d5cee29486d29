/*
 * Holds one value as a type code plus a storage alternative, and converts, indexes, compares and
 * prints it. Several codes share an alternative, so conversions branch on m_value.index() and use
 * m_type where the code itself matters. asType is the hub: integer targets go through
 * integerValue, float targets through floatValue, and storeElement uses it to fit a value to an
 * array's element type. Array data sits behind a shared_ptr; reads go through arrayData, while
 * writes must go through mutableArrayData, which clones shared data first. Failures surface as
 * ConversionError or VariantArrayError.
 */
#include "foundation/ole_variant.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace cardo {

// The shared body of an array. Either items or bytes is filled, as elementType decides, and the
// filled one holds size() elements. Two-dimensional data lies row by row, the second index running
// fastest.
struct OleVariant::ArrayData
{
    VarType elementType = varVariant;
    int dims = 1;
    int low[2] = {0, 0};
    // The second count starts at 1 so that size() is also right for one dimension, where nothing
    // sets it.
    qint64 count[2] = {0, 1};
    std::vector<OleVariant> items; // every element type but bytes
    QByteArray bytes;              // byte arrays

    qint64 size() const { return count[0] * count[1]; }
};

namespace {

// Arrays beyond these sizes are refused with an error rather than left to fail on allocation.
constexpr qint64 kOlvMaxVariantElements = qint64(1) << 24;
constexpr qint64 kOlvMaxByteElements = qint64(1) << 30;

// 2^63 is exact as a double, while the largest qint64, 2^63 - 1, is not. Range checks therefore
// refuse values >= 2^63 instead of comparing with the maximum.
constexpr double kOlvTwoTo63 = 9223372036854775808.0;

// Positions of the alternatives in the storage, in the order of their declaration.
enum OlvSlot : std::size_t {
    // These positions must follow the Storage declaration in the header: the switches on
    // m_value.index() pick a branch by position and then read the value with std::get by type,
    // which throws when the two disagree.
    olvSlotEmpty,
    olvSlotNull,
    olvSlotInt32,
    olvSlotInt64,
    olvSlotDouble,
    olvSlotCurrency,
    olvSlotDate,
    olvSlotBool,
    olvSlotText,
    olvSlotArray,
};

// Used when the kind of value rules the conversion out, such as Null, an array or a NaN; a value
// that is merely too large goes to olvOverflowError. Being noreturn, it can end the default branch
// of functions that return a value.
[[noreturn]] void olvCastError(VarType from, VarType to)
{
    throw ConversionError(QStringLiteral("No se puede convertir una variante de tipo (%1) al tipo (%2)")
                              .arg(varTypeName(from), varTypeName(to)));
}

[[noreturn]] void olvTextCastError(const QString &text, VarType to)
{
    // All three arguments go into one arg() call, so a quoted text that itself contains %1 or %2
    // is shown as it is and not taken for a placeholder.
    throw ConversionError(QStringLiteral("No se puede convertir una variante de tipo (%1) al tipo (%2): '%3'")
                              .arg(varTypeName(varOleStr), varTypeName(to), text));
}

[[noreturn]] void olvOverflowError(VarType from, VarType to)
{
    throw ConversionError(QStringLiteral("Desbordamiento al convertir una variante de tipo (%1) al tipo (%2)")
                              .arg(varTypeName(from), varTypeName(to)));
}

[[noreturn]] void olvNotAnArray()
{
    throw VariantArrayError(QStringLiteral("La variante no es un arreglo"));
}

[[noreturn]] void olvIndexOutOfBounds()
{
    throw VariantArrayError(QStringLiteral("Índice fuera de los límites del arreglo"));
}

// Nearest integer with ties to even, whatever rounding mode the thread has.
double olvRoundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // 2.5 gives 2 and 3.5 gives 4. The result is still a double, so callers check it against 2^63
    // before casting.
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

// Gives the inclusive limits of an integer type code. Other codes return false and leave min and
// max untouched. integerValue ignores the result and starts from 0 and 0, so an integer code added
// to asType needs its limits here too, or every nonzero value would be refused as an overflow.
bool olvIntegerRange(VarType type, qint64 &min, qint64 &max)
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

// The codes an array may be created with. makeArray converts an Empty value to the element type
// for its initial elements, so a code accepted here must also be a target that asType handles.
bool olvIsElementType(VarType type)
{
    switch (type) {
    case varVariant:
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varBoolean:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

// Decimal digits with an optional sign, the whole text; false when they do not fit 64 bits.
bool olvParseDecimalInt64(const QString &text, qint64 &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Empty text, or a sign with nothing after it, is not a number.
    if (i >= text.size()) {
        return false;
    }
    // The value is built up as a negative number, because the negative range reaches one further
    // than the positive one: "-9223372036854775808" is read without overflowing on the way.
    qint64 result = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            return false;
        }
        const int digit = c - u'0';
        // The builtins return true when the result does not fit, so a text such as
        // "99999999999999999999" ends here as a refusal and does not wrap around.
        if (__builtin_mul_overflow(result, qint64(10), &result) ||
            __builtin_sub_overflow(result, qint64(digit), &result)) {
            return false;
        }
    }
    if (!negative) {
        // The minimum has no positive counterpart, and negating it would overflow. This is where
        // "9223372036854775808" without a minus sign is refused.
        if (result == std::numeric_limits<qint64>::min()) {
            return false;
        }
        result = -result;
    }
    value = result;
    return true;
}

// A single-precision float shows its 7 significant digits, not the binary tail of its double.
QString olvSingleText(double value)
{
    if (!std::isfinite(value)) {
        return floatToStr(value);
    }
    // The float nearest 0.1 is about 0.10000000149 as a double; cut to 7 digits and read back it
    // is 0.1, which floatToStr then formats like any other double.
    return floatToStr(QString::number(value, 'g', 7).toDouble());
}

// Reads "True" and "False" in any letter case, then falls back to a number, where anything but
// zero is true: "2" gives true and "0" gives false. Returns false, with value untouched, when the
// text is neither.
bool olvTextIsTrue(const QString &text, bool &value)
{
    const QString t = trimControls(text);
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    double number = 0;
    if (tryStrToFloat(text, number)) {
        value = number != 0;
        return true;
    }
    return false;
}

// A number for comparison: an integer, a Currency's raw count, or a float (dates are floats).
struct OlvNumber
{
    enum Kind { Integer, CurrencyRaw, Float } kind;
    // Holds a whole number for Integer but the scaled count for CurrencyRaw, so two of these may
    // be compared directly only when their kinds match.
    qint64 integer = 0;
    double real = 0;
};

// Picks the most exact comparison the two kinds allow. Integers and Currency never pass through
// floating point together, and a NaN on either side gives unordered.
std::partial_ordering olvCompareNumbers(const OlvNumber &a, const OlvNumber &b)
{
    if (a.kind == OlvNumber::Integer && b.kind == OlvNumber::Integer) {
        return a.integer <=> b.integer;
    }
    if (a.kind == OlvNumber::CurrencyRaw && b.kind == OlvNumber::CurrencyRaw) {
        return a.integer <=> b.integer;
    }
    if (a.kind != OlvNumber::Float && b.kind != OlvNumber::Float) {
        // One integer and one Currency: the integer is scaled up to the Currency's unit. The
        // product of a 64-bit value and the scale may not fit 64 bits, hence the 128-bit type.
        const __int128 x =
            a.kind == OlvNumber::Integer ? __int128(a.integer) * Currency::kScale : __int128(a.integer);
        const __int128 y =
            b.kind == OlvNumber::Integer ? __int128(b.integer) * Currency::kScale : __int128(b.integer);
        return x < y ? std::partial_ordering::less
                     : (x > y ? std::partial_ordering::greater : std::partial_ordering::equivalent);
    }
    // With a float on either side, compare in long double, Currency scaled on both sides.
    const bool scaled = a.kind == OlvNumber::CurrencyRaw || b.kind == OlvNumber::CurrencyRaw;
    // Scaling the other side up, rather than dividing the Currency down, avoids a quotient that
    // binary floats cannot hold. With a scale of 10000, a Currency of 2.5 and a double of 2.5 both
    // become 25000 and compare equal.
    const auto asLong = [scaled](const OlvNumber &n) {
        long double v = n.kind == OlvNumber::Float ? (long double)n.real : (long double)n.integer;
        if (scaled && n.kind != OlvNumber::CurrencyRaw) {
            v *= Currency::kScale;
        }
        return v;
    };
    return asLong(a) <=> asLong(b);
}

} // namespace

// ---- construction ----

OleVariant OleVariant::null()
{
    // The checks stand inside a member because Storage and ArrayData are private. They pin the
    // text and array positions of OlvSlot, so inserting an alternative ahead of them stops the
    // build until the enum follows.
    static_assert(std::is_same_v<std::variant_alternative_t<olvSlotText, Storage>, QString>);
    static_assert(
        std::is_same_v<std::variant_alternative_t<olvSlotArray, Storage>, std::shared_ptr<ArrayData>>);
    return OleVariant(varNull, NullValue{});
}

// The small integer types share the qint32 alternative, and the type code alone tells them apart.
// Storing the value in another alternative would break storeElement, which reads a byte with
// std::get<qint32>.
OleVariant OleVariant::fromSmallint(qint16 value)
{
    return OleVariant(varSmallint, qint32(value));
}

OleVariant OleVariant::fromShortInt(qint8 value)
{
    return OleVariant(varShortInt, qint32(value));
}

OleVariant OleVariant::fromByte(quint8 value)
{
    return OleVariant(varByte, qint32(value));
}

OleVariant OleVariant::fromWord(quint16 value)
{
    return OleVariant(varWord, qint32(value));
}

OleVariant OleVariant::fromLongWord(quint32 value)
{
    // Kept as qint64 because values above 2147483647 do not fit the qint32 alternative used for
    // the smaller types.
    return OleVariant(varLongWord, qint64(value));
}

OleVariant OleVariant::fromSingle(float value)
{
    // Widening a float to double is exact. The code stays varSingle, which is how toString knows
    // to show the shorter text.
    return OleVariant(varSingle, double(value));
}

OleVariant OleVariant::fromByteArray(const QByteArray &bytes)
{
    if (bytes.size() > kOlvMaxByteElements) {
        throw VariantArrayError(
            QStringLiteral("El arreglo es demasiado grande: %1 elementos").arg(bytes.size()));
    }
    auto data = std::make_shared<ArrayData>();
    data->elementType = varByte;
    data->count[0] = bytes.size();
    data->bytes = bytes;
    return OleVariant(varArray | varByte, std::move(data));
}

// Common to both createArray forms. Checks the element type, then each pair of bounds, and
// allocates nothing for the elements until the total size is known to be within the limit.
OleVariant OleVariant::makeArray(int dims, const int *low, const int *high, VarType elementType)
{
    if (!olvIsElementType(elementType)) {
        throw VariantArrayError(
            QStringLiteral("Tipo de elemento inválido para un arreglo: %1").arg(varTypeName(elementType)));
    }
    const qint64 limit = elementType == varByte ? kOlvMaxByteElements : kOlvMaxVariantElements;
    auto data = std::make_shared<ArrayData>();
    data->elementType = elementType;
    data->dims = dims;
    qint64 total = 1;
    double requested = 1;
    for (int d = 0; d < dims; ++d) {
        // Computed in 64 bits, since the span of two int bounds can reach 2^32. Bounds 0 to -1
        // give a count of 0, an allowed empty array; 0 to -2 give -1 and are refused.
        const qint64 count = qint64(high[d]) - qint64(low[d]) + 1;
        if (count < 0) {
            throw VariantArrayError(
                QStringLiteral("Límites inválidos para crear un arreglo: %1 a %2").arg(low[d]).arg(high[d]));
        }
        data->low[d] = low[d];
        data->count[d] = count;
        requested *= double(count);
        // The running product stays at most the limit times 2^32: it cannot overflow.
        total *= count;
        if (total > limit) {
            throw VariantArrayError(QStringLiteral("El arreglo es demasiado grande: %1 elementos")
                                        .arg(QString::number(requested, 'f', 0)));
        }
    }
    if (elementType == varByte) {
        data->bytes = QByteArray(qsizetype(total), '\0');
    } else {
        // Converting Empty yields the zero of the type: 0, False or empty text, for instance. For
        // varVariant asType returns the value unchanged, so those elements start as Empty.
        data->items.assign(std::size_t(total), OleVariant().asType(elementType));
    }
    return OleVariant(VarType(varArray | elementType), std::move(data));
}

OleVariant OleVariant::createArray(int low, int high, VarType elementType)
{
    return makeArray(1, &low, &high, elementType);
}

OleVariant OleVariant::createArray(int low1, int high1, int low2, int high2, VarType elementType)
{
    const int low[2] = {low1, low2};
    const int high[2] = {high1, high2};
    return makeArray(2, low, high, elementType);
}

QString OleVariant::typeName() const
{
    return varTypeName(m_type);
}

// ---- conversions ----

qint64 OleVariant::integerValue(VarType target) const
{
    qint64 min = 0;
    qint64 max = 0;
    olvIntegerRange(target, min, max);
    qint64 result = 0;
    switch (m_value.index()) {
    case olvSlotEmpty:
        return 0;
    case olvSlotInt32:
        result = std::get<qint32>(m_value);
        break;
    case olvSlotInt64:
        result = std::get<qint64>(m_value);
        break;
    case olvSlotDouble:
    case olvSlotDate: {
        const double value =
            m_value.index() == olvSlotDouble ? std::get<double>(m_value) : std::get<DateTime>(m_value).days();
        if (std::isnan(value)) {
            olvCastError(m_type, target);
        }
        const double rounded = olvRoundHalfEven(value);
        // Casting a double outside the qint64 range is undefined, so this test must come before
        // the cast. It catches infinities too; -2^63 itself is representable and passes.
        if (rounded >= kOlvTwoTo63 || rounded < -kOlvTwoTo63) {
            olvOverflowError(m_type, target);
        }
        result = static_cast<qint64>(rounded);
        break;
    }
    case olvSlotCurrency: {
        const qint64 raw = std::get<Currency>(m_value).raw();
        // Rounds half to even in integer arithmetic, without a detour through double. With a scale
        // of 10000, raw 25000 gives quotient 2 and remainder 5000, an exact half; 2 is even and
        // stays. Raw 35000 gives 3, which is odd and becomes 4.
        qint64 q = raw / Currency::kScale;
        const qint64 r = raw % Currency::kScale;
        const qint64 twice = (r < 0 ? -r : r) * 2;
        if (twice > Currency::kScale || (twice == Currency::kScale && q % 2 != 0)) {
            // The direction comes from raw because the quotient may be 0 and carry no sign: raw
            // -7500 at a scale of 10000 has quotient 0 and must become -1.
            q += raw < 0 ? -1 : 1;
        }
        result = q;
        break;
    }
    case olvSlotBool:
        // True is -1 here, so converting it to an unsigned type such as varByte fails the limit
        // check below.
        result = std::get<bool>(m_value) ? -1 : 0;
        break;
    case olvSlotText: {
        const QString &text = std::get<QString>(m_value);
        const QString trimmed = trimControls(text);
        int small = 0;
        double number = 0;
        // Whole numbers are tried first so that they keep all 64 bits: "9007199254740993" read as
        // a double would turn into 9007199254740992. Texts refused here go to the second integer
        // reader, and to the float reader last.
        if (olvParseDecimalInt64(trimmed, result)) {
            break;
        }
        if (tryTextoAEntero(trimmed, small)) {
            result = small;
            break;
        }
        if (!tryStrToFloat(text, number) || std::isnan(number)) {
            // The message quotes the text as it was given, not the trimmed copy.
            olvTextCastError(text, target);
        }
        const double rounded = olvRoundHalfEven(number);
        if (rounded >= kOlvTwoTo63 || rounded < -kOlvTwoTo63) {
            olvOverflowError(m_type, target);
        }
        result = static_cast<qint64>(rounded);
        break;
    }
    default: // Null, arrays
        olvCastError(m_type, target);
    }
    // The single limit check for all the branches that reach this point. Empty has already
    // returned, as 0 lies within every integer type.
    if (result < min || result > max) {
        olvOverflowError(m_type, target);
    }
    return result;
}

// Gives the value as a double. The target serves the error messages alone; nothing is checked
// against its range, so asType tests varSingle itself, and toCurrency and toDateTime test their
// results.
double OleVariant::floatValue(VarType target) const
{
    switch (m_value.index()) {
    case olvSlotEmpty:
        return 0.0;
    case olvSlotInt32:
        return double(std::get<qint32>(m_value));
    case olvSlotInt64:
        // A double holds whole numbers exactly up to 2^53; larger ones may be rounded to a
        // neighbour.
        return double(std::get<qint64>(m_value));
    case olvSlotDouble:
        return std::get<double>(m_value);
    case olvSlotCurrency:
        return std::get<Currency>(m_value).toDouble();
    case olvSlotDate:
        return std::get<DateTime>(m_value).days();
    case olvSlotBool:
        return std::get<bool>(m_value) ? -1.0 : 0.0;
    case olvSlotText: {
        const QString &text = std::get<QString>(m_value);
        double number = 0;
        if (!tryStrToFloat(text, number)) {
            olvTextCastError(text, target);
        }
        return number;
    }
    default:
        olvCastError(m_type, target);
    }
}

int OleVariant::toInt() const
{
    // The cast loses nothing, because integerValue has already refused values outside the limits
    // of varInteger.
    return int(integerValue(varInteger));
}

qint64 OleVariant::toInt64() const
{
    return integerValue(varInt64);
}

double OleVariant::toDouble() const
{
    return floatValue(varDouble);
}

// Integers are scaled in integer arithmetic and stay exact; floats, dates and text go through a
// double. A NaN is reported as not convertible, a value that does not fit as an overflow.
Currency OleVariant::toCurrency() const
{
    switch (m_value.index()) {
    case olvSlotEmpty:
        return Currency();
    case olvSlotInt32:
    case olvSlotInt64: {
        const qint64 value =
            m_value.index() == olvSlotInt32 ? std::get<qint32>(m_value) : std::get<qint64>(m_value);
        qint64 raw = 0;
        // The builtin returns true when value times the scale does not fit 64 bits, so a large
        // integer raises an error and does not wrap.
        if (__builtin_mul_overflow(value, Currency::kScale, &raw)) {
            olvOverflowError(m_type, varCurrency);
        }
        return Currency::fromRaw(raw);
    }
    case olvSlotCurrency:
        return std::get<Currency>(m_value);
    case olvSlotBool:
        return Currency::fromInt(std::get<bool>(m_value) ? -1 : 0);
    case olvSlotDouble:
    case olvSlotDate:
    case olvSlotText: {
        const double value = floatValue(varCurrency);
        if (std::isnan(value)) {
            olvCastError(m_type, varCurrency);
        }
        Currency result;
        if (!Currency::tryFromDouble(value, result)) {
            olvOverflowError(m_type, varCurrency);
        }
        return result;
    }
    default:
        olvCastError(m_type, varCurrency);
    }
}

// Text is read as a date, not as a number of days, while numeric values are taken as days. Those
// are checked with isValid() before they are returned.
DateTime OleVariant::toDateTime() const
{
    switch (m_value.index()) {
    case olvSlotEmpty:
        return DateTime();
    case olvSlotDate:
        return std::get<DateTime>(m_value);
    case olvSlotText: {
        const QString &text = std::get<QString>(m_value);
        DateTime result;
        if (!tryStrToDateTime(text, result)) {
            olvTextCastError(text, varDate);
        }
        return result;
    }
    case olvSlotInt32:
    case olvSlotInt64:
    case olvSlotDouble:
    case olvSlotCurrency:
    case olvSlotBool: {
        const double days = floatValue(varDate);
        if (std::isnan(days)) {
            olvCastError(m_type, varDate);
        }
        const DateTime result(days);
        if (!result.isValid()) {
            olvOverflowError(m_type, varDate);
        }
        return result;
    }
    default:
        olvCastError(m_type, varDate);
    }
}

bool OleVariant::toBool() const
{
    switch (m_value.index()) {
    case olvSlotEmpty:
        return false;
    case olvSlotInt32:
        return std::get<qint32>(m_value) != 0;
    case olvSlotInt64:
        return std::get<qint64>(m_value) != 0;
    case olvSlotDouble:
        return std::get<double>(m_value) != 0;
    case olvSlotCurrency:
        return !std::get<Currency>(m_value).isZero();
    case olvSlotDate:
        return !std::get<DateTime>(m_value).isEmpty();
    case olvSlotBool:
        return std::get<bool>(m_value);
    case olvSlotText: {
        const QString &text = std::get<QString>(m_value);
        bool result = false;
        if (!olvTextIsTrue(text, result)) {
            olvTextCastError(text, varBoolean);
        }
        return result;
    }
    default:
        olvCastError(m_type, varBoolean);
    }
}

// Null ends in the default branch and raises an error; varToStr is the form that gives empty text
// for it. Arrays are refused as well.
QString OleVariant::toString() const
{
    switch (m_value.index()) {
    case olvSlotEmpty:
        return QString();
    case olvSlotInt32:
        return QString::number(std::get<qint32>(m_value));
    case olvSlotInt64:
        return QString::number(std::get<qint64>(m_value));
    case olvSlotDouble:
        // Single and Double share the double alternative, so the type code has to decide the
        // format.
        return m_type == varSingle ? olvSingleText(std::get<double>(m_value))
                                   : floatToStr(std::get<double>(m_value));
    case olvSlotCurrency:
        return currToStr(std::get<Currency>(m_value));
    case olvSlotDate:
        return dateTimeToStr(std::get<DateTime>(m_value));
    case olvSlotBool:
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case olvSlotText:
        return std::get<QString>(m_value);
    default:
        olvCastError(m_type, varOleStr);
    }
}

QByteArray OleVariant::toByteArray() const
{
    if (isEmpty()) {
        return QByteArray();
    }
    // This tests the exact type code: an array of variants is refused even if its elements happen
    // to be bytes.
    if (!isByteArray()) {
        olvCastError(m_type, varArray | varByte);
    }
    return arrayData().bytes;
}

// Returns a converted copy and leaves this value alone. An array can only go to its own code,
// varVariant, varEmpty or varNull; other targets raise a ConversionError.
OleVariant OleVariant::asType(VarType type) const
{
    // Must come before the switch: it lets a Null or an array pass unchanged into a varVariant
    // element, where a real conversion would refuse it.
    if (type == m_type || type == varVariant) {
        return *this;
    }
    switch (type) {
    case varEmpty:
        return OleVariant();
    case varNull:
        return null();
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
        // integerValue has checked the limits of the type, so the narrowing keeps the value. The
        // qint32 alternative is the one the other members expect for these codes.
        return OleVariant(type, qint32(integerValue(type)));
    case varLongWord:
    case varInt64:
        return OleVariant(type, integerValue(type));
    case varSingle: {
        const double value = floatValue(varSingle);
        // Checked before the cast because converting an out-of-range double to float is undefined.
        // Infinities and NaN exist in both types and pass.
        if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX)) {
            olvOverflowError(m_type, varSingle);
        }
        // The trip through float drops the digits a Single cannot hold: 0.1 is stored as about
        // 0.10000000149.
        return OleVariant(varSingle, double(float(value)));
    }
    case varDouble:
        return OleVariant(toDouble());
    case varCurrency:
        return OleVariant(toCurrency());
    case varDate:
        return OleVariant(toDateTime());
    case varBoolean:
        return OleVariant(toBool());
    case varOleStr:
    case varString:
    case varUString:
        return OleVariant(toString());
    default:
        olvCastError(m_type, type);
    }
}

// ---- arrays ----

const OleVariant::ArrayData &OleVariant::arrayData() const
{
    const auto *data = std::get_if<std::shared_ptr<ArrayData>>(&m_value);
    if (data == nullptr) {
        olvNotAnArray();
    }
    return **data;
}

// The entry point for writes. The reference it returns may belong to a fresh clone, so a reference
// obtained earlier from arrayData() must not be used for the write.
OleVariant::ArrayData &OleVariant::mutableArrayData()
{
    auto *data = std::get_if<std::shared_ptr<ArrayData>>(&m_value);
    if (data == nullptr) {
        olvNotAnArray();
    }
    // Another variant still refers to this data, so the body is copied before it is changed and
    // the other one keeps its contents. A sole owner writes in place. Nested arrays in the copy
    // remain shared until they are changed themselves.
    if (data->use_count() != 1) {
        *data = std::make_shared<ArrayData>(**data);
    }
    return **data;
}

int OleVariant::dimCount() const noexcept
{
    const auto *data = std::get_if<std::shared_ptr<ArrayData>>(&m_value);
    return data == nullptr ? 0 : (*data)->dims;
}

VarType OleVariant::elementType() const noexcept
{
    return isArray() ? basicType() : varEmpty;
}

int OleVariant::lowBound(int dim) const
{
    const ArrayData &data = arrayData();
    if (dim < 1 || dim > data.dims) {
        throw VariantArrayError(QStringLiteral("El arreglo no tiene la dimensión %1").arg(dim));
    }
    return data.low[dim - 1];
}

int OleVariant::highBound(int dim) const
{
    const ArrayData &data = arrayData();
    if (dim < 1 || dim > data.dims) {
        throw VariantArrayError(QStringLiteral("El arreglo no tiene la dimensión %1").arg(dim));
    }
    // Derived from the count, so an empty array created as 5 to 4 has low 5 and count 0 and
    // reports 4 again. Loops from lowBound() to highBound() then run zero times.
    return int(data.low[dim - 1] + data.count[dim - 1] - 1);
}

namespace {

qint64 olvOffset1(int dims, const int *low, const qint64 *count, int index)
{
    if (dims != 1) {
        throw VariantArrayError(QStringLiteral("Un arreglo de dos dimensiones necesita dos índices"));
    }
    // Subtracting in 64 bits keeps extreme bounds and indices from overflowing int.
    const qint64 offset = qint64(index) - low[0];
    if (offset < 0 || offset >= count[0]) {
        olvIndexOutOfBounds();
    }
    return offset;
}

qint64 olvOffset2(int dims, const int *low, const qint64 *count, int index1, int index2)
{
    if (dims != 2) {
        throw VariantArrayError(QStringLiteral("Un arreglo de una dimensión lleva un solo índice"));
    }
    const qint64 row = qint64(index1) - low[0];
    const qint64 column = qint64(index2) - low[1];
    // Both indices are checked separately. With 4 columns from 0, the pair (0, 4) would otherwise
    // land on offset 4, which belongs to the next row.
    if (row < 0 || row >= count[0] || column < 0 || column >= count[1]) {
        olvIndexOutOfBounds();
    }
    // With low bounds 1 and 0 and counts 3 and 4, the pair (2, 3) is row 1, column 3, and gives
    // offset 1 * 4 + 3 = 7.
    return row * count[1] + column;
}

} // namespace

// Takes a zero-based offset and does not check it against the bounds; callers get it from
// olvOffset1 or olvOffset2, or count up to size().
OleVariant OleVariant::elementAt(qint64 offset) const
{
    const ArrayData &data = arrayData();
    if (data.elementType == varByte) {
        // Going through quint8 keeps the byte unsigned, so 0xFF reads as 255 and not -1.
        return fromByte(quint8(data.bytes.at(qsizetype(offset))));
    }
    return data.items[std::size_t(offset)];
}

void OleVariant::storeElement(qint64 offset, const OleVariant &value)
{
    // Converted (or copied) before the array is touched: a failed conversion changes nothing, and
    // the value may be this very array or one of its elements.
    OleVariant stored = value.asType(elementType());
    // When an array is stored into itself, the converted copy holds a second reference, so this
    // call clones the data. The element then holds the array as it was before, and no cycle of
    // shared pointers arises.
    ArrayData &data = mutableArrayData();
    if (data.elementType == varByte) {
        data.bytes[qsizetype(offset)] = char(quint8(std::get<qint32>(stored.m_value)));
    } else {
        data.items[std::size_t(offset)] = std::move(stored);
    }
}

OleVariant OleVariant::at(int index) const
{
    const ArrayData &data = arrayData();
    return elementAt(olvOffset1(data.dims, data.low, data.count, index));
}

OleVariant OleVariant::at(int index1, int index2) const
{
    const ArrayData &data = arrayData();
    return elementAt(olvOffset2(data.dims, data.low, data.count, index1, index2));
}

void OleVariant::setAt(int index, const OleVariant &value)
{
    const ArrayData &data = arrayData();
    // The offset is worked out before storeElement runs, so a bad index is reported ahead of a
    // failed conversion, and neither changes the array.
    storeElement(olvOffset1(data.dims, data.low, data.count, index), value);
}

void OleVariant::setAt(int index1, int index2, const OleVariant &value)
{
    const ArrayData &data = arrayData();
    storeElement(olvOffset2(data.dims, data.low, data.count, index1, index2), value);
}

// Compares bounds and then elements, not element types: an Integer array {1, 2} equals a variant
// array {1.0, 2.0} with the same bounds. Both arguments must be arrays, or arrayData() throws.
bool OleVariant::arraysEqual(const OleVariant &a, const OleVariant &b)
{
    const ArrayData &x = a.arrayData();
    const ArrayData &y = b.arrayData();
    if (&x == &y) {
        return true;
    }
    if (x.dims != y.dims) {
        return false;
    }
    for (int d = 0; d < x.dims; ++d) {
        if (x.low[d] != y.low[d] || x.count[d] != y.count[d]) {
            return false;
        }
    }
    if (x.elementType == varByte && y.elementType == varByte) {
        return x.bytes == y.bytes;
    }
    const qint64 size = x.size();
    for (qint64 i = 0; i < size; ++i) {
        // Goes back through operator==, so nested arrays are compared in depth and elements of
        // different categories, such as 0 and Empty, are unequal.
        if (!(a.elementAt(i) == b.elementAt(i))) {
            return false;
        }
    }
    return true;
}

// ---- comparison ----

namespace {

enum class OlvCategory { Empty, Null, Number, Boolean, Text, Array };

// Groups the storage positions that may be compared with one another. Integers, floats, Currency
// and dates fall into the default, so a new storage alternative would count as a number unless
// given its own case.
OlvCategory olvCategory(std::size_t index)
{
    switch (index) {
    case olvSlotEmpty:
        return OlvCategory::Empty;
    case olvSlotNull:
        return OlvCategory::Null;
    case olvSlotBool:
        return OlvCategory::Boolean;
    case olvSlotText:
        return OlvCategory::Text;
    case olvSlotArray:
        return OlvCategory::Array;
    default:
        return OlvCategory::Number;
    }
}

} // namespace

std::partial_ordering operator<=>(const OleVariant &a, const OleVariant &b)
{
    const OlvCategory ca = olvCategory(a.m_value.index());
    const OlvCategory cb = olvCategory(b.m_value.index());
    // No conversion is attempted across categories: the number 1 and the text "1" are unordered,
    // and so are True and -1.
    if (ca != cb) {
        return std::partial_ordering::unordered;
    }
    switch (ca) {
    case OlvCategory::Empty:
    case OlvCategory::Null:
        return std::partial_ordering::equivalent;
    case OlvCategory::Boolean:
        return std::get<bool>(a.m_value) == std::get<bool>(b.m_value) ? std::partial_ordering::equivalent
                                                                      : std::partial_ordering::unordered;
    case OlvCategory::Text:
        return QString::compare(std::get<QString>(a.m_value), std::get<QString>(b.m_value),
                                Qt::CaseSensitive) <=> 0;
    case OlvCategory::Array:
        return OleVariant::arraysEqual(a, b) ? std::partial_ordering::equivalent
                                             : std::partial_ordering::unordered;
    case OlvCategory::Number:
        break;
    }
    const auto number = [](const OleVariant &v) {
        OlvNumber n{OlvNumber::Integer};
        switch (v.m_value.index()) {
        case olvSlotInt32:
            n.integer = std::get<qint32>(v.m_value);
            break;
        case olvSlotInt64:
            n.integer = std::get<qint64>(v.m_value);
            break;
        case olvSlotDouble:
            n.kind = OlvNumber::Float;
            n.real = std::get<double>(v.m_value);
            break;
        case olvSlotCurrency:
            n.kind = OlvNumber::CurrencyRaw;
            n.integer = std::get<Currency>(v.m_value).raw();
            break;
        // Dates are what remains in the Number category. A further numeric alternative needs its
        // own case above, since std::get<DateTime> would throw for it.
        default:
            n.kind = OlvNumber::Float;
            n.real = std::get<DateTime>(v.m_value).days();
            break;
        }
        return n;
    };
    return olvCompareNumbers(number(a), number(b));
}

bool operator==(const OleVariant &a, const OleVariant &b)
{
    // Unordered counts as unequal, so a NaN does not equal itself, and for unordered pairs both <
    // and > are false as well.
    return (a <=> b) == std::partial_ordering::equivalent;
}

// ---- free functions ----

QString varTypeName(VarType type)
{
    // Indexed by type code, so the order is fixed; the "$0F" entry fills code 15 and keeps
    // ShortInt at 16.
    static const char *const basicNames[] = {
        "Empty",    "Null",     "Smallint", "Integer",  "Single",  "Double",  "Currency", "Date",
        "OleStr",   "Dispatch", "Error",    "Boolean",  "Variant", "Unknown", "Decimal",  "$0F",
        "ShortInt", "Byte",     "Word",     "Cardinal", "Int64",   "UInt64"};
    const VarType basic = type & varTypeMask;
    QString name;
    if (basic < sizeof(basicNames) / sizeof(basicNames[0])) {
        name = QString::fromLatin1(basicNames[basic]);
    } else if (basic == varString) {
        name = QStringLiteral("String");
    } else if (basic == 257) {
        name = QStringLiteral("Any");
    } else if (basic == varUString) {
        name = QStringLiteral("UnicodeString");
    } else {
        // Other codes appear as at least four hexadecimal digits: 300 gives "$012C".
        name = QStringLiteral("$%1").arg(basic, 4, 16, QLatin1Char('0')).toUpper();
    }
    if (type & varArray) {
        name.prepend(QStringLiteral("Array "));
    }
    // Prepended after the array prefix, so it comes first: 0x6011 gives "ByRef Array Byte".
    if (type & varByRef) {
        name.prepend(QStringLiteral("ByRef "));
    }
    return name;
}

QString varToStr(const OleVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// Any other number of bounds, an empty list included, raises a VariantArrayError.
OleVariant varArrayCreate(const QList<int> &bounds, VarType elementType)
{
    if (bounds.size() == 2) {
        return OleVariant::createArray(bounds[0], bounds[1], elementType);
    }
    if (bounds.size() == 4) {
        return OleVariant::createArray(bounds[0], bounds[1], bounds[2], bounds[3], elementType);
    }
    throw VariantArrayError(QStringLiteral("Límites inválidos para crear un arreglo"));
}

OleVariant varArrayOf(std::initializer_list<OleVariant> items)
{
    // An empty list gives bounds 0 to -1, an array without elements. The elements are variants, so
    // the items stored below keep their own types.
    OleVariant result = OleVariant::createArray(0, int(items.size()) - 1);
    int i = 0;
    for (const OleVariant &item : items) {
        result.setAt(i++, item);
    }
    return result;
}

namespace {

QString olvDebugText(const OleVariant &value)
{
    // Null has to be handled before the last line, where toString() would throw for it.
    if (value.isEmpty() || value.isNull()) {
        return value.typeName();
    }
    // At most 64 bytes are shown, in hexadecimal. A two-dimensional byte array takes the general
    // branch below and prints element by element.
    if (value.isByteArray() && value.dimCount() == 1) {
        return QStringLiteral("Array Byte[%1..%2]{%3}")
            .arg(value.lowBound())
            .arg(value.highBound())
            .arg(QString::fromLatin1(value.toByteArray().left(64).toHex(' ')));
    }
    if (value.isArray()) {
        QString text = value.typeName();
        QStringList items;
        if (value.dimCount() == 1) {
            text += QStringLiteral("[%1..%2]").arg(value.lowBound()).arg(value.highBound());
            // Stops after 32 elements at each level; the bounds printed in front still tell the
            // full size. Elements that are arrays are printed by recursion.
            for (int i = value.lowBound(); i <= value.highBound() && items.size() < 32; ++i) {
                items << olvDebugText(value.at(i));
            }
        } else {
            text += QStringLiteral("[%1..%2, %3..%4]")
                        .arg(value.lowBound(1))
                        .arg(value.highBound(1))
                        .arg(value.lowBound(2))
                        .arg(value.highBound(2));
            for (int i = value.lowBound(1); i <= value.highBound(1) && items.size() < 32; ++i) {
                // The inner loop repeats the size test because the limit may be reached in the
                // middle of a row.
                for (int j = value.lowBound(2); j <= value.highBound(2) && items.size() < 32; ++j) {
                    items << olvDebugText(value.at(i, j));
                }
            }
        }
        return text + QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // Both texts are filled in by one arg() call, so a value that contains "%2" is printed
    // unchanged.
    return QStringLiteral("%1(%2)").arg(value.typeName(), value.toString());
}

} // namespace

void PrintTo(const OleVariant &value, std::ostream *os)
{
    *os << olvDebugText(value).toStdString();
}

} // namespace cardo
