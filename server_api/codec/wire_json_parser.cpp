#include "server_api/codec/wire_json_parser.h"

#include "server_api/codec/base64.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cardo {

// The long texts of one parsed document: where each one lies in the parsed bytes. Every set has
// a number of its own, which its stand-ins carry, and is found by it in a registry of the sets
// alive, so that a stand-in leads to its bytes wherever the document has gone meanwhile.
class LongTexts final
{
public:
    struct Text
    {
        qsizetype begin;
        qsizetype size;
        qsizetype escapes;
        QByteArray decoded; // the bytes of a Base64 text decoded as it was parsed, else null
        // Decoded over its own characters once the whole document was parsed: the source holds
        // its bytes there, and decoded shares them.
        bool overwritten = false;
    };

    LongTexts(QByteArray source, quint64 id)
        : m_source(std::move(source))
        , m_id(id)
    {}
    ~LongTexts();
    LongTexts(const LongTexts &) = delete;
    LongTexts &operator=(const LongTexts &) = delete;

    quint64 id() const { return m_id; }
    const QByteArray &source() const { return m_source; }
    // The source back, when the document was not taken (nothing of it was written then).
    QByteArray takeSource() { return std::move(m_source); }
    // Decodes the texts checked for it over their characters (the source unshared, see
    // parseLargeJson); each one's bytes then share the source.
    void decodeInPlace();
    std::vector<Text> texts;
    // The variant objects kept out, escapes not counted.
    std::vector<Text> variants;

private:
    QByteArray m_source;
    quint64 m_id;
};

namespace {

struct WjRegistry
{
    std::mutex mutex;
    std::unordered_map<quint64, std::weak_ptr<const LongTexts>> sets;
    std::atomic<quint64> next{1};
};

WjRegistry &wjRegistry()
{
    static WjRegistry registry;
    return registry;
}

constexpr char16_t kWjStandInMark = 0xDC00;
constexpr char16_t kWjVariantMark = 0xDC01;

QString wjStandIn(quint64 id, std::size_t index, char16_t mark = kWjStandInMark)
{
    return QChar(mark) + QString::number(id) + QLatin1Char(':') + QString::number(index);
}

} // namespace

void LongTexts::decodeInPlace()
{
    // Written through before any text's bytes share the source, which would then be copied.
    char *const base = m_source.data();
    for (Text &text : texts) {
        if (!text.overwritten) {
            continue;
        }
        char *const at = base + text.begin;
        const qsizetype size = base64DecodeJsonTextInPlace(at, text.size, text.size - text.escapes);
        // base64JsonTextDecodes took the text as it was parsed: it cannot fail here.
        Q_ASSERT(size >= 0 && size < text.size);
        // A view of the source from the text's first character, ended as every QByteArray is.
        QByteArray::DataPointer bytes = m_source.data_ptr();
        bytes.ptr = at;
        bytes.size = size;
        at[size] = '\0';
        text.decoded = QByteArray(std::move(bytes));
    }
}

LongTexts::~LongTexts()
{
    WjRegistry &registry = wjRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.sets.erase(m_id);
}

namespace {

// The set bits of each byte value (the build targets processors without a popcount instruction).
constexpr auto kWjBits = [] {
    std::array<unsigned char, 256> bits{};
    for (unsigned v = 0; v < 256; ++v) {
        bits[v] =
            static_cast<unsigned char>(((v >> 0) & 1) + ((v >> 1) & 1) + ((v >> 2) & 1) + ((v >> 3) & 1) +
                                       ((v >> 4) & 1) + ((v >> 5) & 1) + ((v >> 6) & 1) + ((v >> 7) & 1));
    }
    return bits;
}();

// Qt's parser refuses deeper documents.
constexpr int kWjMaxDepth = 1024;

class WjParser final
{
public:
    WjParser(const char *begin, const char *end, LongTexts *longTexts = nullptr, int variantDepth = 0,
             bool overwrite = false)
        : m_begin(begin)
        , m_p(begin)
        , m_end(end)
        , m_long(longTexts)
        , m_variantDepth(longTexts != nullptr ? variantDepth : 0)
        , m_overwrite(overwrite)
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
            if (!parseString(key, false) || !take(':')) {
                return false;
            }
            QJsonValue value;
            if (!(m_depth == m_variantDepth && takeLongVariant(value)) && !parseValue(value)) {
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

    const char *blanksFrom(const char *p) const
    {
        while (p != m_end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) {
            ++p;
        }
        return p;
    }

    // The end of a text from its quote at p, checked as the parser would take it, with only ASCII
    // characters and no surrogate escapes; nullptr otherwise.
    const char *skipString(const char *p) const
    {
        ++p;
        for (;;) {
            p = plainEnd(p);
            if (p == m_end) {
                return nullptr;
            }
            if (*p == '"') {
                return p + 1;
            }
            if (*p != '\\' || m_end - p < 2) {
                return nullptr; // a control character or a byte from 0x80 up
            }
            const char c = p[1];
            if (c == 'u') {
                unsigned unit = 0;
                if (m_end - p < 6) {
                    return nullptr;
                }
                for (int i = 2; i < 6; ++i) {
                    const int d = hexDigit(p[i]);
                    if (d < 0) {
                        return nullptr;
                    }
                    unit = unit * 16 + unsigned(d);
                }
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    return nullptr;
                }
                p += 6;
            } else if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' ||
                       c == 't') {
                p += 2;
            } else {
                return nullptr;
            }
        }
    }

