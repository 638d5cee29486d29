/*
 * Checks how photos are shrunk, stored as JPEG and loaded again. The images are generated in
 * memory, so no picture files are needed. The stored bytes are inspected directly for their
 * markers and quality, and then read back with cargaFotoDeCampo, which is also given a PNG, no
 * bytes at all and damaged data.
 */
#include "foundation/foto_utils.h"
#include "foundation/error.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace cardo {

// Each channel follows a different gradient, so a shifted or swapped pixel shows up: at (3, 4) the
// colour is 21, 52, 21.
static QImage fotoTestImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x + y) * 3) % 256));
        }
    }
    return image;
}

// The first value of the first quantisation table of a JPEG stream: 8 for the standard
// luminance table at quality 75 (16 at 50, 2 at 95).
static int fotoTestFirstQuantValue(const QByteArray &jpeg)
{
    // After the two marker bytes come two length bytes and one byte with the precision and table
    // number, so the first value is at offset 5. If the marker is missing or the data ends too
    // soon, the result is -1, which no table value can equal.
    const qsizetype dqt = jpeg.indexOf(QByteArrayLiteral("\xFF\xDB"));
    if (dqt < 0 || dqt + 5 >= jpeg.size()) {
        return -1;
    }
    return quint8(jpeg.at(dqt + 5));
}

// A photo up to 300 wide stays as it is, whatever its height, so 300x500 is kept. A wider one must
// fit 300 in both directions: 400x1200 is limited by its height and becomes 100x300. The other
// side is cut to a whole number, so 301x100 gives 99 from 99.67.
TEST(FotoUtils, ajustaTamanoFotoShrinksOnlyWidePhotos)
{
    const struct
    {
        int width;
        int height;
        int newWidth;
        int newHeight;
    } cases[] = {
        {300, 500, 300, 500},  {120, 80, 120, 80},    {600, 400, 300, 200},
        {1200, 400, 300, 100}, {400, 1200, 100, 300}, {301, 100, 300, 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        QImage foto = fotoTestImage(c.width, c.height);
        // The cache key changes when the image is modified or replaced, so an equal key shows that
        // a small photo was not touched, let alone scaled again.
        const qint64 key = foto.cacheKey();
        QString mensaje = QStringLiteral("sin cambio");
        EXPECT_TRUE(ajustaTamanoFoto(foto, mensaje));
        EXPECT_EQ(foto.size(), QSize(c.newWidth, c.newHeight));
        EXPECT_EQ(mensaje, QStringLiteral("sin cambio"));
        if (c.width <= kFotoAnchoMaximo) {
            EXPECT_EQ(foto.cacheKey(), key);
        }
    }
    QImage empty;
    QString mensaje;
    EXPECT_TRUE(ajustaTamanoFoto(empty, mensaje));
    EXPECT_TRUE(empty.isNull());
}

TEST(FotoUtils, storesPlainJpegOfQuality75)
{
    const QImage foto = fotoTestImage(64, 48);
    const QByteArray bytes = guardaFotoEnCampo(foto);
    ASSERT_GT(bytes.size(), 4);
    // The start and end markers of a JPEG must be the very first and last bytes, so nothing may be
    // stored around the picture.
    EXPECT_TRUE(bytes.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")));
    EXPECT_TRUE(bytes.endsWith(QByteArrayLiteral("\xFF\xD9")));
    EXPECT_EQ(fotoTestFirstQuantValue(bytes), 8);

    const QImage back = cargaFotoDeCampo(bytes);
    EXPECT_EQ(back.size(), foto.size());

    EXPECT_TRUE(guardaFotoEnCampo(QImage()).isEmpty());
}

TEST(FotoUtils, transparentPartsBecomeWhite)
{
    QImage foto(10, 10, QImage::Format_ARGB32);
    // JPEG has no transparency, and Qt's transparent colour is black underneath. Dropping the
    // alpha channel without painting a white background would give a black picture. The limit of
    // 250 leaves room for compression loss.
    foto.fill(Qt::transparent);
    const QImage back = cargaFotoDeCampo(guardaFotoEnCampo(foto));
    ASSERT_EQ(back.size(), QSize(10, 10));
    const QColor centre = back.pixelColor(5, 5);
    EXPECT_GE(centre.red(), 250);
    EXPECT_GE(centre.green(), 250);
    EXPECT_GE(centre.blue(), 250);
}

TEST(FotoUtils, cargaFotoDeCampoFindsTheFormatOrRefuses)
{
    EXPECT_TRUE(cargaFotoDeCampo(QByteArray()).isNull());

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, QByteArrayLiteral("png")).write(fotoTestImage(20, 30)));
    const QImage fromPng = cargaFotoDeCampo(png);
    EXPECT_EQ(fromPng.size(), QSize(20, 30));
    // PNG is lossless, so the pixel can be compared exactly, which would not hold for a JPEG.
    EXPECT_EQ(fromPng.pixel(3, 4), fotoTestImage(20, 30).pixel(3, 4));

    // The last entry keeps a valid PNG signature and breaks off later, so recognising the format
    // is not enough to accept the bytes.
    const QByteArray broken[] = {
        QByteArrayLiteral("D"),
        QByteArrayLiteral("no es una imagen"),
        png.left(png.size() / 3),
    };
    for (const QByteArray &bytes : broken) {
        SCOPED_TRACE(bytes.size());
        try {
            cargaFotoDeCampo(bytes);
            // Records the failure without leaving the test, so the remaining entries are still
            // tried.
            ADD_FAILURE() << "the bytes should be refused";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("La fotografía guardada no es una imagen que se pueda mostrar."));
        }
    }
}

} // namespace cardo
