#pragma once

#include <QString>

namespace cardo {

// Where a grid keeps the widths, order and visibility of its columns between sessions: values by
// section and name, as the settings store of the client keeps them. A missing value reads as the
// default.
class GridSettingsStore
{
public:
    virtual ~GridSettingsStore();
    virtual QString readString(const QString &section, const QString &ident,
                               const QString &defaultValue) const = 0;
    virtual void writeString(const QString &section, const QString &ident, const QString &value) = 0;
};

} // namespace cardo
