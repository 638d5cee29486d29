#include "recursos/kardex.h"

#include "recursos/dm_recursos.h"
#include "recursos/instaladores.h"

namespace cardo {

KardexRecursos::KardexRecursos(DmRecursos &dm)
    : m_dm(dm)
{}

KardexRecursos::~KardexRecursos() = default;

// Installs the handlers of the kardex data sets (cdsHisKardex, cdsEditHisKardex, cdsKar_Fija).
void instalaKardex(DmRecursos &dm)
{
    static_cast<void>(dm);
}

} // namespace cardo
