#pragma once

#include "foundation/currency.h"
#include "foundation/format_settings.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <type_traits>
#include <variant>

namespace cardo {

// One argument of format(): an integer, a float, a money amount or a text.
class FormatArg final
{
public:
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : m_value(qint64(value))
    {}
    FormatArg(double value)
        : m_value(value)
    {}
    FormatArg(float value)
        : m_value(double(value))
    {}
    FormatArg(Currency value)
        : m_value(value)
    {}
    FormatArg(const QString &value)
        : m_value(value)
    {}
    FormatArg(QString &&value)
        : m_value(std::move(value))
    {}
    FormatArg(QStringView value)
        : m_value(value.toString())
    {}
    FormatArg(QLatin1String value)
        : m_value(QString(value))
    {}
    FormatArg(QChar value)
        : m_value(QString(value))
    {}
    FormatArg(const char *utf8)
        : m_value(QString::fromUtf8(utf8))
    {}

    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isFloat() const { return std::holds_alternative<double>(m_value); }
    bool isCurrency() const { return std::holds_alternative<Currency>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    qint64 integer() const { return std::get<qint64>(m_value); }
    double toFloat() const { return std::get<double>(m_value); }
    Currency currency() const { return std::get<Currency>(m_value); }
    const QString &text() const { return std::get<QString>(m_value); }

private:
    std::variant<qint64, double, Currency, QString> m_value;
};

// The platform's Format: the pattern's text with each specifier replaced by an argument.
// A specifier is "%" [index ":"] ["-"] [width] ["." precision] type, where index, width and
// precision may be "*" (taken from the next argument, an integer). After "%n:" the arguments
// continue from n + 1. Types:
//   d  an integer; the precision is the minimum number of digits, zero-filled ("%2.2d" of 5 is "05")
//   s  a text; the precision is the maximum number of characters
//   f  a number in fixed point, 2 decimals unless the precision says otherwise
//   n  as f, grouped by thousands ("%14.2n" of 1234.5 is "      1,234.50"; "%14.n" has no decimals)
//   m  a money text with the settings' currency sign and decimals ("$1,234.50", "-$1,234.50")
// Numbers round half away from zero on their 15-significant-digit form, amounts exactly. The
// width pads with blanks on the left, or on the right after "-". "%%" is a "%". A missing
// argument or one of the wrong kind raises a ConversionError.
QString format(const QString &pattern, std::initializer_list<FormatArg> args,
               const FormatSettings &fs = FormatSettings::current());
QString format(const QString &pattern, const QList<FormatArg> &args,
               const FormatSettings &fs = FormatSettings::current());

} // namespace cardo
