#include "server_api/labor/api_cliente_labor.h"

#include "server_api/core/dm_base_api.h"
#include "server_api/core/reply_decoding.h"
#include "server_api/core/reply_members.h"
#include "server_api/labor/labor_operations.h"

namespace cardo {

APIClienteLabor &APIClienteLabor::getSingleton()
{
    static APIClienteLabor facade;
    return facade;
}

OleVariant APIClienteLabor::getAreas(const OleVariant &empresa) const
{
    DMBaseAPI client(module());
    return decodeFunctionValue(callOperation(client, kLaborGetAreas, {empresa}));
}

} // namespace cardo
