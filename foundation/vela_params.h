#pragma once

#include "foundation/field_type.h"
#include "foundation/ole_variant.h"

#include <QList>
#include <QString>

namespace cardo {

// One parameter of a list: every one is an input-output parameter. A parameter that was never
// given a value holds Null.
struct VelaParam final
{
    QString name;
    FieldType fieldType = FieldType::Unknown;
    OleVariant value = OleVariant::null();
};

// The ordered list of named, typed values with which the client hands parameters to the server.
// Items keep the order in which they were created; names are matched ignoring case. The whole list
// travels as one two-dimensional array (varValues): rows 0 to 2 hold the names, the field-type
// codes (small integers) and the values, one column per item.
class VelaParams final
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // index from 0 to count() - 1.
    const VelaParam &at(int index) const { return m_items.at(index); }
    VelaParam &operator[](int index) { return m_items[index]; }

    // Position of the first item whose name equals the given one ignoring case; -1 when none does.
    int indexOf(const QString &name) const;
    // The item of that name, unchanged; otherwise a new item with that name and field type, at
    // the end. The reference holds until the next item is added.
    VelaParam &findCreateParam(FieldType fieldType, const QString &name);

    // Each creates or updates the item of that name and gives it the field type of its value,
    // except addVariant, with which an existing item keeps its field type.
    void addInteger(const QString &name, int value);
    void addFloat(const QString &name, double value);
    void addDate(const QString &name, DateTime value);
    void addDateTime(const QString &name, DateTime value);
    void addString(const QString &name, const QString &value);
    void addMemo(const QString &name, const QString &value);
    void addBoolean(const QString &name, bool value);
    void addBlob(const QString &name, const QByteArray &value);
    void addVariant(const QString &name, const OleVariant &value);

    // The list as an array with bounds [0..2, 0..count() - 1].
    OleVariant varValues() const;
    // Merges such an array into the list: each column finds or creates its item by name (a new
    // item takes the column's field type) and sets the item's value. Nothing changes when the
    // array is malformed: a value that is not a two-dimensional array, or a column whose entries
    // are missing, raises a VariantArrayError; a name or code that cannot be read, a
    // ConversionError.
    void setVarValues(const OleVariant &values);

private:
    QList<VelaParam> m_items;
};

} // namespace cardo
