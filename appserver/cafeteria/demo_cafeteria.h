#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's cafeteria: two cafeteria stations (the first one configured, with a calendar)
// and a gatehouse in the device catalogue, the meals of a few employees and of the first inviters
// on the day the demo is made, and that day's gatehouse punches of the same employees.
class DemoCafeteria final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
