/*
 * Converts text between UTF-16 and two single-byte code pages, turns their bytes into UTF-8, and
 * normalises line breaks. Two tables of 128 characters are the source of everything: decoding
 * indexes them directly, while encoding uses tables derived from them, sorted for a search or
 * indexed by code point. Each derived table is a function-local static, built for both pages on
 * first use and not changed afterwards. Bytes and characters below 0x80 pass through unchanged
 * without a table. In the encoding tables, byte 0 means that the page lacks the character.
 */
#include "foundation/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace cardo {

using CodePageHalf = std::array<char16_t, 128>;

// The characters of the bytes 80 to FF, eight to a line.
static constexpr CodePageHalf kCodePage1252Upper = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Entry i is the character of byte 0x80 + i, so order matters: entry 2, 0x00E9, is byte 82. The
// encoding and UTF-8 tables are built from the same positions, so a shifted entry would change
// every direction at once.
static constexpr CodePageHalf kCodePage850Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Tests for Cp850 alone, as the other selectors here do: a new enumerator would silently get the
// Windows-1252 table until each of them is extended.
static const CodePageHalf &codePageUpperHalf(CodePage page)
{
    return page == CodePage::Cp850 ? kCodePage850Upper : kCodePage1252Upper;
}

using CodePageReverse = std::array<std::pair<char16_t, quint8>, 128>;

static CodePageReverse codePageBuildReverse(const CodePageHalf &half)
{
    CodePageReverse reverse{};
    for (int i = 0; i < 128; ++i) {
        reverse[i] = {half[i], quint8(0x80 + i)};
    }
    // Pairs compare by character first, which gives the order that the binary searches rely on.
    std::sort(reverse.begin(), reverse.end());
    return reverse;
}

static const CodePageReverse &codePageReverse(CodePage page)
{
    // C++ makes the initialisation of a local static safe across threads, and the reference
    // returned stays valid after the call.
    static const CodePageReverse reverse1252 = codePageBuildReverse(kCodePage1252Upper);
    static const CodePageReverse reverse850 = codePageBuildReverse(kCodePage850Upper);
    return page == CodePage::Cp850 ? reverse850 : reverse1252;
}

QByteArray encodeCodePage(QStringView text, CodePage page)
{
    const CodePageReverse &reverse = codePageReverse(page);
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            bytes.append(char(u));
            continue;
        }
        // The bounds check comes before the look at the next unit, as a high surrogate may end the
        // text. A full pair is consumed here and gives one "?"; a lone surrogate goes on to the
        // search, matches no entry and also gives one "?".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes.append('?');
            continue;
        }
        // Byte 0 sorts before every stored byte, which are all 0x80 or more, so the search lands
        // on the entry of u itself if there is one. For U+20AC in Windows-1252 it finds {0x20AC,
        // 0x80}; CP850 has no such entry and the result is "?".
        const auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char16_t, quint8>{u, 0});
        bytes.append(it != reverse.end() && it->first == u ? char(it->second) : '?');
    }
    return bytes;
}

// The bytes of the characters U+0080 to U+00FF, 0 for one the page has not: most accented
// letters of the files, looked up without a search.
using CodePageLatin1 = std::array<quint8, 128>;

static CodePageLatin1 codePageBuildLatin1(const CodePageHalf &half)
{
    CodePageLatin1 latin1{};
    for (int i = 0; i < 128; ++i) {
        // Characters above U+00FF are left to the sorted table. In CP850, entry 2 is U+00E9, so
        // latin1[0x69] becomes 0x82. In Windows-1252, byte 80 is U+20AC, so the slot of U+0080
        // stays 0.
        if (half[i] >= 0x80 && half[i] <= 0xFF) {
            latin1[half[i] - 0x80] = quint8(0x80 + i);
        }
    }
    return latin1;
}

static const CodePageLatin1 &codePageLatin1(CodePage page)
{
    static const CodePageLatin1 latin1252 = codePageBuildLatin1(kCodePage1252Upper);
    static const CodePageLatin1 latin850 = codePageBuildLatin1(kCodePage850Upper);
    return page == CodePage::Cp850 ? latin850 : latin1252;
}

using CodePageBelow800 = std::array<quint8, 0x800>;

static CodePageBelow800 codePageBuildBelow800(const CodePageHalf &half)
{
    CodePageBelow800 bytes{};
    for (int i = 0; i < 128; ++i) {
        if (half[i] >= 0x80 && half[i] < 0x800) {
            // Indexed by the code point itself, with no 0x80 subtracted as in the Latin-1 table:
            // index 0x192 holds 0x83 for Windows-1252 and 0x9F for CP850.
            bytes[half[i]] = quint8(0x80 + i);
        }
    }
    return bytes;
}

const std::array<quint8, 0x800> &codePageBytesBelow800(CodePage page)
{
    static const CodePageBelow800 below1252 = codePageBuildBelow800(kCodePage1252Upper);
    static const CodePageBelow800 below850 = codePageBuildBelow800(kCodePage850Upper);
    return page == CodePage::Cp850 ? below850 : below1252;
}

