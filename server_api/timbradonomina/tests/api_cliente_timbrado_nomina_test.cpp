#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
