#include "server_api/kiosco/api_cliente_kiosco.h"
