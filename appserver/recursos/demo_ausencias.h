#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The absences of the demo company in the demo year, each with its kardex movement: disabilities
// of employees 1 and 2 (a general illness, a work accident with its follow-up, a maternity leave
// reported to the institute) and leaves with and without pay of employees 1 to 3.
class DemoAusencias final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
