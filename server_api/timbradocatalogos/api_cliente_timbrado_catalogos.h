#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "TimbradoCatalogos": the legal entities that issue payroll receipts.
// Empresa is the session's company record. Every method makes its own module client for its one call, so the
// main thread and the process threads may call the one facade at once; var and out parameters are replaced
// from the reply in the order that it is read, and a refused call leaves them as they went out (out variants
// empty).
class APIClienteTimbradoCatalogos final : public APICliente
{
public:
    static APIClienteTimbradoCatalogos &getSingleton();

    OleVariant getRSocial(const OleVariant &empresa) const;
    OleVariant grabaCatalogoRazonesSociales(const OleVariant &empresa, int iCatalogo,
                                            const OleVariant &oDelta, int &errorCount,
                                            const OleVariant &parametros) const;

private:
    APIClienteTimbradoCatalogos()
        : APICliente(ServerModule::TimbradoCatalogos)
    {}
};

} // namespace cardo
