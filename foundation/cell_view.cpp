#include "foundation/cell_view.h"

#include "foundation/date_format.h"
#include "foundation/error.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <cmath>
#include <limits>

namespace cardo {

namespace {

[[noreturn]] void cellViewNotInteger(const QString &text)
{
    throw ConversionError(QStringLiteral("'%1' no es un valor entero válido").arg(text));
}

[[noreturn]] void cellViewCannotRead(const QString &text, const char *as)
{
    throw ConversionError(QStringLiteral("No se puede leer '%1' como %2").arg(text, QString::fromUtf8(as)));
}

// The platform rounds half to even when a float becomes an integer.
bool cellViewRoundToInt64(double value, qint64 &out)
{
    if (!std::isfinite(value)) {
        return false;
    }
    const double r = std::nearbyint(value);
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
        return false;
    }
    out = qint64(r);
    return true;
}

qint64 cellViewCurrencyToInt64(Currency c)
{
    // Half to even on the ten-thousandths.
    const qint64 raw = c.raw();
    qint64 q = raw / Currency::kScale;
    const qint64 rem = raw % Currency::kScale;
    const qint64 twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > Currency::kScale || (twice == Currency::kScale && (q % 2) != 0)) {
        q += rem < 0 ? -1 : 1;
    }
    return q;
}

} // namespace

std::string_view CellView::rawBytes() const
{
    if (isNull() || (kind() != StorageKind::Text && kind() != StorageKind::Bytes)) {
        return {};
    }
    return m_store->bytesAt(m_column, m_slot);
}

int CellView::numberChars(char16_t *out) const
{
    if (isNull()) {
        return -1;
    }
    switch (kind()) {
    case StorageKind::Int64:
        if (m_type == FieldType::LargeInt) {
            return -1;
        }
        return currToChars(Currency::fromRaw(m_store->int64At(m_column, m_slot)), out);
    case StorageKind::Double:
        if (isDateTimeType(m_type)) {
            return -1;
        }
        return floatToChars(m_store->doubleAt(m_column, m_slot), out);
    default:
        return -1;
    }
}

QString CellView::asString() const
{
    if (isNull()) {
        return QString();
    }
    // Floats and amounts as numberChars writes them.
    char16_t chars[kNumberCharsCapacity];
    if (const int n = numberChars(chars); n >= 0) {
        return QString::fromUtf16(chars, n);
    }
    switch (kind()) {
    case StorageKind::Text: {
        const std::string_view b = m_store->bytesAt(m_column, m_slot);
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
    }
    case StorageKind::Bytes: {
        const std::string_view b = m_store->bytesAt(m_column, m_slot);
        return QString::fromLatin1(b.data(), qsizetype(b.size()));
    }
    case StorageKind::Int32:
        return QString::number(m_store->int32At(m_column, m_slot));
    case StorageKind::Int64:
        if (m_type == FieldType::LargeInt) {
            return QString::number(m_store->int64At(m_column, m_slot));
        }
        break;
    case StorageKind::Double: {
        const double v = m_store->doubleAt(m_column, m_slot);
        switch (m_type) {
        case FieldType::Date:
            return dateToStr(DateTime(v));
        case FieldType::Time:
            return timeToStr(DateTime(v));
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            return dateTimeToStr(DateTime(v));
        default:
            break;
        }
        break;
    }
    case StorageKind::Bool:
        return m_store->boolAt(m_column, m_slot) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return QString();
}

qint64 CellView::asLargeInt() const
{
    if (isNull()) {
        return 0;
    }
    switch (kind()) {
    case StorageKind::Int32:
        return m_store->int32At(m_column, m_slot);
    case StorageKind::Int64:
        if (m_type == FieldType::LargeInt) {
            return m_store->int64At(m_column, m_slot);
        }
        return cellViewCurrencyToInt64(Currency::fromRaw(m_store->int64At(m_column, m_slot)));
    case StorageKind::Double: {
        const double v = m_store->doubleAt(m_column, m_slot);
        qint64 out = 0;
        if (isDateTimeType(m_type)) {
            if (!std::isfinite(v) || std::fabs(v) > 1e15) {
                cellViewNotInteger(floatToStr(v));
            }
            return qint64(std::trunc(v));
        }
        if (!cellViewRoundToInt64(v, out)) {
            cellViewNotInteger(floatToStr(v));
        }
        return out;
    }
    case StorageKind::Bool:
        return m_store->boolAt(m_column, m_slot) ? -1 : 0;
    case StorageKind::Text:
    case StorageKind::Bytes: {
        const QString text = asString();
        const QString t = trimControls(text);
        int small = 0;
        if (tryTextoAEntero(t, small)) {
            return small;
        }
        bool ok = false;
        const qint64 big = t.toLongLong(&ok, 10);
        if (!ok) {
            cellViewNotInteger(text);
        }
        return big;
    }
    }
    return 0;
}

int CellView::asInteger() const
{
    if (isNull()) {
        return 0;
    }
    if (kind() == StorageKind::Int32) {
        return m_store->int32At(m_column, m_slot);
    }
    if (kind() == StorageKind::Text || kind() == StorageKind::Bytes) {
        const QString text = asString();
        int value = 0;
        if (!tryTextoAEntero(text, value)) {
            cellViewNotInteger(text);
        }
        return value;
    }
    const qint64 v = asLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        cellViewNotInteger(QString::number(v));
    }
    return int(v);
}

