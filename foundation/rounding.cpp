#include "foundation/rounding.h"

#include "foundation/error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace cardo {

namespace {

[[noreturn]] void roundingOverflow()
{
    throw ArithmeticError(QStringLiteral("Desbordamiento en una operación de punto flotante"));
}

void roundingStripTrailingZeros(DecimalDigits &d)
{
    while (d.count > 0 && d.digits[d.count - 1] == '0') {
        --d.count;
    }
    if (d.count == 0) {
        d.pointPos = 0;
    }
}

} // namespace

DecimalDigits decimalDigits15(double value)
{
    DecimalDigits d;
    if (value == 0.0 || !std::isfinite(value)) {
        return d;
    }
    // Most floats shown are amounts, rates and quantities of a few decimals. A decimal D of at
    // most 15 significant digits whose double is the value lies within one unit in the last
    // place of it (under any rounding mode), below 2.3e-16 of its size, while numbers of 15
    // significant digits lie at least 1e-15 of that size apart: D is the nearest of them, the
    // value's 15-digit form. The candidate with 4 decimals comes from a product and is checked
    // with a division of exact operands (|m| < 10^15 < 2^53).
    const double magnitude = std::fabs(value);
    const double scaled = std::round(magnitude * 1e4);
    if (scaled < 1e15 && scaled / 1e4 == magnitude) {
        d = decimalDigitsOfScaled(qint64(scaled), 4);
        d.negative = std::signbit(value);
        return d;
    }
    d.negative = std::signbit(value);
    // Scientific form with 14 digits after the point: "d.dddddddddddddde+xx".
    char buf[40];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char *p = buf;
    d.digits[d.count++] = *p++;
    if (p < res.ptr && *p == '.') {
        ++p;
    }
    while (p < res.ptr && *p != 'e' && d.count < 15) {
        d.digits[d.count++] = *p++;
    }
    int exponent = 0;
    if (p < res.ptr && *p == 'e') {
        ++p;
        bool negativeExponent = false;
        if (p < res.ptr && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        while (p < res.ptr) {
            exponent = exponent * 10 + (*p++ - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    d.pointPos = exponent + 1;
    roundingStripTrailingZeros(d);
    return d;
}

DecimalDigits decimalDigitsOfScaled(qint64 raw, int scale)
{
    DecimalDigits d;
    if (raw == 0) {
        return d;
    }
    d.negative = raw < 0;
    quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    // The trailing zeros are no digits: dropped before the others are written.
    int zeros = 0;
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++zeros;
    }
    char reversed[DecimalDigits::kCapacity];
    int n = 0;
    while (magnitude != 0) {
        reversed[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int i = 0; i < n; ++i) {
        d.digits[i] = reversed[n - 1 - i];
    }
    d.count = n;
    d.pointPos = n + zeros - scale;
    return d;
}

void roundDigitsHalfAway(DecimalDigits &d, int decimals)
{
    if (d.count == 0) {
        return;
    }
    // Position of the first digit that is dropped; far outside values stay clear of overflow.
    const long long cut = (long long)d.pointPos + decimals;
    if (cut >= d.count) {
        return;
    }
    if (cut < 0) {
        d.count = 0;
        d.pointPos = 0;
        return;
    }
    const bool up = d.digits[cut] >= '5';
    d.count = int(cut);
    if (!up) {
        roundingStripTrailingZeros(d);
        return;
    }
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') {
        --i;
    }
    if (i < 0) {
        d.digits[0] = '1';
        d.count = 1;
        ++d.pointPos;
    } else {
        ++d.digits[i];
        d.count = i + 1;
    }
}

DecimalDigits roundForText(double value, int decimals)
{
    DecimalDigits d = decimalDigits15(value);
    roundDigitsHalfAway(d, decimals);
    return d;
}

double digitsToDouble(const DecimalDigits &d)
{
    if (d.count == 0) {
        return d.negative ? -0.0 : 0.0;
    }
    char buf[DecimalDigits::kCapacity + 16];
    int n = 0;
    for (int i = 0; i < d.count; ++i) {
        buf[n++] = d.digits[i];
    }
    buf[n++] = 'e';
    const auto res = std::to_chars(buf + n, buf + sizeof buf, d.pointPos - d.count);
    double value = 0.0;
    const auto parsed = std::from_chars(buf, res.ptr, value);
    if (parsed.ec == std::errc::result_out_of_range) {
        value = d.pointPos > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return d.negative ? -value : value;
}

Currency roundMoneyHalfAway(double value, int decimals)
{
    static const double factors[6] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    if (decimals < 0 || decimals > 5) {
        throw ValidationError(QStringLiteral("El número de decimales debe estar entre 0 y 5"));
    }
    // No amount reaches 10^15; anything that large cannot give a result that fits.
    if (!std::isfinite(value) || std::fabs(value) >= 1.0e16) {
        roundingOverflow();
    }
    // x * 10^d * 10000 with its whole part scaled exactly: the float product alone would lose
    // the last units of large amounts.
    const auto scale = static_cast<qint64>(factors[decimals]) * 10000;
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    __int128 a = static_cast<__int128>(static_cast<qint64>(whole)) * scale +
                 static_cast<__int128>(roundHalfEven(fraction * double(scale)));
    if (a == 0) {
        return Currency();
    }
    a += a > 0 ? 5000 : -5000;
    __int128 b = a / 10000;
    __int128 result = 0;
    if (decimals <= 4) {
        result = b * static_cast<__int128>(10000 / static_cast<int>(factors[decimals]));
    } else {
        // A fifth decimal does not fit an amount: the last step rounds to nearest, ties to even.
        __int128 q = b / 10;
        const __int128 r = b % 10;
        const __int128 absR = r < 0 ? -r : r;
        if (absR > 5 || (absR == 5 && (q % 2) != 0)) {
            q += b < 0 ? -1 : 1;
        }
        result = q;
    }
    if (result > std::numeric_limits<qint64>::max() || result < std::numeric_limits<qint64>::min()) {
        roundingOverflow();
    }
    return Currency::fromRaw(static_cast<qint64>(result));
}

Currency roundCurrencyHalfAway(Currency amount, int decimals)
{
    static const qint64 units[5] = {10000, 1000, 100, 10, 1};
    if (decimals < 0 || decimals > 4) {
        throw ValidationError(QStringLiteral("El número de decimales debe estar entre 0 y 4"));
    }
    const qint64 unit = units[decimals];
    const qint64 raw = amount.raw();
    __int128 q = raw / unit;
    const qint64 r = raw % unit;
    if (2 * std::llabs(r) >= unit) {
        q += raw < 0 ? -1 : 1;
    }
    const __int128 result = q * unit;
    if (result > std::numeric_limits<qint64>::max() || result < std::numeric_limits<qint64>::min()) {
        roundingOverflow();
    }
    return Currency::fromRaw(static_cast<qint64>(result));
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value)) {
        return value;
    }
    const double below = std::floor(value);
    const double diff = value - below;
    if (diff > 0.5) {
        return below + 1.0;
    }
    if (diff < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

double truncTowardZero(double value)
{
    return std::trunc(value);
}

double roundSignificantHalfAway(double value, int significant)
{
    if (!std::isfinite(value) || value == 0.0) {
        return value;
    }
    if (significant < 1) {
        significant = 1;
    }
    DecimalDigits d = decimalDigits15(value);
    roundDigitsHalfAway(d, significant - d.pointPos);
    return digitsToDouble(d);
}

} // namespace cardo
