#pragma once

#include "process/process_info.h"

#include <functional>

namespace cardo {

// Which employee list goes with a run.
enum class ListaProceso {
    Ninguna,    // Null: the server selects the employees from the parameters
    Verificada, // the rows of cdsDataSet when the user verified them, else Null
    Renglones,  // always the rows of cdsDataSet
    SinErrores, // the rows of cdsDataSet once those with NUM_ERROR of 1 or more are gone
};

// How a run reports its end.
struct OpcionesProceso
{
    bool silent = false;
    // With it, the run gives its raw result to this handler (on the worker thread, under the
    // list's lock) and shows nothing.
    ProcessInfo::SetResultadoEspecial resultadoEspecial;
    // Runs on the main thread once the thread has finished.
    std::function<void()> alTerminar;
};

} // namespace cardo
