#pragma once

#include "appserver/core/data_set_operations.h"
#include "appserver/core/table_catalog.h"
#include "foundation/data_packet.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace cardo {

// The save of a master/detail catalogue whose detail rows travel nested in each master row (the
// data set field "qryDetail", never a column of the master table). Each master change is applied
// with its nested detail delta as one unit, under a savepoint of the caller's transaction: when
// the master row or any of its detail rows is refused, none of them is kept and the master row is
// reported with the first refusal's message. Deleted masters carry no detail: the caller's
// references (or its own step) take the detail rows with them.
class DeltaAnidado final
{
public:
    // A check before a master change is applied (the message refuses it), given the master delta,
    // the slot of its original values (kNoSlot for an insert or delete) and the change's slot.
    using Previo = std::function<std::optional<QString>(const PacketContent &delta,
                                                        ColumnStore::Slot original, ColumnStore::Slot slot)>;

    static DeltaResult aplica(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &maestro,
                              const TableDef &detalle, const PacketContent &delta,
                              const DeltaOptions &options, const Previo &previo = {},
                              const QString &campoDetalle = QStringLiteral("qryDetail"));

    // The rows of a delta that make one change (a modified row's two entries, or one), as a delta.
    static PacketContent unCambio(const PacketContent &delta, ColumnStore::Slot original,
                                  ColumnStore::Slot slot);
    // The message of the first row that a result refused; empty when none.
    static QString primerMensaje(const DeltaResult &result);
    // The rows of a master table whose column equals the value (in the master's order), each with
    // the rows of the detail table that share the linking columns nested in its DataSet column.
    static QByteArray lee(const QSqlDatabase &db, const TableDef &maestro, const TableDef &detalle,
                          const QStringList &liga, const QString &columnaFiltro, const QVariant &valor);
    // The fields of a table's packets, its nested DataSet column holding the nested fields given.
    static std::vector<FieldDef> campos(const TableDef &table, const std::vector<FieldDef> &anidados = {});
};

} // namespace cardo
