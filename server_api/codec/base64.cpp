#include "server_api/codec/base64.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace cardo {

namespace {

constexpr char kB64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kB64Bad = 0x80000000u;

// Encoding: the two characters of every 12 bits, in memory order. Decoding: per position in a
// group of four, the bits of each character already in place, kB64Bad for one outside the
// alphabet, so that a group is four loads and three ors.
struct B64Tables
{
    std::array<std::uint16_t, 4096> pairs{};
    std::array<std::array<std::uint32_t, 256>, 4> sextets{};

    constexpr B64Tables()
    {
        for (unsigned v = 0; v < 4096; ++v) {
            const auto first = std::uint16_t(static_cast<unsigned char>(kB64Alphabet[v >> 6]));
            const auto second = std::uint16_t(static_cast<unsigned char>(kB64Alphabet[v & 63]));
            pairs[v] = std::uint16_t(first | (second << 8)); // little-endian: first in memory
        }
        for (auto &table : sextets) {
            for (auto &entry : table) {
                entry = kB64Bad;
            }
        }
        for (unsigned k = 0; k < 64; ++k) {
            const auto c = static_cast<unsigned char>(kB64Alphabet[k]);
            sextets[0][c] = k << 18;
            sextets[1][c] = k << 12;
            sextets[2][c] = k << 6;
            sextets[3][c] = k;
        }
    }
};

constexpr B64Tables kB64;

// The JSON form of every pair of characters: "/" written "\/", so two to four bytes, in memory
// order, with their count.
struct B64EscapedTables
{
    std::array<std::uint32_t, 4096> pairs{};
    std::array<std::uint8_t, 4096> lengths{};

    constexpr B64EscapedTables()
    {
        for (unsigned v = 0; v < 4096; ++v) {
            std::uint32_t word = 0;
            unsigned length = 0;
            for (const char c : {kB64Alphabet[v >> 6], kB64Alphabet[v & 63]}) {
                if (c == '/') {
                    word |= std::uint32_t('\\') << (8 * length++);
                }
                word |= std::uint32_t(static_cast<unsigned char>(c)) << (8 * length++);
            }
            pairs[v] = word;
            lengths[v] = std::uint8_t(length);
        }
    }
};

constexpr B64EscapedTables kB64Escaped;

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pair table is laid out for little-endian stores");

Base64Simd b64ProcessorSimd()
{
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt")) {
        return Base64Simd::Avx512;
    }
    if (__builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt")) {
        return Base64Simd::Ssse3;
    }
#endif
    return Base64Simd::Portable;
}

std::atomic<int> b64SimdLimit{int(Base64Simd::Avx512)};

// The widest set the codec uses now: the processor's, unless limited.
inline Base64Simd b64Simd()
{
    return Base64Simd(std::min(int(base64ProcessorSimd()), b64SimdLimit.load(std::memory_order_relaxed)));
}

inline std::uint32_t b64Sextet(unsigned c)
{
    return c < 256 ? kB64.sextets[3][c] : kB64Bad;
}

// The bits of a group; kB64Bad set when a character is outside the alphabet. A UTF-16 character
// above 0xFF is looked up by its low byte and caught by the high bits kept in wide.
template <typename Char> inline std::uint32_t b64Group(const Char *p, unsigned &wide)
{
    const auto a = unsigned(p[0]);
    const auto b = unsigned(p[1]);
    const auto c = unsigned(p[2]);
    const auto d = unsigned(p[3]);
    if constexpr (sizeof(Char) > 1) {
        wide |= a | b | c | d;
    }
    return kB64.sextets[0][a & 0xFF] | kB64.sextets[1][b & 0xFF] | kB64.sextets[2][c & 0xFF] |
           kB64.sextets[3][d & 0xFF];
}

#if defined(__x86_64__)
// Sixteen characters at a time into twelve bytes, while every character of a block is in the
// alphabet: each character's sextet from the tables of its nibbles, the four sextets of a group
// packed by two multiply-adds. A block's store writes four bytes past its twelve, so the loop
// leaves the last sixteen characters (at least twelve bytes of the caller's room) to the scalar
// code, and so the first block holding another character: the scalar code marks it bad. Answers
// how many characters were decoded.
__attribute__((target("ssse3"))) qsizetype b64DecodeSsse3(const unsigned char *p, qsizetype n,
                                                          unsigned char *o)
{
    const __m128i loBits = _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                         0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i hiBits = _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                         0x10, 0x10, 0x10, 0x10, 0x10);
    const __m128i shifts = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i slash = _mm_set1_epi8(0x2F);
    const __m128i pairs = _mm_set1_epi32(0x01400140);
    const __m128i quads = _mm_set1_epi32(0x00011000);
    const __m128i pack = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    qsizetype i = 0;
    for (; i + 32 <= n; i += 16) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        // 0x2F keeps a nibble's four bits (bit 5 is not looked at by the shuffle) and clears bit 7,
        // so that a character above 0x7F is looked up, and refused, by its nibbles.
        const __m128i hiNibbles = _mm_and_si128(_mm_srli_epi32(text, 4), slash);
        const __m128i loNibbles = _mm_and_si128(text, slash);
        const __m128i hi = _mm_shuffle_epi8(hiBits, hiNibbles);
        const __m128i lo = _mm_shuffle_epi8(loBits, loNibbles);
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_and_si128(lo, hi), _mm_setzero_si128())) != 0) {
            break;
        }
        const __m128i shift = _mm_shuffle_epi8(shifts, _mm_add_epi8(_mm_cmpeq_epi8(text, slash), hiNibbles));
        const __m128i sextets = _mm_add_epi8(text, shift);
        const __m128i words = _mm_madd_epi16(_mm_maddubs_epi16(sextets, pairs), quads);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), _mm_shuffle_epi8(words, pack));
        o += 12;
    }
    return i;
}

