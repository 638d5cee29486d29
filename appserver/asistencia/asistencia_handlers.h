#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QDate>
#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The time cards as the modules "asistencia" and "super" serve them: one employee's card of a
// date with its punches (AUSENCIA_NOM, shared with the pre-payroll, and CHECADAS), the calendar
// of an employee's cards over a range, the days of the month calendars, the schedule and day
// kind that a shift gives a date, the card-change gate, and the period grid of one employee (the
// cards pivoted into four punches and eight authorization kinds). Every write applies the gate
// itself (the right to change earlier cards, the date limit or the status lock) and stamps the
// session's user; the stand-in computes no hours.
class AsistenciaHandlers final
{
public:
    static constexpr int kDerechoTarjeta = 55;
    static constexpr int kDerechoCalendario = 57;
    static constexpr int kDerechoAprobar = 265;
    static constexpr int kBitAprobar = 32;
    static constexpr int kDerechoTarjetasAnteriores = 398;
    static constexpr int kBitTarjetasAnteriores = 64;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    static std::vector<OperationRow> operacionesSuper(ServerStorage &storage, RightsTable &rights);
    // The card (from AUSENCIA_NOM) and CHECADAS.
    static const TableCatalog &catalogo();
};

} // namespace cardo
