#pragma once

#include <QString>

namespace cardo {

// The identifiers of the server processes ("prRHImportarAltas"), by process number: the action
// table names a process by its identifier, the launcher and the wizards by its number.
// -1 for a name that is no process.
int numeroProcesoAccion(const QString &nombre);
// The identifier of a process number; empty outside 0 to 225.
QString nombreProcesoAccion(int proceso);

} // namespace cardo
