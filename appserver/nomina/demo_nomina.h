#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The payrolls of the demo company around its day: the two posted weeks before the active one keep
// their headers, status and totals; the active week, the open one, gets for employees 1 to 3 their
// header and classification, day and hour exceptions, captured amounts and a day card per day,
// and is calculated at the end of the demo; and the employment subsidy table that the calculation
// reads beside the ISR table.
class DemoNomina final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
    // The active week's payrolls calculated by the stand-in's own calculation, once every demo row
    // it reads is there: a calculated, unstamped period that the stamping's validation takes. A
    // period already calculated or beyond is left as it is.
    static void calculaPeriodoAbierto(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
