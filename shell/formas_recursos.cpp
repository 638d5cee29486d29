#include "shell/formas_recursos.h"

#include "recursos/dm_recursos.h"
#include "recursos/widgets/edit_his_tools.h"
#include "recursos/widgets/his_tools.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasRecursos(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    DmRecursos &recursos = dm.recursos();
    recursos.avisaCambio = std::move(avisaCambio);
    instalaEdicionRecursos(recursos);
    CardoShell::registraForma(HisTools::clase(), [&recursos](QWidget *owner) -> BaseConsulta * {
        return new HisTools(recursos, owner);
    });
}

} // namespace cardo
