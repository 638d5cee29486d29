#pragma once

#include "foundation/currency.h"
#include "foundation/date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <compare>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <variant>

namespace cardo {

// The platform's variant type codes. They travel on the wire (type names of array elements) and
// tell apart values that hold the same number, such as a small integer and an integer.
using VarType = quint16;

inline constexpr VarType varEmpty = 0;
inline constexpr VarType varNull = 1;
inline constexpr VarType varSmallint = 2;
inline constexpr VarType varInteger = 3;
inline constexpr VarType varSingle = 4;
inline constexpr VarType varDouble = 5;
inline constexpr VarType varCurrency = 6;
inline constexpr VarType varDate = 7;
inline constexpr VarType varOleStr = 8;
inline constexpr VarType varBoolean = 11;
inline constexpr VarType varVariant = 12;
inline constexpr VarType varShortInt = 16;
inline constexpr VarType varByte = 17;
inline constexpr VarType varWord = 18;
inline constexpr VarType varLongWord = 19;
inline constexpr VarType varInt64 = 20;
inline constexpr VarType varString = 256;
inline constexpr VarType varUString = 258;
inline constexpr VarType varTypeMask = 0x0FFF;
inline constexpr VarType varArray = 0x2000;
inline constexpr VarType varByRef = 0x4000;

// The value that server calls carry: Empty, Null, integers (8 to 64 bits, each keeping its type
// code), floats, Currency, DateTime, Boolean, text, and arrays (of variants or of one element
// type, byte arrays among them) with a low bound and one or two dimensions.
//
// Conversions follow the platform: Empty reads as 0, "" or false; Null refuses every conversion
// (test it with isNull()); text is read with the process format settings; floats round to
// integers with ties to even; True is -1 as a number. A value that cannot be converted, or that
// does not fit, raises a ConversionError naming both types. Misused arrays raise a
// VariantArrayError. Arrays are shared between copies until one of them is changed.
class OleVariant final
{
public:
    OleVariant() noexcept = default;
    OleVariant(int value) noexcept
        : m_type(varInteger)
        , m_value(qint32(value))
    {}
    OleVariant(qint64 value) noexcept
        : m_type(varInt64)
        , m_value(value)
    {}
    OleVariant(double value) noexcept
        : m_type(varDouble)
        , m_value(value)
    {}
    OleVariant(Currency value) noexcept
        : m_type(varCurrency)
        , m_value(value)
    {}
    OleVariant(DateTime value) noexcept
        : m_type(varDate)
        , m_value(value)
    {}
    OleVariant(bool value) noexcept
        : m_type(varBoolean)
        , m_value(value)
    {}
    OleVariant(const QString &value)
        : m_type(varOleStr)
        , m_value(value)
    {}
    OleVariant(QString &&value) noexcept
        : m_type(varOleStr)
        , m_value(std::move(value))
    {}
    // UTF-8 text; without it a literal would become a Boolean.
    OleVariant(const char *utf8)
        : OleVariant(QString::fromUtf8(utf8))
    {}

    static OleVariant null();
    static OleVariant fromSmallint(qint16 value);
    static OleVariant fromShortInt(qint8 value);
    static OleVariant fromByte(quint8 value);
    static OleVariant fromWord(quint16 value);
    static OleVariant fromLongWord(quint32 value);
    static OleVariant fromSingle(float value);
    // A one-dimensional byte array with bounds 0 to size - 1 (the bytes are shared, not copied).
    static OleVariant fromByteArray(const QByteArray &bytes);

    // Arrays with every element at the zero of its type (Empty for variant elements). The high
    // bound may be one below the low bound (no elements). Element types: varVariant, varSmallint,
    // varInteger, varSingle, varDouble, varCurrency, varDate, varOleStr, varBoolean, varShortInt,
    // varByte, varWord, varLongWord, varInt64.
    static OleVariant createArray(int low, int high, VarType elementType = varVariant);
    static OleVariant createArray(int low1, int high1, int low2, int high2, VarType elementType = varVariant);

    // The type code; arrays carry varArray with their element type (varArray | varByte for bytes).
    VarType varType() const noexcept { return m_type; }
    // The type code without the array flag.
    VarType basicType() const noexcept { return VarType(m_type & varTypeMask); }
    bool isEmpty() const noexcept { return m_type == varEmpty; }
    bool isNull() const noexcept { return m_type == varNull; }
    bool isArray() const noexcept { return (m_type & varArray) != 0; }
    bool isByteArray() const noexcept { return m_type == (varArray | varByte); }
    // The name of the type code, as in varTypeName().
    QString typeName() const;

    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    Currency toCurrency() const;
    DateTime toDateTime() const;
    bool toBool() const;
    QString toString() const;
    // The bytes of a byte array (of every element, row by row, for two dimensions); Empty gives none.
    QByteArray toByteArray() const;
    // The value converted to the given type code, as the platform's cast of a variant. Text goes
    // to varOleStr whichever text code is asked for; varVariant gives the value unchanged.
    OleVariant asType(VarType type) const;

    // Number of dimensions: 0 for a value that is not an array.
    int dimCount() const noexcept;
    // The element type of an array (varVariant, varByte, ...); varEmpty for a value that is not one.
    VarType elementType() const noexcept;
    // Bounds of dimension 1 or 2.
    int lowBound(int dim = 1) const;
    int highBound(int dim = 1) const;
    OleVariant at(int index) const;
    OleVariant at(int index1, int index2) const;
    // An element of a typed array takes the value converted to the element type.
    void setAt(int index, const OleVariant &value);
    void setAt(int index1, int index2, const OleVariant &value);

    // The platform's comparison where it is plain: numbers (integers, floats, Currency and dates)
    // compare by value whatever their codes; texts exactly (case matters); Booleans only for
    // equality; Empty equals Empty and Null equals Null; arrays are equal with equal bounds and
    // elements. Any other pair is unequal and unordered.
    friend bool operator==(const OleVariant &a, const OleVariant &b);
    friend std::partial_ordering operator<=>(const OleVariant &a, const OleVariant &b);

private:
    struct NullValue
    {
    };
    struct ArrayData;
    using Storage = std::variant<std::monostate, NullValue, qint32, qint64, double, Currency, DateTime, bool,
                                 QString, std::shared_ptr<ArrayData>>;

    OleVariant(VarType type, Storage value) noexcept
        : m_type(type)
        , m_value(std::move(value))
    {}
    static OleVariant makeArray(int dims, const int *low, const int *high, VarType elementType);
    const ArrayData &arrayData() const;
    ArrayData &mutableArrayData();
    qint64 integerValue(VarType target) const;
    double floatValue(VarType target) const;
    void storeElement(qint64 offset, const OleVariant &value);
    OleVariant elementAt(qint64 offset) const;
    static bool arraysEqual(const OleVariant &a, const OleVariant &b);

    VarType m_type = varEmpty;
    Storage m_value;
};

// The name of a type code as the platform writes it: "Integer", "OleStr", "Array Variant", ...
QString varTypeName(VarType type);

// The text form of a value, where Null and Empty both give the empty text.
QString varToStr(const OleVariant &value);

// An array from its bounds {low, high} or {low1, high1, low2, high2}.
OleVariant varArrayCreate(const QList<int> &bounds, VarType elementType);
// A one-dimensional array of variants with bounds 0 to size - 1.
OleVariant varArrayOf(std::initializer_list<OleVariant> items);

// Lets test frameworks print a variant readably.
void PrintTo(const OleVariant &value, std::ostream *os);

} // namespace cardo
