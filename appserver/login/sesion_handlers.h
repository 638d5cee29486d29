#pragma once

#include "appserver/core/operation_table.h"

#include <QString>

#include <vector>

namespace cardo {

class ServerStorage;

// The operations of the module "login" that keep the session's active values: the payroll
// period types and the employer registrations of the company, one employee or period read
// directly or as the neighbour of a number (the general employee list, filtered by the
// client's navigation filter, or the employees of one payroll), the employee lookup and the
// employee searches. A neighbour that does not exist is a normal answer: Result false and
// an empty packet. Every call needs a session with access to the company of its record.
//
// The table holds only these rows; the server joins them to the module's other rows.
class DemoFecha;

class SesionHandlers final
{
public:
    static ModuleTable tabla(ServerStorage &storage);
    // The stamping payroll module's employee lookup and its two searches: the same rows as the
    // session's own lookup and searches (every employee of the company, those transferred out
    // included).
    static std::vector<OperationRow> operacionesEmpleadosTimbrado(ServerStorage &storage);

    // The demo company's employees, employer registrations and the weekly and fortnightly
    // periods of the payroll year (the weekly ones before the active week already applied, the
    // weeks of the year before too when the two posted weeks fall there), with employees 1 to 3
    // in the active week's payroll.
    static void llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
