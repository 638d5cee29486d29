#include "foundation/format_settings.h"

namespace cardo {

namespace {

FormatSettings &processFormatSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace

FormatSettings::FormatSettings()
{
    static const char *const months[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                           "Mayo",       "Junio",   "Julio",     "Agosto",
                                           "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    static const char *const days[7] = {"Domingo", "Lunes",   "Martes", "Miércoles",
                                        "Jueves",  "Viernes", "Sábado"};
    for (int i = 0; i < 12; ++i) {
        longMonthNames[i] = QString::fromUtf8(months[i]);
        shortMonthNames[i] = longMonthNames[i].left(3);
    }
    for (int i = 0; i < 7; ++i) {
        longDayNames[i] = QString::fromUtf8(days[i]);
        shortDayNames[i] = longDayNames[i].left(3);
    }
}

const FormatSettings &FormatSettings::current()
{
    return processFormatSettings();
}

void FormatSettings::setCurrent(const FormatSettings &settings)
{
    processFormatSettings() = settings;
}

} // namespace cardo
