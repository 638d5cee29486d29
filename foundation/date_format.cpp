/*
 * Turns date-times into text by pattern and reads them back, both from texts in the user's format
 * and from ISO 8601 texts. For writing, the value is decoded once into calendar parts, then a
 * writer walks the pattern token by token and calls itself for the formats that the settings
 * supply. For reading, a scanner moves one position forward through the text, taking the date
 * first and then an optional time. The ISO routines use fixed positions and no settings. The try
 * functions set the caller's value only on success, and the throwing ones are thin wrappers around
 * them.
 */
#include "foundation/date_format.h"

#include "foundation/error.h"
#include "foundation/text_utils.h"

#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>

namespace cardo {

namespace {

// The fields of a date-time as the patterns print them. A value outside the calendar (or not a
// number) prints zeros and empty names rather than reading outside the name tables.
struct DateFmtParts
{
    // Stays false for a value that could not be decoded; dateTimeToIsoText tests it to raise its
    // error, while the pattern writer prints the zeros.
    bool valid = false;
    int year = 0;
    int month = 0;
    int day = 0;
    int dayOfWeek = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
};

DateFmtParts dateFmtDecode(DateTime value)
{
    DateFmtParts p;
    if (!value.isValid()) {
        return p;
    }
    // One conversion from the day number for the three parts (each of year(), month() and
    // day() converts again); Qt numbers Monday 1 ... Sunday 7, the patterns Sunday 1 ... Saturday 7.
    const QDate date = value.toQDate();
    date.getDate(&p.year, &p.month, &p.day);
    // Sunday is 7 in Qt, and 7 % 7 + 1 gives 1; Monday gives 2 and Saturday 7.
    p.dayOfWeek = date.dayOfWeek() % 7 + 1;
    value.decodeTime(p.hour, p.minute, p.second, p.msec);
    p.valid = true;
    return p;
}

// Only a to z are folded, so accented letters keep their code, never match a token and are copied
// to the output as they are.
char16_t dateFmtUpper(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}

bool dateFmtStartsWith(const QString &text, qsizetype at, QLatin1StringView word)
{
    return QStringView(text).mid(at).startsWith(word, Qt::CaseInsensitive);
}

// The text being written: a stack buffer for the usual short texts, made a string once.
class DateFmtOut final
{
public:
    DateFmtOut &operator+=(QChar c)
    {
        m_buf.append(c.unicode());
        return *this;
    }
    DateFmtOut &operator+=(QLatin1Char c)
    {
        m_buf.append(char16_t(c.unicode()));
        return *this;
    }
    DateFmtOut &operator+=(QStringView text)
    {
        m_buf.append(text.utf16(), text.size());
        return *this;
    }
    QString toString() const { return QString::fromUtf16(m_buf.constData(), m_buf.size()); }

private:
    // Up to 64 UTF-16 units stay on the stack; a longer text moves to the heap by itself.
    QVarLengthArray<char16_t, 64> m_buf;
};

// Writes one pattern. The formats that a pattern refers to (short date, long time, ...) are expanded
// one level deep only, so a settings format that names itself cannot recurse without end.
class DateFmtWriter final
{
public:
    // The settings are held by reference and must outlive the writer. The value is decoded here
    // once, so nested formats print the same parts.
    DateFmtWriter(const FormatSettings &fs, DateTime value)
        : m_fs(fs)
        , m_parts(dateFmtDecode(value))
    {}

