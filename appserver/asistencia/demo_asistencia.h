#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The attendance month of the demo company: from the first day of the month in which the open
// weekly period's attendance starts, four weeks and a half of cards for the active employees
// (the pre-payroll's cards of that period are kept), with an entry and an exit punch on every
// worked day, a few late entries, a manual punch with its motive and an authorization of extra
// hours.
class DemoAsistencia final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
