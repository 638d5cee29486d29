/*
 * Runs one payroll process by number: a switch picks the facade call, and what it returns goes
 * into corrida.resultado. atiende tells whether a number has a call from a case list of its own,
 * so a number added to or removed from one switch must change in the other too. No state is kept
 * between runs.
 */
#include "server_api/dcalcnomina/calc_nomina_procesos.h"

#include "foundation/error.h"
#include "server_api/dcalcnomina/api_cliente_dcalcnomina.h"

namespace cardo {

bool CalcNominaProcesos::atiende(int proceso)
{
    switch (proceso) {
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 17:
    case 30:
    case 50:
    case 81:
        return true;
    default:
        return false;
    }
}

ProcesoCorrida CalcNominaProcesos::ejecuta(int proceso, const OleVariant &empresa,
                                           const OleVariant &parametros, const OleVariant &lista)
{
    const APIClienteDCalcNomina &api = APIClienteDCalcNomina::getSingleton();
    ProcesoCorrida corrida;
    switch (proceso) {
    case 10:
        corrida.resultado = api.poll(empresa, parametros, lista);
        break;
    case 11:
        corrida.resultado = api.procesarTarjetasPendientes(empresa, parametros);
        break;
    case 12:
        corrida.resultado = api.calculaPreNomina(empresa, parametros);
        break;
    case 14:
        corrida.resultado = api.registrosAutomaticos(empresa, parametros);
        break;
    case 16:
        corrida.resultado = api.recalcularTarjetas(empresa, parametros);
        break;
    case 17:
        corrida.resultado = api.calculaNomina(empresa, parametros);
        break;
    // The braces give rastreo a scope, since a later case label may not jump past its
    // initialization. The call fills rastreo, so datos is built after it.
    case 30: {
        OleVariant rastreo;
        corrida.resultado = api.rastreaConcepto(empresa, parametros, rastreo);
        corrida.datos = varArrayOf({parametros, rastreo});
        break;
    }
    case 50:
        // The list goes before the parameter values here and in calculaRetroactivoLista, but after
        // them in poll. All are OleVariant, so a swapped pair would still compile.
        corrida.resultado = api.transferencia(empresa, lista, parametros);
        break;
    case 81:
        corrida.resultado = lista.isNull() || lista.isEmpty()
                                ? api.calculaRetroactivo(empresa, parametros)
                                : api.calculaRetroactivoLista(empresa, lista, parametros);
        break;
    default:
        throw Error(QString::fromUtf8("El proceso %1 no es un proceso de cálculo de nómina; no se ejecutó.")
                        .arg(proceso));
    }
    return corrida;
}

} // namespace cardo
