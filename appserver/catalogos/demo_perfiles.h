#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's position profiles: three description sections with their fields, and the
// profiles of the production supervisor and the operator with description rows in each section.
// Runs after the positions are there; does nothing when the sections already hold rows.
class DemoPerfiles final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
