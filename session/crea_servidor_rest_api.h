#pragma once

#include "server_api/core/api_cliente.h"

#include <QUuid>

namespace cardo {

// The facade of the server module that the class identifier names: the process-wide
// APICliente<Module> singleton, which the caller casts to the facade class it asked for. Null for
// an identifier that names no module, and for a module whose client this build does not have yet.
APICliente *creaServidorRestApi(const QUuid &classId);

// The same for a module named directly.
APICliente *creaServidorRestApi(ServerModule module);

} // namespace cardo
