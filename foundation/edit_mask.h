#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace cardo {

// What a typed position of an edit mask accepts.
enum class MaskCharClass {
    Digit,         // 0 (required), 9 (optional): only 0-9
    DigitOrSign,   // # (optional): 0-9, "+" or "-"
    Letter,        // L, l: the basic Latin letters, Ñ and the accented letters
    LetterOrDigit, // A, a
    AnyChar,       // C, c: any character that is not a control character
};

// The case that the directives ">" (upper), "<" (lower) and "<>" (as typed) set for the
// positions that follow them.
enum class MaskCase { AsTyped, Upper, Lower };

// One position of an edit mask: either a literal character that the mask shows, or a place
// where the user types a character of a class.
struct MaskPosition final
{
    bool literal = false;
    QChar literalChar;
    MaskCharClass charClass = MaskCharClass::AnyChar;
    bool required = false;
    MaskCase letterCase = MaskCase::AsTyped;
};

// An edit mask in the platform's syntax: "mask;save;blank". In the mask 0 9 # L l A a C c are
// the typed positions, "\x" makes x a literal, ":" and "/" stand for the time and date
// separators, "!" lays optional positions out as blanks at the left (else at the right), and
// every other character is a literal. The save field "0" means the stored text leaves the
// literals out (any other value, or none, keeps them); the blank field is the character shown
// for an empty position ("_" when there is none).
class EditMask final
{
public:
    EditMask() = default;
    explicit EditMask(const QString &mask);

    const QList<MaskPosition> &positions() const { return m_positions; }
    bool saveLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }
    bool blanksAtLeft() const { return m_blanksAtLeft; }

    // The stored text laid out on the mask, the way the platform's mask formatting does it.
    // When the mask saves literals the stored text already holds them and comes back unchanged.
    // Otherwise the literals are inserted between the characters of the text, and a text
    // shorter than the mask gets the blank character at its end ("!": at its start); the
    // characters are not checked against their classes, and none is dropped.
    QString formatText(const QString &text) const;

private:
    QList<MaskPosition> m_positions;
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
    bool m_blanksAtLeft = false;
};

// EditMask(mask).formatText(text): «TOMJ751201KZ6» on "LLLL-999999-AAA;0" gives
// «TOMJ-751201-KZ6», «0930» on "00:00;0" gives «09:30».
QString formatMaskText(const QString &mask, const QString &text);

// Whether the character may be typed in a position of the class.
bool maskClassAccepts(MaskCharClass charClass, QChar c);

} // namespace cardo
