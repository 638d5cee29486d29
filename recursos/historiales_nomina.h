#pragma once

#include "foundation/data_set_events.h"

#include <QString>

namespace cardo {

class ClientDataSet;
class DmRecursos;
class Field;

// The money histories of the active employee: the fixed perceptions in force, the IMSS
// settlements, the payrolls of the active year and payroll type, and the accumulated amounts of
// the year (also per legal entity), whose yearly total follows its thirteen months while the user
// types. The dialogs that edit a payroll or an accumulation open through the module's hook.
class HistorialesNomina final
{
public:
    // The legal entity whose accumulations cdsHisAcumuladosRS fetches (empty at creation).
    static void setRazonSocialAcumulados(DmRecursos &dm, const QString &razonSocial);
    static QString razonSocialAcumulados(DmRecursos &dm);

    // The month of an IMSS settlement: its name for 1 to 12, "Mes Inválido" above, empty for 0
    // and below.
    static QString textoMesIMSS(int mes);
    // The paying user of a payroll: "number=name" (the name from the users' lookup), one blank
    // for 0.
    static QString textoUsuarioPago(DmRecursos &dm, int usuario);
    // The yearly total of the accumulation on the data set's current row: its thirteen months.
    static void sumaAnual(ClientDataSet &ds);
    // The answer to a refused row of the accumulations per legal entity.
    static ReconcileAction reconciliaAcumuladosRS(ClientDataSet &row, UpdateKind kind,
                                                  const ReconcileError &error);
};

} // namespace cardo