    void append(const QString &pattern, int level)
    {
        // Callers start at level 1 and a format named by the pattern runs at level 2. A format
        // named inside that one would be level 3 and writes nothing.
        if (level > 2) {
            return;
        }
        // Holds the last run of letters, not the last character: in "hh:mm" the colon leaves it at
        // H, so mm is read as minutes. Quoted text does not change it either.
        char16_t lastToken = u' ';
        // Belongs to this call alone, so a nested format decides about its own clock without
        // affecting the pattern that named it.
        bool use12HourClock = false;
        const qsizetype n = pattern.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = pattern.at(i);
            char16_t token = dateFmtUpper(c);
            const bool letter = token >= u'A' && token <= u'Z';
            qsizetype count = 1;
            if (letter) {
                // Measures the run of the same letter regardless of case, so "Dd" counts as two.
                // Letters that are no token are counted as well, but the default case still copies
                // them one at a time.
                while (i + count < n && dateFmtUpper(pattern.at(i + count)) == token) {
                    ++count;
                }
                // The run is renamed to N before it is stored, so a second mm after "hh:mm" is the
                // month again. Three or more letters stay a month name even after an hour.
                if (token == u'M' && lastToken == u'H' && count <= 2) {
                    token = u'N';
                }
                lastToken = token;
            }
            switch (token) {
            case u'Y':
                if (count <= 2) {
                    // The year 2005 prints as "05" here, since the remainder 5 is padded to two
                    // digits; one y gives the same text as two.
                    appendNumber(m_parts.year % 100, 2);
                } else {
                    appendNumber(m_parts.year, 4);
                }
                i += count;
                break;
            case u'M':
                if (count <= 2) {
                    // The run length is the minimum width: day or month 5 is "5" for one letter
                    // and "05" for two.
                    appendNumber(m_parts.month, int(count));
                } else if (count == 3) {
                    m_out += monthName(m_fs.shortMonthNames);
                } else {
                    m_out += monthName(m_fs.longMonthNames);
                }
                i += count;
                break;
            case u'D':
                if (count <= 2) {
                    appendNumber(m_parts.day, int(count));
                } else if (count == 3) {
                    m_out += dayName(m_fs.shortDayNames);
                } else if (count == 4) {
                    m_out += dayName(m_fs.longDayNames);
                } else if (count == 5) {
                    // The configured format is expanded in place and writes to the same output,
                    // one level deeper.
                    append(m_fs.shortDateFormat, level + 1);
                } else {
                    append(m_fs.longDateFormat, level + 1);
                }
                i += count;
                break;
            case u'H': {
                // The marker usually stands after the hour, so the pattern has to be searched
                // ahead before the hour is written. Once set, the flag holds for later hour tokens
                // of this pattern.
                if (amPmFollows(pattern, i + count)) {
                    use12HourClock = true;
                }
                int hour = m_parts.hour;
                if (use12HourClock) {
                    // Midnight, hour 0, shows as 12 and 13 shows as 1; noon stays 12.
                    if (hour == 0) {
                        hour = 12;
                    } else if (hour > 12) {
                        hour -= 12;
                    }
                }
                // Longer runs are capped at two digits, so "hhh" prints the same as "hh".
                appendNumber(hour, int(std::min<qsizetype>(count, 2)));
                i += count;
                break;
            }
            case u'N':
                appendNumber(m_parts.minute, int(std::min<qsizetype>(count, 2)));
                i += count;
                break;
            case u'S':
                appendNumber(m_parts.second, int(std::min<qsizetype>(count, 2)));
                i += count;
                break;
            case u'Z':
                // Two letters pad like three: 7 milliseconds are "7" for z and "007" for zz or
                // zzz.
                appendNumber(m_parts.msec, count == 1 ? 1 : 3);
                i += count;
                break;
            case u'T':
                append(count == 1 ? m_fs.shortTimeFormat : m_fs.longTimeFormat, level + 1);
                i += count;
                break;
            case u'C':
                // The run length does not matter, so "cc" writes the date and time once.
                appendShortDateAndTime(level);
                i += count;
                break;
            case u'A':
                // A marker such as "AM/PM" spans several different letters, so the run length
                // cannot be used to advance; appendAmPm returns the next position instead.
                i = appendAmPm(pattern, i, use12HourClock);
                break;
            case u'/':
                // A null separator in the settings drops the character from the output instead of
                // writing a null character.
                if (!m_fs.dateSeparator.isNull()) {
                    m_out += m_fs.dateSeparator;
                }
                ++i;
                break;
            case u':':
                if (!m_fs.timeSeparator.isNull()) {
                    m_out += m_fs.timeSeparator;
                }
                ++i;
                break;
            case u'\'':
            case u'"': {
                // Only the same kind of quote closes the text, so a double quote may stand inside
                // single quotes. Without a closing quote, the rest of the pattern is literal.
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? n : close;
                m_out += QStringView(pattern).mid(i + 1, end - i - 1);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                // Writes the original character and not the folded token, so its case is kept.
                m_out += c;
                ++i;
                break;
            }
        }
    }

    void appendShortDateAndTime(int level)
    {
        append(m_fs.shortDateFormat, level + 1);
        // All four parts are tested, so a time of a single millisecond is enough to have the time
        // written after the date.
        if (m_parts.hour != 0 || m_parts.minute != 0 || m_parts.second != 0 || m_parts.msec != 0) {
            m_out += QLatin1Char(' ');
            append(m_fs.longTimeFormat, level + 1);
        }
    }

