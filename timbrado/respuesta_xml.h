#pragma once

#include "timbrado/nodo_respuesta_xml.h"

#include <QString>

#include <optional>

namespace cardo {

// The stamping service's answer to the taxpayer validation (ContribuyenteValidar), as read-only
// typed views over the parsed document:
//   RESPUESTA / BITACORA (Cuantos) / EVENTO* (Tipo, ID, Detalle; text)
//             / RESULTADO (TX_ID, TX_STATUS, Errores)
//             / SALIDA / MENSAJE* (VerboID, Tipo, Titulo, ErrorID) / HTML, BotonDialogoOK,
//                                                                   BotonDialogoCLOSE
//                      / URL / DESPACHO, CLIENTE
// An element that is missing reads as empty; a value that does not convert raises a
// ConversionError when it is read.

class RespuestaEvento final
{
public:
    explicit RespuestaEvento(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    QString tipo() const { return m_nodo.texto(QStringLiteral("Tipo")); }
    int id() const { return m_nodo.entero(QStringLiteral("ID")); }
    QString detalle() const { return m_nodo.texto(QStringLiteral("Detalle")); }
    // The event's message.
    QString texto() const { return m_nodo.textoPropio(); }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaBitacora final
{
public:
    explicit RespuestaBitacora(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int cuantos() const { return m_nodo.entero(QStringLiteral("Cuantos")); }
    int eventoCount() const { return m_nodo.cuentaHijos(QStringLiteral("EVENTO")); }
    // From 0; an index outside the events raises an Error.
    RespuestaEvento evento(int indice) const
    {
        return RespuestaEvento(m_nodo.hijo(QStringLiteral("EVENTO"), indice));
    }
    // Whether Cuantos is above 0.
    bool hayEventos() const { return cuantos() > 0; }
    // The messages of the first Cuantos events, joined without a separator; when the service
    // counts more events than it sent, those it sent.
    QString textoEventos() const;

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaResultado final
{
public:
    explicit RespuestaResultado(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int txId() const { return m_nodo.entero(QStringLiteral("TX_ID")); }
    int txStatus() const { return m_nodo.entero(QStringLiteral("TX_STATUS")); }
    bool errores() const { return m_nodo.booleano(QStringLiteral("Errores")); }

private:
    NodoRespuestaXML m_nodo;
};

// BotonDialogoOK and BotonDialogoCLOSE; the close button has no URL.
class RespuestaBotonDialogo final
{
public:
    explicit RespuestaBotonDialogo(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    QString label() const { return m_nodo.texto(QStringLiteral("Label")); }
    QString caption() const { return m_nodo.texto(QStringLiteral("Caption")); }
    // The low 8 bits: non-zero when the button is shown.
    qint8 tipo() const { return m_nodo.enteroCorto(QStringLiteral("Tipo")); }
    QString url() const { return m_nodo.texto(QStringLiteral("URL")); }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaMensaje final
{
public:
    explicit RespuestaMensaje(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int verboId() const { return m_nodo.entero(QStringLiteral("VerboID")); }
    int tipo() const { return m_nodo.entero(QStringLiteral("Tipo")); }
    QString titulo() const { return m_nodo.texto(QStringLiteral("Titulo")); }
    int errorId() const { return m_nodo.entero(QStringLiteral("ErrorID")); }
    // The message body as HTML source.
    QString html() const { return m_nodo.hijo(QStringLiteral("HTML")).textoPropio(); }
    RespuestaBotonDialogo botonDialogoOK() const
    {
        return RespuestaBotonDialogo(m_nodo.hijo(QStringLiteral("BotonDialogoOK")));
    }
    RespuestaBotonDialogo botonDialogoCLOSE() const
    {
        return RespuestaBotonDialogo(m_nodo.hijo(QStringLiteral("BotonDialogoCLOSE")));
    }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaUrl final
{
public:
    explicit RespuestaUrl(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    QString despacho() const { return m_nodo.hijo(QStringLiteral("DESPACHO")).textoPropio(); }
    QString cliente() const { return m_nodo.hijo(QStringLiteral("CLIENTE")).textoPropio(); }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaSalida final
{
public:
    explicit RespuestaSalida(NodoRespuestaXML nodo)
        : m_nodo(std::move(nodo))
    {}
    int mensajeCount() const { return m_nodo.cuentaHijos(QStringLiteral("MENSAJE")); }
    RespuestaMensaje mensaje(int indice) const
    {
        return RespuestaMensaje(m_nodo.hijo(QStringLiteral("MENSAJE"), indice));
    }
    RespuestaUrl url() const { return RespuestaUrl(m_nodo.hijo(QStringLiteral("URL"))); }

private:
    NodoRespuestaXML m_nodo;
};

class RespuestaXML final
{
public:
    explicit RespuestaXML(NodoRespuestaXML raiz)
        : m_raiz(std::move(raiz))
    {}
    RespuestaBitacora bitacora() const { return RespuestaBitacora(m_raiz.hijo(QStringLiteral("BITACORA"))); }
    RespuestaResultado resultado() const
    {
        return RespuestaResultado(m_raiz.hijo(QStringLiteral("RESULTADO")));
    }
    RespuestaSalida salida() const { return RespuestaSalida(m_raiz.hijo(QStringLiteral("SALIDA"))); }

private:
    NodoRespuestaXML m_raiz;
};

// Reads the reply (see NodoRespuestaXML::cargaRespuesta for what it refuses).
RespuestaXML cargaRESPUESTA(const QString &texto);
bool hayEventosBitacora(const RespuestaXML &respuesta);
QString getTextoBitacora(const RespuestaXML &respuesta);
// The first MENSAJE of SALIDA with that VerboID; none without one.
std::optional<RespuestaMensaje> buscaMensajeVerbo(const RespuestaXML &respuesta, int verboId);

} // namespace cardo