double CellView::asFloat() const
{
    if (isNull()) {
        return 0.0;
    }
    switch (kind()) {
    case StorageKind::Int32:
        return m_store->int32At(m_column, m_slot);
    case StorageKind::Int64:
        if (m_type == FieldType::LargeInt) {
            return double(m_store->int64At(m_column, m_slot));
        }
        return Currency::fromRaw(m_store->int64At(m_column, m_slot)).toDouble();
    case StorageKind::Double:
        return m_store->doubleAt(m_column, m_slot);
    case StorageKind::Bool:
        return m_store->boolAt(m_column, m_slot) ? -1.0 : 0.0;
    case StorageKind::Text:
    case StorageKind::Bytes:
        return strToFloat(trimControls(asString()));
    }
    return 0.0;
}

Currency CellView::asCurrency() const
{
    if (isNull()) {
        return Currency();
    }
    switch (kind()) {
    case StorageKind::Int32:
        return Currency::fromInt(m_store->int32At(m_column, m_slot));
    case StorageKind::Int64:
        if (m_type == FieldType::LargeInt) {
            return Currency::fromInt(m_store->int64At(m_column, m_slot));
        }
        return Currency::fromRaw(m_store->int64At(m_column, m_slot));
    default: {
        Currency out;
        const double v = asFloat();
        if (!Currency::tryFromDouble(v, out)) {
            throw ConversionError(QStringLiteral("'%1' no es un valor numérico válido").arg(floatToStr(v)));
        }
        return out;
    }
    }
}

DateTime CellView::asDateTime() const
{
    if (isNull()) {
        return DateTime();
    }
    switch (kind()) {
    case StorageKind::Double:
        return DateTime(m_store->doubleAt(m_column, m_slot));
    case StorageKind::Int32:
    case StorageKind::Int64:
        return DateTime(asFloat());
    case StorageKind::Text:
    case StorageKind::Bytes:
        return strToDateTime(trimControls(asString()));
    case StorageKind::Bool:
        break;
    }
    cellViewCannotRead(asString(), "fecha");
}

bool CellView::asBoolean() const
{
    if (isNull()) {
        return false;
    }
    switch (kind()) {
    case StorageKind::Bool:
        return m_store->boolAt(m_column, m_slot);
    case StorageKind::Int32:
        return m_store->int32At(m_column, m_slot) != 0;
    case StorageKind::Int64:
        return m_store->int64At(m_column, m_slot) != 0;
    case StorageKind::Double:
        if (isDateTimeType(m_type)) {
            cellViewCannotRead(asString(), "valor booleano");
        }
        return m_store->doubleAt(m_column, m_slot) != 0.0;
    case StorageKind::Text:
    case StorageKind::Bytes: {
        // The platform's rule for texts: true when the first character is T or Y.
        const std::string_view b = m_store->bytesAt(m_column, m_slot);
        return !b.empty() && (b[0] == 'T' || b[0] == 't' || b[0] == 'Y' || b[0] == 'y');
    }
    }
    return false;
}

QByteArray CellView::asBytes() const
{
    if (isNull()) {
        return QByteArray();
    }
    if (kind() == StorageKind::Text || kind() == StorageKind::Bytes) {
        const std::string_view b = m_store->bytesAt(m_column, m_slot);
        return QByteArray(b.data(), qsizetype(b.size()));
    }
    return asString().toUtf8();
}

bool CellView::sameAs(const CellView &other) const
{
    if (isNull() || other.isNull()) {
        return isNull() == other.isNull();
    }
    if (kind() != other.kind()) {
        return false;
    }
    return ColumnStore::sameCell(*m_store, m_column, m_slot, *other.m_store, other.m_column, other.m_slot);
}

} // namespace cardo
