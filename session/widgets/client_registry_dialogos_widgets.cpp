#include "session/widgets/client_registry_dialogos_widgets.h"

#include "foundation/widgets/vela_dialogo.h"
#include "session/widgets/find_servidor.h"
#include "ui/core/modal_script.h"

namespace cardo {

void ClientRegistryDialogosWidgets::dialogoError(const QString &caption, const QString &mensaje)
{
    cardo::dialogoError(caption, mensaje, 0);
}

bool ClientRegistryDialogosWidgets::configuraServidor(ConfiguracionServidor &datos)
{
    FindServidor dialogo;
    dialogo.setDatos(datos);
    if (ejecutaModal(dialogo) != mrOk) {
        return false;
    }
    datos = dialogo.datos();
    return true;
}

} // namespace cardo
