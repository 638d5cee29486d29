#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

#include <memory>

namespace cardo {

// Reading the replies of the server. Every reply is one JSON object, the envelope, sent as UTF-8
// (the JSON standard). A reply that is not the envelope asked for raises ServerError (BadReply)
// naming what was wrong, and nothing of it is returned; a reply that reports a failure raises
// ServerError (Reported) with the server's message.

class LongTexts;

// The reply parsed as one JSON object. With longTexts, its long Base64 texts stay out of the
// object (see parseWireJson), readable while the handle lives.
QJsonObject parseReplyObject(const QByteArray &reply);
QJsonObject parseReplyObject(const QByteArray &reply, std::shared_ptr<const LongTexts> *longTexts);

// Envelope A: "Result" is a text (the operation's result as JSON text, or the error message),
// "Error" a Boolean or the text "true" or "false". Returns the text of "Result".
QString responseHandling(const QByteArray &reply);

// Envelope B: "Result" is an object, "Error" as in envelope A, "ErrorDescription" the message when
// "Error" is true. Returns the "Result" object. A failure is raised whatever "Result" holds, even
// null. With longTexts, the long variant objects among the members of "Result" stay out of it as
// well (see kLongVariantBytes), for jsonToOleVariant to read.
QJsonObject responseHandlingSj(const QByteArray &reply);
QJsonObject responseHandlingSj(const QByteArray &reply, std::shared_ptr<const LongTexts> *longTexts);
// The same over a reply the caller gives up: its packets are decoded where they lie in it, so that
// a packet's bytes need no buffer beside the reply's (see parseLargeJson).
QJsonObject responseHandlingSj(QByteArray &&reply, std::shared_ptr<const LongTexts> *longTexts);

// The write reply that travels as the text of an envelope A's "Result".
struct WriteReply final
{
    int errorCount = 0;
    // The reconcile data of the rejected rows; empty when nothing was rejected.
    QJsonArray reconcile;
};
WriteReply jsonToResponse(const QString &resultText);

// A member that holds a count (such as "ErrorCount"): a JSON number without a fraction or a text of
// decimal digits with an optional sign, within 32 bits. memberName names it in the error.
int readReplyInteger(const QJsonValue &value, QLatin1String memberName);

} // namespace cardo
