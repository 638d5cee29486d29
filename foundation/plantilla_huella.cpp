#include "foundation/plantilla_huella.h"

namespace cardo {

QString codificaPlantillaHuella(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto)
{
    const QString limpio = texto.trimmed();
    QByteArray ascii;
    ascii.reserve(limpio.size());
    for (const QChar c : limpio) {
        const char16_t u = c.unicode();
        const bool valido = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'+' || u == u'/' || u == u'=';
        if (!valido) {
            return std::nullopt;
        }
        ascii.append(char(u));
    }
    const QByteArray::FromBase64Result r = QByteArray::fromBase64Encoding(
        ascii, QByteArray::AbortOnBase64DecodingErrors | QByteArray::OmitTrailingEquals);
    if (!r || r.decoded.isEmpty()) {
        return std::nullopt;
    }
    return r.decoded;
}

} // namespace cardo
