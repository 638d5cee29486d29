/*
 * Reads typed values out of decoded packets and takes a delta from the request member that brings
 * it to the reconcile packet that answers it. Once decoded, a delta can be stamped with the user,
 * filtered by a caller's check and applied; refusals of the check and of the apply end in one
 * reconcile packet. A request with nothing to save travels as a delta without fields, which is
 * answered without going to the table. Modified rows are expected right after their original, so
 * the slot before one is read as its old values.
 */
#include "appserver/core/delta_request.h"

#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/request_reader.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

namespace cardo {

int campoDelPaquete(const PacketContent &paquete, const QString &nombre)
{
    for (std::size_t f = 0; f < paquete.fields.size(); ++f) {
        // The first match wins. The -1 given for a missing name can be passed on to the cell
        // readers below, which treat it as a null cell.
        if (paquete.fields[f].name.compare(nombre, Qt::CaseInsensitive) == 0) {
            return int(f);
        }
    }
    return -1;
}

int campoDelPaquete(const PacketContent &paquete, const char *nombre)
{
    return campoDelPaquete(paquete, QString::fromLatin1(nombre));
}

std::optional<qint64> enteroDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot)
{
    // The field is tested before the cell, because -1 is no column that isNull could look up.
    if (campo < 0 || paquete.rows.isNull(campo, slot)) {
        return std::nullopt;
    }
    switch (paquete.rows.kind(campo)) {
    case StorageKind::Int32:
        return paquete.rows.int32At(campo, slot);
    case StorageKind::Int64:
        return paquete.rows.int64At(campo, slot);
    default:
        return std::nullopt;
    }
}

std::optional<Currency> monedaDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot)
{
    // Unlike the integer reader, this one also takes kNoSlot, so the original of an inserted row
    // can be asked for and gives nullopt.
    if (campo < 0 || slot == ColumnStore::kNoSlot || paquete.rows.isNull(campo, slot)) {
        return std::nullopt;
    }
    const FieldType tipo = paquete.fields[std::size_t(campo)].type;
    switch (paquete.rows.kind(campo)) {
    case StorageKind::Int32:
        // Widened before multiplying: with a scale of 10000, 300000 units give 3000000000, which
        // no longer fits in 32 bits.
        return Currency::fromRaw(qint64(paquete.rows.int32At(campo, slot)) * Currency::kScale);
    case StorageKind::Int64: {
        const qint64 v = paquete.rows.int64At(campo, slot);
        // The same storage holds scaled amounts and plain integers, and only the field type tells
        // them apart. With a scale of 10000, a stored 125000 is 12.5 in a Currency field but
        // 125000 whole units in an integer one.
        if (tipo == FieldType::Currency || tipo == FieldType::BCD) {
            return Currency::fromRaw(v);
        }
        Currency c;
        // A number that the conversion does not accept gives nullopt, so the caller sees no amount
        // in place of a wrong one.
        return Currency::tryFromDouble(double(v), c) ? std::optional<Currency>(c) : std::nullopt;
    }
    case StorageKind::Double: {
        Currency c;
        return Currency::tryFromDouble(paquete.rows.doubleAt(campo, slot), c) ? std::optional<Currency>(c)
                                                                              : std::nullopt;
    }
    default:
        break;
    }
    return std::nullopt;
}

QVariant valorDelPaquete(const PacketContent &paquete, int campo, ColumnStore::Slot slot)
{
    const ColumnStore &rows = paquete.rows;
    if (campo < 0 || rows.isNull(campo, slot)) {
        return {};
    }
    switch (rows.kind(campo)) {
    case StorageKind::Int32:
        return rows.int32At(campo, slot);
    case StorageKind::Int64:
        return qlonglong(rows.int64At(campo, slot));
    case StorageKind::Double: {
        const double value = rows.doubleAt(campo, slot);
        const FieldType type = paquete.fields[std::size_t(campo)].type;
        // Date fields are stored as a number of days, so the field type has to be asked before the
        // number is returned as it is. A time of day is dropped, as the result is a QDate.
        if (type == FieldType::Date || isDateTimeType(type)) {
            return DateTime(value).toQDate();
        }
        return value;
    }
    case StorageKind::Bool:
        return rows.boolAt(campo, slot);
    case StorageKind::Text: {
        const std::string_view bytes = rows.bytesAt(campo, slot);
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    default:
        // The remaining storage kinds come back as a null value, which the caller cannot tell from
        // a null cell.
        return {};
    }
}

QVariant valorFinalDelPaquete(const PacketContent &delta, int campo, ColumnStore::Slot slot)
{
    // With an original in slot 4 and its modified row in slot 5, a field marked unchanged is read
    // from slot 4 and a changed one from slot 5. Inserted and deleted rows are read from their own
    // slot.
    if (delta.status[slot] == DeltaStatus::Modified && campo >= 0 && delta.isUnchanged(slot, campo)) {
        return valorDelPaquete(delta, campo, slot - 1);
    }
    return valorDelPaquete(delta, campo, slot);
}

PacketContent DeltaRequest::delta(const RequestReader &reader, QLatin1String member)
{
    const OleVariant value = reader.variant(member);
    // Only the kind is set: the missing fields are what apply looks at to know that there is
    // nothing to save.
    if (value.isNull() || value.isEmpty()) {
        PacketContent empty;
        empty.kind = PacketKind::Delta;
        return empty;
    }
    if (!value.isByteArray()) {
        throw Error(QStringLiteral("%1: %2 no es un paquete de cambios").arg(reader.operationName(), member));
    }
    return DataSetOperations::decodeDelta(value.toByteArray());
}

void DeltaRequest::writePacket(JsonWriter &out, const QByteArray &packet)
{
    oleVariantToJson(out, OleVariant::fromByteArray(packet), true);
}

void DeltaRequest::writeReconcile(JsonWriter &out, int errorCount, const QByteArray &reconcile)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errorCount);
    out.name(QLatin1String("Result"));
    writePacket(out, reconcile);
    out.endObject();
}

