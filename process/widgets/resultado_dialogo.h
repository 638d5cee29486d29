#pragma once

#include "process/dm_procesos.h"

namespace cardo {

// The presenter that the launcher uses to show a finished run: a fresh result dialog for each
// end, given a copy of the run and the client's messages, freed when it closes.
DmProcesos::MuestraResultado muestraResultadoDialogo();

} // namespace cardo
