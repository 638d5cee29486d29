/*
 * Turns reply bytes into JSON objects and checked values. Parsing goes through sdkParse, which
 * picks a parser by size and rejects empty or invalid text; small helpers then take the members
 * out and check their kinds. A reply of the wrong shape raises BadReply, while an envelope whose
 * "Error" is true raises Reported with the server's own words. With a LongTextsHandle, long texts
 * may stay outside the document, so the caller must keep the handle while it reads them.
 */
#include "server_api/codec/rest_sdk.h"
#include "server_api/codec/json_values.h"

#include "server_api/codec/server_error.h"
#include "server_api/codec/wire_json_parser.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace cardo {

namespace {

[[noreturn]] void sdkBadReply(const QString &message)
{
    throw ServerError(ServerError::Kind::BadReply, message);
}

[[noreturn]] void sdkWrongKind(QLatin1String member, const char *expected)
{
    sdkBadReply(QStringLiteral("El miembro \"%1\" de la respuesta del servidor no es %2")
                    .arg(member, QString::fromUtf8(expected)));
}

// QJsonObject::value gives Undefined for an absent member, so a missing member is told apart from
// one holding null, which passes here and is left to the caller's kind check.
QJsonValue sdkMember(const QJsonObject &object, QLatin1String member)
{
    const QJsonValue value = object.value(member);
    if (value.isUndefined()) {
        sdkBadReply(QStringLiteral("A la respuesta del servidor le falta el miembro \"%1\"").arg(member));
    }
    return value;
}

QString sdkTextMember(const QJsonObject &object, QLatin1String member)
{
    const QJsonValue value = sdkMember(object, member);
    if (!value.isString()) {
        sdkWrongKind(member, "un texto");
    }
    return wireText(value);
}

// "Error" is a JSON Boolean or a text holding exactly "true" or "false".
bool sdkErrorFlag(const QJsonObject &object)
{
    const QLatin1String member("Error");
    const QJsonValue value = sdkMember(object, member);
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isString()) {
        const QString text = value.toString();
        if (text == QLatin1String("true")) {
            return true;
        }
        if (text == QLatin1String("false")) {
            return false;
        }
    }
    // Reached by null, numbers and other spellings such as "True" or "1", which are refused rather
    // than taken as either answer. The call does not return, so no value is needed here.
    sdkWrongKind(member, "un valor lógico (true o false)");
}

// A server that reports a failure without words still gets a message the user can read.
QString sdkServerMessage(const QString &message)
{
    if (message.trimmed().isEmpty()) {
        return QStringLiteral("El servidor informó un error sin descripción");
    }
    return message;
}

// A text the caller gives up (moved in, not shared) has its packets decoded where they are.
QJsonDocument sdkParse(QByteArray text, const char *what, LongTextsHandle *longTexts = nullptr,
                       int variantDepth = 0)
{
    // Cleared before anything can fail, so that a short or empty reply does not leave an earlier
    // reply's texts in the handle.
    if (longTexts != nullptr) {
        longTexts->reset();
    }
    if (text.trimmed().isEmpty()) {
        sdkBadReply(QStringLiteral("%1 está vacía").arg(QString::fromUtf8(what)));
    }
    QJsonDocument document;
    if (text.size() >= kLargeJsonBytes &&
        (longTexts != nullptr ? parseLargeJson(std::move(text), document, longTexts, variantDepth)
                              : parseLargeJson(text, document))) {
        return document;
    }
    // A short reply is parsed with its "\/" escapes undone first (a data packet of a few rows is
    // one such text); a bad one is parsed again as it came, so that the position is its own.
    QJsonParseError error;
    document =
        text.size() < kLargeJsonBytes ? parseWireJson(text, &error) : QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError && text.size() < kLargeJsonBytes) {
        document = QJsonDocument::fromJson(text, &error);
    }
    if (error.error != QJsonParseError::NoError) {
        sdkBadReply(QStringLiteral("%1 no es un texto JSON válido (posición %2)")
                        .arg(QString::fromUtf8(what))
                        .arg(error.offset));
    }
    return document;
}

QJsonObject sdkReplyObject(QByteArray reply, LongTextsHandle *longTexts, int variantDepth)
{
    const QJsonDocument document =
        sdkParse(std::move(reply), "La respuesta del servidor", longTexts, variantDepth);
    if (!document.isObject()) {
        sdkBadReply(QStringLiteral("La respuesta del servidor no es un objeto JSON"));
    }
    return document.object();
}

} // namespace

QJsonObject parseReplyObject(const QByteArray &reply)
{
    return parseReplyObject(reply, nullptr);
}

QJsonObject parseReplyObject(const QByteArray &reply, LongTextsHandle *longTexts)
{
    return sdkReplyObject(reply, longTexts, 0);
}

