#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's report dictionary under the entity numbers the client names the tables by:
// the employees (COLABORA, 10), payroll concepts (11), kardex (33), departments (the first level,
// 41), the payroll by employee (50), payroll periods (54) and positions (59), with their fields,
// relations, default fields, the fixed list of the sex and the rights of the users' group on the
// entities (consult on all but the payroll and the kardex). The employees' salary is confidential.
// Deterministic; does nothing when entity 10 is already there.
class DemoReporteadorDD final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
