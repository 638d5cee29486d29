#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's competencies: their types, five competencies with levels, courses and
// revisions, two competency groups with revisions, the matrix of what each group requires and the
// groups of the supervisor's and the operator's positions. Runs after the courses are there;
// does nothing when competencies already exist.
class DemoCompetencias final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
