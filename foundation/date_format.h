#pragma once

#include "foundation/date_time.h"
#include "foundation/format_settings.h"

#include <QString>

namespace cardo {

// Date texts with the platform's pattern syntax ("dd/mmm/yyyy", "hh:nn:ss AM/PM", quoted
// literals, ...), always under the given format settings, never the operating system's locale.
QString formatDateTime(const QString &pattern, DateTime value, const FormatSettings &fs = FormatSettings::current());
// The short date of the settings.
QString dateToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());
// The long time of the settings.
QString timeToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());
// The short date, then the long time unless the time is 0.
QString dateTimeToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());

// Reads a date (and an optional time) in the order of the settings' short date format.
bool tryStrToDateTime(const QString &text, DateTime &value, const FormatSettings &fs = FormatSettings::current());
// As tryStrToDateTime, raising a ConversionError that names the text.
DateTime strToDateTime(const QString &text, const FormatSettings &fs = FormatSettings::current());

} // namespace cardo
