/*
 * Lists the lookup-table screens and hands the form registry a factory for each screen
 * configuration, so a screen is built when the registry asks for it and not at registration.
 */
#include "shell/formas_tablas.h"

#include "catalogos/dm_catalogos.h"
#include "server_api/tablas/tablas_numeros.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "tablas/dm_tablas.h"
#include "tablas/widgets/ediciones_tablas.h"
#include "tablas/widgets/pantallas_tablas.h"

namespace cardo {

std::vector<FormaTabla> formasTablas()
{
    std::vector<FormaTabla> formas;
    for (const DescriptorTabla &t : descriptoresTablas()) {
        if (*t.clase != '\0') {
            formas.push_back({.clase = t.clase, .dataSet = t.dataSet});
        }
    }
    return formas;
}

void registraFormasTablas(DataModules &dm)
{
    DmTablas &tablas = dm.tablas();
    DmCatalogos &catalogos = dm.catalogos();
    instalaEdicionTablas(tablas, [&catalogos](const QString &dataSet) { return catalogos.lookup(dataSet); });
    for (ConfigPantallaTabla &config : configuracionesTablas(tablas)) {
        // The class name is read first because the next statement moves config into the factory.
        // The descriptor is dereferenced directly, so the configuration's data set must have one.
        const QString clase = QString::fromLatin1(descriptorTabla(config.dataSet)->clase);
        CardoShell::registraForma(clase, [config = std::move(config)](QWidget *owner) -> BaseConsulta * {
            return new PantallaTabla(config, owner);
        });
    }
}

} // namespace cardo
