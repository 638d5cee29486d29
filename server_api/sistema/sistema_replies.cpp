/*
 * Turns members of a reply object into a text, a Boolean, a byte stream or a parameter list, and
 * reports whatever does not fit as a ServerError of kind BadReply. The first three readers fetch
 * their member through sistemaMember, which settles whether it is there at all, and then test its
 * JSON kind. The failures they find go through sistemaBadMember, so they share one wording.
 */
#include "server_api/sistema/sistema_replies.h"

#include "server_api/codec/json_values.h"
#include "server_api/codec/server_error.h"

#include <QJsonValue>

namespace cardo {

namespace {

QString sistemaOperationName(const OperationReply &reply)
{
    // A reply may carry no operation; the fixed text then takes the name's place, so building an
    // error message never dereferences null.
    return reply.operation != nullptr ? QString(reply.operation->name) : QStringLiteral("(sin operación)");
}

QJsonValue sistemaMember(const OperationReply &reply, const char *name)
{
    const QJsonValue value = reply.object.value(QLatin1String(name));
    // Undefined means the key is absent. A member that is present as JSON null passes here and is
    // refused later by the reader's own kind test.
    if (value.isUndefined()) {
        throw ServerError(ServerError::Kind::BadReply,
                          QStringLiteral("A la respuesta de %1 le falta el miembro \"%2\"")
                              .arg(sistemaOperationName(reply), QLatin1String(name)));
    }
    return value;
}

[[noreturn]] void sistemaBadMember(const OperationReply &reply, const char *name, const QString &what)
{
    throw ServerError(ServerError::Kind::BadReply,
                      QStringLiteral("El miembro \"%1\" de la respuesta de %2 no es válido: %3")
                          .arg(QLatin1String(name), sistemaOperationName(reply), what));
}

} // namespace

QString sistemaReplyText(const OperationReply &reply, const char *name)
{
    const QJsonValue value = sistemaMember(reply, name);
    if (value.isString()) {
        return wireText(value);
    }
    if (value.isBool()) {
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    if (value.isDouble()) {
        // Seventeen significant digits are enough to tell any two doubles apart, and 'g' drops
        // trailing zeros: 1024 gives "1024".
        return QString::number(value.toDouble(), 'g', 17);
    }
    sistemaBadMember(reply, name, QStringLiteral("se esperaba un texto"));
}

bool sistemaReplyTextBoolean(const OperationReply &reply, const char *name)
{
    const QJsonValue value = sistemaMember(reply, name);
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    sistemaBadMember(reply, name, QStringLiteral("se esperaba un valor lógico (true o false)"));
}

OleVariant sistemaReplyByteStream(const OperationReply &reply, const char *name)
{
    const QJsonValue value = sistemaMember(reply, name);
    if (!value.isArray()) {
        sistemaBadMember(reply, name, QStringLiteral("se esperaba un arreglo"));
    }
    try {
        return jsonToOleVariantStream(value);
    } catch (const ServerError &e) {
        // Raised again with the member and the operation named, and as BadReply whatever kind the
        // codec gave it.
        sistemaBadMember(reply, name, e.message());
    }
}

OleVariant sistemaReplyParameterList(const OperationReply &reply)
{
    try {
        return jsonToVelaParams(reply.object);
    } catch (const ServerError &e) {
        throw ServerError(ServerError::Kind::BadReply, QStringLiteral("La respuesta de %1 no es válida: %2")
                                                           .arg(sistemaOperationName(reply), e.message()));
    }
}

} // namespace cardo
