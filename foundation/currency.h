#pragma once

#include <QtGlobal>

#include <compare>

namespace cardo {

// Money as the platform kept it: a signed 64-bit count of ten-thousandths. Converting a float
// rounds to the nearest ten-thousandth with ties to even; arithmetic that leaves the 64-bit range
// raises an ArithmeticError instead of wrapping.
class Currency final
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static Currency fromInt(qint64 units);
    static Currency fromDouble(double value);
    // False when the value is not finite or does not fit.
    static bool tryFromDouble(double value, Currency &out);

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(kScale); }
    constexpr bool isZero() const { return m_raw == 0; }

    Currency operator-() const;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    // Products and quotients are rounded to the nearest ten-thousandth, ties to even.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }

    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

private:
    qint64 m_raw = 0;
};

} // namespace cardo
