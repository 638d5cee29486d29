/*
 * Tests a reversible text scrambler with its configurable keys, and two small helpers that split
 * file names and compare field values. The scrambled form is hexadecimal: one pair for the seed,
 * then one pair per character, each depending on the pair before it and on a key that repeats. The
 * functions that take no key use the current settings, which all tests in the process share, so a
 * test that changes them must put the defaults back.
 */
#include "foundation/cifrado.h"
#include "foundation/code_page.h"

#include "foundation/date_time.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace cardo {

// Supplies the texts for the full round trip. Each must come back unchanged, which rules out
// character 0 (it returns as 255) and texts made only of blanks (they scramble to nothing).
static QStringList cifSampleTexts()
{
    // Every character of one byte: Latin-1 and, where Latin-1 has its C1 control codes, the
    // Windows ANSI characters that the scrambled form keeps in those bytes.
    QString allCodes;
    for (int code = 1; code <= 255; ++code) {
        allCodes.append(QChar(char16_t(code)));
    }
    for (int code = 0x80; code <= 0x9F; ++code) {
        const char byte = char(code);
        // Code 1 sits at index 0, so a code's place is code - 1: 0x80 replaces the character at
        // index 127.
        allCodes[code - 1] = decodeCodePage(QByteArrayView(&byte, 1), CodePage::Windows1252).at(0);
    }
    QString long1500;
    for (int i = 0; i < 1500; ++i) {
        const int code = u'!' + (i * 7) % 200;
        // Codes run from 33 to 232, and those in the C1 range move up by 32 to stay in Latin-1.
        // For i = 14 the code is 33 + 98 = 131, stored as 163.
        long1500.append(QChar(char16_t(code >= 0x80 && code <= 0x9F ? code + 0x20 : code)));
    }
    // The blanks around "con blancos" must survive, since only a wholly blank text is dropped. The
    // run of U+00FF tests the top of the range, where sums wrap modulo 255.
    return {
        QStringLiteral("a"),
        QStringLiteral("Secreto123"),
        QStringLiteral("  con blancos  "),
        QString::fromUtf8("Ñandú áéíóú ÁÉÍÓÚ ü ¿¡ ÿ"),
        QString(QChar(u'\xFF')) + QChar(u'\xFF') + QStringLiteral("x") + QChar(u'\xFF'),
        allCodes,
        long1500,
    };
}

TEST(Cifrado, roundTripsEveryTextForEverySeedAndKey)
{
    const ClavesCifrado claves;
    const QStringList keys = {claves.primera, claves.alterna, claves.cliente, QStringLiteral("k")};
    const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]*$"));
    for (const QString &text : cifSampleTexts()) {
        for (const QString &key : keys) {
            // A seed fills exactly one byte, so the loop covers every possible one. ASSERT ends
            // the test at the first mismatch instead of reporting thousands.
            for (int seed = 0; seed <= 255; ++seed) {
                const QString scrambled = cifraConSemilla(text, key, quint8(seed));
                // Two digits for the seed and two per character: "Secreto123" gives 22, the text
                // of 1500 characters 3002.
                ASSERT_EQ(scrambled.size(), 2 + 2 * text.size());
                ASSERT_TRUE(upperHex.match(scrambled).hasMatch());
                ASSERT_EQ(descifraConClave(scrambled, key), text)
                    << "seed " << seed << " key " << key.toStdString();
                ASSERT_EQ(descifraConClave(scrambled.toLower(), key), text);
            }
        }
    }
}

