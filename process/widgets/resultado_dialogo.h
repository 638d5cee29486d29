#pragma once

#include "process/consulta_procesos.h"
#include "process/dm_procesos.h"

#include <functional>

namespace cardo {

// The rights entry of the process list and its log viewer.
inline constexpr int kDerechoBitacoraProcesos = 161;

// The presenter that the launcher uses to show a finished run: a fresh result dialog for each
// end, given a copy of the run and the client's messages, freed when it closes. For a run whose
// file archivoGenerado names (not empty), the dialog offers to open that file's folder.
DmProcesos::MuestraResultado
muestraResultadoDialogo(std::function<QString(const ProcessInfo &info)> archivoGenerado = {});

// The viewer that the process queries open once they read a run and its log ("Ver Bitácora" at
// a run's end): the log viewer of the run, modal, printing and exporting only when puedeImprimir
// says so.
ConsultaProcesos::MuestraBitacora muestraBitacoraDialogo(ConsultaProcesos &consultas,
                                                         std::function<bool()> puedeImprimir);

} // namespace cardo
