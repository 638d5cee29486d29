#pragma once

#include "server_api/codec/server_module.h"
#include "server_api/codec/server_operation.h"

#include <QString>

#include <span>

namespace cardo {

class Router;

// Routes every operation that the client knows of a module, so that an operation whose handler
// is not written yet answers with an error that says so rather than with the unknown-operation
// reply or an empty success (the operation's internal name goes to the server's log, never to
// the user). The client's operation table is the source of the wire names,
// letter for letter.
//
// Each resource of the client's table that the module's table in the router lacks gets a row
// that needs a live session (so that a caller without one learns only what any operation tells
// it) and whose handler raises pendingOperationMessage. A module that the router does not hold
// yet is added with the client's names and envelope. Rows that the module already has are left
// as they are, and calling it again adds nothing: it runs once all handled tables are in.
void routePendingOperations(Router &router, ServerModule module,
                            std::span<const ServerOperation> clientOperations);

// "Esta función aún no tiene servicio en este servidor."
QString pendingOperationMessage();

} // namespace cardo
