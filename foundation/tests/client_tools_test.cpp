/*
 * Checks the client helper functions: version texts, process names and statuses, durations, filter
 * texts, percentages, integer lists and seniority. Most tests run a table of inputs and expected
 * results through one function, with a trace that names the failing row. The helpers are called
 * with plain values and keep nothing between the cases, except that the version texts read the
 * application version held by QCoreApplication. That value is shared by the whole process, so the
 * tests change it through a scope object that restores it.
 */
#include "foundation/client_tools.h"
#include "foundation/error.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <limits>

namespace cardo {

// Sets the application version for one test and puts the old one back.
class ClientToolsVersionScope final
{
public:
    // The old version is saved in the initializer, before the body overwrites it; read any later,
    // it would already be the new one.
    explicit ClientToolsVersionScope(const QString &version)
        : m_old(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationVersion(version);
    }
    ~ClientToolsVersionScope() { QCoreApplication::setApplicationVersion(m_old); }
    // Not copyable, since a second object would put the old version back a second time, possibly
    // in the middle of another scope.
    ClientToolsVersionScope(const ClientToolsVersionScope &) = delete;
    ClientToolsVersionScope &operator=(const ClientToolsVersionScope &) = delete;

private:
    QString m_old;
};

TEST(ClientToolsVersion, readsFourNumbersOrNothing)
{
    const struct
    {
        const char *text;
        // One to four numbers from 0 to 65535, with zeros for those left out: "0.1" gives 0, 1, 0,
        // 0. A single bad part voids the whole text, so "1.65536" gives the empty version and not
        // 1.0.0.0.
        VersionArchivo version;
    } cases[] = {
        {"0.1", {0, 1, 0, 0}},
        {"2019.3.15.742", {2019, 3, 15, 742}},
        {"65535.0.0.65535", {65535, 0, 0, 65535}},
        {"", {}},
        {"1.2.3.4.5", {}},
        {"1.65536", {}},
        {"1.x.3", {}},
        {"1..3", {}},
        {"-1.2", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(leeVersionArchivo(QString::fromLatin1(c.text)), c.version);
    }
}

TEST(ClientToolsVersion, textsComeFromTheApplicationVersion)
{
    {
        const ClientToolsVersionScope scope(QStringLiteral("2019.3.15.742"));
        EXPECT_EQ(versionArchivo(), (VersionArchivo{2019, 3, 15, 742}));
        // The version text stops at the third number; the build text on the next line carries all
        // four.
        EXPECT_EQ(versionTexto(), QString::fromUtf8("Versión 2019.3.15"));
        EXPECT_EQ(buildTexto(), QStringLiteral("Build 2019.3.15.742"));
        EXPECT_EQ(infoVersion(QStringLiteral("ProductVersion")), QStringLiteral("2019.3.15.742"));
        // A known name such as ProductVersion gives the version, while this one gives an empty
        // text and no error.
        EXPECT_EQ(infoVersion(QStringLiteral("LegalCopyright")), QString());
        EXPECT_EQ(versionProducto(), QStringLiteral("2019"));
    }
    {
        const ClientToolsVersionScope scope(QStringLiteral("7"));
        EXPECT_EQ(versionProducto(), QStringLiteral("7"));
    }
    {
        // The braces are needed: with round ones, scope(QString()) would declare a function and no
        // version would be set.
        const ClientToolsVersionScope scope{QString()};
        EXPECT_EQ(versionTexto(), QString::fromUtf8("Versión 0.0.0"));
        EXPECT_EQ(buildTexto(), QStringLiteral("Build 0.0.0.0"));
        // With no version set, the product text stays empty, although the other two texts fall
        // back to zeros.
        EXPECT_EQ(versionProducto(), QString());
    }
    // There is no result to compare; the pair only has to run and return.
    inicializaCOM();
    finalizaCOM();
}

TEST(ClientToolsProcesses, namesObjectsAndStatuses)
{
    EXPECT_EQ(nombreProceso(1), QStringLiteral("Recursos - Salario Integrado"));
    EXPECT_EQ(nombreProceso(225), QStringLiteral("Sistema - Sincronizar tarjetas (B2)"));
    // A number without a name still gives a readable text that shows the number.
    EXPECT_EQ(nombreProceso(226), QStringLiteral("226=Indefinido"));

    // Numbers outside the special ones fall to "Empleados", including 0, negative ones and 212,
    // which comes right after the "Créditos" group of 209 to 211.
    const struct
    {
        int proceso;
        const char *objeto;
    } objects[] = {
        {15, "Tarjetas"},   {16, "Tarjetas"},  {47, "Tarjetas"},  {54, "Ahorros"},  {55, "Préstamos"},
        {63, "Checadas"},   {67, "Ordenes"},   {73, "Partes"},    {85, "Cálculos"}, {163, "Cálculos"},
        {209, "Créditos"},  {210, "Créditos"}, {211, "Créditos"}, {0, "Empleados"}, {1, "Empleados"},
        {212, "Empleados"}, {-5, "Empleados"},
    };
    for (const auto &c : objects) {
        SCOPED_TRACE(c.proceso);
        EXPECT_EQ(objetoDeProceso(c.proceso), QString::fromUtf8(c.objeto));
    }

    // Only the exact single capital letter counts. Lower case, an empty text and "AN", which
    // begins with a valid letter, all give epsError.
    const struct
    {
        const char *letra;
        EProcessStatus status;
    } statuses[] = {
        {"A", EProcessStatus::epsEjecutando}, {"N", EProcessStatus::epsOK},
        {"C", EProcessStatus::epsCancelado},  {"a", EProcessStatus::epsError},
        {"", EProcessStatus::epsError},       {"AN", EProcessStatus::epsError},
        {"X", EProcessStatus::epsError},
    };
    for (const auto &c : statuses) {
        SCOPED_TRACE(c.letra);
        EXPECT_EQ(statusProcesoDeLetra(QString::fromLatin1(c.letra)), c.status);
    }
}

TEST(ClientToolsElapsed, durationsAndAddedHours)
{
    const DateTime start = DateTime::encodeDate(2024, 3, 1) + 0.25;
    EXPECT_EQ(duracionEntre(start + 1.5, start), DateTime(1.5));
    EXPECT_EQ(duracionEntre(start, start), DateTime());
    // An end before the start gives a zero duration, not a negative one.
    EXPECT_EQ(duracionEntre(start, start + 1.0), DateTime());

    const DateTime day = DateTime::encodeDate(2024, 3, 1);
    EXPECT_EQ(sumaHoraTexto(day, QStringLiteral("13:45:30")), day + DateTime::encodeTime(13, 45, 30).days());
    // A part that is not a number counts as zero, and so does a missing one, as in "7" below.
    EXPECT_EQ(sumaHoraTexto(day, QStringLiteral("08:xx:15")), day + DateTime::encodeTime(8, 0, 15).days());
    EXPECT_EQ(sumaHoraTexto(day, QStringLiteral("")), day);
    EXPECT_EQ(sumaHoraTexto(day, QStringLiteral("7")), day + DateTime::encodeTime(7, 0, 0).days());
    // Parts that do read as numbers must be in range: hours 0 to 23, minutes and seconds up to 59.
    // These throw where "xx" was let through.
    for (const char *bad : {"24:00:00", "10:60:00", "10:00:99", "-1:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sumaHoraTexto(day, QString::fromLatin1(bad)), ConversionError);
    }
}

TEST(ClientToolsElapsed, pluralsAndElapsedTexts)
{
    const struct
    {
        const char *texto;
        const char *formato;
        // Above 1 an "s" is added to the formatted text; at 0 or below nothing is appended and the
        // text comes back as it was.
        int cantidad;
        const char *result;
    } plurals[] = {
        {"", " %d Hora", 2, " 2 Horas"},
        {"", " %d Hora", 0, ""},
        {"x", " %d Hora", -3, "x"},
        {"Hace", " %d Día", 1, "Hace 1 Día"},
    };
    for (const auto &c : plurals) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(agregaCantidadPlural(QString::fromUtf8(c.texto), QString::fromUtf8(c.formato), c.cantidad),
                  QString::fromUtf8(c.result));
    }

    // Times are fractions of a day, so an hour is 1/24, a minute 1/1440 and a second 1/86400.
    const double second = 1.0 / 86400.0;
    const struct
    {
        double days;
        // Parts that are zero are left out, and each part brings its own leading space, so the
        // text starts with one. Days are not folded into larger units: 400 stays 400.
        const char *text;
    } elapsed[] = {
        {0.0, ""},
        {1.0, " 1 Día"},
        {1.0 + 2.0 / 24.0 + 5.0 * second, " 1 Día 2 Horas 5 Segundos"},
        {3.0 / 24.0 + 1.0 / 1440.0 + second, " 3 Horas 1 Minuto 1 Segundo"},
        {2.0 / 1440.0, " 2 Minutos"},
        {400.0 + 23.0 / 24.0 + 59.0 / 1440.0 + 59.0 * second, " 400 Días 23 Horas 59 Minutos 59 Segundos"},
    };
    for (const auto &c : elapsed) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tiempoTranscurridoTexto(DateTime(c.days)), QString::fromUtf8(c.text));
    }
    // A difference of two times that reads a hair below whole seconds still counts them.
    const DateTime a = DateTime::encodeDate(2024, 3, 1) + DateTime::encodeTime(10, 0, 0).days();
    const DateTime b = DateTime::encodeDate(2024, 3, 1) + DateTime::encodeTime(10, 0, 5).days();
    // Merely cutting the difference to whole seconds could give 4 here.
    EXPECT_EQ(tiempoTranscurridoTexto(duracionEntre(b, a)), QStringLiteral(" 5 Segundos"));
    // An infinite or huge duration has no usable count of days and gives an empty text.
    EXPECT_EQ(tiempoTranscurridoTexto(DateTime(std::numeric_limits<double>::infinity())), QString());
    EXPECT_EQ(tiempoTranscurridoTexto(DateTime(1e300)), QString());
}

