#pragma once

#include "server_api/codec/server_operation.h"
#include "server_api/codec/rest_request.h"
#include "server_api/codec/server_module.h"
#include "server_api/codec/wire_json_parser.h"
#include "server_api/core/dm_base_api.h"

#include "foundation/ole_variant.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <initializer_list>

namespace cardo {

// The opened envelope of one operation's reply: for an envelope-A module the text of "Result", for
// an envelope-B module the "Result" object. How it is decoded further is the operation's reply
// shape.
struct OperationReply final
{
    const ServerOperation *operation = nullptr; // the table row of the call
    Envelope envelope = Envelope::None;
    QString text;
    QJsonObject object;
    // The long Base64 texts that object holds as stand-ins (see LongTexts): kept as long as the
    // reply, so that its decoders read them from the reply's bytes.
    LongTextsHandle longTexts;
};

// Writes an operation's members into its request, in the order of the operation's table row.
using RequestWriter = std::function<void(RestRequest &)>;

// The generic caller of a module client: builds the request, posts it to the operation's resource
// and opens the module's envelope. Failures of the post and of the envelope pass through unchanged.
OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             const RequestWriter &writeMembers);

// As above with a module client made for this call alone from the given settings.
OperationReply callOperation(ServerModule module, const RestSettings &settings,
                             const ServerOperation &operation, const RequestWriter &writeMembers);

// The table-driven form: one value per member of the operation's row, in the row's order, each
// written as its member's kind says (writeRequestMember). A value that its kind cannot take
// raises the conversion's error before anything is sent; a count of values that differs from the
// row is a programmer error and fails the call unsent.
OperationReply callOperation(DMBaseAPI &module, const ServerOperation &operation,
                             std::initializer_list<OleVariant> values);

// The two halves of callOperation, for a caller that looks at a reply's bytes before it opens
// them: the request posted and the reply's bytes as they came, failures of the post passing
// through unchanged; and those bytes opened as callOperation opens them.
QByteArray postOperation(DMBaseAPI &module, const ServerOperation &operation,
                         const RequestWriter &writeMembers);
QByteArray postOperation(DMBaseAPI &module, const ServerOperation &operation,
                         std::initializer_list<OleVariant> values);
OperationReply openOperationReply(const DMBaseAPI &module, const ServerOperation &operation,
                                  QByteArray reply);

// Writes one member: Integer, the value as a 32-bit integer in a JSON string; Text, a JSON
// string; Boolean, true or false; Float, a JSON number; FloatText, a JSON string of the number's
// general text (up to 15 significant digits, "." whatever the format settings); Date, the date
// text; Variant, the variant
// object (in single-JSON mode for envelope-B modules); VariantArray, NestedVariantArray,
// ParameterList, Matrix and ByteArray, the bare forms of the value.
void writeRequestMember(RestRequest &request, const RequestMember &member, const OleVariant &value,
                        Envelope envelope);

} // namespace cardo
