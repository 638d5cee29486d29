/*
 * Decodes the delta of a request and writes the reconcile reply, either from a given result or,
 * when nothing was to be saved, from the table's columns. Applying the delta is left to the
 * caller, who can tell an empty one by its lack of fields.
 */
#include "appserver/delta_request.h"

#include "appserver/data_set_operations.h"
#include "appserver/request_reader.h"
#include "foundation/error.h"
#include "server_api/codec/json_values.h"

namespace cardo {

PacketContent DeltaRequest::delta(const RequestReader &reader, QLatin1String member)
{
    const OleVariant value = reader.variant(member);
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

void DeltaRequest::writeReconcile(JsonWriter &out, int errorCount, const QByteArray &reconcile)
{
    out.beginObject();
    out.name(QLatin1String("ErrorCount")).number(errorCount);
    out.name(QLatin1String("Result"));
    oleVariantToJson(out, OleVariant::fromByteArray(reconcile), true);
    out.endObject();
}

void DeltaRequest::writeNothingToSave(JsonWriter &out, const TableDef &table)
{
    std::vector<FieldDef> fields;
    for (const TableColumn &c : table.columns) {
        fields.push_back({c.name, c.type, c.size});
    }
    // Goes through writeReconcile so that both replies have the same members in the same order.
    writeReconcile(out, 0, DataPacket::encodeReconcile(fields, {}));
}

} // namespace cardo
