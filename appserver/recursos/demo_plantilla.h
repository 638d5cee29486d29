#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The staff of the demo company beyond the few employees the session's tests know by number:
// positions, shifts, classifications and contract types, three dozen more employees with RFC,
// CURP and social-security numbers, and the kardex of every employee (hire, salary changes,
// terminations). Deterministic: the same company every time.
class DemoPlantilla final
{
public:
    // The employees it adds are numbered from this one up.
    static constexpr int kPrimerEmpleado = 101;
    static constexpr int kEmpleados = 36;

    // Does nothing when the kardex already holds rows.
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
