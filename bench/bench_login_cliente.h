#pragma once

// The benchmarks whose module clients talk to their own stand-in server: every client call goes to
// it, and the client signs in as ADMIN as the login screen does.
#include "bench/bench_servidor.h"
#include "foundation/cifrado.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "server_api/login/api_cliente_login.h"

namespace cardo {

// False when the login fails.
inline bool benchEntraCliente(const BenchServidor &servidor, const QString &clave)
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(servidor.port);
    setRestSettingsSource([url] {
        RestSettings settings;
        settings.serverUrl = url;
        return settings;
    });
    setConnectionProblemHandler({});
    OleVariant datos;
    OleVariant autorizacion;
    int intentos = 0;
    return APIClienteLogin::getSingleton().usuarioLogin(QStringLiteral("ADMIN"), cifraClave(clave),
                                                        QStringLiteral("PC-BANCO"), true, datos, autorizacion,
                                                        intentos, true) == LogReply::lrOK;
}

} // namespace cardo