// The tables of the 64-byte forms, as vectors: the alphabet; per lane of three bytes, the bytes
// that put each sextet at a shift a multishift takes; every 7-bit character's sextet (0x80 for one
// outside the alphabet); and the first three bytes of each lane's word, first byte first.
struct B64WideTables
{
    alignas(64) std::array<std::uint8_t, 64> alphabet{};
    alignas(64) std::array<std::uint8_t, 64> spread{};
    alignas(64) std::array<std::uint8_t, 128> sextets{};
    alignas(64) std::array<std::uint8_t, 64> pack{};

    constexpr B64WideTables()
    {
        for (unsigned k = 0; k < 64; ++k) {
            alphabet[k] = static_cast<unsigned char>(kB64Alphabet[k]);
        }
        for (unsigned lane = 0; lane < 16; ++lane) {
            spread[4 * lane] = std::uint8_t(3 * lane + 1);
            spread[4 * lane + 1] = std::uint8_t(3 * lane);
            spread[4 * lane + 2] = std::uint8_t(3 * lane + 2);
            spread[4 * lane + 3] = std::uint8_t(3 * lane + 1);
        }
        for (auto &entry : sextets) {
            entry = 0x80;
        }
        for (unsigned k = 0; k < 64; ++k) {
            sextets[static_cast<unsigned char>(kB64Alphabet[k])] = std::uint8_t(k);
        }
        for (unsigned lane = 0; lane < 16; ++lane) {
            for (unsigned j = 0; j < 3; ++j) {
                pack[3 * lane + j] = std::uint8_t(4 * lane + 2 - j);
            }
        }
    }
};

constexpr B64WideTables kB64Wide;

#define CARDO_B64_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

// The bytes of a picked by the indexes' low six bits. The zero-masked form with every lane kept is
// the same instruction; the plain intrinsic's undefined source trips the compiler's warning.
CARDO_B64_AVX512 inline __m512i b64Permute(__m512i indexes, __m512i a)
{
    return _mm512_maskz_permutexvar_epi8(~__mmask64(0), indexes, a);
}

// Sixty-four characters at a time into 48 bytes, while every character of a block is in the
// alphabet: each character's sextet from the 128-entry table (its eighth bit refuses it), the four
// sextets of a group packed by two multiply-adds, each lane's three bytes gathered by one
// permutation. The 64-byte store writes 16 bytes that the next block's store overwrites; the last
// block's is stored under a mask (a masked store, like a masked load, is far slower on some
// processors, so neither is used inside the loop). Answers how many characters were decoded; the
// first block holding another character is left to the narrower code, which marks it bad.
CARDO_B64_AVX512 qsizetype b64DecodeAvx512(const unsigned char *p, qsizetype n, unsigned char *o)
{
    const __m512i low = _mm512_load_si512(kB64Wide.sextets.data());
    const __m512i high = _mm512_load_si512(kB64Wide.sextets.data() + 64);
    const __m512i pack = _mm512_load_si512(kB64Wide.pack.data());
    const __m512i pairs = _mm512_set1_epi32(0x01400140);
    const __m512i quads = _mm512_set1_epi32(0x00011000);
    constexpr __mmask64 kBytes = (__mmask64(1) << 48) - 1;
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i text = _mm512_loadu_si512(p + i);
        const __m512i sextets = _mm512_permutex2var_epi8(low, text, high);
        if (_mm512_movepi8_mask(_mm512_or_si512(sextets, text)) != 0) {
            break;
        }
        const __m512i words = _mm512_madd_epi16(_mm512_maddubs_epi16(sextets, pairs), quads);
        const __m512i decoded = b64Permute(pack, words);
        if (i + 128 <= n) {
            _mm512_storeu_si512(o, decoded);
        } else {
            _mm512_mask_storeu_epi8(o, kBytes, decoded);
        }
        o += 48;
    }
    return i;
}
#endif

