#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"
#include "server_api/core/operation_caller.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace cardo {

// The members of an OutParameters or Scalar reply: in envelope B the "Result" object, in envelope A
// the object that the text of "Result" holds. It has "Result" for the function value and, for
// OutParameters, one member per var or out parameter. An operation
// reads them in its row's order and stores each as soon as it is read, so that a reply that fails
// part-way leaves the parameters read before the failure with their new values and the others as
// they were.
//
// A member that is missing or of the wrong kind raises a ServerError (BadReply) naming the
// operation and the member.
class ReplyMembers final
{
public:
    // A reply of another shape is a programmer error (asserted in debug) and raises BadReply, as
    // does an envelope-A text that is not a JSON object.
    explicit ReplyMembers(const OperationReply &reply);

    // A JSON number without a fraction or a text of decimal digits, within 32 bits.
    int integer(const char *name) const;
    // A JSON Boolean (the texts "true" and "false" are not one).
    bool boolean(const char *name) const;
    // A finite JSON number, or a JSON string of a number with "." as the decimal point and an
    // optional exponent, whatever the format settings.
    double floating(const char *name) const;
    // A JSON string.
    QString text(const char *name) const;
    // A JSON string of the date text; the empty text gives the zero date-time.
    DateTime date(const char *name) const;
    // A JSON array in the bare stream form: [] gives Empty, ["NULL"] Null, otherwise the bytes.
    OleVariant stream(const char *name) const;
    // A JSON array in the bare variant-array form, elements converted to elementType.
    OleVariant variantArray(const char *name, VarType elementType = varVariant) const;
    // A variant object.
    OleVariant variant(const char *name) const;
    // A variant object holding a parameter list.
    VelaParams parameterList(const char *name) const;
    // A JSON array in the nested variant-array form, elements converted to elementType.
    OleVariant nestedArray(const char *name, VarType elementType) const;

private:
    QJsonValue member(const char *name) const;
    [[noreturn]] void fail(const char *name, const QString &what) const;

    QString m_operation;
    QJsonObject m_object;
    LongTextsHandle m_longTexts; // of m_object's stand-ins, as long as the members are read
};

} // namespace cardo
