#pragma once

#include "foundation/column_store.h"
#include "foundation/currency.h"
#include "foundation/date_time.h"
#include "foundation/field_type.h"

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <optional>

namespace cardo {

// One stored value read through the type of its field, with the platform's conversions: a null
// reads as an empty text, 0, false or the empty date; a text that is not a number raises a
// ConversionError; a Boolean reads as -1 or 0 when taken as a number. A default-made view is a
// null of unknown type. It refers into the store and is valid until the data set changes.
class CellView final
{
public:
    CellView() = default;
    CellView(const ColumnStore *store, ColumnStore::Slot slot, int column, FieldType type)
        : m_store(store)
        , m_slot(slot)
        , m_column(column)
        , m_type(type)
    {}

    FieldType type() const { return m_type; }
    bool isNull() const { return m_store == nullptr || m_store->isNull(m_column, m_slot); }

    QString asString() const;
    // asString's text of a float that is no date or time, or of an amount, written into out
    // (room for kNumberCharsCapacity characters) without making a string: its length; -1 for
    // a null and any other value.
    int numberChars(char16_t *out) const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Currency asCurrency() const;
    DateTime asDateTime() const;
    bool asBoolean() const;
    // The stored bytes of a blob, the UTF-8 of a text, the text of anything else.
    QByteArray asBytes() const;

    // The raw stored bytes of a text (UTF-8) or blob cell; empty for a null or another type.
    std::string_view rawBytes() const;

    // The stored bits of a number, date or flag: an Int32 sign-extended, an Int64 as stored (an
    // amount in ten-thousandths), a Double's bit pattern, a Boolean 0 or 1; none for a null, a
    // text or a blob. Two cells of one column with the same bits hold the same value.
    std::optional<std::uint64_t> storedBits() const
    {
        if (isNull()) {
            return std::nullopt;
        }
        switch (kind()) {
        case StorageKind::Int32:
            return std::uint64_t(std::int64_t(m_store->int32At(m_column, m_slot)));
        case StorageKind::Int64:
            return std::uint64_t(m_store->int64At(m_column, m_slot));
        case StorageKind::Double:
            return std::bit_cast<std::uint64_t>(m_store->doubleAt(m_column, m_slot));
        case StorageKind::Bool:
            return std::uint64_t(m_store->boolAt(m_column, m_slot) ? 1 : 0);
        case StorageKind::Text:
        case StorageKind::Bytes:
            break;
        }
        return std::nullopt;
    }

    // Whether both hold the same value in the same storage (both null counts as the same).
    bool sameAs(const CellView &other) const;

private:
    friend class Field;
    StorageKind kind() const { return m_store->kind(m_column); }

    const ColumnStore *m_store = nullptr;
    ColumnStore::Slot m_slot = 0;
    int m_column = 0;
    FieldType m_type = FieldType::Unknown;
};

} // namespace cardo
