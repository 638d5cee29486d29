/*
 * Checks the shift rules without a server: the seven days of a week turned into a pattern, the
 * hours of a schedule, the validity of holiday dates and the days that a pattern paints in the
 * calendar. The table tests name the running case with SCOPED_TRACE, so a failure tells which row
 * broke. The cell test puts a shift row in a local data set, lets datosRitmoTurno read it and asks
 * the widget for each day's status and text. The modal test queues its handler before the form
 * opens.
 */
#include "catalogos/turnos_reglas.h"
#include "catalogos/widgets/calendario_ritmo.h"
#include "foundation/client_data_set.h"
#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace cardo {

TEST(TurnosReglas, weeklyPatternOfTheSevenDays)
{
    // The pattern lists runs as days:schedule, and after the # the runs take the kinds 0, 1 and 2
    // in turn, over and over. A kind with no days in its turn is written as 0: going from kind 0
    // straight to kind 2 gives 5:A,0,2:A, and a change of schedule inside kind 0 needs two zeros,
    // 3:A,0,0,4:B, to come round to kind 0 again.
    const struct
    {
        std::array<const char *, 7> horarios;
        std::array<int, 7> tipos;
        const char *patron;
    } cases[] = {
        {{"A", "A", "A", "A", "A", "B", ""}, {0, 0, 0, 0, 0, 1, 2}, "#5:A,1:B,1:"},
        {{"A", "A", "A", "A", "A", "A", "A"}, {0, 0, 0, 0, 0, 0, 0}, "#7:A"},
        {{"A", "A", "A", "A", "A", "A", "A"}, {0, 0, 0, 0, 0, 2, 2}, "#5:A,0,2:A"},
        {{"A", "A", "A", "A", "A", "A", "A"}, {2, 2, 2, 2, 2, 2, 2}, "#0,0,7:A"},
        {{"A", "A", "A", "B", "B", "B", "B"}, {0, 0, 0, 0, 0, 0, 0}, "#3:A,0,0,4:B"},
        {{"", "", "N", "N", "N", "N", "N"}, {1, 2, 0, 0, 0, 0, 0}, "#0,1:,1:,5:N"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patron);
        std::array<QString, 7> horarios;
        for (std::size_t i = 0; i < 7; ++i) {
            horarios[i] = QString::fromLatin1(c.horarios[i]);
        }
        EXPECT_EQ(patronSemanal(horarios, c.tipos), QString::fromLatin1(c.patron));
    }
}

TEST(TurnosReglas, scheduleHoursAlsoOverMidnight)
{
    // The span runs from entry to exit, into the next day when the exit is earlier, less the meal
    // minutes: 2200 to 0600 is 480 minutes, less 30 is 450, or 7.5 hours. Equal times count as
    // zero hours and not as a full day, so they are refused, like a meal that uses up the whole
    // span.
    const struct
    {
        const char *entrada, *salida;
        int comer;
        double horas; // -1: refused
    } cases[] = {
        {"2200", "0600", 30, 7.5}, {"0800", "1700", 60, 8},  {"0000", "2359", 0, 23.98},
        {"2300", "0100", 0, 2},    {"0800", "1300", 0, 5},   {"0800", "0800", 0, -1},
        {"0800", "0900", 60, -1},  {"0800", "0830", 60, -1}, {"2500", "0600", 0, -1},
        {"08:0", "1700", 0, -1},   {"0860", "1700", 0, -1},  {"", "1700", 0, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.entrada) + "-" + c.salida);
        if (c.horas < 0) {
            EXPECT_THROW(
                jornadaHorario(QString::fromLatin1(c.entrada), QString::fromLatin1(c.salida), c.comer),
                ValidationError);
        } else {
            // 0000 to 2359 is 1439 minutes, or 23.98333 hours. The comparison allows only a tiny
            // rounding error, so the function has to deliver two decimals to match 23.98.
            EXPECT_DOUBLE_EQ(
                jornadaHorario(QString::fromLatin1(c.entrada), QString::fromLatin1(c.salida), c.comer),
                c.horas);
        }
    }
}

