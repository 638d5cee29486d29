#pragma once

namespace cardo {

class DmTablas;
class EditaTabla;

// The rules of the table dialogs that have some: installed once the dialog's controls exist.

// Kardex movement types and incidences: the code of a row the system supplies is not editable.
void reglasCodigoSistema(EditaTabla &forma);
// Incidences: the code rule, and the disability kind and leave class follow the incidence type.
void reglasIncidencias(EditaTabla &forma);
// Tool-return reasons: the loan type applies only to reasons that discount.
void reglasMotTool(EditaTabla &forma);
// Municipalities: a valid state typed positions the states table on it.
void reglasMunicipios(EditaTabla &forma, DmTablas &dm);
// Savings types: the date range in which loans may be added, written on save.
void reglasTipoAhorro(EditaTabla &forma, DmTablas &dm);

} // namespace cardo
