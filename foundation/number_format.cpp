/*
 * Turns floats and amounts into text, by a pattern, with fixed decimals or in a general form, and
 * reads floats back. The writing functions first reduce the value to DecimalDigits, so rounding
 * and layout work on decimal digits and are shared by both number types. A pattern goes through
 * numFmtParsed, which splits and analyses it, then numFmtPattern picks a section and numFmtSection
 * rounds for it before numFmtEmit writes. The general form has one writer, numFmtGeneralChars,
 * behind both the string and the buffer functions. Reading goes through numFmtRead, which checks
 * the syntax itself before converting. The only state kept between calls is the last analysed
 * pattern of each thread.
 */
#include "foundation/number_format.h"

#include "foundation/error.h"
#include "foundation/rounding.h"
#include "foundation/text_utils.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace cardo {

namespace {

// The text being built: a stack buffer for the usual short texts, turned into a QString once.
class NumFmtOut final
{
public:
    NumFmtOut &operator+=(QChar c)
    {
        m_buf.append(c);
        return *this;
    }
    NumFmtOut &operator+=(QLatin1Char c)
    {
        m_buf.append(QChar(c));
        return *this;
    }
    NumFmtOut &operator+=(QStringView text)
    {
        m_buf.append(text.data(), text.size());
        return *this;
    }
    QString toString() const { return QString(m_buf.constData(), m_buf.size()); }

private:
    // Texts longer than 64 characters still work; the array then moves to the heap.
    QVarLengthArray<QChar, 64> m_buf;
};

// One section of a number pattern, as a range of the pattern text and what its digit
// positions ask for.
struct NumFmtSection final
{
    // Half-open range: end is the position of the closing ";" or the end of the pattern. For
    // "#,##0.00#" the counts below become intPlaces 4, forcedInt 1, decPlaces 3 and forcedDec 2.
    qsizetype begin = 0;
    qsizetype end = 0;
    int intPlaces = 0;
    int forcedInt = 0;
    int decPlaces = 0;
    int forcedDec = 0;
    bool grouping = false;
    bool scientific = false;
    // -1 matches no position, so numFmtEmit takes the exponent branch in scientific sections only.
    qsizetype expAt = -1;  // position of the "E"/"e"
    qsizetype expEnd = -1; // first position after the exponent's digits
    int expDigits = 0;
    bool expPlus = false;

    bool isEmpty() const { return begin == end; }
};

struct NumFmtSections final
{
    NumFmtSection section[3];
    int count = 0;
};

bool numFmtIsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Position of the quote that closes the one at `open`, or `end` when it is never closed.
qsizetype numFmtCloseQuote(const QString &p, qsizetype open, qsizetype end)
{
    // Doubled quotes have no special meaning: the first character equal to the opening one closes
    // the text, and the other kind of quote may stand inside it.
    const QChar q = p.at(open);
    qsizetype i = open + 1;
    while (i < end && p.at(i) != q) {
        ++i;
    }
    return i;
}

// Splits at the ";" outside quotes. There is at least one section, even for an empty pattern, and
// whatever follows a third ";" is ignored.
NumFmtSections numFmtSplit(const QString &p)
{
    NumFmtSections s;
    const qsizetype n = p.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n && s.count < 3) {
        const QChar c = p.at(i);
        if (numFmtIsQuote(c)) {
            i = numFmtCloseQuote(p, i, n) + 1;
            continue;
        }
        if (c == QLatin1Char(';')) {
            s.section[s.count].begin = start;
            s.section[s.count].end = i;
            ++s.count;
            start = i + 1;
        }
        ++i;
    }
    // The last section has no ";" after it. An unclosed quote has left i at n + 1, so the end is
    // cut back to n.
    if (s.count < 3) {
        s.section[s.count].begin = start;
        s.section[s.count].end = qMin(i, n);
        ++s.count;
    }
    return s;
}

