#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's medical insurance: two policies of the company with their validities, and
// policies of the first active employees, for the employee and for a relative. Runs after the
// relatives are there; does nothing when policies already exist.
class DemoSegurosCompetencias final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
