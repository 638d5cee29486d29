#pragma once

#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class ServerStorage;

// What the recorded payroll processes do to their period on the stand-in: a calculation (whose
// amounts CalculoNomina computes) leaves the period calculated in full; posting and unposting go
// through CalculoNomina, for the payrolls their filters name. Before a process is recorded the server refuses
// to calculate or post a posted period and refuses a concept condition of the accumulation processes that is
// not a range or list of integers over the concept number. Numbering writes the series' folios on the
// period's payrolls, defining periods inserts the periods of a type (a number that exists is kept
// and named in the log) and the trace answers a fixed text.
class ProcesosPeriodoNomina final
{
public:
    // Raises the refusal; nothing when the process may run.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operationName);
    // What the process did, for its log: one line per period kept.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros);
    // Refuses a calculation whose kind ("TipoCalculo") is not 0 to 3 or whose bit of the right
    // "Calcular Nómina" tieneBit denies.
    static void revisaTipoCalculo(const OleVariant &parametros, const std::function<bool(int bit)> &tieneBit);
    // The trace of a concept calculation that the stand-in answers: it computes nothing.
    static QString textoRastreo(const OleVariant &parametros);
    // Whether a concept condition is empty, "(CO_NUMERO>= a)", "(CO_NUMERO<= b)", both joined by
    // AND, or "(CO_NUMERO in ( a, b, ... ))", with integers only.
    static bool condicionConceptosValida(const QString &condicion);
};

} // namespace cardo
