#pragma once

#include "server_api/codec/server_operation.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/server_module.h"
#include "server_api/core/dm_base_api.h"

#include <QJsonObject>
#include <QString>

#include <functional>

namespace cardo {

// The opened envelope of one operation's reply: for an envelope-A module the text of "Result", for
// an envelope-B module the "Result" object. How it is decoded further is the operation's reply
// shape.
struct OperationReply final
{
    Envelope envelope = Envelope::None;
    QString text;
    QJsonObject object;
};

// Writes an operation's members into its request, in the order of the operation's table row.
using RequestWriter = std::function<void(RestRequest &)>;

// The generic caller of a module client: builds the request, posts it to the operation's resource
// and opens the module's envelope. Failures of the post and of the envelope pass through unchanged.
OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             const RequestWriter &writeMembers);

// As above with a module client made for this call alone from the settings of this moment.
OperationReply callOperation(ServerModule module, const RestSettings &settings,
                             const ServerOperation &operation, const RequestWriter &writeMembers);

} // namespace cardo
