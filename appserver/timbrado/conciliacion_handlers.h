#pragma once

#include "appserver/core/operation_table.h"

#include <QString>

#include <vector>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The stand-in's payroll reconciliation with the stamping service ("TimbradoNomina"), for a
// session whose group holds the payroll stamping right: the periods of a month with their
// reconciliation state, a period's payrolls to reconcile (number and fiscal folio), the start of
// a reconciliation (the service's answer kept in TIMBRADO_CONCILIA, the period reconciled), its
// application (each payroll stamped with the service's folio, or pending when the service has
// none) and the handling of the service's error codes.
class ConciliacionHandlers final
{
public:
    static constexpr int kDerechoTimbrar = 773;
    // The service reconciled no payroll of the period.
    static constexpr int kErrorSinNominas = 81012;

    static std::vector<OperationRow> operaciones(ServerStorage &storage);
    // The demo's reconciliation: the first weekly period reconciled with the service, its results
    // kept and still to apply.
    static void llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
