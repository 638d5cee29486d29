#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The tools delivered to a few of the demo company's employees in the year given: some still
// held, some returned. Deterministic; does nothing when the tools history already holds rows.
class DemoHerramientas final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
