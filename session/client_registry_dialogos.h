#pragma once

#include "session/configuracion_servidor.h"

#include <QString>

namespace cardo {

// The dialogs that the client settings open: the error box and the server settings dialog. The
// settings hold no widgets; the layer that owns the dialogs gives an implementation, and tests
// give one that answers as scripted.
class ClientRegistryDialogos
{
public:
    virtual ~ClientRegistryDialogos();
    virtual void dialogoError(const QString &caption, const QString &mensaje) = 0;
    // Shows the server settings dialog filled from `datos`; true on OK, with `datos` holding
    // what the user accepted.
    virtual bool configuraServidor(ConfiguracionServidor &datos) = 0;
};

} // namespace cardo