// Decodes n characters (a multiple of four, no padding) at o; answers the or of their bits, with
// kB64Bad set when a character is outside the alphabet (and the high bits of UTF-16 characters
// or-ed into wide).
template <typename Char>
inline std::uint32_t b64DecodeGroups(const Char *p, qsizetype n, unsigned char *o, unsigned &wide)
{
    std::uint32_t bad = 0;
    qsizetype i = 0;
#if defined(__x86_64__)
    if constexpr (sizeof(Char) == 1) {
        const Base64Simd simd = b64Simd();
        const auto *text = reinterpret_cast<const unsigned char *>(p);
        if (simd >= Base64Simd::Avx512) {
            i = b64DecodeAvx512(text, n, o);
            o += i / 4 * 3;
        }
        if (simd >= Base64Simd::Ssse3) {
            const qsizetype more = b64DecodeSsse3(text + i, n - i, o);
            i += more;
            o += more / 4 * 3;
        }
    }
#endif
    for (; i + 16 <= n; i += 16) {
        const std::uint32_t v0 = b64Group(p + i, wide);
        const std::uint32_t v1 = b64Group(p + i + 4, wide);
        const std::uint32_t v2 = b64Group(p + i + 8, wide);
        const std::uint32_t v3 = b64Group(p + i + 12, wide);
        bad |= v0 | v1 | v2 | v3;
        o[0] = static_cast<unsigned char>(v0 >> 16);
        o[1] = static_cast<unsigned char>(v0 >> 8);
        o[2] = static_cast<unsigned char>(v0);
        o[3] = static_cast<unsigned char>(v1 >> 16);
        o[4] = static_cast<unsigned char>(v1 >> 8);
        o[5] = static_cast<unsigned char>(v1);
        o[6] = static_cast<unsigned char>(v2 >> 16);
        o[7] = static_cast<unsigned char>(v2 >> 8);
        o[8] = static_cast<unsigned char>(v2);
        o[9] = static_cast<unsigned char>(v3 >> 16);
        o[10] = static_cast<unsigned char>(v3 >> 8);
        o[11] = static_cast<unsigned char>(v3);
        o += 12;
    }
    for (; i < n; i += 4) {
        const std::uint32_t v = b64Group(p + i, wide);
        bad |= v;
        o[0] = static_cast<unsigned char>(v >> 16);
        o[1] = static_cast<unsigned char>(v >> 8);
        o[2] = static_cast<unsigned char>(v);
        o += 3;
    }
    return bad;
}

// Copies the characters of raw from p on into out, each "\/" as "/", until room characters are
// written or raw ends; answers how many were written. Portable form, one character at a time.
qsizetype b64UnescapeScalar(const char *&p, const char *end, char *out, qsizetype room)
{
    char *o = out;
    char *const full = out + room;
    while (o < full && p < end) {
        if (*p == '\\' && end - p >= 2) {
            ++p;
        }
        *o++ = *p++;
    }
    return o - out;
}

#if defined(__x86_64__)
// Per mask of the backslashes among eight bytes, the shuffle that packs the other bytes to the
// front (0x80 clears a byte).
struct B64PackTables
{
    std::array<std::uint64_t, 256> low{};  // for bytes 0 to 7 of a block
    std::array<std::uint64_t, 256> high{}; // for bytes 8 to 15

    constexpr B64PackTables()
    {
        for (unsigned mask = 0; mask < 256; ++mask) {
            std::uint64_t l = 0;
            std::uint64_t h = 0;
            unsigned k = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if ((mask & (1u << bit)) == 0) {
                    l |= std::uint64_t(bit) << (8 * k);
                    h |= std::uint64_t(bit + 8) << (8 * k);
                    ++k;
                }
            }
            for (; k < 8; ++k) {
                l |= std::uint64_t(0x80) << (8 * k);
                h |= std::uint64_t(0x80) << (8 * k);
            }
            low[mask] = l;
            high[mask] = h;
        }
    }
};

constexpr B64PackTables kB64Pack;

// The same sixteen bytes at a time, without a branch per escape: every backslash is dropped by
// one shuffle of its block, which undoes "\/" since the texts given have no other escape.
__attribute__((target("ssse3,popcnt"))) qsizetype b64UnescapeSsse3(const char *&p, const char *end, char *out,
                                                                   qsizetype room)
{
    char *o = out;
    char *const full = out + room;
    while (end - p >= 16 && full - o >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        const __m128i shuffle =
            _mm_set_epi64x(qint64(kB64Pack.high[mask >> 8]), qint64(kB64Pack.low[mask & 0xFF]));
        const __m128i packed = _mm_shuffle_epi8(bytes, shuffle);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), packed);
        o += 8 - __builtin_popcount(mask & 0xFF);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_srli_si128(packed, 8));
        o += 8 - __builtin_popcount(mask >> 8);
        p += 16;
    }
    // A backslash that ends a block is dropped with it; its "/" starts the next one.
    return (o - out) + b64UnescapeScalar(p, end, o, full - o);
}

// Sixty-four bytes at a time: the bytes other than backslashes compressed to the front of the
// block, stored whole (the room holds 64 bytes) and counted. The rest goes to the sixteen-byte form.
CARDO_B64_AVX512 qsizetype b64UnescapeAvx512(const char *&p, const char *end, char *out, qsizetype room)
{
    char *o = out;
    char *const full = out + room;
    const __m512i backslash = _mm512_set1_epi8('\\');
    while (end - p >= 64 && full - o >= 64) {
        const __m512i bytes = _mm512_loadu_si512(p);
        const __mmask64 keep = ~_mm512_cmpeq_epi8_mask(bytes, backslash);
        const auto kept = unsigned(_mm_popcnt_u64(keep));
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(keep, bytes));
        o += kept;
        p += 64;
    }
    return (o - out) + b64UnescapeSsse3(p, end, o, full - o);
}
#endif

// As b64UnescapeScalar for a text not checked before: a backslash must be followed by "/"
// (pending carries one that ended the previous piece); false on any other escape. A quote that is
// not escaped ends the string: p is left on it.
bool b64UnescapeCheckedScalar(const char *&p, const char *end, char *out, qsizetype room, qsizetype &written,
                              bool &pending)
{
    char *o = out;
    char *const full = out + room;
    while (o < full && p < end) {
        if (pending) {
            if (*p != '/') {
                return false;
            }
            pending = false;
        } else if (*p == '\\') {
            pending = true;
            ++p;
            continue;
        } else if (*p == '"') {
            break;
        }
        *o++ = *p++;
    }
    written = o - out;
    return true;
}

