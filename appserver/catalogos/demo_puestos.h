#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's positions as the payroll sees them (kind, headcount, area, salary and
// attendance options) with their fixed perceptions and tools, the labour module's areas, and its
// employer registrations tied to their legal entities, the head office one with the work-risk
// premiums of the last five years. Runs after the staff, the fixed perceptions, the tools and the
// legal entities are there; does nothing when the areas already hold rows.
class DemoPuestos final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
