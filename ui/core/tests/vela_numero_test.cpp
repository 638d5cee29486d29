#include "foundation/error.h"
#include "ui/core/sonido.h"
#include "ui/core/vela_numero.h"
#include "ui_core_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cardo {

class VelaNumeroTest : public ::testing::Test
{
protected:
    VelaNumeroTest()
        : m_numero(new VelaNumero)
        , m_ventana(m_numero)
    {
        m_numero->setObjectName(QStringLiteral("Numero"));
    }

    VelaNumero *m_numero;
    UiCoreVentanaPrueba m_ventana;
};

TEST_F(VelaNumeroTest, keystrokesGiveTheirValues)
{
    using M = MascaraNumerica;
    // Each script starts with the edit focused on the value 7 and its text selected; the last
    // column counts the refusals with sound.
    const struct
    {
        M mascara;
        bool opcional;
        const char *guion;
        double valor;
        bool nulo;
        int sonidos;
    } cases[] = {
        {M::mnHoras, false, "12.5{Tab}", 12.5, false, 0},
        {M::mnHoras, false, "12{Tab}", 12, false, 0},
        {M::mnHoras, false, ".75{Tab}", 0.75, false, 0},
        {M::mnHoras, false, "1234{Tab}", 123.4, false, 0},
        {M::mnHoras, false, "12.345{Tab}", 12.34, false, 1},
        {M::mnHoras, false, "-5{Tab}", 5, false, 1},
        {M::mnHoras, false, "1x2{Tab}", 12, false, 1},
        {M::mnHoras, false, "{Bs}{Tab}", 0, false, 0},
        {M::mnHoras, true, "{Bs}{Tab}", 0, true, 0},
        {M::mnHoras, true, "{Del}3{Tab}", 3, false, 0},
        {M::mnPesos, false, "-1234.5{Tab}", -1234.5, false, 0},
        {M::mnPesos, false, "9999999999.99{Tab}", 9999999999.99, false, 0},
        {M::mnPesosDiario, true, "{Bs}{Tab}", 0, true, 0},
        {M::mnDias, false, "-12{Tab}", -12, false, 0},
        {M::mnDias, false, "5.{Tab}", 5, false, 1},
        {M::mnEmpleado, false, "123456789{Tab}", 123456789, false, 0},
        {M::mnTasa, false, "-1.23456{Tab}", -1.23456, false, 0},
        {M::mnVecesUMA, false, "2.5{Tab}", 2.5, false, 0},
        {M::mnHoras, false, "-{Tab}", 7, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guion);
        m_numero->setValue(0);
        m_numero->setOpcional(c.opcional);
        m_numero->setMascaraNumerica(c.mascara);
        m_numero->setValue(7);
        m_ventana.enfoca(m_numero);
        ASSERT_EQ(m_numero->selectedText(), m_numero->text());
        const quint64 antes = sonidosEmitidos();
        uiCoreTeclea(m_numero, QString::fromLatin1(c.guion));
        EXPECT_DOUBLE_EQ(m_numero->value(), c.valor);
        EXPECT_EQ(m_numero->isNull(), c.nulo);
        EXPECT_EQ(sonidosEmitidos() - antes, quint64(c.sonidos));
        if (m_numero->hasFocus()) {
            m_numero->setModificado(false);
        }
        m_ventana.enfoca(m_ventana.siguiente());
        m_numero->setOpcional(false);
    }
}

TEST_F(VelaNumeroTest, pointRightAlignsTheDigitsTyped)
{
    m_numero->setValue(7);
    m_ventana.enfoca(m_numero);
    uiCoreTeclea(m_numero, QStringLiteral("12"));
    EXPECT_EQ(m_numero->text(), QStringLiteral("12 .  "));
    uiCoreTeclea(m_numero, QStringLiteral("."));
    EXPECT_EQ(m_numero->text(), QStringLiteral(" 12.  "));
    uiCoreTeclea(m_numero, QStringLiteral("5"));
    EXPECT_EQ(m_numero->text(), QStringLiteral(" 12.5 "));
}

