#include "server_api/cafeteria/api_cliente_cafeteria.h"