TEST(ClientToolsFilters, rangesAndLists)
{
    const struct
    {
        const char *desde;
        const char *hasta;
        const char *filter;
    } ranges[] = {
        {"1", "100", "(CB_CODIGO>= 1) AND (CB_CODIGO<= 100)"},
        {"1", "", "(CB_CODIGO>= 1)"},
        {"", "100", "(CB_CODIGO<= 100)"},
        {"  ", " ", ""},
    };
    // Limits of blanks count as missing, and with both missing the filter is empty instead of a
    // pair of empty parentheses.
    for (const auto &c : ranges) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(filtroRangoParentesis(QStringLiteral("CB_CODIGO"), QString::fromLatin1(c.desde),
                                        QString::fromLatin1(c.hasta)),
                  QString::fromLatin1(c.filter));
    }
    EXPECT_EQ(filtroLista(QStringLiteral("CB_CODIGO"), QStringLiteral("1,2,3")),
              QStringLiteral("(CB_CODIGO in ( 1,2,3 ))"));
    EXPECT_EQ(filtroLista(QStringLiteral("CB_CODIGO"), QStringLiteral(" ")), QString());
    // Without a field name there is no condition to write, even when the list has values.
    EXPECT_EQ(filtroLista(QString(), QStringLiteral("1")), QString());
}

