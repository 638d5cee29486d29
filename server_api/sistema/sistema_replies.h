#pragma once

#include "foundation/ole_variant.h"
#include "server_api/core/operation_caller.h"

#include <QString>

namespace cardo {

// Readers of the members of a system-module reply (envelope B, its "Result" object) that the
// generic ReplyMembers does not cover. A member that is missing or of the wrong kind raises a
// ServerError (BadReply) naming the operation and the member, in the words ReplyMembers uses.

// The member's value as text: a JSON string as it is, a number by its decimal text, a Boolean as
// "true" or "false". Null, an array or an object is no text.
QString sistemaReplyText(const OperationReply &reply, const char *name);
// A Boolean given by its text: JSON true or false, or a JSON string "true" or "false" in any
// letter case.
bool sistemaReplyTextBoolean(const OperationReply &reply, const char *name);
// A JSON array in the byte-array form (a data packet as one Base64 text, or the Null form).
OleVariant sistemaReplyByteStream(const OperationReply &reply, const char *name);
// The reply's "Result" object in the parameter-list form, returned as the list's array.
OleVariant sistemaReplyParameterList(const OperationReply &reply);

} // namespace cardo
