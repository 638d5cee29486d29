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
    static ContextoProceso de(OleVariant empresa, int usuario, QString computerName)
    {
        ContextoProceso contexto;
        contexto.empresa = std::move(empresa);
        contexto.usuario = usuario;
        contexto.computerName = std::move(computerName);
        return contexto;
    }

    OleVariant empresa;
    int usuario = 0;
    QString computerName;
    // The session as it is when a call is made, for the few processes that read it then (the
    // company record, the user, the target database of the table imports); on a worker
    // thread. Unset, the copies above stand in.
    std::function<OleVariant()> empresaActual;
    std::function<int()> usuarioActual;
    std::function<OleVariant()> baseDatosImportacion;
};

// The client's clock as the process threads read it; tests give a fixed one.
using RelojProceso = std::function<DateTime()>;

// The wall clock of the workstation.
DateTime relojProcesoSistema();

} // namespace cardo
