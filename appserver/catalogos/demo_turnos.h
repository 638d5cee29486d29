#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's daily schedules, the working weeks of its three shifts, a rotating shift of
// four days of twelve hours and three rest days, and its holidays: the legal ones of every year,
// the Monday ones of the given year, and two of the morning shift (one an exchange of a date).
// Deterministic; does nothing when the schedules already hold rows.
class DemoTurnos final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
