#pragma once

#include "foundation/currency.h"

#include <QString>

namespace cardo {

// The amount in Spanish words, as cheques and receipts print it: title case, the system's own
// wording («Un Mil», «Veintiun»), an optional currency word, and with cents their two digits
// over 100 after rounding half away from zero; without cents the amount is truncated.
// 1234.56 with cents gives «Un Mil Doscientos Treinta y Cuatro 56/100».
QString montoConLetra(Currency amount, const QString &moneda, bool conCentavos);

} // namespace cardo
