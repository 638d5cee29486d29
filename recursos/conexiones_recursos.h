#pragma once

namespace cardo {

class DmCliente;
class DmRecursos;

// The joins of the employee records module that the data modules' owner makes beside its other
// parts: the payroll module reached over its client. desconectaRecursos undoes the session's side
// (the record's save and checks) before the module goes, so that the session, which outlives the
// module, never calls into a freed one.
void conectaRecursos(DmRecursos &recursos, DmCliente &cliente);
void desconectaRecursos(DmCliente &cliente);

} // namespace cardo
