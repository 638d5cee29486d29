/*
 * Tests the month calendar through a subclass whose days are computed from their number, so the
 * expected texts and kinds can be worked out by hand. One test checks how months are laid out in
 * the grid, one the moves between months and years up to the limits, and one the status bar that
 * follows the selected day. The first reuses a single calendar across months, while the second
 * builds a new one for each case.
 */
#include "foundation/date_utils.h"
#include "foundation/listas_fijas.h"
#include "test_support/captura_skin.h"
#include "ui/forms/base_calendario_ritmo.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace cardo {

// A calendar whose days say their own kind: day d has kind (d - 1) mod 4 - 1 and, on odd days,
// the schedule "A"; day 3 has the long code "NOCTURNO1".
class CalendarioPrueba final : public BaseCalendarioRitmo
{
public:
    using BaseCalendarioRitmo::grid;

protected:
    // The kinds run -1, 0, 1, 2 and start again: day 3 gives 2 % 4 - 1 = 1, day 4 gives 2, and day
    // 7 gives 6 % 4 - 1 = 1 like day 3. The status bar test relies on these numbers for its kind
    // names.
    DiaCalendario asignaDia(DateTime fecha) override
    {
        const int dia = diaDeFecha(fecha);
        return {.status = (dia - 1) % 4 - 1,
                .horario = dia == 3       ? QStringLiteral("NOCTURNO1")
                           : dia % 2 == 1 ? QStringLiteral("A")
                                          : QString()};
    }
};

static DateTime calPruebaFecha(int y, int m, int d)
{
    return DateTime::encodeDate(y, m, d);
}

// The cell must already hold an item, because item() returns null for one that was never set.
static QString calPruebaCelda(CalendarioPrueba &c, int row, int column)
{
    return c.grid()->item(row, column)->text();
}

// A position numbers the cells by rows of seven, row * 7 + column, and the days begin in row 1.
// May 2021 starts on a Saturday, so startPos is 7 + 6 = 13 and day 31 lies at 13 + 30 = 43, which
// is row 6, column 1.
TEST(BaseCalendarioRitmo, fillsTheMonthGridFromItsFirstWeekday)
{
    const struct
    {
        int year, month;
        int startPos;
        int lastRow, lastColumn; // the cell of the month's last day
        const char *primera;     // the cell of day 1
    } cases[] = {
        {2021, 5, 13, 6, 1, " 1A"}, // starts on Saturday, 31 days: the sixth row
        {2015, 2, 7, 4, 6, " 1A"},  // February starting on Sunday: four rows
        {2026, 12, 9, 5, 4, " 1A"}, // the year's last month
        {2027, 1, 12, 6, 0, " 1A"}, // and the next year's first
        {2024, 2, 11, 5, 4, " 1A"}, // leap February
    };
    // One calendar goes through the months, so that each fill meets the cells the month before left.
    CalendarioPrueba cal;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        cal.asignaFecha(calPruebaFecha(c.year, c.month, 1));
        EXPECT_EQ(cal.startPos(), c.startPos);
        EXPECT_EQ(calPruebaCelda(cal, c.startPos / 7, c.startPos % 7), QString::fromLatin1(c.primera));
        const int dias = diasDelMes(c.year, c.month);
        // The last day has two digits and so no leading space: 31 reads "31A", and 28 just "28"
        // because even days have no schedule.
        EXPECT_EQ(calPruebaCelda(cal, c.lastRow, c.lastColumn),
                  QString::number(dias) + (dias % 2 == 1 ? QStringLiteral("A") : QString()));
        int llenas = 0;
        // Rows 1 to 6 hold 42 cells, and those outside the month must be empty and not selectable.
        // In February 2015 the days take 7 to 34, so 35 to 48 must be blank.
        for (int p = 7; p < 49; ++p) {
            const QTableWidgetItem *item = cal.grid()->item(p / 7, p % 7);
            const bool dia = p >= c.startPos && p < c.startPos + dias;
            EXPECT_EQ(item->text().isEmpty(), !dia) << p;
            EXPECT_EQ(bool(item->flags() & Qt::ItemIsSelectable), dia) << p;
            llenas += dia ? 1 : 0;
        }
        // Holds only if the whole month fits in the 42 cells.
        EXPECT_EQ(llenas, dias);
        // Day 3 keeps its whole code and its kind on the cell.
        const QTableWidgetItem *tres = cal.grid()->item((c.startPos + 2) / 7, (c.startPos + 2) % 7);
        EXPECT_EQ(tres->text(), QStringLiteral(" 3NOCTURNO1"));
        EXPECT_EQ(tres->data(BaseCalendarioRitmo::kStatusRole).toInt(), 1);
        // Setting the date to day 1 must also make its cell the current one.
        EXPECT_EQ(cal.grid()->currentRow() * 7 + cal.grid()->currentColumn(), c.startPos);
    }
}

