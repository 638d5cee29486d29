#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"

#include <functional>

namespace cardo {

// The day counts that the attendance module answers from the employee's calendar: the days of
// vacation or of leave between two dates and the return date after a number of days. The employee
// records module asks them only when the company counts such days by the attendance calendar.
// Dates are the first day and the return date (the first day back at work).
class DiasAsistencia
{
public:
    virtual ~DiasAsistencia() = default;

    // Vacation days enjoyed from fechaIni up to the return date fechaFin.
    virtual double getVacaDiasGozar(int empleado, DateTime fechaIni, DateTime fechaFin) = 0;
    // The return date after diasGozo vacation days from fechaIni; diasRango gets the days the
    // answered range really covers (it may fall short of diasGozo).
    virtual DateTime getVacaFechaRegreso(int empleado, DateTime fechaIni, double diasGozo,
                                         double &diasRango) = 0;
    // Working days of leave from fechaIni up to the return date fechaFin.
    virtual double getPermisoDiasHabiles(int empleado, DateTime fechaIni, DateTime fechaFin) = 0;
    // The return date after dias days of leave from fechaIni; diasRango as above.
    virtual DateTime getPermisoFechaRegreso(int empleado, DateTime fechaIni, double dias,
                                            double &diasRango) = 0;
};

// The day counts over the attendance module's client; empresa gives the session's company record.
class DiasAsistenciaCliente final : public DiasAsistencia
{
public:
    explicit DiasAsistenciaCliente(std::function<OleVariant()> empresa);

    double getVacaDiasGozar(int empleado, DateTime fechaIni, DateTime fechaFin) override;
    DateTime getVacaFechaRegreso(int empleado, DateTime fechaIni, double diasGozo,
                                 double &diasRango) override;
    double getPermisoDiasHabiles(int empleado, DateTime fechaIni, DateTime fechaFin) override;
    DateTime getPermisoFechaRegreso(int empleado, DateTime fechaIni, double dias, double &diasRango) override;

private:
    std::function<OleVariant()> m_empresa;
};

} // namespace cardo
