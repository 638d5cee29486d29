#pragma once

#include "appserver/core/operation_table.h"

namespace cardo {

class ServerStorage;

// The server side of the module "global": the company's global settings (one text per
// setting number, kept in the company database), the descriptions of the global variables and
// the attendance limit date (setting 182). Reads need a live session with access to the
// company of the request's record; writes need the modify right of the settings screens, and
// the limit date its own right.
class GlobalModule final
{
public:
    static constexpr int kRenglonesDescripciones = 14;
    static constexpr int kGlobalFechaLimite = 182;

    static constexpr int kDerechoGlobales = 160;          // with the modify bit
    static constexpr int kDerechoVariablesGlobales = 496; // with the modify bit
    static constexpr int kDerechoFechaLimite = 398;
    static constexpr int kBitFechaLimite = 32;

    // The setting number of a position and back: 1 to 345 are themselves, 346 to 426 are
    // 2001 to 2081. Anything outside gives 0.
    static int numeroGlobal(int posicion);
    static int posicionGlobal(int numero);

    static ModuleTable tabla(ServerStorage &storage);
};

} // namespace cardo
