#pragma once

#include "appserver/core/operation_table.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// What the scheduled sending screens need of the module "sistema" beyond the tasks' data sets
// (EnviosHandlers): a sending stored from the wizard's parameter list, with the subscription of
// one user; the removal and the count of a sending's members; the subscriptions of a report's
// sendings as the rows of a tree; a user's sendings; and the company's sendings with their
// reports' names. No calendar runs: the next run of a sending is its start until a server that
// keeps the calendar writes it.
//
// Rights: a new sending takes the administrator's add bit, a change its change bit; members are
// written with bit 64 (users) or 32 (roles) of the administrator's right or of the company
// sendings' right; subscribing another user takes the right to subscribe others.
class CalendarioReportesHandlers final
{
public:
    static constexpr int kDerechoEnviosEmpresa = 763;
    static constexpr int kBitUsuarios = 64;
    static constexpr int kBitRoles = 32;

    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
    // Whether the session may write the members (bit: kBitUsuarios or kBitRoles) of a sending.
    static bool puedeMiembros(RightsTable &rights, const OperationCall &call, int bit);
};

} // namespace cardo