TEST(Cifrado, decodesFixedExamples)
{
    // The keys are spelled out here, so these examples hold whatever the current settings are.
    const QString primera = QStringLiteral("qTzMw4RbN");
    const QString alterna = QStringLiteral("XaLpEmKoR");
    // Worked from the algorithm: seed 0x10; 'A' (65): (16 + 65) mod 255 = 81, xor 'q' (113) = 0x20;
    // 'b' (98): (32 + 98) = 130, xor 'T' (84) = 0xD6; '1' (49): (214 + 49) mod 255 = 8, xor 'z' = 0x72.
    const struct
    {
        const char *scrambled;
        const char *key;
        const char *plain;
    } cases[] = {
        {"1020D672", "qTzMw4RbN", "Ab1"},
        {"1020d672", "qTzMw4RbN", "Ab1"},  // lower-case digits are read too
        {"1020D6727", "qTzMw4RbN", "Ab1"}, // a trailing odd digit is ignored
        {"1020D67", "qTzMw4RbN", "Ab"},
        {"1020ZZ72", "qTzMw4RbN", "A"}, // decoding stops at the first bad pair
        {"0019F00A", "ab", "xyz"},      // a short key repeats from its first character
        {"A5B07C917898", "XaLpEmKoR", "Clave"},
        {"0032F51EDF25B274BBE33431", "qTzMw4RbN", "Contraseña1"},
        {"FF71", "qTzMw4RbN", "\xC3\xBF"}, // U+00FF after a seed of 0xFF
        {"10ZZ", "qTzMw4RbN", ""},
        {"ZZ20", "qTzMw4RbN", ""},
        {"10", "qTzMw4RbN", ""},
        {"1", "qTzMw4RbN", ""},
        {"", "qTzMw4RbN", ""},
        {"   ", "qTzMw4RbN", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scrambled);
        EXPECT_EQ(descifraConClave(QString::fromLatin1(c.scrambled), QString::fromLatin1(c.key)),
                  QString::fromUtf8(c.plain));
    }
    EXPECT_EQ(cifraConSemilla(QStringLiteral("Ab1"), primera, 0x10), QStringLiteral("1020D672"));
    EXPECT_EQ(cifraConSemilla(QStringLiteral("Clave"), alterna, 0xA5), QStringLiteral("A5B07C917898"));
    // Eleven characters against a key of nine, so the last two use its first two characters again.
    // The ñ takes one pair, as a single byte and not as UTF-8.
    EXPECT_EQ(cifraConSemilla(QString::fromUtf8("Contraseña1"), primera, 0x00),
              QStringLiteral("0032F51EDF25B274BBE33431"));
}

TEST(Cifrado, emptyAndBlankTextsGiveEmpty)
{
    // A blank text gives an empty result without even a seed, so its blanks cannot be recovered by
    // decoding.
    for (const QString &text : {QString(), QStringLiteral(" "), QStringLiteral(" \t\r\n ")}) {
        EXPECT_EQ(cifraClave(text), QString());
        EXPECT_EQ(cifraClaveAlterna(text), QString());
        EXPECT_EQ(cifraConSemilla(text, QStringLiteral("k"), 7), QString());
        EXPECT_EQ(descifraClave(text), QString());
    }
}

TEST(Cifrado, ansiCharactersRoundTripAndOthersComeBackReduced)
{
    // The wire form keeps one byte per character. Latin-1 and the rest of the Windows ANSI page
    // (euro sign, curly quotes, dashes) come back unchanged; 0 and 255 share a byte, and a code
    // outside both pages comes back as its remainder modulo 255 (256 as 1).
    const QString ansi = QString::fromUtf8("Ñandú€ “año”–Œ");
    const QString text = ansi + QChar(u'\0') + QChar(char16_t(256));
    const QString expected = ansi + QChar(char16_t(255)) + QChar(u'\x01');
    for (int seed = 0; seed <= 255; ++seed) {
        // Scrambles with the built-in key but decodes with the current one, so this holds only
        // while the settings are at their defaults.
        ASSERT_EQ(descifraClave(cifraConSemilla(text, ClavesCifrado().primera, quint8(seed))), expected)
            << seed;
    }
}

TEST(Cifrado, keysChooseTheFamilyOfValues)
{
    const QString plain = QStringLiteral("Password9");
    const QString scrambled = cifraClave(plain);
    EXPECT_EQ(descifraClave(scrambled), plain);
    EXPECT_EQ(descifraConClave(scrambled, ClavesCifrado().primera), plain);
    // The wrong key gives a text of the same length with other characters, and no error.
    const QString wrong = descifraClaveAlterna(scrambled);
    // The length depends only on the number of pairs, and the format carries no check value, so
    // callers cannot detect a wrong key from the result's size.
    EXPECT_EQ(wrong.size(), plain.size());
    EXPECT_NE(wrong, plain);
    EXPECT_EQ(descifraClaveAlterna(cifraClaveAlterna(plain)), plain);

    // The seed is drawn at random on every call.
    QSet<QString> forms;
    for (int i = 0; i < 20; ++i) {
        const QString s = cifraClave(plain);
        EXPECT_EQ(descifraClave(s), plain);
        forms.insert(s);
    }
    // Seeds may repeat among 20 draws from 256 values, so the test asks only for more than one
    // form, not for 20.
    EXPECT_GT(forms.size(), 1);
}

