#pragma once

#include "appserver/core/table_catalog.h"

namespace cardo {

// The dated tables of a company (exchange rates, minimum wages, IMSS quota rates, risk grades)
// and the plain code tables that came with them (where the employee lives, with whom,
// transport, termination reasons, currencies), as the lookup tables module reads and saves them.
class TablasFechadas final
{
public:
    static void agregaAlCatalogo(TableCatalog &catalog);
};

} // namespace cardo
