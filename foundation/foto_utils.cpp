#include "foundation/foto_utils.h"

#include "foundation/error.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace cardo {

bool ajustaTamanoFoto(QImage &foto, QString &mensaje)
{
    if (foto.width() <= kFotoAnchoMaximo) {
        return true;
    }
    const QImage scaled =
        foto.scaled(kFotoAnchoMaximo, kFotoAnchoMaximo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        mensaje = QStringLiteral("No se pudo ajustar el tamaño de la fotografía. Se guardará con su tamaño "
                                 "original\r\nNo hay memoria suficiente para reducir la imagen.");
        return false;
    }
    foto = scaled;
    return true;
}

QImage cargaFotoDeCampo(const QByteArray &blob)
{
    if (blob.isEmpty()) {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(blob);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage foto = reader.read();
    if (foto.isNull()) {
        throw Error(QStringLiteral("La fotografía guardada no es una imagen que se pueda mostrar."));
    }
    return foto;
}

QByteArray guardaFotoEnCampo(const QImage &foto)
{
    if (foto.isNull()) {
        return QByteArray();
    }
    QImage opaque = foto;
    if (foto.hasAlphaChannel()) {
        opaque = QImage(foto.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, foto);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(kFotoCalidadJpeg);
    if (!writer.write(opaque)) {
        throw Error(QStringLiteral("No se pudo guardar la fotografía como imagen JPEG."));
    }
    return bytes;
}

} // namespace cardo
