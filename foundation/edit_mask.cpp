/*
 * Parses a mask once into a list of positions and then lays stored texts out on that list. The
 * constructor reads the mask up to the first unescaped semicolon, then the save and blank fields.
 * formatText walks the positions from the left or from the right, as the mask asks.
 * maskClassAccepts stands apart: formatText does not call it.
 */
#include "foundation/edit_mask.h"

#include "foundation/format_settings.h"

namespace cardo {

EditMask::EditMask(const QString &mask)
{
    const FormatSettings &settings = FormatSettings::current();
    MaskCase letterCase = MaskCase::AsTyped;
    qsizetype i = 0;
    // Reads letterCase by reference, so each typed position takes the case in force when it is
    // added.
    const auto addTyped = [&](MaskCharClass charClass, bool required) {
        MaskPosition p;
        p.charClass = charClass;
        p.required = required;
        p.letterCase = letterCase;
        m_positions.append(p);
    };
    const auto addLiteral = [&](QChar c) {
        MaskPosition p;
        p.literal = true;
        p.literalChar = c;
        m_positions.append(p);
    };
    for (; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char(';')) {
            break;
        }
        switch (c.unicode()) {
        case u'\\':
            // The escaped character is consumed here, so an escaped semicolon becomes a literal
            // instead of ending the mask; a backslash at the very end adds nothing.
            if (i + 1 < mask.size()) {
                ++i;
                addLiteral(mask.at(i));
            }
            break;
        case u'!':
            m_blanksAtLeft = true;
            break;
        case u'>':
            letterCase = MaskCase::Upper;
            break;
        case u'<':
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                ++i;
                letterCase = MaskCase::AsTyped;
            } else {
                letterCase = MaskCase::Lower;
            }
            break;
        case u'0':
            addTyped(MaskCharClass::Digit, true);
            break;
        case u'9':
            addTyped(MaskCharClass::Digit, false);
            break;
        case u'#':
            addTyped(MaskCharClass::DigitOrSign, false);
            break;
        case u'L':
            addTyped(MaskCharClass::Letter, true);
            break;
        case u'l':
            addTyped(MaskCharClass::Letter, false);
            break;
        case u'A':
            addTyped(MaskCharClass::LetterOrDigit, true);
            break;
        case u'a':
            addTyped(MaskCharClass::LetterOrDigit, false);
            break;
        case u'C':
            addTyped(MaskCharClass::AnyChar, true);
            break;
        case u'c':
            addTyped(MaskCharClass::AnyChar, false);
            break;
        case u':':
            // The separator is copied when the mask is built, so a later change of settings does
            // not alter this mask.
            addLiteral(settings.timeSeparator);
            break;
        case u'/':
            addLiteral(settings.dateSeparator);
            break;
        default:
            addLiteral(c);
            break;
        }
    }
    if (i >= mask.size()) {
        return;
    }
    // For "00:00;0;*" the loop stops at i = 5, so the save field starts at 6, saveEnd is 7 and the
    // blank is the character at 8. Only the first character of the save field is tested.
    const qsizetype saveStart = i + 1;
    qsizetype saveEnd = mask.indexOf(QLatin1Char(';'), saveStart);
    if (saveEnd < 0) {
        saveEnd = mask.size();
    }
    m_saveLiterals = !(saveEnd > saveStart && mask.at(saveStart) == QLatin1Char('0'));
    if (saveEnd + 1 < mask.size()) {
        m_blank = mask.at(saveEnd + 1);
    }
}

QString EditMask::formatText(const QString &text) const
{
    if (m_saveLiterals) {
        return text;
    }
    QString result = text;
    if (!m_blanksAtLeft) {
        // With a colon as time separator, "09" on "00:00;0" fills two places, gets the colon at
        // offset 2 and then two blanks: "09:__". Characters beyond the last position stay at the
        // end.
        qsizetype offset = 0;
        for (const MaskPosition &p : m_positions) {
            if (p.literal) {
                result.insert(offset, p.literalChar);
            } else if (offset >= result.size()) {
                result.append(m_blank);
            }
            ++offset;
        }
        return result;
    }
    // From the right: offset counts the characters of the text not yet placed.
    qsizetype offset = result.size();
    // With "!99-99;0" and "123", two places take offset from 3 to 1, the hyphen goes in at 1, the
    // next place takes offset to 0 and the last one prepends a blank: "_1-23". Surplus characters
    // stay at the start.
    for (auto it = m_positions.crbegin(); it != m_positions.crend(); ++it) {
        if (it->literal) {
            result.insert(offset, it->literalChar);
        } else if (offset == 0) {
            result.prepend(m_blank);
        } else {
            --offset;
        }
    }
    return result;
}

QString formatMaskText(const QString &mask, const QString &text)
{
    return EditMask(mask).formatText(text);
}

static bool editMaskIsLetter(char16_t u)
{
    // The second range is the letters of upper Latin-1, less the multiplication and division
    // signs; letters above 0xFF are refused.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           (u >= 0xC0 && u <= 0xFF && u != 0xD7 && u != 0xF7);
}

static bool editMaskIsDigit(char16_t u)
{
    return u >= u'0' && u <= u'9';
}

bool maskClassAccepts(MaskCharClass charClass, QChar c)
{
    const char16_t u = c.unicode();
    switch (charClass) {
    case MaskCharClass::Digit:
        return editMaskIsDigit(u);
    case MaskCharClass::DigitOrSign:
        return editMaskIsDigit(u) || u == u'+' || u == u'-';
    case MaskCharClass::Letter:
        return editMaskIsLetter(u);
    case MaskCharClass::LetterOrDigit:
        return editMaskIsLetter(u) || editMaskIsDigit(u);
    case MaskCharClass::AnyChar:
        // Refuses the control codes below 32, 0x7F, and 0x80 to 0x9F.
        return u >= 32 && u != 0x7F && !(u >= 0x80 && u < 0xA0);
    }
    return false;
}

} // namespace cardo
