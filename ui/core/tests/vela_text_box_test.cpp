/*
 * Checks VelaTextBox from outside: the text it shows for a value, the pixels it paints, the size
 * it asks for and the signal it sends. Every test makes its own box and drives it through its
 * setters, so none depends on another. For the size, a plain QLabel given the same input supplies
 * the expected answer instead of fixed numbers.
 */
#include "ui/core/vela_text_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace cardo {

TEST(VelaTextBox, showsTheCaptionThroughItsFormatSpecifier)
{
    // In the LLLL mask 4 + 6 + 3 positions take the 13 characters and the hyphens go between them;
    // in the numeric one 2 + 2 + 2 + 4 + 1 take the 11 digits.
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
        // The mask changes what is shown, not what is stored: value() has no hyphens.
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
    // The image is in device pixels: at a ratio of 2, the logical point (119, 23) is read at (238,
    // 46).
    const qreal escala = imagen.devicePixelRatio();
    const auto pixel = [&](int x, int y) { return QColor(imagen.pixel(int(x * escala), int(y * escala))); };
    EXPECT_EQ(pixel(0, 0), QColor(171, 171, 171));
    EXPECT_EQ(pixel(119, 23), QColor(171, 171, 171));
    // One pixel in from the corner is already fill, so the frame is one pixel thick.
    EXPECT_EQ(pixel(1, 1), QColor(235, 235, 235));
    EXPECT_EQ(pixel(118, 12), QColor(235, 235, 235));
}

// The box's hint is the label's for the text it shows plus its margins, with each text, font and
// minimum width in turn on the same box: what a plain label that showed the same texts, in the
// same font and minimum width, measures.
TEST(VelaTextBox, sizeHintIsTheLabelsForEachTextFontAndMinimumWidth)
{
    QFont grande = QApplication::font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const struct
    {
        const char *texto;
        QFont fuente;
        int minimo;
    } casos[] = {
        {"", QApplication::font(), 0},
        {"532.53", QApplication::font(), 0},
        {"1,234,567.89", QApplication::font(), 0},
        {"1,234,567.89", grande, 0},
        {"Capturado", negrita, 0},
        {"Capturado", negrita, 140},
        {"  con espacios  ", QApplication::font(), 0},
        {"Peña Núñez & Cía.", QApplication::font(), 30},
        {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", QApplication::font(), 0},
    };
    VelaTextBox box;
    box.setObjectName(QStringLiteral("TextBox"));
    // A hint is asked for before the loop, so a box that kept answering with an earlier size would
    // fail.
    box.setValue(QStringLiteral("antes"));
    (void)box.sizeHint();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        box.setFont(c.fuente);
        // Rows also go back to 0 after 140, so a minimum left over from the row before would show.
        box.setMinimumWidth(c.minimo);
        box.setValue(QString::fromUtf8(c.texto));
        QLabel etiqueta;
        etiqueta.setTextFormat(Qt::PlainText);
        etiqueta.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        etiqueta.setFont(c.fuente);
        etiqueta.setMinimumWidth(c.minimo);
        etiqueta.setText(QStringLiteral("antes"));
        etiqueta.setText(QString::fromUtf8(c.texto));
        const QSize label = etiqueta.sizeHint();
        const QSize esperado(label.width() + 8,
                             std::max(label.height(), QFontMetrics(c.fuente).height()) + 6);
        EXPECT_EQ(box.sizeHint(), esperado);
        // Asked twice, because a repeated call must give the same size as the first.
        EXPECT_EQ(box.sizeHint(), esperado);
    }
}

TEST(VelaTextBox, valueChangesOnlyWhenDifferent)
{
    VelaTextBox box;
    box.setObjectName(QStringLiteral("TextBox"));
    QSignalSpy cambios(&box, &VelaTextBox::valueChanged);
    box.setValue(QStringLiteral("A"));
    box.setValue(QStringLiteral("A"));
    box.clear();
    // The first "A" and the clear() count; the repeated "A" does not.
    EXPECT_EQ(cambios.count(), 2);
    EXPECT_TRUE(box.isNull());
}

} // namespace cardo
