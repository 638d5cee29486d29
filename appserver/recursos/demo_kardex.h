#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The kardex movements that the staff's history leaves out, so that the demo shows every movement
// type: a benefits-table change, a payroll-type change, a multiple change and an event for two
// employees, early in the year given, with the employees' current values. Deterministic; does
// nothing when those employees already hold a benefits-table change.
class DemoKardex final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
