#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// What makes the demo company's screens show a living company: the first employee's identifiers
// (RFC, CURP and social-security number, computed by the system's own rules), the names of the
// organisation levels in use with every employee placed in them, the additional fields of the
// employee record with some values, the company's latest hire, an active employee, who is the
// last one by number and so the active employee when a session starts, and only the payroll types
// the company pays, so that a session starts on the weekly payroll's open period. Deterministic; runs after
// the employee file (DemoExpediente) and does nothing when the additional fields are defined.
class DemoComplementos final
{
public:
    static constexpr int kEmpleadoReciente = 991;

    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
