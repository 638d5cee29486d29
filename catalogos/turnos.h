#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/ritmo.h"

#include <QString>

#include <functional>

namespace cardo {

class DmCatalogos;

// What the shifts (cdsTurnos, catalogue 1), their daily schedules (cdsHorarios, 11) and their
// holidays (cdsFestTurno, 9) need from the session and the widgets. The shell fills it when it
// creates the data module; tests give their own.
struct ContextoTurnos final
{
    // The first day of the company's week, 1 Sunday to 7 Saturday.
    std::function<int()> primerDiaSemana = [] { return 2; };
    // The system date, the active year and the session's default date.
    std::function<DateTime()> hoy;
    std::function<int()> yearDefault;
    std::function<DateTime()> fechaDefault;
    // Tells the other modules that an entity changed.
    std::function<void(int entidad)> setDataChange;
    // Shows a shift's month calendar on a date, the schedules described by the last argument.
    std::function<void(const QString &codigo, const QString &descripcion, const DatosRitmo &datos,
                       DateTime fecha, std::function<QString(const QString &)> descripcionHorario)>
        muestraCalendario;
};

// The state that the shifts' code keeps in the catalogs module.
struct EstadoTurnos final
{
    static constexpr const char *kTurnoGeneral = "!!!";
    static constexpr int kEntidadTurno = 24;

    ContextoTurnos contexto;
    // The list the holidays data set loads: "!!!" for the general holidays, else a shift code.
    QString turnoFestivo = QString::fromLatin1(kTurnoGeneral);
    // The list the holidays data set holds now: set by each read; empty before the first.
    QString turnoLeido;
};

EstadoTurnos &estadoTurnos(DmCatalogos &dm);
// The context's dates, each falling back on the system date: today, the active year and the
// session's default date.
DateTime hoyTurnos(DmCatalogos &dm);
int yearDefaultTurnos(DmCatalogos &dm);
DateTime fechaDefaultTurnos(DmCatalogos &dm);

// The hours of a schedule's day (exact code) to four decimals; 0 when no schedule has the code.
Currency getJornadaHorario(DmCatalogos &dm, const QString &horario);
// Opens the calendar of a shift on the system date; the current row's unsaved values when it is
// that shift. An unknown code shows "No se Tiene Información del Turno: " and the code; a
// pattern without days its error, and nothing opens.
void showCalendarioRitmo(DmCatalogos &dm, const QString &turno);

} // namespace cardo
