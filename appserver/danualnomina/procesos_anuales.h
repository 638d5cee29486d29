#pragma once

#include "appserver/core/operation_table.h"
#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// What the recorded processes of the payroll year do on the stand-in (it computes no tax):
//
// - copying a payroll (process 60) replaces, for the employees the filters keep, the rows of the
//   new payroll (NOMINA, MOVIMIEN, FALTAS) by those of the original one; with "CancelarNomina"
//   the amounts arrive with their sign turned, as the exceptions that cancel them. Both payrolls
//   must be defined and differ, and a new payroll posted in part or in full (status 5 or 6) is
//   refused: its records would be lost;
// - the differences between two payrolls (process 61) are refused unless the three payrolls are
//   defined and differ, the original and new ones are calculated in full, the differences one is
//   not, and the concept condition is empty, a range or a list of integers;
// - the annual declaration (process 85) leaves its year's declaration open (status 1) and is
//   refused for a closed year; its closing (process 163) closes an open year or reopens a closed
//   one, only when the stored status is still the one the client read ("StatusInicial") and the
//   final one is its counterpart.
//
// The net and gross salary calculator (dcalcnomina/CalculaNetoBruto) answers fixed arithmetic:
// ISPT is 10 % and IMSS 2.5 % of the gross, the integration factor 1.0452, the minimum wage 248.93
// (zone A) or 374.89 (the other zones); the gross of a net salary is (net - other income) / 0.875.
class ProcesosAnuales final
{
public:
    // Raises the refusal; nothing when the process may run.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operationName);
    // What the process did, for its log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros);
    // Whether a concept condition of the differences is empty, "((M1.CO_NUMERO>= a) AND
    // (M1.CO_NUMERO<= b))" (either bound alone) or "((M1.CO_NUMERO in ( a, b )))", integers only.
    static bool condicionDiferenciasValida(const QString &condicion);
    // The values the calculator answers for its parameters (the same list, with SalMin, Factor,
    // Integrado, Bruto, MontoOtrasP, ISPT and IMSS added); a salary of 0 or less is refused.
    static OleVariant netoBruto(const OleVariant &parametros);
    // The calculator's row of the payroll-calculation module, under the right of process 29.
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // The verification lists of the annual-payroll module's pay processes and the declaration, each
    // under its process's right: the employees the filters keep.
    static std::vector<OperationRow> listas(ServerStorage &storage);
};

} // namespace cardo
