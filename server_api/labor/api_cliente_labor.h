#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "server_api/core/api_cliente.h"

#include <QString>

namespace cardo {

// The client of the server module "labor": the labor areas. Empresa is the session's company record. Every
// method makes its own module client for its one call, so the main thread and the process threads may call
// the one facade at once; var and out parameters are replaced from the reply in the order that it is read,
// and a refused call leaves them as they went out (out variants empty).
class APIClienteLabor final : public APICliente
{
public:
    static APIClienteLabor &getSingleton();

    OleVariant getAreas(const OleVariant &empresa) const;

private:
    APIClienteLabor()
        : APICliente(ServerModule::Labor)
    {}
};

} // namespace cardo
