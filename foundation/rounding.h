#pragma once

#include "foundation/currency.h"

#include <QtGlobal>

namespace cardo {

// The rounding rules of the system, each under its own name. Which rule a computation uses is
// part of its result: money rounds half away from zero on the value already reduced to
// ten-thousandths, general arithmetic rounds to nearest with ties to even, counts of days and
// remainders truncate, and number texts round their 15-significant-digit decimal form half
// away from zero. None of them depends on the floating-point rounding mode of the thread.

// The decimal digits of a number: |value| = 0.d1 d2 ... dn x 10^pointPos, with no leading or
// trailing zero digit; zero has no digits. The sign is kept apart.
struct DecimalDigits final
{
    static constexpr int kCapacity = 24;

    bool negative = false;
    int count = 0;
    int pointPos = 0;
    char digits[kCapacity] = {};

    bool isZero() const { return count == 0; }
    // The digit at a position counted from the first significant digit; '0' outside them.
    char digitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
    // The digit at a decimal place: 1 is tenths, 2 hundredths, 0 units, -1 tens.
    char decimalAt(int place) const { return digitAt(pointPos + place - 1); }
};

// A finite float at 15 significant digits, the precision of every number text of the system.
DecimalDigits decimalDigits15(double value);
// The exact digits of raw / 10^scale (a money amount is raw ten-thousandths, scale 4).
DecimalDigits decimalDigitsOfScaled(qint64 raw, int scale);
inline DecimalDigits decimalDigitsOf(Currency value)
{
    return decimalDigitsOfScaled(value.raw(), 4);
}

// Rounds the digits half away from zero to the given number of decimal places (may be
// negative: -2 rounds to hundreds).
void roundDigitsHalfAway(DecimalDigits &d, int decimals);

// Pattern and Format rounding of a float: its 15-significant-digit form rounded half away from
// zero (1.005 -> 1.01, 2.675 -> 2.68, 0.125 -> 0.13 at two decimals).
DecimalDigits roundForText(double value, int decimals);

// The float that the digits write (the nearest double).
double digitsToDouble(const DecimalDigits &d);

// Money rounding: half away from zero to 0-5 decimals, decided on x * 10^decimals already
// scaled to ten-thousandths and rounded there to nearest (ties to even), so that the binary
// error of the float never moves a half. The whole part is scaled exactly in 128 bits, so any
// result that fits an amount is computed; one that does not raises an ArithmeticError.
Currency roundMoneyHalfAway(double value, int decimals);
// An amount rounded half away from zero to 0-4 decimals, in exact integer arithmetic.
Currency roundCurrencyHalfAway(Currency amount, int decimals);

// To the nearest whole number, ties to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// Toward zero (2.9 -> 2, -2.9 -> -2).
double truncTowardZero(double value);
// The float rounded half away from zero to the given significant digits (2/3 at 3 -> 0.667).
double roundSignificantHalfAway(double value, int significant);

} // namespace cardo
