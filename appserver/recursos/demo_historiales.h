#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The money histories of the demo company: a year of weekly payrolls and the accumulated amounts
// of employees 1 and 2 (also per legal entity), their IMSS settlements, an Infonavit credit of
// employee 2 with its movements and two alimony pensions of employee 3 with their percentages.
class DemoHistoriales final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
