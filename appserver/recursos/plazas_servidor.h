#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QString>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The plazas of the module "recursos" on the stand-in: the edited plazas with their dated save,
// the lookup, search and filtered reads, the tree below a plaza, the org-chart rows of a plaza,
// the deletion of a branch and the salary tabulator.
//
// Filters that requests carry are read with the restricted filter grammar over the plaza's
// columns; the folio list of a deletion must be whole numbers above 0 separated by commas, and
// anything else is refused before the database is touched.
//
// A save is one transaction: a new plaza without a folio gets the next one; a holder must be an
// active employee; after the rows are written no employee may hold two plazas, no plaza may
// report to a plaza that does not exist, to itself or to one below it; otherwise nothing is
// written and the save is refused with the message. Each written plaza gets a movement with the
// effective date and comments of the save, and the employees' CB_PLAZA follows their plazas.
//
// A deletion removes the listed plazas that are vacant and whose every subordinate plaza is
// deleted with them; it answers how many it deleted.
class PlazasServidor final
{
public:
    static constexpr int kDerechoPlazas = 375;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The folios of a deletion's list: whole numbers above 0 separated by "," without blanks, as
    // the client sends them. An empty list, an empty item or anything else raises an Error.
    static std::vector<int> foliosDeLista(const QString &plazas, const QString &operationName);
};

} // namespace cardo
