/*
 * Builds a list of named, typed parameters and converts it to and from a two-dimensional array.
 * The add methods, addVariant and setVarValues all go through findCreateParam, so a name that
 * differs only in case reaches the existing item instead of adding a second one. varValues writes
 * name, type code and value into rows 0, 1 and 2 of each column, and setVarValues reads the same
 * rows back, so the two must change together.
 */
#include "foundation/vela_params.h"

#include "foundation/error.h"

#include <vector>

namespace cardo {

namespace {

// Tells whether a number from an array names a FieldType. A new enumerator must be added to this
// list too, or setVarValues will reject every array that carries it.
bool velaIsFieldTypeCode(int code)
{
    // The range is checked before the cast, so a code such as 300 or -1 is never turned into a
    // FieldType.
    if (code < 0 || code > 255) {
        return false;
    }
    switch (FieldType(code)) {
    case FieldType::Unknown:
    case FieldType::String:
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::AutoInc:
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::Graphic:
    case FieldType::FmtMemo:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::LargeInt:
    case FieldType::DataSet:
    case FieldType::Variant:
    case FieldType::TimeStamp:
    case FieldType::FMTBcd:
    case FieldType::FixedWideChar:
    case FieldType::WideMemo:
        return true;
    }
    return false;
}

} // namespace

int VelaParams::indexOf(const QString &name) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

VelaParam &VelaParams::findCreateParam(FieldType fieldType, const QString &name)
{
    const int index = indexOf(name);
    // For an existing item the fieldType argument is ignored; callers that want the type changed
    // must set it themselves.
    if (index >= 0) {
        return m_items[index];
    }
    m_items.append(VelaParam{name, fieldType, OleVariant::null()});
    return m_items.last();
}

void VelaParams::addInteger(const QString &name, int value)
{
    VelaParam &param = findCreateParam(FieldType::Integer, name);
    // Needed for an item that already existed: after addString, addInteger on the same name must
    // turn its type from String into Integer. The other typed add methods repeat this step for the
    // same reason.
    param.fieldType = FieldType::Integer;
    param.value = OleVariant(value);
}

void VelaParams::addFloat(const QString &name, double value)
{
    VelaParam &param = findCreateParam(FieldType::Float, name);
    param.fieldType = FieldType::Float;
    param.value = OleVariant(value);
}

void VelaParams::addDate(const QString &name, DateTime value)
{
    VelaParam &param = findCreateParam(FieldType::Date, name);
    // The type alone marks this as a date; the value is handed on whole, without cutting off its
    // time.
    param.fieldType = FieldType::Date;
    param.value = OleVariant(value);
}

void VelaParams::addDateTime(const QString &name, DateTime value)
{
    VelaParam &param = findCreateParam(FieldType::DateTime, name);
    param.fieldType = FieldType::DateTime;
    param.value = OleVariant(value);
}

void VelaParams::addString(const QString &name, const QString &value)
{
    VelaParam &param = findCreateParam(FieldType::String, name);
    param.fieldType = FieldType::String;
    param.value = OleVariant(value);
}

void VelaParams::addMemo(const QString &name, const QString &value)
{
    VelaParam &param = findCreateParam(FieldType::Memo, name);
    param.fieldType = FieldType::Memo;
    param.value = OleVariant(value);
}

void VelaParams::addBoolean(const QString &name, bool value)
{
    VelaParam &param = findCreateParam(FieldType::Boolean, name);
    param.fieldType = FieldType::Boolean;
    param.value = OleVariant(value);
}

void VelaParams::addBlob(const QString &name, const QByteArray &value)
{
    VelaParam &param = findCreateParam(FieldType::Blob, name);
    param.fieldType = FieldType::Blob;
    param.value = OleVariant::fromByteArray(value);
}

void VelaParams::addVariant(const QString &name, const OleVariant &value)
{
    // Only the value is set, so an Integer item stays Integer; a new item becomes Variant.
    findCreateParam(FieldType::Variant, name).value = value;
}

OleVariant VelaParams::varValues() const
{
    // The bounds are inclusive: three items give columns 0 to 2, and an empty list asks for an
    // upper bound of -1.
    OleVariant result = OleVariant::createArray(0, 2, 0, count() - 1);
    for (int i = 0; i < count(); ++i) {
        const VelaParam &param = m_items.at(i);
        result.setAt(0, i, param.name);
        result.setAt(1, i, OleVariant::fromSmallint(qint16(param.fieldType)));
        result.setAt(2, i, param.value);
    }
    return result;
}

void VelaParams::setVarValues(const OleVariant &values)
{
    if (!values.isArray() || values.dimCount() != 2) {
        throw VariantArrayError(QStringLiteral("La lista de parámetros no es un arreglo de dos dimensiones"));
    }
    struct Column
    {
        QString name;
        FieldType fieldType;
        OleVariant value;
    };
    // Every column is read before the list changes, so a bad column leaves the list as it was.
    std::vector<Column> columns;
    const int high = values.highBound(2);
    for (int j = 0; j <= high; ++j) {
        // The code is checked as a plain number before it becomes a FieldType in the column below.
        const int code = values.at(1, j).toInt();
        if (!velaIsFieldTypeCode(code)) {
            throw ConversionError(
                QStringLiteral("Tipo de dato desconocido en la lista de parámetros: %1").arg(code));
        }
        columns.push_back(Column{values.at(0, j).toString(), FieldType(code), values.at(2, j)});
    }
    // Columns are merged in order. If two carry the names "Clave" and "CLAVE" and the list has
    // neither, the first creates the item and fixes its type, and the second replaces its value.
    for (Column &column : columns) {
        findCreateParam(column.fieldType, column.name).value = std::move(column.value);
    }
}

} // namespace cardo