// The two flags of a case are the expected states of the month buttons after the step. The day is
// cut to the length of the month reached, so March 31 goes to April 30 and February 29 to February
// 28. At January 1899 and December 2050 a step outward leaves the date alone, and the button for
// that direction is disabled.
TEST(BaseCalendarioRitmo, navigatesMonthsAndYearsWithinItsBounds)
{
    enum class Paso { MesSiguiente, MesAnterior, AnioSiguiente, AnioAnterior, Escribe };
    const struct
    {
        DateTime desde;
        Paso paso;
        const char *texto;
        DateTime llega;
        bool mesSiguiente, mesAnterior;
    } cases[] = {
        {calPruebaFecha(2026, 3, 31), Paso::MesSiguiente, "", calPruebaFecha(2026, 4, 30), true, true},
        {calPruebaFecha(2026, 12, 15), Paso::MesSiguiente, "", calPruebaFecha(2027, 1, 15), true, true},
        {calPruebaFecha(2027, 1, 31), Paso::MesAnterior, "", calPruebaFecha(2026, 12, 31), true, true},
        {calPruebaFecha(2026, 3, 31), Paso::MesAnterior, "", calPruebaFecha(2026, 2, 28), true, true},
        {calPruebaFecha(2050, 12, 10), Paso::MesSiguiente, "", calPruebaFecha(2050, 12, 10), false, true},
        {calPruebaFecha(1899, 1, 10), Paso::MesAnterior, "", calPruebaFecha(1899, 1, 10), true, false},
        {calPruebaFecha(2024, 2, 29), Paso::AnioSiguiente, "", calPruebaFecha(2025, 2, 28), true, true},
        {calPruebaFecha(2024, 2, 29), Paso::AnioAnterior, "", calPruebaFecha(2023, 2, 28), true, true},
        {calPruebaFecha(2026, 6, 5), Paso::Escribe, "2030", calPruebaFecha(2030, 6, 5), true, true},
        {calPruebaFecha(2026, 6, 5), Paso::Escribe, "203", calPruebaFecha(2026, 6, 5), true, true},
        {calPruebaFecha(2026, 6, 5), Paso::Escribe, "2077", calPruebaFecha(2050, 6, 5), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(fechaCorta(c.desde).toStdString() + " " + std::to_string(int(c.paso)) + " " + c.texto);
        CalendarioPrueba cal;
        cal.asignaFecha(c.desde);
        switch (c.paso) {
        case Paso::MesSiguiente:
            cal.mesSiguiente();
            break;
        case Paso::MesAnterior:
            cal.mesAnterior();
            break;
        case Paso::AnioSiguiente:
            cal.anioSiguiente();
            break;
        case Paso::AnioAnterior:
            cal.anioAnterior();
            break;
        case Paso::Escribe: {
            auto *anio = cal.findChild<QLineEdit *>(QStringLiteral("YearValue"));
            // The selection makes the typed digits replace the year shown. They arrive one key at
            // a time, so "2030" passes through "203", which on its own must not move the date;
            // "2077" is complete but past the limit and ends at 2050.
            anio->selectAll();
            QTest::keyClicks(anio, QString::fromLatin1(c.texto));
            break;
        }
        }
        EXPECT_EQ(fechaCorta(cal.fecha()), fechaCorta(c.llega));
        EXPECT_EQ(cal.actualYearValue(), anioDeFecha(c.llega));
        // Months count from 0 here, as in the lfMeses list: April is 3.
        EXPECT_EQ(cal.actualMonthValue(), mesDeFecha(c.llega) - 1);
        EXPECT_EQ(cal.findChild<QToolButton *>(QStringLiteral("btnMonthNext"))->isEnabled(), c.mesSiguiente);
        EXPECT_EQ(cal.findChild<QToolButton *>(QStringLiteral("btnMonthBefore"))->isEnabled(), c.mesAnterior);
        EXPECT_EQ(cal.findChild<QLineEdit *>(QStringLiteral("MonthValue"))->text(),
                  obtieneElemento(ListasFijas::lfMeses, mesDeFecha(c.llega) - 1));
    }
}

// The status bar shows the selected day's date, kind and the description of its own schedule,
// however long its code; a click on a cell outside the month keeps the selection.
TEST(BaseCalendarioRitmo, statusBarDescribesTheSelectedDay)
{
    CalendarioPrueba cal;
    QStringList pedidos;
    // Records the codes asked for, so the test can see which code reached the describer as well as
    // the text shown.
    cal.setDescripcionHorario([&pedidos](const QString &codigo) {
        pedidos.append(codigo);
        return QStringLiteral("Descripción de ") + codigo;
    });
    cal.asignaFecha(calPruebaFecha(2026, 12, 1));
    // Setting the date has already selected day 1, so clicking day 3 first makes the later click
    // on day 1 a real change. Days 4 and 2 have no schedule and must clear the description left by
    // the day before them.
    const struct
    {
        int dia;
        const char *tipo;
        const char *horario;
    } cases[] = {{3, "Sábado", "Descripción de NOCTURNO1"},
                 {1, "Ninguno", "Descripción de A"},
                 {4, "Descanso", ""},
                 {7, "Sábado", "Descripción de A"},
                 {2, "Hábil", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dia);
        // December 2026 starts at position 9, so day 7 is at 15, which is row 2, column 1.
        const int p = cal.startPos() + c.dia - 1;
        QTableWidget *grid = cal.grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(p / 7, p % 7)).center());
        EXPECT_EQ(cal.fecha(), calPruebaFecha(2026, 12, c.dia));
        EXPECT_EQ(cal.textoPanel(0), fechaCorta(calPruebaFecha(2026, 12, c.dia)));
        EXPECT_EQ(cal.textoPanel(1), QString::fromUtf8(c.tipo));
        EXPECT_EQ(cal.textoPanel(2), QString::fromUtf8(c.horario));
    }
    // The describer must get the whole code, not a shortened one.
    EXPECT_TRUE(pedidos.contains(QStringLiteral("NOCTURNO1")));
    QTableWidget *grid = cal.grid();
    // Cell (6, 6) is position 48, past day 31 at 39, so day 2 from the last case must stay
    // selected, at startPos + 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(6, 6)).center());
    EXPECT_EQ(cal.fecha(), calPruebaFecha(2026, 12, 2));
    EXPECT_EQ(grid->currentRow() * 7 + grid->currentColumn(), cal.startPos() + 1);
    cal.show();
    testing::capturaSiSePide(&cal, QStringLiteral("base_calendario_ritmo"));
}

} // namespace cardo
