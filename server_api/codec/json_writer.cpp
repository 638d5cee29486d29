#include "server_api/codec/json_writer.h"

#include <QLocale>
#include <QtGlobal>

#include <array>
#include <cmath>

namespace cardo {

namespace {

// For each ASCII code: 0 when written as is, 'u' for a "\u00XX" escape, otherwise the letter of
// its two-character escape.
constexpr std::array<char, 128> jsonwEscapeTable()
{
    std::array<char, 128> table{};
    for (int c = 0; c < 0x20; ++c) {
        table[c] = 'u';
    }
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    table['/'] = '/';
    return table;
}

constexpr std::array<char, 128> kJsonwEscapes = jsonwEscapeTable();
constexpr char kJsonwHex[] = "0123456789ABCDEF";

inline qsizetype jsonwEscapedLength(char16_t c)
{
    if (c >= 128) {
        return 6;
    }
    const char e = kJsonwEscapes[c];
    return e == 0 ? 1 : (e == 'u' ? 6 : 2);
}

inline char *jsonwPutEscaped(char *p, char16_t c)
{
    if (c < 128) {
        const char e = kJsonwEscapes[c];
        if (e == 0) {
            *p++ = char(c);
            return p;
        }
        if (e != 'u') {
            *p++ = '\\';
            *p++ = e;
            return p;
        }
    }
    *p++ = '\\';
    *p++ = 'u';
    *p++ = kJsonwHex[(c >> 12) & 0xF];
    *p++ = kJsonwHex[(c >> 8) & 0xF];
    *p++ = kJsonwHex[(c >> 4) & 0xF];
    *p++ = kJsonwHex[c & 0xF];
    return p;
}

// Two passes: measure, then fill the grown buffer, so that long texts (Base64 packets of many
// megabytes) are written without reallocations.
template <typename Char> void jsonwAppendQuoted(QByteArray &out, const Char *text, qsizetype size)
{
    qsizetype length = 2;
    for (qsizetype i = 0; i < size; ++i) {
        length += jsonwEscapedLength(char16_t(text[i]));
    }
    const qsizetype start = out.size();
    out.resize(start + length);
    char *p = out.data() + start;
    *p++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        p = jsonwPutEscaped(p, char16_t(text[i]));
    }
    *p++ = '"';
    Q_ASSERT(p == out.data() + out.size());
}

void jsonwMisuse(const char *what)
{
    Q_ASSERT_X(false, "JsonWriter", what);
    qWarning("JsonWriter: %s", what);
}

} // namespace

void JsonWriter::appendQuoted(QByteArray &out, QStringView text)
{
    jsonwAppendQuoted(out, text.utf16(), text.size());
}

void JsonWriter::appendQuoted(QByteArray &out, QLatin1String text)
{
    jsonwAppendQuoted(out, reinterpret_cast<const uchar *>(text.data()), text.size());
}

bool JsonWriter::beforeValue()
{
    if (m_stack.empty()) {
        if (m_topDone) {
            jsonwMisuse("a second top-level value");
            return false;
        }
        return true;
    }
    Level &level = m_stack.back();
    if (level.scope == Scope::Object) {
        if (!level.afterName) {
            jsonwMisuse("a value in an object without a member name");
            return false;
        }
        level.afterName = false;
        return true;
    }
    if (!level.empty) {
        m_out.append(',');
    }
    level.empty = false;
    return true;
}

bool JsonWriter::beforeName()
{
    if (m_stack.empty() || m_stack.back().scope != Scope::Object) {
        jsonwMisuse("a member name outside an object");
        return false;
    }
    Level &level = m_stack.back();
    if (level.afterName) {
        jsonwMisuse("a member name where its value was expected");
        return false;
    }
    if (!level.empty) {
        m_out.append(',');
    }
    level.empty = false;
    level.afterName = true;
    return true;
}

bool JsonWriter::endScope(Scope scope)
{
    if (m_stack.empty() || m_stack.back().scope != scope || m_stack.back().afterName) {
        jsonwMisuse("an end that does not match the open object or array");
        return false;
    }
    m_stack.pop_back();
    if (m_stack.empty()) {
        m_topDone = true;
    }
    return true;
}

JsonWriter &JsonWriter::beginObject()
{
    if (beforeValue()) {
        m_out.append('{');
        m_stack.push_back({Scope::Object});
    }
    return *this;
}

JsonWriter &JsonWriter::endObject()
{
    if (endScope(Scope::Object)) {
        m_out.append('}');
    }
    return *this;
}

JsonWriter &JsonWriter::beginArray()
{
    if (beforeValue()) {
        m_out.append('[');
        m_stack.push_back({Scope::Array});
    }
    return *this;
}

JsonWriter &JsonWriter::endArray()
{
    if (endScope(Scope::Array)) {
        m_out.append(']');
    }
    return *this;
}

JsonWriter &JsonWriter::name(QStringView name)
{
    if (beforeName()) {
        appendQuoted(m_out, name);
        m_out.append(':');
    }
    return *this;
}

JsonWriter &JsonWriter::name(QLatin1String name)
{
    if (beforeName()) {
        appendQuoted(m_out, name);
        m_out.append(':');
    }
    return *this;
}

JsonWriter &JsonWriter::string(QStringView text)
{
    if (beforeValue()) {
        appendQuoted(m_out, text);
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::string(QLatin1String text)
{
    if (beforeValue()) {
        appendQuoted(m_out, text);
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::number(qint64 value)
{
    if (beforeValue()) {
        m_out.append(QByteArray::number(value));
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::number(double value)
{
    if (!std::isfinite(value)) {
        jsonwMisuse("a number that JSON cannot hold (infinite or not a number)");
        return *this;
    }
    if (beforeValue()) {
        // QByteArray::number is independent of the locale: always ".".
        m_out.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::boolean(bool value)
{
    if (beforeValue()) {
        m_out.append(value ? "true" : "false");
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::null()
{
    if (beforeValue()) {
        m_out.append("null");
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::fragment(const JsonWriter &other)
{
    if (!other.isComplete()) {
        jsonwMisuse("a fragment that is not one complete value");
        return *this;
    }
    if (beforeValue()) {
        m_out.append(other.m_out);
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

} // namespace cardo
