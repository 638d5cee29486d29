#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The vacation history of a few of the demo company's employees (closings at their anniversaries,
// vacations taken after them, one paid in a posted payroll of the year given) with their kardex
// rows, and a vacation plan of that year with pending, authorised, rejected and processed
// requests. Deterministic; does nothing when the company already holds vacations.
class DemoVacaciones final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
