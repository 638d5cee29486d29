#pragma once

#include <QString>

#include <string_view>

namespace cardo {

// Appends the text of UTF-8 bytes to out, as QString::fromUtf8 reads them, without a text of its
// own for the ASCII and the two-byte characters (the accented letters of names and references)
// that the writers' values carry: out keeps its room from one value to the next.
inline void agregaUtf8(std::string_view bytes, QString &out)
{
    const qsizetype inicio = out.size();
    out.resize(inicio + qsizetype(bytes.size()));
    char16_t *destino = reinterpret_cast<char16_t *>(out.data()) + inicio;
    char16_t *escrito = destino;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            *escrito++ = b;
            continue;
        }
        const auto siguiente = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (b < 0xC2 || b > 0xDF || (siguiente & 0xC0) != 0x80) {
            // Longer or malformed sequences: Qt's own reading.
            out.resize(inicio);
            out.append(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
            return;
        }
        *escrito++ = char16_t(((b & 0x1F) << 6) | (siguiente & 0x3F));
        ++i;
    }
    out.resize(inicio + (escrito - destino));
}

} // namespace cardo
