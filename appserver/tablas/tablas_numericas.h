#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"
#include "server_api/tablas/tablas_numeros.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

namespace cardo {

// What a save of a numeric table answers: the reconcile of its header and that of its periods.
struct NumericaGrabada
{
    DeltaResult encabezado;
    DeltaResult periodos;
};

// The numeric tables of a company: a header (NUMERICA) with its validity periods (TART80), each
// period with its brackets (ART_80). The client edits one table at a time and gets the periods
// with their brackets nested in the field "qryDetail"; it saves the header's delta and the
// periods' delta, whose rows carry the changes of their brackets, together.
//
// A save is one transaction. The header's rows are applied first, then each period with its
// brackets as one unit: when the period or any of its brackets is refused, none of them is
// kept, and the period is reported with the first refusal's message. Deleting a header or a
// period takes its periods and brackets with it.
class TablasNumericas final
{
public:
    static constexpr int kDerecho = kDerechoNumericas;

    // Adds NUMERICA, TART80 and ART_80 to the catalog.
    static void agregaAlCatalogo(TableCatalog &catalog);

    // The header of the table (no row when there is none).
    static QByteArray leeEncabezado(const QSqlDatabase &db, const TableCatalog &catalog, int codigo);
    // The periods of the table by start date, each with its brackets by lower limit.
    static QByteArray leePeriodos(const QSqlDatabase &db, const TableCatalog &catalog, int codigo);

    // Either delta may have no fields (nothing to save).
    static NumericaGrabada graba(const QSqlDatabase &db, const TableCatalog &catalog,
                                 const PacketContent &encabezado, const PacketContent &periodos,
                                 const QString &database);
};

} // namespace cardo
