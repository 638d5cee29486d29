#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

namespace cardo {

// The two single-byte code pages of the files the system reads and writes: Windows-1252 for the
// "ANSI" files (text lists, export and template files, XML passed through as ANSI) and CP850 for
// the "OEM" files (social-security and payroll exports, quick print). Both agree with ASCII in
// the lower half; the upper halves are our own tables, so the bytes never depend on the
// conversion libraries of the machine.
enum class CodePage { Windows1252, Cp850 };

// The bytes of the text; a character without a byte in the code page becomes "?" (one "?" for a
// character written with two UTF-16 code units).
QByteArray encodeCodePage(QStringView text, CodePage page);
// Appends the bytes of the text to out when the code page holds every one of its characters (the
// bytes then read back as the same text) and gives -1; otherwise leaves out as it was and gives the
// index of the first character it cannot hold (a character written with two UTF-16 code units is
// never held). One pass, no allocation beyond out's growth: the writers' hot path.
qsizetype appendCodePage(QStringView text, CodePage page, QByteArray &out);
// The byte of each character from U+0080 to U+07FF in the code page, by its code point (entries
// below U+0080 are unused), 0 for a character the page has not: for writers that encode UTF-8
// without going through a QString.
const std::array<quint8, 0x800> &codePageBytesBelow800(CodePage page);
// The byte of the character in the code page, or 0 when the page has none for it (or u is 0). The
// characters below 0x80 are their own byte; the others are looked up without a text around them,
// for writers that encode from the stored UTF-8.
quint8 codePageByte(char16_t u, CodePage page);
// The text of the bytes. The five bytes that Windows-1252 leaves undefined (81 8D 8F 90 9D) come
// back as the control characters of the same value, so that they survive a round trip.
QString decodeCodePage(QByteArrayView bytes, CodePage page);
// Appends the text of the bytes to out as UTF-8, as decodeCodePage reads them.
void appendCodePageUtf8(QByteArrayView bytes, CodePage page, QByteArray &out);
// Writes the same UTF-8 at out, which has room for 3 bytes per byte; returns the end written.
char *writeCodePageUtf8(QByteArrayView bytes, CodePage page, char *out);
// The text with every line break (CR LF, a lone LF or a lone CR) written as CR LF, the line end
// of those files.
QString toCrLf(QStringView text);

} // namespace cardo
