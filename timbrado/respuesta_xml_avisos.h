#pragma once

#include "timbrado/respuesta_xml.h"

#include <QString>

namespace cardo {

// The stamping service's answer to the taxpayer notices (ContribuyenteAvisosGet):
//   RESPUESTA / BITACORA (Cuantos) / EVENTO* (Tipo, ID; text)
//             / RESULTADO (TX_ID, TX_STATUS, Errores)
//             / AVISOS / AVISO* (AviCteID, TipoAvisoClase, AvisoResumen, AvisoDetalle, AvisoURL,
//                                TipoAvisoID)
// The log and the outcome read as in the validation answer.

class RespuestaAviso final
{
public:
    explicit RespuestaAviso(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int aviCteId() const { return m_nodo.entero(QStringLiteral("AviCteID")); }
    int tipoAvisoClase() const { return m_nodo.entero(QStringLiteral("TipoAvisoClase")); }
    QString avisoResumen() const { return m_nodo.texto(QStringLiteral("AvisoResumen")); }
    QString avisoDetalle() const { return m_nodo.texto(QStringLiteral("AvisoDetalle")); }
    QString avisoUrl() const { return m_nodo.texto(QStringLiteral("AvisoURL")); }
    // 1 is the certificate-expiry notice.
    int tipoAvisoId() const { return m_nodo.entero(QStringLiteral("TipoAvisoID")); }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaAvisos final
{
public:
    explicit RespuestaAvisos(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int count() const { return m_nodo.cuentaHijos(QStringLiteral("AVISO")); }
    // From 0 in document order; an index outside them raises an Error.
    RespuestaAviso aviso(int indice) const
    {
        return RespuestaAviso(m_nodo.hijo(QStringLiteral("AVISO"), indice));
    }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaXMLAvisos final
{
public:
    explicit RespuestaXMLAvisos(NodoRespuestaXML raiz)
        : m_raiz(std::move(raiz))
    {}
    RespuestaBitacora bitacora() const { return RespuestaBitacora(m_raiz.hijo(QStringLiteral("BITACORA"))); }
    RespuestaResultado resultado() const
    {
        return RespuestaResultado(m_raiz.hijo(QStringLiteral("RESULTADO")));
    }
    RespuestaAvisos avisos() const { return RespuestaAvisos(m_raiz.hijo(QStringLiteral("AVISOS"))); }

private:
    NodoRespuestaXML m_raiz;
};

RespuestaXMLAvisos cargaRESPUESTAAvisos(const QString &texto);
bool hayEventosBitacoraAvisos(const RespuestaXMLAvisos &respuesta);
QString getTextoBitacoraAvisos(const RespuestaXMLAvisos &respuesta);

} // namespace cardo
