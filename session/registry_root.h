#pragma once

#include <QString>
#include <QtGlobal>

namespace cardo {

// The predefined registry root handles. The settings file keeps every registry key in a section
// named by its root's prefix and its key path, so that code written against a registry reads and
// writes the same values. Other handle values may be stored; they have no prefix.
enum class RegistryRoot : quint32 {
    hkeyClassesRoot = 0x80000000u,
    hkeyCurrentUser = 0x80000001u,
    hkeyLocalMachine = 0x80000002u,
    hkeyUsers = 0x80000003u,
    hkeyPerformanceData = 0x80000004u,
    hkeyCurrentConfig = 0x80000005u,
    hkeyDynData = 0x80000006u,
};

// "HKEY_LOCAL_MACHINE\" and its relatives; the empty text for a handle outside the predefined ones.
QString prefijoRaiz(RegistryRoot root);

} // namespace cardo