bool numFmtIsPlace(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// An exponent is taken only where it follows a digit position (or the point after one) and
// is followed by a sign and at least one "0"; anywhere else "E" is plain text.
bool numFmtExponentAt(const QString &p, qsizetype i, qsizetype begin, qsizetype end, bool placeSeen)
{
    // These checks come first because they keep the reads at i - 1, i + 1 and i + 2 inside the
    // section.
    if (!placeSeen || i == begin || i + 2 >= end) {
        return false;
    }
    const QChar prev = p.at(i - 1);
    const QChar sign = p.at(i + 1);
    return (numFmtIsPlace(prev) || prev == QLatin1Char('.')) &&
           (sign == QLatin1Char('+') || sign == QLatin1Char('-')) && p.at(i + 2) == QLatin1Char('0');
}

// Fills in the counts of a section whose begin and end are already set. It must skip quotes and
// recognise the exponent just as numFmtEmit walks the text, or places would be counted that are
// not written.
void numFmtAnalyse(const QString &p, NumFmtSection &s)
{
    bool inDecimals = false;
    int firstIntZero = -1;
    int lastDecZero = 0;
    for (qsizetype i = s.begin; i < s.end; ++i) {
        const QChar c = p.at(i);
        if (numFmtIsQuote(c)) {
            i = numFmtCloseQuote(p, i, s.end);
        } else if (numFmtIsPlace(c)) {
            if (!inDecimals) {
                if (c == QLatin1Char('0') && firstIntZero < 0) {
                    // Holds how many places stand before the first "0"; from there to the point
                    // all are forced, so "#0#" has 3 places of which 2 are forced.
                    firstIntZero = s.intPlaces;
                }
                ++s.intPlaces;
            } else {
                ++s.decPlaces;
                if (c == QLatin1Char('0')) {
                    lastDecZero = s.decPlaces;
                }
            }
        } else if (c == QLatin1Char('.')) {
            inDecimals = true;
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) &&
                   numFmtExponentAt(p, i, s.begin, s.end, s.intPlaces + s.decPlaces > 0)) {
            s.scientific = true;
            s.expAt = i;
            s.expPlus = p.at(i + 1) == QLatin1Char('+');
            qsizetype j = i + 2;
            while (j < s.end && p.at(j) == QLatin1Char('0')) {
                ++j;
            }
            // Caps the zero padding at four digits, while expEnd still skips the whole run of
            // zeros.
            s.expDigits = int(qMin<qsizetype>(j - (i + 2), 4));
            s.expEnd = j;
            break;
        }
    }
    s.forcedInt = firstIntZero >= 0 ? s.intPlaces - firstIntZero : 0;
    s.forcedDec = lastDecZero;
}

