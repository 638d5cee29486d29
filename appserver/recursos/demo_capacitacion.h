#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The training data of the demo company in the demo year: teachers, a provider, two classrooms,
// courses with revisions and prerequisites, the course and certification matrices of the
// operators and the warehouse staff, a safety session with three operators enrolled, a one-day
// reservation with its attendance and an overlapping block of the same room, a course record
// taken before, and a forklift certification about to fall due.
class DemoCapacitacion final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
