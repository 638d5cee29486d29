/*
 * Sends one reconciliation request to the stamping service, encrypted, and turns the decrypted
 * reply into a result structure. An Error does not leave the function: it becomes a message in the
 * result.
 */
#include "timbrado/conciliacion_timbrado.h"

#include "foundation/error.h"
#include "timbrado/encabezado_timbrado.h"
#include "timbrado/respuesta_timbrado.h"
#include "timbrado/timbres_fiscales_soap.h"

namespace cardo {

const QString kConciliacionSinConectividad = QStringLiteral(
    "No hay conectividad con el Servidor de Timbrado \r\nVerifique conectividad hacia el Internet, "
    "contacte a su administrador de sistemas.");
// Built from the constant above, which must stay before it: within one source file they are
// initialised in order.
const QString kConciliacionSinServidor =
    kConciliacionSinConectividad + QStringLiteral(" No hay servidor especificado");

RespuestaConciliacionTimbradoNomina enviaConciliacionNominas(const QString &peticion, const QString &endpoint,
                                                             const ConectaTimbrado &conecta)
{
    RespuestaConciliacionTimbradoNomina resultado;
    try {
        if (endpoint.trimmed().isEmpty()) {
            resultado.sMensaje = kConciliacionSinServidor;
            return resultado;
        }
        const std::shared_ptr<TimbresFiscalesSoap> cnx = conecta(endpoint);
        if (!cnx) {
            // No connection object: the result goes back without a message or a reply.
            return resultado;
        }
        const WSTimbradoCrypt crypt;
        const QString respuesta = crypt.desencriptar(cnx->conciliarNominas(crypt.encriptar(peticion)));
        RespuestaStruct leida = leeRespuestaConciliacion(respuesta);
        leeSaldoMovimientos(respuesta, resultado);
        // Set after the reply is read, so it replaces whatever transaction the reader left.
        leida.transaccion = TipoTransaccion::tcConsultarEmpleadosConciliar;
        resultado.respuesta = std::move(leida);
        resultado.respuestaXML = respuesta;
        resultado.lHayRespuesta = true;
    } catch (const Error &) {
        // Starts again from an empty result, so a failure halfway leaves no partly read balance
        // beside the message.
        resultado = RespuestaConciliacionTimbradoNomina();
        resultado.sMensaje = kConciliacionSinConectividad;
    }
    return resultado;
}

} // namespace cardo
