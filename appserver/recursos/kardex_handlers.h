#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QVariant>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The kardex (the dated employment movements of each employee, table KARDEX, with the fixed
// perceptions of a salary row in KAR_FIJA) and the writes of the employee record, of the module
// "recursos".
//
// The record follows the movements: after every kardex write or deletion the employee's record
// takes, from the latest row of each kind, the fields that kind carries (salary from CAMBIO,
// position from PUESTO, shift from TURNO, area from AREA, contract from RENOVA, benefits table from
// PRESTA, plaza from PLAZA, payroll type from TIPNOM, and all of them from ALTA and MULTIP;
// active, termination date, reason and rehire flag from the latest of ALTA and BAJA). Only the
// rows of that employee are read, through the table's key. A hire through GrabaDatosEmpleado
// writes its ALTA row from the new record.
//
// Integrated salary: the payroll engine is not part of this server. The record's CB_SAL_INT is
// CB_SALARIO times the integration factor plus CB_PER_VAR, the factor being the row's CB_FAC_INT
// or, when that is 0 (the client clears it whenever an input changes), the legal minimum factor
// for the first year of service, kFactorIntegracion, which is then written to the row too.
//
// Rights, against the session's group: the reads need the consult right of the kardex history
// (GetLastNumeroEmpleado, the hire's); a kardex write needs the add, modify or delete bit of that
// right, bit kMovimientoSistema for a system movement type, and the hire or termination right for
// ALTA and BAJA rows, and the salary right (kDerechoSalarios) to change or delete a CAMBIO row; a new
// employee needs the hire right and a change of the record the modify bit of one of the record's pages. Each
// save is one transaction: a refused row or a failure leaves nothing of the save written.
class KardexHandlers final
{
public:
    static constexpr int kDerechoKardex = 17;
    static constexpr int kMovimientoSistema = 32; // on kDerechoKardex
    static constexpr int kDerechoAlta = 29;
    static constexpr int kDerechoBaja = 30;
    static constexpr int kDerechoSalarios = 268;
    static constexpr int kVerSalarios = 1; // on kDerechoSalarios
    static constexpr double kFactorIntegracion = 1.0493;

    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);
    // KARDEX, KAR_FIJA and the whole employee record, as these handlers read and write them.
    static const TableCatalog &catalogo();
    // The kardex rows as GetHisKardex reads them: the row with the system flag of its type.
    static TableDef historiaDef();
    // Every column of the employee record, PRETTYNAME computed.
    static TableDef empleadoDef();
    // Brings the employee's record up to the latest movement of each kind (nothing when the
    // employee has no kardex rows). For handlers that write kardex rows of their own.
    static void sincronizaEmpleado(const QSqlDatabase &db, int empleado);
    // A movement that a process writes: a row of the type on the date taken from the employee's
    // record as it now is, with the columns of `cambios` set over it (the salary, the variable
    // part, the integration factor...); a salary row keeps the fixed perceptions of the
    // employee's latest salary row before it. The record then follows the movements. False, and
    // nothing written, when the employee already has a movement of that type on that date.
    static bool escribeMovimiento(const QSqlDatabase &db, int empleado, const QString &tipo,
                                  const QDate &fecha, const QString &comenta, const QString &nota,
                                  int usuario, const QHash<QString, QVariant> &cambios);
};

} // namespace cardo
