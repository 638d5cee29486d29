#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The temporary classifications as the module "asistencia" serves them (CLASITMP): an employee's
// position, classification, shift and levels for one date. A save checks the bit of entry 409 of
// every field it changes (1 position, 2 classification, 4 shift, 8 level 1 doubling up to level
// 9) and each code against its catalog; the user who captured it is the session's.
class ClasificacionesTempHandlers final
{
public:
    static constexpr int kDerechoClasifiTemp = 408;
    static constexpr int kDerechoCampos = 409;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
