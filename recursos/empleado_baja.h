#pragma once

namespace cardo {

class DmCliente;
class DmRecursos;

// The delete of the session's employee record, as the employee pages ask it: an active employee
// is terminated (after "¿ Desea Efectuar la Baja de Este Empleado ?") through a termination
// movement of the kardex; a terminated one may be deleted for good by a holder of that right when
// no payroll and no accumulated amount of the active year hold the employee. The record itself is
// never deleted otherwise.
void bajaEmpleado(DmRecursos &dm);

// Makes the session's employee record delete through bajaEmpleado (an empty module: the plain
// delete again).
void conectaBajaEmpleado(DmCliente &cliente, DmRecursos *dm);

} // namespace cardo
