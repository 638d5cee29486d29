#pragma once

#include <QStringView>

#include <cstddef>
#include <string_view>

namespace cardo {

// The UTF-8 of a short text, encoded on the stack without Qt's encoder: nearly every text a
// screen types and every code a catalogue holds. A text longer than kMaxChars, or one holding a
// surrogate pair, is not taken (ok() is false): it goes through QString's encoder.
class ShortUtf8 final
{
public:
    static constexpr qsizetype kMaxChars = 128;

    explicit ShortUtf8(QStringView text)
    {
        if (text.size() > kMaxChars) {
            return;
        }
        char *out = m_bytes;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x80) {
                *out++ = char(u);
            } else if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else if (u >= 0xD800 && u <= 0xDFFF) {
                return;
            } else {
                *out++ = char(0xE0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            }
        }
        m_size = std::size_t(out - m_bytes);
        m_ok = true;
    }

    bool ok() const { return m_ok; }
    std::string_view view() const { return {m_bytes, m_size}; }

private:
    char m_bytes[kMaxChars * 3];
    std::size_t m_size = 0;
    bool m_ok = false;
};

} // namespace cardo
