#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "server_api/core/operation_caller.h"
#include "server_api/core/reply_members.h"

#include <QString>

namespace cardo {

// Decoding an opened reply by its operation's reply shape. Each decoder reads one shape; called on
// a reply of another shape (a programmer error, asserted in debug) or given a reply whose content
// is not that shape, it raises a ServerError (BadReply) that names the operation and what was
// wrong, and returns nothing. Out parameters are read with ReplyMembers.

// The result of a write of an envelope-A module.
struct WriteResult final
{
    int errorCount = 0;
    // Null when nothing was rejected, otherwise the reconcile packet of the rejected rows as bytes.
    OleVariant reconcile = OleVariant::null();
};

// FunctionValue: envelope B, the "Result" object itself; envelope A, the text of "Result" as a
// variant object.
OleVariant decodeFunctionValue(const OperationReply &reply);
// FunctionValue whose variant is a parameter list (a two-dimensional array of variants).
VelaParams decodeParameterList(const OperationReply &reply);
// VariantArray (envelope A): the text of "Result" in the variant-array form, elements converted to
// elementType.
OleVariant decodeVariantArray(const OperationReply &reply, VarType elementType = varVariant);
// Matrix (envelope A): bounds from 0, cells converted to elementType.
OleVariant decodeMatrix(const OperationReply &reply, VarType elementType = varVariant);
// BooleanMember (envelope A): the JSON Boolean of that member of the object in "Result".
bool decodeBooleanMember(const OperationReply &reply, const char *member);
// WriteReply (envelope A): "ErrorCount" and "Reconcile"; a reconcile array of no elements, or the
// Null form, gives Null, any other the bytes of its byte-array form.
WriteResult decodeWriteReply(const OperationReply &reply);
// The answer of a save, read by every module client's save: the error count (member conteo) and
// the reconcile packet of the refused rows (member resultado). A count above 0 whose answer lists
// no refused row means that the server kept nothing and named no row the client could show: it
// raises a ServerError "El servidor no grabó los cambios" (or the server's text, when the answer
// is one), so that the data set's changes stay pending. Sets errorCount before the check.
OleVariant resultadoGrabacion(const ReplyMembers &reply, int &errorCount, const char *conteo = "ErrorCount",
                              const char *resultado = "Result");
// The check alone, for a save whose answer comes another way: a count above 0 with no refused
// row in reconcile raises as above.
void compruebaGrabacion(int errorCount, const OleVariant &reconcile);
// The refused rows that a save's answer lists: those of its reconcile packet; 0 for Null, Empty
// and anything that is not a reconcile packet.
int renglonesRechazados(const OleVariant &reconcile);

// An array-shaped answer checked before it is read: a one-dimensional array of at least minimo
// elements; anything else raises a ServerError (BadReply) naming the operation, so that nothing is
// read from a short answer as zeros.
const OleVariant &exigeElementos(const OleVariant &arreglo, int minimo, QLatin1String operacion);

// Text (envelope A): the text of "Result" as it came.
QString decodeText(const OperationReply &reply);
// Stream (envelope A): the text of "Result" in the bare stream form; ["NULL"] gives Null and []
// the empty variant.
OleVariant decodeStream(const OperationReply &reply);

} // namespace cardo
