/*
 * Types scripted keys into a masked edit and compares the displayed text, the characters accepted
 * and the number of refusal sounds. The edit sits in a test window and is given the focus before
 * typing, because gaining it is what switches the mask on in the subclass used here. Keys then
 * travel through uiCoreTeclea as real key events.
 */
#include "ui/core/mask_edit.h"
#include "ui/core/sonido.h"
#include "ui_core_test_support.h"

#include <QFocusEvent>

#include <gtest/gtest.h>

namespace cardo {

// A masked edit whose mask is on while it has the focus and whose paste types the text.
class UiCoreMaskPrueba final : public MaskEdit
{
public:
    explicit UiCoreMaskPrueba(const QString &mask)
    {
        setObjectName(QStringLiteral("Mascara"));
        setMascara(mask);
    }

protected:
    void pegaTexto(const QString &texto) override
    {
        for (QChar c : texto) {
            tecleaCaracter(c);
        }
    }
    void focusInEvent(QFocusEvent *event) override
    {
        MaskEdit::focusInEvent(event);
        // Only a focus that finds the mask off blanks the text; a later one keeps what was typed.
        if (!mascaraActiva()) {
            setMascaraActiva(true);
            muestraTextoEnMascara(textoEnBlanco());
        }
    }
};

TEST(MaskEdit, typingOverwritesPositionsAndSkipsLiterals)
{
    // A typed separator jumps to the next group, so "1/2/3" leaves a blank after each digit, and
    // tecleados drops blanks and literals to give "123". Backspace and Del blank a position
    // without shifting the rest. In "150320351" the ninth digit finds no position left and costs
    // one sound.
    const struct
    {
        const char *mask;
        const char *guion;
        const char *texto;
        const char *tecleados;
        int sonidos;
    } cases[] = {
        {"!09/09/0999;1; ", "1503", "15/03/    ", "1503", 0},
        {"!09/09/0999;1; ", "1/2/3", "1 /2 /3   ", "123", 0},
        {"!09/09/0999;1; ", "15x", "15/  /    ", "15", 1},
        {"!09/09/0999;1; ", "150320351", "15/03/2035", "15032035", 1},
        {"!09/09/0999;1; ", "1503{Bs}{Bs}7", "15/7 /    ", "157", 0},
        {"!09/09/0999;1; ", "1503{Home}{Del}", " 5/03/    ", "503", 0},
        {"99:99;0", "0930", "09:30", "0930", 0},
        {">LLL-999;0;_", "abc123", "ABC-123", "ABC123", 0},
        {">LLL-999;0;_", "a1", "A__-___", "A", 1},
        {"!#999.99;1; ", "-12.5", "-12 .5 ", "-125", 0},
        {"!#999.99;1; ", "+-", "+   .  ", "+", 1},
        {"!#999.99;1; ", "1-", "1   .  ", "1", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guion);
        // The window becomes the edit's parent and deletes it, so it is not deleted here.
        auto *edit = new UiCoreMaskPrueba(QString::fromLatin1(c.mask));
        UiCoreVentanaPrueba ventana(edit);
        ventana.enfoca(edit);
        // The count covers the whole process, so each case measures the difference.
        const quint64 antes = sonidosEmitidos();
        uiCoreTeclea(edit, QString::fromLatin1(c.guion));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(edit->caracteresTecleados(), QString::fromLatin1(c.tecleados));
        EXPECT_EQ(sonidosEmitidos() - antes, quint64(c.sonidos));
        EXPECT_EQ(edit->modificado(), c.tecleados[0] != '\0');
    }
}

TEST(MaskEdit, selectionIsBlankedByTheNextKey)
{
    auto *edit = new UiCoreMaskPrueba(QStringLiteral("!09/09/0999;1; "));
    UiCoreVentanaPrueba ventana(edit);
    ventana.enfoca(edit);
    uiCoreTeclea(edit, QStringLiteral("15032035"));
    // Positions 3 and 4 hold "03"; typing 1 blanks both and fills the first, giving "1 ".
    edit->setSelection(3, 2);
    uiCoreTeclea(edit, QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("15/1 /2035"));
    edit->setSelection(0, 10);
    uiCoreTeclea(edit, QStringLiteral("{Bs}"));
    EXPECT_EQ(edit->text(), QStringLiteral("  /  /    "));
    edit->setReadOnly(true);
    uiCoreTeclea(edit, QStringLiteral("12"));
    EXPECT_EQ(edit->text(), QStringLiteral("  /  /    "));
}

} // namespace cardo
