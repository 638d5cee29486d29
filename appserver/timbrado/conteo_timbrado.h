#pragma once

#include <QSqlDatabase>
#include <QString>

namespace cardo {

// The receipts of a period by stamping status (NOMINA.NO_TIMBRO, fixed list 313): the one source
// of every stamping count of the stand-in (the stamping screens' queries and the session's
// stamping status).
struct ConteoTimbradoPeriodo
{
    int pendientes = 0;
    int timbradas = 0;
    int timbradoPendientes = 0;
    int cancelacionPendiente = 0;
    int pruebasPendientes = 0;
    int noSeTimbran = 0;
    int total = 0;

    int pendientesTotal() const { return pendientes + timbradoPendientes; }
    int timbradasTotal() const { return timbradas + cancelacionPendiente; }
};

// The payrolls of the period, of one legal entity when razonSocial is not null, of the employees
// of the confidentiality levels listed ("A,D"; all with an empty list).
ConteoTimbradoPeriodo timbradoCuentaPeriodo(const QSqlDatabase &db, int year, int tipo, int numero,
                                            const QString &confidencialidad, const QString &razonSocial);

} // namespace cardo