#if defined(__x86_64__)
// The checked form sixteen bytes at a time: the character after each backslash of a block must be
// one of its slashes, and a backslash that ends a block asks the same of the next one. The block
// holding a quote is left to the scalar form.
__attribute__((target("ssse3,popcnt"))) bool b64UnescapeCheckedSsse3(const char *&p, const char *end,
                                                                     char *out, qsizetype room,
                                                                     qsizetype &written, bool &pending)
{
    char *o = out;
    char *const full = out + room;
    unsigned carry = pending ? 1u : 0u;
    while (end - p >= 16 && full - o >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'))) != 0) {
            break;
        }
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
        const auto slashes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'))));
        if ((((mask << 1) | carry) & ~slashes & 0xFFFFu) != 0) {
            return false;
        }
        carry = mask >> 15;
        const __m128i shuffle =
            _mm_set_epi64x(qint64(kB64Pack.high[mask >> 8]), qint64(kB64Pack.low[mask & 0xFF]));
        const __m128i packed = _mm_shuffle_epi8(bytes, shuffle);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), packed);
        o += 8 - __builtin_popcount(mask & 0xFF);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(o), _mm_srli_si128(packed, 8));
        o += 8 - __builtin_popcount(mask >> 8);
        p += 16;
    }
    pending = carry != 0;
    qsizetype rest = 0;
    const bool ok = b64UnescapeCheckedScalar(p, end, o, full - o, rest, pending);
    written = (o - out) + rest;
    return ok;
}

// The checked form sixty-four bytes at a time, as the sixteen-byte one checks; the rest, and the
// block holding a quote, left to it.
CARDO_B64_AVX512 bool b64UnescapeCheckedAvx512(const char *&p, const char *end, char *out, qsizetype room,
                                               qsizetype &written, bool &pending)
{
    char *o = out;
    char *const full = out + room;
    const __m512i backslash = _mm512_set1_epi8('\\');
    const __m512i slash = _mm512_set1_epi8('/');
    const __m512i quote = _mm512_set1_epi8('"');
    __mmask64 carry = pending ? 1u : 0u;
    while (end - p >= 64 && full - o >= 64) {
        const __m512i bytes = _mm512_loadu_si512(p);
        if (_mm512_cmpeq_epi8_mask(bytes, quote) != 0) {
            break;
        }
        const __mmask64 mask = _mm512_cmpeq_epi8_mask(bytes, backslash);
        const __mmask64 slashes = _mm512_cmpeq_epi8_mask(bytes, slash);
        if ((((mask << 1) | carry) & ~slashes) != 0) {
            return false;
        }
        carry = mask >> 63;
        const auto kept = unsigned(64 - _mm_popcnt_u64(mask));
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi8(~mask, bytes));
        o += kept;
        p += 64;
    }
    pending = carry != 0;
    qsizetype rest = 0;
    const bool ok = b64UnescapeCheckedSsse3(p, end, o, full - o, rest, pending);
    written = (o - out) + rest;
    return ok;
}
#endif

bool b64UnescapeChecked(const char *&p, const char *end, char *out, qsizetype room, qsizetype &written,
                        bool &pending)
{
#if defined(__x86_64__)
    switch (b64Simd()) {
    case Base64Simd::Avx512:
        return b64UnescapeCheckedAvx512(p, end, out, room, written, pending);
    case Base64Simd::Ssse3:
        return b64UnescapeCheckedSsse3(p, end, out, room, written, pending);
    case Base64Simd::Portable:
        break;
    }
#endif
    return b64UnescapeCheckedScalar(p, end, out, room, written, pending);
}

qsizetype b64Unescape(const char *&p, const char *end, char *out, qsizetype room)
{
#if defined(__x86_64__)
    switch (b64Simd()) {
    case Base64Simd::Avx512:
        return b64UnescapeAvx512(p, end, out, room);
    case Base64Simd::Ssse3:
        return b64UnescapeSsse3(p, end, out, room);
    case Base64Simd::Portable:
        break;
    }
#endif
    return b64UnescapeScalar(p, end, out, room);
}

template <typename Char> Base64Problem b64FirstBad(const Char *p, qsizetype from, qsizetype n)
{
    qsizetype k = from;
    while (k < n && (b64Sextet(unsigned(p[k])) & kB64Bad) == 0) {
        ++k;
    }
    return {Base64Problem::Kind::Character, k};
}

