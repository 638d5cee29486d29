#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/ritmo.h"

#include <QString>

#include <functional>

namespace cardo {

class VelaClientDataSet;
class VelaLookupDataSet;

// What the shifts, schedules and holidays need from the session and the data module.
struct ContextoTurnos final
{
    // The company record of the server calls.
    std::function<OleVariant()> empresa;
    // The first day of the company's week, 1 Sunday to 7 Saturday.
    std::function<int()> primerDiaSemana = [] { return 2; };
    // The system date, the active year and the session's default date.
    std::function<DateTime()> hoy;
    std::function<int()> yearDefault;
    std::function<DateTime()> fechaDefault;
    // The catalogue write of a data set (delta, GrabaCatalogo, reconcile): the server's error
    // count.
    std::function<int(VelaClientDataSet &)> grabaCatalogo;
    // Tells the other modules that an entity changed.
    std::function<void(int entidad)> setDataChange;
    // Shows a shift's month calendar (installed by the widgets).
    std::function<void(const QString &codigo, const QString &descripcion, const DatosRitmo &datos)>
        muestraCalendario;
};

// The shifts (catalogue 1), their daily schedules (11) and their holidays (9) of the catalogs
// module: the fetch of each data set, its defaults and checks before post, its write and the
// rules that tie them: a holiday saved for a shift marks the shift as having holidays, and the
// calendar of a shift shows its rhythm, or the rhythm equivalent to its week.
class Turnos final
{
public:
    static constexpr const char *kTurnoGeneral = "!!!";
    static constexpr int kEntidadTurno = 24;

    Turnos(VelaLookupDataSet &turnos, VelaLookupDataSet &horarios, VelaLookupDataSet &festivos,
           ContextoTurnos contexto);
    Turnos(const Turnos &) = delete;
    Turnos &operator=(const Turnos &) = delete;

    // The list the holidays data set loads: "!!!" for the general holidays, else a shift code.
    const QString &turnoFestivo() const { return m_turnoFestivo; }
    void setTurnoFestivo(const QString &turno) { m_turnoFestivo = turno; }

    // The hours of a schedule's day (exact code), 0 when no schedule has the code.
    Currency getJornadaHorario(const QString &horario);
    // Opens the calendar of a shift; the current row's unsaved values when it is that shift. An
    // unknown code shows "No se Tiene Información del Turno: " and the code.
    void showCalendarioRitmo(const QString &turno);

    const ContextoTurnos &contexto() const { return m_contexto; }

private:
    void instalaTurnos();
    void instalaHorarios();
    void instalaFestivos();
    void marcaFestivoTurno();

    VelaLookupDataSet &m_turnos;
    VelaLookupDataSet &m_horarios;
    VelaLookupDataSet &m_festivos;
    ContextoTurnos m_contexto;
    QString m_turnoFestivo = QString::fromLatin1(kTurnoGeneral);
};

} // namespace cardo
