#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;
struct PacketContent;

// The money histories of the employee on the stand-in: the payrolls of a year and payroll type,
// the IMSS settlements, the accumulated amounts per legal entity, the Infonavit credit (its
// movements, the capture grid over many employees and the question whether an employee was paid
// in a payroll), and the alimony pensions with their percentages.
//
// Writes of the histories go through GrabaHistorial (historial_handlers.cpp), which finds their
// tables here; an Infonavit movement written there brings the employee's credit fields up to its
// latest movement in the same transaction (sincronizaInfonavit). The pensions are written with
// their percentage rows (travelling nested in each pension) in one transaction: a deleted pension
// takes its percentage rows with it, a pension whose order changes must bring its percentage rows
// to the new order in the same packet, and no percentage row may be left without its pension.
class HistorialesServidor final
{
public:
    static constexpr int kDerechoNominas = 22;
    static constexpr int kDerechoPagosIMSS = 23;
    static constexpr int kDerechoInfonavit = 24;
    static constexpr int kDerechoAcumulados = 26;
    static constexpr int kDerechoPensiones = 27;
    static constexpr int kHistorialAcumulados = 7;
    static constexpr int kHistorialNominas = 13;
    static constexpr int kHistorialInfonavit = 131;
    static constexpr int kHistorialAcumuladosRS = 185;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The checks of a delta of Infonavit movements before it is written: a kind outside 0 to 5,
    // a negative discount value or an unknown employee; the message of the first one, empty when
    // none.
    static QString revisaInfonavit(const QSqlDatabase &db, const PacketContent &delta);
    // Brings the Infonavit fields of the employees that a delta of movements names up to their
    // latest movement (the kind, value, credit number, reduction table and grant date of the
    // latest movement; the start date of the latest start; active unless the latest start,
    // suspension or restart is a suspension). An employee left without movements has no credit.
    static void sincronizaInfonavit(const QSqlDatabase &db, const PacketContent &delta);
};

} // namespace cardo
