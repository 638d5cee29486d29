#pragma once

#include "foundation/ole_variant.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The verification lists of the HR process wizards ("CambioSalarioGetLista" and the others):
// one row per employee that the request's filters keep (FiltrosProceso: the range or list parsed
// into integers, the condition and the formula read with the restricted grammar, every value
// bound), with the columns each wizard's grid shows. The stand-in computes no process: the
// figures it cannot take from the employee record (a new salary from the request's rate, a
// tabulator salary, an average of variable pay) are fixed rules of the stand-in; the new integrated
// salary is the salary times the legal minimum factor of the employee's year of service on the
// reference date (factorLegal), plus the variable part. Each list needs the right of its process,
// as its run does; the runs write the rows their lists show (ProcesosRecursos).
class ListasProcesosRecursos final
{
public:
    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
    // The rows the list of a process shows for the run's parameters, each with the employee's
    // record columns the lists read, PRETTYNAME and the list's columns by name; none when the
    // process has no list here.
    static std::optional<std::vector<QHash<QString, QVariant>>>
    filas(const QSqlDatabase &db, int proceso, const OleVariant &parametros, const QString &operacion);
    // The legal minimum integration factor of the year of service that a seniority date gives on
    // a date (the first year's without either): 15 days of year-end bonus and the year's legal
    // vacation days at a 25 % premium.
    static double factorLegal(const QDate &antiguedad, const QDate &fecha);
};

} // namespace cardo