TEST(TurnosReglas, holidayDatesByMonthAndYear)
{
    // Year 0 means every year, so 29 February passes there and in 2024 but not in 2023. A month
    // outside 1 to 12 gets its own message, as it has no name to put in the day's message.
    const struct
    {
        int mes, dia, year;
        const char *error; // nullptr: accepted
        const char *fecha; // the date in that year; "" the empty date
    } cases[] = {
        {4, 31, 0, "El Día 31 No Existe En Abril", ""},
        {2, 29, 0, nullptr, ""},
        {2, 29, 2023, "El Día 29 No Existe En Febrero", ""},
        {2, 29, 2024, nullptr, "29/Feb/24"},
        {1, 0, 0, "El Día 0 No Existe En Enero", ""},
        {12, 31, 2026, nullptr, "31/Dic/26"},
        {13, 1, 2026, "El Mes 13 No Existe: Debe Estar Entre 1 y 12", ""},
        {0, 1, 0, "El Mes 0 No Existe: Debe Estar Entre 1 y 12", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.dia) + "/" + std::to_string(c.year));
        const std::optional<QString> error = errorFechaFestivo(c.mes, c.dia, c.year);
        EXPECT_EQ(error.value_or(QString()), c.error == nullptr ? QString() : QString::fromUtf8(c.error));
        // A year-0 holiday has no single date, so those cases check only the error. The refused
        // ones with a year must come back empty: month 13 of 2026 gives no date instead of rolling
        // over into January 2027.
        if (c.year != 0) {
            const DateTime fecha = fechaFestivo(c.mes, c.dia, c.year);
            EXPECT_EQ(fecha.isEmpty() ? QString() : fechaCorta(fecha), QString::fromUtf8(c.fecha));
        }
    }
    // An every-year 29 February taken to a year that is not a leap year has no date.
    EXPECT_TRUE(fechaFestivo(2, 29, 2027).isEmpty());
}

// A shift row with the fields the calendar reads.
static void turnosReglasFila(ClientDataSet &ds, const std::array<const char *, 7> &horarios,
                             const std::array<int, 7> &tipos, const char *patron, DateTime inicio)
{
    // The structure is built only on the first call for a data set; a further call just adds a
    // row.
    if (ds.fieldDefs().empty()) {
        for (int n = 1; n <= 7; ++n) {
            ds.addFieldDef({QStringLiteral("TU_HOR_%1").arg(n), FieldType::String, 6});
            ds.addFieldDef({QStringLiteral("TU_TIP_%1").arg(n), FieldType::SmallInt});
        }
        ds.addFieldDef({QStringLiteral("TU_RIT_PAT"), FieldType::Memo});
        ds.addFieldDef({QStringLiteral("TU_RIT_INI"), FieldType::Date});
        ds.createDataSet();
    }
    ds.append();
    for (std::size_t n = 0; n < 7; ++n) {
        // The fields count from 1 and the arrays from 0.
        ds.field(QStringLiteral("TU_HOR_%1").arg(n + 1)).setAsString(QString::fromLatin1(horarios[n]));
        ds.field(QStringLiteral("TU_TIP_%1").arg(n + 1)).setAsInteger(tipos[n]);
    }
    ds.field(QStringLiteral("TU_RIT_PAT")).setAsString(QString::fromLatin1(patron));
    ds.field(QStringLiteral("TU_RIT_INI")).setValue(OleVariant(inicio));
    ds.post();
}

