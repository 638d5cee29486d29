/*
 * Checks the conversion between QString and the bytes of Windows-1252 and CP850, and the line
 * break conversion toCrLf. The tests go from known letters to all 256 bytes and then to every
 * UTF-16 code unit. encodeCodePage replaces what a page lacks with a question mark, while
 * appendCodePage refuses such a text and reports where it fails. The faster routes,
 * appendCodePageUtf8, appendCodePage and codePageByte, are held to the results of encodeCodePage
 * and decodeCodePage.
 */
#include "foundation/code_page.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(CodePage, writesTheSpanishLettersWithTheirBytes)
{
    const struct
    {
        char16_t c;
        unsigned char ansi;
        unsigned char oem;
    } cases[] = {
        {u'ñ', 0xF1, 0xA4}, {u'Ñ', 0xD1, 0xA5}, {u'á', 0xE1, 0xA0}, {u'é', 0xE9, 0x82}, {u'í', 0xED, 0xA1},
        {u'ó', 0xF3, 0xA2}, {u'ú', 0xFA, 0xA3}, {u'ü', 0xFC, 0x81}, {u'Á', 0xC1, 0xB5}, {u'É', 0xC9, 0x90},
        {u'Í', 0xCD, 0xD6}, {u'Ó', 0xD3, 0xE0}, {u'Ú', 0xDA, 0xE9}, {u'¿', 0xBF, 0xA8}, {u'¡', 0xA1, 0xAD},
        {u'°', 0xB0, 0xF8}, {u'Ü', 0xDC, 0x9A}, {u'ç', 0xE7, 0x87}, {u'ª', 0xAA, 0xA6}, {u'º', 0xBA, 0xA7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.c));
        const QString text(QChar(c.c));
        EXPECT_EQ(encodeCodePage(text, CodePage::Windows1252), QByteArray(1, char(c.ansi)));
        EXPECT_EQ(encodeCodePage(text, CodePage::Cp850), QByteArray(1, char(c.oem)));
        EXPECT_EQ(decodeCodePage(QByteArray(1, char(c.ansi)), CodePage::Windows1252), text);
        EXPECT_EQ(decodeCodePage(QByteArray(1, char(c.oem)), CodePage::Cp850), text);
    }
}

TEST(CodePage, writesUnmappableCharactersAsQuestionMarks)
{
    // The euro sign has a Windows-1252 byte and none in CP850; Greek has neither.
    const QString text = QString::fromUtf8("€ Ω 😀 x");
    // The emoji is two UTF-16 units but gives a single question mark.
    EXPECT_EQ(encodeCodePage(text, CodePage::Windows1252), QByteArray("\x80 ? ? x"));
    EXPECT_EQ(encodeCodePage(text, CodePage::Cp850), QByteArray("? ? ? x"));
    // Half of a surrogate pair on its own is no character, and also becomes one question mark.
    EXPECT_EQ(encodeCodePage(QString(QChar(0xD800)), CodePage::Cp850), QByteArray("?"));
    // The literal is split after \x93 because the A that follows is a hex digit and would be read
    // as part of the escape.
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("“Año”"), CodePage::Windows1252), QByteArray("\x93"
                                                                                            "A\xF1o\x94"));
    EXPECT_EQ(encodeCodePage(QString::fromUtf8("“Año”"), CodePage::Cp850), QByteArray("?A\xA4o?"));
    EXPECT_EQ(encodeCodePage(QString(), CodePage::Cp850), QByteArray());
}

TEST(CodePage, roundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all.append(char(b));
    }
    for (const CodePage page : {CodePage::Windows1252, CodePage::Cp850}) {
        const QString text = decodeCodePage(all, page);
        // One code unit for each byte. It is an ASSERT because the checks below index the text by
        // byte value.
        ASSERT_EQ(text.size(), 256);
        EXPECT_EQ(encodeCodePage(text, page), all);
        for (int b = 0; b < 128; ++b) {
            EXPECT_EQ(text.at(b).unicode(), b);
        }
    }
    const QString ansi = decodeCodePage(all, CodePage::Windows1252);
    EXPECT_EQ(ansi.at(0x80).unicode(), 0x20AC);
    // Windows-1252 gives this byte no character; it is kept as the control code of the same
    // number, so that the round trip loses nothing.
    EXPECT_EQ(ansi.at(0x81).unicode(), 0x81);
    EXPECT_EQ(ansi.at(0x9F).unicode(), 0x178);
    const QString oem = decodeCodePage(all, CodePage::Cp850);
    EXPECT_EQ(oem.at(0xB0).unicode(), 0x2591);
    EXPECT_EQ(oem.at(0xD5).unicode(), 0x131);
    EXPECT_EQ(oem.at(0xFF).unicode(), 0xA0);
}

