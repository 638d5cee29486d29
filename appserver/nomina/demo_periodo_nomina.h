#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The demo's captures of the whole open active week: two global exceptions (a fixed amount and
// one by the concept's formula) and the receipts of employees 1 and 2 recorded as paid.
class DemoPeriodoNomina final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
