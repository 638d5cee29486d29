#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

namespace cardo {

// Compact JSON text of the server's replies, pure ASCII: every character below U+0020 or above
// U+007E is written as "\u" and four upper-case hexadecimal digits (one escape per UTF-16 code
// unit), "/" as "\/", and the quote, the backslash, backspace, tab, line feed, form feed and
// carriage return with their two-character escapes. Object members come in QJsonObject order.
class JsonReplyWriter final
{
public:
    static QByteArray write(const QJsonValue &value);
    static void appendValue(QByteArray &out, const QJsonValue &value);
    static void appendString(QByteArray &out, const QString &text);
    static QByteArray quoted(const QString &text);
};

} // namespace cardo
