#include "session/registry_source.h"

namespace cardo {

RegistrySource::~RegistrySource() = default;

bool RegistrySource::keyExists(RegistryRoot, const QString &) const
{
    return false;
}

QStringList RegistrySource::subKeyNames(RegistryRoot, const QString &) const
{
    return {};
}

QList<RegistrySource::Value> RegistrySource::values(RegistryRoot, const QString &) const
{
    return {};
}

} // namespace cardo
