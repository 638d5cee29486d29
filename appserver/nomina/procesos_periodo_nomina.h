#pragma once

#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

class ServerStorage;

// What the recorded payroll processes do to their period on the stand-in (no payroll is computed):
// a calculation leaves the period calculated in full, posting posts it and its payrolls, unposting
// takes them back to calculated. Before a process is recorded the server refuses to calculate or
// post a posted period and refuses a concept condition of the accumulation processes that is not
// a range or list of integers over the concept number.
class ProcesosPeriodoNomina final
{
public:
    // Raises the refusal; nothing when the process may run.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operationName);
    static void aplica(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros);
    // Whether a concept condition is empty, "(CO_NUMERO>= a)", "(CO_NUMERO<= b)", both joined by
    // AND, or "(CO_NUMERO in ( a, b, ... ))", with integers only.
    static bool condicionConceptosValida(const QString &condicion);
};

} // namespace cardo
