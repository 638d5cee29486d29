#include "shell/formas_reportes.h"

#include "reportes/diccionario/dm_diccionario.h"
#include "reportes/widgets/edit_diccion.h"
#include "reportes/widgets/query_gral.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/core/vela_dlg_modal.h"

namespace cardo {

void registraFormasReportes(DataModules &dm)
{
    CardoShell::registraForma(QueryGral::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        return new QueryGral(dm.reportes(), owner);
    });
    dm.diccionario().contexto().editaCampo = [&dm] {
        EditDiccion dialogo(dm.diccionario());
        ejecutaModal(dialogo);
    };
}

} // namespace cardo
