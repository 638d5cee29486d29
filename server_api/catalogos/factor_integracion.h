#pragma once

#include <cmath>

namespace cardo {

// What a year row of a benefit table grants: the inputs of its integration factor.
struct PrestacionAnual final
{
    double diasVacaciones = 0;
    double primaVacacional = 0; // percent
    double diasAguinaldo = 0;
    double diasAdicionales = 0;
    double primaDominical = 0; // percent
    bool pagaSeptimo = false;  // the seventh day is paid during vacations
    bool primaSeptimo = false; // the vacation premium is also paid on the seventh day
};

// The integration factor of the integrated salary for a year row: a year's bonus, additional
// days, vacation premium and Sunday premium added to 365 days, over 365, rounded to 4 decimals
// (ties to even). The Sunday premium counts 365/7 Sundays; the premium grows by 7/6 when it is
// paid on the paid seventh day too, and the unpaid seventh days of the vacations are taken off.
// Kept in one place for the client, which keeps PT_FACTOR up to date, and the stand-in's demo rows.
inline double factorIntegracion(const PrestacionAnual &p)
{
    const double domingos = p.primaDominical * 52.142857142857146 / 100;
    double prima = p.diasVacaciones * p.primaVacacional / 100;
    if (p.primaSeptimo && p.pagaSeptimo) {
        prima = prima * 7 / 6;
    }
    if (!p.pagaSeptimo) {
        prima -= p.diasVacaciones / 6;
    }
    const double factor = (p.diasAguinaldo + p.diasAdicionales + prima + domingos + 365) / 365;
    // std::nearbyint rounds under the default mode: to nearest, ties to even. The scaled value
    // is rounded to 9 places first so that a tie that binary fractions miss by one ulp stays one.
    const double escalado = std::round(factor * 10000 * 1e5) / 1e5;
    return std::nearbyint(escalado) / 10000;
}

} // namespace cardo
