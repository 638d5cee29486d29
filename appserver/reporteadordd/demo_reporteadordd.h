#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's report dictionary: the employees (COLABORA, entity 10), the payroll periods,
// the payroll by employee, the kardex, positions and departments, with their fields, relations,
// default fields, the fixed list of the sex and the rights of the users' group on the entities
// (consult on all but the payroll and the kardex). The employees' salary is confidential.
// Deterministic; does nothing when entity 10 is already there.
class DemoReporteadorDD final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
