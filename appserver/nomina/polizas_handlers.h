#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/ole_variant.h"

#include <QStringList>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The accounting journals of a payroll period, as the module "nomina" serves them: the headers
// (POL_HEAD, one per journal type, with the type's name and the number of entries) read for a
// period and deleted with their entries (POLIZA); nothing else of a header may be saved.
//
// The journal process (21) writes them: it refuses a period not calculated in full, a journal type
// the catalogue has not and filters it cannot read; the format's condition and filter, the
// employee filters and each filter item's condition are read with the restricted filter grammar
// over the employee table, never spliced. The stand-in computes no accounts: the journal gets one
// entry per concept of the chosen employees' amounts in the period (and in the periods of
// "RangoNominas"), debits for the perceptions and credits for the deductions; the header counts
// the times it was generated, and a journal without entries is marked "Con Error" (status 1).
class PolizasHandlers final
{
public:
    static constexpr int kDerechoPolizas = 506;
    static constexpr int kProceso = 21;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    static const TableCatalog &catalogo();
    // Raises the refusal of a journal run; nothing for other processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const OleVariant &filtros, const QString &operationName);
    // Writes the journal of a run; what it left out, for the log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &filtros, int usuario,
                              const QString &operationName);
};

} // namespace cardo
