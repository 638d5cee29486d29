#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's payroll parameters (with their formulas, one inactive) and fixed perceptions
// (amounts and rates with each treatment). Deterministic; does nothing when either table already
// holds rows.
class DemoParametros final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
