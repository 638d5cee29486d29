#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo's payroll listings on the payroll-period balance (entity 89, TMPBALAN): the columns,
// order and company-level group of "Listado de nómina", "Resumen de percepciones" and "Nómina con
// salarios". Does nothing to a listing that already has items.
class DemoBalance final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
