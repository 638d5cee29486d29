#pragma once

#include <QString>

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The verification lists of the HR process wizards ("CambioSalarioGetLista" and the others):
// one row per employee that the request's filters keep (FiltrosProceso: the range or list parsed
// into integers, the condition and the formula read with the restricted grammar, every value
// bound), with the columns each wizard's grid shows. The stand-in computes no process: the
// figures it cannot take from the employee record (a new salary from the request's rate, a
// new integrated salary) are fixed rules of the stand-in. Each list needs the right of its
// process, as its run does.
class ListasProcesosRecursos final
{
public:
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
