#pragma once

#include <span>

namespace cardo {

// One table of the lookup-tables module: its number on the wire, the name of its data set, the
// caption that lookups show, its key, description and index order, the active and
// confidentiality fields, whether it may be read from the local cache and the rights index of
// its lookups (0: none). A plain table (dated tables, working sets) is no lookup data set.
struct TablaCatalogo final
{
    int numero = 0;
    const char *dataSet = "";
    const char *lookupName = "";
    bool lookup = true;
    const char *llave = "TB_CODIGO";
    const char *descripcion = "TB_ELEMENT";
    const char *orden = "TB_CODIGO";
    const char *activo = "";
    const char *confidencial = "";
    bool cache = true;
    int derecho = 0;
};

// The tables in the order the module declares its data sets.
std::span<const TablaCatalogo> catalogoTablas();
// The entry of a data set name; nullptr when there is none.
const TablaCatalogo *tablaCatalogo(const char *dataSet);

} // namespace cardo
