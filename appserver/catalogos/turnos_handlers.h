#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The shifts, the daily schedules and the holidays of the module "catalogos". GetTurnos and
// GetHorarios read their whole catalogue; GetFestTurno reads the holidays of one shift, or the
// general ones under the shift code "!!!", that hold in a validity year (those of year 0 hold in
// every year). A shift's holiday flag TU_FESTIVO is read from its holiday rows and never stored,
// so saves and deletions of holidays can never leave it stale.
class TurnosHandlers final
{
public:
    static constexpr int kCatalogoTurnos = 1;
    static constexpr int kCatalogoFestivos = 9;
    static constexpr int kCatalogoHorarios = 11;
    static constexpr int kDerechoTurnos = 139;
    static constexpr int kDerechoHorarios = 140;
    static constexpr int kDerechoFestivosGenerales = 149;
    static constexpr int kDerechoFestivosTurno = 150;
    // The pseudo shift of the holidays of every shift.
    static constexpr const char *kTurnoGeneral = "!!!";

    // The rights entry of a holiday list: the general one or a shift's.
    static int derechoFestivos(const QString &turno);

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