    // Numbers of at most fifteen digits and no exponent, which read the same anywhere.
    const char *skipNumber(const char *p) const
    {
        if (p != m_end && *p == '-') {
            ++p;
        }
        const char *digits = p;
        if (p != m_end && *p == '0') {
            ++p;
        } else {
            while (p != m_end && *p >= '0' && *p <= '9') {
                ++p;
            }
        }
        if (p == digits) {
            return nullptr;
        }
        if (p != m_end && *p == '.') {
            const char *fraction = ++p;
            while (p != m_end && *p >= '0' && *p <= '9') {
                ++p;
            }
            if (p == fraction) {
                return nullptr;
            }
        }
        if (p - digits > 16 || (p != m_end && (*p == 'e' || *p == 'E'))) {
            return nullptr;
        }
        return p;
    }

    // The end of the value at p, checked as JSON the parser takes without building it; nullptr
    // for anything else, which is then parsed as usual (and declined there if it is bad).
    const char *skipValue(const char *p, int depth) const
    {
        p = blanksFrom(p);
        if (p == m_end) {
            return nullptr;
        }
        switch (*p) {
        case '{':
        case '[': {
            const bool object = *p == '{';
            const char close = object ? '}' : ']';
            if (++depth > kWjMaxDepth) {
                return nullptr;
            }
            p = blanksFrom(p + 1);
            if (p != m_end && *p == close) {
                return p + 1;
            }
            for (;;) {
                if (object) {
                    if (p == m_end || *p != '"' || (p = skipString(p)) == nullptr) {
                        return nullptr;
                    }
                    p = blanksFrom(p);
                    if (p == m_end || *p != ':') {
                        return nullptr;
                    }
                    ++p;
                }
                if ((p = skipValue(p, depth)) == nullptr) {
                    return nullptr;
                }
                p = blanksFrom(p);
                if (p == m_end) {
                    return nullptr;
                }
                if (*p == close) {
                    return p + 1;
                }
                if (*p != ',') {
                    return nullptr;
                }
                p = blanksFrom(p + 1);
            }
        }
        case '"':
            return skipString(p);
        case 't':
            return skipWord(p, "true");
        case 'f':
            return skipWord(p, "false");
        case 'n':
            return skipWord(p, "null");
        default:
            return skipNumber(p);
        }
    }

    const char *skipWord(const char *p, std::string_view word) const
    {
        if (std::size_t(m_end - p) < word.size() || std::string_view(p, word.size()) != word) {
            return nullptr;
        }
        return p + word.size();
    }

    // A long variant object left in the parsed bytes, its stand-in in the document.
    bool takeLongVariant(QJsonValue &out)
    {
        constexpr std::string_view head = "{\"Content\":";
        blanks();
        if (m_end - m_p < kLongVariantBytes || std::string_view(m_p, head.size()) != head) {
            return false;
        }
        const char *stop = skipValue(m_p, m_depth);
        if (stop == nullptr || stop - m_p < kLongVariantBytes) {
            return false;
        }
        const std::string_view whole(m_p, std::size_t(stop - m_p));
        if (!whole.ends_with(",\"tipo\":\"VarArrayC\"}") && !whole.ends_with(",\"tipo\":\"VarArray\"}")) {
            return false;
        }
        m_long->variants.push_back({qsizetype(m_p - m_begin), qsizetype(stop - m_p), 0, {}});
        out = QJsonValue(wjStandIn(m_long->id(), m_long->variants.size() - 1, kWjVariantMark));
        m_p = stop;
        return true;
    }

#if defined(__SSE2__)
    // One bit per byte of the block that is a Base64 character or a backslash.
    static int base64Mask(__m128i b)
    {
        const auto in = [b](char low, char high) {
            return _mm_and_si128(_mm_cmpgt_epi8(b, _mm_set1_epi8(char(low - 1))),
                                 _mm_cmplt_epi8(b, _mm_set1_epi8(char(high + 1))));
        };
        const __m128i letters = _mm_or_si128(in('A', 'Z'), in('a', 'z'));
        const __m128i signs = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('+')), _mm_cmpeq_epi8(b, _mm_set1_epi8('/'))),
            _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('=')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\\'))));
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letters, in('0', '9')), signs));
    }
