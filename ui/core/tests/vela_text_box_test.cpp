#include "ui/core/vela_text_box.h"

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace cardo {

TEST(VelaTextBox, showsTheCaptionThroughItsFormatSpecifier)
{
    const struct
    {
        const char *specifier;
        const char *caption;
        const char *shown;
    } cases[] = {
        {"", "TOMJ751201KZ6", "TOMJ751201KZ6"},
        {"LLLL-999999-AAA;0", "TOMJ751201KZ6", "TOMJ-751201-KZ6"},
        {"99-99-99-9999-9;0", "12345678901", "12-34-56-7890-1"},
        {"", "<b>&Negrita</b>", "<b>&Negrita</b>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        VelaTextBox box;
        box.setObjectName(QStringLiteral("TextBox"));
        box.setFormatSpecifier(QString::fromLatin1(c.specifier));
        box.setValue(QString::fromLatin1(c.caption));
        EXPECT_EQ(box.value(), QString::fromLatin1(c.caption));
        EXPECT_EQ(box.textoMostrado(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
    }
}

TEST(VelaTextBox, paintsGreyInAFrameWhateverItsBrush)
{
    VelaTextBox box;
    box.setObjectName(QStringLiteral("TextBox"));
    box.setBrushColor(Qt::red);
    box.setBorder(false);
    box.resize(120, 24);
    box.setValue(QStringLiteral("Valor"));
    const QImage imagen = box.grab().toImage();
    const qreal escala = imagen.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return QColor(imagen.pixel(int(x * escala), int(y * escala))); };
    EXPECT_EQ(pixel(0, 0), QColor(171, 171, 171));
    EXPECT_EQ(pixel(119, 23), QColor(171, 171, 171));
    EXPECT_EQ(pixel(1, 1), QColor(235, 235, 235));
    EXPECT_EQ(pixel(118, 12), QColor(235, 235, 235));
}

TEST(VelaTextBox, valueChangesOnlyWhenDifferent)
{
    VelaTextBox box;
    box.setObjectName(QStringLiteral("TextBox"));
    QSignalSpy cambios(&box, &VelaTextBox::valueChanged);
    box.setValue(QStringLiteral("A"));
    box.setValue(QStringLiteral("A"));
    box.clear();
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_TRUE(box.isNull());
}

} // namespace cardo
