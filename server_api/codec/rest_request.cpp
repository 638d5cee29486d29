/*
 * Builds a request body as one JSON object: the constructor opens it, the adders go through
 * addMember to write a name and then its value, and finish closes it before body is read.
 */
#include "server_api/codec/rest_request.h"

namespace cardo {

RestRequest::RestRequest()
{
    m_writer.beginObject();
}

RestRequest &RestRequest::addInteger(QLatin1String name, qint64 value)
{
    // digits must outlive the call below, as QLatin1String only points at its bytes.
    const QByteArray digits = QByteArray::number(value);
    addMember(name).string(QLatin1String(digits));
    return *this;
}

RestRequest &RestRequest::addText(QLatin1String name, QStringView value)
{
    addMember(name).string(value);
    return *this;
}

RestRequest &RestRequest::addBoolean(QLatin1String name, bool value)
{
    addMember(name).boolean(value);
    return *this;
}

JsonWriter &RestRequest::addMember(QLatin1String name)
{
    Q_ASSERT_X(!m_writer.isComplete(), "RestRequest", "a member added after finish()");
    Q_ASSERT_X(m_writer.depth() == 1 && !m_writer.expectsValue(), "RestRequest",
               "the previous member's value is missing or unfinished");
    m_names.append(QString(name));
    return m_writer.name(name);
}

void RestRequest::finish()
{
    // Without this test a repeated finish would be a second endObject, which the writer treats as
    // misuse.
    if (!m_writer.isComplete()) {
        m_writer.endObject();
    }
}

const QByteArray &RestRequest::body() const
{
    Q_ASSERT_X(m_writer.isComplete(), "RestRequest", "body() of an unfinished request");
    return m_writer.data();
}

} // namespace cardo
