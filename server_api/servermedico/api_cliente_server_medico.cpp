/*
 * Supplies the shared medical-service client, created on first use.
 */
#include "server_api/servermedico/api_cliente_server_medico.h"

namespace cardo {

APIClienteServerMedico &APIClienteServerMedico::getSingleton()
{
    static APIClienteServerMedico facade;
    return facade;
}

} // namespace cardo
