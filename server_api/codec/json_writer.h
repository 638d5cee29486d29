#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <vector>

namespace cardo {

// Compact JSON text written in the order the calls are made, with the server's escaping: the
// output is pure ASCII, every character below U+0020 or above U+007F is "\u" with four upper-case
// hexadecimal digits (UTF-16 code units, so a character outside the BMP is two escapes), "/" is
// "\/", and the quote, the backslash, backspace, tab, line feed, form feed and carriage return get
// their two-character escapes. QJsonObject cannot be used for requests: it sorts its members.
//
// The writer checks its own use (a member name only inside an object, one value after a name,
// balanced ends); a misuse is a programmer error, asserted in debug and logged and ignored in
// release.
class JsonWriter final
{
public:
    JsonWriter() = default;

    JsonWriter &beginObject();
    JsonWriter &endObject();
    JsonWriter &beginArray();
    JsonWriter &endArray();

    // The name of the next member of the open object; a value must follow.
    JsonWriter &name(QStringView name);
    JsonWriter &name(QLatin1String name);

    JsonWriter &string(QStringView text);
    // Text given as Latin-1 bytes (Base64 texts, tags): no UTF-16 round trip.
    JsonWriter &string(QLatin1String text);
    JsonWriter &string(const char *) = delete; // say QLatin1String or QStringView
    // The Base64 text of the bytes as a string (escaped as any text is), encoded straight into
    // the output: packets of many megabytes are written in one pass, with no text in between.
    JsonWriter &base64String(QByteArrayView bytes);
    JsonWriter &number(qint64 value);
    JsonWriter &number(int value) { return number(qint64(value)); }
    // Finite values only, written with "." and the shortest text that reads back the same.
    JsonWriter &number(double value);
    JsonWriter &boolean(bool value);
    JsonWriter &null();
    // A complete value written by another writer, copied in as one value.
    JsonWriter &fragment(const JsonWriter &other);
    // One complete value that the caller put together in this writer's form (compact, escaped as
    // appendQuoted escapes), copied in as it is: for encoders of many small values.
    JsonWriter &raw(QByteArrayView value);

    // True once exactly one top-level value has been written and every object and array closed.
    bool isComplete() const { return m_stack.empty() && m_topDone; }
    // Open objects and arrays.
    int depth() const { return int(m_stack.size()); }
    // True right after a member name, before its value.
    bool expectsValue() const { return !m_stack.empty() && m_stack.back().afterName; }
    const QByteArray &data() const { return m_out; }
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }

    // The escaped form of a text, quotes included (used by the writer; exposed for tests).
    static void appendQuoted(QByteArray &out, QStringView text);
    static void appendQuoted(QByteArray &out, QLatin1String text);

private:
    enum class Scope { Object, Array };
    struct Level
    {
        Scope scope;
        bool empty = true;
        bool afterName = false;
    };

    bool beforeValue();
    bool beforeName();
    bool endScope(Scope scope);

    QByteArray m_out;
    std::vector<Level> m_stack;
    bool m_topDone = false;
};

} // namespace cardo
