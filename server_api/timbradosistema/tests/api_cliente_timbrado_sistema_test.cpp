#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"
