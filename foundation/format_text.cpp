#include "foundation/format_text.h"

#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/rounding.h"

namespace cardo {

namespace {

// Widths and precisions beyond this are taken as a broken pattern, not as a request for
// megabytes of blanks.
constexpr int kFmtTextMaxWidth = 65535;

[[noreturn]] void fmtTextInvalid(const QString &pattern)
{
    throw ConversionError(
        QStringLiteral("Formato '%1' inválido o incompatible con el argumento").arg(pattern));
}

[[noreturn]] void fmtTextMissing(const QString &pattern)
{
    throw ConversionError(QStringLiteral("No hay argumento para el formato '%1'").arg(pattern));
}

bool fmtTextIsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The money text of the settings: the sign goes where the negative format puts it.
QString fmtTextMoney(const QString &number, bool negative, const FormatSettings &fs)
{
    static const char *const positive[4] = {"$1", "1$", "$ 1", "1 $"};
    static const char *const negativeForms[16] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                  "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                  "$ -1", "1- $", "($ 1)", "(1 $)"};
    const char *form =
        negative ? negativeForms[qBound(0, fs.negCurrFormat, 15)] : positive[qBound(0, fs.currencyFormat, 3)];
    QString out;
    out.reserve(number.size() + fs.currencyString.size() + 3);
    for (const char *p = form; *p != '\0'; ++p) {
        if (*p == '$') {
            out += fs.currencyString;
        } else if (*p == '1') {
            out += number;
        } else {
            out += QLatin1Char(*p);
        }
    }
    return out;
}

QString fmtTextNumber(const FormatArg &arg, int decimals, bool grouped, const QString &pattern,
                      const FormatSettings &fs)
{
    if (arg.isFloat()) {
        return formatFixedFloat(arg.toFloat(), decimals, grouped, fs);
    }
    if (arg.isCurrency()) {
        return formatFixedCurr(arg.currency(), decimals, grouped, fs);
    }
    if (arg.isInteger()) {
        return formatFixedDigits(decimalDigitsOfScaled(arg.integer(), 0), decimals, grouped, fs);
    }
    fmtTextInvalid(pattern);
}

QString fmtTextRun(const QString &pattern, const FormatArg *args, qsizetype argCount,
                   const FormatSettings &fs)
{
    QString out;
    out.reserve(pattern.size() + 16 * argCount);
    qsizetype next = 0;
    const qsizetype n = pattern.size();
    qsizetype i = 0;

    auto takeArg = [&]() -> const FormatArg & {
        if (next < 0 || next >= argCount) {
            fmtTextMissing(pattern);
        }
        return args[next++];
    };
    // A number of the specifier, or "*" for the next argument. A negative number from an
    // argument counts as present but unset (-1).
    struct FmtTextNumber
    {
        bool present = false;
        int value = -1;
    };
    auto readNumber = [&]() -> FmtTextNumber {
        if (i < n && pattern.at(i) == QLatin1Char('*')) {
            ++i;
            const FormatArg &a = takeArg();
            if (!a.isInteger() || a.integer() > kFmtTextMaxWidth) {
                fmtTextInvalid(pattern);
            }
            return {true, a.integer() < 0 ? -1 : int(a.integer())};
        }
        if (i >= n || !fmtTextIsDigit(pattern.at(i))) {
            return {};
        }
        qint64 value = 0;
        while (i < n && fmtTextIsDigit(pattern.at(i))) {
            value = value * 10 + (pattern.at(i).unicode() - u'0');
            if (value > kFmtTextMaxWidth) {
                fmtTextInvalid(pattern);
            }
            ++i;
        }
        return {true, int(value)};
    };

    while (i < n) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n) {
            fmtTextInvalid(pattern);
        }
        if (pattern.at(i) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        FmtTextNumber first = readNumber();
        if (first.present && i < n && pattern.at(i) == QLatin1Char(':')) {
            if (first.value < 0) {
                fmtTextInvalid(pattern);
            }
            next = first.value;
            ++i;
            first = {};
        }
        bool left = false;
        int width = first.value;
        if (!first.present) {
            if (i < n && pattern.at(i) == QLatin1Char('-')) {
                left = true;
                ++i;
            }
            width = readNumber().value;
        }
        int precision = -1;
        if (i < n && pattern.at(i) == QLatin1Char('.')) {
            ++i;
            const FmtTextNumber read = readNumber();
            precision = read.present ? read.value : 0;
        }
        if (i >= n) {
            fmtTextInvalid(pattern);
        }
        const char16_t type = pattern.at(i).toLower().unicode();
        ++i;
        const FormatArg &arg = takeArg();
        QString text;
        switch (type) {
        case u'd': {
            if (!arg.isInteger()) {
                fmtTextInvalid(pattern);
            }
            const qint64 v = arg.integer();
            const quint64 magnitude = v < 0 ? quint64(0) - quint64(v) : quint64(v);
            const QString digits = QString::number(magnitude);
            if (v < 0) {
                text += QLatin1Char('-');
            }
            for (qsizetype z = digits.size(); z < precision; ++z) {
                text += QLatin1Char('0');
            }
            text += digits;
            break;
        }
        case u's':
            if (!arg.isText()) {
                fmtTextInvalid(pattern);
            }
            text = precision >= 0 ? arg.text().left(precision) : arg.text();
            break;
        case u'f':
            text = fmtTextNumber(arg, precision >= 0 ? precision : 2, false, pattern, fs);
            break;
        case u'n':
            text = fmtTextNumber(arg, precision >= 0 ? precision : 2, true, pattern, fs);
            break;
        case u'm': {
            text = fmtTextNumber(arg, precision >= 0 ? precision : fs.currencyDecimals, true, pattern, fs);
            const bool negative = text.startsWith(QLatin1Char('-'));
            text = fmtTextMoney(negative ? text.mid(1) : text, negative, fs);
            break;
        }
        default:
            fmtTextInvalid(pattern);
        }
        if (width > text.size()) {
            const QString pad(width - text.size(), QLatin1Char(' '));
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

} // namespace

QString format(const QString &pattern, std::initializer_list<FormatArg> args, const FormatSettings &fs)
{
    return fmtTextRun(pattern, args.begin(), qsizetype(args.size()), fs);
}

QString format(const QString &pattern, const QList<FormatArg> &args, const FormatSettings &fs)
{
    return fmtTextRun(pattern, args.constData(), args.size(), fs);
}

} // namespace cardo