template <typename Char> Base64Problem b64Decode(const Char *p, qsizetype n, QByteArray &bytes)
{
    bytes = QByteArray();
    if (n % 4 != 0) {
        return {Base64Problem::Kind::Length, -1};
    }
    if (n == 0) {
        return {};
    }
    const int fill = p[n - 1] == Char('=') ? (p[n - 2] == Char('=') ? 2 : 1) : 0;
    QByteArray out(n / 4 * 3 - fill, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const qsizetype whole = fill == 0 ? n : n - 4;
    unsigned wide = 0;
    const std::uint32_t bad = b64DecodeGroups(p, whole, o, wide);
    o += whole / 4 * 3;
    if ((bad & kB64Bad) != 0 || (wide & ~0xFFu) != 0) {
        return b64FirstBad(p, 0, n);
    }
    if (fill != 0) {
        const std::uint32_t a = b64Sextet(unsigned(p[whole]));
        const std::uint32_t b = b64Sextet(unsigned(p[whole + 1]));
        const std::uint32_t c = fill == 1 ? b64Sextet(unsigned(p[whole + 2])) : 0;
        if (((a | b | c) & kB64Bad) != 0) {
            return b64FirstBad(p, whole, n);
        }
        if ((fill == 2 && (b & 0x0F) != 0) || (fill == 1 && (c & 0x03) != 0)) {
            return {Base64Problem::Kind::FillBits, n - 1};
        }
        o[0] = static_cast<unsigned char>((a << 2) | (b >> 4));
        if (fill == 1) {
            o[1] = static_cast<unsigned char>((b << 4) | (c >> 2));
        }
    }
    bytes = std::move(out);
    return {};
}

#if defined(__x86_64__)
// Per mask of the "/" among eight characters, the shuffle that spreads them to make room for a
// backslash before each "/" (0x80 leaves a zero there), and the backslashes to put in that room.
struct B64SpreadTables
{
    std::array<std::array<std::uint8_t, 16>, 256> shuffle{};
    std::array<std::array<std::uint8_t, 16>, 256> backslashes{};

    constexpr B64SpreadTables()
    {
        for (unsigned mask = 0; mask < 256; ++mask) {
            unsigned k = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if ((mask & (1u << bit)) != 0) {
                    shuffle[mask][k] = 0x80;
                    backslashes[mask][k] = '\\';
                    ++k;
                }
                shuffle[mask][k++] = std::uint8_t(bit);
            }
            for (; k < 16; ++k) {
                shuffle[mask][k] = 0x80;
            }
        }
    }
};

constexpr B64SpreadTables kB64Spread;

// Sixteen characters from the first twelve of sixteen bytes, in registers: the bytes of each group
// spread to four lanes, each sextet moved to its own byte by a multiply, then the alphabet's five
// ranges reached by one offset each.
__attribute__((target("ssse3"))) inline __m128i b64SixteenSsse3(const unsigned char *q)
{
    const __m128i in = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(q)),
                                        _mm_set_epi8(10, 11, 9, 10, 7, 8, 6, 7, 4, 5, 3, 4, 1, 2, 0, 1));
    const __m128i high =
        _mm_mulhi_epu16(_mm_and_si128(in, _mm_set1_epi32(0x0FC0FC00)), _mm_set1_epi32(0x04000040));
    const __m128i low =
        _mm_mullo_epi16(_mm_and_si128(in, _mm_set1_epi32(0x003F03F0)), _mm_set1_epi32(0x01000010));
    const __m128i sextets = _mm_or_si128(high, low);
    const __m128i offsets = _mm_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    const __m128i range =
        _mm_sub_epi8(_mm_subs_epu8(sextets, _mm_set1_epi8(51)), _mm_cmpgt_epi8(sextets, _mm_set1_epi8(25)));
    return _mm_add_epi8(sextets, _mm_shuffle_epi8(offsets, range));
}

