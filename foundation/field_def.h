#pragma once

#include "foundation/field_type.h"

#include <QString>

#include <vector>

namespace cardo {

// The definition of one stored column of a data set: what a data packet declares, and what code
// declares for a table built on the client.
struct FieldDef final
{
    QString name;
    FieldType type = FieldType::Unknown;
    // Characters for texts; 0 where the type takes no size.
    int size = 0;
    bool required = false;
    bool readOnly = false;
    // A DataSet field: the fields of the nested rows that each of its values holds.
    std::vector<FieldDef> nestedFields = {};

    friend bool operator==(const FieldDef &, const FieldDef &) = default;
};

} // namespace cardo
