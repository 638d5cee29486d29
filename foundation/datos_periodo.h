#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QtGlobal>

namespace cardo {

// A payroll period as the payroll rules see it; the session keeps the active one.
struct DatosPeriodo final
{
    int year = 0;
    qint16 tipo = 0;        // payroll type
    int numero = 0;         // period number; from the first special number upward, a special payroll
    DateTime inicio;
    DateTime fin;
    UsoPeriodo uso = UsoPeriodo::upOrdinaria;
    bool soloExcepciones = false;
    bool incluyeBajas = false;
};

} // namespace cardo
