#pragma once

#include "appserver/data_set_operations.h"
#include "appserver/table_catalog.h"
#include "foundation/data_packet.h"
#include "server_api/codec/json_writer.h"

#include <QByteArray>
#include <QLatin1String>

namespace cardo {

class RequestReader;

// The shapes in which the module handlers take deltas and give back packets and reconciles.
class DeltaReply final
{
public:
    // The delta in a request's member; Null or Empty (nothing to save) gives a delta without
    // fields, anything but a byte array an Error.
    static PacketContent leeDelta(const RequestReader &r, QLatin1String member);
    // A data packet as a variant object.
    static void escribePaquete(JsonWriter &out, const QByteArray &packet);
    // The object {"ErrorCount": n, "Result": reconcile packet}.
    static void escribeReconcile(JsonWriter &out, const DeltaResult &result);
    // The delta applied to the table; one without fields refuses nothing.
    static DeltaResult aplica(const QSqlDatabase &db, const TableCatalog &catalog, const TableDef &table,
                              const PacketContent &delta, const DeltaOptions &options);
};

} // namespace cardo
