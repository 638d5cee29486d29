#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's payroll concepts in their whole record: the flags of each kind, formulas of
// the main perceptions and deductions, their SAT classes and types for the stamped receipt, the
// social-welfare concepts with their priorities, the identities of the main ones, one concept restricted to
// the users' group, and a first authorized version of every concept (the salary has a second one waiting for
// its authorizer). Runs after the first catalogues; deterministic; does nothing once the concepts have
// versions.
class DemoConceptos final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