// The UTF-8 written straight from the bytes is that of their text, wherever a byte above ASCII
// falls against the eight-byte runs of plain ASCII.
TEST(CodePage, utf8OfTheBytesIsThatOfTheirText)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b) {
        todos.append(char(b));
    }
    // The cases around eight put the high byte last in a run (seven letters before it) and first
    // after a full run (eight before it). After 37 spaces it comes in the remainder behind four
    // full runs.
    const QByteArray casos[] = {
        QByteArray(),
        QByteArray("a"),
        QByteArray("abcdefgh"),
        QByteArray("abcdefg\xF1"),
        QByteArray("abcdefgh\xF1"),
        QByteArray("\xD1"
                   "abcdefghijklmnop\xA4xyz"),
        QByteArray(37, ' ') + "\x80",
        todos,
    };
    for (const QByteArray &bytes : casos) {
        for (const CodePage page : {CodePage::Windows1252, CodePage::Cp850}) {
            SCOPED_TRACE(bytes.toHex().toStdString());
            // Starts with text already in it, to show that the bytes are appended and what was
            // there is kept.
            QByteArray escrito("previo");
            appendCodePageUtf8(bytes, page, escrito);
            EXPECT_EQ(escrito, "previo" + decodeCodePage(bytes, page).toUtf8());
        }
    }
}

TEST(CodePage, writesLineBreaksAsCrLf)
{
    EXPECT_EQ(toCrLf(u"a\nb\r\nc\rd\n\n"), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\n"));
    // A lone carriage return is a break of its own, and the second one pairs with the line feed:
    // two breaks, not three.
    EXPECT_EQ(toCrLf(u"\r\r\n"), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(toCrLf(u""), QString());
}

} // namespace cardo

namespace cardo {

// The writers' one-pass encoding holds exactly the characters that read back the same through
// encodeCodePage and decodeCodePage, with the same bytes: every UTF-16 code unit, a pair, and a
// text that fails part-way leaves the buffer as it was.
TEST(CodePage, appendsOnlyTheTextsThatReadBackTheSame)
{
    for (const CodePage page : {CodePage::Windows1252, CodePage::Cp850}) {
        SCOPED_TRACE(int(page));
        // An int, because a char16_t would wrap to 0 before reaching 0x10000 and the loop would
        // not end.
        for (int u = 0; u < 0x10000; ++u) {
            const QString c = QString(QChar(char16_t(u)));
            const QByteArray antes = encodeCodePage(c, page);
            // Fits only if it reads back the same. A character replaced by a question mark does
            // not, but the question mark itself does.
            const bool cabe = decodeCodePage(antes, page) == c;
            QByteArray buffer("x");
            const qsizetype falla = appendCodePage(c, page, buffer);
            ASSERT_EQ(falla, cabe ? -1 : 0) << u;
            ASSERT_EQ(buffer, cabe ? QByteArray("x") + antes : QByteArray("x")) << u;
            // The byte of the character alone says the same.
            ASSERT_EQ(codePageByte(char16_t(u), page), cabe ? quint8(antes.at(0)) : quint8(0)) << u;
        }
    }
    const struct
    {
        const char *texto;
        CodePage page;
        // The index of the first UTF-16 unit that does not fit, or -1 when all do. In "Bono €5"
        // the euro sign is at 5; a pair is reported at its first half.
        qsizetype falla;
        QByteArray bytes;
    } casos[] = {
        {"Peña Núñez, Año", CodePage::Cp850, -1,
         QByteArray("Pe\xA4"
                    "a N\xA3\xA4"
                    "ez, A\xA4o")},
        {"Peña Núñez, Año", CodePage::Windows1252, -1,
         QByteArray("Pe\xF1"
                    "a N\xFA\xF1"
                    "ez, A\xF1o")},
        {"Bono €5", CodePage::Cp850, 5, QByteArray()},
        {"Bono €5", CodePage::Windows1252, -1,
         QByteArray("Bono \x80"
                    "5")},
        {"a😀b", CodePage::Windows1252, 1, QByteArray()},
        {"", CodePage::Cp850, -1, QByteArray()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        QByteArray buffer("inicio|");
        EXPECT_EQ(appendCodePage(QString::fromUtf8(c.texto), c.page, buffer), c.falla);
        // The failing rows list no bytes, so "Bono " must not stay in the buffer although those
        // five characters fit.
        EXPECT_EQ(buffer, QByteArray("inicio|") + c.bytes);
    }
    const QString suelto = QStringLiteral("ab") + QChar(0xDC00);
    QByteArray buffer;
    EXPECT_EQ(appendCodePage(suelto, CodePage::Cp850, buffer), 2);
    EXPECT_TRUE(buffer.isEmpty());
}

} // namespace cardo
