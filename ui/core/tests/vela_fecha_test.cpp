#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "ui/core/calendario.h"
#include "ui/core/modal_script.h"
#include "ui/core/sonido.h"
#include "ui/core/vela_fecha.h"
#include "ui_core_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

static DateTime uiFecha(int y, int m, int d)
{
    return DateTime::encodeDate(y, m, d);
}

class VelaFechaTest : public ::testing::Test
{
protected:
    VelaFechaTest()
        : m_fecha(new VelaFecha)
        , m_ventana(m_fecha)
    {
        m_fecha->setObjectName(QStringLiteral("Fecha"));
    }

    VelaFecha *m_fecha;
    UiCoreVentanaPrueba m_ventana;
};

TEST_F(VelaFechaTest, keystrokesGiveTheirDates)
{
    // Each script starts with the edit focused on 15/03/2035 and its text selected; y == 0 means
    // the text is refused: the focus stays and the value is unchanged.
    const struct
    {
        const char *guion;
        int y, m, d;
        bool opcional;
    } cases[] = {
        {"01022003{Tab}", 2003, 2, 1, false},
        {"010203{Tab}", 2003, 2, 1, false},
        {"311229{Tab}", 2029, 12, 31, false},
        {"010130{Tab}", 1930, 1, 1, false},
        {"1{Right}2{Right}3{Tab}", 2003, 2, 1, false},
        {"{Up}{Tab}", 2035, 3, 16, false},
        {"{Down}{Down}{Tab}", 2035, 3, 13, false},
        {"{Home}{Right}{Right}{Right}04{Tab}", 2035, 4, 15, false},
        {"{Home}{Right}{Right}{Right}{Right}{Right}{Right}1999{Tab}", 1999, 3, 15, false},
        {"1a5b0c3d2e0f3g5{Tab}", 2035, 3, 15, false},
        {"{Bs}{Tab}", 0, 0, 0, true},
        {"290221{Tab}", 0, 0, 0, false},
        {"011320{Tab}", 0, 0, 0, false},
        {"01011899{Tab}", 0, 0, 0, false},
        {"01012100{Tab}", 0, 0, 0, false},
        {"0101{Tab}", 0, 0, 0, false},
        {"{Bs}{Tab}", 0, 0, 0, false},
        {"15/03/2036{Tab}", 2036, 3, 15, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guion);
        m_fecha->setOpcional(c.opcional);
        m_fecha->setValue(uiFecha(2035, 3, 15));
        m_ventana.enfoca(m_fecha);
        ASSERT_EQ(m_fecha->selectedText(), QStringLiteral("15/03/2035"));
        uiCoreTeclea(m_fecha, QString::fromLatin1(c.guion));
        const bool vacia = c.opcional && c.y == 0;
        if (c.y != 0 || vacia) {
            EXPECT_EQ(m_fecha->value(), vacia ? DateTime() : uiFecha(c.y, c.m, c.d));
            EXPECT_TRUE(m_ventana.siguiente()->hasFocus());
        } else {
            EXPECT_EQ(m_fecha->value(), uiFecha(2035, 3, 15));
            EXPECT_TRUE(m_fecha->hasFocus());
            m_fecha->setModificado(false);
            m_ventana.enfoca(m_ventana.siguiente());
        }
    }
}

TEST_F(VelaFechaTest, refusalsSoundAndNonDigitsAreDropped)
{
    m_fecha->setValue(uiFecha(2035, 3, 15));
    m_ventana.enfoca(m_fecha);
    const quint64 antes = sonidosEmitidos();
    uiCoreTeclea(m_fecha, QStringLiteral("a/"));
    EXPECT_EQ(sonidosEmitidos(), antes + 2);
    EXPECT_EQ(m_fecha->text(), QStringLiteral("15/03/2035"));
    uiCoreTeclea(m_fecha, QStringLiteral("0101{Tab}"));
    EXPECT_EQ(sonidosEmitidos(), antes + 3);
    EXPECT_TRUE(m_fecha->hasFocus());
    EXPECT_EQ(m_fecha->selectedText(), m_fecha->text());
}

