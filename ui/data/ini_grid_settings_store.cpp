#include "ui/data/ini_grid_settings_store.h"

#include "session/ini_file.h"

namespace cardo {

QString IniGridSettingsStore::readString(const QString &section, const QString &ident,
                                         const QString &defaultValue) const
{
    return m_file.readString(section, ident, defaultValue);
}

void IniGridSettingsStore::writeString(const QString &section, const QString &ident, const QString &value)
{
    m_file.writeString(section, ident, value);
}

} // namespace cardo
