#pragma once

#include "server_api/codec/json_writer.h"
#include "server_api/codec/server_module.h"

#include <QByteArray>
#include <QString>

namespace cardo {

// The reply bodies of the server, written with the codec's ordered writer (pure ASCII):
//   envelope A: {"Result": <the result's JSON text, as a string>, "Error": false}
//               {"Result": <message>, "Error": true}
//   envelope B: {"Result": <the result, an object>, "Error": false}
//               {"Result": {}, "Error": true, "ErrorDescription": <message>}
// A module without an envelope answers as B.
class ReplyEnvelope final
{
public:
    // The result must be one complete JSON value.
    static QByteArray success(Envelope envelope, const JsonWriter &result);
    static QByteArray failure(Envelope envelope, const QString &message);
};

} // namespace cardo
