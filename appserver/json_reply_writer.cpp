/*
 * Turns a QJsonValue tree into compact JSON text by appending to one byte buffer. appendValue
 * walks the tree and calls itself for nested arrays and objects, while appendString writes both
 * string values and member names, so the two share the same escapes. write and quoted start from
 * an empty buffer; the append methods add to whatever the caller already has.
 */
#include "appserver/json_reply_writer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace cardo {

void JsonReplyWriter::appendString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    out.append('"');
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'"':
            out.append("\\\"");
            break;
        case u'\\':
            out.append("\\\\");
            break;
        case u'/':
            out.append("\\/");
            break;
        case u'\b':
            out.append("\\b");
            break;
        case u'\t':
            out.append("\\t");
            break;
        case u'\n':
            out.append("\\n");
            break;
        case u'\f':
            out.append("\\f");
            break;
        case u'\r':
            out.append("\\r");
            break;
        default:
            if (c < 0x20 || c > 0x7e) {
                const char escape[] = {
                    '\\', 'u', hex[(c >> 12) & 0xf], hex[(c >> 8) & 0xf], hex[(c >> 4) & 0xf], hex[c & 0xf]};
                // The array has no terminating zero, so its length must be passed.
                out.append(escape, sizeof escape);
            } else {
                out.append(char(c));
            }
        }
    }
    out.append('"');
}

void JsonReplyWriter::appendValue(QByteArray &out, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        out.append(value.toBool() ? "true" : "false");
        break;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // JSON has no notation for NaN or infinity.
        if (!std::isfinite(d)) {
            out.append("null");
        } else if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0) {
            // Whole numbers below 2^53 are written without fraction or exponent, so 3.0 gives 3.
            // The bound also keeps the cast within qint64.
            out.append(QByteArray::number(qint64(d)));
        } else {
            // Seventeen significant digits bring back the same double when read, at the price of
            // longer text: 0.1 becomes 0.10000000000000001.
            out.append(QByteArray::number(d, 'g', 17));
        }
        break;
    }
    case QJsonValue::String:
        appendString(out, value.toString());
        break;
    case QJsonValue::Array: {
        out.append('[');
        bool first = true;
        for (const QJsonValue &element : value.toArray()) {
            if (!first) {
                out.append(',');
            }
            first = false;
            appendValue(out, element);
        }
        out.append(']');
        break;
    }
    case QJsonValue::Object: {
        out.append('{');
        const QJsonObject object = value.toObject();
        bool first = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!first) {
                out.append(',');
            }
            first = false;
            appendString(out, it.key());
            out.append(':');
            appendValue(out, it.value());
        }
        out.append('}');
        break;
    }
    case QJsonValue::Null:
    // An undefined value still needs a token, or a member would be left with nothing after its
    // colon.
    case QJsonValue::Undefined:
        out.append("null");
        break;
    }
}

QByteArray JsonReplyWriter::write(const QJsonValue &value)
{
    QByteArray out;
    appendValue(out, value);
    return out;
}

QByteArray JsonReplyWriter::quoted(const QString &text)
{
    QByteArray out;
    appendString(out, text);
    return out;
}

} // namespace cardo
