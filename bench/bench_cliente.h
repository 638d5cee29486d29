#pragma once

// What the benchmarks of the client program against the stand-in server share: a server of its
// own in a temporary folder with ADMIN's password, the client's transport pointed at it, and the
// client settings file and command-line credentials that sign ADMIN in.
#include "bench/bench_carpeta.h"
#include "appserver/app_server.h"
#include "appserver/core/http_server.h"
#include "appserver/core/router.h"
#include "appserver/core/session_store.h"
#include "foundation/cifrado.h"
#include "server_api/core/connection_retry.h"
#include "server_api/core/rest_settings.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace cardo {

struct BenchCliente
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppServer> server;
    QString url;
    QString registro;
    QString credenciales;
};

// The client's transport and settings file post to the server at that URL from now on.
inline void benchApuntaCliente(BenchCliente &b, const QString &url)
{
    b.url = url;
    setRestSettingsSource([url] {
        RestSettings settings;
        settings.serverUrl = url;
        settings.connectTimeoutMs = 5'000;
        settings.totalTimeoutMs = 60'000;
        return settings;
    });
    VelaClientRegistry::Opciones opciones;
    opciones.archivo = b.registro;
    VelaClientRegistry registro(opciones);
    registro.setUrlRestful(url);
}

// Starts the server and writes the client's settings; false when the server did not start.
inline bool benchClienteInicia(BenchCliente &b, const QString &clave)
{
    b.dir = std::make_unique<QTemporaryDir>(benchPlantillaCarpeta());
    AppServerOptions options;
    options.dataDir = b.dir->path();
    options.adminPassword = clave;
    options.demoDia = benchDiaDemo();
    b.server = std::make_unique<AppServer>(std::move(options));
    const int port = b.server->start();
    if (port <= 0) {
        return false;
    }
    setConnectionProblemHandler({});
    b.registro = b.dir->path() + QStringLiteral("/cliente.ini");
    {
        VelaClientRegistry::Opciones opciones;
        opciones.archivo = b.registro;
        VelaClientRegistry settings(opciones);
        settings.setComputerName(QStringLiteral("127.0.0.1"));
        settings.setTipoConexion(TipoConexion::conxHTTP);
    }
    benchApuntaCliente(b, QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(port));
    b.credenciales = cifraClave(QStringLiteral("ADMIN||") + cifraClave(clave));
    return true;
}

// What a listener in front of the server sees of one request: its path, cookies and body, and the
// server's answer.
using BenchVeLlamada = std::function<void(const QByteArray &ruta, const QByteArray &cookies,
                                          const QByteArray &cuerpo, const RoutedReply &respuesta)>;

// A listener of the bench's own in front of the started server's dispatcher: every request goes to
// the server, then its answer to `ve` before it goes back. The client's transport and settings
// file then post to the listener (b.url is its address); null when it did not start.
inline std::unique_ptr<HttpServer> benchEscuchaDelante(BenchCliente &b, BenchVeLlamada ve)
{
    AppServer &server = *b.server;
    auto escucha = std::make_unique<HttpServer>(
        HttpServerOptions{},
        [&server, ve = std::move(ve)](const QByteArray &ruta, const QByteArray &cookies,
                                      const QByteArray &cuerpo) {
            RoutedReply respuesta = server.router().dispatch(ruta, cookies, cuerpo);
            ve(ruta, cookies, cuerpo, respuesta);
            return respuesta;
        },
        [&server](const QByteArray &cookies) {
            const QByteArray token = Router::sessionToken(cookies);
            return SessionStore::tokenBienFormado(token) && server.sessions().busca(token).has_value();
        });
    const int puerto = escucha->start();
    if (puerto <= 0) {
        return nullptr;
    }
    benchApuntaCliente(b, QStringLiteral("http://127.0.0.1:%1/SistemaCardoAPI/").arg(puerto));
    return escucha;
}

} // namespace cardo
