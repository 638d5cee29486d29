#pragma once

#include "session/tipo_conexion.h"

#include <QString>

namespace cardo {

// The REST base URL used when nothing better is known.
QString urlRestfulLocal();

// The host (with its port, if any) of a server address, with or without a scheme:
// "http://srv:8080/cardo/x.dll" and "srv/cardo/x.dll" both give "srv:8080" and "srv". A bare
// library name ("CardoHTTPSrvr.dll") names no host: the empty text.
QString hostDeUrl(const QString &url);
// The host of a computer name as a network browser writes it: "\\SERVIDOR" and
// "SERVIDOR\INSTANCIA" both give "SERVIDOR".
QString hostDeNombreComputadora(const QString &nombre);

// The REST base URL of an older installation: over HTTP "https://<host of the old address>/
// SistemaCardoAPI/", over DCOM "http://<computer>/SistemaCardoAPI/", and urlRestfulLocal() when
// the old setting names no host.
QString urlRestfulDeServidorAnterior(TipoConexion tipo, const QString &serverUrl,
                                     const QString &computerName);

// The stored "ServerURL" as the older HTTP access uses it: the folder of the library it names
// (".dll" in any case), or the whole text, followed by "/CardoHTTPSrvr.dll".
QString normalizaUrlServidor(const QString &serverUrl);

} // namespace cardo
