#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <compare>
#include <optional>

namespace cardo {

// A point in time as the platform kept it: days since 30 December 1899, the fraction being the
// time of day. The value 0 is the empty date ("no date") that screens and the server use.
// Negative values count back from the base day; their fraction is still the time of that day.
class DateTime final
{
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days)
        : m_days(days)
    {}

    static constexpr double kMinDays = -693593.0; // 1 January 0001
    static constexpr double kMaxDays = 2958466.0; // 1 January 10000 (exclusive)

    // A valid date without time; std::nullopt for a year outside 1-9999, a month outside 1-12 or
    // a day outside the month.
    static std::optional<DateTime> tryEncodeDate(int year, int month, int day);
    // As tryEncodeDate, raising the platform's conversion error ("... is not a valid date").
    static DateTime encodeDate(int year, int month, int day);
    static std::optional<DateTime> tryEncodeTime(int hour, int minute, int second, int msec = 0);
    static DateTime encodeTime(int hour, int minute, int second, int msec = 0);
    static DateTime fromQDate(const QDate &date);
    static DateTime fromQDateTime(const QDateTime &dateTime);

    constexpr double days() const { return m_days; }
    constexpr bool isEmpty() const { return m_days == 0.0; }
    bool isValid() const { return m_days >= kMinDays && m_days < kMaxDays; }

    DateTime datePart() const;
    // The time of day as a fraction of a day, always from 0 up to (not including) 1.
    double timeFraction() const;

    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;

    int year() const;
    int month() const;
    int day() const;
    // 1 = Sunday ... 7 = Saturday, the platform's numbering.
    int dayOfWeek() const;
    void decodeTime(int &hour, int &minute, int &second, int &msec) const;

    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.m_days <=> b.m_days; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.m_days == b.m_days; }
    friend constexpr DateTime operator+(DateTime a, double days) { return DateTime(a.m_days + days); }
    friend constexpr DateTime operator-(DateTime a, double days) { return DateTime(a.m_days - days); }
    friend constexpr double operator-(DateTime a, DateTime b) { return a.m_days - b.m_days; }

private:
    double m_days = 0.0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

} // namespace cardo
