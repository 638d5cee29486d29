#pragma once

#include <QString>

#include <memory>

namespace cardo {

class XmlDocument;
class XmlNode;

// A read-only view of one element of a stamping service's reply, sharing the parsed document, so
// the document lives as long as any view of it. A view of an element that is missing reads as an
// empty element: no attributes, no text, no children. Every read looks the node up again.
class NodoRespuestaXML
{
public:
    NodoRespuestaXML() = default;

    // Whether the element is in the document.
    bool existe() const { return m_nodo != nullptr; }

    // The first child of that name; a view of a missing element when there is none.
    NodoRespuestaXML hijo(const QString &nombre) const;
    // The number of children of that name, and the one at an index counted from 0 in document
    // order; an index outside them raises an Error.
    int cuentaHijos(const QString &nombre) const;
    NodoRespuestaXML hijo(const QString &nombre, int indice) const;

    // The attribute's text; empty when it is absent.
    QString texto(const QString &atributo) const;
    // The attribute as a 32-bit integer; 0 when it is absent; a text that is not one raises a
    // ConversionError.
    int entero(const QString &atributo) const;
    // The attribute's low 8 bits, as a signed byte.
    qint8 enteroCorto(const QString &atributo) const;
    // "true" or "false" in any case, or a number (non-zero is true); false when it is absent; any
    // other text raises a ConversionError.
    bool booleano(const QString &atributo) const;
    // The element's own text; an element holding child elements cannot be read as text and raises
    // an Error.
    QString textoPropio() const;

    // Reads a reply whose document element must be RESPUESTA. Text over kMaxCaracteres, text that
    // is not well-formed XML (a declared external entity among its faults) and another document
    // element each raise an Error that says so.
    static NodoRespuestaXML cargaRespuesta(const QString &texto);

    // The longest reply read, in characters: the service's answers are short documents.
    static constexpr qsizetype kMaxCaracteres = 4 * 1024 * 1024;

private:
    NodoRespuestaXML(std::shared_ptr<const XmlDocument> documento, const XmlNode *nodo);

    std::shared_ptr<const XmlDocument> m_documento;
    const XmlNode *m_nodo = nullptr;
};

} // namespace cardo
