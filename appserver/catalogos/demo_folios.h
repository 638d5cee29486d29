#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's receipt folios (the ordinary and the special payroll's series, each with the
// order of its receipts), events, cafeteria rules, gatehouse rules, two establishments and the
// journal types. Deterministic; does nothing when the folios already hold rows.
class DemoFolios final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