// Writes one section for the digits (already rounded, sign dropped). `exponent` is used by
// scientific sections only.
void numFmtEmit(NumFmtOut &out, const QString &p, const NumFmtSection &s, const DecimalDigits &d,
                int exponent, const FormatSettings &fs)
{
    // The integer digits rarely match the places one to one. len is how many the value has,
    // totalLen how many are printed, lead how many of those are filling zeros, and offset the
    // surplus over the pattern's places. 1234 under "#,0" has offset 2: the first place writes
    // "1,23" and the second "4". 5 under "#,##0" has offset -3, so the first three places write
    // nothing.
    const int len = qMax(d.pointPos, 0);
    const int totalLen = s.scientific ? qMax(1, s.intPlaces) : qMax(len, s.forcedInt);
    const int lead = totalLen - len;
    const int offset = totalLen - s.intPlaces;
    const int significantDecimals = qBound(0, d.count - d.pointPos, s.decPlaces);
    // Forced places print even without a digit, optional ones only up to the last digit held: 1.5
    // under "0.00#" gives "1.50".
    const int printedDec = qMax(s.forcedDec, significantDecimals);

    auto emitInt = [&](int k) {
        out += QLatin1Char(k < lead ? '0' : d.digitAt(k - lead));
        // The separator is written after a digit with a multiple of three digits still to come, so
        // its place depends on the number and not on where the pattern has its ",".
        if (s.grouping && !s.scientific && k < totalLen - 1 && (totalLen - 1 - k) % 3 == 0) {
            out += fs.thousandSeparator;
        }
    };
    auto emitAllInt = [&](int upTo) {
        for (int k = 0; k <= upTo; ++k) {
            emitInt(k);
        }
    };

    int intSeen = 0;
    int decSeen = 0;
    bool pointSeen = false;
    for (qsizetype i = s.begin; i < s.end; ++i) {
        const QChar c = p.at(i);
        // Tested before the other characters, as the "E" would otherwise be copied as plain text.
        if (i == s.expAt) {
            out += c;
            // A negative exponent shows its sign under "E+" and "E-" alike; a positive one shows
            // "+" under "E+" only.
            if (exponent < 0) {
                out += QLatin1Char('-');
            } else if (s.expPlus) {
                out += QLatin1Char('+');
            }
            const QString digits = QString::number(exponent < 0 ? -exponent : exponent);
            for (qsizetype z = digits.size(); z < s.expDigits; ++z) {
                out += QLatin1Char('0');
            }
            out += digits;
            // The loop's own step then lands on the first character after the exponent.
            i = s.expEnd - 1;
            continue;
        }
        if (numFmtIsQuote(c)) {
            const qsizetype close = numFmtCloseQuote(p, i, s.end);
            // The quotes are dropped; an unclosed one copies everything up to the end of the
            // section.
            out += QStringView(p).mid(i + 1, close - i - 1);
            i = close;
        } else if (numFmtIsPlace(c)) {
            if (!pointSeen) {
                // The first place also writes all surplus digits, so a number longer than its
                // pattern is not cut.
                if (intSeen == 0) {
                    emitAllInt(offset);
                } else if (offset + intSeen >= 0) {
                    emitInt(offset + intSeen);
                }
                ++intSeen;
            } else {
                ++decSeen;
                if (decSeen <= printedDec) {
                    out += QLatin1Char(d.decimalAt(decSeen));
                }
            }
        } else if (c == QLatin1Char('.')) {
            if (!pointSeen) {
                pointSeen = true;
                // 12.5 under ".00" gives "12.50" and 0.5 gives ".50". A section with neither place
                // nor point, such as "Cero", writes its text alone.
                if (s.intPlaces == 0) {
                    // No integer position: the integer digits still go before the point.
                    emitAllInt(totalLen - 1);
                }
                // With no decimals to print the separator is left out: 5 under "#.##" gives "5".
                if (printedDec > 0) {
                    out += fs.decimalSeparator;
                }
            }
        } else if (c != QLatin1Char(',')) {
            out += c;
        }
    }
}

// Formats a section: rounds the digits to its decimals (for a scientific section, around its
// integer digits) and writes it.
void numFmtSection(NumFmtOut &out, const QString &p, const NumFmtSection &s, DecimalDigits d,
                   const FormatSettings &fs)
{
    // Stays 0 for a zero value, whose digits have no leading position to count from.
    int exponent = 0;
    if (s.scientific) {
        const int intDigits = qMax(1, s.intPlaces);
        if (!d.isZero()) {
            // Moves the point behind the section's integer places and keeps the shift as the
            // exponent: 12345 under "0.00E+00" becomes 1.2345 with exponent 4, then "1.23E+04".
            exponent = d.pointPos - intDigits;
            d.pointPos = intDigits;
            roundDigitsHalfAway(d, s.decPlaces);
            // Rounding may carry into a new digit: 9.996 under "0.00E+00" becomes 10.00, which is
            // brought back to "1.00E+01".
            if (d.pointPos > intDigits) {
                ++exponent;
                d.pointPos = intDigits;
            }
        }
    } else {
        roundDigitsHalfAway(d, s.decPlaces);
    }
    numFmtEmit(out, p, s, d, exponent, fs);
}

