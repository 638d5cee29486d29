/*
 * Turns an opened reply into the value that its operation promises. A decoder first has decExpect
 * match the reply with the operation's row and envelope, then converts "Result" with the codec,
 * and decGuard rewords the codec's errors so that they name the operation. The answers of saves
 * take a second path: resultadoGrabacion reads the count and the packet from a ReplyMembers, and
 * compruebaGrabacion accepts a count of errors only when renglonesRechazados finds refused rows to
 * show for it. No state is kept between calls.
 */
#include "server_api/core/reply_decoding.h"

#include "server_api/codec/json_values.h"
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/server_error.h"
#include "foundation/data_packet.h"
#include "foundation/data_set_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace cardo {

namespace {

QString decOperationName(const OperationReply &reply)
{
    return reply.operation != nullptr ? QString(reply.operation->name) : QStringLiteral("(sin operación)");
}

[[noreturn]] void decBad(const OperationReply &reply, const QString &what)
{
    throw ServerError(
        ServerError::Kind::BadReply,
        QStringLiteral("La respuesta de %1 no es válida: %2").arg(decOperationName(reply), what));
}

// The decoder must match the operation's row and the module's envelope.
void decExpect(const OperationReply &reply, ReplyShape shape, Envelope envelope)
{
    // A reply without an operation counts as a wrong shape. Envelope::None as the expected
    // envelope means that any will do, which decodeFunctionValue uses because it branches on the
    // envelope itself.
    const bool shapeOk = reply.operation != nullptr && reply.operation->reply == shape;
    const bool envelopeOk = envelope == Envelope::None || reply.envelope == envelope;
    if (!shapeOk || !envelopeOk) {
        // The assertion stops debug builds only. In a release build it compiles to nothing and the
        // BadReply below is what ends the call.
        Q_ASSERT_X(false, "reply decoding", "a decoder of another reply shape or envelope");
        decBad(reply, QStringLiteral("la operación no devuelve esa forma de resultado"));
    }
}

// The text of an envelope A's "Result" parsed as JSON.
QJsonValue decParsedText(const OperationReply &reply)
{
    // Tested before parsing so that the message says the text is empty instead of giving a parse
    // position. Trimming serves the test alone: the parser gets the text as it came, so its error
    // offset counts from the real start.
    if (reply.text.trimmed().isEmpty()) {
        decBad(reply, QStringLiteral("el texto de \"Result\" está vacío"));
    }
    QJsonParseError error;
    const QJsonDocument document = parseWireJson(reply.text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        decBad(reply,
               QStringLiteral("el texto de \"Result\" no es JSON válido (posición %1)").arg(error.offset));
    }
    if (document.isArray()) {
        return document.array();
    }
    return document.object();
}

// A decoder of the codec, its error put in the operation's words.
template <typename Decode> auto decGuard(const OperationReply &reply, Decode decode)
{
    // Only errors that mean a malformed reply are reworded; a ServerError of another kind goes on
    // unchanged. Since decBad raises BadReply itself, a call to it from inside decode would be
    // caught here and name the operation twice, so the decoders do their own checks outside the
    // guard.
    try {
        return decode();
    } catch (const ServerError &e) {
        if (e.kind() != ServerError::Kind::BadReply) {
            throw;
        }
        decBad(reply, e.message());
    } catch (const ConversionError &e) {
        decBad(reply, e.message());
    } catch (const VariantArrayError &e) {
        decBad(reply, e.message());
    }
}

} // namespace

OleVariant decodeFunctionValue(const OperationReply &reply)
{
    decExpect(reply, ReplyShape::FunctionValue, Envelope::None);
    if (reply.envelope == Envelope::A) {
        const QJsonValue value = decParsedText(reply);
        return decGuard(reply, [&] { return jsonToOleVariant(value); });
    }
    // The "Result" object was already opened with the envelope, so there is no text to parse on
    // this branch.
    return decGuard(reply, [&] { return jsonToOleVariant(reply.object); });
}

VelaParams decodeParameterList(const OperationReply &reply)
{
    // The shape check and the guarded conversion both happen in this call, so what is left here is
    // to test the dimensions and load the list.
    const OleVariant values = decodeFunctionValue(reply);
    if (values.dimCount() != 2) {
        decBad(reply, QStringLiteral("se esperaba una lista de parámetros"));
    }
    return decGuard(reply, [&] {
        VelaParams params;
        params.setVarValues(values);
        return params;
    });
}

OleVariant decodeVariantArray(const OperationReply &reply, VarType elementType)
{
    decExpect(reply, ReplyShape::VariantArray, Envelope::A);
    const QJsonValue value = decParsedText(reply);
    // The element conversions run inside the guard, so an element that does not convert to
    // elementType is reported as a bad reply of this operation.
    return decGuard(reply, [&] { return jsonToVarArray(value, elementType); });
}

OleVariant decodeMatrix(const OperationReply &reply, VarType elementType)
{
    decExpect(reply, ReplyShape::Matrix, Envelope::A);
    const QJsonValue value = decParsedText(reply);
    return decGuard(reply, [&] { return jsonToVarMatrix(value, elementType); });
}

