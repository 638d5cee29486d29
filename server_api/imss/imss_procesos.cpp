#include "server_api/imss/imss_procesos.h"

#include "foundation/error.h"
#include "server_api/imss/api_cliente_imss.h"

namespace cardo {

bool ImssProcesos::atiende(int proceso)
{
    switch (proceso) {
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 149:
    case 166:
        return true;
    default:
        return false;
    }
}

ProcesoCorrida ImssProcesos::ejecuta(int proceso, const OleVariant &empresa, const OleVariant &parametros,
                                     const OleVariant &lista)
{
    const APIClienteIMSS &api = APIClienteIMSS::getSingleton();
    ProcesoCorrida corrida;
    switch (proceso) {
    case 39:
        corrida.resultado = api.calcularPagosIMSS(empresa, parametros);
        break;
    case 40:
        corrida.resultado = api.calcularRecargosIMSS(empresa, parametros);
        break;
    case 41:
        corrida.resultado = api.revisarSUA(empresa, parametros);
        break;
    case 42: {
        OleVariant empleados;
        OleVariant movimientos;
        OleVariant infonavit;
        OleVariant incapacidades;
        corrida.resultado =
            api.exportarSUA(empresa, parametros, empleados, movimientos, infonavit, incapacidades);
        corrida.datos = varArrayOf({parametros, empleados, movimientos, infonavit, incapacidades});
        break;
    }
    case 43: {
        OleVariant datos;
        corrida.resultado = api.calcularPrimaRiesgo(empresa, parametros, datos);
        corrida.datos = varArrayOf({parametros, datos});
        break;
    }
    case 44:
        corrida.resultado = api.calcularTasaINFONAVIT(empresa, parametros);
        break;
    case 149:
        corrida.resultado = lista.isNull() || lista.isEmpty()
                                ? api.ajusteRetInfonavit(empresa, parametros)
                                : api.ajusteRetInfonavitLista(empresa, lista, parametros);
        break;
    case 166:
        corrida.resultado = api.validarMovimientosIDSE(empresa, lista, parametros);
        break;
    default:
        throw Error(QString::fromUtf8("El proceso %1 no es un proceso de IMSS; no se ejecutó.").arg(proceso));
    }
    return corrida;
}

} // namespace cardo
