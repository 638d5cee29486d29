#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace cardo {

class RfcValidator;

// What the dialog that asked for the RFC check does next.
enum class RespuestaRfc {
    Continuar, // the save goes on
    Guardar,   // save at once and leave
    NoSalir,   // stay in edit
    Cancelar,  // cancel the changes and leave
};

// Checks the RFC with the stamping service (13 blanks are sent as "A") while the label "Validando
// RFC..." shows and the dialog is disabled, and answers the service's reply as the user decides:
// warnings for no connectivity, no registered taxpayer or any other message (the save goes on),
// and for an RFC that is not registered the close warning with the three choices.
RespuestaRfc revisaRfc(RfcValidator &validador, const QString &rfc, QWidget &dialogo, QLabel *validando);

} // namespace cardo