TEST_F(VelaFechaTest, showsShortTextIdleAndMaskWhileFocused)
{
    m_fecha->setValue(uiFecha(2021, 3, 5));
    EXPECT_EQ(m_fecha->text(), QStringLiteral("05/Mar/2021"));
    EXPECT_EQ(m_fecha->valorAsText(), QStringLiteral("05/03/2021"));
    m_ventana.enfoca(m_fecha);
    EXPECT_EQ(m_fecha->text(), QStringLiteral("05/03/2021"));
    m_ventana.enfoca(m_ventana.siguiente());
    EXPECT_EQ(m_fecha->text(), QStringLiteral("05/Mar/2021"));
    m_fecha->clear();
    EXPECT_TRUE(m_fecha->isNull());
    EXPECT_EQ(m_fecha->text(), QString());
    EXPECT_EQ(m_fecha->valorAsText(), QStringLiteral("  /  /    "));
}

TEST_F(VelaFechaTest, readsTextsWithShortYears)
{
    const struct
    {
        const char *texto;
        int y, m, d; // y == 0: refused
    } cases[] = {
        {"1/2/3", 2003, 2, 1},
        {"31/12/29", 2029, 12, 31},
        {"1/1/30", 1930, 1, 1},
        {" 1 / 2 / 2003 ", 2003, 2, 1},
        {"29/2/2024", 2024, 2, 29},
        {"29/2/2021", 0, 0, 0},
        {"1/13/2020", 0, 0, 0},
        {"1/1/1899", 0, 0, 0},
        {"1/1/2100", 0, 0, 0},
        {"12/5", 0, 0, 0},
        {"15/03/", 0, 0, 0},
        {"15/03/    ", 0, 0, 0},
        {"15/03/ab", 0, 0, 0},
        {"15/03/0x10", 0, 0, 0},
        {"/03/2020", 0, 0, 0},
        {"  /  /    ", 0, 0, 0},
        {"", 0, 0, 0},
        {"1/1/99999999999", 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto);
        DateTime fecha = uiFecha(1999, 9, 9);
        const bool ok = m_fecha->leeTextoFecha(QString::fromLatin1(c.texto), fecha);
        EXPECT_EQ(ok, c.y != 0);
        if (c.y != 0) {
            EXPECT_EQ(fecha, uiFecha(c.y, c.m, c.d));
        }
    }
    m_fecha->setOpcional(true);
    DateTime fecha = uiFecha(1999, 9, 9);
    EXPECT_TRUE(m_fecha->leeTextoFecha(QStringLiteral("  /  /    "), fecha));
    EXPECT_TRUE(fecha.isEmpty());
    EXPECT_FALSE(m_fecha->leeTextoFecha(QStringLiteral("15/  /    "), fecha));
}

TEST_F(VelaFechaTest, stepsWithinTheAcceptedYears)
{
    QSignalSpy cambios(m_fecha, &VelaFecha::valueChanged);
    m_fecha->setValue(uiFecha(2020, 12, 31));
    m_ventana.enfoca(m_fecha);
    uiCoreTeclea(m_fecha, QStringLiteral("{Up}"));
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 1, 1));
    EXPECT_EQ(m_fecha->text(), QStringLiteral("01/01/2021"));
    EXPECT_EQ(cambios.count(), 2);

    m_fecha->setValue(uiFecha(2099, 12, 31));
    const quint64 antes = sonidosEmitidos();
    uiCoreTeclea(m_fecha, QStringLiteral("{Up}"));
    EXPECT_EQ(m_fecha->value(), uiFecha(2099, 12, 31));
    EXPECT_EQ(sonidosEmitidos(), antes + 1);

    m_fecha->setOpcional(true);
    m_fecha->clear();
    uiCoreTeclea(m_fecha, QStringLiteral("{Up}{Tab}"));
    EXPECT_TRUE(m_fecha->isNull());
}

TEST_F(VelaFechaTest, upDownButtonHalvesStepTheDay)
{
    m_fecha->setValue(uiFecha(2021, 6, 10));
    QToolButton *boton = m_fecha->upDownButton();
    ASSERT_EQ(boton->objectName(), QStringLiteral("UpDownButton"));
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(boton->width() / 2, 2));
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 6, 11));
    EXPECT_TRUE(m_fecha->hasFocus());
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(boton->width() / 2, boton->height() - 2));
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(boton->width() / 2, boton->height() - 2));
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 6, 9));
    EXPECT_EQ(m_fecha->dialogButton()->toolTip(), QStringLiteral("Buscar Fecha ( Ctrl-F )"));
    EXPECT_EQ(boton->toolTip(), QStringLiteral("Aumentar/Disminuir Fecha"));
}

