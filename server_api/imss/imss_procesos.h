#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/proceso_corrida.h"

namespace cardo {

// The call that the IMSS process thread makes for each process number it runs: the operation of
// the number, with the company record, the parameter values and the thread's list, and the
// result data that the thread keeps. A number that no operation serves makes no call and raises
// an Error, so the run ends with an error status and a message like any failed process call and
// nothing stays running.
class ImssProcesos final
{
public:
    // Whether a process number is one that this thread runs.
    static bool atiende(int proceso);

    // 39 CalcularPagosIMSS, 40 CalcularRecargosIMSS, 41 RevisarSUA, 42 ExportarSUA (result data
    // [parameter values, employees, movements, Infonavit, disabilities]), 43 CalcularPrimaRiesgo
    // (result data [parameter values, Datos]), 44 CalcularTasaINFONAVIT, 149 AjusteRetInfonavit
    // without a list (Null or Empty) and AjusteRetInfonavitLista with one, 166
    // ValidarMovimientosIDSE with the list.
    static ProcesoCorrida ejecuta(int proceso, const OleVariant &empresa, const OleVariant &parametros,
                                  const OleVariant &lista);
};

} // namespace cardo
