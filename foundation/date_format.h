#pragma once

#include "foundation/date_time.h"
#include "foundation/format_settings.h"

#include <QString>

namespace cardo {

// Date texts with the platform's pattern syntax, always under the given format settings, never the
// operating system's locale. Tokens are case-insensitive:
//   d dd (day), ddd dddd (short, long weekday), ddddd dddddd (short, long date format);
//   m mm (month), mmm (short month name), mmmm and longer (long month name); an m or mm that follows
//   an h or hh token (other characters between them do not count) is the minutes instead;
//   yy (two digits), yyy and longer (four digits); h hh (hours, 12-hour when an "AM/PM", "A/P" or
//   "AMPM" follows later in the pattern); n nn (minutes); s ss (seconds); z zzz (milliseconds);
//   t tt (short, long time format); c (short date, then the long time unless the time is 0);
//   "AM/PM" and "A/P" (the letters as written), "AMPM" (the settings' texts);
//   "/" the date separator, ":" the time separator, text in '...' or "..." literal.
// Any other character is copied. An empty pattern is the same as "c".
QString formatDateTime(const QString &pattern, DateTime value,
                       const FormatSettings &fs = FormatSettings::current());
// The short date of the settings.
QString dateToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());
// The long time of the settings.
QString timeToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());
// The short date, then the long time unless the time is 0.
QString dateTimeToStr(DateTime value, const FormatSettings &fs = FormatSettings::current());

// Reads a date (and an optional time) in the order of the settings' short date format: day, month
// and year separated by the date separator, the month as a number or as a short or long month name
// of the settings (case ignored); a year of one or two digits is 2000-2029 for 0-29 and 1930-1999
// for 30-99. The time that may follow is h[:n[:s[.z]]] with an optional AM/PM marker.
bool tryStrToDateTime(const QString &text, DateTime &value,
                      const FormatSettings &fs = FormatSettings::current());
// As tryStrToDateTime, raising a ConversionError that names the text.
DateTime strToDateTime(const QString &text, const FormatSettings &fs = FormatSettings::current());

// The wire text of a date-time, "yyyy-mm-ddThh:nn:ss.zzzZ" (the value taken as UTC as it is), and the
// empty text for the empty date. A value outside the calendar raises a ConversionError.
QString dateTimeToIsoText(DateTime value);
// Reads an ISO 8601 text as UTC: an offset in the text is applied, a text without one is taken as
// UTC. The empty text is the empty date.
bool tryIsoTextToDateTime(const QString &text, DateTime &value);
// The exact wire form only: "yyyy-mm-dd", optionally "Thh:nn[:ss[.zzz]]" and "Z" or an offset;
// no blanks, no empty text, hours below 24, a result inside the years 1-9999.
bool tryIsoTextToDateTimeExact(QStringView text, DateTime &value);
// As tryIsoTextToDateTime, raising a ConversionError that names the text.
DateTime isoTextToDateTime(const QString &text);

} // namespace cardo
