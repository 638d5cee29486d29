#pragma once

#include "appserver/core/table_catalog.h"

namespace cardo {

// The code tables with columns of their own (kardex movement types, absence kinds,
// authorization and tool-return reasons, neighbourhoods, the national competence catalogue and
// the SAT catalogues), as the lookup tables module reads and saves them.
class TablasCodigos final
{
public:
    static void agregaAlCatalogo(TableCatalog &catalog);
};

} // namespace cardo
