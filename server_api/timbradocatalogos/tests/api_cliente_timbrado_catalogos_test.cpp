#include "server_api/timbradocatalogos/api_cliente_timbrado_catalogos.h"
