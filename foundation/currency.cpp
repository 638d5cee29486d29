/*
 * Does checked fixed-point arithmetic on raw 64-bit counts. Sums, differences and negation work on
 * the counts directly, while products and quotients pass through a 128-bit intermediate and one
 * shared rounding helper. A result that does not fit throws, except in tryFromDouble, which
 * returns false and leaves its output untouched.
 */
#include "foundation/currency.h"

#include "foundation/error.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace cardo {

namespace {

[[noreturn]] void currencyOverflow()
{
    throw ArithmeticError(QStringLiteral("Desbordamiento en una operación de punto flotante"));
}

qint64 currencyRoundQuotient(__int128 numerator, __int128 denominator)
{
    if (denominator == 0) {
        throw ArithmeticError(QStringLiteral("División entre cero"));
    }
    // A positive denominator lets the tie test compare magnitudes and leaves the result's sign to
    // the numerator alone.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    // 15000 / 10000 gives q = 1 and r = 5000, a tie with q odd, so 2; 5000 / 10000 ties at q = 0
    // and stays 0.
    if (twice > denominator || (twice == denominator && (q % 2) != 0)) {
        // The sign comes from the numerator because q may be 0: -7 / 10 must become -1.
        q += numerator < 0 ? -1 : 1;
    }
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min()) {
        currencyOverflow();
    }
    return qint64(q);
}

} // namespace

Currency Currency::fromInt(qint64 units)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(units, kScale, &raw)) {
        currencyOverflow();
    }
    return fromRaw(raw);
}

bool Currency::tryFromDouble(double value, Currency &out)
{
    const double scaled = value * double(kScale);
    // 2^63 is the first double outside the range.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0) {
        return false;
    }
    // nearbyint follows the thread's current rounding mode, so it is set here and then restored
    // for the caller.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(scaled);
    std::fesetround(mode);
    if (rounded >= 9223372036854775808.0) {
        return false;
    }
    out = fromRaw(static_cast<qint64>(rounded));
    return true;
}

Currency Currency::fromDouble(double value)
{
    Currency c;
    if (!tryFromDouble(value, c)) {
        currencyOverflow();
    }
    return c;
}

Currency Currency::operator-() const
{
    // The minimum has no positive counterpart in 64 bits.
    if (m_raw == std::numeric_limits<qint64>::min()) {
        currencyOverflow();
    }
    return fromRaw(-m_raw);
}

Currency operator+(Currency a, Currency b)
{
    qint64 raw = 0;
    if (__builtin_add_overflow(a.m_raw, b.m_raw, &raw)) {
        currencyOverflow();
    }
    return Currency::fromRaw(raw);
}

Currency operator-(Currency a, Currency b)
{
    qint64 raw = 0;
    if (__builtin_sub_overflow(a.m_raw, b.m_raw, &raw)) {
        currencyOverflow();
    }
    return Currency::fromRaw(raw);
}

Currency operator*(Currency a, Currency b)
{
    // The raw product carries the scale twice; dividing by it once restores it.
    return Currency::fromRaw(currencyRoundQuotient(__int128(a.m_raw) * b.m_raw, Currency::kScale));
}

Currency operator/(Currency a, Currency b)
{
    // Scaling the numerator first keeps four decimals in the quotient.
    return Currency::fromRaw(currencyRoundQuotient(__int128(a.m_raw) * Currency::kScale, b.m_raw));
}

} // namespace cardo
