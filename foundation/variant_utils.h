#pragma once

#include "foundation/ole_variant.h"

namespace cardo {

// A Null variant (two names for the same value, both in use).
OleVariant varNulo();
OleVariant valorNulo();

// Reads one entry of a list of described values (report parameters): the list's element at the
// index is itself an array whose entries 2 and 3 hold the value and its type code. The type code
// is 6 (automatic) unless such an entry gives it. A plain element, or any failure (an index out
// of range, a list that is not an array, an entry that does not convert), gives Null and 6.
OleVariant elementoVariante(const OleVariant &lista, int index, int &tipo);

} // namespace cardo
