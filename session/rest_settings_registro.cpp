#include "session/rest_settings_registro.h"

#include "session/vela_client_registry.h"

namespace cardo {

RestSettings leeRestSettingsRegistro(const QString &archivo)
{
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = archivo;
    const VelaClientRegistry registro(opciones);
    RestSettings settings;
    settings.serverUrl = registro.urlRestful();
    settings.credentials.userName = registro.userNameRestful();
    settings.credentials.password = registro.passwordRestful();
    return settings;
}

void instalaRestSettingsRegistro(const QString &archivo)
{
    setRestSettingsSource([archivo] { return leeRestSettingsRegistro(archivo); });
}

} // namespace cardo
