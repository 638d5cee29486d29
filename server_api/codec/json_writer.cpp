/*
 * Builds JSON text straight into one growing byte array, with a stack of open scopes beside it
 * that decides where commas go and which calls are allowed. Values ask beforeValue, names ask
 * beforeName and ends ask endScope before writing; when the answer is no, the call adds nothing to
 * the text. Strings take a measuring pass and a filling pass over one escape table, except Base64,
 * which is encoded in pieces with room for the worst case. m_topDone is set once a value ends with
 * the stack empty, and from then on further values are refused.
 */
#include "server_api/codec/json_writer.h"

#include "server_api/codec/base64.h"

#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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
    // These come after the loop because five of them replace the 'u' it set: a line feed gets two
    // characters, while 0x01 keeps six. DEL (0x7F) stays 0 and is written as is.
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

// Must give the count that jsonwPutEscaped writes, since the buffer is sized from it: 1 for "a", 2
// for a tab, 6 for 0x01 or U+00E9.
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

// Whether any of eight bytes needs an escape (a control character, a quote, a backslash, "/",
// anything from 0x80 up): exact word-wide tests, so that long plain runs go eight bytes at a time.
inline bool jsonwWordNeedsEscape(std::uint64_t v)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // Nonzero when a byte of x is zero; the xor with a repeated character below turns each byte
    // equal to it into zero.
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    // 0x1F - 0x20 borrows and gives 0xFF, whose top bit is kept; 0x20 gives 0x00. A borrow can
    // also mark the byte above, but only when a lower byte is a real hit, so the answer for the
    // whole word holds.
    const std::uint64_t below = (v - ones * 0x20) & ~v & highs; // some byte < 0x20 (valid without high bytes)
    return ((v & highs) | below | hasZero(v ^ (ones * '"')) | hasZero(v ^ (ones * '\\')) |
            hasZero(v ^ (ones * '/'))) != 0;
}

// The Latin-1 texts (Base64 packets, and the JSON text that an envelope A quotes): the same two
// passes, plain words counted and copied whole.
void jsonwAppendQuotedLatin(QByteArray &out, const uchar *text, qsizetype size)
{
    qsizetype length = 2;
    qsizetype i = 0;
    while (i < size) {
        std::uint64_t word = 0;
        // The size test comes first, so that the copy does not read past the end. Ten plain bytes
        // count as one word and two single characters, 12 with the quotes.
        if (size - i >= 8 && (std::memcpy(&word, text + i, 8), !jsonwWordNeedsEscape(word))) {
            length += 8;
            i += 8;
            continue;
        }
        length += jsonwEscapedLength(char16_t(text[i]));
        ++i;
    }
    const qsizetype start = out.size();
    out.resize(start + length);
    char *p = out.data() + start;
    *p++ = '"';
    i = 0;
    while (i < size) {
        std::uint64_t word = 0;
        if (size - i >= 8 && (std::memcpy(&word, text + i, 8), !jsonwWordNeedsEscape(word))) {
            std::memcpy(p, &word, 8);
            p += 8;
            i += 8;
            continue;
        }
        p = jsonwPutEscaped(p, char16_t(text[i]));
        ++i;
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
    jsonwAppendQuotedLatin(out, reinterpret_cast<const uchar *>(text.data()), text.size());
}

// Checks that a value may start here and writes the comma between array elements; in an object
// beforeName has already written it. It does not set m_topDone: that waits until the value is in
// place.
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

// A pending name blocks the end, so {"a":} cannot come out. Popping the last level marks the text
// complete, which top-level scalars do for themselves.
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
        // Pushed only after beforeValue has updated the parent level, since from here on
        // m_stack.back() is the new scope.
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

JsonWriter &JsonWriter::base64String(QByteArrayView bytes)
{
    if (!beforeValue()) {
        return *this;
    }
    // Encoded and escaped in one pass, a piece at a time, each piece given room for its worst
    // case (every character a "/"); random bytes have one "/" in 64 characters, so the first
    // reservation nearly always holds the whole text.
    constexpr qsizetype kPiece = 48 * 1024;
    const qsizetype length = base64Length(bytes.size());
    // Leaves 1/32 extra for escaped slashes, twice their usual share, plus a worst-case piece,
    // since the room test below asks for the worst case even of the last piece.
    m_out.reserve(m_out.size() + length + length / 32 + 2 * base64Length(kPiece) + 16);
    qsizetype used = m_out.size();
    // Stretched to the whole capacity so that the encoder can write through data(); used marks the
    // real end until the final resize cuts the rest.
    m_out.resize(m_out.capacity());
    m_out[used++] = '"';
    // 48 KiB is a multiple of 3, so a full piece gives 65536 characters without padding and the
    // pieces join into one Base64 text.
    for (qsizetype i = 0; i < bytes.size(); i += kPiece) {
        const qsizetype take = std::min(kPiece, bytes.size() - i);
        const qsizetype room = 2 * base64Length(take) + 1;
        if (m_out.size() - used < room) {
            m_out.resize(used + room + (bytes.size() - i) / 2);
        }
        char *end = base64EncodeEscaped(bytes.data() + i, take, m_out.data() + used);
        used = end - m_out.constData();
    }
    if (m_out.size() == used) {
        m_out.resize(used + 1);
    }
    m_out[used++] = '"';
    m_out.resize(used);
    m_topDone = m_topDone || m_stack.empty();
    return *this;
}

JsonWriter &JsonWriter::number(qint64 value)
{
    if (beforeValue()) {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room. It writes no terminator, hence the length taken from ptr.
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, qsizetype(written.ptr - digits));
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::number(double value)
{
    // Tested before beforeValue, so that a refused number leaves no comma behind and a waiting
    // member name still waits.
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

JsonWriter &JsonWriter::raw(QByteArrayView value)
{
    // Only the place is checked, not the bytes: anything but one complete JSON value would spoil
    // the output while isComplete still says true.
    if (beforeValue()) {
        m_out.append(value.data(), value.size());
        m_topDone = m_topDone || m_stack.empty();
    }
    return *this;
}

JsonWriter &JsonWriter::fragment(const JsonWriter &other)
{
    // Refuses an empty writer as well as one with open scopes, before this writer's state is
    // touched.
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