TEST(Cifrado, keysAreSettingsWithBuiltInDefaults)
{
    const ClavesCifrado defaults;
    const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    const QRegularExpression digits(QStringLiteral("[0-9]"));
    EXPECT_EQ(defaults.primera.size(), 9);
    EXPECT_EQ(defaults.primera.count(digits), 1);
    EXPECT_EQ(defaults.primera.count(letters), 8);
    // Differing from both its lower-case and upper-case forms means the key mixes the two cases.
    EXPECT_NE(defaults.primera.toLower(), defaults.primera);
    EXPECT_NE(defaults.primera.toUpper(), defaults.primera);
    EXPECT_EQ(defaults.alterna.size(), 9);
    for (qsizetype i = 0; i < defaults.alterna.size(); ++i) {
        EXPECT_TRUE(defaults.alterna.at(i).isLetter());
        EXPECT_EQ(defaults.alterna.at(i).isUpper(), i % 2 == 0);
    }
    EXPECT_EQ(defaults.cliente.size(), 10);
    EXPECT_EQ(defaults.cliente.count(digits), 1);
    EXPECT_EQ(defaults.cliente.count(letters), 9);

    ClavesCifrado other = defaults;
    other.primera = QStringLiteral("OtraClave1");
    // Replaces the settings for the whole process. The check before the restore is an EXPECT,
    // which does not leave the test on failure, so the defaults still come back for the tests that
    // follow.
    ClavesCifrado::setCurrent(other);
    const QString scrambled = cifraClave(QStringLiteral("abc"));
    EXPECT_EQ(descifraConClave(scrambled, other.primera), QStringLiteral("abc"));
    ClavesCifrado::setCurrent(defaults);
    EXPECT_NE(descifraClave(scrambled), QStringLiteral("abc"));
    EXPECT_EQ(ClavesCifrado::current().primera, defaults.primera);
}

TEST(Cifrado, emptyKeyLeavesTheBytesUnmixed)
{
    for (int seed = 0; seed <= 255; ++seed) {
        const QString s = cifraConSemilla(QStringLiteral("abc"), QString(), quint8(seed));
        ASSERT_EQ(descifraConClave(s, QString()), QStringLiteral("abc"));
    }
    // Without a key there is no xor, but the seed and the chaining remain: (0 + 97) mod 255 = 97,
    // which is 0x61.
    EXPECT_EQ(cifraConSemilla(QStringLiteral("a"), QString(), 0), QStringLiteral("0061"));
}

TEST(Cifrado, separaNombreExtension)
{
    const struct
    {
        const char *file, *name, *ext;
    } cases[] = {
        {"informe.final.pdf", "informe.final", "pdf"},
        {"LEEME", "LEEME", ""},
        {"nomina.", "nomina", ""},
        {".config", "", "config"},
        {"", "", ""},
        {"carpeta.v2/archivo", "carpeta", "v2/archivo"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Both outputs start with a value no case expects, so an output left unassigned shows up
        // as a failure.
        QString name = QStringLiteral("x");
        QString ext = QStringLiteral("x");
        separaNombreExtension(QString::fromLatin1(c.file), name, ext);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(ext, QString::fromLatin1(c.ext));
    }
}

TEST(Cifrado, campoModificado)
{
    const DateTime jan5 = DateTime::encodeDate(2021, 1, 5);
    const struct
    {
        OleVariant anterior, nuevo;
        bool fecha, modificado;
        const char *what;
    } cases[] = {
        {OleVariant::null(), OleVariant::null(), false, false, "null to null"},
        {OleVariant(5), OleVariant::null(), false, true, "a value cleared to null"},
        {OleVariant(QStringLiteral("a")), OleVariant::null(), false, true, "a text cleared to null"},
        {OleVariant::null(), OleVariant(5), false, true, "null to a value"},
        {OleVariant(5), OleVariant(5), false, false, "same integer"},
        {OleVariant(5), OleVariant(6), false, true, "other integer"},
        {OleVariant(QStringLiteral("a")), OleVariant(QStringLiteral("a")), false, false, "same text"},
        {OleVariant(QStringLiteral("a")), OleVariant(QString()), false, true, "text to empty text"},
        {OleVariant(jan5.days()), OleVariant(jan5), true, false, "days and date-time"},
        {OleVariant(jan5 + 0.5), OleVariant(jan5), true, true, "another time of the day"},
        {OleVariant(jan5), OleVariant::null(), true, true, "a date cleared to null"},
        {OleVariant(QStringLiteral("x")), OleVariant(jan5), true, true, "a text that is no date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(campoModificado(c.anterior, c.nuevo, c.fecha), c.modificado);
    }
}

} // namespace cardo
