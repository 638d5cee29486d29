#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "TimbradoSistema": the stamping accounts and the server's process log.
// Empresa is the session's company record. Every method makes its own module client for its one call, so the
// main thread and the process threads may call the one facade at once; var and out parameters are replaced
// from the reply in the order that it is read, and a refused call leaves them as they went out (out variants
// empty).
class APIClienteTimbradoSistema final : public APICliente
{
public:
    static APIClienteTimbradoSistema &getSingleton();

    OleVariant getCuentasTimbrado() const;
    OleVariant grabaCuentasTimbrado(const OleVariant &oDelta, int &errorCount) const;
    // Writes one entry of the server's process log. The envelope is read: an entry that the server
    // refused raises its error, so a failed write is never taken for a kept one.
    void crearBitacora(const OleVariant &empresa, int tipo, const OleVariant &parametros) const;

private:
    APIClienteTimbradoSistema()
        : APICliente(ServerModule::TimbradoSistema)
    {}
};

} // namespace cardo
