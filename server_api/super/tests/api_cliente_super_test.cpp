#include "server_api/super/api_cliente_super.h"