TEST(ClientToolsPercentages, predefinedValues)
{
    EXPECT_EQ(opcionesPorcentaje(), (QStringList{QStringLiteral("Ninguna"), QStringLiteral("20"),
                                                 QStringLiteral("25"), QStringLiteral("30")}));
    const struct
    {
        // A value counts when it is less than 0.01 away from 0, 20, 25 or 30: 30.0099 passes and
        // 20.01 does not. The sign matters, so -20 fails, and NaN is near nothing.
        double value;
        bool predefined;
    } cases[] = {
        {0.0, true},
        {25.004, true},
        {22.0, false},
        {20.0, true},
        {30.0099, true},
        {29.991, true},
        {20.01, false},
        {19.99, false},
        {0.009, true},
        {-0.009, true},
        {-20.0, false},
        {1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(esValorPredefinido(c.value), c.predefined);
    }
}

TEST(ClientToolsIntegerList, splitsLikeADelimitedText)
{
    const struct
    {
        const char *text;
        QStringList items;
        // True when every item is an integer that fits, so an empty list is true, while an empty
        // item or 99999999999 makes it false. Unquoted blanks also separate, and a doubled quote
        // inside quotes stands for one.
        bool integers;
    } cases[] = {
        {"1,2,3", {"1", "2", "3"}, true},
        {" 1 , 2 ", {"1", "2"}, true},
        {"1 2", {"1", "2"}, true},
        {"\"1\",\"2\"", {"1", "2"}, true},
        {"\"1 2\",3", {"1 2", "3"}, false},
        {"1,,2", {"1", "", "2"}, false},
        {"1,", {"1", ""}, false},
        {"", {}, true},
        {"1,a", {"1", "a"}, false},
        {"\"a\"\"b\"", {"a\"b"}, false},
        {"\"7", {"7"}, true},
        {"99999999999", {"99999999999"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with an old item to show that the list is replaced, not added to. It is filled
        // even when the result is false.
        QStringList list{QStringLiteral("old")};
        EXPECT_EQ(listaEnterosDelimitada(QLatin1Char(','), QString::fromLatin1(c.text), list), c.integers);
        EXPECT_EQ(list, c.items);
    }
    QStringList list;
    EXPECT_TRUE(listaEnterosDelimitada(QLatin1Char(';'), QStringLiteral("4;5"), list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
}

TEST(ClientToolsSeniority, datesAndYearsAndMonths)
{
    const DateTime hoy = DateTime::encodeDate(2024, 6, 15);
    const struct
    {
        int anios;
        int meses;
        double days;
    } dates[] = {
        {0, 0, 0.0},    {1, 0, 365.0}, // 365.25 rounds down
        {2, 0, 730.0},                 // 730.5: halves go to the even day
        {3, 0, 1096.0},                // 1095.75
        {0, 1, 30.0},                  // 30.4375
        {0, 2, 61.0},                  // 60.875
        {1, 6, 548.0},                 // 547.875
    };
    for (const auto &c : dates) {
        // Packs both numbers into one for the trace: 1 year and 6 months shows as 106.
        SCOPED_TRACE(c.anios * 100 + c.meses);
        // The 0.6 is a time of day that must be dropped before the days are taken off. A year
        // counts 365.25 days and a month 30.4375, rounded together: 365.25 + 182.625 = 547.875, so
        // 548.
        EXPECT_EQ(fechaPorAntiguedad(c.anios, c.meses, hoy + 0.6), hoy - c.days);
    }

    // d = hoy - fecha + 1 days.
    const struct
    {
        double diasAntes;
        int anios;
        double meses;
    } seniority[] = {
        {0.0, 0, 0.0},      // d = 1: 0.03 months
        {364.25, 1, 0.0},   // d = 365.25
        {29.4375, 0, 1.0},  // d = 30.4375
        {400.0, 1, 1.2},    // d = 401: 35.75 days into the second year, 1.17 months
        {6.609375, 0, 0.3}, // exactly 0.25 months: the half goes away from zero
        {-10.0, 0, -0.3},   // a date after hoy: d = -9
    };
    for (const auto &c : seniority) {
        SCOPED_TRACE(c.diasAntes);
        // Values no case expects, so an output that was left unwritten shows up as a failure.
        int anios = -1;
        double meses = -1.0;
        const double result = antiguedadAniosMeses(hoy - c.diasAntes, anios, meses, hoy);
        EXPECT_EQ(anios, c.anios);
        EXPECT_DOUBLE_EQ(meses, c.meses);
        // The months are also the return value, already rounded to one decimal.
        EXPECT_DOUBLE_EQ(result, meses);
    }
    int anios = 0;
    double meses = 0.0;
    EXPECT_THROW(antiguedadAniosMeses(DateTime(std::numeric_limits<double>::infinity()), anios, meses, hoy),
                 ArithmeticError);
}

} // namespace cardo
