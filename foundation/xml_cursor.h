#pragma once

#include "foundation/field_type.h"
#include "foundation/ole_variant.h"

#include <QString>

namespace cardo {

// The rows that the XML tools turn into elements: a data set seen as a cursor over its records in
// order, with its fields in order. Field numbers run from 0 to fieldCount() - 1; the values are
// those of the current record.
class XmlCursor
{
public:
    virtual ~XmlCursor() = default;

    virtual int fieldCount() const = 0;
    // The label that the field shows in grids; attribute names are made from it.
    virtual QString displayLabel(int field) const = 0;
    virtual FieldType dataType(int field) const = 0;
    // The text the field shows: after its display format, its get-text handler or its lookup.
    virtual QString displayText(int field) const = 0;
    // The field's own text, without display format.
    virtual QString text(int field) const = 0;
    // The field's value; Null when the field is empty.
    virtual OleVariant value(int field) const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
};

} // namespace cardo
