#pragma once

#include "timbrado/respuesta_struct.h"

#include <QString>

#include <functional>
#include <memory>

namespace cardo {

class TimbresFiscalesSoap;

// The texts of a reconciliation without an answer: no stamping address, or a call or an answer
// that failed.
extern const QString kConciliacionSinServidor;
extern const QString kConciliacionSinConectividad;

// Makes the connection to the service's endpoint (the worker's, with its cancel and trusted
// certificates); nullptr when none can be made.
using ConectaTimbrado = std::function<std::shared_ptr<TimbresFiscalesSoap>(const QString &endpoint)>;

// Sends a payroll reconciliation request (ConciliarNominas) to the service's endpoint (empty when
// the installation has no stamping address) and reads its answer: the record (transaction
// tcConsultarEmpleadosConciliar), the text, the balance and the movements. Nothing is raised:
// without an endpoint no call is made and sMensaje is kConciliacionSinServidor; a failing call or
// an unreadable answer gives kConciliacionSinConectividad; a connection that cannot be made gives
// no message.
RespuestaConciliacionTimbradoNomina enviaConciliacionNominas(const QString &peticion, const QString &endpoint,
                                                             const ConectaTimbrado &conecta);

} // namespace cardo
