#include "appserver/core/reply_envelope.h"

namespace cardo {

QByteArray ReplyEnvelope::success(Envelope envelope, const JsonWriter &result)
{
    Q_ASSERT(result.isComplete());
    JsonWriter out;
    out.reserve(result.data().size() + 32);
    out.beginObject().name(QLatin1String("Result"));
    if (envelope == Envelope::A) {
        out.string(QLatin1String(result.data()));
    } else {
        out.fragment(result);
    }
    out.name(QLatin1String("Error")).boolean(false).endObject();
    return out.data();
}

QByteArray ReplyEnvelope::failure(Envelope envelope, const QString &message)
{
    JsonWriter out;
    out.beginObject();
    if (envelope == Envelope::A) {
        out.name(QLatin1String("Result")).string(message);
        out.name(QLatin1String("Error")).boolean(true);
    } else {
        out.name(QLatin1String("Result")).beginObject().endObject();
        out.name(QLatin1String("Error")).boolean(true);
        out.name(QLatin1String("ErrorDescription")).string(message);
    }
    out.endObject();
    return out.data();
}

} // namespace cardo