TEST_F(VelaNumeroTest, idleTextFollowsTheKindsFormat)
{
    using M = MascaraNumerica;
    const struct
    {
        M mascara;
        double valor;
        const char *idle;
        const char *enMascara;
    } cases[] = {
        {M::mnPesos, 1234.5, "1,234.50", "      1234.50"},
        {M::mnPesos, -1234.5, "(1,234.50)", "     -1234.50"},
        {M::mnTasa, 12.5, "12.5 %", " 12.50000"},
        {M::mnTasa, -2.5, "(2.50) %", " -2.50000"},
        {M::mnHoras, 12.5, "12.50", " 12.50"},
        {M::mnHoras, -12, "(12.00)", "-12.00"},
        {M::mnDias, 30, "30", "   30"},
        {M::mnDiasNoFraccion, -5, "-5", "   -5"},
        {M::mnEmpleado, 0, "", "        0"},
        {M::mnVecesSMGDF, 1.5, "1.50 SMGDF", "  1.5000"},
        {M::mnTasa3, 16, "16.000 %", "    16.000"},
        {M::mnNumeroGlobal, 1234567.125, "1,234,567.125", "     1234567.12500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.idle);
        m_numero->setValue(0);
        m_numero->setMascaraNumerica(c.mascara);
        m_numero->setValue(c.valor);
        EXPECT_EQ(m_numero->text(), QString::fromUtf8(c.idle));
        m_ventana.enfoca(m_numero);
        EXPECT_EQ(m_numero->text(), QString::fromUtf8(c.enMascara));
        m_ventana.enfoca(m_ventana.siguiente());
        EXPECT_DOUBLE_EQ(m_numero->value(), c.valor);
    }
}

// A value shown again leaves the edit as a text put in from outside does, whatever the edit held
// before: the new value's text, idle with the cursor at its end and nothing selected or to undo,
// focused on its mask with all of it selected.
TEST_F(VelaNumeroTest, aValueShownAgainLeavesTheEditAsANewTextDoes)
{
    enum class Antes { Nada, CursorAlInicio, Seleccion, Rehacer };
    const struct
    {
        bool enfocado;
        Antes antes;
        double valor; // shown after 12.5
        const char *texto;
    } cases[] = {
        {false, Antes::Nada, 12.5, "12.50"},           {false, Antes::CursorAlInicio, 12.5, "12.50"},
        {false, Antes::Seleccion, 12.5, "12.50"},      {false, Antes::Rehacer, 12.5, "12.50"},
        {false, Antes::CursorAlInicio, 7, "7.00"},     {true, Antes::Nada, 12.5, " 12.50"},
        {true, Antes::CursorAlInicio, 12.5, " 12.50"}, {true, Antes::Nada, 7, "  7.00"},
    };
    m_numero->setMascaraNumerica(MascaraNumerica::mnHoras);
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enfocado << int(c.antes) << c.valor);
        m_ventana.enfoca(c.enfocado ? static_cast<QWidget *>(m_numero) : m_ventana.siguiente());
        m_numero->setValue(0);
        m_numero->setValue(12.5);
        switch (c.antes) {
        case Antes::Nada:
            break;
        case Antes::CursorAlInicio:
            m_numero->setCursorPosition(0);
            break;
        case Antes::Seleccion:
            m_numero->setSelection(1, 2);
            break;
        case Antes::Rehacer:
            m_numero->end(false);
            m_numero->insert(QStringLiteral("9"));
            m_numero->undo();
            ASSERT_TRUE(m_numero->isRedoAvailable());
            break;
        }
        m_numero->setValue(c.valor);
        EXPECT_EQ(m_numero->text(), QString::fromUtf8(c.texto));
        EXPECT_FALSE(m_numero->isUndoAvailable());
        EXPECT_FALSE(m_numero->isRedoAvailable());
        if (c.enfocado) {
            EXPECT_EQ(m_numero->selectedText(), m_numero->text());
        } else {
            EXPECT_FALSE(m_numero->hasSelectedText());
            EXPECT_EQ(m_numero->cursorPosition(), m_numero->text().size());
        }
    }
}

TEST_F(VelaNumeroTest, noKindHidesAMinus)
{
    for (int i = 0; i < kNumMascarasNumericas; ++i) {
        SCOPED_TRACE(i);
        m_numero->setValue(0);
        m_numero->setMascaraNumerica(MascaraNumerica(i));
        m_numero->setValue(-1);
        const QString idle = m_numero->text();
        EXPECT_TRUE(idle.contains(QLatin1Char('-')) || idle.contains(QLatin1Char('('))) << idle.toStdString();
        m_ventana.enfoca(m_numero);
        EXPECT_TRUE(m_numero->text().contains(QLatin1Char('-')));
        m_ventana.enfoca(m_ventana.siguiente());
        EXPECT_DOUBLE_EQ(m_numero->value(), -1);
    }
}

