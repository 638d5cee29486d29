/*
 * Converts between calendar dates, clock times and a date-time kept as one double: whole days from
 * 30 December 1899 plus the time as a fraction of a day. Reading goes through one split into days
 * and milliseconds, so the date and the time of a value agree on rounding. For values before the
 * base day, the fraction's size is the time, and both the split and its inverse keep to that.
 */
#include "foundation/date_time.h"

#include "foundation/error.h"

#include <cmath>

namespace cardo {

namespace {

constexpr qint64 kMsecsPerDay = 86400000;

qint64 dateTimeBaseJulianDay()
{
    // Computed on the first call and kept, as each conversion needs it.
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    return base;
}

// Whole days from the base day and milliseconds into that day, as the platform decodes them:
// the date is the truncated value, the time the absolute fraction rounded to milliseconds.
void splitDays(double value, qint64 &days, qint64 &msecs)
{
    if (value >= 0) {
        // The total is rounded before it is divided, so a time less than half a millisecond before
        // midnight carries into the next day instead of giving 24:00.
        const auto total = static_cast<qint64>(std::llround(value * double(kMsecsPerDay)));
        days = total / kMsecsPerDay;
        msecs = total % kMsecsPerDay;
        return;
    }
    const double whole = std::trunc(value);
    days = static_cast<qint64>(whole);
    // For -1.25 the day is -1 and the time 0.25, so it reads as 29 December 1899 at 06:00.
    msecs = static_cast<qint64>(std::llround(std::fabs(value - whole) * double(kMsecsPerDay)));
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        days -= 1;
    }
}

double composeDays(qint64 days, double timeFraction)
{
    // The reverse of the split: day -1 with 0.25 must give -1.25, as adding would give -0.75 and
    // so day 0 at 18:00.
    return days < 0 ? double(days) - timeFraction : double(days) + timeFraction;
}

} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int table[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // Zero days makes any day of such a month fail a range test, and keeps the index inside
        // the table.
        return 0;
    }
    return month == 2 && isLeapYear(year) ? 29 : table[month - 1];
}

std::optional<DateTime> DateTime::tryEncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return DateTime(double(QDate(year, month, day).toJulianDay() - dateTimeBaseJulianDay()));
}

DateTime DateTime::encodeDate(int year, int month, int day)
{
    if (auto d = tryEncodeDate(year, month, day)) {
        return *d;
    }
    throw ConversionError(QStringLiteral("Fecha inválida: %1/%2/%3").arg(day).arg(month).arg(year));
}

std::optional<DateTime> DateTime::tryEncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999) {
        return std::nullopt;
    }
    // Summed as whole milliseconds and divided once: 18:00 is 64800000 / 86400000 = 0.75. The
    // largest time, 23:59:59.999, stays below 1.
    const qint64 total = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    return DateTime(double(total) / double(kMsecsPerDay));
}

DateTime DateTime::encodeTime(int hour, int minute, int second, int msec)
{
    if (auto t = tryEncodeTime(hour, minute, second, msec)) {
        return *t;
    }
    throw ConversionError(QStringLiteral("Hora inválida: %1:%2:%3").arg(hour).arg(minute).arg(second));
}

DateTime DateTime::fromQDate(const QDate &date)
{
    if (!date.isValid()) {
        return DateTime();
    }
    return DateTime(double(date.toJulianDay() - dateTimeBaseJulianDay()));
}

DateTime DateTime::fromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid()) {
        return DateTime();
    }
    // Date and time are taken as the argument shows them, with no change of time zone, so a UTC
    // value stays in UTC.
    const qint64 days = dateTime.date().toJulianDay() - dateTimeBaseJulianDay();
    const double time = double(dateTime.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
    return DateTime(composeDays(days, time));
}

DateTime DateTime::datePart() const
{
    qint64 days = 0;
    qint64 msecs = 0;
    // Uses the rounded split and not a plain cut, so the day matches the one toQDate gives.
    splitDays(m_days, days, msecs);
    return DateTime(double(days));
}

double DateTime::timeFraction() const
{
    qint64 days = 0;
    qint64 msecs = 0;
    splitDays(m_days, days, msecs);
    // Never negative, also for values before the base day.
    return double(msecs) / double(kMsecsPerDay);
}

QDate DateTime::toQDate() const
{
    if (!isValid()) {
        return {};
    }
    qint64 days = 0;
    qint64 msecs = 0;
    splitDays(m_days, days, msecs);
    return QDate::fromJulianDay(days + dateTimeBaseJulianDay());
}

QTime DateTime::toQTime() const
{
    qint64 days = 0;
    qint64 msecs = 0;
    splitDays(m_days, days, msecs);
    // The split leaves less than one day of milliseconds, so the cast to int loses nothing.
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

QDateTime DateTime::toQDateTime() const
{
    if (!isValid()) {
        return {};
    }
    return QDateTime(toQDate(), toQTime());
}

int DateTime::year() const
{
    // A value outside the calendar gives 0, as QDate does for a null date; month and day behave
    // the same.
    return toQDate().year();
}

int DateTime::month() const
{
    return toQDate().month();
}

int DateTime::day() const
{
    return toQDate().day();
}

int DateTime::dayOfWeek() const
{
    // Qt numbers Monday 1 ... Sunday 7; the platform Sunday 1 ... Saturday 7.
    return toQDate().dayOfWeek() % 7 + 1;
}

void DateTime::decodeTime(int &hour, int &minute, int &second, int &msec) const
{
    qint64 days = 0;
    qint64 msecs = 0;
    splitDays(m_days, days, msecs);
    msec = int(msecs % 1000);
    second = int(msecs / 1000 % 60);
    minute = int(msecs / 60000 % 60);
    // Needs no remainder, because the milliseconds are below one day and the hour cannot pass 23.
    hour = int(msecs / 3600000);
}

} // namespace cardo
