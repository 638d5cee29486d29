#pragma once

#include <QString>

namespace cardo {

class ServerStorage;

// The demo company's benefit tables and pension types: the law's table "1" (Ley) with the
// vacation days of the current law for years 1 to 40, a better table "2" (Confianza) for the same
// years, each year row with its integration factor, and three alimony pension types.
// Deterministic; does nothing when the benefit tables already hold rows.
class DemoPrestaciones final
{
public:
    // The last year row of each demo table.
    static constexpr int kUltimoYear = 40;
    // The vacation days that the law grants in a year of seniority.
    static int diasVacacionesLey(int year);
    static void llena(ServerStorage &storage, const QString &codigo);
};

} // namespace cardo
