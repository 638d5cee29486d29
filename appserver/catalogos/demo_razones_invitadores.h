#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace cardo {

class ServerStorage;

// The demo company's legal entities (one with a test seal that no authority issued) and inviters.
// Deterministic; does nothing when the legal entities already hold rows.
class DemoRazonesInvitadores final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
    // The company's identification settings (number, value) that the demo stores where the
    // company has none yet: the header of its listings and forms.
    static std::vector<std::pair<int, QString>> globalesIdentificacion();
};

} // namespace cardo
