#include "foundation/error.h"
#include "ui/core/sonido.h"
#include "ui/core/vela_hora.h"
#include "ui_core_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace cardo {

class VelaHoraTest : public ::testing::Test
{
protected:
    VelaHoraTest()
        : m_hora(new VelaHora)
        , m_ventana(m_hora)
    {
        m_hora->setObjectName(QStringLiteral("Hora"));
    }

    VelaHora *m_hora;
    UiCoreVentanaPrueba m_ventana;
};

TEST_F(VelaHoraTest, keystrokesGiveTheirTimes)
{
    // Each script starts with the edit focused on 1234 and its text selected; a null valor
    // means the text is refused: the focus stays and the value is unchanged.
    const struct
    {
        int tope;
        bool segundos;
        const char *guion;
        const char *valor;
    } cases[] = {
        {24, false, "7{Tab}", "0700"},      {24, false, "18{Tab}", "1800"},
        {24, false, "45{Tab}", "0045"},     {24, false, "930{Tab}", "0930"},
        {24, false, "0930{Tab}", "0930"},   {24, false, "2359{Tab}", "2359"},
        {24, false, "{Bs}{Tab}", ""},       {24, false, "{End}{Bs}{Bs}{Tab}", "1200"},
        {24, false, "9a:3b0{Tab}", "0930"}, {24, false, "2400{Tab}", nullptr},
        {24, false, "0960{Tab}", nullptr},  {24, false, "99{Tab}", nullptr},
        {48, false, "30{Tab}", "3000"},     {48, false, "2530{Tab}", "2530"},
        {48, false, "4800{Tab}", nullptr},  {24, true, "123{Tab}", "012300"},
        {24, true, "12345{Tab}", "123450"}, {24, true, "123456{Tab}", "123456"},
        {24, true, "7{Tab}", "070000"},     {24, true, "120060{Tab}", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guion);
        m_hora->clear();
        m_hora->setTope(c.tope);
        m_hora->setUseSeconds(c.segundos);
        const QString inicial = c.segundos ? QStringLiteral("123400") : QStringLiteral("1234");
        m_hora->setValue(inicial);
        m_hora->setModificado(false);
        m_ventana.enfoca(m_hora);
        ASSERT_EQ(m_hora->selectedText(), m_hora->text());
        uiCoreTeclea(m_hora, QString::fromLatin1(c.guion));
        if (c.valor != nullptr) {
            EXPECT_EQ(m_hora->value(), QString::fromLatin1(c.valor));
            EXPECT_TRUE(m_ventana.siguiente()->hasFocus());
        } else {
            EXPECT_EQ(m_hora->value(), inicial);
            EXPECT_TRUE(m_hora->hasFocus());
            m_hora->setModificado(false);
            m_ventana.enfoca(m_ventana.siguiente());
        }
    }
}

TEST_F(VelaHoraTest, showsTheValueOnTheMask)
{
    EXPECT_EQ(m_hora->text(), QStringLiteral("__:__"));
    m_hora->setValue(QStringLiteral("0930"));
    EXPECT_EQ(m_hora->text(), QStringLiteral("09:30"));
    m_hora->setUseSeconds(true);
    m_hora->setValue(QStringLiteral("093015"));
    EXPECT_EQ(m_hora->text(), QStringLiteral("09:30:15"));
    EXPECT_EQ(m_hora->horas(), 9);
    EXPECT_EQ(m_hora->minutos(), 30);
    EXPECT_EQ(m_hora->segundos(), 15);
    EXPECT_EQ(m_hora->hourValue(), DateTime::encodeTime(9, 30, 15));
}

TEST_F(VelaHoraTest, refusedKeysAndTimesSound)
{
    m_ventana.enfoca(m_hora);
    const quint64 antes = sonidosEmitidos();
    uiCoreTeclea(m_hora, QStringLiteral("x"));
    EXPECT_EQ(sonidosEmitidos(), antes + 1);
    uiCoreTeclea(m_hora, QStringLiteral("2400{Tab}"));
    EXPECT_EQ(sonidosEmitidos(), antes + 2);
    EXPECT_TRUE(m_hora->hasFocus());
    EXPECT_EQ(m_hora->text(), QStringLiteral("24:00"));
    EXPECT_TRUE(m_hora->isNull());
}

