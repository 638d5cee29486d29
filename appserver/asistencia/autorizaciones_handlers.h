#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The authorizations of overtime and leave as the module "asistencia" serves them: they live among
// the punches of the day (CHECADAS, kinds 5 to 12, time "----"), the authorized hours in
// CH_HOR_ORD and the approved ones in CH_HOR_DES. A save resolves a repeated authorization with its
// row's OPERACION, else the call's: 0 refuses it and returns the stored one among the repeats,
// 1 keeps the stored one, 2 adds the new hours to the stored ones once, 3 replaces them. The user
// and the approver are the session's; approved hours need right 265 bit 32, and every card passes
// the card-change gate.
class AutorizacionesHandlers final
{
public:
    static constexpr int kDerechoAutorizaciones = 265;
    static constexpr int kBitAprobar = 32;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
