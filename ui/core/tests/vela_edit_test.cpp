#include "ui/core/vela_edit.h"
#include "ui_core_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

class VelaEditTest : public ::testing::Test
{
protected:
    VelaEditTest()
        : m_edit(new VelaEdit)
        , m_ventana(m_edit)
    {
        m_edit->setObjectName(QStringLiteral("Edit"));
    }

    VelaEdit *m_edit;
    UiCoreVentanaPrueba m_ventana;
};

TEST_F(VelaEditTest, typingAndPastingObeyTheSameCharacterRules)
{
    using R = ReglaCaracteres;
    const struct
    {
        R regla;
        bool trim;
        const char *texto; // typed, then pasted
        const char *tecleado;
        const char *pegado;
    } cases[] = {
        {R::Cualquiera, true, "  AB(1).  ", "  AB(1).  ", "AB(1)."},
        {R::Codigo, true, "  AB(1).  ", "  AB1  ", "AB1"},
        {R::Codigo, false, "  AB(1).  ", "  AB1  ", "  AB1  "},
        {R::SinApostrofo, true, "O'Brien", "OBrien", "OBrien"},
        {R::Codigo, true, "a!$%'()+,./;<>?@[\\]^\"`z", "az", "az"},
        {R::Codigo, true, "N-1_2#3&4*5:6|7", "N-1_2#3&4*5:6|7", "N-1_2#3&4*5:6|7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        m_edit->setReglaCaracteres(c.regla);
        m_edit->setTrimAfterPaste(c.trim);
        m_edit->clear();
        m_ventana.enfoca(m_edit);
        uiCoreTeclea(m_edit, QString::fromLatin1(c.texto));
        EXPECT_EQ(m_edit->value(), QString::fromLatin1(c.tecleado));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.texto));
        uiCoreTeclea(m_edit, QStringLiteral("{CtrlV}"));
        EXPECT_EQ(m_edit->value(), QString::fromLatin1(c.pegado));
        m_ventana.enfoca(m_ventana.siguiente());
    }
}

TEST_F(VelaEditTest, accentedTextAndTheInvertedQuestionMark)
{
    m_ventana.enfoca(m_edit);
    uiCoreEscribe(m_edit, QString::fromUtf8("¿Peña Núñez?"));
    EXPECT_EQ(m_edit->value(), QString::fromUtf8("¿Peña Núñez?"));
    m_edit->clear();
    m_edit->setReglaCaracteres(ReglaCaracteres::Codigo);
    uiCoreEscribe(m_edit, QString::fromUtf8("¿Peña Núñez?") + QChar(0x93) + QChar(0x201C));
    EXPECT_EQ(m_edit->value(), QString::fromUtf8("Peña Núñez") + QChar(0x201C));
    EXPECT_EQ(VelaEdit::caracteresProhibidosCodigo().count(), 23u);
}

TEST_F(VelaEditTest, pasteDropsControlCharactersAndKeepsTheMaximumLength)
{
    m_edit->setMaxLength(8);
    QGuiApplication::clipboard()->setText(QStringLiteral("\tUNO\r\nDOS TRES\n"));
    m_edit->pasteFromClipboard();
    EXPECT_EQ(m_edit->value(), QStringLiteral("UNO  DOS"));
    m_edit->setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("otro"));
    m_edit->pasteFromClipboard();
    m_edit->cutToClipboard();
    EXPECT_EQ(m_edit->value(), QStringLiteral("UNO  DOS"));
    m_edit->setReadOnly(false);
    m_edit->cutToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("UNO  DOS"));
    EXPECT_TRUE(m_edit->isNull());
}

TEST_F(VelaEditTest, ctrlFClicksTheLookUpButtonWhenThereIsOne)
{
    QKeyEvent sinBoton(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    m_ventana.enfoca(m_edit);
    QApplication::sendEvent(m_edit, &sinBoton);
    EXPECT_FALSE(sinBoton.isAccepted());

    auto *boton = new QPushButton(QStringLiteral("..."), &m_ventana.ventana());
    boton->setObjectName(QStringLiteral("Buscar"));
    QSignalSpy clics(boton, &QPushButton::clicked);
    m_edit->setLookUpBtn(boton);
    EXPECT_EQ(boton->focusPolicy(), Qt::NoFocus);
    uiCoreTeclea(m_edit, QStringLiteral("{CtrlF}"));
    EXPECT_EQ(clics.count(), 1);
    EXPECT_TRUE(m_edit->hasFocus());
    delete boton;
    EXPECT_EQ(m_edit->lookUpBtn(), nullptr);
    uiCoreTeclea(m_edit, QStringLiteral("{CtrlF}"));
}

TEST_F(VelaEditTest, enteringAndClickingSelectTheWholeText)
{
    QSignalSpy cambios(m_edit, &VelaEdit::valueChanged);
    m_edit->setValue(QStringLiteral("ABC123"));
    m_edit->setValue(QStringLiteral("ABC123"));
    EXPECT_EQ(cambios.count(), 1);
    m_ventana.enfoca(m_edit);
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("ABC123"));
    m_edit->setCursorPosition(2);
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(6, m_edit->height() / 2));
    EXPECT_EQ(m_edit->selectedText(), QStringLiteral("ABC123"));
}

} // namespace cardo