QString responseHandling(const QByteArray &reply)
{
    const QJsonObject envelope = parseReplyObject(reply);
    // Read before the flag because it holds either the result or the error message; a missing or
    // non-text "Result" is therefore a BadReply even when "Error" is true.
    const QString result = sdkTextMember(envelope, QLatin1String("Result"));
    if (sdkErrorFlag(envelope)) {
        throw ServerError(ServerError::Kind::Reported, sdkServerMessage(result));
    }
    return result;
}

QJsonObject responseHandlingSj(const QByteArray &reply)
{
    return responseHandlingSj(reply, nullptr);
}

QJsonObject responseHandlingSj(const QByteArray &reply, LongTextsHandle *longTexts)
{
    // The copy shares its data with the caller's reply, which stays the caller's; one that is done
    // with its reply can move it in and reach the overload below.
    return responseHandlingSj(QByteArray(reply), longTexts);
}

QJsonObject responseHandlingSj(QByteArray &&reply, LongTextsHandle *longTexts)
{
    // The members of "Result" are read by the reply readers, which take variant objects kept
    // out of the document.
    const QJsonObject envelope = sdkReplyObject(std::move(reply), longTexts, 2);
    // The flag is read before "Result": a failed operation may send any "Result", null included,
    // and its message must reach the user.
    if (sdkErrorFlag(envelope)) {
        // Unlike in responseHandling, the message has its own member, read only on failure, so a
        // successful reply may lack it.
        const QString description = sdkTextMember(envelope, QLatin1String("ErrorDescription"));
        throw ServerError(ServerError::Kind::Reported, sdkServerMessage(description));
    }
    const QLatin1String member("Result");
    const QJsonValue result = sdkMember(envelope, member);
    if (!result.isObject()) {
        sdkWrongKind(member, "un objeto");
    }
    return result.toObject();
}

WriteReply jsonToResponse(const QString &resultText)
{
    // There are two layers of text: the outer object carries "Reconcile" as a string that is
    // itself JSON, as in {"ErrorCount":"0","Reconcile":"[]"}, so that string is parsed again. A
    // blank "Reconcile" raises BadReply; an empty array must come as "[]".
    const QJsonDocument document = sdkParse(resultText.toUtf8(), "La respuesta de grabación del servidor");
    if (!document.isObject()) {
        sdkBadReply(QStringLiteral("La respuesta de grabación del servidor no es un objeto JSON"));
    }
    const QJsonObject object = document.object();
    WriteReply reply;
    const QLatin1String errorCount("ErrorCount");
    reply.errorCount = readReplyInteger(sdkMember(object, errorCount), errorCount);
    const QLatin1String reconcileMember("Reconcile");
    const QString reconcileText = sdkTextMember(object, reconcileMember);
    const QJsonDocument reconcile = sdkParse(reconcileText.toUtf8(), "El texto de \"Reconcile\"");
    if (!reconcile.isArray()) {
        sdkWrongKind(reconcileMember, "el texto de un arreglo JSON");
    }
    reply.reconcile = reconcile.array();
    return reply;
}

int readReplyInteger(const QJsonValue &value, QLatin1String memberName)
{
    // Both limits fit a double exactly, so the range test is exact and the cast cannot overflow:
    // 3.0 passes as 3, while 3.5 and 2147483648 are refused.
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && number >= kMin && number <= kMax) {
            return int(number);
        }
        // Shown with 17 digits so that the refused value stays recognizable: six would print
        // 2147483648 as 2.14748e+09.
        sdkBadReply(QStringLiteral("El miembro \"%1\" de la respuesta del servidor no es un número entero "
                                   "de 32 bits: %2")
                        .arg(memberName)
                        .arg(number, 0, 'g', 17));
    }
    if (value.isString()) {
        const QString text = value.toString();
        qsizetype i = 0;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
            ++i;
        }
        // Digits are checked by hand because toInt would also accept spaces around the number. An
        // empty text or a lone sign leaves digits false.
        bool digits = i < text.size();
        for (qsizetype j = i; j < text.size(); ++j) {
            digits = digits && text[j] >= u'0' && text[j] <= u'9';
        }
        bool ok = false;
        // ok stays false when digits is false, and toInt clears it on overflow: "+12" gives 12,
        // while "2147483648" goes on to the error.
        const int number = digits ? text.toInt(&ok, 10) : 0;
        if (ok) {
            return number;
        }
        // The text is cut to 40 characters so that a long one does not swamp the message.
        sdkBadReply(QStringLiteral("El miembro \"%1\" de la respuesta del servidor no es un número entero "
                                   "de 32 bits: '%2'")
                        .arg(memberName, text.left(40)));
    }
    sdkWrongKind(memberName, "un número entero");
}

} // namespace cardo