// The cells of a shift's calendar: weekly shifts from the company's first weekday, rotating ones
// from their start, the default schedules of each kind, across month and year ends.
TEST(TurnosReglas, calendarCellsOfWeeklyAndRhythmicShifts)
{
    const DateTime d2027 = codificaFechaValida(2027, 1, 1);
    // With primerDia 2 the first of the seven schedules falls on Monday, with 1 on Sunday: 31
    // December 1989 is a Sunday and shows D with status 2. In 4:12H,3 from 1 January, days 1 to 4
    // work and 5 and 6 rest, while 30 and 31 December, before the start, show 12H as working days
    // and not the rest that a cycle run backwards would give.
    const struct
    {
        const char *nombre;
        std::array<const char *, 7> horarios;
        std::array<int, 7> tipos;
        // A run without a schedule takes the default of its kind. With the # there are three
        // kinds, so #5,1,1 shows H1, H2 and H3; without it there are two, work and rest, so 5,2
        // shows H1 and then H2.
        const char *patron;
        DateTime inicio;
        int primerDia;
        DateTime fecha;
        // The cells of eight days from `fecha`, "status:text".
        std::array<const char *, 8> celdas;
    } cases[] = {
        {"semanal lunes",
         {"A", "A", "A", "A", "A", "B", ""},
         {0, 0, 0, 0, 0, 1, 2},
         "",
         {},
         2,
         codificaFechaValida(2026, 12, 28),
         {"0:28A", "0:29A", "0:30A", "0:31A", "0: 1A", "1: 2B", "2: 3", "0: 4A"}},
        {"semanal domingo",
         {"D", "L", "L", "L", "L", "L", "S"},
         {2, 0, 0, 0, 0, 0, 1},
         "",
         {},
         1,
         codificaFechaValida(1989, 12, 31),
         {"2:31D", "0: 1L", "0: 2L", "0: 3L", "0: 4L", "0: 5L", "1: 6S", "2: 7D"}},
        {"rotativo",
         {"12H", "", "", "", "", "", ""},
         {0, 0, 0, 0, 0, 1, 2},
         "4:12H,3",
         d2027,
         2,
         codificaFechaValida(2026, 12, 30),
         {"0:3012H", "0:3112H", "0: 112H", "0: 212H", "0: 312H", "0: 412H", "2: 5", "2: 6"}},
        {"rotativo con sábado",
         {"H1", "H2", "H3", "", "", "", ""},
         {0, 0, 0, 0, 0, 1, 2},
         "#5,1,1",
         d2027,
         2,
         d2027 + 3.0,
         {"0: 4H1", "0: 5H1", "1: 6H2", "2: 7H3", "0: 8H1", "0: 9H1", "0:10H1", "0:11H1"}},
        {"rotativo sin sábado",
         {"H1", "H2", "H3", "", "", "", ""},
         {0, 0, 0, 0, 0, 1, 2},
         "5,2",
         d2027,
         2,
         d2027 + 3.0,
         {"0: 4H1", "0: 5H1", "2: 6H2", "2: 7H2", "0: 8H1", "0: 9H1", "0:10H1", "0:11H1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        ClientDataSet turnos;
        turnosReglasFila(turnos, c.horarios, c.tipos, c.patron, c.inicio);
        CalendarioRitmo cal(QStringLiteral("T1"), QStringLiteral("Turno"),
                            datosRitmoTurno(turnos, c.primerDia));
        cal.asignaFecha(c.fecha);
        QStringList vistas;
        QStringList esperadas;
        DateTime dia = c.fecha;
        for (const char *celda : c.celdas) {
            // Moving the date makes that day's cell the current one, also across a month end, so
            // the cell is looked up again on each turn and no item is kept.
            cal.asignaFecha(dia);
            const QTableWidgetItem *item =
                cal.findChild<QTableWidget *>(QStringLiteral("StringGrid"))->currentItem();
            // The text is the day padded to two places with the schedule right behind it, so
            // 0:3012H is day 30 with 12H and status 0.
            vistas.append(QStringLiteral("%1:%2")
                              .arg(item->data(BaseCalendarioRitmo::kStatusRole).toInt())
                              .arg(item->text()));
            esperadas.append(QString::fromLatin1(celda));
            dia = dia + 1.0;
        }
        EXPECT_EQ(vistas, esperadas);
    }
}

// The calendar opens modally with the shift in its header, and a pattern without days opens
// nothing.
TEST(TurnosReglas, showsTheShiftCalendarOrRefusesAnEmptyPattern)
{
    ModalScript script;
    QString encabezado;
    QString estado;
    // The handler runs while the form is open, so it is queued before muestraCalendarioRitmo. It
    // copies the texts out because they are checked after the form has closed.
    script.answer([&](QDialog &form) {
        encabezado = form.findChild<QLabel *>(QStringLiteral("PanelSuperior"))->text();
        // 2 January is the second of the four NOCTURNO1 days, so this panel shows that code as put
        // through the description function.
        estado = static_cast<BaseCalendarioRitmo &>(form).textoPanel(2);
        EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("LblNinguno"))->isVisibleTo(&form));
        testing::capturaSiSePide(&form, QStringLiteral("calendario_ritmo"));
        form.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    });
    DatosRitmo datos;
    datos.inicio = codificaFechaValida(2027, 1, 1);
    datos.patron = QStringLiteral("4:NOCTURNO1,3");
    muestraCalendarioRitmo(QStringLiteral("4X3"), QStringLiteral("Rotativo 4x3"), datos,
                           codificaFechaValida(2027, 1, 2),
                           [](const QString &codigo) { return QStringLiteral("Descripción ") + codigo; });
    EXPECT_EQ(encabezado, QStringLiteral("4X3 - Rotativo 4x3"));
    EXPECT_EQ(estado, QStringLiteral("Descripción NOCTURNO1"));
    EXPECT_EQ(script.shown().size(), 1u);

    DatosRitmo vacio = datos;
    // Both runs have length zero, so there is no cycle to repeat. The refusal is an exception
    // thrown before a form opens, which is why the count of shown forms stays at 1.
    vacio.patron = QStringLiteral("0,0");
    EXPECT_THROW(
        muestraCalendarioRitmo(QStringLiteral("X"), QString(), vacio, codificaFechaValida(2027, 1, 2), {}),
        ValidationError);
    EXPECT_EQ(script.shown().size(), 1u);
}

} // namespace cardo
