#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The headcount budget of the demo company: two criteria (the department, org level 1, then the
// position) and one budget per department and position that has active employees, some short of
// their budget, some over it, and one budgeted position nobody holds yet.
class DemoConteo final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
