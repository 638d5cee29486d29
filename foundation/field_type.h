/*
 * Numbers the column types as they appear on the wire and sorts them into integer, numeric, text,
 * date-time and blob groups. The constexpr tests hold no state and their groups may overlap: a
 * Memo is both text and blob, while Boolean, DataSet, Variant and Unknown belong to no group.
 */
#pragma once

#include <cstdint>

namespace cardo {

// Field types with the platform's numbering, which travels on the wire (parameter lists, data
// packet metadata). Only the categories matter to most code: see the helpers below.
enum class FieldType : std::uint8_t {
    Unknown = 0,
    String = 1,
    SmallInt = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    BCD = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    Bytes = 12,
    VarBytes = 13,
    AutoInc = 14,
    Blob = 15,
    Memo = 16,
    Graphic = 17,
    FmtMemo = 18,
    // The values jump from 17 to 23 and again further down, so each one is written out; letting
    // the compiler count would change the numbers sent.
    FixedChar = 23,
    WideString = 24,
    LargeInt = 25,
    DataSet = 29,
    Variant = 32,
    TimeStamp = 36,
    FMTBcd = 37,
    FixedWideChar = 38,
    WideMemo = 39,
};

constexpr bool isIntegerType(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::AutoInc || t == FieldType::LargeInt;
}

constexpr bool isNumericType(FieldType t)
{
    return isIntegerType(t) || t == FieldType::Float || t == FieldType::Currency || t == FieldType::BCD ||
           t == FieldType::FMTBcd;
}

constexpr bool isTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::WideString || t == FieldType::FixedChar ||
           t == FieldType::FixedWideChar || t == FieldType::Memo || t == FieldType::FmtMemo ||
           t == FieldType::WideMemo;
}

constexpr bool isDateTimeType(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime ||
           t == FieldType::TimeStamp;
}

// The memo types answer true here and in isTextType too, so code that asks both must choose which
// question comes first.
constexpr bool isBlobType(FieldType t)
{
    return t == FieldType::Blob || t == FieldType::Graphic || t == FieldType::Bytes ||
           t == FieldType::VarBytes || t == FieldType::Memo || t == FieldType::FmtMemo ||
           t == FieldType::WideMemo;
}

} // namespace cardo
