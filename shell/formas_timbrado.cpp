#include "shell/formas_timbrado.h"

#include "recursos/widgets/base_empleado.h"
#include "shell/data_modules.h"
#include "timbrado/dm_timbrado.h"
#include "timbrado/validador_rfc_timbrado.h"

namespace cardo {

void registraFormasTimbrado(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    dm.timbrado().contexto().setDataChange = [avisaCambio = std::move(avisaCambio)](int entidad) {
        avisaCambio({entidad});
    };
    // The employee screens check a captured RFC with the stamping service.
    ServiciosEmpleado::actuales().rfc = std::make_shared<RfcValidatorTimbrado>(dm.timbrado());
}

} // namespace cardo
