/*
 * Reads a reply's values one named member at a time. The constructor settles on a single JSON
 * object whichever envelope the reply came in; after that a reader fetches its value through
 * member, checks or converts it, and reports a mismatch through fail with the names of the
 * operation and the member. The readers are const and change nothing they share, so they may be
 * called in any order and more than once.
 */
#include "server_api/core/reply_members.h"

#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/server_error.h"

#include "foundation/number_format.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace cardo {

// Keeps its own copy of the object together with the handle of its long texts, so the members can
// still be read after the reply is gone. The operation's name is stored before the checks because
// their errors quote it.
ReplyMembers::ReplyMembers(const OperationReply &reply)
    : m_operation(reply.operation != nullptr ? QString(reply.operation->name)
                                             : QStringLiteral("(sin operación)"))
    , m_object(reply.object)
    , m_longTexts(reply.longTexts)
{
    const bool shapeOk = reply.operation != nullptr && (reply.operation->reply == ReplyShape::OutParameters ||
                                                        reply.operation->reply == ReplyShape::Scalar);
    if (!shapeOk || reply.envelope == Envelope::None) {
        Q_ASSERT_X(false, "ReplyMembers", "a reply of another shape or envelope");
        throw ServerError(ServerError::Kind::BadReply,
                          QStringLiteral("La respuesta de %1 no es válida: la operación no devuelve "
                                         "parámetros de salida")
                              .arg(m_operation));
    }
    if (reply.envelope == Envelope::A) {
        QJsonParseError error;
        const QJsonDocument document = parseWireJson(reply.text.toUtf8(), &error);
        // An array parses without error but has no named members, so it is refused together with
        // text that is not JSON.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            throw ServerError(ServerError::Kind::BadReply,
                              QStringLiteral("La respuesta de %1 no es válida: el texto de \"Result\" no "
                                             "es un objeto JSON")
                                  .arg(m_operation));
        }
        m_object = document.object();
        // The handle belonged to the object just replaced; the parsed one holds its texts itself.
        m_longTexts.reset();
    }
}

QJsonValue ReplyMembers::member(const char *name) const
{
    const QJsonValue value = m_object.value(QLatin1String(name));
    // Undefined means absent. A member that is null is present and is returned, leaving it to the
    // reader to accept or refuse it.
    if (value.isUndefined()) {
        throw ServerError(ServerError::Kind::BadReply,
                          QStringLiteral("A la respuesta de %1 le falta el miembro \"%2\"")
                              .arg(m_operation, QLatin1String(name)));
    }
    return value;
}

void ReplyMembers::fail(const char *name, const QString &what) const
{
    // The three values are put in by one call, so a "%1" inside what is kept as text and not
    // filled in again.
    throw ServerError(ServerError::Kind::BadReply,
                      QStringLiteral("El miembro \"%1\" de la respuesta de %2 no es válido: %3")
                          .arg(QLatin1String(name), m_operation, what));
}

int ReplyMembers::integer(const char *name) const
{
    const QJsonValue value = member(name);
    try {
        // The codec's error is dropped for one that names the member and the expected range;
        // 2147483648, one above the largest 32-bit integer, is such a case.
        return readReplyInteger(value, QLatin1String(name));
    } catch (const ServerError &) {
        fail(name, QStringLiteral("se esperaba un número entero de 32 bits"));
    }
}

bool ReplyMembers::boolean(const char *name) const
{
    const QJsonValue value = member(name);
    // toBool gives false for anything that is not a Boolean, so without this check the text "true"
    // would be read as false.
    if (!value.isBool()) {
        fail(name, QStringLiteral("se esperaba un valor lógico (true o false)"));
    }
    return value.toBool();
}

double ReplyMembers::floating(const char *name) const
{
    const QJsonValue value = member(name);
    double number = 0;
    if (value.isDouble()) {
        // Takes a JSON number as it is; otherwise only a string reaches the text conversion, with
        // blanks around it removed. Both 12.5 and " 12.5 " give 12.5. The finite check below
        // covers both ways.
        number = value.toDouble();
    } else if (!value.isString() || !tryWireTextToFloat(value.toString().trimmed(), number)) {
        fail(name, QStringLiteral("se esperaba un número"));
    }
    if (!std::isfinite(number)) {
        fail(name, QStringLiteral("se esperaba un número finito"));
    }
    return number;
}

QString ReplyMembers::text(const char *name) const
{
    const QJsonValue value = member(name);
    // Without this check a number or a null could pass for an empty text.
    if (!value.isString()) {
        fail(name, QStringLiteral("se esperaba un texto"));
    }
    return wireText(value);
}

DateTime ReplyMembers::date(const char *name) const
{
    const QJsonValue value = member(name);
    // toString gives an empty text for a value that is not a string, and the empty text stands for
    // the zero date-time, so a number or a null would otherwise pass as a valid date.
    if (!value.isString()) {
        fail(name, QStringLiteral("se esperaba el texto de una fecha"));
    }
    try {
        return jsonToDate(value.toString());
    } catch (const Error &e) {
        fail(name, e.message());
    }
}

OleVariant ReplyMembers::stream(const char *name) const
{
    const QJsonValue value = member(name);
    // A JSON null is refused too: in this form Null arrives as an array holding the text "NULL".
    if (!value.isArray()) {
        fail(name, QStringLiteral("se esperaba un arreglo"));
    }
    try {
        return jsonToOleVariantStream(value);
    } catch (const Error &e) {
        fail(name, e.message());
    }
}

OleVariant ReplyMembers::variantArray(const char *name, VarType elementType) const
{
    const QJsonValue value = member(name);
    if (!value.isArray()) {
        fail(name, QStringLiteral("se esperaba un arreglo"));
    }
    try {
        return jsonToVarArray(value, elementType);
    } catch (const Error &e) {
        fail(name, e.message());
    }
}

OleVariant ReplyMembers::variant(const char *name) const
{
    const QJsonValue value = member(name);
    try {
        // No check of the JSON kind comes first; the conversion itself decides what is a variant
        // object.
        return jsonToOleVariant(value);
    } catch (const ServerError &e) {
        fail(name, e.message());
    }
}

VelaParams ReplyMembers::parameterList(const char *name) const
{
    // Called outside the try because its failures already name the member.
    const OleVariant values = variant(name);
    if (values.dimCount() != 2) {
        fail(name, QStringLiteral("se esperaba una lista de parámetros"));
    }
    try {
        // Filled as a local and returned only when complete, so a failure leaves the caller no
        // half-loaded list.
        VelaParams params;
        params.setVarValues(values);
        return params;
    } catch (const Error &e) {
        fail(name, e.message());
    }
}

OleVariant ReplyMembers::nestedArray(const char *name, VarType elementType) const
{
    const QJsonValue value = member(name);
    if (!value.isArray()) {
        fail(name, QStringLiteral("se esperaba un arreglo"));
    }
    try {
        // Nested and plain arrays both pass the array check, so the form is chosen by the reader
        // called, not detected from the JSON. Use the one that matches the member's kind in the
        // operation's row.
        return jsonToVarArrayC(value, elementType);
    } catch (const Error &e) {
        fail(name, e.message());
    }
}

} // namespace cardo