    QString text() const { return m_out.toString(); }

private:
    // The number with zeros before it up to the digits (after the sign of a negative year).
    void appendNumber(int value, int digits)
    {
        if (value < 0) {
            m_out += numeroConCeros(value, digits);
            return;
        }
        // Twelve places are enough for the ten digits of the largest int; the sign never gets here
        // because negative numbers have left above.
        char16_t reversed[12];
        int n = 0;
        // Digits come out last first, and the loop runs at least once so that 0 prints one digit.
        // For 7 with three digits, n is 1, two zeros are added and "007" results.
        do {
            reversed[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int i = n; i < digits; ++i) {
            m_out += QLatin1Char('0');
        }
        while (n > 0) {
            m_out += QChar(reversed[--n]);
        }
    }

    QString monthName(const std::array<QString, 12> &names) const
    {
        // Month 0, left by a value that was not decoded, gives an empty name instead of an index
        // of -1.
        return m_parts.month >= 1 && m_parts.month <= 12 ? names[std::size_t(m_parts.month - 1)] : QString();
    }

    QString dayName(const std::array<QString, 7> &names) const
    {
        return m_parts.dayOfWeek >= 1 && m_parts.dayOfWeek <= 7 ? names[std::size_t(m_parts.dayOfWeek - 1)]
                                                                : QString();
    }

    // Whether an hour token prints on the 12-hour clock: the first "a" after it outside quotes
    // decides, and another hour token first ends the search.
    static bool amPmFollows(const QString &pattern, qsizetype from)
    {
        bool inQuotes = false;
        for (qsizetype p = from; p < pattern.size(); ++p) {
            const char16_t u = dateFmtUpper(pattern.at(p));
            if (u == u'H') {
                return false;
            }
            if (u == u'\'' || u == u'"') {
                inQuotes = !inQuotes;
            } else if (u == u'A' && !inQuotes) {
                return dateFmtStartsWith(pattern, p, QLatin1StringView("am/pm")) ||
                       dateFmtStartsWith(pattern, p, QLatin1StringView("a/p")) ||
                       dateFmtStartsWith(pattern, p, QLatin1StringView("ampm"));
            }
        }
        return false;
    }

    // The AM/PM markers at position i; returns the position after what was consumed.
    qsizetype appendAmPm(const QString &pattern, qsizetype i, bool &use12HourClock)
    {
        // Noon counts as PM and midnight as AM, which matches the 12 that the hour token prints
        // for both.
        const bool pm = m_parts.hour >= 12;
        if (dateFmtStartsWith(pattern, i, QLatin1StringView("am/pm"))) {
            // The letters are copied from the pattern itself, so "am/pm" gives lower case. The PM
            // half starts three characters in, after the two letters and the slash.
            m_out += pattern.mid(pm ? i + 3 : i, 2);
            // Also covers an hour that comes after the marker, which the search ahead from that
            // hour would not find.
            use12HourClock = true;
            return i + 5;
        }
        if (dateFmtStartsWith(pattern, i, QLatin1StringView("a/p"))) {
            m_out += pattern.at(pm ? i + 2 : i);
            use12HourClock = true;
            return i + 3;
        }
        if (dateFmtStartsWith(pattern, i, QLatin1StringView("ampm"))) {
            m_out += pm ? m_fs.timePMString : m_fs.timeAMString;
            use12HourClock = true;
            return i + 4;
        }
        // An "a" that starts no marker is plain text and is copied alone.
        m_out += pattern.at(i);
        return i + 1;
    }

    const FormatSettings &m_fs;
    DateFmtParts m_parts;
    DateFmtOut m_out;
};

// Reads the date and time texts that tryStrToDateTime accepts.
class DateFmtScanner final
{
public:
    // Both arguments are kept as references, so the text and the settings must live as long as the
    // scanner.
    DateFmtScanner(const QString &text, const FormatSettings &fs)
        : m_text(text)
        , m_fs(fs)
    {}

