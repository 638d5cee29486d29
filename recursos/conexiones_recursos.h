#pragma once

namespace cardo {

class DialogosSesion;
class DmCliente;
class DmRecursos;

// The employee records module joined to the session and to the modules beside it, as the data
// modules' owner makes them: the session's employee record saves through the module, the module's
// parts ask their questions through the session's boxes, and the system and payroll modules are
// reached over their clients. desconectaRecursos undoes the session's side before the module goes.
void conectaRecursos(DmRecursos &recursos, DmCliente &cliente, DialogosSesion *dialogos);
void desconectaRecursos(DmCliente &cliente);

} // namespace cardo
