#pragma once

#include <QChar>
#include <QString>

#include <array>

namespace cardo {

// The process-wide format settings that every number and date text of the system uses, the
// equivalent of the platform's format settings record. They are fixed tables of ours and never
// come from the operating system's locale. The defaults are the values that the program sets at
// start-up (Mexican separators, Spanish month and day names, "dd/mmm/yyyy" short dates).
struct FormatSettings final
{
    QChar dateSeparator = QLatin1Char('/');
    QChar timeSeparator = QLatin1Char(':');
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("dd/mmm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, dd MMMM, yyyy");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QString timeAMString = QStringLiteral("AM");
    QString timePMString = QStringLiteral("PM");
    QString currencyString = QStringLiteral("$");
    int currencyDecimals = 2;
    // 0: "$1"; 1: "1$"; 2: "$ 1"; 3: "1 $" (the platform's positive currency formats).
    int currencyFormat = 0;
    // 1: "-$1" (the platform's negative currency format number; only 0-3 and 1 are used here).
    int negCurrFormat = 1;
    // Two-digit years read by pattern are placed within this many years before today.
    int twoDigitYearCenturyWindow = 50;
    std::array<QString, 12> longMonthNames;  // Enero ... Diciembre
    std::array<QString, 12> shortMonthNames; // Ene ... Dic
    std::array<QString, 7> longDayNames;     // Domingo ... Sábado (index 0 = Sunday)
    std::array<QString, 7> shortDayNames;    // Dom ... Sáb

    FormatSettings();

    // The settings of the whole process. Set them once at start-up, before any text is made.
    static const FormatSettings &current();
    static void setCurrent(const FormatSettings &settings);
};

} // namespace cardo