    bool read(DateTime &value)
    {
        int fields[3] = {0, 0, 0};
        int yearDigits = 0;
        const char16_t order = dateOrder();
        // Only the first part of the format decides the order: D gives day, month, year; M gives
        // month, day, year; Y gives year, month, day. A format such as "yyyy-dd-mm" is therefore
        // still read with the month second.
        const char16_t kinds[3] = {order, order == u'Y' ? u'M' : (order == u'M' ? u'D' : u'M'),
                                   order == u'Y' ? u'D' : u'Y'};
        for (int f = 0; f < 3; ++f) {
            // The separator is required between the parts, but blanks before it are skipped.
            if (f > 0 && !take(m_fs.dateSeparator)) {
                return false;
            }
            int digits = 0;
            if (!readField(kinds[f] == u'M', fields[f], digits)) {
                return false;
            }
            if (kinds[f] == u'Y') {
                yearDigits = digits;
            }
        }
        int day = 0;
        int month = 0;
        int year = 0;
        for (int f = 0; f < 3; ++f) {
            (kinds[f] == u'D' ? day : kinds[f] == u'M' ? month : year) = fields[f];
        }
        // The digits typed decide, not the value: "24" becomes 2024 and "85" becomes 1985, while
        // "0024" is kept as the year 24.
        if (yearDigits <= 2) {
            year += year < 30 ? 2000 : 1900;
        }
        // Refuses impossible days such as 31 February, as the parts have only been read as numbers
        // so far.
        const auto date = DateTime::tryEncodeDate(year, month, day);
        if (!date) {
            return false;
        }
        double time = 0.0;
        skipBlanks();
        // Whatever follows the date must be a complete time; readTime fails if text remains after
        // it.
        if (!atEnd() && !readTime(time)) {
            return false;
        }
        // Before the base day the time is taken away from the day number, because the fraction
        // counts by its size: 29 December 1899 at 06:00 is -1.25, not -0.75.
        value = date->days() < 0 ? *date - time : *date + time;
        return true;
    }

private:
    // 'D', 'M' or 'Y': the first of day, month and year in the short date format.
    char16_t dateOrder() const
    {
        const QString &format = m_fs.shortDateFormat;
        QChar quote;
        // Quoted text is passed over, so a letter inside a literal cannot be mistaken for the
        // first date part.
        for (const QChar c : format) {
            if (!quote.isNull()) {
                if (c == quote) {
                    quote = QChar();
                }
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                continue;
            }
            const char16_t u = dateFmtUpper(c);
            if (u == u'D' || u == u'M' || u == u'Y') {
                return u;
            }
        }
        // A format without any date letter is read as day first.
        return u'D';
    }

    bool atEnd() const { return m_pos >= m_text.size(); }

    void skipBlanks()
    {
        while (!atEnd() && m_text.at(m_pos) == QLatin1Char(' ')) {
            ++m_pos;
        }
    }

    bool take(QChar c)
    {
        // Blanks are consumed even when the character does not match; callers that go on after a
        // failure are not affected, since they skip blanks anyway.
        skipBlanks();
        if (atEnd() || m_text.at(m_pos) != c) {
            return false;
        }
        ++m_pos;
        return true;
    }

    bool readNumber(int &value, int &digits)
    {
        value = 0;
        digits = 0;
        while (!atEnd() && m_text.at(m_pos).unicode() >= u'0' && m_text.at(m_pos).unicode() <= u'9') {
            // Nine digits always fit in an int; a tenth makes the read fail before the
            // multiplication could overflow.
            if (digits == 9) {
                return false;
            }
            value = value * 10 + (m_text.at(m_pos).unicode() - u'0');
            ++digits;
            ++m_pos;
        }
        return digits > 0;
    }

    bool readField(bool month, int &value, int &digits)
    {
        skipBlanks();
        if (month && !atEnd() && m_text.at(m_pos).isLetter()) {
            qsizetype end = m_pos;
            // The whole run of letters must equal a name, so a name with further letters attached
            // is refused, not read in part.
            while (end < m_text.size() && m_text.at(end).isLetter()) {
                ++end;
            }
            const QStringView word = QStringView(m_text).mid(m_pos, end - m_pos);
            for (int i = 0; i < 12; ++i) {
                if (word.compare(m_fs.shortMonthNames[std::size_t(i)], Qt::CaseInsensitive) == 0 ||
                    word.compare(m_fs.longMonthNames[std::size_t(i)], Qt::CaseInsensitive) == 0) {
                    value = i + 1;
                    digits = 0;
                    m_pos = end;
                    return true;
                }
            }
            return false;
        }
        return readNumber(value, digits);
    }

