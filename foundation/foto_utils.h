#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace cardo {

// Employee photos as the system keeps them: plain JPEG data of quality 75 in a blob field,
// no wider than 300 pixels once they have been adjusted.
inline constexpr int kFotoAnchoMaximo = 300;
inline constexpr int kFotoCalidadJpeg = 75;

// Before a captured or loaded photo is stored: a photo no wider than 300 pixels stays as it is;
// a wider one is resampled with a smooth filter to fit 300 x 300 pixels, keeping its
// proportions (600 x 400 gives 300 x 200). True when the photo fits now. Never raises: when
// the resampling fails, the photo keeps its size, the message says so and the result is false,
// and the caller stores the photo anyway.
bool ajustaTamanoFoto(QImage &foto, QString &mensaje);

// The photo held by the bytes of a blob field, its format found from the data; a null image
// (a blank view) for empty bytes. Raises an Error for bytes that are not an image.
QImage cargaFotoDeCampo(const QByteArray &blob);

// The bytes to store in a blob field for the photo: JPEG of quality 75, nothing in front of
// the JPEG data. Transparent parts become white. A null image gives no bytes (the field is
// cleared). Raises an Error when the image cannot be encoded.
QByteArray guardaFotoEnCampo(const QImage &foto);

} // namespace cardo
