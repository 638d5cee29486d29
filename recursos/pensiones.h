#pragma once

namespace cardo {

class DmRecursos;

// The alimony pensions of the active employee: each pension with its order (1, 2, 3 ... without
// gaps), its beneficiary and its percentage rows (one per pension type, nested in the pension).
// A pension and its percentages are saved together in one write. Deleting a pension renumbers the
// pensions after it, each with its percentage rows, so that the deletion and the renumbering
// travel in the same packet and no percentage is left behind or moves to another pension.
class PensionesRecursos final
{
public:
    static constexpr int kEntidadPensiones = 344;
};

} // namespace cardo
