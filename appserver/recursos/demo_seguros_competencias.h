#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's medical insurance and its employees' competencies: three policies of the
// company with their validities, policies of the first active employees (for the employee and
// for a relative), and the competencies those employees hold with their evaluations. Runs after
// the relatives and the competencies are there; does nothing when policies already exist.
class DemoSegurosCompetencias final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
