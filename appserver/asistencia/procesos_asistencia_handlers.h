#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class ServerStorage;

// The verification list of the attendance process that adjusts disabilities in the calendar
// (AjustarIncapaCalGetLista, process 160, under that process's right): the cards of the employees
// that the filters keep ("RangoLista", "Condicion", "Filtro", read with the restricted grammar),
// dated from "dInicial" to "dFinal", that fall inside one of the employee's disabilities and do
// not carry its incidence yet; inactive employees only with "Bajas" "S". One row per card.
class ProcesosAsistenciaHandlers final
{
public:
    static constexpr int kProcesoAjusteIncapacidades = 160;

    static std::vector<OperationRow> operaciones(ServerStorage &storage);
};

} // namespace cardo
