#include "appserver/core/delta_anidado.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/delta_request.h"
#include "appserver/core/sql_exec.h"
#include "foundation/date_time.h"

#include <QSqlQuery>

#include <vector>

namespace cardo {

PacketContent DeltaAnidado::unCambio(const PacketContent &delta, ColumnStore::Slot original,
                                     ColumnStore::Slot slot)
{
    PacketContent one;
    one.kind = PacketKind::Delta;
    one.fields = delta.fields;
    one.keyFields = delta.keyFields;
    std::vector<StorageKind> kinds;
    for (int c = 0; c < delta.rows.columnCount(); ++c) {
        kinds.push_back(delta.rows.kind(c));
    }
    one.rows = ColumnStore(kinds);
    const std::size_t fieldCount = delta.fields.size();
    for (const ColumnStore::Slot s : {original, slot}) {
        if (s == ColumnStore::kNoSlot) {
            continue;
        }
        one.rows.appendSlotFrom(delta.rows, s);
        one.status.push_back(delta.status[s]);
        one.recordIds.push_back(delta.recordIds[s]);
        if (!delta.unchanged.empty()) {
            for (std::size_t f = 0; f < fieldCount; ++f) {
                one.unchanged.push_back(delta.unchanged[std::size_t(s) * fieldCount + f]);
            }
        }
    }
    return one;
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
    const int detail = campoDelPaquete(delta, campoDetalle);
    std::vector<ReconcileEntry> refused;
    ColumnStore::Slot original = ColumnStore::kNoSlot;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        if (status == DeltaStatus::Original) {
            original = slot;
            continue;
        }
        std::optional<QString> error;
        if (previo) {
            error = previo(delta, original, slot);
        }
        sqlExec(db, QStringLiteral("SAVEPOINT CARDO_MAESTRO"));
        if (!error) {
            const DeltaResult result =
                DataSetOperations::applyDelta(db, catalog, maestro, unCambio(delta, original, slot), options);
            if (result.errorCount > 0) {
                error = primerMensaje(result);
            }
        }
        if (!error && status != DeltaStatus::Deleted && detail >= 0 && !delta.rows.isNull(detail, slot) &&
            !delta.isUnchanged(slot, detail)) {
            const std::string_view cell = delta.rows.bytesAt(detail, slot);
            const PacketContent rows = DataPacket::decode(QByteArray(cell.data(), qsizetype(cell.size())));
            if (rows.kind == PacketKind::Delta && rows.rows.slotCount() > 0) {
                const DeltaResult result = DataSetOperations::applyDelta(db, catalog, detalle, rows, options);
                if (result.errorCount > 0) {
                    error = primerMensaje(result);
                }
            }
        }
        if (error) {
            sqlExec(db, QStringLiteral("ROLLBACK TO SAVEPOINT CARDO_MAESTRO"));
            refused.push_back({status, delta.recordIds[slot], *error, QString()});
        }
        sqlExec(db, QStringLiteral("RELEASE SAVEPOINT CARDO_MAESTRO"));
        original = ColumnStore::kNoSlot;
    }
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
            const QVariant v = q.value(i++);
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
        fila.emplace_back(DataSetOperations::readTable(db, detalle, lectura));
        writer.addRow(fila);
    }
    return writer.packet();
}

} // namespace cardo
