/*
 * Walks a master delta slot by slot and sends its changes down two paths. Changes with neither a
 * check nor nested rows gather into a run that is applied as one delta; the others are applied
 * singly, master row first and nested delta after it, under a savepoint. Both paths put their
 * refusals in one list, which becomes the reconcile packet of the whole delta. Reading builds the
 * matching shape: a packet in which each master row carries the packet of its detail rows.
 */
#include "appserver/core/delta_anidado.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"

#include <QSqlQuery>

#include <optional>
#include <vector>

namespace cardo {

namespace {

// The rows of a delta at the slots given, in that order, as a delta.
PacketContent daFilas(const PacketContent &delta, const std::vector<ColumnStore::Slot> &cuales)
{
    PacketContent parte;
    parte.kind = PacketKind::Delta;
    parte.fields = delta.fields;
    parte.keyFields = delta.keyFields;
    std::vector<StorageKind> kinds;
    for (int c = 0; c < delta.rows.columnCount(); ++c) {
        kinds.push_back(delta.rows.kind(c));
    }
    // The store needs its column kinds before it takes a slot, so they are copied from the source
    // column by column.
    parte.rows = ColumnStore(kinds);
    const std::size_t fieldCount = delta.fields.size();
    parte.status.reserve(cuales.size());
    parte.recordIds.reserve(cuales.size());
    for (const ColumnStore::Slot s : cuales) {
        parte.rows.appendSlotFrom(delta.rows, s);
        parte.status.push_back(delta.status[s]);
        parte.recordIds.push_back(delta.recordIds[s]);
        // The marks lie flat, one row after another: with 5 fields, slot 2 owns marks 10 to 14. A
        // delta without marks gives a part without them.
        if (!delta.unchanged.empty()) {
            for (std::size_t f = 0; f < fieldCount; ++f) {
                parte.unchanged.push_back(delta.unchanged[std::size_t(s) * fieldCount + f]);
            }
        }
    }
    return parte;
}

} // namespace

PacketContent DeltaAnidado::unCambio(const PacketContent &delta, ColumnStore::Slot original,
                                     ColumnStore::Slot slot)
{
    std::vector<ColumnStore::Slot> cuales;
    // The original goes in first, because a modified row's entry follows its original in a delta.
    // An insert or a delete comes with kNoSlot and gives a single entry.
    for (const ColumnStore::Slot s : {original, slot}) {
        if (s != ColumnStore::kNoSlot) {
            cuales.push_back(s);
        }
    }
    return daFilas(delta, cuales);
}

QString DeltaAnidado::primerMensaje(const DeltaResult &result)
{
    const PacketContent refused = DataPacket::decode(result.reconcile);
    return refused.messages.empty() ? QString() : refused.messages.front();
}

DeltaResult DeltaAnidado::aplica(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &maestro,
                                 const TableDef &detalle, const PacketContent &delta,
                                 const DeltaOptions &options, const Previo &previo,
                                 const QString &campoDetalle)
{
    // A packet without the field gives -1, and then no row counts as having nested changes.
    const int detail = campoDelPaquete(delta, campoDetalle);
    std::vector<ReconcileEntry> refused;
    // Without a check of its own, a run of changes that carry no nested rows goes to the table as
    // one delta, which gives each row its own savepoint as well: a company's thousands of new
    // master rows cost one statement each, not one delta each. The runs keep the delta's order.
    std::vector<ColumnStore::Slot> tramo;
    const auto aplicaTramo = [&] {
        if (tramo.empty()) {
            return;
        }
        // A run is taken in the delta's order, so a run as long as the delta is the delta itself.
        const bool todo = tramo.size() == std::size_t(delta.rows.slotCount());
        const DeltaResult result =
            todo ? DataSetOperations::applyDelta(db, catalog, maestro, delta, options)
                 : DataSetOperations::applyDelta(db, catalog, maestro, daFilas(delta, tramo), options);
        tramo.clear();
        if (result.errorCount > 0) {
            // The refusals of a run are unpacked into the common list, since the answer is encoded
            // once, over the fields of the whole delta.
            const PacketContent rechazo = DataPacket::decode(result.reconcile);
            for (std::size_t i = 0; i < rechazo.recordIds.size(); ++i) {
                refused.push_back({rechazo.status[i], rechazo.recordIds[i],
                                   i < rechazo.messages.size() ? rechazo.messages[i] : QString(), QString()});
            }
        }
    };
    ColumnStore::Slot original = ColumnStore::kNoSlot;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        if (status == DeltaStatus::Original) {
            // Kept until the change that follows takes it. It is cleared after each change, so
            // that an insert coming next is not paired with an older original.
            original = slot;
            continue;
        }
        std::optional<PacketContent> rows;
        if (status != DeltaStatus::Deleted && detail >= 0 && !delta.rows.isNull(detail, slot) &&
            !delta.isUnchanged(slot, detail)) {
            const std::string_view cell = delta.rows.bytesAt(detail, slot);
            rows = DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size())));
            // A cell that holds a plain data packet, or a delta without rows, brings nothing to
            // apply, so its master row is treated as one without detail.
            if (rows->kind != PacketKind::Delta || rows->rows.slotCount() == 0) {
                rows.reset();
            }
        }
        // For example, with an original in slot 0, its plain modified row in slot 1 and an insert
        // with detail in slot 2, the run becomes {0, 1}. Slot 2 then applies that run before its
        // own change.
        if (!previo && !rows) {
            if (original != ColumnStore::kNoSlot) {
                tramo.push_back(original);
            }
            tramo.push_back(slot);
            original = ColumnStore::kNoSlot;
            continue;
        }
        // The pending run goes first, so that changes reach the table in the delta's order and the
        // check below sees the earlier ones already applied.
        aplicaTramo();
        std::optional<QString> error;
        if (previo) {
            error = previo(delta, original, slot);
        }
        // Set after the check, so the savepoint covers the master row and its detail but not what
        // the check itself executes.
        sqlExec(db, QStringLiteral("SAVEPOINT CARDO_MAESTRO"));
        if (!error) {
            const DeltaResult result =
                DataSetOperations::applyDelta(db, catalog, maestro, unCambio(delta, original, slot), options);
            if (result.errorCount > 0) {
                error = primerMensaje(result);
            }
        }
        // The detail follows its master, so that a new master row is already in the table when its
        // detail rows arrive. If one of three detail rows is refused, the two accepted ones are
        // undone with the master.
        if (!error && rows) {
            const DeltaResult result = DataSetOperations::applyDelta(db, catalog, detalle, *rows, options);
            if (result.errorCount > 0) {
                error = primerMensaje(result);
            }
        }
        if (error) {
            sqlExec(db, QStringLiteral("ROLLBACK TO SAVEPOINT CARDO_MAESTRO"));
            refused.push_back({status, delta.recordIds[slot], *error, QString()});
        }
        // Needed after a rollback too: ROLLBACK TO undoes the work but leaves the savepoint
        // standing, and without the release they would pile up under the same name.
        sqlExec(db, QStringLiteral("RELEASE SAVEPOINT CARDO_MAESTRO"));
        original = ColumnStore::kNoSlot;
    }
    // A run at the end of the delta has no later change to trigger it.
    aplicaTramo();
    // The count is of refused changes to the master: one whose detail had three refusals counts
    // once.
    return {int(refused.size()), DataPacket::encodeReconcile(delta.fields, refused)};
}

