#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace cardo {

class RightsTable;
class Router;
class ServerStorage;

// The org chart import of the stand-in (process 181): the parse of the file's lines and the run
// that creates one position per line.
//
// Layout, in field order (name: kind, SDF width): CB_CODIGO: integer 9 (the employee who holds
// the new position), CB_JEFE: integer 9 (his boss; 0 for the top of the chart), PL_NOMBRE: text
// 30, PL_CODIGO: text 20 (optional; else the job's code and the order), PL_TIPO: integer 1
// (optional; 0 "Planta", 1 "Eventual"), PL_TIREP: integer 1 (optional; 0 "Linea", 1 "Staff"),
// PL_FEC_INI: date 10, PL_FEC_FIN: date 10 (optional; no end). Fields and dates are read as the
// other HR imports read them (ImportacionesServidor).
//
// A line errs with a field that does not read, an employee who is not active or has no job, an
// employee on two lines, a boss who is neither on a line of the file nor holds a position (one
// that the run keeps), a boss line that makes a loop, a type or relation outside its list, or an
// end before the start. The run takes the rows the client kept, checks them again the same way
// and creates their positions in one transaction, bosses first (a position reports to the
// position of its boss), each with the next order of the employee's job; with "BorrarOrg" the
// current positions go first, with "CopiarContrato" the position takes the employee's
// classification, shift, employer registration and levels. Any refused row refuses the whole run.
class OrganigramaImportacion final
{
public:
    static constexpr int kProceso = 181;

    static void agrega(Router &router, ServerStorage &storage, RightsTable &rights);
};

} // namespace cardo
