#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The demo company's costing: level 1 of the organisation chart is the cost level, and a few
// employees of the weekly payroll were lent to another area in the first weeks of the year, one
// transfer of each status and capture.
class DemoTransferencias final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
