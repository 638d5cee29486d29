#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cardo {

// The text form of a fingerprint or face template as it travels between the enrolling computers
// and the server: its bytes in Base64 with the standard alphabet and without "=" padding. A
// padded text is read as well.
QString codificaPlantillaHuella(const QByteArray &bytes);
// The bytes of a template's text; nothing for an empty text or one that is not Base64.
std::optional<QByteArray> decodificaPlantillaHuella(const QString &texto);

} // namespace cardo