// The general text of the digits: fixed notation, or scientific when allowed and the point
// lies too far from the digits. Written into out, which has room for kNumberCharsCapacity
// characters: floats' digits are 15 at most with the point at most 15 places after them or 3
// before them, amounts' at most 19 with 4 decimals; the writer never passes the room anyway.
int numFmtGeneralChars(const DecimalDigits &d, char16_t separator, bool allowExponent, char16_t *out)
{
    // Returns the count of characters written and adds no terminator, so callers must pass that
    // length on.
    int n = 0;
    const auto put = [out, &n](char16_t c) {
        if (n < kNumberCharsCapacity) {
            out[n++] = c;
        }
    };
    // Leaving here before the sign is looked at keeps a negative zero from printing as "-0".
    if (d.isZero()) {
        put(u'0');
        return n;
    }
    if (d.negative) {
        put(u'-');
    }
    // pointPos is the count of digits before the point: 10^15 has 16 and gives "1E15", 0.0001 has
    // -3 and stays fixed, 0.00001 has -4 and gives "1E-5".
    if (allowExponent && (d.pointPos > 15 || d.pointPos < -3)) {
        put(char16_t(d.digits[0]));
        if (d.count > 1) {
            put(separator);
            for (int i = 1; i < d.count; ++i) {
                put(char16_t(d.digits[i]));
            }
        }
        put(u'E');
        // The mantissa has one digit before its point, hence one less than pointPos.
        int exponent = d.pointPos - 1;
        if (exponent < 0) {
            put(u'-');
            exponent = -exponent;
        }
        // The exponent's digits come out lowest first, so they are collected here and written
        // backwards.
        char16_t reversed[12];
        int k = 0;
        do {
            reversed[k++] = char16_t(u'0' + exponent % 10);
            exponent /= 10;
        } while (exponent != 0);
        while (k > 0) {
            put(reversed[--k]);
        }
        return n;
    }
    if (d.pointPos <= 0) {
        put(u'0');
    } else {
        for (int i = 0; i < d.pointPos; ++i) {
            put(char16_t(d.digitAt(i)));
        }
    }
    // Also right below 0.1: for 0.05 the single digit and a pointPos of -1 give two decimals, "0"
    // and "5". A whole number gives zero or less and gets no separator.
    const int decimals = d.count - d.pointPos;
    if (decimals > 0) {
        put(separator);
        for (int place = 1; place <= decimals; ++place) {
            put(char16_t(d.decimalAt(place)));
        }
    }
    return n;
}

QString numFmtGeneral(const DecimalDigits &d, QChar separator, bool allowExponent)
{
    char16_t chars[kNumberCharsCapacity];
    return QString::fromUtf16(chars, numFmtGeneralChars(d, separator.unicode(), allowExponent, chars));
}

// Expects a value that is not finite, as anything else would come out as an infinity. The words
// must stay equal to those of numFmtNonFinite, since floatToStr uses these and formatFloat the
// others.
int numFmtNonFiniteChars(double value, char16_t *out)
{
    const std::string_view text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    std::copy(text.begin(), text.end(), out);
    return int(text.size());
}