std::vector<FieldDef> DeltaAnidado::campos(const TableDef &table, const std::vector<FieldDef> &anidados)
{
    std::vector<FieldDef> fields;
    for (const TableColumn &c : table.columns) {
        FieldDef f{c.name, c.type, c.size, c.required, c.readOnly};
        if (c.type == FieldType::DataSet) {
            f.nestedFields = anidados;
        }
        fields.push_back(std::move(f));
    }
    return fields;
}

QByteArray DeltaAnidado::lee(const QSqlDatabase &db, const TableDef &maestro, const TableDef &detalle,
                             const QStringList &liga, const QString &columnaFiltro, const QVariant &valor)
{
    DataPacketWriter writer(DeltaAnidado::campos(maestro, DeltaAnidado::campos(detalle)),
                            maestro.keyPositions());
    QStringList columnas;
    std::vector<int> posLiga;
    for (const TableColumn &c : maestro.columns) {
        // The DataSet column is filled from the detail table further down, so it is left out of
        // the SELECT.
        if (c.type != FieldType::DataSet) {
            columnas.append(maestro.sourceOf(c) + QLatin1Char(' ') + c.name);
        }
    }
    for (const QString &l : liga) {
        posLiga.push_back(maestro.column(l));
    }
    QSqlQuery q = sqlExec(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
            .arg(columnas.join(QStringLiteral(", ")), maestro.name, columnaFiltro,
                 maestro.orderBy.isEmpty() ? maestro.key.join(QStringLiteral(", ")) : maestro.orderBy),
        {valor});
    while (q.next()) {
        std::vector<QVariant> fila;
        int i = 0;
        for (const TableColumn &c : maestro.columns) {
            if (c.type == FieldType::DataSet) {
                continue;
            }
            // The counter moves only for selected columns, which keeps it in step with the query
            // when the DataSet column is skipped.
            const QVariant v = q.value(i++);
            // Dates go to the writer as a day number without their time of day; a null or a value
            // that is no date passes through as it came.
            if (isDateTimeType(c.type) && !v.isNull() && v.toDate().isValid()) {
                fila.emplace_back(DateTime::fromQDate(v.toDate()).days());
            } else {
                fila.push_back(v);
            }
        }
        TableRead lectura;
        for (std::size_t k = 0; k < posLiga.size(); ++k) {
            lectura.equals.push_back({liga[int(k)], fila[std::size_t(posLiga[k])]});
        }
        // The nested packet is appended last, and the link positions index this same row, so both
        // rely on the DataSet column being the last one of the master definition.
        fila.emplace_back(DataSetOperations::readTable(db, detalle, lectura));
        writer.addRow(fila);
    }
    return writer.packet();
}

} // namespace cardo
