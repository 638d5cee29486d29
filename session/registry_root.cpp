#include "session/registry_root.h"

namespace cardo {

QString prefijoRaiz(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::hkeyClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT\\");
    case RegistryRoot::hkeyCurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER\\");
    case RegistryRoot::hkeyLocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE\\");
    case RegistryRoot::hkeyUsers:
        return QStringLiteral("HKEY_USERS\\");
    case RegistryRoot::hkeyPerformanceData:
        return QStringLiteral("HKEY_PERFORMANCE_DATA\\");
    case RegistryRoot::hkeyCurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG\\");
    case RegistryRoot::hkeyDynData:
        return QStringLiteral("HKEY_DYN_DATA\\");
    }
    return {};
}

} // namespace cardo
