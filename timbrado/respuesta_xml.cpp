/*
 * Walks the typed views of a taxpayer validation answer to join its log messages and to find a
 * message by its verb.
 */
#include "timbrado/respuesta_xml.h"

#include <algorithm>

namespace cardo {

QString RespuestaBitacora::textoEventos() const
{
    // The smaller count keeps evento within range; a Cuantos of 0 or below gives an empty text.
    const int n = std::min(cuantos(), eventoCount());
    QString texto;
    for (int i = 0; i < n; ++i) {
        texto += evento(i).texto();
    }
    return texto;
}

RespuestaXML cargaRESPUESTA(const QString &texto)
{
    return RespuestaXML(NodoRespuestaXML::cargaRespuesta(texto));
}

bool hayEventosBitacora(const RespuestaXML &respuesta)
{
    return respuesta.bitacora().hayEventos();
}

QString getTextoBitacora(const RespuestaXML &respuesta)
{
    return respuesta.bitacora().textoEventos();
}

std::optional<RespuestaMensaje> buscaMensajeVerbo(const RespuestaXML &respuesta, int verboId)
{
    const RespuestaSalida salida = respuesta.salida();
    const int n = salida.mensajeCount();
    for (int i = 0; i < n; ++i) {
        RespuestaMensaje mensaje = salida.mensaje(i);
        // Messages after the first match are not examined.
        if (mensaje.verboId() == verboId) {
            return mensaje;
        }
    }
    return std::nullopt;
}

} // namespace cardo