    bool takeWord(const QString &word)
    {
        // An empty word has to be refused here, because every text starts with it and a blank AM
        // text in the settings would match any time.
        if (word.isEmpty() || !QStringView(m_text).mid(m_pos).startsWith(word, Qt::CaseInsensitive)) {
            return false;
        }
        m_pos += word.size();
        return true;
    }

    bool readTime(double &time)
    {
        int hour = 0;
        int minute = 0;
        int second = 0;
        int msec = 0;
        int digits = 0;
        if (!readNumber(hour, digits)) {
            return false;
        }
        bool separated = false;
        if (take(m_fs.timeSeparator)) {
            separated = true;
            skipBlanks();
            if (!readNumber(minute, digits)) {
                return false;
            }
            if (take(m_fs.timeSeparator)) {
                skipBlanks();
                if (!readNumber(second, digits)) {
                    return false;
                }
                if (take(m_fs.decimalSeparator)) {
                    // The digits are a decimal fraction, so ".5" is 500 milliseconds and ".05" is
                    // 50. More than three digits are refused, not rounded.
                    if (!readNumber(msec, digits) || digits > 3) {
                        return false;
                    }
                    for (; digits < 3; ++digits) {
                        msec *= 10;
                    }
                }
            }
        }
        skipBlanks();
        int marker = 0; // 1 AM, 2 PM
        // The longer "AM" is tried before "A"; otherwise the M would be left over and the end test
        // below would fail. PM works the same way.
        if (takeWord(m_fs.timeAMString) || takeWord(QStringLiteral("AM")) || takeWord(QStringLiteral("A"))) {
            marker = 1;
        } else if (takeWord(m_fs.timePMString) || takeWord(QStringLiteral("PM")) ||
                   takeWord(QStringLiteral("P"))) {
            marker = 2;
        }
        skipBlanks();
        // A lone number is not a time: "5" is refused, while "5:00" and "5 PM" are accepted.
        if (!atEnd() || (!separated && marker == 0)) {
            return false;
        }
        if (marker != 0) {
            // With a marker the hour may not exceed 12, so "13:00 PM" is refused.
            if (hour > 12) {
                return false;
            }
            // 5 PM becomes 17 and 12 PM stays 12, while 12 AM becomes 0.
            if (marker == 2 && hour < 12) {
                hour += 12;
            } else if (marker == 1 && hour == 12) {
                hour = 0;
            }
        }
        // The upper limits are checked here, so minute 75 is read as a number above and refused at
        // this point.
        const auto t = DateTime::tryEncodeTime(hour, minute, second, msec);
        if (!t) {
            return false;
        }
        time = t->days();
        return true;
    }

    const QString &m_text;
    const FormatSettings &m_fs;
    qsizetype m_pos = 0;
};

} // namespace

// Both ways start at level 1, so "c" and the empty pattern have the same depth left for the
// settings' formats.
QString formatDateTime(const QString &pattern, DateTime value, const FormatSettings &fs)
{
    DateFmtWriter writer(fs, value);
    if (pattern.isEmpty()) {
        writer.appendShortDateAndTime(1);
    } else {
        writer.append(pattern, 1);
    }
    return writer.text();
}

QString dateToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(QStringLiteral("ddddd"), value, fs);
}

QString timeToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(QStringLiteral("tt"), value, fs);
}

QString dateTimeToStr(DateTime value, const FormatSettings &fs)
{
    return formatDateTime(QStringLiteral("c"), value, fs);
}

bool tryStrToDateTime(const QString &text, DateTime &value, const FormatSettings &fs)
{
    // The trimmed copy is a local that lives until read returns, as the scanner only refers to it.
    const QString trimmed = trimControls(text);
    if (trimmed.isEmpty()) {
        return false;
    }
    DateFmtScanner scanner(trimmed, fs);
    return scanner.read(value);
}

DateTime strToDateTime(const QString &text, const FormatSettings &fs)
{
    DateTime value;
    if (!tryStrToDateTime(text, value, fs)) {
        throw ConversionError(QStringLiteral("'%1' no es una fecha válida").arg(text));
    }
    return value;
}

