/*
 * Drives the calendar form without a user: two tests work on a Calendario directly, and two open
 * it through escogeFecha with a ModalScript in place of the event loop. Widgets are reached by
 * object name, so renaming one breaks the tests. Scripted actions are queued first and run inside
 * the next escogeFecha call, so checks on the open form sit in the lambdas and checks on the
 * returned date follow the call.
 */
#include "ui/core/calendario.h"
#include "ui/core/modal_script.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace cardo {

static DateTime uiCalFecha(int y, int m, int d)
{
    return DateTime::encodeDate(y, m, d);
}

static QTableWidget *uiCalGrid(QDialog &form)
{
    return form.findChild<QTableWidget *>(QStringLiteral("StringGrid"));
}

// visualRect gives viewport coordinates, so the events go to the grid's viewport rather than to
// the grid itself.
static void uiCalClicCelda(QDialog &form, int row, int column, bool doble = false)
{
    QTableWidget *grid = uiCalGrid(form);
    const QPoint centro = grid->visualRect(grid->model()->index(row, column)).center();
    // A double click arrives as a click followed by the double-click event.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro);
    if (doble) {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centro);
    }
}

TEST(Calendario, laysTheMonthOutFromSunday)
{
    Calendario calendario;
    calendario.setFecha(uiCalFecha(2021, 3, 5));
    // 1 March 2021 is a Monday.
    EXPECT_EQ(calendario.startPos(), 8);
    // Row 0 holds the day names, so a cell's position is 7 * row + column: day 1 at 8 is (1, 1),
    // day 5 at 12 is (1, 5) and day 31 at 38 is (5, 3).
    QTableWidget *grid = uiCalGrid(calendario);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Dom"));
    EXPECT_EQ(grid->item(0, 6)->text(), QString::fromUtf8("Sáb"));
    EXPECT_EQ(grid->item(1, 0)->text(), QString());
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(5, 3)->text(), QStringLiteral("31"));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 5);
    EXPECT_EQ(calendario.findChild<QLabel *>(QStringLiteral("PanelFecha"))->text(),
              QStringLiteral("05 de Marzo de 2021"));
    EXPECT_EQ(calendario.windowTitle(), QStringLiteral("Escoja la Fecha Deseada"));
    EXPECT_EQ(calendario.findChild<QSpinBox *>(QStringLiteral("YearValue"))->value(), 2021);
    EXPECT_EQ(calendario.findChild<QComboBox *>(QStringLiteral("MonthValue"))->currentText(),
              QStringLiteral("Marzo"));
}

TEST(Calendario, monthAndYearKeepTheDayWithinTheMonth)
{
    Calendario calendario;
    auto *mes = calendario.findChild<QComboBox *>(QStringLiteral("MonthValue"));
    auto *anio = calendario.findChild<QSpinBox *>(QStringLiteral("YearValue"));
    // Each case changes either the month or the year: 31 January 2024 moved to February gives the
    // 29th, and 29 February 2024 moved to 2023 gives the 28th.
    const struct
    {
        int y, m, d;
        int mesElegido; // 0: change the year instead
        int anioElegido;
        int ey, em, ed;
    } cases[] = {
        {2024, 1, 31, 2, 0, 2024, 2, 29},  {2023, 1, 31, 2, 0, 2023, 2, 28},
        {2021, 3, 31, 4, 0, 2021, 4, 30},  {2024, 2, 29, 0, 2023, 2023, 2, 28},
        {2020, 7, 4, 0, 2099, 2099, 7, 4},
    };
    for (const auto &c : cases) {
        calendario.setFecha(uiCalFecha(c.y, c.m, c.d));
        if (c.mesElegido != 0) {
            mes->setCurrentIndex(c.mesElegido - 1);
            // Qt emits activated for a user's choice, not for setCurrentIndex, so the test emits
            // it; February is index 1.
            emit mes->activated(c.mesElegido - 1);
        } else {
            anio->setValue(c.anioElegido);
        }
        EXPECT_EQ(calendario.fecha(), uiCalFecha(c.ey, c.em, c.ed)) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(anio->minimum(), 1900);
    EXPECT_EQ(anio->maximum(), 2099);
}

TEST(Calendario, escogeFechaTakesTheChosenDay)
{
    DateTime fecha = uiCalFecha(2021, 3, 5);
    ModalScript script;
    script.answer([](QDialog &form) {
        uiCalClicCelda(form, 1, 0); // empty: nothing changes
        EXPECT_EQ(static_cast<Calendario &>(form).fecha(), uiCalFecha(2021, 3, 5));
        uiCalClicCelda(form, 0, 3);       // a day name: nothing changes
        uiCalClicCelda(form, 3, 2, true); // Tuesday the 16th, double click accepts
    });
    EXPECT_TRUE(escogeFecha(fecha));
    EXPECT_EQ(fecha, uiCalFecha(2021, 3, 16));

    // This run starts from the 16th left by the first. The click picks the 9th, and Cancelar must
    // still leave the caller's date as it was.
    script.answer([](QDialog &form) {
        uiCalClicCelda(form, 2, 2);
        form.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    EXPECT_FALSE(escogeFecha(fecha));
    EXPECT_EQ(fecha, uiCalFecha(2021, 3, 16));
}

TEST(Calendario, anEmptyDateOpensOnTheDefaultDate)
{
    setFechaDefaultCalendario(uiCalFecha(2022, 8, 15));
    DateTime fecha;
    DateTime mostrada;
    ModalScript script;
    script.answer([&mostrada](QDialog &form) {
        mostrada = static_cast<Calendario &>(form).fecha();
        EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("OK"))->isDefault());
        form.findChild<QPushButton *>(QStringLiteral("Cancelar"))->click();
    });
    EXPECT_FALSE(escogeFecha(fecha));
    EXPECT_EQ(mostrada, uiCalFecha(2022, 8, 15));
    EXPECT_TRUE(fecha.isEmpty());
    EXPECT_EQ(&calendarioActual(), &calendarioActual());
    // The default date outlives this test, so it is emptied again for whichever test runs next.
    setFechaDefaultCalendario(DateTime());
}

} // namespace cardo
