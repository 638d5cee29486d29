#pragma once

#include "session/client_registry_dialogos.h"

namespace cardo {

// The dialogs of the client settings as the client shows them: the system's error box and the
// server settings dialog. The main window gives one to its settings object.
class ClientRegistryDialogosWidgets final : public ClientRegistryDialogos
{
public:
    void dialogoError(const QString &caption, const QString &mensaje) override;
    bool configuraServidor(ConfiguracionServidor &datos) override;
};

} // namespace cardo
