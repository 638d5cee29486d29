#pragma once

#include "ui/tablas/edita_tabla.h"

#include <functional>
#include <optional>

namespace cardo {

class DmTablas;
class VelaLookupDataSet;

// The data sets of other modules that the dialogs of the lookup tables look up by name (the
// payroll concepts of the catalogs module); nullptr when none has it.
using OtrosLookups = std::function<VelaLookupDataSet *(const QString &dataSet)>;

// The edit dialog of a table number on the kit's dialog: every table with a screen has one, with
// the number, data set, rights and help topic of its descriptor; a code table with no row of its
// own here edits the five columns of a code table. None for another number (the numeric tables
// and their periods have dialogs of their own).
std::optional<ConfigEdicionTabla> configEdicionTabla(DmTablas &dm, int tabla, const OtrosLookups &otros = {});

// Opens the edit dialog of a table number: each dialog is made the first time and kept, except
// those of the org levels, made anew every time; the level of the supervisors shows its user
// (read only) while supervisor enrolment is on. Installed into the data module by
// instalaEdicionTablas.
void abreEdicionTabla(DmTablas &dm, int tabla, const OtrosLookups &otros = {});
// The open dialog of a table number while it is shown (tests); nullptr otherwise.
EditaTabla *edicionTabla(int tabla);
// Makes the data module open the dialogs of this layer; frees them on removal.
void instalaEdicionTablas(DmTablas &dm, OtrosLookups otros = {});
void liberaEdicionTablas();

} // namespace cardo
