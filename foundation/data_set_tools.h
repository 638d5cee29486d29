#pragma once

#include "foundation/ole_variant.h"

#include <QString>

#include <vector>

namespace cardo {

class ClientDataSet;
class Field;

// Routines over data sets that the data modules share.

// Closes every data set of a data module (the list that the module gives of the data sets it
// owns); used when a company is closed. Null entries are skipped.
void cierraDataSets(const std::vector<ClientDataSet *> &dataSets);

// Sorts a data set by one field through an index named field + "Index": the current named index,
// whatever its name, is deleted (and so is an older index of the new name); when the current one
// had that very name and was ascending the new index is descending, otherwise ascending. The new
// index becomes current and the data set goes to its first row, so sorting twice by the same
// field toggles the direction. An unknown field raises the field-not-found error and changes
// nothing.
void ordenaDataSet(ClientDataSet &dataSet, const QString &campo);

// The value of a field of a changed row (the current row of a data set with a change log): its
// new value when the row has one for the field; otherwise its original value, a null original
// given as the empty text for text and blob fields and 0 for every other type. Dates and times
// are date values, texts and memos texts, other blobs byte arrays. The system's variant is the
// OLE variant, so both names are one function.
OleVariant valorCampoDelta(const Field &campo);
OleVariant valorCampoDeltaOle(const Field &campo);

// False when the field's value is null; else whether its original value differs from its
// current one (dates and times compared as date values).
bool campoCambio(const Field &campo);

} // namespace cardo
