#include "shell/formas_reportes.h"

#include "reportes/widgets/query_gral.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasReportes(DataModules &dm)
{
    CardoShell::registraForma(QueryGral::clase(), [&dm](QWidget *owner) -> BaseConsulta * {
        return new QueryGral(dm.reportes(), owner);
    });
}

} // namespace cardo
