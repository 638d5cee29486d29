#pragma once

#include "reportes/campo_master.h"

#include <QString>

namespace cardo {

class ClientDataSet;

// The condition of a filter item for the query description (texts, range bounds and list entries
// as literals with their inner quotes doubled; dates as 'mm/dd/yyyy', or as "dd/mm/yyyy" with
// fechasFormula, the formula language's form). diccion comes back true for every range kind but
// the free condition. An empty text is no condition. Raises an Error for a blank free condition,
// an undefined active value, letters in a numeric list and a fixed-list code that is no number.
QString filtroToSQL(const FiltroOpciones &filtro, bool &diccion, bool fechasFormula,
                    const ContextoReporte &contexto);
// The readable description of the same filter, with the same errors.
QString filtroToDescripcion(const FiltroOpciones &filtro, const ContextoReporte &contexto);
// The condition of the filter of the current row of an item data set, and its entity.
QString filtroDataSetToSQL(const ClientDataSet &ds, bool &diccion, int &entidad,
                           const ContextoReporte &contexto);

} // namespace cardo
