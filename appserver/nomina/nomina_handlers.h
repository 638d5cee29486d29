#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/currency.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <vector>

class QSqlDatabase;

namespace cardo {

class RightsTable;
class ServerStorage;

// The payroll of one employee in a period, as the module "nomina" serves it: the header and
// classification (NOMINA), the day and hour exceptions (FALTAS), the captured amounts (MOVIMIEN),
// the day cards of the pre-payroll (AUSENCIA_NOM), the period's totals by confidentiality level,
// the employee's payroll type on a date and the deletion of a period's payrolls; and the small
// reads: the yearly declarations (DECLARA_ANUAL), the rows left by the last Fonacot schedule import
// (FON_IMPORTA, FON_IMPORTA_DET) and whether a range of periods holds stamped payrolls.
//
// The server decides what may be written: a row of a period that is posted in full (status 6), or
// of an employee whose own payroll is posted in full, is refused whatever the delta says, and so is
// an amount outside its concept's limits unless the request asks to exceed them and the session's
// group holds the right to do so (612). Every new or changed row takes the session's user.
//
// The saves of exceptions and amounts honour an operation per row for a row whose key is already
// stored: the row's OPERACION when the delta carries one, else the request's "Operacion". 0 refuses
// the row with the words of a primary-key violation and returns the stored row in ErrorData, 1
// keeps the stored row, 2 adds the new values to it and 3 replaces it. A save is one transaction:
// the rows that a check refuses come back on the reconcile packet, the others are written.
class NominaHandlers final
{
public:
    static constexpr int kDerechoTotales = 71;
    static constexpr int kDerechoDiasHoras = 72;
    static constexpr int kDerechoMontos = 73;
    static constexpr int kDerechoClasifi = 75;
    static constexpr int kDerechoPrenomina = 56;
    static constexpr int kDerechoPeriodos = 145;
    static constexpr int kDerechoExcederLimites = 612;
    static constexpr int kDerechoFonacot = 589;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // The payrolls of the period named by "Year", "Tipo" and "Numero" that the "Filtro" selects,
    // and that are not posted, become calculated in full (status 4), no amount changed: what the
    // calculation of a severance simulation period ("SimulacionCiclo" "S") does, through every
    // payroll of that number in the year, of every type.
    static void marcaCalculadas(ServerStorage &storage, const QString &empresa, const OleVariant &parametros,
                                const QString &operationName);
    // The limit of its concept that an amount passes, as its message ("No Existe el Concepto de
    // Nómina #n" for an unknown concept); empty when it is within the limits.
    static QString fueraDeLimite(const QSqlDatabase &db, int concepto, Currency monto);
    // FALTAS, MOVIMIEN, AUSENCIA_NOM and the payroll record NOMINA.
    static const TableCatalog &catalogo();
};

} // namespace cardo
