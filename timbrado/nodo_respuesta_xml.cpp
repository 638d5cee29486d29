#include "timbrado/nodo_respuesta_xml.h"

#include "foundation/error.h"
#include "foundation/xml_document.h"
#include "foundation/xml_node.h"

namespace cardo {

namespace {

[[noreturn]] void nodoRespuestaNoEntero(const QString &atributo, const QString &texto)
{
    throw ConversionError(
        QStringLiteral("'%1' no es un valor entero válido (atributo %2)").arg(texto, atributo));
}

} // namespace

NodoRespuestaXML::NodoRespuestaXML(std::shared_ptr<const XmlDocument> documento, const XmlNode *nodo)
    : m_documento(std::move(documento))
    , m_nodo(nodo)
{}

NodoRespuestaXML NodoRespuestaXML::hijo(const QString &nombre) const
{
    for (int i = 0; m_nodo != nullptr && i < m_nodo->childCount(); ++i) {
        if (m_nodo->child(i)->name() == nombre) {
            return {m_documento, m_nodo->child(i)};
        }
    }
    return {m_documento, nullptr};
}

int NodoRespuestaXML::cuentaHijos(const QString &nombre) const
{
    int n = 0;
    for (int i = 0; m_nodo != nullptr && i < m_nodo->childCount(); ++i) {
        n += m_nodo->child(i)->name() == nombre ? 1 : 0;
    }
    return n;
}

NodoRespuestaXML NodoRespuestaXML::hijo(const QString &nombre, int indice) const
{
    int n = 0;
    for (int i = 0; m_nodo != nullptr && i < m_nodo->childCount(); ++i) {
        if (m_nodo->child(i)->name() == nombre && n++ == indice) {
            return {m_documento, m_nodo->child(i)};
        }
    }
    throw Error(QStringLiteral("No hay elemento %1 número %2 en la respuesta del Sistema de Timbrado.")
                    .arg(nombre)
                    .arg(indice));
}

QString NodoRespuestaXML::texto(const QString &atributo) const
{
    return m_nodo == nullptr ? QString() : m_nodo->attribute(atributo).value_or(QString());
}

int NodoRespuestaXML::entero(const QString &atributo) const
{
    if (m_nodo == nullptr) {
        return 0;
    }
    const std::optional<QString> valor = m_nodo->attribute(atributo);
    if (!valor) {
        return 0;
    }
    bool ok = false;
    const int n = valor->trimmed().toInt(&ok, 10);
    if (!ok) {
        nodoRespuestaNoEntero(atributo, *valor);
    }
    return n;
}

qint8 NodoRespuestaXML::enteroCorto(const QString &atributo) const
{
    return qint8(quint8(quint32(entero(atributo)) & 0xFFu));
}

bool NodoRespuestaXML::booleano(const QString &atributo) const
{
    const QString valor = texto(atributo).trimmed();
    if (valor.isEmpty() && (m_nodo == nullptr || !m_nodo->attribute(atributo))) {
        return false;
    }
    if (valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (valor.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    bool ok = false;
    const qint64 n = valor.toLongLong(&ok, 10);
    if (!ok) {
        throw ConversionError(
            QStringLiteral("'%1' no es un valor booleano válido (atributo %2)").arg(valor, atributo));
    }
    return n != 0;
}

QString NodoRespuestaXML::textoPropio() const
{
    if (m_nodo == nullptr) {
        return {};
    }
    if (m_nodo->childCount() > 0) {
        throw Error(
            QStringLiteral("El elemento %1 de la respuesta del Sistema de Timbrado contiene elementos "
                           "en lugar de texto.")
                .arg(m_nodo->name()));
    }
    return m_nodo->text();
}

NodoRespuestaXML NodoRespuestaXML::cargaRespuesta(const QString &texto)
{
    if (texto.size() > kMaxCaracteres) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado es demasiado grande (%1 caracteres; "
                                   "el máximo es %2).")
                        .arg(texto.size())
                        .arg(kMaxCaracteres));
    }
    std::shared_ptr<const XmlDocument> documento = XmlDocument::parse(texto);
    if (documento->root()->name() != QLatin1String("RESPUESTA")) {
        throw Error(QStringLiteral("La respuesta del Sistema de Timbrado no es un documento RESPUESTA "
                                   "(su elemento raíz es %1).")
                        .arg(documento->root()->name()));
    }
    const XmlNode *raiz = documento->root();
    return {std::move(documento), raiz};
}

} // namespace cardo
