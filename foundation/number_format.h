#pragma once

#include "foundation/currency.h"
#include "foundation/format_settings.h"
#include "foundation/rounding.h"

#include <QString>

namespace cardo {

// Number texts with the platform's pattern syntax ("#,0.00;-#,0.00;Cero" and its relatives),
// always under the given format settings, never the operating system's locale.
//
// A pattern has up to three sections "positive;negative;zero". "0" is a forced digit, "#" an
// optional one, and every digit position between the first and the last "0" is forced; the
// first "." is the decimal point (later ones are ignored); a "," anywhere groups the whole
// integer part by thousands; text in "..." or '...' and every other character is copied as it
// is ("%" does not scale the value). A negative section prints no minus sign of its own; an
// empty or missing one falls back to the first section with a leading "-". The zero section is
// used when the value, rounded to the first section's decimals, is zero; without one such a
// value prints with the first section and no sign. "E+", "E-", "e+" and "e-" right after a
// digit position and followed by "0"s ask for an exponent. Floats are rounded half away from
// zero on their 15-significant-digit form (1.005 -> "1.01"), amounts on their exact digits.
// An empty pattern gives the general text.
QString formatFloat(const QString &pattern, double value,
                    const FormatSettings &fs = FormatSettings::current());
QString formatCurr(const QString &pattern, Currency value,
                   const FormatSettings &fs = FormatSettings::current());

// Fixed-point text with exactly `decimals` decimals (0-18), optionally grouped by thousands,
// rounded like formatFloat; a value that rounds to zero has no sign.
QString formatFixedFloat(double value, int decimals, bool grouped,
                         const FormatSettings &fs = FormatSettings::current());
QString formatFixedCurr(Currency value, int decimals, bool grouped,
                        const FormatSettings &fs = FormatSettings::current());
// As formatFixedFloat, on digits not yet rounded (exact integers, for instance).
QString formatFixedDigits(const DecimalDigits &digits, int decimals, bool grouped,
                          const FormatSettings &fs = FormatSettings::current());

// The general number text: up to 15 significant digits, no grouping ("46.6666666666667",
// "1234.5", "100"); below 0.0001 or from 10^15 on it is written with an exponent ("1E-5").
// Not-a-number and infinities give "NAN", "INF" and "-INF".
QString floatToStr(double value, const FormatSettings &fs = FormatSettings::current());
// The exact amount with the decimals it needs, no grouping ("1234.5").
QString currToStr(Currency value, const FormatSettings &fs = FormatSettings::current());

// The longest text floatToChars and currToChars write.
inline constexpr int kNumberCharsCapacity = 48;
// The texts of floatToStr and currToStr written into out, which has room for
// kNumberCharsCapacity characters, without making a string; the number of characters written.
int floatToChars(double value, char16_t *out, const FormatSettings &fs = FormatSettings::current());
int currToChars(Currency value, char16_t *out, const FormatSettings &fs = FormatSettings::current());

// The general number text with "." as the decimal separator whatever the settings, so that the
// client and the server write and read floats alike.
QString floatToWireText(double value);
// Reads a wire float: optional sign, digits with an optional "." and an optional exponent.
bool tryWireTextToFloat(const QString &text, double &value);

// Reads a number written with the settings' decimal separator: the text trimmed of blanks and
// control characters, an optional sign, digits and at most one decimal separator. Exponents,
// grouping, inner blanks, "inf" and "nan" are refused; false for anything that is not a number.
bool tryStrToFloat(const QString &text, double &value, const FormatSettings &fs = FormatSettings::current());
// As tryStrToFloat, raising a ConversionError that names the text.
double strToFloat(const QString &text, const FormatSettings &fs = FormatSettings::current());

} // namespace cardo