// base64EncodeEscaped's whole groups of twelve bytes: each block's sixteen characters made in
// registers (the last block, whose sixteen-byte load would pass the text, from the table as
// base64Encode makes them), then each half spread by one shuffle for its "/", with no branch per
// character or per block. Each store writes sixteen bytes, of which the next one overwrites those
// past its characters; it stays inside the room of twice the text. Answers the bytes encoded.
__attribute__((target("ssse3,popcnt"))) qsizetype b64EncodeEscapedSsse3(const unsigned char *p,
                                                                        qsizetype size, char *&out)
{
    qsizetype i = 0;
    char *o = out;
    const __m128i slash = _mm_set1_epi8('/');
    // Eight characters of six bytes, in memory order, kept in a register.
    const auto eight = [](const unsigned char *q) {
        const std::uint32_t a = (std::uint32_t(q[0]) << 16) | (std::uint32_t(q[1]) << 8) | q[2];
        const std::uint32_t b = (std::uint32_t(q[3]) << 16) | (std::uint32_t(q[4]) << 8) | q[5];
        return std::uint64_t(kB64.pairs[a >> 12]) | (std::uint64_t(kB64.pairs[a & 0xFFF]) << 16) |
               (std::uint64_t(kB64.pairs[b >> 12]) << 32) | (std::uint64_t(kB64.pairs[b & 0xFFF]) << 48);
    };
    for (; i + 12 <= size; i += 12) {
        const __m128i chars = i + 16 <= size
                                  ? b64SixteenSsse3(p + i)
                                  : _mm_unpacklo_epi64(_mm_cvtsi64_si128(qint64(eight(p + i))),
                                                       _mm_cvtsi64_si128(qint64(eight(p + i + 6))));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, slash)));
        const unsigned low = mask & 0xFF;
        const unsigned high = mask >> 8;
        const __m128i first = _mm_or_si128(
            _mm_shuffle_epi8(
                chars, _mm_loadu_si128(reinterpret_cast<const __m128i *>(kB64Spread.shuffle[low].data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(kB64Spread.backslashes[low].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), first);
        o += 8 + __builtin_popcount(low);
        const __m128i second = _mm_or_si128(
            _mm_shuffle_epi8(_mm_srli_si128(chars, 8), _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                           kB64Spread.shuffle[high].data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(kB64Spread.backslashes[high].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o), second);
        o += 8 + __builtin_popcount(high);
    }
    out = o;
    return i;
}

// Half a block's 32 characters written with a backslash before each "/" (slashes has a bit per
// "/"): each character takes one place, or two when it is a "/", the first of them the
// backslash's, so the places of the characters are picked out of that two-bit code by one
// extract; one expand puts them there and the backslashes fill the others. The store writes 64
// bytes, of which the next one overwrites those past the half's: o is at most twice the
// characters before it past the start, so the store stays inside the room of twice the text.
CARDO_B64_AVX512 inline char *b64SpreadHalfAvx512(char *o, __m512i half, std::uint32_t slashes)
{
    constexpr std::uint64_t kFirst = 0x5555555555555555ull;
    const std::uint64_t second = _pdep_u64(slashes, ~kFirst);
    const std::uint64_t places = _pext_u64(_pdep_u64(~slashes, kFirst) | second, kFirst | second);
    const auto length = unsigned(32 + _mm_popcnt_u32(slashes));
    _mm512_storeu_si512(o, _mm512_mask_expand_epi8(_mm512_set1_epi8('\\'), places, half));
    return o + length;
}

// The 64 characters of 48 bytes in one register: each lane's bytes spread so that one multishift
// moves every sextet to its own byte, then one permutation through the alphabet. Unless whole (64
// bytes may be read at p), the load is masked, so that nothing is read past the 48 bytes.
CARDO_B64_AVX512 inline __m512i b64SixtyFourAvx512(const unsigned char *p, bool whole)
{
    constexpr __mmask64 kBytes = (__mmask64(1) << 48) - 1;
    const __m512i loaded = whole ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(kBytes, p);
    const __m512i bytes = b64Permute(_mm512_load_si512(kB64Wide.spread.data()), loaded);
    const __m512i sextets =
        _mm512_maskz_multishift_epi64_epi8(~__mmask64(0), _mm512_set1_epi64(0x3036242A1016040All), bytes);
    return b64Permute(sextets, _mm512_load_si512(kB64Wide.alphabet.data()));
}

// base64Encode's whole groups of 48 bytes, 64 characters stored at a time. Answers the bytes encoded.
CARDO_B64_AVX512 qsizetype b64EncodeAvx512(const unsigned char *p, qsizetype size, char *&out)
{
    qsizetype i = 0;
    for (; i + 48 <= size; i += 48) {
        _mm512_storeu_si512(out, b64SixtyFourAvx512(p + i, i + 64 <= size));
        out += 64;
    }
    return i;
}

// base64EncodeEscaped's whole groups of 48 bytes, each block's characters spread half by half,
// with no branch per block (whether a block has a "/" is not to be foreseen). Answers the bytes
// encoded.
CARDO_B64_AVX512 qsizetype b64EncodeEscapedAvx512(const unsigned char *p, qsizetype size, char *&out)
{
    const __m512i slash = _mm512_set1_epi8('/');
    char *o = out;
    qsizetype i = 0;
    for (; i + 48 <= size; i += 48) {
        const __m512i chars = b64SixtyFourAvx512(p + i, i + 64 <= size);
        const __mmask64 slashes = _mm512_cmpeq_epi8_mask(chars, slash);
        o = b64SpreadHalfAvx512(o, chars, std::uint32_t(slashes));
        o = b64SpreadHalfAvx512(o, _mm512_maskz_shuffle_i64x2(0xFF, chars, chars, 0xEE),
                                std::uint32_t(slashes >> 32));
    }
    out = o;
    return i;
}
#endif

// Decodes the last group of a text, padded with fill "=" (1 or 2), at o: its 3 - fill bytes.
Base64Problem::Kind b64PaddedGroup(const char *group, int fill, unsigned char *o)
{
    const auto *g = reinterpret_cast<const unsigned char *>(group);
    const std::uint32_t a = b64Sextet(g[0]);
    const std::uint32_t b = b64Sextet(g[1]);
    const std::uint32_t c = fill == 1 ? b64Sextet(g[2]) : 0;
    if (((a | b | c) & kB64Bad) != 0) {
        return Base64Problem::Kind::Character;
    }
    if ((fill == 2 && (b & 0x0F) != 0) || (fill == 1 && (c & 0x03) != 0)) {
        return Base64Problem::Kind::FillBits;
    }
    o[0] = static_cast<unsigned char>((a << 2) | (b >> 4));
    if (fill == 1) {
        o[1] = static_cast<unsigned char>((b << 4) | (c >> 2));
    }
    return Base64Problem::Kind::None;
}

} // namespace

void base64Encode(const char *bytes, qsizetype size, char *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
#if defined(__x86_64__)
    if (b64Simd() >= Base64Simd::Avx512) {
        i = b64EncodeAvx512(p, size, out);
    }
#endif
    for (; i + 12 <= size; i += 12) {
        for (int g = 0; g < 4; ++g) {
            const std::uint32_t v = (std::uint32_t(p[i + 3 * g]) << 16) |
                                    (std::uint32_t(p[i + 3 * g + 1]) << 8) | p[i + 3 * g + 2];
            std::memcpy(out, &kB64.pairs[v >> 12], 2);
            std::memcpy(out + 2, &kB64.pairs[v & 0xFFF], 2);
            out += 4;
        }
    }
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        std::memcpy(out, &kB64.pairs[v >> 12], 2);
        std::memcpy(out + 2, &kB64.pairs[v & 0xFFF], 2);
        out += 4;
    }
    const qsizetype rest = size - i;
    if (rest == 1) {
        const unsigned v = p[i];
        out[0] = kB64Alphabet[v >> 2];
        out[1] = kB64Alphabet[(v & 0x03) << 4];
        out[2] = '=';
        out[3] = '=';
    } else if (rest == 2) {
        const unsigned v = (unsigned(p[i]) << 8) | p[i + 1];
        out[0] = kB64Alphabet[v >> 10];
        out[1] = kB64Alphabet[(v >> 4) & 63];
        out[2] = kB64Alphabet[(v & 0x0F) << 2];
        out[3] = '=';
    }
}

