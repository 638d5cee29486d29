#pragma once

#include "server_api/core/rest_settings.h"

#include <QString>

namespace cardo {

// The server settings of the client settings file (the REST address and credentials) as the
// module clients read them at the start of each call. Safe on any thread: each read opens the
// file through a settings object of its own, without dialogs.
RestSettings leeRestSettingsRegistro(const QString &archivo = {});

// Installs leeRestSettingsRegistro of that file (empty: the per-user file) as the source of every
// module client's settings.
void instalaRestSettingsRegistro(const QString &archivo = {});

} // namespace cardo