TEST_F(VelaFechaTest, calendarChosenDayBecomesTheValue)
{
    m_fecha->setValue(uiFecha(2021, 3, 5));
    m_ventana.enfoca(m_fecha);
    uiCoreTeclea(m_fecha, QStringLiteral("{Home}{Right}{Right}{Right}04"));
    ModalScript script;
    DateTime mostrada;
    script.answer([&mostrada](QDialog &form) {
        auto &calendario = static_cast<Calendario &>(form);
        mostrada = calendario.fecha();
        auto *grid = form.findChild<QTableWidget *>(QStringLiteral("StringGrid"));
        // 1 April 2021 is a Thursday, so Tuesday the 20th is in the fourth row of days.
        const QRect celda = grid->visualRect(grid->model()->index(4, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, celda.center());
        form.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    uiCoreTeclea(m_fecha, QStringLiteral("{CtrlF}"));
    EXPECT_EQ(mostrada, uiFecha(2021, 4, 5)); // the typed text was read before the calendar opened
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 4, 20));
    EXPECT_EQ(script.pendingAnswers(), 0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0), QStringLiteral("Calendario"));

    script.answer([](QDialog &form) { form.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click(); });
    QTest::mouseClick(m_fecha->dialogButton(), Qt::LeftButton);
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 4, 20));
}

TEST_F(VelaFechaTest, clipboardFollowsTheReadingRules)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    m_fecha->setValue(uiFecha(2035, 3, 15));
    m_fecha->copyToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("15/03/2035"));

    clipboard->setText(QStringLiteral("1/2/3"));
    m_fecha->pasteFromClipboard();
    EXPECT_EQ(m_fecha->value(), uiFecha(2003, 2, 1));
    clipboard->setText(QStringLiteral("hoy"));
    m_fecha->pasteFromClipboard();
    EXPECT_EQ(m_fecha->value(), uiFecha(2003, 2, 1));

    m_ventana.enfoca(m_fecha);
    clipboard->setText(QStringLiteral("31/12/2029"));
    uiCoreTeclea(m_fecha, QStringLiteral("{CtrlV}"));
    EXPECT_EQ(m_fecha->value(), uiFecha(2029, 12, 31));
    EXPECT_EQ(m_fecha->text(), QStringLiteral("31/12/2029"));
    uiCoreTeclea(m_fecha, QStringLiteral("{CtrlX}"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("31/12/2029"));
    EXPECT_TRUE(m_fecha->isNull());

    m_fecha->setReadOnly(true);
    EXPECT_FALSE(m_fecha->dialogButton()->isEnabled());
    EXPECT_FALSE(m_fecha->upDownButton()->isEnabled());
    clipboard->setText(QStringLiteral("1/1/2001"));
    m_fecha->pasteFromClipboard();
    uiCoreTeclea(m_fecha, QStringLiteral("{Up}"));
    EXPECT_TRUE(m_fecha->isNull());
}

TEST_F(VelaFechaTest, enterValidatesOnlyWithUseEnterKey)
{
    m_fecha->setValue(uiFecha(2035, 3, 15));
    m_fecha->setUseEnterKey(true);
    m_ventana.enfoca(m_fecha);
    uiCoreTeclea(m_fecha, QStringLiteral("010203{Enter}"));
    EXPECT_EQ(m_fecha->value(), uiFecha(2003, 2, 1));
    EXPECT_TRUE(m_fecha->hasFocus());
    const quint64 antes = sonidosEmitidos();
    uiCoreTeclea(m_fecha, QStringLiteral("3102{Enter}"));
    EXPECT_EQ(sonidosEmitidos(), antes + 1);
    EXPECT_EQ(m_fecha->value(), uiFecha(2003, 2, 1));
}

TEST_F(VelaFechaTest, valueKeepsOnlyTheDayAndRefusesNonDates)
{
    QSignalSpy cambios(m_fecha, &VelaFecha::valueChanged);
    m_fecha->setValue(DateTime(uiFecha(2021, 3, 5).days() + 0.75));
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 3, 5));
    m_fecha->setValue(uiFecha(2021, 3, 5));
    EXPECT_EQ(cambios.count(), 1);
    EXPECT_THROW(m_fecha->setValue(DateTime(std::numeric_limits<double>::quiet_NaN())), ConversionError);
    EXPECT_EQ(m_fecha->value(), uiFecha(2021, 3, 5));
    m_fecha->setEpoca(1800);
    EXPECT_EQ(m_fecha->epoca(), 1930);
    m_fecha->setEpoca(1950);
    EXPECT_EQ(m_fecha->epoca(), 1950);
}

} // namespace cardo