char *base64EncodeEscaped(const char *bytes, qsizetype size, char *out)
{
    // Where the processor has SSSE3, twelve bytes at a time (b64EncodeEscapedSsse3); the rest, or
    // all of it elsewhere: each 12 bits are two characters, three or four once a "/" is escaped:
    // the four bytes of the escaped pair are stored whole and the output moves on by its length,
    // with no branch per character. A store reaches at most two bytes past its pair, inside the
    // room for twice the text that the caller gives.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype i = 0;
#if defined(__x86_64__)
    const Base64Simd simd = b64Simd();
    if (simd >= Base64Simd::Avx512) {
        i = b64EncodeEscapedAvx512(p, size, out);
    }
    if (simd >= Base64Simd::Ssse3) {
        i += b64EncodeEscapedSsse3(p + i, size - i, out);
    }
#endif
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (std::uint32_t(p[i]) << 16) | (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        const std::uint32_t high = kB64Escaped.pairs[v >> 12];
        const std::uint32_t low = kB64Escaped.pairs[v & 0xFFF];
        std::memcpy(out, &high, 4);
        out += kB64Escaped.lengths[v >> 12];
        std::memcpy(out, &low, 4);
        out += kB64Escaped.lengths[v & 0xFFF];
    }
    if (i < size) {
        char tail[4];
        base64Encode(bytes + i, size - i, tail);
        for (const char c : tail) {
            if (c == '/') {
                *out++ = '\\';
            }
            *out++ = c;
        }
    }
    return out;
}

Base64Simd base64ProcessorSimd()
{
    static const Base64Simd processor = b64ProcessorSimd();
    return processor;
}

void base64LimitSimd(Base64Simd simd)
{
    b64SimdLimit.store(int(simd), std::memory_order_relaxed);
}

QByteArray toBase64(QByteArrayView bytes)
{
    QByteArray text(base64Length(bytes.size()), Qt::Uninitialized);
    base64Encode(bytes.data(), bytes.size(), text.data());
    return text;
}

Base64Problem base64Decode(QByteArrayView text, QByteArray &bytes)
{
    return b64Decode(reinterpret_cast<const unsigned char *>(text.data()), text.size(), bytes);
}

Base64Problem base64Decode(QStringView text, QByteArray &bytes)
{
    return b64Decode(text.utf16(), text.size(), bytes);
}

namespace {

// The "=" that end the characters of a JSON string ("=" is never escaped, so they are the last
// characters of raw as they are).
int b64Fill(const char *raw, qsizetype n)
{
    return n >= 1 && raw[n - 1] == '=' ? (n >= 2 && raw[n - 2] == '=' ? 2 : 1) : 0;
}

// The decoding of base64DecodeJsonText, its length / 4 * 3 - fill bytes written at o. Each piece of
// characters is undone into a chunk before its bytes are written, and the bytes are never more
// than the characters: o may be raw's own first character.
Base64Problem b64DecodeJsonText(const char *raw, qsizetype n, qsizetype length, int fill, unsigned char *o)
{
    const qsizetype whole = fill == 0 ? length : length - 4;
    constexpr qsizetype kChunk = 8192;
    alignas(16) char chunk[kChunk + 16];
    const char *p = raw;
    const char *const end = p + n;
    qsizetype done = 0; // characters decoded
    qsizetype held = 0; // characters in the chunk not yet decoded (fewer than four)
    std::uint32_t bad = 0;
    while (done < whole) {
        held += b64Unescape(p, end, chunk + held, kChunk - held);
        qsizetype take = held / 4 * 4;
        if (done + take > whole) {
            take = whole - done;
        }
        if (take == 0) {
            return {Base64Problem::Kind::Length, -1}; // raw ended early: length did not match it
        }
        unsigned wide = 0;
        bad |= b64DecodeGroups(reinterpret_cast<const unsigned char *>(chunk), take, o, wide);
        o += take / 4 * 3;
        done += take;
        std::memmove(chunk, chunk + take, std::size_t(held - take));
        held -= take;
    }
    if ((bad & kB64Bad) != 0) {
        return {Base64Problem::Kind::Character, -1};
    }
    if (fill != 0) {
        held += b64Unescape(p, end, chunk + held, kChunk - held);
        if (held != 4 || p != end) {
            return {Base64Problem::Kind::Length, -1};
        }
        if (const Base64Problem::Kind kind = b64PaddedGroup(chunk, fill, o);
            kind != Base64Problem::Kind::None) {
            return {kind, -1};
        }
    } else if (held != 0 || p != end) {
        return {Base64Problem::Kind::Length, -1};
    }
    return {};
}

} // namespace

