/*
 * Checks that an edit mask is parsed correctly and that a stored text is laid out on it for
 * display. One test runs formatMaskText over a table of masks, texts and results, one looks at the
 * positions and options EditMask takes from a mask, and one tries characters against
 * maskClassAccepts. The tests share no state, so their order does not matter.
 */
#include "foundation/edit_mask.h"

#include <gtest/gtest.h>

namespace cardo {

// With 0 in the second field the stored text holds no literals and the layout inserts them; with
// 1, or no value there, the text comes back as it is. A leading ! lays the text from the right:
// "930" on "!90:00" is one character short, so the blank lands in front as "_9:30", and "12345" is
// one too long, so the surplus goes in front as "123:45". Without ! both happen at the end, as in
// "93:__" and "09:305".
TEST(EditMask, laysStoredTextsOnTheirMasks)
{
    const struct
    {
        const char *mask;
        const char *text;
        const char *shown;
    } cases[] = {
        {"LLLL-999999-AAA;0", "TOMJ751201KZ6", "TOMJ-751201-KZ6"},
        {"llll-999999-aaa;0", "TOMJ751201KZ6", "TOMJ-751201-KZ6"},
        {"99-99-99-9999-9;0", "12345678901", "12-34-56-7890-1"},
        {"LLLL-999999-L-LL-LLL-9-9;0", "GOMA800101HDFMRR09", "GOMA-800101-H-DF-MRR-0-9"},
        {"llll-999999-l-ll-lll-a-9;0", "GOMA800101HDFMRRA9", "GOMA-800101-H-DF-MRR-A-9"},
        {"00:00;0", "0930", "09:30"},
        {"99:99;0", "0830", "08:30"},
        {"99:99:99;0", "083015", "08:30:15"},
        {"!90:00;0", "0930", "09:30"},
        {"!90:00;0", "2359", "23:59"},
        // Short texts get the blank character where the optional positions are.
        {"!90:00;0", "930", "_9:30"},
        {"!90:00;0; ", "930", " 9:30"},
        {"00:00;0", "93", "93:__"},
        {"00:00;0", "", "__:__"},
        {"99999;0; ", "12", "12   "},
        {"!99999;0;", "12", "___12"},
        // Longer texts keep every character.
        {"00:00;0", "09305", "09:305"},
        {"!90:00;0", "12345", "123:45"},
        // Escaped characters are literals, also mask characters and the field separator.
        {"!\\(999\\)\\000\\-0000;0", "551234567", "(551)023-4567"},
        {"!\\(999\\)\\000\\-0000;0", "1234567", "(__1)023-4567"},
        {"\\9\\;0;0", "5", "9;5"},
        {">LL<ll<>LL;0", "abcdef", "abcdef"},
        // A mask that saves its literals takes the text as already laid out.
        {"!09/09/0999;1; ", "05/01/2021", "05/01/2021"},
        {"90/90/0099;1; ", "5/1/21", "5/1/21"},
        {"ll999999;1;", "AB123456", "AB123456"},
        {"!\\(999\\)\\000\\-0000;", "5512345678", "5512345678"},
        {"A", "S", "S"},
        {"", "abc", "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(formatMaskText(QString::fromLatin1(c.mask), QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.shown));
    }
}

TEST(EditMask, readsPositionsAndFields)
{
    const EditMask rfc(QStringLiteral("LLLL-999999-AAA;0"));
    // Four letters, six digits, three mixed characters and the two dashes make 15. The size is
    // asserted because the checks below index up to 12, the first A (4 + 1 + 6 + 1).
    ASSERT_EQ(rfc.positions().size(), 15);
    EXPECT_FALSE(rfc.saveLiterals());
    EXPECT_EQ(rfc.blank(), QLatin1Char('_'));
    EXPECT_FALSE(rfc.blanksAtLeft());
    EXPECT_FALSE(rfc.positions()[0].literal);
    EXPECT_EQ(rfc.positions()[0].charClass, MaskCharClass::Letter);
    EXPECT_TRUE(rfc.positions()[0].required);
    EXPECT_TRUE(rfc.positions()[4].literal);
    EXPECT_EQ(rfc.positions()[4].literalChar, QLatin1Char('-'));
    EXPECT_EQ(rfc.positions()[5].charClass, MaskCharClass::Digit);
    EXPECT_FALSE(rfc.positions()[5].required);
    EXPECT_EQ(rfc.positions()[12].charClass, MaskCharClass::LetterOrDigit);

    const EditMask number(QStringLiteral("!#999999999.99;1; "));
    EXPECT_TRUE(number.blanksAtLeft());
    EXPECT_TRUE(number.saveLiterals());
    EXPECT_EQ(number.blank(), QLatin1Char(' '));
    EXPECT_EQ(number.positions()[0].charClass, MaskCharClass::DigitOrSign);
    // The ! sets an option and takes no position: one sign, nine digits, the point and two
    // decimals make 13.
    EXPECT_EQ(number.positions().size(), 13);

    const EditMask cased(QStringLiteral(">l<c<>C"));
    // The case marks take no position either. Each one holds until the next, and "<>" goes back to
    // the case as typed.
    ASSERT_EQ(cased.positions().size(), 3);
    EXPECT_EQ(cased.positions()[0].letterCase, MaskCase::Upper);
    EXPECT_EQ(cased.positions()[1].letterCase, MaskCase::Lower);
    EXPECT_EQ(cased.positions()[2].letterCase, MaskCase::AsTyped);
    EXPECT_EQ(cased.positions()[2].charClass, MaskCharClass::AnyChar);
    EXPECT_TRUE(cased.positions()[2].required);
}

TEST(EditMask, acceptsCharactersByClass)
{
    const struct
    {
        MaskCharClass charClass;
        const char *accepted;
        const char *rejected;
    } cases[] = {
        {MaskCharClass::Digit, "0123456789", "a -+.\xD9\xA3"},
        {MaskCharClass::DigitOrSign, "09+-", "a .\xC2\xB2"},
        {MaskCharClass::Letter, "azAZ\xC3\x91\xC3\xB1\xC3\xA1\xC3\x89\xC3\xBC", "09 -_\xC3\x97\xC2\xAA"},
        {MaskCharClass::LetterOrDigit, "a9\xC3\x91\xC3\xA9", " -&"},
        {MaskCharClass::AnyChar, "a9 -&\xC3\x91\xE2\x82\xAC", "\t\x7F"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.charClass));
        // The escaped bytes are UTF-8 sequences of two or three bytes, so each decoded character
        // is a single QChar and the loop never sees half of one.
        for (const QChar ch : QString::fromUtf8(c.accepted)) {
            EXPECT_TRUE(maskClassAccepts(c.charClass, ch)) << int(ch.unicode());
        }
        for (const QChar ch : QString::fromUtf8(c.rejected)) {
            EXPECT_FALSE(maskClassAccepts(c.charClass, ch)) << int(ch.unicode());
        }
    }
}

} // namespace cardo