TEST_F(VelaHoraTest, pasteTakesTimesAndRefusesTheRest)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const struct
    {
        bool segundos;
        const char *pegado;
        const char *valor; // what the value is after the paste; it starts as 1234 (123400)
    } cases[] = {
        {false, "09:30", "0930"},     {false, "9:30", "0930"},     {false, " 09:30 ", "0930"},
        {false, "0930", "0930"},      {false, "930", "0930"},      {false, "7", "0700"},
        {false, "abc", "1234"},       {false, "25:00", "1234"},    {false, "09:60", "1234"},
        {false, "9:3", "1234"},       {false, "09:30:00", "1234"}, {false, "12345", "1234"},
        {false, "-1:30", "1234"},     {false, "   ", "1234"},      {false, "0x10", "1234"},
        {true, "09:30:15", "093015"}, {true, "09:30", "123400"},   {true, "093015", "093015"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pegado);
        m_hora->setUseSeconds(c.segundos);
        m_hora->setValue(c.segundos ? QStringLiteral("123400") : QStringLiteral("1234"));
        clipboard->setText(QString::fromLatin1(c.pegado));
        m_hora->pasteFromClipboard();
        EXPECT_EQ(m_hora->value(), QString::fromLatin1(c.valor));
    }
    m_hora->setUseSeconds(false);
    m_hora->setValue(QStringLiteral("0815"));
    m_hora->cutToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("0815"));
    EXPECT_TRUE(m_hora->isNull());
}

TEST_F(VelaHoraTest, topeAndBuildTime)
{
    try {
        m_hora->setTope(30);
        ADD_FAILURE() << "no exception";
    } catch (const ValidationError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Tope Puede Ser 24 ó 48"));
    }
    EXPECT_EQ(m_hora->tope(), 24);
    EXPECT_EQ(m_hora->buildTime(23, 59, 0), QStringLiteral("2359"));
    EXPECT_EQ(m_hora->buildTime(24, 0, 0), QString());
    EXPECT_EQ(m_hora->buildTime(-1, 0, 0), QString());
    EXPECT_EQ(m_hora->buildTime(8, 60, 0), QString());
    m_hora->setTope(48);
    EXPECT_EQ(m_hora->buildTime(30, 5, 99), QStringLiteral("3005"));
    m_hora->setUseSeconds(true);
    EXPECT_EQ(m_hora->buildTime(30, 5, 9), QStringLiteral("300509"));
    EXPECT_EQ(m_hora->buildTime(30, 5, 60), QString());
    m_hora->setValue(QStringLiteral("253000"));
    EXPECT_THROW(m_hora->hourValue(), ConversionError);
    EXPECT_THROW(m_hora->setValue(QStringLiteral("ab")), ValidationError);
    EXPECT_EQ(m_hora->value(), QStringLiteral("253000"));
}

TEST_F(VelaHoraTest, checkTimeMayReplaceTheStoredTime)
{
    QSignalSpy cambios(m_hora, &VelaHora::valueChanged);
    int segundosVistos = -1;
    m_hora->setCheckTime([&segundosVistos](int &horas, int &minutos, int &segundos) {
        segundosVistos = segundos;
        if (minutos % 15 == 0) {
            return false;
        }
        minutos = minutos / 15 * 15;
        (void)horas;
        return true;
    });
    m_ventana.enfoca(m_hora);
    uiCoreTeclea(m_hora, QStringLiteral("0937{Tab}"));
    EXPECT_EQ(m_hora->value(), QStringLiteral("0930"));
    EXPECT_EQ(segundosVistos, 0);
    EXPECT_EQ(m_hora->text(), QStringLiteral("09:30"));
    EXPECT_EQ(cambios.count(), 1);
    ASSERT_EQ(cambios.at(0).at(0).toString(), QStringLiteral("0930"));
}

} // namespace cardo
