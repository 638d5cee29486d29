#pragma once

#include "ui/tablas/edita_tabla.h"

namespace cardo {

class DmCatalogos;

// The payroll parameter dialog on the kit's edit dialog: folio, column name, the formula in a memo
// with the button that opens the formula builder (SBCO_FORMULA), the kind of its result, the
// active flag and the description. Showing it connects the parameters' lookup copy too.
ConfigEdicionTabla configEdicionNomParams(DmCatalogos &dm);

// The formula button: puts the row in edit when it is not being edited (with the modify right:
// otherwise the dialog says so and the builder does not open), and writes the builder's text (the
// memo's text when the builder is cancelled) into NP_FORMULA.
void editaFormulaNomParam(EditaTabla &dialogo);

// Puts a button at the right of a memo, in the memo's row of the dialog's form (a formula's
// builder button).
void colocaJuntoAlMemo(EditaTabla &dialogo, QWidget *memo, QWidget *boton);

} // namespace cardo
