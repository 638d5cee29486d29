/*
 * Turns a request's delta into a change packet, applies it to a table and writes the reconcile
 * packet back as JSON. A Null or Empty delta travels as a packet without fields, which aplica
 * recognises and answers without using the database.
 */
#include "appserver/delta_reply.h"

#include "appserver/request_reader.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

namespace cardo {

PacketContent DeltaReply::leeDelta(const RequestReader &r, QLatin1String member)
{
    const OleVariant value = r.variant(member);
    if (value.isNull() || value.isEmpty()) {
        PacketContent empty;
        // Marked as a delta although it has no fields; aplica tests the fields and not the kind.
        empty.kind = PacketKind::Delta;
        return empty;
    }
    if (!value.isByteArray()) {
        throw Error(QStringLiteral("%1: %2 no es un paquete de cambios").arg(r.operationName(), member));
    }
    return DataSetOperations::decodeDelta(value.toByteArray());
}

void DeltaReply::escribePaquete(JsonWriter &out, const QByteArray &packet)
{
    oleVariantToJson(out, OleVariant::fromByteArray(packet), true);
}

void DeltaReply::escribeReconcile(JsonWriter &out, const DeltaResult &result)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(result.errorCount);
    out.name(QLatin1String("Result"));
    escribePaquete(out, result.reconcile);
    out.endObject();
}

DeltaResult DeltaReply::aplica(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
                               const PacketContent &delta, const DeltaOptions &options)
{
    // The reconcile still lists the table's columns, with an error count of 0, so the reply keeps
    // its usual shape.
    if (delta.fields.empty()) {
        std::vector<FieldDef> fields;
        for (const TableColumn &c : table.columns) {
            fields.push_back({c.name, c.type, c.size});
        }
        return {0, DataPacket::encodeReconcile(fields, {})};
    }
    return DataSetOperations::applyDelta(db, catalog, table, delta, options);
}

} // namespace cardo