qsizetype appendCodePage(QStringView text, CodePage page, QByteArray &out)
{
    const qsizetype inicio = out.size();
    const qsizetype n = text.size();
    // One byte per UTF-16 unit is exactly enough, since a surrogate is refused rather than
    // replaced. The write pointer is taken after this resize, which may move the buffer.
    out.resize(inicio + n);
    char *destino = out.data() + inicio;
    const char16_t *fuente = text.utf16();
    // Fetched when first needed and then held, so that ASCII text touches no table and other text
    // asks for each one once.
    const CodePageLatin1 *latin1 = nullptr;
    const CodePageReverse *reverse = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = fuente[i];
        if (u < 0x80) {
            destino[i] = char(u);
            continue;
        }
        quint8 byte = 0;
        if (u <= 0xFF) {
            if (latin1 == nullptr) {
                latin1 = &codePageLatin1(page);
            }
            byte = (*latin1)[u - 0x80];
        } else if (!QChar::isSurrogate(u)) {
            if (reverse == nullptr) {
                reverse = &codePageReverse(page);
            }
            const auto it =
                std::lower_bound(reverse->begin(), reverse->end(), std::pair<char16_t, quint8>{u, 0});
            byte = it != reverse->end() && it->first == u ? it->second : 0;
        }
        // Zero is unambiguous here: U+0000 was already stored by the ASCII branch, and bytes from
        // the tables start at 0x80. Shrinking back to the old size drops the bytes written so far.
        if (byte == 0) {
            out.resize(inicio);
            return i;
        }
        destino[i] = char(byte);
    }
    return -1;
}

quint8 codePageByte(char16_t u, CodePage page)
{
    if (u < 0x80) {
        return quint8(u);
    }
    if (u <= 0xFF) {
        return codePageLatin1(page)[u - 0x80];
    }
    // No table entry is a surrogate, so this spares a search that would find nothing.
    if (QChar::isSurrogate(u)) {
        return 0;
    }
    const CodePageReverse &reverse = codePageReverse(page);
    const auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char16_t, quint8>{u, 0});
    return it != reverse.end() && it->first == u ? it->second : 0;
}

QString decodeCodePage(QByteArrayView bytes, CodePage page)
{
    const CodePageHalf &half = codePageUpperHalf(page);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, a byte from 80 up could be negative, pass
        // the ASCII test and miss the table.
        const auto b = quint8(bytes.at(i));
        out[i] = QChar(b < 0x80 ? char16_t(b) : half[b - 0x80]);
    }
    return text;
}

// The UTF-8 bytes of the characters of the bytes 80 to FF (two or three each), with their length.
struct CodePageUtf8 final
{
    std::array<std::array<char, 3>, 128> bytes{};
    std::array<quint8, 128> length{};
};

static CodePageUtf8 codePageBuildUtf8(const CodePageHalf &half)
{
    CodePageUtf8 utf8;
    for (int i = 0; i < 128; ++i) {
        const char16_t u = half[i];
        // Entries start at U+0080, so one-byte UTF-8 does not arise. U+00E9 gives C3 A9; U+20AC
        // takes the other branch and gives E2 82 AC. The third byte of a short entry is padding
        // that the length excludes.
        if (u < 0x800) {
            utf8.bytes[i] = {char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F)), 0};
            utf8.length[i] = 2;
        } else {
            utf8.bytes[i] = {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
            utf8.length[i] = 3;
        }
    }
    return utf8;
}

char *writeCodePageUtf8(QByteArrayView bytes, CodePage page, char *out)
{
    static const CodePageUtf8 utf1252 = codePageBuildUtf8(kCodePage1252Upper);
    static const CodePageUtf8 utf850 = codePageBuildUtf8(kCodePage850Upper);
    const CodePageUtf8 &tabla = page == CodePage::Cp850 ? utf850 : utf1252;
    char *destino = out;
    const char *p = bytes.data();
    const char *const fin = p + bytes.size();
    while (p != fin) {
        // Runs of ASCII, the most of a line, eight bytes at a time.
        while (fin - p >= 8) {
            std::uint64_t ocho = 0;
            std::memcpy(&ocho, p, 8);
            // The mask picks the top bit of each of the eight bytes, so the test holds in either
            // byte order. If one is set, the code below handles a single byte and the outer loop
            // then tries a block again.
            if ((ocho & 0x8080808080808080ull) != 0) {
                break;
            }
            std::memcpy(destino, p, 8);
            p += 8;
            destino += 8;
        }
        // The block loop may have consumed the last byte, and the read below would then pass the
        // end.
        if (p == fin) {
            break;
        }
        const char c = *p++;
        const auto b = quint8(c);
        if (b < 0x80) {
            *destino++ = c;
            continue;
        }
        const auto &u = tabla.bytes[b - 0x80];
        const quint8 n = tabla.length[b - 0x80];
        destino[0] = u[0];
        destino[1] = u[1];
        if (n == 3) {
            destino[2] = u[2];
        }
        destino += n;
    }
    return destino;
}

void appendCodePageUtf8(QByteArrayView bytes, CodePage page, QByteArray &out)
{
    const qsizetype inicio = out.size();
    // Three bytes per input byte is the longest result. The buffer is then cut to the end written,
    // measured from its start so that the earlier contents count too.
    out.resize(inicio + 3 * bytes.size());
    const char *fin = writeCodePageUtf8(bytes, page, out.data() + inicio);
    out.resize(fin - out.constData());
}

QString toCrLf(QStringView text)
{
    QString result;
    // Room for one added character per sixteen is an estimate, not a limit: the string grows if
    // there are more breaks.
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            result.append(QLatin1String("\r\n"));
            // Skipping the LF of a CR LF pair keeps it from being counted as a second break. CR CR
            // LF gives two breaks, and so does LF CR, as only a CR looks ahead.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
        } else if (c == QLatin1Char('\n')) {
            result.append(QLatin1String("\r\n"));
        } else {
            result.append(c);
        }
    }
    return result;
}

} // namespace cardo
