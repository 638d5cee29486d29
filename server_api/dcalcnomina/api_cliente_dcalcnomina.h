#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the payroll-calculation module. Empresa is the session's company record and
// parametros the values of the process's parameter list (VelaParams::varValues). The processes
// block until the server has finished and return the process result; a call that the server
// refuses leaves the var and out parameters as they went out.
class APIClienteDCalcNomina final : public APICliente
{
public:
    static APIClienteDCalcNomina &getSingleton();

    OleVariant calculaNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    // rastreo always goes out empty and comes back with the trace of the calculation.
    OleVariant rastreaConcepto(const OleVariant &empresa, const OleVariant &parametros,
                               OleVariant &rastreo) const;
    // parametros goes out whole and is replaced whole by the list that the server computed.
    OleVariant calculaNetoBruto(const OleVariant &empresa, OleVariant &parametros) const;
    OleVariant calculaPreNomina(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant poll(const OleVariant &empresa, const OleVariant &parametros,
                    const OleVariant &listaASCII) const;
    OleVariant procesarTarjetasPendientes(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant recalcularTarjetas(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant registrosAutomaticos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant transferencia(const OleVariant &empresa, const OleVariant &empresaDestino,
                             const OleVariant &parametros) const;
    OleVariant calculaRetroactivo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calculaRetroactivoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calculaRetroactivoLista(const OleVariant &empresa, const OleVariant &lista,
                                       const OleVariant &parametros) const;
    OleVariant getPeriodosSimulacion(const OleVariant &empresa, const OleVariant &parametros) const;

private:
    APIClienteDCalcNomina()
        : APICliente(ServerModule::DCalcNomina)
    {}
};

} // namespace cardo
