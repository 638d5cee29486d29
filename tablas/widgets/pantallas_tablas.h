#pragma once

#include "ui/tablas/pantalla_tabla.h"

#include <QString>

#include <optional>
#include <vector>

namespace cardo {

class DmTablas;

// The screens of the lookup tables on the kit's table screen: one for every table whose
// descriptor names a form class, with the columns, caption, help context and rights of the
// descriptor and the behaviour of its own (the priorities of the savings and loan types, the
// state of the municipalities, the SUA review after a minimum-wage delete). A code table with no
// row of its own here shows the five columns of a code table.
std::vector<ConfigPantallaTabla> configuracionesTablas(DmTablas &dm);
// The screen of a data set of the module; none when the table has no screen.
std::optional<ConfigPantallaTabla> configPantallaTabla(DmTablas &dm, const QString &dataSet);

} // namespace cardo
