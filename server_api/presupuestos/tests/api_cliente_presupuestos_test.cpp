#include "server_api/presupuestos/api_cliente_presupuestos.h"
