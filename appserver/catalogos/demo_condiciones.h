#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's concept identities (some reserved by the system), a condition locked by
// the administrator at a high level, and the payment schedules imported for two legal entities
// in the first months of the year. Deterministic; does nothing when the identities already hold
// rows.
class DemoCondiciones final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
