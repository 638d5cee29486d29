#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace cardo {

class ClientDataSet;
class DmRecursos;

// The Infonavit credit of the employee records module: the history of movements of the active
// employee's credit (cdsHisCreInfonavit) with the rules that keep it consistent, and the grid
// that changes the credit data of many employees at once (cdsInfonavit).
//
// Movement kinds: 0 start, 1 suspension, 2 restart, 3 change of discount type, 4 change of
// discount value, 5 change of credit number. The first movement is a start; suspensions and
// restarts alternate and are the last movement; changes fall on the first day of a two-month
// period and must change something; dates are not before the credit's start.
class InfonavitRecursos final
{
public:
    static constexpr int kTagHisCreInfonavit = 131;
    static constexpr int kEntidadEmpleado = 10;

    // The first day of the two-month period (January-February, March-April, ...) of a date.
    static DateTime inicioBimestre(DateTime fecha);

    // cdsLookupInfonavit becomes a second cursor over the history (its last row is the last
    // movement); after every fetch and successful send.
    static void initDatosKardexInfonavit(DmRecursos &dm);
    // The default dates of the current movement for its kind.
    static void asignaDefaultsInfonavit(DmRecursos &dm, int tipo);
    // The suspension of the credit of an employee being terminated: a new movement, filled as
    // that suspension, in the movement dialog.
    static void suspenderCreditoBaja(DmRecursos &dm);
    // Whether the active employee was paid in a payroll up to today.
    static bool verificarNominas(DmRecursos &dm);
    // The multi-employee grid with the employee lookup in its Infonavit mode, put back in its
    // general mode however the dialog ends.
    static void editarGridInfonavit(DmRecursos &dm);

    // The texts of the grid: the discount value by the discount kind, the previous value, the
    // "S"/"N" flag and a date that may be empty.
    static QString textoTasa(int tipoDescuento, double valor);
    static QString textoPorcentaje(double valor);
    static QString textoMantenimiento(const QString &valor);
};

} // namespace cardo