#endif

    static bool isBase64Char(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/' || c == '=';
    }

    // The closing quote of a text from p on that holds only Base64 characters and "\/"
    // escapes, with the escapes and the "=" counted; nullptr for any other text. A backslash must
    // be followed by "/": the bit after each backslash of a block must be one of its slashes, and
    // a backslash that ends a block carries into the next.
    const char *base64TextEnd(const char *p, qsizetype &escapes, qsizetype &equals) const
    {
        escapes = 0;
        equals = 0;
        unsigned carry = 0;
#if defined(__SSE2__)
        while (m_end - p >= 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const auto good = unsigned(base64Mask(b));
            const auto backslashes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8('\\'))));
            const auto slashes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8('/'))));
            const unsigned stop = ~good & 0xFFFFu;
            const int limit = stop != 0 ? __builtin_ctz(stop) : 16;
            const unsigned before = limit == 16 ? 0xFFFFu : (1u << limit) - 1;
            const unsigned escaped = (backslashes << 1) | carry; // bit i: character i follows "\"
            if ((escaped & before & ~slashes) != 0) {
                return nullptr;
            }
            const unsigned counted = backslashes & before;
            escapes += kWjBits[counted & 0xFF] + kWjBits[counted >> 8];
            const unsigned fills =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8('=')))) & before;
            equals += kWjBits[fills & 0xFF] + kWjBits[fills >> 8];
            if (stop != 0) {
                p += limit;
                return (escaped & (1u << limit)) == 0 && *p == '"' ? p : nullptr;
            }
            carry = (backslashes >> 15) & 1u;
            p += 16;
        }
