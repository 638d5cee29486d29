#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/proceso_corrida.h"

namespace cardo {

// The call that the payroll-calculation process thread makes for each process number it runs:
// the operation of the number, with the company record, the parameter values and the thread's
// list, and the result data that the thread keeps. A number that no operation serves makes no
// call and raises an Error, so the run ends with an error status and a message like any failed
// process call and nothing stays running.
class CalcNominaProcesos final
{
public:
    // Whether a process number is one that this thread runs.
    static bool atiende(int proceso);

    // 10 Poll (the list as ListaASCII), 11 ProcesarTarjetasPendientes, 12 CalculaPreNomina,
    // 14 RegistrosAutomaticos, 16 RecalcularTarjetas, 17 CalculaNomina, 30 RastreaConcepto
    // (result data [parameter values, trace]), 50 Transferencia (the list as EmpresaDestino), 81
    // CalculaRetroactivo without a list (Null or Empty) and CalculaRetroactivoLista with one.
    static ProcesoCorrida ejecuta(int proceso, const OleVariant &empresa, const OleVariant &parametros,
                                  const OleVariant &lista);
};

} // namespace cardo
