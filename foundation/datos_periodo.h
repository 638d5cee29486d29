#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"

#include <QString>
#include <QtGlobal>

namespace cardo {

// A payroll period as the payroll rules see it; the session keeps the active one.
struct DatosPeriodo final
{
    int year = 0;
    qint16 tipo = 0; // payroll type
    int numero = 0;  // period number; from the first special number upward, a special payroll
    DateTime inicio;
    DateTime fin;
    UsoPeriodo uso = UsoPeriodo::upOrdinaria;
    bool soloExcepciones = false;
    bool incluyeBajas = false;
    // The rest of the period's row, as the session reads the active one.
    DateTime pago;
    QString debeTimbrar;
    DateTime inicioAsis;
    DateTime finAsis;
    int dias = 0;
    StatusPeriodo status = StatusPeriodo::spNueva;
    StatusTimbrado statusTimbrado = StatusTimbrado::estiPendiente;
    quint8 mes = 0; // 1 to 12
    QString descripcion;
    int numeroEmpleados = 0;
    ClasifiPeriodo clasifi = ClasifiPeriodo::tpDiario;
};

} // namespace cardo
