#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The demo company's pre-payroll authorizations: in the first weekly period of the year with
// payrolls, the supervisor signed the pre-payrolls of a few employees and not the rest.
class DemoAutorizacionPrenomina final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
