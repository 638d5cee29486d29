#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "danualnomina": the yearly payroll processes (year-end bonus, savings fund,
// profit sharing, salary credit, annual tax adjustment and declaration, tax preview) with their verification
// lists, and the annual-declaration settings. Empresa is the session's company record. Every method makes its
// own module client for its one call, so the main thread and the process threads may call the one facade at
// once; var and out parameters are replaced from the reply in the order that it is read, and a refused call
// leaves them as they went out (out variants empty).
class APIClienteDAnualNomina final : public APICliente
{
public:
    static APIClienteDAnualNomina &getSingleton();

    OleVariant calcularRepartoAhorro(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant pagarAhorroGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant pagarAhorroLista(const OleVariant &empresa, const OleVariant &lista,
                                const OleVariant &parametros) const;
    OleVariant pagarAhorro(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cerrarAhorros(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant cerrarPrestamos(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant calcularPTU(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ptuPago(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ptuPagoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant ptuPagoLista(const OleVariant &empresa, const OleVariant &lista,
                            const OleVariant &parametros) const;
    OleVariant declaracionAnual(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant declaracionAnualGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant declaracionAnualLista(const OleVariant &empresa, const OleVariant &lista,
                                     const OleVariant &parametros) const;
    OleVariant getDeclaracionGlobales(const OleVariant &empresa) const;
    OleVariant grabaDeclaracionGlobales(const OleVariant &empresa, const OleVariant &oDelta,
                                        int &errorCount) const;
    OleVariant declaracionAnualCierre(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant declaraCredito(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant creditoAplicado(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant creditoAplicadoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant creditoAplicadoLista(const OleVariant &empresa, const OleVariant &lista,
                                    const OleVariant &parametros) const;
    OleVariant calcularAguinaldo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant pagarAguinaldoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant pagarAguinaldoLista(const OleVariant &empresa, const OleVariant &lista,
                                   const OleVariant &parametros) const;
    OleVariant pagarAguinaldo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant isptAnual(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant isptPagoGetLista(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant isptPagoLista(const OleVariant &empresa, const OleVariant &lista,
                             const OleVariant &parametros) const;
    OleVariant isptPago(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant previoISR(const OleVariant &empresa, const OleVariant &parametros) const;

private:
    APIClienteDAnualNomina()
        : APICliente(ServerModule::DAnualNomina)
    {}
};

} // namespace cardo
