#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QString>
#include <QStringList>

namespace cardo {

// The printed text of a report value of a type through a display mask (an empty mask is the
// type's default): floats with the mask as a float format, integers as a currency format, dates
// (read as day/month/year) as a date format, other types through the mask as an edit mask. With
// comillas, dates and texts become a literal between single quotes, inner quotes doubled.
QString formateaValorCampo(const QString &valor, const QString &mascara, TipoGlobal tipo, bool comillas);
// The empty text for the null date, else the date through the mask as a date format.
QString formateaFechaReporte(DateTime fecha, const QString &mascara);
// "#,0.00;-#,0.00" for floats, "#0;-#0" for integers, "dd/mmm/yy" for dates, else empty.
QString getMascaraDefault(TipoGlobal tipo);
// The masks offered for a type.
QStringList llenaListaMascaras(TipoGlobal tipo);

} // namespace cardo