#endif
        for (; p != m_end; ++p) {
            const char c = *p;
            if (carry != 0) {
                if (c != '/') {
                    return nullptr;
                }
                carry = 0;
            } else if (c == '\\') {
                carry = 1;
                ++escapes;
            } else if (c == '"') {
                return p;
            } else if (!isBase64Char(c)) {
                return nullptr;
            } else if (c == '=') {
                ++equals;
            }
        }
        return nullptr;
    }

    // A long Base64 text left in the parsed bytes, its stand-in in the document. A packet's text,
    // which decodes, is decoded here in the same pass that checks it, and its bytes are kept with
    // it; any other text is checked as before and decoded, if ever, when it is read. When the
    // parsed bytes may be overwritten, the pass that finds the text's end tells whether it
    // decodes, and it is decoded over its characters once the document is whole.
    bool takeLongText(QJsonValue &out)
    {
        const char *start = m_p + 1;
        if (m_overwrite) {
            LongTexts::Text text{qsizetype(start - m_begin), 0, 0, {}};
            qsizetype equals = 0;
            const char *stop = base64TextEnd(start, text.escapes, equals);
            if (stop == nullptr || stop - start < kLongTextBytes) {
                return false;
            }
            text.size = qsizetype(stop - start);
            text.overwritten =
                base64JsonTextDecodes(QByteArrayView(start, text.size), text.size - text.escapes, equals);
            return keepLongText(std::move(text), stop, out);
        }
        // A text that ends within the long ones' least length is read as any other; a long one is
        // decoded in the pass that finds its end.
        const qsizetype rest = qsizetype(m_end - start);
        if (rest < kLongTextBytes || std::memchr(start, '"', std::size_t(kLongTextBytes)) != nullptr) {
            return false;
        }
        LongTexts::Text text{qsizetype(start - m_begin), 0, 0, {}};
        qsizetype length = 0;
        qsizetype size = 0;
        const char *stop = nullptr;
        if (base64DecodeUncheckedJsonString(QByteArrayView(start, rest), text.decoded, length, size)) {
            text.decoded = QByteArray();
            qsizetype equals = 0;
            stop = base64TextEnd(start, text.escapes, equals);
            if (stop == nullptr || stop - start < kLongTextBytes) {
                return false;
            }
            text.size = qsizetype(stop - start);
        } else {
            stop = start + size;
            text.size = size;
            text.escapes = size - length;
        }
        return keepLongText(std::move(text), stop, out);
    }

    // The text, whose closing quote is at quote, kept with the others; its stand-in in out.
    bool keepLongText(LongTexts::Text text, const char *quote, QJsonValue &out)
    {
        m_long->texts.push_back(std::move(text));
        out = QJsonValue(wjStandIn(m_long->id(), m_long->texts.size() - 1));
        m_p = quote + 1;
        return true;
    }

    bool parseString(QJsonValue &out, bool value = true)
    {
        if (value && m_long != nullptr && m_end - m_p > kLongTextBytes && takeLongText(out)) {
            return true;
        }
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

    const char *m_begin;
    const char *m_p;
    const char *m_end;
    LongTexts *m_long;
    int m_variantDepth;
    bool m_overwrite;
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

namespace {

// parseLargeJson keeping the long texts out; with overwrite, text is given up (taken only when it
// is not shared, and given back when the document is not taken).
bool wjParseKeeping(QByteArray &text, bool overwrite, QJsonDocument &document, LongTextsHandle *longTexts,
                    int variantDepth)
{
    if (longTexts != nullptr) {
        longTexts->reset();
    }
    if (longTexts == nullptr ||
        text.size() < (variantDepth > 0 ? std::min(kLongTextBytes, kLongVariantBytes) : kLongTextBytes)) {
        return parseLargeJson(QByteArrayView(text), document);
    }
    overwrite = overwrite && !text.data_ptr().needsDetach();
    WjRegistry &registry = wjRegistry();
    auto texts = std::make_shared<LongTexts>(overwrite ? std::move(text) : text, registry.next++);
    const QByteArray &source = texts->source();
    WjParser parser(source.constData(), source.constData() + source.size(), texts.get(), variantDepth,
                    overwrite);
    if (!parser.document(document)) {
        if (overwrite) {
            text = texts->takeSource();
        }
        return false;
    }
    if (overwrite) {
        texts->decodeInPlace();
    }
    if (texts->texts.empty() && texts->variants.empty()) {
        longTexts->reset();
        return true;
    }
    {
        const std::lock_guard lock(registry.mutex);
        registry.sets[texts->id()] = texts;
    }
    *longTexts = std::move(texts);
    return true;
}

} // namespace

bool parseLargeJson(const QByteArray &text, QJsonDocument &document, LongTextsHandle *longTexts,
                    int variantDepth)
{
    QByteArray shared = text;
    return wjParseKeeping(shared, false, document, longTexts, variantDepth);
}

bool parseLargeJson(QByteArray &&text, QJsonDocument &document, LongTextsHandle *longTexts, int variantDepth)
{
    return wjParseKeeping(text, true, document, longTexts, variantDepth);
}

namespace {

// The set a stand-in with the given mark names, and its index there.
LongTextsHandle wjFind(QStringView text, char16_t mark, std::size_t &index)
{
    if (text.size() < 4 || text.size() > 48 || text.front() != QChar(mark)) {
        return {};
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return {};
    }
    bool idOk = false;
    bool indexOk = false;
    const quint64 id = text.sliced(1, colon - 1).toULongLong(&idOk);
    const qsizetype number = text.sliced(colon + 1).toLongLong(&indexOk);
    if (!idOk || !indexOk || number < 0) {
        return {};
    }
    index = std::size_t(number);
    WjRegistry &registry = wjRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.sets.find(id);
    return found != registry.sets.end() ? found->second.lock() : LongTextsHandle();
}

} // namespace

bool findLongText(QStringView text, LongTextBytes &bytes)
{
    std::size_t index = 0;
    const LongTextsHandle texts = wjFind(text, kWjStandInMark, index);
    if (!texts || index >= texts->texts.size()) {
        return false;
    }
    const LongTexts::Text &t = texts->texts[index];
    bytes.source = texts->source();
    bytes.begin = t.begin;
    bytes.size = t.size;
    bytes.length = t.size - t.escapes;
    bytes.decoded = t.decoded;
    bytes.overwritten = t.overwritten;
    return true;
}

bool findLongVariant(QStringView text, LongTextBytes &bytes)
{
    std::size_t index = 0;
    const LongTextsHandle texts = wjFind(text, kWjVariantMark, index);
    if (!texts || index >= texts->variants.size()) {
        return false;
    }
    const LongTexts::Text &t = texts->variants[index];
    bytes.source = texts->source();
    bytes.begin = t.begin;
    bytes.size = t.size;
    bytes.length = t.size;
    return true;
}

QString wireText(const QJsonValue &value)
{
    QString text = value.toString();
    LongTextBytes bytes;
    if (!findLongText(text, bytes)) {
        return text;
    }
    return longTextString(bytes);
}

QString longTextString(const LongTextBytes &bytes)
{
    if (bytes.overwritten) {
        // Its characters hold its bytes now; strict Base64 has one text for them.
        return QString::fromLatin1(toBase64(bytes.decoded));
    }
    // Base64 characters are ASCII: each byte is one character, "\/" gives "/".
    QString undone(bytes.length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(undone.data());
    const QByteArrayView raw = bytes.raw();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\') {
            ++i;
        }
        *out++ = char16_t(static_cast<unsigned char>(raw[i]));
    }
    return undone;
}

} // namespace cardo
