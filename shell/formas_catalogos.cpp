#include "shell/formas_catalogos.h"

#include "catalogos/widgets/pantallas_catalogos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasCatalogos(DataModules &dm)
{
    instalaEdicionCatalogos(dm.catalogos());
    for (const QString &clase : clasesPantallasCatalogos()) {
        CardoShell::registraForma(
            clase, [clase](QWidget *owner) -> BaseConsulta * { return creaPantallaCatalogo(clase, owner); });
    }
}

} // namespace cardo
