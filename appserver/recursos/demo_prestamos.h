#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// Loans and savings of a few of the demo company's employees in the year given, with their
// charges and credits, and the monthly Fonacot schedule of a Fonacot loan. Deterministic; does
// nothing when the company already holds loans with terms or savings.
class DemoPrestamos final
{
public:
    static void llena(ServerStorage &storage, const QString &codigo, int year);
};

} // namespace cardo
