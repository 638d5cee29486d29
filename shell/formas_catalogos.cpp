#include "shell/formas_catalogos.h"

#include "catalogos/widgets/pantallas_catalogos.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasCatalogos(DataModules &dm)
{
    DmCatalogos &catalogos = dm.catalogos();
    instalaEdicionCatalogos(catalogos);
    for (const QString &clase : clasesPantallasCatalogos()) {
        CardoShell::registraForma(clase, [&catalogos, clase](QWidget *owner) -> BaseConsulta * {
            return creaPantallaCatalogo(catalogos, clase, owner);
        });
    }
}

} // namespace cardo