namespace {

QByteArray deltaRequestEmptyReconcile(const TableDef &table)
{
    std::vector<FieldDef> fields;
    for (const TableColumn &c : table.columns) {
        fields.push_back({c.name, c.type, c.size});
    }
    return DataPacket::encodeReconcile(fields, {});
}

} // namespace

QByteArray DeltaRequest::emptyPacket(const TableDef &table)
{
    std::vector<FieldDef> fields;
    for (const TableColumn &c : table.columns) {
        fields.push_back({c.name, c.type, c.size, c.required, c.readOnly});
    }
    std::vector<int> key;
    for (const int k : table.keyPositions()) {
        key.push_back(k);
    }
    return DataPacketWriter(std::move(fields), std::move(key)).packet();
}

void DeltaRequest::marcaUsuario(PacketContent &delta, int usuario)
{
    const int f = campoDelPaquete(delta, "US_CODIGO");
    // Only a 32-bit column is written, as setInt32 below requires; a delta without the field, or
    // with another kind, is left as it came.
    if (f < 0 || delta.rows.kind(f) != StorageKind::Int32) {
        return;
    }
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        const DeltaStatus status = delta.status[slot];
        if (status != DeltaStatus::Inserted && status != DeltaStatus::Modified) {
            continue;
        }
        delta.rows.setInt32(f, slot, usuario);
        // The mark has to go with the new value: while it stood, valorFinalDelPaquete would keep
        // giving the user of the original row.
        if (!delta.unchanged.empty()) {
            delta.unchanged[std::size_t(slot) * delta.fields.size() + std::size_t(f)] = false;
        }
    }
}

PacketContent DeltaRequest::parte(const PacketContent &delta, const std::vector<ColumnStore::Slot> &keep)
{
    PacketContent resto;
    resto.kind = PacketKind::Delta;
    resto.fields = delta.fields;
    resto.keyFields = delta.keyFields;
    // Statuses, record ids, marks and rows must all follow the order of keep, since they are
    // matched by position: the first slot of keep is slot 0 in every one of them.
    for (const ColumnStore::Slot slot : keep) {
        resto.status.push_back(delta.status[slot]);
        resto.recordIds.push_back(delta.recordIds[slot]);
        if (!delta.unchanged.empty()) {
            // One row's marks are a block of as many entries as there are fields: with 4 fields,
            // slot 3 takes marks 12 to 15.
            const std::size_t begin = std::size_t(slot) * delta.fields.size();
            resto.unchanged.insert(resto.unchanged.end(), delta.unchanged.begin() + std::ptrdiff_t(begin),
                                   delta.unchanged.begin() + std::ptrdiff_t(begin + delta.fields.size()));
        }
    }
    resto.rows = delta.rows.compacted(keep);
    resto.received = delta.received;
    return resto;
}

DeltaResult DeltaRequest::applyExcept(const PacketContent &delta,
                                      const std::function<QString(ColumnStore::Slot)> &rechazo,
                                      const std::function<DeltaResult(const PacketContent &)> &aplica)
{
    std::vector<ReconcileEntry> refused;
    std::vector<ColumnStore::Slot> keep;
    for (ColumnStore::Slot slot = 0; slot < delta.rows.slotCount(); ++slot) {
        if (delta.status[slot] == DeltaStatus::Original) {
            continue; // kept or refused with its modified row, which follows it
        }
        const QString mensaje = rechazo(slot);
        if (!mensaje.isEmpty()) {
            refused.push_back({delta.status[slot], delta.recordIds[slot], mensaje, QString()});
            continue;
        }
        if (delta.status[slot] == DeltaStatus::Modified) {
            // The original goes in just before its modified row. With an insert in slot 0, an
            // original in 1, its modified row in 2 and a delete in 3, refusing slot 2 keeps {0, 3}
            // and refusing slot 0 keeps {1, 2, 3}.
            keep.push_back(slot - 1);
        }
        keep.push_back(slot);
    }
    // With no refusal by hand, the delta goes on uncopied and the answer of aplica is returned as
    // it is.
    if (refused.empty()) {
        return aplica(delta);
    }
    DeltaResult result;
    // When every row was refused there is nothing to apply, and aplica is not called.
    if (!keep.empty()) {
        result = aplica(parte(delta, keep));
        const PacketContent otros = DataPacket::decode(result.reconcile);
        for (std::size_t k = 0; k < otros.recordIds.size(); ++k) {
            // These follow the refusals made by hand, so the final order is by who refused, not by
            // slot.
            refused.push_back({otros.status[k], otros.recordIds[k], otros.messages[k], otros.contexts[k]});
        }
    }
    // Replaces the count of aplica, which knows only its own part: two rows refused by hand and
    // one by aplica give 3. Other members of its result, such as the server values, are kept.
    result.errorCount = int(refused.size());
    result.reconcile = DataPacket::encodeReconcile(delta.fields, refused);
    return result;
}

void DeltaRequest::writeNothingToSave(JsonWriter &out, const TableDef &table)
{
    writeReconcile(out, 0, deltaRequestEmptyReconcile(table));
}

DeltaResult DeltaRequest::apply(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
                                const PacketContent &delta, const DeltaOptions &options)
{
    // Tests the fields, not the rows: a delta that has fields but no rows still goes to
    // applyDelta.
    if (delta.fields.empty()) {
        return {0, deltaRequestEmptyReconcile(table)};
    }
    return DataSetOperations::applyDelta(db, catalog, table, delta, options);
}

} // namespace cardo
