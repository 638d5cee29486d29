#pragma once

#include "foundation/ole_variant.h"

namespace cardo {

// What a process thread keeps of one run of a server process that it started by its number.
struct ProcesoCorrida final
{
    OleVariant resultado; // the process result array
    OleVariant datos;     // the result data; Empty for the processes that keep none
};

} // namespace cardo
