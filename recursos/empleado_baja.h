#pragma once

namespace cardo {

class DmCliente;
class DmRecursos;

// The delete of the session's employee record, as the employee pages ask it: an active employee
// is terminated (after "¿ Desea Efectuar la Baja de Este Empleado ?") through a termination
// movement of the kardex; a terminated one may be deleted for good by a holder of that right when
// no payroll and no accumulated amount of the active year hold the employee. The record itself is
// never deleted otherwise. After the termination the terminals hear of the employee's identifier
// again, and an employee left with an active housing credit is offered its suspension.
void bajaEmpleado(DmRecursos &dm);
// That offer, for any termination that leaves the employee inactive: nothing unless the record's
// credit is active (CB_INFACT "S"); without right 595 a warning says the right is missing.
void bajaSuspensionCredito(DmRecursos &dm);

// Makes the session's employee record delete through bajaEmpleado (an empty module: the plain
// delete again).
void conectaBajaEmpleado(DmCliente &cliente, DmRecursos *dm);

} // namespace cardo
