#include "server_api/asistencia/api_cliente_asistencia.h"
