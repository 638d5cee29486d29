#include "shell/formas_timbrado.h"

#include "shell/data_modules.h"
#include "timbrado/dm_timbrado.h"

namespace cardo {

void registraFormasTimbrado(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    dm.timbrado().contexto().setDataChange = [avisaCambio = std::move(avisaCambio)](int entidad) {
        avisaCambio({entidad});
    };
}

} // namespace cardo
