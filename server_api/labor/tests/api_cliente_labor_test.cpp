#include "server_api/labor/api_cliente_labor.h"
