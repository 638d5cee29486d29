#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QString>

#include <vector>

namespace cardo {

// One day of a rhythm cycle.
struct RitmoDia final
{
    QString horario;
    StatusAusencia statusDia = StatusAusencia::auHabil;
    // What the day counts for vacations; -1 when the pattern does not say.
    Currency diaVacacion = Currency::fromInt(-1);
};

// The answer for one date.
struct StatusHorario final
{
    QString horario;
    StatusAusencia status = StatusAusencia::auHabil;
    Currency diaVacacion = Currency::fromInt(-1);
};

// A shift's rhythm data as callers hold it.
struct DatosRitmo final
{
    DateTime inicio;
    QString patron;
    QString horario1;
    QString horario2;
    QString horario3;
};

// A rotating shift's cycle of days, parsed from its pattern text, answering for any date which
// kind of day it is, which schedule applies and what the day counts for vacations.
//
// Pattern: an optional prefix up to a "#" (which adds Saturday-type groups), then groups split at
// commas and blanks (double quotes group blanks and commas). The groups take the kinds working,
// [Saturday-type,] rest in turn; each is N, N%V, N:H or N:H%V: N days with the schedule H (or the
// kind's schedule) and the vacation value V (or -1). A count that is not a number from 1 to 65535
// adds no day but still takes its kind.
class Ritmo final
{
public:
    static constexpr int kMaxDiasGrupo = 65535;

    explicit Ritmo(QString codigo = {});

    const QString &codigo() const { return m_codigo; }
    DateTime inicioRitmo() const { return m_inicio; }

    // Replaces the cycle by the one the pattern describes, starting on `inicial`. Raises a
    // ValidationError "Error en Patrón de Turno Rítmico" when the pattern yields no day; the cycle
    // is then empty.
    void setPatron(DateTime inicial, const QString &patron, const QString &horarioHabil,
                   const QString &horario2, const QString &horario3);

    // The day of the cycle on which the date falls; dates before the start answer like the start.
    // Raises a ValidationError on an empty cycle.
    StatusHorario getStatusHorario(DateTime fecha) const;

    void limpiaLista();

    // The number of days of the cycle.
    qint64 diasCiclo() const { return m_tramos.empty() ? 0 : m_tramos.back().fin; }
    // Day `indice` of the cycle (0-based, taken modulo the cycle, a negative one as 0). Raises a
    // ValidationError on an empty cycle.
    const RitmoDia &dia(qint64 indice) const;

private:
    // Consecutive days alike are kept once, with the end (exclusive) of their run in the cycle.
    struct Tramo
    {
        qint64 fin = 0;
        RitmoDia dia;
    };

    QString m_codigo;
    DateTime m_inicio;
    std::vector<Tramo> m_tramos;
};

} // namespace cardo
