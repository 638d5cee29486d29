#pragma once

namespace cardo {

class DmRecursos;

// Makes the module's kardex and history dialogs open through its abreForma: each dialog is created
// on first use and kept for the module's life (hidden on close); the names it does not
// know go to the opener that was installed before. The plaza movement belongs to the positions
// module, which is not built: it says so. An overlapping disability asks through the adjustment
// chooser.
void instalaFormasKardex(DmRecursos &dm);
// Frees the dialogs (before the module goes).
void liberaFormasKardex();

} // namespace cardo