bool decodeBooleanMember(const OperationReply &reply, const char *member)
{
    decExpect(reply, ReplyShape::BooleanMember, Envelope::A);
    const QJsonValue value = decParsedText(reply);
    const QLatin1String name(member);
    const QJsonValue flag = value.toObject().value(name);
    // toObject gives an empty object for anything that is not one, so an array in "Result" and an
    // object without the member end in the same message. A member that is null does exist, and
    // fails the Boolean check below instead.
    if (!value.isObject() || flag.isUndefined()) {
        decBad(reply, QStringLiteral("le falta el miembro \"%1\"").arg(name));
    }
    if (!flag.isBool()) {
        decBad(reply, QStringLiteral("el miembro \"%1\" no es un valor lógico (true o false)").arg(name));
    }
    return flag.toBool();
}

WriteResult decodeWriteReply(const OperationReply &reply)
{
    decExpect(reply, ReplyShape::WriteReply, Envelope::A);
    return decGuard(reply, [&] {
        const WriteReply written = jsonToResponse(reply.text);
        WriteResult result;
        result.errorCount = written.errorCount;
        // An empty array is skipped because the stream form would read it as Empty, while the
        // result must stay Null when nothing was rejected.
        if (!written.reconcile.isEmpty()) {
            result.reconcile = jsonToOleVariantStream(written.reconcile);
        }
        return result;
    });
}

int renglonesRechazados(const OleVariant &reconcile)
{
    // Null, Empty and a server's text are not byte arrays and count as no rows without a decoding
    // attempt.
    if (!reconcile.isByteArray()) {
        return 0;
    }
    try {
        const PacketContent content = DataPacket::decode(reconcile.toByteArray());
        return content.kind == PacketKind::Reconcile ? int(content.recordIds.size()) : 0;
    } catch (const DataSetError &) {
        // Bytes that are no readable packet list no rows, so with a count above 0
        // compruebaGrabacion raises instead of letting the save pass.
        return 0;
    }
}

void compruebaGrabacion(int errorCount, const OleVariant &reconcile)
{
    // The two counts need not agree; one listed row is enough. A count of 3 with a packet of 1 row
    // returns, 3 with Null raises, and 0 returns without looking at reconcile.
    if (errorCount <= 0 || renglonesRechazados(reconcile) > 0) {
        return;
    }
    // Only a single string is taken as the server's own message. One made of blanks is empty once
    // trimmed, and the general message replaces it.
    const bool esTexto =
        !reconcile.isArray() && (reconcile.basicType() == varOleStr || reconcile.basicType() == varString ||
                                 reconcile.basicType() == varUString);
    const QString texto = esTexto ? reconcile.toString().trimmed() : QString();
    throw ServerError(ServerError::Kind::Reported,
                      texto.isEmpty() ? QString::fromUtf8("El servidor no grabó los cambios") : texto);
}

OleVariant resultadoGrabacion(const ReplyMembers &reply, int &errorCount, const char *conteo,
                              const char *resultado)
{
    // A missing count raises before errorCount is touched; a missing packet raises after it was
    // set. When this returns with a count above 0, the packet lists at least one refused row.
    errorCount = reply.integer(conteo);
    OleVariant reconcile = reply.variant(resultado);
    compruebaGrabacion(errorCount, reconcile);
    return reconcile;
}

// Returns the very reference it was given, so the check can wrap an argument in place. The result
// lives no longer than that argument: do not keep it when a temporary was passed.
const OleVariant &exigeElementos(const OleVariant &arreglo, int minimo, QLatin1String operacion)
{
    // The size comes from the bounds: 0 to 4 is 5 elements, 0 to -1 is none. Anything but a
    // one-dimensional array gets -1, which fails even a minimum of 0 and is shown as 0 in the
    // message.
    const int tiene =
        arreglo.isArray() && arreglo.dimCount() == 1 ? arreglo.highBound() - arreglo.lowBound() + 1 : -1;
    if (tiene < minimo) {
        throw ServerError(ServerError::Kind::BadReply,
                          QString::fromUtf8("La respuesta de %1 trae %2 de los %3 valores que debe")
                              .arg(operacion)
                              .arg(std::max(tiene, 0))
                              .arg(minimo));
    }
    return arreglo;
}

QString decodeText(const OperationReply &reply)
{
    decExpect(reply, ReplyShape::Text, Envelope::A);
    // Not parsed as JSON, so an empty text is a valid result here.
    return reply.text;
}

OleVariant decodeStream(const OperationReply &reply)
{
    decExpect(reply, ReplyShape::Stream, Envelope::A);
    const QJsonValue value = decParsedText(reply);
    // An object also parses without error, so it has to be refused here before the stream
    // conversion.
    if (!value.isArray()) {
        decBad(reply, QStringLiteral("se esperaba un arreglo"));
    }
    return decGuard(reply, [&] { return jsonToOleVariantStream(value); });
}

} // namespace cardo
