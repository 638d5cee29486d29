#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace cardo {

// Standard Base64 (the alphabet with "+" and "/", "=" padding, no line breaks) for the data
// packets that the server calls carry: table-driven both ways, a few times faster than
// QByteArray's, which matters for packets of many megabytes.

// The instruction sets the codec has a form for, narrowest first.
enum class Base64Simd { Portable, Ssse3, Avx512 };
// The widest of them this processor runs; the codec uses it unless limited.
Base64Simd base64ProcessorSimd();
// Keeps the codec to that set or a narrower one (so that each form can be checked on one machine);
// Base64Simd::Avx512 lifts the limit.
void base64LimitSimd(Base64Simd simd);

// The length of the Base64 text of that many bytes.
constexpr qsizetype base64Length(qsizetype bytes)
{
    return (bytes + 2) / 3 * 4;
}
// Writes base64Length(size) characters at out.
void base64Encode(const char *bytes, qsizetype size, char *out);
QByteArray toBase64(QByteArrayView bytes);
// The Base64 text as a JSON string's characters, each "/" written "\/" as the wire does, in one
// pass; returns the end of what it wrote. Room for twice base64Length(size) is always enough.
char *base64EncodeEscaped(const char *bytes, qsizetype size, char *out);

// What is wrong with a text that does not decode.
struct Base64Problem
{
    enum class Kind {
        None,
        Length,    // not a multiple of four characters
        Character, // a character outside the alphabet, or "=" before the end
        FillBits,  // the bits after the last byte are not zero
    };
    Kind kind = Kind::None;
    qsizetype position = -1; // of the bad character, from 0

    explicit operator bool() const { return kind != Kind::None; }
};

// Strict decoding, so that each byte sequence has exactly one text: a length that is a multiple
// of four, "=" only as the last one or two characters, no blanks or line breaks, and fill bits of
// zero. On a problem, bytes is left empty.
Base64Problem base64Decode(QByteArrayView text, QByteArray &bytes);
// The same, read straight from UTF-16 (the texts of parsed JSON) without a Latin-1 copy.
Base64Problem base64Decode(QStringView text, QByteArray &bytes);
// The same, read from the characters of a JSON string as the wire writes them, each "/" possibly
// as "\/" and nothing else escaped; length is the count of characters with the escapes undone.
// The escapes are undone a few kilobytes at a time into a buffer that stays in the cache. Only
// the kind of a problem is told (its position is -1): the caller words it from the text.
Base64Problem base64DecodeJsonText(QByteArrayView raw, qsizetype length, QByteArray &bytes);
// The same for the characters of a JSON string not looked at before: each backslash must be
// followed by "/" (anything else is a Character problem), and length is set to the count of
// characters with the escapes undone.
Base64Problem base64DecodeUncheckedJsonText(QByteArrayView raw, QByteArray &bytes, qsizetype &length);
// The same for a JSON string whose end is not known: raw runs from its first character to anywhere
// past its closing quote, which the same pass finds; size is set to the count of characters before
// it. A raw without a quote is a Length problem.
Base64Problem base64DecodeUncheckedJsonString(QByteArrayView raw, QByteArray &bytes, qsizetype &length,
                                              qsizetype &size);
// For the characters of a JSON string that hold only Base64 characters and "\/" escapes (each
// backslash followed by "/"), length of them once the escapes are undone and equals of them "=":
// whether base64DecodeJsonText takes them, told from the length, the padding and the last group
// alone, without decoding.
bool base64JsonTextDecodes(QByteArrayView raw, qsizetype length, qsizetype equals);
// base64DecodeJsonText over raw's own characters: the bytes are written from raw's first
// character on (they are never more than the characters, and each is written after the
// characters it comes from were read); answers their count. Meant for characters that
// base64JsonTextDecodes took: on a problem (-1) raw is left part decoded.
qsizetype base64DecodeJsonTextInPlace(char *raw, qsizetype size, qsizetype length);

} // namespace cardo