Base64Problem base64DecodeJsonText(QByteArrayView raw, qsizetype length, QByteArray &bytes)
{
    bytes = QByteArray();
    if (length % 4 != 0) {
        return {Base64Problem::Kind::Length, -1};
    }
    if (length == 0) {
        return {};
    }
    const int fill = b64Fill(raw.data(), raw.size());
    QByteArray out(length / 4 * 3 - fill, Qt::Uninitialized);
    const Base64Problem problem = b64DecodeJsonText(raw.data(), raw.size(), length, fill,
                                                    reinterpret_cast<unsigned char *>(out.data()));
    if (problem) {
        return problem;
    }
    bytes = std::move(out);
    return {};
}

bool base64JsonTextDecodes(QByteArrayView raw, qsizetype length, qsizetype equals)
{
    if (length % 4 != 0) {
        return false;
    }
    const qsizetype n = raw.size();
    const int fill = b64Fill(raw.data(), n);
    if (equals != fill) {
        return false; // a "=" before the last two characters
    }
    if (fill == 0) {
        return true;
    }
    // The fill bits of the last group: its four characters from the end, each "\/" undone.
    char group[4];
    qsizetype i = n;
    for (int k = 3; k >= 0; --k) {
        if (i == 0) {
            return false;
        }
        group[k] = raw[--i];
        if (i > 0 && raw[i - 1] == '\\') {
            --i;
        }
    }
    unsigned char bytes[3];
    return b64PaddedGroup(group, fill, bytes) == Base64Problem::Kind::None;
}

qsizetype base64DecodeJsonTextInPlace(char *raw, qsizetype size, qsizetype length)
{
    if (length == 0) {
        return 0;
    }
    const int fill = b64Fill(raw, size);
    if (length % 4 != 0 ||
        b64DecodeJsonText(raw, size, length, fill, reinterpret_cast<unsigned char *>(raw))) {
        return -1;
    }
    return length / 4 * 3 - fill;
}

namespace {

// base64DecodeUncheckedJsonText, and with toQuote base64DecodeUncheckedJsonString, whose text ends at
// the first quote (size is set to its characters). The chunk's last group is always kept for the
// end, where the text's padding is read from it ("=" is never escaped).
Base64Problem b64DecodeUnchecked(QByteArrayView raw, bool toQuote, QByteArray &bytes, qsizetype &length,
                                 qsizetype &size)
{
    bytes = QByteArray();
    length = 0;
    size = -1;
    const qsizetype n = raw.size();
    // The escapes are not counted beforehand, so the bytes are sized for none (and, to a quote, for
    // all of raw) and cut to what came.
    QByteArray out(n / 4 * 3, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    constexpr qsizetype kChunk = 8192;
    alignas(16) char chunk[kChunk + 16];
    const char *p = raw.data();
    const char *const end = p + n;
    qsizetype held = 0; // characters in the chunk not yet decoded
    bool pending = false;
    std::uint32_t bad = 0;
    int fill = 0;
    for (;;) {
        qsizetype written = 0;
        if (!b64UnescapeChecked(p, end, chunk + held, kChunk - held, written, pending)) {
            return {Base64Problem::Kind::Character, -1};
        }
        held += written;
        length += written;
        const bool closed = p != end && *p == '"';
        if (closed && !toQuote) {
            return {Base64Problem::Kind::Character, -1}; // a quote inside the text
        }
        const bool last = closed || p == end;
        qsizetype take = 0;
        if (!last) {
            take = (held - 1) / 4 * 4; // the chunk is full
        } else {
            if (toQuote && !closed) {
                return {Base64Problem::Kind::Length, -1}; // the string does not end
            }
            if (pending) {
                return {Base64Problem::Kind::Character, -1}; // a backslash ends the text
            }
            if (held % 4 != 0) {
                return {Base64Problem::Kind::Length, -1};
            }
            fill = b64Fill(chunk, held);
            take = fill != 0 ? held - 4 : held; // the padded group, decoded below
        }
        unsigned wide = 0;
        bad |= b64DecodeGroups(reinterpret_cast<const unsigned char *>(chunk), take, o, wide);
        o += take / 4 * 3;
        std::memmove(chunk, chunk + take, std::size_t(held - take));
        held -= take;
        if (last) {
            break;
        }
    }
    if ((bad & kB64Bad) != 0) {
        return {Base64Problem::Kind::Character, -1};
    }
    if (fill != 0) {
        if (const Base64Problem::Kind kind = b64PaddedGroup(chunk, fill, o);
            kind != Base64Problem::Kind::None) {
            return {kind, -1};
        }
        o += 3 - fill;
    }
    out.resize(qsizetype(o - reinterpret_cast<unsigned char *>(out.data())));
    // Sized for what followed the string too: the room it did not take is given back (a shrinking
    // reallocation, which moves nothing).
    if (out.capacity() - out.size() > out.size() / 8 + 4096) {
        out.squeeze();
    }
    size = qsizetype(p - raw.data());
    bytes = std::move(out);
    return {};
}

} // namespace

Base64Problem base64DecodeUncheckedJsonText(QByteArrayView raw, QByteArray &bytes, qsizetype &length)
{
    qsizetype size = 0;
    return b64DecodeUnchecked(raw, false, bytes, length, size);
}

Base64Problem base64DecodeUncheckedJsonString(QByteArrayView raw, QByteArray &bytes, qsizetype &length,
                                              qsizetype &size)
{
    return b64DecodeUnchecked(raw, true, bytes, length, size);
}

} // namespace cardo
