#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The employee file of the demo company's first employees: birth data, address in Monterrey,
// contact, civil status, schooling and skills, medical data, stamping regime, and the kiosk PIN
// of the active ones (kept as a salted hash). Deterministic; does nothing when the first employee
// has an address already.
class DemoExpediente final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
