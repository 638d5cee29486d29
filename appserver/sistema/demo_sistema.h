#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// What the companies screen and the database catalogue show of the demo company: its badge digit
// and alias, the description of its database's entry, the tree of its groups and a morning of
// the biometric log.
class DemoSistema final
{
public:
    static constexpr const char *kDigito = "1";

    static void llena(ServerStorage &storage, const QString &codigo);
    // Every group but the administrators' hangs from a group: the demo's from the administrators'.
    static void subordinaGrupos(ServerStorage &storage);
};

} // namespace cardo
