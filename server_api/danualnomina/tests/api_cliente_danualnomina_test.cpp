#include "server_api/danualnomina/api_cliente_danualnomina.h"
