#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's credit schedules: January per credit for both legal entities, February per
// worker for the northern one, each with the employees' loans and the month's retentions; January's
// payment is calculated (with differences, a disability and an unretained credit) and February's
// is calculated and closed.
class DemoFonacot final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
