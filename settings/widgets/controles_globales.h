#pragma once

#include "foundation/vela_params.h"

class QWidget;

namespace cardo {

class DmBaseGlobal;

// The binding of a form's controls to the company's global settings: each control that shows a
// setting carries the setting's number, and the form is loaded from and saved to the settings
// object through a parameter list with one parameter per number.
//
// The controls that take part, tested in this order: check boxes, key combos, other combo
// boxes, key lookups, date, time and number edits, other line edits, multi-line texts (plain or
// rich), radio buttons, radio groups and read-only text boxes. A number edit takes an integer, a
// float or a text setting (the number the text reads as; saved as the number's text). A control
// whose kind does not take the setting's type keeps what it shows on load and leaves the
// parameter as it was on save.

// Marks the control as showing the setting; 0 takes it out of the binding.
void setNumeroGlobal(QWidget *control, int numero);
// The setting the control shows; 0 when none.
int numeroGlobalControl(const QWidget *control);

// Fills parametros with one parameter per bound control of forma, in the order of the form's
// widget tree, typed and valued as the setting is in memory, and shows each value in its
// controls. A number outside the catalogue raises an error.
void cargaControles(const DmBaseGlobal &global, VelaParams &parametros, QWidget &forma);
// Reads the same controls back into parametros (the list cargaControles filled for this form)
// and saves the changed values. When two controls show one setting, the later one's value is
// saved.
void descargaControles(DmBaseGlobal &global, VelaParams &parametros, QWidget &forma, bool lActualizaDiccion);

} // namespace cardo
