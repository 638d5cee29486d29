#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The operations of the module "sistema" behind the companies and the database catalogue of the
// administration screens: the companies with their database entry (GetEmpresasSistema,
// GrabaEmpresas), the catalogue of databases (ConsultaConfBD, GrabaBD), the server and the
// databases it holds (GetServer, GetSQLUserName, GetBasesDatos) and the check of a location
// before it is registered (ValidarBDEmpleados), and the groups' consult right on the dictionary's
// entities of a new company (PrendeDerechosEntidades).
//
// A company is registered under its code (which names its database file); a new company gets its
// database, a deleted one leaves its database in place. A company names its catalogue entry, and
// an entry in use cannot be deleted ("REFERENCE"); two entries never share a location ("UNIQUE").
// No database password or location travels with a company: the location comes from the entry,
// the credentials stay on the server, and an entry's password is written, never read.
class EmpresasBDHandlers final
{
public:
    static constexpr int kDerechoBasesDatos = 708;

    // The tables of the companies and of the database catalogue.
    static const TableCatalog &catalogo();

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
