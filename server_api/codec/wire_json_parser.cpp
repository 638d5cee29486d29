#include "server_api/codec/wire_json_parser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardo {

namespace {

// Qt's parser refuses deeper documents.
constexpr int kWjMaxDepth = 1024;

class WjParser final
{
public:
    WjParser(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    {}

    bool document(QJsonDocument &out)
    {
        blanks();
        if (m_p == m_end) {
            return false;
        }
        QJsonValue top;
        if (*m_p == '{') {
            QJsonObject object;
            if (!parseObject(object)) {
                return false;
            }
            top = object;
        } else if (*m_p == '[') {
            QJsonArray array;
            if (!parseArray(array)) {
                return false;
            }
            top = array;
        } else {
            return false;
        }
        blanks();
        if (m_p != m_end) {
            return false;
        }
        out = top.isObject() ? QJsonDocument(top.toObject()) : QJsonDocument(top.toArray());
        return true;
    }

private:
    void blanks()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) {
            ++m_p;
        }
    }

    bool take(char c)
    {
        blanks();
        if (m_p != m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    bool parseValue(QJsonValue &out)
    {
        blanks();
        if (m_p == m_end) {
            return false;
        }
        switch (*m_p) {
        case '{': {
            QJsonObject object;
            if (!parseObject(object)) {
                return false;
            }
            out = object;
            return true;
        }
        case '[': {
            QJsonArray array;
            if (!parseArray(array)) {
                return false;
            }
            out = array;
            return true;
        }
        case '"':
            return parseString(out);
        case 't':
            return word("true", QJsonValue(true), out);
        case 'f':
            return word("false", QJsonValue(false), out);
        case 'n':
            return word("null", QJsonValue(QJsonValue::Null), out);
        default:
            return parseNumber(out);
        }
    }

    bool word(std::string_view text, const QJsonValue &value, QJsonValue &out)
    {
        if (std::size_t(m_end - m_p) < text.size() || std::string_view(m_p, text.size()) != text) {
            return false;
        }
        m_p += text.size();
        out = value;
        return true;
    }

    bool parseObject(QJsonObject &out)
    {
        if (++m_depth > kWjMaxDepth) {
            return false;
        }
        ++m_p; // {
        if (take('}')) {
            --m_depth;
            return true;
        }
        for (;;) {
            blanks();
            if (m_p == m_end || *m_p != '"') {
                return false;
            }
            QJsonValue key;
            if (!parseString(key) || !take(':')) {
                return false;
            }
            QJsonValue value;
            if (!parseValue(value)) {
                return false;
            }
            out.insert(key.toString(), value);
            if (take(',')) {
                continue;
            }
            if (take('}')) {
                --m_depth;
                return true;
            }
            return false;
        }
    }

    bool parseArray(QJsonArray &out)
    {
        if (++m_depth > kWjMaxDepth) {
            return false;
        }
        ++m_p; // [
        if (take(']')) {
            --m_depth;
            return true;
        }
        for (;;) {
            QJsonValue value;
            if (!parseValue(value)) {
                return false;
            }
            out.append(value);
            if (take(',')) {
                continue;
            }
            if (take(']')) {
                --m_depth;
                return true;
            }
            return false;
        }
    }

#if defined(__SSE2__)
    // One bit per byte of the block that ends a plain run: a quote, a backslash, a control
    // character or a non-ASCII byte (signed, the bytes from 0x80 up are negative, below a space
    // like the control characters).
    static int stopMask(__m128i bytes)
    {
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
        return _mm_movemask_epi8(stop);
    }
#endif

    // The first quote, backslash, control character or non-ASCII byte from p on; end if none.
    const char *plainEnd(const char *p) const
    {
#if defined(__SSE2__)
        while (m_end - p >= 16) {
            const int mask = stopMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
            if (mask != 0) {
                return p + __builtin_ctz(unsigned(mask));
            }
            p += 16;
        }
#endif
        while (p != m_end) {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                return p;
            }
            ++p;
        }
        return p;
    }

    // Copies the characters from m_p up to the next quote, backslash, control character or
    // non-ASCII byte into the text, sixteen at a time: a block is stored whole before it is
    // known how much of it counts, which the buffer's room of the whole rest of the input
    // (and sixteen bytes) allows.
    void copyPlain()
    {
#if defined(__SSE2__)
        while (m_end - m_p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_p));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(m_o), bytes);
            const int mask = stopMask(bytes);
            if (mask != 0) {
                const int n = __builtin_ctz(unsigned(mask));
                m_p += n;
                m_o += n;
                return;
            }
            m_p += 16;
            m_o += 16;
        }
