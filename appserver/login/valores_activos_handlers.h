#pragma once

#include "appserver/core/operation_table.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace cardo {

class DemoFecha;
class ServerStorage;

// What the main window's band of active values asks of a company: the stamping counts of the
// active period and whether the period's pre-payroll changed after its last calculation.
//
// The counts come from the stamping status of the period's payrolls (NOMINA.NO_TIMBRO), as the
// stamping screens' own queries count them; PERIODO_RECIBOS keeps whether the pre-payroll changed
// (a period without a row there has an unchanged one). The counts are by period: the
// confidentiality "Nivel0" of the request is read and does not narrow them.
class ValoresActivosHandlers final
{
public:
    // GetStatusTimbrado, for the table of the module "login".
    static std::vector<OperationRow> operacionesLogin(ServerStorage &storage);

    // Whether the pre-payroll of a period changed after its last calculation (the fixed query
    // template of the pre-payroll question answers with it).
    static bool preNominaModificada(const QSqlDatabase &db, int year, int tipo, int numero);

    // The demo company's conditions and the stamping state of its two posted weeks.
    static void llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
