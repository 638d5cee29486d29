#include "server_api/nomina/api_cliente_nomina.h"
