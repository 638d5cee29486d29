#pragma once

#include <QString>

class QWidget;

namespace cardo {

class DmTimbrado;

// What the stamping service has to say to the current legal entity of dm (cdsRSocial) before
// its payroll is stamped, shown to the user.

// The notices: dm's notice fields (avisoDetalle, avisoURL) are cleared and then take the first
// certificate-expiry notice, which is shown. False, after an error box titled caption, when the
// service cannot be asked or its reply cannot be read.
bool revisaAvisosServicioTimbrado(DmTimbrado &dm, const QString &caption);
// The letter: a message of the service is shown in the web dialog. False when the stamping must
// not go on: the service could not be asked (an error box titled caption says why), or it answered
// errors or a message of severity 2 or 3.
bool revisaCartaServicioTimbrado(DmTimbrado &dm, const QString &caption);
// Both checks in that order, titled with padre's window title: true when the stamping wizard goes on.
bool muestraMensajesServicioTimbrado(DmTimbrado &dm, QWidget *padre);

} // namespace cardo
