/*
 * Parses the service's notices answer into its typed root and forwards two questions about its
 * log: whether it has events and their text.
 */
#include "timbrado/respuesta_xml_avisos.h"

namespace cardo {

RespuestaXMLAvisos cargaRESPUESTAAvisos(const QString &texto)
{
    return RespuestaXMLAvisos(NodoRespuestaXML::cargaRespuesta(texto));
}

bool hayEventosBitacoraAvisos(const RespuestaXMLAvisos &respuesta)
{
    return respuesta.bitacora().hayEventos();
}

QString getTextoBitacoraAvisos(const RespuestaXMLAvisos &respuesta)
{
    return respuesta.bitacora().textoEventos();
}

} // namespace cardo
