#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The IMSS settlements of the demo company: every month of the demo year for both employer
// registrations, each active employee in its own registration with its monthly (and, in the
// months that close a bimester, bimonthly) amounts, the movements behind them and the
// registration's totals; the totals of May and June 2009, the months of the 20 % decree; and, for
// the SUA files and the risk premium, a work accident and an Infonavit credit start in June.
class DemoImss final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
