#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The payrolls of the demo company in the demo year: the two posted weekly periods keep their
// headers, status and totals; weekly period 3, the open one, gets for employees 1 to 3 their
// header and classification, day and hour exceptions, captured amounts and a day card per day;
// and the employment subsidy table that the calculation reads beside the ISR table.
class DemoNomina final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
