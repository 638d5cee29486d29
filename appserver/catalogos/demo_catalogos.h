#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's first catalogues: payroll concepts (perceptions below 100, deductions from
// 50, the savings and loan deductions of its savings and loan types, one inactive and a few
// reserved numbers above 1000), SAT concept types, two premium quotation tables of the medical
// insurance with their costs by age range, and five tools. Deterministic; does nothing when the
// concepts already hold rows.
class DemoCatalogos final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