QString numFmtNonFinite(double value)
{
    // Not-a-number has to be tested first: it compares false with 0 and would otherwise read
    // "INF".
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The pattern translator shared by floats and amounts; `d` holds the unrounded digits.
// The sections of a pattern, analysed. Screens format whole columns with one pattern, so the
// last pattern of each thread is kept.
const NumFmtSections &numFmtParsed(const QString &p)
{
    // Sections are offsets into the pattern, so they serve any equal text, and they don't depend
    // on the format settings, which therefore need not be part of the key.
    struct Cache
    {
        QString pattern;
        NumFmtSections sections;
        bool valid = false;
    };
    // One cache per thread needs no lock. The reference returned holds its contents until the same
    // thread asks for another pattern, so callers must not keep it.
    thread_local Cache cache;
    if (!cache.valid || cache.pattern != p) {
        cache.pattern = p;
        cache.sections = numFmtSplit(p);
        for (int i = 0; i < cache.sections.count; ++i) {
            numFmtAnalyse(p, cache.sections.section[i]);
        }
        // Set last, and needed because an empty pattern equals the initial text of a cache not yet
        // filled.
        cache.valid = true;
    }
    return cache.sections;
}

// Chooses the section. Whether the value counts as zero is decided by the first section's
// decimals, whichever section is then used: -0.004 under "0.00;(0.000)" prints "0.00".
QString numFmtPattern(const QString &p, const DecimalDigits &d, const FormatSettings &fs)
{
    const NumFmtSections &ss = numFmtParsed(p);
    const NumFmtSection &first = ss.section[0];
    DecimalDigits rounded = d;
    // In a scientific section the decimals belong to the mantissa; rounding the plain value to
    // them would turn 0.001 under "0.00E+00" into zero.
    if (!first.scientific) {
        roundDigitsHalfAway(rounded, first.decPlaces);
    }
    NumFmtOut out;
    if (rounded.isZero()) {
        const bool zeroSection = ss.count > 2 && !ss.section[2].isEmpty();
        // Fresh digits carry neither the sign nor any remains of the rounded value.
        numFmtSection(out, p, zeroSection ? ss.section[2] : first, DecimalDigits(), fs);
        return out.toString();
    }
    if (d.negative && ss.count > 1 && !ss.section[1].isEmpty()) {
        // Gets the unrounded digits, because the negative section may ask for more decimals than
        // the first. Rounding twice could also shift a half.
        numFmtSection(out, p, ss.section[1], d, fs);
        return out.toString();
    }
    if (d.negative) {
        out += QLatin1Char('-');
    }
    numFmtSection(out, p, first, rounded, fs);
    return out.toString();
}

// Such a pattern gives the general text for all values; its negative and zero sections are not
// looked at.
bool numFmtFirstSectionEmpty(const QString &p)
{
    return p.isEmpty() || p.at(0) == QLatin1Char(';');
}

// Takes the digits by value because rounding changes them. The pointPos used below must be the one
// after rounding, as a carry can add a digit: 9.99 with one decimal gives "10.0".
QString numFmtFixed(DecimalDigits d, int decimals, bool grouped, const FormatSettings &fs)
{
    decimals = qBound(0, decimals, 18);
    roundDigitsHalfAway(d, decimals);
    QString out;
    out.reserve(qMax(d.pointPos, 1) + decimals + 8);
    // Tested on the rounded digits, so -0.004 with two decimals gives "0.00".
    if (d.negative && !d.isZero()) {
        out += QLatin1Char('-');
    }
    // At least one integer digit is printed; below 1 the lead is 1 and supplies the "0" before the
    // separator.
    const int len = qMax(d.pointPos, 1);
    const int lead = len - qMax(d.pointPos, 0);
    for (int k = 0; k < len; ++k) {
        out += QLatin1Char(k < lead ? '0' : d.digitAt(k - lead));
        if (grouped && k < len - 1 && (len - 1 - k) % 3 == 0) {
            out += fs.thousandSeparator;
        }
    }
    if (decimals > 0) {
        out += fs.decimalSeparator;
        for (int place = 1; place <= decimals; ++place) {
            out += QLatin1Char(d.decimalAt(place));
        }
    }
    return out;
}

// Reads [sign] digits [separator digits] [exponent]; at least one digit, nothing else.
bool numFmtRead(QStringView t, QChar separator, bool allowExponent, double &value)
{
    // std::from_chars wants plain characters with "." as the point, so the accepted text is
    // rebuilt here with the caller's separator replaced.
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        // The sign is kept aside and applied at the end, because std::from_chars refuses a leading
        // "+".
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    bool nonZeroInteger = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // Compares with the ASCII digits, so digits of other scripts end the number and the text
        // is refused.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii += char(c.unicode());
            ++digits;
            // Lets an out-of-range number without exponent be told apart below: too large if it
            // has a nonzero integer digit, too small otherwise.
            if (!point && c != QLatin1Char('0')) {
                nonZeroInteger = true;
            }
        } else if (c == separator && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    // Counts digits on both sides of the separator, so ".5" passes while a lone sign or separator
    // does not.
    if (digits == 0) {
        return false;
    }
    if (i < t.size() && allowExponent && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            ascii += char(t[i].unicode());
            ++i;
        }
        int expDigits = 0;
        for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
            ascii += char(t[i].unicode());
            ++expDigits;
        }
        if (expDigits == 0) {
            return false;
        }
        nonZeroInteger = true; // a range error with an exponent is decided by its sign below
    }
    // Anything left over refuses the text: a second separator, a blank, a grouping mark, or an
    // exponent where none is allowed.
    if (i != t.size()) {
        return false;
    }
    double result = 0.0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    if (res.ec == std::errc::result_out_of_range) {
        // The range error doesn't say which end was passed. On the wire "1e-400" is read as 0,
        // while "1e400" is refused.
        const bool tiny = allowExponent ? ascii.find("e-") != std::string::npos : !nonZeroInteger;
        if (!tiny) {
            return false;
        }
        result = 0.0;
    } else if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) {
        return false;
    }
    // Written on success only; after a false return the caller's variable is unchanged.
    value = negative ? -result : result;
    return true;
}

} // namespace

