#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "super": the supervisors' employee lists and the time cards of a period.
// Empresa is the session's company record. Every method makes its own module client for its one call, so the
// main thread and the process threads may call the one facade at once; var and out parameters are replaced
// from the reply in the order that it is read, and a refused call leaves them as they went out (out variants
// empty).
class APIClienteSuper final : public APICliente
{
public:
    static APIClienteSuper &getSingleton();

    OleVariant getEmpleados(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant getTarjetasPeriodo(const OleVariant &empresa, const OleVariant &parametros) const;
    OleVariant grabaTarjetaPeriodo(const OleVariant &empresa, const OleVariant &parametros, int &iErrorCount,
                                   const OleVariant &oDelta) const;

private:
    APIClienteSuper()
        : APICliente(ServerModule::Super)
    {}
};

} // namespace cardo
