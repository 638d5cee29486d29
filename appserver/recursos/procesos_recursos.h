#pragma once

#include "foundation/ole_variant.h"

#include <QString>
#include <QStringList>

namespace cardo {

class ServerStorage;

// The HR process runs that write what their verification lists show (ListasProcesosRecursos):
// the rows of the list for the run's parameters, only those of the list the client sends back
// when it sends one (the employees the user kept), each written as the list gives it:
// - 1 (integrated salaries), 2 (global salary change), 3 (variable pay averages) and 5 (the
//   tabulator): a CAMBIO movement on "Fecha" with the list's new integration factor, salary or
//   variable part, notified to IMSS on "Fecha2";
// - 6 (events): a movement of the list's kardex type on its date with its salary;
// - 4 (global vacations): a vacation on "FechaInicial" up to "FechaFinal" of the list's days, or,
//   when paying the days not taken, one on "FechaReferencia" of the balances;
// - 80 (global leaves): a leave from the list's start up to its return date.
// Each movement is written as the kardex saves write theirs (the employee record then follows the
// latest movement of each kind; vacations and leaves leave their kardex rows), all of a run in one
// transaction. An employee who already has that movement on that date, or a leave or vacation
// there, is left as he was and named in the log ("no aplicado").
class ProcesosRecursos final
{
public:
    // Raises the refusal of a run's parameters (a date it needs and lacks); nothing for other
    // processes.
    static void revisa(ServerStorage &storage, const QString &empresa, int proceso,
                       const OleVariant &parametros, const QString &operacion);
    // Writes a run; the lines for its log.
    static QStringList aplica(ServerStorage &storage, const QString &empresa, int proceso,
                              const OleVariant &parametros, const OleVariant &lista, int usuario,
                              const QString &operacion);
};

} // namespace cardo
