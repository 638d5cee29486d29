#pragma once

#include "server_api/core/api_cliente.h"

namespace cardo {

// The client of the server module "servermedico" (the medical service). The program calls none of
// its operations: the facade exists so that the module's class identifier has a facade like every
// other module's.
class APIClienteServerMedico final : public APICliente
{
public:
    static APIClienteServerMedico &getSingleton();

private:
    APIClienteServerMedico()
        : APICliente(ServerModule::ServerMedico)
    {}
};

} // namespace cardo