#endif
        const char *run = plainEnd(m_p);
        std::memcpy(m_o, m_p, std::size_t(run - m_p));
        m_o += run - m_p;
        m_p = run;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    bool codeUnit(unsigned &unit)
    {
        if (m_end - m_p < 4) {
            return false;
        }
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(m_p[i]);
            if (d < 0) {
                return false;
            }
            unit = unit * 16 + unsigned(d);
        }
        m_p += 4;
        return true;
    }

    void appendUtf8(char32_t c)
    {
        if (c < 0x80) {
            *m_o++ = char(c);
        } else if (c < 0x800) {
            *m_o++ = char(0xC0 | (c >> 6));
            *m_o++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *m_o++ = char(0xE0 | (c >> 12));
            *m_o++ = char(0x80 | ((c >> 6) & 0x3F));
            *m_o++ = char(0x80 | (c & 0x3F));
        } else {
            *m_o++ = char(0xF0 | (c >> 18));
            *m_o++ = char(0x80 | ((c >> 12) & 0x3F));
            *m_o++ = char(0x80 | ((c >> 6) & 0x3F));
            *m_o++ = char(0x80 | (c & 0x3F));
        }
    }

    bool escape()
    {
        ++m_p; // backslash
        if (m_p == m_end) {
            return false;
        }
        const char c = *m_p++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            *m_o++ = c;
            return true;
        case 'b':
            *m_o++ = '\b';
            return true;
        case 'f':
            *m_o++ = '\f';
            return true;
        case 'n':
            *m_o++ = '\n';
            return true;
        case 'r':
            *m_o++ = '\r';
            return true;
        case 't':
            *m_o++ = '\t';
            return true;
        case 'u': {
            unsigned unit = 0;
            if (!codeUnit(unit)) {
                return false;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                return false;
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                unsigned low = 0;
                if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') {
                    return false;
                }
                m_p += 2;
                if (!codeUnit(low) || low < 0xDC00 || low > 0xDFFF) {
                    return false;
                }
                appendUtf8(char32_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            } else {
                appendUtf8(char32_t(unit));
            }
            m_wide = m_wide || unit >= 0x80;
            return true;
        }
        default:
            return false;
        }
    }

    bool parseString(QJsonValue &out)
    {
        ++m_p; // "
        const char *start = m_p;
        const char *stop = plainEnd(m_p);
        if (stop != m_end && *stop == '"') {
            // The common case, and the one of the long texts: nothing to undo, taken as Latin-1.
            out = QJsonValue(QLatin1String(start, stop - start));
            m_p = stop + 1;
            return true;
        }
        // One buffer for every text with escapes, sized once for the longest it can be (a text
        // never grows when its escapes are undone), so that nothing is checked per character.
        const std::size_t room = std::size_t(m_end - start) + 16;
        if (m_room < room) {
            m_text.reset(new char[room]);
            m_room = room;
        }
        std::memcpy(m_text.get(), start, std::size_t(stop - start));
        m_o = m_text.get() + (stop - start);
        m_wide = false;
        m_p = stop;
        for (;;) {
            if (m_p == m_end) {
                return false;
            }
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                ++m_p;
                break;
            }
            if (c == '\\') {
                // "\/" comes every few dozen characters of a Base64 text.
                const char next = m_end - m_p >= 2 ? m_p[1] : '\0';
                if (next == '/' || next == '"' || next == '\\') {
                    *m_o++ = next;
                    m_p += 2;
                } else if (!escape()) {
                    return false;
                }
            } else if (c >= 0x80) {
                *m_o++ = char(c);
                m_wide = true;
                ++m_p;
            } else {
                return false; // a control character
            }
            copyPlain();
        }
        const QByteArrayView text(m_text.get(), qsizetype(m_o - m_text.get()));
        if (!m_wide) {
            out = QJsonValue(QLatin1String(text.data(), text.size()));
            return true;
        }
        if (!text.isValidUtf8()) {
            return false;
        }
        out = QJsonValue(QString::fromUtf8(text));
        return true;
    }

    bool parseNumber(QJsonValue &out)
    {
        const char *start = m_p;
        const char *p = m_p;
        if (p != m_end && *p == '-') {
            ++p;
        }
        if (p == m_end || *p < '0' || *p > '9') {
            return false;
        }
        if (*p == '0') {
            ++p;
        } else {
            while (p != m_end && *p >= '0' && *p <= '9') {
                ++p;
            }
        }
        bool integral = true;
        if (p != m_end && *p == '.') {
            integral = false;
            ++p;
            const char *digits = p;
            while (p != m_end && *p >= '0' && *p <= '9') {
                ++p;
            }
            if (p == digits) {
                return false;
            }
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != m_end && (*p == '+' || *p == '-')) {
                ++p;
            }
            const char *digits = p;
            while (p != m_end && *p >= '0' && *p <= '9') {
                ++p;
            }
            if (p == digits) {
                return false;
            }
        }
        m_p = p;
        if (integral) {
            qint64 value = 0;
            const auto [end, error] = std::from_chars(start, p, value);
            // "-0" is left to Qt, whose reading of it is its own.
            if (error == std::errc() && end == p && !(value == 0 && *start == '-')) {
                out = QJsonValue(value);
                return true;
            }
            if (error != std::errc::result_out_of_range) {
                return false;
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, p, value);
        if (error != std::errc() || end != p) {
            return false;
        }
        out = QJsonValue(value);
        return true;
    }

    const char *m_p;
    const char *m_end;
    int m_depth = 0;
    // A text with escapes or non-ASCII characters, as UTF-8, written at m_o.
    std::unique_ptr<char[]> m_text;
    std::size_t m_room = 0;
    char *m_o = nullptr;
    bool m_wide = false;
};

} // namespace

bool parseLargeJson(QByteArrayView text, QJsonDocument &document)
{
    WjParser parser(text.data(), text.data() + text.size());
    return parser.document(document);
}

} // namespace cardo
