#include "server_api/codec/wire_json_parser.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <charconv>
#include <cstdint>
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

    // The first quote, backslash, control character or non-ASCII byte from p on; end if none.
    const char *plainEnd(const char *p) const
    {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i space = _mm_set1_epi8(0x20);
        while (m_end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            // Signed: the bytes from 0x80 up are negative, below a space like the control characters.
            const __m128i stop =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                             _mm_cmplt_epi8(bytes, space));
            const int mask = _mm_movemask_epi8(stop);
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
            m_text.push_back(char(c));
        } else if (c < 0x800) {
            m_text.push_back(char(0xC0 | (c >> 6)));
            m_text.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            m_text.push_back(char(0xE0 | (c >> 12)));
            m_text.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            m_text.push_back(char(0x80 | (c & 0x3F)));
        } else {
            m_text.push_back(char(0xF0 | (c >> 18)));
            m_text.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            m_text.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            m_text.push_back(char(0x80 | (c & 0x3F)));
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
            m_text.push_back(c);
            return true;
        case 'b':
            m_text.push_back('\b');
            return true;
        case 'f':
            m_text.push_back('\f');
            return true;
        case 'n':
            m_text.push_back('\n');
            return true;
        case 'r':
            m_text.push_back('\r');
            return true;
        case 't':
            m_text.push_back('\t');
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
        // One buffer for every text with escapes, sized once for the longest it can be: a long
        // text is then copied once, without the copies of growing.
        if (m_text.capacity() < std::size_t(m_end - start)) {
            m_text.reserve(std::size_t(m_end - start));
        }
        m_text.assign(start, stop);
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
                if (!escape()) {
                    return false;
                }
            } else if (c >= 0x80) {
                m_text.push_back(char(c));
                m_wide = true;
                ++m_p;
            } else {
                return false; // a control character
            }
            const char *run = plainEnd(m_p);
            m_text.append(m_p, run);
            m_p = run;
        }
        if (!m_wide) {
            out = QJsonValue(QLatin1String(m_text.data(), qsizetype(m_text.size())));
            return true;
        }
        const QByteArrayView utf8(m_text.data(), qsizetype(m_text.size()));
        if (!utf8.isValidUtf8()) {
            return false;
        }
        out = QJsonValue(QString::fromUtf8(utf8));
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
    std::string m_text; // a text with escapes or non-ASCII characters, as UTF-8
    bool m_wide = false;
};

} // namespace

bool parseLargeJson(QByteArrayView text, QJsonDocument &document)
{
    WjParser parser(text.data(), text.data() + text.size());
    return parser.document(document);
}

} // namespace cardo
