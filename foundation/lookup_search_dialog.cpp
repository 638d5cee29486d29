/*
 * Holds one process-wide dialog pointer, null until install runs; replacing it does not delete the
 * previous dialog.
 */
#include "foundation/lookup_search_dialog.h"

namespace cardo {

namespace {
LookupSearchDialog *lsdInstalled = nullptr;
} // namespace

LookupSearchDialog *LookupSearchDialog::current()
{
    return lsdInstalled;
}

void LookupSearchDialog::install(LookupSearchDialog *dialog)
{
    lsdInstalled = dialog;
}

} // namespace cardo
