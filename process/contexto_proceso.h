#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

namespace cardo {

// What a process thread takes from the session when it is created: the company record sent with
// the calls, the user number and the workstation's name. It keeps the company that was active
// when the run started.
struct ContextoProceso
{
    OleVariant empresa;
    int usuario = 0;
    QString computerName;
};

// The client's clock as the process threads read it; tests give a fixed one.
using RelojProceso = std::function<DateTime()>;

// The wall clock of the workstation.
DateTime relojProcesoSistema();

} // namespace cardo
