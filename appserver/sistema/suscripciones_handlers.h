#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The users subscribed to the reports of the company of the request's record (table SUSCRIP), as
// the module "sistema" serves them: a user's subscriptions, a report's, and their saves. A row is
// of the user it names: the session's own need the right to subscribe oneself or others, any other
// user's the right to subscribe others, or the whole save is refused. Reading another user's
// subscriptions takes that right or the users screen's; a report's lists the session's own row
// alone without it.
class SuscripcionesHandlers final
{
public:
    static constexpr int kDerechoSuscribirse = 527;
    static constexpr int kDerechoSuscribirOtros = 528;
    static constexpr int kDerechoUsuarios = 204;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