TEST_F(VelaNumeroTest, valuesThatDoNotFitAreRefused)
{
    using M = MascaraNumerica;
    const struct
    {
        M mascara;
        double valor;
        bool cabe;
    } cases[] = {
        {M::mnHoras, 999.99, true},
        {M::mnHoras, 999.996, false}, // rounds to 1000.00
        {M::mnHoras, 1234, false},
        {M::mnHoras, -99, true},
        {M::mnHoras, -123, false},
        {M::mnPesos, 9999999999.99, true},
        {M::mnPesos, -999999999.99, true},
        {M::mnPesos, -9999999999.0, false},
        {M::mnDigitos3, 1000, false},
        {M::mnEmpleado, 123456789, true},
        {M::mnEmpleado, 1234567890, false},
        {M::mnHoras, std::numeric_limits<double>::quiet_NaN(), false},
        {M::mnPesos, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.valor);
        m_numero->setValue(0);
        m_numero->setMascaraNumerica(c.mascara);
        m_numero->setValue(5);
        EXPECT_EQ(m_numero->cabeValor(c.valor), c.cabe);
        if (c.cabe) {
            m_numero->setValue(c.valor);
            EXPECT_DOUBLE_EQ(m_numero->value(), c.valor);
        } else {
            EXPECT_THROW(m_numero->setValue(c.valor), ValidationError);
            EXPECT_DOUBLE_EQ(m_numero->value(), 5);
        }
    }
    m_numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_numero->setValue(5000);
    EXPECT_THROW(m_numero->setMascaraNumerica(MascaraNumerica::mnHoras), ValidationError);
    EXPECT_EQ(m_numero->mascaraNumerica(), MascaraNumerica::mnPesos);
    EXPECT_EQ(m_numero->formateaMascara(QStringLiteral("12345.5")), QStringLiteral("     12345.5 "));
    m_numero->setValue(0);
    m_numero->setMascaraNumerica(MascaraNumerica::mnHoras);
    EXPECT_EQ(m_numero->formateaMascara(QStringLiteral("12345.5")), QString());
    EXPECT_EQ(m_numero->formateaMascara(QStringLiteral("-123")), QString());
    EXPECT_EQ(m_numero->formateaMascara(QStringLiteral("-12")), QStringLiteral("-12.  "));
}

TEST_F(VelaNumeroTest, readsTextsAndEmptyOnes)
{
    const struct
    {
        const char *texto;
        bool ok;
        double valor;
    } cases[] = {
        {"", true, 0},     {"   .  ", true, 0}, {" 1 2 . 5 ", true, 12.5}, {"-5.", true, -5},
        {".5", true, 0.5}, {"abc", false, 0},   {"1,234.5", false, 0},     {"1e3", false, 0},
        {"-", false, 0},   {"1.2.3", false, 0}, {"1234", false, 0},        {"-0", true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        double valor = 99;
        bool nulo = true;
        EXPECT_EQ(m_numero->leeTextoNumero(QString::fromLatin1(c.texto), valor, nulo), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(valor, c.valor);
            EXPECT_FALSE(nulo);
        }
    }
    m_numero->setOpcional(true);
    double valor = 99;
    bool nulo = false;
    EXPECT_TRUE(m_numero->leeTextoNumero(QStringLiteral("   .  "), valor, nulo));
    EXPECT_TRUE(nulo);
}

TEST_F(VelaNumeroTest, clipboardTakesOnlyNumbersThatFit)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QSignalSpy cambios(m_numero, &VelaNumero::valueChanged);
    m_numero->setMascaraNumerica(MascaraNumerica::mnPesos);
    m_numero->setValue(10);
    clipboard->setText(QStringLiteral("  1234.5 "));
    m_numero->pasteFromClipboard();
    EXPECT_DOUBLE_EQ(m_numero->value(), 1234.5);
    EXPECT_EQ(m_numero->text(), QStringLiteral("1,234.50"));

    const quint64 antes = sonidosEmitidos();
    for (const char *texto : {"abc", "12345678901", "1,000"}) {
        clipboard->setText(QString::fromLatin1(texto));
        m_numero->pasteFromClipboard();
        EXPECT_DOUBLE_EQ(m_numero->value(), 1234.5) << texto;
    }
    EXPECT_EQ(sonidosEmitidos(), antes);
    EXPECT_EQ(cambios.count(), 2);

    m_numero->copyToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("   1234.50"));
    m_numero->setOpcional(true);
    m_numero->cutToClipboard();
    EXPECT_TRUE(m_numero->isNull());
    EXPECT_EQ(m_numero->text(), QString());
    m_numero->setOpcional(false);
    EXPECT_FALSE(m_numero->isNull());
    EXPECT_DOUBLE_EQ(m_numero->value(), 0);
}

TEST_F(VelaNumeroTest, enterValidatesOnlyWithUseEnterKeyAndMouseSelectsAll)
{
    m_numero->setUseEnterKey(true);
    m_ventana.enfoca(m_numero);
    uiCoreTeclea(m_numero, QStringLiteral("7{Enter}"));
    EXPECT_DOUBLE_EQ(m_numero->value(), 7);
    EXPECT_TRUE(m_numero->hasFocus());
    QTest::mouseClick(m_numero, Qt::LeftButton, {}, QPoint(4, m_numero->height() / 2));
    EXPECT_EQ(m_numero->selectedText(), m_numero->text());
}

TEST(VelaNumeroValor, valorEnteroRoundsHalvesToEven)
{
    VelaNumero numero;
    numero.setObjectName(QStringLiteral("Numero"));
    numero.setMascaraNumerica(MascaraNumerica::mnPesosEmpresa);
    const struct
    {
        double valor;
        qint64 entero;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {1234567890123.0, 1234567890123}};
    for (const auto &c : cases) {
        numero.setValue(c.valor);
        EXPECT_EQ(numero.valorEntero(), c.entero) << c.valor;
    }
    EXPECT_EQ(mascaraNumericaInfo(MascaraNumerica::mnPesosEmpresa).enteros, 13);
}

} // namespace cardo
