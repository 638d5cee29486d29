#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

#include <QStringList>

namespace cardo {

class ServerStorage;

// The application of the global severance simulations (process 155): the list of employees
// whose simulation of the active year could be applied now, as the wizard's verification grid
// shows it, and the run that copies each chosen simulation into the payroll of that employee's
// recorded termination. The run takes the verified list when one travels, and the filters
// otherwise; in both cases the server draws up the candidates itself, so an employee the list
// names who is still active, unapproved (with setting 242 on), already applied (unless
// "ReEnviarAplicadas") or whose termination payroll is posted is left as it was and named in
// the process log.
class FiniquitosGlobales final
{
public:
    static constexpr int kProceso = 155;
    static constexpr int kDerecho = 606;
    static constexpr int kBitAplicar = 16;

    // "AplicacionGlobalFiniquitosGetLista", under right 606 bit 16.
    static OperationRow operacionLista(ServerStorage &storage);
    // The effect of a run of process 155; the lines name what was applied and what was not.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &lista, int usuario);
};

} // namespace cardo