QString dateTimeToIsoText(DateTime value)
{
    // Tested before decoding, so the empty date gives an empty text and does not reach the error
    // for values outside the calendar.
    if (value.isEmpty()) {
        return QString();
    }
    const DateFmtParts p = dateFmtDecode(value);
    if (!p.valid) {
        throw ConversionError(QStringLiteral("'%1' no es una fecha válida").arg(value.days()));
    }
    return numeroConCeros(p.year, 4) + QLatin1Char('-') + numeroConCeros(p.month, 2) + QLatin1Char('-') +
           numeroConCeros(p.day, 2) + QLatin1Char('T') + numeroConCeros(p.hour, 2) + QLatin1Char(':') +
           numeroConCeros(p.minute, 2) + QLatin1Char(':') + numeroConCeros(p.second, 2) + QLatin1Char('.') +
           numeroConCeros(p.msec, 3) + QLatin1Char('Z');
}

bool tryIsoTextToDateTimeExact(QStringView t, DateTime &value)
{
    qsizetype i = 0;
    // Reads exactly count ASCII digits and moves on only if all of them are there. Signs and
    // blanks are refused, so "2024-3-05" fails at the month.
    const auto number = [&](int count, int &out) {
        if (i + count > t.size()) {
            return false;
        }
        out = 0;
        for (int k = 0; k < count; ++k) {
            const char16_t c = t[i + k].unicode();
            if (c < u'0' || c > u'9') {
                return false;
            }
            out = out * 10 + (c - u'0');
        }
        i += count;
        return true;
    };
    const auto skip = [&](char16_t c) {
        if (i < t.size() && t[i] == c) {
            ++i;
            return true;
        }
        return false;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    int offsetMinutes = 0;
    if (!number(4, year) || !skip(u'-') || !number(2, month) || !skip(u'-') || !number(2, day)) {
        return false;
    }
    if (skip(u'T')) {
        if (!number(2, hour) || !skip(u':') || !number(2, minute)) {
            return false;
        }
        if (skip(u':')) {
            if (!number(2, second)) {
                return false;
            }
            if (skip(u'.') || skip(u',')) {
                int count = 0;
                // Any number of fraction digits is consumed, but only three count: ".123987" gives
                // 123, cut and not rounded, and ".5" is filled up to 500.
                for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, ++count) {
                    if (count < 3) {
                        msec = msec * 10 + (t[i].unicode() - u'0');
                    }
                }
                if (count == 0) {
                    return false;
                }
                for (; count < 3; ++count) {
                    msec *= 10;
                }
            }
        }
        // The offset is looked for only when there is no Z, so a text with both stops here and
        // fails the end test below.
        if (!skip(u'Z') && i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
            const int sign = t[i] == u'-' ? -1 : 1;
            ++i;
            int offsetHours = 0;
            int offsetRest = 0;
            if (!number(2, offsetHours)) {
                return false;
            }
            // Accepts "+05:30", "+0530" and "+05". After a colon the minutes are required; without
            // one they are read only if text remains.
            if (skip(u':') ? !number(2, offsetRest) : (i < t.size() && !number(2, offsetRest))) {
                return false;
            }
            if (offsetHours > 23 || offsetRest > 59) {
                return false;
            }
            // The sign covers hours and minutes together: "-03:30" is -210, not -150.
            offsetMinutes = sign * (offsetHours * 60 + offsetRest);
        }
    }
    // Text left unread fails here, together with hours, minutes and seconds that have two digits
    // but are out of range.
    if (i != t.size() || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid()) {
        return false;
    }
    // UTC is the local time minus the offset: 10:00+02:00 becomes 08:00. This can change the day,
    // and even the year.
    const QDateTime utc = QDateTime(date, QTime(hour, minute, second, msec), QTimeZone::utc())
                              .addSecs(-qint64(offsetMinutes) * 60);
    // Checked again after the shift, because 9999-12-31T23:30-01:00 is a valid date as written but
    // falls in the year 10000 in UTC.
    if (utc.date().year() < 1 || utc.date().year() > 9999) {
        return false;
    }
    value = DateTime::fromQDateTime(utc);
    return true;
}

bool tryIsoTextToDateTime(const QString &text, DateTime &value)
{
    const QString trimmed = trimControls(text);
    // Blank input succeeds with the empty date; the exact reader would refuse it, so it has to be
    // handled before the call.
    if (trimmed.isEmpty()) {
        value = DateTime();
        return true;
    }
    return tryIsoTextToDateTimeExact(trimmed, value);
}

DateTime isoTextToDateTime(const QString &text)
{
    DateTime value;
    if (!tryIsoTextToDateTime(text, value)) {
        throw ConversionError(QStringLiteral("'%1' no es una fecha válida").arg(text));
    }
    return value;
}

} // namespace cardo
