#pragma once

#include "session/tipo_conexion.h"

#include <QString>

namespace cardo {

// What the server settings dialog shows and returns: the older server access and the REST one.
struct ConfiguracionServidor final
{
    QString servidor;
    TipoConexion connectionType = TipoConexion::conxHTTP;
    QString webPage;
    QString webUser;
    QString webPassword;
    QString webPageRestful;
    QString webUserRestful;
    QString webPasswordRestful;
    int webUsarCardoApiRestful = 1;
};

} // namespace cardo
