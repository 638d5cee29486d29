#pragma once

#include "foundation/ritmo.h"
#include "ui/forms/base_calendario_ritmo.h"

#include <functional>

namespace cardo {

// The month calendar of a shift: each day's schedule and kind from the shift's rhythm. The
// header shows the shift's code and description; the kind "Ninguno" never occurs and is not in
// the legend.
class CalendarioRitmo final : public BaseCalendarioRitmo
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 66141;

    // Raises the ValidationError of a pattern without any day; no calendar is built then.
    CalendarioRitmo(const QString &codigo, const QString &descripcion, const DatosRitmo &datos,
                    QWidget *parent = nullptr);

    int helpContext() const { return kAyuda; }

protected:
    DiaCalendario asignaDia(DateTime fecha) override;

private:
    Ritmo m_ritmo;
};

// Shows a shift's calendar modally on the given date, the schedules described by `descripcion`.
// Raises the pattern's ValidationError before anything is shown.
void muestraCalendarioRitmo(const QString &codigo, const QString &descripcion, const DatosRitmo &datos,
                            DateTime fecha, std::function<QString(const QString &)> descripcionHorario,
                            QWidget *parent = nullptr);

} // namespace cardo
