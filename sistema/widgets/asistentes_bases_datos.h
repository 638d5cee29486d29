#pragma once

#include "sistema/widgets/wiz_agregar_base_datos_presupuestos.h"

namespace cardo {

class ArrancadoresAsistentes;
class DmSistema;

// The add-database wizards in the slots of their process numbers (they start no process; the
// launcher only opens them).
void registraAsistentesBasesDatos(ArrancadoresAsistentes &asistentes, DmSistema &dm,
                                  ContextoPresupuestos presupuestos);

} // namespace cardo
