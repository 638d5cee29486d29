#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "reportes/campo_master.h"

#include <QString>

#include <utility>

namespace cardo {

// The first and last date of a relative date range around the context's default date; the
// active payroll and attendance ranges take the active period's dates, or today twice when
// there is no active period.
std::pair<DateTime, DateTime> getRangoFechas(RangoFechas tipo, const ContextoReporte &contexto);

// The main entity of a journal report by journal kind (1: 5, 2: 144, other: 50) and back.
int getEntidadPoliza(int tipo);
int getTipoPolizaEntidad(int entidad);

QString getLookupDescripcion(const DiccionRecord &record);
// The formula that prints the description of a coded employee field in a report of an entity.
QString getFormulaDescripcion(int entidadReporte, int entidadCampo, const DiccionRecord &record);

} // namespace cardo
