#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class DemoFecha;
class ServerStorage;

// The stand-in server's side of the stamping modules. "TimbradoSistema": the installation's
// accounts at the stamping service (system table CUENTA_TIM), read and written only by a session
// whose group holds the accounts' right in its company; the read carries the account's password
// as stored, which the request header needs. "TimbradoCatalogos": the legal entities, read and
// written by the catalogue's own reader and save (the private key of a seal never goes out),
// under the legal entities' right.
class TimbradoHandlers final
{
public:
    static constexpr int kDerechoCuentasTimbrado = 737;

    static const TableCatalog &catalogoSistema();
    static std::vector<OperationRow> operacionesSistema(ServerStorage &storage, RightsTable &rights);
    static std::vector<OperationRow> operacionesCatalogos(ServerStorage &storage, RightsTable &rights);

    // The demo's two accounts, and its legal entities registered with the service under the first.
    static void llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
