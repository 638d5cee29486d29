#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The demo company's journals: the two posted weekly periods have their payroll journal, the
// second also its journal by concept, each with a few entries.
class DemoPolizas final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
