#pragma once

#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace cardo {

class RightsTable;
class ServerStorage;

// The headcount budget of the module "consultas" on the stand-in (table CONTEO): one row per
// combination of the codes of up to five criteria, with the budgeted headcount CT_CUANTOS and
// free numbers and texts.
//
// The criteria are the company's global settings 161 to 165 (what each one classifies by, 0 for
// none; the first 0 ends the list). The real headcount CT_REAL of a row is the number of active
// employees whose columns of the criteria in force hold the row's codes; the columns come from
// the fixed list of criteria, never from a request. CT_VACANTES and CT_EXCEDENTE follow the
// budget and the real count. Neither the real count nor those two are ever written: the server
// computes them on every read.
//
// When a save of the settings changes the criteria, the budget is deleted in the same
// transaction: its codes belonged to the criteria before.
//
// A save is one transaction: a negative budget is refused with its message, codes the client left
// null are stored empty, and the answer carries the budget as stored (oNewConteo). Right 131.
class ConteoServidor final
{
public:
    static constexpr int kDerechoConteo = 131;
    static constexpr int kGlobalPrimerCriterio = 161;
    static constexpr int kMaxCriterios = 5;

    static const TableCatalog &catalogo();
    static std::vector<OperationRow> operaciones(ServerStorage &storage, RightsTable &rights);

    // The employee's column that a criterion classifies by: 1 the position, 2 the shift, 3 the
    // classification, 4 the confidentiality level, 5 to 13 the org levels 1 to 9; empty for any
    // other value.
    static QString columnaCriterio(int criterio);
    // The employee columns of the criteria in force in a company, in order. A setting that names
    // no criterion raises an Error.
    static QStringList columnasEnVigor(const QSqlDatabase &db);
    // The settings 161 to 165 as they are stored, for the comparison of a settings save.
    static QStringList columnasGuardadas(const QSqlDatabase &db);
    // The whole budget deleted: a save of the settings that changed the criteria calls it.
    static void borraPresupuesto(const QSqlDatabase &db);
};

} // namespace cardo
