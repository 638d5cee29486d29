#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The personal records and the plazas of the demo company: relatives, previous courses and
// positions and a contract document of the first active employees, and an org chart of sixty
// plazas under the plant manager, held by active employees of their job or vacant (temporary
// ones, one no longer valid). Deterministic; does nothing when the company already has plazas or
// relatives.
class DemoPersonales final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
