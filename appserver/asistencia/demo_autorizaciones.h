#pragma once

#include <QString>

namespace cardo {

class DemoFecha;
class ServerStorage;

// The authorizations of the demo attendance month: overtime, leave and worked rest days of a few
// employees over the first two weeks of the open weekly period, most of them approved by the
// administrator and some still pending approval.
class DemoAutorizaciones final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
    // A few temporary classifications on the period's first two days: employees lent to another
    // shift or position for the day.
    static void llenaClasificacionesTemp(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
