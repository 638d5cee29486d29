#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class ServerStorage;

// The legal entities (RSOCIAL) and the inviters (INVITA) of the module "catalogos": their reads,
// for every session of the company (other catalogues look both up). They are written by the
// module's GrabaCatalogo under their catalogue rights.
//
// The read of the legal entities never carries the private key of a seal: RS_KEY_PR comes
// empty and RS_LLAVE says whether the row holds one ("S") or not ("N"). The key is kept as it
// came, encrypted with its password, and only a save sends it, when a new seal is loaded; a save
// that leaves RS_KEY_PR alone keeps the stored key.
class RazonesSocialesHandlers final
{
public:
    static const TableCatalog &catalogo();
    // The rows to append to the table of the module "catalogos".
    static std::vector<OperationRow> operacionesCatalogos(ServerStorage &storage);
};

// The demo company's legal entities (one with a test seal that no authority issued) and inviters.
// Deterministic; does nothing when the legal entities already hold rows.
class DemoRazonesInvitadores final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
