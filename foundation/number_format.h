#pragma once

#include "foundation/currency.h"
#include "foundation/format_settings.h"

#include <QString>

namespace cardo {

// Number texts with the platform's pattern syntax ("#,0.00;-#,0.00;Cero" and its relatives),
// always under the given format settings, never the operating system's locale.
QString formatFloat(const QString &pattern, double value, const FormatSettings &fs = FormatSettings::current());
QString formatCurr(const QString &pattern, Currency value, const FormatSettings &fs = FormatSettings::current());

// The general number text: up to 15 significant digits, no grouping ("46.6666666666667").
QString floatToStr(double value, const FormatSettings &fs = FormatSettings::current());
QString currToStr(Currency value, const FormatSettings &fs = FormatSettings::current());

// Reads a number written with the settings' decimal separator; false for anything else.
bool tryStrToFloat(const QString &text, double &value, const FormatSettings &fs = FormatSettings::current());
// As tryStrToFloat, raising a ConversionError that names the text.
double strToFloat(const QString &text, const FormatSettings &fs = FormatSettings::current());

} // namespace cardo