QString formatFloat(const QString &pattern, double value, const FormatSettings &fs)
{
    // Comes before the pattern is looked at, since these values have no digits to lay out.
    if (!std::isfinite(value)) {
        return numFmtNonFinite(value);
    }
    if (numFmtFirstSectionEmpty(pattern)) {
        return floatToStr(value, fs);
    }
    return numFmtPattern(pattern, decimalDigits15(value), fs);
}

// Needs no test for non-finite values, as an amount is a scaled integer.
QString formatCurr(const QString &pattern, Currency value, const FormatSettings &fs)
{
    if (numFmtFirstSectionEmpty(pattern)) {
        return currToStr(value, fs);
    }
    return numFmtPattern(pattern, decimalDigitsOf(value), fs);
}

QString formatFixedFloat(double value, int decimals, bool grouped, const FormatSettings &fs)
{
    if (!std::isfinite(value)) {
        return numFmtNonFinite(value);
    }
    return numFmtFixed(decimalDigits15(value), decimals, grouped, fs);
}

QString formatFixedCurr(Currency value, int decimals, bool grouped, const FormatSettings &fs)
{
    return numFmtFixed(decimalDigitsOf(value), decimals, grouped, fs);
}

QString formatFixedDigits(const DecimalDigits &digits, int decimals, bool grouped, const FormatSettings &fs)
{
    return numFmtFixed(digits, decimals, grouped, fs);
}

// Uses the buffer function, so the string and the buffer forms can't drift apart.
QString floatToStr(double value, const FormatSettings &fs)
{
    char16_t chars[kNumberCharsCapacity];
    return QString::fromUtf16(chars, floatToChars(value, chars, fs));
}

QString currToStr(Currency value, const FormatSettings &fs)
{
    char16_t chars[kNumberCharsCapacity];
    return QString::fromUtf16(chars, currToChars(value, chars, fs));
}

int floatToChars(double value, char16_t *out, const FormatSettings &fs)
{
    if (!std::isfinite(value)) {
        return numFmtNonFiniteChars(value, out);
    }
    return numFmtGeneralChars(decimalDigits15(value), fs.decimalSeparator.unicode(), true, out);
}

// Exponents are switched off, so even the largest amount is written out in full.
int currToChars(Currency value, char16_t *out, const FormatSettings &fs)
{
    return numFmtGeneralChars(decimalDigitsOf(value), fs.decimalSeparator.unicode(), false, out);
}

QString floatToWireText(double value)
{
    if (!std::isfinite(value)) {
        return numFmtNonFinite(value);
    }
    return numFmtGeneral(decimalDigits15(value), QLatin1Char('.'), true);
}

// Doesn't trim, unlike tryStrToFloat: a blank at either end makes the text invalid.
bool tryWireTextToFloat(const QString &text, double &value)
{
    return numFmtRead(QStringView(text), QLatin1Char('.'), true, value);
}

bool tryStrToFloat(const QString &text, double &value, const FormatSettings &fs)
{
    // The view must not outlive the trimmed text, which is why both are used within this one
    // expression.
    return numFmtRead(QStringView(trimControls(text)), fs.decimalSeparator, false, value);
}

double strToFloat(const QString &text, const FormatSettings &fs)
{
    double value = 0;
    if (!tryStrToFloat(text, value, fs)) {
        // Quotes the text as it was passed in, before trimming.
        throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(text));
    }
    return value;
}

} // namespace cardo
