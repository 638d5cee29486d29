#pragma once

#include "ui/data/grid_settings_store.h"

namespace cardo {

class IniFile;

// The column settings of grids kept in one of the client's settings files. The file is not owned
// and must outlive the store.
class IniGridSettingsStore final : public GridSettingsStore
{
public:
    explicit IniGridSettingsStore(IniFile &file)
        : m_file(file)
    {}
    QString readString(const QString &section, const QString &ident,
                       const QString &defaultValue) const override;
    void writeString(const QString &section, const QString &ident, const QString &value) override;

private:
    IniFile &m_file;
};

} // namespace cardo
