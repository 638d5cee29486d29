#pragma once

#include <QLatin1String>

#include <span>

namespace cardo {

// What one request member carries, and so how its value is written: plain values as JSON strings
// or Booleans, variants in one of the variant encodings.
enum class MemberKind {
    Integer,            // a JSON string of decimal digits
    Text,               // a JSON string
    Boolean,            // JSON true or false
    Float,              // a JSON number
    FloatText,          // a JSON string of the number's general text, "." as the decimal point
    Date,               // the date text
    Variant,            // the variant object (single-JSON mode in envelope-B modules)
    VariantArray,       // the bare variant-array form
    NestedVariantArray, // the bare nested variant-array form
    ParameterList,      // the bare parameter-list form
    Matrix,             // the matrix form
    ByteArray,          // the byte-array form
};

struct RequestMember final
{
    QLatin1String name;
    MemberKind kind;
};

// How an operation's result is read once the envelope has been opened.
enum class ReplyShape {
    FunctionValue, // B: the "Result" object is the function value; A: "Result" is a variant object
    OutParameters, // B: "Result" holds "Result" and one member per out or in-out parameter
    Scalar,        // B: "Result" holds the function's integer, float, text or Boolean in "Result"
    VariantArray,  // A: "Result" is a variant array
    Matrix,        // A: "Result" is a matrix
    BooleanMember, // A: "Result" is an object holding one Boolean
    WriteReply,    // A: "Result" holds "ErrorCount" and "Reconcile"
    Text,          // the text of "Result" as it came (envelope A), read by the operation itself
    Stream,        // A: "Result" is a byte array in the bare stream form
    None,          // nothing is read: the call has succeeded when the envelope reports no error
};

// One row of a module's operation table.
struct ServerOperation final
{
    QLatin1String name;
    QLatin1String resource; // as a rule the operation's name
    std::span<const RequestMember> members;
    ReplyShape reply;
};

} // namespace cardo
