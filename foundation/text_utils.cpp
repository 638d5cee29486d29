#include "foundation/text_utils.h"

#include <limits>

namespace cardo {

QString trimControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32) {
        ++start;
    }
    while (end > start && text.at(end - 1).unicode() <= 32) {
        --end;
    }
    return text.mid(start, end - start);
}

bool textoLleno(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 32) {
            return true;
        }
    }
    return false;
}

bool textoVacio(const QString &text)
{
    return !textoLleno(text);
}

bool tryTextoAEntero(const QString &text, int &value)
{
    const QString t = trimControls(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < t.size() && t.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t.at(i) == QLatin1Char('0')
               && (t.at(i + 1) == QLatin1Char('x') || t.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) {
        return false;
    }
    qint64 result = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        result = result * base + digit;
        if (result > qint64(std::numeric_limits<int>::max()) + 1) {
            return false;
        }
    }
    if (base == 16 && !negative && result <= 0xFFFFFFFFLL) {
        // Hexadecimal texts may write the whole 32 bits, as the platform allows.
        value = int(quint32(result));
        return true;
    }
    if (negative) {
        result = -result;
    }
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min()) {
        return false;
    }
    value = int(result);
    return true;
}

int textoAEntero(const QString &text)
{
    int value = 0;
    return tryTextoAEntero(text, value) ? value : 0;
}

QString rellenaNumeroIzq(qint64 value, int n, const QString &fill)
{
    QString digits = QString::number(value);
    if (fill.isEmpty()) {
        return digits;
    }
    const bool zeroFill = fill.count(QLatin1Char('0')) == fill.size();
    QString sign;
    if (zeroFill && value < 0) {
        sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    while (sign.size() + digits.size() < n) {
        digits.prepend(fill);
    }
    return sign + digits;
}

QString numeroConCeros(qint64 value, int n)
{
    return rellenaNumeroIzq(value, n, QStringLiteral("0"));
}

bool esSigno(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 42) || u == 44 || u == 46 || u == 47 || u == 58 || u == 59 || u == 60 || u == 62
           || u == 63 || u == 64 || (u >= 91 && u <= 96) || u == 124 || u == 191;
}

QString quitaSignos(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!esSigno(c)) {
            result.append(c);
        }
    }
    return result;
}

bool tieneSignos(const QString &text)
{
    for (const QChar c : text) {
        if (esSigno(c)) {
            return true;
        }
    }
    return false;
}

} // namespace cardo
