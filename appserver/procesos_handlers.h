#pragma once

#include "appserver/operation_table.h"

namespace cardo {

class ServerStorage;

// The payroll-calculation processes of the stand-in server. They compute nothing: each call
// records a run of its process in the company's process log (a message that says it ran, then
// its end with status OK) and answers with the process result array: folio, status, process,
// maximum, processed, last employee, start, end and the error, warning, event and notice counts.
class ProcesosHandlers final
{
public:
    static ModuleTable tabla(ServerStorage &storage);
};

} // namespace cardo
