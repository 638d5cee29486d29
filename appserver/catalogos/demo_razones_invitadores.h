#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's legal entities (one with a test seal that no authority issued) and inviters.
// Deterministic; does nothing when the legal entities already hold rows.
class DemoRazonesInvitadores final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
