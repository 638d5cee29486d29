#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/operation_table.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace cardo {

class DemoFecha;
class ServerStorage;
class RightsTable;

// The stand-in's payroll periods and period types (their operations are in periodos_servidor.cpp:
// GetPeriodos, of a year and type or with -1 of every type, and GetTPeriodos). The writes of
// catalogues 17 (periods) and 33 (types) go through graba: the
// user and moment of a period's change are the session's and the server's; and a period that is
// posted or stamped keeps everything but its notes and its stamping flag (a stamped period keeps
// its stamping status too), and is never deleted here. A period type that periods use cannot be
// deleted (the reference from the periods refuses it).
class PeriodosHandlers final
{
public:
    static constexpr int kCatalogoPeriodos = 17;
    static constexpr int kCatalogoTPeriodos = 33;
    static constexpr int kDerechoPeriodos = 145;
    static constexpr int kDerechoTPeriodos = 510;

    // PERIODO and TPERIODO as the module's catalog knows them.
    static void agregaTablas(TableCatalog &catalog);

    // Applies a delta of catalogue 17 or 33 for the session's user at the moment given (days
    // since 30 December 1899).
    static DeltaResult graba(const QSqlDatabase &db, int catalogo, PacketContent delta,
                             const DeltaOptions &options, int usuario, double ahora);

    // RecalculoDias of the module "nomina": the periods of one type (of the year given, or of
    // every year when the list names none) take their days from their dates. A posted or stamped
    // period keeps its days. Needs the modify right of the periods catalogue.
    static std::vector<OperationRow> operacionesNomina(ServerStorage &storage);

    // The ordinary period of the payroll type whose dates hold the date: one of use 0 numbered below
    // the limit of ordinary payrolls (setting 213, when the company sets one), the earliest year and
    // lowest number first. False when no period holds it.
    static bool ordinarioDeFecha(const QSqlDatabase &db, int tipo, const QDate &fecha, int &year,
                                 int &numero);

    // The counters of the ordinary periods (use 0) of the year and payroll type that no one set yet
    // (PE_PER_MES 0): the position in the month and the periods of the month, the periods of the
    // year, the days of the month up to the period and in all.
    static void llenaAcumulados(const QSqlDatabase &db, int year, int tipo);

    // The demo company's periods get their notes, Fonacot months and the totals of the active
    // week and the two before it, and the company's periods are special from number 200 on.
    static void llenaDemo(ServerStorage &storage, const QString &codigo, const DemoFecha &hoy);
};

} // namespace cardo
