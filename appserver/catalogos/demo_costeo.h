#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's costing groups and criteria with the payroll concepts of a few pairs, and
// a loan rule over the personal loans. Concept rows are written only for concepts the company
// has. Deterministic; does nothing when the costing groups already hold rows.
class DemoCosteo final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
