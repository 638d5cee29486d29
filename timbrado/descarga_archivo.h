#pragma once

#include "timbrado/peticion_ws.h"

#include <QString>

#include <atomic>

namespace cardo {

// Downloads a file over http or https (TLS verified, at most five redirects, only to http(s);
// connecting bounded to 30 s and a transfer that moves nothing for a minute ended) into
// localFile. The callback, when given, hears after every block the name fileName, the size the
// server announced (0 when it gave none), the bytes read so far and the tick count at the start;
// false from it stops the download, as cancelar does.
//
// True when the whole file arrived: a status of 200-299 and, when the server announced a length,
// exactly that many bytes. Otherwise false, and localFile is as it was before (the download grows
// in a temporary file beside it that takes its name only when complete). A file that cannot be
// written or a server that cannot be reached raises an Error.
bool descargaArchivo(const QString &url, const QString &localFile, const ProgressCallback &callback,
                     const QString &fileName, const std::atomic<bool> *cancelar = nullptr);

} // namespace cardo
